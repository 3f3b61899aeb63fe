// The search-parameter views: what they offer, what they check, and the road
// of one search from the double click to the reply handed to the table.
#include <gtest/gtest.h>

#include "HttpErrCodeHandler.h"
#include "KSearchParamsView.h"
#include "LSearchParamsView.h"
#include "PatCmdSvcMgr.h"
#include "PatCmdSvcRequest.h"
#include "PatConfigMarket.h"
#include "PatProgressDlg.h"
#include "PatternConfigWnd.h"
#include "PatternMessages.h"
#include "SSearchParamsView.h"
#include "SearchUiSupport.h"
#include "SubMarketListDlg.h"
#include "TestSupport.h"
#include "resource.h"

#include <algorithm>
#include <functional>

using namespace fakehost;
using namespace searchui_test;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

typedef CSearchParamsViewBase Base;

class View_ : public SearchUi {
protected:
    // The window is made here for each test, so a test that changes host settings in its body does
    // so with the panel already running.
    void SetUp() override
    {
        SearchUi::SetUp();
        Start();
    }
    // MFC may hand out a temporary object here, so the result is used at once and not kept across
    // message pumping.
    CWnd* Item(int kind, int id) const { return View(kind)->GetDlgItem(id); }
    // Looks at the control's own state. A disabled parent does not make it false.
    bool Enabled(int kind, int id) const { return Item(kind, id)->IsWindowEnabled() != FALSE; }
    bool Ticked(int kind, int id) const { return ::IsDlgButtonChecked(View(kind)->GetSafeHwnd(), id) == BST_CHECKED; }
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand; without it the view
    // would not learn of the choice. The search for the text ignores case but compares the whole
    // item.
    void Select(int kind, int comboId, const char* text)
    {
        HWND combo = Item(kind, comboId)->GetSafeHwnd();
        int index = (int)::SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
        ASSERT_GE(index, 0) << text;
        ::SendMessageA(combo, CB_SETCURSEL, index, 0);
        ::SendMessageA(View(kind)->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), (LPARAM)combo);
    }
    // Sends the command to the view directly, so it arrives even when the button is disabled.
    // Tests use this to check that the view itself refuses.
    void Click(int kind, int id)
    {
        ::SendMessageA(View(kind)->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       (LPARAM)Item(kind, id)->GetSafeHwnd());
    }
    void SetText(int kind, int id, const char* text) { ::SetDlgItemTextA(View(kind)->GetSafeHwnd(), id, text); }
    // The view answers 1 for a key it knows and 0 for another.
    LRESULT HotKey(int kind, char key)
    {
        return ::SendMessageA(View(kind)->GetSafeHwnd(), WM_PTN_HOTKEY, (WPARAM)key, 0);
    }
    // A search of the K-line view, started by a double click on a pattern.
    FakeTask* StartKSearch()
    {
        // Configures again on each call, which also brings the K-line view back to the front if a
        // test switched to another kind.
        Configure(2);
        pattern = Picked("Hammer", "K001", "3;10,20,30,40");
        Notify(PTN_LIB_PATTERNINFO, &pattern);
        return LastTask("PatSearch");
    }
    // A null task counts as not having the element, so a missing request fails the check without a
    // crash.
    bool HasParam(const FakeTask* task, const std::string& element) const
    {
        return task && task->param.find(element) != std::string::npos;
    }
    CPatCmdSvcMgr* Client() const { return (*win)->m_pCmdSvcMgr; }
    // Counts the client's listener entries that tie the panel to PatSearch: one while a search
    // runs, none once it has ended in whatever way.
    int PanelSearchRecords() const
    {
        int n = 0;
        for (int i = 0; i < Client()->GetListenerCount(); ++i)
            n += Client()->GetListenerWnd(i) == panel->GetSafeHwnd() &&
                 Client()->GetListenerCommand(i) == "PatSearch";
        return n;
    }

    // A member, so that a test can send the pattern of StartKSearch a second time.
    PatternSummary pattern;
};

} // namespace

// Three of the eight standard markets pass the rights. The caption of SSE leaves out No, whose
// name is contained in North, though the market still has it. The frequency day of type 11 falls
// away because Day of type 8 came first and case is ignored.
TEST_F(View_, MarketsAndFrequenciesAreOfferedByTheUsersRights)
{
    Configure(2);
    EXPECT_EQ(ComboItems(View(2), Base::IDC_MARKET),
              (std::vector<std::string>{"SSE(Main,North)", "Hong Kong", "Both"}));
    EXPECT_EQ(ComboSelection(View(2), Base::IDC_MARKET), "SSE(Main,North)");
    EXPECT_TRUE(Item(2, Base::IDC_SUBMARKET)->IsWindowVisible());
    // A repeated caption is offered once; the default is chosen.
    EXPECT_EQ(ComboItems(View(2), Base::IDC_FREQUENCY), (std::vector<std::string>{"1 Min", "Day", "Week"}));
    EXPECT_EQ(ComboSelection(View(2), Base::IDC_FREQUENCY), "Week");
    EXPECT_TRUE(Enabled(2, Base::IDC_INTRADAY));
    EXPECT_TRUE(Ticked(2, Base::IDC_INTRADAY)) << "ticked once after a configuration";

    // Delayed only: no intraday and no live frequencies.
    Select(2, Base::IDC_MARKET, "Hong Kong");
    // Day (live) of type 8 is gone for this market, while types 11 and 12 remain.
    EXPECT_EQ(ComboItems(View(2), Base::IDC_FREQUENCY), (std::vector<std::string>{"Day", "Week"}));
    EXPECT_EQ(ComboSelection(View(2), Base::IDC_FREQUENCY), "Day");
    EXPECT_FALSE(Enabled(2, Base::IDC_INTRADAY));
    EXPECT_FALSE(Ticked(2, Base::IDC_INTRADAY));

    Select(2, Base::IDC_MARKET, "SSE(Main,North)");
    EXPECT_TRUE(Enabled(2, Base::IDC_INTRADAY));
    EXPECT_FALSE(Ticked(2, Base::IDC_INTRADAY)) << "only the first market change ticks it";
    Select(2, Base::IDC_MARKET, "Both");
    EXPECT_FALSE(Enabled(2, Base::IDC_INTRADAY)) << "Both offers no intraday matching";
}

// The setting is erased after the window was made and still takes effect, so the rights are read
// when a configuration is applied.
TEST_F(View_, WithoutRightsNothingIsOffered)
{
    host.settings.erase("USER.EXCHAUTH");
    Configure(1);
    EXPECT_TRUE(ComboItems(View(1), Base::IDC_MARKET).empty());
    EXPECT_TRUE(ComboItems(View(1), Base::IDC_FREQUENCY).empty());
    // A pattern is picked first, so that the missing market is what stops the search.
    PatternSummary s = Picked("Up", "L1");
    Notify(PTN_LIB_PATTERNSELECTED, &s);
    Click(1, Base::IDC_SEARCH);
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_NO_MARKET)});
    EXPECT_EQ(::GetFocus(), Item(1, Base::IDC_MARKET)->GetSafeHwnd());
    EXPECT_EQ(TaskCount("PatSearch"), 0);
}

// First fills the lists, then replaces the configuration by one whose single market needs US, a
// right the user lacks. Both lists must end up empty, and a double click must be refused for want
// of a market.
TEST_F(View_, ANewConfigurationEmptiesTheFrequenciesOfTheOldOne)
{
    Configure(2);
    ASSERT_FALSE(ComboItems(View(2), Base::IDC_FREQUENCY).empty());
    panel->ReloadSearchConfig(2);
    // Ends the request made by the reload before the new reply is sent straight to the panel.
    SendError("PatConf", 0, 500, "again");
    MarketSpec unoffered = {"USX", "New York", "US", "", 1, Freq(11, "Day"), ""};
    ASSERT_EQ(SendReply("PatConf", ConfReply("K", {unoffered})), 1);
    EXPECT_TRUE(ComboItems(View(2), Base::IDC_MARKET).empty());
    EXPECT_TRUE(ComboItems(View(2), Base::IDC_FREQUENCY).empty()) << "no item may point into the old copy";
    PatternSummary s = Picked("Hammer", "K1");
    Notify(PTN_LIB_PATTERNINFO, &s);
    EXPECT_EQ(TaskCount("PatSearch"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_NO_MARKET)});
}

// Follows one double click through its stages: the key to the table, then the request to the host,
// then the locked inputs and the data kept for the profit statistics.
TEST_F(View_, ADoubleClickSearchesWithWhatTheViewShowsAndHandsTheKeyFirst)
{
    Configure(2);
    ::CheckDlgButton(View(2)->GetSafeHwnd(), Base::IDC_APPEND, BST_CHECKED);
    // Taken after Configure, so that tasks made for the configuration do not count.
    size_t tasksBefore = host.cmdService.tasks.size();
    pattern = Picked("Hammer", "K001", "3;10,20,30,40");
    EXPECT_EQ(Notify(PTN_LIB_PATTERNINFO, &pattern), 1);

    ASSERT_EQ(table->Count(WM_PTN_SET_SEARCH_KEY), 1);
    const auto* key = table->Last(WM_PTN_SET_SEARCH_KEY);
    // The table noted how many tasks existed when the key reached it. A request sent first would
    // have made that number one higher.
    EXPECT_EQ(key->tasksAtArrival, tasksBefore) << "the key comes before the request";
    // Week was configured with Type 9 and ReqType 12. The key carries both, and the request below
    // carries the 12.
    EXPECT_EQ(key->key.nFreqType, 9);
    EXPECT_EQ(key->key.nFreqCode, 12);
    EXPECT_EQ(std::string((LPCSTR)key->key.strPatternKind), "K");
    EXPECT_EQ(std::string((LPCSTR)key->key.strMarket), "SHX");
    EXPECT_EQ(key->key.nAppend, 1);
    EXPECT_EQ(key->key.nOption, 1);

    FakeTask* task = LastTask("PatSearch");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(host.cmdService.tasks.size(), tasksBefore + 1);
    // Submarkets lists o although the caption hides No. SHX has no real-time exchange in its
    // configuration, yet SH is expected in RTExch. The ranking of 0.85 is the preset rate of 85
    // divided by 100.
    for (const char* element :
         {"<Type>K</Type>", "<Pattern ID=\"K001\" />", "<Market>SHX</Market>", "<RTExch>SH</RTExch>",
          "<Submarkets>m,n,o</Submarkets>", "<Freq>12</Freq>", "<Intraday>1</Intraday>",
          "<KMatchMethod>1</KMatchMethod>", "<Ranking>0.85</Ranking>", "<MaxCount>100</MaxCount>"})
        EXPECT_TRUE(HasParam(task, element)) << element << " in " << task->param;
    EXPECT_EQ(PanelSearchRecords(), 1);

    // Busy: the inputs wait, the profit statistics know the pattern.
    EXPECT_TRUE(View(2)->IsBusy());
    // The casts bring the enumerators and the plain numbers to one type, which the braced list
    // needs.
    for (int id : {(int)Base::IDC_MARKET, (int)Base::IDC_FREQUENCY, (int)Base::IDC_SEARCH, (int)Base::IDC_MATCHRATE, 2055, 2056})
        EXPECT_FALSE(Enabled(2, id)) << id;
    EXPECT_EQ(std::string((LPCSTR)Client()->m_profitData.LookupPatternText("Hammer")), "K001");
    EXPECT_EQ(std::string((LPCSTR)Client()->m_profitRequest.GetMarket()), "SHX");
}

// The two UTF-8 bytes C3 A9 must reach the table as the single byte E9. That holds on a system
// whose ANSI code page places the letter there, as 1252 does.
TEST_F(View_, TheReplyEndsTheSearchAndReachesTheTableInTheLocalCodePage)
{
    FakeTask* task = StartKSearch();
    ASSERT_NE(task, nullptr);
    CPatProgressDlg* busy = View(2)->GetBusyDialog();
    ASSERT_NE(busy, nullptr);
    // The dialog is only scheduled at this point; a reply that comes soon enough keeps it from
    // appearing at all.
    EXPECT_TRUE(busy->IsShowPending());
    CString text;
    busy->GetDlgItemText(CPatProgressDlg::IDC_TEXT, text);
    EXPECT_EQ(std::string((LPCSTR)text), shelltest::Text(IDS_PTN_SEARCHING));

    HostReply(task, "<Result><Name>Caf\xC3\xA9</Name></Result>");
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_FALSE(busy->IsShowPending());
    EXPECT_FALSE(busy->IsWindowVisible());
    for (int id : {(int)Base::IDC_MARKET, (int)Base::IDC_FREQUENCY, (int)Base::IDC_SEARCH, (int)Base::IDC_MATCHRATE, 2055})
        EXPECT_TRUE(Enabled(2, id)) << id;
    // The listener entry has to go with the reply.
    EXPECT_EQ(PanelSearchRecords(), 0);
    const auto* reply = table->Last(WM_PTN_CMD_RESULT);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->text, "<Result><Name>Caf\xE9</Name></Result>");
    EXPECT_EQ(reply->lParam, 0);
}

// Waits for the real timer, then cancels through the dialog's own command, so the whole way from
// the button to the cancelled task is covered.
TEST_F(View_, TheBusyDialogShowsAfter300MsAndItsCancelStopsTheSearch)
{
    ASSERT_NE(StartKSearch(), nullptr);
    CPatProgressDlg* busy = View(2)->GetBusyDialog();
    DWORD start = ::GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return busy->IsWindowVisible() != FALSE; }, 2000));
    // The limit is 50 ms below the delay because GetTickCount advances in coarse steps and could
    // make the wait look shorter than it was.
    EXPECT_GE(::GetTickCount() - start, 250u);
    // The busy dialog sits over the middle of the main window.
    CRect main, own;
    win->Get()->GetWindowRect(&main);
    busy->GetWindowRect(&own);
    // One pixel of tolerance allows for halving odd widths and heights.
    EXPECT_NEAR(own.CenterPoint().x, main.CenterPoint().x, 1);
    EXPECT_NEAR(own.CenterPoint().y, main.CenterPoint().y, 1);

    ::SendMessageA(busy->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    // Pumps until the view is idle, since the cancel need not be complete when SendMessage
    // returns.
    ASSERT_TRUE(PumpUntil([&] { return !View(2)->IsBusy(); }));
    EXPECT_FALSE(busy->IsWindowVisible());
    EXPECT_GE(LastTask("PatSearch")->cancelled, 1);
}

// The time-out message is sent by hand instead of waiting three minutes. Timer 2 goes first to
// show that the handler tells its timers apart.
TEST_F(View_, NoReplyWithin180SecondsStopsTheSearchAndSaysSo)
{
    FakeTask* task = StartKSearch();
    ::SendMessageA(View(2)->GetSafeHwnd(), WM_TIMER, 2, 0);
    EXPECT_TRUE(View(2)->IsBusy()) << "other timers are not the time-out";
    ::SendMessageA(View(2)->GetSafeHwnd(), WM_TIMER, Base::TIMER_SEARCH, 0);
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_EQ(task->cancelled, 1) << "the search task carries no type; it is cancelled all the same";
    EXPECT_EQ(PanelSearchRecords(), 0);
    EXPECT_TRUE(Enabled(2, Base::IDC_SEARCH));
    ASSERT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_SEARCH_TIMEOUT)});
    EXPECT_EQ(TheBridge().messageFlags[0], 48u);
}

// The refused double click must leave no trace beyond its message: no second task, and no second
// key, which would make the table expect results of a search that was not started.
TEST_F(View_, ASecondSearchWhileOneRunsIsRefused)
{
    StartKSearch();
    Notify(PTN_LIB_PATTERNINFO, &pattern);
    EXPECT_EQ(TaskCount("PatSearch"), 1);
    EXPECT_EQ(table->Count(WM_PTN_SET_SEARCH_KEY), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_SEARCH_RUNNING)});
    EXPECT_TRUE(View(2)->IsBusy());
}

TEST_F(View_, ASendThatFailsGivesTheInputsBack)
{
    Configure(2);
    // Set after Configure, so that it affects the search and not the configuration.
    host.cmdService.sendResult = 0;
    pattern = Picked("Hammer", "K001");
    Notify(PTN_LIB_PATTERNINFO, &pattern);
    // The host records the task even though sending it fails, so the count is 1 while everything
    // else is back to idle.
    EXPECT_EQ(TaskCount("PatSearch"), 1);
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_TRUE(Enabled(2, Base::IDC_MARKET));
    EXPECT_TRUE(Enabled(2, Base::IDC_SEARCH));
    EXPECT_EQ(PanelSearchRecords(), 0);
    EXPECT_FALSE(View(2)->GetBusyDialog()->IsShowPending());
}

// Selecting differs from a double click in that it does not search. An empty or multiple selection
// disables the button but leaves the stored pattern alone, so the button's state and the stored
// pattern can disagree on purpose.
TEST_F(View_, ASelectionOnlyKeepsThePatternAndEnablesTheSearchButton)
{
    Configure(1);
    EXPECT_FALSE(Enabled(1, Base::IDC_SEARCH)) << "nothing picked yet";
    PatternSummary up = Picked("Up", "L1");
    Notify(PTN_LIB_PATTERNSELECTED, &up);
    EXPECT_EQ(TaskCount("PatSearch"), 0);
    EXPECT_TRUE(Enabled(1, Base::IDC_SEARCH));

    PatternSummary cleared;
    Notify(PTN_LIB_PATTERNSELECTED, &cleared);
    EXPECT_FALSE(Enabled(1, Base::IDC_SEARCH));
    ASSERT_NE(View(1)->GetPickedPattern(), nullptr);
    EXPECT_EQ(std::string((LPCSTR)View(1)->GetPickedPattern()->Name), "Up") << "the earlier pick stays";
    PatternSummary several = Picked("Many", "L9");
    // Same kind of summary as Picked gives, but with item values that do not describe a single
    // item.
    several.item = {1, 1, -1, -1};
    Notify(PTN_LIB_PATTERNSELECTED, &several);
    EXPECT_FALSE(Enabled(1, Base::IDC_SEARCH));
    EXPECT_EQ(std::string((LPCSTR)View(1)->GetPickedPattern()->Name), "Up");

    Notify(PTN_LIB_PATTERNSELECTED, &up);
    Click(1, Base::IDC_SEARCH);
    FakeTask* task = LastTask("PatSearch");
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(HasParam(task, "<Type>L</Type>"));
    // The bar counts were not touched in this test, so 20 and 30 are what the line view starts
    // with.
    EXPECT_TRUE(HasParam(task, "<MinBar>20</MinBar>"));
    EXPECT_TRUE(HasParam(task, "<MaxBar>30</MaxBar>"));
}

// FireAppState(1, 1) takes the application offline and (0, 1) brings it back. Going offline has to
// cancel the running task as well as lock the buttons.
TEST_F(View_, OfflineNothingIsSearchedAndGoingOfflineStopsASearch)
{
    FakeTask* task = StartKSearch();
    ASSERT_TRUE(View(2)->IsBusy());
    host.FireAppState(1, 1);
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_EQ(task->cancelled, 1);
    EXPECT_FALSE(Enabled(2, Base::IDC_SEARCH));
    EXPECT_FALSE(Enabled(2, Base::IDC_SUBMARKET));

    // Both ways of starting a search are tried. The click is delivered despite the disabled
    // button, so the view has to check the connection itself. The counts stay at the one search
    // made earlier.
    Notify(PTN_LIB_PATTERNINFO, &pattern);
    Click(2, Base::IDC_SEARCH);
    EXPECT_EQ(TaskCount("PatSearch"), 1);
    EXPECT_EQ(table->Count(WM_PTN_SET_SEARCH_KEY), 1);

    host.FireAppState(0, 1);
    EXPECT_TRUE(Enabled(2, Base::IDC_SEARCH));
    EXPECT_TRUE(Enabled(2, Base::IDC_SUBMARKET));
}

// The notice belongs to the search that was stopped, not to the loss of the connection: later
// offline changes with no search running must add nothing.
TEST_F(View_, ASearchStoppedByTheLostConnectionSaysSoOnce)
{
    StartKSearch();
    ASSERT_TRUE(View(2)->IsBusy());
    host.FireAppState(1, 1);
    // Gives a message that was posted time to arrive, so that a second notice would be seen here.
    PumpMessages(10);
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_SEARCH_STOPPED_OFFLINE)});
    ASSERT_EQ(TheBridge().messageFlags.size(), 1u);
    EXPECT_EQ(TheBridge().messageFlags[0], 48u);
    EXPECT_EQ(table->Count(WM_PTN_CMD_RESULT), 0) << "the table keeps the rows it shows";
    EXPECT_FALSE(View(2)->GetBusyDialog()->IsWindowVisible());

    // Offline again without a search, or a second notice: nothing more is said.
    host.FireAppState(1, 1);
    host.FireAppState(0, 1);
    host.FireAppState(1, 1);
    PumpMessages(10);
    EXPECT_EQ(Messages().size(), 1u);
}

// The same message has two effects, depending on whether a search runs. The first half checks the
// busy dialog, the second the lists of an idle view.
TEST_F(View_, MainWindowActivatedGivesTheBusyDialogBackOrClosesTheOpenLists)
{
    StartKSearch();
    ASSERT_TRUE(View(2)->IsBusy());
    CPatProgressDlg* busy = View(2)->GetBusyDialog();
    ASSERT_NE(busy, nullptr);
    // Puts the dialog in a state that the message has to undo.
    busy->EnableWindow(FALSE);
    EXPECT_EQ(::SendMessageA(View(2)->GetSafeHwnd(), WM_PTN_MAIN_ACTIVATED, 0, 0), 1);
    EXPECT_TRUE(busy->IsWindowEnabled()) << "while searching, the busy dialog can be used again";

    View(2)->StopSearch();
    HWND market = Item(2, Base::IDC_MARKET)->GetSafeHwnd();
    ::SetForegroundWindow(win->Hwnd());
    ::SetFocus(market);
    ::SendMessageA(market, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages(5);
    // Makes sure the list really is open; otherwise the check that it gets closed would pass
    // without proving anything.
    ASSERT_TRUE(::SendMessageA(market, CB_GETDROPPEDSTATE, 0, 0));
    // Shown with no search running, so the message also has to hide a dialog that was left over.
    busy->ShowWindow(SW_SHOW);
    EXPECT_EQ(::SendMessageA(View(2)->GetSafeHwnd(), WM_PTN_MAIN_ACTIVATED, 0, 0), 1);
    EXPECT_FALSE(::SendMessageA(market, CB_GETDROPPEDSTATE, 0, 0)) << "the open list is closed";
    EXPECT_TRUE(Enabled(2, Base::IDC_MARKET));
    EXPECT_TRUE(Enabled(2, Base::IDC_FREQUENCY));
    EXPECT_FALSE(busy->IsWindowVisible());
}

// Each case starts its own search and must end it in the same way: the view idle, the task
// cancelled exactly once and the listener entry removed. A new way of leaving the view can be
// added as another case.
TEST_F(View_, KindAndModeChangesHidingAndClosingStopTheSearch)
{
    struct Case {
        const char* what;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"kind change", [&] { Notify(PTN_LIB_KINDCHANGED, nullptr); }},
        {"mode change", [&] { Notify(PTN_LIB_MODECHANGED, nullptr); }},
        {"main window closing", [&] { ::SendMessageA(panel->GetSafeHwnd(), WM_PTN_MAIN_CLOSING, 0, 0); }},
        {"hidden by a kind switch", [&] { panel->SetPatternType(1); }},
    };
    for (const Case& c : cases) {
        FakeTask* task = StartKSearch();
        ASSERT_TRUE(View(2)->IsBusy()) << c.what;
        c.stop();
        EXPECT_FALSE(View(2)->IsBusy()) << c.what;
        EXPECT_EQ(task->cancelled, 1) << c.what;
        EXPECT_EQ(PanelSearchRecords(), 0) << c.what;
        // Lets the host report the end of the cancelled task, so that this late error falls
        // between two searches before the next case starts.
        HostError(task, 0, "cancelled");
    }
}

// The message shown is built from the service's text with the command name in brackets behind it.
TEST_F(View_, ASearchErrorStopsTheSearchAndShowsTheServiceText)
{
    FakeTask* task = StartKSearch();
    HostError(task, 500, "busy");
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_EQ(Messages(), std::vector<std::string>{(LPCSTR)CHttpErrCodeHandler::FormatError(500, "busy(PatSearch)")});

    TheBridge().messages.clear();
    // This second search can start only because the error ended the first one. Its own error has
    // code 0, which ends it just the same but silently.
    Notify(PTN_LIB_PATTERNINFO, &pattern);
    HostError(LastTask("PatSearch"), 0, "quiet");
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_TRUE(Messages().empty()) << "no message for a code of 0";
}

TEST_F(View_, AReplyWithoutTheTableStopsTheSearchAndIsDropped)
{
    FakeTask* task = StartKSearch();
    panel->SetResultTable(nullptr);
    HostReply(task, "<Result/>");
    EXPECT_FALSE(View(2)->IsBusy());
    EXPECT_EQ(table->Count(WM_PTN_CMD_RESULT), 0);
}

// Covers order, range and span. 30 and 15 are swapped to 15 and 30. 5 and 100 are accepted while 4
// and 101 are not. A span of 20, as in 5 to 25, passes, and one of 25, as in 20 to 45, is refused.
TEST_F(View_, TheLineViewChecksItsBarCounts)
{
    Configure(1);
    struct Case {
        const char* first;
        const char* second;
        UINT refusal;  // 0: accepted
        // The box at fault gets the focus. With two bad entries it is the first, and for a span
        // that is too wide it is the second.
        int focused;   // control with the focus after a refusal
        int minBars, maxBars;
    };
    const Case cases[] = {
        {"20", "30", 0, 0, 20, 30},     {"30", "15", 0, 0, 15, 30},
        {"5", "25", 0, 0, 5, 25},       {"100", "80", 0, 0, 80, 100},
        {"20", "45", IDS_PTN_BAR_SPAN_TOO_WIDE, 2054}, {"4", "20", IDS_PTN_BAD_BAR_COUNT, 2053},
        {"abc", "20", IDS_PTN_BAD_BAR_COUNT, 2053},    {"20", "101", IDS_PTN_BAD_BAR_COUNT, 2054},
        {"", "", IDS_PTN_BAD_BAR_COUNT, 2053},
    };
    PatternSummary up = Picked("Up", "L1");
    for (const Case& c : cases) {
        TheBridge().messages.clear();
        SetText(1, 2053, c.first);
        SetText(1, 2054, c.second);
        CPatSearchRequest request;
        // Calls the check directly, so no task is made and no search has to be stopped between the
        // cases.
        BOOL built = View(1)->BuildRequest(&request, &up);
        EXPECT_EQ(built, c.refusal == 0) << c.first << "/" << c.second;
        if (c.refusal) {
            EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(c.refusal)}) << c.first << "/" << c.second;
            EXPECT_EQ(::GetFocus(), Item(1, c.focused)->GetSafeHwnd()) << c.first << "/" << c.second;
            DWORD start = 0, end = 0;
            ::SendMessageA(Item(1, c.focused)->GetSafeHwnd(), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
            // The whole entry is selected, so that typing replaces it.
            EXPECT_EQ(end - start, (DWORD)Item(1, c.focused)->GetWindowTextLength());
        } else {
            EXPECT_EQ(request.m_nMinBar, c.minBars);
            EXPECT_EQ(request.m_nMaxBar, c.maxBars);
            EXPECT_TRUE(Messages().empty());
        }
    }
}

// The rate becomes the ranking by division by 100, so 85 gives 0.85. Both limits belong to the
// range, and 85.5 is refused, not rounded.
TEST_F(View_, TheMatchRateMustBeAWholeNumberFrom50To100)
{
    Configure(2);
    struct Case {
        const char* text;
        double ranking; // -1: refused
    };
    const Case cases[] = {{"85", 0.85}, {"50", 0.5}, {"100", 1.0}, {"49", -1}, {"101", -1}, {"abc", -1}, {"85.5", -1}};
    PatternSummary k = Picked("Hammer", "K1");
    for (const Case& c : cases) {
        TheBridge().messages.clear();
        SetText(2, Base::IDC_MATCHRATE, c.text);
        CPatSearchRequest request;
        BOOL built = View(2)->BuildRequest(&request, &k);
        EXPECT_EQ(built, c.ranking >= 0) << c.text;
        if (c.ranking >= 0) {
            EXPECT_DOUBLE_EQ(request.m_dRanking, c.ranking) << c.text;
        } else {
            EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_BAD_MATCH_RATE)}) << c.text;
            EXPECT_EQ(::GetFocus(), Item(2, Base::IDC_MATCHRATE)->GetSafeHwnd()) << c.text;
        }
    }
    // The arrows step by 5.
    SetText(2, Base::IDC_MATCHRATE, "85");
    ::SendMessageA(Item(2, Base::IDC_MATCHRATE)->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0);
    // One press of the up key takes 85 to 90.
    EXPECT_EQ(ItemText(View(2), Base::IDC_MATCHRATE), "90");
}

// Day has Type 8 and a ReqType of 0, so the type itself serves as the code, and both numbers in
// the key are 8. Compare Week, where ReqType 12 takes the place of 9.
TEST_F(View_, FrequencyValuesAndTheKeysFrequency)
{
    Configure(2);
    PatternSummary k = Picked("Hammer", "K1");
    Select(2, Base::IDC_FREQUENCY, "Day");
    Notify(PTN_LIB_PATTERNINFO, &k);
    EXPECT_TRUE(HasParam(LastTask("PatSearch"), "<Freq>8</Freq>"));
    const auto* key = table->Last(WM_PTN_SET_SEARCH_KEY);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key.nFreqType, 8);
    EXPECT_EQ(key->key.nFreqCode, 8);

    // A frequency without a code is refused.
    View(2)->StopSearch();
    TheBridge().messages.clear();
    // Type and ReqType are both 0 here, so there is nothing to fall back on and the code stays 0.
    MarketSpec zero = {"SHX", "SSE", "SH", "", 1, Freq(0, "Never"), ""};
    panel->ReloadSearchConfig(2);
    SendError("PatConf", 0, 1, "again");
    // Drops whatever the failed configuration request reported, so that the refusal stands alone
    // below.
    TheBridge().messages.clear();
    ASSERT_EQ(SendReply("PatConf", ConfReply("K", {zero})), 1);
    CPatSearchRequest request;
    EXPECT_FALSE(View(2)->BuildRequest(&request, &k));
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_NO_FREQUENCY)});
    EXPECT_EQ(::GetFocus(), Item(2, Base::IDC_FREQUENCY)->GetSafeHwnd());
}

// The rate cannot be edited in this view but is still sent. Ending a search enables the inputs
// again, and this one has to be left out of that.
TEST_F(View_, TheSakataViewSendsMethodTwoAndTheRateItHolds)
{
    Configure(3);
    EXPECT_FALSE(Enabled(3, Base::IDC_MATCHRATE));
    PatternSummary s = Picked("Three crows", "S7");
    Notify(PTN_LIB_PATTERNINFO, &s);
    FakeTask* task = LastTask("PatSearch");
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(HasParam(task, "<Type>S</Type>"));
    EXPECT_TRUE(HasParam(task, "<KMatchMethod>2</KMatchMethod>"));
    EXPECT_TRUE(HasParam(task, "<Ranking>0.85</Ranking>"));
    HostReply(task, "<Result/>");
    EXPECT_FALSE(Enabled(3, Base::IDC_MATCHRATE)) << "the spin stays disabled after the search";
    EXPECT_TRUE(Enabled(3, Base::IDC_SEARCH));
}

TEST_F(View_, TheKLineViewsSecondMethod)
{
    Configure(2);
    ::CheckRadioButton(View(2)->GetSafeHwnd(), 2055, 2056, 2056);
    PatternSummary k = Picked("Hammer", "K1");
    CPatSearchRequest request;
    // BuildRequest reads the controls when it is called, so setting the radio buttons without a
    // notification is enough.
    ASSERT_TRUE(View(2)->BuildRequest(&request, &k));
    EXPECT_EQ(std::string((LPCSTR)request.GetKMatchMethod()), "2");
    EXPECT_EQ(std::string((LPCSTR)request.GetType()), "K");
    EXPECT_EQ(request.m_nMaxCount, 100);
    CPatSearchRequest none;
    TheBridge().messages.clear();
    // Without a pattern the request is refused before any other check can speak up.
    EXPECT_FALSE(View(2)->BuildRequest(&none, nullptr));
    EXPECT_TRUE(Messages().empty()) << "no pattern: no message";
}

// The keys A to F move the focus to one control each, and G starts a search. A key the view does
// not have gives 0.
TEST_F(View_, HotKeysOfTheShownView)
{
    Configure(2);
    struct Case {
        char key;
        int focused;
    };
    for (Case c : {Case{'A', Base::IDC_MARKET}, Case{'B', Base::IDC_FREQUENCY}, Case{'C', Base::IDC_INTRADAY},
                   Case{'D', 2055}, Case{'E', Base::IDC_MATCHRATE}, Case{'F', Base::IDC_APPEND}}) {
        EXPECT_EQ(HotKey(2, c.key), 1) << c.key;
        EXPECT_EQ(::GetFocus(), Item(2, c.focused)->GetSafeHwnd()) << c.key;
    }
    EXPECT_EQ(HotKey(2, 'Z'), 0);

    // Hidden views do nothing; the Sakata view has no key D.
    pattern = Picked("Up", "L1");
    // The hidden line view claims the key with 1 but starts nothing.
    EXPECT_EQ(HotKey(1, 'G'), 1);
    EXPECT_EQ(TaskCount("PatSearch"), 0);
    panel->SetPatternType(3);
    EXPECT_EQ(HotKey(3, 'D'), 0);
    panel->SetPatternType(2);

    // G searches as the button does.
    PatternSummary k = Picked("Hammer", "K1");
    // Selecting makes a pattern available without searching, so the one task counted below comes
    // from the key.
    Notify(PTN_LIB_PATTERNSELECTED, &k);
    EXPECT_EQ(HotKey(2, 'G'), 1);
    EXPECT_EQ(TaskCount("PatSearch"), 1);
}

namespace {

// Works the picker while its modal loop runs: does what happens meanwhile,
// unticks the sub-markets named and presses OK.
struct PickerScript {
    // Static, because a timer callback is given no pointer of the caller's. One script can
    // therefore run at a time.
    static std::vector<std::string> untick;
    static std::function<void(CSubMarketListDlg*)> meanwhile;
    static bool ran;
    // Dialogs share the class #32770, so the picker is recognised by being visible and having the
    // tree control. Returning FALSE ends the enumeration at the first match.
    static BOOL CALLBACK FindPicker(HWND h, LPARAM out)
    {
        char cls[32] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::GetDlgItem(h, CSubMarketListDlg::IDC_TREE)) {
            *(HWND*)out = h;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Run(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND h = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindPicker, (LPARAM)&h);
        // The picker is not up yet. The timer is left running and tries again 50 ms later.
        if (!h)
            return;
        ::KillTimer(nullptr, id);
        // Set after the timer is stopped. The script may pump messages itself, and a live timer
        // would then enter Run a second time.
        ran = true;
        // The permanent map yields the dialog object itself or null, not a temporary wrapper,
        // which is what makes the cast to the dialog class valid.
        CSubMarketListDlg* dlg = static_cast<CSubMarketListDlg*>(CWnd::FromHandlePermanent(h));
        if (meanwhile)
            meanwhile(dlg);
        for (HTREEITEM t = dlg->m_tree.GetRootItem(); t; t = dlg->m_tree.GetNextSiblingItem(t)) {
            std::string text = (LPCSTR)dlg->m_tree.GetItemText(t);
            for (const std::string& name : untick) {
                // Compares whole names, so that No does not untick North as well.
                if (name == text) {
                    // The handler runs while the item still has its old tick. SetCheck then
                    // changes the tick, which it does without reporting a click.
                    dlg->OnStateIconClick(t);
                    dlg->m_tree.SetCheck(t, FALSE);
                }
            }
        }
        ::SendMessageA(h, WM_COMMAND, IDOK, 0);
    }
};
std::vector<std::string> PickerScript::untick;
std::function<void(CSubMarketListDlg*)> PickerScript::meanwhile;
bool PickerScript::ran = false;

// Runs the picker of the K-line view by its hot key with the script.
void RunPicker(CWnd* view, std::vector<std::string> untick, std::function<void(CSubMarketListDlg*)> meanwhile = {})
{
    // The script has to be complete before the hot key is sent, because that call returns only
    // after the picker has closed. In between, the picker's own message loop delivers the timer.
    PickerScript::untick = std::move(untick);
    PickerScript::meanwhile = std::move(meanwhile);
    PickerScript::ran = false;
    // Without a window the system ignores the id passed in and returns a new one, which is the one
    // to stop. Stopping it again after the call covers the case that the picker did not open.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PickerScript::Run);
    ::SendMessageA(view->GetSafeHwnd(), WM_PTN_HOTKEY, (WPARAM)'I', 0);
    ::KillTimer(nullptr, timer);
    // The function may hold references to the caller's local variables, so it must not outlive
    // this call.
    PickerScript::meanwhile = nullptr;
}

} // namespace

// With Main and No unticked, the caption shrinks to North and the group holds the two members
// listed for it in the member document, joined by a semicolon. The set there is filed under shx,
// so it is found without regard to case.
TEST_F(View_, TheSubMarketPickerNarrowsTheMarketAndItsMembers)
{
    Configure(2);
    RunPicker(View(2), {"Main", "No"});
    ASSERT_TRUE(PickerScript::ran);

    EXPECT_EQ(ComboSelection(View(2), Base::IDC_MARKET), "SSE(North)");
    EXPECT_EQ(std::string((LPCSTR)View(2)->GetFullMarketText(0)), "SSE(North)");
    CPatConfigMarket* market = View(2)->GetSelectedMarket();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "north-a;north-b");
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "North");

    PatternSummary k = Picked("Hammer", "K1");
    CPatSearchRequest request;
    ASSERT_TRUE(View(2)->BuildRequest(&request, &k));
    EXPECT_EQ(std::string((LPCSTR)request.GetSubmarkets()), "n,o") << "No is a part of North: sent with it";
    EXPECT_EQ(std::string((LPCSTR)request.GetGroup()), "north-a;north-b");
}

// The picker holds a pointer to a market of the current configuration. Replacing that
// configuration while the picker is open would leave it editing a market that is gone, so the view
// has to put the new one off.
TEST_F(View_, AConfigurationArrivingWhileThePickerIsOpenWaitsUntilItCloses)
{
    Configure(2);
    std::vector<MarketSpec> renamed = StandardMarkets();
    // The new name makes it visible which of the two configurations the list shows.
    renamed[1].name = "HKEX";
    CPatConfigMarket* edited = nullptr;
    CPatConfigMarket* selectedAfterReply = nullptr;
    std::vector<std::string> itemsAfterReply;
    RunPicker(View(2), {"Main", "No"}, [&](CSubMarketListDlg* dlg) {
        edited = dlg->GetMarket();
        // The connection drops, the configuration asked for meanwhile fails,
        // and back online the panel asks again and is answered.
        host.FireAppState(1, 1);
        SendError("PatConf", 0, 503, "offline");
        host.FireAppState(0, 1);
        HostReply(LastTask("PatConf"), ConfReply("K", renamed));
        // Read while the picker is still open; by the time RunPicker returns, the new
        // configuration has taken over.
        selectedAfterReply = View(2)->GetSelectedMarket();
        itemsAfterReply = ComboItems(View(2), Base::IDC_MARKET);
    });
    ASSERT_TRUE(PickerScript::ran);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(selectedAfterReply, edited) << "the market the picker edits stays while it is open";
    EXPECT_EQ(itemsAfterReply, (std::vector<std::string>{"SSE(Main,North)", "Hong Kong", "Both"}));
    // Closed, the view takes the new configuration as any other.
    EXPECT_EQ(ComboItems(View(2), Base::IDC_MARKET), (std::vector<std::string>{"SSE(Main,North)", "HKEX", "Both"}));
    EXPECT_EQ(ComboSelection(View(2), Base::IDC_MARKET), "SSE(Main,North)");
    ASSERT_NE(View(2)->GetSelectedMarket(), nullptr);
    // The narrowing was made on a market of the old configuration and goes with it, so the group
    // is empty and all three sub-markets are sent again.
    EXPECT_EQ(std::string((LPCSTR)View(2)->GetSelectedMarket()->m_strGroup), "");
    EXPECT_EQ(panel->GetRefreshFlag(2), 0);
    PatternSummary k = Picked("Hammer", "K1");
    CPatSearchRequest request;
    ASSERT_TRUE(View(2)->BuildRequest(&request, &k));
    EXPECT_EQ(std::string((LPCSTR)request.GetSubmarkets()), "m,n,o");
}

// The window is tried at two heights, so that the picker's position is checked both high on the
// screen and low, where centring may push it past the lower edge.
TEST_F(View_, ThePickerOpensCentredOnTheSearchPanelAndOnTheScreen)
{
    Configure(2);
    for (int top : {120, 600}) {
        SCOPED_TRACE(top);
        CRect main;
        win->Get()->GetWindowRect(&main);
        win->Get()->MoveWindow(40, top, main.Width(), main.Height());
        CRect picker;
        RunPicker(View(2), {}, [&](CSubMarketListDlg* dlg) { dlg->GetWindowRect(&picker); });
        ASSERT_TRUE(PickerScript::ran);
        CRect own;
        panel->GetWindowRect(&own);
        // GetMonitorInfo needs the size filled in beforehand, or it fails.
        MONITORINFO mi = {sizeof(mi)};
        ::GetMonitorInfoA(::MonitorFromWindow(panel->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
        const CRect work(mi.rcWork);
        // Centred on the panel, moved only as far as the screen needs.
        const int wantTop = std::max<int>(work.top, std::min<int>(own.CenterPoint().y - picker.Height() / 2,
                                                                  work.bottom - picker.Height()));
        EXPECT_NEAR(picker.CenterPoint().x, own.CenterPoint().x, 1) << "picker at " << picker.left;
        EXPECT_NEAR(picker.top, wantTop, 1) << "panel " << own.top << "-" << own.bottom;
        // The right and bottom edges lie just outside a rectangle, hence the minus 1 for the last
        // pixel inside.
        EXPECT_TRUE(work.PtInRect(picker.TopLeft()) && work.PtInRect(CPoint(picker.right - 1, picker.bottom - 1)));
    }
}

// Type and name are the same for each sub-market here, so the list sent with the request can be
// compared with the names in the caption.
TEST_F(View_, ALongMarketTextIsShortenedInTheBox)
{
    std::string subs;
    for (const char* name : {"First sub-market", "Second sub-market", "Third sub-market", "Fourth sub-market"})
        subs += SubMarket(name, name);
    MarketSpec wide = {"SHX", "SSE", "SH", "", 1, Freq(11, "Day"), subs};
    // Configure would apply the standard markets, so the view is shown and given its own reply by
    // hand.
    panel->SetPatternType(2);
    ASSERT_EQ(SendReply("PatConf", ConfReply("K", {wide})), 1);
    std::string shown = ComboSelection(View(2), Base::IDC_MARKET);
    std::string full = (LPCSTR)View(2)->GetFullMarketText(0);
    EXPECT_EQ(full, "SSE(First sub-market,Second sub-market,Third sub-market,Fourth sub-market)");
    EXPECT_LT(shown.size(), full.size());
    EXPECT_EQ(shown.rfind("SSE(", 0), 0u) << shown;
    // The shortened text keeps its closing bracket after the dots.
    EXPECT_EQ(shown.substr(shown.size() - 4), "...)") << shown;
    // The whole list is still searched.
    PatternSummary k = Picked("Hammer", "K1");
    CPatSearchRequest request;
    ASSERT_TRUE(View(2)->BuildRequest(&request, &k));
    EXPECT_EQ(std::string((LPCSTR)request.GetSubmarkets()),
              "First sub-market,Second sub-market,Third sub-market,Fourth sub-market");
}

// Reads a real pixel near the lower right corner of the client area, after pumping so that the
// repaint has happened.
TEST_F(View_, TheBackgroundFollowsTheColourSet)
{
    host.colorSet.colors[20] = RGB(10, 120, 200);
    ::SendMessageA(View(1)->GetSafeHwnd(), WM_PTN_COLORSET_CHANGED, 0, 0);
    PumpMessages(20);
    CRect r;
    View(1)->GetClientRect(&r);
    HDC dc = ::GetDC(View(1)->GetSafeHwnd());
    COLORREF c = ::GetPixel(dc, r.right - 3, r.bottom - 3);
    ::ReleaseDC(View(1)->GetSafeHwnd(), dc);
    EXPECT_EQ(c, RGB(10, 120, 200));
}

// Asks for the label's colours as Windows does before drawing one, but with a memory device
// context. The view's answer is then read from that context and from the brush it returns, with no
// painting on the screen.
TEST_F(View_, LabelsAreWrittenInTheDefaultTextColourOnTheBackground)
{
    host.colorSet.colors[20] = RGB(16, 20, 28);
    host.colorSet.colors[21] = RGB(208, 212, 220);
    ::SendMessageA(View(1)->GetSafeHwnd(), WM_PTN_COLORSET_CHANGED, 0, 0);
    HWND label = ::FindWindowExA(View(1)->GetSafeHwnd(), nullptr, "Static", nullptr);
    ASSERT_NE(label, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBRUSH brush = (HBRUSH)::SendMessageA(View(1)->GetSafeHwnd(), WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)label);
    LOGBRUSH lb = {};
    // The brush is checked for null first, since a view that did not handle the message could
    // return none.
    ASSERT_TRUE(brush && ::GetObjectA(brush, sizeof(lb), &lb));
    EXPECT_EQ(lb.lbColor, RGB(16, 20, 28));
    EXPECT_EQ(::GetTextColor(dc), RGB(208, 212, 220));
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    ::DeleteDC(dc);
}
