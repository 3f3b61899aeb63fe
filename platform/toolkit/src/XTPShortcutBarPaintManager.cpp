/*
 * Paints a shortcut bar: its background, frame, gripper, item lines and the captions of panes and
 * pane items, in a system-colour look and in two themes built on top of it. RefreshMetrics fills
 * the fonts, colours and item height that the drawing methods read, so it has to run before
 * painting. A theme's RefreshMetrics calls its base first and then overwrites some of the values.
 * For one item, DrawGroupItem sets a default text colour, lets FillShortcutItemEntry paint the
 * background and choose the final text colour, then draws the icon and caption on top.
 */
#include "XTPShortcutBarPaintManager.h"

#include "XTPDrawHelpers.h"
#include "XTPSelectGuard.h"
#include "XTPShortcutBar.h"
#include "XTPShortcutBarPane.h"

using namespace XTPShortcutBarPaintThemes;

IMPLEMENT_DYNAMIC(CXTPShortcutBarPaintManager, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPShortcutBarOffice2003Theme, CXTPShortcutBarPaintManager)
IMPLEMENT_DYNAMIC(CXTPShortcutBarOffice2007Theme, CXTPShortcutBarOffice2003Theme)

// ---------------------------------------------------------------------------

CXTPResourceImage::CXTPResourceImage(int nWidth, int nStateHeight, int nStateCount)
    : m_nWidth(nWidth), m_nHeight(nStateHeight * nStateCount)
{
    HDC screen = ::GetDC(nullptr);
    m_hDC = ::CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen DC, not with m_hDC: a new memory DC holds a
    // monochrome bitmap, so asking it would give a monochrome image.
    m_hBitmap = ::CreateCompatibleBitmap(screen, m_nWidth, m_nHeight);
    ::ReleaseDC(nullptr, screen);
    // The DC's original bitmap is kept so that the destructor can select it back. GDI does not
    // delete a bitmap that is still selected into a DC.
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
}

CXTPResourceImage::~CXTPResourceImage()
{
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

// The states are equal strips stacked from top to bottom. An image 128 high with nCount 4 has
// strips of 32, so state 2 covers rows 64 to 96. nState is not checked, so the caller keeps it
// between 0 and nCount - 1.
CRect CXTPResourceImage::GetSource(int nState, int nCount) const
{
    // This guards the division below; with a count of 1 the whole image is state 0.
    if (nCount <= 0)
        nCount = 1;
    int h = m_nHeight / nCount;
    return CRect(0, nState * h, m_nWidth, (nState + 1) * h);
}

// Paints one strip: a vertical gradient, then a one-pixel border over its last row. The border has
// to come second or the gradient would cover it.
void CXTPResourceImage::SetState(int nState, int nCount, COLORREF clrTop, COLORREF clrBottom, COLORREF clrBorder)
{
    CRect rc = GetSource(nState, nCount);
    CDC* pDC = CDC::FromHandle(m_hDC);
    XTPDrawHelpers()->GradientFill(pDC, rc, clrTop, clrBottom, FALSE);
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrBorder);
}

void CXTPResourceImage::DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc) const
{
    if (!pDC || rcDest.IsRectEmpty())
        return;
    // COLORONCOLOR repeats or drops whole rows and columns instead of blending them. The previous
    // mode is put back afterwards, so the caller's DC keeps its setting.
    int mode = ::SetStretchBltMode(pDC->m_hDC, COLORONCOLOR);
    ::StretchBlt(pDC->m_hDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), m_hDC, rcSrc.left, rcSrc.top,
                 rcSrc.Width(), rcSrc.Height(), SRCCOPY);
    ::SetStretchBltMode(pDC->m_hDC, mode);
}

// ---------------------------------------------------------------------------

CXTPShortcutBarPaintManager::CXTPShortcutBarPaintManager() = default;
CXTPShortcutBarPaintManager::~CXTPShortcutBarPaintManager() = default;

// Creates a font only where none exists yet, so repeated RefreshMetrics calls keep the handles.
// The quality and bold flags therefore take effect only at the moment a font is created.
void CXTPShortcutBarPaintManager::CreateFonts(const LOGFONTA& lfBase)
{
    LOGFONTA lf = lfBase;
    if (m_bClearTypeTextQuality)
        lf.lfQuality = CLEARTYPE_QUALITY;
    if (!m_fntText.GetSafeHandle()) {
        LOGFONTA t = lf;
        t.lfWeight = FW_BOLD;
        m_fntText.CreateFontIndirect(&t);
    }
    if (!m_fntVerticalText.GetSafeHandle()) {
        LOGFONTA v = lf;
        lstrcpynA(v.lfFaceName, "Arial", LF_FACESIZE);
        v.lfWeight = FW_BOLD;
        // A positive lfHeight is the height of the whole character cell, while the negative value
        // used for the pane caption below is the height of the characters without internal
        // leading.
        v.lfHeight = 20;
        m_fntVerticalText.CreateFontIndirect(&v);
    }
    if (!m_fntPaneCaption.GetSafeHandle()) {
        LOGFONTA c = lf;
        c.lfHeight = -14;
        c.lfWeight = m_bBoldItemCaptionFont ? FW_BOLD : FW_NORMAL;
        m_fntPaneCaption.CreateFontIndirect(&c);
    }
}

// The fonts come before the rest because the item height at the end is measured with the caption
// font.
void CXTPShortcutBarPaintManager::RefreshMetrics()
{
    // Zeroed first, so if the system call fails CreateFonts still gets a valid description that
    // selects default attributes.
    LOGFONTA lf = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    CreateFonts(lf);
    m_clrText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrSelectedText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrHotText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrPushedText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrSeparator.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrShortcutBarFrame.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW));
    m_clrPaneCaptionText.SetStandardValue(GetXtremeColor(COLOR_BTNTEXT));
    m_clrShortcutBarBack.SetStandardValue(GetXtremeColor(COLOR_3DFACE));
    m_grcSelected.SetStandardValue(GetXtremeColor(COLOR_3DHILIGHT), GetXtremeColor(COLOR_3DHILIGHT));
    m_grcHot.SetStandardValue(GetXtremeColor(COLOR_3DFACE), GetXtremeColor(COLOR_3DFACE));
    m_grcPushed.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW), GetXtremeColor(COLOR_3DSHADOW));
    m_grcShortcutItem.SetStandardValue(GetXtremeColor(COLOR_3DFACE), GetXtremeColor(COLOR_3DFACE));
    m_grcShortcutBarGripper.SetStandardValue(GetXtremeColor(COLOR_3DFACE), GetXtremeColor(COLOR_3DSHADOW));
    m_grcPaneCaption.SetStandardValue(GetXtremeColor(COLOR_3DSHADOW), GetXtremeColor(COLOR_3DSHADOW));
    // The item height follows the caption font.
    HDC dc = ::GetDC(nullptr);
    {
        // The inner block ends the guard's life before the DC is released.
        XTPSelectGuard g(dc, m_fntPaneCaption.GetSafeHandle());
        SIZE sz = {0, 0};
        ::GetTextExtentPoint32A(dc, " ", 1, &sz);
        // At least 26 pixels. A text height of 16 gives 20 and is raised to 26, while 24 gives 28.
        // A failed measurement leaves sz at zero and also yields 26.
        m_nItemHeight = std::max<int>(26, sz.cy + 4);
    }
    ::ReleaseDC(nullptr, dc);
}

void CXTPShortcutBarPaintManager::FillShortcutBar(CDC* pDC, CXTPShortcutBar* pShortcutBar)
{
    CRect rc;
    pShortcutBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, m_clrShortcutBarBack);
}

void CXTPShortcutBarPaintManager::DrawShortcutBarFrame(CDC* pDC, CXTPShortcutBar* pShortcutBar)
{
    CRect rc;
    pShortcutBar->GetWindowRect(&rc);
    // GetWindowRect returns screen coordinates. Moving the rectangle to 0,0 makes it relative to
    // the window's own corner, so the frame is meant for a DC whose origin is there and not at the
    // client area.
    rc.OffsetRect(-rc.left, -rc.top);
    pDC->Draw3dRect(rc, m_clrShortcutBarFrame, m_clrShortcutBarFrame);
}

void CXTPShortcutBarPaintManager::DrawGripper(CDC* pDC, CXTPShortcutBar* pShortcutBar)
{
    CRect rc = pShortcutBar->GetGripperRect();
    if (rc.IsRectEmpty())
        return;
    XTPDrawHelpers()->GradientFill(pDC, rc, m_grcShortcutBarGripper, FALSE);
    // Nine dots in the middle.
    int y = rc.top + rc.Height() / 2 - 1;
    // The dots are 4 pixels apart and run about 16 pixels to each side of the centre: with the
    // centre at 100 the first starts at 84 and the ninth at 116.
    int x = rc.CenterPoint().x - 16;
    for (int i = 0; i < 9; ++i) {
        // The white square goes first, one pixel lower and to the right; the dark square then
        // covers all but its right and bottom edges, which gives each dot a highlight.
        pDC->FillSolidRect(x + i * 4 + 1, y + 1, 2, 2, RGB(255, 255, 255));
        pDC->FillSolidRect(x + i * 4, y, 2, 2, GetXtremeColor(COLOR_3DDKSHADOW));
    }
}

// Fills the item's background and leaves the matching text colour selected in pDC, where
// DrawGroupItem uses it for the caption or the expand glyph.
void CXTPShortcutBarPaintManager::FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem)
{
    CXTPShortcutBar* pBar = pItem->GetShortcutBar();
    CRect rc = pItem->GetItemRect();
    BOOL selected = pItem->IsSelected();
    BOOL hot = pBar->GetHotItem() == pItem;
    BOOL anyPressed = pBar->GetPressedItem() != nullptr;
    BOOL pressed = pBar->GetPressedItem() == pItem;
    const CXTPPaintManagerColorGradient* grc = nullptr;
    // This value means no colour was chosen. An idle item then keeps the text colour the caller
    // has already set.
    COLORREF text = (COLORREF)-1;
    // The order of these tests matters. A selected item under the mouse looks pushed while nothing
    // is pressed, but falls back to the selected look once any item is pressed, itself included.
    // An unselected item looks pushed only when it is both hot and pressed; if the mouse has left
    // it, or another item is the pressed one, it looks hot.
    if (selected && (!hot || anyPressed)) {
        grc = &m_grcSelected;
        text = m_clrSelectedText;
    } else if ((selected && hot) || (hot && pressed)) {
        grc = &m_grcPushed;
        text = m_clrPushedText;
    } else if (hot || pressed) {
        grc = &m_grcHot;
        text = m_clrHotText;
    } else if (pItem->IsLine()) {
        // Only full-width lines get a background when idle. Other items leave grc null, so what
        // was painted beneath them stays visible.
        grc = &m_grcShortcutItem;
    }
    if (grc)
        XTPDrawHelpers()->GradientFill(pDC, rc, *grc, FALSE);
    if (text != (COLORREF)-1)
        pDC->SetTextColor(text);
    CRect client;
    pBar->GetClientRect(&client);
    // The separator takes the item's last pixel row and is left out for a line that ends exactly
    // at the bottom of the client area.
    if (pItem->IsLine() && rc.bottom != client.bottom)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrSeparator);
}

// The three state flags have no effect here: the icon is drawn the same way in each state.
void CXTPShortcutBarPaintManager::DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                                            BOOL bSelected, BOOL bPressed, BOOL bHot)
{
    if (pImage)
        pImage->Draw(pDC, pt, sz);
}

// Uses the text colour currently set in the DC, so it has to follow FillShortcutItemEntry to match
// the item's state.
void CXTPShortcutBarPaintManager::DrawExpandGlyph(CDC* pDC, const CRect& rcItem)
{
    // A double chevron pointing right.
    CPoint c = rcItem.CenterPoint();
    for (int k = 0; k < 2; ++k) {
        int x = c.x - 4 + k * 4;
        for (int i = 0; i < 4; ++i) {
            // Two strokes approach each other one row per step. At i = 0 they are 3 rows above and
            // below the centre, and at i = 3 they meet on the centre row, forming the tip.
            pDC->FillSolidRect(x + i, c.y - 3 + i, 2, 1, pDC->GetTextColor());
            pDC->FillSolidRect(x + i, c.y + 3 - i, 2, 1, pDC->GetTextColor());
        }
    }
}

void CXTPShortcutBarPaintManager::DrawGroupItem(CDC* pDC, CXTPShortcutBarItem* pItem)
{
    CXTPShortcutBar* pBar = pItem->GetShortcutBar();
    CRect rc = pItem->GetItemRect();
    // Set before the fill, because FillShortcutItemEntry leaves the text colour alone for an idle
    // item and the DC could still hold the colour of the item drawn before.
    pDC->SetTextColor(m_clrText);
    FillShortcutItemEntry(pDC, pItem);
    BOOL line = pItem->IsLine();
    int size = line ? m_nLargeIconSize : m_nSmallIconSize;
    CXTPImageManagerIcon* pImage = pItem->GetImage(size);
    // Stricter than the test used for the background: while another item is pressed, the icon
    // under the mouse does not count as hot.
    BOOL hot = pBar->GetHotItem() == pItem && (!pBar->GetPressedItem() || pBar->GetPressedItem() == pItem);
    BOOL pressed = pBar->GetPressedItem() == pItem;
    if (line) {
        int x = 5;
        if (pImage) {
            DrawImage(pDC, CPoint(rc.left + 5, rc.top + (rc.Height() - size) / 2), CSize(size, size), pImage,
                      pItem->IsSelected(), pressed, hot);
            // The text starts 5 pixels after the icon. A 24 pixel icon covers 5 to 29 and the text
            // begins at 34; without an icon it begins at 5.
            x = size + 10;
        }
        CRect rcText(rc.left + x, rc.top, rc.right - 2, rc.bottom);
        XTPSelectGuard font(pDC->m_hDC, m_fntText.GetSafeHandle());
        pDC->SetBkMode(TRANSPARENT);
        CString caption = pItem->GetCaption();
        pDC->DrawText(caption, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
    } else if (pItem->IsExpandButton()) {
        DrawExpandGlyph(pDC, rc);
    } else if (pImage) {
        DrawImage(pDC, CPoint(rc.CenterPoint().x - size / 2, rc.CenterPoint().y - size / 2), CSize(size, size),
                  pImage, pItem->IsSelected(), pressed, hot);
    }
}

namespace {

// Height of a caption band in a font (the text height plus padding); with
// a DC the band is drawn: gradient, then the text.
int CaptionBand(CDC* pDC, CFont* pFont, int nPadding, const CRect* prc, const CXTPPaintManagerColorGradient& grc,
                COLORREF clrText, const CString& text)
{
    // Measuring works without a caller's DC: the screen DC takes its place and is released at the
    // end.
    HDC dc = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    int height;
    {
        XTPSelectGuard font(dc, pFont->GetSafeHandle());
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        height = tm.tmHeight + nPadding;
        // Drawing needs both a DC and a rectangle. The height is computed the same way in either
        // case, so layout and painting agree.
        if (pDC && prc) {
            CRect rc = *prc;
            // An empty rectangle grows to the measured height. DrawPaneCaption relies on this:
            // with a text height of 16 and its padding of 8, the band becomes 24 pixels high.
            if (rc.Height() <= 0)
                rc.bottom = rc.top + height;
            XTPDrawHelpers()->GradientFill(pDC, rc, grc, FALSE);
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(clrText);
            // Done after the gradient, so the fill spans the full width and only the text is
            // inset.
            rc.DeflateRect(4, 0);
            pDC->DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
        }
    }
    if (!pDC)
        ::ReleaseDC(nullptr, dc);
    return height;
}

} // namespace

// Returns the caption height whether or not it draws. The rectangle is passed with no height, only
// the client area's top edge and width, and CaptionBand extends it downwards.
int CXTPShortcutBarPaintManager::DrawPaneCaption(CDC* pDC, CXTPShortcutBarPane* pPane, BOOL bDraw)
{
    CRect rc;
    pPane->GetClientRect(&rc);
    rc.bottom = rc.top;
    return CaptionBand(pDC, &m_fntPaneCaption, 8, bDraw ? &rc : nullptr, m_grcPaneCaption, m_clrPaneCaptionText,
                       pPane->GetCaption());
}

// Draws into the rectangle stored by the pane's RecalcLayout, so the layout has to be current when
// bDraw is set. Measuring ignores that rectangle.
int CXTPShortcutBarPaintManager::DrawPaneItemCaption(CDC* pDC, CXTPShortcutBarPaneItem* pItem, BOOL bDraw)
{
    CRect rc = pItem->GetCaptionRect();
    return CaptionBand(pDC, &m_fntText, 4, bDraw ? &rc : nullptr, m_grcShortcutItem, m_clrText, pItem->GetCaption());
}

// ---------------------------------------------------------------------------

CXTPShortcutBarOffice2003Theme::CXTPShortcutBarOffice2003Theme() = default;

void CXTPShortcutBarOffice2003Theme::RefreshMetrics()
{
    // The colour manager is refreshed first because the GetColor calls below read from it.
    XTPColorManager()->RefreshColors();
    CXTPShortcutBarPaintManager::RefreshMetrics();
    CXTPColorManager* cm = XTPColorManager();
    m_clrText.SetStandardValue(cm->GetColor(COLOR_BTNTEXT));
    m_clrPushedText.SetStandardValue(cm->GetColor(XPCOLOR_PUSHED_TEXT));
    m_clrSelectedText.SetStandardValue(cm->GetColor(XPCOLOR_HIGHLIGHT_TEXT));
    m_clrHotText.SetStandardValue(cm->GetColor(XPCOLOR_HIGHLIGHT_TEXT));
    m_grcSelected.SetStandardValue(cm->GetColor(XPCOLOR_HIGHLIGHT_CHECKED), cm->GetColor(XPCOLOR_HIGHLIGHT_CHECKED));
    m_grcHot.SetStandardValue(cm->GetColor(XPCOLOR_HIGHLIGHT), cm->GetColor(XPCOLOR_HIGHLIGHT));
    m_grcPushed.SetStandardValue(cm->GetColor(XPCOLOR_HIGHLIGHT_PUSHED), cm->GetColor(XPCOLOR_HIGHLIGHT_PUSHED));
    m_grcShortcutItem.SetStandardValue(cm->GetColor(COLOR_WINDOW), cm->GetColor(COLOR_3DFACE), 0.5f);
    m_clrSeparator.SetStandardValue(cm->GetColor(XPCOLOR_SEPARATOR));
    if (cm->IsLowResolution()) {
        m_grcShortcutItem.SetStandardValue(cm->GetColor(COLOR_3DFACE));
        m_clrSeparator.SetStandardValue(cm->GetColor(COLOR_3DSHADOW));
    }
    // With Luna colours disabled the theme counts as unknown, so the switch and the block after it
    // leave the colour manager's values in place.
    XTPCurrentSystemTheme theme = cm->IsLunaColorsDisabled() ? xtpSystemThemeUnknown : cm->GetCurrentSystemTheme();
    switch (theme) {
    case xtpSystemThemeBlue: m_grcShortcutItem.SetStandardValue(RGB(203, 225, 252), RGB(125, 165, 224)); break;
    case xtpSystemThemeOlive: m_grcShortcutItem.SetStandardValue(RGB(234, 240, 207), RGB(177, 192, 140)); break;
    case xtpSystemThemeSilver: m_grcShortcutItem.SetStandardValue(RGB(225, 226, 236), RGB(149, 147, 177)); break;
    default: break;
    }
    // A recognised theme replaces the highlight colours with fixed orange and yellow gradients,
    // even if it has no case of its own in the switch.
    if (theme != xtpSystemThemeUnknown) {
        m_grcSelected.SetStandardValue(RGB(251, 230, 148), RGB(238, 149, 21));
        m_grcPushed.SetStandardValue(RGB(232, 127, 8), RGB(247, 218, 124));
        m_grcHot.SetStandardValue(RGB(255, 255, 220), RGB(247, 192, 91));
        m_clrPushedText.SetStandardValue(RGB(0, 0, 0));
    }
    // The gripper copies the item gradient, so this has to stay below the last change to
    // m_grcShortcutItem.
    m_grcShortcutBarGripper.SetStandardValue(m_grcShortcutItem.clrLight, m_grcShortcutItem.clrDark);
    m_grcPaneCaption.SetStandardValue(RGB(63, 109, 195), RGB(63, 109, 195));
    m_clrPaneCaptionText.SetStandardValue(RGB(255, 255, 255));
    m_clrShortcutBarBack.SetStandardValue(cm->GetColor(COLOR_WINDOW));
}

// ---------------------------------------------------------------------------

CXTPShortcutBarOffice2007Theme::CXTPShortcutBarOffice2007Theme() = default;

CXTPShortcutBarOffice2007Theme::~CXTPShortcutBarOffice2007Theme()
{
    delete m_pItemsImage;
}

void CXTPShortcutBarOffice2007Theme::RefreshMetrics()
{
    CXTPShortcutBarOffice2003Theme::RefreshMetrics();
    m_grcShortcutBarGripper.SetStandardValue(RGB(236, 236, 216), RGB(236, 236, 216));
    m_clrShortcutBarFrame.SetStandardValue(RGB(101, 147, 207));
}

// Builds the image on first use and returns the same one afterwards. The theme owns it and deletes
// it in its destructor, so callers must not. A null or different name gives nullptr; letter case
// does not matter.
CXTPResourceImage* CXTPShortcutBarOffice2007Theme::LoadImage(LPCSTR lpszImageFile)
{
    if (!lpszImageFile || lstrcmpiA(lpszImageFile, "SHORTCUTBARITEMS") != 0)
        return nullptr;
    if (!m_pItemsImage) {
        // Four states of an item line: normal, hot, selected, selected and hot.
        m_pItemsImage = new CXTPResourceImage(8, 32, 4);
        // The strip numbers here are the state values that FillShortcutItemEntry picks, so the two
        // have to change together.
        m_pItemsImage->SetState(0, 4, RGB(227, 239, 255), RGB(175, 210, 255), RGB(101, 147, 207));
        m_pItemsImage->SetState(1, 4, RGB(255, 254, 228), RGB(255, 215, 120), RGB(194, 169, 118));
        m_pItemsImage->SetState(2, 4, RGB(255, 217, 170), RGB(255, 187, 110), RGB(194, 150, 97));
        m_pItemsImage->SetState(3, 4, RGB(255, 189, 105), RGB(254, 145, 78), RGB(142, 129, 101));
    }
    return m_pItemsImage;
}

// Tests the states in the same order as the base method but paints a strip of the image. Without
// the image it hands the whole job to the base, gradients included.
void CXTPShortcutBarOffice2007Theme::FillShortcutItemEntry(CDC* pDC, CXTPShortcutBarItem* pItem)
{
    CXTPResourceImage* pImage = m_bUseOffice2007Images ? LoadImage("SHORTCUTBARITEMS") : nullptr;
    if (!pImage) {
        CXTPShortcutBarOffice2003Theme::FillShortcutItemEntry(pDC, pItem);
        return;
    }
    CXTPShortcutBar* pBar = pItem->GetShortcutBar();
    BOOL selected = pItem->IsSelected();
    BOOL hot = pBar->GetHotItem() == pItem;
    BOOL anyPressed = pBar->GetPressedItem() != nullptr;
    BOOL pressed = pBar->GetPressedItem() == pItem;
    // Stays at -1 for an idle item that is not a line, and then no background is drawn.
    int state = -1;
    if (selected && (!hot || anyPressed)) {
        state = 2;
    } else if ((selected && hot) || (hot && pressed)) {
        state = 3;
        pDC->SetTextColor(m_clrPushedText);
    } else if (hot || pressed) {
        state = 1;
        pDC->SetTextColor(m_clrHotText);
    } else if (pItem->IsLine()) {
        state = 0;
    }
    if (state >= 0)
        pImage->DrawImage(pDC, pItem->GetItemRect(), pImage->GetSource(state, 4));
    // Runs after the state tests, so selection decides the text colour. A selected and hot item
    // gets strip 3 with the selected text colour, not the pushed one set above.
    if (selected)
        pDC->SetTextColor(m_clrSelectedText);
    CRect rc = pItem->GetItemRect();
    CRect client;
    pBar->GetClientRect(&client);
    if (pItem->IsLine() && rc.bottom != client.bottom)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrSeparator);
}
