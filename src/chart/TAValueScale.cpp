/*
 * Turns prices and volumes into pixel rows and round axis ticks. For prices, CalcPriceExtremes
 * finds the range, AddFontRoom and AdjustPriceScale widen it, and BuildPriceTicks marks it. For
 * volumes, CalcLargestVolume supplies the peak and BuildVolumeTicks sets both range and ticks. No
 * state is kept here: high, low and the tick size travel through the caller's variables, so the
 * widening must be done before the ticks are built.
 */
#include "TAValueScale.h"

#include "TAChartLayout.h"

#include <algorithm>
#include <math.h>

namespace TAValueScale {

namespace {

// The start values are the wrong way round on purpose. If no bar is valid, high stays below low
// and BuildPriceTicks returns false; a largest volume of -1e8 stops BuildVolumeTicks in the same
// way.
const double kNoHigh = -1e8;
const double kNoLow = 1e8;

double LogOrZero(double v)
{
    if (v <= 0)
        return 0;
    // Values between 0 and 1 have negative logarithms and count as 0, so a logarithmic scale does
    // not go below the value 1.
    const double l = ::log(v);
    return l > 0 ? l : 0;
}

long long Pow10(int n)
{
    long long p = 1;
    // 10 to the 18th is the largest power of ten that fits a long long.
    for (int i = 0; i < n && i < 18; ++i)
        p *= 10;
    return p;
}

} // namespace

int ValueToY(double value, const RECT& r, double high, double low, int log)
{
    if (log) {
        value = LogOrZero(value);
        high = LogOrZero(high);
        low = LogOrZero(low);
    }
    // Adding 0.5 rounds to the nearest row for positions from 0 up. With top 100, bottom 300, high
    // 50 and low 0, the value 25 gives 200.5 and so row 200. The limits below keep the conversion
    // to int defined for values far outside the range.
    const double y = r.top + (r.bottom - r.top) * (high - value) / (high - low) + 0.5;
    // A range without height puts every value on the top edge.
    if (!isfinite(y))
        return r.top;
    if (y > 1e9)
        return 1000000000;
    if (y < -1e9)
        return -1000000000;
    return (int)y;
}

void CalcPriceExtremes(const std::vector<TADataUtil::CTAData>& bars, int first, int last, long market,
                       long subType, double& high, double& low)
{
    high = kNoHigh;
    low = kNoLow;
    for (int i = std::max(first, 0); i <= last && TAChartLayout::IsBarIndex(i, (int)bars.size()); ++i) {
        const long h = bars[i].GetHigh();
        const long l = bars[i].GetLow();
        if (!TADataUtil::CDataCheckUtil::IsPriceValid(h, market, subType) ||
            !TADataUtil::CDataCheckUtil::IsPriceValid(l, market, subType))
            continue;
        high = std::max(high, (double)h);
        low = std::min(low, (double)l);
    }
}

void AddFontRoom(double& high, double& low, int plotHeight, int fontHeight)
{
    const int m = plotHeight - 2 * fontHeight;
    if (m <= 0)
        return;
    // Adds one font height of space above and below. With a plot 200 high, a font of 20 and a
    // range of 80, m is 160 and grow is 10; of the new range of 100, 10 units are 20 pixels.
    const double grow = (high - low) * ((double)plotHeight / m - 1) / 2;
    high += grow;
    low -= grow;
}

bool AdjustPriceScale(double& high, double& low, TASymbolInfo& info)
{
    if (high == 0 || low == 0)
        return false;
    // The margin's share shrinks as the range grows, in whole units: a range of 5 gives 2, 20
    // gives 2 and 200 gives 6. An empty or reversed range gets one tick size.
    auto margin = [&info](double w) -> long long {
        if (w <= 0)
            return info.tickSize;
        const long long iw = (long long)w;
        if (w < 10)
            return iw * 50 / 100;
        if (w < 40)
            return iw * 10 / 100;
        return iw * 3 / 100;
    };
    if (info.market == MARKET_TENS) {
        // Rounds outwards to tens before the margin is added: 1187 to 1234 becomes 1180 to 1240,
        // and the margin of 1 makes it 1179 to 1241. The lower margin is left out if it would take
        // low below 0.
        high = ::ceil(high / 10) * 10;
        low = ::trunc(low / 10) * 10;
        const long long p = margin(high - low);
        high += p;
        if (low - p >= 0)
            low -= p;
        return true;
    }
    const long long p = margin(high - low);
    high += p;
    low -= p;
    if (info.tickSize != 0) {
        const long long lowUnits = (long long)low;
        const long long scale = Pow10(info.decimals);
        // Coarsens the caller's tick size for high prices, which a later BuildPriceTicks then
        // uses. With tick size 1, 2 decimals and a low of 250000, both tests hold and the tick
        // size becomes 100.
        if (lowUnits / info.tickSize >= 10000 && lowUnits / scale > 1000)
            info.tickSize = (long)(info.tickSize * scale);
    }
    return true;
}

bool BuildPriceTicks(double high, double low, const RECT& r, int fontHeight, const TASymbolInfo& info,
                     std::vector<TAValueTick>& ticks)
{
    ticks.clear();
    if (low > high)
        return false;
    const int height = r.bottom - r.top;
    if (height < fontHeight)
        return false;

    const double range = high - low;
    long long step = 0;
    if (range != 0) {
        // Finds the fewest tick sizes that give a label its font height and 4 pixels. With height
        // 200, range 100, tick size 1 and font height 12, a tick size is 2 pixels, so the step is
        // 8. A tick size of 0 leaves step at 0 and ends in false.
        const double pixelsPerTick = height * (double)info.tickSize / range;
        if (pixelsPerTick != 0) {
            const double n = ::ceil((fontHeight + 4) / pixelsPerTick);
            // A step wider than the whole range gives no tick but the middle one.
            if (n > 0 && n * info.tickSize < 4e18)
                step = (long long)n * info.tickSize;
        }
    }
    if (info.market == MARKET_TENS && step % 10 != 0)
        step = (step / 10 + 1) * 10;
    if (step <= 0)
        return false;

    const long long top = (long long)high;
    long long v = top - top % step;
    // The remainder of a negative top is negative, so v can start above high: -7 with step 5 gives
    // -5, and one step down gives -10.
    while (v > high)
        v -= step;
    for (; v > low; v -= step) {
        const int y = ValueToY((double)v, r, high, low, 0);
        if (r.top < y && y < r.bottom)
            ticks.push_back(TAValueTick{y, FormatPrice((double)v, info.decimals)});
    }
    // A range too small to hold a multiple of the step still gets one label, at its middle.
    if (ticks.empty()) {
        const long long mid = (long long)((high + low) / 2);
        ticks.push_back(TAValueTick{ValueToY((double)mid, r, high, low, 0), FormatPrice((double)mid, info.decimals)});
    }
    return true;
}

CString FormatPrice(double value, int decimals)
{
    CString text;
    // The stored value is an integer count of the smallest decimal unit: 12345 with 2 decimals
    // prints as 123.450000 and is cut to 123.45. Surplus digits are cut off, not rounded, and no
    // more than the six printed decimals can be shown.
    text.Format("%f", value / (double)Pow10(std::max(decimals, 0)));
    const int point = text.Find('.');
    if (point < 0)
        return text;
    if (decimals <= 0)
        return text.Left(point);
    return text.Left(std::min(text.GetLength(), point + 1 + decimals));
}

double CalcLargestVolume(const std::vector<TADataUtil::CTAData>& bars, int first, int last, long market,
                         long subType)
{
    double largest = kNoHigh;
    for (int i = std::max(first, 0); i <= last && TAChartLayout::IsBarIndex(i, (int)bars.size()); ++i) {
        // A bar counts only if its prices are valid, the same test as in CalcPriceExtremes, so the
        // volume of a bar without valid prices cannot set the scale.
        if (!TADataUtil::CDataCheckUtil::IsPriceValid(bars[i].GetHigh(), market, subType) ||
            !TADataUtil::CDataCheckUtil::IsPriceValid(bars[i].GetLow(), market, subType))
            continue;
        largest = std::max(largest, bars[i].GetVolume());
    }
    return largest;
}

double NiceVolumeUnit(double rawStep)
{
    // The logarithm of an exact 1, 2 or 5 times a power of ten may come out
    // a hair off; such a step is its own unit.
    const double kTolerance = 1e-9;
    // Splits the step into a power of ten and a fraction, then rounds up to 1, 2, 5 or 10 times
    // that power: 120 becomes 200, 300 becomes 500 and 700 becomes 1000. The step must be above 0,
    // which BuildVolumeTicks checks before the call.
    double e = ::floor(::log10(rawStep));
    double q = ::log10(rawStep) - e;
    if (q > 1 - kTolerance) {
        e += 1;
        q = 0;
    }
    if (q < kTolerance)
        return ::pow(10.0, e);
    if (q < ::log10(2.0) + kTolerance)
        return 2 * ::pow(10.0, e);
    if (q < ::log10(5.0) + kTolerance)
        return 5 * ::pow(10.0, e);
    return ::pow(10.0, e + 1);
}

bool BuildVolumeTicks(double largest, const RECT& r, int fontHeight,
                      const std::function<CString(double)>& formatVolume, double& high, double& low,
                      std::vector<TAValueTick>& ticks)
{
    high = largest + 0.5;
    low = 0;
    const int height = r.bottom - r.top;
    int n = 0;
    if (fontHeight > 0 && fontHeight < height)
        n = std::min(5, std::max(3, height / fontHeight));
    ticks.clear();
    if (low > high || n == 0)
        return false;

    const double range = high - low;
    const double t = high + (range < 10 ? range / 10 : range / 100);
    const double raw = (t - low) / (n - 1);
    if (!(raw > 0) || !isfinite(raw))
        return false;
    const double unit = NiceVolumeUnit(raw);
    low = 0;
    // Rounds up to a whole unit above the largest volume. For a volume of 1000 and n of 5, t is
    // 1010.505, raw about 252.6 and unit 500, so high is 1500, m is 4 and the ticks are 1000 and
    // 500. The ends of the scale get none.
    high = ::trunc((t + unit) / unit) * unit;
    const long long m = (long long)(high / unit + 1);

    auto add = [&](double v) {
        const int y = ValueToY(v, r, high, low, 0);
        if (r.top < y && y < r.bottom)
            ticks.push_back(TAValueTick{y, formatVolume(v)});
    };
    // With high at one unit, the value tried here is 0, which lies on the bottom edge and is
    // rejected, so the middle label below steps in.
    if (m <= 3) {
        add(high - unit);
    } else {
        for (long long k = 1; k <= m - 2; ++k)
            add(high - k * unit);
    }
    if (ticks.empty()) {
        const double mid = (high + low) / 2;
        ticks.push_back(TAValueTick{ValueToY(mid, r, high, low, 0), formatVolume(mid)});
    }
    return true;
}

} // namespace TAValueScale
