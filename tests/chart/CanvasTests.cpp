// The canvas manager and its canvases with a fake pane: building the chart
// from the mode data, sizing, the visible range, the highlight list, and
// what each canvas paints into a memory context.
#include <gtest/gtest.h>

#include "ChartTAParam.h"
#include "ChartTAParamMgr.h"
#include "ChartViewFakes.h"
#include "DCHandler.h"
#include "TACanvasMgr.h"
#include "TAChartColors.h"
#include <FontRef.h>
#include "TAMainChartCanvas.h"
#include "TASubChartCanvas.h"

#include <vector>

using namespace chartview;
using TADataUtil::CTAData;

namespace {

const long kNoPrice = TADataUtil::CTAData::NO_PRICE;

// A pane of 600 by 400 pixels whose bars are in view.
class CanvasTest : public ::testing::Test {
protected:
    void Build(int type = 1, int freq = 11)
    {
        m_pane.SetFreq(freq);
        m_pane.SetMainChartType(type);
        ASSERT_EQ(m_mgr.Attach(&m_pane), 1);
    }
    void Size(const RECT& rect = RECT{0, 0, 600, 400}) { ASSERT_EQ(m_mgr.OnSize(rect, 1), 1); }
    void ViewAll()
    {
        m_pane.ShowAll();
        m_mgr.CalcVisibleRange();
    }
    // Builds, sizes and shows every bar.
    void Show(int type = 1, int freq = 11)
    {
        Build(type, freq);
        Size();
        ViewAll();
    }

    CTAMainChartCanvas* Main() { return m_mgr.GetMainChart(); }
    CTASubChartCanvas* Volume() { return m_mgr.GetSubChart(0); }
    // Plot rect deflated by 1, where the series are drawn.
    static CRect Inner(const CTAChartBaseCanvas* chart)
    {
        CRect r(chart->GetPlotRect());
        r.DeflateRect(1, 1);
        return r;
    }
    int Y(const CTAChartBaseCanvas* chart, double value)
    {
        return CTAChartBaseCanvas::ValueToY(value, Inner(chart), chart->GetScaleHigh(), chart->GetScaleLow(), 0);
    }
    // Left edge of bar i's body.
    int BarLeft(const CTAChartBaseCanvas* chart, int i)
    {
        return Inner(chart).left + 1 + (i - m_mgr.GetFirstBar()) * m_mgr.GetBarPitch();
    }

    FakePane m_pane;
    CTACanvasMgr m_mgr;
};

// Ten day bars rising and falling around 1000 to 1200.
std::vector<CTAData> TenBars()
{
    std::vector<CTAData> bars;
    const long opens[] = {1000, 1050, 1100, 1080, 1020, 1000, 1050, 1150, 1100, 1090};
    const long closes[] = {1050, 1100, 1080, 1020, 1020, 1050, 1150, 1100, 1090, 1120};
    for (int i = 0; i < 10; ++i) {
        const long hi = std::max(opens[i], closes[i]) + 30;
        const long lo = std::min(opens[i], closes[i]) - 30;
        bars.push_back(Bar(20240102 + i, opens[i], hi, lo, closes[i], 1000 + 100 * i));
    }
    return bars;
}

TEST(DCHandler, SelectsAndRestores)
{
    MemoryCanvas canvas(10, 10);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    const HGDIOBJ before = ::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN);
    {
        CPenHandler guard(canvas.DC(), &red);
        EXPECT_TRUE(guard.IsValid());
        EXPECT_TRUE(guard.IsSelected());
        EXPECT_EQ(::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN), red.GetSafeHandle());
    }
    EXPECT_EQ(::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN), before);
    // A null context, or no object, does nothing.
    {
        CPenHandler guard(nullptr, &red);
        EXPECT_FALSE(guard.IsValid());
        EXPECT_FALSE(guard.IsSelected());
        CPenHandler none(canvas.DC(), nullptr);
        EXPECT_FALSE(none.IsSelected());
    }
    EXPECT_EQ(::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN), before);
}

// Axis labels look exactly as one line of centred text with an end ellipsis,
// whether they fit their rect or not.
TEST(AxisLabels, LookLikeCentredTextWithAnEllipsis)
{
    CFontRef font(12, 96, 1, 1);
    ASSERT_NE(font.GetFont(), nullptr);
    const struct {
        const char* text;
        int width;
        int extraHeight;
    } cases[] = {
        {"1234.56", 80, 0}, {"1234.56", 81, 0}, {"999M", 37, 0}, {"1234.56", 20, 0}, // too narrow
        {"R&D", 60, 0},     {"12", 40, 3},      {"", 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.width));
        MemoryCanvas expected(120, 40), drawn(120, 40);
        int height = 0;
        for (MemoryCanvas* canvas : {&expected, &drawn}) {
            canvas->DC()->SelectObject(font.GetFont());
            canvas->DC()->SetBkMode(TRANSPARENT);
            canvas->DC()->SetTextColor(RGB(0, 0, 200));
            height = canvas->DC()->GetTextExtent("9", 1).cy;
        }
        const CRect rect(7, 5, 7 + c.width, 5 + height + c.extraHeight);
        CRect r = rect;
        expected.DC()->DrawText(c.text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        CTAChartBaseCanvas::DrawCentredLabel(drawn.DC(), &font, c.text, rect);
        int differences = 0, ink = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 120; ++x) {
                differences += drawn.Pixel(x, y) != expected.Pixel(x, y);
                ink += expected.Pixel(x, y) != RGB(255, 255, 255);
            }
        }
        EXPECT_EQ(differences, 0);
        if (*c.text) {
            EXPECT_GT(ink, 5);
        }
    }
}

TEST(SubChartFactory, MakesOnlyTheVolumeChart)
{
    CTASubChartCanvas* pVolume = CTASubChartFactory::CreateSubChart(2001);
    ASSERT_NE(pVolume, nullptr);
    EXPECT_EQ(pVolume->GetType(), 2001);
    EXPECT_TRUE(pVolume->IsKindOf(RUNTIME_CLASS(CTASubChartVolumeCanvas)));
    delete pVolume;
    EXPECT_EQ(CTASubChartFactory::CreateSubChart(2002), nullptr);
    EXPECT_EQ(CTASubChartFactory::CreateSubChart(3016), nullptr);
}

TEST_F(CanvasTest, AttachBuildsTheChartFromTheModeData)
{
    Build(1);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->GetType(), 1);
    EXPECT_TRUE(Main()->IsShown());
    EXPECT_EQ(Main()->GetOwner(), &m_mgr);
    ASSERT_EQ(m_mgr.GetSubChartCount(), 1);
    EXPECT_EQ(Volume()->GetType(), 2001);
    EXPECT_TRUE(Volume()->IsShown());
    ASSERT_EQ(Volume()->m_values.GetSize(), 3);
    EXPECT_EQ(Volume()->m_values[1], 5);
    EXPECT_EQ(m_mgr.GetTimeLine().GetOwner(), &m_mgr);
    EXPECT_EQ(m_mgr.GetMatchBand().GetOwner(), &m_mgr);

    // The same type again keeps the canvas; attaching again rebuilds.
    CTAMainChartCanvas* before = Main();
    EXPECT_EQ(m_mgr.CreateMainChart(&m_pane.m_modeData), 1);
    EXPECT_EQ(Main(), before);
    EXPECT_EQ(m_mgr.Attach(&m_pane), 1);
    EXPECT_EQ(m_mgr.GetSubChartCount(), 1);
}

TEST_F(CanvasTest, AttachByMainChartType)
{
    m_pane.SetMainChartType(5);
    ASSERT_EQ(m_mgr.Attach(&m_pane), 1);
    ASSERT_NE(Main(), nullptr);
    EXPECT_FALSE(Main()->IsShown());

    m_pane.SetMainChartType(7);
    EXPECT_EQ(m_mgr.Attach(&m_pane), 0);
    EXPECT_EQ(Main(), nullptr);
    m_pane.SetMainChartType(-1);
    EXPECT_EQ(m_mgr.Attach(&m_pane), 0);

    EXPECT_EQ(m_mgr.Attach(nullptr), 0);
    EXPECT_EQ(m_mgr.GetOwner(), nullptr);
    EXPECT_EQ(m_mgr.OnSize(RECT{0, 0, 600, 400}, 1), 0);

    // A frequency without indicator sets gives no sub chart.
    FakePane bare;
    bare.m_modeData.m_taParams.RemoveAll();
    CTACanvasMgr mgr;
    EXPECT_EQ(mgr.Attach(&bare), 1);
    EXPECT_EQ(mgr.GetSubChartCount(), 0);
}

TEST_F(CanvasTest, SizingMeasuresTheAxisAndCountsTheBars)
{
    Build(1, 11);
    Size(RECT{0, 0, 600, 400});
    const int axis = m_mgr.GetAxisWidth();
    EXPECT_GT(axis, 20);
    EXPECT_EQ(Main()->GetAxisWidth(), axis);
    EXPECT_EQ(Volume()->GetAxisWidth(), axis);
    const CRect deflated(1, 1, 599, 399);
    EXPECT_TRUE(::EqualRect(&m_mgr.GetRect(), &deflated));
    EXPECT_EQ(m_mgr.GetVisibleCount(), (598 - axis - 2) / 8); // zoom width 8
    EXPECT_EQ(m_mgr.GetRightMargin(), 3);

    // Frequency 1 with 100 bars in view keeps a fifth of them free.
    m_pane.SetFreq(1);
    Size(RECT{0, 0, 800 + axis + 4, 400});
    EXPECT_EQ(m_mgr.GetVisibleCount(), 100);
    EXPECT_EQ(m_mgr.GetRightMargin(), 20);

    // Narrower than the axis and 2 pixels: nothing fits.
    Size(RECT{0, 0, axis + 3, 400});
    EXPECT_EQ(m_mgr.GetVisibleCount(), 0);
    EXPECT_EQ(m_mgr.GetRightMargin(), 0);

    // Without the price-axis switch the axis gets no width.
    m_pane.m_modeData.m_chartParam.m_nSwitch3 = 0;
    Size(RECT{0, 0, 600, 400});
    EXPECT_EQ(m_mgr.GetAxisWidth(), 0);
    EXPECT_EQ(m_mgr.GetVisibleCount(), (598 - 2) / 8);
}

TEST_F(CanvasTest, LayoutStacksMainVolumeAndTimeAxis)
{
    Build(1);
    Size();
    const CRect area = m_mgr.GetChartArea();
    const RECT& strip = m_mgr.GetTimeLine().GetStripRect();
    EXPECT_EQ(strip.bottom, 399);
    EXPECT_EQ(area.bottom, strip.top);
    EXPECT_EQ(area.top, 1);
    const int unit = area.Height() / 3;
    EXPECT_EQ(Main()->GetRect().top, area.top);
    EXPECT_EQ(Main()->GetRect().bottom, area.top + 2 * unit);
    EXPECT_EQ(Volume()->GetRect().top, area.top + 2 * unit + 2);
    EXPECT_EQ(Volume()->GetRect().bottom, area.bottom);
    // The plot rect leaves the axis strip at the right.
    EXPECT_EQ(Main()->GetPlotRect().right, area.right - m_mgr.GetAxisWidth());
    EXPECT_EQ(Main()->GetAxisRect().right, area.right);
    // The matched band lies over the main chart's plot.
    EXPECT_TRUE(::EqualRect(&m_mgr.GetMatchBand().GetRect(), &Main()->GetPlotRect()));

    // Type 3: the main chart alone.
    m_pane.SetMainChartType(3);
    ASSERT_EQ(m_mgr.Attach(&m_pane), 1);
    Size();
    EXPECT_TRUE(::EqualRect(&Main()->GetRect(), &area));
    EXPECT_TRUE(::IsRectEmpty(&Volume()->GetRect()));

    // Type 5: the volume chart takes the area.
    m_pane.SetMainChartType(5);
    ASSERT_EQ(m_mgr.Attach(&m_pane), 1);
    Size();
    EXPECT_TRUE(::IsRectEmpty(&Main()->GetRect()));
    EXPECT_TRUE(::EqualRect(&Volume()->GetRect(), &area));

    // Nothing to show: sizing fails.
    Volume()->SetShown(0);
    EXPECT_EQ(m_mgr.OnSize(RECT{0, 0, 600, 400}, 1), 0);
}

TEST_F(CanvasTest, HeightSharesAreKeptUntilARelayoutIsAsked)
{
    Build(1);
    Size();
    const double share = Main()->GetHeightShare();
    Volume()->SetShown(0);
    ASSERT_EQ(m_mgr.OnSize(RECT{0, 0, 600, 400}, 0), 1);
    EXPECT_EQ(Main()->GetHeightShare(), share);
    ASSERT_EQ(m_mgr.OnSize(RECT{0, 0, 600, 400}, 1), 1);
    EXPECT_EQ(Main()->GetHeightShare(), 1.0);
}

TEST_F(CanvasTest, VisibleRangeSetsPitchAndBodyWidth)
{
    m_pane.m_bars = TenBars();
    Show();
    EXPECT_EQ(m_mgr.GetFirstBar(), 0);
    EXPECT_EQ(m_mgr.GetLastBar(), 9);
    const int w = m_mgr.GetChartArea().Width() - m_mgr.GetAxisWidth() - 2;
    EXPECT_EQ(m_mgr.GetBarPitch(), w / 10);
    EXPECT_EQ(m_mgr.GetBodyWidth() % 2, 1);
    EXPECT_LT(m_mgr.GetBodyWidth(), m_mgr.GetBarPitch());
    // The price range covers the bars in view with room above and below.
    EXPECT_EQ(Main()->GetDataHigh(), 1180);
    EXPECT_EQ(Main()->GetDataLow(), 970);
    EXPECT_GT(Main()->GetScaleHigh(), 1180);
    EXPECT_LT(Main()->GetScaleLow(), 970);
    // Volumes 1000 to 1900: a round top above the largest.
    EXPECT_GT(Volume()->GetScaleHigh(), 1900);
    EXPECT_EQ(Volume()->GetScaleLow(), 0);

    m_mgr.ResetVisibleRange();
    EXPECT_EQ(m_mgr.GetFirstBar(), 0);
    EXPECT_EQ(m_mgr.GetLastBar(), 0);
}

TEST_F(CanvasTest, CandleColoursByDirectionAndChartType)
{
    m_pane.m_bars = {Bar(20240102, 1000, 1250, 950, 1200), Bar(20240103, 1200, 1250, 950, 1000),
                     Bar(20240104, 1100, 1250, 950, 1100)};
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);

    const int body = m_mgr.GetBodyWidth();
    ASSERT_GT(body, 10);
    // Rising bar: edge in colour 265, interior the mix with colour 0.
    const int mid0 = (Y(Main(), 1000) + Y(Main(), 1200)) / 2;
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 0), mid0), colors::kCandleRise);
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 0) + body / 2, mid0),
              TAChartColors::MixCandleInterior(colors::kCandleRise, colors::kMixBase));
    // Falling bar: solid colour 285.
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 1), mid0), colors::kCandleOther);
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 1) + body / 2, mid0), colors::kCandleOther);
    // Open equal to close: a one-pixel body in colour 285, not hollowed.
    const int y2 = Y(Main(), 1100);
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 2) + 1, y2), colors::kCandleOther);
    // The wick of a wide body: a rect two k wide at the centre.
    const int c = (2 * BarLeft(Main(), 1) + body) / 2;
    const int k = body / 11;
    const int yWick = (Y(Main(), 1250) + Y(Main(), 1200)) / 2;
    EXPECT_EQ(canvas.Pixel(c - k, yWick), colors::kCandleOther);
    EXPECT_EQ(canvas.Pixel(c + k, yWick), colors::kPlot);
    EXPECT_EQ(canvas.Pixel(c - k - 1, yWick), colors::kPlot);

    // Every other type draws every bar in colour 283.
    for (int type : {0, 2, 4}) {
        m_pane.SetMainChartType(type);
        ASSERT_EQ(m_mgr.Attach(&m_pane), 1);
        Size();
        ViewAll();
        MemoryCanvas other(600, 400);
        ASSERT_EQ(m_mgr.Draw(other.DC()), 1);
        EXPECT_EQ(other.Pixel(BarLeft(Main(), 0) + body / 2, mid0), colors::kCandle) << type;
        EXPECT_EQ(other.Pixel(BarLeft(Main(), 1) + body / 2, mid0), colors::kCandle) << type;
    }
}

TEST_F(CanvasTest, NarrowCandlesHaveAOnePixelWick)
{
    for (int i = 0; i < 60; ++i)
        m_pane.m_bars.push_back(Bar(20240102 + i, 1100, 1250, 950, 1000));
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const int body = m_mgr.GetBodyWidth();
    ASSERT_LE(body, 10);
    ASSERT_GE(body, 3);
    const int c = (2 * BarLeft(Main(), 5) + body) / 2;
    const int yWick = (Y(Main(), 1250) + Y(Main(), 1100)) / 2;
    EXPECT_EQ(canvas.Pixel(c, yWick), colors::kCandleOther);
    EXPECT_EQ(canvas.Pixel(c - 1, yWick), colors::kPlot);
    EXPECT_EQ(canvas.Pixel(c + 1, yWick), colors::kPlot);
}

TEST_F(CanvasTest, MissingPricesDrawNoCandle)
{
    m_pane.m_bars = {Bar(20240102, 1000, 1250, 950, 1200), Bar(20240103, kNoPrice, 1250, 950, 1000),
                     Bar(20240104, 1100, 1250, 950, 1100)};
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const CRect inner = Inner(Main());
    const CRect slot(BarLeft(Main(), 1), inner.top, BarLeft(Main(), 1) + m_mgr.GetBodyWidth(), inner.bottom);
    EXPECT_EQ(canvas.Count(slot, colors::kCandleOther), 0);
    EXPECT_EQ(canvas.Count(slot, colors::kCandleRise), 0);
}

TEST_F(CanvasTest, VolumeBarColoursFollowTheClose)
{
    m_pane.m_bars = {Bar(20240102, 1000, 1100, 900, 1050, 1000), Bar(20240103, 1000, 1200, 900, 1100, 2000),
                     Bar(20240104, 1000, 1100, 900, 1000, 1500), Bar(20240105, 1000, 1100, 900, 1000, 1200),
                     Bar(20240108, 1000, 1100, 900, kNoPrice, 1800)};
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const COLORREF expected[] = {colors::kText, colors::kUp, colors::kDown, colors::kText, colors::kText};
    const int yBase = Y(Volume(), 0);
    for (int i = 0; i < 5; ++i) {
        const int left = BarLeft(Volume(), i);
        const int top = Y(Volume(), m_pane.m_bars[i].GetVolume());
        EXPECT_EQ(canvas.Pixel(left, yBase - 1), expected[i]) << i;
        EXPECT_EQ(canvas.Pixel(left + m_mgr.GetBodyWidth() / 2, (top + yBase) / 2),
                  TAChartColors::MixVolumeInterior(expected[i], colors::kMixBase))
            << i;
        EXPECT_EQ(canvas.Pixel(left + 1, top), expected[i]) << i;
        EXPECT_NE(canvas.Pixel(left + 1, top - 1), expected[i]) << i;
    }
}

TEST_F(CanvasTest, FramesAndAxisLabels)
{
    m_pane.m_bars = TenBars();
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    // One-pixel frames in colour 70 around both plot rects.
    for (const CTAChartBaseCanvas* chart : {(CTAChartBaseCanvas*)Main(), (CTAChartBaseCanvas*)Volume()}) {
        const RECT& p = chart->GetPlotRect();
        EXPECT_EQ(canvas.Pixel(p.left, (p.top + p.bottom) / 2), colors::kFrame);
        EXPECT_EQ(canvas.Pixel((p.left + p.right) / 2, p.top), colors::kFrame);
        EXPECT_EQ(canvas.Pixel(p.right - 1, (p.top + p.bottom) / 2), colors::kFrame);
    }
    // The volume axis has labels in colour 21; its ticks have grid lines.
    ASSERT_FALSE(Volume()->GetTicks().empty());
    EXPECT_GT(canvas.CountInk(Volume()->GetAxisRect()), 10);
    const int yTick = Volume()->GetTicks().front().y;
    const CRect gridRow(Inner(Volume()).left, yTick, Inner(Volume()).right, yTick + 1);
    EXPECT_GT(canvas.Count(gridRow, colors::kGrid), 10);
    // Price labels in the main axis, with grid lines at their ticks.
    ASSERT_FALSE(Main()->GetTicks().empty());
    EXPECT_EQ(Main()->GetTickSize(), 1);
    EXPECT_EQ(Main()->GetDecimals(), 2);
    EXPECT_GT(canvas.CountInk(Main()->GetAxisRect()), 20);
    const int yPrice = Main()->GetTicks().front().y;
    const CRect priceRow(Inner(Main()).left, yPrice, Inner(Main()).right, yPrice + 1);
    EXPECT_GT(canvas.Count(priceRow, colors::kGrid), 10);
}

TEST_F(CanvasTest, PriceAxisWithoutAMinimumStep)
{
    // No minimum price step from the host: no price labels and no grid
    // lines, while the candles are still drawn on the scale.
    TestSymbol().spread = 0;
    m_pane.m_bars = TenBars();
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    EXPECT_EQ(Main()->GetTickSize(), 0);
    EXPECT_TRUE(Main()->GetTicks().empty());
    EXPECT_EQ(canvas.CountInk(Main()->GetAxisRect()), 0);
    EXPECT_GT(canvas.Count(Inner(Main()), colors::kCandleRise), 100);
}

TEST_F(CanvasTest, PriceLabelsCarryTheSymbolsDecimals)
{
    TestSymbol().decimals = 0;
    m_pane.m_bars = TenBars();
    Show(1);
    ASSERT_FALSE(Main()->GetTicks().empty());
    for (const TAValueTick& tick : Main()->GetTicks())
        EXPECT_EQ(tick.label.Find('.'), -1) << (LPCSTR)tick.label;
}

TEST_F(CanvasTest, SymbolsWithoutWeekAndMonthCharts)
{
    TestSymbol().tfxm = 1;
    m_pane.m_bars = TenBars();
    // At week bars nothing but the frames is drawn.
    Show(1, 12);
    MemoryCanvas week(600, 400);
    ASSERT_EQ(m_mgr.Draw(week.DC()), 1);
    EXPECT_EQ(week.Count(Inner(Main()), colors::kCandleRise), 0);
    EXPECT_EQ(week.Count(Inner(Volume()), colors::kUp), 0);
    EXPECT_EQ(week.Pixel(Main()->GetPlotRect().left, Inner(Main()).top + 5), colors::kFrame);
    // At day bars the chart and the volume are drawn, other sub charts not.
    Show(1, 11);
    MemoryCanvas day(600, 400);
    ASSERT_EQ(m_mgr.Draw(day.DC()), 1);
    EXPECT_GT(day.Count(Inner(Main()), colors::kCandleRise), 100);
    EXPECT_GT(day.Count(Inner(Volume()), colors::kUp), 100);
    CTASubChartCanvas other;
    other.SetType(3001);
    other.SetShown(1);
    other.SetOwner(&m_mgr);
    other.SetRect(Volume()->GetRect());
    other.RecalcLayout();
    EXPECT_EQ(other.Draw(day.DC()), 0);
    TestSymbol().tfxm = 0;
    EXPECT_EQ(other.Draw(day.DC()), 1);
}

TEST_F(CanvasTest, TimeAxisLabelsAndGridLines)
{
    // Day bars across a month end: the first date and the month "02".
    for (long d : {20240129L, 20240130L, 20240131L, 20240201L, 20240202L, 20240205L})
        m_pane.m_bars.push_back(Bar(d, 1000, 1100, 900, 1050));
    Show(1);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const auto& labels = m_mgr.GetTimeLine().GetLabels();
    ASSERT_EQ(labels.GetSize(), 2);
    EXPECT_EQ(labels[0].text, "2024/01/29");
    EXPECT_EQ(labels[1].text, "02");
    EXPECT_EQ(labels[1].x, m_mgr.GetTimeLine().BarToX(3));
    std::vector<int> xs;
    m_mgr.GetTimeLineInfos(xs);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(xs[1], labels[1].x);

    const RECT& strip = m_mgr.GetTimeLine().GetStripRect();
    for (INT_PTR i = 0; i < labels.GetSize(); ++i) {
        // A tick mark at the label's x, and the text in its rect.
        EXPECT_EQ(canvas.Pixel(labels[i].x, strip.top), colors::kTimeLabel) << i;
        EXPECT_GT(canvas.CountInk(labels[i].rect), 5) << i;
    }
    // The charts draw vertical grid lines at the labels.
    const int x = labels[1].x;
    const CRect column(x, Inner(Main()).top, x + 1, Inner(Main()).bottom);
    EXPECT_GT(canvas.Count(column, colors::kGrid), 10);
    const CRect volumeColumn(x, Inner(Volume()).top, x + 1, Inner(Volume()).bottom);
    EXPECT_GT(canvas.Count(volumeColumn, colors::kGrid), 5);
}

TEST_F(CanvasTest, MatchedPeriodBandLiesBehindTheCandles)
{
    m_pane.m_bars = TenBars();
    Show(1);
    m_mgr.SetMatchPeriod("20240104", "20240106");
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), 2);
    EXPECT_EQ(m_mgr.GetMatchBand().GetLastBar(), 4);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);

    const int yTop = Inner(Main()).top + 2; // above every candle
    const CTATimeLineCanvas& axis = m_mgr.GetTimeLine();
    const int half = (m_mgr.GetBodyWidth() + 1) / 2 + 1;
    EXPECT_EQ(canvas.Pixel(axis.BarToX(2) - half, yTop), colors::kHilite);
    EXPECT_EQ(canvas.Pixel(axis.BarToX(4) + half - 1, yTop), colors::kHilite);
    EXPECT_EQ(canvas.Pixel(axis.BarToX(2) - half - 1, yTop), colors::kPlot);
    EXPECT_EQ(canvas.Pixel(axis.BarToX(4) + half, yTop), colors::kPlot);
    // Not over the volume chart.
    EXPECT_EQ(canvas.Count(Inner(Volume()), colors::kHilite), 0);
    // The candles are painted over it.
    const int mid = (Y(Main(), 1100) + Y(Main(), 1080)) / 2;
    EXPECT_EQ(canvas.Pixel(BarLeft(Main(), 2), mid), colors::kCandleOther);
}

TEST_F(CanvasTest, MatchedPeriodWithoutBars)
{
    m_pane.m_bars = DayBars({20240102, 20240103, 20240105});
    Show(1);
    const int yTop = Inner(Main()).top + 2;
    // A day without a bar: the band runs from bar 2 back to bar 1, empty
    // when the pitch is not below its sides (pitch 8, body 5) and a thin
    // strip between the bars at a smaller pitch (7).
    m_mgr.SetMatchPeriod("20240104", "20240104");
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), 2);
    EXPECT_EQ(m_mgr.GetMatchBand().GetLastBar(), 1);
    const int w = m_mgr.GetChartArea().Width() - m_mgr.GetAxisWidth() - 2;
    for (int pitch : {8, 7}) {
        m_pane.m_nFirst = 0;
        m_pane.m_nLast = w / pitch - 1; // slots past the bars belong to the margin
        m_mgr.CalcVisibleRange();
        ASSERT_EQ(m_mgr.GetBarPitch(), pitch);
        ASSERT_EQ(m_mgr.GetBodyWidth(), 5);
        MemoryCanvas canvas(600, 400);
        ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
        const CRect row(Inner(Main()).left, yTop, Inner(Main()).right, yTop + 1);
        EXPECT_EQ(canvas.Count(row, colors::kHilite), pitch == 8 ? 0 : 1) << pitch;
    }
    ViewAll();

    // After the last bar: no band.
    m_mgr.SetMatchPeriod("20240108", "20240110");
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), -1);
    EXPECT_EQ(m_mgr.GetMatchBand().GetLastBar(), -1);

    // Running past the newest bar: up to the newest bar.
    m_mgr.SetMatchPeriod("20240103", "20240110");
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), 1);
    EXPECT_EQ(m_mgr.GetMatchBand().GetLastBar(), -1);
    MemoryCanvas upToNewest(600, 400);
    ASSERT_EQ(m_mgr.Draw(upToNewest.DC()), 1);
    EXPECT_EQ(upToNewest.Pixel(m_mgr.GetTimeLine().BarToX(2) + 1, yTop), colors::kHilite);
    EXPECT_EQ(upToNewest.Pixel(m_mgr.GetTimeLine().BarToX(0) + 1, yTop), colors::kPlot);

    // Ending before the first bar: the period has no bar and gets no band,
    // rather than a band over every bar.
    m_mgr.SetMatchPeriod("20231201", "20231229");
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), -1);
    MemoryCanvas before(600, 400);
    ASSERT_EQ(m_mgr.Draw(before.DC()), 1);
    EXPECT_EQ(before.Count(Inner(Main()), colors::kHilite), 0);
}

TEST_F(CanvasTest, HiliteListIsSortedLatestFirstAndAlternatesColours)
{
    m_pane.m_bars = TenBars();
    Show(1);
    // Five one-bar periods given out of order.
    m_mgr.SetHiliteList({{"20240104", "20240104"}, {"20240110", "20240110"}, {"20240102", "20240102"},
                         {"20240108", "20240108"}, {"20240106", "20240106"}});
    const auto& list = m_mgr.GetHiliteList();
    ASSERT_EQ(list.size(), 5u);
    const int order[] = {8, 6, 4, 2, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i].GetFirstBar(), order[i]) << i;
        EXPECT_EQ(list[i].GetOwner(), &m_mgr);
    }
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const int yTop = Inner(Main()).top + 2;
    for (int i = 0; i < 5; ++i) {
        const COLORREF wanted = i % 2 == 0 ? colors::kHilite : TAChartColors::HILITE_ALTERNATE;
        EXPECT_EQ(canvas.Pixel(m_mgr.GetTimeLine().BarToX(order[i]) + 1, yTop), wanted) << i;
    }
    // A new list replaces the old one.
    m_mgr.SetHiliteList({});
    EXPECT_TRUE(m_mgr.GetHiliteList().empty());
}

TEST_F(CanvasTest, TrendViewLabelsOffsetsAroundThePattern)
{
    for (int i = 0; i < 200; ++i)
        m_pane.m_bars.push_back(Bar(20240102, 1000, 1100, 900, 1050));
    m_pane.m_nViewMode = 3;
    Build(1);
    m_pane.m_modeData.m_chartParam.m_zoom.SetIndex(0); // one pixel per bar
    Size(RECT{0, 0, 1400, 400});
    ViewAll();
    m_mgr.SetPatternRange(50, 59);
    EXPECT_EQ(m_mgr.GetMatchBand().GetFirstBar(), 50);
    EXPECT_EQ(m_mgr.GetMatchBand().GetLastBar(), 59);
    const auto& labels = m_mgr.GetTimeLine().GetLabels();
    ASSERT_EQ(labels.GetSize(), 6);
    EXPECT_EQ(labels[0].text, "40 bars before");
    EXPECT_EQ(labels[0].x, m_mgr.GetTimeLine().BarToX(10));
    EXPECT_EQ(labels[1].text, "20 bars after");
    EXPECT_EQ(labels[5].text, "100 bars after");
    EXPECT_EQ(labels[5].x, m_mgr.GetTimeLine().BarToX(159));
    // The visible range rebuilds the same labels.
    m_mgr.CalcVisibleRange();
    EXPECT_EQ(m_mgr.GetTimeLine().GetLabels().GetSize(), 6);
}

TEST_F(CanvasTest, NothingIsPaintedWithoutColoursOrModeData)
{
    m_pane.m_bars = TenBars();
    Show(1);
    m_pane.m_colorProxy.SetColorSet(nullptr, 0);
    m_pane.m_modeData.m_pColorSet = nullptr;
    MemoryCanvas canvas(600, 400);
    EXPECT_EQ(m_mgr.Draw(canvas.DC()), 0);
    EXPECT_EQ(canvas.CountInk(CRect(0, 0, 600, 400)), 0);

    m_pane.m_modeData.m_pColorSet = &m_pane.m_colorProxy;
    m_pane.m_bNoModeData = true;
    EXPECT_EQ(m_mgr.Draw(canvas.DC()), 0);
    EXPECT_EQ(m_mgr.Draw(nullptr), 0);
    EXPECT_EQ(canvas.CountInk(CRect(0, 0, 600, 400)), 0);
}

TEST_F(CanvasTest, ChartWithoutQuoteRecordShowsOnlyTheBackground)
{
    m_pane.m_bars = TenBars();
    Show(1);
    m_pane.m_bNoStockKey = true;
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    EXPECT_EQ(canvas.Count(Inner(Main()), colors::kCandleRise), 0);
    EXPECT_EQ(canvas.Pixel(Inner(Main()).left + 5, Inner(Main()).top + 5), colors::kPlot);
}

TEST_F(CanvasTest, ChartLowerThanTheFontDrawsOnlyItsFrame)
{
    m_pane.m_bars = TenBars();
    Build(1);
    const int fontHeight = m_mgr.GetSmallerChartFont()->GetHeight();
    ASSERT_GT(fontHeight, 5);
    // A volume chart lower than the font: framed, no bars, no labels.
    Size(RECT{0, 0, 600, 3 * fontHeight + 2 * fontHeight});
    ViewAll();
    ASSERT_LT(Volume()->GetRect().bottom - Volume()->GetRect().top, fontHeight);
    MemoryCanvas canvas(600, 400);
    ASSERT_EQ(m_mgr.Draw(canvas.DC()), 1);
    const RECT& p = Volume()->GetPlotRect();
    EXPECT_EQ(canvas.Pixel(p.left, p.top), colors::kFrame);
    EXPECT_EQ(canvas.Count(Inner(Volume()), colors::kUp), 0);
    EXPECT_EQ(canvas.Count(Inner(Volume()), colors::kDown), 0);
    EXPECT_TRUE(Volume()->GetTicks().empty());
}

} // namespace
