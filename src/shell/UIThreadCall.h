// Runs work on the thread that owns the module's windows. Host services may
// call their sinks on threads of their own; the sinks hand their work over
// here, so the request layer and the quote records are only ever touched on
// the UI thread, and the calling thread waits until the work is done.
#pragma once

#include <windows.h>

#include <functional>

class CUIThreadCall {
public:
    CUIThreadCall() = default;
    virtual ~CUIThreadCall();

    // Binds to the calling thread; FALSE when no window could be made.
    BOOL Create();
    // On the bound thread only.
    void Destroy();
    BOOL IsCreated() const { return m_hWnd != nullptr; }
    DWORD GetThreadId() const { return m_dwThreadId; }

    // Runs fn on the bound thread and returns once it has run: directly when
    // called there or when not bound, else through a sent message.
    void Run(const std::function<void()>& fn) const;

    // Takes back the window class at unload: its procedure goes with the module.
    static void UnregisterWindowClass();

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    CUIThreadCall(const CUIThreadCall&) = delete;
    CUIThreadCall& operator=(const CUIThreadCall&) = delete;

    HWND m_hWnd = nullptr;
    DWORD m_dwThreadId = 0;
};
