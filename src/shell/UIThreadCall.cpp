/*
 * Hands a function to the bound thread through a message-only window. Create makes the window on
 * the calling thread, which becomes the bound one; Run sends the function's address and WndProc
 * calls it there. The send blocks, so the address stays valid without a copy, but the bound thread
 * must be handling messages.
 */
#include "UIThreadCall.h"

namespace {

const UINT kRunMessage = WM_APP + 0x2F0;
const char kClassName[] = "VarnelUIThreadCall";

HINSTANCE ThisModule()
{
    // Found from an address inside this module, since a null name would give the host program's
    // handle; the reference count is left alone.
    HMODULE h = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&ThisModule, &h);
    return h;
}

} // namespace

CUIThreadCall::~CUIThreadCall()
{
    Destroy();
}

BOOL CUIThreadCall::Create()
{
    if (m_hWnd)
        return TRUE;
    HINSTANCE hInst = ThisModule();
    WNDCLASSA wc = {};
    // The class outlives each window, so a later Create finds it registered and skips this.
    if (!::GetClassInfoA(hInst, kClassName, &wc)) {
        wc.lpfnWndProc = &CUIThreadCall::WndProc;
        wc.hInstance = hInst;
        wc.lpszClassName = kClassName;
        ::RegisterClassA(&wc);
    }
    m_hWnd = ::CreateWindowExA(0, kClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInst, nullptr);
    m_dwThreadId = m_hWnd ? ::GetCurrentThreadId() : 0;
    return m_hWnd != nullptr;
}

void CUIThreadCall::Destroy()
{
    if (m_hWnd && ::GetCurrentThreadId() == m_dwThreadId)
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_dwThreadId = 0;
}

void CUIThreadCall::UnregisterWindowClass()
{
    ::UnregisterClassA(kClassName, ThisModule());
}

void CUIThreadCall::Run(const std::function<void()>& fn) const
{
    if (!fn)
        return;
    HWND hWnd = m_hWnd;
    if (!hWnd || ::GetCurrentThreadId() == m_dwThreadId) {
        // Exceptions from fn reach the caller here, whereas WndProc swallows them.
        fn();
        return;
    }
    ::SendMessageA(hWnd, kRunMessage, 0, (LPARAM)&fn);
}

LRESULT CALLBACK CUIThreadCall::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kRunMessage && lParam) {
        try {
            (*(const std::function<void()>*)lParam)();
        } catch (...) {
            // Nothing crosses back into the host's thread.
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}
