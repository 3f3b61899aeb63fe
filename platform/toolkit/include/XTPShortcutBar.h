// The shortcut bar: an outlook-style stack of item caption lines under the
// selected item's client pane, a gripper between them that changes how many
// lines show, and an expand item in the bottom row that lists the items that
// do not fit in a popup. The owner window hears of selections and clicks.
#pragma once

#include "XTPShortcutBarPaintManager.h"
#include "XTPToolTipContext.h"

#include <vector>

// Notifications to the owner (or parent): message XTPWM_SHORTCUTBAR_NOTIFY,
// wParam the code, lParam as said.
#define XTPWM_SHORTCUTBAR_NOTIFY (WM_USER + 9190)
#define XTP_SBN_SELECTION_CHANGING 1 // lParam the item; answer -1 to refuse
#define XTP_SBN_RCLICK 2             // lParam MAKELPARAM(x, y) in client coordinates
#define XTP_SBN_SELECTION_CHANGED 3  // lParam the item

// Tool id of the expand item's tooltip.
#define XTP_IDS_SHORTCUT_EXPAND_TOOL 2045

class CXTPShortcutBarItem : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPShortcutBarItem)
public:
    // An item with a client window (shown while the item is selected).
    CXTPShortcutBarItem(CXTPShortcutBar* pShortcutBar, UINT nID, CWnd* pWnd);
    // The expand item.
    explicit CXTPShortcutBarItem(CXTPShortcutBar* pShortcutBar);
    ~CXTPShortcutBarItem() override;

    UINT GetID() const { return m_nID; }
    void SetID(UINT nID) { m_nID = nID; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCSTR lpszCaption);
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
    CRect GetItemRect() const { return m_rcItem; }
    void SetItemRect(const CRect& rc) { m_rcItem = rc; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible);
    // The client window (not owned); NULL when none or destroyed.
    CWnd* GetClientWindow() const;
    void SetClientWindow(CWnd* pWnd) { m_hwndChild = pWnd->GetSafeHwnd(); }
    // Selected state without single selection.
    BOOL IsExpanded() const { return m_bExpanded; }
    void SetExpanded(BOOL bExpanded) { m_bExpanded = bExpanded; }
    BOOL IsExpandButton() const { return m_bExpandButton; }
    // Laid out as a caption line / folded into the expand item's popup.
    BOOL IsLine() const { return m_bLine; }
    void SetLine(BOOL bLine) { m_bLine = bLine; }
    BOOL IsFolded() const { return m_bFolded; }
    void SetFolded(BOOL bFolded) { m_bFolded = bFolded; }

    // States as the bar answers them (its virtual GetSelectedItem and so
    // on); selected without single selection is the expanded flag.
    BOOL IsSelected() const;
    BOOL IsHot() const;
    BOOL IsPressed() const;

    // The item's image at a size (NULL: none); the image is owned.
    CXTPImageManagerIcon* GetImage(int nWidth) const { return m_pImage; }
    void SetImage(CXTPImageManagerIcon* pImage);
    DWORD_PTR GetItemData() const { return m_dwData; }
    void SetItemData(DWORD_PTR dwData) { m_dwData = dwData; }
    CXTPShortcutBar* GetShortcutBar() const { return m_pShortcutBar; }

private:
    friend class CXTPShortcutBar;
    CXTPShortcutBar* m_pShortcutBar; // not owned
    UINT m_nID = 0;
    CString m_strCaption;
    CString m_strTooltip;
    CRect m_rcItem;
    BOOL m_bVisible = TRUE;
    HWND m_hwndChild = nullptr;
    BOOL m_bExpanded = FALSE;
    BOOL m_bExpandButton = FALSE;
    BOOL m_bLine = FALSE;
    BOOL m_bFolded = FALSE;
    CXTPImageManagerIcon* m_pImage = nullptr;
    DWORD_PTR m_dwData = 0;
};

class CXTPShortcutBar : public CWnd {
    DECLARE_DYNAMIC(CXTPShortcutBar)
public:
    CXTPShortcutBar();
    ~CXTPShortcutBar() override;

    // A child window with a static edge and the arrow cursor.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Items (the expand item stays last and is not counted by GetItemCount).
    CXTPShortcutBarItem* AddItem(UINT nID, CWnd* pWnd = nullptr);
    void RemoveItem(int nID);
    void RemoveAllItems();
    int GetItemCount() const { return (int)m_arrItems.size(); }
    CXTPShortcutBarItem* GetItem(int nIndex) const;
    CXTPShortcutBarItem* FindItem(int nID) const;
    CXTPShortcutBarItem* GetExpandItem() const { return m_pExpandItem; }

    // State read by the themes; derived bars that keep items of their own
    // answer their own.
    virtual CXTPShortcutBarItem* GetSelectedItem() const { return m_pSelectedItem; }
    virtual CXTPShortcutBarItem* GetHotItem() const { return m_pHotItem; }
    virtual CXTPShortcutBarItem* GetPressedItem() const { return m_pPressedItem; }
    // The visible, unfolded item under a client point.
    virtual CXTPShortcutBarItem* HitTest(CPoint pt) const;
    // Selects an item (the expand item opens its popup): the owner may
    // refuse (XTP_SBN_SELECTION_CHANGING answered -1); the item's client
    // window is shown, the layout runs, the owner hears XTP_SBN_SELECTION_CHANGED.
    virtual void SelectItem(CXTPShortcutBarItem* pItem);
    virtual void SetHotItem(CXTPShortcutBarItem* pItem);
    // Lists the folded items in a popup at the expand item; the chosen one
    // is selected.
    virtual void OnExpandItemClick(CXTPShortcutBarItem* pExpandItem);
    // Places lines, gripper, client pane and expand item.
    virtual void RecalcLayout();
    // The tool of a point: id (-1 none) and TOOLINFO filled with
    // CXTPToolTipContext::FillInToolInfo. Lines show a tip only when their
    // caption is cut.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // Sends a notification to the owner (or the parent).
    virtual LRESULT SendNotify(WPARAM wParam, LPARAM lParam);
    // Draws the whole client area.
    virtual void OnDraw(CDC* pDC);

    // Options.
    void SetExpandedLinesCount(int nCount);
    int GetExpandedLinesCount() const { return m_nExpandedLines; }
    void SetExpandedLinesHeight(int nHeight);
    void ShowExpandButton(BOOL bShow);
    void ShowGripper(BOOL bShow) { m_bShowGripper = bShow; RecalcLayout(); }
    BOOL IsGripperShown() const { return m_bShowGripper; }
    void SetClientPaneVisible(BOOL bVisible) { m_bClientPaneVisible = bVisible; RecalcLayout(); }
    BOOL IsClientPaneVisible() const { return m_bClientPaneVisible; }
    void ShowActiveItemOnTop(BOOL bOnTop) { m_bShowActiveItemOnTop = bOnTop; RecalcLayout(); }
    void AllowFreeResize(BOOL bAllow) { m_bAllowFreeResize = bAllow; RecalcLayout(); }
    void AllowCollapse(BOOL bAllow) { m_bAllowCollapse = bAllow; RecalcLayout(); }
    void AllowGripperResize(BOOL bAllow) { m_bAllowResize = bAllow; }
    void SetSingleSelection(BOOL bSingleSelection) { m_bSingleSelection = bSingleSelection; }
    BOOL IsSingleSelection() const { return m_bSingleSelection; }
    void SetMinimumClientHeight(int nHeight) { m_nMinClientHeight = nHeight; RecalcLayout(); }
    int GetMinimumClientHeight() const { return m_nMinClientHeight; }
    void SetItemHeight(int nHeight) { m_nItemHeight = nHeight; RecalcLayout(); }
    int GetItemHeight() const { return m_nItemHeight; }
    CRect GetClientPaneRect() const { return m_rcClient; }
    CRect GetGripperRect() const { return m_rcGripper; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    // Themes: the bar owns its paint manager.
    void SetTheme(XTPShortcutBarPaintTheme paintTheme);
    void SetCustomTheme(CXTPShortcutBarPaintManager* pPaintManager);
    CXTPShortcutBarPaintManager* GetPaintManager() const { return m_pPaintManager; }
    XTPShortcutBarPaintTheme GetCurrentTheme() const { return m_paintTheme; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Lines that fit a height (the gripper's height counted in).
    int GetLinesForHeight(int nHeight) const;
    // The client pane's own minimum height when it is a pane.
    int GetClientMinHeight() const;
    BOOL IsOwnItem(const CXTPShortcutBarItem* pItem) const;

    // State, by role.
    CXTPShortcutBarPaintManager* m_pPaintManager = nullptr; // owned
    XTPShortcutBarPaintTheme m_paintTheme = xtpShortcutThemeOffice2003;
    std::vector<CXTPShortcutBarItem*> m_arrItems;  // one reference each
    CXTPShortcutBarItem* m_pExpandItem = nullptr;   // owned
    CXTPShortcutBarItem* m_pHotItem = nullptr;
    CXTPShortcutBarItem* m_pSelectedItem = nullptr;
    CXTPShortcutBarItem* m_pPressedItem = nullptr;
    int m_nExpandedLines = 0;                // lines laid out (E)
    int m_nDesiredExpandedLinesHeight = 0;   // height asked for the lines (D)
    int m_nMinClientHeight = 0;
    int m_nItemHeight = 26;
    BOOL m_bAllowResize = TRUE;
    BOOL m_bTrackingSize = FALSE;            // the gripper is being dragged
    BOOL m_bShowActiveItemOnTop = FALSE;
    BOOL m_bAllowFreeResize = FALSE;
    BOOL m_bAllowCollapse = TRUE;
    BOOL m_bShowGripper = TRUE;
    BOOL m_bClientPaneVisible = TRUE;
    BOOL m_bSingleSelection = TRUE;
    BOOL m_bShowExpandButton = TRUE;
    BOOL m_bTrackingMouseLeave = FALSE;
    BOOL m_bInLayout = FALSE;
    CRect m_rcClient;
    CRect m_rcGripper;
    HWND m_hwndClient = nullptr;             // the shown client window
    HCURSOR m_hSizeCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    CXTPToolTipContext* m_pToolTipContext;   // owned
};
