// The command-service client over the fake host: requests, pending tasks,
// routing of replies and errors, and the host's own threads.
#include <gtest/gtest.h>

#include "HttpErrCodeHandler.h"
#include "PatCmdSvcMgr.h"
#include "PatternMessages.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "resource.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

using namespace fakehost;
using namespace shelltest;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

// Runs the client inside a real main window over the fake host. A Send call leaves a FakeTask in
// host.cmdService; Reply and Fail then report on it through the window's event interface, as the
// host would. Listeners hear of it during that call, while the task itself is released only when
// the posted WM_PTN_TASK_DONE is handled, so tests pump messages before they check for the
// release.
class CmdClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bridge is shared by the whole test program; a new one drops what earlier tests left
        // in it.
        TheBridge() = Bridge();
        win = std::make_unique<MainWindow>(host, false);
        ASSERT_TRUE(::IsWindow(win->Hwnd()));
        client = (*win)->m_pCmdSvcMgr;
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, so that what it does with the tasks while closing is covered by
        // the check below too.
        win.reset();
        EXPECT_EQ(host.cmdService.usesAfterRelease, 0);
    }
    // Registers a window for a command as the library pages and search views do.
    void Listen(HWND h, LPCSTR command)
    {
        // Registering takes two calls: this one names the window, the next one adds the command
        // and completes the record. TRUE lets a window that is already registered in again; with
        // FALSE it would be refused.
        ASSERT_TRUE(client->AddListener(h, TRUE));
        client->AddListenerCommand(command);
    }
    // The host reports a reply for the task.
    void Reply(FakeTask* task, const std::string& text)
    {
        // The event carries only the id and numbers, so the text has to be on the task before the
        // event is raised.
        task->reply = text;
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskResult(task->Id(), 7, 0, 0);
    }
    void Fail(FakeTask* task, int code, LPCSTR text)
    {
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskError(task->Id(), code, text);
    }
    CPatSearchRequest Search()
    {
        CPatSearchRequest r;
        r.SetType("K");
        r.SetMarket("M");
        return r;
    }

    // Declared before win and so destroyed after it: the window uses the host until its end.
    FakeHost host;
    std::unique_ptr<MainWindow> win;
    // Borrowed from the window; not to be used once win is reset.
    CPatCmdSvcMgr* client = nullptr;
};

} // namespace

TEST_F(CmdClient, ReplyReachesOnlyTheWindowsOfItsCommandWithoutRegardToCase)
{
    Recorder conf, confLower, preset;
    Listen(conf, "PatConf");
    Listen(confLower, "patconf");
    Listen(preset, "PatPreset");
    ASSERT_EQ(client->SendPatConf(2), 1);
    FakeTask* task = host.cmdService.LastTask();
    Reply(task, "<Conf/>");

    for (Recorder* r : {&conf, &confLower}) {
        ASSERT_EQ(r->Count(WM_PTN_CMD_RESULT), 1);
        EXPECT_EQ(r->entries[0].text, "<Conf/>");
        // Both windows get the command as the request spells it, not as they registered it.
        EXPECT_EQ(r->entries[0].command, "PatConf");
    }
    EXPECT_EQ(preset.Count(WM_PTN_CMD_RESULT), 0);
    // The task goes once its WM_PTN_TASK_DONE is handled on the UI thread.
    EXPECT_FALSE(task->released);
    PumpMessages();
    EXPECT_TRUE(task->released);
    EXPECT_EQ(client->GetTaskCount(), 0);
}

TEST_F(CmdClient, TasksAreAddressedAsTheirRequestSays)
{
    // Argument 3 goes out as type S and kind 2.
    client->SendPatPreset(3);
    FakeTask* setup = host.cmdService.LastTask();
    EXPECT_EQ(setup->calls, (std::vector<std::string>{"SetService", "SetCommand", "SetType", "SetKind", "SetParam", "Send"}));
    EXPECT_EQ(setup->service, "DIVadIzo");
    EXPECT_EQ(setup->command, "PatPreset");
    EXPECT_EQ(setup->type, "S");
    EXPECT_EQ(setup->kind, 2);
    EXPECT_EQ(setup->param, "<Param><TYPE>S</Type></Param>");
    // The length leaves out the terminating NUL.
    EXPECT_EQ(setup->paramLength, (int)setup->param.size());

    CPatSearchRequest search = Search();
    client->SendPatSearch(search);
    FakeTask* s = host.cmdService.LastTask();
    // A search sets neither type nor kind on the task; its type stands in the parameter text only.
    EXPECT_EQ(s->calls, (std::vector<std::string>{"SetService", "SetCommand", "SetParam", "Send"}));
    EXPECT_EQ(s->command, "PatSearch");
    // The client builds the text in the caller's own request object, so it can be read back here
    // after sending.
    EXPECT_EQ(s->param, std::string((LPCSTR)search.m_strParam));

    // The profit request takes its market from the search request; the symbol is set separately.
    // Both turn up in the text checked below.
    client->SetProfitParams(search);
    client->m_profitRequest.m_strSymbol = "600000";
    client->SendPatProfit();
    FakeTask* p = host.cmdService.LastTask();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"SetService", "SetCommand", "SetType", "SetParam", "Send"}));
    EXPECT_EQ(p->command, "PatProfit");
    EXPECT_EQ(p->type, "");
    EXPECT_NE(p->param.find("<Symbol>600000</Symbol>"), std::string::npos);
    EXPECT_NE(p->param.find("<Market>M</Market>"), std::string::npos);
    EXPECT_NE(client->GetCurrentRequest(), nullptr);
}

TEST_F(CmdClient, WindowRegisteredTwiceForOneCommandHearsEachReplyOnce)
{
    Recorder w;
    Listen(w, "PatSearch");
    Listen(w, "PATSEARCH");
    EXPECT_EQ(client->GetListenerCount(), 2) << "both registrations count";
    CPatSearchRequest r = Search();
    client->SendPatSearch(r);
    Reply(host.cmdService.LastTask(), "<R/>");
    EXPECT_EQ(w.Count(WM_PTN_CMD_RESULT), 1);
}

// Each registration counts: one reply is heard once, and the window stops
// hearing its command only when every registration was taken away.
TEST_F(CmdClient, RegistrationsCountUntilTheLastIsRemoved)
{
    // After the given registrations and removals, heard is the number of messages that one reply
    // brings to the window: 1 as long as a registration is left, else 0.
    struct Case {
        int registrations;
        int removals;
        int heard;
    };
    // For example {2, 1, 1}: two registrations less one removal leave one, so the reply is heard.
    // {0, 1, 0} removes from a window that was never registered, which must do no harm.
    const Case cases[] = {{1, 0, 1}, {1, 1, 0}, {2, 0, 1}, {2, 1, 1}, {2, 2, 0}, {3, 2, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.registrations << " registered, " << c.removals << " removed");
        Recorder w;
        // The spelling alternates, PatConf for even and patconf for odd i, so the count has to
        // span both.
        for (int i = 0; i < c.registrations; ++i)
            Listen(w, i % 2 ? "patconf" : "PatConf");
        for (int i = 0; i < c.removals; ++i)
            client->RemoveCmdListener(w);
        ASSERT_EQ(client->SendPatConf(1), 1);
        Reply(host.cmdService.LastTask(), "r");
        EXPECT_EQ(w.Count(WM_PTN_CMD_RESULT), c.heard);
        // Counts what is left by removing it, 3 - 2 = 1 for the sixth case, and so also leaves no
        // record behind for the next round's window.
        int left = 0;
        while (client->RemoveCmdListener(w))
            ++left;
        EXPECT_EQ(left, std::max(c.registrations - c.removals, 0));
        PumpMessages();
    }
}

// Leaving takes away the window's oldest registration, whatever its command.
TEST_F(CmdClient, LeavingTakesTheOldestRegistrationFirst)
{
    Recorder w;
    Listen(w, "PatConf");
    Listen(w, "PatSearch");
    Listen(w, "PatConf");
    // The records are PatConf, PatSearch, PatConf; two removals take the first two, whatever their
    // commands, and leave the last PatConf.
    client->RemoveCmdListener(w);
    client->RemoveCmdListener(w);
    ASSERT_EQ(client->GetListenerCount(), 1);
    EXPECT_EQ(std::string((LPCSTR)client->GetListenerCommand(0)), "PatConf");
    client->SendPatConf(1);
    Reply(host.cmdService.LastTask(), "conf");
    CPatSearchRequest r = Search();
    client->SendPatSearch(r);
    Reply(host.cmdService.LastTask(), "search");
    // Only the PatConf reply is heard, as the PatSearch record went with the second removal.
    ASSERT_EQ(w.Count(WM_PTN_CMD_RESULT), 1);
    EXPECT_EQ(w.entries[0].text, "conf");
}

// The registrations of a window that went are forgotten, so that none
// reaches a later window.
TEST_F(CmdClient, RegistrationsOfAGoneWindowAreForgotten)
{
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto gone = std::make_unique<Recorder>();
    Listen(*gone, "PatConf");
    Listen(*gone, "PatConf");
    // One of the two registrations is still there when the window goes.
    client->RemoveCmdListener(*gone);
    gone.reset();
    // Windows may give a new window the handle of one that was destroyed, so a record left behind
    // could make this window hear PatConf.
    Recorder other;
    Listen(other, "PatSearch");
    EXPECT_EQ(client->GetListenerCount(), 1);
    EXPECT_EQ(client->GetListenerWnd(0), other.m_hWnd);
}

// A page registers before each of its requests and leaves after each reply.
TEST_F(CmdClient, WindowRegisteredForEachOfTwoPendingRequestsHearsBothReplies)
{
    Recorder w;
    Listen(w, "PatConf");
    client->SendPatConf(1);
    FakeTask* first = host.cmdService.LastTask();
    Listen(w, "PatConf");
    client->SendPatConf(2);
    FakeTask* second = host.cmdService.LastTask();
    // The two requests differ in type, so the second does not drop the first.
    ASSERT_EQ(client->GetTaskCount(), 2);

    Reply(first, "line");
    // Takes one of the two registrations; the other must stay for the second reply.
    client->RemoveCmdListener(w);
    Reply(second, "k-line");
    client->RemoveCmdListener(w);
    ASSERT_EQ(w.Count(WM_PTN_CMD_RESULT), 2);
    EXPECT_EQ(w.entries[0].text, "line");
    EXPECT_EQ(w.entries[1].text, "k-line");
    EXPECT_EQ(client->GetListenerCount(), 0);
}

TEST_F(CmdClient, ListenerRecordsStayWhole)
{
    Recorder a, b;
    Listen(a, "PatConf");
    Listen(a, "PatSearch");
    // The chart pane's way: leave, then register without testing the answer.
    client->RemoveCmdListener(b);
    // With FALSE the call succeeds only for a window without a record; b has none yet.
    ASSERT_TRUE(client->AddListener(b, FALSE));
    // The result is the index of the new record: a holds 0 and 1, so b gets 2.
    EXPECT_EQ(client->AddListenerCommand("PatProfit"), 2);
    EXPECT_EQ(client->GetListenerWnd(2), b.m_hWnd);
    EXPECT_EQ(std::string((LPCSTR)client->GetListenerCommand(2)), "PatProfit");
    // A refused window is left with nothing pending for the next command.
    EXPECT_FALSE(client->AddListener(a, FALSE)) << "a is registered already";
    // The refused call above must also clear the window it was given, or this command would be
    // tied to it or to an earlier one.
    EXPECT_EQ(client->AddListenerCommand("PatProfit"), -1);
    EXPECT_EQ(client->GetListenerCount(), 3);
    // A command without a window named first makes no record.
    EXPECT_EQ(client->AddListenerCommand("PatConf"), -1);
    // Leaving removes the window's first record, command and all.
    EXPECT_TRUE(client->RemoveCmdListener(a));
    // The PatConf record of a is gone and the later ones have moved up, window and command
    // together.
    EXPECT_EQ(std::string((LPCSTR)client->GetListenerCommand(0)), "PatSearch");
    EXPECT_TRUE(client->RemoveCmdListener(b));
    EXPECT_EQ(client->GetListenerCount(), 1);
    // Releasing every task forgets the listeners too.
    client->ClearTasks();
    EXPECT_EQ(client->GetListenerCount(), 0);
    Listen(b, "PatConf");
    client->SendPatConf(1);
    Reply(host.cmdService.LastTask(), "x");
    // The PatSearch record of a went with ClearTasks, so only the new record of b is served.
    EXPECT_EQ(a.Count(WM_PTN_CMD_RESULT), 0);
    EXPECT_EQ(b.Count(WM_PTN_CMD_RESULT), 1);
}

TEST_F(CmdClient, ErrorReachesTheWindowsOfItsCommandCutTo259Characters)
{
    Recorder conf, search;
    Listen(conf, "PatConf");
    Listen(search, "PatSearch");
    client->SendPatConf(1);
    std::string text(300, 'e');
    Fail(host.cmdService.LastTask(), 500, text.c_str());
    ASSERT_EQ(conf.Count(WM_PTN_CMD_ERROR), 1);
    EXPECT_EQ(conf.entries[0].code, 500);
    // Of 300 characters 259 arrive; the rest is cut without failing the message.
    EXPECT_EQ(conf.entries[0].text, std::string(259, 'e'));
    EXPECT_EQ(search.Count(WM_PTN_CMD_ERROR), 0);
    PumpMessages();
    // An error ends the task just as a reply does.
    EXPECT_EQ(client->GetTaskCount(), 0);
}

TEST_F(CmdClient, NewRequestDropsThePendingSearch)
{
    Recorder w;
    Listen(w, "PatSearch");
    CPatSearchRequest r = Search();
    client->SendPatSearch(r);
    FakeTask* search = host.cmdService.LastTask();
    client->SendPatConf(2);
    // Dropping releases the task at once, with no message pumped. The fake keeps released tasks
    // readable, so the test can go on using the pointer.
    EXPECT_TRUE(search->released);
    Reply(search, "late"); // the host may still report on it
    EXPECT_EQ(w.Count(WM_PTN_CMD_RESULT), 0);
    EXPECT_EQ(client->GetTaskCount(), 1);
}

TEST_F(CmdClient, NewRequestDropsThePendingOneOfItsCommandAndType)
{
    // The second PatConf of type 1 replaces the first, so the count stays at 1. Another type makes
    // it 2, and another command with that same type makes it 3.
    client->SendPatConf(1);
    client->SendPatConf(1);
    EXPECT_EQ(client->GetTaskCount(), 1);
    client->SendPatConf(2);
    EXPECT_EQ(client->GetTaskCount(), 2);
    client->SendPatPreset(2);
    EXPECT_EQ(client->GetTaskCount(), 3);
    EXPECT_EQ(host.cmdService.LiveTasks(), 3);
}

TEST_F(CmdClient, CancelledTaskStaysUntilTheHostReports)
{
    Recorder w;
    Listen(w, "PatConf");
    client->SendPatConf(2);
    FakeTask* task = host.cmdService.LastTask();
    // Command and type are matched without regard to case: this finds the PatConf task of kind 2,
    // whose type code is K.
    client->CancelTask("patconf", "k");
    // Cancelling only asks the host to stop. The task must stay alive until the host reports its
    // end.
    EXPECT_EQ(task->cancelled, 1);
    EXPECT_FALSE(task->released);
    EXPECT_EQ(client->GetTaskCount(), 1);
    Fail(task, 1, "cancelled");
    EXPECT_EQ(w.Count(WM_PTN_CMD_ERROR), 0) << "the request was withdrawn";
    PumpMessages();
    EXPECT_TRUE(task->released);
    EXPECT_EQ(client->GetTaskCount(), 0);
}

// A cancelled request is withdrawn: when the host answers it after all, no
// window takes that answer for the current one, and the task goes. The next
// request of the same kind is heard as usual.
TEST_F(CmdClient, LateReplyToACancelledTaskReachesNoWindow)
{
    // One request of each command. CancelTask finds it by command and type; type is empty for
    // search and profit, which have no type code on the task.
    struct Case {
        const char* command;
        const char* type;
        std::function<int(CPatCmdSvcMgr*)> send;
    };
    CPatSearchRequest search = Search();
    const Case cases[] = {
        {"PatPreset", "K", [](CPatCmdSvcMgr* c) { return c->SendPatPreset(2); }},
        {"PatConf", "S", [](CPatCmdSvcMgr* c) { return c->SendPatConf(3); }},
        {"PatSearch", "", [&](CPatCmdSvcMgr* c) { return c->SendPatSearch(search); }},
        {"PatProfit", "", [](CPatCmdSvcMgr* c) { return c->SendPatProfit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Recorder w;
        Listen(w, c.command);
        ASSERT_EQ(c.send(client), 1);
        FakeTask* cancelled = host.cmdService.LastTask();
        client->CancelTask(c.command, c.type);
        ASSERT_EQ(cancelled->cancelled, 1);
        // The host answers although it was asked to cancel.
        Reply(cancelled, "<Late/>");
        EXPECT_EQ(w.Count(WM_PTN_CMD_RESULT), 0);
        // The profit model is filled by the client itself, not through a listener, so it needs its
        // own check that the late reply was kept out.
        EXPECT_EQ(std::string((LPCSTR)client->m_profitData.GetReply()).find("Late"), std::string::npos);
        PumpMessages();
        EXPECT_TRUE(cancelled->released);
        EXPECT_EQ(client->GetTaskCount(), 0);

        ASSERT_EQ(c.send(client), 1);
        Reply(host.cmdService.LastTask(), "<Current/>");
        ASSERT_EQ(w.Count(WM_PTN_CMD_RESULT), 1);
        EXPECT_EQ(w.entries[0].text, "<Current/>");
        // Removes the window's records before it goes out of scope at the end of the round.
        while (client->RemoveCmdListener(w)) {
        }
        PumpMessages();
    }
}

TEST_F(CmdClient, FailedSendIsReleasedAndNothingIsPending)
{
    // The task is made but the host refuses to send it, so the client has to release it itself.
    host.cmdService.sendResult = 0;
    EXPECT_EQ(client->SendPatConf(1), 0);
    EXPECT_TRUE(host.cmdService.LastTask()->released);
    EXPECT_EQ(client->GetTaskCount(), 0);

    // Now no task can be made at all; the request must fail in the same way, with 0.
    host.cmdService.failCreate = true;
    Recorder w;
    Listen(w, "PatConf");
    EXPECT_EQ(client->SendPatConf(1), 0);
    EXPECT_EQ(client->GetListenerCount(), 1) << "the caller's registration stays";
}

TEST_F(CmdClient, TaskDoneForAnIdThatIsNotFinishedDoesNothing)
{
    client->SendPatConf(1);
    FakeTask* task = host.cmdService.LastTask();
    // SendMessage runs the handler before it returns, so no pumping is needed. The message counts
    // as handled, result 1, even for an id without a task.
    EXPECT_EQ(::SendMessageA(win->Hwnd(), WM_PTN_TASK_DONE, 999, 0), 1);
    EXPECT_EQ(::SendMessageA(win->Hwnd(), WM_PTN_TASK_DONE, task->Id(), 0), 1);
    EXPECT_FALSE(task->released) << "no reply was delivered for it";
    EXPECT_EQ(client->GetTaskCount(), 1);
}

// The host's ids are unique only among live tasks: a late WM_PTN_TASK_DONE of a
// dropped task must not end a new task that got its id.
TEST_F(CmdClient, StaleTaskDoneSparesANewTaskWithTheSameId)
{
    client->SendPatConf(1);
    FakeTask* first = host.cmdService.LastTask();
    Reply(first, "a"); // posts WM_PTN_TASK_DONE
    // Makes the fake hand out the first task's id again.
    host.cmdService.nextId = first->Id();
    client->SendPatConf(1); // drops the first one; the new one reuses its id
    FakeTask* second = host.cmdService.LastTask();
    ASSERT_EQ(second->Id(), first->Id());
    // Handles the message posted for the first task. It carries the id that the second one now
    // has, and only the missing reply tells them apart.
    PumpMessages();
    EXPECT_FALSE(second->released);
    EXPECT_EQ(client->GetTaskCount(), 1);
}

TEST_F(CmdClient, ProfitReplyFillsTheProfitModel)
{
    const char reply[] = "<Result><Pattern Type=\"K\" /></Result>";
    // A model filled directly with the same text serves as the yardstick, so the test does not
    // depend on how the text is read.
    CPatProfitData expected;
    expected.SetReply(reply);
    client->SendPatProfit();
    Reply(host.cmdService.LastTask(), reply);
    EXPECT_EQ(std::string((LPCSTR)client->m_profitData.GetReply()), std::string((LPCSTR)expected.GetReply()));
    EXPECT_EQ(client->m_profitData.IsValid(), expected.IsValid());
}

TEST_F(CmdClient, ReplyFromAHostThreadIsHandledOnTheUIThread)
{
    Recorder w;
    Listen(w, "PatConf");
    client->SendPatConf(1);
    FakeTask* task = host.cmdService.LastTask();
    task->reply = "threaded";
    DWORD uiThread = ::GetCurrentThreadId();
    bool done = false;
    std::thread hostThread([&] {
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskResult(task->Id(), 0, 0, 0);
        done = true;
    });
    // This thread must keep pumping until the report is through; joining first would stop the
    // message handling that the host thread's report depends on.
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    hostThread.join();
    ASSERT_EQ(w.Count(WM_PTN_CMD_RESULT), 1);
    EXPECT_EQ(w.entries[0].text, "threaded");
    // A window's messages are handled on the thread that owns it, which is this one.
    EXPECT_EQ(::GetWindowThreadProcessId(w.m_hWnd, nullptr), uiThread);
}

// The UI thread drops a task while the host reports on it from its own thread:
// the task is released once and never touched afterwards.
TEST_F(CmdClient, HostThreadReplyRacesADropOfTheSameTask)
{
    Recorder w;
    Listen(w, "PatConf");
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        client->SendPatConf(1);
        FakeTask* task = host.cmdService.LastTask();
        task->reply = "r";
        // Written by the host thread and read by this one, hence atomic.
        std::atomic<bool> done{false};
        std::thread hostThread([&] {
            static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskResult(task->Id(), 0, 0, 0);
            done = true;
        });
        // Odd rounds pump first, which gives the reply a chance to be handled before the drop;
        // even rounds go straight to the drop.
        if (round % 2)
            PumpMessages(1); // let the reply in first now and then
        // Nothing is handled between this count and the drop.
        const int beforeDrop = w.Count(WM_PTN_CMD_RESULT);
        // From here on the task may not be used by the client, even if the host thread is just
        // reporting on it.
        client->RemoveTask(task->Id());
        EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
        hostThread.join();
        EXPECT_TRUE(task->released);
        EXPECT_LE(beforeDrop, 1) << "a reply is heard once";
        EXPECT_EQ(w.Count(WM_PTN_CMD_RESULT), beforeDrop) << "a reply that comes after the drop is heard by nobody";
        // The window serves all the rounds, so its count has to start from 0 again.
        w.entries.clear();
    }
    PumpMessages();
    EXPECT_EQ(client->GetTaskCount(), 0);
}

TEST(HttpErrCodeHandler, ErrorTexts)
{
    struct Case {
        int code;
        int shown;
        UINT extra; // 0: nothing appended
    };
    // 304 and 500 add a text of their own to the general one, 404 shows the general one alone, and
    // 0 and -1 are no errors to show: the result is 0 and no message appears.
    const Case cases[] = {{304, 1, IDS_PTN_CMD_ERROR_304}, {500, 1, IDS_PTN_CMD_ERROR_500}, {404, 1, 0}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, so that exactly one message can be expected.
        TheBridge() = Bridge();
        EXPECT_EQ(CHttpErrCodeHandler::ShowError(nullptr, c.code, "detail %s"), c.shown) << c.code;
        if (!c.shown) {
            EXPECT_TRUE(TheBridge().messages.empty()) << c.code;
            continue;
        }
        // The code and the detail are arguments of the format, not part of it. A "%s" inside the
        // detail must therefore come out unchanged.
        CString expected;
        expected.Format((Text(IDS_PTN_CMD_ERROR) + (c.extra ? Text(c.extra) : "")).c_str(), c.code, "detail %s");
        ASSERT_EQ(TheBridge().messages.size(), 1u) << c.code;
        EXPECT_EQ(TheBridge().messages[0], std::string((LPCSTR)expected)) << c.code;
        EXPECT_NE(TheBridge().messages[0].find("detail %s"), std::string::npos) << "the detail is no format";
        EXPECT_EQ(TheBridge().messageFlags[0], 48u);
    }
}
