/*
 * Scales and draws the price bars as candles. CalcValueRange takes the extremes of the bars in
 * view, widens them and builds the ticks; DrawAxis and DrawSeries then read that scale. Tick size
 * and decimals are stored by AdjustPriceScale and passed on through SymbolInfo, so the scale must
 * be adjusted before the ticks are built.
 */
#include "TAMainChartCanvas.h"

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "TAChartColors.h"
#include <FontRef.h>
#include "TACanvasMgr.h"

#include <StockKey2.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CTAMainChartCanvas, CTAChartBaseCanvas)

namespace {

// One invalid price is enough to leave out the whole candle, as its body and wick need all four.
bool AllValid(const TADataUtil::CTAData& bar, long market, long subType)
{
    using TADataUtil::CDataCheckUtil;
    return CDataCheckUtil::IsPriceValid(bar.GetOpen(), market, subType) &&
           CDataCheckUtil::IsPriceValid(bar.GetHigh(), market, subType) &&
           CDataCheckUtil::IsPriceValid(bar.GetLow(), market, subType) &&
           CDataCheckUtil::IsPriceValid(bar.GetClose(), market, subType);
}

} // namespace

// Combines the stored tick size and decimals with the market fields of the quote record. Without a
// record, market and subtype keep their defaults.
TASymbolInfo CTAMainChartCanvas::SymbolInfo() const
{
    TASymbolInfo info;
    info.tickSize = m_nTickSize;
    info.decimals = m_nDecimals;
    CStockKey2* pKey = m_pOwner ? m_pOwner->GetStockKey() : nullptr;
    if (pKey) {
        info.market = pKey->GetAttrField(110);
        info.subType = pKey->GetAttrField(111);
    }
    return info;
}

int CTAMainChartCanvas::Draw(CDC* pDC)
{
    if (!CTAChartBaseCanvas::Draw(pDC))
        return 0;
    // The axis comes first so that the candles cover its grid lines. Neither result changes the
    // answer.
    DrawAxis(pDC);
    DrawSeries(pDC);
    return 1;
}

void CTAMainChartCanvas::CalcValueRange(int first, int last)
{
    if (!m_pOwner || !m_pOwner->GetModeData() || !m_pOwner->GetStockKey())
        return;
    const std::vector<TADataUtil::CTAData>* pBars = GetBars();
    if (!pBars || pBars->empty())
        return;
    const TASymbolInfo info = SymbolInfo();
    TAValueScale::CalcPriceExtremes(*pBars, first, last, info.market, info.subType, m_dDataHigh, m_dDataLow);
    // The scale starts from the data extremes but is widened separately, so the data range stays
    // that of the bars themselves.
    m_dScaleHigh = m_dDataHigh;
    m_dScaleLow = m_dDataLow;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    TAValueScale::AddFontRoom(m_dScaleHigh, m_dScaleLow, m_rcPlot.bottom - m_rcPlot.top,
                              pFont ? pFont->GetHeight() : 0);
    AdjustPriceScale();
    BuildPriceTicks();
}

int CTAMainChartCanvas::AdjustPriceScale()
{
    if (!m_pOwner || m_dScaleHigh == 0 || m_dScaleLow == 0)
        return 0;
    VXService::IFormatHelper* pFormat = m_pOwner->GetFormatHelper();
    CStockKey2* pKey = m_pOwner->GetStockKey();
    if (!pFormat || !pKey)
        return 0;
    int decimalsOut = 0;
    // Both members must be set before SymbolInfo is called, because it copies them into info.
    m_nTickSize = (int)pKey->FindSpread(pFormat, 1, &decimalsOut);
    m_nDecimals = pKey->GetDecimalPoint();
    TASymbolInfo info = SymbolInfo();
    if (!TAValueScale::AdjustPriceScale(m_dScaleHigh, m_dScaleLow, info))
        return 0;
    // Taken back from info so that BuildPriceTicks works with the tick size the scale was adjusted
    // with.
    m_nTickSize = (int)info.tickSize;
    return 1;
}

int CTAMainChartCanvas::BuildPriceTicks()
{
    // Cleared before the checks, so a failure leaves no ticks of an earlier scale.
    m_ticks.clear();
    if (!m_pOwner || m_dScaleLow > m_dScaleHigh || !m_pOwner->GetFormatHelper() || !m_pOwner->GetStockKey() ||
        !m_pOwner->GetModeData())
        return 0;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!pFont)
        return 0;
    CRect r(m_rcPlot);
    // The same one-pixel inset as the series view's rect, so ticks and candles share one mapping
    // from price to y.
    r.DeflateRect(1, 1);
    return TAValueScale::BuildPriceTicks(m_dScaleHigh, m_dScaleLow, r, pFont->GetHeight(), SymbolInfo(), m_ticks)
               ? 1
               : 0;
}

int CTAMainChartCanvas::DrawAxis(CDC* pDC)
{
    return DrawValueAxis(pDC);
}

int CTAMainChartCanvas::DrawSeries(CDC* pDC)
{
    SeriesView view;
    const int state = PrepareSeries(pDC, view);
    // The states double as results: failed is 0 and empty is 1, so having no bars in view counts
    // as success.
    if (state != SERIES_READY)
        return state;
    const std::vector<TADataUtil::CTAData>& bars = *view.bars;
    const TASymbolInfo info = SymbolInfo();
    const COLORREF base = Color(TAChartColors::MIX_BASE);
    auto y = [&](long v) { return ValueToY((double)v, view.rect, m_dScaleHigh, m_dScaleLow, 0); };
    // One pen per candle colour, selected when the colour changes.
    CTASolidTools& tools = m_pOwner->GetTools();
    CPenHandler penGuard(pDC, nullptr);
    CPen* pSelected = nullptr;

    for (int i = std::max(view.first, 0); i <= view.last && i < (int)bars.size(); ++i) {
        const TADataUtil::CTAData& bar = bars[i];
        if (!AllValid(bar, info.market, info.subType))
            continue;
        const COLORREF color = Color(TAChartColors::CandleColorIndex(m_nType, bar.GetOpen(), bar.GetClose()));
        CPen* pPen = tools.Pen(color);
        if (pPen != pSelected) {
            penGuard.Select(pPen);
            pSelected = pPen;
        }

        const int left = view.BarLeft(i);
        const int right = left + view.body;
        int top = y(bar.GetOpen());
        int bottom = y(bar.GetClose());
        // A higher price has a smaller y, so a rising bar arrives with its open below its close
        // and is swapped.
        if (top > bottom)
            std::swap(top, bottom);

        const int c = (left + right) / 2;
        const int yHigh = y(bar.GetHigh());
        const int yLow = y(bar.GetLow());
        // Wide bodies get a filled wick that grows with them: width 11 gives k = 1 and a wick 2
        // pixels wide, width 22 gives k = 2 and 4 pixels. Up to width 10 a pen line is drawn.
        if (right - left > 10) {
            const int k = (right - left) / 11;
            pDC->FillSolidRect(CRect(c - k, yHigh, c + k, yLow + 1), color);
        } else {
            pDC->MoveTo(c, yHigh);
            // LineTo leaves out its end point, so one more pixel is needed to reach the low.
            pDC->LineTo(c, yLow + 1);
        }

        // The extra pixel keeps a bar with equal open and close visible as a line one pixel high.
        const CRect filled(left, top, right, bottom + 1);
        pDC->FillSolidRect(filled, color);
        // The interior is painted over the solid body and leaves a one-pixel border. At 2 pixels
        // or less nothing would remain inside it.
        if (TAChartColors::IsRisingCandle(m_nType, bar.GetOpen(), bar.GetClose()) && filled.Height() > 2 &&
            filled.Width() > 2) {
            CRect inner(filled);
            inner.DeflateRect(1, 1);
            pDC->FillSolidRect(inner, TAChartColors::MixCandleInterior(color, base));
        }
    }
    return 1;
}
