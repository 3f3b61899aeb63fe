/*
 * Draws the sub charts under a price chart, of which the volume chart is the type the factory
 * makes. CalcValueRange finds the largest volume of the visible bars, and BuildVolumeTicks turns
 * it into the scale limits and ticks kept in the members. Draw reads that scale for both axis and
 * bars, so the range has to be calculated again when the visible bars change. Each Draw first asks
 * its base class and stops when that answers 0.
 */
#include "TASubChartCanvas.h"

#include "TAChartColors.h"
#include <FontRef.h>
#include "TACanvasMgr.h"

#include <StockKey2.h>

#include <algorithm>
#include <new>

IMPLEMENT_DYNCREATE(CTASubChartCanvas, CTAChartBaseCanvas)
IMPLEMENT_DYNCREATE(CTASubChartVolumeCanvas, CTASubChartCanvas)

int CTASubChartCanvas::Draw(CDC* pDC)
{
    if (!CTAChartBaseCanvas::Draw(pDC))
        return 0;
    CStockKey2* pKey = m_pOwner->GetStockKey();
    if (!m_pOwner->GetModeData() || !pKey)
        return 0;
    // For such a key the volume chart is the only sub chart that goes on drawing.
    if (pKey->IsTFXStockM() && m_nType != TYPE_VOLUME)
        return 0;
    return 1;
}

int CTASubChartVolumeCanvas::Draw(CDC* pDC)
{
    if (!CTASubChartCanvas::Draw(pDC))
        return 0;
    DrawAxis(pDC);
    DrawSeries(pDC);
    return 1;
}

void CTASubChartVolumeCanvas::CalcValueRange(int first, int last)
{
    if (!m_pOwner || !m_pOwner->GetModeData())
        return;
    CStockKey2* pKey = m_pOwner->GetStockKey();
    const std::vector<TADataUtil::CTAData>* pBars = GetBars();
    if (!pKey || !pBars || pBars->empty())
        return;
    // When one of the checks above fails, the previous maximum, scale and ticks stay as they were.
    m_dMaxVolume = TAValueScale::CalcLargestVolume(*pBars, first, last, pKey->GetAttrField(110),
                                                   pKey->GetAttrField(111));
    BuildVolumeTicks();
}

int CTASubChartVolumeCanvas::BuildVolumeTicks()
{
    if (!m_pOwner || !m_pOwner->GetModeData())
        return 0;
    VXService::IFormatHelper* pFormat = m_pOwner->GetFormatHelper();
    if (!pFormat || !m_pOwner->GetStockKey())
        return 0;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    CRect r(m_rcPlot);
    r.DeflateRect(1, 1);
    // The tick builder gets the number format as a callable, so it needs to know nothing of the
    // owner or its format helper.
    auto format = [pFormat](double v) {
        CString text;
        pFormat->FormatVolume(text, v, 0, -1);
        return text;
    };
    // Fills the scale limits and the ticks in place; without a font the text height is passed as
    // 0.
    return TAValueScale::BuildVolumeTicks(m_dMaxVolume, r, pFont ? pFont->GetHeight() : 0, format, m_dScaleHigh,
                                          m_dScaleLow, m_ticks)
               ? 1
               : 0;
}

int CTASubChartVolumeCanvas::DrawAxis(CDC* pDC)
{
    return DrawValueAxis(pDC);
}

int CTASubChartVolumeCanvas::DrawSeries(CDC* pDC)
{
    SeriesView view;
    // Any state other than SERIES_READY is handed on unchanged as the result of DrawSeries.
    const int state = PrepareSeries(pDC, view);
    if (state != SERIES_READY)
        return state;
    const std::vector<TADataUtil::CTAData>& bars = *view.bars;
    const COLORREF base = Color(TAChartColors::MIX_BASE);
    const int yBase = ValueToY(m_dScaleLow, view.rect, m_dScaleHigh, m_dScaleLow, 0);

    // The view's limits need not match the bars, so the index is held between 0 and the last
    // existing bar.
    for (int i = std::max(view.first, 0); i <= view.last && i < (int)bars.size(); ++i) {
        // A bar without a valid volume leaves its slot empty, and the following bars keep their
        // places.
        if (!TADataUtil::CDataCheckUtil::IsVolumeValid(bars[i].GetVolume()))
            continue;
        const COLORREF color = Color(TAChartColors::VolumeColorIndex(bars, i));
        CRect bar;
        bar.left = view.BarLeft(i);
        bar.right = bar.left + view.body;
        bar.top = ValueToY(bars[i].GetVolume(), view.rect, m_dScaleHigh, m_dScaleLow, 0);
        bar.bottom = yBase;
        // Every bar at least one pixel high.
        if (bar.top == bar.bottom)
            bar.top -= 1;
        pDC->FillSolidRect(bar, color);
        // The first fill remains visible as a one-pixel border: a bar 5 wide and 10 high gets an
        // interior of 3 by 8. At 2 pixels or less either way no interior would be left, so the bar
        // stays in its plain colour.
        if (bar.Height() > 2 && bar.Width() > 2) {
            CRect inner(bar);
            inner.DeflateRect(1, 1);
            pDC->FillSolidRect(inner, TAChartColors::MixVolumeInterior(color, base));
        }
    }
    return 1;
}

CTASubChartCanvas* CTASubChartFactory::CreateSubChart(TADataUtil::TAType type)
{
    // Null means either a type without a chart or no memory, so the caller has to check the
    // result, which it then owns.
    if (type != CTASubChartCanvas::TYPE_VOLUME)
        return nullptr;
    CTASubChartVolumeCanvas* pChart = new (std::nothrow) CTASubChartVolumeCanvas;
    // CTASubChartCanvas::Draw compares this type, so it must be set before the first paint.
    if (pChart)
        pChart->SetType(CTASubChartCanvas::TYPE_VOLUME);
    return pChart;
}
