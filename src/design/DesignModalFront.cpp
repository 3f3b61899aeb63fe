#include "DesignModalFront.h"

#include <commctrl.h>

namespace {

const UINT_PTR kSubclassId = 0x3E1;
// Posted by the dialog to itself when a disabled window took the
// activation from it. (0, 0).
const UINT WM_TAKE_FRONT = WM_APP + 0x2E1;

// The dialog, still shown and enabled, becomes the foreground window again
// unless a window that takes input is active by now.
void TakeFront(HWND dialog)
{
    if (!::IsWindowVisible(dialog) || !::IsWindowEnabled(dialog))
        return;
    HWND active = ::GetActiveWindow();
    if (active == dialog || (active && ::IsWindowEnabled(active)))
        return;
    ::SetForegroundWindow(dialog);
}

LRESULT CALLBACK FrontProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && lParam && !::IsWindowEnabled((HWND)lParam))
            ::PostMessageA(hWnd, WM_TAKE_FRONT, 0, 0);
        break;
    case WM_TAKE_FRONT:
        TakeFront(hWnd);
        return 0;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hWnd, FrontProc, id);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

} // namespace

void CDesignModalFront::Keep(CWnd* dialog)
{
    if (dialog && dialog->GetSafeHwnd())
        ::SetWindowSubclass(dialog->GetSafeHwnd(), FrontProc, kSubclassId, 0);
}
