/*
 * Runs a bar with a client window at the top, a gripper below it and a stack of item lines at the
 * bottom; items without a line are folded into a popup behind an expand button. RecalcLayout sets
 * the rectangles and flags that drawing, hit testing and tooltips read, so changes to items, theme
 * or size have to end there. A press followed by a release on the same item leads to SelectItem,
 * which asks the owner, swaps the client window, lays out again and reports the change. Hot,
 * pressed and selected items are plain pointers without a reference, so they are cleared when
 * items are removed.
 */
#include "XTPShortcutBar.h"

#include "XTMemDC.h"
#include "XTPCommandBars.h"
#include "XTPMouseManager.h"
#include "XTPResourceManager.h"
#include "XTPSelectGuard.h"
#include "XTPShortcutBarPane.h"

#include <algorithm>

using namespace XTPShortcutBarPaintThemes;

IMPLEMENT_DYNAMIC(CXTPShortcutBarItem, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPShortcutBar, CWnd)

namespace {
// Command ids of the folded items in the expand popup.
const int kFoldedCommandBase = 0x7F00;
} // namespace

// ---------------------------------------------------------------------------

CXTPShortcutBarItem::CXTPShortcutBarItem(CXTPShortcutBar* pShortcutBar, UINT nID, CWnd* pWnd)
    : m_pShortcutBar(pShortcutBar), m_nID(nID), m_hwndChild(pWnd->GetSafeHwnd())
{
}

CXTPShortcutBarItem::CXTPShortcutBarItem(CXTPShortcutBar* pShortcutBar) : m_pShortcutBar(pShortcutBar), m_bExpandButton(TRUE)
{
}

CXTPShortcutBarItem::~CXTPShortcutBarItem()
{
    if (m_pImage)
        m_pImage->InternalRelease();
}

void CXTPShortcutBarItem::SetCaption(LPCSTR lpszCaption)
{
    // A new caption does not alter line positions, so a repaint is enough and no layout is needed.
    m_strCaption = lpszCaption ? lpszCaption : "";
    if (m_pShortcutBar && m_pShortcutBar->GetSafeHwnd())
        m_pShortcutBar->Invalidate(FALSE);
}

void CXTPShortcutBarItem::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    if (m_pShortcutBar)
        m_pShortcutBar->RecalcLayout();
}

// The bar keeps a handle rather than a CWnd pointer, so a window destroyed in the meantime is
// noticed here and gives null. FromHandle may return a temporary object, so callers should not
// store the result.
CWnd* CXTPShortcutBarItem::GetClientWindow() const
{
    return m_hwndChild && ::IsWindow(m_hwndChild) ? CWnd::FromHandle(m_hwndChild) : nullptr;
}

// Takes over the caller's reference. The check for the same image matters, because releasing it
// first would drop the reference still in use.
void CXTPShortcutBarItem::SetImage(CXTPImageManagerIcon* pImage)
{
    if (m_pImage == pImage)
        return;
    if (m_pImage)
        m_pImage->InternalRelease();
    m_pImage = pImage;
}

BOOL CXTPShortcutBarItem::IsSelected() const
{
    if (!m_pShortcutBar)
        return FALSE;
    // With single selection the bar holds the one selected item; otherwise each item carries its
    // own expanded flag and several can be selected at once.
    return m_pShortcutBar->IsSingleSelection() ? m_pShortcutBar->GetSelectedItem() == this : m_bExpanded;
}

BOOL CXTPShortcutBarItem::IsHot() const
{
    return m_pShortcutBar && m_pShortcutBar->GetHotItem() == this;
}

BOOL CXTPShortcutBarItem::IsPressed() const
{
    return m_pShortcutBar && m_pShortcutBar->GetPressedItem() == this;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CXTPShortcutBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CXTPShortcutBar::CXTPShortcutBar() : m_pToolTipContext(new CXTPToolTipContext)
{
    // The expand button is kept outside m_arrItems. Loops over the items do not reach it, so hit
    // testing, drawing and the destructor handle it separately.
    m_pExpandItem = new CXTPShortcutBarItem(this);
    XTPResourceManager()->LoadString(&m_pExpandItem->m_strCaption, XTP_IDS_SHORTCUT_EXPAND);
    m_pExpandItem->SetTooltip(m_pExpandItem->GetCaption());
    // Stays hidden until a layout has items to fold.
    m_pExpandItem->m_bVisible = FALSE;
    m_hSizeCursor = XTPResourceManager()->LoadCursor(XTP_IDC_VRESIZE);
    m_hHandCursor = XTPResourceManager()->LoadCursor(XTP_IDC_HAND);
    SetTheme(xtpShortcutThemeOffice2003);
}

CXTPShortcutBar::~CXTPShortcutBar()
{
    // The window goes first, because messages sent during its destruction can still reach handlers
    // that use the items and the paint manager.
    if (m_hWnd)
        DestroyWindow();
    for (CXTPShortcutBarItem* p : m_arrItems)
        p->InternalRelease();
    m_arrItems.clear();
    m_pExpandItem->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    delete m_pToolTipContext;
}

BOOL CXTPShortcutBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class has no background brush, as the bar paints its whole look itself.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CreateEx(WS_EX_STATICEDGE, cls, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CXTPShortcutBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // RecalcLayout does nothing without a window, so items added before creation get their first
    // rectangles here.
    RecalcLayout();
    return 0;
}

void CXTPShortcutBar::SetTheme(XTPShortcutBarPaintTheme paintTheme)
{
    m_paintTheme = paintTheme;
    CXTPShortcutBarPaintManager* pm;
    switch (paintTheme) {
    case xtpShortcutThemeOffice2007: pm = new CXTPShortcutBarOffice2007Theme; break;
    case xtpShortcutThemeOffice2003: pm = new CXTPShortcutBarOffice2003Theme; break;
    default: pm = new CXTPShortcutBarPaintManager; break;
    }
    // The new manager's initial reference passes to the bar, which releases it when the theme
    // changes or the bar is destroyed.
    SetCustomTheme(pm);
}

void CXTPShortcutBar::SetCustomTheme(CXTPShortcutBarPaintManager* pPaintManager)
{
    if (m_pPaintManager == pPaintManager)
        return;
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    if (!m_pPaintManager)
        return;
    // The metrics have to be refreshed before the item height is copied from them.
    m_pPaintManager->RefreshMetrics();
    m_nItemHeight = m_pPaintManager->m_nItemHeight;
    if (m_hWnd) {
        RecalcLayout();
        // RDW_FRAME includes the border, which OnNcPaint draws with the theme as well.
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

CXTPShortcutBarItem* CXTPShortcutBar::AddItem(UINT nID, CWnd* pWnd)
{
    CXTPShortcutBarItem* p = new CXTPShortcutBarItem(this, nID, pWnd);
    m_arrItems.push_back(p);
    // A window stays hidden until its item is selected, unless it is already on show as the client
    // of another item.
    if (pWnd->GetSafeHwnd() && pWnd->GetSafeHwnd() != m_hwndClient)
        pWnd->ShowWindow(SW_HIDE);
    RecalcLayout();
    return p;
}

void CXTPShortcutBar::RemoveItem(int nID)
{
    // Either pointer could refer to the item about to go. Both are cleared whatever the id; the
    // next mouse move finds the hot item again.
    m_pHotItem = nullptr;
    m_pPressedItem = nullptr;
    for (auto it = m_arrItems.begin(); it != m_arrItems.end(); ++it) {
        CXTPShortcutBarItem* p = *it;
        if ((int)p->GetID() != nID)
            continue;
        // Forgetting the client handle also stops later layouts from moving or showing that
        // window.
        if (p == m_pSelectedItem) {
            m_pSelectedItem = nullptr;
            m_hwndClient = nullptr;
        }
        m_arrItems.erase(it);
        p->InternalRelease();
        // erase has invalidated the iterator, so the loop must end here. If several items share an
        // id, only the first one goes.
        break;
    }
    RecalcLayout();
}

void CXTPShortcutBar::RemoveAllItems()
{
    m_pHotItem = m_pSelectedItem = m_pPressedItem = nullptr;
    m_hwndClient = nullptr;
    std::vector<CXTPShortcutBarItem*> items;
    // As the list is already empty during the releases, code that runs then cannot reach a
    // released item through the bar.
    items.swap(m_arrItems);
    for (CXTPShortcutBarItem* p : items)
        p->InternalRelease();
    RecalcLayout();
}

CXTPShortcutBarItem* CXTPShortcutBar::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_arrItems.size() ? m_arrItems[nIndex] : nullptr;
}

CXTPShortcutBarItem* CXTPShortcutBar::FindItem(int nID) const
{
    for (CXTPShortcutBarItem* p : m_arrItems)
        if ((int)p->GetID() == nID)
            return p;
    return nullptr;
}

// Compares addresses and never looks inside pItem, so it can also be asked about a pointer whose
// item may already be gone.
BOOL CXTPShortcutBar::IsOwnItem(const CXTPShortcutBarItem* pItem) const
{
    return pItem && (pItem == m_pExpandItem || std::find(m_arrItems.begin(), m_arrItems.end(), pItem) != m_arrItems.end());
}

CXTPShortcutBarItem* CXTPShortcutBar::HitTest(CPoint pt) const
{
    // Folded items have an empty rectangle and are reached only through the popup.
    for (CXTPShortcutBarItem* p : m_arrItems)
        if (p->IsVisible() && !p->IsFolded() && p->GetItemRect().PtInRect(pt))
            return p;
    if (m_pExpandItem->IsVisible() && m_pExpandItem->GetItemRect().PtInRect(pt))
        return m_pExpandItem;
    return nullptr;
}

LRESULT CXTPShortcutBar::SendNotify(WPARAM wParam, LPARAM lParam)
{
    CWnd* pOwner = GetOwner();
    HWND h = pOwner->GetSafeHwnd();
    // Without an owner window the result is 0, which SelectItem does not take as a refusal.
    return h ? ::SendMessageA(h, XTPWM_SHORTCUTBAR_NOTIFY, wParam, lParam) : 0;
}

void CXTPShortcutBar::SelectItem(CXTPShortcutBarItem* pItem)
{
    if (!pItem)
        return;
    // The expand button opens the popup and never becomes the selection itself.
    if (pItem->IsExpandButton()) {
        OnExpandItemClick(pItem);
        return;
    }
    // In single selection a second click changes nothing. In the other mode it has to go on, as it
    // toggles the item.
    if (m_bSingleSelection && m_pSelectedItem == pItem)
        return;
    // The owner can refuse by returning -1. It is asked before anything changes, so a refusal
    // leaves nothing to undo.
    if (SendNotify(XTP_SBN_SELECTION_CHANGING, (LPARAM)pItem) == -1)
        return;
    CWnd* pClient = pItem->GetClientWindow();
    HWND hNew = pClient->GetSafeHwnd();
    // Items may share a window; it is then left alone instead of being hidden and shown again.
    if (hNew != m_hwndClient) {
        if (m_hwndClient && ::IsWindow(m_hwndClient))
            ::ShowWindow(m_hwndClient, SW_HIDE);
        m_hwndClient = hNew;
        if (hNew)
            ::ShowWindow(hNew, SW_SHOW);
    }
    if (m_bSingleSelection)
        m_pSelectedItem = pItem;
    else
        pItem->SetExpanded(!pItem->IsExpanded());
    // The layout gives the new client window its place before the owner hears of the change, so
    // the owner sees final positions.
    RecalcLayout();
    SendNotify(XTP_SBN_SELECTION_CHANGED, (LPARAM)pItem);
}

void CXTPShortcutBar::SetHotItem(CXTPShortcutBarItem* pItem)
{
    if (pItem == m_pHotItem)
        return;
    m_pHotItem = pItem;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CXTPShortcutBar::OnExpandItemClick(CXTPShortcutBarItem* pExpandItem)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    std::vector<CXTPShortcutBarItem*> folded;
    for (CXTPShortcutBarItem* p : m_arrItems) {
        if (!p->IsVisible() || !p->IsFolded())
            continue;
        // The command is the base plus the item's position in the folded list, so the third folded
        // item gets kFoldedCommandBase + 2.
        CXTPControl* c =
            pPopup->GetControls()->Add(xtpControlButton, kFoldedCommandBase + (int)folded.size(), p->GetCaption());
        c->SetTag((DWORD_PTR)p);
        c->SetChecked(p->IsSelected());
        folded.push_back(p);
    }
    CRect rc = pExpandItem->GetItemRect();
    CPoint pt(rc.right, rc.CenterPoint().y);
    ClientToScreen(&pt);
    int cmd = CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RECURSE | TPM_RETURNCMD, pt.x, pt.y, this);
    pPopup->InternalRelease();
    // The mouse may have moved away while the popup was open, so the old hot item no longer holds.
    SetHotItem(nullptr);
    Invalidate(FALSE);
    int index = cmd - kFoldedCommandBase;
    // A command of 0 means the popup was closed without a choice. Items may have been removed
    // while it was open, so the chosen pointer is looked up in the bar before it is used.
    if (cmd && index >= 0 && index < (int)folded.size() && IsOwnItem(folded[index]))
        SelectItem(folded[index]);
}

// ---------------------------------------------------------------------------
// Layout

int CXTPShortcutBar::GetClientMinHeight() const
{
    int m = m_nMinClientHeight;
    // FromHandlePermanent finds only windows that already have a CWnd object and creates no
    // temporary one. A client that is not a pane leaves the bar's own minimum in force.
    CXTPShortcutBarPane* pPane = DYNAMIC_DOWNCAST(CXTPShortcutBarPane, CWnd::FromHandlePermanent(m_hwndClient));
    if (pPane)
        m = std::max<int>(m, pPane->GetMinimumClientHeight());
    return m;
}

// Turns a height that includes the gripper into a number of lines, rounding a started line up if
// there is room. With gripper 6, lines of 30 and height 100, 94 / 30 gives 3 with 4 left over; the
// result is 4 if at least 120 pixels remain beside the client's minimum and the gripper, else 3.
int CXTPShortcutBar::GetLinesForHeight(int nHeight) const
{
    CRect rc;
    GetClientRect(&rc);
    int G = m_bShowGripper && m_pPaintManager ? m_pPaintManager->m_nGripperHeight : 0;
    int h = std::max<int>(m_nItemHeight, 1);
    int available = rc.Height() - GetClientMinHeight();
    // No room is left for a line, yet a bar with a single item still asks for one.
    if (G >= nHeight)
        return m_arrItems.size() == 1 ? 1 : 0;
    int d = (nHeight - G) / h;
    if ((nHeight - G) % h > 0 && available - G >= h * (d + 1))
        ++d;
    return std::max<int>(d, 0);
}

void CXTPShortcutBar::RecalcLayout()
{
    // Moving or showing the client window below can lead back here through other handlers; the
    // flag stops such a nested call. It is reset at the very end, so an early return added in
    // between would block later layouts.
    if (!m_hWnd || m_bInLayout || !m_pPaintManager)
        return;
    m_bInLayout = TRUE;
    CRect rcClient;
    GetClientRect(&rcClient);
    int W = rcClient.Width(), H = rcClient.Height();
    // At least 1, because the height is used as a divisor.
    int h = std::max<int>(m_nItemHeight, 1);
    int G = m_bShowGripper ? m_pPaintManager->m_nGripperHeight : 0;
    int M = GetClientMinHeight();

    std::vector<CXTPShortcutBarItem*> visible;
    for (CXTPShortcutBarItem* p : m_arrItems) {
        // Hidden items are reset too, so no rectangle from an earlier layout survives.
        p->SetFolded(FALSE);
        p->SetLine(FALSE);
        p->SetItemRect(CRect());
        if (p->IsVisible())
            visible.push_back(p);
    }
    int N = (int)visible.size();
    int E;
    // Without the client pane the lines start at the top, there is no gripper, and only whole
    // lines count: height 100 with lines of 30 gives 3.
    if (!m_bClientPaneVisible) {
        E = std::min<int>(N, H / h);
        G = 0;
    } else {
        int available = std::max<int>(H - M, 0);
        E = GetLinesForHeight(std::min<int>(available, m_nDesiredExpandedLinesHeight));
        // Cuts the lines back when they and the gripper would press the client below its minimum.
        // In a very short bar this can go below zero: height 50, gripper 6, minimum 100 and lines
        // of 30 give -56 / 30 = -1, which the lower limit below then raises to 1.
        if (H - E * h - G < M)
            E = (H - G - M) / h;
        // When collapsing is not allowed each visible item gets a line, even at the cost of the
        // client's minimum height.
        if (E > N || !m_bAllowCollapse)
            E = N;
        if (E <= 0 && N > 0)
            E = 1;
    }
    // The expand button needs a row of its own, taken from the lines. With 6 visible items and E =
    // 4, three items get lines, the fourth row holds the button and three items are folded. With
    // the button turned off, four items get lines and the other two are not shown.
    BOOL fold = E < N && m_bShowExpandButton;
    int lines = fold ? E - 1 : E;
    int rows = fold ? lines + 1 : lines;
    // The block of lines sits at the bottom. For height 400, 4 rows of 30 and gripper 6, Y is 274:
    // the client takes 0 to 274, the gripper 274 to 280 and the rows 280 to 400. A bar too short
    // for this starts at 0.
    int Y = m_bClientPaneVisible ? std::max<int>(H - rows * h - G, 0) : 0;
    if (m_bClientPaneVisible) {
        m_rcGripper = CRect(0, Y, W, Y + G);
        m_rcClient = CRect(0, 0, W, Y);
    } else {
        m_rcGripper.SetRectEmpty();
        m_rcClient.SetRectEmpty();
    }
    int y = m_bClientPaneVisible ? Y + G : 0;
    for (int i = 0; i < N; ++i) {
        CXTPShortcutBarItem* p = visible[i];
        if (i < lines) {
            p->SetLine(TRUE);
            p->SetItemRect(CRect(0, y, W, y + h));
            y += h;
        } else {
            p->SetFolded(TRUE);
        }
    }
    // Set directly, because SetVisible would call back into the layout.
    m_pExpandItem->m_bVisible = fold;
    m_pExpandItem->SetItemRect(fold ? CRect(W - m_pPaintManager->m_nExpandButtonWidth, H - h, W, H) : CRect());
    // Includes the row taken by the expand button.
    m_nExpandedLines = E;
    if (m_pHotItem && !IsOwnItem(m_pHotItem))
        m_pHotItem = nullptr;
    // The client window may have been destroyed by its owner, so the handle is tested before use.
    if (m_hwndClient && ::IsWindow(m_hwndClient)) {
        if (m_bClientPaneVisible)
            ::MoveWindow(m_hwndClient, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
        ::ShowWindow(m_hwndClient, m_bClientPaneVisible ? SW_SHOW : SW_HIDE);
    }
    Invalidate(FALSE);
    m_bInLayout = FALSE;
}

void CXTPShortcutBar::SetExpandedLinesCount(int nCount)
{
    // The gripper is not added here, but the rounding in GetLinesForHeight makes up for it. Three
    // lines of 30 give 90; less a gripper of 6, that is 2 lines and 24 pixels over, which rounds
    // up to 3 if there is room.
    m_nDesiredExpandedLinesHeight = nCount * m_nItemHeight;
    RecalcLayout();
}

void CXTPShortcutBar::SetExpandedLinesHeight(int nHeight)
{
    m_nDesiredExpandedLinesHeight = nHeight;
    RecalcLayout();
}

void CXTPShortcutBar::ShowExpandButton(BOOL bShow)
{
    m_bShowExpandButton = bShow;
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Drawing

void CXTPShortcutBar::OnDraw(CDC* pDC)
{
    // The background has to come first, as the gripper and the items are painted over it.
    m_pPaintManager->FillShortcutBar(pDC, this);
    if (m_bClientPaneVisible && m_bShowGripper && !m_rcGripper.IsRectEmpty())
        m_pPaintManager->DrawGripper(pDC, this);
    for (CXTPShortcutBarItem* p : m_arrItems)
        if (p->IsVisible() && !p->IsFolded())
            m_pPaintManager->DrawGroupItem(pDC, p);
    if (m_pExpandItem->IsVisible())
        m_pPaintManager->DrawGroupItem(pDC, m_pExpandItem);
}

void CXTPShortcutBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc and therefore destroyed before it, while the paint DC is still valid.
    CXTMemDC mem(&dc, rc, (COLORREF)-1);
    OnDraw(&mem);
}

LRESULT CXTPShortcutBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    // The caller supplies the DC here, so the bar draws straight into it.
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC && m_pPaintManager)
        OnDraw(pDC);
    return 0;
}

BOOL CXTPShortcutBar::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, which avoids a flash before OnDraw fills it.
    return TRUE;
}

void CXTPShortcutBar::OnNcPaint()
{
    // The standard frame is drawn first and the theme then paints over it. This needs a window DC,
    // since a client DC does not cover the border.
    Default();
    if (!(GetExStyle() & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) && !(GetStyle() & WS_BORDER))
        return;
    CWindowDC dc(this);
    m_pPaintManager->DrawShortcutBarFrame(&dc, this);
}

void CXTPShortcutBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CXTPShortcutBar::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // The layout reads sizes from the paint manager, so these are refreshed first.
    m_pPaintManager->RefreshMetrics();
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Mouse

LRESULT CXTPShortcutBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tooltips follow the mouse whatever the derived handlers do.
    if (message == WM_MOUSEMOVE && m_hWnd) {
        TOOLINFO ti = {};
        CPoint pt(lParam);
        // -1 is the usual answer for no tool; it is forced while the bar is tracked or the mouse
        // is locked.
        INT_PTR hit = XTPMouseManager()->IsTrackedLock(this) || XTPMouseManager()->IsMouseLocked()
                          ? -1
                          : OnToolHitTest(pt, &ti);
        m_pToolTipContext->UpdateTool(this, hit, &ti);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CXTPShortcutBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CXTPShortcutBarItem* pItem = HitTest(point);
    if (!pItem || !IsOwnItem(pItem) || pItem->GetTooltip().IsEmpty())
        return -1;
    if (pItem->IsLine()) {
        // A line shows a tip only when its caption is cut.
        HDC dc = ::GetDC(m_hWnd);
        SIZE sz = {0, 0};
        {
            // The inner block ends before ReleaseDC, so the old font is back in the DC when it is
            // handed over.
            XTPSelectGuard g(dc, m_pPaintManager->m_fntText.GetSafeHandle());
            CString caption = pItem->GetCaption();
            ::GetTextExtentPoint32A(dc, caption, caption.GetLength(), &sz);
        }
        ::ReleaseDC(m_hWnd, dc);
        // Allows 7 pixels of margin: a caption 100 wide fits a line of 107 and gets no tip, while
        // at 106 the tip appears.
        if (sz.cx + 7 <= pItem->GetItemRect().Width())
            return -1;
    }
    // The expand button was built without an id, so it uses a fixed one.
    INT_PTR id = pItem->IsExpandButton() ? XTP_IDS_SHORTCUT_EXPAND_TOOL : (INT_PTR)pItem->GetID();
    CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, pItem->GetItemRect(), id, pItem->GetTooltip(), pItem->GetCaption());
    return id;
}

void CXTPShortcutBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The gripper is tested before the items. Capture keeps the drag alive when the mouse leaves
    // the bar.
    if (m_bAllowResize && m_bShowGripper && m_rcGripper.PtInRect(point)) {
        m_bTrackingSize = TRUE;
        SetCapture();
        return;
    }
    CXTPShortcutBarItem* pItem = HitTest(point);
    if (!pItem || !IsOwnItem(pItem)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (pItem == m_pSelectedItem && m_bSingleSelection)
        return;
    // Only marks the item; the selection waits for the button to come up. Capture makes sure the
    // release arrives here even outside the window.
    m_pPressedItem = pItem;
    Invalidate(FALSE);
    SetCapture();
    SetFocus();
}

void CXTPShortcutBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    m_bTrackingSize = FALSE;
    // Saved and cleared before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and OnCaptureChanged clears the pressed item.
    CXTPShortcutBarItem* pPressed = m_pPressedItem;
    m_pPressedItem = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!pPressed)
        return;
    // Releasing anywhere else cancels the click. pPressed is used only if HitTest finds the same
    // item still in the bar.
    if (HitTest(point) == pPressed)
        SelectItem(pPressed);
    else
        Invalidate(FALSE);
}

void CXTPShortcutBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (XTPMouseManager()->IsTrackedLock(this))
        return;
    if (m_bTrackingSize) {
        CRect rc;
        GetClientRect(&rc);
        // The wanted height runs from the mouse to the bottom edge. In a bar 400 high, y = 274
        // gives 126, which is 4 lines of 30 plus a gripper of 6; a few pixels further up already
        // asks for a fifth line.
        m_nDesiredExpandedLinesHeight = rc.Height() - point.y;
        RecalcLayout();
        return;
    }
    CXTPShortcutBarItem* pItem = HitTest(point);
    if (pItem && !IsOwnItem(pItem))
        pItem = nullptr;
    if (pItem != m_pHotItem) {
        m_pHotItem = pItem;
        Invalidate(FALSE);
        // A request to TrackMouseEvent yields one WM_MOUSELEAVE and then ends. The flag avoids
        // asking again while one is pending.
        if (pItem && !m_bTrackingMouseLeave) {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            m_bTrackingMouseLeave = ::TrackMouseEvent(&tme);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CXTPShortcutBar::OnMouseLeave()
{
    // Reset before the early return, since the request is used up in either case and a later move
    // must be able to make a new one.
    m_bTrackingMouseLeave = FALSE;
    if (XTPMouseManager()->IsTrackedLock(this))
        return;
    m_pHotItem = nullptr;
    Invalidate(FALSE);
}

void CXTPShortcutBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
}

void CXTPShortcutBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The owner gets client coordinates, x in the low word and y in the high word. The base call
    // follows because default handling of this message raises WM_CONTEXTMENU.
    SendNotify(XTP_SBN_RCLICK, MAKELPARAM(point.x, point.y));
    CWnd::OnRButtonUp(nFlags, point);
}

void CXTPShortcutBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window ends a drag and drops a press without selecting
    // anything.
    m_bTrackingSize = FALSE;
    if (m_pPressedItem) {
        m_pPressedItem = nullptr;
        Invalidate(FALSE);
    }
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CXTPShortcutBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // During a drag the size cursor stays even when the mouse is off the gripper. Returning
        // TRUE keeps the default handling from setting the cursor again.
        if (m_bAllowResize && m_bShowGripper && (m_bTrackingSize || m_rcGripper.PtInRect(pt))) {
            ::SetCursor(m_hSizeCursor);
            return TRUE;
        }
        if (m_pHotItem) {
            ::SetCursor(m_hHandCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
