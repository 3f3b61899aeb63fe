/*
 * Shows a market's sub-markets and their members as a tree of check boxes with a select-all box,
 * and writes the ticked ones back into the market on OK. After filling, the state of each box is
 * recorded. A mouse click is handled before the tree toggles the box, while keyboard and other
 * changes are found afterwards by comparing the tree with that record. Both routes end in the same
 * step, which brings parent, members and select-all into line and renews the record. Without a
 * market the tree is not filled and OK is refused.
 */
#include "SubMarketListDlg.h"

#include <DpiUtil.h>

#include "PatConfigMarket.h"
#include "PatUtil.h"
#include "resource.h"

namespace {

// Posted to the dialog: the tree may have changed a box by itself.
const UINT WM_SYNC_TICKS = WM_APP + 1;

} // namespace

// A change may be reported both by TVN_ITEMCHANGED, where the headers define it, and by the posted
// WM_SYNC_TICKS. Whichever comes second finds the recorded state already equal and does nothing.
BEGIN_MESSAGE_MAP(CSubMarketListDlg, CDialog)
    ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
    ON_NOTIFY(NM_CLICK, IDC_TREE, OnTreeClick)
    ON_NOTIFY(TVN_KEYDOWN, IDC_TREE, OnTreeKeyDown)
#ifdef TVN_ITEMCHANGED
    ON_NOTIFY(TVN_ITEMCHANGED, IDC_TREE, OnTreeItemChanged)
#endif
    ON_MESSAGE(WM_SYNC_TICKS, OnSyncTicks)
END_MESSAGE_MAP()

CSubMarketListDlg::CSubMarketListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSubMarketListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_ALL, m_selectAll);
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CSubMarketListDlg::OnInitDialog()
{
    SetDialogDpiOff(m_hWnd, 1, 1);
    // The base call runs DoDataExchange, which attaches m_tree; before that FillTree would find no
    // window and return.
    CDialog::OnInitDialog();
    FillTree();
    ScrollToTicked();
    // Over the view that opened it (the search panel), kept on the screen.
    if (m_pParentWnd && m_pParentWnd->GetSafeHwnd())
        CenterWindow(m_pParentWnd);
    return TRUE;
}

void CSubMarketListDlg::FillTree()
{
    if (!m_pMarket || !m_tree.GetSafeHwnd())
        return;
    DWORD styles = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                   TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | TVS_INFOTIP | TVS_FULLROWSELECT |
                   TVS_NOHSCROLL;
    m_tree.ModifyStyle(0, styles);
    // Taken away and given again, so that the existing control makes its boxes.
    m_tree.ModifyStyle(TVS_CHECKBOXES, 0);
    m_tree.ModifyStyle(0, TVS_CHECKBOXES);
    m_tree.DeleteAllItems();

    m_pMarket->BuildSubMarketMaps();
    // Parent ticks come from this list, stored by the last accepted OK, while member ticks come
    // from m_strInitialValues.
    m_strTickedList = m_pMarket->m_strTickedSubMarkets;

    // No initial values means no restriction, so everything starts ticked.
    const BOOL tickAll = m_strInitialValues.IsEmpty();
    CStringArray chosen;
    if (!tickAll)
        CPatUtil::SplitString(m_strInitialValues, ";", chosen);
    if (tickAll)
        m_selectAll.SetCheck(BST_CHECKED);

    // An entry "A" with "X,Y" becomes a parent A with two members; an entry with an empty name
    // puts its codes directly at the root.
    for (const auto& entry : m_pMarket->m_mapMemberCodes) {
        const CString& name = entry.first;
        HTREEITEM hTop = TVI_ROOT;
        if (!name.IsEmpty()) {
            hTop = m_tree.InsertItem(name);
            m_tree.SetCheck(hTop, tickAll || CPatConfigMarket::ContainsName(m_strTickedList, name));
        }
        CStringArray codes;
        CPatUtil::SplitString(entry.second, ",", codes);
        for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
            HTREEITEM hItem = m_tree.InsertItem(codes[i], hTop);
            BOOL ticked = tickAll;
            if (!ticked) {
                // The initial values hold what the market's lookup returns for a member, not the
                // code shown in the tree, so the code is translated before comparing.
                CString value = m_pMarket->LookupSubMarketMember(name, codes[i]);
                for (INT_PTR j = 0; j < chosen.GetSize() && !ticked; ++j)
                    ticked = value == chosen[j];
            }
            m_tree.SetCheck(hItem, ticked);
        }
        if (hTop != TVI_ROOT)
            m_tree.Expand(hTop, TVE_EXPAND);
    }
    if (AllTopLevelTicked(nullptr, FALSE))
        m_selectAll.SetCheck(BST_CHECKED);
    // From here on, SyncChangedTicks measures changes against this state.
    RememberTicks();
}

void CSubMarketListDlg::ScrollToTicked()
{
    HTREEITEM hFirst = m_tree.GetRootItem();
    if (!hFirst)
        return;
    // The first root item decides the shape: with members, each parent is tested before its own
    // members; without, only the root items are. With nothing ticked the tree is not scrolled.
    if (m_tree.ItemHasChildren(hFirst)) {
        for (HTREEITEM hTop = hFirst; hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
            if (IsTicked(hTop)) {
                m_tree.EnsureVisible(hTop);
                return;
            }
            for (HTREEITEM hChild = m_tree.GetChildItem(hTop); hChild; hChild = m_tree.GetNextSiblingItem(hChild)) {
                if (IsTicked(hChild)) {
                    m_tree.EnsureVisible(hChild);
                    return;
                }
            }
        }
        return;
    }
    for (HTREEITEM hTop = hFirst; hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        if (IsTicked(hTop)) {
            m_tree.EnsureVisible(hTop);
            return;
        }
    }
}

// During a click the tree still shows the old state of the clicked box, so clickedState stands in
// for it. Passing nullptr reads all boxes from the tree. Members are not looked at, and an empty
// tree answers TRUE.
BOOL CSubMarketListDlg::AllTopLevelTicked(HTREEITEM hClicked, BOOL clickedState) const
{
    for (HTREEITEM hTop = m_tree.GetRootItem(); hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        BOOL ticked = hTop == hClicked ? clickedState : IsTicked(hTop);
        if (!ticked)
            return FALSE;
    }
    return TRUE;
}

void CSubMarketListDlg::OnTreeClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The notification carries no position, so the cursor is used to find the item, and only a hit
    // on its check box counts.
    CPoint pt;
    ::GetCursorPos(&pt);
    m_tree.ScreenToClient(&pt);
    UINT flags = 0;
    HTREEITEM hItem = m_tree.HitTest(pt, &flags);
    if (!hItem || !(flags & TVHT_ONITEMSTATEICON))
        return;
    OnStateIconClick(hItem);
}

void CSubMarketListDlg::OnStateIconClick(HTREEITEM hItem)
{
    m_tree.SelectItem(hItem);
    const BOOL newState = !IsTicked(hItem);
    // ApplyTick records the clicked box while it still has its old state, so the new state must be
    // entered after this call; otherwise the tree's own toggle would look like a fresh change.
    ApplyTick(hItem, newState);
    // The tree toggles the box itself after this: that is no change of its own.
    m_knownTicks[hItem] = newState;
}

// Carries newState over to the related boxes but never sets hItem's own box, so it works whether
// the tree has toggled that box already or is about to.
void CSubMarketListDlg::ApplyTick(HTREEITEM hItem, BOOL newState)
{
    // Setting a box can send TVN_ITEMCHANGED at once; the flag keeps SyncChangedTicks from
    // re-entering halfway through.
    m_bApplying = TRUE;
    if (!newState)
        m_selectAll.SetCheck(BST_UNCHECKED);
    if (HTREEITEM hChild = m_tree.GetChildItem(hItem)) {
        for (; hChild; hChild = m_tree.GetNextSiblingItem(hChild))
            m_tree.SetCheck(hChild, newState);
    } else if (HTREEITEM hParent = m_tree.GetParentItem(hItem)) {
        if (!newState) {
            m_tree.SetCheck(hParent, FALSE);
        } else {
            // A parent is ticked only when all its members are: with X ticked and Y just being
            // ticked, A becomes ticked; unticking either one clears A.
            BOOL others = TRUE;
            for (HTREEITEM h = m_tree.GetChildItem(hParent); h && others; h = m_tree.GetNextSiblingItem(h))
                others = h == hItem || IsTicked(h);
            if (others)
                m_tree.SetCheck(hParent, TRUE);
        }
    }
    HTREEITEM hTop = hItem;
    while (HTREEITEM hUp = m_tree.GetParentItem(hTop))
        hTop = hUp;
    // If a member was changed, its parent's box has already been set above and can be read from
    // the tree.
    BOOL topState = hTop == hItem ? newState : IsTicked(hTop);
    m_selectAll.SetCheck(AllTopLevelTicked(hTop, topState) ? BST_CHECKED : BST_UNCHECKED);
    m_bApplying = FALSE;
    RememberTicks();
}

void CSubMarketListDlg::RememberTicks()
{
    m_knownTicks.clear();
    for (HTREEITEM hTop = m_tree.GetRootItem(); hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        m_knownTicks[hTop] = IsTicked(hTop);
        for (HTREEITEM hChild = m_tree.GetChildItem(hTop); hChild; hChild = m_tree.GetNextSiblingItem(hChild))
            m_knownTicks[hChild] = IsTicked(hChild);
    }
}

void CSubMarketListDlg::SyncChangedTicks()
{
    if (m_bApplying || !m_tree.GetSafeHwnd())
        return;
    // Sub-markets first, so that a member changed with its sub-market is
    // taken as the sub-market's change.
    for (HTREEITEM hTop = m_tree.GetRootItem(); hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        auto known = m_knownTicks.find(hTop);
        if (known != m_knownTicks.end() && known->second != IsTicked(hTop)) {
            // ApplyTick rebuilds m_knownTicks, so the iterator is invalid afterwards; each item is
            // therefore looked up afresh.
            ApplyTick(hTop, IsTicked(hTop));
            continue;
        }
        for (HTREEITEM hChild = m_tree.GetChildItem(hTop); hChild; hChild = m_tree.GetNextSiblingItem(hChild)) {
            auto child = m_knownTicks.find(hChild);
            if (child != m_knownTicks.end() && child->second != IsTicked(hChild))
                ApplyTick(hChild, IsTicked(hChild));
        }
    }
}

void CSubMarketListDlg::OnTreeKeyDown(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The tree changes the box after this notification.
    PostMessage(WM_SYNC_TICKS);
}

void CSubMarketListDlg::OnTreeItemChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    SyncChangedTicks();
}

LRESULT CSubMarketListDlg::OnSyncTicks(WPARAM, LPARAM)
{
    SyncChangedTicks();
    return 0;
}

void CSubMarketListDlg::OnSelectAll()
{
    BOOL state = m_selectAll.GetCheck() == BST_CHECKED;
    // Both levels are set directly, with the sync held off until the record is renewed below.
    m_bApplying = TRUE;
    for (HTREEITEM hTop = m_tree.GetRootItem(); hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        m_tree.SetCheck(hTop, state);
        for (HTREEITEM hChild = m_tree.GetChildItem(hTop); hChild; hChild = m_tree.GetNextSiblingItem(hChild))
            m_tree.SetCheck(hChild, state);
    }
    m_bApplying = FALSE;
    RememberTicks();
}

// Returns TRUE if at least one box is ticked. With A, X and Y ticked, and B unticked but its
// member P ticked, the ticked list is "A" and the group receives A with "X,Y" and B with "P".
BOOL CSubMarketListDlg::BuildSelectionFromTree()
{
    if (!m_pMarket)
        return FALSE;
    m_pMarket->m_strGroup.Empty();
    m_strTickedList.Empty();
    BOOL counted = FALSE;
    for (HTREEITEM hTop = m_tree.GetRootItem(); hTop; hTop = m_tree.GetNextSiblingItem(hTop)) {
        CString text = m_tree.GetItemText(hTop);
        HTREEITEM hChild = m_tree.GetChildItem(hTop);
        if (IsTicked(hTop)) {
            counted = TRUE;
            if (hChild) {
                if (!m_strTickedList.IsEmpty())
                    m_strTickedList += ",";
                m_strTickedList += text;
            } else {
                m_pMarket->AppendGroupNames(CString(), text);
            }
        }
        CString codes;
        for (; hChild; hChild = m_tree.GetNextSiblingItem(hChild)) {
            if (!IsTicked(hChild))
                continue;
            counted = TRUE;
            if (!codes.IsEmpty())
                codes += ",";
            codes += m_tree.GetItemText(hChild);
        }
        m_pMarket->AppendGroupNames(text, codes);
        m_pMarket->m_strTickedSubMarkets = m_strTickedList;
    }
    return counted;
}

void CSubMarketListDlg::OnOK()
{
    // A key press may have changed a box whose posted sync has not run yet; it is applied here so
    // that parents and members agree before they are read.
    SyncChangedTicks();
    if (BuildSelectionFromTree()) {
        CDialog::OnOK();
        return;
    }
    // CDialog::OnOK is not reached, so the picker stays open for another choice.
    CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_NOTHING_TICKED, 48);
}

// Returning TRUE drops the key before it is translated, so no character message reaches the tree's
// search by typed letter.
BOOL CSubMarketListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The letter keys C and K do nothing in the picker.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 67 || pMsg->wParam == 75))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
