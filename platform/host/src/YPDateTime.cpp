#include <YPDateTime.h>

namespace {

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

} // namespace

CYPDateTime::CYPDateTime(long yyyymmdd) : m_status(invalid), m_date(yyyymmdd)
{
    const int y = GetYear(), m = GetMonth(), d = GetDay();
    if (yyyymmdd > 0 && y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m))
        m_status = valid;
}

long CYPDateTime::DayNumber() const
{
    const long y = GetYear() - 1;
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < GetMonth(); ++m)
        days += DaysInMonth(GetYear(), m);
    return days + GetDay() - 1;
}

int CYPDateTime::IsSameWeek(const CYPDateTime& other) const
{
    return BothValid(other) && DayNumber() / 7 == other.DayNumber() / 7;
}

int CYPDateTime::IsSameMonth(const CYPDateTime& other) const
{
    return BothValid(other) && m_date / 100 == other.m_date / 100;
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
