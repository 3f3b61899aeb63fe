// The host's symbol actions (service 13).
#pragma once

#include <windows.h>

// Callers hand symbols to the host through this abstract interface, either as one list or singly.
class IHostSymbolService {
public:
    // These placeholders fill vtable slots 0 to 7, so SendSymbols lands in slot 8; removing one
    // would shift the calls after it.
    virtual int Reserved0() { return 0; }
    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int Reserved4() { return 0; }
    virtual int Reserved5() { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    virtual void SendSymbols(HWND window, LPCSTR symbols, int flag) = 0;          // 8: comma-separated list
    virtual void OpenSymbol(LPCSTR symbol, int flag) = 0;                         // 9
    virtual void ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window) = 0;    // 10
};
