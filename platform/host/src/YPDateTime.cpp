/*
 * Checks a calendar date packed as yyyymmdd and answers questions about it. The constructor judges
 * the date once; the getters then split its digits, and the week tests go through a running day
 * count. An invalid date gives 0 from the getters and from every comparison.
 */
#include <YPDateTime.h>

namespace {

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

} // namespace

CYPDateTime::CYPDateTime(long yyyymmdd) : m_status(invalid), m_date(yyyymmdd)
{
    if (yyyymmdd <= 0)
        return;
    int y = (int)(yyyymmdd / 10000), m = (int)(yyyymmdd / 100 % 100), d = (int)(yyyymmdd % 100);
    // The month is tested before DaysInMonth runs, since that indexes its table with m - 1.
    if (y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m))
        m_status = valid;
}

int CYPDateTime::GetYear() const
{
    return IsValid() ? (int)(m_date / 10000) : 0;
}

int CYPDateTime::GetMonth() const
{
    return IsValid() ? (int)(m_date / 100 % 100) : 0;
}

int CYPDateTime::GetDay() const
{
    return IsValid() ? (int)(m_date % 100) : 0;
}

long CYPDateTime::DayNumber() const
{
    int y = GetYear() - 1, m = GetMonth();
    // Day 0 is Monday, 1 January of year 1. For 20240101: 738395 + 505 - 20 + 5 = 738885, a
    // multiple of 7, hence a Monday.
    long days = 365L * y + y / 4 - y / 100 + y / 400;
    for (int i = 1; i < m; ++i)
        days += DaysInMonth(GetYear(), i);
    return days + GetDay() - 1;
}

int CYPDateTime::GetDayOfWeek() const
{
    // 1 is Monday, 7 Sunday.
    return IsValid() ? (int)(DayNumber() % 7) + 1 : 0;
}

int CYPDateTime::IsSameWeek(const CYPDateTime& other) const
{
    if (!BothValid(other))
        return 0;
    // The Monday that starts each week.
    long a = DayNumber(), b = other.DayNumber();
    // Weeks may cross a year: 20241231 and 20250101 match.
    return a - a % 7 == b - b % 7;
}

int CYPDateTime::IsSameMonth(const CYPDateTime& other) const
{
    return BothValid(other) && GetYear() == other.GetYear() && GetMonth() == other.GetMonth();
}

int CYPDateTime::IsSameQuarter(const CYPDateTime& other) const
{
    return BothValid(other) && GetYear() == other.GetYear() && (GetMonth() - 1) / 3 == (other.GetMonth() - 1) / 3;
}

int CYPDateTime::IsSameHalfYear(const CYPDateTime& other) const
{
    return BothValid(other) && GetYear() == other.GetYear() && (GetMonth() - 1) / 6 == (other.GetMonth() - 1) / 6;
}

int CYPDateTime::IsSameYear(const CYPDateTime& other) const
{
    return BothValid(other) && GetYear() == other.GetYear();
}
