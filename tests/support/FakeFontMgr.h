// A host font manager that answers one font size and keeps its listeners.
#pragma once

#include <YPFontMgr.h>

#include <algorithm>
#include <vector>

namespace fakehost {

class FakeFontMgr : public IYPFontMgr {
public:
    void Advise(IYPFontMgrEvent* sink) override { sinks.push_back(sink); }
    void Unadvise(IYPFontMgrEvent* sink) override
    {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    int GetFontSize(int, void*) override { return size; }
    std::vector<IYPFontMgrEvent*> sinks;
    int size = 12;
};

} // namespace fakehost
