/*
 * Turns the raw values of a quote or a matched pattern into the texts and colour indices a result
 * row shows. The functions keep no state: each works from its arguments alone. Date texts are
 * parsed into numbers first, and ordering and formatting work on those numbers. The volume text is
 * chosen by market and subtype, with "--" standing for a missing value.
 */
#include "PatternResultFormat.h"

#include <VXService.h>

#include <math.h>
#include <stdlib.h>

namespace {

// Double to integer the way a 32-bit cut works, without undefined behaviour
// for values outside the range.
long long CutToInteger(double v)
{
    // NaN is the one value unequal to itself; it becomes 0 because converting it to an integer is
    // undefined. The two limits below stay just inside the 64-bit range for the same reason.
    if (!(v == v))
        return 0;
    if (v >= 9.2e18)
        return 9200000000000000000LL;
    if (v <= -9.2e18)
        return -9200000000000000000LL;
    return (long long)v;
}

unsigned long CutToUnsigned32(double v)
{
    // Keeps the low 32 bits, so -1 becomes 4294967295 and 4294967301 becomes 5.
    return (unsigned long)(unsigned int)(unsigned long long)CutToInteger(v);
}

CString Fixed(LPCSTR format, double v)
{
    CString s;
    s.Format(format, v);
    return s;
}

} // namespace

CMatchDate ParseMatchDate(LPCSTR text)
{
    CMatchDate d;
    CString s = text ? text : "";
    int dash = s.Find('-');
    // Without a dash the time stays 0, so such a date sorts before the same date with a positive
    // time.
    if (dash < 0) {
        d.date = atol(s);
    } else {
        d.date = atol(s.Left(dash));
        d.time = atol(s.Mid(dash + 1));
    }
    return d;
}

int CompareMatchDates(const CMatchDate& a, const CMatchDate& b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    if (a.time != b.time)
        return a.time < b.time ? -1 : 1;
    return 0;
}

CString FormatMatchDate(const CMatchDate& d)
{
    CString s;
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15, giving "2024/03/15".
    s.Format("%04d/%02d/%02d", (int)(d.date / 10000), (int)(d.date / 100 % 100), (int)(d.date % 100));
    return s;
}

void OrderMatchDates(CString& earlier, CString& later)
{
    // Equal dates are left as they are; only a strictly earlier second text causes the swap.
    if (CompareMatchDates(ParseMatchDate(later), ParseMatchDate(earlier)) < 0) {
        CString t = earlier;
        earlier = later;
        later = t;
    }
}

CString FormatRanking(double ranking)
{
    return ranking > 1e-8 ? Fixed("%.4f", ranking) : CString("0");
}

CString FormatTotalVolume(const CVolumeFields& f, VXService::IFormatHelper* formatter)
{
    // Tested before the cut to 32 bits, which would turn this marker into the ordinary number
    // 2147483648.
    if (f.volume == NO_VOLUME_VALUE)
        return "--";
    const double unit = f.unit > 1 ? (double)f.unit : 1.0;
    const double v = (double)CutToUnsigned32(f.volume) * unit;
    const double w = f.amount * unit;
    // Without the attribute block both are 0, which leads to the default case: a plain integer.
    const long t = f.hasAttr ? f.market : 0;
    const long s = f.hasAttr ? f.subType : 0;
    auto hostText = [formatter](double value) {
        CString out = "--";
        if (formatter)
            formatter->FormatVolume(out, value, 0, -1);
        return out;
    };
    switch (t) {
    case 2:
    case 3:
    case 4:
    case 42:
        if (v == 0)
            return "0";
        if (t == 3 && (s == 0 || s == 1))
            return Fixed("%.0f", v);
        // Shown in units of 10000. The added 1e-8 lifts a half that binary stores slightly too
        // low: 12350 gives 1.235 and prints "1.24".
        return Fixed("%.2f", v / 10000 + 1e-8);
    case 12: {
        if (f.field1001 == NO_FIELD_VALUE)
            return "--";
        if (s == 602)
            return Fixed("%.0f", v);
        // The extra field counts thousandths: 12 and 345 give 12345 / 1000, printed "12.345"; with
        // 0 in the field it is "12".
        double shown = (v * 1000 + f.field1001) / 1000;
        CString format;
        format.Format("%%.%df", f.field1001 != 0 ? 3 : 0);
        return Fixed(format, shown);
    }
    case 15:
        if (s == 1 || s == 2 || s == 101 || s == 201) {
            double shown = v / 1e8;
            if (shown == 0)
                return "0";
            // The amount, not the volume, decides the decimals: 250000000 prints "2.50" from an
            // amount of 1e9 on and "2.5000" below it.
            return Fixed(w >= 1e9 ? "%.2f" : "%.4f", shown);
        }
        return hostText(v);
    case 16:
        return s == 1 ? Fixed("%.0f", v) : hostText(v);
    case 17:
        return v == 0 ? CString("0") : Fixed("%.0f", v);
    default: {
        CString out;
        out.Format("%ld", (long)CutToInteger(v));
        return out;
    }
    }
}

int PriceColorIndex(long price, bool priceValid, long limitUp, long limitDown, long reference, bool referenceValid)
{
    if (!priceValid)
        return RESULT_COLOR_NEUTRAL;
    // The limits come before the reference, so a price at its limit keeps the limit colour even
    // when no reference is valid.
    if (price == limitUp)
        return RESULT_COLOR_LIMIT_UP;
    if (price == limitDown)
        return RESULT_COLOR_LIMIT_DOWN;
    if (!referenceValid)
        return RESULT_COLOR_NEUTRAL;
    if (price > reference)
        return RESULT_COLOR_UP;
    if (price < reference)
        return RESULT_COLOR_DOWN;
    return RESULT_COLOR_NEUTRAL;
}

int ChangeColorIndex(long change)
{
    // The marker for no value is negative and would otherwise be coloured as a fall.
    if (change == NO_FIELD_VALUE || change == 0)
        return RESULT_COLOR_NEUTRAL;
    return change > 0 ? RESULT_COLOR_UP : RESULT_COLOR_DOWN;
}
