// Maps the dates of a period (texts of a date and an optional time) to the
// indices of a pane's bars, by bar frequency.
#pragma once

#include <afx.h>

#include <TADataUtil.h>

#include <vector>

namespace TAPeriodMap {

// "yyyymmdd" or "yyyymmdd-hhmmss", blanks around either part ignored; each
// part read as atol does; 0 for a missing part.
void ParseDateTime(LPCSTR text, long& date, long& time);

// Intraday bars (frequencies 1 to 7): by date, then by time of day.
int IntradayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, long time, bool startSide);

// Day bars (8 and 11): the bar of the date; on a date without a bar the
// next bar for the start of a period, the bar before for its end.
int DayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, bool startSide);

// Week bars and longer (9, 10, 12 to 16): the first bar in the same week,
// month, quarter, half year or year.
int PeriodDateToBar(const std::vector<TADataUtil::CTAData>& bars, int freq, long date);

// The bar of a date at a frequency; -1 when none corresponds.
int DateToBar(const std::vector<TADataUtil::CTAData>& bars, int freq, long date, long time, bool startSide);

// Whether an end date lies before the first bar (its period has no bar at
// all, although the end side then answers -1 like an end past the bars).
bool EndsBeforeBars(const std::vector<TADataUtil::CTAData>& bars, int freq, long date, long time);

} // namespace TAPeriodMap
