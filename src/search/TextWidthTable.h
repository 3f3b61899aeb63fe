// Widths of texts in one font without drawing them: the advance of every
// single-byte character is read once, a double-byte character is measured
// the first time it is met. For fonts without kerning this is the width
// GetTextExtentPoint32 gives.
#pragma once

#include <afxwin.h>

#include <unordered_map>

class CTextWidthTable {
public:
    // The font's table, measured on the DC (which it leaves as it was).
    CTextWidthTable(HDC hdc, HFONT hFont);

    int Width(LPCSTR text, int length);
    int Width(const CString& text) { return Width(text, text.GetLength()); }

private:
    int MeasureDouble(const char* pair);

    HDC m_hdc;
    HFONT m_hFont;
    int m_single[256] = {};
    bool m_lead[256] = {};
    std::unordered_map<unsigned, int> m_double;
};
