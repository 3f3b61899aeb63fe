// The model of the "PatProfit" reply.
#include <gtest/gtest.h>

#include "PatProfitData.h"

#include <string>
#include <vector>

namespace {

// Feeds hand-built XML replies to CPatProfitData and checks what the model then answers. A Match
// becomes text in MatchXml, Group wraps statistics rows and trend data, and Reply joins both into
// one document, which the fixture hands to SetReply through Set. The helpers escape nothing, so
// values must already be valid XML text. Each test starts with a new model, but repeated Set calls
// within a test go to the same one, which shows what a later reply replaces and what survives.
struct Match {
    std::string start, end, ranking, trend;
    std::string upDown = "<UpDown K20=\"1.5\" K60=\"-2.0\" K100=\"3.25\"/>";
};

// upDown is a whole element rather than a value, so a test can leave the element out or drop
// single attributes from it.
std::string MatchXml(const Match& m)
{
    return "<M><StartDate>" + m.start + "</StartDate><EndDate>" + m.end + "</EndDate><Ranking>" + m.ranking +
           "</Ranking><Trend>" + m.trend + "</Trend>" + m.upDown + "</M>";
}

const char* const kRow = "<K T=\"20\" Avg=\"1.2\" Dev=\"0.4\" U=\"6\" D=\"4\" AvgU=\"1.5\" AvgD=\"-0.5\"/>";

// The children are pasted in as they stand, and their order counts: a row's number is its position
// among all of them.
std::string Group(int type, int isTDate, const std::string& children)
{
    return "<G Type=\"" + std::to_string(type) + "\" IsTDate=\"" + std::to_string(isTDate) + "\">" + children +
           "</G>";
}

// The default 3 of 3 makes a final reply; a num below total makes a progress report.
std::string Reply(const std::vector<Match>& matches, const std::string& groups, const char* num = "3",
                  const char* total = "3", const char* kind = "K")
{
    std::string xml = "<Result><Process Num=\"" + std::string(num) + "\" Total=\"" + total + "\"/><Type>" + kind +
                      "</Type><Matches>";
    for (const Match& m : matches)
        xml += MatchXml(m);
    return xml + "</Matches><Sums>" + groups + "</Sums></Result>";
}

const std::vector<Match> kTwo = {{"20210105", "20210120", "0.5", "1"}, {"20230301", "20230315", "0.25", "2"}};

class ProfitModel : public ::testing::Test {
protected:
    void Set(const std::string& reply) { model.SetReply(reply.c_str()); }
    CPatProfitData model;
};

} // namespace

TEST_F(ProfitModel, ProgressReportEmptiesTheModelAndWaitsForTheFinalReply)
{
    Set(Reply(kTwo, Group(1, 0, kRow)));
    ASSERT_EQ(model.IsValid(), 1);

    // The content is as complete as before, but at 3 of 10 none of it may reach the model.
    Set(Reply(kTwo, Group(1, 0, kRow), "3", "10"));
    EXPECT_EQ(model.IsValid(), 0);
    EXPECT_EQ(model.IsInProgress(), 1);
    EXPECT_EQ(model.GetTrendCount(0), 0);
    EXPECT_TRUE(model.m_matches.empty());
    EXPECT_EQ(model.m_trendGroups[1].m_rows[0].m_fields[_tagProfitStat::T], "--");

    Set(Reply(kTwo, Group(1, 0, kRow), "10", "10"));
    EXPECT_EQ(model.IsValid(), 1);
    EXPECT_EQ(model.IsInProgress(), 0);
    EXPECT_EQ(model.GetTrendCount(0), 2);
}

TEST_F(ProfitModel, FailedFinalReplyIsNotTakenForProgress)
{
    Set(Reply(kTwo, "", "1", "3"));
    ASSERT_EQ(model.IsInProgress(), 1);
    // 3 of 3 without Type, Matches and Sums is a final reply that failed. Taking it for progress
    // would keep a caller waiting although no further reply is due.
    Set("<Result><Process Num=\"3\" Total=\"3\"/></Result>");
    EXPECT_EQ(model.IsInProgress(), 0);
    EXPECT_EQ(model.IsValid(), 0);
    model.Reset();
    EXPECT_EQ(model.IsInProgress(), 0);
}

TEST_F(ProfitModel, SmallestRankingKeepsTheFirstTextAndFormatsSmallerOnes)
{
    // Over all matches 0.5 is taken first as text, then 0.25 is smaller and is written with four
    // decimals, giving 0.2500; 0.3000 changes nothing. Trend 2 has a single match, so its own text
    // stays.
    Set(Reply({{"20200101", "20200110", "0.5", "1"},
               {"20200201", "20200210", "0.25", "1"},
               {"20200301", "20200310", "0.3000", "2"}},
              ""));
    EXPECT_EQ(model.GetMinRanking(0), "0.2500");
    EXPECT_EQ(model.GetMinRanking(1), "0.2500");
    EXPECT_EQ(model.GetMinRanking(2), "0.3000");
    EXPECT_EQ(model.GetMinRanking(3), "");
    EXPECT_EQ(model.GetMinRanking(4), "");
    EXPECT_EQ(model.GetMinRanking(-1), "");

    Set(Reply({{"20200101", "20200110", "0.5", "3"}}, ""));
    EXPECT_EQ(model.GetMinRanking(0), "0.5");
    EXPECT_EQ(model.GetMinRanking(3), "0.5");
    EXPECT_EQ(model.GetMinRanking(1), "");
}

TEST_F(ProfitModel, CountsPerTrend)
{
    Set(Reply({{"20200101", "20200110", "0.5", "0"},
               {"20200201", "20200210", "0.6", "2"},
               {"20200301", "20200310", "0.7", "2"}},
              ""));
    EXPECT_EQ(model.GetTrendCount(0), 3); // all matches, not those of trend 0
    EXPECT_EQ(model.GetTrendCount(1), 0);
    EXPECT_EQ(model.GetTrendCount(2), 2);
    EXPECT_EQ(model.GetTrendCount(4), 0);
    EXPECT_EQ(model.GetTrendCount(-1), 0);
}

TEST_F(ProfitModel, StatisticsRowsAndRatios)
{
    // The third row is written with a lower-case k and must still be read as row 2.
    std::string rows = std::string(kRow) + "<K T=\"60\" Avg=\"2\" Dev=\"1\" U=\"5\" D=\"5\" AvgU=\"2\" AvgD=\"0\"/>" +
                       "<k T=\"100\" AvgU=\"0\" AvgD=\"-1\"/>";
    Set(Reply(kTwo, Group(2, 0, rows)));
    const auto& group = model.m_trendGroups[2];
    // The Type in the reply picks the slot in m_trendGroups. m_nType is still -1 in this filled
    // group, so it does not tell whether a group has data.
    EXPECT_EQ(group.m_nType, -1);
    const CString* r0 = group.m_rows[0].m_fields;
    EXPECT_EQ(r0[_tagProfitStat::T], "20");
    EXPECT_EQ(r0[_tagProfitStat::AVG], "1.2");
    EXPECT_EQ(r0[_tagProfitStat::DEV], "0.4");
    EXPECT_EQ(r0[_tagProfitStat::U], "6");
    EXPECT_EQ(r0[_tagProfitStat::D], "4");
    EXPECT_EQ(r0[_tagProfitStat::AVG_U], "1.5");
    EXPECT_EQ(r0[_tagProfitStat::AVG_D], "-0.5");
    // AvgU divided by the size of AvgD: 1.5 / 0.5. With either average at zero the field says N/A.
    EXPECT_EQ(r0[_tagProfitStat::RATIO], "3.00");
    EXPECT_EQ(group.m_rows[1].m_fields[_tagProfitStat::RATIO], "N/A"); // AvgD 0
    EXPECT_EQ(group.m_rows[2].m_fields[_tagProfitStat::RATIO], "N/A"); // AvgU 0
    EXPECT_EQ(group.m_rows[2].m_fields[_tagProfitStat::AVG], "--");    // missing attribute
    EXPECT_EQ(group.m_rows[3].m_fields[_tagProfitStat::T], "--");
    EXPECT_EQ(model.m_trendGroups[0].m_rows[0].m_fields[_tagProfitStat::T], "--");
}

TEST_F(ProfitModel, TradeDateGroupsFillOnlyTheFirstField)
{
    Set(Reply(kTwo, Group(1, 1, kRow)));
    const CString* row = model.m_trendGroups[1].m_rows[0].m_fields;
    EXPECT_EQ(row[_tagProfitStat::T], "20");
    for (int f = _tagProfitStat::AVG; f < _tagProfitStat::FIELD_COUNT; ++f)
        EXPECT_EQ(row[f], "--") << f;
}

TEST_F(ProfitModel, SingleMatchedPeriodHasNoDeviation)
{
    // One match has no spread, so Dev becomes N/A in both groups although the reply carries 0.4.
    // The number of matches decides this: with two matches the same row keeps its 0.4.
    Set(Reply({kTwo[0]}, Group(0, 0, kRow) + Group(3, 0, std::string(kRow) + kRow)));
    ASSERT_EQ(model.GetTrendCount(0), 1);
    EXPECT_EQ(model.m_trendGroups[0].m_rows[0].m_fields[_tagProfitStat::DEV], "N/A");
    EXPECT_EQ(model.m_trendGroups[3].m_rows[0].m_fields[_tagProfitStat::DEV], "N/A");
    EXPECT_EQ(model.m_trendGroups[3].m_rows[1].m_fields[_tagProfitStat::DEV], "N/A");
    EXPECT_EQ(model.m_trendGroups[3].m_rows[1].m_fields[_tagProfitStat::AVG], "1.2");

    Set(Reply(kTwo, Group(0, 0, kRow)));
    EXPECT_EQ(model.m_trendGroups[0].m_rows[0].m_fields[_tagProfitStat::DEV], "0.4");
}

TEST_F(ProfitModel, MatchRowsNewestFirstWithTheirParts)
{
    Set(Reply(kTwo, ""));
    ASSERT_EQ(model.m_matches.size(), 2u);
    // The list runs against reply order here, so m_matches[0] is the second match sent and belongs
    // to periods[1] below. An index into one list does not fit the other.
    const _tagProfitMatch& first = model.m_matches[0];
    EXPECT_EQ(first.m_strStartDate, "20230301");
    EXPECT_EQ(first.m_strEndDate, "20230315");
    EXPECT_EQ(first.m_strRanking, "0.25");
    EXPECT_EQ(first.m_strTrend, "Down trend");
    EXPECT_EQ(first.m_strK20, "1.5");
    EXPECT_EQ(first.m_strK60, "-2.0");
    EXPECT_EQ(first.m_strK100, "3.25");
    EXPECT_EQ(model.m_matches[1].m_strStartDate, "20210105");
    EXPECT_EQ(model.m_matches[1].m_strTrend, "Up trend");

    // The periods stay in reply order.
    CProfitPeriodList periods;
    model.GetMatchPeriods(periods);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].first, "20210105");
    EXPECT_EQ(periods[1].second, "20230315");
}

TEST_F(ProfitModel, MatchWithoutUpDownIsSkippedAndMissingValuesShowDashes)
{
    Match noUpDown{"20200101", "20200110", "0.1", "1"};
    // Without UpDown the match drops out of the counts and the minimum too: its ranking 0.1 would
    // otherwise win over 0.9.
    noUpDown.upDown = "";
    Match partial{"20200201", "20200210", "0.9", "1"};
    partial.upDown = "<UpDown K20=\"4\"/>";
    Set(Reply({noUpDown, partial}, ""));
    EXPECT_EQ(model.GetTrendCount(0), 1);
    EXPECT_EQ(model.GetTrendCount(1), 1);
    EXPECT_EQ(model.GetMinRanking(0), "0.9");
    ASSERT_EQ(model.m_matches.size(), 1u);
    EXPECT_EQ(model.m_matches[0].m_strK20, "4");
    EXPECT_EQ(model.m_matches[0].m_strK60, "--");
    EXPECT_EQ(model.m_matches[0].m_strK100, "--");
}

TEST_F(ProfitModel, TrendBarsInHundredthsRounded)
{
    // Semicolons part the bars and commas the prices. The last value of a piece is the close and
    // those before it fill the other prices from the open on, so 12.5 alone is a close, and 1,2 is
    // an open and a close.
    Set(Reply(kTwo, Group(1, 0, "<Trend idx=\"-3\"><Data>10.5,11,10,10.75;1.13,1.15,1.1,1.14;;12.5;1,2</Data></Trend>")));
    EXPECT_EQ(model.m_trendGroups[1].m_nStartIndex, -3);
    CProfitBarList bars;
    ASSERT_EQ(model.GetTrendBars(1, bars), 1);
    ASSERT_EQ(bars.size(), 5u);
    const long none = TADataUtil::CTAData::NO_PRICE;
    struct Expected {
        long open, high, low, close;
    } expected[] = {
        {1050, 1100, 1000, 1075},
        {113, 115, 110, 114},  // not 112 from 1.13 * 100 truncated
        {none, none, none, 0}, // an empty piece
        {none, none, none, 1250},
        {100, none, none, 200},
    };
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].GetOpen(), expected[i].open) << i;
        EXPECT_EQ(bars[i].GetHigh(), expected[i].high) << i;
        EXPECT_EQ(bars[i].GetLow(), expected[i].low) << i;
        EXPECT_EQ(bars[i].GetClose(), expected[i].close) << i;
    }

    // A slot without trend data answers 0 and leaves the caller's list alone, so old bars remain
    // there and the return value has to be checked.
    CProfitBarList untouched(1);
    EXPECT_EQ(model.GetTrendBars(2, untouched), 0);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(ProfitModel, HugeAndOddPricesStayPrices)
{
    // Prices beyond the range of long are held at its limits; the low end is -LONG_MAX, one above
    // LONG_MIN.
    Set(Reply(kTwo, Group(0, 0, "<Trend idx=\"0\"><Data>1e300,-1e300,0x10,inf</Data></Trend>")));
    CProfitBarList bars;
    ASSERT_EQ(model.GetTrendBars(0, bars), 1);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].GetOpen(), LONG_MAX);
    EXPECT_EQ(bars[0].GetHigh(), -LONG_MAX);
    EXPECT_EQ(bars[0].GetLow(), 0);   // digits end at the "x"
    EXPECT_EQ(bars[0].GetClose(), 0); // no digits
}

TEST_F(ProfitModel, SlotsOutOfRangeAreSkipped)
{
    std::string sixRows;
    for (int i = 0; i < 6; ++i)
        sixRows += "<K T=\"" + std::to_string(i) + "\"/>";
    // Trends and group types run from 0 to 3. The matches with trends 4 and -1 are missing from
    // the total as well, which leaves only the ranking 0.7; groups 5 and -1 are ignored without
    // failing the reply.
    Set(Reply({{"20200101", "20200110", "0.5", "4"},
               {"20200201", "20200210", "0.6", "-1"},
               {"20200301", "20200310", "0.7", "3"}},
              Group(5, 0, kRow + std::string("<Trend idx=\"1\"><Data>1,2,3,4</Data></Trend>")) +
                  Group(-1, 0, kRow) + Group(2, 1, sixRows)));
    ASSERT_EQ(model.IsValid(), 1);
    EXPECT_EQ(model.GetTrendCount(0), 1);
    EXPECT_EQ(model.GetTrendCount(3), 1);
    ASSERT_EQ(model.m_matches.size(), 1u);
    EXPECT_EQ(model.GetMinRanking(0), "0.7");
    ASSERT_EQ(model.m_trendGroups.size(), 4u);
    for (int g : {0, 1, 3})
        EXPECT_EQ(model.m_trendGroups[g].m_rows[0].m_fields[_tagProfitStat::T], "--") << g;
    CProfitBarList bars;
    EXPECT_EQ(model.GetTrendBars(5, bars), 0);
    const auto& rows = model.m_trendGroups[2].m_rows;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].m_fields[_tagProfitStat::T], "4");
}

TEST_F(ProfitModel, RowNumberIsThePositionAmongTheGroupsChildren)
{
    // Trend is child 0, a is 1, Other is 2 and b is 3. Elements that are not rows still use up a
    // number, so b lands in row 3, not in row 1.
    Set(Reply(kTwo, Group(1, 1, "<Trend idx=\"2\"/><K T=\"a\"/><Other/><K T=\"b\"/>")));
    const auto& rows = model.m_trendGroups[1].m_rows;
    EXPECT_EQ(rows[0].m_fields[_tagProfitStat::T], "--");
    EXPECT_EQ(rows[1].m_fields[_tagProfitStat::T], "a");
    EXPECT_EQ(rows[3].m_fields[_tagProfitStat::T], "b");
    EXPECT_EQ(model.m_trendGroups[1].m_nStartIndex, 2);
}

TEST_F(ProfitModel, DamagedRepliesLeaveNothingHalfFilled)
{
    // The good reply fills matches and a statistics row, so leftovers that a damaged reply does
    // not clear show up in the checks.
    const std::string good = Reply(kTwo, Group(1, 0, kRow + std::string("<Trend idx=\"0\"><Data>1,2,3,4</Data></Trend>")));
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() / 2),
        "<Result><Type>K</Type><Matches/><Sums/></Result>",                 // no Process
        "<Result><Process Num=\"1\"/><Type>K</Type><Matches/><Sums/></Result>", // no Total
        "<Result><Process Num=\"1\" Total=\"1\"/><Matches/><Sums/></Result>",   // no Type
        "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type><Sums/></Result>", // no Matches
        "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type>" "<Matches>" + MatchXml(kTwo[0]) + "</Matches></Result>",
        Reply(kTwo, Group(1, 0, kRow) + "<G Type=\"2\"><K T=\"1\"/></G>"),   // group without IsTDate
        Reply(kTwo, "<G IsTDate=\"0\"/>"),                                  // group without Type
    };
    // The model is filled again before each damaged reply. The last two entries carry valid
    // matches ahead of the bad group, so the whole reply has to be dropped, not just the group.
    for (const std::string& reply : damaged) {
        Set(good);
        ASSERT_EQ(model.IsValid(), 1);
        Set(reply);
        EXPECT_EQ(model.IsValid(), 0) << reply;
        EXPECT_EQ(model.IsInProgress(), 0) << reply;
        EXPECT_EQ(model.GetTrendCount(0), 0) << reply;
        EXPECT_EQ(model.GetTrendCount(1), 0) << reply;
        EXPECT_TRUE(model.m_matches.empty()) << reply;
        EXPECT_EQ(model.GetMinRanking(0), "") << reply;
        EXPECT_EQ(model.m_trendGroups[1].m_rows[0].m_fields[_tagProfitStat::T], "--") << reply;
        EXPECT_TRUE(model.GetReply().IsEmpty()) << reply;
    }
}

TEST_F(ProfitModel, ReplyWithoutMatchesIsEmptyButValid)
{
    // Zero matches is a valid result, unlike a missing Matches element, but the statistics row
    // sent along is not taken over.
    Set(Reply({}, Group(1, 0, kRow)));
    EXPECT_EQ(model.IsValid(), 1);
    EXPECT_EQ(model.GetTrendCount(0), 0);
    EXPECT_EQ(model.m_trendGroups[1].m_rows[0].m_fields[_tagProfitStat::T], "--");
}

TEST_F(ProfitModel, ResetKeepsKindPatternBarsAndIDs)
{
    model.SetSearchedPattern("Head", "P7", "2:1,2,3,4,5,6,7,8");
    Set(Reply(kTwo, Group(1, 0, "<Trend idx=\"0\"><Data>1,2,3,4</Data></Trend>"), "3", "3", "K"));
    // After Reset the model is not valid, yet the bars of slot 1 can still be read until the next
    // reply drops them. Readable bars are therefore no sign of a valid model.
    model.Reset();
    EXPECT_EQ(model.IsValid(), 0);
    EXPECT_EQ(model.GetKind(), "K");
    EXPECT_EQ(model.GetPatternName(), "Head");
    EXPECT_EQ(model.GetPatternBarCount(), 2);
    EXPECT_EQ(model.LookupPatternText("Head"), "P7");
    CProfitBarList bars;
    EXPECT_EQ(model.GetTrendBars(1, bars), 1);

    // A new reply does not keep bars of the old one.
    Set(Reply(kTwo, ""));
    EXPECT_EQ(model.GetTrendBars(1, bars), 0);
}

TEST_F(ProfitModel, TrendDataOfTheLongestTextTheParserTakes)
{
    // Almost ten million characters, the most one text may hold: as many
    // empty bars, each a bar with a close of 0.
    const int bars = 9900 * 1000;
    // One semicolon fewer than bars, since n pieces have n - 1 separators between them.
    Set(Reply(kTwo, Group(1, 0, "<Trend idx=\"0\"><Data>" + std::string(bars - 1, ';') + "</Data></Trend>")));
    ASSERT_EQ(model.IsValid(), 1);
    CProfitBarList read;
    ASSERT_EQ(model.GetTrendBars(1, read), 1);
    ASSERT_EQ(read.size(), (size_t)bars);
    EXPECT_EQ(read.front().GetClose(), 0);
    EXPECT_EQ(read.back().GetOpen(), TADataUtil::CTAData::NO_PRICE);
}

TEST_F(ProfitModel, PatternBarCountOfATextNearTheReplyLimit)
{
    // Thirty million values, every one empty: the pattern text of a group
    // reply just under its size limit.
    const std::string values(30 * 1000 * 1000 - 1, ',');
    // Both cases read the same 30,000,000 values: kind K groups them by four into 7,500,000 bars,
    // kind L counts each one as a point.
    struct Case {
        const char* kind;
        int count;
    } cases[] = {
        {"K", 30 * 1000 * 1000 / 4},
        {"L", 30 * 1000 * 1000}, // an empty value reads as 0, which is a point
    };
    for (const Case& c : cases) {
        Set(Reply({}, "", "1", "1", c.kind));
        model.SetSearchedPattern("p", "", ("0:" + values).c_str());
        EXPECT_EQ(model.GetPatternBarCount(), c.count) << c.kind;
    }
}

TEST_F(ProfitModel, PatternIDsByName)
{
    model.SetSearchedPattern("A", "1", "");
    model.SetSearchedPattern("B", "2", "");
    model.SetSearchedPattern("A", "3", "");
    EXPECT_EQ(model.LookupPatternText("A"), "3");
    EXPECT_EQ(model.LookupPatternText("B"), "2");
    EXPECT_EQ(model.LookupPatternText("C"), "");
    EXPECT_EQ(model.GetPatternName(), "A");
}

TEST_F(ProfitModel, PatternBarCountLeavesTheHeadOut)
{
    // For K the count is the number of values divided by four: 12 values make 3 bars. For L the
    // -1.00 values are left out, so -1.00,2.00,-1.00,3.00,4.00 gives 3 whatever the head says.
    struct Case {
        const char* kind;
        const char* text;
        int count;
    } cases[] = {
        {"K", "3:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00,50.00,65.00,35.00,50.00", 3},
        {"k", "1:40.00,65.00,35.00,60.00", 1},
        {"K", "0:", 0},
        {"L", "5:-1.00,2.00,-1.00,3.00,4.00", 3}, // the head's 5 is no point
        {"L", "3:1.00,2.00,3.00", 3},
        {"L", "20:-1.00,-1.00", 0},
        {"L", "0:", 0},
        {"S", "4:1,2,3,4", 4},
        {"L", "1.00,-1.00,2.00", 2}, // no head at all
    };
    for (const Case& c : cases) {
        // The reply without matches is sent only for its Type, which decides how the pattern text
        // is counted.
        Set(Reply({}, "", "1", "1", c.kind));
        model.SetSearchedPattern("p", "", c.text);
        EXPECT_EQ(model.GetPatternBarCount(), c.count) << c.kind << " " << c.text;
    }
}
