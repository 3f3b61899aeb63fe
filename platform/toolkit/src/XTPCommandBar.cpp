/*
 * Gives a bar of controls its counted lifetime, its site window and its traffic with that site.
 * UpdateControls asks the site's update handlers for the state of the controls, and OnExecute
 * reports a click, first as WM_NOTIFY and, if that is not answered, as WM_COMMAND. Both find their
 * window through GetSite. XTPRepositionBars stands apart: it lets the child bars of a parent take
 * their share of its client area one after another.
 */
#include "XTPCommandBar.h"

#include "XTPCommandBars.h"

#include <vector>

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)

CXTPCommandBar::CXTPCommandBar() : m_pControls(new CXTPControls(this))
{
}

CXTPCommandBar::~CXTPCommandBar()
{
    // The controls must not call back into a bar that is going.
    m_pControls->SetParent(nullptr);
    // This gives up only the bar's own reference; another holder can keep the controls alive,
    // which is why their parent is cleared first.
    m_pControls->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
}

// The last release destroys the window while the object is still complete, so the messages of
// DestroyWindow still reach the derived class.
DWORD CXTPCommandBar::InternalRelease()
{
    long n = --m_dwRef;
    if (n > 0)
        return (DWORD)n;
    if (m_hWnd)
        DestroyWindow();
    delete this;
    return 0;
}

// The bar's own manager comes first, then that of its command bars, then the kit's shared one.
CXTPPaintManager* CXTPCommandBar::GetPaintManager() const
{
    if (m_pPaintManager)
        return m_pPaintManager;
    if (m_pCommandBars)
        return m_pCommandBars->GetPaintManager();
    return XTPPaintManager();
}

// Takes over the caller's reference to a new manager: none is added here, and the old manager's is
// released.
void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager == pPaintManager)
        return;
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    if (m_hWnd)
        Invalidate();
}

// Tries the bar's own site, then the site of its command bars, then the owner window. The stored
// handle is checked because a site can be destroyed before the bar. NULL when none is left.
CWnd* CXTPCommandBar::GetSite() const
{
    if (m_hWndSite && ::IsWindow(m_hWndSite))
        return CWnd::FromHandle(m_hWndSite);
    if (m_pCommandBars && m_pCommandBars->GetSite()->GetSafeHwnd())
        return m_pCommandBars->GetSite();
    if (m_hWnd) {
        CWnd* pOwner = GetOwner();
        if (pOwner->GetSafeHwnd())
            return pOwner;
    }
    return nullptr;
}

void CXTPCommandBar::OnUpdateCmdUI()
{
    UpdateControls(TRUE);
}

void CXTPCommandBar::UpdateControls(BOOL bDisableIfNoHandler)
{
    CWnd* pSite = GetSite();
    if (!pSite)
        return;
    // The site is asked through its permanent object (its message maps).
    CWnd* pTarget = CWnd::FromHandlePermanent(pSite->GetSafeHwnd());
    if (!pTarget)
        return;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        // Popups and controls without a positive id have no command to ask about.
        if (pControl->GetID() <= 0 || pControl->GetType() == xtpControlPopup)
            continue;
        CXTPControlCmdUI ui(pControl);
        BOOL handled = ui.DoUpdate(pTarget, FALSE);
        // When no update handler answered or set the state, the control is enabled exactly if the
        // site's own message maps hold a command handler for its id.
        if (!handled && bDisableIfNoHandler && !ui.m_bEnableChanged)
            pControl->SetEnabled(XTPHasCommandHandler(pTarget, (UINT)pControl->GetID()));
    }
}

void CXTPCommandBar::OnExecute(CXTPControl* pControl)
{
    if (!pControl)
        return;
    CWnd* pSite = GetSite();
    if (!pSite)
        return;
    HWND hSite = pSite->GetSafeHwnd();
    int nId = pControl->GetID();
    // Handlers may remove the control from its bar; this reference keeps it alive until they have
    // returned.
    pControl->InternalAddRef();
    NMXTPCONTROL nm = {};
    // No sender window: the framework then routes by idFrom (a popup has no
    // control id of its own).
    nm.hdr.hwndFrom = nullptr;
    nm.hdr.idFrom = (UINT_PTR)nId;
    nm.hdr.code = CBN_XTP_EXECUTE;
    nm.pControl = pControl;
    LRESULT handled = ::SendMessageA(hSite, WM_NOTIFY, (WPARAM)nId, (LPARAM)&nm);
    // Zero means that nobody took the notification. The command then goes to the owner window if
    // it still exists, else to the site, which its own handler may have destroyed in the meantime.
    if (!handled && ::IsWindow(hSite)) {
        HWND hOwner = m_hWndOwner && ::IsWindow(m_hWndOwner) ? m_hWndOwner : hSite;
        ::SendMessageA(hOwner, WM_COMMAND, MAKEWPARAM(nId, 0), 0);
    }
    pControl->InternalRelease();
}

// Walks the maps from the most derived class to its bases; an entry with message 0 ends each map.
// Ranges count too: an entry from 100 to 110 covers 105. Other objects that a command could be
// routed to are not searched.
BOOL XTPHasCommandHandler(CCmdTarget* pTarget, UINT nID)
{
    if (!pTarget)
        return FALSE;
    for (const AFX_MSGMAP* pMap = pTarget->GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nMessage != 0; ++e)
            if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND && nID >= e->nID && nID <= e->nLastID)
                return TRUE;
    }
    return FALSE;
}

// Sends one shared layout to the child bars with ids from nIDFirst to nIDLast, in Z order, and
// gives what remains to the child nIDLeftOver. With lpRectParam no deferred move is begun, and the
// remaining rectangle is returned there instead.
void XTPRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, LPRECT lpRectParam,
                       LPCRECT lpRectClient, BOOL bStretch)
{
    HWND hParent = pParent->GetSafeHwnd();
    if (!hParent)
        return;
    XTP_SIZEPARENTPARAMS layout = {};
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(hParent, &layout.rect);
    layout.bStretch = bStretch;
    // The children are listed before any message is sent, so a handler that changes the Z order
    // cannot disturb the walk.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(hParent); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    HWND hLeftOver = nullptr;
    layout.hDWP = lpRectParam ? nullptr : ::BeginDeferWindowPos((int)children.size());
    for (HWND h : children) {
        UINT id = (UINT)::GetDlgCtrlID(h);
        if (id == nIDLeftOver && nIDLeftOver != 0)
            hLeftOver = h;
        else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(h))
            ::SendMessageA(h, XTP_WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (lpRectParam) {
        *lpRectParam = layout.rect;
        return;
    }
    if (hLeftOver && layout.hDWP)
        layout.hDWP = ::DeferWindowPos(layout.hDWP, hLeftOver, nullptr, layout.rect.left, layout.rect.top,
                                       layout.rect.right - layout.rect.left, layout.rect.bottom - layout.rect.top,
                                       SWP_NOACTIVATE | SWP_NOZORDER);
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}
