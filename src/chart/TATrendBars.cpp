/*
 * Copies a trend group's bars and works out the pattern's position from the group's start index.
 */
#include "TATrendBars.h"

#include <climits>

void CTATrendBars::PatternRange(const CPatProfitData& model, int trend, int& first, int& last)
{
    // An invalid trend falls back to group 0. A start of -40 with 20 pattern bars gives 40 to 59;
    // zero bars put last one before first.
    const int index = trend >= 0 && trend < (int)model.m_trendGroups.size() ? trend : 0;
    const long long start = model.m_trendGroups.empty() ? 0 : model.m_trendGroups[index].m_nStartIndex;
    // The service's index: kept within an int however large it is.
    long long s = start < 0 ? -start : start;
    const long long n = model.GetPatternBarCount();
    long long e = s + n - 1;
    if (s > INT_MAX)
        s = INT_MAX;
    if (e > INT_MAX)
        e = INT_MAX;
    first = (int)s;
    last = (int)e;
}

void CTATrendBars::Select(const CPatProfitData& model, int trend, CProfitBarList& bars, int& first, int& last)
{
    bars.clear();
    model.GetTrendBars(trend, bars);
    PatternRange(model, trend, first, last);
}
