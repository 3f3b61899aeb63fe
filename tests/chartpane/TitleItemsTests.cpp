// What the quote title bar makes of the newest bars: date, price colours,
// mark, volume with its unit, change.
#include <gtest/gtest.h>

#include <StockKey2.h>

#include "PaneTestHost.h"
#include "PaneTestSupport.h"
#include "TAQuoteTitleItems.h"
#include "resource.h"

using namespace panehost;
using TADataUtil::CTAData;

namespace {

const long kNoPrice = CTAData::NO_PRICE;

// One close serves as open, high, low and close, because these tests depend on date, time, close
// and volume only.
CTAData Bar(long date, long close, double volume = 10, long time = 0)
{
    return CTAData(date, time, close, close, close, close, volume);
}

class TitleItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TheMarket() is shared between tests. Assigning a new Market drops symbols left by
        // earlier ones, which also makes Sym(), the front entry, the symbol added here.
        TheMarket() = Market();
        TheMarket().exchangeTypes = {{101, 0}, {201, 15}};
        Symbol& s = AddSymbol("600100.SH", "Alpha");
        s.quote = {{5, 0}};
        // The colour cases lean on these values: 1580 is the reference a price is compared with,
        // 1740 the upper limit and 1420 the lower one.
        s.prices = {{6, 1580}, {10, 1740}, {11, 1420}};
    }
    Symbol& Sym() { return TheMarket().symbols.front(); }
    Format format;
};

} // namespace

TEST_F(TitleItems, DateByFrequency)
{
    // A single bar serves all frequencies, so only the layout differs: March gives Q1, and the
    // time 103015 appears as 10:30:15 for frequency 1 but as 10:30 for 5.
    const std::vector<CTAData> bars = {Bar(20240304, 100, 1, 103015)};
    const struct {
        int freq;
        std::string want;
    } cases[] = {
        {16, "2024"},
        {15, "2024/Q1"},
        {14, "2024/Q1"},
        {8, "2024/03/04"},
        {11, "2024/03/04"},
        {13, "2024/03/04"},
        {1, "03/04 10:30:15"},
        {5, "03/04 10:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((LPCSTR)FormatTitleDate(c.freq, bars, &format), c.want) << c.freq;
    // Intraday: month and day, then the time.
    EXPECT_STREQ(FormatTitleDate(3, {Bar(20241205, 100, 1, 101100)}, &format), "12/05 10:11");
    // An empty list, a date of 0 and a missing formatter all end in the same placeholder.
    EXPECT_STREQ(FormatTitleDate(11, {}, &format), "--/--/--");
    EXPECT_STREQ(FormatTitleDate(11, {Bar(0, 100)}, &format), "--/--/--");
    EXPECT_STREQ(FormatTitleDate(11, bars, nullptr), "--/--/--");
}

TEST_F(TitleItems, LimitPricesColourOnlyLiveDailyAndIntradayBars)
{
    struct Case {
        int freq;
        long price;
        bool live, datesDiffer;
        int text, back;
    };
    // Each row after the first six takes away one condition. The price 1740 falls back to the
    // plain pair 21 and 20 when the two live dates are equal, when there is no live bar, or when
    // the frequency is 11 or 16.
    const Case cases[] = {
        {8, 1740, true, true, 347, 31}, // limit up
        {8, 1420, true, true, 348, 33}, // limit down
        {8, 1600, true, true, 28, 20},  // above the reference
        {8, 1500, true, true, 29, 20},  // below it
        {8, 1580, true, true, 21, 20},  // on it
        {3, 1740, true, true, 347, 31},
        {8, 1740, true, false, 21, 20}, // the live bar says the references do not apply
        {8, 1740, false, false, 21, 20},
        {11, 1740, true, true, 21, 20}, // not a live frequency
        {16, 1740, true, true, 21, 20},
        {8, kNoPrice, true, true, 21, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "freq " << c.freq << " price " << c.price);
        // Live bars of the row before would make a row without one look live, so they are cleared
        // first.
        Sym().liveBars.clear();
        Sym().bars[c.freq] = {HostBar{20240301, 0, 1, 1, 1, 1, 1}};
        // The second date decides whether the reference prices apply: 20240229 differs from the
        // bar's 20240301 and they do, while an equal date switches the colouring off.
        if (c.live)
            Sym().liveBars[c.freq] = {20240301, c.datesDiffer ? 20240229 : 20240301};
        CStockKey2 record("600100.SH");
        record.AddRefKData(c.freq);
        TitlePriceColors colors = ChooseTitlePriceColors(&record, c.freq, c.price);
        EXPECT_EQ(colors.text, c.text);
        EXPECT_EQ(colors.back, c.back);
    }
}

TEST_F(TitleItems, MarkRulesInOrder)
{
    struct Case {
        long own;       // field 714, 0 for none
        long status;    // field 5
        long exchange;  // attribute 112
        long p, q;
        TitleMark want;
    };
    // Rows that meet several rules fix their order. Status 49 wins over 1440, and a missing price
    // on either side wins over 1440 and over the comparison. Only when no special rule applies is
    // p compared with q: 110 against 100 is up, 90 is down.
    const Case cases[] = {
        {1440, 0, 101, 110, 100, TITLE_MARK_END_OF_DAY},
        {1440, 49, 101, 110, 100, TITLE_MARK_SUSPENDED}, // suspended outranks end of day
        {0, 0, 201, 110, 100, TITLE_MARK_DELAYED},
        {-1, 0, 101, 110, 100, TITLE_MARK_NO_QUOTE},
        {0, 49, 101, 110, 100, TITLE_MARK_SUSPENDED},
        {0, 50, 101, 110, 100, TITLE_MARK_WARNING},
        {0, 0, 101, 100, 100, TITLE_MARK_EVEN},
        {0, 0, 101, 110, 100, TITLE_MARK_UP},
        {0, 0, 101, 90, 100, TITLE_MARK_DOWN},
        {0, 0, 101, 110, kNoPrice, TITLE_MARK_NONE}, // no bar before
        {1440, 0, 101, kNoPrice, 100, TITLE_MARK_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " status " << c.status << " " << c.p << "/" << c.q);
        // A new map per row, so field 714 exists only in rows that set it.
        Sym().quote = {{5, c.status}};
        if (c.own)
            Sym().quote[714] = c.own;
        Sym().exchange = c.exchange;
        CStockKey2 record("600100.SH");
        EXPECT_EQ(ChooseTitleMark(&record, c.p, c.q), c.want);
    }
    // A mark can have an empty text: up has no letter, whereas end of day is written as "e".
    EXPECT_STREQ(TitleMarkText(TITLE_MARK_END_OF_DAY), "e");
    EXPECT_STREQ(TitleMarkText(TITLE_MARK_UP), "");
    EXPECT_EQ(TitleMarkColor(TITLE_MARK_DELAYED), 549);
    EXPECT_EQ(TitleMarkColor(TITLE_MARK_SUSPENDED), 21);
}

TEST_F(TitleItems, VolumeByMarket)
{
    struct Case {
        long market, subType, lot;
        double volume;
        std::string want;
    };
    // The A texts carry two products with the lot size: 3 * 100 and 0.5 * 100 give A300/50. In
    // market 12 a whole volume has no decimals and 1.5 gets three, but subtype 602 rounds to a
    // whole number, so 1234.5678 becomes 1235.
    const Case cases[] = {
        {12, 602, 1, 1234.5678, "1235"},
        {12, 1, 1, 0, "0"},
        {12, 1, 1, 1.5, "1.500"},
        {12, 1, 1, 2, "2"},
        {12, 1, 1, 5e12, "5000000000000"}, // beyond the int range: no overflow
        {15, 1, 100, 3, "A300/50"},
        {15, 201, 1, 3, "A3/0"},
        {15, 7, 1, 3, "V3"},
        {16, 1, 1, 3, "A3/0"},
        {16, 2, 1, 3, "V3"},
        {1, 0, 100, 3, "A300/50"},
        {1, 0, 0, 3, "A3/0"}, // a unit of 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << "/" << c.subType << " " << c.volume);
        Sym().market = c.market;
        Sym().subType = c.subType;
        Sym().lotSize = c.lot;
        CStockKey2 record("600100.SH");
        // The last argument is 0.5 only for lots of 100, which yields the 50 after the slash; the
        // other rows pass 0.
        EXPECT_EQ((LPCSTR)FormatTitleVolume(&record, &format, {Bar(20240301, 100, c.volume)}, 11,
                                            c.lot == 100 ? 0.5 : 0.0),
                  c.want);
    }
    CStockKey2 record("600100.SH");
    EXPECT_STREQ(FormatTitleVolume(&record, &format, {}, 11, 1), "--");
    EXPECT_STREQ(FormatTitleVolume(&record, nullptr, {Bar(20240301, 100)}, 11, 1), "--");
}

TEST_F(TitleItems, VolumeUnits)
{
    struct Case {
        long market, subType;
        int unitCode;
        UINT want;
    };
    // The unit code matters in the 602 rows of market 12: 10 and 1 choose different texts and 3
    // chooses none. A result of 0 means that no unit is shown, as for market 15 with subtype 7.
    const Case cases[] = {
        {1, 0, 0, IDS_TA_UNIT_MARKET1},      {2, 0, 0, IDS_TA_UNIT_STOCKS},
        {4, 9, 0, IDS_TA_UNIT_STOCKS},       {15, 101, 0, IDS_TA_UNIT_STOCKS},
        {15, 7, 0, 0},                       {6, 0, 0, IDS_TA_UNIT_CONTRACTS},
        {13, 0, 0, IDS_TA_UNIT_CONTRACTS},   {11, 0, 0, IDS_TA_UNIT_FUNDS},
        {12, 1, 0, IDS_TA_UNIT_MARKET12},    {12, 602, 10, IDS_TA_UNIT_MARKET12_TENS},
        {12, 602, 1, IDS_TA_UNIT_MARKET12_ONES}, {12, 602, 3, 0},
        {16, 1, 0, IDS_TA_UNIT_BOARD_LOTS},  {16, 2, 0, 0},
        {5, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleVolumeUnitId(c.market, c.subType, c.unitCode), c.want) << c.market << "/" << c.subType;
}

TEST_F(TitleItems, ChangeAgainstTheBarBefore)
{
    struct Case {
        std::vector<CTAData> bars;
        long decimals;
        std::string want;
    };
    // From 1580 to 1590 is 10, shown as +0.10, and 10 / 1580 is 0.63 percent. From 100000 to
    // 100001 the percentage rounds to 0.00 and loses its sign, while the difference keeps its
    // plus. One unusable bar of the two is enough for the dashes.
    const Case cases[] = {
        {{Bar(20240301, 1580), Bar(20240304, 1590)}, 2, "+0.10 (+0.63%)"},
        {{Bar(20240301, 1590), Bar(20240304, 1580)}, 2, "-0.10 (-0.63%)"},
        {{Bar(20240301, 1590), Bar(20240304, 1590)}, 2, "0.00 (0.00%)"},
        {{Bar(20240301, 100000), Bar(20240304, 100001)}, 2, "+0.01 (0.00%)"}, // 0 at the record's decimals
        {{Bar(20240304, 1590)}, 2, "-- (--%)"},
        {{}, 2, "-- (--%)"},
        {{Bar(0, 1580), Bar(20240304, 1590)}, 2, "-- (--%)"},
        {{Bar(20240301, kNoPrice), Bar(20240304, 1590)}, 2, "-- (--%)"}, // a missing close
        {{Bar(20240301, 1580), Bar(20240304, kNoPrice)}, 2, "-- (--%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Sym().decimals = c.decimals;
        CStockKey2 record("600100.SH");
        EXPECT_EQ((LPCSTR)FormatTitleChange(&record, &format, c.bars), c.want);
    }
}

TEST_F(TitleItems, PriceTextNeedsFormatterAndAttributes)
{
    CStockKey2 record("600100.SH");
    EXPECT_STREQ(FormatTitlePrice(&record, &format, 1590), "15.90");
    EXPECT_STREQ(FormatTitlePrice(&record, nullptr, 1590), "--");
    EXPECT_STREQ(FormatTitlePrice(nullptr, &format, 1590), "--");
    // The index counts back from the newest bar, so 0 gives 6 and 1 gives 5. Going past the oldest
    // bar gives kNoPrice, the value that the mark rules read as no bar before.
    EXPECT_EQ(TitleClose({Bar(1, 5), Bar(2, 6)}, 0), 6);
    EXPECT_EQ(TitleClose({Bar(1, 5), Bar(2, 6)}, 1), 5);
    EXPECT_EQ(TitleClose({Bar(2, 6)}, 1), kNoPrice);
}
