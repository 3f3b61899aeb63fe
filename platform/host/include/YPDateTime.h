// Host utility library: a calendar date (yyyymmdd) and the periods it lies in.
#pragma once

class CYPDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1 };

    // A date from 0001-01-01 to 9999-12-31 of the Gregorian calendar is
    // valid; anything else (0, a 13th month, 30 February...) sets the status.
    explicit CYPDateTime(long yyyymmdd = 0);

    DateTimeStatus GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == valid; }
    long GetDate() const { return m_date; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    // 1 Monday ... 7 Sunday; 0 for an invalid date.
    int GetDayOfWeek() const;

    // Nonzero when both dates are valid and lie in the same period. Weeks
    // run from Monday to Sunday, also across a month or year end.
    int IsSameWeek(const CYPDateTime& other) const;
    int IsSameMonth(const CYPDateTime& other) const;
    int IsSameQuarter(const CYPDateTime& other) const;
    int IsSameHalfYear(const CYPDateTime& other) const;
    int IsSameYear(const CYPDateTime& other) const;

private:
    // Days since 0001-01-01 (day 0, a Monday).
    long DayNumber() const;
    bool BothValid(const CYPDateTime& other) const { return IsValid() && other.IsValid(); }

    DateTimeStatus m_status;
    long m_date;
};
