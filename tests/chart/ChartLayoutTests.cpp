// Geometry of the chart: visible bars, margins, pitch, height shares, the
// stacked canvases, the time strip and the x of a bar.
#include <gtest/gtest.h>

#include "TAChartLayout.h"

#include <vector>

using namespace TAChartLayout;

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct VisibleCase {
    int width, axis, zoom, expected;
};

TEST(ChartLayout, VisibleCountFromWidthAxisAndZoom)
{
    const VisibleCase cases[] = {
        {500, 48, 8, 56},  // (500 - 48 - 2) / 8
        {500, 48, 54, 8},
        {500, 0, 1, 498},
        {49, 48, 8, 0},    // narrower than the axis and 2 pixels
        {10, 48, 8, 0},
        {500, 48, 0, 1},   // no zoom width
        {500, 48, -3, 1},
    };
    for (const VisibleCase& c : cases)
        EXPECT_EQ(CalcVisibleCount(c.width, c.axis, c.zoom), c.expected) << c.width << " " << c.axis << " " << c.zoom;
}

struct MarginCase {
    int visible, freq, expected;
};

TEST(ChartLayout, RightMarginByFrequencyAndVisibleCount)
{
    const MarginCase cases[] = {
        {100, 1, 20}, {100, 2, 3}, {100, 11, 3}, {100, 16, 3},
        {2, 11, 1},   // never reaches the visible count
        {3, 11, 2},   {4, 11, 3}, {1, 11, 0}, {0, 11, 0}, {0, 1, 0},
        {4, 1, 0},    // a fifth of 4 is 0
        {10, 1, 2},
    };
    for (const MarginCase& c : cases)
        EXPECT_EQ(CalcRightMargin(c.visible, c.freq), c.expected) << c.visible << " at " << c.freq;
}

TEST(ChartLayout, BodyWidthIsOddAndNarrowerThanThePitch)
{
    const int expected[][2] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 5},
                               {8, 5}, {10, 7}, {11, 9}, {13, 11}, {54, 51}};
    for (const auto& e : expected)
        EXPECT_EQ(BodyWidthOfPitch(e[0]), e[1]) << "pitch " << e[0];
}

TEST(ChartLayout, BarMetricsShareThePlotWidth)
{
    int pitch = 0, body = 0;
    CalcBarMetrics(100, 0, 9, pitch, body);
    EXPECT_EQ(pitch, 10);
    EXPECT_EQ(body, 7);
    CalcBarMetrics(100, 20, 32, pitch, body); // 13 bars
    EXPECT_EQ(pitch, 7);
    EXPECT_EQ(body, 5);
    CalcBarMetrics(100, 5, 4, pitch, body); // empty range
    EXPECT_EQ(pitch, 1);
    EXPECT_EQ(body, 1);
    CalcBarMetrics(0, 0, 9, pitch, body);
    EXPECT_EQ(pitch, 1);
    EXPECT_EQ(body, 1);
    // More bars than pixels keep a pitch of one pixel.
    CalcBarMetrics(10, 0, 49, pitch, body);
    EXPECT_EQ(pitch, 1);
    EXPECT_EQ(body, 1);
}

TEST(ChartLayout, MainChartTakesTwoUnitsOfTheArea)
{
    double mainShare = 0;
    std::vector<double> subShares;
    ASSERT_TRUE(CalcHeightShares(302, 1, {1}, mainShare, subShares));
    EXPECT_DOUBLE_EQ(mainShare, 200.0 / 302);
    ASSERT_EQ(subShares.size(), 1u);
    EXPECT_DOUBLE_EQ(subShares[0], 100.0 / 302);

    // Stacked over an area from y 10 to 312: the main chart's bottom lies
    // 200 pixels below the top, the volume chart runs to the bottom.
    std::vector<Slot> slots = {{1, mainShare, {}}, {1, subShares[0], {}}};
    const RECT area = {5, 10, 405, 312};
    EXPECT_EQ(StackCanvases(area, slots), 1);
    EXPECT_TRUE(SameRect(slots[0].rect, RECT{5, 10, 405, 210}));
    EXPECT_TRUE(SameRect(slots[1].rect, RECT{5, 212, 405, 312}));
}

TEST(ChartLayout, HeightSharesByMainChartType)
{
    double mainShare = 0;
    std::vector<double> subShares;
    for (int type : {3, 4, 6}) {
        ASSERT_TRUE(CalcHeightShares(300, type, {1}, mainShare, subShares)) << type;
        EXPECT_DOUBLE_EQ(mainShare, 1.0) << type;
        EXPECT_DOUBLE_EQ(subShares[0], 0.0) << type;
    }
    // Hidden (5) or missing main chart: the shown sub charts share the area.
    ASSERT_TRUE(CalcHeightShares(300, 5, {1}, mainShare, subShares));
    EXPECT_DOUBLE_EQ(mainShare, 0.0);
    EXPECT_DOUBLE_EQ(subShares[0], 1.0);
    ASSERT_TRUE(CalcHeightShares(300, -1, {1, 0, 1}, mainShare, subShares));
    EXPECT_DOUBLE_EQ(subShares[0], 150.0 / 300);
    EXPECT_DOUBLE_EQ(subShares[1], 0.0);
    EXPECT_DOUBLE_EQ(subShares[2], 148.0 / 300); // the rest after the 2-pixel gap
    // Main chart without shown sub charts takes the whole height.
    ASSERT_TRUE(CalcHeightShares(300, 0, {0}, mainShare, subShares));
    EXPECT_DOUBLE_EQ(mainShare, 1.0);
    // Nothing to show.
    EXPECT_FALSE(CalcHeightShares(300, 5, {0}, mainShare, subShares));
    EXPECT_FALSE(CalcHeightShares(300, -1, {}, mainShare, subShares));
}

TEST(ChartLayout, StackSkipsHiddenAndEmptyCanvases)
{
    // Type 3: the main chart takes the whole area, the volume chart nothing.
    std::vector<Slot> slots = {{1, 1.0, {}}, {1, 0.0, {}}};
    const RECT area = {0, 0, 200, 300};
    EXPECT_EQ(StackCanvases(area, slots), 0);
    EXPECT_TRUE(SameRect(slots[0].rect, area));
    EXPECT_TRUE(::IsRectEmpty(&slots[1].rect));

    // Hidden main chart: the volume chart takes the area.
    slots = {{0, 0.0, {}}, {1, 1.0, {}}};
    EXPECT_EQ(StackCanvases(area, slots), 1);
    EXPECT_TRUE(::IsRectEmpty(&slots[0].rect));
    EXPECT_TRUE(SameRect(slots[1].rect, area));

    // Shares that leave pixels over: the last canvas takes them.
    slots = {{1, 0.5, {}}, {1, 0.3, {}}, {0, 0.2, {}}};
    EXPECT_EQ(StackCanvases(area, slots), 1);
    EXPECT_EQ(slots[0].rect.bottom, 150);
    EXPECT_EQ(slots[1].rect.top, 152);
    EXPECT_EQ(slots[1].rect.bottom, 300);

    // An empty area gives nothing a rect.
    slots = {{1, 1.0, {}}};
    EXPECT_EQ(StackCanvases(RECT{0, 0, 200, 0}, slots), -1);
    EXPECT_TRUE(::IsRectEmpty(&slots[0].rect));
}

TEST(ChartLayout, ChartRectSplitsIntoPlotAndAxis)
{
    RECT plot, axis;
    SplitChartRect(RECT{10, 20, 310, 220}, 50, plot, axis);
    EXPECT_TRUE(SameRect(plot, RECT{10, 20, 260, 220}));
    EXPECT_TRUE(SameRect(axis, RECT{260, 20, 310, 220}));
    SplitChartRect(RECT{10, 20, 310, 220}, 0, plot, axis);
    EXPECT_TRUE(SameRect(plot, RECT{10, 20, 310, 220}));
    EXPECT_EQ(axis.left, axis.right);
    SplitChartRect(RECT{10, 20, 10, 220}, 50, plot, axis);
    EXPECT_TRUE(SameRect(plot, RECT{0, 0, 0, 0}));
    EXPECT_TRUE(SameRect(axis, RECT{0, 0, 0, 0}));
}

TEST(ChartLayout, TimeStripAndChartArea)
{
    const RECT rect = {1, 1, 399, 299};
    const RECT strip = CalcTimeStrip(rect, 15); // 7 + 15 + 2 above the bottom
    EXPECT_TRUE(SameRect(strip, RECT{1, 275, 399, 299}));
    EXPECT_TRUE(SameRect(CalcChartArea(rect, strip), RECT{1, 1, 399, 275}));
    // Never above the rect's top.
    EXPECT_EQ(CalcTimeStrip(RECT{0, 290, 100, 300}, 15).top, 290);
    const RECT none = CalcTimeStrip(RECT{0, 0, 0, 0}, 15);
    EXPECT_TRUE(::IsRectEmpty(&none));
    // Without a strip the area is the whole rect.
    EXPECT_TRUE(SameRect(CalcChartArea(rect, RECT{0, 0, 0, 0}), rect));
}

TEST(ChartLayout, BarCentresAndBands)
{
    EXPECT_EQ(BarToX(12, 10, 8, 5, 0), 3 + 16 + 1);
    EXPECT_EQ(BarToX(10, 10, 1, 1, 7), 1 + 7 + 1);
    EXPECT_EQ(BarToX(9, 10, 8, 5, 0), 3 - 8 + 1);

    const RECT canvas = {0, 10, 200, 110};
    // half = (5 + 1) / 2 + 1 = 4 on each side.
    EXPECT_TRUE(SameRect(CalcBandRect(20, 60, 5, canvas), RECT{16, 10, 64, 110}));
    EXPECT_TRUE(SameRect(CalcBandRect(-50, 60, 5, canvas), RECT{0, 10, 64, 110}));
    RECT band = CalcBandRect(300, 400, 5, canvas);
    EXPECT_TRUE(::IsRectEmpty(&band));
    // A period between two bars: empty when 2 * half does not exceed the pitch.
    const int pitch = 8, body = 5;
    band = CalcBandRect(BarToX(2, 0, pitch, body, 0), BarToX(1, 0, pitch, body, 0), body, canvas);
    EXPECT_TRUE(::IsRectEmpty(&band));
    band = CalcBandRect(BarToX(2, 0, 6, 5, 0), BarToX(1, 0, 6, 5, 0), 5, canvas);
    EXPECT_FALSE(::IsRectEmpty(&band));
}

} // namespace
