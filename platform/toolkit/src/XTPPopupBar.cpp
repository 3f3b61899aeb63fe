/*
 * Shows a command bar as a popup menu and follows mouse and keyboard until an entry is chosen or
 * the popup closes. Popup lays out the rows, places the window and takes the mouse capture;
 * PumpMessage then runs a message loop of its own for as long as m_bTracking is set. Input
 * handlers move the hot row or choose it, and ClosePopup ends the tracking and delivers the chosen
 * control. CalcLayout stores each row's rectangle in its control, and hit testing and drawing both
 * read it from there, so the layout must come first.
 */
#include "XTPPopupBar.h"

#include "XTPCommandBars.h"
#include "XTPDrawHelpers.h"
#include "XTPMouseManager.h"
#include "XTPSelectGuard.h"

namespace {

const int kCheckWidth = 24;   // left band with the check mark
const int kTextPadding = 8;
const int kSeparatorHeight = 7;
const int kBorder = 2;

LPCSTR PopupClass()
{
    static LPCSTR cls = nullptr;
    if (!cls)
        cls = AfxRegisterWndClass(CS_SAVEBITS | CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return cls;
}

} // namespace

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)

BEGIN_MESSAGE_MAP(CXTPPopupBar, CXTPCommandBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CXTPPopupBar::CXTPPopupBar() = default;

CXTPPopupBar::~CXTPPopupBar()
{
    // The mouse manager keeps plain pointers, so the bar must leave its list before it is gone.
    XTPMouseManager()->RemoveTrack(this);
    if (m_pChosen)
        m_pChosen->InternalRelease();
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CXTPPopupBar* p = new CXTPPopupBar;
    p->SetCommandBars(pCommandBars);
    return p;
}

CSize CXTPPopupBar::CalcLayout()
{
    // Needs an existing window for the device context. The font selected here is the one
    // DrawEntries uses, so measured and drawn widths agree.
    CClientDC dc(this);
    XTPSelectGuard font(dc.m_hDC, GetPaintManager()->GetRegularFont()->GetSafeHandle());
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    // Text 14 pixels high gives 20, so the minimum of 22 applies; text 20 high gives 26.
    int rowHeight = std::max<int>(tm.tmHeight + 6, 22);
    int width = 0;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        if (!p->IsVisible())
            continue;
        CSize sz = CXTPDrawHelpers::GetTextExtent(&dc, p->GetCaption());
        width = std::max<int>(width, (int)sz.cx);
    }
    // A widest caption of 100 pixels makes rows of 100 + 24 + 16 + 16 = 156, and a window 160 wide
    // with the borders.
    width = std::max<int>(width + kCheckWidth + 2 * kTextPadding + 16, 80);
    int y = kBorder;
    BOOL first = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        if (!p->IsVisible()) {
            p->SetRect(CRect());
            continue;
        }
        // A gap is left only between visible rows. With rows 22 high the first takes 2 to 24, and
        // a second one that begins a group takes 31 to 53.
        if (p->GetBeginGroup() && !first)
            y += kSeparatorHeight;
        p->SetRect(CRect(kBorder, y, kBorder + width, y + rowHeight));
        y += rowHeight;
        first = FALSE;
    }
    return CSize(width + 2 * kBorder, y + kBorder);
}

BOOL CXTPPopupBar::Popup(int x, int y, LPCRECT rcExclude)
{
    BOOL anyVisible = FALSE;
    for (int i = 0; i < m_pControls->GetCount(); ++i)
        anyVisible |= m_pControls->GetAt(i)->IsVisible();
    if (!anyVisible)
        return FALSE;
    // Created once, at a token size, because CalcLayout needs the window; later calls reuse it.
    if (!m_hWnd) {
        CWnd* pSite = GetSite();
        HWND hOwner = pSite ? pSite->GetSafeHwnd() : nullptr;
        // Climbs past child windows so that the popup is owned by a top level window.
        while (hOwner && (::GetWindowLongA(hOwner, GWL_STYLE) & WS_CHILD))
            hOwner = ::GetParent(hOwner);
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, PopupClass(), "", WS_POPUP, 0, 0, 10, 10, hOwner, nullptr))
            return FALSE;
    }
    CSize size = CalcLayout();
    // Left or right of x, below y; moved back onto the monitor's work area.
    int left = (m_popupFlags & xtpPopupLeft) ? x - size.cx : x;
    int top = (m_popupFlags & xtpPopupUp) ? y - size.cy : y;
    MONITORINFO mi = {sizeof(mi)};
    POINT pt = {x, y};
    ::GetMonitorInfoA(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
    CRect work(mi.rcWork);
    CRect rc(left, top, left + size.cx, top + size.cy);
    // A popup that would cover the excluded rectangle goes below it if it fits there, otherwise
    // above. With the rectangle ending at 100, a height of 200 and a work area down to 1040, the
    // top becomes 100.
    if (rcExclude) {
        CRect ex(rcExclude), inter;
        if (inter.IntersectRect(rc, ex)) {
            if (ex.bottom + size.cy <= work.bottom)
                rc.OffsetRect(0, ex.bottom - rc.top);
            else
                rc.OffsetRect(0, ex.top - rc.bottom);
        }
    }
    // Left is corrected after right, and top after bottom, so a popup larger than the work area
    // still shows its upper left corner. These shifts come last and take precedence over the
    // excluded rectangle.
    if (rc.right > work.right)
        rc.OffsetRect(work.right - rc.right, 0);
    if (rc.left < work.left)
        rc.OffsetRect(work.left - rc.left, 0);
    if (rc.bottom > work.bottom)
        rc.OffsetRect(0, work.bottom - rc.bottom);
    if (rc.top < work.top)
        rc.OffsetRect(0, work.top - rc.top);
    m_nHot = -1;
    if (m_pChosen) {
        m_pChosen->InternalRelease();
        m_pChosen = nullptr;
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bTracking = TRUE;
    XTPMouseManager()->SetTrack(this);
    ::SetCapture(m_hWnd);
    return TRUE;
}

void CXTPPopupBar::PumpMessage()
{
    // Keeps the object alive while the loop runs, since a handler may drop the last other
    // reference and the loop condition still reads members.
    InternalAddRef();
    MSG msg;
    while (m_bTracking && m_hWnd) {
        // GetMessage returns zero for WM_QUIT. The quit is posted again so that the outer message
        // loop ends as well.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            ClosePopup(nullptr);
            break;
        }
        // Keys belong to the popup while it tracks, as with a menu.
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            // The popup is never activated, so keys are addressed to another window and are
            // redirected here. Other key messages are dropped, and no character messages arise
            // because TranslateMessage is skipped.
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                ::SendMessageA(m_hWnd, WM_KEYDOWN, msg.wParam, msg.lParam);
            continue;
        }
        // A press outside the popup closes it; the press is not passed on.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
            msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN) {
            CRect rc;
            ::GetWindowRect(m_hWnd, &rc);
            // With the capture held, a press beside the popup can still carry the popup's handle,
            // so the screen position is tested too.
            if (msg.hwnd != m_hWnd || !rc.PtInRect(msg.pt)) {
                ClosePopup(nullptr);
                continue;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    InternalRelease();
}

void CXTPPopupBar::ClosePopup(CXTPControl* pControl)
{
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // straight back and OnCaptureChanged would close the popup a second time.
    m_bTracking = FALSE;
    XTPMouseManager()->RemoveTrack(this);
    if (m_hWnd) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    if (!pControl)
        return;
    // A caller waiting for the id gets it here and the command does not run; with m_bNoNotify the
    // choice is dropped. Only otherwise is the control executed.
    if (m_pReturnCmd) {
        *m_pReturnCmd = pControl->GetID();
        return;
    }
    if (m_bNoNotify)
        return;
    // The command may release the bar, so a reference is held across the call and no member is
    // touched after it.
    InternalAddRef();
    pControl->OnExecute();
    InternalRelease();
}

// Does not start tracking, which is Popup's work: a zero mode closes the popup, and any other can
// select the first visible row and reports whether tracking is on.
BOOL CXTPPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (!bMode) {
        ClosePopup(nullptr);
        return TRUE;
    }
    if (bSelectFirst && m_nHot < 0) {
        for (int i = 0; i < m_pControls->GetCount(); ++i) {
            if (m_pControls->GetAt(i)->IsVisible()) {
                SetSelected(i);
                break;
            }
        }
    }
    return m_bTracking;
}

int CXTPPopupBar::HitTest(CPoint pt) const
{
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        if (p->IsVisible() && p->GetRect().PtInRect(pt))
            return i;
    }
    return -1;
}

void CXTPPopupBar::SetSelected(int nIndex)
{
    if (nIndex == m_nHot)
        return;
    m_nHot = nIndex;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CXTPPopupBar::OnControlsChanged(BOOL bLayout)
{
    if (m_hWnd && m_bTracking) {
        if (bLayout)
            CalcLayout();
        Invalidate(FALSE);
    }
}

void CXTPPopupBar::Choose(int nIndex, BOOL bRightButton)
{
    CXTPControl* p = m_pControls->GetAt(nIndex);
    // A disabled entry, or an index outside the list, leaves the popup open.
    if (!p || !p->GetEnabled())
        return;
    ClosePopup(p);
}

void CXTPPopupBar::DrawEntries(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CXTPPaintManager* pm = GetPaintManager();
    pm->FillPopupBarEntry(pDC, rcClient);
    XTPSelectGuard font(pDC->m_hDC, pm->GetRegularFont()->GetSafeHandle());
    pDC->SetBkMode(TRANSPARENT);
    BOOL first = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        if (!p->IsVisible())
            continue;
        CRect rc = p->GetRect();
        if (p->GetBeginGroup() && !first) {
            // Falls in the middle of the gap left by CalcLayout: for a row starting at 31 the gap
            // is 24 to 30 and the line lies at 27.
            int y = rc.top - kSeparatorHeight / 2 - 1;
            XTPDrawHelpers()->DrawLine(pDC, rc.left + kCheckWidth, y, rc.right - 2, y, pm->m_clrSeparator);
        }
        first = FALSE;
        BOOL hot = i == m_nHot;
        BOOL enabled = p->GetEnabled();
        if (hot && enabled)
            pm->DrawControlEntry(pDC, rc, TRUE, TRUE, FALSE, FALSE);
        // Drawn after the hot fill, which would otherwise cover the check box.
        if (p->GetChecked()) {
            CRect rcCheck(rc.left + 2, rc.top + 2, rc.left + kCheckWidth - 2, rc.bottom - 2);
            pm->DrawControlEntry(pDC, rcCheck, TRUE, FALSE, FALSE, TRUE);
            XTPDrawHelpers()->DrawCheckMark(pDC, rcCheck, pm->GetControlTextColor(enabled, FALSE, FALSE, TRUE));
        }
        pDC->SetTextColor(pm->GetControlTextColor(enabled, hot, FALSE, FALSE));
        CRect rcText(rc.left + kCheckWidth + kTextPadding, rc.top, rc.right - kTextPadding, rc.bottom);
        CString caption = p->GetCaption();
        // DT_NOPREFIX draws an ampersand as it stands, which matches the measuring in CalcLayout.
        pDC->DrawText(caption, rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CXTPPopupBar::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    DrawEntries(pDC);
    EndPaint(&ps);
}

BOOL CXTPPopupBar::OnEraseBkgnd(CDC*)
{
    // Painting fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CXTPPopupBar::OnMouseMove(UINT, CPoint point)
{
    SetSelected(HitTest(point));
}

void CXTPPopupBar::OnLButtonDown(UINT, CPoint point)
{
    CloseIfOutside(point);
}

void CXTPPopupBar::CloseIfOutside(CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point))
        ClosePopup(nullptr);
}

// The release chooses, not the press, so the button can be held and moved to another row first.
void CXTPPopupBar::OnLButtonUp(UINT, CPoint point)
{
    int n = HitTest(point);
    if (n >= 0)
        Choose(n, FALSE);
}

void CXTPPopupBar::OnRButtonDown(UINT, CPoint point)
{
    CloseIfOutside(point);
}

void CXTPPopupBar::OnRButtonUp(UINT, CPoint point)
{
    int n = HitTest(point);
    if (n >= 0 && m_bTrackRightButton)
        Choose(n, TRUE);
}

void CXTPPopupBar::OnKeyDown(UINT nChar, UINT, UINT)
{
    int count = m_pControls->GetCount();
    // Goes to the next visible row and wraps round: with 4 rows, down from 3 gives (3 + 1 + 4) % 4
    // = 0 and up from 0 gives 3. Disabled rows are visited too. At most count rows are tried, so a
    // bar with nothing visible ends the search unchanged.
    auto step = [&](int dir) {
        if (count == 0)
            return;
        int n = m_nHot;
        for (int k = 0; k < count; ++k) {
            n = n < 0 ? (dir > 0 ? 0 : count - 1) : (n + dir + count) % count;
            CXTPControl* p = m_pControls->GetAt(n);
            if (p->IsVisible()) {
                SetSelected(n);
                return;
            }
        }
    };
    switch (nChar) {
    case VK_ESCAPE:
    case VK_LEFT:
        ClosePopup(nullptr);
        break;
    case VK_DOWN: step(1); break;
    case VK_UP: step(-1); break;
    // With no hot row, step starts at the first row going down and at the last going up.
    case VK_HOME: m_nHot = -1; step(1); break;
    case VK_END: m_nHot = -1; step(-1); break;
    case VK_RETURN:
    case VK_SPACE:
        if (m_nHot >= 0)
            Choose(m_nHot, FALSE);
        break;
    default: break;
    }
}

void CXTPPopupBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the mouse to another window ends the tracking.
    if (m_bTracking && pWnd->GetSafeHwnd() != m_hWnd)
        ClosePopup(nullptr);
}

int CXTPPopupBar::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click leaves the activation with the owner's window; keys still arrive by way of
    // PumpMessage.
    return MA_NOACTIVATE;
}
