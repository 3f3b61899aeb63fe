#include "DesignModalFront.h"

void CDesignModalFront::OnActivate(CWnd* dialog, UINT state, CWnd* other)
{
    HWND hOther = other ? other->GetSafeHwnd() : nullptr;
    if (state == WA_INACTIVE && hOther && !::IsWindowEnabled(hOther) && dialog->GetSafeHwnd())
        dialog->PostMessage(WM_TAKE_FRONT);
}

void CDesignModalFront::TakeFront(CWnd* dialog)
{
    HWND hDialog = dialog->GetSafeHwnd();
    if (!hDialog || !::IsWindowVisible(hDialog) || !::IsWindowEnabled(hDialog))
        return;
    HWND active = ::GetActiveWindow();
    if (active == hDialog || (active && ::IsWindowEnabled(active)))
        return;
    ::SetForegroundWindow(hDialog);
}
