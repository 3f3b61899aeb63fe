// The host's scroll bar control that paints in the colours of a host colour
// set. It is a real scroll bar: mouse and keys scroll it as any other, and it
// tells its parent with WM_HSCROLL (WM_VSCROLL for SBS_VERT). The mouse wheel
// over it scrolls by lines.
#pragma once

#include <afxwin.h>

class CFlatScrollbar : public CScrollBar {
    DECLARE_DYNAMIC(CFlatScrollbar)
public:
    // Colour index of the track in the host colour set.
    enum { TRACK_COLOR_INDEX = 20 };

    CFlatScrollbar() = default;
    ~CFlatScrollbar() override = default;

    // Horizontal unless the style has SBS_VERT. colorSetId 0: system colours.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int colorSetId = 0);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // Takes the colours of another colour set (or the same one after it
    // changed) and repaints.
    void ColorSetChange(int colorSetId);

    int GetColorSetId() const { return m_nColorSetId; }
    // CLR_INVALID while the system colour paints the track.
    COLORREF GetTrackColor() const { return m_trackColor; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnMouseHWheel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    using CScrollBar::Create;
    void TakeColors();
    // Sends one line step per wheel notch to the parent; forward is left or up.
    void WheelLines(int delta, bool forwardIsBack);

    int m_nColorSetId = 0;
    COLORREF m_trackColor = CLR_INVALID;
    CBrush m_trackBrush;
    int m_nWheelRest = 0;
};
