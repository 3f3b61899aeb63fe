// The tab strip over the result dialog's chart panes, on the tab common
// control, with the operations of the host UI library's multi-document tab
// strip that the dialog uses. It tells its owner (else its parent) of every
// change of the selected tab with WM_PTN_TAB_CHANGED (control id, window).
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CResultTabStrip : public CTabCtrl {
    DECLARE_DYNAMIC(CResultTabStrip)
public:
    enum { COLOR_STYLE_COUNT = 5 };

    explicit CResultTabStrip(int style = 0) : m_nStyle(style) {}

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertTab(int index, LPCSTR caption, LPCSTR toolTip = nullptr);
    int GetCurSel() const { return CTabCtrl::GetCurSel(); }
    // The previous selection; with notify the owner is told of a change.
    int SetCurSel(int index, BOOL notify);
    // Borrowed; the strip lays itself out again.
    void SetTabFont(CFont* pFont);
    // strip, selected tab, frame, other tabs, line under the tabs
    void SetColorStyle(const COLORREF* colors, int count);
    COLORREF GetStyleColor(int index) const;
    void SetSysColorStyle(int colorSetId) { m_nSysColorSet = colorSetId; }
    int GetSysColorStyle() const { return m_nSysColorSet; }
    // Tabs as high as the strip.
    void RecalcLayout();

protected:
    void NotifyOwner();
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_nStyle;
    int m_nSysColorSet = 0;
    COLORREF m_colors[COLOR_STYLE_COUNT] = {};
};
