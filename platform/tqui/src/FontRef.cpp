/*
 * Creates fonts on demand and shares them. CFontSize2 takes its base size from the font manager,
 * moves it along a fixed ladder for smaller or larger text, and asks a CFontRefCatcher for the
 * font. The catcher owns one CFontRef per combination of size, DPI, style and flag, so callers
 * borrow the pointer and must not delete it. CFontRef measures its line heights once, when it is
 * made.
 */
#include <FontSize2.h>

#include <YPFontMgr.h>

#include <algorithm>

namespace {

// The face of the system's message font, which covers the system's language.
void MessageFace(LOGFONTA& lf)
{
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) && ncm.lfMessageFont.lfFaceName[0])
        lstrcpynA(lf.lfFaceName, ncm.lfMessageFont.lfFaceName, LF_FACESIZE);
    else
        lstrcpynA(lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
}

// Must stay in ascending order, because StepSize searches it with lower_bound.
const int kSizeLadder[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36};

} // namespace

CFontRef::CFontRef(int size, int dpi, int style, int flag) : m_nSize(size), m_nDpi(dpi), m_nStyle(style)
{
    LOGFONTA lf = {};
    // Sizes are pixels at 96 DPI, so 12 at 144 DPI gives -18. The minus sign asks for the
    // character height without the internal leading.
    lf.lfHeight = -::MulDiv(size, dpi, 96);
    lf.lfWeight = style == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = flag == 1 ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    MessageFace(lf);
    // A failed font leaves the handle null, which is how GetFontRef notices it.
    if (!m_font.CreateFontIndirect(&lf))
        return;
    HDC hdc = ::GetDC(nullptr);
    // The font must be selected to be measured; the old object goes back before the DC is
    // released.
    HGDIOBJ old = ::SelectObject(hdc, m_font.GetSafeHandle());
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    ::SelectObject(hdc, old);
    ::ReleaseDC(nullptr, hdc);
    m_nHeight = tm.tmHeight;
    m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
}

CSize CFontRef::CalcTextSize(CDC* pDC, LPCSTR text)
{
    if (!text || !m_font.GetSafeHandle())
        return CSize(0, 0);
    HDC hdc = pDC ? pDC->GetSafeHdc() : ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(hdc, m_font.GetSafeHandle());
    SIZE s = {0, 0};
    ::GetTextExtentPoint32A(hdc, text, lstrlenA(text), &s);
    ::SelectObject(hdc, old);
    if (!pDC)
        ::ReleaseDC(nullptr, hdc);
    return CSize(s.cx, s.cy);
}

CSize CFontRef::CalcTextSizeCached(CDC* pDC, LPCSTR text)
{
    if (!text)
        return CSize(0, 0);
    // The text alone is the key, so a size measured on one DC also answers for later calls with
    // another.
    auto it = m_extents.find(text);
    if (it != m_extents.end())
        return it->second;
    CSize s = CalcTextSize(pDC, text);
    m_extents[text] = s;
    return s;
}

CFontRef* CFontRefCatcher::GetFontRef(int size, int dpi, int style, int flag)
{
    if (size <= 0 || dpi <= 0)
        return nullptr;
    auto key = std::make_tuple(size, dpi, style, flag);
    auto it = m_refs.find(key);
    if (it == m_refs.end()) {
        auto ref = std::make_unique<CFontRef>(size, dpi, style, flag);
        // A failed font is not stored, so the next request tries again.
        if (!ref->GetFont())
            return nullptr;
        it = m_refs.emplace(key, std::move(ref)).first;
    }
    return it->second.get();
}

BOOL CFontSize2::Init(IYPFontMgr* pFontMgr)
{
    m_pFontMgr = pFontMgr;
    if (!pFontMgr)
        return FALSE;
    BYTE block[16] = {};
    int size = pFontMgr->GetFontSize(2, block);
    // An answer of zero or less keeps the size already set, and Init still succeeds.
    if (size > 0)
        m_nSize = size;
    return TRUE;
}

CFontRef* CFontSize2::GetFontRef(int size, int dpi, int style, CFontRefCatcher* catcher, int flag)
{
    return (catcher ? catcher : &m_catcher)->GetFontRef(size, dpi, style, flag);
}

CFontRef* CFontSize2::fnGetFontRef(int style, int flag, int dpi)
{
    return GetFontRef(m_nSize, dpi, style, nullptr, flag);
}

CFontRef* CFontSize2::fnGetSmallerFontRef(int steps, int style, int flag, int dpi)
{
    return GetFontRef(StepSize(m_nSize, -steps), dpi, style, nullptr, flag);
}

CFontRef* CFontSize2::fnGetLargerFontRef(int steps, int style, int flag, int dpi)
{
    return GetFontRef(StepSize(m_nSize, steps), dpi, style, nullptr, flag);
}

int CFontSize2::StepSize(int size, int steps)
{
    // A size between two entries counts as the next larger one: 15 takes the place of 16, so one
    // step down gives 14 and one step up 18. Even zero steps turn 15 into 16. Sizes above 36 count
    // as 36, and steps past either end stop there.
    const int n = (int)(sizeof(kSizeLadder) / sizeof(kSizeLadder[0]));
    // The ladder place of size: the first entry not below it.
    int place = (int)(std::lower_bound(kSizeLadder, kSizeLadder + n, size) - kSizeLadder);
    if (place == n)
        place = n - 1;
    place = std::min(std::max(place + steps, 0), n - 1);
    return kSizeLadder[place];
}
