/*
 * A pane stacks items below an optional caption, each item made of an optional caption and a
 * client window. RecalcLayout measures the captions through the bar's paint manager, stores their
 * rectangles and moves the client windows; OnPaint then draws captions using those stored
 * rectangles. Adding an item, changing the indent or resizing the pane runs the layout again.
 */
#include "XTPShortcutBarPane.h"

#include "XTMemDC.h"

IMPLEMENT_DYNAMIC(CXTPShortcutBarPane, CWnd)

CXTPShortcutBarPaneItem::CXTPShortcutBarPaneItem(CXTPShortcutBarPane* pPane, LPCSTR lpszCaption, CWnd* pWnd,
                                                 int nHeight)
    : m_pPane(pPane), m_strCaption(lpszCaption ? lpszCaption : ""), m_hwndClient(pWnd->GetSafeHwnd()),
      m_nHeight(nHeight)
{
}

// The handle is checked on each call, so a client window that has been destroyed gives nullptr and
// not a stale pointer.
CWnd* CXTPShortcutBarPaneItem::GetClient() const
{
    return m_hwndClient && ::IsWindow(m_hwndClient) ? CWnd::FromHandle(m_hwndClient) : nullptr;
}

BEGIN_MESSAGE_MAP(CXTPShortcutBarPane, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTPShortcutBarPane::CXTPShortcutBarPane() = default;

CXTPShortcutBarPane::~CXTPShortcutBarPane()
{
    // The window goes first, while the items still exist for any message handler that runs during
    // its destruction.
    if (m_hWnd)
        DestroyWindow();
    for (CXTPShortcutBarPaneItem* p : m_items)
        delete p;
}

BOOL CXTPShortcutBarPane::Create(LPCSTR lpszCaption, CXTPShortcutBar* pParent)
{
    m_strCaption = lpszCaption ? lpszCaption : "";
    m_pShortcutBar = pParent;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CreateEx(0, cls, m_strCaption, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, 0);
}

// The pane owns the new item and deletes it in its destructor. Before the window exists the layout
// call does nothing, and the first WM_SIZE catches up.
CXTPShortcutBarPaneItem* CXTPShortcutBarPane::AddItem(LPCSTR lpszCaption, CWnd* pWnd, int nHeight)
{
    CXTPShortcutBarPaneItem* p = new CXTPShortcutBarPaneItem(this, lpszCaption, pWnd, nHeight);
    m_items.push_back(p);
    RecalcLayout();
    return p;
}

CXTPShortcutBarPaneItem* CXTPShortcutBarPane::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[nIndex] : nullptr;
}

void CXTPShortcutBarPane::SetCaption(LPCSTR lpszCaption)
{
    m_strCaption = lpszCaption ? lpszCaption : "";
    // A repaint is enough, since the caption's height depends on the font and not on the text.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CXTPShortcutBarPane::SetIndent(int left, int top, int right, int bottom)
{
    m_rcIndent = CRect(left, top, right, bottom);
    RecalcLayout();
}

// Adds up captions and vertical indents but no client window heights: a caption of 24, two item
// captions of 20 and indents of 2 and 2 give 68.
int CXTPShortcutBarPane::GetMinimumClientHeight() const
{
    CXTPShortcutBarPaintManager* pm = m_pShortcutBar ? m_pShortcutBar->GetPaintManager() : nullptr;
    if (!pm)
        return 0;
    int h = m_bShowCaption ? pm->DrawPaneCaption(nullptr, const_cast<CXTPShortcutBarPane*>(this), FALSE) : 0;
    for (CXTPShortcutBarPaneItem* p : m_items)
        if (!p->GetCaption().IsEmpty())
            h += pm->DrawPaneItemCaption(nullptr, p, FALSE);
    return h + m_rcIndent.top + m_rcIndent.bottom;
}

void CXTPShortcutBarPane::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CXTPShortcutBarPaintManager* pm = m_pShortcutBar ? m_pShortcutBar->GetPaintManager() : nullptr;
    CRect rc;
    GetClientRect(&rc);
    int y = rc.top;
    m_rcCaption.SetRectEmpty();
    if (m_bShowCaption && pm) {
        int h = pm->DrawPaneCaption(nullptr, this, FALSE);
        m_rcCaption = CRect(rc.left, y, rc.right, y + h);
        y += h;
    }
    y += m_rcIndent.top;
    int bottom = rc.bottom - m_rcIndent.bottom;
    for (size_t i = 0; i < m_items.size(); ++i) {
        CXTPShortcutBarPaneItem* p = m_items[i];
        // Cleared first, because OnPaint skips items whose rectangle is empty.
        p->m_rcCaption.SetRectEmpty();
        if (!p->GetCaption().IsEmpty() && pm) {
            int h = pm->DrawPaneItemCaption(nullptr, p, FALSE);
            p->m_rcCaption = CRect(rc.left + m_rcIndent.left, y, rc.right - m_rcIndent.right, y + h);
            y += h;
        }
        int h = p->GetHeight();
        // The last item, and one without a positive height, takes what is left. With a bottom of
        // 300 and y at 164 it gets 136; once y has passed the bottom it gets 0.
        if (h <= 0 || i + 1 == m_items.size())
            h = std::max<int>(bottom - y, 0);
        if (CWnd* pClient = p->GetClient())
            pClient->MoveWindow(rc.left + m_rcIndent.left, y, rc.Width() - m_rcIndent.left - m_rcIndent.right, h);
        y += h;
    }
    Invalidate(FALSE);
}

void CXTPShortcutBarPane::OnPaint()
{
    // Created even when there is no paint manager, since it validates the window; otherwise
    // WM_PAINT would keep arriving.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC mem(&dc, rc, GetXtremeColor(COLOR_WINDOW));
    CXTPShortcutBarPaintManager* pm = m_pShortcutBar ? m_pShortcutBar->GetPaintManager() : nullptr;
    if (!pm)
        return;
    if (m_bShowCaption)
        pm->DrawPaneCaption(&mem, this, TRUE);
    for (CXTPShortcutBarPaneItem* p : m_items)
        if (!p->GetCaptionRect().IsRectEmpty())
            pm->DrawPaneItemCaption(&mem, p, TRUE);
}

BOOL CXTPShortcutBarPane::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTPShortcutBarPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}
