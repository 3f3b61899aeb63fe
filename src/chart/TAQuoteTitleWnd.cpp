/*
 * Paints the title bar of a chart pane and handles the mouse on its caption. DrawTitle gathers
 * fonts, colours, record and bars into one context, then draws the configured items from left to
 * right. Each item function starts at the context's left edge and returns where it ended, or -1
 * when it drew nothing. Painting also stores the caption's rectangle, which the mouse handlers
 * invalidate, so they depend on the latest paint. UpdateStock supplies the record, and without one
 * nothing is drawn.
 */
#include "TAQuoteTitleWnd.h"

#include <DrawFunc.h>
#include <FontRef.h>
#include <StockKey2.h>

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "FreqType.h"
#include "ModeData.h"
#include "TAPaneOwner.h"
#include "TAQuoteTitleItems.h"
#include "TAWnd.h"
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTAQuoteTitleWnd, CQuoteTitleWnd)

BEGIN_MESSAGE_MAP(CTAQuoteTitleWnd, CQuoteTitleWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_TA_SEND_SYMBOL, OnCommandSendSymbol)
END_MESSAGE_MAP()

namespace {

const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
const RECT kEmptyRect = {0, 0, 0, 0};

} // namespace

// What one paint works with.
struct CTAQuoteTitleWnd::DrawContext {
    CDC* pDC;
    CRect line;               // the client rect deflated by 1
    int gap;                  // after each item; also the mark cell's width
    CFontRef* pPlain;         // the mode data's font one size larger
    CFontRef* pBold;
    CColorSetProxy* pColors;
    CStockKey2* pRecord;
    VXService::IFormatHelper* pFormat;
    const std::vector<TADataUtil::CTAData>* pBars;
    double loaderValue;
    int freq;
};

// The handle is tested first because GetParent needs an existing window. A parent of another class
// gives null.
CTAWnd* CTAQuoteTitleWnd::GetPane() const
{
    return m_hWnd ? DYNAMIC_DOWNCAST(CTAWnd, GetParent()) : nullptr;
}

// Painting uses the stored record pointer and does not ask the pane again, so this has to run
// whenever the pane's record changes or goes away.
void CTAQuoteTitleWnd::UpdateStock()
{
    CTAWnd* pPane = GetPane();
    m_pStockKey = pPane ? pPane->GetStockKey() : nullptr;
    if (m_hWnd)
        Invalidate(FALSE);
}

// Drawing ----------------------------------------------------------------

void CTAQuoteTitleWnd::DrawTitle(CDC* pDC)
{
    // The rectangles are emptied before the early return, so a paint that draws nothing leaves no
    // old caption area behind.
    m_caption.m_rect = m_rcMark = m_rcPrice = kEmptyRect;
    CTAModeData* pModeData = GetTAModeData();
    if (!pDC || !pModeData || !pModeData->m_pColorSet || !m_pStockKey)
        return;
    // Stands in for the bars when there is no pane, so pBars is never null. Being static, it
    // outlives the context that points to it.
    static const std::vector<TADataUtil::CTAData> kNoBars;
    CTAWnd* pPane = GetPane();
    const int dpi = TAPaneOwner::Dpi(GetPaneWnd());
    CFontSize2& fonts = pModeData->m_fontHelper.m_fontSize;

    DrawContext ctx;
    ctx.pDC = pDC;
    GetClientRect(&ctx.line);
    ctx.line.DeflateRect(1, 1);
    ctx.pPlain = fonts.fnGetLargerFontRef(1, 0, 1, dpi);
    ctx.pBold = fonts.fnGetLargerFontRef(1, 1, 1, dpi);
    // A reference without a usable font is dropped here, so the item functions need to test only
    // the pointer.
    if (ctx.pPlain && !ctx.pPlain->GetFont())
        ctx.pPlain = nullptr;
    if (ctx.pBold && !ctx.pBold->GetFont())
        ctx.pBold = nullptr;
    // The gap is the width of a bold "8", at least 1 pixel; without the bold font or the main
    // window it stays at 2.
    ctx.gap = 2;
    if (ctx.pBold && TAPaneOwner::MainWindow(GetPaneWnd()))
        ctx.gap = std::max(1, (int)ctx.pBold->CalcTextSizeCached(pDC, "8").cx);
    ctx.pColors = pModeData->m_pColorSet;
    ctx.pRecord = m_pStockKey;
    ctx.pFormat = m_pFormatHelper;
    ctx.pBars = pPane ? &pPane->GetBars() : &kNoBars;
    ctx.loaderValue = pPane ? pPane->GetLoaderValue() : -1.0;
    ctx.freq = pModeData->m_chartParam.m_nFreqType;

    // Text must not paint its own background, or it would cover the fill that DrawItemText puts
    // behind the price.
    pDC->SetBkMode(TRANSPARENT);
    int left = ctx.line.left;
    for (int i = 0; i < m_items.GetSize() && left < ctx.line.right; ++i) {
        int right = -1;
        switch (m_items[i]) {
        case ITEM_CAPTION: right = DrawCaption(ctx); break;
        case ITEM_DATE: right = DrawDate(ctx); break;
        case ITEM_PRICE: right = DrawPrice(ctx); break;
        case ITEM_VOLUME: right = DrawVolume(ctx); break;
        case ITEM_CHANGE: right = DrawChange(ctx); break;
        default: break;
        }
        // A skipped item returns -1 and uses up no gap. The new left edge is clamped: with the
        // line ending at 200, an item ending at 195 and a gap of 8 give 200, which also ends the
        // loop.
        if (right >= 0)
            ctx.line.left = left = std::min(right + ctx.gap, (int)ctx.line.right);
    }
}

// Draws one text and returns the rectangle it took. Empty text or a full line gives a rectangle of
// zero width at left, so callers can still go on from its right edge.
RECT CTAQuoteTitleWnd::DrawItemText(DrawContext& ctx, int left, const CString& text, CFontRef* pFont,
                                    COLORREF color, COLORREF fill)
{
    RECT r = {left, ctx.line.top, left, ctx.line.bottom};
    if (left >= ctx.line.right || text.IsEmpty())
        return r;
    CFontHandler font(ctx.pDC, pFont ? pFont->GetFont() : nullptr);
    // Data texts change with every tick: measured afresh, never cached.
    const CSize size = ctx.pDC->GetTextExtent(text);
    // Text wider than the remaining space is cut at the line's end, where the format flags put an
    // ellipsis.
    r.right = std::min(left + (int)size.cx, (int)ctx.line.right);
    // CLR_INVALID means no fill, leaving what is already behind the text.
    if (fill != CLR_INVALID)
        ctx.pDC->FillSolidRect(&r, fill);
    ctx.pDC->SetTextColor(color);
    ctx.pDC->DrawText(text, &r, kTextFormat);
    return r;
}

int CTAQuoteTitleWnd::DrawCaption(DrawContext& ctx)
{
    CString caption;
    caption.Format("%s(%s)", (LPCSTR)ctx.pRecord->GetAttrFieldString(2, -1, -1),
                   (LPCSTR)ctx.pRecord->GetAttrFieldString(1, 7, -1));
    // The symbol's own colour is used for the caption text and for the underline, so both match.
    const COLORREF color = ctx.pColors->GetSymbolColor(ctx.pRecord->GetAttrFieldString(1, -1, -1));
    RECT r = DrawItemText(ctx, ctx.line.left, caption, ctx.pPlain, color);
    m_caption.m_rect = r;
    if (m_caption.m_bHover && r.right > r.left) {
        CFontHandler font(ctx.pDC, ctx.pPlain ? ctx.pPlain->GetFont() : nullptr);
        const int cy = ctx.pDC->GetTextExtent(caption).cy;
        // The text is centred vertically, so this is the row just below it: top 1, bottom 21 and
        // text height 14 give (1 + 21 + 14) / 2 = 18. The minimum keeps the line inside the
        // rectangle when the text is too tall.
        const int y = std::min((int)r.bottom - 1, (int)(r.top + r.bottom + cy) / 2);
        ctx.pDC->FillSolidRect(r.left, y, r.right - r.left, 1, color);
    }
    int right = r.right;
    CString name;
    // The frequency name is drawn after the caption's rectangle was stored, so it is neither
    // underlined nor part of that rectangle.
    if (GetFreqTypeName(ctx.freq, name) && !name.IsEmpty()) {
        CString text;
        text.Format(IDS_TA_TITLE_FREQ, (LPCSTR)name);
        const int left = std::min(right + ctx.gap, (int)ctx.line.right);
        right = DrawItemText(ctx, left, text, ctx.pPlain, ctx.pColors->GetColor(21)).right;
    }
    return right;
}

int CTAQuoteTitleWnd::DrawDate(DrawContext& ctx)
{
    // Without a formatter the item is left out entirely instead of showing dashes.
    if (!ctx.pFormat)
        return -1;
    const CString text = FormatTitleDate(ctx.freq, *ctx.pBars, ctx.pFormat);
    return DrawItemText(ctx, ctx.line.left, text, ctx.pBold, ctx.pColors->GetColor(21)).right;
}

int CTAQuoteTitleWnd::DrawPrice(DrawContext& ctx)
{
    const long p = TitleClose(*ctx.pBars, 0);
    const CString text = FormatTitlePrice(ctx.pRecord, ctx.pFormat, p);
    const TitlePriceColors colors = ChooseTitlePriceColors(ctx.pRecord, ctx.freq, p);
    // The background is always filled, as a price at its limit is marked by the colour behind it
    // as well as by the text colour.
    RECT r = DrawItemText(ctx, ctx.line.left, text, ctx.pBold, ctx.pColors->GetColor(colors.text),
                          ctx.pColors->GetColor(colors.back));
    m_rcPrice = r;

    // The mark's cell starts 1 pixel after the price and is one gap wide: a price ending at 100
    // with a gap of 8 gives 101 to 109. If that does not fit, the mark is dropped and m_rcMark
    // stays empty.
    const RECT cell = {r.right + 1, ctx.line.top, r.right + 1 + ctx.gap, ctx.line.bottom};
    if (cell.right > ctx.line.right)
        return r.right;
    ctx.pDC->FillSolidRect(&cell, ctx.pColors->GetColor(20));
    m_rcMark = cell;
    // With a single bar the second close is NO_PRICE, and ChooseTitleMark decides from that.
    const TitleMark mark = ChooseTitleMark(ctx.pRecord, p, TitleClose(*ctx.pBars, 1));
    const COLORREF color = ctx.pColors->GetColor(TitleMarkColor(mark));
    const int w = cell.right - cell.left, h = cell.bottom - cell.top;
    switch (mark) {
    case TITLE_MARK_NONE:
        break;
    case TITLE_MARK_EVEN:
        CDrawFunc::DrawEven(ctx.pDC, color, cell.left, cell.top, w, h);
        break;
    case TITLE_MARK_UP:
    case TITLE_MARK_DOWN:
        CDrawFunc::DrawArrow(ctx.pDC, mark == TITLE_MARK_UP, color, cell.left, cell.top, w, h, h);
        break;
    default: {
        CFontHandler font(ctx.pDC, ctx.pBold ? ctx.pBold->GetFont() : nullptr);
        RECT letter = cell;
        ctx.pDC->SetTextColor(color);
        // One letter: an ellipsis would hide it when the cell is a pixel narrower.
        ctx.pDC->DrawText(TitleMarkText(mark), &letter, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
        break;
    }
    }
    // The cell counts even when it holds no mark, so the next items do not shift as the mark comes
    // and goes.
    return cell.right;
}

int CTAQuoteTitleWnd::DrawVolume(DrawContext& ctx)
{
    if (!ctx.pFormat)
        return -1;
    const CString value = FormatTitleVolume(ctx.pRecord, ctx.pFormat, *ctx.pBars, ctx.freq, ctx.loaderValue);
    const COLORREF color = ctx.pColors->GetColor(21);
    RECT r = DrawItemText(ctx, ctx.line.left, value, ctx.pBold, color);
    // Without bars the value is only dashes, which take no unit.
    if (ctx.pBars->empty())
        return r.right;
    const UINT unitId = TitleVolumeUnitId(ctx.pRecord->GetAttrField(110), ctx.pRecord->GetAttrField(111),
                                          ctx.pRecord->GetUnitCode());
    if (!unitId)
        return r.right;
    CString unit;
    unit.LoadString(unitId);
    // The unit follows after 1 pixel instead of a full gap, so it reads as part of the number. Its
    // right edge becomes the item's end.
    return DrawItemText(ctx, r.right + 1, unit, ctx.pPlain, color).right;
}

int CTAQuoteTitleWnd::DrawChange(DrawContext& ctx)
{
    if (!ctx.pFormat)
        return -1;
    const CString text = FormatTitleChange(ctx.pRecord, ctx.pFormat, *ctx.pBars);
    // The colour is the same for a rise and a fall; only the sign in the text tells them apart.
    return DrawItemText(ctx, ctx.line.left, text, ctx.pBold, ctx.pColors->GetColor(27)).right;
}

// Symbol actions on the caption -------------------------------------------

void CTAQuoteTitleWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the caption's underline changes with the mouse.
    if (m_caption.OnMouseMove(m_hWnd, point))
        InvalidateRect(&m_caption.m_rect, FALSE);
    // The base class gets the message whether or not the caption's hover state changed.
    CQuoteTitleWnd::OnMouseMove(nFlags, point);
}

// Repainting the caption's rectangle removes the underline once the hover state has been cleared.
void CTAQuoteTitleWnd::OnMouseLeave()
{
    if (m_caption.OnMouseLeave())
        InvalidateRect(&m_caption.m_rect, FALSE);
}

void CTAQuoteTitleWnd::OnLButtonDblClk(UINT, CPoint point)
{
    m_caption.OnDoubleClick(m_pHostApp, m_pStockKey, point, TAPaneOwner::IsOffline(GetPaneWnd()));
}

// Windows gives this position in screen coordinates, unlike the client coordinates of a double
// click, so the caption also needs the window handle.
void CTAQuoteTitleWnd::OnContextMenu(CWnd*, CPoint pos)
{
    m_caption.OnContextMenu(m_pHostApp, m_pStockKey, m_hWnd, pos, TAPaneOwner::IsOffline(GetPaneWnd()));
}

// Runs on the ID_TA_SEND_SYMBOL command and sends the record held at that moment, which need not
// be the one shown when a menu was opened.
void CTAQuoteTitleWnd::OnCommandSendSymbol()
{
    CTASymbolCaption::SendSymbol(m_pHostApp, m_pStockKey, m_hWnd);
}
