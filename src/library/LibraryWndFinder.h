// Library windows find each other by walking their parents and testing the
// run-time class; a window that is not found makes the operation do nothing.
#pragma once

#include <afxwin.h>

template <class T>
T* FindAncestorWnd(const CWnd* wnd)
{
    for (CWnd* p = wnd && wnd->GetSafeHwnd() ? wnd->GetParent() : nullptr; p && p->GetSafeHwnd(); p = p->GetParent()) {
        if (CWnd* perm = CWnd::FromHandlePermanent(p->GetSafeHwnd()))
            if (perm->IsKindOf(RUNTIME_CLASS(T)))
                return static_cast<T*>(perm);
        if (!(p->GetStyle() & WS_CHILD))
            break;
    }
    return nullptr;
}
