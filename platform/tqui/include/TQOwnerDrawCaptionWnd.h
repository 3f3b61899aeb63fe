// A dialog whose caption it draws itself: a colour style, the icon and the
// title, the system buttons, title buttons of its own and a caption menu.
#pragma once

#include <afxwin.h>

#include <TQTitleBtn.h>

#include <memory>
#include <vector>

class CTQOwnerDrawCaptionWnd : public CDialog {
    DECLARE_DYNAMIC(CTQOwnerDrawCaptionWnd)
public:
    CTQOwnerDrawCaptionWnd(UINT nIDTemplate, CWnd* pParentWnd);
    ~CTQOwnerDrawCaptionWnd() override;

    // Takes the button; FALSE (the caller keeps it) when it is null or its id is taken.
    BOOL AddTitleBtn(CTQTitleBtn* pBtn);
    CTQTitleBtn* GetTitleBtn(UINT nID) const;
    int GetTitleBtnCount() const { return (int)m_buttons.size(); }
    // The caption's background colour.
    void ChangeColorStyle(COLORREF clrCaption);
    COLORREF GetCaptionColor() const { return m_clrCaption; }
    // Icon of the caption and the window (the window does not own it).
    void SetCaptionIcon(HICON hIcon) { m_hIcon = hIcon; }
    // The menu of the caption (its first submenu pops up from the icon, a
    // right click on the caption and Alt+Space); commands reach this window.
    CMenu* GetCaptionMenu() { return m_captionMenu.GetSafeHmenu() ? &m_captionMenu : nullptr; }

    // The caption rectangle in window coordinates: the derived window's, else
    // the band between the frame and the client area.
    CRect GetCaptionRectOrDefault();
    // Draws the caption on a DC whose origin is the window's top-left corner.
    void DrawCaption(CDC* pDC);
    void RedrawCaption();
    // Places the title buttons right to left before the system buttons.
    void LayoutTitleButtons();
    // The title button or system button (HTCLOSE, HTMAXBUTTON, HTMINBUTTON)
    // at a point in window coordinates; 0 when none.
    int HitTestCaption(CPoint ptWindow, CTQTitleBtn** ppBtn);

protected:
    // Called once the window exists: add the title buttons; FALSE when that failed.
    virtual BOOL InitTitleButtons() { return TRUE; }
    // Called once the caption menu exists: add items of the window's own.
    virtual void InitSystemMenu() {}
    // Gap between a title button and its right neighbour.
    virtual int GetTitleBtnGap(CTQTitleBtn* pBtn) { return 2; }
    // The caption rectangle in window coordinates; FALSE to take the default.
    virtual BOOL GetCaptionRect(CRect& rect) { return FALSE; }
    // Extra indent of the title text after the icon, in pixels.
    virtual int GetCaptionTextIndent() { return 0; }
    // Called after the caption was drawn.
    virtual void OnCaptionDrawn(CDC* pDC) {}

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseLeave();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCaptionCommand(UINT nID);
    afx_msg void OnUpdateCaptionCommand(CCmdUI* pCmdUI);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct SysButton {
        int hit;   // HTCLOSE, HTMAXBUTTON, HTMINBUTTON
        CRect rect;
    };
    std::vector<SysButton> SystemButtons(const CRect& caption) const;
    CPoint ToWindow(CPoint ptScreen) const;
    void ShowCaptionMenu(CPoint ptScreen);
    void ShowCaptionMenuBelowCaption();
    void BuildCaptionMenu();
    void SetHot(CTQTitleBtn* pBtn);
    void ShowToolTip(CTQTitleBtn* pBtn);

    std::vector<std::unique_ptr<CTQTitleBtn>> m_buttons;
    COLORREF m_clrCaption;
    HICON m_hIcon = nullptr;
    CMenu m_captionMenu;
    BOOL m_bActive = TRUE;
    int m_nDownHit = 0;            // system button pressed in the caption
    CTQTitleBtn* m_pDownBtn = nullptr;
    CTQTitleBtn* m_pHotBtn = nullptr;
    BOOL m_bTrackingLeave = FALSE;
    HWND m_hToolTip = nullptr;
};
