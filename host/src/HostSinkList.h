// The event sinks of one host service. Events may be fired on any thread.
// A sink that leaves is never called again once Remove returns: Remove waits
// for calls in progress on other threads, and meanwhile handles the messages
// those threads send to this one, so a caller that sends to the leaving
// thread's windows cannot deadlock with it.
#pragma once

#include <windows.h>

#include "HostWait.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

template <class Sink>
class CHostSinkList {
public:
    void Add(Sink* sink)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
            m_sinks.push_back(sink);
    }

    void Remove(Sink* sink)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
        }
        DWORD self = ::GetCurrentThreadId();
        HostWaitPumpingSent([&] {
            std::lock_guard<std::mutex> guard(m_lock);
            for (auto& busy : m_busy)
                if (busy.first != self && busy.second > 0)
                    return false;
            return true;
        });
    }

    // Calls fn(sink) for every sink that is still registered when its turn comes.
    template <class Fn>
    void Fire(Fn fn)
    {
        DWORD self = ::GetCurrentThreadId();
        std::vector<Sink*> sinks;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            sinks = m_sinks;
            ++m_busy[self];
        }
        for (Sink* sink : sinks) {
            bool present;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                present = std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end();
            }
            if (present)
                fn(sink);
        }
        std::lock_guard<std::mutex> guard(m_lock);
        --m_busy[self];
    }

    size_t Count() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_sinks.size();
    }

private:
    mutable std::mutex m_lock;
    std::vector<Sink*> m_sinks;
    std::map<DWORD, int> m_busy;
};
