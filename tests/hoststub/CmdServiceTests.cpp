// The host's command service: tasks, replies on the service's thread, failures
// a test injects, and the reply cache it keeps.
#include <gtest/gtest.h>

#include "HostApp.h"
#include "HostCmdService.h"
#include "HostLog.h"
#include "HostReplyCache.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdio.h>
#include <thread>

using namespace testing_support;

namespace {

// The service loads its replies from this folder, and the tests read the same files to learn what
// a reply must contain.
std::string DataFolder()
{
    return CHostApp::ExeFolder() + "\\hostdata";
}

std::string ReadAll(const std::string& path)
{
    return ReadFile(path.c_str());
}

// The command is left unset, so the failure hits whichever task is sent next.
CHostCmdService::Injection fail_next()
{
    CHostCmdService::Injection i;
    i.code = 500;
    i.text = "fail";
    return i;
}

// Carries callbacks from the service's thread over to the test's thread. One mutex guards both the
// events and the task map, and the condition variable wakes a waiting test. The task pointers are
// borrowed: the fixture releases them, so a task must stay alive until its callback is over.
class RecordingSink : public VXCmdSvr::IVXCmdServiceEvent {
public:
    struct Event {
        DWORD id = 0;
        bool ok = false;
        int code = 0;
        std::string text;
        DWORD thread = 0;
    };

    // Has to be called before Send, since the reply can come at any moment afterwards and
    // OnTaskResult finds the task through this map.
    void Track(VXCmdSvr::ICmdTask* task)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tasks[task->GetTaskID()] = task;
    }

    // The callback brings an id and an argument but no text; the text is fetched from the task
    // with that same argument.
    void OnTaskResult(DWORD id, int arg, int, int) override
    {
        Event e;
        e.id = id;
        e.ok = true;
        e.thread = ::GetCurrentThreadId();
        VXCmdSvr::ICmdTask* task = nullptr;
        {
            // The lock covers the lookup alone. Push takes the same mutex again, and a std::mutex
            // locked twice by one thread would hang.
            std::lock_guard<std::mutex> guard(m_lock);
            // For an id that was not tracked this inserts and yields null, and the event is then
            // recorded with an empty text.
            task = m_tasks[id];
        }
        char* buffer = nullptr;
        int length = 0;
        // On success the buffer belongs to the receiver, who frees it with delete[]. The text is
        // taken by its length, so zero bytes inside it survive.
        if (task && task->GetResult(arg, &buffer, &length, 1) && buffer) {
            e.text.assign(buffer, (size_t)length);
            delete[] buffer;
        }
        Push(e);
    }

    void OnTaskError(DWORD id, int code, LPCSTR text) override
    {
        Event e;
        e.id = id;
        e.code = code;
        // A std::string must not be built from a null pointer, so a missing text becomes an empty
        // one.
        e.text = text ? text : "";
        e.thread = ::GetCurrentThreadId();
        Push(e);
    }

    // Counts events since the sink was made, not since this call, so a test passes the total it
    // expects. Events that are already there satisfy it at once. It returns false when the time
    // runs out, which tests use with a count one higher to show that nothing more arrives.
    bool WaitFor(size_t count, int ms)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_events.size() >= count; });
    }

    // Hands out a copy, so the caller can read it without the lock while further events come in.
    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }

private:
    void Push(const Event& e)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back(e);
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::map<DWORD, VXCmdSvr::ICmdTask*> m_tasks;
};

class CmdService : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(pattern.Load(DataFolder(), &problem)) << problem;
        service.reset(new CHostCmdService(&pattern, &log));
        // Short enough to keep the tests quick, yet long enough that a reply does not come from
        // within Send.
        service->SetLatency(20);
        service->SetCacheRoot((LPCSTR)install.Path(), "TestApp");
        service->Advise(&sink);
    }
    void TearDown() override
    {
        // The sink leaves first, so that no callback reaches for a task while the tasks are being
        // released. The service goes last, after the tasks it created.
        service->Unadvise(&sink);
        for (VXCmdSvr::ICmdTask* t : tasks)
            t->Release();
        service.reset();
    }

    // Creates, fills and sends one task. The task goes into the list that TearDown releases, so a
    // test must not release it itself. A null type leaves the type unset, as a search needs, and
    // sendResult receives what Send returned.
    VXCmdSvr::ICmdTask* Send(const char* command, const char* type, const std::string& param,
                             const char* serviceName = "DIVadIzo", int* sendResult = nullptr)
    {
        VXCmdSvr::ICmdTask* task = service->CreateTask();
        EXPECT_NE(task, nullptr);
        tasks.push_back(task);
        sink.Track(task);
        task->SetService(serviceName);
        task->SetCommand(command);
        if (type)
            task->SetType(type);
        task->SetKind(2);
        task->SetParam(param.c_str(), (int)param.size());
        int r = task->Send();
        if (sendResult)
            *sendResult = r;
        return task;
    }

    static std::string Setup(const char* type) { return std::string("<Param><TYPE>") + type + "</Type></Param>"; }

    // The service holds pointers to the log and the pattern data, so both are declared before it
    // and destroyed after it.
    CHostLog log;
    CHostPatternService pattern;
    TempFolder install;
    std::unique_ptr<CHostCmdService> service;
    RecordingSink sink;
    std::vector<VXCmdSvr::ICmdTask*> tasks;
};

} // namespace

TEST_F(CmdService, TaskIdsAreUniqueAndNotZero)
{
    // A set drops duplicates, so 200 entries at the end mean 200 different ids.
    std::set<DWORD> ids;
    for (int i = 0; i < 200; ++i) {
        VXCmdSvr::ICmdTask* t = service->CreateTask();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->GetTaskID(), 0u);
        ids.insert(t->GetTaskID());
        if (i % 2)
            t->Release();  // ids stay unique while other tasks come and go
        else
            tasks.push_back(t);
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(CmdService, ReplyArrivesLaterOnTheServiceThread)
{
    int sent = 0;
    VXCmdSvr::ICmdTask* task = Send("PatConf", "K", Setup("K"), "DIVadIzo", &sent);
    EXPECT_NE(sent, 0);
    EXPECT_TRUE(sink.Events().empty());  // not answered inside Send
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    RecordingSink::Event e = sink.Events()[0];
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.id, task->GetTaskID());
    EXPECT_NE(e.thread, ::GetCurrentThreadId());
    // The reply must equal the data file byte for byte, including its length.
    EXPECT_EQ(e.text, ReadAll(DataFolder() + "\\PatConf_K.xml"));
    EXPECT_STREQ(task->GetCommand(), "PatConf");
    EXPECT_STREQ(task->GetType(), "K");
}

TEST_F(CmdService, ResultOnlyForItsOwnArgumentAndAfterTheReply)
{
    VXCmdSvr::ICmdTask* task = Send("PatPreset", "L", Setup("L"));
    // Neither value is what a refused call leaves behind, so the checks show that it resets both.
    char* buffer = (char*)1;
    int length = 7;
    EXPECT_EQ(task->GetResult((int)task->GetTaskID(), &buffer, &length, 1), 0);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    // Even after the reply, an argument that is off by one from the task's id gets nothing.
    EXPECT_EQ(task->GetResult((int)task->GetTaskID() + 1, &buffer, &length, 1), 0);
    ASSERT_EQ(task->GetResult((int)task->GetTaskID(), &buffer, &length, 1), 1);
    EXPECT_EQ(buffer[length], 0);  // terminated for readers that take it as a text
    delete[] buffer;
}

TEST_F(CmdService, InjectedOutcomes)
{
    struct Case {
        const char* name;
        CHostCmdService::Injection injection;
        const char* command;
        bool ok;
        int code;
        const char* text;
    };
    // An empty command matches any task; a named one leaves tasks with other commands alone.
    auto fail = [](const char* command, int code, const char* text) {
        CHostCmdService::Injection i;
        i.command = command;
        i.code = code;
        i.text = text;
        return i;
    };
    const Case cases[] = {
        {"any command fails", fail("", 500, "Server busy"), "PatConf", false, 500, "Server busy"},
        {"not modified", fail("PatPreset", 304, "Not Modified"), "PatPreset", false, 304, "Not Modified"},
        {"other command unaffected", fail("PatSearch", 500, "x"), "PatConf", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps an injection that a case left unused from reaching the next one.
        service->ClearInjections();
        service->Inject(c.injection);
        // The sink keeps its events across the cases, so each case waits for one more than there
        // were.
        size_t before = sink.Events().size();
        VXCmdSvr::ICmdTask* task = Send(c.command, "K", Setup("K"));
        ASSERT_TRUE(sink.WaitFor(before + 1, 5000));
        RecordingSink::Event e = sink.Events().back();
        EXPECT_EQ(e.id, task->GetTaskID());
        EXPECT_EQ(e.ok, c.ok);
        // On success the event carries the whole reply as its text, so only failures are compared
        // with the table.
        if (!c.ok) {
            EXPECT_EQ(e.code, c.code);
            EXPECT_EQ(e.text, c.text);
        }
    }
}

TEST_F(CmdService, InjectionAppliesToTheNextTaskOnly)
{
    // One injection meets two tasks of the same command: the first uses it up and the second is
    // answered normally.
    service->Inject(fail_next());
    Send("PatConf", "K", Setup("K"));
    Send("PatConf", "L", Setup("L"));
    ASSERT_TRUE(sink.WaitFor(2, 5000));
    std::vector<RecordingSink::Event> events = sink.Events();
    EXPECT_FALSE(events[0].ok);
    EXPECT_TRUE(events[1].ok);
}

TEST_F(CmdService, DelayedTaskAnswersLater)
{
    CHostCmdService::Injection delay;
    delay.action = CHostCmdService::Injection::DELAY;
    delay.delayMs = 600;
    service->Inject(delay);
    auto start = std::chrono::steady_clock::now();
    Send("PatConf", "K", Setup("K"));
    Send("PatConf", "L", Setup("L"));  // not delayed: overtakes the first
    ASSERT_TRUE(sink.WaitFor(2, 5000));
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The delayed reply comes second, so the time until both are there is its delay. The bound
    // lies 50 ms under the 600 to allow for coarse timers.
    EXPECT_GE(took.count(), 550);
    std::vector<RecordingSink::Event> events = sink.Events();
    EXPECT_EQ(events[0].id, tasks[1]->GetTaskID());
    EXPECT_EQ(events[1].id, tasks[0]->GetTaskID());
}

TEST_F(CmdService, HeldTaskIsAnsweredOnlyWhenReleased)
{
    CHostCmdService::Injection hold;
    hold.action = CHostCmdService::Injection::HOLD;
    service->Inject(hold);
    Send("PatSearch", nullptr, "<Param><Type>K</Type><Market>CNA</Market><Freq>11</Freq></Param>");
    // Waiting 300 ms goes far beyond the latency of 20, so silence here comes from the hold.
    EXPECT_FALSE(sink.WaitFor(1, 300));
    // A held task still counts as pending until its answer has gone out.
    EXPECT_EQ(service->PendingCount(), 1);
    EXPECT_EQ(service->ReleaseHeld(), 1);
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    EXPECT_TRUE(sink.Events()[0].ok);
    EXPECT_EQ(service->PendingCount(), 0);
}

TEST_F(CmdService, CancelledOrReleasedTasksAreNotAnswered)
{
    // The longer latency leaves time to cancel one task and release another before their replies
    // fall due.
    service->SetLatency(200);
    VXCmdSvr::ICmdTask* cancelled = Send("PatConf", "K", Setup("K"));
    cancelled->Cancel();
    // Made by hand because the helper would put it into the list, and TearDown would then release
    // it a second time.
    VXCmdSvr::ICmdTask* released = service->CreateTask();
    released->SetService("DIVadIzo");
    released->SetCommand("PatConf");
    released->SetType("L");
    released->Send();
    released->Release();  // the requester dropped it before the answer
    // This third task shows that the service goes on answering; its event must be the only one.
    Send("PatConf", "S", Setup("S"));
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    EXPECT_FALSE(sink.WaitFor(2, 400));
    EXPECT_EQ(sink.Events()[0].id, tasks.back()->GetTaskID());
}

TEST_F(CmdService, ErrorsOfTheService)
{
    struct Case {
        const char* service;
        const char* command;
        std::string param;
        int code;
    };
    // A wrong service name, an unknown command and a request without its symbol share one code.
    const Case cases[] = {
        {"OtherSvc", "PatConf", Setup("K"), 404},
        {"DIVadIzo", "PatUnknown", Setup("K"), 404},
        {"DIVadIzo", "PatProfit", "<Param><Type>K</Type></Param>", 404},  // no symbol
    };
    // A running total, because WaitFor counts from the start of the test and not from the last
    // case.
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Send(c.command, nullptr, c.param, c.service);
        ASSERT_TRUE(sink.WaitFor(++n, 5000));
        EXPECT_FALSE(sink.Events().back().ok);
        EXPECT_EQ(sink.Events().back().code, c.code);
        EXPECT_FALSE(sink.Events().back().text.empty());
    }
    // The request itself would succeed; being offline is enough to turn it into an error of its
    // own.
    service->SetOnline(false);
    Send("PatConf", "K", Setup("K"));
    ASSERT_TRUE(sink.WaitFor(++n, 5000));
    EXPECT_EQ(sink.Events().back().code, 503);
}

TEST_F(CmdService, SendTwiceOrWithoutCommandSendsNothing)
{
    int first = 0;
    // Three calls of Send yield one reply: the first returns 1, the repeat on the same task
    // returns 0, and so does the task without a command.
    VXCmdSvr::ICmdTask* task = Send("PatConf", "K", Setup("K"), "DIVadIzo", &first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(task->Send(), 0);
    VXCmdSvr::ICmdTask* empty = service->CreateTask();
    tasks.push_back(empty);
    EXPECT_EQ(empty->Send(), 0);
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    EXPECT_FALSE(sink.WaitFor(2, 300));
}

// The file the module reads offline: header of 16 bytes, the count at 16, then
// key, length and bytes of each entry, all little-endian.
TEST_F(CmdService, TypedRepliesAreCachedInTheLayoutTheModuleReads)
{
    Send("PatPreset", "K", Setup("K"));
    // The file is read as soon as the reply is in, so the service has to write its cache before it
    // calls the sink.
    ASSERT_TRUE(sink.WaitFor(1, 5000));
    std::string path = std::string((LPCSTR)install.Path()) + "\\TestApp\\DIVadIzo\\PatPreset\\K";
    std::string bytes = ReadAll(path);
    std::string reply = ReadAll(DataFolder() + "\\PatPreset_K.xml");
    // The 20 bytes are the header and the count, the 8 are the entry's key and length. A reply of
    // 100 bytes would make a file of 128.
    ASSERT_EQ(bytes.size(), 20 + 8 + reply.size());
    // Joins four bytes with the lowest first, so 02 00 00 00 gives 2. The casts to unsigned char
    // stop a byte of 80 or more from being extended with its sign, which would fill the higher
    // bits.
    auto at = [&](size_t i) {
        return (int32_t)((unsigned char)bytes[i] | (unsigned char)bytes[i + 1] << 8 |
                         (unsigned char)bytes[i + 2] << 16 | (unsigned)(unsigned char)bytes[i + 3] << 24);
    };
    EXPECT_EQ(at(16), 1);
    EXPECT_EQ(at(20), 2);  // the task's kind
    EXPECT_EQ(at(24), (int32_t)reply.size());
    EXPECT_EQ(bytes.substr(28), reply);

    // A search has no type and leaves no cache file.
    Send("PatSearch", nullptr, "<Param><Type>K</Type><Market>CNA</Market><Freq>11</Freq></Param>");
    // The total is two, as the preset's reply is already counted.
    ASSERT_TRUE(sink.WaitFor(2, 5000));
    EXPECT_EQ(::GetFileAttributesA(std::string((LPCSTR)install.Path() + CString("\\TestApp\\DIVadIzo\\PatSearch"))
                                       .c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(CmdService, CachePathsStayInsideTheInstallFolder)
{
    // An empty path means refusal: parent steps in the type or the command, a separator inside a
    // name and an empty type each get one, while plain names are joined below the root in the
    // order application, service, command and type.
    EXPECT_EQ(service->CachePath("DIVadIzo", "PatPreset", "..\\..\\x"), "");
    EXPECT_EQ(service->CachePath("DIVadIzo", "..", "K"), "");
    EXPECT_EQ(service->CachePath("DIV/adIzo", "PatPreset", "K"), "");
    EXPECT_EQ(service->CachePath("DIVadIzo", "PatPreset", ""), "");
    EXPECT_EQ(service->CachePath("DIVadIzo", "PatPreset", "K"),
              std::string((LPCSTR)install.Path()) + "\\TestApp\\DIVadIzo\\PatPreset\\K");
}

// A sink leaving while the service thread is inside it must wait for that
// call, without blocking what the call sends to the leaving thread's windows.
TEST_F(CmdService, UnadviseDuringACallWaitsWithoutDeadlock)
{
    // The window belongs to this thread, so a message sent to it from the service's thread returns
    // only once this thread handles it. If Unadvise merely blocked, each thread would wait for the
    // other for ever.
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    struct SendingSink : VXCmdSvr::IVXCmdServiceEvent {
        HWND window;
        // Written on the service's thread and read on this one, hence atomic.
        std::atomic<bool> inside{false}, finished{false};
        void OnTaskResult(DWORD, int, int, int) override
        {
            // Set before the sleep, so that the test calls Unadvise while this callback is still
            // running.
            inside = true;
            ::Sleep(150);
            ::SendMessageA(window, WM_NULL, 0, 0);  // the UI thread must still handle this
            finished = true;
        }
        void OnTaskError(DWORD, int, LPCSTR) override {}
    } sending;
    sending.window = window;
    service->Advise(&sending);
    Send("PatConf", "K", Setup("K"));
    while (!sending.inside)
        ::Sleep(1);
    service->Unadvise(&sending);
    // The flag is set after the message has returned, so finding it true here proves that Unadvise
    // waited for the end of the callback. The sink lives on this stack, and the service must not
    // call it once Unadvise has returned.
    EXPECT_TRUE(sending.finished);
    ::DestroyWindow(window);
}
