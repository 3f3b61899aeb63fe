// How command bars draw: fonts, colours and the entries of toolbars and
// popups. CXTPPaintManager is the plain look, CXTPOfficeTheme the Office one.
#pragma once

#include "XTPCmdTarget.h"
#include "XTPColorManager.h"

class CXTPCommandBar;

enum XTPPaintTheme {
    xtpThemeOffice2000 = 0,
    xtpThemeOfficeXP = 1,
    xtpThemeOffice2003 = 2,
    xtpThemeNativeWinXP = 3
};

class CXTPPaintManager : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPPaintManager)
public:
    CXTPPaintManager();

    // Fonts and colours again from the system.
    virtual void RefreshMetrics();

    // The font of the bars' captions; the icon font of tooltips.
    CFont* GetRegularFont() { return &m_fontRegular; }
    CFont* GetIconFont() { return &m_fontIcon; }
    // A font of one's own for the bars (the face is kept unless given).
    void SetCommandBarsFontIndirect(LOGFONT* pLogFont, BOOL bUseStandardFont = FALSE);
    void SetFontHeight(int nHeight);

    // The bar's background.
    virtual void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc);
    // The background of one control in its state.
    virtual void DrawControlEntry(CDC* pDC, const CRect& rc, BOOL bEnabled, BOOL bHot, BOOL bPressed, BOOL bChecked);
    // The text colour of a control in its state.
    virtual COLORREF GetControlTextColor(BOOL bEnabled, BOOL bHot, BOOL bPressed, BOOL bChecked);
    // A popup's background and frame.
    virtual void FillPopupBarEntry(CDC* pDC, const CRect& rcClient);

    XTPPaintTheme GetCurrentTheme() const { return m_themeCurrent; }

    CXTPPaintManagerColor m_clrFace;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrDisabledText;
    CXTPPaintManagerColor m_clrHot;
    CXTPPaintManagerColor m_clrHotBorder;
    CXTPPaintManagerColor m_clrPushed;
    CXTPPaintManagerColor m_clrChecked;
    CXTPPaintManagerColor m_clrPopupFace;
    CXTPPaintManagerColor m_clrPopupBorder;
    CXTPPaintManagerColor m_clrSeparator;

protected:
    CFont m_fontRegular;
    CFont m_fontIcon;
    XTPPaintTheme m_themeCurrent = xtpThemeOffice2000;
};

// The Office look: flat hot and checked entries in the kit's highlight
// colours on a light bar face.
class CXTPOfficeTheme : public CXTPPaintManager {
    DECLARE_DYNAMIC(CXTPOfficeTheme)
public:
    CXTPOfficeTheme();
    void RefreshMetrics() override;
    void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc) override;
    void DrawControlEntry(CDC* pDC, const CRect& rc, BOOL bEnabled, BOOL bHot, BOOL bPressed, BOOL bChecked) override;
    COLORREF GetControlTextColor(BOOL bEnabled, BOOL bHot, BOOL bPressed, BOOL bChecked) override;
};

// The paint manager of bars that were given none.
CXTPPaintManager* XTPPaintManager();
