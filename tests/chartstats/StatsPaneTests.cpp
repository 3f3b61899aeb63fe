// The history, profit and trend panes as the result dialog holds them: their
// controls, the statistics reply and the combo box refilling them, their
// layout and what they paint.
#include <gtest/gtest.h>

#include <FontRef.h>
#include <FontSize2.h>
#include <StockKey2.h>
#include <XTPReportControl.h>

#include "PaneTestSupport.h"
#include "PatCmdSvcMgr.h"
#include "PatternMessages.h"
#include "StatsTestSupport.h"
#include "TestSupport.h"
#include "resource.h"

#include <functional>

using namespace panehost;
using namespace panetest;

namespace {

class StatsPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpMarket();
        panes.reset(new Panes(host, 800, 420));
        // The searched pattern is set once, ahead of any match; its name Head is what the
        // statistics header is later expected to show.
        Client().m_profitData.SetSearchedPattern("Head", "ID77", "3:10,20,5,15,15,25,10,20,20,30,15,25");
    }
    // The panes go first, as they were built over host and may still use it while their windows
    // are destroyed.
    void TearDown() override { panes.reset(); }

    CTAWnd& Pane(int mode) { return panes->Pane(mode); }
    CTAWnd& History() { return Pane(CTAWnd::TAWND_MODE_HISTORY); }
    CTAWnd& Profit() { return Pane(CTAWnd::TAWND_MODE_PROFIT); }
    CTAWnd& Trend() { return Pane(CTAWnd::TAWND_MODE_TREND); }
    // Dereferences the main window's client pointer, so neither this nor Model() may be called
    // while a test has set that pointer to null.
    CPatCmdSvcMgr& Client() { return *panes->Main()->m_pCmdSvcMgr; }
    CPatProfitData& Model() { return Client().m_profitData; }
    // A match of Alpha and the host data set's statistics of it.
    void ShowAndReply(const char* file = "PatProfit_SH600100.xml")
    {
        // A fatal assertion here ends only this helper, not the test that called it. Tests that
        // depend on the filled views therefore check a row count or the model again. The match has
        // to come first, because it sends the request that the reply answers.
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
        // SetCurSel changes the selection without notifying the parent, so the notification that a
        // user's choice would cause is sent by hand.
        pane.GetCombo().SetCurSel(trend);
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TA_COMBO, CBN_SELCHANGE), (LPARAM)pane.GetCombo().GetSafeHwnd());
    }
    CRect ReportRect(CTAWnd& pane)
    {
        CRect r;
        // GetWindowRect gives screen coordinates; the layout tests compare in the pane's client
        // coordinates.
        pane.GetReport().GetWindowRect(&r);
        pane.ScreenToClient(&r);
        return r;
    }

    App host;
    std::unique_ptr<Panes> panes;
};

bool Visible(CWnd& w)
{
    // Reads the control's own style bit. IsWindowVisible would also require every parent to be
    // shown, and most of these tests never show the main window.
    return w.GetSafeHwnd() && (w.GetStyle() & WS_VISIBLE);
}

} // namespace

// Controls ----------------------------------------------------------------------

TEST_F(StatsPanes, EachViewHasItsOwnControls)
{
    CTAWnd& k = Pane(CTAWnd::TAWND_MODE_KCHART);
    EXPECT_EQ(k.GetReport().GetSafeHwnd(), nullptr);
    EXPECT_EQ(k.GetCombo().GetSafeHwnd(), nullptr);

    // Fatal, because the lines below call into the report window and are pointless without it.
    ASSERT_TRUE(Visible(History().GetReport()));
    EXPECT_EQ(History().GetReport().GetDlgCtrlID(), IDC_TA_REPORT);
    EXPECT_EQ(History().GetReport().GetColumns()->GetCount(), 6);
    EXPECT_EQ(History().GetCombo().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(Visible(History().GetTitleWnd()));
    EXPECT_FALSE(Visible(History().GetScrollBar()));
    // The result is dereferenced, so the zoom button must exist in this view too; it is hidden,
    // not left out.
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

    // The expected bars come from the model for group 0, so the pane is checked against what it
    // should have been filled with instead of against copied numbers.
    CProfitBarList bars;
    ASSERT_EQ(Model().GetTrendBars(0, bars), 1);
    EXPECT_EQ(Trend().GetBarCount(), (int)bars.size());
    EXPECT_EQ(Trend().GetBars()[0].GetClose(), bars[0].GetClose());
    // The start index may be stored as a negative number; the band uses its magnitude and covers
    // three bars, s to s + 2.
    const int s = std::abs(Model().m_trendGroups[0].m_nStartIndex);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetFirstBar(), s);
    EXPECT_EQ(Trend().GetCanvasMgr().GetMatchBand().GetLastBar(), s + 2);
}

TEST_F(StatsPanes, TheComboBoxRefillsFromTheModelWithoutANewRequest)
{
    ShowAndReply();
    // Counted before the selection changes and compared at the end, which shows that another group
    // is taken from the model already held.
    const size_t requests = host.cmdService.Tasks("PatProfit").size();
    SelectTrend(Profit(), 2);
    EXPECT_EQ(Cell(Profit(), 0, 1), Model().m_trendGroups[2].m_rows[0].m_fields[1]);
    // Group 0 has 0.60 in this cell. Without a different value for group 2, the comparison above
    // would also hold if nothing had been refilled.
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
    // The views are filled first, so the empty forms checked below come from the rejected reply
    // and are not just the initial state.
    ShowAndReply();
    ASSERT_EQ(Rows(History()), 11);
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
    // The reply has a Process element and nothing else, which the model doesn't accept as valid.
    ASSERT_TRUE(panes->ReplyProfit("<Result><Process Num=\"1\" Total=\"1\"/></Result>"));
    ASSERT_EQ(Model().IsValid(), 0);
    ASSERT_EQ(Rows(History()), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(History(), 0, i), "");
    ASSERT_EQ(Rows(Profit()), 5);
    for (int k = 0; k < 5; ++k) {
        // The row captions stay in the empty form, and only the figures turn into dashes. The five
        // range texts must have consecutive resource ids, starting at IDS_TA_RANGE_AFTER_20.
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
    // Zero rows here, against the one blank row after a rejected reply: a valid model without
    // matches and an invalid model look different in the history.
    EXPECT_EQ(Rows(History()), 0);
    EXPECT_EQ(Rows(Profit()), 5);
}

TEST_F(StatsPanes, ClearingThePanesResetsTheModelAndTheViews)
{
    ShowAndReply();
    panes->Clear();
    EXPECT_EQ(Model().IsValid(), 0);
    // One row is the placeholder of the empty model again, the same count as before the first
    // reply.
    EXPECT_EQ(Rows(History()), 1);
    EXPECT_EQ(Cell(Profit(), 2, 4), "--");
}

// Layout --------------------------------------------------------------------------

TEST_F(StatsPanes, TheProfitTableShowsExactlyFiveRowsWhateverThePaneHeight)
{
    ShowAndReply();
    CXTPReportControl& report = Profit().GetReport();
    // The combo box's client height is the unit of the header: the caption band and the statistics
    // row are each this high.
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
        // Above the table lie the caption band, the statistics row and the group band. With h at
        // 20 and H at 18 the table starts at 2 * 20 + 18 = 58.
        EXPECT_EQ(rc.top, 2 * h + H) << height;
        // The height follows from five rows and the column header alone, so the three pane heights
        // must all give the same result.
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
        // Column rects are relative to the report, so its left edge is added. The second group
        // cell begins at column 1 and the last one at column 5, which ties the band to the columns
        // under it.
        EXPECT_EQ(cells[1].left, rc.left + report.GetColumns()->GetAt(1)->GetRect().left);
        EXPECT_EQ(cells[3].left, rc.left + report.GetColumns()->GetAt(5)->GetRect().left);
    }
}

TEST_F(StatsPanes, TheHistoryTableFillsThePaneUnderTheHeaderLine)
{
    for (CSize size : {CSize(800, 420), CSize(500, 200), CSize(1000, 700)}) {
        panes->Resize(size.cx, size.cy);
        CRect client;
        History().GetClientRect(&client);
        CRect title;
        // The title bar is hidden in this view but still has a size, and its height sets where the
        // table begins. The assertion makes sure that the size isn't zero.
        History().GetTitleWnd().GetClientRect(&title);
        ASSERT_GT(title.Height(), 0);
        const CRect rc = ReportRect(History());
        EXPECT_EQ(rc, CRect(client.left + 1, title.Height() + 4, client.right - 1, client.bottom)) << size.cx;
    }
}

TEST_F(StatsPanes, TheComboBoxSitsAtTheTopLeftInTheHostFontSize)
{
    CRect r;
    Profit().GetCombo().GetWindowRect(&r);
    Profit().ScreenToClient(&r);
    // The host's font size scaled to the window's DPI in whole numbers. A size of 12 at 96 DPI
    // stays 12 and makes the combo box 96 wide.
    const int a = host.fontMgr.size * panes->Main()->GetDpi() / 96;
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.Width(), 8 * a);
}

// Painting --------------------------------------------------------------------------

TEST_F(StatsPanes, HeadersShowTheSymbolCaptionAndTheStatistics)
{
    ShowAndReply();
    // The picture is taken before the caption rect is read, since drawing is what determines where
    // the caption lies.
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
    // One pixel of tolerance, because both centres are halved in whole numbers.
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
    // The cell's corner pixel shows the border colour, and two pixels further in the header's fill
    // begins.
    EXPECT_EQ(profit->Pixel(cells[0].left, cells[0].top), (COLORREF)pm->m_clrControlDark);
    EXPECT_EQ(profit->Pixel(cells[0].left + 2, cells[0].top + 2), (COLORREF)pm->m_clrHeaderControl);
    EXPECT_GT(profit->Count(cells[1], (COLORREF)pm->m_clrCaptionText), 10);
    const CRect rc = ReportRect(Profit());
    // The strip of 40 pixels right below the table, where the note is drawn.
    const CRect note(rc.left, rc.bottom, rc.right, rc.bottom + 40);
    EXPECT_GT(profit->Count(note, colors::kText), 20);
}

TEST_F(StatsPanes, TheHoveredCaptionIsUnderlined)
{
    ShowAndReply();
    // The picture itself isn't needed: drawing once sets the caption rect that the next line
    // reads.
    Picture(History());
    const CRect caption = History().GetCaptionRect();
    // Counts the pixel rows that are entirely in the symbol colour. The comparison adds 0 or 1 per
    // row, so an underline one pixel high gives exactly 1.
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

TEST_F(StatsPanes, MouseMovesRepaintOnlyTheCaptionTheyChange)
{
    // Painting and invalidating need the windows shown.
    panes->Main()->ShowWindow(SW_SHOWNOACTIVATE);
    ShowAndReply();
    for (CTAWnd* pane : {&History(), &Profit(), &Trend()}) {
        SCOPED_TRACE(pane->GetViewMode());
        // Finishes the outstanding paint first, or its region would be counted together with the
        // hover's.
        pane->UpdateWindow();
        ExpectHoverRepaintsOnlyTheCaption(*pane, pane->GetCaptionRect());
    }
}

TEST_F(StatsPanes, TheTrendPaneDrawsTheBarsOfTheGroupOnlyWithAValidModel)
{
    auto before = Picture(Trend());
    // No plot background at all before a reply, so the chart is left out completely and not drawn
    // empty.
    EXPECT_EQ(before->Count(colors::kPlot), 0);
    ShowAndReply();
    auto after = Picture(Trend());
    EXPECT_GT(after->Count(colors::kPlot), 1000);
    // Which of the three candle colours appear depends on the bars, so only their sum is checked.
    EXPECT_GT(after->Count(colors::kCandleRise) + after->Count(colors::kCandle) + after->Count(colors::kCandleOther),
              50);
    // The chart starts under the statistics row.
    CRect combo;
    Trend().GetCombo().GetClientRect(&combo);
    CRect client;
    Trend().GetClientRect(&client);
    EXPECT_EQ(after->Count(CRect(0, 0, client.right, 2 * combo.Height()), colors::kPlot), 0);
}

// Header texts ----------------------------------------------------------------------

namespace {

// The drawing flags affect single pixels. With DT_NOPREFIX an ampersand in a name is drawn as it
// is, and DT_END_ELLIPSIS shortens text that is too wide for its rect.
const UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// A picture of what a pane should show: its background with texts drawn on
// it where the header lines belong, compared in some rects.
class Expected {
public:
    // The canvas has the size of the pane's client area, so both pictures share coordinates and
    // can be compared pixel by pixel.
    explicit Expected(CTAWnd& pane)
    {
        pane.GetClientRect(&m_client);
        m_canvas.reset(new Canvas(m_client.Width(), m_client.Height()));
        Fill(m_client, colors::kBackground);
    }
    void Fill(const CRect& rc, COLORREF color) { CDC::FromHandle(m_canvas->DC())->FillSolidRect(&rc, color); }
    void Text(const CRect& rc, const std::string& text, CFont* font, UINT align, COLORREF color)
    {
        HDC dc = m_canvas->DC();
        // The font belongs to the pane or its report, so the previous one is selected back before
        // returning; a font still selected into the canvas could not be deleted by its owner.
        HGDIOBJ old = ::SelectObject(dc, font->GetSafeHandle());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, color);
        CRect r = rc;
        ::DrawTextA(dc, text.c_str(), -1, &r, kLine | align);
        ::SelectObject(dc, old);
    }
    // Compared inside the pane's frame.
    void Compare(const CRect& rc)
    {
        // The outermost pixel on each side is the pane's frame, which isn't part of the expected
        // picture. A rect that lies wholly outside the rest is dropped.
        CRect inside = m_client;
        inside.DeflateRect(1, 1);
        CRect r;
        if (r.IntersectRect(&rc, &inside))
            m_rects.push_back(r);
    }
    // Pixels of the compared rects in which the pane's picture differs.
    int Differences(const Canvas& picture) const
    {
        // Pixels where two compared rects overlap count twice, which doesn't matter as long as the
        // expected result is 0.
        int n = 0;
        for (const CRect& rc : m_rects)
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    n += picture.Pixel(x, y) != m_canvas->Pixel(x, y);
        return n;
    }
    int Width(CFont* font, const std::string& text) const
    {
        // Measured with the same device context and font as Text uses, so computed cell positions
        // agree with the drawn ones.
        HDC dc = m_canvas->DC();
        HGDIOBJ old = ::SelectObject(dc, font->GetSafeHandle());
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
        ::SelectObject(dc, old);
        return size.cx;
    }
    CRect m_client;

private:
    std::unique_ptr<Canvas> m_canvas;
    std::vector<CRect> m_rects;
};

std::string SymbolCaption(CTAWnd& pane)
{
    // Joins field 2 and, in brackets, field 1, as in "Beta(000150)".
    CStockKey2* p = pane.GetStockKey();
    return std::string(p->GetAttrFieldString(2, -1, -1)) + "(" + (LPCSTR)p->GetAttrFieldString(1, 7, -1) + ")";
}

} // namespace

TEST_F(StatsPanes, TheStatisticsHeaderShowsItsTextsAboveTheTableAndTheNoteUnderIt)
{
    ShowAndReply();
    SelectTrend(Profit(), 1);
    CTAWnd& pane = Profit();
    // The report's caption font is used for all texts of this header; the history header takes a
    // different one.
    CFont* font = pane.GetReport().GetPaintManager()->GetCaptionFont();
    Expected expected(pane);
    const int right = expected.m_client.right;
    CRect combo;
    pane.GetCombo().GetClientRect(&combo);
    const int h = combo.Height();
    ASSERT_GT(h, 0);
    // The statistics of the chosen group in the row under the caption band.
    const std::string cells[4] = {Text(IDS_TA_STATS_PATTERN) + ": Head",
                                  Text(IDS_TA_STATS_MATCHES) + ": " + std::to_string(Model().GetTrendCount(1)),
                                  Text(IDS_TA_STATS_MIN_RANKING) + ": " + (LPCSTR)Model().GetMinRanking(1),
                                  Text(IDS_TA_STATS_UNIT)};
    // The cells follow each other from x = 2, each as wide as its text plus 40. A text of 60
    // pixels occupies 2 to 102, and the next one starts at 102.
    int x = 2;
    for (const std::string& cell : cells) {
        const int end = x + expected.Width(font, cell) + 40;
        expected.Text(CRect(x, h, end, 2 * h), cell, font, DT_LEFT, colors::kText);
        x = end;
    }
    // The whole row is compared and not only the texts, so anything drawn between or after them
    // counts as a difference.
    expected.Compare(CRect(0, h, right, 2 * h));
    // The symbol caption centred in the band, the note right-aligned beside it.
    Picture(pane); // where the caption lies is known once it was drawn
    const CRect caption = pane.GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    expected.Text(CRect(0, 0, right, h), SymbolCaption(pane), font, DT_CENTER, colors::kSymbol);
    CRect title;
    pane.GetTitleWnd().GetClientRect(&title);
    // The note may use only the space between the caption's right end and the title bar's width,
    // and is centred vertically in the title bar's height, not in the band's.
    expected.Text(CRect(caption.right, 0, title.right, title.bottom), Text(IDS_PROFIT_TREND_FIRST), font, DT_RIGHT,
                  colors::kText);
    // Limited to the lower of the two heights, so only the part shared by the band and the title
    // bar is compared.
    expected.Compare(CRect(0, 0, right, std::min<int>(h, title.bottom)));
    // The band's captions over columns 1 and 2, 3 and 4, 5 to 7.
    CXTPReportPaintManager* pm = pane.GetReport().GetPaintManager();
    const CRect* band = pane.GetGroupHeaderRects();
    // Starts at 1 because cell 0, above the first column, has no caption. The three caption ids
    // must be consecutive for the sum below to work.
    for (int j = 1; j <= 3; ++j) {
        expected.Fill(band[j], pm->m_clrHeaderControl);
        expected.Text(band[j], Text(IDS_TA_PROFIT_BAND_1 + j - 1), font, DT_CENTER, pm->m_clrCaptionText);
        // The border of each cell isn't drawn in the expected picture, so one pixel on each side
        // is left out of the comparison.
        CRect inner = band[j];
        inner.DeflateRect(1, 1);
        expected.Compare(inner);
    }
    // The note under the table, six row heights below the band.
    const CRect rc = ReportRect(pane);
    // Measured from the lower edge of the band, which is where the table starts: five data rows
    // and one more row height for the column header.
    const int top = band[0].bottom + 6 * pane.GetReport().GetRowHeight();
    const CRect note(rc.left + 1, top, rc.right, top + 30);
    expected.Text(note, Text(IDS_TA_PROFIT_NOTE), font, DT_LEFT, colors::kText);
    expected.Compare(note);
    EXPECT_EQ(expected.Differences(*Picture(pane)), 0);
}

TEST_F(StatsPanes, TheHistoryHeaderShowsTheCaptionAndTheNote)
{
    ShowAndReply();
    CTAWnd& pane = History();
    // The history header takes the larger font from the pane's font helper, not the report's
    // caption font that the profit header uses.
    CFont* font = pane.GetModeData()->m_fontHelper.m_fontSize.fnGetLargerFontRef(1, 0, 1, 96)->GetFont();
    Expected expected(pane);
    CRect title;
    pane.GetTitleWnd().GetClientRect(&title);
    Picture(pane);
    const CRect caption = pane.GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    EXPECT_EQ(caption.left, 2);
    // The caption's rect is the title area moved by two pixels both ways, while the note's rect
    // below is not moved. The two are therefore centred two pixels apart, and the compared area
    // reaches to title.bottom + 2.
    expected.Text(CRect(2, 2, title.right + 2, title.bottom + 2), SymbolCaption(pane), font, DT_LEFT,
                  colors::kSymbol);
    expected.Text(CRect(caption.right, 0, title.right, title.bottom), Text(IDS_PROFIT_TREND_FIRST), font, DT_RIGHT,
                  colors::kText);
    expected.Compare(CRect(0, 0, expected.m_client.right, title.bottom + 2));
    EXPECT_EQ(expected.Differences(*Picture(pane)), 0);
}

// Choosing a group as the user does: the arrow key in the combo box.
TEST_F(StatsPanes, TheArrowKeyInTheComboBoxChoosesTheNextGroup)
{
    ShowAndReply();
    for (CTAWnd* pane : {&Profit(), &Trend()}) {
        pane->GetCombo().SetFocus();
        // The key goes to the combo box itself, which changes its selection and notifies the pane
        // on its own. SelectTrend, by contrast, sends that notification itself.
        pane->GetCombo().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        pane->GetCombo().SendMessage(WM_KEYUP, VK_DOWN, 0);
        ASSERT_EQ(pane->GetCombo().GetCurSel(), 1);
    }
    // A cell in the middle of the table is read, so a refill that reaches only the first row or
    // column would not pass.
    EXPECT_EQ(Cell(Profit(), 3, 5), Model().m_trendGroups[1].m_rows[3].m_fields[5]);
    CProfitBarList bars;
    ASSERT_EQ(Model().GetTrendBars(1, bars), 1);
    ASSERT_EQ(Trend().GetBarCount(), (int)bars.size());
    EXPECT_EQ(Trend().GetBars()[5].GetHigh(), bars[5].GetHigh());
}

// Sorting by a column in the pane, and a new reply keeping that order.
TEST_F(StatsPanes, TheHistoryTableSortsByTheClickedColumnAcrossReplies)
{
    ShowAndReply();
    CXTPReportControl& report = History().GetReport();
    // The click goes to the centre of the header of column 3, in the report's client coordinates.
    const CRect r = report.GetColumns()->GetAt(3)->GetRect();
    const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    // Compares as numbers, since as text "10" would come before "9". Fewer than two rows count as
    // sorted, which is why the row count is asserted before each use.
    auto sorted = [&] {
        for (int i = 1; i < Rows(History()); ++i)
            if (atof(Cell(History(), i - 1, 3)) > atof(Cell(History(), i, 3)))
                return false;
        return true;
    };
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    report.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ(Rows(History()), 11);
    EXPECT_TRUE(sorted());
    // The second reply fills the table again without another click, so an ascending order
    // afterwards can only come from the kept sorting.
    ShowAndReply();
    ASSERT_EQ(Rows(History()), 11);
    EXPECT_TRUE(sorted());
}

// Layout ----------------------------------------------------------------------------

TEST_F(StatsPanes, TheLayoutFollowsTheHostFontAndTheOwnersDpi)
{
    ShowAndReply();
    struct Case {
        int size, dpi;
    };
    // Both cases change the result by different routes: 16 at 96 DPI gives a = 16 and a combo box
    // 128 wide, while 12 at 144 DPI gives 12 * 144 / 96 = 18 and a width of 144.
    for (const Case& c : {Case{16, 96}, Case{12, 144}}) {
        host.fontMgr.size = c.size;
        CRect main;
        panes->Main()->GetWindowRect(&main);
        // WM_DPICHANGED carries the DPI for both axes and a suggested window rect; passing the
        // present rect keeps the window where it is.
        panes->Main()->SendMessage(WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), (LPARAM)&main);
        ASSERT_EQ(panes->Main()->GetDpi(), c.dpi);
        for (int mode = 1; mode < 4; ++mode)
            Pane(mode).SendMessage(WM_PTN_FONT_CHANGED, 0, 0);
        const int a = c.size * c.dpi / 96;
        CRect combo;
        Profit().GetCombo().GetWindowRect(&combo);
        Profit().ScreenToClient(&combo);
        EXPECT_EQ(combo.Width(), 8 * a) << c.size << " " << c.dpi;

        // The tables' rows take the host font at the DPI; five rows stay shown.
        CFontSize2 sizes;
        // Built after the host's size was changed, so it provides the fonts of the new size to
        // compare with.
        ASSERT_TRUE(sizes.Init(&host.fontMgr));
        LOGFONTA normal = {}, text = {};
        sizes.fnGetFontRef(0, 1, 96)->GetFont()->GetLogFont(&normal);
        for (int mode : {1, 2}) {
            Pane(mode).GetReport().GetPaintManager()->GetTextFont()->GetLogFont(&text);
            // The reference font is made for 96 DPI and scaled here with rounding: a height of -12
            // becomes -18 at 144 DPI.
            EXPECT_EQ(text.lfHeight, ::MulDiv(normal.lfHeight, c.dpi, 96)) << mode;
        }
        CXTPReportControl& report = Profit().GetReport();
        CRect inside;
        report.GetClientRect(&inside);
        EXPECT_EQ(inside.Height(), report.GetPaintManager()->GetHeaderHeight() + 5 * report.GetRowHeight());
        CRect h;
        Profit().GetCombo().GetClientRect(&h);
        EXPECT_EQ(ReportRect(Profit()).top, 2 * h.Height() + report.GetColumns()->GetAt(0)->GetRect().Height());
    }
}

// The tables take their fonts when the host's font changes, not again on
// every resize.
TEST_F(StatsPanes, TheTablesTakeTheirFontsOncePerFontChange)
{
    ShowAndReply();
    auto fonts = [&](int mode) {
        CXTPReportPaintManager* pm = Pane(mode).GetReport().GetPaintManager();
        // The font handles serve as identity. Equal handles mean that the report still has the
        // same font objects, not just fonts that look alike.
        return std::make_pair(pm->GetTextFont()->GetSafeHandle(), pm->GetCaptionFont()->GetSafeHandle());
    };
    const auto history = fonts(1), profit = fonts(2);
    // Three resizes, the last one back to the initial size; none of them may replace a font.
    for (CSize size : {CSize(700, 380), CSize(900, 500), CSize(800, 420)})
        panes->Resize(size.cx, size.cy);
    EXPECT_EQ(fonts(1), history);
    EXPECT_EQ(fonts(2), profit);

    host.fontMgr.size = 16;
    for (int mode : {1, 2}) {
        Pane(mode).SendMessage(WM_PTN_FONT_CHANGED, 0, 0);
        CFontSize2 sizes;
        ASSERT_TRUE(sizes.Init(&host.fontMgr));
        LOGFONTA normal = {}, text = {};
        sizes.fnGetFontRef(0, 1, 96)->GetFont()->GetLogFont(&normal);
        Pane(mode).GetReport().GetPaintManager()->GetTextFont()->GetLogFont(&text);
        EXPECT_EQ(text.lfHeight, normal.lfHeight) << mode;
    }
    // Only the text font, the first of the pair, is required to have changed.
    EXPECT_NE(fonts(1).first, history.first);
    EXPECT_NE(fonts(2).first, profit.first);
}

TEST_F(StatsPanes, TheTrendChartBringsThePatternIntoViewInANarrowPane)
{
    panes->Resize(160, 420);
    CTAWnd& pane = Trend();
    // Zooms in until fewer than eight bars are visible. The limit of eight steps ends the loop if
    // zooming no longer changes the count.
    for (int i = 0; i < 8 && pane.GetCanvasMgr().GetVisibleCount() >= 8; ++i)
        pane.SendMessage(WM_COMMAND, ID_TA_ZOOM_IN, 0);
    const int visible = pane.GetCanvasMgr().GetVisibleCount();
    ASSERT_GT(visible, 0);
    // The view must be this narrow before the reply arrives, so that bringing in a pattern at bar
    // 10 is a real test of the scrolling.
    ASSERT_LT(visible, 8);
    ShowAndReply();
    // The pattern's three bars start at bar 10 of the group.
    ASSERT_EQ(pane.GetCanvasMgr().GetMatchBand().GetFirstBar(), 10);
    EXPECT_LE(pane.GetFirstVisibleBar(), 10);
    EXPECT_GE(pane.GetLastVisibleBar(), 12);
    // Scrolling to the pattern must not change the zoom: the number of visible bars is the one
    // measured before the reply.
    EXPECT_EQ(pane.GetLastVisibleBar() - pane.GetFirstVisibleBar() + 1, visible);
}

// The trend chart's bars are the group's, not the symbol's: quotes of the
// symbol and the host coming back online leave it on the pattern.
TEST_F(StatsPanes, TheTrendChartKeepsThePatternThroughQuoteUpdates)
{
    panes->Resize(160, 420);
    CTAWnd& pane = Trend();
    for (int i = 0; i < 8 && pane.GetCanvasMgr().GetVisibleCount() >= 8; ++i)
        pane.SendMessage(WM_COMMAND, ID_TA_ZOOM_IN, 0);
    ShowAndReply();
    // A copy of the view, not a reference, against which each event is compared.
    const TASlotRange view = pane.GetSlots();
    const int bars = pane.GetBarCount();
    ASSERT_EQ(pane.GetCanvasMgr().GetMatchBand().GetFirstBar(), 10);
    // The three pattern bars, 10 to 12, have to be in view at the start, or an unchanged view
    // would prove nothing about them.
    ASSERT_LE(view.first, 10);
    ASSERT_GE(view.last, 12);
    const struct {
        const char* name;
        std::function<void()> send;
    } events[] = {
        {"tick", [&] { pane.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_TICK, (LPARAM) "600100.SH"); }},
        {"quote", [&] { pane.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "600100.SH"); }},
        {"minute data", [&] { pane.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_MINDATA, (LPARAM) "600100.SH"); }},
        {"all", [&] { panes->Main()->OnServiceNotify(0); }},
        {"offline and back", [&] {
             // Goes offline and back within one event, so the later checks see the host online.
             host.FireAppState(1);
             host.FireAppState(0);
         }},
    };
    // The events run one after another on the same pane, so a small shift by one of them would
    // still show in the checks of those after it.
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        e.send();
        EXPECT_EQ(pane.GetBarCount(), bars);
        EXPECT_EQ(pane.GetCanvasMgr().GetMatchBand().GetFirstBar(), 10);
        EXPECT_EQ(pane.GetCanvasMgr().GetMatchBand().GetLastBar(), 12);
        EXPECT_EQ(pane.GetSlots().first, view.first);
        EXPECT_EQ(pane.GetSlots().last, view.last);
    }
}

// A new match asks for its own statistics: until that reply the three views
// show their empty forms under the new symbol's caption, and a request that
// fails or is never sent leaves them so.
TEST_F(StatsPanes, ANewMatchShowsNoStatisticsUntilItsOwnReply)
{
    const struct {
        const char* name;
        bool offline;
    } cases[] = {{"error 500", false}, {"offline", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAndReply();
        ASSERT_EQ(Rows(History()), 11);
        // The host goes offline only after ShowAndReply, which needs it online to get its
        // statistics.
        if (c.offline)
            host.FireAppState(1);
        const size_t requests = host.cmdService.Tasks("PatProfit").size();
        ASSERT_EQ(panes->ShowMatch("000150.SZ", 11, "20240210", "20240215", "Head"), 1);
        // Used twice in the error case: right after the new match and again after the failure. A
        // fatal assertion in the lambda leaves only the lambda, and the loop goes on.
        auto expectEmpty = [&] {
            EXPECT_EQ(Model().IsValid(), 0);
            ASSERT_EQ(Rows(History()), 1);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Cell(History(), 0, i), "");
            ASSERT_EQ(Rows(Profit()), 5);
            for (int k = 0; k < 5; ++k)
                for (int i = 1; i < 8; ++i)
                    EXPECT_EQ(Cell(Profit(), k, i), "--");
            EXPECT_EQ(Picture(Trend())->Count(colors::kPlot), 0);
            // The caption already names the new symbol although the figures are empty, so the
            // symbol doesn't wait for the reply.
            EXPECT_EQ(SymbolCaption(History()), "Beta(000150)");
        };
        expectEmpty();
        if (c.offline) {
            // An unchanged count shows that no request was sent while offline. The host is then
            // put back online for whatever follows.
            EXPECT_EQ(host.cmdService.Tasks("PatProfit").size(), requests);
            host.FireAppState(0);
            continue;
        }
        ASSERT_EQ(host.cmdService.Tasks("PatProfit").size(), requests + 1);
        // Earlier messages are removed, so the one expected below is the one caused by this error.
        TheMarket().messages.clear();
        panes->Main()->OnTaskError(host.cmdService.Last("PatProfit")->GetTaskID(), 500, "Server busy");
        // Handles what is still queued before looking again, in case the error reaches the panes
        // by a posted message.
        testing_support::PumpMessages(5);
        expectEmpty();
        // The error is shown as the request layer words it.
        ASSERT_EQ(TheMarket().messages.size(), 1u);
        EXPECT_NE(TheMarket().messages[0].find("Server busy"), std::string::npos);
        EXPECT_NE(TheMarket().messages[0].find("500"), std::string::npos);
    }
}

// A request still open when the panes move on is cancelled, whether or not
// another one is sent: its reply belongs to nothing they show.
TEST_F(StatsPanes, AnOpenRequestIsCancelledWhenThePanesMoveOn)
{
    const struct {
        const char* name;
        // The result of ShowMatch is ignored in these actions, because the refused symbol is
        // expected to fail and only the effect on the open request matters.
        std::function<void()> moveOn;
    } cases[] = {
        {"another match", [&] { panes->ShowMatch("000150.SZ", 11, "20240210", "20240215", "Head"); }},
        {"another match offline", [&] {
             host.FireAppState(1);
             panes->ShowMatch("000150.SZ", 11, "20240210", "20240215", "Head");
             // Back online before the action ends, as the next case begins by sending a request
             // again.
             host.FireAppState(0);
         }},
        {"a symbol the pool refuses", [&] { panes->ShowMatch("999999.XX", 11, "20240210", "20240215", "Head"); }},
        {"cleared", [&] { panes->Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
        // The pointer is read again after moveOn, so the host's service has to keep a cancelled
        // task in memory.
        Task* open = host.cmdService.Last("PatProfit");
        ASSERT_NE(open, nullptr);
        // Checked before moving on, so the 1 found afterwards is due to this action and not to the
        // match that opened the request.
        ASSERT_EQ(open->cancelled, 0);
        c.moveOn();
        EXPECT_EQ(open->cancelled, 1);
        EXPECT_EQ(Model().IsValid(), 0);
    }
}

// Failures ----------------------------------------------------------------------------

TEST(StatsPaneCreation, TheComboBoxNeedsTheHostFontManager)
{
    // A plain test without the fixture, whose setup would have needed a working font manager for
    // its panes. Here each pane is created separately, after the font manager has been taken away.
    SetUpMarket();
    App host;
    Panes panes(host, 600, 300, false);
    host.withFontMgr = false;
    EXPECT_FALSE(panes.CreatePane(CTAWnd::TAWND_MODE_PROFIT));
    // The failed creation must leave no window behind.
    EXPECT_EQ(panes.Pane(CTAWnd::TAWND_MODE_PROFIT).GetSafeHwnd(), nullptr);
    EXPECT_FALSE(panes.CreatePane(CTAWnd::TAWND_MODE_TREND));
    // The history has no combo box, so the same missing font manager doesn't stop it.
    EXPECT_TRUE(panes.CreatePane(CTAWnd::TAWND_MODE_HISTORY));
    host.withFontMgr = true;
}

TEST_F(StatsPanes, WithoutTheCommandClientTheViewsStayAndTheHeaderShowsNoStatistics)
{
    ShowAndReply();
    // Kept so that it can be put back at the end. Between the two assignments Client() and Model()
    // would dereference null, so the checks read the controls directly.
    CPatCmdSvcMgr* pClient = panes->Main()->m_pCmdSvcMgr;
    panes->Main()->m_pCmdSvcMgr = nullptr;
    // Without a client the result message is answered with 0 in each of the three statistics
    // views, and their rows stay as they were.
    for (int mode = 1; mode < 4; ++mode)
        EXPECT_EQ(Pane(mode).SendMessage(WM_PTN_CMD_RESULT, 0, 0), 0) << mode;
    SelectTrend(Profit(), 2);
    EXPECT_EQ(Rows(History()), 11);
    // Still the value of group 0: choosing group 2 changes the combo box, but there is no model to
    // refill the table from.
    EXPECT_EQ(Cell(Profit(), 0, 1), "0.60");
    auto picture = Picture(Profit());
    CRect client;
    Profit().GetClientRect(&client);
    CRect combo;
    Profit().GetCombo().GetClientRect(&combo);
    // Covers the caption band and the statistics row, leaving out the one-pixel frame.
    EXPECT_EQ(picture->Count(CRect(1, 1, client.right - 1, 2 * combo.Height()), colors::kText), 0);
    EXPECT_EQ(picture->Count(colors::kSymbol), 0);
    // Restored before TearDown destroys the panes. The checks since the pointer was cleared are
    // all non-fatal, so a failing one can't skip this line.
    panes->Main()->m_pCmdSvcMgr = pClient;
}
