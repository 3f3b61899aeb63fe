// One worker thread whose start-up, body and stop request are bound functions.
//
// Idle (no handle) until Start; running while the body runs; finished (handle
// kept) once the body returned; idle again after Stop(TRUE). The init and
// stop functions run on the caller's thread, the body on the worker; the body
// must watch for what the stop function sets.
#pragma once

#include <windows.h>

#include <boost/function.hpp>

class CThreadAny {
public:
    typedef boost::function<void()> InitFunc;
    typedef boost::function<unsigned int()> RunFunc;
    typedef boost::function<void()> StopFunc;

    CThreadAny() = default;
    virtual ~CThreadAny();
    CThreadAny(const CThreadAny&) = delete;
    CThreadAny& operator=(const CThreadAny&) = delete;

    void SetInitFunc(const InitFunc& f) { m_init = f; }
    void SetRunFunc(const RunFunc& f) { m_run = f; }
    void SetStopFunc(const StopFunc& f) { m_stop = f; }

    // 1 when a thread was created; 0 while a thread exists (running or
    // finished but not yet stopped) or when a function is missing.
    BOOL Start();
    // Asks the body to stop; with wait, waits for it and answers its exit
    // code (0 without wait or without a thread).
    DWORD Stop(BOOL wait);

    BOOL IsRunning() const { return ::InterlockedCompareExchange(&m_running, 0, 0) != 0; }
    HANDLE GetHandle() const { return m_hThread; }
    DWORD GetThreadId() const { return m_threadId; }

    static DWORD WINAPI ThreadProc(LPVOID param);

private:
    HANDLE m_hThread = nullptr;
    DWORD m_threadId = 0;
    mutable volatile LONG m_running = 0;
    InitFunc m_init;
    RunFunc m_run;
    StopFunc m_stop;
};
