// The navigator of one group page: one shortcut-bar item per group of the
// library, whose client window lists the group's patterns. The bar's and the
// lists' events reach the page (the notify window) as WM_PTN_GROUPBAR_NOTIFY
// and WM_PTN_LIST_NOTIFY. The lists show the pattern names; thumbnails handed
// in are not kept.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <XTPShortcutBar.h>

#include <vector>

#include "PatternItemRef.h"

class CPatDataMgr;
class CPatternGroupNavigator;

// The patterns of one group.
class CNavigatorPatternList : public CListCtrl {
    DECLARE_DYNAMIC(CNavigatorPatternList)
public:
    CNavigatorPatternList(CPatternGroupNavigator* view, const CString& group, BOOL sorted)
        : m_pView(view), m_strGroup(group), m_bSorted(sorted) {}

    const CString& GetGroupName() const { return m_strGroup; }
    void SetGroupName(const CString& group) { m_strGroup = group; }
    // Inserts an item (in name order when sorted); its index.
    int AddPatternItem(CString name, CBitmap* thumbnail);
    // First item whose text equals the name without regard to case; -1 when none.
    int FindItem(CString name) const;
    CString GetItemTextByRef(const _tagPatternItemRef* ref) const;
    BOOL SetItemTextByRef(const _tagPatternItemRef* ref, CString text);
    BOOL DeleteItemByRef(const _tagPatternItemRef* ref);
    int GetSelectedCount() const { return (int)CListCtrl::GetSelectedCount(); }
    std::vector<CString> GetSelectedNames() const;
    // The stored files of the selected patterns of a user library.
    std::vector<CString> GetSelectedPatternFiles() const;
    void ClearSelection();
    BOOL BeginRenameRef(const _tagPatternItemRef* ref);

protected:
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    _tagPatternItemRef SelectionRef() const;
    LRESULT Notify(UINT code, LPARAM lParam);

    CPatternGroupNavigator* m_pView;  // not owned: the navigator that made the list
    CString m_strGroup;
    BOOL m_bSorted;
    int m_nReportedSel = -1;
};

class CPatternGroupNavigator : public CWnd {
    DECLARE_DYNAMIC(CPatternGroupNavigator)
public:
    enum { IDC_BAR = 31006, FIRST_ITEM_ID = 33000, ITEM_ID_COUNT = 1000 };

    explicit CPatternGroupNavigator(BOOL userPage);
    ~CPatternGroupNavigator() override;

    // The page that hears the bar's and the lists' events.
    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    HWND GetNotifyWnd() const { return m_hNotifyWnd; }
    BOOL IsUserPage() const { return m_bUserPage; }
    CXTPShortcutBar* GetBar() const { return m_pBar; }

    // Every group of the manager in its display order; selects the current
    // key's group, else the first.
    BOOL LoadGroups(CPatDataMgr* mgr, BOOL clear, CString ignored = CString());
    BOOL AddGroup(CString name, BOOL select, BOOL sort);
    // When it is the selected group the next (or previous) one is selected first.
    BOOL RemoveGroup(CString name);
    BOOL RenameSelectedGroup(CString newName, BOOL sort);
    BOOL SelectGroup(CString name);
    // Captions are compared exactly.
    CXTPShortcutBarItem* FindGroup(CString name) const;
    CXTPShortcutBarItem* GroupFromPoint(int x, int y) const;
    CXTPShortcutBarItem* GetSelectedGroupItem() const;
    int GetGroupCount() const;
    CNavigatorPatternList* GetSelectedList() const;
    CNavigatorPatternList* GetGroupList(CString group) const;

    int AddPattern(CString name, CString group, CBitmap* thumbnail);
    BOOL UpdatePatternThumbnail(CString name, CString group, CBitmap* thumbnail);
    BOOL RenamePattern(CString oldName, CString newName, CString group);
    // In the selected group's list.
    BOOL RemovePattern(CString name);
    CString GetPatternName(const _tagPatternItemRef* ref) const;
    int ClearPatternSelection();
    BOOL BeginPatternRename(const _tagPatternItemRef* ref);
    CXTPShortcutBarItem* BeginGroupRenameAt(int x, int y);

    LRESULT SendNotify(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnBarNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNavigatorPatternList* ListOf(const CXTPShortcutBarItem* item) const;
    // A group item with its list; null when no id is free.
    CXTPShortcutBarItem* NewGroupItem(const CString& name, BOOL sorted);
    void FillList(CNavigatorPatternList* list, CPatDataMgr* mgr, const CString& group);
    void DestroyGroupItem(CXTPShortcutBarItem* item);
    void RemoveAllGroups();
    void SortItem(CXTPShortcutBarItem* item);

    CXTPShortcutBar* m_pBar = nullptr;  // owned
    std::vector<int> m_idPool;
    BOOL m_bUserPage;
    HWND m_hNotifyWnd = nullptr;
};
