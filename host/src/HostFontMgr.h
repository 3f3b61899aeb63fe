// The font manager (service 6): one font size for the whole terminal, in
// pixels at 96 DPI; a change reaches every advised sink.
#pragma once

#include <YPFontMgr.h>

#include "HostSinkList.h"

#include <atomic>

class CHostFontMgr : public IYPFontMgr {
public:
    static constexpr int kDefaultSize = 12;
    static constexpr int kMinSize = 8;
    static constexpr int kMaxSize = 28;

    void Advise(IYPFontMgrEvent* sink) override { m_sinks.Add(sink); }
    void Unadvise(IYPFontMgrEvent* sink) override { m_sinks.Remove(sink); }
    int GetFontSize(int which, void* block) override { return m_size; }

    // Clamped to the range; sinks hear of a change only.
    void SetSize(int size);
    int Size() const { return m_size; }

private:
    CHostSinkList<IYPFontMgrEvent> m_sinks;
    std::atomic<int> m_size{kDefaultSize};
};
