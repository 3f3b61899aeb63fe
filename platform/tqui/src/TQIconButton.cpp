#include <TQIconButton.h>

IMPLEMENT_DYNAMIC(CTQIconButton, CButton)

BEGIN_MESSAGE_MAP(CTQIconButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CTQIconButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    dwStyle = (dwStyle & ~(DWORD)BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CTQIconButton::LoadCell(Image& out, HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof(bm), &bm) || cellWidth <= 0 || index < 0 ||
        (index + 1) * cellWidth > bm.bmWidth)
        return FALSE;
    out.image.DeleteImageList();
    out.index = -1;
    if (!out.image.Create(cellWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1))
        return FALSE;
    if (ImageList_AddMasked(out.image.m_hImageList, hBitmap, transparent) < 0) {
        out.image.DeleteImageList();
        return FALSE;
    }
    out.index = index;
    out.size = CSize(cellWidth, bm.bmHeight);
    // A dialog's button becomes owner-drawn once it has an image.
    if (m_hWnd && (GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        SetButtonStyle(BS_OWNERDRAW);
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

BOOL CTQIconButton::SetBitmap(HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent)
{
    return LoadCell(m_normal, hBitmap, cellWidth, index, transparent);
}

BOOL CTQIconButton::SetBitmap2(HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent)
{
    return LoadCell(m_hot, hBitmap, cellWidth, index, transparent);
}

void CTQIconButton::DrawImage(CDC* pDC, const Image& image, CRect rect, BOOL bDisabled) const
{
    int x = rect.left + (rect.Width() - image.size.cx) / 2;
    int y = rect.top + (rect.Height() - image.size.cy) / 2;
    if (!bDisabled) {
        ImageList_Draw(image.image.m_hImageList, image.index, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
        return;
    }
    HICON hIcon = ImageList_GetIcon(image.image.m_hImageList, image.index, ILD_TRANSPARENT);
    if (!hIcon)
        return;
    ::DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr, (LPARAM)hIcon, 0, x, y, image.size.cx, image.size.cy,
                 DST_ICON | DSS_DISABLED);
    ::DestroyIcon(hIcon);
}

void CTQIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    UINT state = lpDrawItemStruct->itemState;
    BOOL pressed = (state & ODS_SELECTED) != 0;
    BOOL disabled = (state & ODS_DISABLED) != 0;
    BOOL hot = m_bHot && !disabled;

    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    if (pressed)
        ::DrawEdge(pDC->GetSafeHdc(), &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
        ::DrawEdge(pDC->GetSafeHdc(), &rect, BDR_RAISEDINNER, BF_RECT);

    const Image* image = &m_normal;
    CRect place = rect;
    if ((pressed || hot) && HasImage2())
        image = &m_hot;
    else if (pressed)
        place.OffsetRect(1, 1);
    if (image->image.GetSafeHandle())
        DrawImage(pDC, *image, place, disabled);

    if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT)) {
        CRect focus = rect;
        focus.DeflateRect(3, 3);
        ::DrawFocusRect(pDC->GetSafeHdc(), &focus);
    }
}

void CTQIconButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    if (!m_bHot) {
        m_bHot = TRUE;
        Invalidate(FALSE);
    }
    Default();
}

void CTQIconButton::OnMouseLeave()
{
    m_bTracking = FALSE;
    if (m_bHot) {
        m_bHot = FALSE;
        Invalidate(FALSE);
    }
    Default();
}
