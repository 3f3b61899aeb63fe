// Host bar-data library: one price bar.
#pragma once

namespace TADataUtil {

// Prices are the host's scaled integers (ten to the power of the symbol's
// decimals); NO_PRICE marks a missing one.
class CTAData {
public:
    enum : long { NO_PRICE = (long)0x80000000 };

    CTAData() = default;
    CTAData(long date, long time, long open, long high, long low, long close, double volume)
        : m_date(date), m_time(time), m_open(open), m_high(high), m_low(low), m_close(close), m_volume(volume)
    {
    }

    long GetDate() const { return m_date; }  // yyyymmdd
    long GetTime() const { return m_time; }  // hhmmss
    long GetOpen() const { return m_open; }
    long GetHigh() const { return m_high; }
    long GetLow() const { return m_low; }
    long GetClose() const { return m_close; }
    double GetVolume() const { return m_volume; }

    void SetDate(long date) { m_date = date; }
    void SetTime(long time) { m_time = time; }
    void SetOpen(long price) { m_open = price; }
    void SetHigh(long price) { m_high = price; }
    void SetLow(long price) { m_low = price; }
    void SetClose(long price) { m_close = price; }
    void SetVolume(double volume) { m_volume = volume; }

private:
    long m_date = 0;
    long m_time = 0;
    long m_open = NO_PRICE;
    long m_high = NO_PRICE;
    long m_low = NO_PRICE;
    long m_close = NO_PRICE;
    double m_volume = 0.0;
};

} // namespace TADataUtil
