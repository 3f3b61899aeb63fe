// A popup bar: a menu-like popup window listing controls, tracked modally
// at a screen point; it reports the chosen control to its site, or writes
// its command where m_pReturnCmd points.
#pragma once

#include "XTPCommandBar.h"

enum XTPPopupFlags {
    xtpPopupLeft = 0x01, // the popup's right edge is at x
    xtpPopupDown = 0x02, // the popup opens downward from y
    xtpPopupUp = 0x04
};

class CXTPPopupBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPPopupBar)
public:
    CXTPPopupBar();
    ~CXTPPopupBar() override;

    // A new popup bar (of this class) for the command bars (may be NULL).
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);

    // Shows the popup at the screen point (x, y), keeping out of the
    // exclude rectangle, and starts tracking. FALSE when it cannot be shown
    // (no visible control, no window).
    virtual BOOL Popup(int x, int y, LPCRECT rcExclude = nullptr);
    // Runs the popup's message loop until it closes.
    virtual void PumpMessage();
    // Closes the popup; pControl is the choice (NULL: none).
    virtual void ClosePopup(CXTPControl* pControl = nullptr);
    BOOL IsTracking() const { return m_bTracking; }
    // Tracking mode off closes the popup without a choice; on keeps it (Popup
    // starts tracking). With bSelectFirst the first entry becomes hot.
    virtual BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);

    // Hot entry (keyboard and mouse), -1 for none.
    int GetHotIndex() const { return m_nHot; }
    virtual void SetSelected(int nIndex);
    // The entry at a client point, -1 for none.
    int HitTest(CPoint pt) const;

    void OnTrackLost() override { ClosePopup(nullptr); }
    void OnControlsChanged(BOOL bLayout) override;

    // Tracking options, set before Popup.
    int* m_pReturnCmd = nullptr;   // receives the chosen command; no notification then
    BOOL m_bNoNotify = FALSE;      // the choice is not executed
    BOOL m_bTrackRightButton = FALSE; // a right-button release chooses too
    BOOL m_bRecursePopup = FALSE;
    int m_popupFlags = xtpPopupDown;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    // Sizes and places the entries; answers the popup's client size.
    CSize CalcLayout();
    void DrawEntries(CDC* pDC);
    void Choose(int nIndex, BOOL bRightButton);
    // A press outside the popup closes it.
    void CloseIfOutside(CPoint point);

    BOOL m_bTracking = FALSE;
    int m_nHot = -1;
    CXTPControl* m_pChosen = nullptr; // holds a reference while set
};
