/*
 * Moves the data set forward and passes what changed to the advised sinks. A tick comes from a
 * caller of Tick or from the feed thread, and both take one path: set the clock, trade a round,
 * fire the events. Atomic flags carry the ticking, online and stop states between threads, and the
 * destructor ends the feed thread before the members go.
 */
#include "HostMarketData.h"

#include "HostDates.h"
#include "HostLog.h"
#include "HostWait.h"

CHostMarketData::CHostMarketData(CHostDataSet* data, CHostLog* log) : m_data(data), m_log(log)
{
    m_startMs = ::GetTickCount64();
    m_startSeconds = 30 * 60;  // the session has traded half an hour when the host starts
    m_data->SetClock(HostDates::SessionClock(m_startSeconds));
}

CHostMarketData::~CHostMarketData()
{
    StopFeedThread();
}

void CHostMarketData::Advise(VXService::IVXServiceEvent* sink)
{
    m_sinks.Add(sink);
}

void CHostMarketData::Unadvise(VXService::IVXServiceEvent* sink)
{
    m_sinks.Remove(sink);
}

void CHostMarketData::SetOnline(bool online)
{
    bool was = m_online.exchange(online);
    // Fires on the change from offline to online alone; the service begins online, so a first
    // SetOnline(true) is silent.
    if (online && !was)
        m_sinks.Fire([](VXService::IVXServiceEvent* sink) { sink->OnServiceNotify(0); });
}

void CHostMarketData::Tick()
{
    if (!m_ticking || !m_online)
        return;
    // Time spent offline still counts, so the clock jumps ahead on return: 90,500 ms after the
    // start gives 1800 + 90 = 1890 seconds.
    long seconds = m_startSeconds + (long)((::GetTickCount64() - m_startMs) / 1000);
    m_data->SetClock(HostDates::SessionClock(seconds));
    std::vector<CHostDataSet::TickEvent> events = m_data->Tick();
    ++m_tickCount;
    for (const CHostDataSet::TickEvent& e : events) {
        const char* symbol = e.symbol.c_str();
        m_sinks.Fire([&](VXService::IVXServiceEvent* sink) {
            sink->OnSymbolQuote(symbol, 0, 0);
            sink->OnSymbolTick(symbol, &e.tick, 1);
            if (e.newMinute)
                sink->OnMinData(symbol);
        });
    }
}

void CHostMarketData::StartFeedThread(int intervalMs)
{
    if (m_feed.joinable())
        return;
    m_feedStop = false;
    // Cleared before the thread exists, or a stop right after a restart would find the last run's
    // true and skip the wait.
    m_feedDone = false;
    m_feed = std::thread([this, intervalMs] {
        while (!m_feedStop) {
            ::Sleep(intervalMs > 10 ? intervalMs : 10);
            // Checked again because the stop may have come during the sleep.
            if (!m_feedStop)
                Tick();
        }
        m_feedDone = true;
    });
}

void CHostMarketData::StopFeedThread()
{
    m_feedStop = true;
    if (!m_feed.joinable())
        return;
    HostWaitPumpingSent([this] { return m_feedDone.load(); });
    m_feed.join();
}
