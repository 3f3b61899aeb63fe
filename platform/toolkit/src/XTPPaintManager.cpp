/*
 * Supplies the fonts, colours and fills used to paint command bars and popups. The base class
 * works with system colours and raised or sunken edges; the derived theme runs the base refresh,
 * lays its own colours over the result and draws flat framed boxes instead. Painting code asks for
 * a background, then an entry's box, then the text colour that suits the entry's state.
 * XTPPaintManager hands out one shared instance of the derived theme.
 */
#include "XTPPaintManager.h"

#include "XTPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CXTPPaintManager, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPOfficeTheme, CXTPPaintManager)

CXTPPaintManager::CXTPPaintManager()
{
    // A call made here runs the base version even when a derived theme is being built, so the
    // derived constructor has to refresh once more.
    RefreshMetrics();
}

void CXTPPaintManager::RefreshMetrics()
{
    NONCLIENTMETRICSA ncm = {};
    // The system call needs the structure size and fails without it.
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    // The menu font is created only while there is none, so a font set through
    // SetCommandBarsFontIndirect survives a refresh. The icon font below is rebuilt each time.
    if (!m_fontRegular.GetSafeHandle())
        m_fontRegular.CreateFontIndirect(&ncm.lfMenuFont);
    LOGFONTA lfIcon = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lfIcon), &lfIcon, 0);
    m_fontIcon.DeleteObject();
    m_fontIcon.CreateFontIndirect(&lfIcon);

    m_clrFace.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_clrText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrDisabledText.SetStandardValue(GetXtremeColor(COLOR_GRAYTEXT));
    m_clrHot.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_clrHotBorder.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrPushed.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrChecked.SetStandardValue(GetXtremeColor(COLOR_3DHILIGHT));
    m_clrPopupFace.SetStandardValue(GetXtremeColor(COLOR_MENU));
    m_clrPopupBorder.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrSeparator.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
}

void CXTPPaintManager::SetCommandBarsFontIndirect(LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    if (!pLogFont)
        return;
    m_fontRegular.DeleteObject();
    m_fontRegular.CreateFontIndirect(pLogFont);
}

void CXTPPaintManager::SetFontHeight(int nHeight)
{
    LOGFONTA lf;
    // The font's description is copied out before SetCommandBarsFontIndirect deletes the font, so
    // face and weight stay and only the height changes. In GDI a negative height means character
    // height, a positive one cell height.
    if (!m_fontRegular.GetSafeHandle() || !m_fontRegular.GetLogFont(&lf))
        return;
    lf.lfHeight = nHeight;
    SetCommandBarsFontIndirect(&lf);
}

void CXTPPaintManager::FillCommandBarEntry(CDC* pDC, CXTPCommandBar*, const CRect& rc)
{
    pDC->FillSolidRect(rc, m_clrFace);
}

void CXTPPaintManager::DrawControlEntry(CDC* pDC, const CRect& rc, BOOL bEnabled, BOOL bHot, BOOL bPressed,
                                        BOOL bChecked)
{
    if (!bEnabled)
        return;
    // Pressed and checked entries look sunken, with the dark edge at the top left; a hot entry
    // swaps the two edge colours and looks raised. A checked entry loses its fill while it is hot.
    if (bPressed || bChecked) {
        CRect r(rc);
        if (bChecked && !bHot)
            pDC->FillSolidRect(r, m_clrChecked);
        pDC->Draw3dRect(r, GetXtremeColor(COLOR_3DSHADOW), GetXtremeColor(COLOR_3DHILIGHT));
    } else if (bHot) {
        pDC->Draw3dRect(rc, GetXtremeColor(COLOR_3DHILIGHT), GetXtremeColor(COLOR_3DSHADOW));
    }
}

COLORREF CXTPPaintManager::GetControlTextColor(BOOL bEnabled, BOOL, BOOL, BOOL)
{
    return bEnabled ? (COLORREF)m_clrText : (COLORREF)m_clrDisabledText;
}

void CXTPPaintManager::FillPopupBarEntry(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, m_clrPopupFace);
    pDC->Draw3dRect(rcClient, m_clrPopupBorder, m_clrPopupBorder);
}

CXTPOfficeTheme::CXTPOfficeTheme()
{
    m_themeCurrent = xtpThemeOfficeXP;
    CXTPOfficeTheme::RefreshMetrics();
}

void CXTPOfficeTheme::RefreshMetrics()
{
    // The base must run first: it sets these same members and would overwrite the theme's colours.
    // What is not set below, such as the disabled text colour, keeps the system value.
    CXTPPaintManager::RefreshMetrics();
    m_clrFace.SetStandardValue(GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
    m_clrText.SetStandardValue(GetXtremeColor(XPCOLOR_TOOLBAR_TEXT));
    m_clrHot.SetStandardValue(GetXtremeColor(XPCOLOR_HIGHLIGHT));
    m_clrHotBorder.SetStandardValue(GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER));
    m_clrPushed.SetStandardValue(GetXtremeColor(XPCOLOR_HIGHLIGHT_PUSHED));
    m_clrChecked.SetStandardValue(GetXtremeColor(XPCOLOR_HIGHLIGHT_CHECKED));
    m_clrPopupFace.SetStandardValue(GetXtremeColor(XPCOLOR_MENUBAR_FACE));
    m_clrPopupBorder.SetStandardValue(GetXtremeColor(XPCOLOR_MENUBAR_BORDER));
    m_clrSeparator.SetStandardValue(GetXtremeColor(XPCOLOR_SEPARATOR));
}

void CXTPOfficeTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar*, const CRect& rc)
{
    // FALSE makes the gradient vertical, from the lightened colour at the top to the plain face
    // colour at the bottom.
    XTPDrawHelpers()->GradientFill(pDC, rc, CXTPColorManager::LightColor(m_clrFace, 40), m_clrFace, FALSE);
}

void CXTPOfficeTheme::DrawControlEntry(CDC* pDC, const CRect& rc, BOOL bEnabled, BOOL bHot, BOOL bPressed,
                                       BOOL bChecked)
{
    if (!bEnabled)
        return;
    COLORREF fill;
    // The order of the tests decides: checked and hot together look pressed, hot alone comes next,
    // checked alone last. An entry in none of these states draws nothing, so the bar's background
    // shows.
    if (bPressed || (bChecked && bHot))
        fill = m_clrPushed;
    else if (bHot)
        fill = m_clrHot;
    else if (bChecked)
        fill = m_clrChecked;
    else
        return;
    pDC->FillSolidRect(rc, fill);
    pDC->Draw3dRect(rc, m_clrHotBorder, m_clrHotBorder);
}

COLORREF CXTPOfficeTheme::GetControlTextColor(BOOL bEnabled, BOOL bHot, BOOL bPressed, BOOL bChecked)
{
    if (!bEnabled)
        return m_clrDisabledText;
    // Tested before hot, since an entry can be both and would otherwise get the highlight text
    // colour.
    if (bPressed)
        return GetXtremeColor(XPCOLOR_PUSHED_TEXT);
    if (bHot || bChecked)
        return GetXtremeColor(XPCOLOR_HIGHLIGHT_TEXT);
    return m_clrText;
}

CXTPPaintManager* XTPPaintManager()
{
    static CXTPOfficeTheme theme;
    return &theme;
}
