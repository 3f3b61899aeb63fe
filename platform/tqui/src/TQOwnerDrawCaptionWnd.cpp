/*
 * Paints a dialog's caption itself and handles the mouse on it, with extra buttons beside the
 * system ones. Painting, layout and hit testing all start from GetCaptionRectOrDefault, in window
 * coordinates with the origin at the window's top left corner. Where the system paints the caption
 * too, its handler runs first and DrawCaption then paints over the result. A press is remembered
 * in m_pDownBtn or m_nDownHit and acts only when released on the same button. Layout needs a
 * window, so OnCreate places the buttons added earlier.
 */
#include <TQOwnerDrawCaptionWnd.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CTQOwnerDrawCaptionWnd, CDialog)

BEGIN_MESSAGE_MAP(CTQOwnerDrawCaptionWnd, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCRBUTTONUP()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCMOUSELEAVE()
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_COMMAND_RANGE(SC_SIZE, SC_RESTORE, OnCaptionCommand)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, OnUpdateCaptionCommand)
END_MESSAGE_MAP()

namespace {

// Black or white, whichever reads better on the colour.
COLORREF TextColorOn(COLORREF bk)
{
    // Weighted brightness from 0 to 255. Pure green gives 255 * 587 / 1000 = 149 and gets black
    // text, pure blue gives 29 and gets white.
    int luma = (GetRValue(bk) * 299 + GetGValue(bk) * 587 + GetBValue(bk) * 114) / 1000;
    return luma >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// A push-button face with the glyph of a system button, drawn with lines so
// that no symbol font is needed.
void DrawSystemButton(CDC* pDC, const CRect& rect, int hit, BOOL pushed, BOOL zoomed)
{
    CRect r = rect;
    pDC->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    int size = std::max(4, std::min(r.Width(), r.Height()) / 2);
    int x = r.left + (r.Width() - size) / 2 + (pushed ? 1 : 0);
    int y = r.top + (r.Height() - size) / 2 + (pushed ? 1 : 0);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = ::SelectObject(pDC->GetSafeHdc(), pen.GetSafeHandle());
    HGDIOBJ oldBrush = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    switch (hit) {
    case HTCLOSE:
        // Each diagonal is drawn twice, one pixel apart, for a thicker cross. LineTo leaves out
        // its end point, so the lines aim one pixel beyond the glyph.
        for (int d = 0; d < 2; ++d) {
            pDC->MoveTo(x + d, y);
            pDC->LineTo(x + size + d, y + size);
            pDC->MoveTo(x + size - 1 + d, y);
            pDC->LineTo(x - 1 + d, y + size);
        }
        break;
    case HTMINBUTTON:
        pDC->FillSolidRect(x, y + size - 2, size, 2, ::GetSysColor(COLOR_BTNTEXT));
        break;
    default:
        if (zoomed) {
            // Two overlapping squares for restore; with size 12 both are 9 wide, offset by 3. The
            // front one's area is filled first so that the back one's lines do not show through.
            int s2 = size * 3 / 4;
            pDC->Rectangle(x + size - s2, y, x + size, y + s2);
            pDC->FillSolidRect(x, y + size - s2, s2, s2, ::GetSysColor(COLOR_BTNFACE));
            pDC->Rectangle(x, y + size - s2, x + s2, y + size);
        } else {
            pDC->Rectangle(x, y, x + size, y + size);
            pDC->MoveTo(x, y + 1);
            pDC->LineTo(x + size, y + 1);
        }
        break;
    }
    ::SelectObject(pDC->GetSafeHdc(), oldBrush);
    ::SelectObject(pDC->GetSafeHdc(), oldPen);
}

} // namespace

CTQOwnerDrawCaptionWnd::CTQOwnerDrawCaptionWnd(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_clrCaption(::GetSysColor(COLOR_ACTIVECAPTION))
{
}

CTQOwnerDrawCaptionWnd::~CTQOwnerDrawCaptionWnd() = default;

// The window owns the button once it is accepted. A null button or an ID already in use is
// refused, and a refused button stays with the caller.
BOOL CTQOwnerDrawCaptionWnd::AddTitleBtn(CTQTitleBtn* pBtn)
{
    if (!pBtn || GetTitleBtn(pBtn->GetID()))
        return FALSE;
    m_buttons.emplace_back(pBtn);
    LayoutTitleButtons();
    return TRUE;
}

CTQTitleBtn* CTQOwnerDrawCaptionWnd::GetTitleBtn(UINT nID) const
{
    for (const auto& b : m_buttons)
        if (b->GetID() == nID)
            return b.get();
    return nullptr;
}

void CTQOwnerDrawCaptionWnd::ChangeColorStyle(COLORREF clrCaption)
{
    m_clrCaption = clrCaption;
    RedrawCaption();
}

int CTQOwnerDrawCaptionWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_hIcon) {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
    BuildCaptionMenu();
    InitSystemMenu();
    InitTitleButtons();
    LayoutTitleButtons();

    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // Not owned by this window: an owned topmost popup would drag the window
    // into the topmost band (or keep it out) whenever its Z order changes.
    m_hToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   0, 0, 0, 0, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    if (m_hToolTip) {
        TOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        // A tracked tool shows only when told to, at a given screen point. ShowToolTip addresses
        // it by the same window and uId.
        ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        ti.hwnd = m_hWnd;
        ti.uId = 1;
        ti.lpszText = const_cast<LPSTR>("");
        ::SendMessageA(m_hToolTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
    }
    return 0;
}

void CTQOwnerDrawCaptionWnd::BuildCaptionMenu()
{
    // The items of the system menu, with the system's own texts.
    m_captionMenu.DestroyMenu();
    if (!m_captionMenu.CreateMenu())
        return;
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    HMENU hSys = ::GetSystemMenu(m_hWnd, FALSE);
    int n = hSys ? ::GetMenuItemCount(hSys) : 0;
    for (int i = 0; i < n; ++i) {
        char text[128] = "";
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = sizeof(text);
        if (!::GetMenuItemInfoA(hSys, i, TRUE, &mii))
            continue;
        // Items outside the range, such as ones a program adds to the system menu, are dropped,
        // because the message map routes only SC_SIZE to SC_RESTORE.
        if (mii.fType & MFT_SEPARATOR)
            popup.AppendMenu(MF_SEPARATOR);
        else if (mii.wID >= SC_SIZE && mii.wID <= SC_RESTORE)
            popup.AppendMenu(MF_STRING, mii.wID, text);
    }
    // Detach hands the popup over to the caption menu; otherwise the local CMenu would destroy it
    // on return.
    m_captionMenu.AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), "");
}

// Expects the items in the first submenu. A choice comes back to this window as a command, and
// OnCaptionCommand turns it into the system command of the same ID.
void CTQOwnerDrawCaptionWnd::ShowCaptionMenu(CPoint ptScreen)
{
    CMenu* pMenu = GetCaptionMenu();
    CMenu* pPopup = pMenu ? pMenu->GetSubMenu(0) : nullptr;
    if (pPopup && pPopup->GetSafeHmenu())
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CTQOwnerDrawCaptionWnd::ShowCaptionMenuBelowCaption()
{
    CRect caption = GetCaptionRectOrDefault();
    CRect w;
    GetWindowRect(&w);
    ShowCaptionMenu(CPoint(w.left + caption.left, w.top + caption.bottom));
}

void CTQOwnerDrawCaptionWnd::OnCaptionCommand(UINT nID)
{
    SendMessage(WM_SYSCOMMAND, nID, 0);
}

void CTQOwnerDrawCaptionWnd::OnUpdateCaptionCommand(CCmdUI* pCmdUI)
{
    BOOL zoomed = IsZoomed(), iconic = IsIconic(), sizable = (GetStyle() & WS_THICKFRAME) != 0;
    switch (pCmdUI->m_nID) {
    case SC_RESTORE: pCmdUI->Enable(zoomed || iconic); break;
    case SC_MAXIMIZE: pCmdUI->Enable(!zoomed && (GetStyle() & WS_MAXIMIZEBOX)); break;
    case SC_MINIMIZE: pCmdUI->Enable(!iconic && (GetStyle() & WS_MINIMIZEBOX)); break;
    case SC_SIZE: pCmdUI->Enable(sizable && !zoomed && !iconic); break;
    case SC_MOVE: pCmdUI->Enable(!zoomed); break;
    default: pCmdUI->Enable(TRUE); break;
    }
}

CPoint CTQOwnerDrawCaptionWnd::ToWindow(CPoint ptScreen) const
{
    CRect w;
    GetWindowRect(&w);
    return CPoint(ptScreen.x - w.left, ptScreen.y - w.top);
}

CRect CTQOwnerDrawCaptionWnd::GetCaptionRectOrDefault()
{
    CRect r;
    if (GetCaptionRect(r))
        return r;
    CRect w;
    GetWindowRect(&w);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    int frameX = origin.x - w.left;
    int frameY = ::GetSystemMetrics((GetStyle() & WS_THICKFRAME) ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    // The client area starts below the menu bar, so the menu's height comes off. With the client
    // 51 pixels below the window's top and a 20 pixel menu, the caption ends at 31.
    int bottom = origin.y - w.top;
    if (::GetMenu(m_hWnd))
        bottom -= ::GetSystemMetrics(SM_CYMENU);
    return CRect(frameX, frameY, w.Width() - frameX, std::max(frameY, bottom));
}

// Works out the buttons from the window style on each call, right to left with close first. The
// last entry is therefore the leftmost, which LayoutTitleButtons and DrawCaption rely on through
// back().
std::vector<CTQOwnerDrawCaptionWnd::SysButton> CTQOwnerDrawCaptionWnd::SystemButtons(const CRect& caption) const
{
    std::vector<SysButton> result;
    DWORD style = GetStyle();
    if (!(style & WS_SYSMENU))
        return result;
    // With a 24 pixel caption, SM_CYSIZE 22 and SM_CXSIZE 36, the buttons are 34 by 18. If
    // caption.right is 400, close spans 364 to 398 and the next one 328 to 362.
    int h = std::max(0, std::min(caption.Height() - 4, ::GetSystemMetrics(SM_CYSIZE) - 4));
    int w = std::max(h, ::GetSystemMetrics(SM_CXSIZE) - 2);
    int top = caption.top + (caption.Height() - h) / 2;
    int right = caption.right - 2;
    auto add = [&](int hit) {
        result.push_back({hit, CRect(right - w, top, right, top + h)});
        right -= w + 2;
    };
    add(HTCLOSE);
    if (style & WS_MAXIMIZEBOX)
        add(HTMAXBUTTON);
    if (style & WS_MINIMIZEBOX)
        add(HTMINBUTTON);
    return result;
}

// Places the added buttons leftwards from the system ones, the first added rightmost. From x =
// 292, a gap of 2 and a width of 20 give 270 to 290, and the next button starts from 270. Has to
// run after a change of size or of the button list, as painting and hit testing use the stored
// rectangles.
void CTQOwnerDrawCaptionWnd::LayoutTitleButtons()
{
    if (!m_hWnd)
        return;
    CRect caption = GetCaptionRectOrDefault();
    std::vector<SysButton> sys = SystemButtons(caption);
    int x = sys.empty() ? caption.right - 2 : sys.back().rect.left;
    for (auto& b : m_buttons) {
        x -= GetTitleBtnGap(b.get());
        CSize s = b->GetSize();
        int top = caption.top + (caption.Height() - s.cy) / 2;
        b->SetRect(CRect(x - s.cx, top, x, top + s.cy));
        x -= s.cx;
    }
}

// Returns 0 where no button lies, which leaves the spot to the system. ppBtn is filled only for an
// added button; these are tested before the system ones.
int CTQOwnerDrawCaptionWnd::HitTestCaption(CPoint ptWindow, CTQTitleBtn** ppBtn)
{
    if (ppBtn)
        *ppBtn = nullptr;
    CRect caption = GetCaptionRectOrDefault();
    if (!caption.PtInRect(ptWindow))
        return 0;
    for (auto& b : m_buttons) {
        if (b->GetRect().PtInRect(ptWindow)) {
            if (ppBtn)
                *ppBtn = b.get();
            return HTBORDER; // a spot the system does nothing with
        }
    }
    for (const SysButton& s : SystemButtons(caption))
        if (s.rect.PtInRect(ptWindow))
            return s.hit;
    return 0;
}

void CTQOwnerDrawCaptionWnd::DrawCaption(CDC* pDC)
{
    if (!m_hWnd || !pDC || !pDC->GetSafeHdc())
        return;
    CRect caption = GetCaptionRectOrDefault();
    if (caption.IsRectEmpty())
        return;
    // The matching RestoreDC undoes the clipping, colours and text mode, which matters for a DC
    // that belongs to the sender of WM_PRINT.
    int saved = pDC->SaveDC();
    // Never over the client area.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect w;
    GetWindowRect(&w);
    client.OffsetRect(-w.left, -w.top);
    pDC->ExcludeClipRect(&client);

    pDC->FillSolidRect(&caption, m_clrCaption);
    COLORREF text = m_bActive ? TextColorOn(m_clrCaption) : ::GetSysColor(COLOR_GRAYTEXT);
    int x = caption.left + 4;
    int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    HICON hIcon = m_hIcon ? m_hIcon : (HICON)SendMessage(WM_GETICON, ICON_SMALL);
    if (hIcon) {
        ::DrawIconEx(pDC->GetSafeHdc(), x, caption.top + (caption.Height() - cyIcon) / 2, hIcon, cxIcon, cyIcon, 0,
                     nullptr, DI_NORMAL);
        x += cxIcon + 4;
    }
    x += GetCaptionTextIndent();

    std::vector<SysButton> sys = SystemButtons(caption);
    // The title has to end before the leftmost button of either kind; what does not fit is cut
    // with an ellipsis.
    int textRight = sys.empty() ? caption.right : sys.back().rect.left;
    for (auto& b : m_buttons)
        textRight = std::min(textRight, (int)b->GetRect().left);
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    CFont font;
    font.CreateFontIndirect(&ncm.lfCaptionFont);
    CString title;
    GetWindowText(title);
    // The old font is selected again at the end, because a GDI font should not be deleted while a
    // DC still uses it.
    HGDIOBJ oldFont = ::SelectObject(pDC->GetSafeHdc(), font.GetSafeHandle());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    CRect rText(x, caption.top, std::max(x, textRight - 4), caption.bottom);
    pDC->DrawText(title, &rText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(pDC->GetSafeHdc(), oldFont);

    for (const SysButton& s : sys)
        DrawSystemButton(pDC, s.rect, s.hit, m_nDownHit == s.hit, IsZoomed());
    for (auto& b : m_buttons)
        b->Draw(pDC, m_clrCaption);
    OnCaptionDrawn(pDC);
    pDC->RestoreDC(saved);
}

void CTQOwnerDrawCaptionWnd::RedrawCaption()
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    CWindowDC dc(this);
    DrawCaption(&dc);
}

void CTQOwnerDrawCaptionWnd::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutTitleButtons();
    RedrawCaption();
}

void CTQOwnerDrawCaptionWnd::OnNcPaint()
{
    // The system draws the frame and its own caption here, so it has to come before the custom
    // drawing.
    Default();
    RedrawCaption();
}

BOOL CTQOwnerDrawCaptionWnd::OnNcActivate(BOOL bActive)
{
    BOOL result = (BOOL)Default();
    // Set before drawing, because DrawCaption picks the title colour from it. The system's result
    // is passed on, since FALSE would refuse a deactivation.
    m_bActive = bActive;
    RedrawCaption();
    return result;
}

LRESULT CTQOwnerDrawCaptionWnd::OnSetText(WPARAM, LPARAM)
{
    // The default handler stores the new title and may repaint the caption in the system's look,
    // so the custom drawing follows it.
    LRESULT result = Default();
    RedrawCaption();
    return result;
}

LRESULT CTQOwnerDrawCaptionWnd::OnPrint(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default();
    if ((lParam & PRF_NONCLIENT) && wParam)
        DrawCaption(CDC::FromHandle((HDC)wParam));
    return result;
}

// Added buttons answer HTBORDER, so presses on them still arrive as non-client messages but do not
// start moving the window.
LRESULT CTQOwnerDrawCaptionWnd::OnNcHitTest(CPoint point)
{
    int hit = HitTestCaption(ToWindow(point), nullptr);
    return hit ? hit : Default();
}

// Presses on buttons do not reach the default handler, which would run its own tracking loop for
// the system buttons and paint them in its own look.
void CTQOwnerDrawCaptionWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CTQTitleBtn* pBtn = nullptr;
    int hit = HitTestCaption(ToWindow(point), &pBtn);
    if (pBtn) {
        m_pDownBtn = pBtn;
        return;
    }
    if (hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON) {
        m_nDownHit = hit;
        RedrawCaption();
        return;
    }
    if (nHitTest == HTSYSMENU && GetCaptionMenu()) {
        ShowCaptionMenuBelowCaption();
        return;
    }
    Default();
}

void CTQOwnerDrawCaptionWnd::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    CTQTitleBtn* pBtn = nullptr;
    int hit = HitTestCaption(ToWindow(point), &pBtn);
    CTQTitleBtn* pDown = m_pDownBtn;
    int downHit = m_nDownHit;
    // Cleared before anything is called: Click or the system command may send further messages,
    // which must not find the old press still pending.
    m_pDownBtn = nullptr;
    m_nDownHit = 0;
    if (pDown) {
        if (pDown == pBtn)
            pDown->Click();
        return;
    }
    if (downHit) {
        // Draws the button raised again, also after a release elsewhere. This comes before the
        // command, as SC_CLOSE may destroy the window.
        RedrawCaption();
        if (downHit == hit) {
            UINT cmd = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : (IsZoomed() ? SC_RESTORE : SC_MAXIMIZE);
            SendMessage(WM_SYSCOMMAND, cmd, 0);
        }
        return;
    }
    Default();
}

void CTQOwnerDrawCaptionWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    if ((nHitTest == HTCAPTION || nHitTest == HTSYSMENU) && GetCaptionMenu()) {
        ShowCaptionMenu(point);
        return;
    }
    Default();
}

void CTQOwnerDrawCaptionWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of the command itself, so they are masked off. Alt+Space
    // arrives as SC_KEYMENU with a space in lParam.
    if ((nID & 0xFFF0) == SC_KEYMENU && lParam == ' ' && GetCaptionMenu()) {
        ShowCaptionMenuBelowCaption();
        return;
    }
    Default();
}

// Switches buttons only between NORMAL and HOT; one in another state keeps it. An unchanged target
// returns early, so moving within one button neither redraws it nor restarts the tooltip.
void CTQOwnerDrawCaptionWnd::SetHot(CTQTitleBtn* pBtn)
{
    if (pBtn == m_pHotBtn)
        return;
    CWindowDC dc(this);
    if (m_pHotBtn && m_pHotBtn->GetButtonState() == CTQTitleBtn::STATE_HOT)
        m_pHotBtn->ChangeButtonState(&dc, CTQTitleBtn::STATE_NORMAL);
    m_pHotBtn = pBtn;
    if (pBtn && pBtn->GetButtonState() == CTQTitleBtn::STATE_NORMAL)
        pBtn->ChangeButtonState(&dc, CTQTitleBtn::STATE_HOT);
    ShowToolTip(pBtn);
}

void CTQOwnerDrawCaptionWnd::ShowToolTip(CTQTitleBtn* pBtn)
{
    if (!m_hToolTip)
        return;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = m_hWnd;
    ti.uId = 1;
    if (!pBtn || pBtn->GetToolTip().IsEmpty()) {
        ::SendMessageA(m_hToolTip, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
        return;
    }
    // The text is set before the tip is activated. The button's rectangle plus the window's screen
    // position puts the tip 2 pixels below the button.
    ti.lpszText = const_cast<LPSTR>((LPCSTR)pBtn->GetToolTip());
    ::SendMessageA(m_hToolTip, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
    CRect w;
    GetWindowRect(&w);
    CRect r = pBtn->GetRect();
    ::SendMessageA(m_hToolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(w.left + r.left, w.top + r.bottom + 2));
    ::SendMessageA(m_hToolTip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
}

void CTQOwnerDrawCaptionWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    CTQTitleBtn* pBtn = nullptr;
    HitTestCaption(ToWindow(point), &pBtn);
    SetHot(pBtn);
    // A leave request is used up when WM_NCMOUSELEAVE arrives, so it is made again on the first
    // move after that.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE | TME_NONCLIENT, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
    }
    Default();
}

void CTQOwnerDrawCaptionWnd::OnNcMouseLeave()
{
    m_bTrackingLeave = FALSE;
    SetHot(nullptr);
    Default();
}

// The tooltip was created without an owner that would take it down, so it is destroyed here.
void CTQOwnerDrawCaptionWnd::OnDestroy()
{
    m_pHotBtn = nullptr;
    m_pDownBtn = nullptr;
    if (m_hToolTip)
        ::DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    CDialog::OnDestroy();
}
