// Fonts of the host's font sizes at a DPI, shared through a catcher that owns them.
#pragma once

#include <afxwin.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

// One font: a size in pixels at 96 DPI, drawn at a DPI, plain (style 0) or bold (1).
class CFontRef {
public:
    CFontRef(int size, int dpi, int style, int flag);
    virtual ~CFontRef() = default;

    CFont* GetFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }
    int GetSize() const { return m_nSize; }
    int GetDpi() const { return m_nDpi; }
    int GetStyle() const { return m_nStyle; }
    // Character height and line height (height plus external leading) in pixels.
    int GetHeight() const { return m_nHeight; }
    int GetLineHeight() const { return m_nLineHeight; }

    // Extent of a text in this font on a device context (a screen context when null).
    CSize CalcTextSize(CDC* pDC, LPCSTR text);
    // The same, remembered per text.
    CSize CalcTextSizeCached(CDC* pDC, LPCSTR text);

private:
    CFont m_font;
    int m_nSize;
    int m_nDpi;
    int m_nStyle;
    int m_nHeight = 0;
    int m_nLineHeight = 0;
    std::map<std::string, CSize> m_extents;
};

// Owns every font reference handed out through it; one per size, DPI, style and flag.
class CFontRefCatcher {
public:
    CFontRefCatcher() = default;
    virtual ~CFontRefCatcher() = default;

    // The reference lives as long as the catcher; null when no font could be made.
    CFontRef* GetFontRef(int size, int dpi, int style, int flag);
    int GetCount() const { return (int)m_refs.size(); }
    void Clear() { m_refs.clear(); }

private:
    std::map<std::tuple<int, int, int, int>, std::unique_ptr<CFontRef>> m_refs;
};
