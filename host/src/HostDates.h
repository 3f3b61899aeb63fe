// Calendar arithmetic on yyyymmdd dates and hhmmss times.
#pragma once

namespace HostDates {

// Days since 1970-01-01 of a yyyymmdd date, and back.
long ToDays(long yyyymmdd);
long FromDays(long days);
// 0 Monday .. 6 Sunday.
int Weekday(long yyyymmdd);
bool IsTradingDay(long yyyymmdd);
long NextTradingDay(long yyyymmdd);

// Minutes of the trading session: 09:30-11:30 and 13:00-15:00, 240 in all.
const int kSessionMinutes = 240;
// The hhmmss end time of session minute i (0 .. 239): 093100 .. 113000, 130100 .. 150000.
long MinuteEndTime(int index);
// The session minute in progress at an hhmmss time; -1 before the open, 240 after the close,
// and the first afternoon minute during the lunch break.
int MinuteAt(long hhmmss);

} // namespace HostDates

namespace HostDates {
// The session minute (0 .. 239) whose end time is hhmmss; -1 for any other time.
int MinuteIndexOfEnd(long hhmmss);
// The session clock seconds after the open, lunch break skipped: hhmmss, 150000 once closed.
long SessionClock(long secondsSinceOpen);
} // namespace HostDates
