/*
 * Builds the group bar inside the page's window and keeps a bar item, a pane and a numeric id
 * together for each group. An id comes from the pool, is given to both the pane and the bar item,
 * and returns to the pool when the pane is destroyed. Pattern operations go from a group's
 * caption, or from the selection, to its item, then to the pane and to list 0, and answer a
 * failure value when a link is missing. Teardown runs from the inside out: the lists' workers
 * first, then the panes, then the bar, because the panes are found through the bar's items.
 */
#include "PatternXtpListView.h"

#include <XTPShortcutBarPane.h>

#include "BasePatNode.h"
#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternShortcutBar.h"
#include "PtnShortcutBarThemes.h"
#include "ShortcutPaneListCtrl.h"

#include <stdlib.h>

#include <vector>

IMPLEMENT_DYNCREATE(CPatternXtpListView, CWnd)

BEGIN_MESSAGE_MAP(CPatternXtpListView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PTN_GROUPBAR_NOTIFY, OnGroupBarNotify)
END_MESSAGE_MAP()

CPatternXtpListView::CPatternXtpListView(BOOL bUserPage) : m_bUserPage(bUserPage)
{
    // The large grow step keeps the fill below from reallocating the array again and again. The
    // ids run from 33000 to 33999, so 0 is never an id and can stand for "none left".
    m_idPool.SetSize(0, GROUP_ID_COUNT);
    for (int i = 0; i < GROUP_ID_COUNT; ++i)
        m_idPool.Add(FIRST_GROUP_ID + i);
}

CPatternXtpListView::~CPatternXtpListView()
{
    // The window has to go here, while the object is still of this class: in the base destructor
    // OnDestroy would no longer be reached through this message map.
    if (m_hWnd)
        DestroyWindow();
    // Does nothing when OnDestroy has already run; it matters for a bar that outlived that path.
    DestroyBar();
}

CPatternDlg* CPatternXtpListView::FindMainWindow(const CWnd* pWnd)
{
    // Looks only at windows with a permanent MFC object, so no temporary wrappers are made on the
    // way up. A window without one gives null, fails the cast and is passed over. GetParent also
    // answers the owner of a popup window, so the walk can leave a popup.
    for (HWND h = pWnd->GetSafeHwnd(); h; h = ::GetParent(h)) {
        CPatternDlg* pDlg = DYNAMIC_DOWNCAST(CPatternDlg, CWnd::FromHandlePermanent(h));
        if (pDlg)
            return pDlg;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Creation and layout

int CPatternXtpListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Answering -1 makes Windows give up the creation, so the view does not come up without its
    // bar.
    return MakeBar() ? 0 : -1;
}

BOOL CPatternXtpListView::MakeBar()
{
    DestroyBar();
    CPatternXtpShortcutBar* pBar = new CPatternXtpShortcutBar(m_bUserPage);
    // The empty rectangle is only a start; OnSize gives the bar its real place.
    if (!pBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, BAR_ID)) {
        delete pBar;
        return FALSE;
    }
    // Stored only after the window exists, so a failed creation leaves the member null and the
    // other methods see "no bar".
    m_pBar = pBar;
    pBar->SetOwner(this);
    pBar->SetTheme(CPatternShortcutBarBase::THEME_OFFICE2003);
    pBar->ShowActiveItemOnTop(FALSE);
    pBar->AllowFreeResize(FALSE);
    pBar->ShowExpandButton(TRUE);
    pBar->AllowCollapse(TRUE);
    pBar->SetSingleSelection(TRUE);
    pBar->AllowGripperResize(TRUE);
    pBar->GetToolTipContext()->SetStyle(xtpToolTipLuna);
    pBar->SetExpandedLinesCount(EXPANDED_LINES);
    CPatternDlg* pMain = FindMainWindow(this);
    if (pMain && pMain->GetSafeHwnd() && pBar->GetPaintManager())
        pBar->GetPaintManager()->RefreshMetrics();
    return TRUE;
}

void CPatternXtpListView::DestroyBar()
{
    // Both OnDestroy and the destructor come here; the pointer is cleared below, which makes the
    // second call harmless.
    if (!m_pBar)
        return;
    if (m_pBar->GetSafeHwnd())
        m_pBar->DestroyWindow();
    delete m_pBar;
    m_pBar = nullptr;
}

void CPatternXtpListView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized or empty view keeps the bar's last layout. The bar is also tested because a size
    // message can arrive while there is none.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_pBar || !m_pBar->GetSafeHwnd())
        return;
    CPatternDlg* pMain = FindMainWindow(this);
    HFONT hMainFont = pMain && pMain->GetSafeHwnd() ? (HFONT)pMain->SendMessage(WM_GETFONT) : nullptr;
    LOGFONTA mainFont = {};
    if (!hMainFont || !::GetObjectA(hMainFont, sizeof(mainFont), &mainFont))
        return;
    const LONG H = mainFont.lfHeight;
    CXTPShortcutBarPaintManager* pTheme = m_pBar->GetPaintManager();
    if (pTheme) {
        CFont* fonts[3] = {&pTheme->m_fntText, &pTheme->m_fntVerticalText, &pTheme->m_fntPaneCaption};
        // Brings the theme's three fonts to the main window's font height. The sign of lfHeight
        // only tells cell height from character height, so -12 and 12 count as equal here and such
        // a font is left alone.
        for (int i = 0; i < 3; ++i) {
            LOGFONTA lf = {};
            if (!fonts[i]->GetSafeHandle() || !fonts[i]->GetLogFont(&lf) || abs(lf.lfHeight) == abs(H))
                continue;
            lf.lfHeight = H;
            // The old font must be released first, because CreateFontIndirect attaches a new
            // handle to the same CFont object, to which the theme keeps its reference.
            fonts[i]->DeleteObject();
            fonts[i]->CreateFontIndirect(&lf);
            // Only the caption font decides how tall an item is. With a minimum of 0 the height is
            // that of a blank plus 4, so a blank 16 pixels high gives 20. The theme and the bar
            // both receive the value so that they agree.
            if (i == 2) {
                int height = CPtnXTPShortcutBarOfficeBaseTheme::MeasureItemHeight(fonts[i], 0);
                pTheme->m_nItemHeight = height;
                m_pBar->SetItemHeight(height);
            }
        }
    }
    m_pBar->MoveWindow(0, 0, cx, cy, TRUE);
}

void CPatternXtpListView::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children, so the panes and lists still have their
    // windows here and can be taken down in order.
    RemoveAllGroups();
    DestroyBar();
    CWnd::OnDestroy();
}

LRESULT CPatternXtpListView::OnGroupBarNotify(WPARAM wParam, LPARAM lParam)
{
    return SendNotify(WM_PTN_GROUPBAR_NOTIFY, wParam, lParam);
}

LRESULT CPatternXtpListView::SendNotify(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The call is synchronous: the page's answer goes back to the sender, and the page may already
    // have changed the groups when it returns. IsWindow covers a page whose window is gone.
    return m_hNotifyWnd && ::IsWindow(m_hNotifyWnd) ? ::SendMessageA(m_hNotifyWnd, message, wParam, lParam) : 0;
}

COLORREF CPatternXtpListView::GetListBkColor() const
{
    CPatternDlg* pMain = FindMainWindow(this);
    return pMain ? pMain->GetColorSetProxy()->GetColor(LIST_BACK_COLOR_INDEX) : RGB(255, 255, 255);
}

BOOL CPatternXtpListView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetListBkColor());
    // TRUE tells Windows that the background is done, so no class brush is painted over it.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Ids and panes

int CPatternXtpListView::TakeId()
{
    if (m_idPool.GetSize() == 0)
        return 0;
    // Taking from the front while ReturnId adds at the end delays reuse. When 33000 is taken and
    // given back, the pool starts at 33001 and 33000 waits behind the other free ids.
    int nID = m_idPool[0];
    m_idPool.RemoveAt(0);
    return nID;
}

void CPatternXtpListView::ReturnId(int nID)
{
    // Zero and negative values are dropped. Duplicates are not looked for, so each id must be
    // given back once only, or two groups could receive the same one.
    if (nID > 0)
        m_idPool.Add(nID);
}

CShortcutPaneListCtrl* CPatternXtpListView::GetPane(const CXTPShortcutBarItem* pItem) const
{
    // The pane is looked up through its window handle, so a client window of another class, or one
    // without a permanent object, answers null.
    return pItem ? DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, CWnd::FromHandlePermanent(pItem->GetClientWindow()->GetSafeHwnd()))
                 : nullptr;
}

CShortcutPaneListCtrl* CPatternXtpListView::MakeNodePane(const CBasePatNode* pNode, int nID)
{
    CShortcutPaneListCtrl* pPane = new CShortcutPaneListCtrl;
    COLORREF back = GetListBkColor();
    // On failure the id stays with the caller, who has to return it to the pool. After success it
    // belongs to the pane, and DestroyPane returns it.
    if (!pPane->CreateNodePane(m_pBar, pNode, nID, back, back)) {
        delete pPane;
        return nullptr;
    }
    return pPane;
}

CShortcutPaneListCtrl* CPatternXtpListView::MakeGroupPane(CString name, int nID, BOOL bSorted)
{
    CShortcutPaneListCtrl* pPane = new CShortcutPaneListCtrl;
    COLORREF back = GetListBkColor();
    if (!pPane->CreateGroupPane(m_pBar, name, nID, bSorted, back, back)) {
        delete pPane;
        return nullptr;
    }
    return pPane;
}

void CPatternXtpListView::DestroyPane(CShortcutPaneListCtrl* pPane)
{
    if (!pPane)
        return;
    // The id is read from the pane, so this must come before the delete. The lists then go while
    // the pane's window still stands.
    ReturnId(pPane->GetGroupId());
    pPane->DestroyLists();
    if (pPane->GetSafeHwnd())
        pPane->DestroyWindow();
    delete pPane;
}

void CPatternXtpListView::RemoveAllGroups()
{
    if (!m_pBar)
        return;
    std::vector<CShortcutPaneListCtrl*> panes;
    // The bar's last item is the expand item and has no group, so with four items only 0 to 2 are
    // visited. The panes are gathered first, which ends the walk over the items before anything is
    // destroyed.
    for (int i = 0; i + 1 < m_pBar->GetItemCount(); ++i)
        if (CShortcutPaneListCtrl* pPane = GetPane(m_pBar->GetItem(i)))
            panes.push_back(pPane);
    // All workers wind down together before each one is waited for.
    for (CShortcutPaneListCtrl* pPane : panes)
        if (CPatternListCtrl* pList = pPane->GetPatternList(0))
            pList->StopThumbnailThread(false);
    for (CShortcutPaneListCtrl* pPane : panes) {
        if (CPatternListCtrl* pList = pPane->GetPatternList(0)) {
            // The render windows are destroyed only after the worker has been waited for.
            pList->StopThumbnailThread(true);
            pList->DestroyRenderWnds();
        }
        // The bar items themselves stay behind, so a caller has to remove them or destroy the bar
        // next.
        DestroyPane(pPane);
    }
}

// ---------------------------------------------------------------------------
// Groups

BOOL CPatternXtpListView::LoadGroups(CPatDataMgr* mgr, BOOL bClear, CString)
{
    if (!mgr || !m_pBar)
        return FALSE;
    if (bClear) {
        // The order matters: the panes are reached through the items, so clearing the bar first
        // would leave no way to find them.
        RemoveAllGroups();
        m_pBar->RemoveAllItems();
    }
    CArray<CString, const CString&> names;
    mgr->GetGroupNames(names);
    CPatNodeMap groups = mgr->GetGroupMap();
    _tagPatNodeKey key = mgr->GetCurrentKey();
    BOOL selected = FALSE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        try {
            // The names give the display order and the map gives the nodes; a name without a node
            // is passed over.
            auto found = groups.find(names[i]);
            if (found == groups.end() || !found->second)
                continue;
            int nID = TakeId();
            if (!nID)
                return FALSE;
            CShortcutPaneListCtrl* pPane = MakeNodePane(found->second, nID);
            if (!pPane) {
                ReturnId(nID);
                break;
            }
            // Item and pane share one id, which later lets RemoveGroup remove the item by number
            // while the pane gives the same number back.
            CPatternShortcutBarItem* pItem = m_pBar->AddItem(nID, pPane);
            pItem->SetCaption(names[i]);
            if (names[i] == key.group) {
                m_pBar->SelectItem(pItem);
                selected = TRUE;
            }
        } catch (...) {
            // The next group is tried.
        }
    }
    // When no group matched the current key, the first name is used. It may have no item if it was
    // skipped above, and then the selection is left as it is.
    if (!selected && names.GetSize() > 0) {
        CXTPShortcutBarItem* pFirst = FindGroup(names[0]);
        if (pFirst && pFirst != m_pBar->GetSelectedItem())
            m_pBar->SelectItem(pFirst);
    }
    return TRUE;
}

BOOL CPatternXtpListView::AddGroup(CString name, BOOL bSelect, BOOL bSort)
{
    if (!m_pBar)
        return FALSE;
    int nID = TakeId();
    if (!nID)
        return FALSE;
    // The name is not compared with the captions already present, so a caller that wants unique
    // groups asks FindGroup beforehand.
    CShortcutPaneListCtrl* pPane = MakeGroupPane(name, nID, bSort);
    if (!pPane) {
        ReturnId(nID);
        return FALSE;
    }
    CPatternShortcutBarItem* pItem = m_pBar->AddItem(nID, pPane);
    pItem->SetCaption(name);
    if (bSelect)
        m_pBar->SelectItem(pItem);
    if (bSort)
        m_pBar->SortItem(pItem);
    return TRUE;
}

BOOL CPatternXtpListView::RemoveGroup(CString name)
{
    if (!m_pBar)
        return FALSE;
    CPatternShortcutBarItem* pItem = m_pBar->FindItemByCaption(name);
    if (!pItem)
        return FALSE;
    // The selection moves away before the pane is destroyed, preferring the next group. With three
    // groups, removing index 1 selects 2, removing index 2 selects 1, and a sole group has no
    // neighbour to select.
    if (pItem == m_pBar->GetSelectedItem()) {
        int index = m_pBar->IndexOf(pItem);
        int groups = m_pBar->GetItemCount() - 1;
        CXTPShortcutBarItem* pOther =
            index + 1 < groups ? m_pBar->GetItem(index + 1) : (index > 0 ? m_pBar->GetItem(index - 1) : nullptr);
        if (pOther)
            m_pBar->SelectItem(pOther);
    }
    // The page may have changed the bar while it heard of the selection.
    if (!m_pBar->IsOwnItem(pItem))
        return TRUE;
    // The id is read while the item still exists, because the removal goes by id. The pane goes
    // before the item, since only the item leads to it.
    int nID = (int)pItem->GetID();
    DestroyPane(GetPane(pItem));
    m_pBar->RemoveItem(nID);
    return TRUE;
}

BOOL CPatternXtpListView::RenameSelectedGroup(CString newName, BOOL bSort)
{
    CXTPShortcutBarItem* pItem = GetSelectedGroupItem();
    if (!pItem)
        return FALSE;
    // The caption is the key FindGroup searches by, so from here on the group answers to its new
    // name. The pane is told separately because it keeps the group's name too.
    pItem->SetCaption(newName);
    if (CShortcutPaneListCtrl* pPane = GetPane(pItem))
        pPane->RenameGroup(newName);
    if (bSort)
        m_pBar->SortItem(pItem);
    return TRUE;
}

BOOL CPatternXtpListView::SelectGroup(CString name)
{
    CXTPShortcutBarItem* pItem = FindGroup(name);
    if (!pItem)
        return FALSE;
    // A found item implies a bar, so the pointer needs no test of its own. A group that is already
    // selected counts as success.
    if (pItem != m_pBar->GetSelectedItem())
        m_pBar->SelectItem(pItem);
    return TRUE;
}

CXTPShortcutBarItem* CPatternXtpListView::FindGroup(CString name) const
{
    return m_pBar ? m_pBar->FindItemByCaption(name) : nullptr;
}

CXTPShortcutBarItem* CPatternXtpListView::GroupFromPoint(int x, int y) const
{
    CXTPShortcutBarItem* pItem = m_pBar ? m_pBar->HitTest(CPoint(x, y)) : nullptr;
    return pItem && !pItem->IsExpandButton() ? pItem : nullptr;
}

CXTPShortcutBarItem* CPatternXtpListView::GetSelectedGroupItem() const
{
    return m_pBar ? m_pBar->GetSelectedItem() : nullptr;
}

int CPatternXtpListView::GetGroupCount() const
{
    // The expand item is not a group: six bar items mean five groups.
    return m_pBar ? m_pBar->GetItemCount() - 1 : 0;
}

CPatternListCtrl* CPatternXtpListView::GetSelectedList() const
{
    // GetPane accepts null, so a missing bar or selection simply runs through to a null list.
    CShortcutPaneListCtrl* pPane = GetPane(GetSelectedGroupItem());
    return pPane ? pPane->GetPatternList(0) : nullptr;
}

CPatternListCtrl* CPatternXtpListView::GetGroupList(CString group) const
{
    CShortcutPaneListCtrl* pPane = GetPane(FindGroup(group));
    return pPane ? pPane->GetPatternList(0) : nullptr;
}

// ---------------------------------------------------------------------------
// Patterns

int CPatternXtpListView::AddPattern(CString name, CString group, CBitmap* thumbnail)
{
    CPatternListCtrl* pList = GetGroupList(group);
    return pList ? pList->AddPatternItem(name, thumbnail) : 0;
}

BOOL CPatternXtpListView::UpdatePatternThumbnail(CString name, CString group, CBitmap* thumbnail)
{
    // Works on the list of the named group, which need not be the selected one.
    CPatternListCtrl* pList = GetGroupList(group);
    if (!pList || !thumbnail)
        return FALSE;
    int item = pList->FindItem(name);
    int image = -1;
    CImageList* pImages = pList->GetImageList(LVSIL_NORMAL);
    // Each item refers to its picture by index, and that index must lie inside the image list
    // before a picture is replaced.
    if (item < 0 || !pList->GetItemImage(item, &image) || !pImages || image < 0 ||
        image >= pImages->GetImageCount())
        return FALSE;
    // The bitmap's pixels are copied into the image list, so the caller keeps the thumbnail.
    if (!::ImageList_Replace(pImages->GetSafeHandle(), image, (HBITMAP)thumbnail->GetSafeHandle(), nullptr))
        return FALSE;
    // The item's image index has not changed, so the list sees no reason to repaint; the one item
    // is redrawn by hand.
    pList->RedrawItems(item, item);
    return TRUE;
}

BOOL CPatternXtpListView::RenamePattern(CString oldName, CString newName, CString group)
{
    CPatternListCtrl* pList = GetGroupList(group);
    int item = pList ? pList->FindItem(oldName) : -1;
    if (item < 0)
        return FALSE;
    // The item's index travels as the third value of the reference.
    _tagPatternItemRef ref = {1, 0, item, 0};
    return pList->SetItemTextByRef(&ref, newName);
}

BOOL CPatternXtpListView::RemovePattern(CString name)
{
    // Searches the selected group only; a pattern of that name in another group is not touched.
    CPatternListCtrl* pList = GetSelectedList();
    int item = pList ? pList->FindItem(name) : -1;
    if (item < 0)
        return FALSE;
    _tagPatternItemRef ref = {1, 0, item, 0};
    return pList->DeleteItemByRef(&ref);
}

CString CPatternXtpListView::GetPatternName(const _tagPatternItemRef* ref) const
{
    CPatternListCtrl* pList = GetSelectedList();
    return pList ? pList->GetItemTextByRef(ref) : CString();
}

int CPatternXtpListView::ClearPatternSelection()
{
    if (CPatternListCtrl* pList = GetSelectedList())
        pList->ClearSelection();
    return 0;
}

BOOL CPatternXtpListView::BeginPatternRename(const _tagPatternItemRef* ref)
{
    CPatternListCtrl* pList = GetSelectedList();
    return pList ? pList->BeginRenameRef(ref) : FALSE;
}

CXTPShortcutBarItem* CPatternXtpListView::BeginGroupRenameAt(int x, int y)
{
    CXTPShortcutBarItem* pItem = GroupFromPoint(x, y);
    if (pItem)
        m_pBar->BeginRename(pItem);
    // The answer tells which group was hit, not whether the renaming began.
    return pItem;
}
