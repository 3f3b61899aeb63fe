// Texts and colour choices of the result rows, as plain functions of the
// values a row reads: matched dates, ranking, total volume, price colours.
#pragma once

#include <afx.h>

namespace VXService {
class IFormatHelper;
}

// A matched date of the reply: the number yyyymmdd, optionally followed by
// "-" and a time number.
struct CMatchDate {
    long date = 0;
    long time = 0;
};
CMatchDate ParseMatchDate(LPCSTR text);
// < 0, 0, > 0: date first, then time.
int CompareMatchDates(const CMatchDate& a, const CMatchDate& b);
// "yyyy/mm/dd" of the date.
CString FormatMatchDate(const CMatchDate& d);
// Puts the earlier of two date texts first (they are swapped when the end
// lies before the start).
void OrderMatchDates(CString& earlier, CString& later);

// "%.4f" above 1e-8, else "0".
CString FormatRanking(double ranking);

// What the total-volume text is made of, as a quote record gives it.
struct CVolumeFields {
    double volume = 0;        // volume field 52
    long unit = 1;            // field 128
    double amount = 0;        // volume field 13
    bool hasAttr = false;     // the record has its attribute block
    long market = 0;          // of the attribute block
    long subType = 0;
    long field1001 = 0;
};
enum : long { NO_FIELD_VALUE = (long)0x80000000 };
const double NO_VOLUME_VALUE = -2147483648.0;
// The caption of the total-volume cell; "--" for no volume. The formatter
// gives the markets whose volumes the host formats itself ("--" without one).
CString FormatTotalVolume(const CVolumeFields& v, VXService::IFormatHelper* formatter);

// Colour indices of the host colour set.
enum {
    RESULT_COLOR_NEUTRAL = 27,
    RESULT_COLOR_UP = 28,
    RESULT_COLOR_DOWN = 29,
    RESULT_COLOR_LIMIT_UP = 30,
    RESULT_COLOR_LIMIT_DOWN = 32,
};
// The last price's text colour: the limit colours at the limits, up or down
// against a valid reference price, neutral otherwise.
int PriceColorIndex(long price, bool priceValid, long limitUp, long limitDown, long reference,
                    bool referenceValid);
// The change's text colour: neutral for no change or none.
int ChangeColorIndex(long change);
