// Rows and cells of the history and profit tables, and the two tables filled
// from the profit model.
#include <gtest/gtest.h>

#include <XTPReportControl.h>

#include "HistTable.h"
#include "HistTableRecord.h"
#include "PatProfitData.h"
#include "ProfitReportRecordItems.h"
#include "ProfitTable.h"
#include "ProfitTableRecord.h"
#include "StatsTestSupport.h"

#include <string>
#include <vector>

namespace {

CString Caption(CXTPReportRecord* pRecord, int item)
{
    CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(item) : nullptr;
    return pItem ? pItem->GetCaption(nullptr) : CString("<none>");
}

// The captions of one item of every row, in the order shown.
std::vector<std::string> ShownColumn(CXTPReportControl& report, int item)
{
    std::vector<std::string> out;
    // Rows are walked instead of records because a sort shows in the rows.
    for (int i = 0; i < report.GetRows()->GetCount(); ++i)
        out.push_back((LPCSTR)Caption(report.GetRows()->GetAt(i)->GetRecord(), item));
    return out;
}

// Makes one column the only sort key and rebuilds the rows. The column must already have been
// added to the report, and row pointers taken before the call should be fetched again afterwards.
void SortBy(CXTPReportControl& report, int column, BOOL increasing)
{
    CXTPReportColumnOrder* pOrder = report.GetColumns()->GetSortOrder();
    // Without this an earlier key would stay first, and the new column would only break its ties.
    pOrder->Clear();
    pOrder->Add(report.GetColumns()->GetAt(column), increasing);
    report.Populate();
}

} // namespace

// Period cell ------------------------------------------------------------------

struct PeriodCase {
    const char* start;
    const char* end;
    // A plain date shows as year/month/day. A text with a time after the dash shows as month/day
    // hour:minute, without year or seconds.
    const char* caption;
    // The earlier and later texts are expected back unchanged, whichever way round they were
    // passed in.
    const char* earlier;
    const char* later;
};

class PeriodCell : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodCell, ShowsTheSecondTextAndKeepsTheEarlierFirst)
{
    const PeriodCase& c = GetParam();
    CProfitReportRecordItemTime cell(c.start, c.end);
    EXPECT_EQ(cell.GetCaption(nullptr), c.caption);
    EXPECT_EQ(cell.GetStart(), c.earlier);
    EXPECT_EQ(cell.GetEnd(), c.later);
}

// In the same-day case 9 has to count as less than 10, although "10" comes before "9" as text. The
// pair "20230105-0" and "20230105" is a tie, and there the first text stays the start. Empty texts
// give a caption of zeros, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodCell,
    ::testing::Values(PeriodCase{"20230105", "20230301", "2023/03/01", "20230105", "20230301"},
                      PeriodCase{"20230105-093000", "20230105-143000", "01/05 14:30", "20230105-093000",
                                 "20230105-143000"},
                      // Handed over the wrong way round: the second text is still the one shown.
                      PeriodCase{"20230301", "20230105", "2023/01/05", "20230105", "20230301"},
                      // Same day: the time decides which is earlier.
                      PeriodCase{"20230105-10", "20230105-9", "01/05 00:00", "20230105-9", "20230105-10"},
                      PeriodCase{"20230105-0", "20230105", "2023/01/05", "20230105-0", "20230105"},
                      PeriodCase{"", "", "0000/00/00", "", ""}));

// Rank cell --------------------------------------------------------------------

TEST(RankCell, CaptionHasFourDecimalsAboveTheSmallestRanking)
{
    // The switch from "0" to four decimals lies between 0.00000001, which shows "0", and
    // 0.0000001, which shows "0.0000". Negative rankings show "0" as well.
    const struct {
        double value;
        const char* caption;
    } cases[] = {{0.123456, "0.1235"}, {0.00000001, "0"}, {0.0, "0"}, {-0.5, "0"}, {0.0000001, "0.0000"}, {1, "1.0000"}};
    for (const auto& c : cases) {
        CProfitReportRecordItemRank cell(c.value);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.value;
        // Rounding affects the caption only: 0.123456 shows "0.1235" but is still returned in
        // full.
        EXPECT_DOUBLE_EQ(cell.GetValue(), c.value);
    }
}

TEST(RankCell, ComparesByValueNotByCaption)
{
    CProfitReportRecordItemRank small(0.00000001), tiny(0.000000001), big(0.9), bigger(10.0);
    EXPECT_GT(small.Compare(nullptr, &tiny), 0); // both show "0"
    EXPECT_LT(big.Compare(nullptr, &bigger), 0);  // "0.9000" > "10.0000" as text
    EXPECT_EQ(big.Compare(nullptr, &big), 0);
    // With no cell to compare against, the result is a tie.
    EXPECT_EQ(big.Compare(nullptr, nullptr), 0);
}

// Percent cell -----------------------------------------------------------------

int ComparePercent(const char* a, const char* b)
{
    // The raw result of Compare is handed back, so callers can check its size as well as its sign.
    CProfitReporRecordItemPercent x, y;
    x.SetCaption(a);
    y.SetCaption(b);
    return x.Compare(nullptr, &y);
}

TEST(PercentCell, NumbersByHundredthsAndNoValueAfterThem)
{
    // A difference below one hundredth is a tie. Rounding each value to the nearest hundredth
    // would give 0 and 1 here, and so a difference.
    EXPECT_EQ(ComparePercent("0.004", "0.009"), 0);
    // 1.5 is 150 hundredths and -2 is -200, so the difference is 150 + 200 = 350.
    EXPECT_EQ(ComparePercent("1.5", "-2"), 350);
    EXPECT_EQ(ComparePercent("-2", "1.5"), -350);
    // A text without a value, in either letter case, gives a fixed large result that places it
    // after the number. The sign flips when the sides are swapped.
    EXPECT_EQ(ComparePercent("1.5", "N/A"), -99999999);
    EXPECT_EQ(ComparePercent("1.5", "n/a"), -99999999);
    EXPECT_EQ(ComparePercent("--", "1.5"), 99999999);
    EXPECT_EQ(ComparePercent("abc", "0"), 0); // no number reads as 0
}

// If two cells without a value each claimed to come after the other, the sort would get
// contradictory answers, so every such pairing must give 0.
TEST(PercentCell, TwoCellsWithoutValueAreEqualBothWays)
{
    EXPECT_EQ(ComparePercent("N/A", "N/A"), 0);
    EXPECT_EQ(ComparePercent("N/A", "--"), 0);
    EXPECT_EQ(ComparePercent("--", "n/a"), 0);
}

// In hundredths these values leave the range of a 32-bit int: 30000000 becomes 3000000000, above
// 2147483647. Only the sign is checked, since the exact difference cannot be returned.
TEST(PercentCell, HugeValuesKeepTheirOrder)
{
    EXPECT_GT(ComparePercent("1e30", "-1e30"), 0);
    EXPECT_LT(ComparePercent("-1e30", "1e30"), 0);
    EXPECT_GT(ComparePercent("30000000", "-30000000"), 0);
    // 1e999 is beyond the range of a double, and equal texts must still tie.
    EXPECT_EQ(ComparePercent("1e999", "1e999"), 0);
}

TEST(PercentCell, SortsNumbersFirstIncreasingAndLastDecreasing)
{
    CXTPReportControl report;
    report.AddColumn(new CXTPReportColumn(0, "K20", 50));
    for (const char* caption : {"1.5", "N/A", "-2", "0.004", "--"}) {
        // Records and their items are created with new because the report takes them over and
        // releases them.
        CXTPReportRecord* pRecord = new CXTPReportRecord;
        pRecord->AddItem(new CProfitReporRecordItemPercent)->SetCaption(caption);
        report.AddRecord(pRecord);
    }
    SortBy(report, 0, TRUE);
    // "N/A" and "--" compare as equal, so they keep the order in which they were added.
    EXPECT_EQ(ShownColumn(report, 0), (std::vector<std::string>{"-2", "0.004", "1.5", "N/A", "--"}));
    SortBy(report, 0, FALSE);
    // Decreasing order moves the cells without a value to the front, but the tie between "N/A" and
    // "--" still keeps its insertion order.
    EXPECT_EQ(ShownColumn(report, 0), (std::vector<std::string>{"N/A", "--", "1.5", "0.004", "-2"}));
}

// Records ----------------------------------------------------------------------

TEST(HistRecord, SetMatchAddsTheSixCellsInOrder)
{
    _tagProfitMatch match;
    match.m_strStartDate = "20230105";
    match.m_strEndDate = "20230301";
    // The ranking arrives as text, and the record turns it into the number that its rank cell
    // sorts by.
    match.m_strRanking = "0.876543";
    match.m_strTrend = "Up trend";
    match.m_strK20 = "1.5";
    match.m_strK60 = "N/A";
    match.m_strK100 = "-2";
    CHistTableRecord record;
    EXPECT_EQ(record.SetMatch(match), 1);
    // Stops the test on a wrong count, because the lines below use the items without a null check.
    ASSERT_EQ(record.GetItemCount(), CHistTableRecord::ITEM_COUNT);
    // The cell classes matter beyond the caption, since each brings its own Compare. A plain text
    // cell could show the same caption and sort differently.
    EXPECT_TRUE(record.GetItem(0)->IsKindOf(RUNTIME_CLASS(CProfitReportRecordItemTime)));
    EXPECT_TRUE(record.GetItem(1)->IsKindOf(RUNTIME_CLASS(CProfitReportRecordItemRank)));
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(record.GetItem(i)->IsKindOf(RUNTIME_CLASS(CProfitReporRecordItemPercent)));
    // The period cell shows the end date, and the ranking is cut to four decimals.
    const char* const captions[] = {"2023/03/01", "0.8765", "Up trend", "1.5", "N/A", "-2"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Caption(&record, i), captions[i]) << i;
    EXPECT_DOUBLE_EQ(static_cast<CProfitReportRecordItemRank*>(record.GetItem(1))->GetValue(), 0.876543);
    // Only the rows built from plain texts carry a preview; a row filled from a match has none.
    EXPECT_EQ(record.GetItemPreview(), nullptr);
}

TEST(HistRecord, CaptionRowHasSixTextCellsAndAPreview)
{
    CHistTableRecord record("a", "b", "c", "d", "e", "f");
    ASSERT_EQ(record.GetItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(record.GetItem(i)->IsKindOf(RUNTIME_CLASS(CXTPReportRecordItemText)));
        // Cell i must hold the letter i places after 'a', so cell 3 shows "d". Swapped arguments
        // would show up here.
        EXPECT_EQ(Caption(&record, i), CString((char)('a' + i)));
    }
    ASSERT_NE(record.GetItemPreview(), nullptr);
    EXPECT_EQ(record.GetItemPreview()->GetPreviewText(), "");
}

TEST(ProfitRecord, EightTextCellsInOrderAndAPreview)
{
    CProfitTableRecord record("label", "1", "2", "3", "4", "5", "6", "7");
    ASSERT_EQ(record.GetItemCount(), 8);
    EXPECT_EQ(Caption(&record, 0), "label");
    EXPECT_EQ(Caption(&record, 7), "7");
    EXPECT_NE(record.GetItemPreview(), nullptr);
}

// Tables filled from the model ----------------------------------------------------

class StatsTables : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the model starts without a reply
    // and the report without rows or columns.
    CPatProfitData model;
    CXTPReportControl report;
};

TEST_F(StatsTables, HistoryListsTheHostReplyNewestFirst)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    // Checked first because an invalid model fills the table with a single placeholder row, which
    // would make the later failures misleading.
    ASSERT_EQ(model.IsValid(), 1);
    CHistTable::Fill(report, model);
    ASSERT_EQ(report.GetRows()->GetCount(), 11);
    CXTPReportRecord* pFirst = report.GetRows()->GetAt(0)->GetRecord();
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CHistTableRecord)));
    // 2024-08-01 to 2024-08-08, ranking 0.8639, trend 1.
    EXPECT_EQ(Caption(pFirst, 0), "2024/08/08");
    EXPECT_EQ(Caption(pFirst, 1), "0.8639");
    EXPECT_EQ(Caption(pFirst, 2), "Up trend");
    EXPECT_EQ(Caption(pFirst, 3), "-5.01");
    EXPECT_EQ(Caption(pFirst, 5), "1.03");
    EXPECT_EQ(Caption(report.GetRows()->GetAt(10)->GetRecord(), 0), "2017/04/07");
}

TEST_F(StatsTables, HistorySortsByRankingAndByPercent)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    // SortBy looks up a column by index, so the six columns have to exist before it is called.
    // Tests that do not sort manage without them.
    for (int i = 0; i < 6; ++i)
        report.AddColumn(new CXTPReportColumn(i, "", 50));
    CHistTable::Fill(report, model);
    SortBy(report, 1, TRUE);
    std::vector<std::string> ranks = ShownColumn(report, 1);
    EXPECT_EQ(ranks.front(), "0.7437");
    EXPECT_EQ(ranks.back(), "0.9166");
    SortBy(report, 3, FALSE);
    std::vector<std::string> k20 = ShownColumn(report, 3);
    // Cells without a value come first in decreasing order, so a number at the front also shows
    // that this column has none.
    EXPECT_EQ(k20.front(), "6.66");
    EXPECT_EQ(k20.back(), "-5.01");
}

TEST_F(StatsTables, RefillReplacesTheRows)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    CHistTable::Fill(report, model);
    // If the second fill added to the first, there would be 22 records. Records and rows are both
    // counted, because the rows are what is shown and the records are what is stored.
    CHistTable::Fill(report, model);
    EXPECT_EQ(report.GetRecords()->GetCount(), 11);
    EXPECT_EQ(report.GetRows()->GetCount(), 11);
}

TEST_F(StatsTables, RejectedReplyLeavesOnePlaceholderRow)
{
    // This reply leaves the model invalid, and the table then gets one row of six empty cells.
    model.SetReply("<Result><Process Num=\"3\" Total=\"10\"/></Result>");
    ASSERT_EQ(model.IsValid(), 0);
    CHistTable::Fill(report, model);
    ASSERT_EQ(report.GetRows()->GetCount(), 1);
    CXTPReportRecord* pRow = report.GetRows()->GetAt(0)->GetRecord();
    ASSERT_EQ(pRow->GetItemCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Caption(pRow, i), "");
}

TEST_F(StatsTables, ValidReplyWithoutMatchesLeavesNoRow)
{
    // An empty but valid reply differs from a rejected one: the table has no rows at all, not even
    // the placeholder.
    model.SetReply(statstest::Reply("", "").c_str());
    ASSERT_EQ(model.IsValid(), 1);
    CHistTable::Fill(report, model);
    EXPECT_EQ(report.GetRows()->GetCount(), 0);
}

TEST_F(StatsTables, ProfitShowsTheChosenGroupUnderItsLabels)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    // The last argument selects the trend group whose five rows are shown.
    CProfitTable::Fill(report, model, 0);
    ASSERT_EQ(report.GetRows()->GetCount(), 5);
    EXPECT_EQ(ShownColumn(report, 0), (std::vector<std::string>{"20 bars after", "40 bars after", "60 bars after",
                                                                "80 bars after", "100 bars after"}));
    // Group 0, first K row: Avg 0.60, Dev 3.91, U 11, D 9, AvgU 4.23, AvgD -1.09.
    CXTPReportRecord* pRow = report.GetRows()->GetAt(0)->GetRecord();
    // Item 0 holds the label, so field i of the model appears in item i + 1.
    const char* const fields[] = {"0.60", "3.91", "11", "9", "4.23", "-1.09", "3.88"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Caption(pRow, i + 1), fields[i]) << i;

    // The expected texts are read from the model: group 2, last row, which is the one labelled
    // "100 bars after".
    const _tagProfitStat& other = model.m_trendGroups[2].m_rows[4];
    CProfitTable::Fill(report, model, 2);
    ASSERT_EQ(report.GetRecords()->GetCount(), 5);
    // The row is fetched again because the second fill replaced the records.
    pRow = report.GetRows()->GetAt(4)->GetRecord();
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(Caption(pRow, i), other.m_fields[i]) << i;
}

TEST_F(StatsTables, ProfitWithoutValidModelShowsDashes)
{
    // No reply was loaded. Unlike the history table, this one keeps its five labelled rows and
    // puts "--" in the seven value cells.
    CProfitTable::Fill(report, model, 1);
    ASSERT_EQ(report.GetRows()->GetCount(), 5);
    for (int k = 0; k < 5; ++k) {
        CXTPReportRecord* pRow = report.GetRows()->GetAt(k)->GetRecord();
        EXPECT_FALSE(Caption(pRow, 0).IsEmpty());
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(Caption(pRow, i), "--");
    }
}

TEST_F(StatsTables, ProfitGroupOfTradeDatesShowsDashes)
{
    const std::string row = "<K T=\"20\" Avg=\"1.2\" Dev=\"0.4\" U=\"6\" D=\"4\" AvgU=\"1.5\" AvgD=\"-0.5\"/>";
    const std::string match = "<M><StartDate>20230105</StartDate><EndDate>20230301</EndDate><Ranking>0.5</Ranking>"
                              "<Trend>1</Trend><UpDown K20=\"1\" K60=\"2\" K100=\"3\"/></M>";
    // The group carries numbers in two K rows and the model is valid, yet all 5 x 7 = 35 value
    // cells must show "--". The dashes therefore do not depend on missing data alone.
    model.SetReply(statstest::Reply(match, "<G Type=\"1\" IsTDate=\"1\">" + row + row + "</G>").c_str());
    ASSERT_EQ(model.IsValid(), 1);
    CProfitTable::Fill(report, model, 1);
    for (int k = 0; k < 5; ++k)
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(Caption(report.GetRows()->GetAt(k)->GetRecord(), i), "--") << k << "," << i;
}

TEST_F(StatsTables, ProfitTrendOutsideTheGroupsShowsTheFirstGroup)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    // -1 and 4 lie on either side of the group indexes, and both fall back to group 0, whose first
    // average is 0.60.
    CProfitTable::Fill(report, model, -1);
    EXPECT_EQ(Caption(report.GetRows()->GetAt(0)->GetRecord(), 1), "0.60");
    CProfitTable::Fill(report, model, 4);
    EXPECT_EQ(Caption(report.GetRows()->GetAt(0)->GetRecord(), 1), "0.60");
}
