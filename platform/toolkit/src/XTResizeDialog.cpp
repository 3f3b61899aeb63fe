/*
 * Moves and stretches a dialog's child controls as its client area changes. SetResize records each
 * control's rectangle, its two anchors and the client size of that moment, and OnSize passes each
 * new size to UpdateControlPositions, which works from those records. OnInitDialog sets up the
 * frame, the minimum size and the size grip, itself registered as an anchored item.
 */
#include "XTResizeDialog.h"

#include "XTPDialogBase.h"

IMPLEMENT_DYNAMIC(CXTResizeDialog, CDialog)
IMPLEMENT_DYNAMIC(CXTPDialog, CDialog)

BEGIN_MESSAGE_MAP(CXTResizeDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const int kGripId = 0xE8FF - 1; // a child id no template uses
} // namespace

CXTResizeDialog::CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT nFlags)
    : CDialog(nIDTemplate, pParentWnd), m_nFlags2(nFlags)
{
}

CXTResizeDialog::CXTResizeDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd, UINT nFlags)
    : CDialog(lpszTemplateName, pParentWnd), m_nFlags2(nFlags)
{
}

BOOL CXTResizeDialog::OnInitDialog()
{
    BOOL result = CDialog::OnInitDialog();
    if (!(GetStyle() & WS_CHILD) && !(GetStyle() & WS_THICKFRAME))
        ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    if (!(m_nFlags2 & xtResizeNoClipChildren))
        ModifyStyle(0, WS_CLIPCHILDREN);
    CRect rc;
    GetWindowRect(&rc);
    // This is the outer window size, as ptMinTrackSize expects, measured after the frame style was
    // changed; the dialog can then not be dragged smaller than it opened.
    if (!(m_nFlags2 & xtResizeNoMinsize))
        m_szMin = rc.Size();
    if (!(m_nFlags2 & xtResizeNoSizeIcon) && !(GetStyle() & WS_CHILD)) {
        CRect client;
        GetClientRect(&client);
        int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
        m_hWndGrip = ::CreateWindowExA(0, "SCROLLBAR", nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                       client.right - cx, client.bottom - cy, cx, cy, m_hWnd, (HMENU)(UINT_PTR)kGripId,
                                       AfxGetInstanceHandle(), nullptr);
        if (m_hWndGrip)
            SetResize(m_hWndGrip, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    }
    return result;
}

BOOL CXTResizeDialog::SetResize(int nID, XT_RESIZEPOINT ptTopLeft, XT_RESIZEPOINT ptBottomRight)
{
    return SetResize(::GetDlgItem(m_hWnd, nID), ptTopLeft, ptBottomRight);
}

// Only direct children are accepted, since positions are kept in this dialog's client coordinates.
// Registering a control again replaces its entry and takes the present layout as its new starting
// point.
BOOL CXTResizeDialog::SetResize(HWND hWnd, XT_RESIZEPOINT ptTopLeft, XT_RESIZEPOINT ptBottomRight)
{
    if (!hWnd || ::GetParent(hWnd) != m_hWnd)
        return FALSE;
    CRect rc, client;
    ::GetWindowRect(hWnd, &rc);
    ScreenToClient(&rc);
    GetClientRect(&client);
    for (ResizeItem& item : m_items) {
        if (item.hWnd == hWnd) {
            item = {hWnd, ptTopLeft, ptBottomRight, rc, client.Size()};
            return TRUE;
        }
    }
    m_items.push_back({hWnd, ptTopLeft, ptBottomRight, rc, client.Size()});
    return TRUE;
}

void CXTResizeDialog::RemoveResize(int nID)
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->hWnd == h) {
            m_items.erase(it);
            // The erase invalidates the iterator, so the loop must end here.
            return;
        }
    }
}

void CXTResizeDialog::UpdateControlPositions(int cx, int cy)
{
    if (m_items.empty())
        return;
    HDWP hDWP = ::BeginDeferWindowPos((int)m_items.size());
    for (const ResizeItem& item : m_items) {
        if (!::IsWindow(item.hWnd))
            continue;
        // The change is measured from the size at registration, not from the last resize, so
        // rounding errors don't build up over many resizes.
        int dx = (m_nFlags2 & xtResizeNoHorizontal) ? 0 : cx - item.szClient.cx;
        int dy = (m_nFlags2 & xtResizeNoVertical) ? 0 : cy - item.szClient.cy;
        // Each edge moves by its anchor's fraction of the change. With a client width of 300 at
        // registration and 400 now, dx is 100: a left fraction of 0 and a right one of 1 widen the
        // control by 100, while 0.5 for both shifts it by 50.
        CRect rc(item.rcInitial.left + (int)(dx * item.tl.x), item.rcInitial.top + (int)(dy * item.tl.y),
                 item.rcInitial.right + (int)(dx * item.br.x), item.rcInitial.bottom + (int)(dy * item.br.y));
        // DeferWindowPos returns a null handle on failure, after which the remaining items are
        // skipped and the batch is not ended.
        if (hDWP)
            hDWP = ::DeferWindowPos(hDWP, item.hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hDWP)
        ::EndDeferWindowPos(hDWP);
    // A maximized dialog can't be dragged by its corner, so the grip is hidden until it is
    // restored.
    if (m_hWndGrip)
        ::ShowWindow(m_hWndGrip, IsZoomed() ? SW_HIDE : SW_SHOWNA);
}

void CXTResizeDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Minimizing reports a client size of zero, which would push anchored controls out of place.
    if (nType != SIZE_MINIMIZED)
        UpdateControlPositions(cx, cy);
}

void CXTResizeDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    // A limit of 0 or less leaves the system's default for that direction.
    if (m_szMin.cx > 0)
        lpMMI->ptMinTrackSize.x = m_szMin.cx;
    if (m_szMin.cy > 0)
        lpMMI->ptMinTrackSize.y = m_szMin.cy;
    if (m_szMax.cx > 0)
        lpMMI->ptMaxTrackSize.x = m_szMax.cx;
    if (m_szMax.cy > 0)
        lpMMI->ptMaxTrackSize.y = m_szMax.cy;
}

void CXTResizeDialog::OnDestroy()
{
    m_items.clear();
    m_hWndGrip = nullptr;
    CDialog::OnDestroy();
}
