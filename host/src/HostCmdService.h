// The host command service (service 3). A task is sent to the pattern
// service and answered later on the service's own thread, as a network
// service would answer: OnTaskResult with the reply, or OnTaskError with a
// code and a text. A test can make the next task fail, wait, or never be
// answered. The last reply of every typed command is kept in the host's
// reply cache.
#pragma once

#include <VXCmdSvr.h>

#include "HostPatternService.h"
#include "HostSinkList.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <map>
#include <string>
#include <thread>
#include <vector>

class CHostLog;
class CHostCmdService;

class CHostCmdTask final : public VXCmdSvr::ICmdTask {
public:
    CHostCmdTask(CHostCmdService* owner, DWORD id);

    DWORD GetTaskID() override { return m_id; }
    LPCSTR GetCommand() override;
    LPCSTR GetType() override;
    void SetKind(int kind) override;
    void SetService(LPCSTR service) override;
    void SetCommand(LPCSTR command) override;
    void SetType(LPCSTR type) override;
    void SetParam(const char* chars, int length) override;
    int Send() override;
    void Cancel() override;
    void Release() override;
    int GetResult(int resultArg, char** buffer, int* length, int flag) override;

    void AddRef() { ++m_refs; }
    void Unref();
    bool IsCancelled() const { return m_cancelled; }
    bool IsReleased() const { return m_released; }

private:
    friend class CHostCmdService;
    CHostCmdService* m_owner;
    DWORD m_id;
    std::atomic<int> m_refs{1};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_released{false};
    bool m_sent = false;
    int m_kind = 0;
    std::string m_service, m_command, m_type, m_param;
    std::string m_result;
    bool m_hasResult = false;
};

class CHostCmdService : public IVXCmdService {
public:
    // What the next matching task does instead of the usual answer.
    struct Injection {
        enum Action { FAIL, DELAY, HOLD } action = FAIL;
        std::string command;  // empty: any command
        int code = 0;
        std::string text;
        int delayMs = 0;
    };

    CHostCmdService(const CHostPatternService* service, CHostLog* log);
    ~CHostCmdService();

    void Advise(VXCmdSvr::IVXCmdServiceEvent* sink) override;
    void Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink) override;
    VXCmdSvr::ICmdTask* CreateTask() override;

    // Stops the answering thread; tasks not yet answered never are.
    void Stop();
    void SetOnline(bool online) { m_online = online; }
    // Delay of every answer that its rule does not fix (ms).
    void SetLatency(int ms) { m_latency = ms < 0 ? 0 : ms; }
    int Latency() const { return m_latency; }
    void Inject(const Injection& injection);
    void ClearInjections();
    // Answers the tasks that were held; their number.
    int ReleaseHeld();
    // Tasks sent and not yet answered (held ones included), and tasks sent in all.
    int PendingCount() const;
    int SentCount() const { return m_sentCount; }
    // The parameter text of the last task sent with the command (any case);
    // false when none was sent.
    bool LastParam(const std::string& command, std::string* param) const;
    // Where typed replies are cached; empty install folder: no cache.
    void SetCacheRoot(const std::string& installFolder, const std::string& appId);
    // The cache file of a command and type (empty when it cannot have one).
    std::string CachePath(const std::string& service, const std::string& command, const std::string& type) const;

private:
    friend class CHostCmdTask;
    struct Pending {
        unsigned long long due = 0;
        CHostCmdTask* task = nullptr;  // holds one reference
        CHostPatternService::Answer answer;
    };

    int Submit(CHostCmdTask* task);
    void Run();
    void Deliver(Pending& p);

    const CHostPatternService* m_service;
    CHostLog* m_log;
    CHostSinkList<VXCmdSvr::IVXCmdServiceEvent> m_sinks;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Pending> m_queue;
    std::vector<Pending> m_held;
    std::vector<Injection> m_injections;
    std::string m_installFolder, m_appId;
    std::atomic<bool> m_online{true};
    std::atomic<int> m_latency{150};
    std::atomic<int> m_sentCount{0};
    std::map<std::string, std::string> m_lastParam;  // by upper-case command
    std::atomic<int> m_delivering{0};
    DWORD m_nextId = 1001;
    bool m_stopping = false;
    std::atomic<bool> m_runDone{false};
    std::thread m_thread;
};
