/*
 * Starts a bound body on a worker thread after the init function has run, and ends it by asking
 * and then waiting, so the handle outlives the body until it is waited for and closed.
 */
#include "ThreadAny.h"

CThreadAny::~CThreadAny()
{
    if (IsRunning() && m_stop)
        m_stop();
    // The worker still uses this object, so the functions are cleared only after it has ended.
    if (m_hThread) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_init.clear();
    m_run.clear();
    m_stop.clear();
}

BOOL CThreadAny::Start()
{
    if (IsRunning() || m_hThread || !m_init || !m_run || !m_stop)
        return FALSE;
    m_init();
    // Set before the thread can clear it.
    ::InterlockedExchange(&m_running, 1);
    m_hThread = ::CreateThread(nullptr, 0, &CThreadAny::ThreadProc, this, 0, &m_threadId);
    if (!m_hThread)
        ::InterlockedExchange(&m_running, 0);
    return m_hThread != nullptr;
}

DWORD WINAPI CThreadAny::ThreadProc(LPVOID param)
{
    CThreadAny* self = (CThreadAny*)param;
    unsigned int code = self->m_run ? self->m_run() : 0;
    ::InterlockedExchange(&self->m_running, 0);
    return code;
}

DWORD CThreadAny::Stop(BOOL wait)
{
    if (IsRunning() && m_stop)
        m_stop();
    // Without wait the handle stays, so Start keeps refusing until a later Stop(TRUE) closes it.
    if (!wait || !m_hThread)
        return 0;
    if (::WaitForSingleObject(m_hThread, INFINITE) != WAIT_OBJECT_0)
        return 0;
    DWORD code = 0;
    ::GetExitCodeThread(m_hThread, &code);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
    return code;
}
