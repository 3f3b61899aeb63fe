/*
 * Supplies the fonts, colours and metrics of a report and paints its header cells, grid lines and
 * the text for an empty list. The constructor loads the texts, uses the system's icon title font
 * for both text and captions, and fills in the standard colours. Row, header and preview heights
 * are derived from the current fonts on every call, so a font change alters them without further
 * bookkeeping, though the layout built on them has to be redone by the caller.
 */
#include "XTPReportPaintManager.h"

#include "XTPDrawHelpers.h"
#include "XTPReportColumn.h"
#include "XTPResourceManager.h"
#include "XTPSelectGuard.h"

IMPLEMENT_DYNAMIC(CXTPReportPaintManager, CXTPCmdTarget)

CXTPReportPaintManager::CXTPReportPaintManager()
{
    XTPResourceManager()->LoadString(&m_strNoItems, XTP_IDS_REPORT_NOITEMS);
    XTPResourceManager()->LoadString(&m_strNoGroupBy, XTP_IDS_REPORT_GROUPBY);
    // Zeroed first, so the font calls below get defined values even if the system query fails.
    LOGFONTA lf = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    SetTextFont(lf);
    SetCaptionFont(lf);
    RefreshMetrics();
}

// Takes the colours from the system again but leaves the fonts alone. The preview text is a fixed
// blue; the others follow the system colours, two of them as blends of window and face colour.
void CXTPReportPaintManager::RefreshMetrics()
{
    m_clrControlBack.SetStandardValue(GetXtremeColor(COLOR_WINDOW));
    m_clrWindowText.SetStandardValue(GetXtremeColor(COLOR_WINDOWTEXT));
    m_clrHighlight.SetStandardValue(GetXtremeColor(COLOR_HIGHLIGHT));
    m_clrHighlightText.SetStandardValue(GetXtremeColor(COLOR_HIGHLIGHTTEXT));
    m_clrSelectedRow.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_clrSelectedRowText.SetStandardValue(GetXtremeColor(COLOR_WINDOWTEXT));
    m_clrHeaderControl.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_clrCaptionText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrGridLine.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_clrControlDark.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrControlLightLight.SetStandardValue(GetXtremeColor(COLOR_3DHILIGHT));
    m_clrPreviewText.SetStandardValue(RGB(0, 0, 255));
    m_clrGroupBoxBack.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrSortColumnShade.SetStandardValue(CXTPColorManager::BlendColors(GetXtremeColor(COLOR_WINDOW),
                                                                        GetXtremeColor(COLOR_3DFACE), 40));
    m_clrAlternativeBackground.SetStandardValue(CXTPColorManager::BlendColors(GetXtremeColor(COLOR_WINDOW),
                                                                              GetXtremeColor(COLOR_3DFACE), 25));
}

void CXTPReportPaintManager::SetTextFont(LOGFONT& lf)
{
    // An MFC font object must be empty before a new font is created in it; deleting an empty one
    // is harmless, as on the first call. The bold font is a copy of lf with another weight, so
    // both are rebuilt together.
    m_fontText.DeleteObject();
    m_fontText.CreateFontIndirect(&lf);
    LOGFONTA bold = lf;
    bold.lfWeight = FW_BOLD;
    m_fontBoldText.DeleteObject();
    m_fontBoldText.CreateFontIndirect(&bold);
}

void CXTPReportPaintManager::SetCaptionFont(LOGFONT& lf)
{
    m_fontCaption.DeleteObject();
    m_fontCaption.CreateFontIndirect(&lf);
}

namespace {
int FontHeight(CFont* pFont)
{
    HDC dc = ::GetDC(nullptr);
    int h;
    {
        // The inner scope ends the guard before the DC is released.
        XTPSelectGuard g(dc, pFont->GetSafeHandle());
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        h = tm.tmHeight;
    }
    ::ReleaseDC(nullptr, dc);
    return h;
}
} // namespace

// Measured on the screen DC, so the arguments play no part. A text height of 13 gives 17 and is
// raised to 18; 16 gives 20.
int CXTPReportPaintManager::GetRowHeight(CDC*, CXTPReportRow*)
{
    return std::max<int>(FontHeight(&m_fontText) + 4, 18);
}

int CXTPReportPaintManager::GetHeaderHeight()
{
    return std::max<int>(FontHeight(&m_fontCaption) + 8, 20);
}

int CXTPReportPaintManager::GetPreviewHeight(CDC*)
{
    return FontHeight(&m_fontText) + 4;
}

void CXTPReportPaintManager::SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle)
{
    if (bVertical)
        m_verticalGridStyle = gridStyle;
    else
        m_horizontalGridStyle = gridStyle;
}

// nPos is the x of a vertical line or the y of a horizontal one; the line runs from nFrom up to
// but not including nTo.
void CXTPReportPaintManager::DrawGridLine(CDC* pDC, BOOL bVertical, int nPos, int nFrom, int nTo)
{
    XTPReportGridStyle style = GetGridStyle(bVertical);
    if (style == xtpReportGridNoLines)
        return;
    // The step is one mark plus its gap, each half of it. Styles not named here get 1, a solid
    // line.
    int step = style == xtpReportGridSmallDots ? 2 : style == xtpReportGridLargeDots ? 4 : style == xtpReportGridDashes ? 6 : 1;
    COLORREF clr = m_clrGridLine;
    if (step == 1) {
        if (bVertical)
            pDC->FillSolidRect(nPos, nFrom, 1, nTo - nFrom, clr);
        else
            pDC->FillSolidRect(nFrom, nPos, nTo - nFrom, 1, clr);
        return;
    }
    int dash = step / 2;
    for (int v = nFrom; v < nTo; v += step) {
        // Cuts the last mark at the end of the line: dashes from 0 to 8 fill 0 to 2, then only 6
        // and 7.
        int len = std::min<int>(dash, nTo - v);
        if (bVertical)
            pDC->FillSolidRect(nPos, v, 1, len, clr);
        else
            pDC->FillSolidRect(v, nPos, len, 1, clr);
    }
}

// Works inwards: background and border first, then the icon takes space on the left and the sort
// triangle on the right, and the caption gets what remains. Text colour and background mode stay
// changed on pDC.
void CXTPReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, const CRect& rcColumn, BOOL bPressed,
                                        HIMAGELIST hImageList)
{
    CRect rc = rcColumn;
    pDC->FillSolidRect(rc, m_clrHeaderControl);
    if (bPressed)
        pDC->Draw3dRect(rc, m_clrControlDark, m_clrControlDark);
    else
        pDC->Draw3dRect(rc, m_clrControlLightLight, m_clrControlDark);
    rc.DeflateRect(4, 1, 4, 1);
    // Shifting the content by a pixel, together with the all-dark border, makes the cell look
    // pushed in.
    if (bPressed)
        rc.OffsetRect(1, 1);
    if (pColumn->GetIconID() != XTP_REPORT_NOICON && hImageList) {
        // Centred for an icon 16 pixels high; the 18 added below leaves a gap before the caption.
        ImageList_Draw(hImageList, pColumn->GetIconID(), pDC->m_hDC, rc.left, rc.top + (rc.Height() - 16) / 2,
                       ILD_TRANSPARENT);
        rc.left += 18;
    }
    BOOL sorted = pColumn->IsSorted() && m_bDrawSortTriangleAlways;
    // In a narrower cell the triangle is left out and the caption keeps the space.
    if (sorted && rc.Width() > 14) {
        // A small triangle at the right: up for increasing, down for decreasing.
        int cx = rc.right - 6, cy = rc.top + rc.Height() / 2;
        POINT pts[3];
        if (pColumn->IsSortedIncreasing()) {
            pts[0] = {cx - 4, cy + 2}; pts[1] = {cx + 4, cy + 2}; pts[2] = {cx, cy - 2};
        } else {
            pts[0] = {cx - 4, cy - 2}; pts[1] = {cx + 4, cy - 2}; pts[2] = {cx, cy + 2};
        }
        CBrush brush(m_clrControlDark);
        CPen pen(PS_SOLID, 1, m_clrControlDark);
        // Declared after the brush and pen, the guards are destroyed before them; a GDI object
        // must not be deleted while selected.
        XTPSelectGuard b(pDC->m_hDC, brush.GetSafeHandle());
        XTPSelectGuard p(pDC->m_hDC, pen.GetSafeHandle());
        pDC->Polygon(pts, 3);
        rc.right -= 14;
    }
    XTPSelectGuard font(pDC->m_hDC, m_fontCaption.GetSafeHandle());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrCaptionText);
    CString caption = pColumn->GetCaption();
    // The mask drops other bits, so a column's alignment cannot upset the fixed flags below.
    // DT_LEFT is zero, making left the default.
    int align = pColumn->GetHeaderAlignment() & (DT_LEFT | DT_CENTER | DT_RIGHT);
    pDC->DrawText(caption, rc, (UINT)align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CXTPReportPaintManager::DrawNoItems(CDC* pDC, const CRect& rcRows)
{
    if (!m_bShowNoItemsText || m_strNoItems.IsEmpty())
        return;
    XTPSelectGuard font(pDC->m_hDC, m_fontText.GetSafeHandle());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetXtremeColor(COLOR_GRAYTEXT));
    CRect rc = rcRows;
    rc.top += 6;
    pDC->DrawText(m_strNoItems, rc, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}
