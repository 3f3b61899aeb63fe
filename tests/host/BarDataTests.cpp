// The bar-data library: bars, value checks and the bar loader.
#include <gtest/gtest.h>

#include <StockKey2.h>
#include <TADataUtil.h>

#include "FakeHostBridge.h"

#include <cmath>
#include <limits>

using TADataUtil::CDataCheckUtil;
using TADataUtil::CTAData;

namespace {

// Checks the bar type, the price and volume rules, and LoadBars against a fake host. The loader
// tests share this fixture: SetUp clears the host and gives one symbol three daily bars, and
// record is the key that asks for them. A test may then change how the host behaves, calls
// LoadBars and compares the vector, the returned count and the value passed by pointer. Vectors
// often start with elements in them, to show that the loader replaces old contents.
class BarLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake host is reached through free functions and outlives a test, so it is cleared
        // first; a reset after the next lines would drop the symbol and its bars.
        fake_host::Reset();
        fake_host::AddSymbol("600000.SH", "Pudong Bank");
        fake_host::BarSet& set = fake_host::Bars("600000.SH", VXService::FREQ_1D);
        // Prices run open, high, low, close. The third bar has no open price, only the marker
        // 0x80000000, and must still be loaded as a bar.
        set.bars = {{20240102, 0, 1000, 1050, 990, 1020, 5000.0},
                    {20240103, 0, 1020, 1080, 1010, 1075, 7500.5},
                    {20240104, 0, (long)0x80000000, 1090, 1060, 1070, 0.0}};
        set.valueOut = 123456.0;
    }
    // The key is written with a lower-case "sh" while the host knows "SH", so loading also depends
    // on the two being matched regardless of case.
    CStockKey2 record{"600000.sh"};
};

} // namespace

TEST(TAData, StartsWithoutPricesAndCopiesWhole)
{
    CTAData bar;
    EXPECT_EQ(bar.GetDate(), 0);
    // The marker for a missing price is the lowest 32-bit value, which the price check refuses;
    // the volume instead starts at a valid 0.0.
    EXPECT_EQ(bar.GetOpen(), (long)0x80000000);
    EXPECT_EQ(bar.GetHigh(), (long)0x80000000);
    EXPECT_EQ(bar.GetLow(), (long)0x80000000);
    EXPECT_EQ(bar.GetClose(), (long)0x80000000);
    EXPECT_EQ(bar.GetVolume(), 0.0);
    bar.SetDate(20240105);
    bar.SetTime(93000);
    bar.SetOpen(10);
    bar.SetHigh(12);
    bar.SetLow(9);
    bar.SetClose(11);
    bar.SetVolume(2.5);
    CTAData copy(bar), assigned;
    assigned = bar;
    for (const CTAData* b : {&copy, &assigned}) {
        EXPECT_EQ(b->GetDate(), 20240105);
        EXPECT_EQ(b->GetTime(), 93000);
        EXPECT_EQ(b->GetOpen(), 10);
        EXPECT_EQ(b->GetHigh(), 12);
        EXPECT_EQ(b->GetLow(), 9);
        EXPECT_EQ(b->GetClose(), 11);
        EXPECT_EQ(b->GetVolume(), 2.5);
    }
}

TEST(DataCheck, PricesAndVolumes)
{
    struct PriceCase {
        // The border lies between 0 and 1: zero is no price, and the largest 32-bit value still is
        // one.
        long price;
        bool valid;
    } prices[] = {{(long)0x80000000, false}, {0, false}, {-5, false}, {1, true}, {2147483647, true}};
    for (const PriceCase& c : prices) {
        // The two calls vary the second and third arguments, and the verdict has to stay the same.
        EXPECT_EQ(CDataCheckUtil::IsPriceValid(c.price, 2, 0) != 0, c.valid) << c.price;
        EXPECT_EQ(CDataCheckUtil::IsPriceValid(c.price, 17, 1) != 0, c.valid) << c.price;
    }
    // Unlike a price, a volume may be zero. Infinity would pass a plain "not negative" test, so it
    // has to be refused separately.
    struct VolumeCase {
        double volume;
        bool valid;
    } volumes[] = {{0.0, true},
                   {5.5, true},
                   {-1.0, false},
                   {-2147483648.0, false},
                   {std::numeric_limits<double>::quiet_NaN(), false},
                   {std::numeric_limits<double>::infinity(), false}};
    for (const VolumeCase& c : volumes)
        EXPECT_EQ(CDataCheckUtil::IsVolumeValid(c.volume) != 0, c.valid) << c.volume;
}

TEST_F(BarLoader, FillsTheBarsOldestFirstAndPassesTheValueBothWays)
{
    // Seven elements go in and three must come out, so the loader shrinks the vector and does not
    // append.
    std::vector<CTAData> bars(7);
    double value = -1.0;
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, VXService::FREQ_1D, &value, 0), 3);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].GetDate(), 20240102);
    EXPECT_EQ(bars[1].GetClose(), 1075);
    EXPECT_EQ(bars[1].GetVolume(), 7500.5);
    EXPECT_EQ(bars[2].GetOpen(), (long)0x80000000);
    EXPECT_EQ(bars[2].GetHigh(), 1090);
    EXPECT_EQ(value, 123456.0);
    // front() on an empty vector is undefined, so the test stops here if the host was never asked.
    ASSERT_FALSE(fake_host::Host().loaderValuesIn.empty());
    EXPECT_EQ(fake_host::Host().loaderValuesIn.front(), -1.0);
}

TEST_F(BarLoader, AnswersNoBarsWhereTheHostHasNone)
{
    std::vector<CTAData> bars(2);
    double value = -1.0;
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, VXService::FREQ_1W, &value, 0), 0);
    EXPECT_TRUE(bars.empty());
    CStockKey2 unknown("NOPE");
    EXPECT_EQ(TADataUtil::LoadBars(bars, &unknown, VXService::FREQ_1D, &value, 0), 0);
    EXPECT_EQ(TADataUtil::LoadBars(bars, nullptr, VXService::FREQ_1D, &value, 0), 0);
    // None of the three failed loads may overwrite the caller's value.
    EXPECT_EQ(value, -1.0);

    // Frequencies outside 1..16 never reach the host.
    bars.resize(2);
    // The host records a value for its loader calls, so an unchanged count shows that the next two
    // requests ended before reaching it.
    size_t calls = fake_host::Host().loaderValuesIn.size();
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, 0, &value, 0), 0);
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, 17, &value, 0), 0);
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(fake_host::Host().loaderValuesIn.size(), calls);
    EXPECT_EQ(value, -1.0);

    // Without a value to pass the loader still loads.
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, VXService::FREQ_1D, nullptr, 0), 3);
}

TEST_F(BarLoader, KeepsOnlyBarsTheHostReallyGave)
{
    std::vector<CTAData> bars;
    double value = -1.0;
    // The host gains bars between counting and copying.
    fake_host::Bars("600000.SH", VXService::FREQ_1D).growPerCall = 1;
    int n = TADataUtil::LoadBars(bars, &record, VXService::FREQ_1D, &value, 0);
    EXPECT_EQ(n, (int)bars.size());
    // SetUp gave three bars, so four or more means that the result includes growth seen during the
    // load.
    EXPECT_GE(n, 4);
    for (size_t i = 0; i < bars.size(); ++i) {
        // A default bar has date 0, so a positive date shows that the slot was filled; strictly
        // rising dates also rule out a bar copied twice.
        EXPECT_GT(bars[i].GetDate(), 0) << i;
        if (i) {
            EXPECT_GT(bars[i].GetDate(), bars[i - 1].GetDate()) << i;
        }
    }

    // The host has fewer bars when copying than it counted.
    fake_host::Bars("600000.SH", VXService::FREQ_1D).growPerCall = 0;
    // Slots sized from the first count but not filled must be cut off, or they would show up as
    // bars with date 0.
    fake_host::Bars("600000.SH", VXService::FREQ_1D).shrinkOnCopy = 2;
    n = TADataUtil::LoadBars(bars, &record, VXService::FREQ_1D, &value, 0);
    EXPECT_EQ(n, (int)bars.size());
    for (const CTAData& bar : bars)
        EXPECT_GT(bar.GetDate(), 0);
}
