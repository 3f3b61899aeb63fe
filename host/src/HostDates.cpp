/*
 * Converts between packed yyyymmdd or hhmmss numbers and plain counts, so that calendar and
 * session arithmetic can be done on integers. Weekday and trading-day tests go through the day
 * count, and the minute functions splice the morning (0 to 119) and afternoon (120 to 239) into
 * one index. Nothing validates its input.
 */
#include "HostDates.h"

namespace HostDates {

// Civil-from-days and days-from-civil on the proleptic Gregorian calendar.
long ToDays(long d)
{
    long y = d / 10000, m = d / 100 % 100, day = d % 100;
    // Years run from March, putting the leap day last: 20240301 gives day-of-year 0 and 19783 in
    // all.
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long FromDays(long z)
{
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long d = doy - (153 * mp + 2) / 5 + 1;
    long m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    return y * 10000 + m * 100 + d;
}

int Weekday(long d)
{
    // Day 0 gives 3, Thursday; the added 7 keeps dates before 1970 from going negative.
    long days = ToDays(d);
    // 1970-01-01 was a Thursday.
    return (int)(((days % 7) + 7 + 3) % 7);
}

bool IsTradingDay(long d)
{
    return Weekday(d) < 5 && d % 10000 != 101 && d % 10000 != 1225;
}

long NextTradingDay(long d)
{
    // Starts strictly after d: 20241231 skips New Year's Day and gives 20250102.
    long days = ToDays(d);
    do {
        d = FromDays(++days);
    } while (!IsTradingDay(d));
    return d;
}

long MinuteEndTime(int index)
{
    int minutes = index < 120 ? 9 * 60 + 31 + index : 13 * 60 + 1 + (index - 120);
    return (minutes / 60) * 10000L + (minutes % 60) * 100L;
}

int MinuteAt(long t)
{
    int minutes = (int)(t / 10000 * 60 + t / 100 % 100);
    if (minutes < 9 * 60 + 30)
        return -1;
    if (minutes < 11 * 60 + 30)
        return minutes - (9 * 60 + 30);
    if (minutes < 13 * 60)
        return 120;
    if (minutes < 15 * 60)
        return 120 + minutes - 13 * 60;
    return kSessionMinutes;
}

} // namespace HostDates

namespace HostDates {

int MinuteIndexOfEnd(long t)
{
    // Only whole minutes can be ends; 093000 and 130000 give -1, being starts.
    if (t % 100 != 0)
        return -1;
    int minutes = (int)(t / 10000 * 60 + t / 100 % 100);
    if (minutes >= 9 * 60 + 31 && minutes <= 11 * 60 + 30)
        return minutes - (9 * 60 + 31);
    if (minutes >= 13 * 60 + 1 && minutes <= 15 * 60)
        return 120 + minutes - (13 * 60 + 1);
    return -1;
}

long SessionClock(long seconds)
{
    if (seconds < 0)
        seconds = 0;
    if (seconds >= kSessionMinutes * 60L)
        return 150000;
    long minute = seconds / 60, second = seconds % 60;
    // Second 7199 is 112959 and 7200 is 130000, so 113000 is never returned.
    long start = minute < 120 ? 9 * 60 + 30 + minute : 13 * 60 + (minute - 120);
    return (start / 60) * 10000 + (start % 60) * 100 + second;
}

} // namespace HostDates
