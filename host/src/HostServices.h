// The services the stand-in host offers: a command service without a pattern
// service behind it (no task can be made) and a market-data service without
// quotes.
#pragma once

#include <VXCmdSvr.h>
#include <VXService.h>

#include <algorithm>
#include <vector>

class CHostCmdService : public IVXCmdService {
public:
    void Advise(VXCmdSvr::IVXCmdServiceEvent* sink) override { Add(m_sinks, sink); }
    void Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink) override { Remove(m_sinks, sink); }
    VXCmdSvr::ICmdTask* CreateTask() override { return nullptr; }

    template <class T>
    static void Add(std::vector<T*>& v, T* p)
    {
        if (p && std::find(v.begin(), v.end(), p) == v.end())
            v.push_back(p);
    }
    template <class T>
    static void Remove(std::vector<T*>& v, T* p)
    {
        v.erase(std::remove(v.begin(), v.end(), p), v.end());
    }

private:
    std::vector<VXCmdSvr::IVXCmdServiceEvent*> m_sinks;
};

class CHostMarketData : public VXService::IVXService {
public:
    void Advise(VXService::IVXServiceEvent* sink) override { CHostCmdService::Add(m_sinks, sink); }
    void Unadvise(VXService::IVXServiceEvent* sink) override { CHostCmdService::Remove(m_sinks, sink); }
    VXService::IFormatHelper* GetFormatHelper() override { return nullptr; }

private:
    std::vector<VXService::IVXServiceEvent*> m_sinks;
};
