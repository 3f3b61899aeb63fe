/*
 * Keeps one table of colours, indexed by the system colour numbers and the kit's XPCOLOR numbers.
 * RefreshColors, also run by the constructor, fills it in layers: the system colours, a plain face
 * colour for the kit's entries, then the blends of kRules on top. GetColor and SetColor work on
 * that table, so a colour set by hand lasts until the next RefreshColors. The theme and the colour
 * depth are asked from Windows when needed and are not stored.
 */
#include "XTPColorManager.h"

#include <uxtheme.h>

namespace {

// One derived colour: nPercentTo percent of nTo mixed into nFrom. At 0 percent the result is plain
// nFrom.
struct BlendRule {
    int nIndex;
    int nFrom;      // system colour index, or -1 for black, -2 for white
    int nTo;
    int nPercentTo;
};

COLORREF Sys(int n)
{
    if (n == -1)
        return RGB(0, 0, 0);
    if (n == -2)
        return RGB(255, 255, 255);
    return ::GetSysColor(n);
}

// The kit's colours, as blends of two system colours.
const BlendRule kRules[] = {
    {XPCOLOR_HIGHLIGHT, COLOR_WINDOW, COLOR_HIGHLIGHT, 30},
    {XPCOLOR_HIGHLIGHT_BORDER, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, 0},
    {XPCOLOR_HIGHLIGHT_PUSHED, COLOR_WINDOW, COLOR_HIGHLIGHT, 50},
    {XPCOLOR_ICONSHADDOW, COLOR_3DFACE, -1, 35},
    {XPCOLOR_GRAYTEXT, COLOR_GRAYTEXT, COLOR_GRAYTEXT, 0},
    {XPCOLOR_HIGHLIGHT_CHECKED, COLOR_3DFACE, COLOR_HIGHLIGHT, 20},
    {XPCOLOR_HIGHLIGHT_CHECKED_BORDER, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, 0},
    {XPCOLOR_TOOLBAR_GRIPPER, COLOR_3DFACE, -1, 40},
    {XPCOLOR_FRAME, COLOR_3DSHADOW, -1, 20},
    {XPCOLOR_DISABLED, COLOR_3DFACE, -1, 25},
    {XPCOLOR_MENUBAR_FACE, COLOR_WINDOW, COLOR_3DFACE, 15},
    {XPCOLOR_MENUBAR_BORDER, COLOR_3DSHADOW, -1, 20},
    {XPCOLOR_TOOLBAR_FACE, COLOR_3DFACE, COLOR_WINDOW, 20},
    {XPCOLOR_MENUBAR_TEXT, COLOR_MENUTEXT, COLOR_MENUTEXT, 0},
    {XPCOLOR_HIGHLIGHT_TEXT, COLOR_MENUTEXT, COLOR_MENUTEXT, 0},
    {XPCOLOR_TOOLBAR_TEXT, COLOR_BTNTEXT, COLOR_BTNTEXT, 0},
    {XPCOLOR_PUSHED_TEXT, COLOR_BTNTEXT, COLOR_BTNTEXT, 0},
    {XPCOLOR_TAB_INACTIVE_BACK, COLOR_3DFACE, COLOR_WINDOW, 40},
    {XPCOLOR_TAB_INACTIVE_TEXT, COLOR_BTNTEXT, COLOR_3DSHADOW, 50},
    {XPCOLOR_HIGHLIGHT_PUSHED_BORDER, COLOR_HIGHLIGHT, -1, 20},
    {XPCOLOR_CHECKED_TEXT, COLOR_BTNTEXT, COLOR_BTNTEXT, 0},
    {XPCOLOR_3DFACE, COLOR_3DFACE, COLOR_3DFACE, 0},
    {XPCOLOR_3DSHADOW, COLOR_3DSHADOW, COLOR_3DSHADOW, 0},
    {XPCOLOR_SEPARATOR, COLOR_3DFACE, COLOR_3DSHADOW, 60},
    {XPCOLOR_EDITCTRLBORDER, COLOR_3DSHADOW, COLOR_3DFACE, 30},
};

typedef HRESULT(WINAPI* PFNGETCURRENTTHEMENAME)(LPWSTR, int, LPWSTR, int, LPWSTR, int);

} // namespace

CXTPColorManager::CXTPColorManager()
{
    RefreshColors();
}

// Mixes each channel on its own; percentages outside 0 to 100 are clamped. The added 50 rounds to
// the nearest value: 255 and 0 at 30 percent give (255 * 70 + 0 * 30 + 50) / 100 = 179, for an
// exact 178.5.
COLORREF CXTPColorManager::BlendColors(COLORREF a, COLORREF b, int nPercentOfB)
{
    if (nPercentOfB < 0)
        nPercentOfB = 0;
    if (nPercentOfB > 100)
        nPercentOfB = 100;
    auto mix = [nPercentOfB](int x, int y) { return (x * (100 - nPercentOfB) + y * nPercentOfB + 50) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void CXTPColorManager::RefreshColors()
{
    for (int i = 0; i <= XPCOLOR_BASE; ++i)
        m_colors[i] = ::GetSysColor(i);
    // Entries without a rule keep this face colour, so this loop has to run before the rules are
    // applied.
    for (int i = XPCOLOR_BASE + 1; i <= XPCOLOR_LAST; ++i)
        m_colors[i] = ::GetSysColor(COLOR_3DFACE);
    for (const BlendRule& r : kRules)
        m_colors[r.nIndex] = BlendColors(Sys(r.nFrom), Sys(r.nTo), r.nPercentTo);
}

COLORREF CXTPColorManager::GetColor(int nIndex) const
{
    // An index outside the table answers the face colour instead of failing.
    if (nIndex < 0 || nIndex > XPCOLOR_LAST)
        return m_colors[COLOR_3DFACE];
    return m_colors[nIndex];
}

void CXTPColorManager::SetColor(int nIndex, COLORREF clr)
{
    if (nIndex >= 0 && nIndex <= XPCOLOR_LAST)
        m_colors[nIndex] = clr;
}

// An override wins. Otherwise the theme is told by the file name of the active visual style, and
// for luna.msstyles also by its colour scheme. Inactive theming, a failed query or an unlisted
// style gives xtpSystemThemeUnknown.
XTPCurrentSystemTheme CXTPColorManager::GetCurrentSystemTheme() const
{
    if (m_themeOverride != xtpSystemThemeAuto)
        return m_themeOverride;
    // The library is loaded only if the process does not have it yet. It is not freed here, so
    // later calls find it by its handle.
    HMODULE hTheme = ::GetModuleHandleA("uxtheme.dll");
    if (!hTheme)
        hTheme = ::LoadLibraryA("uxtheme.dll");
    if (!hTheme)
        return xtpSystemThemeUnknown;
    auto pfnName = (PFNGETCURRENTTHEMENAME)(void*)::GetProcAddress(hTheme, "GetCurrentThemeName");
    auto pfnActive = (BOOL(WINAPI*)())(void*)::GetProcAddress(hTheme, "IsThemeActive");
    if (!pfnName || !pfnActive || !pfnActive())
        return xtpSystemThemeUnknown;
    WCHAR file[MAX_PATH] = L"", color[MAX_PATH] = L"";
    if (FAILED(pfnName(file, MAX_PATH, color, MAX_PATH, nullptr, 0)))
        return xtpSystemThemeUnknown;
    // The style comes as a full path; only the part after the last backslash is compared, ignoring
    // case.
    LPCWSTR name = wcsrchr(file, L'\\');
    name = name ? name + 1 : file;
    if (_wcsicmp(name, L"luna.msstyles") == 0) {
        if (_wcsicmp(color, L"NormalColor") == 0)
            return xtpSystemThemeBlue;
        if (_wcsicmp(color, L"HomeStead") == 0)
            return xtpSystemThemeOlive;
        if (_wcsicmp(color, L"Metallic") == 0)
            return xtpSystemThemeSilver;
        return xtpSystemThemeUnknown;
    }
    if (_wcsicmp(name, L"royale.msstyles") == 0)
        return xtpSystemThemeRoyale;
    if (_wcsicmp(name, L"aero.msstyles") == 0)
        return xtpSystemThemeAero;
    return xtpSystemThemeUnknown;
}

// Low resolution means at most 8 bits per pixel over all planes, that is 256 colours. Without a DC
// the screen is measured, and only that borrowed DC is released here.
BOOL CXTPColorManager::IsLowResolution(HDC hDC) const
{
    HDC hScreen = hDC ? hDC : ::GetDC(nullptr);
    int bits = ::GetDeviceCaps(hScreen, BITSPIXEL) * ::GetDeviceCaps(hScreen, PLANES);
    if (!hDC)
        ::ReleaseDC(nullptr, hScreen);
    return bits <= 8;
}

// The shared manager, built at the first call; callers must not delete it.
CXTPColorManager* XTPColorManager()
{
    static CXTPColorManager manager;
    return &manager;
}
