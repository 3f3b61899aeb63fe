/*
 * Sums text widths from a table filled once in the constructor and a cache filled on demand, so
 * the DC and the font must stay valid as long as the object measures.
 */
#include "TextWidthTable.h"

CTextWidthTable::CTextWidthTable(HDC hdc, HFONT hFont) : m_hdc(hdc), m_hFont(hFont)
{
    HGDIOBJ old = hFont ? ::SelectObject(hdc, hFont) : nullptr;
    for (int c = 0; c < 256; ++c) {
        char ch = (char)c;
        SIZE size = {};
        // One call per character keeps the widths those of GetTextExtentPoint32.
        ::GetTextExtentPoint32A(hdc, &ch, 1, &size);
        m_single[c] = size.cx;
        m_lead[c] = ::IsDBCSLeadByte((BYTE)c) != FALSE;
    }
    if (old)
        ::SelectObject(hdc, old);
}

int CTextWidthTable::MeasureDouble(const char* pair)
{
    // The two bytes are packed into one key, lead byte high: 0x88 and 0x9F give 0x889F.
    const unsigned key = (unsigned char)pair[0] << 8 | (unsigned char)pair[1];
    auto it = m_double.find(key);
    if (it != m_double.end())
        return it->second;
    HGDIOBJ old = m_hFont ? ::SelectObject(m_hdc, m_hFont) : nullptr;
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hdc, pair, 2, &size);
    if (old)
        ::SelectObject(m_hdc, old);
    m_double[key] = size.cx;
    return size.cx;
}

int CTextWidthTable::Width(LPCSTR text, int length)
{
    int width = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)text[i];
        // A lead byte at the very end of the text has no partner and counts with its single width.
        if (i + 1 < length && m_lead[c]) {
            width += MeasureDouble(text + i);
            ++i;
        } else {
            width += m_single[c];
        }
    }
    return width;
}
