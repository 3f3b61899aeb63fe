// Real chart panes driven as the result table drives them: creation, a match
// of a symbol and period, clearing, the "PatProfit" request and its reply.
#include <gtest/gtest.h>

#include <StockKey2.h>

#include "PaneTestSupport.h"
#include "PatCmdSvcMgr.h"
#include "PatProgressDlg.h"
#include "PatternMessages.h"
#include "TAMainChartCanvas.h"
#include "TestSupport.h"
#include "TqVarnelApp.h"
#include "resource.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace panehost;
using namespace panetest;

namespace {

// GoogleTest builds a new fixture object for each test, so the host and the panes start afresh,
// while the market and the key pool are reached through global accessors and outlive a test. A
// test drives the panes with ShowMatch, Clear or window messages, then reads the outcome from the
// pane, the pool's reference counts or the tasks the host recorded. The host is declared before
// the panes because they are built on it and must go first.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The market is one static object for the whole process, so its data is put in place
        // before the panes exist and can ask for it.
        SetUpMarket();
        panes.reset(new Panes(host));
    }
    // The panes are dropped here, while the host they refer to is still alive. References from K()
    // or Client() are dead after this.
    void TearDown() override { panes.reset(); }

    CTAWnd& K() { return panes->KPane(); }
    CPatCmdSvcMgr& Client() { return *panes->Main()->m_pCmdSvcMgr; }
    CStockkeyPoolMgr2& Pool() { return *GetStockKeyPoolMgr(); }
    // Lists the requests in the order they were created. Cancelled and released tasks stay in the
    // list, so index 0 is the first request of the test even after a second one replaced it.
    std::vector<Task*> ProfitTasks() { return host.cmdService.Tasks("PatProfit"); }
    // The windows registered for "PatProfit" replies.
    std::vector<HWND> ProfitListeners()
    {
        // A window registered twice would appear twice here, so comparing the whole vector also
        // catches duplicate registrations.
        std::vector<HWND> found;
        for (int i = 0; i < Client().GetListenerCount(); ++i)
            if (Client().GetListenerCommand(i).CompareNoCase("PatProfit") == 0)
                found.push_back(Client().GetListenerWnd(i));
        return found;
    }
    // The pane's windows that a tool tip names, by tool window.
    std::string TipOf(CWnd& tool);

    App host;
    std::unique_ptr<Panes> panes;
};

struct TipQuery {
    TOOLINFOA ti;
    char text[80];
};

// Called by EnumThreadWindows for each top-level window of the thread. It returns TRUE throughout
// so that the search goes on, and the check on text[0] makes the first tool tip that knows the
// tool win: later ones are not asked once the text is filled.
BOOL CALLBACK AskTip(HWND h, LPARAM l)
{
    TipQuery* f = (TipQuery*)l;
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && !f->text[0]) {
        f->ti.lpszText = f->text;
        ::SendMessageA(h, TTM_GETTEXTA, sizeof f->text, (LPARAM)&f->ti);
    }
    return TRUE;
}

// The text that a tool tip of this thread gives the tool.
std::string PaneTest::TipOf(CWnd& tool)
{
    TipQuery find = {};
    // Older versions of the common controls reject a tool structure whose size counts its last
    // member, so the shorter V2 size is given.
    find.ti.cbSize = TTTOOLINFOA_V2_SIZE;
    find.ti.hwnd = K().GetSafeHwnd();
    // With this flag uId holds the tool's window handle instead of a number. The pair of hwnd and
    // uId identifies the tool, so hwnd must be the pane that registered it.
    find.ti.uFlags = TTF_IDISHWND;
    find.ti.uId = (UINT_PTR)tool.GetSafeHwnd();
    ::EnumThreadWindows(::GetCurrentThreadId(), AskTip, (LPARAM)&find);
    // The structure was zeroed at the start, so this is an empty string when no tool tip knows the
    // tool.
    return find.text;
}

// Returns null both when the pane has no child with this ID and when the child is not an icon
// button. FromHandlePermanent finds just the objects attached to a window for good; it never makes
// a temporary CWnd, whose class would say nothing.
CTQIconButton* Button(CTAWnd& pane, UINT id)
{
    return DYNAMIC_DOWNCAST(CTQIconButton, CWnd::FromHandlePermanent(::GetDlgItem(pane.GetSafeHwnd(), id)));
}

} // namespace

// Creation and destruction ---------------------------------------------------

TEST_F(PaneTest, CreationMakesTheTitleBarScrollBarZoomButtonsAndBusyDialog)
{
    // The lookup goes through the child ID, not through GetTitleWnd, so it proves that a real
    // title window with that ID hangs under the pane.
    CWnd* title = CWnd::FromHandlePermanent(::GetDlgItem(K().GetSafeHwnd(), IDC_TA_TITLE));
    ASSERT_TRUE(title && title->IsKindOf(RUNTIME_CLASS(CTAQuoteTitleWnd)));
    CTAQuoteTitleWnd& bar = K().GetTitleWnd();
    const UINT items[] = {2, 47, 48, 51, 78};
    ASSERT_EQ(bar.m_items.GetSize(), 5);
    ASSERT_EQ(bar.m_items2.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.m_items[i], items[i]);
        EXPECT_EQ(bar.m_items2[i], items[i]);
    }
    EXPECT_EQ(bar.m_pFormatHelper, host.marketData.GetFormatHelper());

    EXPECT_EQ(::GetDlgItem(K().GetSafeHwnd(), IDC_TA_HSCROLL), K().GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(K().GetScrollBar().GetColorSetId(), 1);
    const struct {
        UINT id;
        UINT tip;
    } buttons[] = {{ID_TA_ZOOM_IN, IDS_TA_ZOOM_IN_TIP}, {ID_TA_ZOOM_OUT, IDS_TA_ZOOM_OUT_TIP},
                   {ID_TA_ZOOM_RESET, IDS_TA_ZOOM_RESET_TIP}};
    for (const auto& b : buttons) {
        CTQIconButton* button = Button(K(), b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_TRUE(button->HasImage());
        EXPECT_EQ(TipOf(*button), Text(b.tip));
    }

    // FindListener needs somewhere to write a position, but the tests here look at its return
    // value alone.
    int index = -1;
    EXPECT_TRUE(panes->Main()->m_vxSvcMgr.FindListener(K().GetSafeHwnd(), index));
    ASSERT_NE(K().GetProgressDlg(), nullptr);
    EXPECT_FALSE(K().GetProgressDlg()->IsWindowVisible());
    EXPECT_EQ(K().SendMessage(WM_PTN_TAWND_PING), 1);
    EXPECT_EQ(K().GetMinHeight(), 60);
}

// A plain TEST, because the fixture would already have made working panes. A creation that fails
// must leave neither a window nor an entry in the relay, which is why the listener count is taken
// before the attempt and compared after it.
TEST(PaneCreation, NeedsTheRelayAndInitialisedModeData)
{
    SetUpMarket();
    App host;
    Panes panes(host, 600, 300, false);
    const int listeners = panes.Main()->m_vxSvcMgr.GetListenerCount();
    EXPECT_FALSE(panes.CreatePane(0, false));
    EXPECT_EQ(panes.KPane().GetSafeHwnd(), nullptr);
    EXPECT_EQ(panes.Main()->m_vxSvcMgr.GetListenerCount(), listeners);

    CTAWnd pane;
    // Either missing pointer makes the call return 0. The same pane then accepts the full pair, so
    // a refused call must not leave it half initialised.
    EXPECT_EQ(pane.InitModeData(nullptr, panes.Main()->GetColorSetProxy()), 0);
    EXPECT_EQ(pane.InitModeData(panes.Main()->GetFontMgr(), nullptr), 0);
    EXPECT_EQ(pane.InitModeData(panes.Main()->GetFontMgr(), panes.Main()->GetColorSetProxy()), 1);
}

TEST_F(PaneTest, DestroyedPaneLeavesTheRelayTheReplyListAndThePool)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    // The symbol is counted once for each of the four panes. Destroying the K-line pane must give
    // back exactly its own share, which leaves 3.
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 4);
    // The handle is kept because the pane no longer has one after DestroyWindow, and the two
    // listener lists are searched by handle.
    HWND hPane = K().GetSafeHwnd();
    int index = -1;
    ASSERT_TRUE(Client().FindListener(hPane, index));
    K().DestroyWindow();
    EXPECT_FALSE(panes->Main()->m_vxSvcMgr.FindListener(hPane, index));
    EXPECT_FALSE(Client().FindListener(hPane, index));
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 3);
}

TEST_F(PaneTest, APaneDeletedWithItsWindowUpGivesBackWhatItHolds)
{
    // This pane stands apart from the four in the fixture. Its owner, relay, host and mode data
    // are set before Create, the order that lets it register itself while its window is made.
    CTAWnd* pane = new CTAWnd;
    pane->SetOwner(panes->Main());
    pane->SetVXSvcMgr(&panes->Main()->m_vxSvcMgr);
    pane->SetHostApp(&host);
    ASSERT_TRUE(pane->InitModeData(panes->Main()->GetFontMgr(), panes->Main()->GetColorSetProxy()));
    ASSERT_TRUE(pane->Create(&panes->Parent(), IDC_PTN_TAWND_FIRST + 7));
    _tagTAShowMatch match;
    match.m_nFreqType = 11;
    match.m_strStart = "20240210";
    match.m_strEnd = "20240215";
    ASSERT_EQ(pane->SendMessage(WM_PTN_SHOW_MATCH, (WPARAM) "000150.SZ", (LPARAM)&match), 1);
    // The message went straight to this pane, not to the four through ShowMatch, so the pool
    // counts 1 instead of 4.
    ASSERT_EQ(Pool().GetRefCount("000150.SZ"), 1);
    HWND hPane = pane->GetSafeHwnd();
    // There is no DestroyWindow before this: the destructor itself has to take down the window,
    // the pool reference and both registrations. A handle left in either list would later receive
    // messages for a dead window.
    delete pane;
    EXPECT_FALSE(::IsWindow(hPane));
    EXPECT_EQ(Pool().GetRefCount("000150.SZ"), 0);
    int index = -1;
    EXPECT_FALSE(panes->Main()->m_vxSvcMgr.FindListener(hPane, index));
    EXPECT_FALSE(Client().FindListener(hPane, index));
}

// Matches ----------------------------------------------------------------------

TEST_F(PaneTest, AMatchLoadsTheSymbolsBarsAtItsFrequency)
{
    // The test host answers questions about live bars for frequencies listed in liveBars and
    // refuses the others, so GetKData(12) below depends on this entry.
    TheMarket().symbols.front().liveBars[12] = {20240301, 20240229};
    ASSERT_EQ(panes->ShowMatch("600100.SH", 12, "20200110", "20200120"), 1);
    EXPECT_EQ(K().GetBarCount(), 20);
    EXPECT_EQ(K().GetModeData()->m_chartParam.m_nFreqType, 12);
    EXPECT_STREQ(K().GetModeData()->m_strName, "600100.SH");
    ASSERT_NE(K().GetStockKey(), nullptr);
    EXPECT_EQ(K().GetTitleWnd().m_pStockKey, K().GetStockKey());
    EXPECT_STREQ(K().GetStartDate(), "20200110");
    EXPECT_STREQ(K().GetEndDate(), "20200120");
    EXPECT_STREQ(K().GetPatternCaption(), "Head");
    EXPECT_EQ(K().GetLoaderValue(), 12.5);
    EXPECT_EQ(K().GetTotalSlots(), 20 + K().GetCanvasMgr().GetRightMargin());
    // Every pane holds the symbol once; the bar reference is the K-line pane's.
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 4);
    EXPECT_NE(K().GetStockKey()->GetKData(12), nullptr);
    // The other panes draw no bars of the symbol and keep none.
    for (int mode = 1; mode < 4; ++mode)
        EXPECT_EQ(panes->Pane(mode).GetBarCount(), 0) << mode;
}

// Only the K-line pane draws the symbol's bars: a match and every update of
// the symbol cost one load from the host, not one per pane.
TEST_F(PaneTest, OnlyTheKLinePaneLoadsTheSymbolsBars)
{
    // The events run in this order on purpose: the tick and the general update have an effect only
    // because the first event has already put the symbol into the panes.
    VXService::RTDataArgs tick = {20240301, 100000, 1600, 1, 1};
    const struct {
        const char* name;
        std::function<void()> send;
    } events[] = {
        {"match", [&] { panes->ShowMatch("600100.SH", 11, "20240210", "20240215"); }},
        {"tick", [&] { panes->Main()->OnSymbolTick("600100.SH", &tick, 1); }},
        {"update of every symbol", [&] { panes->Main()->OnServiceNotify(0); }},
        {"another match", [&] { panes->ShowMatch("000150.SZ", 11, "20240210", "20240215"); }},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        // HostLoadBars raises the counter when it is asked for the size without a buffer, so one
        // load adds 1 even though it takes two calls. With four loading panes the difference would
        // be 4.
        const long loads = TheMarket().loadCalls;
        e.send();
        EXPECT_EQ(TheMarket().loadCalls, loads + 1);
    }
}

// The empty slots after the newest bar follow each match's frequency: a
// fifth of the view at frequency 1, three slots at the others.
TEST_F(PaneTest, TheRightMarginFollowsTheFrequencyOfEachMatch)
{
    FindSymbol("600100.SH")->bars[1] = DayBars(20240101, 200);
    FindSymbol("000150.SZ")->bars[1] = DayBars(20240201, 150, 500, 5);
    const int visible = K().GetCanvasMgr().GetVisibleCount();
    // At 50 or more visible slots a fifth is at least 10, so the margin of frequency 1 cannot be
    // mistaken for the fixed 3. With 100 visible slots it would be 20.
    ASSERT_GE(visible, 50);
    // The cases go back and forth between frequencies and symbols, so a margin carried over from
    // the match before shows up, whether the symbol stays or changes.
    const struct {
        const char* code;
        int freq;
        int bars;
        int margin;
    } cases[] = {
        {"600100.SH", 11, 60, 3},  {"600100.SH", 1, 200, visible / 5}, {"600100.SH", 11, 60, 3},
        {"000150.SZ", 1, 150, visible / 5}, {"600100.SH", 1, 200, visible / 5}, {"000150.SZ", 11, 30, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.freq));
        ASSERT_EQ(panes->ShowMatch(c.code, c.freq, "20240210", "20240215"), 1);
        EXPECT_EQ(K().GetCanvasMgr().GetRightMargin(), c.margin);
        EXPECT_EQ(K().GetBarCount(), c.bars);
        EXPECT_EQ(K().GetTotalSlots(), c.bars + c.margin);
    }
}

TEST_F(PaneTest, TheSameSymbolAgainReloadsAndAsksAgainWithoutTouchingThePool)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    const long loads = TheMarket().loadCalls;
    // The extra bar makes the reload visible: the count can go from 60 to 61 only if the bars are
    // fetched again.
    TheMarket().symbols.front().bars[11].push_back(HostBar{20240310, 0, 1, 1, 1, 1, 1});
    // The code is in lower case here and must still count as the same symbol. Taken as a new one,
    // it would be given back and requested from the pool again.
    ASSERT_EQ(panes->ShowMatch("600100.sh", 11, "20240110", "20240115"), 1);
    EXPECT_GT(TheMarket().loadCalls, loads);
    EXPECT_EQ(K().GetBarCount(), 61);
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 4);
    ASSERT_EQ(ProfitTasks().size(), 2u);
    // The first request was cancelled and dropped before the second was sent.
    EXPECT_EQ(ProfitTasks()[0]->cancelled, 1);
    EXPECT_TRUE(ProfitTasks()[0]->released);
    EXPECT_EQ(ProfitTasks()[1]->sent, 1);
}

TEST_F(PaneTest, AnotherSymbolIsTakenAfterTheOldOneIsGivenBack)
{
    // Another window (the result table) holds the first symbol as well.
    ASSERT_TRUE(Pool().AddPoolStockKey("600100.SH", false, true));
    // Without this entry the host reports no live bars at frequency 11, and the check that the
    // record is followed before the switch would fail.
    TheMarket().symbols.front().liveBars[11] = {20240301, 20240229};
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    CStockKey2* first = Pool().GetPoolStockKey("600100.SH");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetKData(11), nullptr);
    // Offline and online again, and refreshes of everything, take the
    // references again without adding to them.
    host.FireAppState(1);
    host.FireAppState(0);
    K().SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_ALL, 0);
    K().SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_ALL, 0);

    ASSERT_EQ(panes->ShowMatch("000150.SZ", 11, "20240210", "20240215"), 1);
    // During the match the count was 5, four panes and the test's own reference. The panes give
    // back four, and the last one keeps the record alive so that it can still be examined through
    // first.
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 1);
    EXPECT_EQ(Pool().GetRefCount("000150.SZ"), 4);
    EXPECT_EQ(K().GetBarCount(), 30);
    // The panes follow nothing of the first symbol any more.
    EXPECT_EQ(first->GetKData(11), nullptr);
    VXService::RTDataArgs tick = {20240301, 100000, 1600, 1, 1};
    std::vector<VXService::RTDataArgs> out;
    // The tick goes directly to the old record. It returns false because no frequency is followed
    // on it any longer.
    EXPECT_FALSE(first->OnSymbolTickNotify(&tick, 1, out));
    // Gives back the reference the test took itself, since the pool is not part of the fixture and
    // would carry it into later tests.
    Pool().DelPoolStockKey("600100.SH");
}

TEST_F(PaneTest, TheSameSymbolAtAnotherFrequencyFollowsThoseBars)
{
    // The extra reference keeps the record valid after Clear, where it is still read through the
    // saved pointer.
    ASSERT_TRUE(Pool().AddPoolStockKey("600100.SH", false, true));
    Symbol& s = TheMarket().symbols.front();
    s.liveBars[11] = {20240301, 20240229};
    s.liveBars[8] = {20240301, 20240229};
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    ASSERT_EQ(panes->ShowMatch("600100.SH", 8, "20240210", "20240215"), 1);
    CStockKey2* record = K().GetStockKey();
    EXPECT_NE(record->GetKData(8), nullptr);
    EXPECT_EQ(record->GetKData(11), nullptr);
    panes->Clear();
    EXPECT_EQ(record->GetKData(8), nullptr);
    Pool().DelPoolStockKey("600100.SH");
}

// A bad frequency is turned down before anything is given up: symbol, period type and 60 bars stay
// as they were, and no second request goes out. This differs from a refused symbol, which empties
// the pane.
TEST_F(PaneTest, AFrequencyOutsideTheCodesIsRefused)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    // Scrolling one step to the left stops the view from following the newest bar. The refused
    // matches must switch following on again although they change none of the data.
    K().SendMessage(WM_HSCROLL, SB_LINELEFT, (LPARAM)K().GetScrollBar().GetSafeHwnd());
    ASSERT_FALSE(K().IsFollowing());
    for (int freq : {0, 17, -3}) {
        EXPECT_EQ(panes->ShowMatch("000150.SZ", freq, "20240210", "20240215"), 0) << freq;
        EXPECT_STREQ(K().GetModeData()->m_strName, "600100.SH");
        EXPECT_EQ(K().GetModeData()->m_chartParam.m_nFreqType, 11);
        EXPECT_EQ(K().GetBarCount(), 60);
    }
    EXPECT_TRUE(K().IsFollowing());
    EXPECT_EQ(ProfitTasks().size(), 1u);
}

TEST_F(PaneTest, ASymbolThePoolRefusesLeavesThePaneEmpty)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    // By the time the pool refuses the new code, the old symbol has already been given back. The
    // pane therefore ends up empty with the old count at 0, rather than still showing 600100.SH.
    EXPECT_EQ(panes->ShowMatch("999999.XX", 11, "20240210", "20240215"), 0);
    EXPECT_EQ(K().GetStockKey(), nullptr);
    EXPECT_EQ(K().GetBarCount(), 0);
    EXPECT_TRUE(K().GetModeData()->m_strName.IsEmpty());
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 0);
    // The refused code is not remembered: the host learning it later gives it
    // to the pane on the next match, and nothing is given back that was not taken.
    AddSymbol("999999.XX", "Late").bars[11] = DayBars(20240101, 5);
    // This reference belongs to the test. If the panes still believed they held the refused code,
    // Clear would release it and the count would fall below 1.
    ASSERT_TRUE(Pool().AddPoolStockKey("999999.XX", false, true));
    panes->Clear();
    EXPECT_EQ(Pool().GetRefCount("999999.XX"), 1);
    EXPECT_EQ(panes->ShowMatch("999999.XX", 11, "20240102", "20240103"), 1);
    EXPECT_EQ(K().GetBarCount(), 5);
    Pool().DelPoolStockKey("999999.XX");
}

// The title bar follows the pane: after a refused symbol it names, shows and
// offers nothing of the one before.
TEST_F(PaneTest, ARefusedSymbolLeavesTheTitleBarEmpty)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    CTAQuoteTitleWnd& bar = K().GetTitleWnd();
    ASSERT_GT(Picture(bar)->Count(colors::kSymbol), 10);
    // The rectangle is saved while the caption is still drawn, so the clicks below land where the
    // old symbol used to be.
    const CRect caption = bar.GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());

    EXPECT_EQ(panes->ShowMatch("999999.XX", 11, "20240210", "20240215"), 0);
    EXPECT_EQ(bar.m_pStockKey, nullptr);
    auto picture = Picture(bar);
    EXPECT_EQ(picture->Count(colors::kSymbol), 0);
    EXPECT_EQ(picture->Count(colors::kText), 0);
    // Calls made during the first match are discarded, so that the final check sees just those
    // caused by the three messages that follow.
    host.symbols.calls.clear();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.CenterPoint().x, caption.CenterPoint().y));
    CPoint screen = caption.CenterPoint();
    // WM_CONTEXTMENU carries screen coordinates, whereas the double click before it uses client
    // ones.
    bar.ClientToScreen(&screen);
    bar.SendMessage(WM_CONTEXTMENU, (WPARAM)bar.GetSafeHwnd(), MAKELPARAM(screen.x, screen.y));
    bar.SendMessage(WM_COMMAND, ID_TA_SEND_SYMBOL, 0);
    EXPECT_TRUE(host.symbols.calls.empty());
    // Nor does the chart under it.
    auto chart = Picture(K());
    EXPECT_EQ(chart->Count(colors::kHilite), 0);
    EXPECT_EQ(chart->Count(colors::kCandleRise) + chart->Count(colors::kCandleOther), 0);
}

TEST_F(PaneTest, ClearingEmptiesThePanesAndTheSharedProfitModel)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({{"20240105", "20240110"}})));
    ASSERT_TRUE(Client().m_profitData.IsValid());
    ASSERT_EQ(K().GetCanvasMgr().GetHiliteList().size(), 1u);
    EXPECT_EQ(panes->Clear(), 1);
    EXPECT_FALSE(Client().m_profitData.IsValid());
    EXPECT_EQ(K().GetBarCount(), 0);
    EXPECT_EQ(K().GetStockKey(), nullptr);
    EXPECT_EQ(K().GetTitleWnd().m_pStockKey, nullptr);
    EXPECT_TRUE(K().GetStartDate().IsEmpty());
    EXPECT_TRUE(K().GetPatternCaption().IsEmpty());
    EXPECT_TRUE(K().GetCanvasMgr().GetHiliteList().empty());
    // A first bar of -1 means that the band covers nothing.
    EXPECT_EQ(K().GetCanvasMgr().GetMatchBand().GetFirstBar(), -1);
    EXPECT_EQ(Pool().GetRefCount("600100.SH"), 0);
    // A cleared pane paints its background and frame only.
    auto picture = Picture(K());
    EXPECT_EQ(picture->Count(colors::kHilite), 0);
    EXPECT_EQ(picture->Count(colors::kCandleRise), 0);
    EXPECT_GT(picture->Count(colors::kBackground), 0);
}

// The statistics request ---------------------------------------------------------

TEST_F(PaneTest, TheKLinePaneAsksForTheStatisticsOfThePatternOnTheSymbol)
{
    CPatSearchRequest search;
    search.SetType("K");
    search.SetMarket("CNA");
    search.SetRTExch("SH");
    search.m_nFreq = 11;
    search.m_nMinBar = 10;
    search.m_nMaxBar = 60;
    // The search parameters are stored with the client and come back in the request: for example
    // m_nMaxBar, set to 60 above, is expected as the MaxBar element. SetSearchedPattern ties the
    // caption Head to ID77, which the first match then looks up by its caption.
    Client().SetProfitParams(search);
    Client().m_profitData.SetSearchedPattern("Head", "ID77", "3,1,2,3");

    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215", "Head"), 1);
    ASSERT_EQ(ProfitTasks().size(), 1u);
    Task* task = ProfitTasks()[0];
    EXPECT_EQ(task->service, "DIVadIzo");
    EXPECT_EQ(task->type, "");
    // The request uses the service form of the code, with the exchange in front: 600100.SH becomes
    // SH600100.
    EXPECT_EQ(task->Param("Symbol"), "SH600100");
    // The ID is an attribute, and Task::Param reads just the text between an opening and a closing
    // tag, so the raw parameter string is searched instead.
    EXPECT_NE(task->param.find("<Pattern ID=\"ID77\" />"), std::string::npos) << task->param;
    EXPECT_EQ(task->Param("Profit"), "1");
    EXPECT_EQ(task->Param("Market"), "CNA");
    EXPECT_EQ(task->Param("Freq"), "11");
    EXPECT_EQ(task->Param("MaxBar"), "60");
    // Only the K-line pane hears the replies.
    EXPECT_EQ(ProfitListeners(), std::vector<HWND>{K().GetSafeHwnd()});
    EXPECT_EQ(K().GetProfitRequested(), 1);

    // A pattern without a recorded ID keeps the request's.
    ASSERT_EQ(panes->ShowMatch("000150.SZ", 11, "20240210", "20240215", "Other"), 1);
    EXPECT_EQ(ProfitTasks().back()->Param("Symbol"), "SZ000150");
    EXPECT_NE(ProfitTasks().back()->param.find("ID=\"ID77\""), std::string::npos);
    // After a second request the pane is still listed once. A double entry would deliver each
    // reply twice.
    EXPECT_EQ(ProfitListeners(), std::vector<HWND>{K().GetSafeHwnd()});
}

TEST_F(PaneTest, NoRequestWhileOffline)
{
    host.FireAppState(1);
    ASSERT_TRUE(panes->Main()->m_bOffline);
    EXPECT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    EXPECT_TRUE(ProfitTasks().empty());
    EXPECT_EQ(K().GetBarCount(), 60); // the chart still shows
    host.FireAppState(0);
    // The match is the same as the one shown offline. It still sends a request, so the skipped one
    // must not have been remembered as sent.
    EXPECT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    EXPECT_EQ(ProfitTasks().size(), 1u);
}

TEST_F(PaneTest, TheReplyReachesTheOtherPanesAndMarksTheEarlierMatches)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    for (int mode = 0; mode < 4; ++mode)
        panes->Pane(mode).received.clear();
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({{"20240105", "20240110"}, {"20240301", "20240305"}})));
    EXPECT_EQ(panes->Pane(0).Count(WM_PTN_CMD_RESULT), 1);
    for (int mode = 1; mode < 4; ++mode) {
        ASSERT_EQ(panes->Pane(mode).Count(WM_PTN_CMD_RESULT), 1) << mode;
        // The panes the reply is passed on to get it with a 0 in place of the data, so they have
        // to read the shared profit model.
        EXPECT_EQ(panes->Pane(mode).received.back().second, 0u);
    }
    const auto& bands = K().GetCanvasMgr().GetHiliteList();
    ASSERT_EQ(bands.size(), 2u);
    // Latest first: the March match is painted in colour 35, the January one
    // in the fixed colour, each over its own bars.
    auto picture = Picture(K());
    const RECT plot = K().GetCanvasMgr().GetMainChart()->GetPlotRect();
    const CTATimeLineCanvas& axis = K().GetCanvasMgr().GetTimeLine();
    std::vector<int> odd = picture->Columns(plot, colors::kHiliteOdd);
    ASSERT_FALSE(odd.empty());
    // Bars are counted from 0, so 5 January is bar 4 and 10 January is bar 9. The body width on
    // either side allows for a band that is wider than the bar centres.
    EXPECT_LE(odd.back(), axis.BarToX(9) + K().GetCanvasMgr().GetBodyWidth());
    EXPECT_GE(odd.front(), axis.BarToX(4) - K().GetCanvasMgr().GetBodyWidth() - 1);
    std::vector<int> even = picture->Columns(plot, colors::kHilite);
    ASSERT_FALSE(even.empty());
    EXPECT_LE(even.front(), axis.BarToX(37)); // the match itself, from 20240210
    // The test calendar has 28 days in a month, so 1 March is bar 28 + 28 = 56. Colour beyond it
    // can come only from the March match, as the shown match ends at bar 42.
    EXPECT_GT(even.back(), axis.BarToX(56));  // and the March match

    // A quote update marks them again after the bars are reloaded.
    K().SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM) "600100.SH");
    EXPECT_EQ(K().GetCanvasMgr().GetHiliteList().size(), 2u);
}

TEST_F(PaneTest, AReplyFromTheHostsThreadIsTakenOnTheWindowsThread)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    Task* task = ProfitTasks().back();
    task->reply = ProfitReply({{"20240105", "20240110"}, {"20240301", "20240305"}});
    std::atomic<bool> done{false};
    std::thread host_thread([&] {
        panes->Main()->OnTaskResult(task->GetTaskID(), 0, 0, 0);
        done = true;
    });
    // Messages from another thread are handled only while this thread pumps its queue. The loop
    // therefore runs until the host thread is done, and join comes after it; joining first could
    // leave both threads waiting for each other.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return done.load(); }));
    host_thread.join();
    EXPECT_EQ(K().GetCanvasMgr().GetHiliteList().size(), 2u);
    EXPECT_EQ(panes->Pane(1).Count(WM_PTN_CMD_RESULT), 1);
}

TEST_F(PaneTest, ProgressShowsTheBusyDialogOfTheShownPaneUntilTheReply)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    // Progress reports come before the final reply of the same task.
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({}, true), false));
    // The dialog is checked for a pending show, not for visibility, because progress schedules the
    // dialog rather than opening it at once.
    EXPECT_TRUE(K().GetProgressDlg()->IsShowPending());
    EXPECT_FALSE(panes->Pane(2).GetProgressDlg()->IsShowPending());
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({{"20240105", "20240110"}})));
    EXPECT_FALSE(K().GetProgressDlg()->IsShowPending());
    EXPECT_FALSE(K().GetProgressDlg()->IsWindowVisible());

    // With the profit tab shown, the K-line pane passes the progress on.
    K().SetShownPane(0);
    panes->Pane(2).SetShownPane(1);
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({}, true), false));
    EXPECT_FALSE(K().GetProgressDlg()->IsShowPending());
    EXPECT_TRUE(panes->Pane(2).GetProgressDlg()->IsShowPending());
    // A new match asks again: the old wait is over.
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    // Sending a new request must end the wait left from the old one. Otherwise a dialog could
    // appear for a task that has been cancelled.
    EXPECT_FALSE(panes->Pane(2).GetProgressDlg()->IsShowPending());
    ASSERT_TRUE(panes->ReplyProfit(ProfitReply({}, true), false));
    EXPECT_TRUE(panes->Pane(2).GetProgressDlg()->IsShowPending());
    // Going offline ends the wait.
    host.FireAppState(1);
    EXPECT_FALSE(panes->Pane(2).GetProgressDlg()->IsShowPending());
}

TEST_F(PaneTest, APaneWithoutTheMainWindowShowsItsChartButAsksNothing)
{
    // No owner is set, unlike the pane built by hand in the deletion test, so this one has no main
    // window through which to reach the command client. Relay, host and mode data are enough to
    // load and draw.
    RecordingPane lone;
    lone.SetVXSvcMgr(&panes->Main()->m_vxSvcMgr);
    lone.SetHostApp(&host);
    lone.SetViewMode(0);
    ASSERT_TRUE(lone.InitModeData(panes->Main()->GetFontMgr(), panes->Main()->GetColorSetProxy()));
    ASSERT_TRUE(lone.Create(&panes->Parent(), IDC_PTN_TAWND_FIRST + 9));
    lone.SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOZORDER);
    _tagTAShowMatch match;
    match.m_nFreqType = 11;
    match.m_strStart = "20240210";
    match.m_strEnd = "20240215";
    EXPECT_EQ(lone.SendMessage(WM_PTN_SHOW_MATCH, (WPARAM) "600100.SH", (LPARAM)&match), 1);
    EXPECT_EQ(lone.GetBarCount(), 60);
    EXPECT_TRUE(ProfitTasks().empty());
    EXPECT_EQ(lone.SendMessage(WM_PTN_CMD_RESULT, 0, 0), 0);
    lone.DestroyWindow();
}

// What the K-line pane paints ------------------------------------------------------

TEST_F(PaneTest, TheMatchedPeriodIsHighlightedBehindItsBars)
{
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20240210", "20240215"), 1);
    auto picture = Picture(K());
    const RECT plot = K().GetCanvasMgr().GetMainChart()->GetPlotRect();
    const CTATimeLineCanvas& axis = K().GetCanvasMgr().GetTimeLine();
    const CTAHiliteCanvas& band = K().GetCanvasMgr().GetMatchBand();
    ASSERT_EQ(band.GetFirstBar(), 37); // 28 January days, then the 10th of February
    ASSERT_EQ(band.GetLastBar(), 42);
    // The band reaches past the centre of its outer bars by half a body, rounded up, plus one
    // pixel. With a body width of 5 this is (5 + 1) / 2 + 1 = 4.
    const int half = (K().GetCanvasMgr().GetBodyWidth() + 1) / 2 + 1;
    std::vector<int> columns = picture->Columns(plot, colors::kHilite);
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR(columns.front(), axis.BarToX(37) - half, 1);
    EXPECT_NEAR(columns.back(), axis.BarToX(42) + half, 1);
    // As many columns as the span is wide means that the band has no gaps: columns 100 to 139 must
    // be 40 in number.
    EXPECT_EQ((int)columns.size(), columns.back() - columns.front() + 1);
    // Candle pixels inside the plot show that the band was painted first; drawn last, it would
    // cover the bars.
    EXPECT_GT(picture->Count(plot, colors::kCandleRise), 0);

    // A period without bars among the loaded ones has no band.
    ASSERT_EQ(panes->ShowMatch("600100.SH", 11, "20300101", "20300105"), 1);
    EXPECT_EQ(Picture(K())->Count(colors::kHilite), 0);
}
