// A toolbar of the kit on a real ToolbarWindow32: its controls become the
// toolbar's buttons, clicks reach the site as WM_COMMAND, and the buttons
// follow the site's ON_UPDATE_COMMAND_UI handlers after every command and
// while the application is idle.
#pragma once

#include "XTPCommandBar.h"

#include <map>

class CXTPToolBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPToolBar)
public:
    CXTPToolBar();
    ~CXTPToolBar() override;

    // The toolbar window, a child of pParentWnd (usually done by
    // CXTPCommandBars::Add).
    virtual BOOL CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID = AFX_IDW_TOOLBAR);
    // Buttons from a TOOLBAR resource (ids; 0 is a separator) and, with
    // bLoadIcons, their images from the bitmap of the same id. FALSE when
    // the resource is missing or unreadable.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);

    // Image size (the toolbar's images are stretched to it) and the
    // smallest button size.
    void SetIconSize(CSize size);
    CSize GetIconSize() const { return m_szIcon; }
    void SetButtonSize(CSize size);
    CSize GetButtonSize() const { return m_szButton; }
    // The font of the captions; the toolbar keeps a copy.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() { return &m_font; }

    BOOL IsVisible() const { return m_bVisible; }
    // Shows or hides the bar and lets the site place its bars again.
    void SetVisible(BOOL bVisible);
    // The height the bar takes at the top of its site.
    int CalcHeight() const;

    void OnUpdateCmdUI() override;
    void OnControlsChanged(BOOL bLayout) override;

    // Docks the bar at the bottom of its site instead of the top.
    void SetDockBottom(BOOL bBottom) { m_bBottom = bBottom; }
    // The toolbar button index of a control, -1 when it has none.
    int ButtonIndexOf(int nId) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Makes the image list at the icon size from the loaded bitmap.
    void BuildImageList();
    // Gives the toolbar one button per visible control.
    void RebuildButtons();
    // Enabled and checked states only.
    void SyncButtonStates();

    CSize m_szIcon;
    CSize m_szButton;
    CSize m_szImageSource;      // size of one image in the loaded bitmap
    CBitmap m_bmpSource;
    std::map<int, int> m_imageOfCommand; // command id -> image index
    HIMAGELIST m_hImageList = nullptr;
    CFont m_font;
    BOOL m_bVisible = TRUE;
    BOOL m_bBottom = FALSE;     // docked at the bottom of the site
    BOOL m_bRebuilding = FALSE;
};
