// The worker thread on bound functions.
#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include "ThreadAny.h"

#include <atomic>

namespace {

// A body that runs until asked to stop and answers 42.
class Worker {
public:
    void Init() { ++inits; initThread = ::GetCurrentThreadId(); }
    // The thread id is stored before the atomic flag is raised, so a test that has seen started
    // may read runThread.
    unsigned int Run()
    {
        runThread = ::GetCurrentThreadId();
        started = true;
        while (!stop)
            ::Sleep(1);
        return 42;
    }
    unsigned int RunOnce() { return 7; }
    void Stop() { ++stops; stop = true; }

    // The functions keep a plain pointer to this worker, so it must outlive the thread. The tests
    // declare it before the CThreadAny, which is therefore destroyed first. The flags leave out
    // single functions.
    void Bind(CThreadAny& t, bool init = true, bool run = true, bool stopFn = true)
    {
        if (init)
            t.SetInitFunc(boost::bind(&Worker::Init, this));
        if (run)
            t.SetRunFunc(boost::bind(&Worker::Run, this));
        if (stopFn)
            t.SetStopFunc(boost::bind(&Worker::Stop, this));
    }

    std::atomic<int> inits{0}, stops{0};
    std::atomic<bool> stop{false}, started{false};
    DWORD initThread = 0, runThread = 0;
};

// Sleeps up to 2000 times, so at least about two seconds, and then answers the flag's last value
// instead of hanging.
bool WaitFor(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 2000 && !flag; ++i)
        ::Sleep(1);
    return flag;
}

} // namespace

TEST(ThreadAny, StartIsRefusedWithoutAllThreeFunctions)
{
    struct Case {
        const char* what;
        bool init, run, stop;
    } cases[] = {{"no init", false, true, true}, {"no run", true, false, true}, {"no stop", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Worker w;
        CThreadAny t;
        w.Bind(t, c.init, c.run, c.stop);
        EXPECT_FALSE(t.Start());
        EXPECT_EQ(t.GetHandle(), nullptr);
        EXPECT_EQ(w.inits, 0) << "nothing runs";
    }
}

TEST(ThreadAny, RunsOnItsOwnThreadAndStopsOnRequest)
{
    Worker w;
    CThreadAny t;
    w.Bind(t);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(w.inits, 1);
    // Init runs within Start, on the caller's thread; only Run gets the new one.
    EXPECT_EQ(w.initThread, ::GetCurrentThreadId());
    ASSERT_TRUE(WaitFor(w.started));
    EXPECT_NE(w.runThread, ::GetCurrentThreadId());
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.Start()) << "already running";

    // Stop(FALSE) calls the stop function and returns without waiting. The handle stays open until
    // Stop(TRUE) collects the body's result, and Start is refused until then.
    EXPECT_EQ(t.Stop(FALSE), 0u) << "only asks";
    EXPECT_EQ(w.stops, 1);
    EXPECT_NE(t.GetHandle(), nullptr);
    for (int i = 0; i < 2000 && t.IsRunning(); ++i)
        ::Sleep(1);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_FALSE(t.Start()) << "finished, but the handle is still open";

    EXPECT_EQ(t.Stop(TRUE), 42u);
    EXPECT_EQ(t.GetHandle(), nullptr);
    EXPECT_EQ(w.stops, 1) << "a finished body is not asked again";
    // The flag is still set from the first round and would end the second body at once.
    w.stop = false;
    w.started = false;
    EXPECT_TRUE(t.Start()) << "idle again";
    ASSERT_TRUE(WaitFor(w.started));
    EXPECT_EQ(t.Stop(TRUE), 42u);
    EXPECT_EQ(t.Stop(TRUE), 0u) << "no thread";
}

// The body may end before Start has returned, and the running state must not be left set
// afterwards. Twenty rounds give that timing several chances. Each Stop(TRUE) collects the 7 and
// allows the next Start, without calling the stop function.
TEST(ThreadAny, ABodyThatEndsAtOnceLeavesRunningClear)
{
    Worker w;
    CThreadAny t;
    t.SetInitFunc(boost::bind(&Worker::Init, &w));
    t.SetRunFunc(boost::bind(&Worker::RunOnce, &w));
    t.SetStopFunc(boost::bind(&Worker::Stop, &w));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(t.Start());
        ::WaitForSingleObject(t.GetHandle(), INFINITE);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(t.Stop(TRUE), 7u);
    }
    EXPECT_EQ(w.stops, 0);
}

TEST(ThreadAny, DestructionStopsAndWaitsForTheBody)
{
    // The worker sits outside the inner block, so it is still alive while the destructor of the
    // thread object waits for its body.
    Worker w;
    {
        CThreadAny t;
        w.Bind(t);
        ASSERT_TRUE(t.Start());
        ASSERT_TRUE(WaitFor(w.started));
    }
    EXPECT_EQ(w.stops, 1);
    EXPECT_TRUE(w.stop);
}
