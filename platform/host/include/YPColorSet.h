// The host colour set (service 16) and its event.
#pragma once

#include <windows.h>

class IYPColorSetEvent {
public:
    virtual void OnColorSetChanged() = 0;
};

class IYPColorSet {
public:
    // These four placeholders keep GetColor at position 4; removing one would shift each later
    // call.
    virtual int Reserved0() { return 0; }
    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    // A COLORREF holds red in its lowest byte: 0x000000FF is pure red.
    virtual COLORREF GetColor(int index, int setId) = 0;             // 4
    virtual int Reserved5() { return 0; }                            // 5
    virtual COLORREF GetSymbolColor(LPCSTR symbol, int setId) = 0;   // 6
};
