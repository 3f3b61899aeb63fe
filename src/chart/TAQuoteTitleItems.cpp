/*
 * Works out the texts, colour indices and mark of the title bar without drawing anything. The
 * newest bar is the last element of the vector, and changes are measured against the element
 * before it. Missing input gives dashes, default colours or no mark instead of an error, so the
 * title bar can use each result as it comes.
 */
#include "TAQuoteTitleItems.h"

#include <StockKey2.h>

#include "FreqType.h"
#include "QuoteType.h"
#include "resource.h"

#include <cmath>

namespace {

using TADataUtil::CTAData;
using TADataUtil::CDataCheckUtil;

enum {
    ATTR_MARKET = 110,
    ATTR_SUBTYPE = 111,
    FIELD_STATUS = 5,
    PRICE_REFERENCE = 6,
    PRICE_LIMIT_UP = 10,
    PRICE_LIMIT_DOWN = 11,
    STATUS_SUSPENDED = 49,
    STATUS_WARNING = 50,
};

// Whether a price is valid depends on the record's market and sub-type, so the record must not be
// null here; callers test it first.
bool IsUsablePrice(CStockKey2* pRecord, long price)
{
    return CDataCheckUtil::IsPriceValid(price, pRecord->GetAttrField(ATTR_MARKET),
                                        pRecord->GetAttrField(ATTR_SUBTYPE)) != 0;
}

bool OneOf(long value, std::initializer_list<long> values)
{
    for (long v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

CString FormatTitleDate(int freq, const std::vector<CTAData>& bars, VXService::IFormatHelper* pFormat)
{
    CString text = "--/--/--";
    if (bars.empty() || !pFormat)
        return text;
    const CTAData& bar = bars.back();
    const long d = bar.GetDate();
    if (d <= 0)
        return text;
    // The tests run in this order and the first match wins: a frequency that passes both the year
    // and the quarter-or-longer test gets format 3, not 2.
    if (IsFreqYear(freq)) {
        pFormat->FormatDate(text, d, 3);
    } else if (IsFreqQuarterOrLonger(freq)) {
        pFormat->FormatDate(text, d, 2);
    } else if (IsFreqRt1DTo1M(freq) || IsFreq1DTo1M(freq)) {
        pFormat->FormatDate(text, d, 1);
    } else if (IsFreqIntraday1(freq) || IsFreqIntraday2To7(freq)) {
        CString time;
        pFormat->FormatTime(time, bar.GetTime(), IsFreqIntraday1(freq) ? 6 : 5);
        CString day;
        // Month and day are cut from the yyyymmdd number: 20240315 % 10000 / 100 is 3 and 20240315
        // % 100 is 15.
        day.Format(IDS_TA_TITLE_INTRADAY_DATE, (int)(d % 10000 / 100), (int)(d % 100));
        text = day + " " + time;
    }
    return text;
}

// With five bars, back 0 reads index 4 and back 1 reads index 3; back 5 gives NO_PRICE.
long TitleClose(const std::vector<CTAData>& bars, int back)
{
    if (back < 0 || (size_t)back >= bars.size())
        return CTAData::NO_PRICE;
    return bars[bars.size() - 1 - back].GetClose();
}

CString FormatTitlePrice(CStockKey2* pRecord, VXService::IFormatHelper* pFormat, long price)
{
    CString text = "--";
    const CStockAttrBlock* pAttr = pRecord ? pRecord->GetAttr() : nullptr;
    if (!pAttr || !pFormat)
        return text;
    int precision = 0;
    // The precision depends on the price itself, so it has to be fetched before the text is
    // formatted.
    pFormat->GetPricePrecision(pAttr, price, &precision);
    pFormat->FormatPrice(text, price, 10, pAttr->priceField, precision);
    return text;
}

TitlePriceColors ChooseTitlePriceColors(CStockKey2* pRecord, int freq, long price)
{
    TitlePriceColors colors;
    if (!pRecord || !IsUsablePrice(pRecord, price))
        return colors;
    long limitUp = 0, limitDown = 0, reference = 0;
    if (freq >= VXService::FREQ_INTRADAY_1 && freq <= VXService::FREQ_RT_1D) {
        CInstantKData* pLive = pRecord->GetKData(freq);
        // The three prices are loaded only when the live bar's session date differs from its trade
        // date. Otherwise they stay 0 and the check below returns the default colours.
        if (pLive && pLive->GetSessionDate() != pLive->GetTradeDate()) {
            limitUp = pRecord->GetPriceField(PRICE_LIMIT_UP);
            limitDown = pRecord->GetPriceField(PRICE_LIMIT_DOWN);
            reference = pRecord->GetPriceField(PRICE_REFERENCE);
        }
    }
    if (limitUp == 0 && limitDown == 0 && reference == 0)
        return colors;
    // The limits are tested before the reference price: a limit-up price normally lies above the
    // reference too and would otherwise get only text colour 28, without its background.
    if (price == limitUp) {
        colors.text = 347;
        colors.back = 31;
    } else if (price == limitDown) {
        colors.text = 348;
        colors.back = 33;
    } else if (reference > 0 && price > reference) {
        colors.text = 28;
    } else if (reference > 0 && price < reference) {
        colors.text = 29;
    }
    return colors;
}

// The rules run from strongest to weakest, and the first that holds decides. The comparison of the
// two closes comes last, so an arrow or even mark appears only when no letter mark applies.
TitleMark ChooseTitleMark(CStockKey2* pRecord, long p, long q)
{
    if (!pRecord || !IsUsablePrice(pRecord, p) || !IsUsablePrice(pRecord, q))
        return TITLE_MARK_NONE;
    int type = 0;
    const bool notSuspended = IsNotStockField5Value49(pRecord);
    // This test comes before the general quote type test, so a record that meets both gets the
    // end-of-day mark. When notSuspended is false, all three quote type marks are skipped and the
    // status field decides.
    if (IsExchangeQuoteType1440(pRecord) && notSuspended)
        return TITLE_MARK_END_OF_DAY;
    if (GetExchangeQuoteType(pRecord, type) && notSuspended)
        return TITLE_MARK_DELAYED;
    if (IsExchangeQuoteTypeNone(pRecord) && notSuspended)
        return TITLE_MARK_NO_QUOTE;
    const long status = pRecord->GetField(FIELD_STATUS);
    if (status == STATUS_SUSPENDED)
        return TITLE_MARK_SUSPENDED;
    if (status == STATUS_WARNING)
        return TITLE_MARK_WARNING;
    if (p == q)
        return TITLE_MARK_EVEN;
    return p > q ? TITLE_MARK_UP : TITLE_MARK_DOWN;
}

// The even mark and the arrows have no letter, because the title bar draws them as shapes.
CString TitleMarkText(TitleMark mark)
{
    switch (mark) {
    case TITLE_MARK_END_OF_DAY: return "e";
    case TITLE_MARK_DELAYED: return "d";
    case TITLE_MARK_NO_QUOTE: return "c";
    case TITLE_MARK_SUSPENDED: return "s";
    case TITLE_MARK_WARNING: return "!";
    default: return "";
    }
}

int TitleMarkColor(TitleMark mark)
{
    switch (mark) {
    case TITLE_MARK_END_OF_DAY: return 550;
    case TITLE_MARK_DELAYED: return 549;
    case TITLE_MARK_NO_QUOTE: return 551;
    case TITLE_MARK_WARNING: return 470;
    case TITLE_MARK_UP: return 28;
    case TITLE_MARK_DOWN: return 29;
    default: return 21;
    }
}

CString FormatTitleVolume(CStockKey2* pRecord, VXService::IFormatHelper* pFormat, const std::vector<CTAData>& bars,
                          int freq, double loaderValue)
{
    CString text = "--";
    if (!pRecord || bars.empty() || !pFormat)
        return text;
    long unit = pRecord->GetDBLotSize(freq);
    // A lot size of zero or less would wipe out or negate the volume, so it counts as 1.
    if (unit <= 0)
        unit = 1;
    const double v = unit * bars.back().GetVolume();
    const double s = unit * loaderValue;
    const long market = pRecord->GetAttrField(ATTR_MARKET);
    const long subType = pRecord->GetAttrField(ATTR_SUBTYPE);
    if (market == 12) {
        // A volume of 1.5 gives 1500 thousandths with remainder 500 and is shown as "1.500"; a
        // volume of 2 leaves no remainder and is shown as "2". Sub-type 602 is always shown
        // without decimals.
        int decimals = 0;
        // Whole thousandths decide; the test is made on doubles so that a
        // volume beyond the int range cannot overflow.
        if (subType != 602 && v != 0 && std::fmod(std::trunc(v * 1000.0), 1000.0) != 0)
            decimals = 3;
        CString format;
        // The format is itself formatted: with decimals at 3 it becomes "%.3f".
        format.Format("%%.%df", decimals);
        // The last condition lets in markets other than 15 and 16, so only the unlisted sub-types
        // of those two reach FormatVolume below.
        text.Format(format, v);
    } else if ((market == 15 && OneOf(subType, {1, 2, 101, 201})) || (market == 16 && subType == 1) ||
               (market != 15 && market != 16)) {
        const CStockAttrBlock* pAttr = pRecord->GetAttr();
        if (pAttr)
            pFormat->FormatAttrVolume(text, pAttr, v, &s, 0, 0, 0, 0);
    } else {
        pFormat->FormatVolume(text, v, 0, -1);
    }
    return text;
}

UINT TitleVolumeUnitId(long market, long subType, int unitCode)
{
    switch (market) {
    case 1: return IDS_TA_UNIT_MARKET1;
    case 2:
    case 3:
    case 4: return IDS_TA_UNIT_STOCKS;
    case 6:
    case 9:
    case 13: return IDS_TA_UNIT_CONTRACTS;
    case 11: return IDS_TA_UNIT_FUNDS;
    case 12:
        if (subType != 602)
            return IDS_TA_UNIT_MARKET12;
        // Only sub-type 602 of this market looks at the unit code; codes other than 10 and 1 give
        // no unit.
        return unitCode == 10 ? IDS_TA_UNIT_MARKET12_TENS : unitCode == 1 ? IDS_TA_UNIT_MARKET12_ONES : 0;
    case 15: return OneOf(subType, {1, 2, 101, 201}) ? IDS_TA_UNIT_STOCKS : 0;
    case 16: return subType == 1 ? IDS_TA_UNIT_BOARD_LOTS : 0;
    default: return 0;
    }
}

CString FormatTitleChange(CStockKey2* pRecord, VXService::IFormatHelper* pFormat, const std::vector<CTAData>& bars)
{
    CString change = "--", percent = "--";
    const size_t n = bars.size();
    // Two bars with positive dates are needed; otherwise both parts keep their dashes and the text
    // is "-- (--%)".
    if (pRecord && n >= 2 && bars[n - 1].GetDate() > 0 && bars[n - 2].GetDate() > 0) {
        const long u = bars[n - 1].GetClose();
        const long w = bars[n - 2].GetClose();
        // A missing close has no change: no sign on "--" and no percentage
        // made of the missing-price value.
        const bool bothPresent = u != CTAData::NO_PRICE && w != CTAData::NO_PRICE;
        change = pRecord->GetPriceDiffString(pFormat, u, w);
        if (bothPresent && change != "--") {
            if (u < w)
                change = "-" + change;
            else if (u > w)
                change = "+" + change;
        }
        // The earlier close is the divisor, so it must be above zero. Closes of 10500 and 10000
        // give 5, shown as "+5.00"; a fall gets its minus from the number formatting.
        if (bothPresent && w > 0) {
            const double x = ((double)u - (double)w) * 100.0 / (double)w;
            percent.Format("%.2f", x);
            const double scaled = x * std::pow(10.0, pRecord->GetDecimalPoint());
            // The plus appears only if the rise survives rounding at the record's decimals. With 2
            // decimals, 0.004 scales to 0.4 and rounds to 0, so the text stays "0.00".
            if (std::round(scaled) > 0)
                percent = "+" + percent;
        }
    }
    CString text;
    text.Format("%s (%s%%)", (LPCSTR)change, (LPCSTR)percent);
    return text;
}
