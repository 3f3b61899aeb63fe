// The kit's colours: an Office-like palette by index, the paint managers'
// colour values and the query of the system's visual theme.
#pragma once

#include <afxwin.h>

// Indices 0 to 30 are the system colours (COLOR_*); the indices above them
// are the kit's own colours, blended from the system colours like the
// Office command bars do.
enum XTPColorIndex {
    XPCOLOR_BASE = 30,
    XPCOLOR_HIGHLIGHT = 31,                // hot item background
    XPCOLOR_HIGHLIGHT_BORDER = 32,
    XPCOLOR_HIGHLIGHT_PUSHED = 33,         // pressed (or selected and hot) background
    XPCOLOR_ICONSHADDOW = 34,
    XPCOLOR_GRAYTEXT = 35,
    XPCOLOR_HIGHLIGHT_CHECKED = 36,        // checked or selected background
    XPCOLOR_HIGHLIGHT_CHECKED_BORDER = 37,
    XPCOLOR_TOOLBAR_GRIPPER = 38,
    XPCOLOR_FRAME = 39,
    XPCOLOR_DISABLED = 40,
    XPCOLOR_MENUBAR_FACE = 41,
    XPCOLOR_MENUBAR_BORDER = 42,
    XPCOLOR_TOOLBAR_FACE = 43,
    XPCOLOR_MENUBAR_TEXT = 44,
    XPCOLOR_HIGHLIGHT_TEXT = 45,           // text on a hot or selected background
    XPCOLOR_TOOLBAR_TEXT = 46,
    XPCOLOR_PUSHED_TEXT = 47,              // text on a pressed background
    XPCOLOR_TAB_INACTIVE_BACK = 48,
    XPCOLOR_TAB_INACTIVE_TEXT = 49,
    XPCOLOR_HIGHLIGHT_PUSHED_BORDER = 50,
    XPCOLOR_CHECKED_TEXT = 51,
    XPCOLOR_3DFACE = 52,
    XPCOLOR_3DSHADOW = 53,
    XPCOLOR_SEPARATOR = 54,
    XPCOLOR_EDITCTRLBORDER = 55,
    XPCOLOR_LAST = 55
};

// The system's visual theme as the paint themes ask it.
enum XTPCurrentSystemTheme {
    xtpSystemThemeUnknown = 0,
    xtpSystemThemeBlue = 1,
    xtpSystemThemeOlive = 2,
    xtpSystemThemeSilver = 3,
    xtpSystemThemeRoyale = 4,
    xtpSystemThemeAero = 5,
    xtpSystemThemeAuto = 6 // for SetLunaTheme: follow the system again
};

class CXTPColorManager {
public:
    CXTPColorManager();

    // The colour of an index; an unknown index answers the button face.
    COLORREF GetColor(int nIndex) const;
    // A colour of one's own for an index until the next RefreshColors.
    void SetColor(int nIndex, COLORREF clr);
    // Takes the system colours again and blends the kit's colours anew.
    void RefreshColors();

    // The current Luna or later theme of the system (xtpSystemThemeUnknown
    // without visual styles, as under Wine); SetLunaTheme fixes it until
    // called with xtpSystemThemeAuto.
    XTPCurrentSystemTheme GetCurrentSystemTheme() const;
    void SetLunaTheme(XTPCurrentSystemTheme theme) { m_themeOverride = theme; }
    // Luna colours switched off make the themes keep their plain colours.
    void DisableLunaColors(BOOL bDisable = TRUE) { m_bLunaDisabled = bDisable; }
    BOOL IsLunaColorsDisabled() const { return m_bLunaDisabled; }

    // A display of 8 bits per pixel or less.
    BOOL IsLowResolution(HDC hDC = nullptr) const;

    // a x (1 - nPercent / 100) + b x nPercent / 100, per channel.
    static COLORREF BlendColors(COLORREF a, COLORREF b, int nPercentOfB);
    static COLORREF LightColor(COLORREF clr, int nPercentWhite) { return BlendColors(clr, RGB(255, 255, 255), nPercentWhite); }
    static COLORREF DarkColor(COLORREF clr, int nPercentBlack) { return BlendColors(clr, RGB(0, 0, 0), nPercentBlack); }

private:
    COLORREF m_colors[XPCOLOR_LAST + 1];
    XTPCurrentSystemTheme m_themeOverride = xtpSystemThemeAuto;
    BOOL m_bLunaDisabled = FALSE;
};

// The kit's colour manager of the process.
CXTPColorManager* XTPColorManager();
inline COLORREF GetXtremeColor(UINT nIndex) { return XTPColorManager()->GetColor((int)nIndex); }

// A colour of a paint manager: a standard value that follows the system and
// an optional custom value set by the application, which wins.
class CXTPPaintManagerColor {
public:
    CXTPPaintManagerColor() = default;
    CXTPPaintManagerColor(COLORREF clr) : m_clrStandard(clr) {}
    operator COLORREF() const { return GetValue(); }
    COLORREF GetValue() const { return m_clrCustom != (COLORREF)-1 ? m_clrCustom : m_clrStandard; }
    COLORREF GetStandardColor() const { return m_clrStandard; }
    void SetStandardValue(COLORREF clr) { m_clrStandard = clr; }
    void SetCustomValue(COLORREF clr) { m_clrCustom = clr; }
    void SetDefaultValue() { m_clrCustom = (COLORREF)-1; }
    BOOL IsCustomValue() const { return m_clrCustom != (COLORREF)-1; }
    BOOL IsDefaultValue() const { return !IsCustomValue(); }
    // Assignment sets the standard value.
    CXTPPaintManagerColor& operator=(COLORREF clr) { m_clrStandard = clr; return *this; }

private:
    COLORREF m_clrStandard = 0;
    COLORREF m_clrCustom = (COLORREF)-1;
};

// A two-colour gradient of a paint manager, light to dark.
class CXTPPaintManagerColorGradient {
public:
    CXTPPaintManagerColorGradient() = default;
    CXTPPaintManagerColorGradient(COLORREF clr) { SetStandardValue(clr, clr); }
    CXTPPaintManagerColorGradient(COLORREF clrFrom, COLORREF clrTo) { SetStandardValue(clrFrom, clrTo); }
    void SetStandardValue(COLORREF clrFrom, COLORREF clrTo, float factor = 0.5f)
    {
        clrLight.SetStandardValue(clrFrom);
        clrDark.SetStandardValue(clrTo);
        fGradientFactor = factor;
    }
    void SetStandardValue(COLORREF clr) { SetStandardValue(clr, clr); }
    void SetCustomValue(COLORREF clrFrom, COLORREF clrTo)
    {
        clrLight.SetCustomValue(clrFrom);
        clrDark.SetCustomValue(clrTo);
    }
    void SetDefaultValue() { clrLight.SetDefaultValue(); clrDark.SetDefaultValue(); }

    CXTPPaintManagerColor clrLight;
    CXTPPaintManagerColor clrDark;
    // Where the middle colour of the two lies (0.5: halfway).
    float fGradientFactor = 0.5f;
};
