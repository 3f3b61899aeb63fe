// The chart's text font: one size at one DPI, with its height and text
// widths. The canvas manager makes it from the mode data's font size
// (TACanvasMgr.cpp, GetSmallerChartFont) and every canvas draws with it.
#pragma once

#include <afxwin.h>

class CTAChartFont {
public:
    // size in pixels at 96 DPI; the style is the mode data's and only tells
    // fonts apart.
    CTAChartFont(int size, int dpi, int style);
    virtual ~CTAChartFont() = default;

    CFont* GetFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }
    int GetSize() const { return m_nSize; }
    int GetDpi() const { return m_nDpi; }
    int GetStyle() const { return m_nStyle; }
    // Character height in pixels.
    int GetHeight() const { return m_nHeight; }

    // Extent of a text in this font on a device context (a screen context when null).
    CSize CalcTextSize(CDC* pDC, LPCSTR text);

    // The same font with another weight (the caller owns the new font).
    BOOL CreateWeighted(CFont& font, int weight);

private:
    CTAChartFont(const CTAChartFont&) = delete;
    CTAChartFont& operator=(const CTAChartFont&) = delete;

    CFont m_font;
    int m_nSize;
    int m_nDpi;
    int m_nStyle;
    int m_nHeight = 0;
};
