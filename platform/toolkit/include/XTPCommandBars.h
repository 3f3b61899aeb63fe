// The command bars of one site window: its toolbars, their paint manager
// and tooltips, the placing of the bars in the site, and the popup tracker.
#pragma once

#include "XTPPopupBar.h"
#include "XTPToolBar.h"
#include "XTPToolTipContext.h"

#include <vector>

enum XTPBarPosition {
    xtpBarTop = 0,
    xtpBarBottom = 1,
    xtpBarLeft = 2,
    xtpBarRight = 3,
    xtpBarFloating = 4,
    xtpBarPopup = 5
};

// Options of all bars of a site.
struct CXTPCommandBarsOptions {
    BOOL bShowExpandButtonAlways = TRUE;
    BOOL bAlwaysShowFullMenus = TRUE;
    BOOL bLargeIcons = FALSE;
    BOOL bToolBarScreenTips = TRUE;
    BOOL bToolBarAccelTips = FALSE;
    BOOL bShowKeyboardCues = TRUE; // as the system sets them (SPI_GETKEYBOARDCUES)
    BOOL bDirtyState = FALSE;
};

class CXTPCommandBars : public CXTPCmdTarget {
    DECLARE_DYNCREATE(CXTPCommandBars)
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // A new object of this class, made through its run-time class.
    static CXTPCommandBars* CreateCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);
    // The command bars whose site is the window, NULL when none.
    static CXTPCommandBars* FromSite(HWND hWndSite);

    // The window that hosts the bars and receives their commands.
    void SetSite(CWnd* pSite);
    CWnd* GetSite() const { return CWnd::FromHandle(m_hWndSite); }
    void EnableDocking() { m_bDockingEnabled = TRUE; }
    BOOL IsDockingEnabled() const { return m_bDockingEnabled; }
    void EnableCustomization(BOOL bEnable) { m_bCustomization = bEnable; }

    // A new toolbar of the class at the position (only the top is laid out
    // apart; the others are placed in turn). NULL without a site window.
    CXTPToolBar* Add(LPCSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass = nullptr);
    int GetCount() const { return (int)m_toolBars.size(); }
    CXTPToolBar* GetAt(int nIndex) const;
    CXTPToolBar* GetToolBar(UINT nBarID) const;
    // Destroys the bar's window and drops it.
    void Remove(CXTPToolBar* pToolBar);
    void RemoveAll();

    // Places the bars in the site again.
    void RecalcFrameLayout(BOOL bDelay = FALSE);
    // Command update of every bar.
    void UpdateCommandBars();

    CXTPPaintManager* GetPaintManager() const;
    // Takes ownership.
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    void SetTheme(XTPPaintTheme paintTheme);
    CXTPToolTipContext* GetToolTipContext() { return &m_toolTipContext; }
    CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }

    // Keyboard handling of the bars before the site's own; FALSE when the
    // message is not theirs.
    BOOL PreTranslateFrameMessage(MSG* pMsg);
    // An edit field of a bar has the focus (the kit's toolbars here have none).
    BOOL IsEditFocused() const { return FALSE; }

    // Tracks a popup bar modally at (x, y) with TrackPopupMenu flags
    // (TPM_RECURSE, TPM_RIGHTBUTTON, TPM_RIGHTALIGN, TPM_NONOTIFY,
    // TPM_RETURNCMD). The answer is the chosen command with TPM_RETURNCMD
    // (0 for none), else TRUE when the popup could be shown.
    static int TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWnd,
                              LPCRECT rcExclude = nullptr, CWnd* pWndOwner = nullptr);
    // The same for a menu: its items become the popup's entries (disabled
    // and checked states kept, then the site's update handlers run), and
    // the chosen command reaches pWnd as WM_COMMAND.
    static int TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT rcExclude = nullptr,
                              CWnd* pWndOwner = nullptr, CXTPCommandBars* pCommandBars = nullptr);

protected:
    std::vector<CXTPToolBar*> m_toolBars; // owned
    HWND m_hWndSite = nullptr;
    BOOL m_bDockingEnabled = FALSE;
    BOOL m_bCustomization = TRUE;
    CXTPPaintManager* m_pPaintManager = nullptr; // owned
    CXTPToolTipContext m_toolTipContext;
    CXTPCommandBarsOptions m_options;
};
