// Thread keyboard hook: Alt+key presses made while a window of the module is
// active become WM_PTN_HOTKEY for the windows that asked for them. Keys are
// never swallowed. The lists are changed on the UI thread only.
#pragma once

#include <afxwin.h>

class CKBHook {
public:
    virtual ~CKBHook();
    static CKBHook& Instance();

    BOOL Install();
    void Uninstall();
    BOOL IsInstalled() const { return m_hHook != nullptr; }
    void SetMainWnd(HWND hWnd) { m_hMainWnd = hWnd; }
    HWND GetMainWnd() const { return m_hMainWnd; }
    void AddHotKeyWnd(HWND hWnd);
    void RemoveHotKeyWnd(HWND hWnd);
    void AddOwnWnd(HWND hWnd);
    void RemoveOwnWnd(HWND hWnd);

    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
    // Whether a window exists and belongs to this process: hot keys go to no
    // other program's window.
    static BOOL IsProcessWindow(HWND hWnd);

private:
    CKBHook() = default;
    static void RemoveFirst(CPtrArray& list, HWND hWnd);
    static BOOL Contains(const CPtrArray& list, HWND hWnd);

    HWND m_hMainWnd = nullptr;
    CPtrArray m_hotKeyWnds;
    CPtrArray m_ownWnds;
    HHOOK m_hHook = nullptr;
};
