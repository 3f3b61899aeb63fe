// How the shortcut bar and its panes draw: fonts, item height, colours and
// gradients, and the drawing operations the themes override.
#pragma once

#include "XTPCmdTarget.h"
#include "XTPColorManager.h"
#include "XTPImageManager.h"

class CXTPShortcutBar;
class CXTPShortcutBarItem;
class CXTPShortcutBarPane;
class CXTPShortcutBarPaneItem;

enum XTPShortcutBarPaintTheme {
    xtpShortcutThemeOffice2000 = 0,
    xtpShortcutThemeOfficeXP = 1,
    xtpShortcutThemeOffice2003 = 2,
    xtpShortcutThemeOffice2007 = 3
};

// A bitmap of state images stacked vertically (the Office 2007 look of the
// items); the kit makes its own in place of a resource file.
class CXTPResourceImage {
public:
    CXTPResourceImage(int nWidth, int nStateHeight, int nStateCount);
    ~CXTPResourceImage();
    // The source rectangle of one state (of nCount stacked states).
    CRect GetSource(int nState = 0, int nCount = 1) const;
    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }
    // Stretches the source part over the destination.
    void DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc) const;
    // Fills one state with a vertical gradient and a border line (used to
    // make the kit's images).
    void SetState(int nState, int nCount, COLORREF clrTop, COLORREF clrBottom, COLORREF clrBorder);

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

class CXTPShortcutBarPaintManager : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPShortcutBarPaintManager)
public:
    CXTPShortcutBarPaintManager();
    ~CXTPShortcutBarPaintManager() override;

    // Fonts, colours and sizes again (the fonts only when not made yet).
    virtual void RefreshMetrics();

    // The bar's background.
    virtual void FillShortcutBar(CDC* pDC, CXTPShortcutBar* pShortcutBar);
    // The bar's frame (non-client area).
    virtual void DrawShortcutBarFrame(CDC* pDC, CXTPShortcutBar* pShortcutBar);
    // The band between the client pane and the caption lines.
    virtual void DrawGripper(CDC* pDC, CXTPShortcutBar* pShortcutBar);
    // One item in its rectangle: background (FillShortcutItemEntry), then a
    // caption line's image and text, or the expand item's glyph, or another
    // item's image.
    virtual void DrawGroupItem(CDC* pDC, CXTPShortcutBarItem* pItem);
    // The background of an item in its state (selected, hot, pressed).
    virtual void FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem);
    // An item image in its state.
    virtual void DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                           BOOL bPressed, BOOL bHot);
    // The kit's glyph of the expand item (a chevron).
    virtual void DrawExpandGlyph(CDC* pDC, const CRect& rcItem);
    // Caption of a pane and of a pane item; both answer their height and
    // draw only with bDraw.
    virtual int DrawPaneCaption(CDC* pDC, CXTPShortcutBarPane* pPane, BOOL bDraw);
    virtual int DrawPaneItemCaption(CDC* pDC, CXTPShortcutBarPaneItem* pItem, BOOL bDraw);

    // Fonts: the items' text, a second (large) font and the captions'.
    CFont m_fntText;
    CFont m_fntVerticalText;
    CFont m_fntPaneCaption;
    // Sizes.
    int m_nItemHeight = 26;
    int m_nGripperHeight = 7;
    int m_nLargeIconSize = 24;
    int m_nSmallIconSize = 16;
    int m_nExpandButtonWidth = 22;
    int m_nDpi = 0;                    // 0: the screen's
    BOOL m_bBoldItemCaptionFont = TRUE;
    BOOL m_bClearTypeTextQuality = FALSE;
    // Colours.
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrSelectedText;
    CXTPPaintManagerColor m_clrHotText;
    CXTPPaintManagerColor m_clrPushedText;     // selected and hot
    CXTPPaintManagerColor m_clrSeparator;      // line under each caption line
    CXTPPaintManagerColor m_clrShortcutBarFrame;
    CXTPPaintManagerColor m_clrPaneCaptionText;
    CXTPPaintManagerColorGradient m_grcSelected;
    CXTPPaintManagerColorGradient m_grcHot;
    CXTPPaintManagerColorGradient m_grcPushed;        // selected and hot
    CXTPPaintManagerColorGradient m_grcShortcutItem;  // a plain caption line
    CXTPPaintManagerColorGradient m_grcShortcutBarGripper;
    CXTPPaintManagerColorGradient m_grcPaneCaption;
    CXTPPaintManagerColor m_clrShortcutBarBack;

protected:
    // A bold, normal and large font from a LOGFONT (kit-internal).
    void CreateFonts(const LOGFONTA& lf);
};

namespace XTPShortcutBarPaintThemes {

// The Office 2003 look: gradients from the kit's colour manager, Luna
// colours by the system theme.
class CXTPShortcutBarOffice2003Theme : public CXTPShortcutBarPaintManager {
    DECLARE_DYNAMIC(CXTPShortcutBarOffice2003Theme)
public:
    CXTPShortcutBarOffice2003Theme();
    void RefreshMetrics() override;
};

// The Office 2007 look: the items' backgrounds from the state images of
// "SHORTCUTBARITEMS" (0 normal, 1 hot, 2 selected, 3 selected and hot).
class CXTPShortcutBarOffice2007Theme : public CXTPShortcutBarOffice2003Theme {
    DECLARE_DYNAMIC(CXTPShortcutBarOffice2007Theme)
public:
    CXTPShortcutBarOffice2007Theme();
    ~CXTPShortcutBarOffice2007Theme() override;
    void RefreshMetrics() override;
    void FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem) override;
    // The kit's image of that name ("SHORTCUTBARITEMS"), NULL for others.
    CXTPResourceImage* LoadImage(LPCSTR lpszImageFile);
    // Without the images the Office 2003 backgrounds are drawn.
    BOOL m_bUseOffice2007Images = TRUE;

private:
    CXTPResourceImage* m_pItemsImage = nullptr; // owned, made on first use
};

} // namespace XTPShortcutBarPaintThemes
