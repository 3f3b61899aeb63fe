// The result table over the fake host: which replies it takes, how groups
// replace or merge, what the rows show and send, and what reaches the panes.
#include "ResultTableFixture.h"

#include <StockKey2.h>

#include "PatternMessages.h"
#include "PatternReportQuoteItems.h"
#include "TestSupport.h"
#include "resource.h"

using namespace resulttest;
using testing_support::PumpMessages;

namespace {

class ResultTable : public ResultTableFixture {};

struct AcceptCase {
    const char* name;
    int freq;
    const char* kind;
    const char* market;
    bool accepted;
};

} // namespace

// A reply is matched on frequency code, pattern kind and market; kind and market ignore case.
// DayKey holds frequency type 8 and code 11, so a reply that says 8 is refused. Taken or refused,
// a readable reply answers 1 and tells the parent once, so the record count is what tells them
// apart.
TEST_F(ResultTable, TakesOnlyRepliesOfTheCurrentKeysFrequencyKindAndMarket)
{
    const AcceptCase cases[] = {
        {"same", 11, "K", "CNA", true},
        {"case of kind and market", 11, "k", "cna", true},
        {"frequency type instead of code", 8, "K", "CNA", false},
        {"other kind", 11, "L", "CNA", false},
        {"other market", 11, "K", "HKM", false},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no rows. Closing tells the parent as well, so its entries are
        // cleared afterwards to keep the later count at one.
        m_table.SendMessage(WM_PTN_MAIN_CLOSING, 0, 0);
        m_parent->entries.clear();
        SetKey(DayKey());
        EXPECT_EQ(Reply(ReplyXml(c.freq, c.kind, c.market, ThreeMatches())), 1);
        EXPECT_EQ(m_table.GetRecordCount(), c.accepted ? 3 : 0);
        EXPECT_EQ(ResultChangedCount(), 1);
    }
}

// With no key set there is nothing for a reply to match, so its matches are dropped and the panes
// are left alone, but the parent still hears of it.
TEST_F(ResultTable, ReplyBeforeAnySearchShowsNothingButTellsTheParent)
{
    EXPECT_EQ(Reply(ReplyXml(11, "K", "CNA", ThreeMatches())), 1);
    EXPECT_EQ(m_table.GetRecordCount(), 0);
    EXPECT_EQ(ResultChangedCount(), 1);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ResultTable, TextThatIsNotXmlIsIgnored)
{
    SetKey(DayKey());
    EXPECT_EQ(Reply("not <xml"), 0);
    // A null text is answered like unreadable text: 0, and no word to the parent. That differs
    // from a refused reply, which answers 1.
    EXPECT_EQ(m_table.SendMessage(WM_PTN_CMD_RESULT, 0, 0), 0);
    EXPECT_EQ(ResultChangedCount(), 0);
}

TEST_F(ResultTable, RefusedReplyWithoutAppendClearsTheGroupsAndTheirRows)
{
    Search(DayKey(), ThreeMatches());
    // Each row holds one reference in the stock key pool, so the counts show whether records were
    // released with their rows.
    ASSERT_EQ(PoolRefs("600000.SH"), 1);
    m_shown.clear();
    m_parent->entries.clear();
    EXPECT_EQ(Reply(ReplyXml(11, "K", "HKM", {{"000001.SZ", "20240101", "20240110", 0.5}})), 1);
    // The search that was sent cleared the earlier groups; the refused reply
    // brings nothing, and no row is left reading a released record.
    EXPECT_EQ(m_table.GetRecordCount(), 0);
    EXPECT_EQ(PoolRefs("600000.SH"), 0);
    EXPECT_EQ(PoolRefs("000001.SZ"), 0);
    // The key's group stays in the results with no matches, so a later reply to the same search
    // has a group to fill.
    ASSERT_EQ(m_table.GetResults().GetCount(), 1);
    EXPECT_EQ(m_table.GetResults().GetAt(0)->GetMatchCount(), 0);
    EXPECT_EQ(ResultChangedCount(), 1);
    ASSERT_EQ(m_shown.size(), 4u);
    EXPECT_FALSE(m_shown[0].withMatch);
    // An update for all rows visits what is on display; a row left over here would read a record
    // already released.
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_ALL, 0);
    // The same search answered rightly is taken again.
    EXPECT_EQ(Reply(ReplyXml(11, "K", "CNA", ThreeMatches())), 1);
    EXPECT_EQ(m_table.GetRecordCount(), 3);
    EXPECT_EQ(PoolRefs("600000.SH"), 1);
}

TEST_F(ResultTable, RefusedReplyWithAppendDropsOnlyTheRowsOfItsOwnGroup)
{
    Search(Key(12, 12, "K", "CNA", "Cup"), {{"600000.SH", "20230101", "20230301", 0.7}});
    Search(DayKey(1), {{"000001.SZ", "20240101", "20240110", 0.9}, {"600000.SH", "20240101", "20240110", 0.8}});
    ASSERT_EQ(m_table.GetRecordCount(), 3);
    // 600000.SH is in both groups, and the row of each group holds its own reference.
    ASSERT_EQ(PoolRefs("600000.SH"), 2);
    // Kind L does not fit the day key, so the two rows of that key go while the Cup row stays.
    Reply(ReplyXml(11, "L", "CNA", {{"600519.SH", "20240101", "20240110", 0.5}}));
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600000.SH"}));
    EXPECT_EQ(Caption(0, RESULT_ITEM_PATTERN), "Cup");
    EXPECT_EQ(PoolRefs("600000.SH"), 1);
    EXPECT_EQ(PoolRefs("000001.SZ"), 0);
    EXPECT_EQ(PoolRefs("600519.SH"), 0);
    // The row left reads a live record.
    m_market.SetPrice("600000.SH", 48, 1250);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "600000.SH");
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICE), "12.50");
    // The key's next accepted reply brings its earlier matches back.
    Search(DayKey(1), {});
    // The empty reply adds nothing itself: one Cup row and the two day matches make 3. With
    // append, a refusal takes away rows and references but the group keeps its matches, unlike a
    // refusal without append.
    EXPECT_EQ(m_table.GetRecordCount(), 3);
    EXPECT_EQ(PoolRefs("000001.SZ"), 1);
}

TEST_F(ResultTable, ReplaceAndAppend)
{
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600000.SH", "000001.SZ", "600519.SH"}));

    // The same key with the append box: a symbol found again takes the new
    // dates and ranking, a new one is added.
    Search(DayKey(1), {{"600519.SH", "20240601", "20240620", 0.99}, {"00000.SH", "20240201", "20240210", 0.10}});
    // 600519.SH moves from 0.85 to 0.99 and so from the last row to the first; the new 00000.SH at
    // 0.10 goes to the end.
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600519.SH", "600000.SH", "000001.SZ", "00000.SH"}));
    EXPECT_EQ(Caption(0, RESULT_ITEM_TIME), "2024/06/20");
    EXPECT_EQ(Caption(0, RESULT_ITEM_RANK), "0.9900");
    EXPECT_EQ(m_table.GetResults().GetCount(), 1);
    // Found again, the symbol is updated in its old group, so there is still one group and one
    // reference.
    EXPECT_EQ(PoolRefs("600519.SH"), 1);

    // Another key with the append box keeps the first group.
    Search(Key(12, 12, "K", "CNA", "Head and shoulders", 1), {{"600000.SH", "20230101", "20230301", 0.5}});
    EXPECT_EQ(m_table.GetResults().GetCount(), 2);
    // Four matches of the day group and one of the new group. 600000.SH appears in both, giving it
    // two rows and two references.
    EXPECT_EQ(m_table.GetRecordCount(), 5);
    EXPECT_EQ(PoolRefs("600000.SH"), 2);

    // Without it only the new search remains and the old references go.
    Search(DayKey(), {{"000001.SZ", "20240101", "20240110", 0.7}});
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"000001.SZ"}));
    EXPECT_EQ(m_table.GetResults().GetCount(), 1);
    EXPECT_EQ(PoolRefs("600000.SH"), 0);
    EXPECT_EQ(PoolRefs("600519.SH"), 0);
    EXPECT_EQ(PoolRefs("000001.SZ"), 1);
}

TEST_F(ResultTable, SymbolsThePoolDoesNotKnowGetNoRow)
{
    // Parent and table are both shown, because the count box stays shut while the table is hidden.
    m_parent->ShowWindow(SW_SHOWNA);
    m_table.ShowWindow(SW_SHOWNA);
    std::vector<ReplyMatch> matches = ThreeMatches();
    // Ranked 0.99, the unknown symbol would take row 0 if it were given a row.
    matches.push_back({kUnknownSymbol, "20240101", "20240110", 0.99});
    Search(DayKey(), matches);
    EXPECT_EQ(m_table.GetRecordCount(), 3);
    EXPECT_EQ(PoolRefs(kUnknownSymbol), 0);
    // The count box opens once the handler is done, with the pooled count.
    EXPECT_TRUE(fakehost::TheBridge().messages.empty());
    // The box waits for the message loop, so nothing has appeared when Search returns; pumping
    // lets it open. It counts three, not the four matches of the reply.
    PumpMessages();
    ASSERT_EQ(fakehost::TheBridge().messages.size(), 1u);
    EXPECT_EQ(fakehost::TheBridge().messages[0], "3 symbols match the pattern.");
    EXPECT_EQ(fakehost::TheBridge().messageFlags[0], 64u);
}

TEST_F(ResultTable, CountBoxStaysShutWhileTheTableIsHidden)
{
    Search(DayKey(), ThreeMatches());
    // Without pumping, the empty list would prove nothing, as the box of a visible table is not
    // there yet at this point either.
    PumpMessages();
    EXPECT_TRUE(fakehost::TheBridge().messages.empty());
}

TEST_F(ResultTable, AcceptedReplyWithoutPooledMatchesEmptiesTableAndClearsPanes)
{
    Search(DayKey(), ThreeMatches());
    m_shown.clear();
    // The reply fits the key and is accepted, yet its one symbol has no pool entry. The earlier
    // rows go all the same, and each pane is told to clear, in pane order.
    Search(DayKey(), {{kUnknownSymbol, "20240101", "20240110", 0.5}});
    EXPECT_EQ(m_table.GetRecordCount(), 0);
    ASSERT_EQ(m_shown.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_shown[i].pane, i);
        EXPECT_EQ(m_shown[i].symbol, "");
        EXPECT_FALSE(m_shown[i].withMatch);
    }
}

TEST_F(ResultTable, NineColumnsFilledAndSortedByRankingHighestFirst)
{
    Search(DayKey(), {{"600519.SH", "20240105", "20240119", 0.85},
                      {"600000.SH", "20240301", "20240315", 0.95},
                      {"000001.SZ", "20240402", "20240412", 0.00000001}});
    ASSERT_EQ(m_table.GetReport().GetColumns()->GetCount(), 9);
    // The matches came in the order 0.85, 0.95, 0.00000001, so this order comes from the sort and
    // not from the reply.
    EXPECT_EQ(RowCodes(), (std::vector<std::string>{"600000.SH", "600519.SH", "000001.SZ"}));
    EXPECT_FALSE(RecordAt(0)->IsChecked());
    EXPECT_EQ(Caption(0, RESULT_ITEM_NAME), "PF Bank(600000)");
    EXPECT_EQ(Caption(0, RESULT_ITEM_PATTERN), "Head and shoulders");
    // The text's resource number is 35110 plus the frequency code: 35121 for code 11.
    EXPECT_EQ(Caption(0, RESULT_ITEM_FREQ), shelltest::Text(35110 + 11));
    EXPECT_EQ(Caption(0, RESULT_ITEM_TIME), "2024/03/15");
    EXPECT_EQ(Caption(0, RESULT_ITEM_RANK), "0.9500");
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICE), "12.34");
    EXPECT_EQ(Caption(0, RESULT_ITEM_TOTALVOLUME), "0.05");
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICECHANGE), "0.34");
    // A ranking too small for four decimals shows as a plain 0, not as 0.0000.
    EXPECT_EQ(Caption(2, RESULT_ITEM_RANK), "0");
    // 11.00 against 11.50 is a fall of 0.50, but the caption has no sign; colour and triangle
    // carry the direction.
    EXPECT_EQ(Caption(2, RESULT_ITEM_PRICECHANGE), "0.50");
    // The columns share the width.
    CXTPReportHeader* pHeader = m_table.GetReport().GetReportHeader();
    EXPECT_EQ(pHeader->GetWidth(), m_table.GetReport().GetReportRectangle().Width());
}

TEST_F(ResultTable, QuoteCellsWithoutFormatterShowDashes)
{
    m_host.marketData.withFormatter = false;
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICE), "--");
    EXPECT_EQ(Caption(0, RESULT_ITEM_TOTALVOLUME), "--");
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICECHANGE), "--");
    auto* pPrice = DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, RecordAt(0)->GetItem(RESULT_ITEM_PRICE));
    // The smallest 32-bit value means that there is no price, which keeps it apart from a price of
    // 0.
    EXPECT_EQ(pPrice->GetPrice(), (long)0x80000000);
}

TEST_F(ResultTable, FirstRowFocusedAndShownInThePanesInPaneOrder)
{
    // The top match's end lies before its start: the panes get them ordered.
    Search(DayKey(), {{"600000.SH", "20240410-100000", "20240402-093000", 0.99},
                      {"000001.SZ", "20240402", "20240412", 0.90}});
    CXTPReportRow* pFocused = m_table.GetReport().GetFocusedRow();
    ASSERT_NE(pFocused, nullptr);
    EXPECT_EQ(pFocused->GetIndex(), 0);
    ASSERT_EQ(m_shown.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_shown[i].pane, i);
        // The panes name a symbol with the market in front, SH600000, where the table and the pool
        // use 600000.SH.
        EXPECT_EQ(m_shown[i].symbol, "SH600000");
        ASSERT_TRUE(m_shown[i].withMatch);
        EXPECT_EQ(m_shown[i].freq, 8);
        EXPECT_EQ(m_shown[i].option, 1);
        EXPECT_EQ(m_shown[i].start, "20240402-093000");
        EXPECT_EQ(m_shown[i].end, "20240410-100000");
        EXPECT_EQ(m_shown[i].pattern, "Head and shoulders");
    }
    // The time column shows the later of the two dates, after they are put in order, and leaves
    // out the time of day.
    EXPECT_EQ(Caption(0, RESULT_ITEM_TIME), "2024/04/10");

    // Moving the focus shows the next match.
    m_shown.clear();
    // Sent to the report itself, the key moves the focus from row 0 to row 1 before the call
    // returns, and the newly focused match is shown in all four panes.
    m_table.GetReport().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(m_shown.size(), 4u);
    EXPECT_EQ(m_shown[3].symbol, "SZ000001");
    EXPECT_EQ(m_shown[3].end, "20240412");
}

TEST_F(ResultTable, OfflineTheFocusedRowDoesNotDriveTheCharts)
{
    // Set before the search, because an accepted reply focuses the first row and would show it in
    // the panes.
    m_main->Get()->m_bOffline = 1;
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(m_table.GetRecordCount(), 3);
    m_table.GetReport().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(m_shown.empty());
    // Nor does it open symbols or their menu.
    CPoint name = CellCentre(0, RESULT_ITEM_NAME);
    m_table.GetReport().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(name.x, name.y));
    m_table.GetReport().SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(name.x, name.y));
    m_table.GetReport().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(name.x, name.y));
    EXPECT_TRUE(m_host.symbolService.calls.empty());
}

TEST_F(ResultTable, RightClickOnTheNameColumnAsksTheHostsSymbolMenu)
{
    Search(DayKey(), ThreeMatches());
    CPatternReportControl& report = m_table.GetReport();
    CPoint price = CellCentre(1, RESULT_ITEM_PRICE);
    report.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(price.x, price.y));
    report.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(price.x, price.y));
    EXPECT_TRUE(m_host.symbolService.calls.empty());

    CPoint name = CellCentre(1, RESULT_ITEM_NAME);
    report.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(name.x, name.y));
    report.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(name.x, name.y));
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    const auto& call = m_host.symbolService.calls[0];
    EXPECT_EQ(call.what, "menu");
    EXPECT_EQ(call.symbols, "000001.SZ");
    EXPECT_EQ(call.window, m_table.GetSafeHwnd());
    // The menu is placed at the top left corner of the name cell, not at the mouse, which clicked
    // its centre. Cell rectangles are in the report's own coordinates and the host is given screen
    // coordinates, hence the conversion.
    CPoint corner(CellRect(1, RESULT_ITEM_NAME).left, CellRect(1, RESULT_ITEM_NAME).top);
    report.ClientToScreen(&corner);
    EXPECT_EQ(call.x, corner.x);
    EXPECT_EQ(call.y, corner.y);
}

TEST_F(ResultTable, NameDoubleClickOpensTheSymbol)
{
    Search(DayKey(), ThreeMatches());
    // Row 2 is clicked while row 0 has the focus, so the symbol must come from the row under the
    // mouse.
    CPoint name = CellCentre(2, RESULT_ITEM_NAME);
    m_table.GetReport().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(name.x, name.y));
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    EXPECT_EQ(m_host.symbolService.calls[0].what, "open");
    EXPECT_EQ(m_host.symbolService.calls[0].symbols, "600519.SH");
}

TEST_F(ResultTable, CheckAllAndSendCheckedHandsEachWholeCodeOnce)
{
    // 600000.SH in two groups, and 00000.SH whose code lies inside it.
    Search(DayKey(), {{"600000.SH", "20240301", "20240315", 0.95}, {"00000.SH", "20240301", "20240315", 0.5}});
    Search(Key(12, 12, "K", "CNA", "Cup", 1), {{"600000.SH", "20230101", "20230301", 0.7}});
    ASSERT_EQ(m_table.GetRecordCount(), 3);
    m_parent->entries.clear();
    m_table.SendMessage(WM_PTN_CHECK_ALL, 0, 0);
    EXPECT_EQ(m_table.GetCheckedCount(), 3);
    // Three rows were checked, but the parent is told once for the whole command.
    EXPECT_EQ(ResultChangedCount(), 1);
    m_table.SendMessage(WM_PTN_SEND_CHECKED, 0, 0);
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    EXPECT_EQ(m_host.symbolService.calls[0].what, "send");
    // Three checked rows give two codes, as 600000.SH fills two rows. The repeated code must be
    // found by comparing whole codes: 00000.SH is also the tail of 600000.SH, so a plain text
    // search in the list would take it for sent already.
    EXPECT_EQ(m_host.symbolService.calls[0].symbols, "600000.SH,00000.SH");
    EXPECT_EQ(m_host.symbolService.calls[0].window, m_table.GetSafeHwnd());
    EXPECT_EQ(m_host.symbolService.calls[0].flag, 1);

    m_table.SendMessage(WM_PTN_UNCHECK_ALL, 0, 0);
    EXPECT_EQ(m_table.GetCheckedCount(), 0);
    EXPECT_EQ(ResultChangedCount(), 2);
}

TEST_F(ResultTable, SendWithNothingCheckedSaysSo)
{
    Search(DayKey(), ThreeMatches());
    m_table.SendMessage(WM_PTN_SEND_CHECKED, 0, 0);
    EXPECT_TRUE(m_host.symbolService.calls.empty());
    // This message is there at once, without pumping, unlike the count box of an accepted reply.
    ASSERT_EQ(fakehost::TheBridge().messages.size(), 1u);
    EXPECT_EQ(fakehost::TheBridge().messages[0], shelltest::Text(IDS_PTN_NONE_CHECKED));
    EXPECT_EQ(fakehost::TheBridge().messageFlags[0], 48u);
}

TEST_F(ResultTable, HeaderCheckBoxShowsWhetherEveryRowIsChecked)
{
    CXTPReportColumn* pCheck = m_table.GetReport().GetColumns()->Find(RESULT_ITEM_CHECK);
    // Aims at the kit's own rectangle of the box inside the cell, so the click does not depend on
    // the cell's width.
    auto clickBox = [&](int row) {
        CPoint box = CXTPReportRecordItem::GetCheckboxRect(CellRect(row, RESULT_ITEM_CHECK)).CenterPoint();
        m_table.GetReport().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(box.x, box.y));
        m_table.GetReport().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    };
    const int empty = 0, checked = 1; // images of the check column's header
    EXPECT_EQ(pCheck->GetIconID(), empty);
    m_table.SendMessage(WM_PTN_CHECK_ALL, 0, 0);
    EXPECT_EQ(pCheck->GetIconID(), empty) << "no rows, nothing checked";

    Search(DayKey(), ThreeMatches());
    m_table.SendMessage(WM_PTN_CHECK_ALL, 0, 0);
    EXPECT_EQ(pCheck->GetIconID(), checked);
    clickBox(1);
    EXPECT_EQ(pCheck->GetIconID(), empty) << "one row unchecked";
    clickBox(1);
    EXPECT_EQ(pCheck->GetIconID(), checked) << "the last row checked by hand";
    m_table.SendMessage(WM_PTN_UNCHECK_ALL, 0, 0);
    EXPECT_EQ(pCheck->GetIconID(), empty);
    m_table.SendMessage(WM_PTN_CHECK_ALL, 0, 0);
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(pCheck->GetIconID(), empty) << "new rows start unchecked";
}

TEST_F(ResultTable, ClickedCheckBoxTellsTheParentAndIsSentAlone)
{
    Search(DayKey(), ThreeMatches());
    m_parent->entries.clear();
    CRect cell = CellRect(1, RESULT_ITEM_CHECK);
    CPoint box = CXTPReportRecordItem::GetCheckboxRect(cell).CenterPoint();
    m_table.GetReport().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(box.x, box.y));
    m_table.GetReport().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    EXPECT_TRUE(RecordAt(1)->IsChecked());
    EXPECT_EQ(ResultChangedCount(), 1);
    m_table.SendMessage(WM_PTN_SEND_CHECKED, 0, 0);
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    EXPECT_EQ(m_host.symbolService.calls[0].symbols, "000001.SZ");
}

TEST_F(ResultTable, SendSymbolCommandSendsTheFocusedCode)
{
    Search(DayKey(), ThreeMatches());
    // No row is checked here. The command goes by the focus, which a search puts on row 0.
    m_table.SendMessage(WM_COMMAND, ID_TA_SEND_SYMBOL, 0);
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    EXPECT_EQ(m_host.symbolService.calls[0].what, "send");
    EXPECT_EQ(m_host.symbolService.calls[0].symbols, "600000.SH");
}

TEST_F(ResultTable, MainWindowClosingReleasesReferencesAndDropsTheRows)
{
    Search(DayKey(), ThreeMatches());
    m_parent->entries.clear();
    m_table.SendMessage(WM_PTN_MAIN_CLOSING, 0, 0);
    // The references go back when the main window closes, while the table itself still exists.
    EXPECT_EQ(PoolRefs("600000.SH"), 0);
    EXPECT_EQ(m_table.GetRecordCount(), 0);
    EXPECT_EQ(m_table.GetResults().GetCount(), 1);
    EXPECT_EQ(ResultChangedCount(), 1);
    // A later search with the append box shows its own rows; the kept group
    // has no records to show until its own key is searched again.
    Search(Key(12, 12, "K", "CNA", "Cup", 1), {{"00000.SH", "20230101", "20230301", 0.7}});
    EXPECT_EQ(m_table.GetRecordCount(), 1);
    EXPECT_EQ(PoolRefs("00000.SH"), 1);
    EXPECT_EQ(PoolRefs("600000.SH"), 0);
    Search(DayKey(1), {});
    // Three matches of the day group and one Cup row. An accepted empty reply for the group's own
    // key is enough to build its rows and references again.
    EXPECT_EQ(m_table.GetRecordCount(), 4);
    EXPECT_EQ(PoolRefs("600000.SH"), 1);
}

TEST_F(ResultTable, QuoteUpdateFromTheMarketRefreshesThePriceCells)
{
    Search(DayKey(), ThreeMatches());
    m_market.SetPrice("000001.SZ", 48, 1200);
    // Goes in through the main window, so the way from its quote callback to the table is covered
    // as well as the refresh.
    m_main->Get()->OnSymbolQuote("000001.SZ", 0, 0);
    EXPECT_EQ(Caption(1, RESULT_ITEM_PRICE), "12.00");
    EXPECT_EQ(Caption(1, RESULT_ITEM_PRICECHANGE), "0.50");
    EXPECT_EQ(RecordAt(1)->GetItem(RESULT_ITEM_PRICE)->GetTextColor(), colors::kUp);
    EXPECT_EQ(RecordAt(1)->GetItem(RESULT_ITEM_PRICECHANGE)->GetTextColor(), colors::kUp);
    // Other rows keep theirs.
    EXPECT_EQ(Caption(0, RESULT_ITEM_PRICE), "12.34");
}

TEST_F(ResultTable, AQuoteRedrawsItsRowOnTheScreen)
{
    m_parent->ShowWindow(SW_SHOWNOACTIVATE);
    Search(DayKey(), ThreeMatches());
    CPatternReportControl& report = m_table.GetReport();
    report.UpdateWindow();
    // What the screen shows of a cell.
    auto count = [&](int row, int item, COLORREF color) {
        const CRect cell = CellRect(row, item);
        HDC dc = ::GetDC(report.GetSafeHwnd());
        int n = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                n += ::GetPixel(dc, x, y) == color;
        ::ReleaseDC(report.GetSafeHwnd(), dc);
        return n;
    };
    // 000001.SZ at 11.00 under its 11.50: down; then 12.00: up.
    ASSERT_GT(count(1, RESULT_ITEM_PRICE, colors::kDown), 0);
    m_market.SetPrice("000001.SZ", 48, 1200);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "000001.SZ");
    // UpdateWindow paints just the areas marked as invalid. If the quote had not marked row 1, the
    // down colour would still be on the screen and its count below would not be 0.
    report.UpdateWindow();
    EXPECT_GT(count(1, RESULT_ITEM_PRICE, colors::kUp), 0);
    EXPECT_EQ(count(1, RESULT_ITEM_PRICE, colors::kDown), 0);
    EXPECT_GT(count(1, RESULT_ITEM_PRICECHANGE, colors::kUp), 0);
    EXPECT_GT(count(0, RESULT_ITEM_PRICE, colors::kUp), 0) << "the other rows stay as they were";
}

TEST_F(ResultTable, UserWidthsStayUntilTheNextAcceptedReply)
{
    Search(DayKey(), ThreeMatches());
    CPatternReportControl& report = m_table.GetReport();
    CXTPReportColumn* pPattern = report.GetColumns()->Find(RESULT_ITEM_PATTERN);
    // The right edge of the pattern header is the divider a user drags to widen that column; the
    // three messages below pull it 40 pixels to the right.
    const int x = pPattern->GetRect().right;
    const int y = report.GetHeaderRect().CenterPoint().y;
    report.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    report.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, y));
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y));
    const int userWidth = pPattern->GetWidth();
    // Dragging a divider switches the fitting off. That is what keeps quotes and new window sizes
    // from sharing the width out again.
    EXPECT_EQ(report.GetAutoFit(), 0);
    m_market.SetPrice("600000.SH", 48, 1300);
    m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "600000.SH");
    EXPECT_EQ(pPattern->GetWidth(), userWidth);
    // A new layout, narrower and wider, shares nothing out again.
    for (int width : {700, 1100}) {
        m_table.MoveWindow(0, 0, width, 300);
        EXPECT_EQ(pPattern->GetWidth(), userWidth) << width;
    }
    Search(DayKey(), ThreeMatches());
    EXPECT_EQ(report.GetAutoFit(), 1);
    EXPECT_EQ(report.GetReportHeader()->GetWidth(), report.GetReportRectangle().Width());
}

TEST_F(ResultTable, FittedColumnsHoldTheirWidestTextAtEveryFontSize)
{
    m_market.Add("601988.SH", "Bank of a Rather Long Name Limited", 98765, 98000);
    std::vector<ReplyMatch> matches = ThreeMatches();
    matches.push_back({"601988.SH", "20231201-0930", "20231229-1500", 1e-9});
    CPatternReportControl& report = m_table.GetReport();
    auto expectFits = [&](const char* when) {
        for (int i = 0; i < report.GetColumns()->GetCount(); ++i) {
            // The qualified call below takes the base class's measure and would pass by an
            // override of GetBestFitWidth, so the width is checked against the kit's own value.
            CXTPReportColumn* pColumn = report.GetColumns()->GetAt(i);
            // The kit measures by drawing every row's cell and the caption.
            EXPECT_GE(pColumn->GetWidth(), pColumn->CXTPReportColumn::GetBestFitWidth())
                << when << ": column " << pColumn->GetItemIndex();
        }
    };
    struct Case {
        int size;
        bool wider;  // than the pane
    } cases[] = {{12, false}, {20, true}, {28, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The size is changed in the host before the table is told. In the first round no rows
        // exist yet, so captions alone are measured; later rounds also measure the rows of the
        // round before.
        m_host.fontMgr.size = c.size;
        ASSERT_EQ(m_table.SendMessage(WM_PTN_FONT_CHANGED, 0, 0), 1);
        // The font changed under the rows shown before, then a reply came.
        expectFits("font changed");
        Search(DayKey(), matches);
        expectFits("reply");
        const int total = report.GetReportHeader()->GetWidth();
        CRect client;
        report.GetClientRect(&client);
        // At size 12 the columns fit the client area; at 20 and 28 their texts need more than
        // that, and the report must scroll sideways rather than cut them short.
        EXPECT_EQ(total > client.Width(), c.wider) << total << " in " << client.Width();
        EXPECT_EQ((report.GetStyle() & WS_HSCROLL) != 0, c.wider) << "sideways scrolling";
        if (c.wider) {
            report.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
            EXPECT_EQ(report.GetLeftOffset(), total - client.Width());
            // Back to the left edge, so the next size starts unscrolled.
            report.SendMessage(WM_HSCROLL, SB_LEFT, 0);
        }
    }
}

TEST_F(ResultTable, ColourSetChangeRecolours)
{
    Search(DayKey(), ThreeMatches());
    // Rows are already on display, so the message has to recolour an existing table. The host's
    // set is changed first because the message carries no colours itself.
    m_host.colorSet.colors[20] = RGB(30, 30, 30);
    m_table.SendMessage(WM_PTN_COLORSET_CHANGED, 0, 0);
    EXPECT_EQ((COLORREF)m_table.GetReport().GetPaintManager()->m_clrControlBack, RGB(30, 30, 30));
}

TEST_F(ResultTable, CreationNeedsTheHostsFontManager)
{
    // Never given a host, this table cannot reach a font manager, so Create has to fail.
    CPatternSrchRsltTable orphan;
    EXPECT_FALSE(orphan.Create(m_parent.get(), 2102));
}

TEST_F(ResultTable, EmptyReportShowsItsNoMatchesText)
{
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    CPatternReportControl& report = m_table.GetReport();
    EXPECT_EQ(std::string(report.GetPaintManager()->m_strNoItems), shelltest::Text(IDS_PTN_RESULT_NOITEMS));
    EXPECT_EQ(std::string(report.GetPaintManager()->m_strNoGroupBy), shelltest::Text(IDS_PTN_RESULT_GROUPBY));
    // The text sits centred at the top of the rows' area.
    const CRect rows = report.GetReportRectangle();
    const CRect band(rows.CenterPoint().x - 50, rows.top + 4, rows.CenterPoint().x + 50, rows.top + 30);
    WindowPicture empty(&report);
    EXPECT_GT(empty.Count(band, grey), 10);
    // From 20 pixels below the strip down to the bottom no grey may appear, so the text is not
    // centred by height.
    EXPECT_EQ(empty.Count(CRect(band.left, band.bottom + 20, band.right, rows.bottom), grey), 0);
}
