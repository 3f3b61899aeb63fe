// Value scales: value to pixel, price range, price ticks and labels, volume
// ticks, and the colour choices of candles and volume bars.
#include <gtest/gtest.h>

#include "ChartViewFakes.h"
#include "TAChartColors.h"
#include "TAValueScale.h"

#include <math.h>
#include <vector>

using namespace TAValueScale;
using chartview::Bar;

namespace {

const long kNoPrice = TADataUtil::CTAData::NO_PRICE;

TEST(ValueScale, ValueToYMapsTheRangeOntoTheRect)
{
    const RECT r = {0, 10, 100, 110};
    EXPECT_EQ(ValueToY(200, r, 200, 100, 0), 10);
    EXPECT_EQ(ValueToY(100, r, 200, 100, 0), 110);
    EXPECT_EQ(ValueToY(150, r, 200, 100, 0), 60);
    EXPECT_EQ(ValueToY(149.6, r, 200, 100, 0), 60); // 60.4 + 0.5 truncated
    EXPECT_EQ(ValueToY(250, r, 200, 100, 0), -39); // -39.5 truncated toward zero
    // Logarithmic: e^1 halfway between 1 (log 0) and e^2.
    EXPECT_EQ(ValueToY(exp(1.0), r, exp(2.0), 1.0, 1), 60);
    // A range without height does not divide by zero.
    EXPECT_EQ(ValueToY(5, r, 5, 5, 0), 10);
}

TEST(ValueScale, PriceExtremesSkipMissingPricesAndStopAtTheLastBar)
{
    const std::vector<TADataUtil::CTAData> bars = {
        Bar(20240102, 100, 120, 90, 110),
        Bar(20240103, 100, kNoPrice, 80, 110),  // no high: skipped
        Bar(20240104, 100, 130, 95, 110),
        Bar(20240105, 100, 200, 50, 110),       // after the last bar in view
    };
    double high = 0, low = 0;
    CalcPriceExtremes(bars, 0, 2, 0, 0, high, low);
    EXPECT_EQ(high, 130);
    EXPECT_EQ(low, 90);
    CalcPriceExtremes(bars, 0, 10, 0, 0, high, low);
    EXPECT_EQ(high, 200);
    EXPECT_EQ(low, 50);
    // Nothing valid leaves the range inverted.
    CalcPriceExtremes(bars, 1, 1, 0, 0, high, low);
    EXPECT_GT(low, high);
    CalcPriceExtremes({}, 0, 5, 0, 0, high, low);
    EXPECT_GT(low, high);
}

TEST(ValueScale, FontRoomWidensTheRange)
{
    double high = 200, low = 100;
    AddFontRoom(high, low, 120, 10); // m = 100: grows by 100 * 0.2 / 2 at each end
    EXPECT_DOUBLE_EQ(high, 210);
    EXPECT_DOUBLE_EQ(low, 90);
    high = 200, low = 100;
    AddFontRoom(high, low, 20, 10); // no room left: unchanged
    EXPECT_EQ(high, 200);
    EXPECT_EQ(low, 100);
}

struct AdjustCase {
    double high, low;
    long tick, market;
    int decimals;
    double expHigh, expLow;
    long expTick;
};

TEST(ValueScale, AdjustPriceScaleAddsMarginsAndCoarsensTheTick)
{
    const AdjustCase cases[] = {
        {1009, 1000, 1, 0, 2, 1013, 996, 1},          // width 9: margin 4
        {1039, 1000, 1, 0, 2, 1042, 997, 1},          // width 39: margin 3
        {2000, 1000, 1, 0, 2, 2030, 970, 1},          // width 1000: margin 30
        {1000, 1000, 5, 0, 2, 1005, 995, 5},          // all prices equal: one tick size
        {87, 13, 1, 17, 0, 92, 8, 1},                 // tens: 10 to 90, then margin 2
        {87, 5, 1, 17, 0, 92, 0, 1},                  // tens: the low value stays at 0
        {1300000, 1234567, 1, 0, 2, 1301962, 1232605, 100}, // high prices: tick of one unit
        {91000, 90000, 1, 0, 2, 91030, 89970, 1},     // below 1000 units: tick kept
    };
    for (const AdjustCase& c : cases) {
        double high = c.high, low = c.low;
        TASymbolInfo info;
        info.tickSize = c.tick;
        info.market = c.market;
        info.decimals = c.decimals;
        EXPECT_TRUE(AdjustPriceScale(high, low, info)) << c.high << ".." << c.low;
        EXPECT_DOUBLE_EQ(high, c.expHigh) << c.high << ".." << c.low;
        EXPECT_DOUBLE_EQ(low, c.expLow) << c.high << ".." << c.low;
        EXPECT_EQ(info.tickSize, c.expTick) << c.high << ".." << c.low;
    }
    double high = 0, low = 100;
    TASymbolInfo info;
    EXPECT_FALSE(AdjustPriceScale(high, low, info));
    high = 100, low = 0;
    EXPECT_FALSE(AdjustPriceScale(high, low, info));
}

TEST(ValueScale, PriceTicksKeepAFontHeightApart)
{
    const RECT r = {0, 0, 100, 201};
    TASymbolInfo info;
    info.tickSize = 1;
    info.decimals = 2;
    std::vector<TAValueTick> ticks;
    // 201 pixels for 200 units: 16 units make the 16 pixels of a 12-pixel font.
    ASSERT_TRUE(BuildPriceTicks(1100, 900, r, 12, info, ticks));
    ASSERT_EQ(ticks.size(), 12u);
    EXPECT_EQ(ticks.front().y, 12);
    EXPECT_EQ(ticks.front().label, "10.88");
    EXPECT_EQ(ticks[1].label, "10.72");
    EXPECT_EQ(ticks.back().label, "9.12");
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i].y - ticks[i - 1].y, 16);

    // Tens: the step rises from 16 to 20; the top value on the edge is left out.
    info.market = MARKET_TENS;
    ASSERT_TRUE(BuildPriceTicks(1100, 900, r, 12, info, ticks));
    ASSERT_EQ(ticks.size(), 9u);
    EXPECT_EQ(ticks[0].label, "10.80");
    EXPECT_EQ(ticks[1].label, "10.60");
}

TEST(ValueScale, PriceTicksFailOrFallBackToTheMiddle)
{
    const RECT r = {0, 0, 100, 201};
    TASymbolInfo info;
    info.tickSize = 1;
    info.decimals = 2;
    std::vector<TAValueTick> ticks = {{1, "x"}};
    EXPECT_FALSE(BuildPriceTicks(900, 1100, r, 12, info, ticks)); // inverted
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(BuildPriceTicks(1100, 900, RECT{0, 0, 100, 10}, 12, info, ticks)); // lower than the font
    info.tickSize = 0;
    EXPECT_FALSE(BuildPriceTicks(1100, 900, r, 12, info, ticks)); // step 0
    EXPECT_TRUE(ticks.empty());

    // No value inside the rect: exactly one tick, for the middle.
    info.tickSize = 1;
    ASSERT_TRUE(BuildPriceTicks(1000.4, 1000, r, 12, info, ticks));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].label, "10.00");
}

TEST(ValueScale, FormatPriceCutsToTheDecimals)
{
    EXPECT_EQ(FormatPrice(12345, 2), "123.45");
    EXPECT_EQ(FormatPrice(12345, 0), "12345");
    EXPECT_EQ(FormatPrice(5, 3), "0.005");
    EXPECT_EQ(FormatPrice(100, 1), "10.0");
    EXPECT_EQ(FormatPrice(-250, 2), "-2.50");
    EXPECT_EQ(FormatPrice(1234567, 6), "1.234567");
}

TEST(ValueScale, VolumeUnitIsOneTwoOrFiveTimesAPowerOfTen)
{
    const double cases[][2] = {{1, 1},     {1.5, 2},     {2, 2},   {3, 5},     {5, 5},         {7, 10},
                               {100, 100}, {1000, 1000}, {0.2, 0.2}, {311.71, 500}, {0.1375, 0.2}, {0.001, 0.001}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NiceVolumeUnit(c[0]), c[1]) << c[0];
}

CString Whole(double v)
{
    CString s;
    s.Format("%.0f", v);
    return s;
}

TEST(ValueScale, VolumeTicksFromZeroToARoundTop)
{
    std::vector<TAValueTick> ticks;
    double high = 0, low = 0;
    // Largest 1234 with five rows: unit 500, top 1500, labels 1000 and 500.
    ASSERT_TRUE(BuildVolumeTicks(1234.0, RECT{0, 0, 100, 101}, 12, Whole, high, low, ticks));
    EXPECT_EQ(high, 1500);
    EXPECT_EQ(low, 0);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].label, "1000");
    EXPECT_EQ(ticks[0].y, 34);
    EXPECT_EQ(ticks[1].label, "500");
    EXPECT_EQ(ticks[1].y, 67);

    // Three rows and a top of two units: the one value below the top.
    ASSERT_TRUE(BuildVolumeTicks(100.0, RECT{0, 0, 100, 36}, 12, Whole, high, low, ticks));
    EXPECT_EQ(high, 200);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].label, "100");
}

TEST(ValueScale, VolumeTicksFailWithoutRoomOrVolume)
{
    std::vector<TAValueTick> ticks = {{1, "x"}};
    double high = 0, low = 0;
    EXPECT_FALSE(BuildVolumeTicks(1234.0, RECT{0, 0, 100, 10}, 12, Whole, high, low, ticks));
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(BuildVolumeTicks(1234.0, RECT{0, 0, 100, 12}, 12, Whole, high, low, ticks));
    EXPECT_FALSE(BuildVolumeTicks(1234.0, RECT{0, 0, 100, 100}, 0, Whole, high, low, ticks));
    EXPECT_FALSE(BuildVolumeTicks(-1e8, RECT{0, 0, 100, 100}, 12, Whole, high, low, ticks));
}

TEST(ValueScale, LargestVolumeOfBarsWithValidPrices)
{
    const std::vector<TADataUtil::CTAData> bars = {
        Bar(20240102, 100, 120, 90, 110, 500),
        Bar(20240103, 100, 120, kNoPrice, 110, 9000), // no low: not counted
        Bar(20240104, 100, 120, 90, 110, 700),
    };
    EXPECT_EQ(CalcLargestVolume(bars, 0, 2, 0, 0), 700);
    EXPECT_EQ(CalcLargestVolume(bars, 0, 0, 0, 0), 500);
    EXPECT_EQ(CalcLargestVolume(bars, 1, 1, 0, 0), -1e8);
}

TEST(ChartColors, CandlesByTypeAndDirection)
{
    using namespace TAChartColors;
    EXPECT_EQ(CandleColorIndex(1, 100, 120), CANDLE_RISE);
    EXPECT_EQ(CandleColorIndex(1, 100, 100), CANDLE_OTHER);
    EXPECT_EQ(CandleColorIndex(1, 120, 100), CANDLE_OTHER);
    for (int type : {0, 2, 3, 4, 6}) {
        EXPECT_EQ(CandleColorIndex(type, 100, 120), CANDLE) << type;
        EXPECT_FALSE(IsRisingCandle(type, 100, 120)) << type;
    }
    EXPECT_TRUE(IsRisingCandle(1, 100, 120));
    EXPECT_FALSE(IsRisingCandle(1, 100, 100));
}

TEST(ChartColors, VolumeBarsFollowTheClose)
{
    using namespace TAChartColors;
    const std::vector<TADataUtil::CTAData> bars = {
        Bar(1, 0, 0, 0, 100), Bar(2, 0, 0, 0, 110), Bar(3, 0, 0, 0, 105), Bar(4, 0, 0, 0, 105),
        Bar(5, 0, 0, 0, kNoPrice), Bar(6, 0, 0, 0, 120),
    };
    EXPECT_EQ(VolumeColorIndex(bars, 0), TEXT);
    EXPECT_EQ(VolumeColorIndex(bars, 1), VOLUME_UP);
    EXPECT_EQ(VolumeColorIndex(bars, 2), VOLUME_DOWN);
    EXPECT_EQ(VolumeColorIndex(bars, 3), TEXT);
    EXPECT_EQ(VolumeColorIndex(bars, 4), TEXT); // this close missing
    EXPECT_EQ(VolumeColorIndex(bars, 5), TEXT); // the close before missing
}

TEST(ChartColors, InteriorMixes)
{
    using namespace TAChartColors;
    EXPECT_EQ(MixCandleInterior(RGB(220, 0, 101), RGB(0, 100, 0)), RGB(110, 50, 50));
    EXPECT_EQ(MixVolumeInterior(RGB(200, 0, 50), RGB(100, 200, 0)), RGB(160, 80, 30));
    EXPECT_EQ(HiliteListColor(0, RGB(1, 1, 1)), RGB(1, 1, 1));
    EXPECT_EQ(HiliteListColor(1, RGB(1, 1, 1)), RGB(238, 216, 182));
    EXPECT_EQ(HiliteListColor(1, RGB(1, 1, 1)), (COLORREF)0xB6D8EE);
    EXPECT_EQ(HiliteListColor(4, RGB(1, 1, 1)), RGB(1, 1, 1));
}

} // namespace
