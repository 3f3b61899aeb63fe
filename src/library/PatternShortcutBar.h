// The group bar of a library page: one caption line per group under the
// selected group's pane, a gripper that sets how many lines show, and an
// expand item in the bottom row whose popup lists the groups that do not
// fit. Every notification goes to the owner window (the navigator view) as
// WM_PTN_GROUPBAR_NOTIFY with a PTN_GN_* code.
#pragma once

#include <XTPShortcutBar.h>

#include <vector>

class CPatternShortcutBarBase;

// A group (id, caption, its pane as client window) or the expand item.
class CPatternShortcutBarItem : public CXTPShortcutBarItem {
    DECLARE_DYNAMIC(CPatternShortcutBarItem)
public:
    CPatternShortcutBarItem(CPatternShortcutBarBase* pBar, UINT nID, CWnd* pClient);
    // The expand item.
    explicit CPatternShortcutBarItem(CPatternShortcutBarBase* pBar);
};

// The bar keeps its own items and does its own layout, hit-testing,
// selection, hover and painting; the kit part holds the options, the theme
// and the rectangles.
class CPatternShortcutBarBase : public CXTPShortcutBar {
    DECLARE_DYNAMIC(CPatternShortcutBarBase)
public:
    // Command id of the entries of the folded groups' popup.
    enum { FOLDED_ITEM_COMMAND = 8000 };
    // Theme numbers of SetTheme.
    enum { THEME_OFFICE2007 = 1, THEME_OFFICE2003 = 2, THEME_OFFICE2007_GLYPH = 3 };
    // Width of the expand item when group icon 2045 is missing, and height.
    enum { FALLBACK_GLYPH_WIDTH = 100, FALLBACK_GLYPH_HEIGHT = 16 };

    CPatternShortcutBarBase();
    ~CPatternShortcutBarBase() override;

    // Items; the expand item is always the last one and is counted.
    CPatternShortcutBarItem* AddItem(int nID, CWnd* pClient);
    // Removes the first item with the id (never the expand item).
    void RemoveItem(int nID);
    // Removes every item but the expand item.
    void RemoveAllItems();
    CPatternShortcutBarItem* GetItem(int nIndex) const;
    int GetItemCount() const { return (int)m_items.size(); }
    CPatternShortcutBarItem* GetExpandItem() const { return m_items.back(); }
    // Groups only, so that a group named like the expand item's caption is
    // never confused with it: the first whose caption equals the text
    // exactly; FindCaptionItem skips items without a caption.
    CPatternShortcutBarItem* FindItemByCaption(const CString& caption) const;
    CPatternShortcutBarItem* FindCaptionItem(const CString& caption) const;
    CPatternShortcutBarItem* FindItemById(int nID) const;
    int IndexOf(const CXTPShortcutBarItem* pItem) const;
    BOOL IsOwnItem(const CXTPShortcutBarItem* pItem) const { return IndexOf(pItem) >= 0; }

    // The first visible, unfolded item whose rectangle holds the client point.
    CXTPShortcutBarItem* HitTest(CPoint pt) const override;
    CPatternShortcutBarItem* HitTest(int x, int y) const;
    CXTPShortcutBarItem* GetSelectedItem() const override { return m_pSelected; }
    CXTPShortcutBarItem* GetHotItem() const override { return m_pHot; }
    CXTPShortcutBarItem* GetPressedItem() const override { return m_pPressed; }

    // Selects a group after PTN_GN_SELCHANGING (-1 vetoes) and reports
    // PTN_GN_SELCHANGED; the expand item opens the folded groups' popup.
    void SelectItem(CXTPShortcutBarItem* pItem) override;
    // Moves a group in front of the first other group whose caption is
    // greater without regard to case; FALSE for the expand item or an item
    // not in the bar.
    BOOL SortItem(CXTPShortcutBarItem* pItem);
    // A new hot item: the bar is erased and updated.
    void SetHotItem(CXTPShortcutBarItem* pItem) override;
    void ShowExpandButton(BOOL bShow);
    // The expand item's visibility follows the space (default on).
    void SetAutoExpandItem(BOOL bAuto) { m_bAutoExpandItem = bAuto; RecalcLayout(); }

    // 1 Office 2007, 2 Office 2003 with the expand glyph, 3 Office 2007 with
    // the glyph, others Office 2007.
    void SetTheme(int theme);
    int GetThemeNumber() const { return m_nThemeNumber; }
    // The size of the first image of group icon 2045; 100 x 16 without it.
    static CSize GetGroupIconSize();

    void RecalcLayout() override;
    // Lines (with the gripper) that fit a height.
    int GetLinesForHeight(int nHeight) const;
    void UpdateExpandItem(int nDesiredHeight);
    int GetDesiredLinesHeight() const { return m_nDesiredExpandedLinesHeight; }
    BOOL IsGripperDragging() const { return m_bTrackingSize; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void OnDraw(CDC* pDC) override;
    void OnExpandItemClick(CXTPShortcutBarItem* pExpandItem) override { ShowFoldedItems(pExpandItem); }

    // Sends WM_PTN_GROUPBAR_NOTIFY to the owner (or the parent); 0 when
    // there is none.
    LRESULT SendGroupNotify(UINT code, LPARAM lParam);

    // Called at the end of every layout.
    virtual void OnLayoutChanged() {}
    // The popup of the folded groups at the expand item; the chosen one is selected.
    virtual void ShowFoldedItems(CXTPShortcutBarItem* pExpandItem);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnFoldedItemExecute(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int GetGripperHeightInUse() const;
    // The item under the point becomes the hot item.
    void UpdateHover(CPoint point);
    void ReleaseItem(CPatternShortcutBarItem* pItem);

    std::vector<CPatternShortcutBarItem*> m_items; // one reference each; the expand item last
    CPatternShortcutBarItem* m_pHot = nullptr;
    CPatternShortcutBarItem* m_pSelected = nullptr;
    CPatternShortcutBarItem* m_pPressed = nullptr;
    BOOL m_bAutoExpandItem = TRUE;
    int m_nThemeNumber = 0;
};

#include "DragDrop.h"

class CDropTarget;
class CListCtrlEdit;

// The bar of a group page: renames a group in place, and on a user page
// takes patterns dragged from a group's list onto another group.
class CPatternXtpShortcutBar : public CPatternShortcutBarBase, public IWindowDroppable {
    DECLARE_DYNAMIC(CPatternXtpShortcutBar)
public:
    explicit CPatternXtpShortcutBar(BOOL bUserPage = FALSE);
    ~CPatternXtpShortcutBar() override;

    // Opens the rename editor over a group's caption.
    virtual void BeginRename(CXTPShortcutBarItem* pItem);

    BOOL IsUserPage() const { return m_bUserPage; }
    CListCtrlEdit* GetRenameEditor() const { return m_pEditor; }
    CXTPShortcutBarItem* GetRenameItem() const { return m_pRenameItem; }
    BOOL IsDropTargetRegistered() const { return m_pDropTarget != nullptr; }
    // The token of the module's drag over the bar; 0 when none.
    DWORD GetPayloadToken() const { return m_dwPayloadToken; }

    // IWindowDroppable
    HRESULT OnDragEnter(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) override;
    HRESULT OnDragOver(DWORD keyState, POINTL screenPoint, DWORD* effect) override;
    HRESULT OnDragLeave() override;
    HRESULT OnDrop(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) override;

    // Copies pattern files into a group of the current library (never over
    // a file: a taken name gets "(n)"), adds them to the tree and to the
    // group's list. The number of files stored.
    int DropPatternFiles(const std::vector<CString>& paths, CString group);

    // A bar without groups shows the list background of its navigator, as
    // the lists do.
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The group a drop at the client point would go to; null when none.
    CPatternShortcutBarItem* GetDropGroup(CPoint point) const;
    static int EndRenameCallback(int reason, WPARAM, LPARAM, void* userData);
    int OnEndRename(int reason);

    CDropTarget* m_pDropTarget = nullptr; // one reference while registered
    DWORD m_dwPayloadToken = 0;
    BOOL m_bUserPage;
    CListCtrlEdit* m_pEditor = nullptr;   // owned
    CXTPShortcutBarItem* m_pRenameItem = nullptr;
};
