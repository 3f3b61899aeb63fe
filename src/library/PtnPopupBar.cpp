#include "PtnPopupBar.h"

#include <XTPCommandBars.h>

IMPLEMENT_DYNCREATE(CPtnPopupBar, CXTPPopupBar)

CPtnPopupBar* CPtnPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CPtnPopupBar* pPopup = DYNAMIC_DOWNCAST(CPtnPopupBar, RUNTIME_CLASS(CPtnPopupBar)->CreateObject());
    if (pPopup)
        pPopup->SetCommandBars(pCommandBars);
    return pPopup;
}

int TrackPopupBar(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pSite, LPCRECT rcExclude, CWnd* pOwner)
{
    // The kit's tracker does exactly this: site and owner, right-to-left
    // alignment, the result, the mouse manager's recursion lock and the loop.
    return CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, x, y, pSite, rcExclude, pOwner);
}
