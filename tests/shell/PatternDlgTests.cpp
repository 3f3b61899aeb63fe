// The main window over the fake host, driven as the host and the user would.
#include <gtest/gtest.h>

#include <DpiUtil.h>
#include <LRSplitWnd.h>

#include "PatCmdSvcMgr.h"
#include "PatternConfigWnd.h"
#include "PatProgressDlg.h"
#include "BasePatNode.h"
#include "BasePatternDesignWnd.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupEditWnd.h"
#include "PatternGroupWnd.h"
#include "PatternTypeBasePageWnd.h"
#include "PatternMessages.h"
#include "PatternSearchResultWnd.h"
#include "ShellTestSupport.h"
#include "SplitPane.h"
#include "ModalScript.h"
#include "TestSupport.h"
#include "PatDataMgr.h"
#include "TqVarnelApp.h"
#include "resource.h"

#include <StockKey2.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace fakehost;
using namespace shelltest;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

// Stores its own address with each event, so several listeners can write into one log and a test
// can read the order of calls between them as well as the event numbers. The log belongs to the
// test and must outlive the listener, which keeps just the pointer.
class ModuleListener : public IExtUIModuleListener {
public:
    explicit ModuleListener(std::vector<std::pair<ModuleListener*, int>>* log) : m_log(log) {}
    void OnModuleEvent(EXTUIMODULE::IExtUIModule*, int event) override { m_log->push_back({this, event}); }

private:
    std::vector<std::pair<ModuleListener*, int>>* m_log;
};

// A child without a framework object: counts what it is sent.
struct RawChild {
    // Windows already sends messages here while CreateWindowExA runs, before the counter's address
    // is stored. The pointer is therefore read for WM_PTN_APP_STATE alone; reading it for every
    // message would dereference null during creation.
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == WM_PTN_APP_STATE)
            ++(*(int*)::GetWindowLongPtrA(h, GWLP_USERDATA));
        return ::DefWindowProcA(h, m, w, l);
    }
    // Registering a class name that is already taken simply fails and leaves the first
    // registration in force, so a second RawChild in the same process works and the result is not
    // looked at.
    explicit RawChild(HWND parent)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ShellTestRawChild";
        ::RegisterClassA(&wc);
        // Created without WS_VISIBLE, so the window stays hidden: a broadcast that skipped hidden
        // windows would leave the count at 0.
        hWnd = ::CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 5, 5, parent, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)&count);
    }
    // The window holds a pointer to count, so it has to go before the object's memory does.
    // Declare a RawChild after the MainWindow it hangs under, so that it is destroyed first.
    ~RawChild() { ::DestroyWindow(hWnd); }
    HWND hWnd;
    int count = 0;
};

// GoogleTest builds a new fixture object for each test, so the host starts fresh by itself. The
// bridge is shared by all tests in the process and has to be reset by hand, or messages and
// settings of one test would show up in the next.
class MainWnd : public ::testing::Test {
protected:
    void SetUp() override { TheBridge() = Bridge(); }
    FakeHost host;
};

// Gives null when there is no left pane. Tests hang recorders below this window because it sits
// inside a pane of the split window: what arrives there has travelled further than the main
// window's direct children.
HWND GroupWnd(CPatternDlg* dlg)
{
    CPatternGroupWnd* p = dlg->GetPatternGroupWnd();
    return p ? p->GetSafeHwnd() : nullptr;
}

} // namespace

// The constructor alone decides the flag; no window is created. Being online needs both a
// successful read and state 2: {1, 2} gives 0, while {0, 2} gives 1 because the state counts for
// nothing when the read failed.
TEST_F(MainWnd, OnlineAtStartOnlyWhenTheConnectionIsUp)
{
    struct Case {
        int read, state, offline;
    };
    for (Case c : {Case{1, 2, 0}, Case{1, 1, 1}, Case{1, 0, 1}, Case{0, 2, 1}}) {
        TheBridge().connRead = c.read;
        TheBridge().connState = c.state;
        CPatternDlg dlg;
        EXPECT_EQ(dlg.m_bOffline, c.offline) << c.read << "/" << c.state;
    }
}

TEST_F(MainWnd, AppStateEventsReachEveryDescendant)
{
    MainWindow win(host);
    ASSERT_NE(GroupWnd(win.Get()), nullptr);
    // One recorder hangs directly under the main window and one under the group window, so a
    // broadcast that stopped at the first level would fail for the second.
    Recorder direct(win.Hwnd()), deep(GroupWnd(win.Get()));
    RawChild raw(GroupWnd(win.Get()));
    EXPECT_EQ(win->m_bOffline, 0);

    host.FireAppState(1, 0);
    EXPECT_EQ(win->m_bOffline, 1);
    for (Recorder* r : {&direct, &deep}) {
        ASSERT_EQ(r->Count(WM_PTN_APP_STATE), 1);
        // The first entry has to be the state message carrying the new offline value, so nothing
        // else may reach the recorders before it.
        EXPECT_EQ(r->entries[0].wParam, 1u);
        EXPECT_EQ(r->Count(WM_PTN_QUOTE_UPDATE), 1) << "a refresh follows without noRefresh";
    }
    EXPECT_EQ(raw.count, 1) << "windows without an object hear it too";
    EXPECT_EQ(host.testedStates, std::vector<int>{1});

    // The second argument suppresses the refresh. After both events the deep recorder has heard
    // two state messages but still the single quote update of the first event.
    host.FireAppState(0, 1);
    EXPECT_EQ(win->m_bOffline, 0);
    EXPECT_EQ(deep.Count(WM_PTN_APP_STATE), 2);
    EXPECT_EQ(deep.Count(WM_PTN_QUOTE_UPDATE), 1);
}

// A host may report its state from a network thread: the window does the
// work on its own thread while the host's thread waits.
TEST_F(MainWnd, AppStateFromAHostThreadIsHandledOnTheUIThread)
{
    MainWindow win(host);
    win->Show(1);
    Recorder deep(GroupWnd(win.Get()));
    // Opens the busy dialog with its show still pending, so that the state event below has
    // something to hide.
    win->RequestPatternSetup(1, 2, win.Hwnd());
    CPatProgressDlg* busy = win->GetProgressDlg();
    ASSERT_NE(busy, nullptr);
    ASSERT_TRUE(busy->IsShowPending());
    host.testAppStateAnswer = 1;
    std::atomic<bool> done{false};
    // FireAppState returns on this thread only after the UI thread has done the work, so done
    // turns true no earlier than that. The test thread must keep pumping meanwhile; joining
    // straight away would leave both threads waiting for each other.
    std::thread network([&] {
        host.FireAppState(1, 0);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    network.join();

    EXPECT_EQ(win->m_bOffline, 1);
    // Comparing with a vector of one element checks two things at once: the state was tested on
    // this thread, and it was tested exactly once.
    EXPECT_EQ(host.testedThreads, std::vector<DWORD>{::GetCurrentThreadId()});
    EXPECT_EQ(deep.Count(WM_PTN_APP_STATE), 1);
    EXPECT_EQ(deep.Count(WM_PTN_QUOTE_UPDATE), 1);
    // Hidden before its delayed show: it never shows.
    bool shown = false;
    // The condition returns false every time, so the loop runs for the full 600 ms, well past the
    // delay of the show, and notes whether the dialog was visible at any moment in between.
    PumpUntil([&] { shown = shown || busy->IsWindowVisible(); return false; }, 600);
    EXPECT_FALSE(shown);
}

// The host may raise a market-data event as soon as the sink is advised; the
// relay already hands it to the UI thread.
TEST_F(MainWnd, MarketDataEventRaisedWhileAdvisingIsHandledOnTheUIThread)
{
    std::mutex lock;
    std::vector<DWORD> readers; // threads that read the symbol's quote
    // Knows a single symbol and answers 0, no value, for others. A version request notes the
    // calling thread and hands out the current version; other kinds succeed with a default value.
    // The lock is needed because the feed thread could end up in here as well.
    TheBridge().symbolField = [&](const char* symbol, int kind, int, int, int, HostFieldValue* out) {
        if (!symbol || std::string(symbol) != "600000" || !out)
            return 0;
        *out = HostFieldValue();
        if (kind == HOST_FIELD_VERSION) {
            std::lock_guard<std::mutex> hold(lock);
            readers.push_back(::GetCurrentThreadId());
            out->number = TheBridge().quoteVersion;
        }
        return 1;
    };
    // The key has to be in the pool before the window exists, so that the event raised during
    // advising finds it. Adding it may itself read the quote, hence the list of readers is emptied
    // afterwards.
    ASSERT_TRUE(GetStockKeyPoolMgr()->AddPoolStockKey("600000", false, true));
    readers.clear();
    bool raised = false;
    host.marketData.onAdvise = [&](VXService::IVXServiceEvent* sink) {
        // Moves the version on before the event, so the quote looks newer than whatever was read
        // when the key was added.
        ++TheBridge().quoteVersion;
        std::atomic<bool> done{false};
        std::thread feed([&] {
            sink->OnSymbolQuote("600000", 0, 0);
            done = true;
        });
        // The hook runs inside the window's construction, on the test's own thread. It has to pump
        // here, since the relay hands the event to this thread and feed cannot be joined until the
        // call has returned.
        raised = PumpUntil([&] { return done.load(); });
        feed.join();
    };
    MainWindow win(host);
    // The hook refers to local variables of this test, while the host lives on after the body
    // ends, so it is taken off as soon as it has served.
    host.marketData.onAdvise = nullptr;
    EXPECT_TRUE(raised);
    std::lock_guard<std::mutex> hold(lock);
    // Without this check the loop below would pass with no reader at all, that is, when the event
    // was dropped. The lock is declared after the window and so is released before the window is
    // torn down.
    ASSERT_FALSE(readers.empty());
    for (DWORD reader : readers)
        EXPECT_EQ(reader, ::GetCurrentThreadId());
}

TEST_F(MainWnd, ColourAndFontEventsAreBroadcast)
{
    MainWindow win(host);
    Recorder deep(GroupWnd(win.Get()));
    // The colour event is called on the window directly, whereas the font event goes through the
    // sink list of the host, which also proves that the window registered itself there.
    static_cast<IYPColorSetEvent*>(win.Get())->OnColorSetChanged();
    ASSERT_EQ(host.fontMgr.sinks.size(), 1u);
    host.fontMgr.sinks[0]->OnFontChanged();
    EXPECT_EQ(deep.Count(WM_PTN_COLORSET_CHANGED), 1);
    EXPECT_EQ(deep.Count(WM_PTN_FONT_CHANGED), 1);
}

TEST_F(MainWnd, SinksAreAdvisedWhileTheWindowLives)
{
    MainWindow win(host);
    EXPECT_EQ(host.appSinks.size(), 1u);
    EXPECT_EQ(host.marketData.sinks.size(), 1u);
    EXPECT_EQ(host.cmdService.sinks.size(), 1u);
    EXPECT_EQ(host.fontMgr.sinks.size(), 1u);
    EXPECT_EQ(TheBridge().filtered, std::vector<HWND>{win.Hwnd()});
    // The host outlives the window. A sink left in any of these lists would later be called on an
    // object that is gone.
    win.Destroy();
    EXPECT_TRUE(host.appSinks.empty());
    EXPECT_TRUE(host.marketData.sinks.empty());
    EXPECT_TRUE(host.cmdService.sinks.empty());
    EXPECT_TRUE(host.fontMgr.sinks.empty());
    EXPECT_TRUE(TheBridge().filtered.empty());
}

// Setup stops early but leaves a usable window: the split window exists with no panes, the command
// manager stays null and no application sink is advised. Code that uses the manager must therefore
// cope with null, as the request at the end shows.
TEST_F(MainWnd, WithoutCommandServiceItSaysSoAndShowsNoPanes)
{
    host.withCmdService = false;
    MainWindow win(host);
    ASSERT_TRUE(::IsWindow(win.Hwnd()));
    ASSERT_EQ(TheBridge().messages.size(), 1u);
    EXPECT_EQ(TheBridge().messages[0], Text(IDS_PTN_NO_CMDSERVICE));
    EXPECT_EQ(TheBridge().messageFlags[0], 48u);
    EXPECT_EQ(win->m_pCmdSvcMgr, nullptr);
    ASSERT_NE(win->GetSplitWnd(), nullptr);
    EXPECT_EQ(win->GetSplitWnd()->GetPaneCount(), 0);
    EXPECT_TRUE(host.appSinks.empty());
    // No request can be sent, and nothing breaks trying.
    win->RequestPatternSetup(2, 2, win.Hwnd());
    EXPECT_TRUE(host.cmdService.tasks.empty());
}

// Ends in the same empty state as a missing command service but without a message. The command
// manager is null here too, although the host still offers its command service.
TEST_F(MainWnd, WithoutMarketDataThereAreNoPanesAndNoMessage)
{
    host.withMarketData = false;
    MainWindow win(host);
    EXPECT_TRUE(TheBridge().messages.empty());
    EXPECT_EQ(win->GetSplitWnd()->GetPaneCount(), 0);
    EXPECT_EQ(win->m_pCmdSvcMgr, nullptr);
}

TEST_F(MainWnd, SplitsLibraryAndResultsAtFourTenths)
{
    MainWindow win(host);
    CLRSplitWnd* split = win->GetSplitWnd();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetDlgCtrlID(), CPatternDlg::IDC_SPLITWND);
    ASSERT_EQ(split->GetPaneCount(), 2);
    CRect client, splitRect;
    win->GetClientRect(&client);
    split->GetClientRect(&splitRect);
    EXPECT_EQ(splitRect.Size(), client.Size());

    CSplitPane* left = DYNAMIC_DOWNCAST(CSplitPane, split->GetPane(0));
    CSplitPane* right = DYNAMIC_DOWNCAST(CSplitPane, split->GetPane(1));
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(left->GetPaneWnd() && right->GetPaneWnd());
    EXPECT_TRUE(left->GetPaneWnd()->IsKindOf(RUNTIME_CLASS(CPatternGroupWnd)));
    EXPECT_TRUE(right->GetPaneWnd()->IsKindOf(RUNTIME_CLASS(CPatternSearchResultWnd)));
    EXPECT_EQ(left->GetPaneWnd()->GetDlgCtrlID(), CPatternDlg::IDC_GROUPWND);
    EXPECT_EQ(right->GetPaneWnd()->GetDlgCtrlID(), CPatternDlg::IDC_RESULTWND);
    // MFC answers GetOwner with the parent when no owner was set, and the parent lies inside the
    // split window. Getting the main window here means the owner was set explicitly.
    EXPECT_EQ(left->GetPaneWnd()->GetOwner()->GetSafeHwnd(), win.Hwnd());
    EXPECT_EQ(win->GetPatternGroupWnd(), left->GetPaneWnd());

    CRect l, r;
    left->GetWindowRect(&l);
    right->GetWindowRect(&r);
    // Border 1 on every side, bar 2.
    int inner = client.Width() - 2 - 2;
    // A client width of 500 leaves 496 for the two panes, and the left one should get 198.4. The
    // tolerance of one pixel lets the split round either way.
    EXPECT_NEAR(l.Width(), inner * 0.4, 1.0);
    EXPECT_EQ(r.left - l.right, 2);
    EXPECT_EQ(l.Height(), client.Height() - 2);
    CRect content;
    left->GetPaneWnd()->GetWindowRect(&content);
    EXPECT_EQ(content, l) << "the content view fills its pane";
}

TEST_F(MainWnd, ShowModes)
{
    MainWindow win(host);
    std::vector<std::pair<ModuleListener*, int>> log;
    ModuleListener listener(&log);
    IPatternUIAction* ui = win.Get();
    ui->AddListener(&listener);
    Recorder deep(GroupWnd(win.Get()));

    // Modes without a meaning are accepted with the usual 0 and change nothing: the window stays
    // hidden and listeners hear no event.
    for (unsigned mode : {0u, 6u, 7u}) {
        EXPECT_EQ(ui->Show(mode), 0);
        EXPECT_FALSE(::IsWindowVisible(win.Hwnd())) << mode;
    }
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(ui->Show(1), 0);
    EXPECT_TRUE(::IsWindowVisible(win.Hwnd()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, EXTUI_EVENT_SHOWN);
    EXPECT_GE(deep.Count(WM_SHOWWINDOW), 1) << "descendants hear the window show";

    // Mode 2 disables the window before the call returns. The hiding and the closed event are
    // looked for after the queue has been pumped, since the close may arrive as a posted message.
    // The window is hidden and not destroyed, so it can be shown again.
    EXPECT_EQ(ui->Show(2), 0);
    EXPECT_FALSE(::IsWindowEnabled(win.Hwnd()));
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(win.Hwnd())) << "closed as on WM_CLOSE";
    EXPECT_TRUE(::IsWindow(win.Hwnd()));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].second, EXTUI_EVENT_CLOSED);
    EXPECT_EQ(deep.Count(WM_PTN_MAIN_CLOSING), 1);

    // Undoes the disabling left by mode 2 but not the hiding, so bringing a closed window back
    // takes a show as well.
    EXPECT_EQ(ui->Show(5), 0);
    EXPECT_TRUE(::IsWindowEnabled(win.Hwnd()));
    EXPECT_FALSE(::IsWindowVisible(win.Hwnd())) << "mode 5 only enables";
    EXPECT_EQ(ui->GetHwnd(), win.Hwnd());
    EXPECT_EQ(ui->Initialize(), 1);
}

// Four additions leave two entries: the second addition of a neither duplicates it nor moves it
// behind b, and null is dropped. Removing null or a listener that is already gone is harmless.
TEST_F(MainWnd, HostListenersAreKeptOnceInTheirOrder)
{
    MainWindow win(host);
    std::vector<std::pair<ModuleListener*, int>> log;
    ModuleListener a(&log), b(&log);
    IPatternUIAction* ui = win.Get();
    ui->AddListener(&a);
    ui->AddListener(&b);
    ui->AddListener(&a);
    ui->AddListener(nullptr);
    EXPECT_EQ(win->GetListenerCount(), 2);
    win->FireModuleEvent(EXTUI_EVENT_SHOWN);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, &a);
    EXPECT_EQ(log[1].first, &b);

    ui->RemoveListener(nullptr);
    ui->RemoveListener(&a);
    ui->RemoveListener(&a);
    EXPECT_EQ(win->GetListenerCount(), 1);
    log.clear();
    win->FireModuleEvent(EXTUI_EVENT_CLOSED);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, &b);
}

TEST_F(MainWnd, SetupRequestShowsTheBusyDialogLateAndHidesItWhenBothRepliesAreIn)
{
    MainWindow win(host);
    win->Show(1);
    Recorder page(win.Hwnd());
    // The first argument is the kind and the second selects the command: kind 2 with command 1
    // sends PatPreset with type K. The window passed last is the one registered to hear the reply.
    win->RequestPatternSetup(2, 1, page);
    ASSERT_EQ(host.cmdService.tasks.size(), 1u);
    EXPECT_EQ(host.cmdService.LastTask()->command, "PatPreset");
    EXPECT_EQ(host.cmdService.LastTask()->type, "K");
    EXPECT_EQ(std::string((LPCSTR)win->m_pCmdSvcMgr->GetListenerCommand(0)), "PatPreset");
    EXPECT_EQ(win->m_pCmdSvcMgr->GetListenerWnd(0), page.m_hWnd);

    CPatProgressDlg* busy = win->GetProgressDlg();
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->IsWindowVisible());
    EXPECT_TRUE(busy->IsShowPending());
    CString text;
    busy->GetDlgItemText(CPatProgressDlg::IDC_TEXT, text);
    EXPECT_EQ(std::string((LPCSTR)text), Text(IDS_PTN_LOADING_SETUP));
    DWORD start = ::GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return busy->IsWindowVisible() != FALSE; }, 2000));
    // The clock starts only after the request has been made and GetTickCount moves in coarse
    // steps, so the measured time can fall short of the real delay. The limit is therefore set at
    // 250 and not at 300.
    EXPECT_GE(::GetTickCount() - start, 250u);

    // Centred over the window, its bottom on the window's middle.
    CRect w, b;
    win->GetWindowRect(&w);
    busy->GetWindowRect(&b);
    EXPECT_NEAR((b.left + b.right) / 2, (w.left + w.right) / 2, 1);
    // A window with its top at 100 and a height of 300 puts the bottom of the dialog at 250, so
    // the dialog covers the upper half and not the exact centre.
    EXPECT_EQ(b.bottom, w.top + w.Height() / 2);

    // Each request has its own received flag, and the dialog goes when both are set. The preset
    // reply alone leaves it up.
    win->RequestPatternSetup(2, 2, page);
    win->OnPresetReceived();
    EXPECT_TRUE(busy->IsWindowVisible()) << "the search configuration is still awaited";
    win->OnConfReceived();
    EXPECT_FALSE(busy->IsWindowVisible());
}

TEST_F(MainWnd, BusyDialogHiddenWithin300MsNeverShows)
{
    MainWindow win(host);
    win->Show(1);
    win->RequestPatternSetup(1, 2, win.Hwnd());
    CPatProgressDlg* busy = win->GetProgressDlg();
    ASSERT_NE(busy, nullptr);
    // Lets some time pass while staying inside the delay, so the dialog is hidden with its timer
    // already running. Hiding has to stop the pending show as well, or the dialog would pop up
    // later.
    PumpMessages(50);
    host.testAppStateAnswer = 1;
    host.FireAppState(0, 1); // the host's state hides it
    bool shown = false;
    PumpUntil([&] { shown = shown || busy->IsWindowVisible(); return false; }, 600);
    EXPECT_FALSE(shown);
}

TEST_F(MainWnd, ActivationHidesTheBusyDialogOnceBothRepliesAreIn)
{
    MainWindow win(host);
    win->Show(1);
    win->RequestPatternSetup(1, 1, win.Hwnd());
    CPatProgressDlg* busy = win->GetProgressDlg();
    ASSERT_TRUE(PumpUntil([&] { return busy->IsWindowVisible() != FALSE; }));
    ::SendMessageA(win.Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(busy->IsWindowVisible());
    // SetPresetReceived just sets the flag, while OnConfReceived also hides the dialog now that
    // both replies are in. It is then shown again by hand, so that the hiding seen next can come
    // from the activation alone.
    win->SetPresetReceived(1);
    win->OnConfReceived();
    busy->ShowWindow(SW_SHOWNA);
    Recorder deep(GroupWnd(win.Get()));
    ::SendMessageA(win.Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(busy->IsWindowVisible());
    EXPECT_GE(deep.Count(WM_PTN_MAIN_ACTIVATED), 1);
}

// The preset flag is set beforehand so that a request which got as far as resetting it would be
// noticed. Offline, no task is sent, no dialog is created, no listener is registered and the flag
// keeps its value.
TEST_F(MainWnd, OfflineSetupRequestDoesNothingAtAll)
{
    MainWindow win(host);
    win->m_bOffline = 1;
    win->SetPresetReceived(1);
    win->RequestPatternSetup(2, 1, win.Hwnd());
    EXPECT_TRUE(host.cmdService.tasks.empty());
    EXPECT_EQ(win->GetProgressDlg(), nullptr);
    EXPECT_EQ(win->IsPresetReceived(), 1);
    EXPECT_EQ(win->m_pCmdSvcMgr->GetListenerCount(), 0);
}

TEST_F(MainWnd, CancellingTheBusyDialogAlwaysSaysSo)
{
    MainWindow win(host);
    win->Show(1);
    win->RequestPatternSetup(2, 2, win.Hwnd());
    CPatProgressDlg* busy = win->GetProgressDlg();
    ::SendMessageA(busy->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(busy->IsWindowVisible());
    // The notice may come by way of the message queue after the cancel has returned, so the test
    // pumps until it is there.
    EXPECT_TRUE(PumpUntil([] { return !TheBridge().messages.empty(); }));
    ASSERT_EQ(TheBridge().messages.size(), 1u);
    EXPECT_EQ(TheBridge().messages[0], Text(IDS_PTN_REQUEST_CANCELLED));
    EXPECT_EQ(TheBridge().messageFlags[0], 48u);
    // The left pane has its search panel: the setup requests of its kind are cancelled.
    EXPECT_EQ(::SendMessageA(win.Hwnd(), WM_PTN_PROGRESS_CANCEL, 0, 0), 0);
}

// The user cancels the busy dialog: the service is told to cancel the setup
// requests of the search panel's kind, and their late replies reach nobody.
TEST_F(MainWnd, CancellingTheBusyDialogCancelsThePendingSetupTasks)
{
    MainWindow win(host);
    win->Show(1);
    CPatternGroupWnd* group = win->GetPatternGroupWnd();
    ASSERT_TRUE(group && group->GetConfigWnd());
    // The cancel applies to the kind the search panel shows at that moment, so the test asks the
    // panel and does not assume a kind. The other of the two kinds, 1 and 2, serves as the
    // control.
    const int kind = group->GetConfigWnd()->GetCurrentKind();
    const int otherKind = kind == 2 ? 1 : 2;
    Recorder page(win.Hwnd());
    win->RequestPatternSetup(kind, 1, page);
    FakeTask* preset = host.cmdService.LastTask();
    win->RequestPatternSetup(kind, 2, page);
    FakeTask* conf = host.cmdService.LastTask();
    win->RequestPatternSetup(otherKind, 2, page);
    FakeTask* otherConf = host.cmdService.LastTask();
    ASSERT_EQ(host.cmdService.LiveTasks(), 3);

    ::SendMessageA(win->GetProgressDlg()->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([] { return !TheBridge().messages.empty(); }));
    EXPECT_EQ(preset->cancelled, 1);
    EXPECT_EQ(conf->cancelled, 1);
    EXPECT_EQ(otherConf->cancelled, 0) << "another kind's request goes on";

    // Replies are delivered even for the cancelled tasks, as a service might do when the cancel
    // came too late. Command plus type makes each text distinct, PatPresetK and PatConfK for kind
    // 2, so the one reply that gets through can be told apart.
    for (FakeTask* task : {preset, conf, otherConf}) {
        task->reply = task->command + task->type;
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win.Get())->OnTaskResult(task->Id(), 0, 0, 0);
    }
    ASSERT_EQ(page.Count(WM_PTN_CMD_RESULT), 1);
    auto heard = std::find_if(page.entries.begin(), page.entries.end(),
                              [](const Recorder::Entry& e) { return e.msg == WM_PTN_CMD_RESULT; });
    EXPECT_EQ(heard->text, otherConf->reply);
    // Tasks may be released from a posted message, so the queue is emptied before the live ones
    // are counted.
    PumpMessages();
    EXPECT_EQ(host.cmdService.LiveTasks(), 0);
}

// Commands exist for 1 and 2, and the numbers on either side give an empty string. Settings are
// read through the host, so they are empty until SetHostApp has been called, and so is a setting
// without a name.
TEST_F(MainWnd, SetupCommandsAndHostSettings)
{
    EXPECT_EQ(std::string((LPCSTR)CPatternDlg::GetSetupCommand(1)), "PatPreset");
    EXPECT_EQ(std::string((LPCSTR)CPatternDlg::GetSetupCommand(2)), "PatConf");
    EXPECT_TRUE(CPatternDlg::GetSetupCommand(3).IsEmpty());
    EXPECT_TRUE(CPatternDlg::GetSetupCommand(0).IsEmpty());

    host.settings = {{"System.APPID", "app7"}, {"InstallFolder", "C:\\T"}};
    CPatternDlg dlg;
    EXPECT_TRUE(dlg.GetAppID().IsEmpty()) << "no host yet";
    dlg.SetHostApp(&host);
    EXPECT_EQ(std::string((LPCSTR)dlg.GetAppID()), "app7");
    EXPECT_EQ(std::string((LPCSTR)dlg.GetInstallFolder()), "C:\\T");
    EXPECT_TRUE(dlg.GetHostSetting("").IsEmpty());
    EXPECT_EQ(dlg.CanOpenDialog(), 1);
}

// SetHostApp sets the global language. The first setting must be "1", otherwise the result is 0
// whatever the language says. With it, exactly "CN" gives 2052, while "TW" and also lower-case
// "cn" give 1028, so the comparison minds the case.
TEST_F(MainWnd, XmlLanguageFollowsTheHostsSettings)
{
    struct Case {
        const char* garbled;
        const char* lang;
        LANGID expected;
    };
    for (Case c : {Case{"1", "CN", 2052}, Case{"1", "TW", 1028}, Case{"1", "cn", 1028}, Case{"0", "CN", 0},
                   Case{"", "CN", 0}}) {
        host.settings = {{"TQINI.LanguageGarbled", c.garbled}, {"NeuturalLang", c.lang}};
        CPatternDlg dlg;
        dlg.SetHostApp(&host);
        EXPECT_EQ(g_langIdXml, c.expected) << c.garbled << "/" << c.lang;
    }
    // The language is a global that outlasts the test, so it is put back for the tests that
    // follow.
    g_langIdXml = 0;
}

TEST_F(MainWnd, TopmostButtonAndMenuItemToggleTheWindow)
{
    MainWindow win(host);
    win->Show(1);
    CTQTitleBtn* pin = win->GetTitleBtn(CPatternDlg::ID_TOPMOST_BTN);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetMessage(), (UINT)WM_PTN_TOPMOST_CMD);
    EXPECT_EQ(std::string((LPCSTR)pin->GetToolTip()), Text(IDS_PTN_TOPMOST));
    EXPECT_EQ(pin->GetSize(), CSize(16, 16));
    // Reads the style from Windows itself, so the window's own flag and the look of the pin are
    // checked against the real state.
    auto topmost = [&] { return (::GetWindowLongA(win.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(pin->GetCheck());

    EXPECT_EQ(::SendMessageA(win.Hwnd(), WM_PTN_TOPMOST_CMD, 0, 0), 1);
    EXPECT_TRUE(topmost());
    EXPECT_EQ(win->IsTopmost(), 1);
    EXPECT_TRUE(pin->GetCheck());
    EXPECT_EQ(pin->GetButtonState(), CTQTitleBtn::STATE_PRESSED);

    // The caption menu carries the same switch, checked while on top.
    CMenu* popup = win->GetCaptionMenu()->GetSubMenu(0);
    int count = popup->GetMenuItemCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(popup->GetMenuItemID(count - 1), (UINT)CPatternDlg::ID_TOPMOST_MENU);
    CString item;
    popup->GetMenuString(CPatternDlg::ID_TOPMOST_MENU, item, MF_BYCOMMAND);
    EXPECT_EQ(std::string((LPCSTR)item), Text(IDS_PTN_TOPMOST));
    ::SendMessageA(win.Hwnd(), WM_INITMENUPOPUP, (WPARAM)popup->GetSafeHmenu(), 0);
    // The check mark is brought up to date when the popup is about to open. Sending
    // WM_INITMENUPOPUP stands in for that; without it the item would still show the state from its
    // last opening.
    EXPECT_TRUE(popup->GetMenuState(CPatternDlg::ID_TOPMOST_MENU, MF_BYCOMMAND) & MF_CHECKED);

    ::SendMessageA(win.Hwnd(), WM_COMMAND, CPatternDlg::ID_TOPMOST_MENU, 0);
    EXPECT_FALSE(topmost());
    EXPECT_EQ(pin->GetButtonState(), CTQTitleBtn::STATE_NORMAL);
    ::SendMessageA(win.Hwnd(), WM_INITMENUPOPUP, (WPARAM)popup->GetSafeHmenu(), 0);
    EXPECT_FALSE(popup->GetMenuState(CPatternDlg::ID_TOPMOST_MENU, MF_BYCOMMAND) & MF_CHECKED);

    // A click on the pin in the caption.
    CRect w;
    win->GetWindowRect(&w);
    // The button's rectangle is relative to the window's top left corner, while the mouse messages
    // of the non-client area take screen coordinates, hence the shift by the window's position.
    CPoint at(w.left + pin->GetRect().CenterPoint().x, w.top + pin->GetRect().CenterPoint().y);
    // Windows passes the hit-test answer along as wParam of the button messages, so the test asks
    // for it first and hands it on in the same way.
    LRESULT hit = ::SendMessageA(win.Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageA(win.Hwnd(), WM_NCLBUTTONDOWN, hit, MAKELPARAM(at.x, at.y));
    ::SendMessageA(win.Hwnd(), WM_NCLBUTTONUP, hit, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(topmost());
}

TEST_F(MainWnd, CaptionIsDrawnInItsColourWithThePin)
{
    MainWindow win(host);
    win->Show(1);
    PumpMessages();
    CRect caption;
    ASSERT_TRUE(win->GetCaptionRectOrDefault().Height() > 0);
    caption = win->GetCaptionRectOrDefault();

    // The caption rectangle follows the frame and the split window's top.
    CRect w, split;
    win->GetWindowRect(&w);
    win->GetSplitWnd()->GetWindowRect(&split);
    int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME);
    // With a frame of 8, a window 400 wide and the split window 31 below the window's top, the
    // caption is (8, 8, 392, 35): 8 + 31 - 4 gives the bottom.
    EXPECT_EQ(caption, CRect(fx, fy, w.Width() - fx, fy + abs(split.top - w.top) - 4));

    // PrintWindow has the window draw itself into a bitmap in memory, so the pixels do not depend
    // on other windows lying over it on the screen.
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w.Width(), w.Height());
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::PrintWindow(win.Hwnd(), mem, 0);
    EXPECT_EQ(::GetPixel(mem, caption.left + caption.Width() / 2, caption.top + 1), RGB(192, 192, 192));
    // Some pixel of the pin is its red head.
    CRect pin = win->GetTitleBtn(CPatternDlg::ID_TOPMOST_BTN)->GetRect();
    EXPECT_TRUE(pin.right < caption.right && pin.left > caption.Width() / 2);
    int red = 0;
    for (int x = pin.left; x < pin.right; ++x)
        for (int yy = pin.top; yy < pin.bottom; ++yy)
            red += ::GetPixel(mem, x, yy) == RGB(200, 40, 40);
    // Asks for a minimum and not an exact number of the pin's 16 by 16 pixels, so small changes to
    // its shape do not break the test.
    EXPECT_GT(red, 10);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

// A client size beyond the monitor's work area moves and shrinks the window into it.
TEST_F(MainWnd, SizeIsClampedToTheWorkArea)
{
    MainWindow win(host);
    MONITORINFO mi = {sizeof(mi)};
    ::GetMonitorInfoA(::MonitorFromWindow(win.Hwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    CRect work = mi.rcWork;
    struct Case {
        int cx, cy;
        CRect expected;
    };
    // Each axis is judged by itself against the size in the message, not the window's real size. A
    // height one too large with a width of 100 moves top and bottom to the work area and leaves 20
    // to 420 across. A size equal to the work area still fits.
    const Case cases[] = {
        {work.Width() + 1, work.Height() + 1, work},
        {100, work.Height() + 1, CRect(20, work.top, 420, work.bottom)},   // left and width stay
        {work.Width() + 1, 100, CRect(work.left, 30, work.right, 330)},    // top and height stay
        {work.Width(), work.Height(), CRect(20, 30, 420, 330)},            // fits: nothing moves
    };
    // Every case starts from the same rectangle, (20, 30, 420, 330), so that no result carries
    // over into the next.
    for (const Case& c : cases) {
        ::SetWindowPos(win.Hwnd(), nullptr, 20, 30, 400, 300, SWP_NOZORDER);
        ::SendMessageA(win.Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
        CRect w;
        win->GetWindowRect(&w);
        EXPECT_EQ(w, c.expected) << c.cx << "x" << c.cy << ": " << w.left << "," << w.top << "," << w.right << ","
                                 << w.bottom;
    }
    // Minimised or empty: nothing.
    ::SendMessageA(win.Hwnd(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(work.Width() + 1, work.Height() + 1));
    ::SendMessageA(win.Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, work.Height() + 1));
    CRect w;
    win->GetWindowRect(&w);
    // The last case left the window at this rectangle, so finding it unchanged shows that both
    // messages were ignored, although each carried a height beyond the work area.
    EXPECT_EQ(w, CRect(20, 30, 420, 330));

    // Within the work area the split window follows the client area.
    ::SetWindowPos(win.Hwnd(), nullptr, 20, 30, 500, 400, SWP_NOZORDER);
    CRect client, split;
    win->GetClientRect(&client);
    win->GetSplitWnd()->GetClientRect(&split);
    EXPECT_EQ(split.Size(), client.Size());
}

TEST_F(MainWnd, DpiFollowsTheMonitorAndItsChanges)
{
    MainWindow win(host);
    UINT x = 0, y = 0;
    CheckDpiForMonitor(win.Hwnd(), &x, &y);
    EXPECT_EQ(win->GetDpi(), (int)y);
    ::SendMessageA(win.Hwnd(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144), 0);
    // Windows normally passes a suggested rectangle in lParam. It is null here, so the handler
    // must take the new value from wParam without needing the rectangle.
    EXPECT_EQ(win->GetDpi(), 144);
}

TEST_F(MainWnd, DestroyMainMessageEndsTheWindowAsTheEndCallDoes)
{
    MainWindow win(host);
    // The handle is kept aside because the object deletes itself along with its window; after the
    // message nothing may be reached through win-> any more.
    HWND h = win.Hwnd();
    EXPECT_EQ(::SendMessageA(h, WM_PTN_DESTROY_MAIN, 0, 0), 1);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(win.Alive()) << "the object is deleted";
    EXPECT_TRUE(host.appSinks.empty());
    EXPECT_TRUE(TheBridge().filtered.empty());
}

TEST_F(MainWnd, AskPatternTypeRunsTheKindDialogOnTheParent)
{
    using testing_support::ModalScript;
    MainWindow win(host);
    IPatternUIAction* ui = win.Get();
    struct Case {
        int flag;
        int pickK;     // tick the K-line choice before OK
        int button;
        int expected;
    };
    // The answer is 1 for the line kind, 2 for the K-line kind and 0 for a cancel, whatever was
    // ticked. A flag of 0 disables the second choice, and the last case ticks it all the same: the
    // answer is still 1.
    for (Case c : {Case{1, 0, IDOK, 1}, Case{1, 1, IDOK, 2}, Case{1, 1, IDCANCEL, 0}, Case{0, 1, IDOK, 1}}) {
        bool mainDisabled = false, secondEnabled = false;
        // AskPatternType does not return until its dialog has closed, so the steps are set up
        // beforehand and carried out while the dialog's own message loop runs.
        ModalScript script({ModalScript::Do([&](HWND dlg) {
                                mainDisabled = !::IsWindowEnabled(win.Hwnd());
                                secondEnabled = ::IsWindowEnabled(::GetDlgItem(dlg, IDC_PTN_KIND_K)) != FALSE;
                                if (c.pickK) {
                                    ::CheckRadioButton(dlg, IDC_PTN_KIND_LINE, IDC_PTN_KIND_K, IDC_PTN_KIND_K);
                                }
                            }),
                            ModalScript::Post(c.button)});
        EXPECT_EQ(ui->AskPatternType(c.flag, win.Hwnd()), c.expected) << c.flag << c.pickK << c.button;
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(mainDisabled) << "the main window is disabled while the dialog runs";
        EXPECT_EQ(secondEnabled, c.flag != 0);
        EXPECT_TRUE(::IsWindowEnabled(win.Hwnd()));
    }
}

// A refusal looks like a cancel to the caller. No script is set up, so a dialog that opened after
// all would hold the test. The main window must not be left disabled on this path.
TEST_F(MainWnd, AskPatternTypeAnswersNothingWhenTheHostRefusesADialog)
{
    MainWindow win(host);
    TheBridge().modalAllowed = 0;
    EXPECT_EQ(win->AskPatternType(1, win.Hwnd()), 0);
    EXPECT_TRUE(::IsWindowEnabled(win.Hwnd()));
}

TEST_F(MainWnd, DesignOpensTheEditorOfTheKindWithTheChartBars)
{
    using testing_support::ModalScript;
    MainWindow win(host);
    IPatternUIAction* ui = win.Get();
    bool mainDisabled = false;
    // The start values tell failures apart: -1 means the step never ran, -2 that the control was
    // there but was not a design window.
    int points = -1;
    ModalScript script({ModalScript::WaitForControl(IDC_LINE_DESIGN_WND), ModalScript::Do([&](HWND dlg) {
                            mainDisabled = !::IsWindowEnabled(win.Hwnd());
                            auto* wnd = DYNAMIC_DOWNCAST(CBasePatternDesignWnd, CWnd::FromHandlePermanent(
                                                                                    ::GetDlgItem(dlg, IDC_LINE_DESIGN_WND)));
                            points = wnd ? wnd->GetValidPointCount() : -2;
                        }),
                        ModalScript::Post(IDC_DESIGN_CANCEL)});
    ui->OpenDesign(1, std::vector<_tagDesignBar>(3), win.Hwnd());
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(mainDisabled) << "the main window is disabled while the editor runs";
    EXPECT_EQ(points, 3);
    // The imported design is a change: cancelling offers to save it (the
    // host's box answers OK, not Yes, so nothing is saved).
    EXPECT_EQ(TheBridge().messages, std::vector<std::string>{Text(IDS_DESIGN_SAVE_CHANGES)});
    // Back at zero, the count shows that the host was told of the end of each modal dialog as well
    // as of its beginning.
    EXPECT_EQ(TheBridge().modalCount, 0);
    EXPECT_TRUE(::IsWindowEnabled(win.Hwnd()));

    // Kind 7 has no editor, and for kind 2 the host refuses the dialog. Both calls must return at
    // once with the main window enabled, since no script is there to close an editor.
    ui->OpenDesign(7, {}, win.Hwnd());
    TheBridge().modalAllowed = 0;
    ui->OpenDesign(2, std::vector<_tagDesignBar>(3), win.Hwnd());
    EXPECT_EQ(TheBridge().messages.size(), 1u) << "no other editor opened";
    EXPECT_TRUE(::IsWindowEnabled(win.Hwnd()));
}

TEST_F(MainWnd, ADesignSavedFromChartBarsShowsInTheUserLibraryPage)
{
    using testing_support::ModalScript;
    // Declared before the window so that the folder is removed after the window is gone. The path
    // goes into the settings before the window is built, so the pages find it from the start.
    testing_support::TempFolder user;
    host.settings["System.UserPath"] = (LPCSTR)user.Path();
    MainWindow win(host);
    CPatternGroupEditWnd* frame = win->GetPatternGroupWnd()->GetEditWnd();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetKind(), 1);
    frame->GetTypePage()->SendMessage(WM_COMMAND, 40019);   // the user library
    ASSERT_EQ(frame->GetTypePage()->GetMode(), 2);

    // Two dialogs are nested here: saving in the editor opens the name dialog, so the script waits
    // for the name field before it fills it in and confirms.
    ModalScript script({ModalScript::WaitForControl(IDC_LINE_DESIGN_WND), ModalScript::Post(IDC_DESIGN_SAVE),
                        ModalScript::WaitForControl(IDC_PTN_NAME_EDIT),
                        ModalScript::SetText(IDC_PTN_NAME_EDIT, "FromChart"), ModalScript::Post(IDOK)});
    std::vector<_tagDesignBar> bars(4);
    // Gives closes and highs of 10, 20, 30 and 40 over a low of 0, a plainly rising line of four
    // points.
    for (int i = 0; i < 4; ++i) {
        bars[i].close = bars[i].high = 10.0 * (i + 1);
        bars[i].low = 0;
    }
    win->OpenDesign(1, bars, win.Hwnd());
    ASSERT_TRUE(script.Finished());
    // Fetched after the save because the page has been built anew; a pointer taken before
    // OpenDesign could refer to a page that no longer exists.
    CPatternGroupBasePageWnd* after = frame->GetTypePage()->GetGroupPage();
    ASSERT_NE(after, nullptr);
    // The page was built again from the disk: its own library holds the
    // pattern the editor saved through another manager.
    CString group = Text(IDS_DEFAULT_GROUP_NAME).c_str();   // made by the name dialog in an empty library
    CBasePatNode* node = after->GetDataMgr()->FindGroup(group);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->FindChild("FromChart"), nullptr);
    EXPECT_EQ(win->IsPresetReceived(), 1);
}
