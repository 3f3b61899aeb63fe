/*
 * Divides a window into panes side by side, with draggable bars between them. m_area holds the
 * geometry and m_panes only the window handles; CreatePanes fills both, once the window exists.
 * Sizing and dragging change m_area first, and RecalcLayout then moves the panes to match. A drag
 * runs while m_nDragBar is not negative and ends in OnCaptureChanged.
 */
#include <LRSplitWnd.h>

IMPLEMENT_DYNAMIC(CTQSplitWnd, CWnd)
IMPLEMENT_DYNCREATE(CLRSplitWnd, CTQSplitWnd)

BEGIN_MESSAGE_MAP(CTQSplitWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const UINT kFirstPaneId = 0xE900;
}

CTQSplitWnd::~CTQSplitWnd() = default;

// Refuses to run while panes exist, and paneClass must be able to create a CWnd. If one pane
// fails, those made before it are destroyed and the list is emptied, so the call can be repeated.
BOOL CTQSplitWnd::CreatePanes(const CArea& area, const CPtrArray& contexts, CRuntimeClass* paneClass)
{
    if (!m_hWnd || !m_panes.empty() || !paneClass || area.GetPaneCount() < 1)
        return FALSE;
    m_area = area;
    CRect client;
    GetClientRect(&client);
    m_area.SetRect(client);
    for (int i = 0; i < m_area.GetPaneCount(); ++i) {
        CObject* pObject = paneClass->CreateObject();
        CWnd* pPane = DYNAMIC_DOWNCAST(CWnd, pObject);
        BOOL created = FALSE;
        if (pPane) {
            // Panes beyond the end of contexts get a null context.
            void* context = i < contexts.GetSize() ? contexts[i] : nullptr;
            created = pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    m_area.GetPaneRect(i), this, kFirstPaneId + i, (CCreateContext*)context);
        } else {
            delete pObject;
        }
        if (!created || !pPane->m_hWnd) {
            // A pane that failed ended its own object in its last message.
            for (HWND h : m_panes)
                ::DestroyWindow(h);
            m_panes.clear();
            return FALSE;
        }
        m_panes.push_back(pPane->m_hWnd);
    }
    Invalidate();
    return TRUE;
}

CWnd* CTQSplitWnd::GetPane(int index) const
{
    if (index < 0 || index >= GetPaneCount() || !::IsWindow(m_panes[index]))
        return nullptr;
    // Finds only a pane's lasting object and does not make a temporary wrapper for the handle.
    return CWnd::FromHandlePermanent(m_panes[index]);
}

void CTQSplitWnd::RecalcLayout()
{
    if (m_panes.empty())
        return;
    // Collects the moves so that the panes change together. DeferWindowPos may return another
    // handle, or null on failure, so its result is kept and tested on each pass.
    HDWP hdwp = ::BeginDeferWindowPos((int)m_panes.size());
    for (int i = 0; i < GetPaneCount(); ++i) {
        if (!::IsWindow(m_panes[i]))
            continue;
        CRect r = m_area.GetPaneRect(i);
        if (hdwp)
            hdwp = ::DeferWindowPos(hdwp, m_panes[i], nullptr, r.left, r.top, r.Width(), r.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hdwp)
        ::EndDeferWindowPos(hdwp);
    Invalidate(FALSE);
}

BOOL CTQSplitWnd::MoveBar(int bar, int x)
{
    if (!m_area.MoveBar(bar, x, m_nMaxResize))
        return FALSE;
    RecalcLayout();
    // Paints at once, so that the bars keep up with the mouse during a drag.
    UpdateWindow();
    return TRUE;
}

void CTQSplitWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client size, so the old layout is kept.
    if (nType == SIZE_MINIMIZED)
        return;
    m_area.SetRect(CRect(0, 0, cx, cy));
    RecalcLayout();
}

BOOL CTQSplitWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnPaint covers the border and the bars
}

void CTQSplitWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    COLORREF face = ::GetSysColor(COLOR_3DFACE);
    // Border.
    CRect inner = m_area.GetInnerRect();
    CRgn all, panes;
    all.CreateRectRgnIndirect(&client);
    panes.CreateRectRgnIndirect(&inner);
    // The client area minus the inner rectangle leaves just the ring of the border.
    all.CombineRgn(&all, &panes, RGN_DIFF);
    CBrush faceBrush(face);
    dc.FillRgn(&all, &faceBrush);
    if (m_panes.empty()) {
        dc.FillSolidRect(&inner, face);
        return;
    }
    for (int i = 0; i < m_area.GetBarCount(); ++i) {
        CRect bar = m_area.GetBarRect(i);
        dc.FillSolidRect(&bar, i == m_nDragBar ? ::GetSysColor(COLOR_3DSHADOW) : face);
    }
}

BOOL CTQSplitWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (m_nDragBar >= 0 || m_area.HitTestBar(pt) >= 0) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTQSplitWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int bar = m_area.HitTestBar(point);
    if (bar < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nDragBar = bar;
    // Remembers where the bar was gripped: pressed at 203 on a bar that starts at 200, the offset
    // is 3, and a move to 250 asks for 247.
    m_nDragOffset = point.x - m_area.GetBarRect(bar).left;
    SetCapture();
    Invalidate(FALSE);
}

void CTQSplitWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nDragBar >= 0 && (nFlags & MK_LBUTTON))
        MoveBar(m_nDragBar, point.x - m_nDragOffset);
    else
        CWnd::OnMouseMove(nFlags, point);
}

void CTQSplitWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nDragBar >= 0) {
        MoveBar(m_nDragBar, point.x - m_nDragOffset);
        ::ReleaseCapture(); // ends the drag in OnCaptureChanged
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

// Also runs when another window takes the capture, so an interrupted drag ends the same way as a
// released button. The repaint removes the bar's drag colour.
void CTQSplitWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (m_nDragBar >= 0) {
        m_nDragBar = -1;
        Invalidate(FALSE);
    }
    CWnd::OnCaptureChanged(pWnd);
}

void CTQSplitWnd::OnDestroy()
{
    // The panes go with this window as its children; only forget them.
    m_panes.clear();
    m_nDragBar = -1;
    CWnd::OnDestroy();
}

// The smallest size that gives each pane its minimum. Three panes with border 2, minimum 50 and
// bar 4 need 4 + 150 + 8 = 162 in width and 4 + 50 = 54 in height.
void CLRSplitWnd::GetLimitSizeInfo(int& nMinWidth, int& nMinHeight) const
{
    int n = m_area.GetPaneCount();
    nMinWidth = 2 * m_area.GetBorder() + n * m_area.GetMinSize() + (n - 1) * m_area.GetBar();
    nMinHeight = 2 * m_area.GetBorder() + m_area.GetMinSize();
}
