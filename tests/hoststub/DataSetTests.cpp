// The host's market data: bars at every frequency, quote fields, ticks, and
// the exports through which the module's support libraries read them.
#include <gtest/gtest.h>

#include <HostBridge.h>

#include "HostDataSet.h"
#include "HostDates.h"
#include "HostFormatHelper.h"
#include "HostRuntime.h"

#include <StockKey2.h>

#include <algorithm>
#include <math.h>
#include <string.h>

namespace {

// The smallest 32-bit long stands for a missing price. The data set returns it where a symbol has
// no limit, and the formatter shows it as two dashes.
const long kNoPrice = (long)0x80000000;

// Reads a numeric field, with -1 for the two arguments it doesn't use. It returns a value, so it
// can't use ASSERT: a field without an answer marks the test as failed, but the test goes on.
long Field(const CHostDataSet& data, const char* symbol, int kind, int field)
{
    HostFieldValue v;
    EXPECT_TRUE(data.Field(symbol, kind, field, -1, -1, &v)) << symbol << " field " << field;
    return v.number;
}

// Reads a text field; the argument a picks the form of the text, with -1 for the usual one. The
// text is copied into a string because v ends with the call.
std::string Text(const CHostDataSet& data, const char* symbol, int field, int a)
{
    HostFieldValue v;
    EXPECT_TRUE(data.Field(symbol, HOST_FIELD_ATTRTEXT, field, a, -1, &v));
    return v.text;
}

} // namespace

TEST(HostDates, CalendarArithmetic)
{
    EXPECT_EQ(HostDates::ToDays(19700101), 0);
    EXPECT_EQ(HostDates::FromDays(HostDates::ToDays(20240229)), 20240229);
    EXPECT_EQ(HostDates::FromDays(HostDates::ToDays(20241231) + 1), 20250101);
    EXPECT_EQ(HostDates::Weekday(20241231), 1);  // a Tuesday
    EXPECT_EQ(HostDates::Weekday(20160104), 0);  // a Monday
    // The 25th is no trading day, so the 24th leads to the 26th. The 27th is a Friday and leads to
    // Monday the 30th.
    EXPECT_EQ(HostDates::NextTradingDay(20241224), 20241226);
    EXPECT_EQ(HostDates::NextTradingDay(20241227), 20241230);
    // Minutes are numbered from 0 through the trading time only and named by their end. The
    // morning holds 120 of them, so number 119 ends at 11:30 and number 120 at 13:01.
    EXPECT_EQ(HostDates::MinuteEndTime(0), 93100);
    EXPECT_EQ(HostDates::MinuteEndTime(119), 113000);
    EXPECT_EQ(HostDates::MinuteEndTime(120), 130100);
    EXPECT_EQ(HostDates::MinuteEndTime(239), 150000);
    for (int i = 0; i < HostDates::kSessionMinutes; ++i)
        EXPECT_EQ(HostDates::MinuteIndexOfEnd(HostDates::MinuteEndTime(i)), i);
    EXPECT_EQ(HostDates::MinuteIndexOfEnd(120000), -1);
    // SessionClock takes seconds of trading time. After 7200 of them it gives 13:00, not 11:30.
    EXPECT_EQ(HostDates::SessionClock(0), 93000);
    EXPECT_EQ(HostDates::SessionClock(120 * 60), 130000);  // the lunch break is skipped
    EXPECT_EQ(HostDates::SessionClock(240 * 60), 150000);
    // 1805 seconds after the opening is 10:00:05, which lies in minute 30.
    EXPECT_EQ(HostDates::MinuteAt(HostDates::SessionClock(30 * 60 + 5)), 30);
}

// Each test gets a data set of its own, so ticks and clock changes in one don't reach another.
class DataSet : public ::testing::Test {
protected:
    CHostDataSet data;
};

TEST_F(DataSet, BarsAreOrderedAndConsistentAtEveryFrequency)
{
    for (const HostSymbolDef& def : CHostDataSet::Symbols()) {
        for (int freq = 1; freq <= 16; ++freq) {
            SCOPED_TRACE(std::string(def.code) + " frequency " + std::to_string(freq));
            std::vector<HostBar> bars;
            // Starting at -1 shows that LoadBars really wrote the value.
            double value = -1;
            ASSERT_TRUE(data.LoadBars(def.code, freq, bars, &value));
            ASSERT_FALSE(bars.empty());
            EXPECT_GE(value, 0);
            for (size_t i = 0; i < bars.size(); ++i) {
                const HostBar& b = bars[i];
                // ASSERT ends the test at the first bad bar, which avoids thousands of repeated
                // messages.
                ASSERT_LE(b.low, std::min(b.open, b.close));
                ASSERT_GE(b.high, std::max(b.open, b.close));
                ASSERT_GT(b.low, 0);
                if (i > 0) {
                    const HostBar& a = bars[i - 1];
                    // The order is strict, by date and then by time, so two bars with the same
                    // stamp fail as well.
                    ASSERT_TRUE(a.date < b.date || (a.date == b.date && a.time < b.time)) << i;
                }
            }
        }
    }
    std::vector<HostBar> bars;
    // Frequencies run from 1 to 16; the numbers just outside and an unknown symbol are refused.
    EXPECT_FALSE(data.LoadBars("600100.SH", 0, bars, nullptr));
    EXPECT_FALSE(data.LoadBars("600100.SH", 17, bars, nullptr));
    EXPECT_FALSE(data.LoadBars("NOSUCH", 8, bars, nullptr));
}

TEST_F(DataSet, LongerBarsAggregateTheDays)
{
    std::vector<HostBar> days, weeks, years, minutes, hours;
    // Frequency 11 gives days, 12 weeks and 16 years.
    data.LoadBars("600100.SH", 11, days, nullptr);
    data.LoadBars("600100.SH", 12, weeks, nullptr);
    data.LoadBars("600100.SH", 16, years, nullptr);
    EXPECT_EQ(days.front().date, CHostDataSet::kFirstDay);
    EXPECT_EQ(days.back().date, CHostDataSet::kSessionDay);
    EXPECT_EQ(years.size(), 9u);  // 2016 .. 2024
    double volume = 0;
    for (const HostBar& d : days)
        volume += d.volume;
    double weekVolume = 0;
    for (const HostBar& w : weeks)
        weekVolume += w.volume;
    // The sums agree only if each day's volume is counted in exactly one week, including the
    // partial weeks at both ends.
    EXPECT_DOUBLE_EQ(volume, weekVolume);
    // The week of 2024-12-23: Monday to Friday without the 25th.
    auto week = std::find_if(weeks.begin(), weeks.end(), [](const HostBar& b) { return b.date == 20241227; });
    // A week's bar carries the date of its last trading day, here Friday the 27th.
    ASSERT_NE(week, weeks.end());
    auto monday = std::find_if(days.begin(), days.end(), [](const HostBar& b) { return b.date == 20241223; });
    EXPECT_EQ(week->open, monday->open);
    // Without the 25th the days run 23, 24, 26, 27, so the third bar after Monday is Friday.
    EXPECT_EQ(week->close, (monday + 3)->close);

    data.LoadBars("600100.SH", 1, minutes, nullptr);
    data.LoadBars("600100.SH", 6, hours, nullptr);
    // The 17th to the 31st holds ten trading days: 17 to 20, 23, 24, 26, 27, 30 and 31.
    EXPECT_EQ(minutes.front().date, 20241217);  // ten days of minutes
    EXPECT_EQ(minutes.front().time, 93100);
    // Sixty-minute bars end at 10:30, 11:30, 14:00 and 15:00 on a closed day.
    std::vector<long> times;
    // A day before the session day is used because the session day's own bars reach only as far as
    // its clock.
    for (const HostBar& h : hours)
        if (h.date == 20241230)
            times.push_back(h.time);
    EXPECT_EQ(times, (std::vector<long>{103000, 113000, 140000, 150000}));
}

TEST_F(DataSet, SuspendedSymbolDoesNotTradeOnTheSessionDay)
{
    std::vector<HostBar> days;
    // Frequency 8 gives day bars like 11, but belongs to the live frequencies, for which the data
    // set also answers the newest bar's fields.
    data.LoadBars("600580.SH", 8, days, nullptr);
    EXPECT_LT(days.back().date, CHostDataSet::kSessionDay);
    EXPECT_EQ(Field(data, "600580.SH", HOST_FIELD_QUOTE, 5), 49);
    EXPECT_EQ(Field(data, "600580.SH", HOST_FIELD_PRICE, 48), days.back().close);
    // The version counts a symbol's changes, so twenty rounds of ticks must leave a suspended
    // symbol's version as it was.
    long version = data.Version("600580.SH");
    for (int i = 0; i < 20; ++i)
        data.Tick(1.0);
    EXPECT_EQ(data.Version("600580.SH"), version);
}

TEST_F(DataSet, QuoteFieldsAgreeWithTheBars)
{
    const char* s = "600100.SH";
    std::vector<HostBar> days;
    data.LoadBars(s, 8, days, nullptr);
    // The last bar is the session day's, so the one before it holds the previous close from which
    // the limits are worked out.
    long prev = days[days.size() - 2].close;
    EXPECT_EQ(Field(data, s, HOST_FIELD_PRICE, 6), prev);
    EXPECT_EQ(Field(data, s, HOST_FIELD_PRICE, 48), days.back().close);
    // The limits lie 10 percent either side, rounded to the nearest whole price unit. A close of
    // 1234 would give 1357.4, so 1357, and 1110.6, so 1111.
    EXPECT_EQ(Field(data, s, HOST_FIELD_PRICE, 10), (long)floor(prev * 1.1 + 0.5));
    EXPECT_EQ(Field(data, s, HOST_FIELD_PRICE, 11), (long)floor(prev * 0.9 + 0.5));
    EXPECT_EQ(Field(data, s, HOST_FIELD_QUOTE, 128), 100);
    EXPECT_EQ(Field(data, s, HOST_FIELD_QUOTE, 714), 0);
    HostFieldValue v;
    // Volumes come back in v.real as a double, so the Field helper, which returns v.number,
    // doesn't serve here.
    ASSERT_TRUE(data.Field(s, HOST_FIELD_VOLUME, 52, -1, -1, &v));
    EXPECT_DOUBLE_EQ(v.real, days.back().volume);
    EXPECT_EQ(Field(data, s, HOST_FIELD_ATTR, 110), 1);
    EXPECT_EQ(Field(data, s, HOST_FIELD_ATTR, 111), 0);
    EXPECT_EQ(Field(data, s, HOST_FIELD_ATTR, 112), 101);
    EXPECT_EQ(Field(data, s, HOST_FIELD_DECIMALS, 0), 2);
    EXPECT_EQ(Field(data, s, HOST_FIELD_LOTSIZE, 0), 100);
    EXPECT_EQ(Text(data, s, 1, -1), "600100.SH");
    // Form 7 is the bare number and form 8 puts the exchange first, as the pattern service writes
    // it.
    EXPECT_EQ(Text(data, s, 1, 7), "600100");
    EXPECT_EQ(Text(data, s, 1, 8), "SH600100");
    EXPECT_EQ(Text(data, s, 2, -1), "Harbor Bank");
    EXPECT_EQ(Text(data, "600100.sh", 1, -1), "600100.SH");  // codes without regard to case
    // No limit in Hong Kong; unknown fields and symbols are not answered.
    EXPECT_EQ(Field(data, "00070.HK", HOST_FIELD_PRICE, 10), kNoPrice);
    EXPECT_FALSE(data.Field(s, HOST_FIELD_QUOTE, 4242, -1, -1, &v));
    EXPECT_FALSE(data.Field("NOSUCH", HOST_FIELD_PRICE, 48, -1, -1, &v));
}

TEST_F(DataSet, TicksMovePricesWithinTheLimitsAndCountVersions)
{
    const char* s = "300410.SZ";
    // The limits depend on the previous close, so they are read once before the prices start to
    // move.
    long up = Field(data, s, HOST_FIELD_PRICE, 10), down = Field(data, s, HOST_FIELD_PRICE, 11);
    long version = data.Version(s);
    std::vector<HostBar> before;
    data.LoadBars(s, 1, before, nullptr);
    int changes = 0;
    for (int i = 0; i < 400; ++i) {
        // The clock starts at 10:00 and moves ten seconds a round, ending 5790 seconds into the
        // session at 11:06:30. It stays inside the morning, so trading goes on throughout.
        data.SetClock(HostDates::SessionClock(30 * 60 + i * 10));
        for (const CHostDataSet::TickEvent& e : data.Tick(1.0)) {
            if (e.symbol != s)
                continue;
            ++changes;
            // The events are looked at after the whole round is done, so this holds because a
            // round brings this symbol just one tick.
            EXPECT_EQ(e.tick.price, Field(data, s, HOST_FIELD_PRICE, 48));
            EXPECT_LE(e.tick.price, up);
            EXPECT_GE(e.tick.price, down);
        }
    }
    EXPECT_EQ(changes, 400);
    // Each tick raises the version by exactly one.
    EXPECT_EQ(data.Version(s), version + 400);
    std::vector<HostBar> after;
    data.LoadBars(s, 1, after, nullptr);
    EXPECT_GT(after.size(), before.size());  // the clock moved through new minutes
    // The newest minute bar must follow the last tick, or the chart and the quote would disagree.
    EXPECT_EQ(after.back().close, Field(data, s, HOST_FIELD_PRICE, 48));
    // After the close nothing trades.
    data.SetClock(150000);
    // At 15:00 the session is over, and a round then returns no events at all.
    EXPECT_TRUE(data.Tick(1.0).empty());
}

// The newest live bar: its session differs from the reference close's day
// only while it is the session day's, which is when the day's limits apply.
TEST_F(DataSet, LiveBarsTellWhetherTheSessionsReferencePricesApply)
{
    HostFieldValue v;
    // Items of the newest bar: 1 is its date, 2 its time, 3 its session and 4 the day of the
    // reference close. The lambda gives -1 where the data set has no answer.
    auto item = [&](const char* s, int i, int freq) {
        return data.Field(s, HOST_FIELD_KDATA, i, freq, -1, &v) ? v.number : -1;
    };
    EXPECT_EQ(item("600100.SH", 1, 8), CHostDataSet::kSessionDay);
    // A day bar has no time of its own and reports 0, while a minute bar reports the time at which
    // it ends.
    EXPECT_EQ(item("600100.SH", 2, 8), 0);
    std::vector<HostBar> minutes;
    data.LoadBars("600100.SH", 1, minutes, nullptr);
    EXPECT_EQ(item("600100.SH", 2, 1), minutes.back().time);
    // The two days differ here because the symbol has traded on the session day, so that day's
    // limits apply to the newest bar.
    EXPECT_NE(item("600100.SH", 3, 8), item("600100.SH", 4, 8));
    EXPECT_EQ(item("600100.SH", 4, 8), 20241230);
    // Suspended: the newest bar is the reference day's.
    EXPECT_EQ(item("600580.SH", 3, 8), item("600580.SH", 4, 8));
    // No live bars at the history frequencies.
    EXPECT_EQ(item("600100.SH", 1, 11), -1);
    EXPECT_EQ(item("600100.SH", 1, 16), -1);
    EXPECT_EQ(item("600100.SH", 5, 8), -1);
    EXPECT_TRUE(data.Field("600100.SH", HOST_FIELD_UNITCODE, 0, -1, -1, &v));
}

TEST(HostDirectory, ExchangesByCodeOrNumber)
{
    ASSERT_NE(CHostDataSet::FindExchange("HK"), nullptr);
    // Letters match without regard to case, and an exchange's number finds it as well as its code
    // does.
    EXPECT_EQ(CHostDataSet::FindExchange("hk")->quoteType, 15);
    EXPECT_EQ(CHostDataSet::FindExchange("301")->quoteType, 1440);
    EXPECT_EQ(CHostDataSet::FindExchange("101")->code, std::string("SH"));
    EXPECT_EQ(CHostDataSet::FindExchange("999"), nullptr);
    EXPECT_EQ(CHostDataSet::FindExchange(""), nullptr);
    // The service writes the exchange before the number, and the result is the host's own entry
    // with the exchange at the end.
    EXPECT_EQ(CHostDataSet::FindServiceSymbol("hk00070")->code, std::string("00070.HK"));
}

TEST(HostFormatter, NumbersAsTheHostShowsThem)
{
    CHostFormatHelper f;
    CString out;
    // Prices are whole numbers in units of the last decimal: 1234 with two decimals is 12.34, and
    // 38550 with three is 38.550.
    f.FormatPrice(out, 1234, 10, 2, 2);
    EXPECT_STREQ(out, "12.34");
    f.FormatPrice(out, 38550, 10, 3, -1);
    EXPECT_STREQ(out, "38.550");
    f.FormatPrice(out, kNoPrice, 10, 2, 2);
    EXPECT_STREQ(out, "--");
    // Amounts below one keep their leading zero and their sign.
    f.FormatPrice(out, -5, 10, 2, 2);
    EXPECT_STREQ(out, "-0.05");
    // 9999 is still written in full. 123456 is 123.456 thousand and is rounded to one decimal,
    // while billions keep two.
    f.FormatVolume(out, 9999, 0, -1);
    EXPECT_STREQ(out, "9999");
    f.FormatVolume(out, 123456, 0, -1);
    EXPECT_STREQ(out, "123.5K");
    f.FormatVolume(out, 2.5e9, 0, -1);
    EXPECT_STREQ(out, "2.50B");
    // The last argument picks the form: 1 for the full date, 2 for year and month, 3 for the year
    // alone. Date 0 means there is none.
    f.FormatDate(out, 20241231, 1);
    EXPECT_STREQ(out, "2024/12/31");
    f.FormatDate(out, 20241231, 2);
    EXPECT_STREQ(out, "2024/12");
    f.FormatDate(out, 20241231, 3);
    EXPECT_STREQ(out, "2024");
    f.FormatDate(out, 0, 1);
    EXPECT_STREQ(out, "--");
    // Times are numbers in the form HHMMSS, so 93100 has lost its leading zero and the formatter
    // must put it back. Form 5 leaves the seconds out, form 6 shows them.
    f.FormatTime(out, 93100, 5);
    EXPECT_STREQ(out, "09:31");
    f.FormatTime(out, 93105, 6);
    EXPECT_STREQ(out, "09:31:05");
    CStockAttrBlock index = {2, 2, 0}, stock = {3, 6, 0};
    // With the index block the volume is shown in ten-thousands: 125000 becomes 12.50.
    f.FormatAttrVolume(out, &index, 125000, nullptr, 0, 0, 0, 0);
    EXPECT_STREQ(out, "12.50");
    int precision = -1;
    f.GetPricePrecision(&stock, 100, &precision);
    EXPECT_EQ(precision, 3);
    // Without an attribute block the precision falls back to two decimals.
    f.GetPricePrecision(nullptr, 100, &precision);
    EXPECT_EQ(precision, 2);
}

// The exports as the support libraries find them: by name in the main module.
TEST(HostBridgeExports, AnswerFromTheCurrentRuntime)
{
    // The exports are looked up by name at run time, so a renamed one shows up as a null pointer
    // and not as a build error.
    auto conn = HostBridgeFind<PFN_HostGetConnState>("HostGetConnState");
    auto field = HostBridgeFind<PFN_HostSymbolField>("HostSymbolField");
    auto bars = HostBridgeFind<PFN_HostLoadBars>("HostLoadBars");
    auto info = HostBridgeFind<PFN_HostGetInfoData>("HostGetInfoData");
    auto quoteType = HostBridgeFind<PFN_HostFindExchangeQuoteType>("HostFindExchangeQuoteType");
    auto guard = HostBridgeFind<PFN_HostModalGuard>("HostModalGuard");
    auto filter = HostBridgeFind<PFN_HostFilterWindows>("HostFilterWindows");
    auto message = HostBridgeFind<PFN_HostShowMessage>("HostShowMessage");
    // The test stops here if one is missing, before a null pointer gets called.
    ASSERT_TRUE(conn && field && bars && info && quoteType && guard && filter && message);

    int state = -1;
    EXPECT_EQ(conn(&state), 0);  // no runtime yet
    {
        // The runtime lives only inside this block, so the exports can be checked before it
        // exists, during its life and after its end.
        CHostRuntime runtime;
        runtime.App().SetSetting("Host.DataFolder", (CHostApp::ExeFolder() + "\\hostdata").c_str());
        std::string problem;
        ASSERT_TRUE(runtime.Start(&problem)) << problem;
        EXPECT_EQ(conn(&state), 1);
        EXPECT_EQ(state, 2);
        runtime.App().SetOnline(false);
        conn(&state);
        EXPECT_EQ(state, 0);

        HostFieldValue v;
        ASSERT_EQ(field("600100.SH", HOST_FIELD_ATTRTEXT, 1, 8, -1, &v), 1);
        EXPECT_STREQ(v.text, "SH600100");
        EXPECT_EQ(field("NOSUCH", HOST_FIELD_PRICE, 48, -1, -1, &v), 0);
        ASSERT_EQ(field("600100.SH", HOST_FIELD_VERSION, 0, -1, -1, &v), 1);
        long version = v.number;
        // Ticks change prices only during trading hours, so the clock is set to 10:05 first.
        runtime.Data().SetClock(100500);
        // At 0.5 a round may pass this symbol by, so up to 40 rounds are tried and the loop ends
        // at the first change.
        for (int i = 0; i < 40 && runtime.Data().Version("600100.SH") == version; ++i)
            runtime.Data().Tick(0.5);
        field("600100.SH", HOST_FIELD_VERSION, 0, -1, -1, &v);
        EXPECT_NE(v.number, version);

        double value = -1;
        // With no buffer the call only returns the number of bars, which tells the caller how much
        // room to make.
        int count = bars("600100.SH", 11, nullptr, 0, &value);
        ASSERT_GT(count, 2000);
        std::vector<HostBar> got(count);
        EXPECT_EQ(bars("600100.SH", 11, got.data(), count, &value), count);
        EXPECT_EQ(got.front().date, CHostDataSet::kFirstDay);
        EXPECT_EQ(got.back().date, CHostDataSet::kSessionDay);
        HostBar few[3];
        // A buffer that is too small gets the earliest bars, and the result is still the full
        // count, not the number written. A caller must compare the two before using the bars.
        EXPECT_EQ(bars("600100.SH", 11, few, 3, nullptr), count);
        EXPECT_EQ(few[2].date, got[2].date);

        const char* text = nullptr;
        int length = 0;
        EXPECT_EQ(info(38, &text, &length), 1);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ((int)strlen(text), length);
        // An unanswered request clears both outputs, so the text and length from the call before
        // can't be mistaken for its answer.
        EXPECT_EQ(info(37, &text, &length), 0);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0);

        int type = 0;
        // Here 0 means found and -1 unknown, unlike the other exports, which return 1 for an
        // answer and 0 for none.
        EXPECT_EQ(quoteType("HK", &type), 0);
        EXPECT_EQ(type, 15);
        EXPECT_EQ(quoteType("201", &type), 0);
        EXPECT_EQ(quoteType("XX", &type), -1);
        // Real-time exchanges carry no delay mark.
        EXPECT_EQ(quoteType("SH", &type), 0);
        EXPECT_EQ(type, 0);

        // The pattern service's code names the same symbol as the host's code.
        HostFieldValue byHost = {}, byService = {};
        ASSERT_EQ(field("000150.SZ", HOST_FIELD_ATTRTEXT, 2, -1, -1, &byHost), 1);
        ASSERT_EQ(field("SZ000150", HOST_FIELD_ATTRTEXT, 2, -1, -1, &byService), 1);
        EXPECT_STREQ(byHost.text, byService.text);
        // A code in the right form but with an unknown number still gets no answer.
        EXPECT_EQ(field("SZ999999", HOST_FIELD_ATTRTEXT, 2, -1, -1, &byService), 0);

        // Mode 0 asks whether a modal dialog may open, 1 marks one as opened and 2 as closed. Each
        // 1 needs its 2, or further dialogs stay refused.
        EXPECT_NE(guard(nullptr, 0), 0);
        guard(nullptr, 1);
        EXPECT_EQ(guard(nullptr, 0), 0);  // one modal dialog open
        guard(nullptr, 2);
        EXPECT_NE(guard(nullptr, 0), 0);

        // A made-up handle will do, as the test only marks it as filtered and takes the mark away
        // again.
        HWND w = (HWND)0x1234;
        filter(&w, 1, 1);
        EXPECT_TRUE(runtime.IsFiltered(w));
        filter(&w, 1, 0);
        EXPECT_FALSE(runtime.IsFiltered(w));

        // With the answer set beforehand the message returns at once and no one has to press a
        // button. Its text is kept for the check below.
        runtime.SetAutoAnswer(IDYES);
        EXPECT_EQ(message(nullptr, "Delete it?", 52), IDYES);
        EXPECT_EQ(runtime.Messages().back(), "Delete it?");
    }
    // With the runtime gone the export answers 0 again, as it did before there was one.
    EXPECT_EQ(conn(&state), 0);
}
