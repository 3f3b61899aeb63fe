/*
 * Chooses colour indices for candles and volume bars, and blends the colours of their interiors.
 * The index functions leave the lookup in the colour set to the caller, while the mixing functions
 * take finished colours. Nothing is stored between calls.
 */
#include "TAChartColors.h"

namespace TAChartColors {

bool IsRisingCandle(int chartType, long open, long close)
{
    return chartType == 1 && open < close;
}

int CandleColorIndex(int chartType, long open, long close)
{
    if (chartType != 1)
        return CANDLE;
    return IsRisingCandle(chartType, open, close) ? CANDLE_RISE : CANDLE_OTHER;
}

int VolumeColorIndex(const std::vector<TADataUtil::CTAData>& bars, int i)
{
    // Bar 0 has no earlier close to compare with, so it gets the unchanged colour, as does an
    // index out of range.
    if (i <= 0 || i >= (int)bars.size())
        return TEXT;
    const long close = bars[i].GetClose();
    const long before = bars[i - 1].GetClose();
    if (close == TADataUtil::CTAData::NO_PRICE || before == TADataUtil::CTAData::NO_PRICE)
        return TEXT;
    if (close < before)
        return VOLUME_DOWN;
    if (close > before)
        return VOLUME_UP;
    return TEXT;
}

COLORREF MixCandleInterior(COLORREF candle, COLORREF base)
{
    // Integer division truncates each channel: 255 and 100 give 177.
    return RGB((GetRValue(candle) + GetRValue(base)) / 2, (GetGValue(candle) + GetGValue(base)) / 2,
               (GetBValue(candle) + GetBValue(base)) / 2);
}

COLORREF MixVolumeInterior(COLORREF bar, COLORREF base)
{
    // The small addition keeps exact results whole despite the binary fractions.
    auto mix = [](BYTE b, BYTE v) { return (BYTE)(int)(0.4 * b + 0.6 * v + 1e-9); };
    // A base channel of 255 over a bar channel of 100 gives 102 + 60 = 162.
    return RGB(mix(GetRValue(base), GetRValue(bar)), mix(GetGValue(base), GetGValue(bar)),
               mix(GetBValue(base), GetBValue(bar)));
}

COLORREF HiliteListColor(int position, COLORREF hilite)
{
    return position % 2 == 0 ? hilite : HILITE_ALTERNATE;
}

} // namespace TAChartColors
