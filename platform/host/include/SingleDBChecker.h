// Host utility library: the host's guard that keeps its modal dialogs single.
#pragma once

#include <windows.h>

class CWnd;

class CSingleDBChecker {
public:
    // Nonzero when no other modal dialog of the host is open, so that one may
    // open on the parent. The flag is the host's (callers pass true).
    static int Check(HWND parent, bool flag);
    static int Check(CWnd* parent, bool flag);
    // Counts one modal dialog in and out; every AddRef has its Release.
    static void AddRef();
    static void Release();
};
