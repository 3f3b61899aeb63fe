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
    m_items.push_back(new CPatternShortcutBarItem(this));
}

CPatternShortcutBarBase::~CPatternShortcutBarBase()
{
    // The window ends while this part still answers its messages.
    if (m_hWnd)
        DestroyWindow();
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
    if (!caption.LoadString(IDS_PTN_GROUPBAR_EXPAND) || caption.IsEmpty())
        XTPResourceManager()->LoadString(&caption, XTP_IDS_SHORTCUT_EXPAND);
    GetExpandItem()->SetCaption(caption);
    GetExpandItem()->SetTooltip(caption);
    RecalcLayout();
    return 0;
}

// ---------------------------------------------------------------------------
// Items

CPatternShortcutBarItem* CPatternShortcutBarBase::AddItem(int nID, CWnd* pClient)
{
    CPatternShortcutBarItem* pItem = new CPatternShortcutBarItem(this, (UINT)nID, pClient);
    m_items.insert(m_items.end() - 1, pItem);
    RecalcLayout();
    return pItem;
}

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

void CPatternShortcutBarBase::RemoveItem(int nID)
{
    m_pHot = nullptr;
    m_pPressed = nullptr;
    for (size_t i = 0; i + 1 < m_items.size(); ++i) {
        if ((int)m_items[i]->GetID() != nID)
            continue;
        CPatternShortcutBarItem* pItem = m_items[i];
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
    std::vector<CPatternShortcutBarItem*> groups(m_items.begin(), m_items.end() - 1);
    m_items.erase(m_items.begin(), m_items.end() - 1);
    for (CPatternShortcutBarItem* p : groups)
        p->InternalRelease();
    RecalcLayout();
}

CPatternShortcutBarItem* CPatternShortcutBarBase::GetItem(int nIndex) const
{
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
    if (SendGroupNotify(PTN_GN_SELCHANGING, (LPARAM)pItem) == -1)
        return;
    HWND hNew = pItem->GetClientWindow()->GetSafeHwnd();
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
        pControl->SetTag((DWORD_PTR)p);
        pControl->SetChecked(p == m_pSelected);
    }
    CRect rc = pExpandItem->GetItemRect();
    CPoint pt(rc.right, rc.top + rc.Height() / 2);
    ClientToScreen(&pt);
    TrackPopupBar(pPopup, TPM_RECURSE, pt.x, pt.y, this);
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
    int w = FALLBACK_GLYPH_WIDTH, h = FALLBACK_GLYPH_HEIGHT;
    CPtnXTPShortcutBarOfficeBaseTheme::GetGroupIconSize(&w, &h);
    return CSize(w, h);
}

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
    if (!m_bClientPaneVisible) {
        E = N;
        if (N * h > H)
            E = H / h;
        m_rcGripper.SetRectEmpty();
        m_rcClient.SetRectEmpty();
    } else {
        int Y;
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
        if (onTop && N <= 0) {
            m_rcClient = CRect(0, top, W, H);
            m_rcGripper.SetRectEmpty();
        }
    }

    // The lines below the gripper; the bottom row keeps the expand item.
    int r = E;
    int v = 0;
    for (size_t i = next; i < m_items.size(); ++i)
        v += m_items[i]->IsVisible() ? 1 : 0;
    const int base = m_rcGripper.IsRectNull() ? 0 : m_rcGripper.bottom;
    for (size_t i = next; i < m_items.size(); ++i) {
        CPatternShortcutBarItem* p = m_items[i];
        if (!p->IsVisible())
            continue;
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

    if (m_hwndClient && ::IsWindow(m_hwndClient))
        ::MoveWindow(m_hwndClient, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
    Invalidate(FALSE);
    g_bInLayout = FALSE;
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
    if (pItem && !m_bTrackingMouseLeave) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTrackingMouseLeave = ::TrackMouseEvent(&tme);
    }
}

void CPatternShortcutBarBase::OnLButtonDown(UINT nFlags, CPoint point)
{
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
    CPatternShortcutBarItem* pPressed = m_pPressed;
    m_pPressed = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!pPressed)
        return;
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
    if (m_hWnd) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        UpdateHover(cursor);
        CWnd::OnRButtonDown(nFlags, point);
    }
}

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
