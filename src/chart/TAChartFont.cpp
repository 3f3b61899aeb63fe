/*
 * Builds one GDI font for a pixel size and DPI and measures text with it. The constructor creates
 * the font and stores its height; when creation fails or an argument is not positive, the height
 * stays 0 and later measurements give an empty size.
 */
#include "TAChartFont.h"

#include "DCHandler.h"

CTAChartFont::CTAChartFont(int size, int dpi, int style) : m_nSize(size), m_nDpi(dpi), m_nStyle(style)
{
    if (size <= 0 || dpi <= 0)
        return;
    LOGFONTA lf = {};
    // A negative height asks for character height without internal leading; size 12 at 144 DPI
    // gives -18.
    lf.lfHeight = -::MulDiv(size, dpi, 96);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The face of the system's message font covers the system's language.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) && ncm.lfMessageFont.lfFaceName[0])
        lstrcpynA(lf.lfFaceName, ncm.lfMessageFont.lfFaceName, LF_FACESIZE);
    else
        lstrcpynA(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
    if (!m_font.CreateFontIndirect(&lf))
        return;
    CClientDC screen(nullptr);
    CFontHandler font(&screen, &m_font);
    TEXTMETRICA tm = {};
    screen.GetTextMetrics(&tm);
    m_nHeight = tm.tmHeight;
}

CSize CTAChartFont::CalcTextSize(CDC* pDC, LPCSTR text)
{
    if (!text || !m_font.GetSafeHandle())
        return CSize(0, 0);
    if (pDC && pDC->GetSafeHdc()) {
        CFontHandler font(pDC, &m_font);
        return pDC->GetTextExtent(text, lstrlenA(text));
    }
    CClientDC screen(nullptr);
    CFontHandler font(&screen, &m_font);
    return screen.GetTextExtent(text, lstrlenA(text));
}

BOOL CTAChartFont::CreateWeighted(CFont& font, int weight)
{
    LOGFONTA lf = {};
    if (!m_font.GetSafeHandle() || !m_font.GetLogFont(&lf))
        return FALSE;
    lf.lfWeight = weight;
    // A CFont holds one handle, so whatever the caller's object still has is released first.
    font.DeleteObject();
    return font.CreateFontIndirect(&lf);
}
