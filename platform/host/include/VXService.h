// The host market-data service (service 2), its events and its number formatter.
#pragma once

#include <afx.h>

namespace VXService {

// Bar frequencies, passed as plain ints.
enum FREQ_TYPE {
    // LoadBars tests a frequency only against this value and FREQ_YEAR, so the numbers between
    // them must stay without gaps: 0 and 17 both give no bars there.
    FREQ_INTRADAY_1 = 1,
    FREQ_INTRADAY_2 = 2,
    FREQ_INTRADAY_3 = 3,
    FREQ_INTRADAY_4 = 4,
    FREQ_INTRADAY_5 = 5,
    FREQ_INTRADAY_6 = 6,
    FREQ_INTRADAY_7 = 7,
    FREQ_RT_1D = 8,
    FREQ_RT_1W = 9,
    FREQ_RT_1M = 10,
    FREQ_1D = 11,
    FREQ_1W = 12,
    FREQ_1M = 13,
    FREQ_QUARTER = 14,
    FREQ_HALF_YEAR = 15,
    // Upper end of the range test in LoadBars; a frequency numbered 17 would be turned away until
    // that test names it.
    FREQ_YEAR = 16,
};

// One tick of a symbol.
struct RTDataArgs {
    long date;   // yyyymmdd
    long time;   // hhmmss
    // With 2 decimals, 1234 stands for 12.34.
    long price;  // scaled by the symbol's decimals
    double volume;
    long serial;
};

// The numbers beside the methods are positions in the virtual call table. Modules built apart
// agree on the order alone, so inserting or moving a method makes calls land on the wrong one.
// Without a virtual destructor here, a sink must not be deleted through this type.
class IVXServiceEvent {
public:
    virtual void OnServiceNotify(int arg) = 0;                                                    // 0
    virtual void OnSymbolSunrise(LPCSTR symbol) = 0;                                              // 1
    virtual void OnSymbolQuote(LPCSTR symbol, int arg1, int arg2) = 0;                            // 2
    virtual void OnSymbolTick(LPCSTR symbol, const RTDataArgs* tick, int count) = 0;              // 3
    // The array carries no length of its own, so count is the only bound when reading it.
    virtual void OnSymbolTickList(LPCSTR symbol, const RTDataArgs* ticks, int count) = 0;         // 4
    virtual void OnSymbolNotifyOther(LPCSTR symbol, int arg1, int arg2) = 0;                      // 5
    virtual void OnServiceNotifyOther() = 0;                                                      // 6
    virtual void OnHistDataChange(LPCSTR symbol, int v1, long v2, long v3, long v4, int v5, int v6, long v7,
                                  int arg) = 0;                                                   // 7
    virtual void OnMinData(LPCSTR symbol) = 0;                                                    // 8
};

// Number formatting as the host shows numbers. The attribute block is the
// symbol's, from CStockKey2::GetAttr.
class IFormatHelper {
public:
    virtual void FormatPrice(CString& out, long price, int base, long attrPriceField, int precision) = 0;   // 0
    // Holds its position so that FormatVolume stays at 2; the default body spares implementers
    // from defining it.
    virtual int Reserved1() { return 0; }                                                                  // 1
    virtual void FormatVolume(CString& out, double value, int arg1, int arg2) = 0;                           // 2
    virtual int Reserved3() { return 0; }                                                                  // 3
    virtual void FormatDate(CString& out, long date, int style) = 0;                                         // 4
    virtual void FormatTime(CString& out, long time, int style) = 0;                                         // 5
    virtual int Reserved6() { return 0; }                                                                  // 6
    virtual int Reserved7() { return 0; }                                                                  // 7
    virtual void FormatAttrVolume(CString& out, const void* attr, double value, const double* second, int a1,
                                  int a2, int a3, int a4) = 0;                                               // 8
    virtual int Reserved9() { return 0; }                                                                  // 9
    // Returns nothing itself; the answer arrives through the precision pointer.
    virtual void GetPricePrecision(const void* attr, long price, int* precision) = 0;                        // 10
};

class IVXService {
public:
    virtual int Reserved0() { return 0; }                        // 0
    // The sink is a raw pointer with no reference count, so its owner has to keep it alive until
    // it has been passed to Unadvise.
    virtual void Advise(IVXServiceEvent* sink) = 0;              // 1
    virtual int Reserved2() { return 0; }                        // 2
    virtual void Unadvise(IVXServiceEvent* sink) = 0;            // 3
    virtual int Reserved4() { return 0; }                        // 4
    virtual int Reserved5() { return 0; }                        // 5
    virtual int Reserved6() { return 0; }                        // 6
    virtual int Reserved7() { return 0; }                        // 7
    // IFormatHelper declares neither a release call nor a virtual destructor, so callers use this
    // pointer without deleting it.
    virtual IFormatHelper* GetFormatHelper() = 0;                // 8
};

} // namespace VXService
