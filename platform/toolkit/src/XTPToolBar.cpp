/*
 * Drives a native common-controls toolbar from the control list in m_pControls. LoadToolBar fills
 * that list from a resource and BuildImageList cuts the bitmap into icons; RebuildButtons then
 * recreates the native buttons, while SyncButtonStates only copies the enabled and checked states.
 * A timer, an idle message and finished clicks or keys lead to OnUpdateCmdUI, which updates the
 * controls. While m_bRebuilding is set, both button methods return at once, so changes made during
 * a load or rebuild cannot re-enter them.
 */
#include "XTPToolBar.h"

#include "XTPCommandBars.h"
#include "XTPSelectGuard.h"

#include <vector>

namespace {

const UINT_PTR kIdleTimer = 0xE0;
const UINT kIdleMs = 250;
// Bitmap pixels of exactly this grey become transparent in the image list.
const COLORREF kMaskColor = RGB(192, 192, 192);
#define XTP_RT_TOOLBAR MAKEINTRESOURCEA(241)

// The buttons of a TOOLBAR resource: the compiler's layout (WORD version
// 1, width, height, count, WORD ids) or the GNU one (DWORD width, height,
// count, DWORD ids).
BOOL ParseToolbarResource(const BYTE* data, DWORD size, CSize& image, std::vector<UINT>& ids)
{
    ids.clear();
    if (size >= 8) {
        const WORD* w = (const WORD*)data;
        // The size has to cover the header and all ids: 3 ids need 8 + 6 = 14 bytes. If that
        // fails, the data is tried as the DWORD layout.
        if (w[0] == 1 && size >= 8u + 2u * w[3]) {
            image = CSize(w[1], w[2]);
            for (WORD i = 0; i < w[3]; ++i)
                ids.push_back(w[4 + i]);
            return TRUE;
        }
    }
    if (size >= 12) {
        const DWORD* d = (const DWORD*)data;
        // The count is limited before it is multiplied. Without that, a count of 0x40000000 times
        // 4 would wrap to 0 in 32 bits and pass the size test.
        if (d[2] < 0x10000 && size >= 12u + 4u * d[2]) {
            image = CSize((int)d[0], (int)d[1]);
            for (DWORD i = 0; i < d[2]; ++i)
                ids.push_back(d[3 + i]);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)

BEGIN_MESSAGE_MAP(CXTPToolBar, CXTPCommandBar)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(XTP_WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(XTP_WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar()
{
    // The window goes before the image list, because the control uses the list but does not
    // destroy it.
    if (m_hWnd)
        DestroyWindow();
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
}

BOOL CXTPToolBar::CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The CCS_ styles stop the control from sizing and placing itself, which is left to
    // OnSizeParent. TBSTYLE_LIST puts text beside the icon and is required for the mixed-button
    // style set below.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                  CCS_NORESIZE | CCS_NOPARENTALIGN | (dwStyle & WS_VISIBLE);
    m_nBarID = nID;
    m_bVisible = (dwStyle & WS_VISIBLE) != 0;
    if (!CreateEx(0, TOOLBARCLASSNAMEA, m_strTitle, style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                  (HMENU)(UINT_PTR)nID))
        return FALSE;
    // The control has to know the structure size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // With this style, text appears only on buttons that carry BTNS_SHOWTEXT, which RebuildButtons
    // sets per control.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    LOGFONTA lf;
    if (GetPaintManager()->GetRegularFont()->GetLogFont(&lf)) {
        // WM_SETFONT does not hand over ownership, so the toolbar keeps its own copy alive for as
        // long as the control uses it.
        m_font.CreateFontIndirect(&lf);
        SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
    }
    if (m_pCommandBars)
        m_pCommandBars->GetToolTipContext()->ApplySettings((HWND)SendMessage(TB_GETTOOLTIPS));
    SetTimer(kIdleTimer, kIdleMs);
    // Shows the controls that were added before the window existed, when RebuildButtons had
    // nothing to fill.
    RebuildButtons();
    return TRUE;
}

// The resource is found and parsed before anything is changed, so a failure leaves the current
// controls and images as they were.
BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hInst = AfxFindResourceHandle(name, XTP_RT_TOOLBAR);
    HRSRC hRes = hInst ? ::FindResourceA(hInst, name, XTP_RT_TOOLBAR) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* data = hData ? (const BYTE*)::LockResource(hData) : nullptr;
    CSize image;
    std::vector<UINT> ids;
    if (!data || !ParseToolbarResource(data, ::SizeofResource(hInst, hRes), image, ids))
        return FALSE;

    // Holds back rebuilds while the list is half filled; a single one follows at the end.
    m_bRebuilding = TRUE;
    m_pControls->RemoveAll();
    m_imageOfCommand.clear();
    BOOL group = FALSE;
    int imageIndex = 0;
    for (UINT id : ids) {
        // An id of 0 is a separator: it uses no image and only marks the next control as the start
        // of a group. The ids 10, 0, 11 give images 0 and 1, with 11 beginning a group.
        if (id == 0) {
            group = TRUE;
            continue;
        }
        CXTPControl* p = m_pControls->Add(xtpControlButton, (int)id);
        p->SetBeginGroup(group);
        group = FALSE;
        m_imageOfCommand[(int)id] = imageIndex++;
    }
    m_bRebuilding = FALSE;

    m_szImageSource = image;
    m_bmpSource.DeleteObject();
    if (bLoadIcons && m_bmpSource.LoadBitmap(nIDResource)) {
        // An icon size that was set earlier is kept and the bitmap is scaled to it; otherwise the
        // size from the resource applies.
        if (m_szIcon.cx <= 0 || m_szIcon.cy <= 0)
            m_szIcon = image;
    }
    BuildImageList();
    RebuildButtons();
    return TRUE;
}

void CXTPToolBar::BuildImageList()
{
    if (!m_hWnd)
        return;
    // The old list is kept until the control has been given the new one, and destroyed only after
    // that.
    HIMAGELIST old = m_hImageList;
    m_hImageList = nullptr;
    BITMAP bm = {};
    if (m_bmpSource.GetSafeHandle() && m_bmpSource.GetBitmap(&bm) && m_szImageSource.cx > 0 && m_szIcon.cx > 0 &&
        m_szIcon.cy > 0) {
        // The source is a horizontal strip: a width of 80 with cells of 16 gives 5 icons.
        int count = bm.bmWidth / m_szImageSource.cx;
        m_hImageList = ImageList_Create(m_szIcon.cx, m_szIcon.cy, ILC_COLOR24 | ILC_MASK, count, 1);
        HDC screen = ::GetDC(nullptr);
        HDC src = ::CreateCompatibleDC(screen);
        HDC dst = ::CreateCompatibleDC(screen);
        {
            XTPSelectGuard srcSel(src, m_bmpSource.GetSafeHandle());
            for (int i = 0; i < count; ++i) {
                HBITMAP cell = ::CreateCompatibleBitmap(screen, m_szIcon.cx, m_szIcon.cy);
                {
                    // The guard's block ends before the cell goes to the image list, since a
                    // bitmap must not be selected into a DC at that point. COLORONCOLOR also keeps
                    // the mask grey exact; blended edge pixels would no longer match kMaskColor.
                    XTPSelectGuard dstSel(dst, cell);
                    ::SetStretchBltMode(dst, COLORONCOLOR);
                    ::StretchBlt(dst, 0, 0, m_szIcon.cx, m_szIcon.cy, src, i * m_szImageSource.cx, 0,
                                 m_szImageSource.cx, std::min<int>(m_szImageSource.cy, bm.bmHeight), SRCCOPY);
                }
                ImageList_AddMasked(m_hImageList, cell, kMaskColor);
                ::DeleteObject(cell);
            }
        }
        ::DeleteDC(src);
        ::DeleteDC(dst);
        ::ReleaseDC(nullptr, screen);
    }
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)m_hImageList);
    if (m_szIcon.cx > 0 && m_szIcon.cy > 0)
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(m_szIcon.cx, m_szIcon.cy));
    if (old)
        ImageList_Destroy(old);
}

void CXTPToolBar::SetIconSize(CSize size)
{
    m_szIcon = size;
    // The images come first, because RebuildButtons checks m_hImageList to decide between icon and
    // text.
    BuildImageList();
    RebuildButtons();
}

void CXTPToolBar::SetButtonSize(CSize size)
{
    m_szButton = size;
    RebuildButtons();
}

void CXTPToolBar::SetFont(CFont* pFont, BOOL bRedraw)
{
    LOGFONTA lf;
    if (!pFont || !pFont->GetSafeHandle() || !pFont->GetLogFont(&lf))
        return;
    CFont font;
    font.CreateFontIndirect(&lf);
    // The control gets the new font before the old one is deleted. Detach then moves the handle
    // into m_font; otherwise the local object's destructor would delete a font still in use.
    if (m_hWnd)
        SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), bRedraw);
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
    RebuildButtons();
}

// Deletes all native buttons and adds one for each visible control, in list order. Redrawing is
// off meanwhile, so the half-built states are not shown.
void CXTPToolBar::RebuildButtons()
{
    if (!m_hWnd || m_bRebuilding)
        return;
    m_bRebuilding = TRUE;
    SetRedraw(FALSE);
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    std::vector<CString> captions;
    // The buttons store raw pointers to these strings until they are added. Reserving room for one
    // caption per control keeps the vector from reallocating and moving them.
    captions.reserve(m_pControls->GetCount());
    BOOL first = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        if (!p->IsVisible())
            continue;
        // The first visible control gets no separator in front of it. A hidden control is skipped
        // before this test, so its group mark has no effect.
        if (p->GetBeginGroup() && !first) {
            TBBUTTON sep = {};
            // For a separator this field is its width in pixels and not an image index.
            sep.iBitmap = 6;
            sep.fsStyle = BTNS_SEP;
            buttons.push_back(sep);
        }
        first = FALSE;
        auto it = m_imageOfCommand.find(p->GetIconId());
        BOOL hasImage = m_hImageList && it != m_imageOfCommand.end();
        XTPButtonStyle style = p->GetStyle();
        BOOL showImage = hasImage && style != xtpButtonCaption;
        // The automatic style falls back to text only when the control has no image. Caption style
        // shows text alone, and icon-and-caption shows both where an image exists.
        BOOL showText = style == xtpButtonCaption || style == xtpButtonIconAndCaption ||
                        (style == xtpButtonAutomatic && !hasImage);
        TBBUTTON b = {};
        b.iBitmap = showImage ? it->second : I_IMAGENONE;
        b.idCommand = p->GetID();
        b.fsState = (BYTE)((p->GetEnabled() ? TBSTATE_ENABLED : 0) | (p->GetChecked() ? TBSTATE_CHECKED : 0));
        b.fsStyle = (BYTE)(BTNS_BUTTON | BTNS_AUTOSIZE | (showText ? BTNS_SHOWTEXT : 0));
        captions.push_back(p->GetCaption());
        b.iString = showText ? (INT_PTR)(LPCSTR)captions.back() : -1;
        buttons.push_back(b);
    }
    if (!buttons.empty())
        SendMessage(TB_ADDBUTTONSA, (WPARAM)buttons.size(), (LPARAM)buttons.data());
    if (m_szButton.cx > 0 && m_szButton.cy > 0)
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(m_szButton.cx, m_szButton.cy));
    SendMessage(TB_AUTOSIZE);
    SetRedraw(TRUE);
    Invalidate();
    m_bRebuilding = FALSE;
}

void CXTPToolBar::SyncButtonStates()
{
    if (!m_hWnd || m_bRebuilding)
        return;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CXTPControl* p = m_pControls->GetAt(i);
        // Hidden controls have no native button, because RebuildButtons leaves them out.
        if (ButtonIndexOf(p->GetID()) < 0)
            continue;
        LRESULT state = SendMessage(TB_GETSTATE, (WPARAM)p->GetID());
        if (state == -1)
            continue;
        // Only the enabled and checked bits are replaced and the others survive. A state of 5,
        // enabled and checked, becomes 1 when the control is disabled.
        LRESULT want = (state & ~(TBSTATE_ENABLED | TBSTATE_CHECKED)) | (p->GetEnabled() ? TBSTATE_ENABLED : 0) |
                       (p->GetChecked() ? TBSTATE_CHECKED : 0);
        // Sending only real changes keeps the repeated timer updates from redrawing buttons for
        // nothing.
        if (want != state)
            SendMessage(TB_SETSTATE, (WPARAM)p->GetID(), MAKELONG(want, 0));
    }
}

int CXTPToolBar::ButtonIndexOf(int nId) const
{
    if (!m_hWnd || nId <= 0)
        return -1;
    return (int)SendMessage(TB_COMMANDTOINDEX, (WPARAM)nId);
}

void CXTPToolBar::OnControlsChanged(BOOL bLayout)
{
    if (bLayout)
        RebuildButtons();
    else
        SyncButtonStates();
}

void CXTPToolBar::OnUpdateCmdUI()
{
    if (m_hWnd)
        UpdateControls(TRUE);
}

// Takes the lowest button edge plus 2 pixels, so buttons ending at 24 give 26. With no measurable
// button the control's default button height is used.
int CXTPToolBar::CalcHeight() const
{
    if (!m_hWnd)
        return 0;
    int bottom = 0;
    int count = (int)SendMessage(TB_BUTTONCOUNT);
    for (int i = 0; i < count; ++i) {
        RECT rc = {};
        if (SendMessage(TB_GETITEMRECT, i, (LPARAM)&rc))
            bottom = std::max<int>(bottom, rc.bottom);
    }
    if (bottom == 0) {
        DWORD size = (DWORD)SendMessage(TB_GETBUTTONSIZE);
        bottom = HIWORD(size);
    }
    return bottom + 2;
}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    // The flag is stored even without a window. The layout has to be recalculated afterwards
    // because OnSizeParent gives a hidden bar no space.
    m_bVisible = bVisible ? TRUE : FALSE;
    if (!m_hWnd)
        return;
    ShowWindow(m_bVisible ? SW_SHOWNA : SW_HIDE);
    if (m_pCommandBars)
        m_pCommandBars->RecalcFrameLayout();
}

// Takes a strip from the parent's remaining rectangle and leaves the rest to the windows asked
// next. With a height of 26, a top bar moves rect.top from 0 to 26, and a bottom bar raises
// rect.bottom by the same amount.
LRESULT CXTPToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    XTP_SIZEPARENTPARAMS* p = (XTP_SIZEPARENTPARAMS*)lParam;
    if (!p || !m_bVisible)
        return 0;
    int h = CalcHeight();
    CRect rc(p->rect);
    int width = rc.Width();
    // A bar that is not stretched is only as wide as its buttons need, but it still uses up the
    // full strip in height.
    if (!p->bStretch && !(m_dwFlags & xtpFlagStretched)) {
        DWORD size[2] = {};
        if (SendMessage(TB_GETMAXSIZE, 0, (LPARAM)size))
            width = std::min<int>(width, (int)size[0]);
    }
    int top = m_bBottom ? rc.bottom - h : rc.top;
    // DeferWindowPos may return a different handle, so the result has to be stored for the next
    // window. Without a handle the bar is moved at once.
    if (p->hDWP)
        p->hDWP = ::DeferWindowPos(p->hDWP, m_hWnd, nullptr, rc.left, top, width, h, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(m_hWnd, nullptr, rc.left, top, width, h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bBottom)
        p->rect.bottom -= h;
    else
        p->rect.top += h;
    p->sizeTotal.cy += h;
    return 0;
}

LRESULT CXTPToolBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateCmdUI();
    return 0;
}

void CXTPToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kIdleTimer) {
        // Also false when a parent window is hidden, so updates pause until the bar can be seen.
        if (::IsWindowVisible(m_hWnd))
            OnUpdateCmdUI();
        return;
    }
    CXTPCommandBar::OnTimer(nIDEvent);
}

void CXTPToolBar::OnDestroy()
{
    KillTimer(kIdleTimer);
    CXTPCommandBar::OnDestroy();
}

LRESULT CXTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP || message == WM_KEYUP) {
        // The click's command reaches the site inside the default handling;
        // the buttons follow its update handlers right after.
        HWND h = m_hWnd;
        // The command may destroy this toolbar. The extra reference keeps the object alive through
        // the call, and the saved handle shows whether the window is still the same one before it
        // is updated.
        InternalAddRef();
        LRESULT r = CXTPCommandBar::WindowProc(message, wParam, lParam);
        if (::IsWindow(h) && m_hWnd == h)
            OnUpdateCmdUI();
        // This may be the last reference, so no member is used after it; r is a local value.
        InternalRelease();
        return r;
    }
    if (message == WM_ERASEBKGND) {
        CRect rc;
        GetClientRect(&rc);
        GetPaintManager()->FillCommandBarEntry(CDC::FromHandle((HDC)wParam), this, rc);
        return TRUE;
    }
    return CXTPCommandBar::WindowProc(message, wParam, lParam);
}

BOOL CXTPToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* p = (NMHDR*)lParam;
    // The tooltip may ask in ANSI or Unicode, so both forms are answered. The text goes into the
    // structure's own buffer because tip is gone once this method returns.
    if (p && (p->code == TTN_GETDISPINFOA || p->code == TTN_GETDISPINFOW)) {
        CXTPControl* pControl = m_pControls->FindControl((int)p->idFrom);
        if (pControl) {
            CString tip = pControl->GetTooltip();
            if (p->code == TTN_GETDISPINFOA) {
                NMTTDISPINFOA* di = (NMTTDISPINFOA*)p;
                lstrcpynA(di->szText, tip, sizeof(di->szText));
                di->lpszText = di->szText;
            } else {
                NMTTDISPINFOW* di = (NMTTDISPINFOW*)p;
                ::MultiByteToWideChar(CP_ACP, 0, tip, -1, di->szText, sizeof(di->szText) / sizeof(WCHAR));
                di->lpszText = di->szText;
            }
            *pResult = 0;
            return TRUE;
        }
    }
    return CXTPCommandBar::OnNotify(wParam, lParam, pResult);
}

// The control first announces the whole toolbar, and only the answer CDRF_NOTIFYITEMDRAW makes it
// ask about each button. For a button, the paint manager draws the background and supplies the
// text colour; the returned flags stop the control from adding its own edges, background or
// pressed offset, leaving it the icon and text.
void CXTPToolBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTBCUSTOMDRAW* cd = (NMTBCUSTOMDRAW*)pNMHDR;
    CXTPPaintManager* pm = GetPaintManager();
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT: {
        UINT st = cd->nmcd.uItemState;
        BOOL enabled = !(st & (CDIS_DISABLED | CDIS_GRAYED));
        BOOL hot = (st & CDIS_HOT) != 0;
        BOOL pressed = (st & CDIS_SELECTED) != 0;
        BOOL checked = (st & CDIS_CHECKED) != 0;
        CDC* pDC = CDC::FromHandle(cd->nmcd.hdc);
        pm->DrawControlEntry(pDC, CRect(cd->nmcd.rc), enabled, hot, pressed, checked);
        cd->clrText = pm->GetControlTextColor(enabled, hot, pressed, checked);
        *pResult = TBCDRF_NOEDGES | TBCDRF_NOOFFSET | TBCDRF_NOBACKGROUND;
        break;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        break;
    }
}
