// The plain rules of the result view: captions of the rows, the column fit,
// the sort status and the dialog's split geometry.
#include <gtest/gtest.h>

#include "PatternResultFormat.h"
#include "PatternSearchResultLayout.h"
#include "ReportColumnFit.h"
#include "ReportColumnSortStatus.h"

#include <VXService.h>

namespace {

// Gives recognisable text for a volume, such as "host 77", so a test can tell a caption taken from
// the host from one the result view makes itself. The empty methods leave their output untouched.
class HostVolumes : public VXService::IFormatHelper {
public:
    void FormatPrice(CString& out, long, int, long, int) override { out = "P"; }
    void FormatVolume(CString& out, double value, int, int) override { out.Format("host %.0f", value); }
    void FormatDate(CString&, long, int) override {}
    void FormatTime(CString&, long, int) override {}
    void FormatAttrVolume(CString&, const void*, double, const double*, int, int, int, int) override {}
    void GetPricePrecision(const void*, long, int*) override {}
};

// Sets hasAttr, without which the market and sub-type rules do not apply.
CVolumeFields Volume(double v, long market, long subType, long unit = 1, double amount = 0, long field1001 = 0)
{
    CVolumeFields f;
    f.volume = v;
    f.unit = unit;
    f.amount = amount;
    f.hasAttr = true;
    f.market = market;
    f.subType = subType;
    f.field1001 = field1001;
    return f;
}

} // namespace

TEST(ResultFormat, TotalVolumeByMarketType)
{
    HostVolumes host;
    // Some rows worked out: market 2 shows 500 / 10000 = 0.05, and a unit of 100 turns 500 into
    // 5.00. In market 12 field1001 is the fraction, so 10 and 250 give 10.250, but sub-type 602
    // ignores it. In the last row 4294967296 is 2 to the power 32, so only the 7 remains.
    struct Case {
        const char* name;
        CVolumeFields fields;
        const char* text;
    } cases[] = {
        {"shares in ten thousands", Volume(500, 2, 0), "0.05"},
        {"zero", Volume(0, 4, 0), "0"},
        {"market 3 plain", Volume(1234, 3, 1), "1234"},
        {"market 3 other sub-type", Volume(12345, 3, 5), "1.23"},
        {"trading unit", Volume(500, 42, 0, 100), "5.00"},
        {"market 12 without the fraction", Volume(10, 12, 0, 1, 0, (long)0x80000000), "--"},
        {"market 12 sub-type 602", Volume(10, 12, 602, 1, 0, 5), "10"},
        {"market 12 with a fraction", Volume(10, 12, 0, 1, 0, 250), "10.250"},
        {"market 12 whole", Volume(10, 12, 0, 1, 0, 0), "10"},
        {"market 15 large", Volume(300000000, 15, 1, 1, 2e9), "3.00"},
        {"market 15 small", Volume(300000000, 15, 101, 1, 5e8), "3.0000"},
        {"market 15 zero", Volume(0, 15, 2), "0"},
        {"market 15 host text", Volume(77, 15, 7), "host 77"},
        {"market 16 sub-type 1", Volume(88, 16, 1), "88"},
        {"market 16 host text", Volume(88, 16, 2), "host 88"},
        {"market 17", Volume(99, 17, 0), "99"},
        {"outside the table", Volume(500, 9, 0), "500"},
        {"no value", Volume(NO_VOLUME_VALUE, 2, 0), "--"},
        {"cut to 32 bits", Volume(4294967296.0 + 7, 9, 0), "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(FormatTotalVolume(c.fields, &host), c.text);
    }
    // The same volume in market 2 gave 0.05 above; without attributes it is shown plain.
    CVolumeFields noAttr = Volume(500, 2, 0);
    noAttr.hasAttr = false;
    EXPECT_STREQ(FormatTotalVolume(noAttr, &host), "500");
    EXPECT_STREQ(FormatTotalVolume(Volume(77, 15, 7), nullptr), "--");
}

// The cut-off for a bare "0" lies between 1e-8 and 1e-7. From there on four decimals are printed,
// even when they are all zero.
TEST(ResultFormat, RankingCaption)
{
    EXPECT_STREQ(FormatRanking(1e-8), "0");
    EXPECT_STREQ(FormatRanking(1e-7), "0.0000");
    EXPECT_STREQ(FormatRanking(0), "0");
    EXPECT_STREQ(FormatRanking(0.98765), "0.9877");
}

TEST(ResultFormat, MatchDatesParseCompareAndOrder)
{
    CMatchDate d = ParseMatchDate("20240315-93000");
    EXPECT_EQ(d.date, 20240315);
    EXPECT_EQ(d.time, 93000);
    EXPECT_EQ(ParseMatchDate("20240315").time, 0);
    EXPECT_EQ(ParseMatchDate("").date, 0);
    // Times compare as numbers: 10 comes after 9, although as text "10" would sort first. The date
    // decides before the time does.
    EXPECT_GT(CompareMatchDates(ParseMatchDate("20240315-10"), ParseMatchDate("20240315-9")), 0);
    EXPECT_LT(CompareMatchDates(ParseMatchDate("20240314-235959"), ParseMatchDate("20240315")), 0);
    EXPECT_STREQ(FormatMatchDate(ParseMatchDate("20240105")), "2024/01/05");

    // The two strings are swapped in place when they are in the wrong order.
    CString earlier = "20240315-10", later = "20240315-9";
    OrderMatchDates(earlier, later);
    EXPECT_STREQ(earlier, "20240315-9");
    EXPECT_STREQ(later, "20240315-10");
    CString same1 = "20240101", same2 = "20240101";
    OrderMatchDates(same1, same2);
    EXPECT_STREQ(same1, "20240101");
}

// The limits are tested before the direction: 1100 is also above the reference 1000, yet gets the
// limit colour. A false second argument gives neutral whatever the price.
TEST(ResultFormat, PriceAndChangeColours)
{
    const long up = 1100, down = 900, ref = 1000;
    EXPECT_EQ(PriceColorIndex(1100, true, up, down, ref, true), RESULT_COLOR_LIMIT_UP);
    EXPECT_EQ(PriceColorIndex(900, true, up, down, ref, true), RESULT_COLOR_LIMIT_DOWN);
    EXPECT_EQ(PriceColorIndex(1050, true, up, down, ref, true), RESULT_COLOR_UP);
    EXPECT_EQ(PriceColorIndex(950, true, up, down, ref, true), RESULT_COLOR_DOWN);
    EXPECT_EQ(PriceColorIndex(1000, true, up, down, ref, true), RESULT_COLOR_NEUTRAL);
    EXPECT_EQ(PriceColorIndex(1050, false, up, down, ref, true), RESULT_COLOR_NEUTRAL);
    // Without a reference price there is nothing to be up or down against.
    EXPECT_EQ(PriceColorIndex(1050, true, up, down, NO_FIELD_VALUE, false), RESULT_COLOR_NEUTRAL);
    EXPECT_EQ(ChangeColorIndex(NO_FIELD_VALUE), RESULT_COLOR_NEUTRAL);
    EXPECT_EQ(ChangeColorIndex(0), RESULT_COLOR_NEUTRAL);
    EXPECT_EQ(ChangeColorIndex(3), RESULT_COLOR_UP);
    EXPECT_EQ(ChangeColorIndex(-3), RESULT_COLOR_DOWN);
}

// The cycle is 1, 2, 0 and back to 1, where 0 means not sorting. A status outside it, such as 7,
// advances to 0.
TEST(ResultFormat, SortStatusCycles)
{
    CReportColumnSortStatus s;
    EXPECT_EQ(s.GetStatus(), 1);
    s.Advance();
    EXPECT_EQ(s.GetStatus(), 2);
    s.Advance();
    EXPECT_EQ(s.GetStatus(), 0);
    EXPECT_FALSE(s.IsSorting());
    s.Advance();
    EXPECT_EQ(s.GetStatus(), 1);
    s.SetStatus(7);
    s.Advance();
    EXPECT_EQ(s.GetStatus(), 0);
}

TEST(ResultFormat, ColumnFitSpreadsTheRoomLeft)
{
    // The minimum of 10 matters for column 1, whose best fit of 5 is raised to it.
    auto column = [](int item, int best, bool autoSize = true) {
        CReportColumnFit c;
        c.itemIndex = item;
        c.minWidth = 10;
        c.bestFitWidth = best;
        c.autoSize = autoSize;
        return c;
    };
    std::vector<CReportColumnFit> cols = {column(0, 20), column(1, 5), column(2, 30, false), column(3, 40)};
    FitReportColumns(cols, 123, true, -1, 10);
    // 20 + 10 + 30 + 40 = 100; 23 over three auto columns: 8, 8, 7.
    EXPECT_EQ(cols[0].width, 28);
    EXPECT_EQ(cols[1].width, 18);
    EXPECT_EQ(cols[2].width, 30);
    EXPECT_EQ(cols[3].width, 47);

    // Widths are worked out afresh from the best fit, so the result of the earlier call does not
    // add up.
    FitReportColumns(cols, 123, false, -1, 10);
    EXPECT_EQ(cols[0].width, 20);

    // Too narrow: only the named column gives up width, down to its minimum.
    FitReportColumns(cols, 80, true, 3, 25);
    // The columns need 100 and have 80. Column 3 would have to shrink from 40 to 20 but stops at
    // 25, so the total stays above the room. With -1 no column gives way.
    EXPECT_EQ(cols[3].width, 25);
    EXPECT_EQ(cols[0].width, 20);
    FitReportColumns(cols, 80, true, -1, 10);
    EXPECT_EQ(cols[3].width, 40);
}

// The areas are stacked upwards from the bottom: panes from 231, a strip of 14 + 2 = 16 rows from
// 215, a bar of 3 rows from 212, and the table gets the rest.
TEST(ResultLayout, HalfShareGivesTheLowerHalfToTheCharts)
{
    const CRect work(0, 30, 600, 430);
    CResultAreaLayout l = LayoutResultArea(work, 0.5, 3, CSize(12, 14), true);
    EXPECT_EQ(l.panes, CRect(0, 231, 600, 430));
    EXPECT_EQ(l.tabs, CRect(0, 215, 480, 231));
    EXPECT_EQ(l.splitter, CRect(0, 212, 600, 215));
    EXPECT_EQ(l.table, CRect(0, 30, 600, 212));
    CResultAreaLayout hidden = LayoutResultArea(work, 0.5, 3, CSize(12, 14), false);
    EXPECT_EQ(hidden.table, work);
    EXPECT_TRUE(hidden.splitter.IsRectEmpty());
}

// The result is the range for the bar: 30 + 40 = 70 at the top, 430 - 60 = 370 at the bottom. When
// both minimums do not fit, the range shrinks to zero height and the bar cannot move.
TEST(ResultLayout, DragLimitsKeepTableAndPaneHeights)
{
    EXPECT_EQ(ResultDragLimits(CRect(0, 30, 600, 430), 40, 60), CRect(0, 70, 600, 370));
    // A work area too low for the table: the bar stays at the bottom.
    EXPECT_EQ(ResultDragLimits(CRect(0, 30, 600, 50), 40, 60), CRect(0, 50, 600, 50));
    // Room for the table but not the pane.
    EXPECT_EQ(ResultDragLimits(CRect(0, 30, 600, 100), 40, 60), CRect(0, 70, 600, 70));
}

// Turning a bar into a share and back must not lose a pixel, or the bar would jump on release. The
// odd work height of 401 brings rounding into play. The 16 must equal the strip height that the
// layout derives from the font height 14.
TEST(ResultLayout, CommittedBarIsLaidOutWhereItWasDropped)
{
    const CRect work(0, 30, 600, 431);
    for (int top = 70; top < 370; top += 7) {
        SCOPED_TRACE(top);
        const CRect bar(0, top, 600, top + 3);
        const double share = ChartShareForBar(work, bar, 3, 16);
        CResultAreaLayout l = LayoutResultArea(work, share, 3, CSize(12, 14), true);
        EXPECT_EQ(l.splitter, bar);
    }
}
