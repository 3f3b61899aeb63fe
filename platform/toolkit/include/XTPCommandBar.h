// The base of the kit's command bars (toolbars and popup bars): a window
// with a list of controls, a paint manager and a site that receives the
// commands.
#pragma once

#include "XTPControls.h"
#include "XTPPaintManager.h"

class CXTPCommandBars;

// Docking and behaviour flags of a bar (EnableDocking, SetFlags).
enum XTPToolBarFlags {
    xtpFlagAlignTop = 0x0001,
    xtpFlagAlignBottom = 0x0002,
    xtpFlagAlignLeft = 0x0004,
    xtpFlagAlignRight = 0x0008,
    xtpFlagAlignAny = 0x000F,
    xtpFlagFloating = 0x0010,
    xtpFlagHideWrap = 0x0020,
    xtpFlagStretched = 0x0040
};

// The control-bar id range of the framework (toolbars take their ids from it).
#ifndef AFX_IDW_CONTROLBAR_FIRST
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_PANE_FIRST 0xE900
#endif

// Asks a bar to take its place in a rectangle of its parent (the framework's
// WM_SIZEPARENT protocol); lParam is an XTP_SIZEPARENTPARAMS*.
#define XTP_WM_SIZEPARENT 0x0361
struct XTP_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;       // what is left; a bar takes its part off
    SIZE sizeTotal;  // what the bars took
    BOOL bStretch;
};
// Places the bars among the children with ids nIDFirst..nIDLast at the edges
// of the client area (or lpRectClient); the child nIDLeftOver (0: none) gets
// the rest. With lpRectParam given the windows are not moved and the rest is
// answered there instead.
void XTPRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, LPRECT lpRectParam = nullptr,
                       LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

// The framework's idle command update message.
#define XTP_WM_IDLEUPDATECMDUI 0x0363

class CXTPCommandBar : public CWnd {
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    CXTPCommandBar();
    ~CXTPCommandBar() override;

    CXTPControls* GetControls() const { return m_pControls; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    // The bar's own paint manager (owned), else the command bars', else the kit's.
    CXTPPaintManager* GetPaintManager() const;
    void SetPaintManager(CXTPPaintManager* pPaintManager);

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    UINT GetBarID() const { return m_nBarID; }

    // Where commands and notifications go: the site set, else the command
    // bars' site, else the owner or parent window.
    CWnd* GetSite() const;
    void SetSite(CWnd* pSite) { m_hWndSite = pSite->GetSafeHwnd(); }

    void EnableDocking(DWORD dwFlags) { m_dwFlags = (m_dwFlags & ~(DWORD)0xFF) | dwFlags; }
    void SetFlags(DWORD dwFlagsAdd, DWORD dwFlagsRemove = 0) { m_dwFlags = (m_dwFlags & ~dwFlagsRemove) | dwFlagsAdd; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetCustomizeDialogPresent(BOOL bPresent) { m_bCustomizable = bPresent; }
    BOOL IsCustomizeDialogPresent() const { return m_bCustomizable; }
    void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }
    BOOL IsExpandButtonShown() const { return m_bShowExpandButton; }

    // Runs ON_UPDATE_COMMAND_UI of the site for every control.
    virtual void OnUpdateCmdUI();
    // A popup that is tracking stops (from the mouse manager).
    virtual void OnTrackLost() {}
    // A control changed (bLayout: sizes may differ).
    virtual void OnControlsChanged(BOOL bLayout) {}
    // Carries a control's command out: WM_NOTIFY CBN_XTP_EXECUTE to the
    // site; when no handler answers non-zero, WM_COMMAND (id, 0) to the site.
    virtual void OnExecute(CXTPControl* pControl);

    DWORD InternalAddRef() { return (DWORD)++m_dwRef; }
    // Destroys the window and deletes the bar when the count reaches zero.
    DWORD InternalRelease();

    // Command update through the site; with bDisableIfNoHandler a control
    // without update handler is enabled exactly when the site's message
    // maps hold a command handler for its id.
    void UpdateControls(BOOL bDisableIfNoHandler);

protected:

    CXTPControls* m_pControls;
    CXTPCommandBars* m_pCommandBars = nullptr;   // not owned
    CXTPPaintManager* m_pPaintManager = nullptr; // owned
    HWND m_hWndSite = nullptr;
    CString m_strTitle;
    UINT m_nBarID = 0;
    DWORD m_dwFlags = 0;
    BOOL m_bCustomizable = TRUE;
    BOOL m_bShowExpandButton = TRUE;
    long m_dwRef = 1;
};

// TRUE when the target's message maps hold a command handler for the id.
BOOL XTPHasCommandHandler(CCmdTarget* pTarget, UINT nID);
