// The client window of one group of the group bar: a kit pane whose caption
// is the group's name and whose one pane item is the group's pattern list.
// The pane is the library's drag source: patterns dragged out of its list
// travel as pattern files under the module's clipboard format, and a move
// deletes them here.
#pragma once

#include <XTPShortcutBarPane.h>

#include "DragDrop.h"
#include "PatternListCtrl.h"

#include <vector>

class CBasePatNode;
class CPatternDlg;
class CPatternXtpListView;

class CShortcutPaneListCtrl : public CXTPShortcutBarPane, public IWindowDraggable, public IPatternListHost {
    DECLARE_DYNAMIC(CShortcutPaneListCtrl)
public:
    CShortcutPaneListCtrl();
    ~CShortcutPaneListCtrl() override;

    // The pane of a library node: its name, a list sorted unless the node
    // comes from the pattern service.
    BOOL CreateNodePane(CXTPShortcutBar* pBar, const CBasePatNode* pNode, int nID, COLORREF clrBack,
                        COLORREF clrTextBack);
    BOOL CreateGroupPane(CXTPShortcutBar* pBar, CString group, int nID, BOOL bSorted, COLORREF clrBack,
                         COLORREF clrTextBack);
    // A new pattern list, child of the parent with the id; null when it
    // cannot be made. The caller owns it.
    static CPatternListCtrl* CreatePatternList(CWnd* pParent, int nID, BOOL bSorted, CString group,
                                               COLORREF clrBack, COLORREF clrTextBack);

    // The list of a pane item; null when that item holds none.
    CPatternListCtrl* GetPatternList(int nIndex = 0) const;
    // The navigator view: the bar's owner, else its parent.
    CWnd* GetListView() const;
    CPatternXtpListView* GetNavigatorView() const;
    CString GetPatternText(const _tagPatternItemRef* ref) const;
    BOOL BeginRename(const _tagPatternItemRef* ref);
    // The group's new name on the pane and its pane item; FALSE without one.
    BOOL SetCaption(CString caption);
    // The group was renamed: the caption and the name its lists work with.
    BOOL RenameGroup(CString name);
    // Destroys the windows of the pane's lists (and the lists it made).
    void DestroyLists();
    int GetGroupId() const { return m_nGroupId; }

    // The drag.
    // Exports the selected patterns and puts their paths in a new payload
    // block (_tagPatDragPayload); null when memory runs out.
    HGLOBAL BuildDragPayload();
    // Runs the OLE drag of the payload with the move effect; after a move
    // the files and their items are gone from this group.
    void DoDragPatterns();
    const std::vector<CString>& GetDraggedPaths() const { return m_dragPaths; }
    int GetDraggedItem() const { return m_nDragItem; }
    CImageList* GetDragImage() const { return m_pDragImage; }
    // The token of this pane's drags: the address of its drag image.
    DWORD GetDragToken() const { return (DWORD)(DWORD_PTR)m_pDragImage; }

    // IWindowDraggable
    int OnQueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT OnGiveFeedback(DWORD effect) override;
    // IPatternListHost
    BOOL SendListNotify(UINT code, LPARAM lParam, LRESULT* answer) override;
    BOOL GetListBkColor(COLORREF* color) override;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnBeginDrag(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    BOOL CreatePane(CXTPShortcutBar* pBar, CString caption, CString group, int nID, BOOL bSorted,
                    COLORREF clrBack, COLORREF clrTextBack);
    // What a move leaves behind in this group: the file, the library node
    // and the list item of each dragged path.
    void RemoveMovedPatterns();

    int m_nGroupId = 0;
    CImageList* m_pDragImage = nullptr; // owned; never shown
    int m_nDragItem = -1;
    CXTPShortcutBar* m_pBar = nullptr;  // not owned: the parent
    std::vector<CString> m_dragPaths;
    std::vector<CPatternListCtrl*> m_lists; // owned
};
