// The host UI library's multi-document tab strips, on the tab common control.
//
// CBaseMultiDocTabCtrl keeps a caption and a tool-tip text per tab, tells its
// owner (the owner set, else the parent) of every change of the selected tab
// with TQUI_WM_TAB_CHANGED (wParam the control id, lParam its window), and
// answers the tool-hit test with id = tab index x 10000.
// CRectangleMultiDocTabCtrl draws flat rectangular tabs in a colour style of
// five colours: strip background, selected tab face, tab frame, other tab
// face, line under the tabs. CMultiDocTabCtrl is the strip with an owner.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

// Sent to the owner when the selected tab changes (the module's name for it
// is WM_PTN_TAB_CHANGED).
#define TQUI_WM_TAB_CHANGED (WM_USER + 604)

struct CMultiDocTabItem {
    CString caption;
    CString toolTip;
};

class CBaseMultiDocTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CBaseMultiDocTabCtrl)
public:
    enum { TOOL_ID_STEP = 10000, COLOR_STYLE_COUNT = 5 };

    explicit CBaseMultiDocTabCtrl(int style = 0);
    ~CBaseMultiDocTabCtrl() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The tab's index, or -1. The tool-tip text defaults to the caption.
    int InsertTab(int index, LPCSTR caption, LPCSTR toolTip = nullptr);
    int GetCurSel() const { return CTabCtrl::GetCurSel(); }
    // Selects a tab; with notify the owner is told when the selection
    // changed. The previous selection; -1 (nothing changed) out of range.
    int SetCurSel(int index, BOOL notify);
    int GetTabItemCount() const { return (int)m_items.size(); }
    // Null out of range.
    const CMultiDocTabItem* GetTabItem(int index) const;
    // Empty out of range.
    CString GetToolTipText(int index) const;
    // The tab under a client point, or -1.
    int HitTestTab(CPoint point) const;
    // Tool of the tab under the point: id index x 10000, the tab's rectangle,
    // text asked back with TTN_NEEDTEXT; -1 when no tab is there.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    void SetTabUsedSrcIndex(int index) { m_nUsedSrcIndex = index; }
    int GetTabUsedSrcIndex() const { return m_nUsedSrcIndex; }
    // The font is borrowed; the strip lays itself out again.
    void SetTabFont(CFont* pFont);
    void SetTabFont(HFONT hFont);
    HFONT GetTabFont() const { return m_hFont; }
    // Up to five colours; missing ones keep their value.
    void SetColorStyle(const COLORREF* colors, int count);
    COLORREF GetStyleColor(int index) const;
    void SetSysColorStyle(int colorSetId) { m_nSysColorSet = colorSetId; }
    int GetSysColorStyle() const { return m_nSysColorSet; }
    // Height a tab needs for its text in the tab font.
    int GetTabImageHeight() const;
    // Tabs as high as the strip.
    virtual void RecalcLayout();
    int GetStyle2() const { return m_nStyle; }

    // Writes text into a TTN_NEEDTEXTA (at most 79 characters) or
    // TTN_NEEDTEXTW (converted with the thread's code page, cut to fit)
    // notification.
    static void FillToolTipText(NMHDR* pNMHDR, LPCSTR text);

protected:
    void NotifyOwner();
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnNeedText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    std::vector<CMultiDocTabItem> m_items;
    int m_nStyle;
    int m_nUsedSrcIndex = 0;
    int m_nSysColorSet = 0;
    HFONT m_hFont = nullptr;  // borrowed
    COLORREF m_colors[COLOR_STYLE_COUNT];
};

class CRectangleMultiDocTabCtrl : public CBaseMultiDocTabCtrl {
    DECLARE_DYNAMIC(CRectangleMultiDocTabCtrl)
public:
    explicit CRectangleMultiDocTabCtrl(int style = 0) : CBaseMultiDocTabCtrl(style) {}
    void RecalcLayout() override;
    // Draws the strip into a device context (what WM_PAINT shows).
    void DrawStrip(CDC* pDC);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CMultiDocTabCtrl : public CRectangleMultiDocTabCtrl {
    DECLARE_DYNAMIC(CMultiDocTabCtrl)
public:
    explicit CMultiDocTabCtrl(int style = 0) : CRectangleMultiDocTabCtrl(style) {}
    // The window told of selection changes; the parent when none is set.
    void SetOwner(CWnd* pOwner) { CWnd::SetOwner(pOwner); }
};
