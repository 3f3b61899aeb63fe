// A K-line pane following live quotes and the host's state, scrolled with its
// scroll bar (messages, keys, wheel), zoomed with its buttons and resized.
#include <gtest/gtest.h>

#include <FontRef.h>
#include <StockKey2.h>

#include "PaneTestSupport.h"
#include "PatProgressDlg.h"
#include "PatternMessages.h"
#include "TestSupport.h"
#include "resource.h"

using namespace panehost;
using namespace panetest;

namespace {

// The date of day bar i of DayBars(20200101, ...).
std::string DateOf(int i)
{
    // The test calendar has twelve months of 28 days, 336 bars a year. Bar 390 is one year and 54
    // days on: month 1 + 54 / 28 = 2, day 1 + 54 % 28 = 27, so "20210227".
    const int year = 2020 + i / (12 * 28);
    const int rest = i % (12 * 28);
    char text[16];
    snprintf(text, sizeof text, "%04d%02d%02d", year, 1 + rest / 28, 1 + rest % 28);
    return text;
}

// Each test gets a fresh market and a pane showing a match on bars 390 to 395 of the 400 day bars,
// so the view starts at the newest bars. The helpers change the market or send the pane its
// messages, and the tests read the result back from the pane and its scroll bar.
class LivePane : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpMarket();
        panes.reset(new Panes(host));
        // A failed ASSERT here keeps the test body from running, so the tests can rely on a loaded
        // chart.
        ASSERT_EQ(panes->ShowMatch("600200.SH", 11, DateOf(390), DateOf(395)), 1);
    }
    void TearDown() override { panes.reset(); }

    CTAWnd& K() { return panes->KPane(); }
    Symbol& Many() { return *FindSymbol("600200.SH"); }
    int Visible() { return K().GetCanvasMgr().GetVisibleCount(); }
    // Adds the bar to the market alone; the pane's count changes once an update makes it load
    // again. The last bar is copied first because push_back may move the vector's storage. Adding
    // 1 to the date works while the month lasts: bar 399 is 20210308, and the longest run here
    // adds twelve bars, up to 20210320.
    void AddBar()
    {
        HostBar b = Many().bars[11].back();
        b.date += 1;
        Many().bars[11].push_back(b);
    }
    // SendMessage returns after the pane has handled the update, so a test can check the view on
    // the next line.
    LRESULT Update(int code, const char* symbol)
    {
        return K().SendMessage(WM_PTN_QUOTE_UPDATE, (WPARAM)code, (LPARAM)symbol);
    }
    // Sends what a scroll bar control sends its parent, with the control's handle in lParam. The
    // position travels in the high 16 bits of wParam and matters for the two thumb codes.
    void Scroll(UINT code, int pos = 0)
    {
        K().SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)K().GetScrollBar().GetSafeHwnd());
    }
    // SB_CTL asks for the values of the control itself, not of a scroll bar in the window's frame.
    // GetScrollInfo needs the structure size and the mask filled in beforehand.
    SCROLLINFO Info()
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL};
        ::GetScrollInfo(K().GetScrollBar().GetSafeHwnd(), SB_CTL, &si);
        return si;
    }
    // GetWindowRect answers in screen coordinates. Converted to the pane's client area, the
    // rectangle can be compared with the layout and does not change when the pane itself moves.
    CRect ChildRect(UINT id)
    {
        CRect r;
        HWND h = ::GetDlgItem(K().GetSafeHwnd(), id);
        ::GetWindowRect(h, &r);
        K().ScreenToClient(&r);
        return r;
    }

    // Must stay declared before the panes, which are built on it: members are destroyed in reverse
    // order.
    App host;
    std::unique_ptr<Panes> panes;
};

} // namespace

TEST_F(LivePane, AMatchNearTheNewestBarsShowsTheNewestBars)
{
    ASSERT_GT(Visible(), 20);
    // The slots are the bars plus an empty margin on the right, so the last slot in view lies past
    // the newest bar by that margin.
    EXPECT_EQ(K().GetTotalSlots(), 400 + K().GetCanvasMgr().GetRightMargin());
    EXPECT_EQ(K().GetSlots().last, K().GetTotalSlots() - 1);
    EXPECT_EQ(K().GetSlots().first, K().GetTotalSlots() - Visible());
    const SCROLLINFO si = Info();
    EXPECT_EQ(si.nMin, 0);
    // nMax is inclusive, and Windows lets the thumb go up to nMax - nPage + 1. With 410 slots and
    // 60 visible that is 409 - 60 + 1 = 350, the first slot of the newest view.
    EXPECT_EQ(si.nMax, K().GetTotalSlots() - 1);
    EXPECT_EQ((int)si.nPage, Visible());
    EXPECT_EQ(si.nPos, K().GetSlots().first);
    EXPECT_EQ(K().GetCanvasMgr().GetLastBar(), K().GetSlots().last);
}

TEST_F(LivePane, AnOldMatchIsBroughtIntoView)
{
    ASSERT_EQ(panes->ShowMatch("600200.SH", 11, DateOf(10), DateOf(15)), 1);
    // The match is far from the newest bars, so the view starts at its first bar instead of ending
    // at the last slot.
    EXPECT_EQ(K().GetSlots().first, 10);
    EXPECT_EQ(K().GetSlots().last, 10 + Visible() - 1);
}

// Every kind of update follows new bars while the view shows the newest one
// and leaves a view the user scrolled back where it is.
TEST_F(LivePane, UpdatesFollowTheNewestBarsOnlyWhileTheyAreShown)
{
    // The lower-case "600200.sh" checks that case does not matter; the refresh of everything
    // carries no symbol.
    const struct {
        int code;
        const char* symbol;
    } updates[] = {
        {PTN_QU_TICK, "600200.SH"},    {PTN_QU_QUOTE, "600200.sh"}, {PTN_QU_MINDATA, "600200.SH"},
        {PTN_QU_SUNRISE, "600200.SH"}, {PTN_QU_HISTDATA, "600200.SH"}, {PTN_QU_ALL, nullptr},
    };
    for (const auto& u : updates) {
        SCOPED_TRACE(u.code);
        // Showing the match again brings the view back to the newest bars, which the round before
        // had scrolled away from.
        ASSERT_EQ(panes->ShowMatch("600200.SH", 11, DateOf(390), DateOf(395)), 1);
        // Read anew in each round, because the bars added by earlier rounds stay in the market.
        const int bars = K().GetBarCount();
        AddBar();
        EXPECT_EQ(Update(u.code, u.symbol), 1);
        EXPECT_EQ(K().GetBarCount(), bars + 1);
        // One more bar means one more slot, so a view that still ends at the last slot has moved
        // along by one.
        EXPECT_EQ(K().GetSlots().last, K().GetTotalSlots() - 1);

        Scroll(SB_PAGELEFT);
        const TASlotRange back = K().GetSlots();
        AddBar();
        Update(u.code, u.symbol);
        EXPECT_EQ(K().GetBarCount(), bars + 2);
        EXPECT_EQ(K().GetSlots().first, back.first);
        EXPECT_EQ(K().GetSlots().last, back.last);
        EXPECT_EQ(Info().nPos, back.first);
    }
}

// A match shown away from the newest bars stays in view while quotes come in,
// and a view the user zoomed stays as the zoom left it.
TEST_F(LivePane, UpdatesKeepAnOldMatchAndAZoomedViewWhereTheyAre)
{
    ASSERT_EQ(panes->ShowMatch("600200.SH", 11, DateOf(100), DateOf(105)), 1);
    const TASlotRange shown = K().GetSlots();
    ASSERT_EQ(shown.first, 100);
    for (int code : {PTN_QU_TICK, PTN_QU_QUOTE, PTN_QU_MINDATA}) {
        AddBar();
        Update(code, "600200.SH");
        EXPECT_EQ(K().GetSlots().first, shown.first) << code;
        EXPECT_EQ(K().GetSlots().last, shown.last) << code;
    }
    // Zoomed in until the match has left the view on the left.
    for (int i = 0; i < 6; ++i)
        K().SendMessage(WM_COMMAND, ID_TA_ZOOM_IN, 0);
    const TASlotRange zoomed = K().GetSlots();
    // The match ends at bar 105, so it is now out of view. An update that brought it back would
    // move the first slot and fail the checks below.
    ASSERT_GT(zoomed.first, 105);
    for (int code : {PTN_QU_TICK, PTN_QU_QUOTE}) {
        AddBar();
        Update(code, "600200.SH");
        EXPECT_EQ(K().GetSlots().first, zoomed.first) << code;
        EXPECT_EQ(K().GetSlots().last, zoomed.last) << code;
    }
}

// 15-minute bars: wherever the view stands, the time axis keeps at least a
// space between two labels, so that no two read as one ("13:3010").
TEST_F(LivePane, IntradayTimeLabelsKeepASpaceBetweenThem)
{
    const long times[] = {94500,  100000, 101500, 103000, 104500, 110000, 111500, 113000,
                          131500, 133000, 134500, 140000, 141500, 143000, 144500, 150000};
    std::vector<HostBar> bars;
    long close = 1000;
    // Twelve days of sixteen bars, 192 in all; the days can be counted as plain integers because
    // they stay within one month. A braced list is evaluated left to right, so the first bar gets
    // 1000, 1005, 995 and then 1001, and the next one starts from 1001.
    for (long day = 20241202; day <= 20241213; ++day)
        for (long time : times)
            bars.push_back(HostBar{day, time, close, close + 5, close - 5, ++close, 100});
    // Index 4 is the frequency passed to ShowMatch below. The bars have to be in place before that
    // call loads them.
    FindSymbol("600100.SH")->bars[4] = bars;
    // Measured in the chart's own smaller font, so the required gap follows the font size.
    const int space = K().GetCanvasMgr().GetSmallerChartFont()->CalcTextSize(nullptr, " ").cx;
    ASSERT_GT(space, 0);
    int pairs = 0;
    for (int width : {640, 800, 1000}) {
        panes->Resize(width, 420);
        ASSERT_EQ(panes->ShowMatch("600100.SH", 4, "20241212-100000", "20241212-110000"), 1);
        // The scroll is in the loop's last part, so step 0 checks the view as first shown. Sixteen
        // steps of one bar shift the labels through a whole day of bars.
        for (int step = 0; step < 16; ++step, Scroll(SB_LINELEFT)) {
            const auto& labels = K().GetCanvasMgr().GetTimeLine().GetLabels();
            ASSERT_GT(labels.GetSize(), 3);
            for (INT_PTR i = 1; i < labels.GetSize(); ++i, ++pairs)
                EXPECT_GE(labels[i].rect.left - labels[i - 1].rect.right, space)
                    << width << " " << step << ": " << (LPCSTR)labels[i - 1].text << " | " << (LPCSTR)labels[i].text;
        }
    }
    // Guards against a loop that compared nothing. Four labels or more give at least three pairs a
    // view, and 3 widths by 16 steps make at least 144.
    EXPECT_GT(pairs, 100);
}

TEST_F(LivePane, UpdatesForOtherSymbolsAreIgnored)
{
    const long loads = TheMarket().loadCalls;
    Update(PTN_QU_TICK, "000150.SZ");
    Update(PTN_QU_TICK, nullptr);
    Update(PTN_QU_ALL, "600200.SH"); // a refresh of everything names no symbol
    EXPECT_EQ(TheMarket().loadCalls, loads);
    // The one update here that must load. It shows that the count stood still above because those
    // updates were ignored, not because loads go uncounted.
    Update(PTN_QU_ALL, nullptr);
    EXPECT_EQ(TheMarket().loadCalls, loads + 1);
}

TEST_F(LivePane, ThePaneKnowsItsSymbolByEitherCode)
{
    // The result table names symbols by the pattern service's code; the relay
    // by the host's.
    ASSERT_EQ(panes->ShowMatch("SH600100", 11, "20240210", "20240215"), 1);
    const long loads = TheMarket().loadCalls;
    Update(PTN_QU_MINDATA, "600100.SH");
    EXPECT_EQ(TheMarket().loadCalls, loads + 1);
    Update(PTN_QU_MINDATA, "sh600100");
    EXPECT_EQ(TheMarket().loadCalls, loads + 2);
}

TEST_F(LivePane, TheRelayBringsTicksOfTheShownSymbol)
{
    // Drops the messages received during the set-up, so that the counts below belong to the ticks.
    panes->KPane().received.clear();
    VXService::RTDataArgs tick = {20210310, 100000, 1600, 1, 1};
    AddBar();
    panes->Main()->OnSymbolTick("600200.SH", &tick, 1);
    EXPECT_EQ(K().GetBarCount(), 401);
    EXPECT_EQ(panes->KPane().Count(WM_PTN_QUOTE_UPDATE), 1);
    panes->Main()->OnSymbolTick("600100.SH", &tick, 1); // not in the pool
    EXPECT_EQ(panes->KPane().Count(WM_PTN_QUOTE_UPDATE), 1);
}

TEST_F(LivePane, BackOnlineTheViewMovesToTheNewestBars)
{
    Scroll(SB_PAGELEFT);
    const TASlotRange back = K().GetSlots();
    host.FireAppState(1, 1);
    EXPECT_TRUE(panes->Main()->m_bOffline);
    EXPECT_EQ(K().GetSlots().first, back.first);
    EXPECT_GE(panes->KPane().Count(WM_PTN_APP_STATE), 1);
    // Unlike a quote update, coming back online moves the view even though the user had scrolled
    // it back.
    host.FireAppState(0, 1);
    EXPECT_EQ(K().GetSlots().last, K().GetTotalSlots() - 1);
    EXPECT_EQ(K().GetSlots().first, K().GetTotalSlots() - Visible());
}

TEST_F(LivePane, ScrollCodesMoveTheView)
{
    const int v = Visible();
    // A page is one slot less than the view, so one slot stays visible as a landmark: with 60
    // visible, a page right from 100 to 159 starts at 159. SB_LEFT and SB_RIGHT move by one slot,
    // not to the ends.
    const struct {
        UINT code;
        int step;
    } cases[] = {
        {SB_LINELEFT, -1}, {SB_LINERIGHT, 1}, {SB_LEFT, -1}, {SB_RIGHT, 1},
        {SB_PAGELEFT, 1 - v}, {SB_PAGERIGHT, v - 1}, {SB_ENDSCROLL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Scroll(SB_THUMBPOSITION, 100);
        ASSERT_EQ(K().GetSlots().first, 100);
        Scroll(c.code);
        EXPECT_EQ(K().GetSlots().first, 100 + c.step);
        EXPECT_EQ(K().GetSlots().last, 100 + c.step + v - 1);
        EXPECT_EQ(Info().nPos, 100 + c.step);
        EXPECT_FALSE(K().IsFollowing());
    }
    Scroll(SB_THUMBTRACK, 150);
    EXPECT_EQ(K().GetSlots().first, 150);
    // Past either end the view stops there.
    Scroll(SB_THUMBTRACK, 5000);
    EXPECT_EQ(K().GetSlots().last, K().GetTotalSlots() - 1);
    Scroll(SB_THUMBPOSITION, 0);
    Scroll(SB_LINELEFT);
    EXPECT_EQ(K().GetSlots().first, 0);
}

TEST_F(LivePane, KeysAndTheWheelOnTheScrollBarScroll)
{
    CWnd& bar = K().GetScrollBar();
    Scroll(SB_THUMBPOSITION, 100);
    const int v = Visible();
    // Each key starts from where the one before left the view. Home and End move by one slot, like
    // SB_LEFT and SB_RIGHT.
    const struct {
        UINT key;
        int first;
    } keys[] = {{VK_RIGHT, 101}, {VK_LEFT, 100}, {VK_NEXT, 100 + v - 1}, {VK_PRIOR, 100}, {VK_HOME, 99},
                {VK_END, 100}};
    for (const auto& k : keys) {
        bar.SendMessage(WM_KEYDOWN, k.key, 1);
        // The release, with the bits of a real key-up set, must not move the view a second time.
        bar.SendMessage(WM_KEYUP, k.key, 0xC0000001);
        EXPECT_EQ(K().GetSlots().first, k.first) << k.key;
    }
    // The casts apply to -2 alone: 65534 * 120 leaves 65296 in the low 16 bits, which read as a
    // short is -240. Two notches towards the user move the view two slots right.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-2 * WHEEL_DELTA), 0);
    EXPECT_EQ(K().GetSlots().first, 102);
    // Half a notch is kept but does not scroll yet; the second half completes the notch and moves
    // one slot left.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_EQ(K().GetSlots().first, 102);
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_EQ(K().GetSlots().first, 101);
}

TEST_F(LivePane, FewerSlotsThanFitDisableTheScrollBar)
{
    ASSERT_EQ(panes->ShowMatch("000150.SZ", 11, "20240210", "20240215"), 1);
    const int total = K().GetTotalSlots();
    ASSERT_EQ(total, 30 + K().GetCanvasMgr().GetRightMargin());
    ASSERT_LT(total, Visible());
    const SCROLLINFO si = Info();
    EXPECT_EQ(si.nMax, total - 1);
    // The page is the whole range here, not the larger number of slots that would fit. The thumb
    // then has position 0 and nowhere else to go, which is when Windows disables the bar.
    EXPECT_EQ((int)si.nPage, total);
    EXPECT_EQ(si.nPos, 0);
    SCROLLBARINFO sbi = {sizeof(sbi)};
    ASSERT_TRUE(::GetScrollBarInfo(K().GetScrollBar().GetSafeHwnd(), OBJID_CLIENT, &sbi));
    EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(LivePane, ZoomButtonsStepTheBarWidthAndKeepTheNewestBar)
{
    CZoomStatusMgr& zoom = K().GetModeData()->m_chartParam.m_zoom;
    const int before = Visible();
    const int last = K().GetSlots().last;
    ASSERT_EQ(zoom.GetZoomWidth(), 8);
    ::SendMessageA(::GetDlgItem(K().GetSafeHwnd(), ID_TA_ZOOM_IN), BM_CLICK, 0, 0);
    // The width goes from 8 to 10, then twice down to 6, and reset returns it to 8. Wider bars
    // mean fewer in view, taken off at the left since the last slot stays.
    EXPECT_EQ(zoom.GetZoomWidth(), 10);
    EXPECT_LT(Visible(), before);
    EXPECT_EQ(K().GetSlots().last, last);
    EXPECT_EQ((int)Info().nPage, Visible());
    ::SendMessageA(::GetDlgItem(K().GetSafeHwnd(), ID_TA_ZOOM_OUT), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(K().GetSafeHwnd(), ID_TA_ZOOM_OUT), BM_CLICK, 0, 0);
    EXPECT_EQ(zoom.GetZoomWidth(), 6);
    EXPECT_GT(Visible(), before);
    ::SendMessageA(::GetDlgItem(K().GetSafeHwnd(), ID_TA_ZOOM_RESET), BM_CLICK, 0, 0);
    EXPECT_EQ(zoom.GetZoomWidth(), 8);
    EXPECT_EQ(Visible(), before);
}

TEST_F(LivePane, AZoomThatKeepsTheWidthChangesNothing)
{
    CZoomStatusMgr& zoom = K().GetModeData()->m_chartParam.m_zoom;
    // Sets the widest level behind the pane's back, so the pane must be laid out again. Resizing
    // to a size it already has need not cause a WM_SIZE, hence the message sent by hand below.
    zoom.SetIndex(CZoomStatusMgr::LEVEL_COUNT - 1);
    panes->Resize(800, 420);
    K().SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 420));
    Scroll(SB_THUMBPOSITION, 100);
    const SCROLLINFO before = Info();
    const int visible = Visible();
    K().SendMessage(WM_COMMAND, ID_TA_ZOOM_IN, 0);
    const SCROLLINFO after = Info();
    EXPECT_EQ(Visible(), visible);
    EXPECT_EQ(after.nPos, before.nPos);
    EXPECT_EQ(after.nPage, before.nPage);
    EXPECT_EQ(after.nMax, before.nMax);
    EXPECT_EQ(zoom.GetZoomWidth(), 54);
}

TEST_F(LivePane, LayoutFollowsTheOwnersFontHeight)
{
    LOGFONTA lf = {};
    HFONT font = (HFONT)panes->Main()->SendMessage(WM_GETFONT);
    ASSERT_TRUE(font && ::GetObjectA(font, sizeof(lf), &lf));
    // lfHeight is negative when it gives the character height, so the sign is dropped.
    const int h = std::abs((int)lf.lfHeight);
    CRect client;
    K().GetClientRect(&client);
    CRect r = client;
    r.DeflateRect(1, 1);
    // The bottom row is one font height tall: three square buttons at the right, the scroll bar in
    // the rest. With h = 12 in an 800 by 420 client area, the bar runs from 1 to 763 and the
    // buttons start at 763, 775 and 787.
    EXPECT_EQ(ChildRect(IDC_TA_HSCROLL), CRect(r.left, r.bottom - h, r.right - 3 * h, r.bottom));
    EXPECT_EQ(ChildRect(ID_TA_ZOOM_OUT), CRect(r.right - 3 * h, r.bottom - h, r.right - 2 * h, r.bottom));
    EXPECT_EQ(ChildRect(ID_TA_ZOOM_IN), CRect(r.right - 2 * h, r.bottom - h, r.right - h, r.bottom));
    EXPECT_EQ(ChildRect(ID_TA_ZOOM_RESET), CRect(r.right - h, r.bottom - h, r.right, r.bottom));
    // The permanent map holds the object the pane created for the button. FromHandle could return
    // a temporary plain CWnd, and the cast would fail.
    CTQIconButton* zoomIn = DYNAMIC_DOWNCAST(CTQIconButton, CWnd::FromHandlePermanent(
                                                                ::GetDlgItem(K().GetSafeHwnd(), ID_TA_ZOOM_IN)));
    ASSERT_NE(zoomIn, nullptr);
    EXPECT_EQ(zoomIn->GetImageSize(), CSize(h, h));

    // The title bar takes the top; the chart what lies between.
    const CRect title = ChildRect(IDC_TA_TITLE);
    EXPECT_EQ(title.left, r.left + 1);
    EXPECT_EQ(title.top, r.top + 1);
    EXPECT_GT(title.Height(), 10);
    const RECT chart = K().GetCanvasMgr().GetRect();
    EXPECT_EQ(chart.top, title.bottom + 2);
    EXPECT_EQ(chart.bottom, r.bottom - h - 2);
    EXPECT_EQ(chart.left, r.left + 1);
    EXPECT_EQ(chart.right, r.right - 1);

    // The busy dialog waits over the middle of the pane.
    CRect pane, busy;
    K().GetWindowRect(&pane);
    K().GetProgressDlg()->GetWindowRect(&busy);
    // Half the pane's width and a quarter of its height: over a pane of 800 by 400 at the origin,
    // the dialog covers 200 to 600 across and 100 to 200 down.
    EXPECT_EQ(busy.left, pane.left + pane.Width() / 4);
    EXPECT_EQ(busy.top, pane.top + pane.Height() / 4);
    EXPECT_EQ(busy.right, pane.right - pane.Width() / 4);
    EXPECT_EQ(busy.bottom, pane.bottom - pane.Height() / 2);
}

TEST_F(LivePane, MinimisedOrTinySizesLeaveTheLayout)
{
    const CRect bar = ChildRect(IDC_TA_HSCROLL);
    K().SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(ChildRect(IDC_TA_HSCROLL), bar);
    // Two pixels leave nothing inside the one-pixel border, so the children keep their places; a
    // pane without width does the same below.
    K().SetWindowPos(nullptr, 0, 0, 2, 2, SWP_NOZORDER);
    EXPECT_EQ(ChildRect(IDC_TA_HSCROLL), bar);
    K().SetWindowPos(nullptr, 0, 0, 0, 300, SWP_NOZORDER);
    EXPECT_EQ(ChildRect(IDC_TA_HSCROLL), bar);
}

TEST_F(LivePane, ColourAndFontChanges)
{
    EXPECT_EQ(K().SendMessage(WM_PTN_COLORSET_CHANGED), 1);
    EXPECT_EQ(K().GetScrollBar().GetTrackColor(), ColorOf(20));

    const int titleHeight = ChildRect(IDC_TA_TITLE).Height();
    host.fontMgr.size = 18;
    EXPECT_EQ(K().SendMessage(WM_PTN_FONT_CHANGED), 1);
    EXPECT_EQ(K().GetModeData()->m_fontHelper.GetFontSize(), 18);
    EXPECT_GT(ChildRect(IDC_TA_TITLE).Height(), titleHeight);

    // Without the host's font manager the pane keeps its font.
    host.withFontMgr = false;
    host.fontMgr.size = 9;
    EXPECT_EQ(K().SendMessage(WM_PTN_FONT_CHANGED), 1);
    EXPECT_EQ(K().GetModeData()->m_fontHelper.GetFontSize(), 18);

    // Being shown takes the host's size again.
    host.withFontMgr = true;
    // Hidden first, because showing a window that is already visible sends no WM_SHOWWINDOW. No
    // font message is sent this time, so the new size comes from being shown.
    K().ShowWindow(SW_HIDE);
    K().ShowWindow(SW_SHOW);
    EXPECT_EQ(K().GetModeData()->m_fontHelper.GetFontSize(), 9);
}
