// Time-axis labels: the text of each bar by frequency, placement, the right
// edge and overlaps, and the fixed range labels of the trend view.
#include <gtest/gtest.h>

#include "ChartViewFakes.h"
#include "TATimeLabels.h"

#include <vector>

using namespace TATimeLabels;
using chartview::Bar;
using TADataUtil::CTAData;

namespace {

CString Date(long date, int style)
{
    CString s;
    chartview::FakeFormat().FormatDate(s, date, style);
    return s;
}

// Bars 10 pixels apart from x 5; every character 6 pixels wide.
TATimeLabelEnv Env(int rightEdge = 10000)
{
    TATimeLabelEnv env;
    env.strip = RECT{0, 100, rightEdge, 120};
    env.rightEdge = rightEdge;
    env.barToX = [](int bar) { return 5 + bar * 10; };
    env.textWidth = [](const CString& text) { return text.GetLength() * 6; };
    return env;
}

std::vector<CString> Texts(const std::vector<_tagTimeLineInfo>& labels)
{
    std::vector<CString> texts;
    for (const auto& l : labels)
        texts.push_back(l.text);
    return texts;
}

CTAData At(long date, long time = 0)
{
    return Bar(date, 100, 110, 90, 105, 100, time);
}

struct TextCase {
    int freq;
    long prevDate, prevTime; // prevDate 0: first bar in view
    long date, time;
    bool has;
    const char* text;
    int bold, level;
};

TEST(TimeAxisLabels, TextOfABarByFrequency)
{
    const TextCase cases[] = {
        // Intraday 1 to 6.
        {4, 0, 0, 20240105, 93000, true, "01/05 09:30", 0, 2},
        {4, 20231229, 150000, 20240102, 93000, true, "2024", 1, 2},
        {4, 20240105, 93000, 20240105, 100000, true, "10", 0, 0},
        {4, 20240105, 100000, 20240105, 101500, false, "", 0, 0},
        {1, 20240104, 150000, 20240105, 93000, true, "01/05", 1, 1},
        // Intraday 7: no levels.
        {7, 0, 0, 20240105, 93000, true, "01/05 09:30", 0, 0},
        {7, 20231229, 150000, 20240102, 93000, true, "2024", 1, 0},
        {7, 20240104, 150000, 20240105, 93000, true, "01/05", 0, 0},
        {7, 20240105, 93000, 20240105, 113000, false, "", 0, 0},
        // Day.
        {11, 0, 0, 20231228, 0, true, "2023/12/28", 0, 0},
        {8, 20231229, 0, 20240102, 0, true, "2024", 1, 0},
        {11, 20240131, 0, 20240201, 0, true, "02", 0, 0},
        {11, 20240201, 0, 20240202, 0, false, "", 0, 0},
        // Week.
        {12, 0, 0, 20240105, 0, true, "2024/01/05", 0, 2},
        {9, 20231229, 0, 20240105, 0, true, "2024", 1, 1},
        {12, 20240223, 0, 20240301, 0, true, "03", 0, 0},
        {12, 20240628, 0, 20240705, 0, false, "", 0, 0}, // July
        {12, 20231124, 0, 20231201, 0, false, "", 0, 0}, // December
        // Month, quarter, half year.
        {13, 0, 0, 20240131, 0, true, "2024/01", 0, 0},
        {10, 20231229, 0, 20240131, 0, true, "2024", 0, 0},
        {14, 20240331, 0, 20240628, 0, false, "", 0, 0},
        {15, 0, 0, 20240628, 0, true, "2024/06", 0, 0},
        // Year.
        {16, 0, 0, 20231229, 0, true, "2023", 0, 0},
        {16, 20231229, 0, 20241231, 0, true, "2024", 0, 0},
        // Not a frequency.
        {0, 0, 0, 20240105, 0, false, "", 0, 0},
        {17, 0, 0, 20240105, 0, false, "", 0, 0},
    };
    for (const TextCase& c : cases) {
        const CTAData prev = At(c.prevDate, c.prevTime);
        const CTAData bar = At(c.date, c.time);
        TATimeLabelText text;
        const bool has = ChooseText(c.freq, bar, c.prevDate ? &prev : nullptr, Date, text);
        EXPECT_EQ(has, c.has) << c.freq << " " << c.date << " " << c.time;
        if (!c.has || !has)
            continue;
        EXPECT_EQ(text.text, c.text) << c.freq << " " << c.date;
        EXPECT_EQ(text.bold, c.bold) << c.freq << " " << c.date;
        EXPECT_EQ(text.level, c.level) << c.freq << " " << c.date;
    }
}

TEST(TimeAxisLabels, DayBarsAcrossAYearEnd)
{
    std::vector<CTAData> bars;
    for (long d : {20231228L, 20231229L, 20240102L, 20240103L, 20240104L, 20240105L})
        bars.push_back(At(d));
    std::vector<_tagTimeLineInfo> labels;
    TATimeLabelEnv env = Env();
    env.barToX = [](int bar) { return 5 + bar * 40; };
    BuildLabels(bars, 0, 5, 11, Date, env, labels);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "2023/12/28");
    EXPECT_EQ(labels[0].bold, 0);
    EXPECT_EQ(labels[0].x, 5);
    EXPECT_EQ(labels[0].rect.left, 5); // the first label starts at its bar
    EXPECT_EQ(labels[0].rect.right, 5 + 60);
    EXPECT_EQ(labels[0].rect.top, 100);
    EXPECT_EQ(labels[0].rect.bottom, 120);
    EXPECT_EQ(labels[0].color, 74);
    // The year comes first: no "01" month label.
    EXPECT_EQ(labels[1].text, "2024");
    EXPECT_EQ(labels[1].bold, 1);
    EXPECT_EQ(labels[1].x, 85);
    EXPECT_EQ(labels[1].rect.left, 85 - 12); // centred on its bar
}

TEST(TimeAxisLabels, WeekBarsLabelQuarterMonthsOnly)
{
    std::vector<CTAData> bars;
    // Every week from 1 December 2023 to 27 September 2024.
    for (long d : {20231201L, 20231208L, 20231215L, 20231222L, 20231229L, 20240105L, 20240112L, 20240119L,
                   20240126L, 20240202L, 20240209L, 20240216L, 20240223L, 20240301L, 20240308L, 20240315L,
                   20240322L, 20240329L, 20240405L, 20240412L, 20240419L, 20240426L, 20240503L, 20240510L,
                   20240517L, 20240524L, 20240531L, 20240607L, 20240614L, 20240621L, 20240628L, 20240705L,
                   20240712L, 20240719L, 20240726L, 20240802L, 20240809L, 20240816L, 20240823L, 20240830L,
                   20240906L, 20240913L, 20240920L, 20240927L})
        bars.push_back(At(d));
    std::vector<_tagTimeLineInfo> labels;
    TATimeLabelEnv env = Env();
    env.barToX = [](int bar) { return 5 + bar * 30; };
    BuildLabels(bars, 0, (int)bars.size() - 1, 12, Date, env, labels);
    const std::vector<CString> expected = {"2023/12/01", "2024", "03", "06", "09"};
    EXPECT_EQ(Texts(labels), expected);
}

TEST(TimeAxisLabels, YearBarsShowTheYearOnly)
{
    std::vector<CTAData> bars = {At(20201231), At(20211231), At(20221230), At(20231229)};
    std::vector<_tagTimeLineInfo> labels;
    // 40 pixels apart, so that no two labels overlap.
    TATimeLabelEnv env = Env();
    env.barToX = [](int bar) { return 5 + bar * 40; };
    BuildLabels(bars, 0, 3, 16, Date, env, labels);
    const std::vector<CString> expected = {"2020", "2021", "2022", "2023"};
    EXPECT_EQ(Texts(labels), expected);
    // A frequency outside 1 to 16 gives no labels.
    BuildLabels(bars, 0, 3, 17, Date, env, labels);
    EXPECT_TRUE(labels.empty());
}

TEST(TimeAxisLabels, LabelPastTheRightEdgeIsLeftOut)
{
    std::vector<CTAData> bars = {At(20201231), At(20211231), At(20221230)};
    TATimeLabelEnv env = Env(100);
    env.barToX = [](int bar) { return 5 + bar * 40; }; // 5, 45, 85
    std::vector<_tagTimeLineInfo> labels;
    BuildLabels(bars, 0, 2, 16, Date, env, labels);
    // "2022" centred on 85 would end at 97: kept; at 90 it would end at 102.
    EXPECT_EQ(labels.size(), 3u);
    env.barToX = [](int bar) { return 10 + bar * 40; }; // 10, 50, 90
    BuildLabels(bars, 0, 2, 16, Date, env, labels);
    const std::vector<CString> expected = {"2020", "2021"};
    EXPECT_EQ(Texts(labels), expected);
}

TEST(TimeAxisLabels, HigherLevelReplacesTheLabelItOverlaps)
{
    // 15-minute bars: hours 09 to 14 of one day, then the next day. The date
    // label of the next day (level 1) overlaps the hour label before it.
    std::vector<CTAData> bars = {At(20240104, 93000), At(20240104, 100000), At(20240104, 140000),
                                 At(20240104, 143000), At(20240105, 93000)};
    TATimeLabelEnv env = Env();
    env.barToX = [](int bar) { return 5 + bar * 30; }; // 5, 35, 65, 95, 125
    std::vector<_tagTimeLineInfo> labels;
    BuildLabels(bars, 0, 4, 4, Date, env, labels);
    // "01/04 09:30" runs from 5 to 71 and hides "10" at 35 and "14" at 65;
    // "01/05" at 125 (110 to 140) is clear of it.
    std::vector<CString> expected = {"01/04 09:30", "01/05"};
    EXPECT_EQ(Texts(labels), expected);

    env.barToX = [](int bar) { return 5 + bar * 80; }; // 5, 85, 165, 245, 325
    BuildLabels(bars, 0, 4, 4, Date, env, labels);
    expected = {"01/04 09:30", "10", "14", "01/05"};
    EXPECT_EQ(Texts(labels), expected);

    // The next day's bar close to the "14" label replaces it.
    bars = {At(20240104, 93000), At(20240104, 140000), At(20240105, 93000)};
    env.barToX = [](int bar) { return bar == 0 ? 5 : bar == 1 ? 200 : 215; };
    BuildLabels(bars, 0, 2, 4, Date, env, labels);
    expected = {"01/04 09:30", "01/05"};
    EXPECT_EQ(Texts(labels), expected);
    EXPECT_EQ(labels[1].level, 1);
    EXPECT_EQ(labels[1].bold, 1);
}

// A label that replaces the lower ones it overlaps must not overlap another
// kept label: it is left out when it would, and the lower ones stay. Labels
// closer than the gap overlap.
TEST(TimeAxisLabels, NoTwoKeptLabelsOverlap)
{
    struct Case {
        const char* name;
        std::vector<CTAData> bars;
        std::vector<int> xs;
        int gap;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        // "01/04 13:30" runs from 5 to 71, "14" from 72 to 84: "01/05" from 69
        // to 99 would replace "14" but run into the first label.
        {"into the first label", {At(20240104, 133000), At(20240104, 140000), At(20240105, 93000)}, {5, 78, 84}, 0,
         {"01/04 13:30", "14"}},
        // "10" from 94 to 106 and "11" from 108 to 120: "01/05" from 103 to
        // 133 replaces both.
        {"over two hour labels",
         {At(20240104, 93000), At(20240104, 100000), At(20240104, 110000), At(20240105, 93000)},
         {5, 100, 114, 118},
         0,
         {"01/04 09:30", "01/05"}},
        // "14" from 71 to 83 touches "01/04 13:30": without a gap it stays, with
        // a gap of 6 it goes; from 77 to 89 it keeps the gap.
        {"touching, no gap", {At(20240104, 133000), At(20240104, 140000)}, {5, 77}, 0, {"01/04 13:30", "14"}},
        {"touching, gap", {At(20240104, 133000), At(20240104, 140000)}, {5, 77}, 6, {"01/04 13:30"}},
        {"a gap apart", {At(20240104, 133000), At(20240104, 140000)}, {5, 83}, 6, {"01/04 13:30", "14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TATimeLabelEnv env = Env();
        env.minGap = c.gap;
        const std::vector<int> xs = c.xs;
        env.barToX = [xs](int bar) { return xs[bar]; };
        std::vector<_tagTimeLineInfo> labels;
        BuildLabels(c.bars, 0, (int)c.bars.size() - 1, 4, Date, env, labels);
        EXPECT_EQ(Texts(labels), c.expected);
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_GE(labels[i].rect.left - labels[i - 1].rect.right, c.gap) << i;
    }
}

TEST(TimeAxisLabels, WithoutLevelsTheNewLabelGives)
{
    // Day bars: a month label that overlaps the one before is dropped.
    std::vector<CTAData> bars = {At(20240130), At(20240201), At(20240301)};
    TATimeLabelEnv env = Env();
    env.barToX = [](int bar) { return bar == 0 ? 5 : bar == 1 ? 100 : 105; };
    std::vector<_tagTimeLineInfo> labels;
    BuildLabels(bars, 0, 2, 11, Date, env, labels);
    const std::vector<CString> expected = {"2024/01/30", "02"};
    EXPECT_EQ(Texts(labels), expected);
}

TEST(TimeAxisLabels, RangeLabelsAroundThePattern)
{
    std::vector<CTAData> bars(200, At(20240105));
    auto load = [](UINT id) {
        CString s;
        s.Format("#%u", id);
        return s;
    };
    TATimeLabelEnv env = Env();
    std::vector<_tagTimeLineInfo> labels;
    // Pattern bars 50 to 59: labels at 10, 79, 99, 119, 139 and 159.
    BuildRangeLabels(bars, 0, 199, 50, 59, load, env, labels);
    const std::vector<CString> expected = {"#35222", "#35223", "#35224", "#35225", "#35226", "#35227"};
    ASSERT_EQ(Texts(labels), expected);
    EXPECT_EQ(labels[0].x, 5 + 10 * 10);
    EXPECT_EQ(labels[0].level, 2);
    EXPECT_EQ(labels[1].x, 5 + 79 * 10);
    EXPECT_EQ(labels[5].x, 5 + 159 * 10);
    for (const auto& l : labels)
        EXPECT_EQ(l.bold, 0);
    // Only the bars in view (and that exist) get labels.
    BuildRangeLabels(bars, 0, 100, 50, 59, load, env, labels);
    EXPECT_EQ(labels.size(), 3u);
    BuildRangeLabels(std::vector<CTAData>(100, At(20240105)), 0, 199, 50, 59, load, env, labels);
    EXPECT_EQ(labels.size(), 3u);
}

} // namespace
