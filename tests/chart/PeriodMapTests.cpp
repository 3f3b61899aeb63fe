// Matched periods to bar indices: the period texts and the date-to-bar rules
// of each frequency.
#include <gtest/gtest.h>

#include "ChartViewFakes.h"
#include "TAPeriodMap.h"

#include <vector>

using namespace TAPeriodMap;
using chartview::Bar;
using TADataUtil::CTAData;

namespace {

std::vector<CTAData> Days(std::initializer_list<long> dates)
{
    std::vector<CTAData> bars;
    for (long d : dates)
        bars.push_back(Bar(d, 100, 110, 90, 105));
    return bars;
}

struct Minute {
    long date, time;
};

std::vector<CTAData> Minutes(std::initializer_list<Minute> stamps)
{
    std::vector<CTAData> bars;
    for (const Minute& m : stamps)
        bars.push_back(Bar(m.date, 100, 110, 90, 105, 100, m.time));
    return bars;
}

struct ParseCase {
    const char* text;
    long date, time;
};

TEST(PeriodMap, ParseDateTime)
{
    const ParseCase cases[] = {
        {"20240105", 20240105, 0},
        {"20240105 - 930", 20240105, 930},
        {"  20240105-093000 ", 20240105, 93000},
        {"20240105-", 20240105, 0},
        {"-930", 0, 930},
        {"", 0, 0},
        {"abc", 0, 0},
        {"2024x0105", 2024, 0},
        {"20240105-9-30", 20240105, 9},
    };
    for (const ParseCase& c : cases) {
        long date = -1, time = -1;
        ParseDateTime(c.text, date, time);
        EXPECT_EQ(date, c.date) << "'" << c.text << "'";
        EXPECT_EQ(time, c.time) << "'" << c.text << "'";
    }
    long date = -1, time = -1;
    ParseDateTime(nullptr, date, time);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(time, 0);
}

TEST(PeriodMap, DayBarsOnAndBetweenTradingDays)
{
    const auto bars = Days({20240102, 20240103, 20240105});
    for (int freq : {8, 11}) {
        EXPECT_EQ(DateToBar(bars, freq, 20240103, 0, true), 1);
        EXPECT_EQ(DateToBar(bars, freq, 20240103, 0, false), 1);
        // A day without a bar: the next bar starts a period, the bar before ends it.
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 0, true), 2);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 0, false), 1);
        // Before the first bar.
        EXPECT_EQ(DateToBar(bars, freq, 20231229, 0, true), 0);
        EXPECT_EQ(DateToBar(bars, freq, 20231229, 0, false), -1);
        // After the last bar.
        EXPECT_EQ(DateToBar(bars, freq, 20240108, 0, true), -1);
        EXPECT_EQ(DateToBar(bars, freq, 20240108, 0, false), -1);
    }
    EXPECT_EQ(DateToBar({}, 11, 20240103, 0, true), -1);
    EXPECT_TRUE(EndsBeforeBars(bars, 11, 20231229, 0));
    EXPECT_FALSE(EndsBeforeBars(bars, 11, 20240102, 0));
    EXPECT_FALSE(EndsBeforeBars(bars, 11, 20240108, 0));
}

TEST(PeriodMap, IntradayBarsByDateThenTime)
{
    const auto bars = Minutes({{20240104, 93000}, {20240104, 100000}, {20240104, 143000},
                               {20240105, 93000}, {20240105, 100000}, {20240105, 153000}});
    for (int freq : {1, 4, 7}) {
        // A date alone is the first bar of that date.
        EXPECT_EQ(DateToBar(bars, freq, 20240105, 0, true), 3);
        EXPECT_EQ(DateToBar(bars, freq, 20240105, 0, false), 3);
        // A time on a bar, and between two bars.
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 100000, true), 1);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 100000, false), 1);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 110000, true), 2);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 110000, false), 1);
        // After the day's last bar: on into the next day's bars, to the first
        // whose time of day is not earlier.
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 150000, true), 5);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 150000, false), 4);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 153000, false), 5);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 95000, true), 1);
        EXPECT_EQ(DateToBar(bars, freq, 20240104, 95000, false), 0);
        // A date with no bar between two days.
        EXPECT_EQ(DateToBar(bars, freq, 20240103, 0, true), 0);
        EXPECT_EQ(DateToBar(bars, freq, 20240103, 0, false), -1);
        // After the last bar: the last bar on both sides.
        EXPECT_EQ(DateToBar(bars, freq, 20240108, 0, true), 5);
        EXPECT_EQ(DateToBar(bars, freq, 20240108, 0, false), 5);
        EXPECT_EQ(DateToBar(bars, freq, 20240105, 160000, false), 5);
    }
    EXPECT_EQ(IntradayDateToBar({}, 20240105, 0, true), -1);
    EXPECT_TRUE(EndsBeforeBars(bars, 4, 20240103, 0));
    EXPECT_TRUE(EndsBeforeBars(bars, 4, 20240104, 90000));
    EXPECT_FALSE(EndsBeforeBars(bars, 4, 20240104, 93000));
    EXPECT_FALSE(EndsBeforeBars(bars, 4, 20240104, 0));
}

TEST(PeriodMap, WeekAndLongerBarsByCalendarPeriod)
{
    // Week bars dated on Fridays; the week of 1 to 7 January 2024 runs Monday to Sunday.
    const auto weeks = Days({20231229, 20240105, 20240112});
    for (int freq : {9, 12}) {
        EXPECT_EQ(DateToBar(weeks, freq, 20240102, 0, true), 1);
        EXPECT_EQ(DateToBar(weeks, freq, 20240105, 0, false), 1);
        EXPECT_EQ(DateToBar(weeks, freq, 20240107, 0, false), 1);
        EXPECT_EQ(DateToBar(weeks, freq, 20240108, 0, true), 2);
        EXPECT_EQ(DateToBar(weeks, freq, 20240101, 0, true), 1);  // a Monday
        EXPECT_EQ(DateToBar(weeks, freq, 20231231, 0, true), 0);  // a Sunday
        EXPECT_EQ(DateToBar(weeks, freq, 20240120, 0, true), -1);
    }
    // A bar whose date is not valid is skipped.
    const auto broken = Days({0, 20240105});
    EXPECT_EQ(DateToBar(broken, 12, 20240102, 0, true), 1);
    EXPECT_EQ(DateToBar(broken, 12, 0, 0, true), -1);

    const auto months = Days({20231229, 20240131, 20240229, 20240628, 20241231});
    EXPECT_EQ(DateToBar(months, 13, 20240215, 0, true), 2);
    EXPECT_EQ(DateToBar(months, 10, 20240101, 0, false), 1);
    EXPECT_EQ(DateToBar(months, 13, 20240315, 0, true), -1);
    EXPECT_EQ(DateToBar(months, 14, 20240315, 0, true), 1);   // first quarter: the January bar
    EXPECT_EQ(DateToBar(months, 14, 20240401, 0, true), 3);
    EXPECT_EQ(DateToBar(months, 15, 20240701, 0, true), 4);   // second half year
    EXPECT_EQ(DateToBar(months, 15, 20240101, 0, true), 1);
    EXPECT_EQ(DateToBar(months, 16, 20230101, 0, true), 0);
    EXPECT_EQ(DateToBar(months, 16, 20220101, 0, true), -1);
    EXPECT_FALSE(EndsBeforeBars(months, 16, 20220101, 0));
    // Not a frequency.
    EXPECT_EQ(DateToBar(months, 0, 20240131, 0, true), -1);
    EXPECT_EQ(DateToBar(months, 17, 20240131, 0, true), -1);
}

} // namespace
