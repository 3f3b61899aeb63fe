// The result pane of the main window and its dialog: creation and wiring,
// toolbar command states, showing and hiding the charts, the chart tabs and
// the splitter bar.
#include <gtest/gtest.h>

#include <LRSplitWnd.h>
#include <XTPControls.h>
#include <XTPToolBar.h>

#include "PatternConfigWnd.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "PatternSearchResultWnd.h"
#include "ResultTestHost.h"
#include "SplitPane.h"
#include "TestSupport.h"
#include "resource.h"

using namespace resulttest;
using testing_support::PumpMessages;

namespace {

// Builds a complete main window on a fake host for each test and finds the result dialog in its
// second split pane. The constructor prepares the host, SetUp creates the window and looks up
// borrowed pointers into it, and TearDown destroys it again. The tests drive the dialog with
// window messages through the small helpers, then read back rectangles, visibility and toolbar
// states.
class ResultDialog : public ::testing::Test {
protected:
    // Runs before SetUp, so symbols, colours and the formatter are in place when the main window
    // is created from m_host.
    ResultDialog()
    {
        AddStandardSymbols(m_market);
        SetTestColors(m_host.colorSet);
        m_host.withColorSet = true;
        m_host.marketData.withFormatter = true;
    }
    void SetUp() override
    {
        m_main.reset(new shelltest::MainWindow(m_host));
        ASSERT_NE(m_main->Hwnd(), nullptr);
        // IsWindowVisible is true only when the parents are visible too, so the visibility checks
        // need the main window shown. SW_SHOWNA does that without activating it.
        m_main->Get()->ShowWindow(SW_SHOWNA);
        PumpMessages();
        CSplitPane* pane = DYNAMIC_DOWNCAST(CSplitPane, m_main->Get()->GetSplitWnd()->GetPane(1));
        ASSERT_NE(pane, nullptr);
        m_wnd = DYNAMIC_DOWNCAST(CPatternSearchResultWnd, pane->GetPaneWnd());
        ASSERT_NE(m_wnd, nullptr);
        m_dlg = &m_wnd->GetResultDlg();
        ASSERT_NE(m_dlg->GetSafeHwnd(), nullptr);
    }
    // Runs after a failed test too, when a drag cut short by an ASSERT may still hold the mouse
    // capture. The bridge lives outside the fixture, so its messages would otherwise carry over to
    // the next test.
    void TearDown() override
    {
        if (::GetCapture())
            ::ReleaseCapture();
        m_main.reset();
        fakehost::TheBridge().messages.clear();
    }

    // Refreshes the command states first, since a control's enabled and checked flags date from
    // the last update. The id must be on the toolbar: callers dereference the result at once.
    CXTPControl* Button(int id)
    {
        m_dlg->GetToolBar()->OnUpdateCmdUI();
        return m_dlg->GetToolBar()->GetControls()->FindControl(id);
    }
    // Converts to the dialog's client coordinates, which GetWorkRect and GetSplitterRect also use,
    // so the rectangles compare directly.
    CRect RectOf(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        m_dlg->ScreenToClient(&r);
        return r;
    }
    // Hands the table a search key, then a reply carrying the same 11, K and CNA. SendMessage
    // returns only after the message is handled, so passing addresses of locals works. Callers
    // rely on the three rows and their order.
    void ShowResults()
    {
        CPatternSrchRsltTable& table = m_dlg->GetResultTable();
        _tagPatternSearchKey key = Key(11, 11, "K", "CNA", "Cup");
        table.SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&key, 0);
        std::string xml = ReplyXml(11, "K", "CNA",
                                   {{"600000.SH", "20240301", "20240315", 0.95},
                                    {"000001.SZ", "20240402", "20240412", 0.90},
                                    {"600519.SH", "20240105", "20240119", 0.85}});
        ASSERT_EQ(table.SendMessage(WM_PTN_CMD_RESULT, (WPARAM)xml.c_str(), 0), 1);
    }
    // Sends straight to the dialog, without hit testing and without moving the real cursor; pt is
    // in client coordinates.
    void Mouse(UINT message, CPoint pt, WPARAM keys = 0)
    {
        m_dlg->SendMessage(message, keys, MAKELPARAM(pt.x, pt.y));
    }

    // Members are destroyed in reverse order, so the main window goes before the host it was built
    // on.
    fakehost::FakeHost m_host;
    TestMarket m_market;
    std::unique_ptr<shelltest::MainWindow> m_main;
    CPatternSearchResultWnd* m_wnd = nullptr;
    CPatternSearchResultDlg* m_dlg = nullptr;
};

} // namespace

TEST_F(ResultDialog, PaneWindowHoldsTheDialogWiredToTheMainWindow)
{
    EXPECT_TRUE(RUNTIME_CLASS(CPatternSearchResultWnd)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_EQ(m_dlg->GetMainDlg(), m_main->Get());
    CRect pane, dlg;
    m_wnd->GetClientRect(&pane);
    m_dlg->GetWindowRect(&dlg);
    EXPECT_EQ(dlg.Size(), pane.Size());

    CPatternSrchRsltTable& table = m_dlg->GetResultTable();
    ASSERT_NE(table.GetSafeHwnd(), nullptr);
    EXPECT_EQ(table.GetDlgCtrlID(), IDC_PTN_RESULT_TABLE);
    EXPECT_EQ(table.GetOwnerDlg(), m_main->Get());
    EXPECT_EQ(table.GetHostApp(), &m_host);
    // One index serves throughout: pane i has control id IDC_PTN_TAWND_FIRST + i, view mode i and
    // slot i in the table. Only pane 0 starts visible.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CResultPaneWnd* pPane = m_dlg->GetTAWnd(i);
        ASSERT_NE(pPane->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pPane->GetDlgCtrlID(), IDC_PTN_TAWND_FIRST + i);
        EXPECT_EQ(pPane->GetViewMode(), i);
        EXPECT_EQ(table.GetChartPane(i), pPane);
        EXPECT_EQ(pPane->IsWindowVisible() != FALSE, i == 0);
        EXPECT_EQ(pPane->IsShownPane(), i == 0 ? 1 : 0);
    }
    EXPECT_EQ(m_dlg->GetTAWnd(-1), nullptr);
    EXPECT_EQ(m_dlg->GetTAWnd(4), nullptr);
    CResultTabCtrl* pTabs = m_dlg->GetTabCtrl();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->GetItemCount(), 4);
    char text[64] = "";
    TCITEMA item = {TCIF_TEXT};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    pTabs->GetItem(3, &item);
    EXPECT_EQ(std::string(text), shelltest::Text(IDS_PTN_RESULT_TABS + 3));
    // The argument selects a colour role, not a tab: 1 is the selected tab's colour, 3 that of the
    // others.
    EXPECT_EQ(pTabs->GetStyleColor(1), colors::kTabSelected);
    EXPECT_EQ(pTabs->GetStyleColor(3), colors::kTabOther);
}

// Toolbar, table, bar, tab strip and chart pane are stacked without gaps. Only the pane's top is
// tied to the middle, give or take rounding; strip and bar take their height from the table's
// half.
TEST_F(ResultDialog, ChartAreaTakesAboutTheLowerHalf)
{
    const CRect work = m_dlg->GetWorkRect();
    ASSERT_FALSE(work.IsRectEmpty());
    EXPECT_EQ(work.top, RectOf(m_dlg->GetToolBar()).bottom);
    const CRect pane = RectOf(m_dlg->GetTAWnd(0));
    const CRect tabs = RectOf(m_dlg->GetTabCtrl());
    const CRect table = RectOf(&m_dlg->GetResultTable());
    const CRect bar = m_dlg->GetSplitterRect();
    EXPECT_NEAR(pane.top, work.top + work.Height() / 2, 2);
    EXPECT_EQ(pane.bottom, work.bottom);
    EXPECT_EQ(tabs.bottom, pane.top);
    EXPECT_EQ(bar.bottom, tabs.top);
    EXPECT_EQ(bar.Height(), 3);
    EXPECT_EQ(table, CRect(work.left, work.top, work.right, bar.top));
}

TEST_F(ResultDialog, ResizedMainWindowKeepsTheShareOfTheChartArea)
{
    const double share = m_dlg->GetChartShare();
    const CSize sizes[] = {{1300, 900}, {900, 520}};
    for (const CSize& size : sizes) {
        SCOPED_TRACE(size.cx);
        m_main->Get()->MoveWindow(0, 0, size.cx, size.cy);
        PumpMessages();
        CRect pane, dlg;
        m_wnd->GetClientRect(&pane);
        m_dlg->GetWindowRect(&dlg);
        EXPECT_EQ(dlg.Size(), pane.Size());
        const CRect work = m_dlg->GetWorkRect();
        EXPECT_EQ(work.right, pane.Width());
        EXPECT_EQ(work.bottom, pane.Height());
        const CRect chart = RectOf(m_dlg->GetTAWnd(0));
        EXPECT_NEAR(chart.top, work.bottom - work.Height() * share, 2);
        EXPECT_EQ(chart.right, work.right);
        EXPECT_EQ(RectOf(&m_dlg->GetResultTable()).right, work.right);
        EXPECT_EQ(RectOf(&m_dlg->GetResultTable()).bottom, m_dlg->GetSplitterRect().top);
    }
}

TEST_F(ResultDialog, ToolbarFollowsRowsChecksAndTheOnlineState)
{
    EXPECT_FALSE(Button(ID_PTN_SEND_CHECKED)->GetEnabled());
    EXPECT_FALSE(Button(ID_PTN_CHECK_ALL)->GetEnabled());
    EXPECT_FALSE(Button(ID_PTN_UNCHECK_ALL)->GetEnabled());
    EXPECT_TRUE(Button(ID_PTN_TOGGLE_CHARTS)->GetEnabled());
    EXPECT_TRUE(Button(ID_PTN_TOGGLE_CHARTS)->GetChecked());

    ShowResults();
    EXPECT_TRUE(Button(ID_PTN_CHECK_ALL)->GetEnabled());
    EXPECT_FALSE(Button(ID_PTN_SEND_CHECKED)->GetEnabled());
    m_dlg->SendMessage(WM_COMMAND, ID_PTN_CHECK_ALL, 0);
    EXPECT_EQ(m_dlg->GetResultTable().GetCheckedCount(), 3);
    EXPECT_TRUE(Button(ID_PTN_SEND_CHECKED)->GetEnabled());
    EXPECT_TRUE(Button(ID_PTN_UNCHECK_ALL)->GetEnabled());
    m_dlg->SendMessage(WM_COMMAND, ID_PTN_SEND_CHECKED, 0);
    ASSERT_EQ(m_host.symbolService.calls.size(), 1u);
    EXPECT_EQ(m_host.symbolService.calls[0].symbols, "600000.SH,000001.SZ,600519.SH");
    m_dlg->SendMessage(WM_COMMAND, ID_PTN_UNCHECK_ALL, 0);
    EXPECT_EQ(m_dlg->GetResultTable().GetCheckedCount(), 0);

    // Checks the rows again before going offline: Send being enabled at the end shows that the
    // checks outlive the offline spell.
    m_dlg->SendMessage(WM_COMMAND, ID_PTN_CHECK_ALL, 0);
    // The first argument 1 takes the host offline, 0 brings it back. The loop below needs the
    // toolbar ids to be consecutive.
    m_host.FireAppState(1, 1);
    for (int id = ID_PTN_SEND_CHECKED; id <= ID_PTN_TOGGLE_CHARTS; ++id)
        EXPECT_FALSE(Button(id)->GetEnabled()) << id;
    EXPECT_FALSE(m_dlg->GetToolBar()->IsWindowEnabled());
    m_host.FireAppState(0, 1);
    EXPECT_TRUE(m_dlg->GetToolBar()->IsWindowEnabled());
    EXPECT_TRUE(Button(ID_PTN_SEND_CHECKED)->GetEnabled());
}

// The same command toggles both ways. Hidden charts leave an empty splitter rectangle, and showing
// them must bring back exactly the rectangles saved at the start.
TEST_F(ResultDialog, HidingTheChartsGivesTheTableTheWorkAreaAndShowingRestoresTheSplit)
{
    const CRect table = RectOf(&m_dlg->GetResultTable());
    const CRect bar = m_dlg->GetSplitterRect();
    m_dlg->SendMessage(WM_COMMAND, ID_PTN_TOGGLE_CHARTS, 0);
    EXPECT_FALSE(m_dlg->AreChartsShown());
    EXPECT_EQ(RectOf(&m_dlg->GetResultTable()), m_dlg->GetWorkRect());
    EXPECT_FALSE(m_dlg->GetTAWnd(0)->IsWindowVisible());
    EXPECT_FALSE(m_dlg->GetTabCtrl()->IsWindowVisible());
    EXPECT_TRUE(m_dlg->GetSplitterRect().IsRectEmpty());
    EXPECT_FALSE(Button(ID_PTN_TOGGLE_CHARTS)->GetChecked());

    m_dlg->SendMessage(WM_COMMAND, ID_PTN_TOGGLE_CHARTS, 0);
    EXPECT_TRUE(m_dlg->GetTAWnd(0)->IsWindowVisible());
    EXPECT_TRUE(m_dlg->GetTabCtrl()->IsWindowVisible());
    EXPECT_EQ(RectOf(&m_dlg->GetResultTable()), table);
    EXPECT_EQ(m_dlg->GetSplitterRect(), bar);
}

// The flag is set on pane 0 while that is the one shown; finding it on pane 2 after the switch
// shows that the dialog hands it from the old pane to the new.
TEST_F(ResultDialog, TabChangeShowsThatPaneAndCarriesTheProfitFlag)
{
    m_dlg->GetTAWnd(0)->SetProfitRequested(1);
    m_dlg->GetTabCtrl()->SetCurSel(2, TRUE);
    EXPECT_EQ(m_dlg->GetCurrentTab(), 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_dlg->GetTAWnd(i)->IsWindowVisible() != FALSE, i == 2);
        EXPECT_EQ(m_dlg->GetTAWnd(i)->IsShownPane(), i == 2 ? 1 : 0);
    }
    EXPECT_EQ(m_dlg->GetTAWnd(2)->GetProfitRequested(), 1);
    // The tab already shown changes nothing.
    EXPECT_EQ(m_dlg->SendMessage(WM_PTN_TAB_CHANGED, IDC_PTN_RESULT_TABS, 0), 0);
    EXPECT_EQ(m_dlg->GetCurrentTab(), 2);
}

// Goes through the tab control's own mouse handling. GetItemRect answers in the strip's client
// coordinates, which its mouse messages expect, so nothing is converted.
TEST_F(ResultDialog, ClickOnATabShowsItsPane)
{
    CResultTabCtrl* pTabs = m_dlg->GetTabCtrl();
    CRect tab;
    ASSERT_TRUE(pTabs->GetItemRect(1, &tab));
    const CPoint pt = tab.CenterPoint();
    pTabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pTabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
    EXPECT_EQ(pTabs->GetCurSel(), 1);
    EXPECT_EQ(m_dlg->GetCurrentTab(), 1);
    EXPECT_TRUE(m_dlg->GetTAWnd(1)->IsWindowVisible());
    EXPECT_FALSE(m_dlg->GetTAWnd(0)->IsWindowVisible());
    // The pane shown takes the chart area.
    EXPECT_EQ(RectOf(m_dlg->GetTAWnd(1)).top, RectOf(pTabs).bottom);
}

// The first row has the focus as soon as the reply is shown, so the panes hold a match before any
// key is pressed. Hidden panes are updated as well. Symbol 600000.SH appears in the pane data as
// SH600000.
TEST_F(ResultDialog, FocusedRowShowsItsMatchInEveryChartPane)
{
    ShowResults();
    CPatternSrchRsltTable& table = m_dlg->GetResultTable();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(m_dlg->GetTAWnd(i)->GetModeData()->m_strName), "SH600000");
        EXPECT_NE(m_dlg->GetTAWnd(i)->GetStockKey(), nullptr);
    }
    table.GetReport().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(m_dlg->GetTAWnd(i)->GetModeData()->m_strName), "SZ000001") << i;

    // A search that finds nothing empties the panes.
    _tagPatternSearchKey key = Key(11, 11, "K", "CNA", "Cup");
    table.SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&key, 0);
    const std::string none = ReplyXml(11, "K", "CNA", {});
    // A reply without rows still returns 1: it is a valid result, not a failure.
    ASSERT_EQ(table.SendMessage(WM_PTN_CMD_RESULT, (WPARAM)none.c_str(), 0), 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_dlg->GetTAWnd(i)->GetModeData()->m_strName.IsEmpty());
        EXPECT_EQ(m_dlg->GetTAWnd(i)->GetStockKey(), nullptr);
    }
}

// The bar's top may move from two header heights below the top of the work area to 60 pixels above
// its bottom. Both moves aim beyond a limit and must be clamped.
TEST_F(ResultDialog, DraggedBarStopsAtTheLimitsAndEscPutsItBack)
{
    const CRect work = m_dlg->GetWorkRect();
    const CRect bar = m_dlg->GetSplitterRect();
    ASSERT_FALSE(bar.IsRectEmpty());
    Mouse(WM_LBUTTONDOWN, bar.CenterPoint());
    ASSERT_TRUE(m_dlg->IsDragging());
    const int headerHeight = m_dlg->GetResultTable().GetReport().GetPaintManager()->GetHeaderHeight();
    Mouse(WM_MOUSEMOVE, CPoint(10, work.top + 1), MK_LBUTTON);
    EXPECT_EQ(m_dlg->GetSplitterRect().top, work.top + 2 * headerHeight);
    Mouse(WM_MOUSEMOVE, CPoint(10, work.bottom - 1), MK_LBUTTON);
    EXPECT_EQ(m_dlg->GetSplitterRect().top, work.bottom - 60);
    m_dlg->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(m_dlg->IsDragging());
    EXPECT_EQ(m_dlg->GetSplitterRect(), bar);
    // Compared exactly on purpose: 0.5 has an exact binary form, and a cancelled drag must leave
    // the share as it was.
    EXPECT_EQ(m_dlg->GetChartShare(), 0.5);
    EXPECT_NE(m_dlg->GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ResultDialog, EnterKeepsTheBarWhereItWasDropped)
{
    const CRect bar = m_dlg->GetSplitterRect();
    Mouse(WM_LBUTTONDOWN, bar.CenterPoint());
    // The bar is 3 pixels high and grabbed at its centre, one below its top, hence the + 1. With a
    // top of 300 the grab is at 301, the mouse goes to 261 and the top lands on 260.
    Mouse(WM_MOUSEMOVE, CPoint(10, bar.top - 40 + 1), MK_LBUTTON);
    ASSERT_EQ(m_dlg->GetSplitterRect().top, bar.top - 40);
    m_dlg->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(m_dlg->IsDragging());
    const CRect moved = m_dlg->GetSplitterRect();
    EXPECT_EQ(moved.top, bar.top - 40);
    EXPECT_EQ(RectOf(&m_dlg->GetResultTable()).bottom, moved.top);
    EXPECT_EQ(RectOf(m_dlg->GetTabCtrl()).top, moved.bottom);
    EXPECT_GT(m_dlg->GetChartShare(), 0.5);
}

// The second drag must fall back to where the first one was committed, 30 pixels below the
// starting place, and not to the starting place itself.
TEST_F(ResultDialog, ButtonUpCommitsAndLostCaptureCancels)
{
    const CRect bar = m_dlg->GetSplitterRect();
    Mouse(WM_LBUTTONDOWN, bar.CenterPoint());
    Mouse(WM_MOUSEMOVE, CPoint(10, bar.top + 31), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(10, bar.top + 31));
    EXPECT_EQ(m_dlg->GetSplitterRect().top, bar.top + 30);

    const CRect now = m_dlg->GetSplitterRect();
    Mouse(WM_LBUTTONDOWN, now.CenterPoint());
    Mouse(WM_MOUSEMOVE, CPoint(10, now.top - 20), MK_LBUTTON);
    ::ReleaseCapture();
    // ReleaseCapture has already made Windows send WM_CAPTURECHANGED, so the drag is over and this
    // move must be ignored.
    Mouse(WM_MOUSEMOVE, CPoint(10, now.top - 50), MK_LBUTTON);
    EXPECT_FALSE(m_dlg->IsDragging());
    EXPECT_EQ(m_dlg->GetSplitterRect(), now);
}

// Each arrow key moves the bar 16 pixels. One step up gives centre.y - 16, two steps down from
// there give centre.y + 16; the further - 1 leads from the grab point to the bar's top.
TEST_F(ResultDialog, ArrowKeysMoveTheDraggedBarWithTheCursor)
{
    const CRect bar = m_dlg->GetSplitterRect();
    CPoint centre = bar.CenterPoint();
    CPoint screen = centre;
    m_dlg->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    Mouse(WM_LBUTTONDOWN, centre);
    m_dlg->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(m_dlg->GetSplitterRect().top, centre.y - 16 - 1);
    m_dlg->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_dlg->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(m_dlg->GetSplitterRect().top, centre.y + 16 - 1);
    // Moving the real cursor can queue mouse moves; once they are handled the bar must still be
    // where the keys put it.
    PumpMessages();
    EXPECT_EQ(m_dlg->GetSplitterRect().top, centre.y + 16 - 1);
    m_dlg->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(m_dlg->GetSplitterRect(), bar);
}

TEST_F(ResultDialog, DialogPaintsTheColourSetBackground)
{
    WindowPicture picture(m_dlg);
    CRect client;
    m_dlg->GetClientRect(&client);
    // The sampled pixel lies in the bar's rows, which neither the table above nor the tabs below
    // cover, so the dialog itself must have painted it.
    EXPECT_EQ(picture.Pixel(client.right - 2, m_dlg->GetSplitterRect().top + 1), colors::kBackground);
}

// The key has to be posted: a sent message would go straight to the report's window procedure and
// skip pre-translation. Mouse capture does not redirect the keyboard.
TEST_F(ResultDialog, KeysOfADragReachTheDialogWhereverTheFocusIs)
{
    const CRect bar = m_dlg->GetSplitterRect();
    Mouse(WM_LBUTTONDOWN, bar.CenterPoint());
    Mouse(WM_MOUSEMOVE, CPoint(10, bar.top - 30 + 1), MK_LBUTTON);
    ASSERT_TRUE(m_dlg->IsDragging());
    // The key goes to the report, as it would with the focus there; the
    // message loop's pre-translation hands it to the dragging dialog.
    m_dlg->GetResultTable().GetReport().PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages();
    EXPECT_FALSE(m_dlg->IsDragging());
    EXPECT_EQ(m_dlg->GetSplitterRect().top, bar.top - 30);
}

TEST_F(ResultDialog, FontChangeResizesTheTabStripAndTheRowFont)
{
    ShowResults();
    CXTPReportPaintManager* pm = m_dlg->GetResultTable().GetReport().GetPaintManager();
    LOGFONTA before = {};
    pm->GetTextFont()->GetLogFont(&before);
    const CRect tabs = RectOf(m_dlg->GetTabCtrl());

    // The size is set before the sinks are called, because OnFontChanged carries no value and they
    // have to fetch it.
    m_host.fontMgr.size = 24;
    for (IYPFontMgrEvent* sink : m_host.fontMgr.sinks)
        sink->OnFontChanged();
    const CRect bigger = RectOf(m_dlg->GetTabCtrl());
    EXPECT_GT(bigger.Height(), tabs.Height());
    EXPECT_GT(bigger.Width(), tabs.Width());
    // The strip still sits between the bar and the pane, the table above.
    EXPECT_EQ(bigger.bottom, RectOf(m_dlg->GetTAWnd(0)).top);
    EXPECT_EQ(m_dlg->GetSplitterRect().bottom, bigger.top);
    EXPECT_EQ(RectOf(&m_dlg->GetResultTable()).bottom, m_dlg->GetSplitterRect().top);
    LOGFONTA after = {};
    pm->GetTextFont()->GetLogFont(&after);
    // lfHeight is negative when it gives a character height, so magnitudes are compared.
    EXPECT_GT(abs(after.lfHeight), abs(before.lfHeight));
}

TEST_F(ResultDialog, ColourSetChangeRecoloursTheTabStrip)
{
    m_host.colorSet.colors[42] = RGB(9, 9, 142);
    m_main->Get()->OnColorSetChanged();
    EXPECT_EQ(m_dlg->GetTabCtrl()->GetStyleColor(1), RGB(9, 9, 142));
    EXPECT_EQ(m_dlg->GetTabCtrl()->GetStyleColor(3), colors::kTabOther);
}

// The connection state must be 0 before SetUp creates the main window, and the constructor runs
// early enough. The destructor runs after TearDown and puts back 2 for the tests that follow.
class ResultDialogStartedOffline : public ResultDialog {
protected:
    ResultDialogStartedOffline() { fakehost::TheBridge().connState = 0; }
    ~ResultDialogStartedOffline() override { fakehost::TheBridge().connState = 2; }
};

// No offline event is fired: the toolbar is disabled from the state found at creation, and a
// single online event enables it.
TEST_F(ResultDialogStartedOffline, ToolbarStaysDisabledUntilTheHostIsOnline)
{
    ASSERT_TRUE(m_main->Get()->m_bOffline);
    for (int id = ID_PTN_SEND_CHECKED; id <= ID_PTN_TOGGLE_CHARTS; ++id)
        EXPECT_FALSE(Button(id)->GetEnabled()) << id;
    EXPECT_FALSE(m_dlg->GetToolBar()->IsWindowEnabled());
    m_host.FireAppState(0, 1);
    EXPECT_TRUE(m_dlg->GetToolBar()->IsWindowEnabled());
    EXPECT_TRUE(Button(ID_PTN_TOGGLE_CHARTS)->GetEnabled());
}

// The parent here is not the main window, so the dialog has nothing to wire its table and panes
// to. GetTAWnd still returns objects, only without window handles.
TEST(ResultPaneWithoutMainWindow, ShowsTheDialogWithoutTableOrPanesAndDisabledCommands)
{
    shelltest::Recorder parent;
    parent.MoveWindow(0, 0, 600, 400);
    CObject* pObject = RUNTIME_CLASS(CPatternSearchResultWnd)->CreateObject();
    // The unique_ptr owns the object, so the class must not delete itself when its window is
    // destroyed.
    std::unique_ptr<CPatternSearchResultWnd> wnd(DYNAMIC_DOWNCAST(CPatternSearchResultWnd, pObject));
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 2026));
    CPatternSearchResultDlg& dlg = wnd->GetResultDlg();
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.GetMainDlg(), nullptr);
    EXPECT_EQ(dlg.GetResultTable().GetSafeHwnd(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.GetTAWnd(i)->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(dlg.GetSplitterRect().IsRectEmpty());
    dlg.GetToolBar()->OnUpdateCmdUI();
    for (int id = ID_PTN_SEND_CHECKED; id <= ID_PTN_TOGGLE_CHARTS; ++id)
        EXPECT_FALSE(dlg.GetToolBar()->GetControls()->FindControl(id)->GetEnabled()) << id;
    wnd->DestroyWindow();
}

TEST_F(ResultDialog, SearchPanelKnowsTheTableAndHandsItTheReply)
{
    CPatternGroupWnd* pGroup = m_main->Get()->GetPatternGroupWnd();
    ASSERT_NE(pGroup, nullptr);
    CPatternConfigWnd* pPanel = pGroup->GetConfigWnd();
    ASSERT_NE(pPanel, nullptr);
    CPatternSrchRsltTable& table = m_dlg->GetResultTable();
    EXPECT_EQ(pPanel->GetResultTable(), &table);

    _tagPatternSearchKey key = Key(11, 11, "K", "CNA", "Cup");
    table.SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&key, 0);
    const std::string xml = ReplyXml(11, "K", "CNA", {{"600519.SH", "20240105", "20240119", 0.85}});
    pPanel->SendMessage(WM_PTN_CMD_RESULT, (WPARAM)xml.c_str(), (LPARAM) "PatSearch");
    EXPECT_EQ(table.GetRecordCount(), 1);

    // The panel must drop its pointer when the table's window is destroyed, while the table object
    // still exists.
    table.DestroyWindow();
    EXPECT_EQ(pPanel->GetResultTable(), nullptr);
}
