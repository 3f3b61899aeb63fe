// The host font manager (service 6) and its event.
#pragma once

#include <windows.h>

class IYPFontMgrEvent {
public:
    virtual void OnFontChanged() = 0;
};

class IYPFontMgr {
public:
    virtual int Reserved0() { return 0; }
    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int Reserved4() { return 0; }
    virtual int Reserved5() { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    virtual int Reserved8() { return 0; }
    virtual int Reserved9() { return 0; }
    virtual int Reserved10() { return 0; }
    virtual int Reserved11() { return 0; }
    virtual void Advise(IYPFontMgrEvent* sink) = 0;              // 12
    virtual void Unadvise(IYPFontMgrEvent* sink) = 0;            // 13
    // 14: the host's font size; which is 2, block a zeroed 16-byte block.
    virtual int GetFontSize(int which, void* block) = 0;
};
