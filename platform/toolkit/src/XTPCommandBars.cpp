/*
 * Manages the toolbars of one site window and runs popup menus. A map per thread leads from a
 * site's handle to its manager. SetSite has to come before Add, which needs a live site for the
 * bar's window; Add then stores the bar in m_toolBars, and that list holds a reference until
 * Remove or RemoveAll. Both forms of TrackPopupMenu end in the same message loop, the CMenu form
 * after copying the menu into a temporary popup bar.
 */
#include "XTPCommandBars.h"

#include "XTPMouseManager.h"

#include <algorithm>
#include <map>

namespace {

// Each thread has its own map, so FromSite finds only managers whose site was set on the calling
// thread.
std::map<HWND, CXTPCommandBars*>& Sites()
{
    static thread_local std::map<HWND, CXTPCommandBars*> sites;
    return sites;
}

// A menu item's text without its mnemonic marks ("&&" stays one "&").
CString StripMnemonic(const CString& text)
{
    CString out;
    // "&Save && E&xit", followed by a tab and "Ctrl+S", comes out as "Save & Exit".
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c == '&') {
            if (i + 1 < text.GetLength() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        if (c == '\t')
            break; // accelerator text
        out += c;
    }
    return out;
}

} // namespace

IMPLEMENT_DYNCREATE(CXTPCommandBars, CXTPCmdTarget)

CXTPCommandBars::CXTPCommandBars()
{
    // If the query fails, TRUE stays and the cues are shown.
    BOOL cues = TRUE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    m_options.bShowKeyboardCues = cues;
}

CXTPCommandBars::~CXTPCommandBars()
{
    // The bars go while the paint manager is still held, because they reach it through this
    // object.
    RemoveAll();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    auto it = Sites().find(m_hWndSite);
    // Another manager may have taken over the site since; its entry must stay.
    if (it != Sites().end() && it->second == this)
        Sites().erase(it);
}

// Makes a manager of the given class, or of the base class for NULL. An object of an unrelated
// class is deleted again and the result is NULL.
CXTPCommandBars* CXTPCommandBars::CreateCommandBars(CRuntimeClass* pCommandBarsClass)
{
    CRuntimeClass* pClass = pCommandBarsClass ? pCommandBarsClass : RUNTIME_CLASS(CXTPCommandBars);
    CObject* p = pClass->CreateObject();
    CXTPCommandBars* bars = DYNAMIC_DOWNCAST(CXTPCommandBars, p);
    if (!bars)
        delete p;
    return bars;
}

CXTPCommandBars* CXTPCommandBars::FromSite(HWND hWndSite)
{
    auto it = Sites().find(hWndSite);
    return it == Sites().end() ? nullptr : it->second;
}

// Moves the manager to another window, or detaches it for NULL. A window leads to one manager, so
// an earlier entry for the same window is replaced.
void CXTPCommandBars::SetSite(CWnd* pSite)
{
    auto it = Sites().find(m_hWndSite);
    if (it != Sites().end() && it->second == this)
        Sites().erase(it);
    m_hWndSite = pSite->GetSafeHwnd();
    if (m_hWndSite)
        Sites()[m_hWndSite] = this;
}

CXTPToolBar* CXTPCommandBars::Add(LPCSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass)
{
    if (!m_hWndSite || !::IsWindow(m_hWndSite))
        return nullptr;
    CRuntimeClass* pClass = pToolbarClass ? pToolbarClass : RUNTIME_CLASS(CXTPToolBar);
    CObject* pObject = pClass->CreateObject();
    CXTPToolBar* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, pObject);
    if (!pBar) {
        delete pObject;
        return nullptr;
    }
    // Takes the lowest free id: with AFX_IDW_TOOLBAR and the next id in use, the new bar gets
    // AFX_IDW_TOOLBAR + 2. An id freed by Remove is used again.
    UINT nID = AFX_IDW_TOOLBAR;
    while (GetToolBar(nID))
        ++nID;
    pBar->SetCommandBars(this);
    pBar->SetTitle(lpszName);
    pBar->SetDockBottom(barPosition == xtpBarBottom);
    if (!m_bCustomization)
        pBar->SetCustomizeDialogPresent(FALSE);
    if (!pBar->CreateToolBar(WS_VISIBLE, CWnd::FromHandle(m_hWndSite), nID)) {
        // The bar is not in the list yet, so its first reference is dropped here.
        pBar->InternalRelease();
        return nullptr;
    }
    m_toolBars.push_back(pBar);
    return pBar;
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_toolBars.size() ? m_toolBars[nIndex] : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const
{
    for (CXTPToolBar* p : m_toolBars)
        if (p->GetBarID() == nBarID)
            return p;
    return nullptr;
}

// Ignores a bar that is not in the list. The entry is erased before the window is destroyed, so
// code that runs during DestroyWindow no longer finds the bar here. Another holder can keep the
// object, but not its window.
void CXTPCommandBars::Remove(CXTPToolBar* pToolBar)
{
    auto it = std::find(m_toolBars.begin(), m_toolBars.end(), pToolBar);
    if (it == m_toolBars.end())
        return;
    m_toolBars.erase(it);
    if (pToolBar->GetSafeHwnd())
        pToolBar->DestroyWindow();
    pToolBar->InternalRelease();
}

void CXTPCommandBars::RemoveAll()
{
    // Remove shortens the list by one each time, which ends the loop.
    while (!m_toolBars.empty())
        Remove(m_toolBars.back());
}

void CXTPCommandBars::RecalcFrameLayout(BOOL)
{
    CWnd* pSite = GetSite();
    // The leftover id 0 names no child, so only the bars are placed and no window is fitted to the
    // rest.
    if (pSite)
        XTPRepositionBars(pSite, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

void CXTPCommandBars::UpdateCommandBars()
{
    for (CXTPToolBar* p : m_toolBars)
        p->OnUpdateCmdUI();
}

CXTPPaintManager* CXTPCommandBars::GetPaintManager() const
{
    return m_pPaintManager ? m_pPaintManager : XTPPaintManager();
}

// Takes over the caller's reference, as SetTheme relies on. All bars with a window are repainted,
// though a bar with its own manager goes on using that one.
void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager == pPaintManager)
        return;
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    for (CXTPToolBar* p : m_toolBars)
        if (p->GetSafeHwnd())
            p->Invalidate();
}

// Only xtpThemeOffice2000 gets the base paint manager; every other value gets CXTPOfficeTheme.
void CXTPCommandBars::SetTheme(XTPPaintTheme paintTheme)
{
    if (paintTheme == xtpThemeOffice2000)
        SetPaintManager(new CXTPPaintManager);
    else
        SetPaintManager(new CXTPOfficeTheme);
}

BOOL CXTPCommandBars::PreTranslateFrameMessage(MSG* pMsg)
{
    return FALSE;
}

// Shows the popup and runs its message loop. With TPM_RETURNCMD the result is what the popup
// writes through m_pReturnCmd, or 0 if it writes nothing; without that flag it is 1. A NULL popup
// or one that cannot be opened gives 0.
int CXTPCommandBars::TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT rcExclude,
                                    CWnd* pWndOwner)
{
    if (!pPopup)
        return 0;
    CWnd* pSite = pWnd ? pWnd : pPopup->GetSite();
    pPopup->SetSite(pSite);
    pPopup->SetOwner(pWndOwner);
    // For a site with a right-to-left or right-aligned style the popup opens to the left.
    if (pSite && (pSite->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        nFlags |= TPM_RIGHTALIGN;
    int nReturn = 1;
    // m_pReturnCmd points to this function's local variable, so it is cleared on both ways out
    // once it may have been set.
    if (nFlags & TPM_RETURNCMD) {
        nReturn = 0;
        pPopup->m_pReturnCmd = &nReturn;
    }
    pPopup->m_bTrackRightButton = (nFlags & TPM_RIGHTBUTTON) != 0;
    pPopup->m_bNoNotify = (nFlags & TPM_NONOTIFY) != 0;
    pPopup->m_bRecursePopup = (nFlags & TPM_RECURSE) != 0;
    pPopup->m_popupFlags = (nFlags & TPM_RIGHTALIGN) ? (xtpPopupLeft | xtpPopupDown) : xtpPopupDown;
    if (nFlags & TPM_RECURSE) {
        XTPMouseManager()->SendTrackLostRecurse();
        // This lock is undone on both ways out, after a failed Popup and after the message loop.
        XTPMouseManager()->LockTrackRecurse(TRUE);
    } else {
        XTPMouseManager()->SendTrackLost();
        ::ReleaseCapture();
    }
    if (!pPopup->Popup(x, y, rcExclude)) {
        if (nFlags & TPM_RECURSE)
            XTPMouseManager()->LockTrackRecurse(FALSE);
        pPopup->m_pReturnCmd = nullptr;
        return 0;
    }
    pPopup->PumpMessage();
    if (nFlags & TPM_RECURSE)
        XTPMouseManager()->LockTrackRecurse(FALSE);
    pPopup->m_pReturnCmd = nullptr;
    return nReturn;
}

// Copies the top level of a menu into buttons of a popup bar, tracks that bar and releases it. The
// menu itself is only read. Without a menu handle the result is 0.
int CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT rcExclude,
                                    CWnd* pWndOwner, CXTPCommandBars* pCommandBars)
{
    HMENU hMenu = pMenu->GetSafeHmenu();
    if (!hMenu)
        return 0;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    // A separator is no control of its own but marks the next copied item as the start of a group.
    // Two separators in a row therefore count once, and one at the end has no effect.
    BOOL group = FALSE;
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        mii.dwTypeData = text;
        // The size includes the closing null, so longer texts are cut to 255 characters.
        mii.cch = sizeof(text);
        if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii))
            continue;
        if (mii.fType & MFT_SEPARATOR) {
            group = TRUE;
            continue;
        }
        if (mii.hSubMenu)
            continue; // nested menus are not listed
        CXTPControl* p = pPopup->GetControls()->Add(xtpControlButton, (int)mii.wID, StripMnemonic(text));
        p->SetEnabled(!(mii.fState & (MFS_DISABLED | MFS_GRAYED)));
        p->SetChecked((mii.fState & MFS_CHECKED) != 0);
        p->SetBeginGroup(group);
        group = FALSE;
    }
    // UpdateControls finds its target through the site, so the site has to be set before that
    // call, although TrackPopupMenu sets it again.
    pPopup->SetSite(pWnd);
    // The site's update handlers have the last word; states stay otherwise.
    pPopup->UpdateControls(FALSE);
    int result = TrackPopupMenu(pPopup, nFlags, x, y, pWnd, rcExclude, pWndOwner);
    pPopup->InternalRelease();
    return result;
}
