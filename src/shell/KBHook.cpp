/*
 * Keeps one thread hook and two window lists: the own windows, with the main window, decide
 * whether a press counts, and the hot-key windows receive it. Install must run on the UI thread,
 * because both the hook and GetActiveWindow concern the calling thread. The message is posted, so
 * receivers handle it after the hook has returned.
 */
#include "KBHook.h"

#include "PatternMessages.h"

CKBHook& CKBHook::Instance()
{
    static CKBHook instance;
    return instance;
}

CKBHook::~CKBHook()
{
    Uninstall();
}

BOOL CKBHook::Install()
{
    if (!m_hHook)
        m_hHook = ::SetWindowsHookExA(WH_KEYBOARD, &CKBHook::KeyboardProc, nullptr, ::GetCurrentThreadId());
    return m_hHook != nullptr;
}

void CKBHook::Uninstall()
{
    // Both lists are emptied too, so windows must register again after a new Install; the main
    // window is kept.
    m_hotKeyWnds.RemoveAll();
    m_ownWnds.RemoveAll();
    if (m_hHook) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
}

void CKBHook::RemoveFirst(CPtrArray& list, HWND hWnd)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] == (void*)hWnd) {
            list.RemoveAt(i);
            return;
        }
    }
}

BOOL CKBHook::Contains(const CPtrArray& list, HWND hWnd)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == (void*)hWnd)
            return TRUE;
    return FALSE;
}

void CKBHook::AddHotKeyWnd(HWND hWnd)
{
    // Taking the window out first keeps it in the list once, so one press posts one message and
    // one removal is enough.
    RemoveFirst(m_hotKeyWnds, hWnd);
    m_hotKeyWnds.Add(hWnd);
}

void CKBHook::RemoveHotKeyWnd(HWND hWnd)
{
    RemoveFirst(m_hotKeyWnds, hWnd);
}

void CKBHook::AddOwnWnd(HWND hWnd)
{
    RemoveFirst(m_ownWnds, hWnd);
    m_ownWnds.Add(hWnd);
}

void CKBHook::RemoveOwnWnd(HWND hWnd)
{
    RemoveFirst(m_ownWnds, hWnd);
}

BOOL CKBHook::IsProcessWindow(HWND hWnd)
{
    DWORD process = 0;
    return hWnd && ::IsWindow(hWnd) && ::GetWindowThreadProcessId(hWnd, &process) &&
           process == ::GetCurrentProcessId();
}

LRESULT CALLBACK CKBHook::KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    CKBHook& self = Instance();
    // Other codes, such as HC_NOREMOVE for a message only peeked at, are passed on unposted, or
    // one press could count twice.
    if (code == HC_ACTION) {
        HWND active = ::GetActiveWindow();
        BOOL ours = active && (active == self.m_hMainWnd || Contains(self.m_ownWnds, active));
        // Bit 31 clear: the key goes down. Bit 29, the context code, tells
        // that Alt was down with this key even where the asynchronous state
        // has not caught up with injected input.
        bool altDown = (lParam & (1 << 29)) != 0 || ::GetAsyncKeyState(VK_MENU) < 0;
        // Bit 30 is not looked at, so the repeats of a held key are posted as well.
        if (ours && lParam >= 0 && altDown) {
            CPtrArray targets;
            targets.Copy(self.m_hotKeyWnds);
            for (INT_PTR i = 0; i < targets.GetSize(); ++i)
                if (IsProcessWindow((HWND)targets[i]))
                    ::PostMessageA((HWND)targets[i], WM_PTN_HOTKEY, wParam, lParam);
        }
    }
    return ::CallNextHookEx(self.m_hHook, code, wParam, lParam);
}
