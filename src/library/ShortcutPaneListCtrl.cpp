/*
 * Shows one group's patterns as a list inside a shortcut bar pane and lets the user move them out
 * by OLE drag. Creation makes the pane window, then the list, and files the list both as a pane
 * item, through which the lookups find it, and in m_lists, which owns it. The list reaches the
 * navigator view through the pane, which finds that view from the bar's owner. A drag runs from
 * OnBeginDrag, which makes the image behind the token, to DoDragPatterns; BuildDragPayload records
 * the paths, and RemoveMovedPatterns works on those same paths after a completed move.
 */
#include "ShortcutPaneListCtrl.h"

#include "BasePatNode.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternXtpListView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CShortcutPaneListCtrl, CXTPShortcutBarPane)

BEGIN_MESSAGE_MAP(CShortcutPaneListCtrl, CXTPShortcutBarPane)
    ON_WM_DESTROY()
    ON_NOTIFY_RANGE(LVN_BEGINDRAG, 0, 0xFFFF, OnBeginDrag)
END_MESSAGE_MAP()

CShortcutPaneListCtrl::CShortcutPaneListCtrl() = default;

CShortcutPaneListCtrl::~CShortcutPaneListCtrl()
{
    // The window goes first, while the object is still of this class, so that WM_DESTROY reaches
    // this class's OnDestroy. That empties m_lists, so the DestroyLists below deletes no list
    // twice.
    if (m_hWnd)
        DestroyWindow();
    DestroyLists();
    delete m_pDragImage;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CShortcutPaneListCtrl::CreateNodePane(CXTPShortcutBar* pBar, const CBasePatNode* pNode, int nID,
                                           COLORREF clrBack, COLORREF clrTextBack)
{
    if (!pNode)
        return FALSE;
    int level = pNode->GetLevel();
    BOOL sorted = level != PATNODE_GROUP_XML && level != PATNODE_PATTERN_XML;
    return CreatePane(pBar, pNode->GetName(), pNode->GetName(), nID, sorted, clrBack, clrTextBack);
}

BOOL CShortcutPaneListCtrl::CreateGroupPane(CXTPShortcutBar* pBar, CString group, int nID, BOOL bSorted,
                                            COLORREF clrBack, COLORREF clrTextBack)
{
    return CreatePane(pBar, group, group, nID, bSorted, clrBack, clrTextBack);
}

// nID serves both as the group id and as the control id of the list. When the list cannot be made,
// FALSE comes back with the pane window already created; the pane then has no item and
// GetPatternList returns null.
BOOL CShortcutPaneListCtrl::CreatePane(CXTPShortcutBar* pBar, CString caption, CString group, int nID, BOOL bSorted,
                                       COLORREF clrBack, COLORREF clrTextBack)
{
    if (!pBar || !CXTPShortcutBarPane::Create(caption, pBar))
        return FALSE;
    SetIndent(0, 0, 0, 0);
    m_nGroupId = nID;
    m_pBar = pBar;
    CPatternListCtrl* pList = CreatePatternList(this, nID, bSorted, group, clrBack, clrTextBack);
    if (!pList)
        return FALSE;
    pList->SetOwnerPane(this);
    // From here on the pane owns the list and DestroyLists deletes it.
    m_lists.push_back(pList);
    AddItem(group, pList, 0);
    return TRUE;
}

CPatternListCtrl* CShortcutPaneListCtrl::CreatePatternList(CWnd* pParent, int nID, BOOL bSorted, CString group,
                                                           COLORREF clrBack, COLORREF clrTextBack)
{
    CPatternListCtrl* pList = new CPatternListCtrl(group);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | LVS_ICON;
    if (!pList->Create(style, CRect(0, 0, 0, 0), pParent, (UINT)nID)) {
        // The caller only ever sees a list that has a window, so the failed object is deleted
        // here.
        delete pList;
        return nullptr;
    }
    pList->SetExtendedStyle(pList->GetExtendedStyle() | LVS_EX_BORDERSELECT);
    pList->SetSorted(bSorted ? 1 : 0);
    pList->SetListBkColor(clrBack);
    pList->SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)clrTextBack);
    return pList;
}

// ---------------------------------------------------------------------------
// Lookups

CPatternListCtrl* CShortcutPaneListCtrl::GetPatternList(int nIndex) const
{
    CXTPShortcutBarPaneItem* pItem = GetItem(nIndex);
    // Null both for an index without an item and for a client that is not a pattern list, so
    // callers test the result.
    return pItem ? DYNAMIC_DOWNCAST(CPatternListCtrl, pItem->GetClient()) : nullptr;
}

CWnd* CShortcutPaneListCtrl::GetListView() const
{
    // Null until CreatePane has set m_pBar, and again once the bar has no window.
    if (!m_pBar || !m_pBar->GetSafeHwnd())
        return nullptr;
    return m_pBar->GetOwner();
}

CPatternXtpListView* CShortcutPaneListCtrl::GetNavigatorView() const
{
    CWnd* pView = GetListView();
    // FromHandlePermanent returns only an object already attached to the handle and never makes a
    // temporary CWnd, so the cast gives the real view or null.
    return pView ? DYNAMIC_DOWNCAST(CPatternXtpListView, CWnd::FromHandlePermanent(pView->GetSafeHwnd())) : nullptr;
}

CString CShortcutPaneListCtrl::GetPatternText(const _tagPatternItemRef* ref) const
{
    CPatternListCtrl* pList = GetPatternList(0);
    return pList ? pList->GetItemTextByRef(ref) : CString();
}

BOOL CShortcutPaneListCtrl::BeginRename(const _tagPatternItemRef* ref)
{
    CPatternListCtrl* pList = GetPatternList(0);
    return pList ? pList->BeginRenameRef(ref) : FALSE;
}

BOOL CShortcutPaneListCtrl::SetCaption(CString caption)
{
    CXTPShortcutBarPaneItem* pItem = GetItem(0);
    // Nothing has been changed yet at this point, so FALSE leaves the old caption in place.
    if (!pItem)
        return FALSE;
    // The pane's own caption shows the group's name too.
    CXTPShortcutBarPane::SetCaption(caption);
    pItem->SetCaption(caption);
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return TRUE;
}

BOOL CShortcutPaneListCtrl::RenameGroup(CString name)
{
    // The list reads its patterns (after a font change) and forgets moved
    // ones under its group's name.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CPatternListCtrl* pList = GetPatternList(i))
            pList->SetGroupName(name);
    return SetCaption(name);
}

// The windows are found through the pane items and destroyed first; the objects are then deleted
// through m_lists.
void CShortcutPaneListCtrl::DestroyLists()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CPatternListCtrl* pList = GetPatternList(i);
        if (pList)
            pList->DestroyWindow();
    }
    for (CPatternListCtrl* pList : m_lists)
        delete pList;
    m_lists.clear();
}

void CShortcutPaneListCtrl::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children, so the list windows still exist here and
    // can be closed ahead of the base class's own cleanup.
    DestroyLists();
    CXTPShortcutBarPane::OnDestroy();
}

// ---------------------------------------------------------------------------
// The list's road to the group page

BOOL CShortcutPaneListCtrl::SendListNotify(UINT code, LPARAM lParam, LRESULT* answer)
{
    // TRUE only says that a view was found, not what it replied. The reply goes to answer, which
    // may be null and stays untouched on FALSE.
    CPatternXtpListView* pView = GetNavigatorView();
    if (!pView)
        return FALSE;
    LRESULT result = pView->SendNotify(WM_PTN_LIST_NOTIFY, code, lParam);
    if (answer)
        *answer = result;
    return TRUE;
}

BOOL CShortcutPaneListCtrl::GetListBkColor(COLORREF* color)
{
    CPatternXtpListView* pView = GetNavigatorView();
    if (!pView)
        return FALSE;
    if (color)
        *color = pView->GetListBkColor();
    return TRUE;
}

// ---------------------------------------------------------------------------
// The drag

int CShortcutPaneListCtrl::OnQueryContinueDrag(BOOL, DWORD)
{
    return 1;
}

HRESULT CShortcutPaneListCtrl::OnGiveFeedback(DWORD)
{
    // OLE then shows its standard cursor for the current effect.
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

void CShortcutPaneListCtrl::OnBeginDrag(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CPatternDlg* pMain = CPatternXtpListView::FindMainWindow(GetListView());
    if (!pMain || pMain->m_bOffline)
        return;
    CPatternListCtrl* pList = GetPatternList(0);
    // The message map takes LVN_BEGINDRAG from a whole range of control ids, so the sender's
    // handle decides whether this is the pane's list.
    if (!pList || pNMHDR->hwndFrom != pList->GetSafeHwnd())
        return;
    NMLISTVIEW* pNM = (NMLISTVIEW*)pNMHDR;
    m_nDragItem = pNM->iItem;
    // Each drag gets a new image, whose address becomes the token. The image must stay alive and
    // unchanged until the drag ends, because DoDragPatterns and BuildDragPayload each read the
    // token from it.
    delete m_pDragImage;
    CPoint origin;
    m_pDragImage = pList->CreateDragImage(pNM->iItem, &origin);
    if (!m_pDragImage)
        return;
    DoDragPatterns();
}

HGLOBAL CShortcutPaneListCtrl::BuildDragPayload()
{
    // Cleared first, so that a missing list does not leave the last drag's paths behind. The paths
    // outlive this call, since RemoveMovedPatterns needs them after the drop.
    m_dragPaths.clear();
    if (CPatternListCtrl* pList = GetPatternList(0))
        m_dragPaths = pList->GetSelectedPatternFiles();
    return CPatDragPayload::Build(GetDragToken(), m_dragPaths);
}

void CShortcutPaneListCtrl::DoDragPatterns()
{
    UINT format = CPatDragPayload::GetFormat();
    DWORD token = GetDragToken();
    // The token is zero when there is no drag image, so a call without a successful OnBeginDrag
    // before it does nothing.
    if (!format || !token)
        return;
    FORMATETC fmt = {(CLIPFORMAT)format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = BuildDragPayload();
    medium.pUnkForRelease = nullptr;
    if (!medium.hGlobal)
        return;
    IDropSource* pSource = nullptr;
    IDataObject* pData = nullptr;
    // When the first call fails the second is not made. Both pointers start as null, so the
    // releases below skip what was not created.
    if (SUCCEEDED(CreateDropSource(&pSource, this)) && SUCCEEDED(CreateDataObject(&fmt, &medium, 1, &pData))) {
        SetCapture();
        DWORD effect = DROPEFFECT_NONE;
        HRESULT hr;
        {
            // The scope object lives just as long as the drag loop and is gone before the moved
            // patterns are removed.
            CPatDragScope scope(token);
            hr = ::DoDragDrop(pData, pSource, DROPEFFECT_MOVE, &effect);
        }
        // A cancelled drag returns another code, and a drop may end without the move effect; in
        // both cases the files must stay.
        if (hr == DRAGDROP_S_DROP && (effect & DROPEFFECT_MOVE))
            RemoveMovedPatterns();
        // Released only while this window still holds it, so that a capture taken by another
        // window during the drag is left alone.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    if (pData)
        pData->Release();
    if (pSource)
        pSource->Release();
    // The data object shares the block and never frees it.
    ::GlobalFree(medium.hGlobal);
}

void CShortcutPaneListCtrl::RemoveMovedPatterns()
{
    CPatternListCtrl* pList = GetPatternList(0);
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    for (const CString& path : m_dragPaths) {
        // The file title links the three places: it is the name in the library key and the name of
        // the list item.
        CString title = CPatUtil::GetFileTitle(path);
        // The library forgets a pattern whose file went, so that the group
        // does not keep a pattern it no longer holds.
        if (::DeleteFileA(path) && mgr && mgr->GetMode() == PATTERN_MODE_USER && pList) {
            // Starts from the manager's current key and replaces only group and name, so the rest
            // of the key stays as the manager has it.
            _tagPatNodeKey key = mgr->GetCurrentKey();
            key.group = pList->GetGroupName();
            key.name = title;
            mgr->DeletePattern(key);
        }
        if (pList)
            pList->DeleteItemByName(title);
    }
}
