/*
 * Shows a library's groups as shortcut-bar items, each with its own list of pattern names, and
 * passes the user's clicks, selections and renames on to the page. LoadGroups or AddGroup makes an
 * item with its list through NewGroupItem and copies in the names from the data manager. List
 * events become small item references and go through Notify to SendNotify, as the bar's events do
 * through OnBarNotify, so the page's answer comes back synchronously. The calls that change groups
 * or patterns here touch only the display, not the manager's data. Window ids come from a shared
 * pool and return to it when an item is destroyed.
 */
#include "PatternGroupNavigator.h"

#include <algorithm>

#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternMessages.h"

IMPLEMENT_DYNAMIC(CNavigatorPatternList, CListCtrl)
IMPLEMENT_DYNAMIC(CPatternGroupNavigator, CWnd)

namespace {
// The fields are selected, multiple, index and column; -1 marks a row or column that does not
// apply.
const _tagPatternItemRef kNoItem = {0, 0, -1, -1};

// The bar with its items kept in caption order on demand.
class CNavigatorBar : public CXTPShortcutBar {
public:
    // Takes the item out and puts it back before the first caption that is greater without regard
    // to case. This yields an ordered bar only if the other items are already in order. With
    // "Alpha", "delta" and "Zeta" present, "Beta" goes in front of "delta".
    void SortItem(CXTPShortcutBarItem* item)
    {
        auto it = std::find(m_arrItems.begin(), m_arrItems.end(), item);
        if (it == m_arrItems.end())
            return;
        // Erased before the search so that the item is not compared with itself and the insert
        // position is taken from the shortened array.
        m_arrItems.erase(it);
        auto at = std::find_if(m_arrItems.begin(), m_arrItems.end(), [&](CXTPShortcutBarItem* other) {
            return other->GetCaption().CompareNoCase(item->GetCaption()) > 0;
        });
        m_arrItems.insert(at, item);
        RecalcLayout();
    }
};
} // namespace

// ---------------------------------------------------------------------------
// A group's list

BEGIN_MESSAGE_MAP(CNavigatorPatternList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

int CNavigatorPatternList::AddPatternItem(CString name, CBitmap*)
{
    if (!m_hWnd)
        return 0;
    int at = GetItemCount();
    // A sorted list inserts before the first greater name, so a name equal to an existing one goes
    // after it; "b" between "A" and "C" gets index 1. An unsorted list appends.
    if (m_bSorted) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (GetItemText(i, 0).CompareNoCase(name) > 0) {
                at = i;
                break;
            }
        }
    }
    return InsertItem(at, name);
}

int CNavigatorPatternList::FindItem(CString name) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemText(i, 0).CompareNoCase(name) == 0)
            return i;
    return -1;
}

CString CNavigatorPatternList::GetItemTextByRef(const _tagPatternItemRef* ref) const
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return CString();
    // A reference with column -1 reads the first column.
    return GetItemText(ref->index, std::max(ref->column, 0));
}

// Replaces the row by deleting it and adding the new text, so that a sorted list stays in order.
// Renaming row 0 of A, B, C to "D" leaves B, C, D with the row at index 2, so the index in the
// reference no longer fits afterwards.
BOOL CNavigatorPatternList::SetItemTextByRef(const _tagPatternItemRef* ref, CString text)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    // Read before the delete, since the selected state is lost with the old row.
    BOOL selected = GetItemState(ref->index, LVIS_SELECTED) != 0;
    DeleteItem(ref->index);
    int at = AddPatternItem(text, nullptr);
    if (selected)
        SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
}

BOOL CNavigatorPatternList::DeleteItemByRef(const _tagPatternItemRef* ref)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    return DeleteItem(ref->index);
}

std::vector<CString> CNavigatorPatternList::GetSelectedNames() const
{
    std::vector<CString> names;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        names.push_back(GetItemText(i, 0));
    return names;
}

// Empty unless the current manager is in user mode. Names without a stored path are skipped, so
// the result can be shorter than the selection and must not be matched to it by position.
std::vector<CString> CNavigatorPatternList::GetSelectedPatternFiles() const
{
    std::vector<CString> files;
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr || mgr->GetMode() != PATTERN_MODE_USER)
        return files;
    for (const CString& name : GetSelectedNames()) {
        CString path = CPatUtil::GetPatternFilePath(name, m_strGroup, mgr);
        if (!path.IsEmpty())
            files.push_back(path);
    }
    return files;
}

// Rows are cleared one at a time and OnItemChanged reports each step. With rows 1, 2 and 3
// selected, the page hears of several, then of row 3 alone, then of none.
void CNavigatorPatternList::ClearSelection()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, 0, (UINT)-1);
    // OnItemChanged has normally reset the index by now; this reports the empty selection when the
    // last reported row left no such change behind.
    if (m_nReportedSel != -1) {
        m_nReportedSel = -1;
        _tagPatternItemRef ref = kNoItem;
        Notify(PTN_LN_SELCHANGED, (LPARAM)&ref);
    }
}

BOOL CNavigatorPatternList::BeginRenameRef(const _tagPatternItemRef* ref)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    return ::SendMessageA(m_hWnd, LVM_EDITLABELA, ref->index, 0) != 0;
}

// Several selected rows give no index, so a reader must check multiple before using the reference
// to address a row.
_tagPatternItemRef CNavigatorPatternList::SelectionRef() const
{
    int count = GetSelectedCount();
    if (count == 0)
        return kNoItem;
    if (count > 1)
        return {1, 1, -1, -1};
    return {1, 0, GetNextItem(-1, LVNI_SELECTED), 0};
}

// The data often points to a local of the calling handler, so the receiver must copy what it wants
// to keep after the call returns.
LRESULT CNavigatorPatternList::Notify(UINT code, LPARAM lParam)
{
    return m_pView ? m_pView->SendNotify(WM_PTN_LIST_NOTIFY, code, lParam) : 0;
}

void CNavigatorPatternList::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLISTVIEW* nm = (const NMLISTVIEW*)pNMHDR;
    // Focus and other state changes arrive here too; only a flip of the selected bit goes on.
    if (!(nm->uChanged & LVIF_STATE) || ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED) == 0)
        return;
    _tagPatternItemRef ref = SelectionRef();
    // A lone selection is reported once per row, while none or several reset the remembered index.
    // If row 2 is cleared before row 5 is set, the page gets the empty reference and then {1, 0,
    // 5, 0}.
    if (ref.selected && !ref.multiple) {
        if (ref.index == m_nReportedSel)
            return;
        m_nReportedSel = ref.index;
    } else {
        m_nReportedSel = -1;
    }
    Notify(PTN_LN_SELCHANGED, (LPARAM)&ref);
}

void CNavigatorPatternList::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    int item = ((const NMITEMACTIVATE*)pNMHDR)->iItem;
    if (item < 0)
        return;
    _tagPatternItemRef ref = {1, 0, item, 0};
    Notify(PTN_LN_DBLCLK, (LPARAM)&ref);
}

void CNavigatorPatternList::OnRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    int item = ((const NMITEMACTIVATE*)pNMHDR)->iItem;
    _tagPatternItemRef ref = kNoItem;
    // Unlike SelectionRef, this keeps the clicked row even when several are selected. A click on
    // empty space still reaches the page, with the empty reference.
    if (item >= 0)
        ref = {1, GetSelectedCount() > 1 ? 1 : 0, item, 0};
    Notify(PTN_LN_CONTEXTMENU, (LPARAM)&ref);
}

// The result stays FALSE so that the control does not write the label itself; the text is changed
// here, after the page has answered.
void CNavigatorPatternList::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLVDISPINFOA* nm = (const NMLVDISPINFOA*)pNMHDR;
    *pResult = FALSE;
    // A null text means the edit was cancelled.
    if (!nm->item.pszText)
        return;
    CString text(nm->item.pszText);
    text.Trim();
    LRESULT answer = Notify(PTN_LN_ENDRENAME, (LPARAM)(LPCSTR)text);
    // With -1 or 1 the page leaves the old label in place; other answers, including 0 when no page
    // listens, let the new text in.
    if (answer == -1 || answer == 1)
        return;
    _tagPatternItemRef ref = {1, 0, nm->item.iItem, 0};
    SetItemTextByRef(&ref, text);
}

// ---------------------------------------------------------------------------
// The navigator

BEGIN_MESSAGE_MAP(CPatternGroupNavigator, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(XTPWM_SHORTCUTBAR_NOTIFY, OnBarNotify)
END_MESSAGE_MAP()

CPatternGroupNavigator::CPatternGroupNavigator(BOOL userPage) : m_bUserPage(userPage)
{
    // Ids 33000 to 33999, so at most 1000 groups can be shown at once.
    for (int i = 0; i < ITEM_ID_COUNT; ++i)
        m_idPool.push_back(FIRST_ITEM_ID + i);
}

CPatternGroupNavigator::~CPatternGroupNavigator()
{
    delete m_pBar;
}

int CPatternGroupNavigator::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pBar = new CNavigatorBar;
    if (!m_pBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_BAR)) {
        delete m_pBar;
        m_pBar = nullptr;
        return -1;
    }
    // The bar sends its notifications to its owner, which brings them to OnBarNotify.
    m_pBar->SetOwner(this);
    m_pBar->SetTheme(xtpShortcutThemeOffice2003);
    m_pBar->ShowExpandButton(TRUE);
    m_pBar->AllowCollapse(TRUE);
    m_pBar->SetSingleSelection(TRUE);
    m_pBar->SetExpandedLinesCount(5);
    return 0;
}

void CPatternGroupNavigator::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come while there is no bar, before it is made or after it is gone.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_pBar && m_pBar->GetSafeHwnd())
        m_pBar->MoveWindow(0, 0, cx, cy, TRUE);
}

void CPatternGroupNavigator::OnDestroy()
{
    // The lists must go while the bar still exists, because removing an item needs it. The pointer
    // is cleared below so that the destructor does not delete the bar twice.
    RemoveAllGroups();
    if (m_pBar) {
        if (m_pBar->GetSafeHwnd())
            m_pBar->DestroyWindow();
        delete m_pBar;
        m_pBar = nullptr;
    }
    CWnd::OnDestroy();
}

LRESULT CPatternGroupNavigator::OnBarNotify(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case XTP_SBN_SELECTION_CHANGING: return SendNotify(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_SELCHANGING, lParam);
    case XTP_SBN_SELECTION_CHANGED: return SendNotify(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_SELCHANGED, lParam);
    case XTP_SBN_RCLICK: return SendNotify(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_RBUTTONDOWN, lParam);
    default: return 0;
    }
}

LRESULT CPatternGroupNavigator::SendNotify(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is not owned and its window may already be gone, hence the check. A 0 can
    // therefore mean either no listener or the page's own answer.
    return m_hNotifyWnd && ::IsWindow(m_hNotifyWnd) ? ::SendMessageA(m_hNotifyWnd, message, wParam, lParam) : 0;
}

CNavigatorPatternList* CPatternGroupNavigator::ListOf(const CXTPShortcutBarItem* item) const
{
    return item ? DYNAMIC_DOWNCAST(CNavigatorPatternList, item->GetClientWindow()) : nullptr;
}

CXTPShortcutBarItem* CPatternGroupNavigator::NewGroupItem(const CString& name, BOOL sorted)
{
    if (!m_pBar || m_idPool.empty())
        return nullptr;
    int id = m_idPool.front();
    CNavigatorPatternList* list = new CNavigatorPatternList(this, name, sorted);
    // Label editing is enabled for user pages only, so renaming a pattern in place depends on this
    // style.
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | LVS_LIST | LVS_SHOWSELALWAYS | (m_bUserPage ? LVS_EDITLABELS : 0);
    if (!list->Create(style, CRect(0, 0, 0, 0), m_pBar, id)) {
        delete list;
        return nullptr;
    }
    // The id leaves the pool only once the list window exists; a failed creation keeps it
    // available.
    m_idPool.erase(m_idPool.begin());
    CXTPShortcutBarItem* item = m_pBar->AddItem(id, list);
    item->SetCaption(name);
    return item;
}

void CPatternGroupNavigator::FillList(CNavigatorPatternList* list, CPatDataMgr* mgr, const CString& group)
{
    CBasePatNode* node = mgr ? mgr->FindGroup(group) : nullptr;
    if (!list || !node)
        return;
    CArray<CString, const CString&> names;
    node->GetChildNames(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (CBasePatNode* child = node->FindChild(names[i]))
            list->AddPatternItem(child->GetName(), nullptr);
}

// The item is detached from the bar before its list window is destroyed, so the bar does not keep
// a client that is gone. The list object was made with new in NewGroupItem and is freed here. The
// id goes to the back of the pool and is reused last.
void CPatternGroupNavigator::DestroyGroupItem(CXTPShortcutBarItem* item)
{
    int id = (int)item->GetID();
    CWnd* list = item->GetClientWindow();
    m_pBar->RemoveItem(id);
    if (list) {
        list->DestroyWindow();
        delete list;
    }
    if (id > 0)
        m_idPool.push_back(id);
}

void CPatternGroupNavigator::RemoveAllGroups()
{
    if (!m_pBar)
        return;
    while (m_pBar->GetItemCount() > 0)
        DestroyGroupItem(m_pBar->GetItem(0));
}

void CPatternGroupNavigator::SortItem(CXTPShortcutBarItem* item)
{
    // The cast holds because OnCreate makes the bar as a CNavigatorBar; another bar type there
    // would break it.
    static_cast<CNavigatorBar*>(m_pBar)->SortItem(item);
}

BOOL CPatternGroupNavigator::LoadGroups(CPatDataMgr* mgr, BOOL clear, CString)
{
    if (!m_pBar || !mgr)
        return FALSE;
    if (clear)
        RemoveAllGroups();
    CArray<CString, const CString&> names;
    mgr->GetGroupNames(names);
    CPatNodeMap map = mgr->GetGroupMap();
    _tagPatNodeKey key = mgr->GetCurrentKey();
    BOOL selected = FALSE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        auto it = map.find(names[i]);
        // A name without a node in the map gets no item.
        if (it == map.end() || !it->second)
            continue;
        if (m_idPool.empty())
            return FALSE;
        CBasePatNode* node = it->second;
        int level = node->GetLevel();
        // Groups at the two XML levels keep the order the manager gives; the lists of other groups
        // are sorted by name.
        CXTPShortcutBarItem* item =
            NewGroupItem(names[i], level != PATNODE_GROUP_XML && level != PATNODE_PATTERN_XML);
        if (!item)
            break;
        FillList(ListOf(item), mgr, node->GetName());
        if (names[i] == key.group) {
            m_pBar->SelectItem(item);
            selected = TRUE;
        }
    }
    // Falls back to the first group when the current key's group was not among those shown.
    if (!selected && names.GetSize() > 0) {
        CXTPShortcutBarItem* first = FindGroup(names[0]);
        if (first && m_pBar->GetSelectedItem() != first)
            m_pBar->SelectItem(first);
    }
    return TRUE;
}

BOOL CPatternGroupNavigator::AddGroup(CString name, BOOL select, BOOL sort)
{
    // The sort flag does two things: it keeps the new list in name order and places the group by
    // caption.
    CXTPShortcutBarItem* item = NewGroupItem(name, sort);
    if (!item)
        return FALSE;
    FillList(ListOf(item), GetCurrentPatDataMgr(), name);
    if (select)
        m_pBar->SelectItem(item);
    if (sort)
        SortItem(item);
    return TRUE;
}

BOOL CPatternGroupNavigator::RemoveGroup(CString name)
{
    CXTPShortcutBarItem* item = FindGroup(name);
    if (!item)
        return FALSE;
    if (m_pBar->GetSelectedItem() == item) {
        int count = m_pBar->GetItemCount();
        for (int i = 0; i < count; ++i) {
            if (m_pBar->GetItem(i) != item)
                continue;
            // Prefers the following group, then the previous one. Of three groups, removing index
            // 1 selects index 2, removing index 2 selects index 1; a single group has no
            // successor.
            CXTPShortcutBarItem* next = i + 1 < count ? m_pBar->GetItem(i + 1) : (i > 0 ? m_pBar->GetItem(i - 1) : nullptr);
            if (next)
                m_pBar->SelectItem(next);
            break;
        }
    }
    DestroyGroupItem(item);
    return TRUE;
}

BOOL CPatternGroupNavigator::RenameSelectedGroup(CString newName, BOOL sort)
{
    CXTPShortcutBarItem* item = GetSelectedGroupItem();
    if (!item)
        return FALSE;
    item->SetCaption(newName);
    // The list builds pattern file paths from its own group name, so it must follow the caption.
    if (CNavigatorPatternList* list = ListOf(item))
        list->SetGroupName(newName);
    if (sort)
        SortItem(item);
    return TRUE;
}

BOOL CPatternGroupNavigator::SelectGroup(CString name)
{
    CXTPShortcutBarItem* item = FindGroup(name);
    if (!item)
        return FALSE;
    if (m_pBar->GetSelectedItem() != item)
        m_pBar->SelectItem(item);
    return TRUE;
}

CXTPShortcutBarItem* CPatternGroupNavigator::FindGroup(CString name) const
{
    if (!m_pBar)
        return nullptr;
    for (int i = 0; i < m_pBar->GetItemCount(); ++i)
        if (m_pBar->GetItem(i)->GetCaption() == name)
            return m_pBar->GetItem(i);
    return nullptr;
}

CXTPShortcutBarItem* CPatternGroupNavigator::GroupFromPoint(int x, int y) const
{
    if (!m_pBar)
        return nullptr;
    CXTPShortcutBarItem* item = m_pBar->HitTest(CPoint(x, y));
    // The bar's expand button is also hit as an item but stands for no group.
    return item && !item->IsExpandButton() ? item : nullptr;
}

CXTPShortcutBarItem* CPatternGroupNavigator::GetSelectedGroupItem() const
{
    return m_pBar ? m_pBar->GetSelectedItem() : nullptr;
}

int CPatternGroupNavigator::GetGroupCount() const
{
    return m_pBar ? m_pBar->GetItemCount() : 0;
}

CNavigatorPatternList* CPatternGroupNavigator::GetSelectedList() const
{
    return ListOf(GetSelectedGroupItem());
}

CNavigatorPatternList* CPatternGroupNavigator::GetGroupList(CString group) const
{
    return ListOf(FindGroup(group));
}

int CPatternGroupNavigator::AddPattern(CString name, CString group, CBitmap* thumbnail)
{
    CNavigatorPatternList* list = GetGroupList(group);
    return list ? list->AddPatternItem(name, thumbnail) : 0;
}

BOOL CPatternGroupNavigator::UpdatePatternThumbnail(CString name, CString group, CBitmap*)
{
    CNavigatorPatternList* list = GetGroupList(group);
    // Nothing is drawn or stored; the result only tells whether the group lists the pattern.
    return list && list->FindItem(name) >= 0;
}

BOOL CPatternGroupNavigator::RenamePattern(CString oldName, CString newName, CString group)
{
    CNavigatorPatternList* list = GetGroupList(group);
    int index = list ? list->FindItem(oldName) : -1;
    if (index < 0)
        return FALSE;
    _tagPatternItemRef ref = {1, 0, index, 0};
    return list->SetItemTextByRef(&ref, newName);
}

BOOL CPatternGroupNavigator::RemovePattern(CString name)
{
    CNavigatorPatternList* list = GetSelectedList();
    int index = list ? list->FindItem(name) : -1;
    if (index < 0)
        return FALSE;
    _tagPatternItemRef ref = {1, 0, index, 0};
    return list->DeleteItemByRef(&ref);
}

CString CPatternGroupNavigator::GetPatternName(const _tagPatternItemRef* ref) const
{
    CNavigatorPatternList* list = GetSelectedList();
    return list ? list->GetItemTextByRef(ref) : CString();
}

int CPatternGroupNavigator::ClearPatternSelection()
{
    if (CNavigatorPatternList* list = GetSelectedList())
        list->ClearSelection();
    return 0;
}

BOOL CPatternGroupNavigator::BeginPatternRename(const _tagPatternItemRef* ref)
{
    CNavigatorPatternList* list = GetSelectedList();
    return list && list->BeginRenameRef(ref);
}

CXTPShortcutBarItem* CPatternGroupNavigator::BeginGroupRenameAt(int x, int y)
{
    // Starts no edit itself; it returns the group to be renamed, or null when the point is on
    // none.
    return GroupFromPoint(x, y);
}
