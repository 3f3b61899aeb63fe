/*
 * Holds what the charts of a pane share: the split into plot and axis, the tests before painting,
 * the setup of a bar series and the value axis with its grid. RecalcLayout must run after a change
 * of rect or axis width, since the drawing code uses the two rectangles it stores. Bars, colours,
 * fonts and the visible range come from the manager, so without an owner the drawing methods
 * return early.
 */
#include "TAChartBaseCanvas.h"

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "ModeData.h"
#include "TAChartColors.h"
#include <FontRef.h>
#include "TAChartLayout.h"
#include "TACanvasMgr.h"

#include <DrawFunc.h>
#include <StockKey2.h>

IMPLEMENT_DYNCREATE(CTAChartBaseCanvas, CTABaseCanvas)

namespace {

// Frequencies at which a symbol without week and month charts is not drawn.
bool IsWeekOrMonthRt(int freq)
{
    return freq == 9 || freq == 10 || freq == 12 || freq == 13;
}

} // namespace

int CTAChartBaseCanvas::RecalcLayout()
{
    TAChartLayout::SplitChartRect(m_rect, m_nAxisWidth, m_rcPlot, m_rcAxis);
    return 1;
}

int CTAChartBaseCanvas::Draw(CDC* pDC)
{
    // The frame is drawn before the remaining tests, so a pane without a quote record still shows
    // an empty framed chart.
    if (!m_bShow || !m_pOwner || !DrawFrame(pDC))
        return 0;
    CStockKey2* pKey = m_pOwner->GetStockKey();
    if (!m_pOwner->GetModeData() || !pKey)
        return 0;
    if (pKey->IsTFXStockM() && IsWeekOrMonthRt(m_pOwner->GetFreqType()))
        return 0;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!pFont)
        return 0;
    // A chart lower than one line of text gets its frame but reports 0.
    return m_rect.bottom - m_rect.top >= pFont->GetHeight() ? 1 : 0;
}

int CTAChartBaseCanvas::DrawBackground(CDC* pDC)
{
    // Nothing is painted here; the result only says whether the context, the owner, the record and
    // the colours are present.
    return pDC && m_pOwner && m_pOwner->GetStockKey() && m_pOwner->GetColorSet() ? 1 : 0;
}

int CTAChartBaseCanvas::DrawFrame(CDC* pDC)
{
    if (!pDC || !m_pOwner || !m_pOwner->GetModeData() || !m_pOwner->GetColorSet())
        return 0;
    m_pOwner->GetTools().Frame(pDC, m_rcPlot, Color(TAChartColors::FRAME));
    return 1;
}

const std::vector<TADataUtil::CTAData>* CTAChartBaseCanvas::GetBars() const
{
    return m_pOwner ? m_pOwner->GetBars() : nullptr;
}

int CTAChartBaseCanvas::PrepareSeries(CDC* pDC, SeriesView& view)
{
    view.bars = GetBars();
    // Success here also proves that m_pOwner is set, which the calls below depend on.
    if (!view.bars || !DrawBackground(pDC))
        return SERIES_FAILED;
    view.first = m_pOwner->GetFirstBar();
    view.last = m_pOwner->GetLastBar();
    if (view.last < view.first)
        return SERIES_EMPTY;
    view.pitch = m_pOwner->GetBarPitch();
    view.body = m_pOwner->GetBodyWidth();
    CRect r(m_rcPlot);
    r.DeflateRect(1, 1);
    view.rect = r;
    return SERIES_READY;
}

COLORREF CTAChartBaseCanvas::Color(int index) const
{
    CColorSetProxy* pColors = m_pOwner ? m_pOwner->GetColorSet() : nullptr;
    return pColors ? pColors->GetColor(index) : CColorSetProxy::FALLBACK_COLOR;
}

void CTAChartBaseCanvas::DrawCentredLabel(CDC* pDC, CFontRef* pFont, const CString& text, const CRect& rect)
{
    // A label as high as the rect that fits in it is drawn straight at the
    // place the centring puts it; the font remembers the extents of its
    // labels, so a repaint measures nothing.
    const CSize size = pFont->CalcTextSizeCached(pDC, text);
    // An ampersand goes to DrawText, which treats it as a prefix mark, while ExtTextOut would
    // print it. For a label 40 wide in a rect 60 wide the text starts 10 from the left.
    if (size.cx <= rect.Width() && size.cy == rect.Height() && text.Find('&') < 0) {
        pDC->ExtTextOut(rect.left + (rect.Width() - size.cx) / 2, rect.top, ETO_CLIPPED, &rect, text, nullptr);
        return;
    }
    CRect r(rect);
    pDC->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

int CTAChartBaseCanvas::DrawValueAxis(CDC* pDC)
{
    if (!DrawBackground(pDC) || m_pOwner->GetLastBar() < m_pOwner->GetFirstBar())
        return 0;
    CRect r(m_rcPlot);
    r.DeflateRect(1, 1);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF grid = Color(TAChartColors::GRID);
    const COLORREF gap = Color(TAChartColors::BACKGROUND);
    // Ticks on the border are left out, so grid lines do not cover the frame.
    for (const TAValueTick& tick : m_ticks) {
        if (r.top < tick.y && tick.y < r.bottom)
            CDrawFunc::DrawArtLine(pDC, r.left, tick.y, r.right, tick.y, 170, grid, gap);
    }

    int result = 0;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (pFont && pFont->GetFont()) {
        CFontHandler font(pDC, pFont->GetFont());
        const int t = pFont->CalcTextSizeCached(pDC, "9").cy;
        // On an axis lower than one text line the labels and the vertical lines are both dropped
        // and the result is 0, though the horizontal lines are already drawn.
        if (m_rcAxis.bottom - m_rcAxis.top >= t) {
            const COLORREF oldText = pDC->SetTextColor(Color(TAChartColors::TEXT));
            for (const TAValueTick& tick : m_ticks) {
                // The label is centred on its tick and exactly t high: with t 13 and y 100 it
                // spans 94 to 107. That height lets DrawCentredLabel take its direct path.
                CRect label(m_rcAxis.left, tick.y - t / 2, m_rcAxis.right, tick.y - t / 2 + t);
                // A label that would stick out of the axis is omitted, not cut; its grid line
                // remains.
                if (label.top >= m_rcAxis.top && label.bottom <= m_rcAxis.bottom)
                    DrawCentredLabel(pDC, pFont, tick.label, label);
            }
            pDC->SetTextColor(oldText);
            std::vector<int> xs;
            m_pOwner->GetTimeLineInfos(xs);
            for (int x : xs) {
                if (r.left < x && x < r.right)
                    CDrawFunc::DrawArtLine(pDC, x, r.top, x, r.bottom, 170, grid, gap);
            }
            result = 1;
        }
    }
    pDC->SetBkMode(oldMode);
    return result;
}
