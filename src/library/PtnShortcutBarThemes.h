// The paint themes of the group bar: the kit's Office 2003 and Office 2007
// looks with the module's item states, separator lines and the expand item
// drawn as the glyph of group icon resource 2045.
#pragma once

#include <XTPShortcutBarPaintManager.h>

// The expand glyph and what both themes share.
class CPtnXTPShortcutBarOfficeBaseTheme {
public:
    CPtnXTPShortcutBarOfficeBaseTheme() = default;
    virtual ~CPtnXTPShortcutBarOfficeBaseTheme();
    CPtnXTPShortcutBarOfficeBaseTheme(const CPtnXTPShortcutBarOfficeBaseTheme&) = delete;
    CPtnXTPShortcutBarOfficeBaseTheme& operator=(const CPtnXTPShortcutBarOfficeBaseTheme&) = delete;

    void SetGlyphSize(int width, int height);
    int GetGlyphWidth() const { return m_nGlyphWidth; }
    int GetGlyphHeight() const { return m_nGlyphHeight; }
    // Draws the glyph at (left, vertical middle - 8); the icon is loaded at
    // the glyph size on first use. Nothing without the icon resource.
    void DrawExpandGlyph(CDC* pDC, int left, int top, int right, int bottom);
    BOOL HasGlyphIcon() const { return m_pGlyphIcon != nullptr; }

    // The background of an item, from its selected, hot and pressed state.
    enum ItemState { ITEM_PLAIN, ITEM_SELECTED, ITEM_SELECTED_HOT, ITEM_HOT };
    static ItemState GetItemState(CXTPShortcutBarItem* pItem);
    // 26, or the height of a blank in the font plus 4 when that is more
    // (minimum 0: no minimum).
    static int MeasureItemHeight(CFont* pFont, int minimum = 26);
    // The one-pixel line under a caption line that does not end at the
    // bottom of the bar.
    static void DrawSeparator(CDC* pDC, CXTPShortcutBarItem* pItem, COLORREF clr);

    // Group icon resource 2045 through the framework's resource handles:
    // the size of its first image; FALSE (size untouched) when it is missing.
    static BOOL GetGroupIconSize(int* width, int* height);

private:
    CXTPImageManagerIcon* m_pGlyphIcon = nullptr; // owned; made on first use
    int m_nGlyphWidth = 0;
    int m_nGlyphHeight = 0;
};

class CPtnXTPShortcutBarOffice2003Theme : public XTPShortcutBarPaintThemes::CXTPShortcutBarOffice2003Theme,
                                          public CPtnXTPShortcutBarOfficeBaseTheme {
    DECLARE_DYNAMIC(CPtnXTPShortcutBarOffice2003Theme)
public:
    CPtnXTPShortcutBarOffice2003Theme() = default;

    // The kit's metrics, with the item font scaled from the theme's DPI.
    void RefreshMetrics() override;
    void FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem) override;
    using CPtnXTPShortcutBarOfficeBaseTheme::DrawExpandGlyph;
    void DrawExpandGlyph(CDC* pDC, const CRect& rcItem) override;
};

class CPtnXTPShortcutBarOffice2007Theme : public XTPShortcutBarPaintThemes::CXTPShortcutBarOffice2007Theme,
                                          public CPtnXTPShortcutBarOfficeBaseTheme {
    DECLARE_DYNAMIC(CPtnXTPShortcutBarOffice2007Theme)
public:
    CPtnXTPShortcutBarOffice2007Theme() = default;

    void RefreshMetrics() override;
    void FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem) override;
    using CPtnXTPShortcutBarOfficeBaseTheme::DrawExpandGlyph;
    void DrawExpandGlyph(CDC* pDC, const CRect& rcItem) override;
};
