/*
 * Paints the captions, statistics cells, band and notes of the statistics views, with DrawLine as
 * the one place where text is output. The header functions select the font first, because the
 * measuring that places cells and captions uses whatever font the DC holds. They draw the symbol
 * caption before the note, since the caption's rectangle decides where the note may begin, and
 * hand that rectangle back to the caller as the area that answers the mouse.
 */
#include "TAStatsPainter.h"

#include <DCGuards.h>

#include "DCHandler.h"
#include "PatProfitData.h"
#include "ProfitTable.h"
#include "TAStatsLayout.h"
#include "resource.h"

#include <algorithm>

namespace {

// DT_NOPREFIX keeps an ampersand in a symbol name as a character instead of turning it into an
// underline.
const UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Where a line's text lies once drawn: its width, at most the rectangle's,
// placed by the alignment and vertically centred.
CRect TextRect(CDC* pDC, const CString& text, const CRect& rc, UINT align)
{
    // Has to run with the font the text was drawn in, otherwise the underline and the mouse area
    // miss the text. A text of 100 pixels centred in a line from 0 to 300 lies at 100 to 200; one
    // of 400 pixels is taken as 300 wide, as the ellipsis cuts it there.
    const CSize size = pDC->GetTextExtent(text);
    const int width = std::min<int>(size.cx, rc.Width());
    int left = rc.left;
    if (align & DT_CENTER)
        left = rc.left + (rc.Width() - width) / 2;
    else if (align & DT_RIGHT)
        left = rc.right - width;
    const int top = rc.top + (rc.Height() - size.cy) / 2;
    return CRect(left, top, left + width, top + size.cy);
}

// The note beside the caption: right-aligned in the title rectangle from the
// caption's right edge (from the line's left without a caption).
void DrawNoteBeside(CDC* pDC, const CRect& caption, const CRect& titleClient, int lineLeft, const CString& note,
                    COLORREF color)
{
    CRect rc = titleClient;
    // An empty caption rectangle has right 0, so the line's left must stand in for it. A long
    // caption leaves the note little or no width, and DrawLine then shortens or skips it rather
    // than printing over the caption.
    rc.left = caption.IsRectEmpty() ? lineLeft : caption.right;
    CTAStatsPainter::DrawLine(pDC, note, rc, DT_RIGHT, color);
}

} // namespace

bool CTAStatsPainter::DrawLine(CDC* pDC, const CString& text, const CRect& rc, UINT align, COLORREF color)
{
    if (!pDC || !pDC->GetSafeHdc() || text.IsEmpty() || rc.IsRectEmpty())
        return false;
    if (pDC->GetTextExtent(text).cy > rc.Height())
        return false;
    CBkMode mode(pDC->GetSafeHdc(), TRANSPARENT);
    CColorText textColor(pDC->GetSafeHdc(), color);
    CRect r = rc;
    // The mask lets nothing but the alignment bits of align through, so a caller cannot switch off
    // the single line or the ellipsis.
    pDC->DrawText(text, &r, kLineFormat | (align & (DT_LEFT | DT_CENTER | DT_RIGHT)));
    return true;
}

CRect CTAStatsPainter::DrawSymbolCaption(CDC* pDC, const SymbolCaption& caption, const CRect& line, bool centred)
{
    const UINT align = centred ? DT_CENTER : DT_LEFT;
    if (!DrawLine(pDC, caption.strText, line, align, caption.color))
        return CRect(0, 0, 0, 0);
    // Uses the same line and alignment as the DrawLine call above, so that the rectangle matches
    // the text on screen.
    const CRect text = TextRect(pDC, caption.strText, line, align);
    if (caption.bHovered)
        pDC->FillSolidRect(text.left, text.bottom - 1, text.Width(), 1, caption.color);
    // The whole height of the line answers the mouse.
    return CRect(text.left, line.top, text.right, line.bottom);
}

CRect CTAStatsPainter::DrawHistoryHeader(CDC* pDC, CFont* pFont, const CRect& titleClient,
                                         const SymbolCaption* pCaption, const CString& note, COLORREF noteColor)
{
    if (!pDC)
        return CRect(0, 0, 0, 0);
    CFontHandler font(pDC, pFont);
    const CRect line = CTAStatsLayout::HistoryHeaderLine(titleClient);
    CRect caption(0, 0, 0, 0);
    if (pCaption)
        caption = DrawSymbolCaption(pDC, *pCaption, line, false);
    // The note is centred in the title rectangle itself, not in the caption's line, which is moved
    // down by 2 pixels.
    DrawNoteBeside(pDC, caption, titleClient, line.left, note, noteColor);
    return caption;
}

void CTAStatsPainter::FormatStatisticsCells(const CPatProfitData& model, int trend, const CString& pattern,
                                            CString cells[CELL_COUNT])
{
    CString label;
    label.LoadString(IDS_TA_STATS_PATTERN);
    // Each label is formatted into its cell before the next LoadString overwrites it. The casts
    // are needed because Format takes variable arguments and does not convert objects itself.
    cells[0].Format("%s: %s", (LPCSTR)label, (LPCSTR)pattern);
    label.LoadString(IDS_TA_STATS_MATCHES);
    cells[1].Format("%s: %d", (LPCSTR)label, model.GetTrendCount(trend));
    label.LoadString(IDS_TA_STATS_MIN_RANKING);
    cells[2].Format("%s: %s", (LPCSTR)label, (LPCSTR)model.GetMinRanking(trend));
    cells[3].LoadString(IDS_TA_STATS_UNIT);
}

CRect CTAStatsPainter::DrawStatisticsHeader(CDC* pDC, CFont* pFont, const CRect& client, int comboHeight,
                                            const CString cells[CELL_COUNT], COLORREF cellColor,
                                            const SymbolCaption* pCaption, const CRect& titleClient,
                                            const CString& note, COLORREF noteColor)
{
    if (!pDC)
        return CRect(0, 0, 0, 0);
    CFontHandler font(pDC, pFont);
    const CRect row = CTAStatsLayout::StatisticsHeaderRow(client, comboHeight);
    int x = client.left + 2;
    for (int i = 0; i < CELL_COUNT && x < client.right; ++i) {
        // From x 2, a text 100 pixels wide gives a cell from 2 to 142, and the next cell starts at
        // 142. The right edge is held to the client's, so in a narrow pane the last cell that fits
        // is cut with an ellipsis and the loop ends before the rest.
        const int right = std::min<int>(x + pDC->GetTextExtent(cells[i]).cx + CELL_PADDING, client.right);
        DrawLine(pDC, cells[i], CRect(x, row.top, right, row.bottom), DT_LEFT, cellColor);
        x = right;
    }
    const CRect band = CTAStatsLayout::StatisticsCaptionBand(client, comboHeight);
    CRect caption(0, 0, 0, 0);
    if (pCaption)
        caption = DrawSymbolCaption(pDC, *pCaption, band, true);
    DrawNoteBeside(pDC, caption, titleClient, band.left, note, noteColor);
    return caption;
}

void CTAStatsPainter::DrawGroupBand(CDC* pDC, CFont* pFont, const CRect cells[CELL_COUNT], COLORREF fill,
                                    COLORREF frame, COLORREF textColor)
{
    if (!pDC || !pDC->GetSafeHdc())
        return;
    CFontHandler font(pDC, pFont);
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (cells[i].IsRectEmpty())
            continue;
        // The fill covers the whole cell, edges included, so the frame and the caption have to
        // come after it.
        pDC->FillSolidRect(&cells[i], fill);
        pDC->Draw3dRect(&cells[i], frame, frame);
        // Cell 0, left of column 1, stays without a caption. The index goes straight to
        // GetBandCaption, so the cells must keep the left-to-right order in which ProfitGroupRects
        // fills them.
        if (i > 0)
            DrawLine(pDC, CProfitTable::GetBandCaption(i), cells[i], DT_CENTER, textColor);
    }
}

void CTAStatsPainter::DrawNote(CDC* pDC, CFont* pFont, const CRect& rc, const CString& note, COLORREF color)
{
    if (!pDC)
        return;
    CFontHandler font(pDC, pFont);
    DrawLine(pDC, note, rc, DT_LEFT, color);
}
