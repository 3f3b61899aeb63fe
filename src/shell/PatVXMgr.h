// Registry of listener windows, in registration order.
#pragma once

#include <afxwin.h>

class CPatVXMgr {
public:
    CPatVXMgr() = default;
    virtual ~CPatVXMgr() = default;

    // With allowDup 0 a window already registered is refused (0); else the
    // window is appended (1). A null window is refused.
    virtual BOOL AddListener(HWND hWnd, BOOL bAllowDup);
    // 1 and the index of the window's first entry, or 0 and -1.
    virtual BOOL FindListener(HWND hWnd, int& index) const;
    // Removes the window's first entry; 0 when it is not registered.
    virtual BOOL RemoveListener(HWND hWnd);

    virtual int GetListenerCount() const { return (int)m_listeners.GetSize(); }
    HWND GetListener(int index) const;
    void RemoveAllListeners() { m_listeners.RemoveAll(); }

protected:
    CPtrArray m_listeners; // HWND values
};
