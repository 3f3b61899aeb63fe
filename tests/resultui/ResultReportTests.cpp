// The report classes in the result table: the column sort rules through
// header clicks, the quote refresh of rows, and what a drawn row shows.
#include "ResultTableFixture.h"

#include <StockKey2.h>

#include <utility>

#include "PatternMessages.h"
#include "PatternReportColumn.h"
#include "PatternReportHeader.h"
#include "PatternReportQuoteItems.h"
#include "TestSupport.h"

using namespace resulttest;

namespace {

// The tests drive the report with real mouse messages and then read back column status, row order
// or drawn pixels. They rely on SendMessage returning after the report has handled each message.
class ResultReport : public ResultTableFixture {
protected:
    // Presses and releases at the centre of the column's header, so both messages hit the same
    // column and count as one click.
    void ClickHeader(int item)
    {
        CPatternReportControl& report = m_table.GetReport();
        CPoint pt = report.GetColumns()->Find(item)->GetRect().CenterPoint();
        report.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
        report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Reads the status through the table's own column class. A missing column or one of another
    // class gives -1, which cannot pass for 0 (no sort), 1 (decreasing) or 2 (increasing).
    int Status(int item)
    {
        auto* pColumn = DYNAMIC_DOWNCAST(CPatternReportColumn, m_table.GetReport().GetColumns()->Find(item));
        return pColumn ? pColumn->GetSortStatus()->GetStatus() : -1;
    }
    // The three standard matches with prices that sort apart from the ranking.
    void SearchThree()
    {
        Search(DayKey(), ThreeMatches());
        // The row numbers used by the tests rest on this order. As ASSERT returns from this
        // function alone, a failure here is recorded but the calling test still goes on.
        ASSERT_EQ(RowCodes(), (std::vector<std::string>{"600000.SH", "000001.SZ", "600519.SH"}));
    }
    // The price cell of 000001.SZ (row 1) after a quote of its last and
    // previous last price.
    CPatternReportRecordItemPrice* QuotePriceOfRow1(long previous)
    {
        // Prices are whole numbers in hundredths, so 1200 reads 12.00. Both fields must be set
        // before the update message, because the row refreshes while it is handled.
        m_market.SetPrice("000001.SZ", 48, 1200);
        m_market.SetPrice("000001.SZ", 82, previous);
        m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
        // Row 1 belongs to 000001.SZ as long as the ranking rules the order; after a sort by price
        // this would return another symbol's cell.
        return DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, RecordAt(1)->GetItem(RESULT_ITEM_PRICE));
    }
    // The three lists all differ, so the row order alone tells which sort is in force. By price
    // 600519.SH stands above 600000.SH at 12.34, and 000001.SZ at 11.00 is lowest.
    std::vector<std::string> ByRank() { return {"600000.SH", "000001.SZ", "600519.SH"}; }
    std::vector<std::string> PriceDown() { return {"600519.SH", "600000.SH", "000001.SZ"}; }
    std::vector<std::string> PriceUp() { return {"000001.SZ", "600000.SH", "600519.SH"}; }
};

} // namespace

// Follows the price column through its cycle: 1 sorts decreasing, 2 increasing, and the third
// click ends at 0. A column at 0 sorts nothing, so the ranking takes over again instead of leaving
// the rows in their last price order.
TEST_F(ResultReport, ThreeClicksHandTheOrderBackToTheRankAndAFourthSortsAgain)
{
    SearchThree();
    ClickHeader(RESULT_ITEM_PRICE);
    EXPECT_EQ(Status(RESULT_ITEM_PRICE), 1);
    EXPECT_EQ(RowCodes(), PriceDown());
    ClickHeader(RESULT_ITEM_PRICE);
    EXPECT_EQ(Status(RESULT_ITEM_PRICE), 2);
    EXPECT_EQ(RowCodes(), PriceUp());
    ClickHeader(RESULT_ITEM_PRICE);
    EXPECT_EQ(Status(RESULT_ITEM_PRICE), 0);
    EXPECT_EQ(RowCodes(), ByRank());
    CXTPReportColumnOrder* pOrder = m_table.GetReport().GetColumns()->GetSortOrder();
    // One entry means the price column has left the sort order; kept in it at status 0 beside the
    // rank, it would make the count 2.
    ASSERT_EQ(pOrder->GetCount(), 1);
    EXPECT_EQ(pOrder->GetAt(0)->GetItemIndex(), RESULT_ITEM_RANK);
    ClickHeader(RESULT_ITEM_PRICE);
    EXPECT_EQ(Status(RESULT_ITEM_PRICE), 1);
    EXPECT_EQ(RowCodes(), PriceDown());
    // The clicked column is only known while the kit handles the release.
    EXPECT_EQ(m_table.GetReportHeader()->GetClickedColumn(), nullptr);
}

// The rank column already sorts decreasing after a search, so its first click moves it on from 1
// to 2, where a column not yet sorting starts at 1.
TEST_F(ResultReport, RankColumnClickedTurnsToIncreasing)
{
    SearchThree();
    ClickHeader(RESULT_ITEM_RANK);
    EXPECT_EQ(Status(RESULT_ITEM_RANK), 2);
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600519.SH", "000001.SZ", "600000.SH"}));
    // A new reply keeps the direction the user chose for the rank.
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600519.SH", "000001.SZ", "600000.SH"}));
}

TEST_F(ResultReport, ReleaseAwayFromThePressedColumnChangesNoStatus)
{
    SearchThree();
    CPatternReportControl& report = m_table.GetReport();
    CPoint down = report.GetColumns()->Find(RESULT_ITEM_PRICE)->GetRect().CenterPoint();
    CPoint up = report.GetColumns()->Find(RESULT_ITEM_NAME)->GetRect().CenterPoint();
    // Three rounds are needed to see a miscounted click in the status. One real click on the price
    // also leaves 1, while three would take it through 1 and 2 to 0.
    for (int i = 0; i < 3; ++i) {
        report.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(down.x, down.y));
        report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
    EXPECT_EQ(Status(RESULT_ITEM_PRICE), 1);
    EXPECT_EQ(Status(RESULT_ITEM_NAME), 1);
    EXPECT_EQ(RowCodes(), ByRank());
}

TEST_F(ResultReport, ColumnAtNoSortComparesEveryRowEqual)
{
    SearchThree();
    auto* pColumn = DYNAMIC_DOWNCAST(CPatternReportColumn, m_table.GetReport().GetColumns()->Find(RESULT_ITEM_PRICE));
    CXTPReportRecordItem* a = RecordAt(0)->GetItem(RESULT_ITEM_PRICE);
    CXTPReportRecordItem* b = RecordAt(2)->GetItem(RESULT_ITEM_PRICE);
    // 600000.SH at 12.34 against the dearer 600519.SH gives a negative result even though the
    // column stands at decreasing, so the sign follows the values and not this direction.
    EXPECT_LT(a->Compare(pColumn, b), 0);
    EXPECT_EQ(a->Compare(pColumn, nullptr), 0);
    pColumn->GetSortStatus()->SetStatus(0);
    for (int item = 0; item < RESULT_ITEM_COUNT; ++item) {
        SCOPED_TRACE(item);
        auto* pCol = DYNAMIC_DOWNCAST(CPatternReportColumn, m_table.GetReport().GetColumns()->Find(item));
        pCol->GetSortStatus()->SetStatus(0);
        EXPECT_EQ(RecordAt(0)->GetItem(item)->Compare(pCol, RecordAt(2)->GetItem(item)), 0);
    }
}

// A record decides for itself whether an update concerns it, by code and symbol together.
// PTN_QU_ALL without a symbol reaches both rows; the quote and tick codes need a symbol, compared
// without regard to case, so 600000.sh finds 600000.SH. A symbol sent with PTN_QU_ALL, or none
// with PTN_QU_QUOTE, refreshes neither row.
TEST_F(ResultReport, QuoteUpdateCodesChooseTheRowsThatRefresh)
{
    SearchThree();
    struct Case {
        int code;
        const char* symbol;
        bool first, second;
    } cases[] = {
        {PTN_QU_ALL, nullptr, true, true},
        {PTN_QU_ALL, "600000.SH", false, false},
        {PTN_QU_QUOTE, "600000.sh", true, false},
        {PTN_QU_TICK, "000001.SZ", false, true},
        {PTN_QU_QUOTE, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol ? c.symbol : "(none)");
        EXPECT_EQ(RecordAt(0)->RefreshQuote(c.code, c.symbol) != FALSE, c.first);
        EXPECT_EQ(RecordAt(1)->RefreshQuote(c.code, c.symbol) != FALSE, c.second);
    }
}

TEST_F(ResultReport, QuoteUpdateResortsAndKeepsTheFocusedRow)
{
    SearchThree();
    ClickHeader(RESULT_ITEM_PRICE);
    ASSERT_EQ(RowCodes(), PriceDown());
    // The record is kept rather than the row, since sorting puts records into other rows; the
    // pointer still names the same match after the update.
    CXTPReportRecord* pFocused = m_table.GetReport().GetFocusedRow()->GetRecord();
    m_shown.clear();
    // 200000 is 2000.00, above 600519.SH, so the symbol at the bottom of the price order has to
    // move to the top.
    m_market.SetPrice("000001.SZ", 48, 200000);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"000001.SZ", "600519.SH", "600000.SH"}));
    EXPECT_EQ(m_table.GetReport().GetFocusedRow()->GetRecord(), pFocused);
    // The same match stays focused although the rows moved, so a quote must not show it in the
    // panes again.
    EXPECT_TRUE(m_shown.empty());
}

namespace {

struct PriceColourCase {
    const char* name;
    long last;
    COLORREF expected;
};

} // namespace

TEST_F(ResultReport, DrawnPriceCellsTakeTheirColours)
{
    SearchThree();
    // 000001.SZ: reference 11.50, limits 12.65 and 10.35; row 1 is not selected.
    const PriceColourCase cases[] = {
        {"above the reference", 1200, colors::kUp},
        {"below the reference", 1100, colors::kDown},
        {"at the reference", 1150, colors::kNeutral},
        {"limit up", 1265, colors::kLimitUp},
        {"limit down", 1035, colors::kLimitDown},
    };
    const COLORREF all[] = {colors::kUp, colors::kDown, colors::kNeutral, colors::kLimitUp, colors::kLimitDown};
    for (const PriceColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_market.SetPrice("000001.SZ", 48, c.last);
        // Last and previous price are equal, so the mark in the cell is the neutral one of an
        // unchanged price. That leaves the caption as the source of an up, down or limit colour.
        m_market.SetPrice("000001.SZ", 82, c.last);
        m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
        ASSERT_EQ(RowCodes()[1], "000001.SZ");
        WindowPicture picture(&m_table.GetReport());
        CRect cell = CellRect(1, RESULT_ITEM_PRICE);
        EXPECT_GT(picture.Count(cell, c.expected), 0);
        for (COLORREF other : all) {
            // Neutral is left out because the mark draws it in this cell, whatever the caption's
            // colour.
            if (other != c.expected && other != colors::kNeutral) {
                EXPECT_EQ(picture.Count(cell, other), 0);
            }
        }
        // Background pixels must remain, so a limit price colours its text and does not fill the
        // cell.
        EXPECT_GT(picture.Count(cell, colors::kBackground), 0);
    }
}

TEST_F(ResultReport, PriceMarkShowsTheMoveSinceTheLastPrice)
{
    SearchThree();
    struct Case {
        const char* name;
        long previous;
        COLORREF mark;
    } cases[] = {
        {"rose", 1100, colors::kUp},
        {"fell", 1300, colors::kDown},
        {"unchanged", 1200, colors::kNeutral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPatternReportRecordItemPrice* pPrice = QuotePriceOfRow1(c.previous);
        WindowPicture picture(&m_table.GetReport());
        CRect mark = pPrice->GetMarkRect();
        ASSERT_FALSE(mark.IsRectEmpty());
        EXPECT_TRUE(CellRect(1, RESULT_ITEM_PRICE).PtInRect(mark.CenterPoint()));
        EXPECT_GT(picture.Count(mark, c.mark), 0);
    }
}

TEST_F(ResultReport, ChangeCellDrawsItsTriangleInTheChangeColour)
{
    SearchThree();
    // The item is fetched once and used after both updates, which holds because a quote refreshes
    // the cells in place instead of building new records.
    auto* pChange = DYNAMIC_DOWNCAST(CPatternReportRecordItemPriceCh, RecordAt(1)->GetItem(RESULT_ITEM_PRICECHANGE));
    m_market.SetPrice("000001.SZ", 48, 1100);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
    WindowPicture down(&m_table.GetReport());
    // 11.00 less the reference 11.50 is -0.50, held as -50 hundredths.
    EXPECT_EQ(pChange->GetChange(), -50);
    EXPECT_GT(down.Count(pChange->GetMarkRect(), colors::kDown), 0);
    EXPECT_EQ(down.Count(pChange->GetMarkRect(), colors::kUp), 0);

    m_market.SetPrice("000001.SZ", 48, 1150);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
    WindowPicture still(&m_table.GetReport());
    EXPECT_EQ(pChange->GetChange(), 0);
    // At no change not even a neutral triangle is drawn, while the price mark of an unchanged
    // price does appear in the neutral colour.
    EXPECT_EQ(still.Count(pChange->GetMarkRect(), colors::kNeutral), 0);
    EXPECT_EQ(Caption(1, RESULT_ITEM_PRICECHANGE), "0.00");
}

TEST_F(ResultReport, SelectedRowHasTheHighlightAndKeepsItsPriceColour)
{
    SearchThree();
    // Row 0, 600000.SH at 12.34 over 12.00, is the focused and selected row.
    WindowPicture picture(&m_table.GetReport());
    CRect name = CellRect(0, RESULT_ITEM_NAME);
    EXPECT_GT(picture.Count(name, colors::kSelectedRow), 0);
    // No background pixel is left in the name cell, so the highlight fills it entirely and not
    // just behind the text.
    EXPECT_EQ(picture.Count(name, colors::kBackground), 0);
    CRect price = CellRect(0, RESULT_ITEM_PRICE);
    EXPECT_GT(picture.Count(price, colors::kUp), 0);
}

// The highlight stays light in a dark colour set, so the set's light text would be lost on it; the
// focused row draws such text in black. Two counts show this: no pixel in the set's text colour
// and some in black.
TEST_F(ResultReport, FocusedRowTextReadsOnTheFocusColourInADarkColourSet)
{
    const COLORREF darkBack = RGB(16, 20, 28), lightText = RGB(208, 212, 220);
    m_host.colorSet.colors[20] = darkBack;
    m_host.colorSet.colors[21] = lightText;
    m_host.colorSet.colors[439] = lightText;
    m_table.SendMessage(WM_PTN_COLORSET_CHANGED, 0, 0);
    SearchThree();
    m_table.GetReport().SetFocus();
    WindowPicture picture(&m_table.GetReport());
    for (int item : {RESULT_ITEM_NAME, RESULT_ITEM_PATTERN, RESULT_ITEM_FREQ, RESULT_ITEM_TIME, RESULT_ITEM_RANK,
                     RESULT_ITEM_TOTALVOLUME}) {
        SCOPED_TRACE(item);
        const CRect focused = CellRect(0, item);
        EXPECT_GT(picture.Count(focused, colors::kSelectedRow), 0) << "the focus colour stays";
        EXPECT_EQ(picture.Count(focused, lightText), 0);
        EXPECT_GT(picture.Count(focused, RGB(0, 0, 0)), 0) << "dark text on the light focus colour";
        // Other rows keep the colour set's text on its background.
        EXPECT_GT(picture.Count(CellRect(1, item), lightText), 0);
    }
    EXPECT_GT(picture.Count(CellRect(0, RESULT_ITEM_PRICE), colors::kUp), 0);
}

TEST_F(ResultReport, FocusedRowPricesInALightColourReadOnTheFocusColour)
{
    // A dark colour set whose unchanged prices are light.
    const COLORREF lightText = RGB(208, 212, 220), lightNeutral = RGB(196, 200, 208);
    m_host.colorSet.colors[20] = RGB(16, 20, 28);
    m_host.colorSet.colors[21] = lightText;
    m_host.colorSet.colors[27] = lightNeutral;
    m_table.SendMessage(WM_PTN_COLORSET_CHANGED, 0, 0);
    // 600000.SH (the focused row 0) and 000001.SZ (row 1) at their references.
    for (const auto& price : {std::make_pair("600000.SH", 1200L), std::make_pair("000001.SZ", 1150L)}) {
        m_market.SetPrice(price.first, 48, price.second);
        // With the last, previous and reference price all equal, caption and mark both take the
        // unchanged colour.
        m_market.SetPrice(price.first, 82, price.second);
    }
    SearchThree();
    m_table.GetReport().SetFocus();
    WindowPicture picture(&m_table.GetReport());
    for (int item : {RESULT_ITEM_PRICE, RESULT_ITEM_PRICECHANGE}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Caption(0, item), item == RESULT_ITEM_PRICE ? "12.00" : "0.00");
        CRect focused = CellRect(0, item);
        if (item == RESULT_ITEM_PRICE) {
            // The caption, left of the price's mark.
            auto* pPrice = DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, RecordAt(0)->GetItem(item));
            const CRect mark = pPrice->GetMarkRect();
            ASSERT_FALSE(mark.IsRectEmpty());
            // Cutting the cell at the mark keeps the two apart; otherwise black pixels of the mark
            // could pass for a black caption.
            focused.right = mark.left;
            // The mark of an unchanged price, in the same dark colour.
            EXPECT_EQ(picture.Count(mark, lightNeutral), 0);
            EXPECT_GT(picture.Count(mark, RGB(0, 0, 0)), 0);
        }
        EXPECT_GT(picture.Count(focused, colors::kSelectedRow), 0) << "the focus colour stays";
        EXPECT_EQ(picture.Count(focused, lightNeutral), 0);
        EXPECT_GT(picture.Count(focused, RGB(0, 0, 0)), 0) << "dark text on the light focus colour";
        // Other rows keep the colour set's unchanged colour on its background.
        EXPECT_GT(picture.Count(CellRect(1, item), lightNeutral), 0);
    }
}

TEST_F(ResultReport, PriceMarkLettersOfTheQuoteType)
{
    m_host.colorSet.colors[549] = RGB(1, 2, 149);
    m_host.colorSet.colors[550] = RGB(1, 2, 150);
    m_host.colorSet.colors[551] = RGB(1, 2, 151);
    m_table.SendMessage(WM_PTN_COLORSET_CHANGED, 0, 0);
    SearchThree();
    struct Case {
        const char* name;
        int field;
        long value;
        COLORREF letter;  // 0: the arrow of a price that rose
    } cases[] = {
        {"end of day: e", 714, 1440, RGB(1, 2, 150)},
        {"delayed: d", 714, 15, RGB(1, 2, 149)},
        {"closed: c", 714, -1, RGB(1, 2, 151)},
        {"suspended: s", 5, 49, colors::kNeutral},
        {"real time: the arrow", 714, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is replaced as a whole, so no field of the case before remains.
        m_market.Find("000001.SZ")->quotes = {{128, 1}, {c.field, c.value}};
        // The price rises from 11.00 to 12.00 in each case, so an arrow would be in the up colour
        // and can be told from a letter.
        CPatternReportRecordItemPrice* pPrice = QuotePriceOfRow1(1100);
        WindowPicture picture(&m_table.GetReport());
        const CRect mark = pPrice->GetMarkRect();
        ASSERT_FALSE(mark.IsRectEmpty());
        // RGB(0, 0, 0) is 0 as well, so a letter expected in black could not be told from the
        // arrow case.
        if (c.letter) {
            EXPECT_GT(picture.Count(mark, c.letter), 0);
            EXPECT_EQ(picture.Count(mark, colors::kUp), 0) << "a letter instead of the arrow";
        } else {
            EXPECT_GT(picture.Count(mark, colors::kUp), 0);
        }
    }
}

TEST_F(ResultReport, EachColumnComparesItsOwnValue)
{
    Search(DayKey(), ThreeMatches());
    // Appended, so four records stand in the table, the new one with another pattern, frequency
    // and dates and the highest ranking, 0.97.
    Search(Key(12, 12, "K", "CNA", "Cup", 1), {{"00000.SH", "20240101-1000", "20240301-0930", 0.97}});
    m_market.Find("600519.SH")->volumes.erase(52);
    m_market.Find("600519.SH")->version++;
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, 0, 0);
    // Finds a record by code, since the ranking decides its row. It returns null for a code not on
    // display, so the cases must name codes that have a row.
    auto record = [&](const char* code) -> CPatternReportRecord* {
        for (int i = 0; CPatternReportRecord* r = RecordAt(i); ++i)
            if (r->GetCode() == code)
                return r;
        return nullptr;
    };
    record("600000.SH")->SetChecked(TRUE);
    struct Case {
        int item;
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {RESULT_ITEM_CHECK, "600000.SH", "000001.SZ", 1},
        {RESULT_ITEM_NAME, "600000.SH", "000001.SZ", 1},
        {RESULT_ITEM_PATTERN, "00000.SH", "600000.SH", -1},     // "Cup" before "Head and shoulders"
        {RESULT_ITEM_FREQ, "00000.SH", "600000.SH", 1},         // 12 after 11
        {RESULT_ITEM_TIME, "000001.SZ", "600000.SH", 1},        // 2024-04-12 after 2024-03-15
        {RESULT_ITEM_TIME, "00000.SH", "600519.SH", 1},
        {RESULT_ITEM_RANK, "00000.SH", "600000.SH", 1},
        {RESULT_ITEM_PRICE, "600519.SH", "600000.SH", 1},
        {RESULT_ITEM_TOTALVOLUME, "600519.SH", "600000.SH", -1}, // no value below every value
        {RESULT_ITEM_TOTALVOLUME, "600000.SH", "000001.SZ", 0},
        {RESULT_ITEM_PRICECHANGE, "600000.SH", "000001.SZ", 1},  // +0.34 against -0.50
        {RESULT_ITEM_PRICECHANGE, "600519.SH", "000001.SZ", 1},  // 0 against -0.50
    };
    CXTPReportColumns* pColumns = m_table.GetReport().GetColumns();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.a + " " + c.b);
        CPatternReportColumn* pColumn = DYNAMIC_DOWNCAST(CPatternReportColumn, pColumns->Find(c.item));
        CXTPReportRecordItem* a = record(c.a)->GetItem(c.item);
        CXTPReportRecordItem* b = record(c.b)->GetItem(c.item);
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        EXPECT_EQ(sign(a->Compare(pColumn, b)), c.sign);
        // Swapped arguments must turn the sign round; without that a sort has no consistent order
        // to settle on.
        EXPECT_EQ(sign(b->Compare(pColumn, a)), -c.sign);
        EXPECT_EQ(a->Compare(pColumn, nullptr), 0) << "nothing to compare with";
        // A column at no sort compares every pair equal.
        while (pColumn->GetSortStatus()->GetStatus() != CReportColumnSortStatus::SORT_NONE)
            pColumn->GetSortStatus()->Advance();
        EXPECT_EQ(a->Compare(pColumn, b), 0);
        // One step on from no sort makes the column compare again. The time, volume and change
        // columns come up twice, and their second case would otherwise find its pair equal.
        pColumn->GetSortStatus()->Advance();
    }
}

TEST_F(ResultReport, NarrowPriceCellShowsNoMark)
{
    SearchThree();
    CXTPReportColumn* pColumn = m_table.GetReport().GetColumns()->Find(RESULT_ITEM_PRICE);
    // Fitting is switched off before the width is set; left on, it could share out the columns
    // again and undo the 12 pixels.
    m_table.GetReport().SetAutoFit(0);
    pColumn->SetWidth(12);
    WindowPicture picture(&m_table.GetReport());
    auto* pPrice = DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, RecordAt(1)->GetItem(RESULT_ITEM_PRICE));
    // Too narrow for a caption with a mark beside it, the cell gives the mark an empty rectangle,
    // so code that uses GetMarkRect must allow for that.
    EXPECT_TRUE(pPrice->GetMarkRect().IsRectEmpty());
}
