/*
 * Paints the group bar's items in two looks that share one base for the item state, the separator
 * line and the expand glyph. For each item the selected, hot and pressed flags become one state,
 * which picks the background and the text colour; the separator is drawn last so that the fill
 * does not cover it. The fonts and heights come from RefreshMetrics, while the glyph icon is
 * loaded when it is first drawn and then kept.
 */
#include "PtnShortcutBarThemes.h"

#include <XTPDrawHelpers.h>
#include <XTPShortcutBar.h>

#include "DCHandler.h"
#include "resource.h"

using namespace XTPShortcutBarPaintThemes;

IMPLEMENT_DYNAMIC(CPtnXTPShortcutBarOffice2003Theme, CXTPShortcutBarOffice2003Theme)
IMPLEMENT_DYNAMIC(CPtnXTPShortcutBarOffice2007Theme, CXTPShortcutBarOffice2007Theme)

namespace {

// The group icon's directory: a 6-byte header, then 14-byte entries whose
// first two bytes are the width and height of an image.
const DWORD kGroupIconHeader = 6;
const DWORD kGroupIconEntry = 14;

// The resource's bytes and size; null when it is missing.
const BYTE* LockResourceBytes(HINSTANCE hInst, LPCSTR name, LPCSTR type, DWORD* size)
{
    // A failed step hands null to the next one, so a missing module, resource or load ends as null
    // with size 0.
    HRSRC hRes = hInst ? ::FindResourceA(hInst, name, type) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* bytes = hData ? (const BYTE*)::LockResource(hData) : nullptr;
    *size = bytes ? ::SizeofResource(hInst, hRes) : 0;
    // The memory belongs to the loaded module, so callers have nothing to free.
    return bytes;
}

// The icon of group icon resource 2045 nearest to the size; null when none.
HICON LoadGroupIcon(int width, int height)
{
    LPCSTR name = MAKEINTRESOURCEA(IDI_PTN_GROUPBAR_EXPAND);
    HINSTANCE hInst = AfxFindResourceHandle(name, RT_GROUP_ICON);
    DWORD size = 0;
    const BYTE* dir = LockResourceBytes(hInst, name, RT_GROUP_ICON, &size);
    // The directory needs at least 6 + 14 = 20 bytes, which is the header and one entry.
    if (!dir || size < kGroupIconHeader + kGroupIconEntry)
        return nullptr;
    // A group icon holds only a directory. This call picks the id of the best matching image,
    // whose bits are a separate RT_ICON resource.
    int id = ::LookupIconIdFromDirectoryEx((PBYTE)dir, TRUE, width, height, LR_DEFAULTCOLOR);
    if (id <= 0)
        return nullptr;
    const BYTE* bits = LockResourceBytes(hInst, MAKEINTRESOURCEA(id), RT_ICON, &size);
    if (!bits)
        return nullptr;
    // Makes a new icon that belongs to the caller. The hexadecimal value is the icon format
    // version Windows expects here.
    return ::CreateIconFromResourceEx((PBYTE)bits, size, TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

// The system's icon-title font, its height scaled from dpi to the screen's
// when dpi is above 0.
LOGFONTA IconTitleFont(int dpi)
{
    LOGFONTA lf = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    if (dpi > 0) {
        HDC screen = ::GetDC(nullptr);
        int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        // Integer percentages: dpi 144 on a 96 dpi screen gives 150 and 100, so a height of -12
        // becomes -18. The sign survives, and the test below keeps a zero out of the division.
        int to = 100 * dpi / 96;
        int from = 100 * screenDpi / 96;
        if (from > 0)
            lf.lfHeight = lf.lfHeight * to / from;
    }
    return lf;
}

} // namespace

// ---------------------------------------------------------------------------

CPtnXTPShortcutBarOfficeBaseTheme::~CPtnXTPShortcutBarOfficeBaseTheme()
{
    // The icon object is reference counted, so it is released and not deleted.
    if (m_pGlyphIcon)
        m_pGlyphIcon->InternalRelease();
}

void CPtnXTPShortcutBarOfficeBaseTheme::SetGlyphSize(int width, int height)
{
    // Only stores the numbers. An icon that has already been loaded is kept, so the size has to be
    // set before the first drawing.
    m_nGlyphWidth = width;
    m_nGlyphHeight = height;
}

void CPtnXTPShortcutBarOfficeBaseTheme::DrawExpandGlyph(CDC* pDC, int left, int top, int right, int bottom)
{
    if (!pDC)
        return;
    if (!m_pGlyphIcon) {
        HICON hIcon = LoadGroupIcon(m_nGlyphWidth, m_nGlyphHeight);
        if (!hIcon)
            return;
        ICONINFO info = {};
        BITMAP bm = {};
        int w = m_nGlyphWidth, h = m_nGlyphHeight;
        // With no size set, the icon was loaded at its own size, which is read from its colour
        // bitmap.
        if ((w <= 0 || h <= 0) && ::GetIconInfo(hIcon, &info)) {
            if (info.hbmColor && ::GetObjectA(info.hbmColor, sizeof(bm), &bm)) {
                w = bm.bmWidth;
                h = bm.bmHeight;
            }
            // GetIconInfo hands out copies of both bitmaps, and these have to be deleted here or
            // they leak.
            if (info.hbmColor)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask)
                ::DeleteObject(info.hbmMask);
        }
        m_pGlyphIcon = new CXTPImageManagerIcon(IDI_PTN_GROUPBAR_EXPAND, w, h);
        m_pGlyphIcon->SetNormalIcon(hIcon);
    }
    // An item from 100 to 126 has its middle at 113, so the glyph starts at 105.
    m_pGlyphIcon->Draw(pDC, CPoint(left, (top + bottom) / 2 - 8));
}

CPtnXTPShortcutBarOfficeBaseTheme::ItemState CPtnXTPShortcutBarOfficeBaseTheme::GetItemState(CXTPShortcutBarItem* pItem)
{
    CXTPShortcutBar* pBar = pItem ? pItem->GetShortcutBar() : nullptr;
    if (!pBar)
        return ITEM_PLAIN;
    BOOL selected = pItem->IsSelected();
    BOOL hot = pBar->GetHotItem() == pItem;
    BOOL anyPressed = pBar->GetPressedItem() != nullptr;
    BOOL pressed = pBar->GetPressedItem() == pItem;
    // Being selected outranks the other flags. The hot look is added only while no item is held
    // down.
    if (selected)
        return hot && !anyPressed ? ITEM_SELECTED_HOT : ITEM_SELECTED;
    if (hot && pressed)
        return ITEM_SELECTED_HOT;
    // While one item is pressed, others under the mouse stay plain. The pressed item itself falls
    // back to the hot look when the mouse leaves it.
    if ((hot && !anyPressed) || (!hot && pressed))
        return ITEM_HOT;
    return ITEM_PLAIN;
}

int CPtnXTPShortcutBarOfficeBaseTheme::MeasureItemHeight(CFont* pFont, int minimum)
{
    CDC* pDC = CWnd::GetDesktopWindow()->GetDC();
    // The inner block ends the font handler's life before the DC is released.
    SIZE sz = {0, 0};
    {
        CFontHandler font(pDC, pFont);
        ::GetTextExtentPoint32A(pDC->GetSafeHdc(), " ", 1, &sz);
    }
    CWnd::GetDesktopWindow()->ReleaseDC(pDC);
    // A blank 15 pixels high gives 19, which the default minimum raises to 26; one of 30 gives 34
    // and stays.
    int height = (int)sz.cy + 4;
    return height < minimum ? minimum : height;
}

void CPtnXTPShortcutBarOfficeBaseTheme::DrawSeparator(CDC* pDC, CXTPShortcutBarItem* pItem, COLORREF clr)
{
    if (!pItem->IsLine())
        return;
    CRect rc = pItem->GetItemRect();
    CRect client;
    pItem->GetShortcutBar()->GetClientRect(&client);
    // A rectangle's bottom is exclusive, so for a bottom of 60 the line fills row 59, the item's
    // own last row.
    if (rc.bottom != client.bottom)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
}

BOOL CPtnXTPShortcutBarOfficeBaseTheme::GetGroupIconSize(int* width, int* height)
{
    LPCSTR name = MAKEINTRESOURCEA(IDI_PTN_GROUPBAR_EXPAND);
    DWORD size = 0;
    const BYTE* dir = LockResourceBytes(AfxFindResourceHandle(name, RT_GROUP_ICON), name, RT_GROUP_ICON, &size);
    // The width and height that follow are single bytes, in which the icon format writes 256 as 0.
    if (!dir || size < kGroupIconHeader + kGroupIconEntry)
        return FALSE;
    *width = dir[kGroupIconHeader];
    *height = dir[kGroupIconHeader + 1];
    return TRUE;
}

// ---------------------------------------------------------------------------

void CPtnXTPShortcutBarOffice2003Theme::RefreshMetrics()
{
    // The fonts are made here first, so that the kit keeps them.
    CreateFonts(IconTitleFont(m_nDpi));
    CXTPShortcutBarOffice2003Theme::RefreshMetrics();
}

void CPtnXTPShortcutBarOffice2003Theme::FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem)
{
    // Null means "leave as it is": without a gradient the bar's background shows through, as for a
    // plain item that is not a caption line, and without a text colour the DC keeps its own.
    const CXTPPaintManagerColorGradient* grc = nullptr;
    const CXTPPaintManagerColor* text = nullptr;
    switch (GetItemState(pItem)) {
    case ITEM_SELECTED: grc = &m_grcSelected; text = &m_clrSelectedText; break;
    case ITEM_SELECTED_HOT: grc = &m_grcPushed; text = &m_clrPushedText; break;
    case ITEM_HOT: grc = &m_grcHot; text = &m_clrHotText; break;
    case ITEM_PLAIN: grc = pItem->IsLine() ? &m_grcShortcutItem : nullptr; break;
    }
    CRect rc = pItem->GetItemRect();
    if (grc)
        XTPDrawHelpers()->GradientFill(pDC, rc, *grc, FALSE);
    if (text)
        pDC->SetTextColor(*text);
    DrawSeparator(pDC, pItem, m_clrSeparator);
}

void CPtnXTPShortcutBarOffice2003Theme::DrawExpandGlyph(CDC* pDC, const CRect& rcItem)
{
    // Picks the base's overload with four edges, which the using declaration keeps visible beside
    // this override.
    DrawExpandGlyph(pDC, rcItem.left, rcItem.top, rcItem.right, rcItem.bottom);
}

// ---------------------------------------------------------------------------

void CPtnXTPShortcutBarOffice2007Theme::RefreshMetrics()
{
    // The kit's metrics come first, because they would otherwise overwrite the caption colour,
    // font and item height set below.
    CXTPShortcutBarOffice2007Theme::RefreshMetrics();
    m_clrPaneCaptionText.SetStandardValue(0);
    LOGFONTA lf = {};
    if (m_fntPaneCaption.GetSafeHandle() && m_fntPaneCaption.GetLogFont(&lf)) {
        // A positive height asks for a cell of 14 pixels, whatever the kit chose.
        lf.lfHeight = 14;
        m_fntPaneCaption.DeleteObject();
        m_fntPaneCaption.CreateFontIndirect(&lf);
    }
    // Measured after the font was replaced. A cell of about 14 plus 4 stays below the default
    // minimum, so the result is normally 26.
    m_nItemHeight = MeasureItemHeight(&m_fntPaneCaption);
}

void CPtnXTPShortcutBarOffice2007Theme::FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem)
{
    CXTPResourceImage* pImage = m_bUseOffice2007Images ? LoadImage("SHORTCUTBARITEMS") : nullptr;
    // Without the image the kit's own drawing takes over completely, separator included.
    if (!pImage) {
        CXTPShortcutBarOffice2007Theme::FillShortcutItemEntry(pDC, pItem);
        return;
    }
    int state = -1;
    switch (GetItemState(pItem)) {
    case ITEM_SELECTED: state = 2; break;
    case ITEM_SELECTED_HOT: state = 3; pDC->SetTextColor(m_clrPushedText); break;
    case ITEM_HOT: state = 1; pDC->SetTextColor(m_clrHotText); break;
    case ITEM_PLAIN: state = pItem->IsLine() ? 0 : -1; break;
    }
    // The image is divided into four parts: 0 plain, 1 hot, 2 selected, 3 selected and hot. A
    // state of -1 paints nothing.
    if (state >= 0)
        pImage->DrawImage(pDC, pItem->GetItemRect(), pImage->GetSource(state, 4));
    // Comes after the switch on purpose of order: a selected hot item was given the pushed text
    // colour there and gets the selected one here. The pushed colour remains only for an
    // unselected item held down under the mouse.
    if (pItem->IsSelected())
        pDC->SetTextColor(m_clrSelectedText);
    DrawSeparator(pDC, pItem, m_clrSeparator);
}

void CPtnXTPShortcutBarOffice2007Theme::DrawExpandGlyph(CDC* pDC, const CRect& rcItem)
{
    DrawExpandGlyph(pDC, rcItem.left, rcItem.top, rcItem.right, rcItem.bottom);
}
