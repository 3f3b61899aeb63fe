// The market-data service (service 2): the data set's quotes tick on a timer
// while the host is online, and every change reaches the advised sinks.
// Ticks run on the thread that calls Tick (the host's UI thread by default,
// or the service's own feed thread).
#pragma once

#include <VXService.h>

#include "HostDataSet.h"
#include "HostFormatHelper.h"
#include "HostSinkList.h"

#include <atomic>
#include <thread>

class CHostLog;

class CHostMarketData : public VXService::IVXService {
public:
    CHostMarketData(CHostDataSet* data, CHostLog* log);
    ~CHostMarketData();

    void Advise(VXService::IVXServiceEvent* sink) override;
    void Unadvise(VXService::IVXServiceEvent* sink) override;
    VXService::IFormatHelper* GetFormatHelper() override { return &m_formatter; }

    // Moves the session clock on with real time and trades one round; events go out
    // on the calling thread. Nothing while offline or stopped.
    void Tick();
    void SetTicking(bool on) { m_ticking = on; }
    bool IsTicking() const { return m_ticking; }
    // Offline stops the quotes; back online, every sink hears OnServiceNotify first.
    void SetOnline(bool online);
    // Ticks on a thread of the service every intervalMs, instead of the caller's timer.
    void StartFeedThread(int intervalMs);
    void StopFeedThread();
    int TickCount() const { return m_tickCount; }
    CHostDataSet* Data() { return m_data; }

private:
    CHostDataSet* m_data;
    CHostLog* m_log;
    CHostFormatHelper m_formatter;
    CHostSinkList<VXService::IVXServiceEvent> m_sinks;
    std::atomic<bool> m_ticking{true};
    std::atomic<bool> m_online{true};
    std::atomic<int> m_tickCount{0};
    unsigned long long m_startMs;
    long m_startSeconds;
    std::atomic<bool> m_feedStop{false};
    std::atomic<bool> m_feedDone{true};
    std::thread m_feed;
};
