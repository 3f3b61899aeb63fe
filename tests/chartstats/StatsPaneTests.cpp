// The history, profit and trend panes as the result dialog holds them: their
// controls, the statistics reply and the combo box refilling them, their
// layout and what they paint.
#include <gtest/gtest.h>

#include <XTPReportControl.h>

#include "PaneTestSupport.h"
#include "PatCmdSvcMgr.h"
#include "StatsTestSupport.h"
#include "TestSupport.h"
#include "resource.h"

using namespace panehost;
using namespace panetest;

namespace {

class StatsPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpMarket();
        panes.reset(new Panes(host, 800, 420));
        Client().m_profitData.SetSearchedPattern("Head", "ID77", "3:10,20,5,15,15,25,10,20,20,30,15,25");
    }
    void TearDown() override { panes.reset(); }

    CTAWnd& Pane(int mode) { return panes->Pane(mode); }
    CTAWnd& History() { return Pane(CTAWnd::TAWND_MODE_HISTORY); }
    CTAWnd& Profit() { return Pane(CTAWnd::TAWND_MODE_PROFIT); }
    CTAWnd& Trend() { return Pane(CTAWnd::TAWND_MODE_TREND); }
    CPatCmdSvcMgr& Client() { return *panes->Main()->m_pCmdSvcMgr; }
    CPatProfitData& Model() { return Client().m_profitData; }
    // A match of Alpha and the host data set's statistics of it.
    void ShowAndReply(const char* file = "PatProfit_SH600100.xml")
    {
        ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
        ASSERT_TRUE(panes->ReplyProfit(statstest::HostReply(file)));
    }
    CString Cell(CTAWnd& pane, int row, int item)
    {
        CXTPReportRow* pRow = pane.GetReport().GetRows()->GetAt(row);
        CXTPReportRecordItem* pItem = pRow ? pRow->GetRecord()->GetItem(item) : nullptr;
        return pItem ? pItem->GetCaption(nullptr) : CString("<none>");
    }
    int Rows(CTAWnd& pane) { return pane.GetReport().GetRows()->GetCount(); }
    void SelectTrend(CTAWnd& pane, int trend)
    {
        pane.GetCombo().SetCurSel(trend);
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TA_COMBO, CBN_SELCHANGE), (LPARAM)pane.GetCombo().GetSafeHwnd());
    }
    CRect ReportRect(CTAWnd& pane)
    {
        CRect r;
        pane.GetReport().GetWindowRect(&r);
        pane.ScreenToClient(&r);
        return r;
    }

    App host;
    std::unique_ptr<Panes> panes;
};

bool Visible(CWnd& w)
{
    return w.GetSafeHwnd() && (w.GetStyle() & WS_VISIBLE);
}

} // namespace

// Controls ----------------------------------------------------------------------

TEST_F(StatsPanes, EachViewHasItsOwnControls)
{
    CTAWnd& k = Pane(CTAWnd::TAWND_MODE_KCHART);
    EXPECT_EQ(k.GetReport().GetSafeHwnd(), nullptr);
    EXPECT_EQ(k.GetCombo().GetSafeHwnd(), nullptr);

    ASSERT_TRUE(Visible(History().GetReport()));
    EXPECT_EQ(History().GetReport().GetDlgCtrlID(), IDC_TA_REPORT);
    EXPECT_EQ(History().GetReport().GetColumns()->GetCount(), 6);
    EXPECT_EQ(History().GetCombo().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(Visible(History().GetTitleWnd()));
    EXPECT_FALSE(Visible(History().GetScrollBar()));
    EXPECT_FALSE(Visible(*History().GetDlgItem(ID_TA_ZOOM_IN)));
    EXPECT_EQ(History().IsFollowing(), 0);

    ASSERT_TRUE(Visible(Profit().GetReport()));
    EXPECT_EQ(Profit().GetReport().GetColumns()->GetCount(), 8);
    ASSERT_TRUE(Visible(Profit().GetCombo()));
    EXPECT_EQ(Profit().GetCombo().GetDlgCtrlID(), IDC_TA_COMBO);
    EXPECT_EQ(Profit().GetCombo().GetCount(), 4);
    EXPECT_EQ(Profit().GetCombo().GetCurSel(), 0);
    EXPECT_FALSE(Visible(Profit().GetTitleWnd()));
    EXPECT_FALSE(Visible(Profit().GetScrollBar()));

    EXPECT_EQ(Trend().GetReport().GetSafeHwnd(), nullptr);
    ASSERT_TRUE(Visible(Trend().GetCombo()));
    EXPECT_FALSE(Visible(Trend().GetTitleWnd()));
    EXPECT_TRUE(Visible(Trend().GetScrollBar()));
}

// Filling -------------------------------------------------------------------------

TEST_F(StatsPanes, AReplyFillsTheThreeViews)
{
    // Before any reply: the placeholder row of the empty model.
    EXPECT_EQ(Rows(History()), 1);
    ShowAndReply();
    ASSERT_EQ(Model().IsValid(), 1);
    ASSERT_EQ(Rows(History()), 11);
    EXPECT_EQ(Cell(History(), 0, 0), "2024/08/08");
    EXPECT_EQ(Cell(History(), 0, 2), "Up trend");

    ASSERT_EQ(Rows(Profit()), 5);
    EXPECT_EQ(Cell(Profit(), 0, 0), "20 bars after");
    EXPECT_EQ(Cell(Profit(), 0, 1), "0.60");
    EXPECT_EQ(Cell(Profit(), 0, 7), "3.88");

    CProfitBarList bars;
    ASSERT_EQ(Model().GetTrendBars(0, bars), 1);
    EXPECT_EQ(Trend().GetBarCount(), (int)bars.size());
    EXPECT_EQ(Trend().GetBars()[0].GetClose(), bars[0].GetClose());
    const int s = std::abs(Model().m_trendGroups[0].m_nStartIndex);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetFirstBar(), s);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetLastBar(), s + 2);
}

TEST_F(StatsPanes, TheComboBoxRefillsFromTheModelWithoutANewRequest)
{
    ShowAndReply();
    const size_t requests = host.cmdService.Tasks("PatProfit").size();
    SelectTrend(Profit(), 2);
    EXPECT_EQ(Cell(Profit(), 0, 1), Model().m_trendGroups[2].m_rows[0].m_fields[1]);
    EXPECT_NE(Cell(Profit(), 0, 1), "0.60");

    CProfitBarList bars;
    ASSERT_EQ(Model().GetTrendBars(3, bars), 1);
    SelectTrend(Trend(), 3);
    EXPECT_EQ(Trend().GetBarCount(), (int)bars.size());
    EXPECT_EQ(Trend().GetBars().back().GetClose(), bars.back().GetClose());
    const int s = std::abs(Model().m_trendGroups[3].m_nStartIndex);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetFirstBar(), s);
    EXPECT_EQ(host.cmdService.Tasks("PatProfit").size(), requests);
}

TEST_F(StatsPanes, ARejectedReplyLeavesTheEmptyForms)
{
    ShowAndReply();
    ASSERT_EQ(Rows(History()), 11);
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
    ASSERT_TRUE(panes->ReplyProfit("<Result><Process Num=\"1\" Total=\"1\"/></Result>"));
    ASSERT_EQ(Model().IsValid(), 0);
    ASSERT_EQ(Rows(History()), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(History(), 0, i), "");
    ASSERT_EQ(Rows(Profit()), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Cell(Profit(), k, 0), Text(IDS_TA_RANGE_AFTER_20 + k).c_str());
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(Cell(Profit(), k, i), "--");
    }
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetFirstBar(), 0);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetLastBar(), 0);
}

TEST_F(StatsPanes, AValidReplyWithoutMatchesLeavesTheHistoryEmpty)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({})));
    EXPECT_EQ(Rows(History()), 0);
    EXPECT_EQ(Rows(Profit()), 5);
}

TEST_F(StatsPanes, ClearingThePanesResetsTheModelAndTheViews)
{
    ShowAndReply();
    panes->Clear();
    EXPECT_EQ(Model().IsValid(), 0);
    EXPECT_EQ(Rows(History()), 1);
    EXPECT_EQ(Cell(Profit(), 2, 4), "--");
}

// Layout --------------------------------------------------------------------------

TEST_F(StatsPanes, TheProfitTableShowsExactlyFiveRowsWhateverThePaneHeight)
{
    ShowAndReply();
    CXTPReportControl& report = Profit().GetReport();
    const int h = [&] {
        CRect r;
        Profit().GetCombo().GetClientRect(&r);
        return r.Height();
    }();
    ASSERT_GT(h, 0);
    for (int height : {260, 420, 700}) {
        panes->Resize(800, height);
        const CRect rc = ReportRect(Profit());
        const int H = report.GetColumns()->GetAt(0)->GetRect().Height();
        EXPECT_EQ(rc.top, 2 * h + H) << height;
        EXPECT_EQ(rc.Height(), 5 * report.GetRowHeight() + report.GetPaintManager()->GetHeaderHeight()) << height;
        CRect client;
        Profit().GetClientRect(&client);
        EXPECT_EQ(rc.left, 1);
        EXPECT_EQ(rc.right, client.right - 1);
        const CRect* cells = Profit().GetGroupHeaderRects();
        EXPECT_EQ(cells[0].left, rc.left);
        EXPECT_EQ(cells[3].right, rc.right);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i].bottom, rc.top);
            EXPECT_EQ(cells[i].Height(), H);
        }
        EXPECT_EQ(cells[1].left, rc.left + report.GetColumns()->GetAt(1)->GetRect().left);
        EXPECT_EQ(cells[3].left, rc.left + report.GetColumns()->GetAt(5)->GetRect().left);
    }
}

TEST_F(StatsPanes, TheHistoryTableFillsThePaneUnderTheHeaderLine)
{
    CRect client;
    History().GetClientRect(&client);
    CRect title;
    History().GetTitleWnd().GetClientRect(&title);
    const CRect rc = ReportRect(History());
    EXPECT_EQ(rc, CRect(client.left + 1, title.Height() + 4, client.right - 1, client.bottom));
}

TEST_F(StatsPanes, TheComboBoxSitsAtTheTopLeftInTheHostFontSize)
{
    CRect r;
    Profit().GetCombo().GetWindowRect(&r);
    Profit().ScreenToClient(&r);
    const int a = host.fontMgr.size * panes->Main()->GetDpi() / 96;
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.Width(), 8 * a);
}

// Painting --------------------------------------------------------------------------

TEST_F(StatsPanes, HeadersShowTheSymbolCaptionAndTheStatistics)
{
    ShowAndReply();
    auto history = Picture(History());
    const CRect caption = History().GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    EXPECT_EQ(caption.left, 2);
    EXPECT_GT(history->Count(caption, colors::kSymbol), 10);

    auto profit = Picture(Profit());
    const CRect top = Profit().GetCaptionRect();
    ASSERT_FALSE(top.IsRectEmpty());
    CRect client;
    Profit().GetClientRect(&client);
    EXPECT_LE(std::abs(top.CenterPoint().x - client.CenterPoint().x), 1);
    EXPECT_GT(profit->Count(top, colors::kSymbol), 10);
    // The statistics row under the caption band, in the host's text colour.
    CRect combo;
    Profit().GetCombo().GetClientRect(&combo);
    const CRect row(0, combo.Height(), client.right, 2 * combo.Height());
    EXPECT_GT(profit->Count(row, colors::kText), 50);
    // The band over the columns, in the report's header colours; the note under the table.
    const CRect* cells = Profit().GetGroupHeaderRects();
    CXTPReportPaintManager* pm = Profit().GetReport().GetPaintManager();
    EXPECT_EQ(profit->Pixel(cells[0].left, cells[0].top), (COLORREF)pm->m_clrControlDark);
    EXPECT_EQ(profit->Pixel(cells[0].left + 2, cells[0].top + 2), (COLORREF)pm->m_clrHeaderControl);
    EXPECT_GT(profit->Count(cells[1], (COLORREF)pm->m_clrCaptionText), 10);
    const CRect rc = ReportRect(Profit());
    const CRect note(rc.left, rc.bottom, rc.right, rc.bottom + 40);
    EXPECT_GT(profit->Count(note, colors::kText), 20);
}

TEST_F(StatsPanes, TheHoveredCaptionIsUnderlined)
{
    ShowAndReply();
    Picture(History());
    const CRect caption = History().GetCaptionRect();
    auto solidRows = [&](const Canvas& c) {
        int n = 0;
        for (int y = caption.top; y < caption.bottom; ++y)
            n += c.Count(CRect(caption.left, y, caption.right, y + 1), colors::kSymbol) == caption.Width();
        return n;
    };
    EXPECT_EQ(solidRows(*Picture(History())), 0);
    History().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(caption.CenterPoint().x, caption.CenterPoint().y));
    EXPECT_EQ(History().IsCaptionHovered(), 1);
    EXPECT_EQ(solidRows(*Picture(History())), 1);
    // A double click on it opens the symbol in the terminal.
    History().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(caption.CenterPoint().x, caption.CenterPoint().y));
    ASSERT_FALSE(host.symbols.calls.empty());
    EXPECT_EQ(host.symbols.calls.back().action, "open");
}

TEST_F(StatsPanes, TheTrendPaneDrawsTheBarsOfTheGroupOnlyWithAValidModel)
{
    auto before = Picture(Trend());
    EXPECT_EQ(before->Count(colors::kPlot), 0);
    ShowAndReply();
    auto after = Picture(Trend());
    EXPECT_GT(after->Count(colors::kPlot), 1000);
    EXPECT_GT(after->Count(colors::kCandleRise) + after->Count(colors::kCandle) + after->Count(colors::kCandleOther),
              50);
    // The chart starts under the statistics row.
    CRect combo;
    Trend().GetCombo().GetClientRect(&combo);
    CRect client;
    Trend().GetClientRect(&client);
    EXPECT_EQ(after->Count(CRect(0, 0, client.right, 2 * combo.Height()), colors::kPlot), 0);
}
