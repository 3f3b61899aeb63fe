/*
 * Plays a network command service inside the host. Send passes a task to Submit, which settles its
 * answer at once, from an injection, the offline state or the pattern service, and queues it by
 * due time. The Run thread takes entries as they fall due, and Deliver stores the result, writes
 * the cache and fires the sinks. m_lock guards the queues, injections and results, and is not held
 * while sinks run, so a sink may call back into the service.
 */
#include "HostCmdService.h"

#include "HostLog.h"
#include "HostReplyCache.h"
#include "HostWait.h"

#include <algorithm>
#include <string.h>

namespace {

unsigned long long NowMs()
{
    return ::GetTickCount64();
}

} // namespace

// The task starts with one reference, the creator's, and keeps a plain pointer to the service,
// which must outlive it.
CHostCmdTask::CHostCmdTask(CHostCmdService* owner, DWORD id) : m_owner(owner), m_id(id) {}

LPCSTR CHostCmdTask::GetCommand()
{
    return m_command.c_str();
}

LPCSTR CHostCmdTask::GetType()
{
    return m_type.c_str();
}

void CHostCmdTask::SetKind(int kind)
{
    m_kind = kind;
}

void CHostCmdTask::SetService(LPCSTR service)
{
    m_service = service ? service : "";
}

void CHostCmdTask::SetCommand(LPCSTR command)
{
    m_command = command ? command : "";
}

void CHostCmdTask::SetType(LPCSTR type)
{
    m_type = type ? type : "";
}

void CHostCmdTask::SetParam(const char* chars, int length)
{
    m_param = chars && length > 0 ? std::string(chars, (size_t)length) : std::string();
}

int CHostCmdTask::Send()
{
    return m_owner->Submit(this);
}

void CHostCmdTask::Cancel()
{
    // Only the first cancel is logged. The entry stays queued and is dropped by Deliver when it
    // falls due.
    if (!m_cancelled.exchange(true) && m_owner->m_log)
        m_owner->m_log->Write("task %lu %s cancelled", (unsigned long)m_id, m_command.c_str());
}

void CHostCmdTask::Release()
{
    if (m_released.exchange(true))
        return;  // a second release is the caller's fault; the task stays alive for the first
    Unref();
}

// The creator and the queue each hold a reference, so the last one may go on either thread.
void CHostCmdTask::Unref()
{
    if (--m_refs == 0)
        delete this;
}

int CHostCmdTask::GetResult(int resultArg, char** buffer, int* length, int flag)
{
    if (buffer)
        *buffer = nullptr;
    if (length)
        *length = 0;
    std::lock_guard<std::mutex> guard(m_owner->m_lock);
    // resultArg must be the task's id, which Deliver passes as the second argument of
    // OnTaskResult.
    if (!m_hasResult || !buffer || resultArg != (int)m_id)
        return 0;
    // Each successful call allocates a new copy that the caller owns. The added terminator is not
    // part of *length.
    char* copy = new char[m_result.size() + 1];
    memcpy(copy, m_result.data(), m_result.size());
    copy[m_result.size()] = 0;
    *buffer = copy;
    if (length)
        *length = (int)m_result.size();
    return 1;
}

CHostCmdService::CHostCmdService(const CHostPatternService* service, CHostLog* log) : m_service(service), m_log(log)
{
    // Started in the constructor body, when the members Run uses are already initialised.
    m_thread = std::thread([this] { Run(); });
}

CHostCmdService::~CHostCmdService()
{
    Stop();
}

void CHostCmdService::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Makes a second call harmless, such as the destructor's after an explicit Stop.
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        // Run sets m_runDone just before it returns, so the join that follows has next to nothing
        // to wait for.
        HostWaitPumpingSent([this] { return m_runDone.load(); });
        m_thread.join();
    }
    std::vector<Pending> dropped;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        dropped.assign(m_queue.begin(), m_queue.end());
        dropped.insert(dropped.end(), m_held.begin(), m_held.end());
        m_queue.clear();
        m_held.clear();
    }
    // Gives back the queue's references outside the lock; no sink hears of these tasks.
    for (Pending& p : dropped)
        p.task->Unref();
}

void CHostCmdService::Advise(VXCmdSvr::IVXCmdServiceEvent* sink)
{
    m_sinks.Add(sink);
}

void CHostCmdService::Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink)
{
    m_sinks.Remove(sink);
}

VXCmdSvr::ICmdTask* CHostCmdService::CreateTask()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_stopping)
        return nullptr;
    // Ids start at 1001 and skip 0 when the counter wraps.
    DWORD id = m_nextId++;
    if (m_nextId == 0)
        m_nextId = 1;
    return new CHostCmdTask(this, id);
}

void CHostCmdService::Inject(const Injection& injection)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_injections.push_back(injection);
}

void CHostCmdService::ClearInjections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_injections.clear();
}

void CHostCmdService::SetCacheRoot(const std::string& installFolder, const std::string& appId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_installFolder = installFolder;
    m_appId = appId;
}

std::string CHostCmdService::CachePath(const std::string& service, const std::string& command,
                                       const std::string& type) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return CHostReplyCache::PathFor(m_installFolder, m_appId, service, command, type);
}

int CHostCmdService::PendingCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Counts the task being delivered, so the number does not drop to 0 between its removal from
    // the queue and the end of its sink calls.
    int n = m_delivering;
    for (const Pending& p : m_queue)
        if (!p.task->IsCancelled() && !p.task->IsReleased())
            ++n;
    for (const Pending& p : m_held)
        if (!p.task->IsCancelled() && !p.task->IsReleased())
            ++n;
    return n;
}

int CHostCmdService::Submit(CHostCmdTask* task)
{
    CHostRequest request(task->m_service, task->m_command, task->m_type, task->m_kind, task->m_param);
    Pending p;
    p.task = task;
    int delay = m_latency;
    bool hold = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A task can be sent once; a second Send, an empty command or a stopping service is
        // refused with 0.
        if (task->m_sent || m_stopping || task->m_command.empty())
            return 0;
        task->m_sent = true;
        // The oldest matching injection is taken and used up, so two queued failures hit two
        // successive tasks.
        auto it = std::find_if(m_injections.begin(), m_injections.end(), [&](const Injection& i) {
            return i.command.empty() || HostEqualNoCase(i.command, task->m_command);
        });
        if (it != m_injections.end()) {
            Injection injection = *it;
            m_injections.erase(it);
            if (injection.action == Injection::FAIL) {
                p.answer.code = injection.code;
                p.answer.error = injection.text;
                p.answer.delayMs = -2;  // decided: no reply file
            } else if (injection.action == Injection::DELAY) {
                delay = injection.delayMs;
                p.answer.delayMs = -3;  // delay decided
            } else {
                hold = true;
            }
        }
    }
    // The negative delayMs values are marks local to this method: -2 means the failure is
    // complete, -3 that the delay is set. Respond replaces p.answer, so the delay is kept in
    // `fixed`. With a latency of 150 and an answer delay of 500 the task waits 500 ms, and an
    // injected delay of 2000 beats both.
    if (p.answer.delayMs != -2) {
        int fixed = p.answer.delayMs == -3 ? delay : -1;
        // The state is read when the task is sent. A held task therefore keeps its 503 even if the
        // host is online again on release.
        if (!m_online) {
            p.answer = CHostPatternService::Answer();
            p.answer.code = 503;
            p.answer.error = "The host is offline";
        } else {
            p.answer = m_service ? m_service->Respond(request) : CHostPatternService::Answer();
            if (!m_service) {
                p.answer.code = 503;
                p.answer.error = "No pattern service";
            }
        }
        if (fixed >= 0)
            delay = fixed;
        else if (p.answer.delayMs >= 0)
            delay = p.answer.delayMs;
    }
    ++m_sentCount;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lastParam[HostUpper(task->m_command)] = task->m_param;
    }
    if (m_log)
        m_log->Write("task %lu sent: %s %s type \"%s\"%s", (unsigned long)task->m_id, task->m_service.c_str(),
                     task->m_command.c_str(), request.Value("Type").c_str(), hold ? " (held)" : "");
    // The queue's own reference, which keeps the task alive if the caller releases it before the
    // answer.
    task->AddRef();
    p.due = NowMs() + (unsigned long long)delay;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (hold) {
            m_held.push_back(p);
        } else {
            // Inserts behind entries with the same due time, so equal delays keep the order of
            // sending.
            auto pos = std::upper_bound(m_queue.begin(), m_queue.end(), p.due,
                                        [](unsigned long long due, const Pending& q) { return due < q.due; });
            m_queue.insert(pos, p);
        }
    }
    m_wake.notify_all();
    return 1;
}

bool CHostCmdService::LastParam(const std::string& command, std::string* param) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_lastParam.find(HostUpper(command));
    if (it == m_lastParam.end())
        return false;
    *param = it->second;
    return true;
}

// The number includes held tasks that were cancelled or released, which Deliver then drops.
int CHostCmdService::ReleaseHeld()
{
    int n = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (Pending& p : m_held) {
            p.due = NowMs();
            m_queue.push_front(p);
            ++n;
        }
        m_held.clear();
    }
    m_wake.notify_all();
    return n;
}

void CHostCmdService::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        if (m_stopping) {
            m_runDone = true;
            return;
        }
        if (m_queue.empty()) {
            m_wake.wait(lock);
            continue;
        }
        unsigned long long now = NowMs();
        if (m_queue.front().due > now) {
            // Waits for the front entry at most. A new earlier task or Stop wakes it sooner, and
            // the loop checks everything again.
            m_wake.wait_for(lock, std::chrono::milliseconds(m_queue.front().due - now));
            continue;
        }
        Pending p = m_queue.front();
        m_queue.pop_front();
        // Raised under the same lock as the removal, so PendingCount sees the task in one place or
        // the other.
        ++m_delivering;
        lock.unlock();
        Deliver(p);
        p.task->Unref();
        lock.lock();
        --m_delivering;
    }
}

void CHostCmdService::Deliver(Pending& p)
{
    CHostCmdTask* task = p.task;
    DWORD id = task->m_id;
    // Checked once, here; a cancel that arrives later does not hold back the event.
    if (task->IsCancelled() || task->IsReleased()) {
        if (m_log)
            m_log->Write("task %lu not answered: %s", (unsigned long)id, task->IsCancelled() ? "cancelled" : "released");
        return;
    }
    if (p.answer.ok) {
        {
            // Stored before the event, so a sink can call GetResult at once. The block must end
            // before CachePath, which takes the same non-recursive lock.
            std::lock_guard<std::mutex> guard(m_lock);
            task->m_result = p.answer.text;
            task->m_hasResult = true;
        }
        std::string cache = CachePath(task->m_service, task->m_command, task->m_type);
        // The cache is written before the sinks fire. A failed write is logged and the task is
        // still answered.
        if (!cache.empty() && !CHostReplyCache::Write(cache, task->m_kind, p.answer.text) && m_log)
            m_log->Write("reply cache %s could not be written", cache.c_str());
        if (m_log)
            m_log->Write("task %lu answered: %s (%u bytes)", (unsigned long)id, p.answer.file.c_str(),
                         (unsigned)p.answer.text.size());
        m_sinks.Fire([&](VXCmdSvr::IVXCmdServiceEvent* sink) { sink->OnTaskResult(id, (int)id, 0, 0); });
    } else {
        if (m_log)
            m_log->Write("task %lu failed: %d %s", (unsigned long)id, p.answer.code, p.answer.error.c_str());
        std::string text = p.answer.error;
        int code = p.answer.code;
        m_sinks.Fire([&](VXCmdSvr::IVXCmdServiceEvent* sink) { sink->OnTaskError(id, code, text.c_str()); });
    }
}
