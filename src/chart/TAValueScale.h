// Value scales of the charts: value to pixel, the price range and price
// ticks of the main chart, the volume range and volume ticks of the volume
// chart. Prices are the host's scaled integers held as doubles.
#pragma once

#include <afx.h>

#include <TADataUtil.h>

#include <functional>
#include <vector>

// One value-axis tick.
struct TAValueTick {
    int y;
    CString label;
};

// What the price scale needs to know of the symbol.
struct TASymbolInfo {
    long tickSize = 0;  // price units per minimum price step
    int decimals = 0;   // price decimals
    long market = 0;    // attribute 110
    long subType = 0;   // attribute 111
};

namespace TAValueScale {

// Attribute 110 value whose prices step in tens.
enum { MARKET_TENS = 17 };

// y = top + height * (high - value) / (high - low), rounded; with log set the
// three values are taken as natural logarithms (a logarithm not above 0
// counts as 0).
int ValueToY(double value, const RECT& r, double high, double low, int log);

// Highest high and lowest low of the bars first..last whose high and low are
// both valid prices; -1e8 and 1e8 when none is.
void CalcPriceExtremes(const std::vector<TADataUtil::CTAData>& bars, int first, int last, long market,
                       long subType, double& high, double& low);

// Widens the range so that one font height stays free above and below it
// in a plot of that height.
void AddFontRoom(double& high, double& low, int plotHeight, int fontHeight);

// Margin above and below the range; in tens for MARKET_TENS (low never below
// 0). Coarsens the tick size of high prices. False when either end is 0.
bool AdjustPriceScale(double& high, double& low, TASymbolInfo& info);

// Price ticks inside r (the plot rect deflated by 1), at least a font height
// and 4 pixels apart. False (no ticks) when the range is inverted, r is
// lower than the font or the step comes out 0.
bool BuildPriceTicks(double high, double low, const RECT& r, int fontHeight, const TASymbolInfo& info,
                     std::vector<TAValueTick>& ticks);

// value / 10^decimals with exactly that many decimals, cut (not rounded).
CString FormatPrice(double value, int decimals);

// Largest volume of the bars first..last whose high and low are valid
// prices; -1e8 when none is.
double CalcLargestVolume(const std::vector<TADataUtil::CTAData>& bars, int first, int last, long market,
                         long subType);

// The raw step raised to the next 1, 2 or 5 times a power of ten.
double NiceVolumeUnit(double rawStep);

// Volume ticks inside r (the plot rect deflated by 1) from 0 to a round top
// above the largest volume; sets the scale. False when r is lower than the
// font or the largest volume is negative.
bool BuildVolumeTicks(double largest, const RECT& r, int fontHeight,
                      const std::function<CString(double)>& formatVolume, double& high, double& low,
                      std::vector<TAValueTick>& ticks);

} // namespace TAValueScale
