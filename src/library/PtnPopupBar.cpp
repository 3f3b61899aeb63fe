/*
 * Makes a popup bar that takes part in drag and drop only to refuse: entering, moving over and
 * dropping set the effect to none and answer S_OK, so the source learns that nothing was accepted.
 * The popup is created through its run-time class and tied to the command bars before use, and
 * tracking is left to the kit.
 */
#include "PtnPopupBar.h"

#include <XTPCommandBars.h>

IMPLEMENT_DYNCREATE(CPtnPopupBar, CXTPPopupBar)

BEGIN_MESSAGE_MAP(CPtnPopupBar, CXTPPopupBar)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPtnPopupBar::CPtnPopupBar() : IWindowDroppable(&m_hWnd)
{
}

CPtnPopupBar* CPtnPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CPtnPopupBar* pPopup = DYNAMIC_DOWNCAST(CPtnPopupBar, RUNTIME_CLASS(CPtnPopupBar)->CreateObject());
    if (pPopup)
        pPopup->SetCommandBars(pCommandBars);
    return pPopup;
}

void CPtnPopupBar::OnDestroy()
{
    // A drop target is revoked while the window handle is still valid, then released; clearing the
    // pointer prevents a second release.
    if (m_pDropTarget) {
        RevokeDropTarget(m_hWnd);
        m_pDropTarget->Release();
        m_pDropTarget = nullptr;
    }
    CXTPPopupBar::OnDestroy();
}

HRESULT CPtnPopupBar::OnDragEnter(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CPtnPopupBar::OnDragOver(DWORD, POINTL, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CPtnPopupBar::OnDragLeave()
{
    m_dwPayloadToken = 0;
    return S_OK;
}

HRESULT CPtnPopupBar::OnDrop(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    m_dwPayloadToken = 0;
    if (effect)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

int TrackPopupBar(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pSite, LPCRECT rcExclude, CWnd* pOwner)
{
    // The kit's tracker does exactly this: site and owner, right-to-left
    // alignment, the result, the mouse manager's recursion lock and the loop.
    return CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, x, y, pSite, rcExclude, pOwner);
}
