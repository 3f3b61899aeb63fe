/*
 * Finds the bar for a date by scanning from the front of the vector, with DateToBar choosing the
 * scan by frequency. The intraday and day scans stop at the first later bar, so bars must be in
 * ascending order. When no bar matches there, startSide takes the later neighbour and the end side
 * the earlier one.
 */
#include "TAPeriodMap.h"

#include <YPDateTime.h>

#include <stdlib.h>

namespace TAPeriodMap {

namespace {

long ReadPart(const CString& part)
{
    CString s = part;
    s.Trim();
    return s.IsEmpty() ? 0 : ::atol(s);
}

bool SamePeriod(int freq, const CYPDateTime& a, const CYPDateTime& b)
{
    switch (freq) {
    case 9:
    case 12:
        return a.IsSameWeek(b) != 0;
    case 10:
    case 13:
        return a.IsSameMonth(b) != 0;
    case 14:
        return a.IsSameQuarter(b) != 0;
    case 15:
        return a.IsSameHalfYear(b) != 0;
    case 16:
        return a.IsSameYear(b) != 0;
    default:
        return false;
    }
}

} // namespace

// "20240315-093000" gives 20240315 and 93000. Without a dash the time stays 0, which the intraday
// scan takes as no time given. Null text is read as empty and gives two zeros.
void ParseDateTime(LPCSTR text, long& date, long& time)
{
    date = 0;
    time = 0;
    CString s(text ? text : "");
    const int dash = s.Find('-');
    if (dash < 0) {
        date = ReadPart(s);
        return;
    }
    date = ReadPart(s.Left(dash));
    time = ReadPart(s.Mid(dash + 1));
}

int IntradayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, long time, bool startSide)
{
    const int n = (int)bars.size();
    if (n == 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        const long d = bars[i].GetDate();
        // For an end date before the first bar, i is 0 and the answer is -1.
        if (d > date)
            return startSide ? i : i - 1;
        if (d == date) {
            // Without a time, both sides get the day's first bar.
            if (time == 0)
                return i;
            // On from the day's first bar by time of day alone; a time after
            // the day's last bar runs into the next day's bars.
            for (int j = i; j < n; ++j) {
                const long t = bars[j].GetTime();
                // With bars at 90000 and 90100, a time of 90030 gives the later bar for the start
                // side and the earlier one for the end side.
                if (t > time)
                    return startSide ? j : j - 1;
                if (t == time)
                    return j;
            }
            return n - 1;
        }
    }
    // A date past the last bar is clamped to that bar on both sides, whereas DayDateToBar answers
    // -1.
    return n - 1;
}

int DayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, bool startSide)
{
    for (int i = 0; i < (int)bars.size(); ++i) {
        const long d = bars[i].GetDate();
        if (d < date)
            continue;
        if (d == date)
            return i;
        return startSide ? i : i - 1;
    }
    return -1;
}

int PeriodDateToBar(const std::vector<TADataUtil::CTAData>& bars, int freq, long date)
{
    const CYPDateTime wanted(date);
    for (int i = 0; i < (int)bars.size(); ++i) {
        const CYPDateTime d(bars[i].GetDate());
        // A bar whose date is not valid cannot be compared and is passed over.
        if (d.GetStatus() != CYPDateTime::valid)
            continue;
        if (SamePeriod(freq, d, wanted))
            return i;
    }
    return -1;
}

int DateToBar(const std::vector<TADataUtil::CTAData>& bars, int freq, long date, long time, bool startSide)
{
    if (freq >= 1 && freq <= 7)
        return IntradayDateToBar(bars, date, time, startSide);
    if (freq == 8 || freq == 11)
        return DayDateToBar(bars, date, startSide);
    if (freq == 9 || freq == 10 || (freq >= 12 && freq <= 16))
        return PeriodDateToBar(bars, freq, date);
    return -1;
}

// Separates the two meanings of -1 for an end date. A time counts only when it is given: with a
// first bar at 20240315 and 93000, the end 20240315-090000 lies before it, but 20240315 alone does
// not.
bool EndsBeforeBars(const std::vector<TADataUtil::CTAData>& bars, int freq, long date, long time)
{
    if (bars.empty())
        return false;
    const TADataUtil::CTAData& first = bars.front();
    if (freq >= 1 && freq <= 7)
        return first.GetDate() > date || (first.GetDate() == date && time != 0 && first.GetTime() > time);
    if (freq == 8 || freq == 11)
        return first.GetDate() > date;
    return false;
}

} // namespace TAPeriodMap
