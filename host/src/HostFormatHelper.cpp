/*
 * Turns scaled prices, volumes and packed dates and times into display text, writing "--" where a
 * price, date or time is missing. The methods keep no state; the two that take an attribute block
 * read its price decimals or its market from it.
 */
#include "HostFormatHelper.h"

#include <StockKey2.h>

#include <math.h>
#include <stdio.h>

namespace {

// Falls back to 2 decimals without a block or when its field is outside 0 to 8.
int DecimalsOf(const void* attr)
{
    if (!attr)
        return 2;
    long d = static_cast<const CStockAttrBlock*>(attr)->priceField;
    return d >= 0 && d <= 8 ? (int)d : 2;
}

} // namespace

void CHostFormatHelper::FormatPrice(CString& out, long price, int base, long attrPriceField, int precision)
{
    if (price == (long)0x80000000) {
        out = "--";
        return;
    }
    // The count chosen here is both the divisor's power of ten and the digits printed: 12345 with
    // 2 gives 123.45.
    int decimals = precision >= 0 && precision <= 8 ? precision
                   : (attrPriceField >= 0 && attrPriceField <= 8 ? (int)attrPriceField : 2);
    double scale = pow(10.0, decimals);
    out.Format("%.*f", decimals, price / scale);
}

void CHostFormatHelper::FormatVolume(CString& out, double value, int, int)
{
    // The band is chosen by magnitude, so negative volumes keep their sign and unit: -12345
    // becomes -12.3K.
    double a = fabs(value);
    if (a < 10000)
        out.Format("%.0f", value);
    else if (a < 1e6)
        out.Format("%.1fK", value / 1e3);
    else if (a < 1e9)
        out.Format("%.2fM", value / 1e6);
    else
        out.Format("%.2fB", value / 1e9);
}

void CHostFormatHelper::FormatDate(CString& out, long date, int style)
{
    if (date <= 0) {
        out = "--";
        return;
    }
    long y = date / 10000, m = date / 100 % 100, d = date % 100;
    switch (style) {
    case 2: out.Format("%04ld/%02ld", y, m); break;
    case 3: out.Format("%04ld", y); break;
    case 4: out.Format("%02ld/%02ld", m, d); break;
    default: out.Format("%04ld/%02ld/%02ld", y, m, d); break;
    }
}

void CHostFormatHelper::FormatTime(CString& out, long time, int style)
{
    // Zero is midnight and therefore valid, unlike a zero date; 93005 shows as 09:30, or 09:30:05
    // in style 6.
    if (time < 0) {
        out = "--";
        return;
    }
    long h = time / 10000, m = time / 100 % 100, s = time % 100;
    if (style == 6)
        out.Format("%02ld:%02ld:%02ld", h, m, s);
    else
        out.Format("%02ld:%02ld", h, m);
}

void CHostFormatHelper::FormatAttrVolume(CString& out, const void* attr, double value, const double*, int, int, int,
                                         int)
{
    // Without an attribute block the volume is formatted as a non-index one.
    if (attr && static_cast<const CStockAttrBlock*>(attr)->market == 2)
        out.Format("%.2f", value / 10000.0);
    else
        FormatVolume(out, value, 0, -1);
}

void CHostFormatHelper::GetPricePrecision(const void* attr, long, int* precision)
{
    if (precision)
        *precision = DecimalsOf(attr);
}
