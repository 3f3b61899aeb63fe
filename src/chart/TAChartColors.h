// Colour indices of the host colour set that the chart canvases use, and the
// colour choices of candles, volume bars and highlight bands.
#pragma once

#include <windows.h>

#include <TADataUtil.h>

#include <vector>

namespace TAChartColors {

enum {
    MIX_BASE = 0,      // mixed into the interiors of hollow candles and volume bars
    BACKGROUND = 20,   // second colour of the grid lines
    TEXT = 21,         // axis labels; volume bars whose close did not change
    VOLUME_UP = 28,
    VOLUME_DOWN = 29,
    HILITE = 35,       // matched periods
    PLOT = 41,         // chart area
    FRAME = 70,
    GRID = 73,
    TIME_LABEL = 74,
    CANDLE_RISE = 265, // chart type 1: open below close
    CANDLE = 283,      // every bar of the other chart types
    CANDLE_OTHER = 285 // chart type 1: every bar that is not rising
};

// The fixed colour of the odd bands of a highlight list.
const COLORREF HILITE_ALTERNATE = RGB(238, 216, 182);

// Chart type 1 tells rising bars apart; the other types draw one colour.
bool IsRisingCandle(int chartType, long open, long close);
int CandleColorIndex(int chartType, long open, long close);

// Compares the close of bar i with the close of the bar before it.
int VolumeColorIndex(const std::vector<TADataUtil::CTAData>& bars, int i);

// Each channel the truncated average of the two.
COLORREF MixCandleInterior(COLORREF candle, COLORREF base);
// Each channel trunc(0.4 * base + 0.6 * bar).
COLORREF MixVolumeInterior(COLORREF bar, COLORREF base);

// Band colours of a highlight list by position: colour 35 for even ones, the
// fixed colour for odd ones.
COLORREF HiliteListColor(int position, COLORREF hilite);

} // namespace TAChartColors
