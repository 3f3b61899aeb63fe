// The number formatter of the market-data service: prices, volumes, dates
// and times as the host shows them. The attribute block's price field
// carries the symbol's price decimals.
#pragma once

#include <VXService.h>

class CHostFormatHelper : public VXService::IFormatHelper {
public:
    // "--" for a missing price (0x80000000); otherwise the price with `precision`
    // decimals (the attribute's decimals when precision is negative).
    void FormatPrice(CString& out, long price, int base, long attrPriceField, int precision) override;
    // Plain below 10,000; then with K, M or B and two decimals (one for K).
    void FormatVolume(CString& out, double value, int arg1, int arg2) override;
    // Style 1 yyyy/mm/dd, 2 yyyy/mm, 3 yyyy, 4 mm/dd; "--" for no date.
    void FormatDate(CString& out, long date, int style) override;
    // Style 5 hh:mm, 6 hh:mm:ss.
    void FormatTime(CString& out, long time, int style) override;
    // Index volumes (market 2) in ten thousands with two decimals, others as FormatVolume.
    void FormatAttrVolume(CString& out, const void* attr, double value, const double* second, int a1, int a2,
                          int a3, int a4) override;
    void GetPricePrecision(const void* attr, long price, int* precision) override;
};
