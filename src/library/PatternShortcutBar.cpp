/*
 * Implements a shortcut bar that stacks its groups as lines around one client window, and a
 * derived bar that adds renaming in place and drops of pattern files onto groups. Both rest on
 * m_items, whose last entry is the expand item; loops that stop one short leave it out. Changes to
 * items, size or theme go through RecalcLayout, which gives visible items a rectangle or folds
 * them, and hit testing, drawing and tooltips read that result. Clicks, the popup of folded groups
 * and drops meet in SelectItem, which asks the owner before it switches clients. Layout needs a
 * window and a paint manager, so SetTheme has to run.
 */
#include "PatternShortcutBar.h"

#include <XTPMouseManager.h>
#include <XTPResourceManager.h>
#include <XTPShortcutBarPane.h>

#include "DCHandler.h"
#include "PatternMessages.h"
#include "PtnPopupBar.h"
#include "PtnShortcutBarThemes.h"
#include "resource.h"

#include <algorithm>
#include <string.h>

IMPLEMENT_DYNAMIC(CPatternShortcutBarItem, CXTPShortcutBarItem)
IMPLEMENT_DYNAMIC(CPatternShortcutBarBase, CXTPShortcutBar)

namespace {

// One layout at a time in the module: a layout that moves windows must not
// start another one.
BOOL g_bInLayout = FALSE;

} // namespace

CPatternShortcutBarItem::CPatternShortcutBarItem(CPatternShortcutBarBase* pBar, UINT nID, CWnd* pClient)
    : CXTPShortcutBarItem(pBar, nID, pClient)
{
}

CPatternShortcutBarItem::CPatternShortcutBarItem(CPatternShortcutBarBase* pBar) : CXTPShortcutBarItem(pBar)
{
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPatternShortcutBarBase, CXTPShortcutBar)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_XTP_EXECUTE(FOLDED_ITEM_COMMAND, OnFoldedItemExecute)
END_MESSAGE_MAP()

CPatternShortcutBarBase::CPatternShortcutBarBase()
{
    // The expand item goes in first and stays last until the destructor, so m_items is not empty
    // in between and end() - 1 is a valid place to insert a group.
    m_items.push_back(new CPatternShortcutBarItem(this));
}

CPatternShortcutBarBase::~CPatternShortcutBarBase()
{
    // The window ends while this part still answers its messages.
    if (m_hWnd)
        DestroyWindow();
    // Destroying the window can still run handlers that read these pointers and the items, so both
    // are let go only afterwards.
    m_pHot = m_pSelected = m_pPressed = nullptr;
    for (CPatternShortcutBarItem* p : m_items)
        p->InternalRelease();
    m_items.clear();
}

int CPatternShortcutBarBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPShortcutBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString caption;
    // The program's own text is preferred; the toolkit's resource string stands in when it is
    // missing or empty.
    if (!caption.LoadString(IDS_PTN_GROUPBAR_EXPAND) || caption.IsEmpty())
        XTPResourceManager()->LoadString(&caption, XTP_IDS_SHORTCUT_EXPAND);
    GetExpandItem()->SetCaption(caption);
    GetExpandItem()->SetTooltip(caption);
    // Without a paint manager this returns at once; SetTheme then lays out the bar when it is
    // called on the existing window.
    RecalcLayout();
    return 0;
}

// ---------------------------------------------------------------------------
// Items

CPatternShortcutBarItem* CPatternShortcutBarBase::AddItem(int nID, CWnd* pClient)
{
    // The bar holds the reference that new creates and gives it up in ReleaseItem, RemoveAllItems
    // or the destructor; the returned pointer is only borrowed.
    CPatternShortcutBarItem* pItem = new CPatternShortcutBarItem(this, (UINT)nID, pClient);
    m_items.insert(m_items.end() - 1, pItem);
    RecalcLayout();
    return pItem;
}

// Drops the bar's reference to an item the caller has already taken out of m_items. If it was the
// selected one, the bar must also forget the client handle, or RecalcLayout would go on moving a
// window that belongs to no group.
void CPatternShortcutBarBase::ReleaseItem(CPatternShortcutBarItem* pItem)
{
    if (pItem == m_pSelected) {
        m_pSelected = nullptr;
        CWnd* pClient = pItem->GetClientWindow();
        if (!pClient || pClient->GetSafeHwnd() == m_hwndClient)
            m_hwndClient = nullptr;
    }
    pItem->InternalRelease();
}

// Removes the first group with that ID; a second one with the same ID stays. An unknown ID leaves
// the list alone but still clears the hot and pressed items and lays out again.
void CPatternShortcutBarBase::RemoveItem(int nID)
{
    m_pHot = nullptr;
    m_pPressed = nullptr;
    for (size_t i = 0; i + 1 < m_items.size(); ++i) {
        if ((int)m_items[i]->GetID() != nID)
            continue;
        CPatternShortcutBarItem* pItem = m_items[i];
        // Taken out of the list before its release, so that nothing reached from the release can
        // find the item through m_items.
        m_items.erase(m_items.begin() + (ptrdiff_t)i);
        ReleaseItem(pItem);
        break;
    }
    RecalcLayout();
}

void CPatternShortcutBarBase::RemoveAllItems()
{
    m_pHot = m_pSelected = m_pPressed = nullptr;
    m_hwndClient = nullptr;
    // The groups move to a local list first: whatever runs during the releases sees a bar that
    // already holds the expand item alone.
    std::vector<CPatternShortcutBarItem*> groups(m_items.begin(), m_items.end() - 1);
    m_items.erase(m_items.begin(), m_items.end() - 1);
    for (CPatternShortcutBarItem* p : groups)
        p->InternalRelease();
    RecalcLayout();
}

CPatternShortcutBarItem* CPatternShortcutBarBase::GetItem(int nIndex) const
{
    // The expand item counts here, at the last index, and so it does in IndexOf.
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[(size_t)nIndex] : nullptr;
}

int CPatternShortcutBarBase::IndexOf(const CXTPShortcutBarItem* pItem) const
{
    if (!pItem)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == pItem)
            return (int)i;
    return -1;
}

CPatternShortcutBarItem* CPatternShortcutBarBase::FindItemByCaption(const CString& caption) const
{
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
        if (m_items[i]->GetCaption() == caption)
            return m_items[i];
    return nullptr;
}

// Unlike FindItemByCaption, this never matches a group without a caption, so an empty search text
// gives null. Both compare with regard to case.
CPatternShortcutBarItem* CPatternShortcutBarBase::FindCaptionItem(const CString& caption) const
{
    for (size_t i = 0; i + 1 < m_items.size(); ++i) {
        CString text = m_items[i]->GetCaption();
        if (!text.IsEmpty() && text == caption)
            return m_items[i];
    }
    return nullptr;
}

CPatternShortcutBarItem* CPatternShortcutBarBase::FindItemById(int nID) const
{
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
        if ((int)m_items[i]->GetID() == nID)
            return m_items[i];
    return nullptr;
}

// Folded items are left out because they have no place on the bar; they are reached through the
// popup of the expand item. Visible items not yet laid out have an empty rectangle, which contains
// no point.
CXTPShortcutBarItem* CPatternShortcutBarBase::HitTest(CPoint pt) const
{
    for (CPatternShortcutBarItem* p : m_items)
        if (p->IsVisible() && !p->IsFolded() && p->GetItemRect().PtInRect(pt))
            return p;
    return nullptr;
}

CPatternShortcutBarItem* CPatternShortcutBarBase::HitTest(int x, int y) const
{
    return static_cast<CPatternShortcutBarItem*>(HitTest(CPoint(x, y)));
}

// Moves one item to its place by caption without regard to case and relies on the others being in
// order already. With groups A, C, D, a group renamed to B goes in front of C, the first caption
// greater than its own; equal captions stay in front of it. The expand item cannot be moved, and
// FALSE is returned for it and for foreign items.
BOOL CPatternShortcutBarBase::SortItem(CXTPShortcutBarItem* pItem)
{
    int from = IndexOf(pItem);
    if (from < 0 || pItem->IsExpandButton())
        return FALSE;
    CPatternShortcutBarItem* pMoved = m_items[(size_t)from];
    m_items.erase(m_items.begin() + from);
    size_t to = m_items.size() - 1; // in front of the expand item
    for (size_t i = 0; i + 1 < m_items.size(); ++i) {
        if (_stricmp(m_items[i]->GetCaption(), pMoved->GetCaption()) > 0) {
            to = i;
            break;
        }
    }
    m_items.insert(m_items.begin() + (ptrdiff_t)to, pMoved);
    RecalcLayout();
    return TRUE;
}

// A foreign item counts as none. The repaint is done at once through UpdateWindow instead of
// waiting for the next paint message, and an unchanged hot item costs nothing, which matters as
// OnDragOver calls this again and again.
void CPatternShortcutBarBase::SetHotItem(CXTPShortcutBarItem* pItem)
{
    CPatternShortcutBarItem* pHot = IsOwnItem(pItem) ? static_cast<CPatternShortcutBarItem*>(pItem) : nullptr;
    if (pHot == m_pHot)
        return;
    m_pHot = pHot;
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CPatternShortcutBarBase::ShowExpandButton(BOOL bShow)
{
    m_bShowExpandButton = bShow;
    GetExpandItem()->SetVisible(bShow);
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Selection

LRESULT CPatternShortcutBarBase::SendGroupNotify(UINT code, LPARAM lParam)
{
    HWND hOwner = m_hWnd ? GetOwner()->GetSafeHwnd() : nullptr;
    return hOwner ? ::SendMessageA(hOwner, WM_PTN_GROUPBAR_NOTIFY, (WPARAM)code, lParam) : 0;
}

// Switches to a group in a fixed order: ask the owner, swap the client windows, record the
// selection, lay out, then report. With single selection off, the item's expanded state is toggled
// instead and m_pSelected stays as it was.
void CPatternShortcutBarBase::SelectItem(CXTPShortcutBarItem* pItem)
{
    if (!pItem)
        return;
    if (pItem->IsExpandButton()) {
        ShowFoldedItems(pItem);
        return;
    }
    if (m_bSingleSelection && pItem == m_pSelected)
        return;
    // An answer of -1 refuses the change; nothing has been touched by then, so there is nothing to
    // undo.
    if (SendGroupNotify(PTN_GN_SELCHANGING, (LPARAM)pItem) == -1)
        return;
    HWND hNew = pItem->GetClientWindow()->GetSafeHwnd();
    // Groups that share a client window leave it shown. The old handle is tested with IsWindow
    // because the window may have been destroyed since it was stored.
    if (hNew != m_hwndClient) {
        if (m_hwndClient && ::IsWindow(m_hwndClient))
            ::ShowWindow(m_hwndClient, SW_HIDE);
        m_hwndClient = hNew;
        if (hNew)
            ::ShowWindow(hNew, SW_SHOW);
    }
    if (m_bSingleSelection)
        m_pSelected = IsOwnItem(pItem) ? static_cast<CPatternShortcutBarItem*>(pItem) : nullptr;
    else
        pItem->SetExpanded(!pItem->IsExpanded());
    // The layout comes before the second notification, so the owner finds the new client already
    // at its size.
    RecalcLayout();
    SendGroupNotify(PTN_GN_SELCHANGED, (LPARAM)pItem);
}

void CPatternShortcutBarBase::ShowFoldedItems(CXTPShortcutBarItem* pExpandItem)
{
    if (!pExpandItem || !m_hWnd)
        return;
    CPtnPopupBar* pPopup = CPtnPopupBar::CreatePopupBar(nullptr);
    if (!pPopup)
        return;
    for (CPatternShortcutBarItem* p : m_items) {
        if (!p->IsVisible() || !p->IsFolded())
            continue;
        CXTPControl* pControl = pPopup->GetControls()->Add(xtpControlButton, FOLDED_ITEM_COMMAND, p->GetCaption());
        // The entry carries the bare item pointer without a reference, which is why
        // OnFoldedItemExecute looks it up among the bar's items before using it.
        pControl->SetTag((DWORD_PTR)p);
        pControl->SetChecked(p == m_pSelected);
    }
    CRect rc = pExpandItem->GetItemRect();
    CPoint pt(rc.right, rc.top + rc.Height() / 2);
    ClientToScreen(&pt);
    TrackPopupBar(pPopup, TPM_RECURSE, pt.x, pt.y, this);
    // Tracking runs a message loop in which anything can happen to the bar, so the window is
    // tested again before it is repainted. The popup's reference is given back in either case.
    pPopup->InternalRelease();
    if (m_hWnd) {
        m_pHot = nullptr;
        Invalidate(FALSE);
    }
}

void CPatternShortcutBarBase::OnFoldedItemExecute(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMXTPCONTROL* pNM = (NMXTPCONTROL*)pNMHDR;
    CXTPShortcutBarItem* pItem = pNM->pControl ? (CXTPShortcutBarItem*)pNM->pControl->GetTag() : nullptr;
    // The entry names the item only while the bar still holds it.
    if (IsOwnItem(pItem))
        SelectItem(pItem);
    *pResult = 1;
}

// ---------------------------------------------------------------------------
// Themes

CSize CPatternShortcutBarBase::GetGroupIconSize()
{
    // The fallback values stand wherever the theme call leaves its arguments alone.
    int w = FALLBACK_GLYPH_WIDTH, h = FALLBACK_GLYPH_HEIGHT;
    CPtnXTPShortcutBarOfficeBaseTheme::GetGroupIconSize(&w, &h);
    return CSize(w, h);
}

// Replaces the paint manager and takes the line height from it. A number that is neither of the
// two tested ones gives the 2007 theme with its own glyph size. May be called before the window
// exists; then only the metrics are stored.
void CPatternShortcutBarBase::SetTheme(int theme)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = nullptr;
    CSize glyph = GetGroupIconSize();
    CXTPShortcutBarPaintManager* pTheme = nullptr;
    if (theme == THEME_OFFICE2003) {
        CPtnXTPShortcutBarOffice2003Theme* p = new CPtnXTPShortcutBarOffice2003Theme;
        p->SetGlyphSize(glyph.cx, glyph.cy);
        pTheme = p;
    } else {
        CPtnXTPShortcutBarOffice2007Theme* p = new CPtnXTPShortcutBarOffice2007Theme;
        if (theme == THEME_OFFICE2007_GLYPH)
            p->SetGlyphSize(glyph.cx, glyph.cy);
        pTheme = p;
    }
    m_pPaintManager = pTheme;
    m_nThemeNumber = theme;
    // Metrics are refreshed after the glyph size is set and before the height is read, since
    // m_nItemHeight drives the whole layout.
    pTheme->RefreshMetrics();
    m_nItemHeight = pTheme->m_nItemHeight;
    if (m_hWnd) {
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    }
}

// ---------------------------------------------------------------------------
// Layout

int CPatternShortcutBarBase::GetGripperHeightInUse() const
{
    return m_bShowGripper && m_pPaintManager ? m_pPaintManager->m_nGripperHeight : 0;
}

// Turns a height, gripper included, into a number of lines, rounding a part line up when the bar
// has room for it. With lines of 30 and a gripper of 6, a height of 100 leaves 94: three lines and
// 4 over, so four lines if at least 126 are available, else three. A height no greater than the
// gripper gives one line for a bar with a single group and none otherwise.
int CPatternShortcutBarBase::GetLinesForHeight(int nHeight) const
{
    CRect rc;
    GetClientRect(&rc);
    int G = GetGripperHeightInUse();
    int h = std::max<int>(m_nItemHeight, 1);
    int available = rc.Height() - GetClientMinHeight();
    if (G >= nHeight)
        return m_items.size() == 2 ? 1 : 0;
    int d = (nHeight - G) / h;
    if ((nHeight - G) % h > 0 && available - G >= h * (d + 1))
        ++d;
    return std::max<int>(d, 0);
}

// Shows the expand item only when the wanted height cannot hold all visible groups as lines. With
// four groups, lines of 30 and a gripper of 6 the limit is 126: a wanted 100 rounds up to four
// lines, or 126, and hides it, while 90 gives three lines, or 96, and shows it.
void CPatternShortcutBarBase::UpdateExpandItem(int nDesiredHeight)
{
    if (!m_bAutoExpandItem || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    int G = GetGripperHeightInUse();
    int h = std::max<int>(m_nItemHeight, 1);
    int available = rc.Height() - GetClientMinHeight();
    int c = 0;
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
        c += m_items[i]->IsVisible() ? 1 : 0;
    int x = m_bAllowFreeResize ? nDesiredHeight : G + h * GetLinesForHeight(std::min<int>(available, nDesiredHeight));
    GetExpandItem()->SetVisible(x < G + h * c);
}

// Works out every rectangle from the client size in three steps: lines above the client, the
// number E of lines below it with the gripper's top Y, then the placing of those lines. A call
// made while any bar is in layout is dropped, not queued. The flag is cleared only near the end,
// so no return may be put in between.
void CPatternShortcutBarBase::RecalcLayout()
{
    if (!m_hWnd || g_bInLayout || !m_pPaintManager)
        return;
    g_bInLayout = TRUE;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    const int h = std::max<int>(m_nItemHeight, 1);
    int G = GetGripperHeightInUse();
    const int M = GetClientMinHeight();
    const int D = m_nDesiredExpandedLinesHeight;

    UpdateExpandItem(D);
    // N counts visible items, the expand item among them, and drops for each line placed on top,
    // so that it ends as the number still to go below.
    int N = 0;
    for (CPatternShortcutBarItem* p : m_items) {
        p->SetFolded(FALSE);
        p->SetLine(FALSE);
        p->SetItemRect(CRect());
        N += p->IsVisible() ? 1 : 0;
    }
    const BOOL X = GetExpandItem()->IsVisible();

    // The selected group and those above it on top.
    int top = 0;
    // Index of the first item after the selected one; the items from here on go below the client.
    size_t next = 0;
    const BOOL onTop = m_bShowActiveItemOnTop && m_bClientPaneVisible && m_pSelected;
    if (onTop) {
        for (; next < m_items.size(); ++next) {
            CPatternShortcutBarItem* p = m_items[next];
            if (p->IsVisible()) {
                p->SetLine(TRUE);
                p->SetItemRect(CRect(0, top, W, top + h));
                top += h;
                --N;
            }
            if (p == m_pSelected) {
                ++next;
                break;
            }
        }
    }

    int E;
    // Without a client pane the lines fill the bar from the top, as many whole ones as fit. Both
    // rectangles are emptied so that no old gripper can be hit or drawn.
    if (!m_bClientPaneVisible) {
        E = N;
        if (N * h > H)
            E = H / h;
        m_rcGripper.SetRectEmpty();
        m_rcClient.SetRectEmpty();
    } else {
        int Y;
        // No client window to show, so there is nothing to size: the gripper shrinks to nothing
        // and the remaining lines follow straight after those on top.
        if (m_bShowActiveItemOnTop && !(m_hwndClient && ::IsWindow(m_hwndClient))) {
            G = 0;
            E = (H - top) / h;
            if (N < E)
                E = N;
            if (E < N && !m_bAllowCollapse) {
                E = N;
                Y = H - N * h;
            } else {
                Y = top;
            }
            if (E <= 0) {
                E = 1;
                Y = H - h;
            }
        } else if (m_bAllowFreeResize) {
            // Free resizing lets the gripper stay at the exact pixel asked for, but the client
            // keeps its minimum height M below the top lines.
            Y = H - G - D;
            if (Y - top < M)
                Y = top + M;
            E = (H - G - Y) / h;
            if (N < E)
                E = N;
            if (E < N && !m_bAllowCollapse) {
                E = N;
                Y = H - N * h - G;
            }
            if (E <= 0) {
                E = 1;
                Y = H - G - h;
            }
        } else {
            // Here the gripper snaps to whole lines. With H 400, lines of 30, a gripper of 6, M
            // 100, a wanted height of 100 and nothing on top, four lines result if there are that
            // many items: Y is 274, the gripper ends at 280 and the lines reach down to 400.
            E = GetLinesForHeight(D);
            if (H - E * h - G - top < M)
                E = (H - G - M - top) / h;
            if (N < E || !m_bAllowCollapse)
                E = N;
            if (E <= 0)
                E = 1;
            Y = H - E * h - G;
        }
        m_rcGripper = CRect(0, Y, W, Y + G);
        m_rcClient = CRect(0, top, W, Y);
        // All items are already on top, so the client takes the rest of the bar and there is
        // nothing for a gripper to resize.
        if (onTop && N <= 0) {
            m_rcClient = CRect(0, top, W, H);
            m_rcGripper.SetRectEmpty();
        }
    }

    // The lines below the gripper; the bottom row keeps the expand item.
    int r = E;
    // v is the number of visible items still to place and r the number of rows left; the two are
    // compared at the last row.
    int v = 0;
    for (size_t i = next; i < m_items.size(); ++i)
        v += m_items[i]->IsVisible() ? 1 : 0;
    // The test is for a null rectangle, not an empty one: a gripper of no height still carries in
    // its bottom the position where the lines start.
    const int base = m_rcGripper.IsRectNull() ? 0 : m_rcGripper.bottom;
    for (size_t i = next; i < m_items.size(); ++i) {
        CPatternShortcutBarItem* p = m_items[i];
        if (!p->IsVisible())
            continue;
        // The last row can take a line only when the expand item is hidden and one item remains.
        // Otherwise everything left is folded and the expand item sits at the row's right end.
        // With E 3 and four groups plus the expand item, two groups become lines and two are
        // folded.
        if (r < 2 && !(r == 1 && !X && v == 1)) {
            int g = GetGroupIconSize().cx;
            for (size_t j = i; j < m_items.size(); ++j) {
                CPatternShortcutBarItem* q = m_items[j];
                if (!q->IsVisible())
                    continue;
                q->SetLine(FALSE);
                if (q->IsExpandButton())
                    q->SetItemRect(CRect(W - g, H - h, W, H));
                else
                    q->SetFolded(TRUE);
            }
            break;
        }
        int y = (E - r) * h + base;
        p->SetLine(TRUE);
        p->SetItemRect(CRect(0, y, W, y + h));
        --r;
        --v;
    }
    m_nExpandedLines = E;

    // Moving the client sends it size messages before the call returns; a layout requested from
    // there is stopped by the flag, which is still set.
    if (m_hwndClient && ::IsWindow(m_hwndClient))
        ::MoveWindow(m_hwndClient, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
    Invalidate(FALSE);
    g_bInLayout = FALSE;
    // Called after the flag is cleared, so a layout started from here is carried out.
    OnLayoutChanged();
}

// ---------------------------------------------------------------------------
// Drawing and tooltips

void CPatternShortcutBarBase::OnDraw(CDC* pDC)
{
    if (!m_pPaintManager)
        return;
    m_pPaintManager->FillShortcutBar(pDC, this);
    if (m_bClientPaneVisible && m_bShowGripper && !m_rcGripper.IsRectEmpty())
        m_pPaintManager->DrawGripper(pDC, this);
    for (CPatternShortcutBarItem* p : m_items)
        if (p->IsVisible() && !p->IsFolded())
            m_pPaintManager->DrawGroupItem(pDC, p);
}

// Reports the background as erased, leaving all painting to OnDraw, so the bar does not flash
// between two fills.
BOOL CPatternShortcutBarBase::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

INT_PTR CPatternShortcutBarBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (XTPMouseManager()->IsTrackedLock(this) || XTPMouseManager()->IsMouseLocked())
        return -1;
    CXTPShortcutBarItem* pItem = HitTest(point);
    if (!pItem || !m_pPaintManager)
        return -1;
    if (pItem->IsLine()) {
        // A line shows a tip only when its caption is cut.
        CString caption = pItem->GetCaption();
        SIZE sz = {0, 0};
        CDC* pDC = CWnd::GetDesktopWindow()->GetDC();
        {
            CFontHandler font(pDC, &m_pPaintManager->m_fntText);
            ::GetTextExtentPoint32A(pDC->GetSafeHdc(), caption, caption.GetLength(), &sz);
        }
        CWnd::GetDesktopWindow()->ReleaseDC(pDC);
        // The text starts 5 pixels in and ends 2 before the right edge.
        if (sz.cx <= pItem->GetItemRect().Width() - 7)
            return -1;
    }
    if (pItem->GetTooltip().IsEmpty())
        return -1;
    INT_PTR id = pItem->IsExpandButton() ? XTP_IDS_SHORTCUT_EXPAND_TOOL : (INT_PTR)pItem->GetID();
    CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, pItem->GetItemRect(), id, pItem->GetTooltip(), pItem->GetCaption());
    return id;
}

// ---------------------------------------------------------------------------
// Mouse

void CPatternShortcutBarBase::UpdateHover(CPoint point)
{
    CPatternShortcutBarItem* pItem = HitTest(point.x, point.y);
    if (pItem == m_pHot)
        return;
    m_pHot = pItem;
    Invalidate(FALSE);
    // Windows reports the leaving of the mouse once per request, so one is made only while none is
    // pending; OnMouseLeave clears the flag.
    if (pItem && !m_bTrackingMouseLeave) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTrackingMouseLeave = ::TrackMouseEvent(&tme);
    }
}

void CPatternShortcutBarBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The gripper is tested first and starts a resize that lasts until the button is released or
    // the capture is lost.
    if (m_bAllowResize && m_rcGripper.PtInRect(point)) {
        m_bTrackingSize = TRUE;
        SetCapture();
        return;
    }
    CPatternShortcutBarItem* pItem = HitTest(point.x, point.y);
    if (!pItem) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // A click on the selected group is reported at once, on the press, and does not go through
    // SelectItem. For other items the press only marks the item, and the choice is made on
    // release.
    if (pItem == m_pSelected) {
        SendGroupNotify(PTN_GN_CLICKSELECTED, MAKELPARAM(point.x, point.y));
        return;
    }
    m_pPressed = pItem;
    Invalidate(FALSE);
    SetCapture();
    SetFocus();
}

void CPatternShortcutBarBase::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    m_bTrackingSize = FALSE;
    // Releasing the capture calls OnCaptureChanged before it returns, and that clears m_pPressed;
    // the local copy keeps the item for the test below.
    CPatternShortcutBarItem* pPressed = m_pPressed;
    m_pPressed = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!pPressed)
        return;
    // The item is chosen only if the button is released over it, so dragging off it cancels the
    // click.
    if (HitTest(point.x, point.y) == pPressed)
        SelectItem(pPressed);
    else
        Invalidate(FALSE);
}

void CPatternShortcutBarBase::OnMouseMove(UINT nFlags, CPoint point)
{
    if (XTPMouseManager()->IsTrackedLock(this))
        return;
    if (m_bTrackingSize) {
        CRect rc;
        GetClientRect(&rc);
        // The wanted height is measured from the bottom edge: in a bar 400 high, a pointer at 290
        // asks for 110. It is stored unlimited, and RecalcLayout applies the limits each time.
        m_nDesiredExpandedLinesHeight = rc.Height() - point.y;
        RecalcLayout();
    } else {
        UpdateHover(point);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CPatternShortcutBarBase::OnMouseLeave()
{
    m_bTrackingMouseLeave = FALSE;
    if (XTPMouseManager()->IsTrackedLock(this))
        return;
    m_pHot = nullptr;
    Invalidate(FALSE);
}

void CPatternShortcutBarBase::OnRButtonDown(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    if (GetOwner() && m_items.size() > 1) {
        CPatternShortcutBarItem* pItem = HitTest(point.x, point.y);
        if (pItem && !pItem->IsExpandButton())
            SendGroupNotify(PTN_GN_RBUTTONDOWN, MAKELPARAM(point.x, point.y));
    }
    // The owner may have destroyed the window while it handled the notification. The pointer may
    // have moved too, so the hot item is taken from its present position, not from the message.
    if (m_hWnd) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        UpdateHover(cursor);
        CWnd::OnRButtonDown(nFlags, point);
    }
}

// Also covers a capture taken by another window in the middle of a drag or press, which would
// otherwise leave the bar resizing with no button down.
void CPatternShortcutBarBase::OnCaptureChanged(CWnd* pWnd)
{
    m_bTrackingSize = FALSE;
    if (m_pPressed) {
        m_pPressed = nullptr;
        Invalidate(FALSE);
    }
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CPatternShortcutBarBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && m_bAllowResize && m_bShowGripper) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // During a resize the sizing cursor stays even when the pointer runs ahead of the gripper,
        // as it does when the layout snaps or reaches a limit.
        if (m_bTrackingSize || m_rcGripper.PtInRect(pt)) {
            ::SetCursor(m_hSizeCursor);
            return TRUE;
        }
    }
    if (nHitTest == HTCLIENT && m_pHot) {
        ::SetCursor(m_hHandCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CPatternShortcutBarBase::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CPatternShortcutBarBase::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    if (m_pPaintManager)
        m_pPaintManager->RefreshMetrics();
    RecalcLayout();
}

#include "ListCtrlEdit.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatUtil.h"
#include "PatternListCtrl.h"
#include "PatternXtpListView.h"
#include "ShortcutPaneListCtrl.h"

IMPLEMENT_DYNAMIC(CPatternXtpShortcutBar, CPatternShortcutBarBase)

BEGIN_MESSAGE_MAP(CPatternXtpShortcutBar, CPatternShortcutBarBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPatternXtpShortcutBar::CPatternXtpShortcutBar(BOOL bUserPage) : IWindowDroppable(&m_hWnd), m_bUserPage(bUserPage)
{
}

CPatternXtpShortcutBar::~CPatternXtpShortcutBar()
{
    // The window has to end here and not in the base destructor, where this class's OnDestroy
    // would no longer be reached. OnDestroy clears m_pEditor, so the delete below acts only on an
    // editor left without it.
    if (m_hWnd)
        DestroyWindow();
    delete m_pEditor;
}

int CPatternXtpShortcutBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPatternShortcutBarBase::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDropTarget = RegisterDropTarget(this);
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
    }
    m_pEditor = new CListCtrlEdit;
    if (m_pEditor->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, IDC_PTN_INPLACE_EDIT)) {
        m_pEditor->SetNotifyCallback(&CPatternXtpShortcutBar::EndRenameCallback, this);
        m_pEditor->SetFont(GetFont());
        m_pEditor->ShowWindow(SW_HIDE);
    } else {
        // A missing editor does not make the creation of the bar fail; BeginRename then does
        // nothing.
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    return 0;
}

void CPatternXtpShortcutBar::OnDestroy()
{
    // The registration is revoked while the handle is still valid, and only then is the bar's own
    // reference released.
    if (m_pDropTarget) {
        RevokeDropTarget(m_hWnd);
        m_pDropTarget->Release();
        m_pDropTarget = nullptr;
    }
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    m_pRenameItem = nullptr;
    CPatternShortcutBarBase::OnDestroy();
}

// ---------------------------------------------------------------------------
// Rename in place

void CPatternXtpShortcutBar::BeginRename(CXTPShortcutBarItem* pItem)
{
    if (!pItem || !m_pEditor || !m_pEditor->GetSafeHwnd())
        return;
    // Remembered without a reference. OnEndRename therefore checks that the bar still holds the
    // item before it uses the pointer.
    m_pRenameItem = pItem;
    m_pEditor->MoveWindow(pItem->GetItemRect(), TRUE);
    m_pEditor->SetWindowText(pItem->GetCaption());
    m_pEditor->SendMessage(EM_SETSEL, 0, -1);
    m_pEditor->SendMessage(EM_SCROLLCARET);
    m_pEditor->ShowEdit();
}

// Leads the plain function callback back to the bar given as userData. The result 0 goes with an
// editor kept open, 1 with a finished edit.
int CPatternXtpShortcutBar::EndRenameCallback(int reason, WPARAM, LPARAM, void* userData)
{
    CPatternXtpShortcutBar* pBar = static_cast<CPatternXtpShortcutBar*>(userData);
    return pBar ? pBar->OnEndRename(reason) : 1;
}

// With no groups the expand item alone makes a count of one, and the bar is then filled with the
// list colour of the owning view instead of being drawn by the theme.
void CPatternXtpShortcutBar::OnDraw(CDC* pDC)
{
    CPatternXtpListView* pView = DYNAMIC_DOWNCAST(CPatternXtpListView, GetOwner());
    // The expand item is always there.
    if (GetItemCount() > 1 || !pView) {
        CPatternShortcutBarBase::OnDraw(pDC);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, pView->GetListBkColor());
}

// Ends an edit. On a commit the page decides: -1 keeps the editor open with its text selected for
// another try, 1 closes it without touching the item here, and any other answer renames the group.
// Any other reason closes the editor and sends nothing.
int CPatternXtpShortcutBar::OnEndRename(int reason)
{
    CString caption;
    m_pEditor->GetWindowText(caption);
    caption.Trim();
    if (reason == CListCtrlEdit::END_COMMIT && GetOwner()) {
        LRESULT answer = SendGroupNotify(PTN_GN_ENDRENAME, (LPARAM)(LPCSTR)caption);
        if (answer == -1) {
            m_pEditor->SetFocus();
            m_pEditor->SendMessage(EM_SETSEL, 0, -1);
            m_pEditor->SendMessage(EM_SCROLLCARET);
            return 0;
        }
        // The item may have gone while the page answered.
        if (answer != 1 && IsOwnItem(m_pRenameItem)) {
            m_pRenameItem->SetCaption(caption);
            CShortcutPaneListCtrl* pPane =
                DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, m_pRenameItem->GetClientWindow());
            if (pPane)
                pPane->RenameGroup(caption);
            // The new caption may belong elsewhere in the order, so the item is moved after both
            // it and its pane carry the new name.
            SortItem(m_pRenameItem);
        }
    }
    m_pEditor->SetWindowText("");
    m_pEditor->ShowWindow(SW_HIDE);
    return 1;
}

// ---------------------------------------------------------------------------
// Drops

CPatternShortcutBarItem* CPatternXtpShortcutBar::GetDropGroup(CPoint point) const
{
    // A token of 0 means that no accepted drag is over the bar. Points in the client area or on
    // the gripper are refused before items are tested, and the group already selected is no
    // target.
    if (!m_dwPayloadToken || !m_bUserPage || m_rcClient.PtInRect(point) || m_rcGripper.PtInRect(point))
        return nullptr;
    CPatternShortcutBarItem* pItem = HitTest(point.x, point.y);
    if (!pItem || pItem == m_pSelected || pItem->IsExpandButton())
        return nullptr;
    return pItem;
}

HRESULT CPatternXtpShortcutBar::OnDragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    // Cleared first, so that a drag without a valid payload cannot inherit the token of an earlier
    // one. The effect is none for now; OnDragOver sets it for each position.
    m_dwPayloadToken = 0;
    UINT format = CPatDragPayload::GetFormat();
    FORMATETC fmt = {(CLIPFORMAT)format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (data && format && SUCCEEDED(data->GetData(&fmt, &medium))) {
        // The size is checked before the block is read, since the token is its first DWORD.
        if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal && ::GlobalSize(medium.hGlobal) >= sizeof(DWORD)) {
            const DWORD* block = (const DWORD*)::GlobalLock(medium.hGlobal);
            // Only the module's own drag under way is taken.
            if (block && CPatDragPayload::IsActiveToken(block[0]))
                m_dwPayloadToken = block[0];
            ::GlobalUnlock(medium.hGlobal);
        }
        ::ReleaseStgMedium(&medium);
    }
    if (effect)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CPatternXtpShortcutBar::OnDragOver(DWORD, POINTL screenPoint, DWORD* effect)
{
    CPoint point(screenPoint.x, screenPoint.y);
    ScreenToClient(&point);
    CPatternShortcutBarItem* pGroup = GetDropGroup(point);
    if (pGroup)
        SetHotItem(pGroup);
    if (effect)
        *effect = pGroup ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CPatternXtpShortcutBar::OnDragLeave()
{
    m_pHot = nullptr;
    Invalidate(TRUE);
    m_dwPayloadToken = 0;
    return S_OK;
}

HRESULT CPatternXtpShortcutBar::OnDrop(IDataObject* data, DWORD, POINTL screenPoint, DWORD* effect)
{
    CPoint point(screenPoint.x, screenPoint.y);
    ScreenToClient(&point);
    // The target must be found before the token is cleared below, because GetDropGroup refuses
    // every point without one.
    CPatternShortcutBarItem* pGroup = GetDropGroup(point);
    m_pHot = nullptr;
    Invalidate(TRUE);
    m_dwPayloadToken = 0;
    std::vector<CString> paths;
    CPatUtil::GetDropPatternNames(paths, data);
    DWORD result = DROPEFFECT_NONE;
    if (pGroup) {
        int stored = DropPatternFiles(paths, pGroup->GetCaption());
        // Storing the files can run code that changes the bar, so the group is looked up again
        // before it is selected.
        if (IsOwnItem(pGroup))
            SelectItem(pGroup);
        // The source deletes what it moved: a move only when every file is
        // stored here, a copy when only some are, so that none is lost.
        if (stored > 0)
            result = stored == (int)paths.size() ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    }
    if (effect)
        *effect = result;
    return S_OK;
}

// Copies the files into the group's folder, registers each with the manager and adds it to the
// group's list when that can be found. Returns the number of files copied, which OnDrop compares
// with the number given: three paths with one failed copy give 2, so the drop counts as a copy and
// not a move.
int CPatternXtpShortcutBar::DropPatternFiles(const std::vector<CString>& paths, CString group)
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    CString folder = CPatUtil::GetGroupFolderPath(group, mgr);
    if (!mgr || folder.IsEmpty())
        return 0;
    int stored = 0;
    for (const CString& source : paths) {
        CString target = CPatUtil::MakeUniqueFilePath(folder + "\\" + CPatUtil::GetFileName(source));
        if (target.IsEmpty() || target == source)
            continue;
        // The unique name is free; a file that appeared meanwhile is kept.
        if (!::CopyFileA(source, target, TRUE))
            continue;
        // Counted as soon as the file is on disk, so a thumbnail that fails further down does not
        // lower the result.
        ++stored;
        // The name comes from the target, not the source, because making the path unique may have
        // changed it.
        CString name = CPatUtil::GetFileTitle(target);
        _tagPatNodeKey key = mgr->GetCurrentKey();
        key.group = group;
        key.name = name;
        mgr->AddPattern(key);
        HBITMAP hBitmap = nullptr;
        if (!CPatUtil::CreatePatternThumbnail(hBitmap, name, group, this, mgr, CString()) || !hBitmap)
            continue;
        CBitmap bitmap;
        bitmap.Attach(hBitmap);
        // Looked up anew for every file, so no pointer to the group or its pane is kept from one
        // file to the next.
        CPatternShortcutBarItem* pItem = FindItemByCaption(group);
        CShortcutPaneListCtrl* pPane =
            pItem ? DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, pItem->GetClientWindow()) : nullptr;
        CPatternListCtrl* pList = pPane ? pPane->GetPatternList(0) : nullptr;
        if (pList)
            pList->AddPatternItem(name, &bitmap);
        // The list made its own copy of the thumbnail, so this bitmap is freed whether or not a
        // list was found.
        bitmap.DeleteObject();
    }
    return stored;
}
