// The navigator of one group page: a child window that fills the page and
// holds the group bar, one bar item per group of the page's library, each
// with a pane hosting the group's pattern list. It builds, adds, finds,
// renames, selects and removes groups, forwards pattern operations to the
// right list, passes the bar's and the lists' notifications to the page and
// keeps the bar's fonts in step with the main window.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include "PatternListCtrl.h"

class CBasePatNode;
class CPatDataMgr;
class CPatternDlg;
class CPatternXtpShortcutBar;
class CShortcutPaneListCtrl;
class CXTPShortcutBarItem;

class CPatternXtpListView : public CWnd {
    DECLARE_DYNCREATE(CPatternXtpListView)
public:
    enum { VIEW_ID = 2040, BAR_ID = 31006, FIRST_GROUP_ID = 33000, GROUP_ID_COUNT = 1000, EXPANDED_LINES = 5 };
    // Colour index of the lists' background in the main window's colour set.
    enum { LIST_BACK_COLOR_INDEX = 20 };

    // bUserPage: drops are taken only on a user page.
    explicit CPatternXtpListView(BOOL bUserPage = FALSE);
    ~CPatternXtpListView() override;

    // The group page that hears the notifications; set once after creation.
    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    HWND GetNotifyWnd() const { return m_hNotifyWnd; }
    CPatternXtpShortcutBar* GetShortcutBar() const { return m_pBar; }
    int GetFreeIdCount() const { return (int)m_idPool.GetSize(); }

    // Groups. Every operation answers FALSE, 0, NULL or "" without a bar.
    // One item per group of the manager in its display order; the current
    // key's group is selected, else the first one. FALSE for no manager or
    // when the ids run out (the groups made so far stay).
    BOOL LoadGroups(CPatDataMgr* mgr, BOOL bClear, CString ignored = CString());
    BOOL AddGroup(CString name, BOOL bSelect, BOOL bSort);
    BOOL RemoveGroup(CString name);
    BOOL RenameSelectedGroup(CString newName, BOOL bSort);
    BOOL SelectGroup(CString name);
    // The group whose caption equals the name (case-sensitive).
    CXTPShortcutBarItem* FindGroup(CString name) const;
    // The group under a bar client point; never the expand item.
    CXTPShortcutBarItem* GroupFromPoint(int x, int y) const;
    CXTPShortcutBarItem* GetSelectedGroupItem() const;
    int GetGroupCount() const;
    CPatternListCtrl* GetSelectedList() const;
    CPatternListCtrl* GetGroupList(CString group) const;

    // Patterns: AddPattern and RenamePattern in the named group's list, the
    // others in the selected group's list.
    int AddPattern(CString name, CString group, CBitmap* thumbnail);
    BOOL UpdatePatternThumbnail(CString name, CString group, CBitmap* thumbnail);
    BOOL RenamePattern(CString oldName, CString newName, CString group);
    BOOL RemovePattern(CString name);
    CString GetPatternName(const _tagPatternItemRef* ref) const;
    int ClearPatternSelection();
    BOOL BeginPatternRename(const _tagPatternItemRef* ref);
    CXTPShortcutBarItem* BeginGroupRenameAt(int x, int y);

    // Colour 20 of the main window's colour set; white without a main window.
    COLORREF GetListBkColor() const;
    // To the notify window when it is a window; else 0.
    LRESULT SendNotify(UINT message, WPARAM wParam, LPARAM lParam);

    // The nearest ancestor (the window itself included) that is the main window.
    static CPatternDlg* FindMainWindow(const CWnd* pWnd);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // What the bar leaves uncovered shows the list background.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnGroupBarNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL MakeBar();
    void DestroyBar();
    // Ids: from the front of the pool, back to its end.
    int TakeId();
    void ReturnId(int nID);
    CShortcutPaneListCtrl* GetPane(const CXTPShortcutBarItem* pItem) const;
    // A pane with its list, or null (nothing left behind).
    CShortcutPaneListCtrl* MakeNodePane(const CBasePatNode* pNode, int nID);
    CShortcutPaneListCtrl* MakeGroupPane(CString name, int nID, BOOL bSorted);
    void DestroyPane(CShortcutPaneListCtrl* pPane);
    // Stops every list's worker (all asked first, then each waited for),
    // destroys the panes and gives their ids back.
    void RemoveAllGroups();

    CPatternXtpShortcutBar* m_pBar = nullptr; // owned
    CArray<int, int> m_idPool;
    BOOL m_bUserPage;
    HWND m_hNotifyWnd = nullptr;
};
