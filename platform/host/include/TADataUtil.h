// Host bar-data library: price bars, price checks and the bar loader.
#pragma once

#include <windows.h>

#include <vector>

class CStockKey2;

namespace TADataUtil {

// Indicator type codes of the host's indicator library, passed as ints.
typedef int TAType;

// One price bar. Prices are scaled by ten to the power of the symbol's
// decimals; NO_PRICE marks a missing one.
class CTAData {
public:
    enum : long { NO_PRICE = (long)0x80000000 };

    CTAData() = default;
    CTAData(long date, long time, long open, long high, long low, long close, double volume)
        : m_date(date), m_time(time), m_open(open), m_high(high), m_low(low), m_close(close), m_volume(volume)
    {
    }

    long GetDate() const { return m_date; }
    long GetTime() const { return m_time; }
    long GetOpen() const { return m_open; }
    long GetHigh() const { return m_high; }
    long GetLow() const { return m_low; }
    long GetClose() const { return m_close; }
    double GetVolume() const { return m_volume; }

    void SetDate(long v) { m_date = v; }
    void SetTime(long v) { m_time = v; }
    void SetOpen(long v) { m_open = v; }
    void SetHigh(long v) { m_high = v; }
    void SetLow(long v) { m_low = v; }
    void SetClose(long v) { m_close = v; }
    void SetVolume(double v) { m_volume = v; }

private:
    long m_date = 0;
    long m_time = 0;
    long m_open = NO_PRICE;
    long m_high = NO_PRICE;
    long m_low = NO_PRICE;
    long m_close = NO_PRICE;
    double m_volume = 0;
};

class CDataCheckUtil {
public:
    // Nonzero for a usable price: present (not NO_PRICE) and above 0. The
    // market (attribute 110) and sub-type (attribute 111) are taken for
    // markets whose prices follow other rules; this host has none.
    static int IsPriceValid(long price, long market, long subType);
    // Nonzero for a usable volume: a finite number of at least 0.
    static int IsVolumeValid(double volume);
};

// The bar loader; the terminal exports it by ordinal 1 of its bar-data
// library. Replaces the content of bars with the record's bars at the
// frequency (1 to 16), oldest first. value is in/out: the caller starts it
// at -1.0 and the host leaves its second output there (only handed back to
// the host's volume formatter). reserved is the host's (callers pass 0).
// Answers the number of bars. Without a record, for another frequency or
// without the host's bar export: 0, bars empty and value untouched.
int LoadBars(std::vector<CTAData>& bars, CStockKey2* record, int freq, double* value, int reserved);

} // namespace TADataUtil
