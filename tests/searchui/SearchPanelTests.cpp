// The search-parameter panel in the left pane: its views, the "PatConf"
// replies it routes, kind switches and the library's notifications.
#include <gtest/gtest.h>

#include "AllocationFailure.h"
#include "KSearchParamsView.h"
#include "LSearchParamsView.h"
#include "PatCmdSvcMgr.h"
#include "PatConfigDataMgr.h"
#include "PatConfigResponse.h"
#include "PatProgressDlg.h"
#include "SSearchParamsView.h"
#include "PatternConfigWnd.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "SearchParamsViewBase.h"
#include "SearchUiSupport.h"
#include "TestSupport.h"
#include "resource.h"

using namespace fakehost;
using namespace searchui_test;
using testing_support::PumpMessages;

namespace {

// Starts the main window before each test, so a test begins with the panel made, the line kind (1)
// current and one "PatConf" request already sent. Counts of requests in the tests include that
// first one.
class Panel : public SearchUi {
protected:
    void SetUp() override
    {
        SearchUi::SetUp();
        Start();
    }
    // Counts how often the panel is registered with the command client for a command. Each
    // comparison adds 0 or 1, so a double registration would show as 2.
    int PanelRecords(const char* command) const
    {
        CPatCmdSvcMgr* client = (*win)->m_pCmdSvcMgr;
        int n = 0;
        for (int i = 0; i < client->GetListenerCount(); ++i)
            n += client->GetListenerWnd(i) == panel->GetSafeHwnd() &&
                 client->GetListenerCommand(i).CompareNoCase(command) == 0;
        return n;
    }
    std::vector<std::string> Markets(int kind) const
    {
        return ComboItems(View(kind), CSearchParamsViewBase::IDC_MARKET);
    }
};

} // namespace

TEST_F(Panel, TheLeftPaneMakesThePanelWhichAsksForTheLineConfiguration)
{
    EXPECT_EQ(panel->GetDlgCtrlID(), 2042);
    // Kinds 1, 2 and 3 are the line, K-line and Sakata views. The current kind decides the type
    // that a request asks for, "L" for kind 1.
    EXPECT_EQ(panel->GetCurrentKind(), 1);
    ASSERT_EQ(TaskCount("PatConf"), 1);
    EXPECT_EQ(LastTask("PatConf")->type, "L");
    EXPECT_EQ(PanelRecords("PatConf"), 1);

    for (int kind = 1; kind <= 3; ++kind) {
        ASSERT_NE(View(kind), nullptr);
        ASSERT_TRUE(::IsWindow(View(kind)->GetSafeHwnd()));
        EXPECT_EQ(View(kind)->GetKind(), kind);
        // A flag of 1 means that the view still waits for its configuration; taking one sets it to
        // 0.
        EXPECT_EQ(panel->GetRefreshFlag(kind), 1);
        EXPECT_EQ(::GetParent(View(kind)->GetSafeHwnd()), panel->GetSafeHwnd());
    }
    EXPECT_TRUE(View(1)->IsWindowVisible());
    EXPECT_FALSE(View(2)->IsWindowVisible());
    EXPECT_FALSE(View(3)->IsWindowVisible());

    // The panel lies at the bottom of the pane at its preferred height, the
    // view fills it.
    CPatternGroupWnd* pane = (*win)->GetPatternGroupWnd();
    CRect client, placed, view;
    pane->GetClientRect(&client);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted to those of the
    // pane before the two are compared.
    panel->GetWindowRect(&placed);
    pane->ScreenToClient(&placed);
    EXPECT_GT(panel->GetPreferredHeight(), 40);
    EXPECT_EQ(placed.Height(), panel->GetPreferredHeight());
    EXPECT_EQ(placed.bottom, client.bottom);
    EXPECT_EQ(placed.Width(), client.Width());
    View(1)->GetWindowRect(&view);
    panel->ScreenToClient(&view);
    EXPECT_EQ(view, CRect(0, 0, placed.Width(), placed.Height()));
}

// The allocation to fail is picked by the size of the class, so each case hits the creation of one
// object. Losing the configuration or a view must make Create fail and leave no window; losing the
// busy dialog must still give a panel with three working views.
TEST_F(Panel, OutOfMemoryFailsTheCreationOrLeavesEveryViewWhole)
{
    struct Case {
        const char* what;
        size_t size;
        bool panelFails;
    } cases[] = {
        {"configuration", sizeof(CPatConfigDataMgr), true},
        {"line view", sizeof(CLSearchParamsView), true},
        {"K-line view", sizeof(CKSearchParamsView), true},
        {"Sakata view", sizeof(CSSearchParamsView), true},
        {"busy dialog", sizeof(CPatProgressDlg), false},
    };
    CPatternGroupWnd* pane = (*win)->GetPatternGroupWnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second panel with its own ID, so the one made at the start is not touched.
        CPatternConfigWnd probe(pane);
        BOOL made = FALSE;
        bool fired = false;
        {
            // The failure lives for this block only. Once it ends, allocations made by the checks
            // and by DestroyWindow can no longer be hit.
            AllocationFailure failure(c.size);
            made = probe.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), pane, 2999);
            fired = AllocationFailure::Fired();
        }
        // Without this the case could pass although no allocation of that size took place.
        ASSERT_TRUE(fired) << "the allocation was made";
        if (c.panelFails) {
            EXPECT_FALSE(made);
            EXPECT_EQ(::GetDlgItem(pane->GetSafeHwnd(), 2999), nullptr) << "nothing is left behind";
            if (probe.GetSafeHwnd())
                probe.DestroyWindow();
            continue;
        }
        ASSERT_TRUE(made);
        for (int kind = 1; kind <= 3; ++kind) {
            CSearchParamsViewBase* view = probe.GetView(kind);
            ASSERT_NE(view, nullptr) << kind;
            ASSERT_TRUE(::IsWindow(view->GetSafeHwnd())) << kind;
            EXPECT_GT(view->GetPreferredHeight(), 0) << "view " << kind << " was initialised to the end";
        }
        probe.DestroyWindow();
    }
    // Memory again: the panel is made.
    CPatternConfigWnd probe(pane);
    // The same ID works again, so the failed attempts left nothing that stands in the way.
    EXPECT_TRUE(probe.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), pane, 2999));
    probe.DestroyWindow();
}

TEST_F(Panel, OutOfMemoryWhileTakingAConfigurationChangesNothingAndTheNextReplyIsTaken)
{
    panel->SetPatternType(2);
    // Each allocation of a response's size in turn fails: the panel's parse
    // and its tree, then the view's copy.
    for (int skip = 0;; ++skip) {
        SCOPED_TRACE(skip);
        LRESULT answer = 0;
        bool fired = false;
        {
            AllocationFailure failure(sizeof(CPatConfigResponse), skip);
            answer = SendReply("PatConf", ConfReply("K", StandardMarkets()));
            fired = AllocationFailure::Fired();
        }
        if (!fired) {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(Markets(2).size(), 3u);
            EXPECT_EQ(panel->GetRefreshFlag(2), 0);
            break;
        }
        // A reply that could not be read answers 0; one read but not applied
        // answers 1; either way the view offers nothing and waits for the next.
        EXPECT_TRUE(Markets(2).empty());
        // Checked with ASSERT because the next round relies on the view still waiting: a view
        // already configured would not apply the reply.
        ASSERT_EQ(panel->GetRefreshFlag(2), 1);
        // Keeps the loop from running forever if the failure fired every time.
        ASSERT_LT(skip, 200);
    }
}

TEST_F(Panel, AReplyIsAppliedOnlyToTheViewOfItsKindAndOnlyOnce)
{
    // Through the host: a reply of another kind is read but not applied.
    HostReply(LastTask("PatConf"), ConfReply("K", StandardMarkets()));
    EXPECT_TRUE(Markets(1).empty());
    EXPECT_TRUE(Markets(2).empty()) << "the K-line view is not the current one";
    EXPECT_EQ(panel->GetRefreshFlag(1), 1);
    // The main window is told about a configuration when it reaches the current view, not when a
    // reply merely arrives.
    EXPECT_EQ((*win)->IsConfReceived(), 0);

    // The blanks around the type are ignored, so " L " is the line kind.
    ASSERT_EQ(SendReply("PatConf", ConfReply(" L ", StandardMarkets())), 1);
    EXPECT_EQ(Markets(1), (std::vector<std::string>{"SSE(Main,North)", "Hong Kong", "Both"}));
    EXPECT_EQ(panel->GetRefreshFlag(1), 0);
    EXPECT_EQ((*win)->IsConfReceived(), 1);

    // Once configured, a reply is only reported to the main window.
    MarketSpec other = {"BOTH", "Other", "SH", "", 1, Freq(11, "Day"), ""};
    // Asking again clears the main window's mark but not the state of the view. The reply with one
    // market is therefore answered with 1 and reported, while the combo keeps its three markets.
    panel->ReloadSearchConfig(1);
    EXPECT_EQ((*win)->IsConfReceived(), 0);
    EXPECT_EQ(SendReply("PatConf", ConfReply("L", {other})), 1);
    EXPECT_EQ(Markets(1).size(), 3u);
    EXPECT_EQ((*win)->IsConfReceived(), 1);

    // An error lets the view take the next one.
    EXPECT_EQ(SendError("PatConf", 0, 500, "down"), 1);
    EXPECT_EQ(panel->GetRefreshFlag(1), 1);
    EXPECT_EQ(SendReply("PatConf", ConfReply("L", {other})), 1);
    EXPECT_EQ(Markets(1), std::vector<std::string>{"Other"});
    EXPECT_EQ(panel->GetRefreshFlag(1), 0);
}

TEST_F(Panel, RepliesThatDoNotReadAnswerZeroAndChangeNothing)
{
    // Besides text that is not XML, a root in small letters and a reply without Markets are
    // refused. The flag stays 1, so a later good reply can still be applied.
    const char* bad[] = {"not xml at all", "<result><Type>L</Type><Markets/></result>", "<Result><Type>L</Type></Result>",
                         ""};
    for (const char* text : bad) {
        EXPECT_EQ(SendReply("PatConf", text), 0) << text;
        EXPECT_EQ(panel->GetRefreshFlag(1), 1) << text;
        EXPECT_EQ((*win)->IsConfReceived(), 0) << text;
    }
    EXPECT_EQ(SendReply("patconf", ConfReply("L", {})), 1) << "commands without regard to case; no market is fine";
    // An empty list of markets counts as a configuration: the view stops waiting although its
    // combo is empty.
    EXPECT_EQ(panel->GetRefreshFlag(1), 0);
    EXPECT_TRUE(Markets(1).empty());
}

TEST_F(Panel, AKindSwitchShowsThatKindsViewAndDropsTheRegistration)
{
    ASSERT_EQ(PanelRecords("PatConf"), 1);
    // The switch alone sends no request and removes the panel's registration. ReloadSearchConfig
    // below registers it again and asks with the type of the new kind.
    panel->SetPatternType(2);
    EXPECT_EQ(panel->GetCurrentKind(), 2);
    EXPECT_EQ(panel->GetPreviousKind(), 1);
    EXPECT_EQ(PanelRecords("PatConf"), 0);
    EXPECT_TRUE(View(2)->IsWindowVisible());
    EXPECT_FALSE(View(1)->IsWindowVisible());
    CRect client, view;
    panel->GetClientRect(&client);
    View(2)->GetWindowRect(&view);
    panel->ScreenToClient(&view);
    EXPECT_EQ(view, client);

    panel->ReloadSearchConfig(2);
    EXPECT_EQ(LastTask("PatConf")->type, "K");
    EXPECT_EQ(PanelRecords("PatConf"), 1);
    // The kind shown already: nothing happens.
    panel->SetPatternType(2);
    EXPECT_EQ(PanelRecords("PatConf"), 1);
    // By now the previous kind reads 2 instead of 1, so current and previous are equal, while the
    // registration stays as it was.
    EXPECT_EQ(panel->GetPreviousKind(), 2);

    ASSERT_EQ(SendReply("PatConf", ConfReply("K", StandardMarkets())), 1);
    EXPECT_EQ(Markets(2).size(), 3u);
    EXPECT_EQ(panel->GetRefreshFlag(2), 0);
    // The line view never got its configuration, so it still waits although another kind has been
    // served.
    EXPECT_EQ(panel->GetRefreshFlag(1), 1);
}

TEST_F(Panel, BackOnlineTheCurrentKindAsksForTheConfigurationItCouldNotAskForOffline)
{
    // The first argument is 1 for offline and 0 for online.
    host.FireAppState(1, 1);
    panel->SetPatternType(2);
    panel->ReloadSearchConfig(2);
    EXPECT_EQ(TaskCount("PatConf"), 1) << "nothing is sent offline";
    host.FireAppState(0, 1);
    // Going online sends the request that was held back, for the kind current at that moment, and
    // registers the panel for the reply.
    ASSERT_EQ(TaskCount("PatConf"), 2);
    EXPECT_EQ(LastTask("PatConf")->type, "K");
    EXPECT_EQ(PanelRecords("PatConf"), 1);
    ASSERT_EQ(SendReply("PatConf", ConfReply("K", StandardMarkets())), 1);
    EXPECT_EQ(Markets(2).size(), 3u);

    // A configured view does not ask again.
    host.FireAppState(1, 1);
    host.FireAppState(0, 1);
    EXPECT_EQ(TaskCount("PatConf"), 2);
}

TEST_F(Panel, LibraryNotificationsGoToTheCurrentViewOnly)
{
    PatternSummary s = Picked("Up", "L1");
    EXPECT_EQ(Notify(PTN_LIB_PATTERNSELECTED, &s), 1);
    ASSERT_NE(View(1)->GetPickedPattern(), nullptr);
    EXPECT_EQ(View(2)->GetPickedPattern(), nullptr);
    // There is no view for kind 7, but the panel accepts it as the current kind. Notifications
    // then go nowhere and answer 0, and the preferred height is 0.
    panel->SetPatternType(7);
    EXPECT_EQ(Notify(PTN_LIB_PATTERNSELECTED, &s), 0) << "no view for the kind";
    EXPECT_EQ(panel->GetPreferredHeight(), 0);
}

TEST_F(Panel, CancellingTheMainBusyDialogCancelsThePanelsKind)
{
    // Moves away from the line kind, so that the request cancelled below is the one for the K-line
    // view.
    panel->SetPatternType(2);
    panel->ReloadSearchConfig(2);
    FakeTask* k = LastTask("PatConf");
    ASSERT_EQ(k->type, "K");
    // The message goes to the main window, which has to pass the cancel on to the panel. The
    // request is cancelled exactly once and the user sees a single notice.
    EXPECT_EQ(::SendMessageA(win->Hwnd(), WM_PTN_PROGRESS_CANCEL, 0, 0), 0);
    EXPECT_EQ(k->cancelled, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_REQUEST_CANCELLED)});
}
