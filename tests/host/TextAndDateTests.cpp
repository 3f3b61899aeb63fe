// The utility library's text helpers, file-name check and calendar periods.
#include <gtest/gtest.h>

#include <CheckFileName.h>
#include <StrUtil.h>
#include <YPDateTime.h>

#include "FakeHostBridge.h"

#include <string>
#include <vector>

namespace {

// Takes fields until GetNextField answers false. The field starts as "stale" to show that the
// last, failing call empties it; by then the source must be used up too.
std::vector<std::string> AllFields(const char* text, char separator)
{
    CString source(text);
    CString field("stale");
    std::vector<std::string> fields;
    while (CStrUtil::GetNextField(source, field, separator))
        fields.push_back((LPCSTR)field);
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_TRUE(source.IsEmpty());
    return fields;
}

// Code page 936 is GBK. The process's ANSI code page decides how the double-byte cases are read,
// so tests that need it skip themselves elsewhere.
bool AnsiIsGbk()
{
    return ::GetACP() == 936;
}

} // namespace

TEST(StrUtil, SplitsFieldByField)
{
    // A separator ends a field rather than starting one: a leading or doubled one gives an empty
    // field, a trailing one gives nothing more, so "a," is one field and "," one empty field. An
    // empty text has no fields at all.
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> fields;
    } cases[] = {
        {"3:10,20,30", ':', {"3", "10,20,30"}},
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a", ',', {"", "a"}},
        {"a,", ',', {"a"}},
        {",", ',', {""}},
        {"abc", ',', {"abc"}},
        {"", ',', {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllFields(c.text, c.separator), c.fields) << c.text;
}

TEST(StrUtil, DoubleByteTrailBytesDoNotSeparate)
{
    if (!AnsiIsGbk())
        GTEST_SKIP() << "needs the GBK code page (LC_ALL=zh_CN.UTF-8)";
    // 0x81 0x5C is one GBK character whose second byte is a backslash.
    EXPECT_EQ(AllFields("\x81\x5C\\x", '\\'), (std::vector<std::string>{"\x81\x5C", "x"}));
}

class FileNames : public ::testing::Test {
protected:
    void SetUp() override { fake_host::Reset(); }
};

TEST_F(FileNames, RefusesWhatCannotNameAFile)
{
    using V = CCheckFileName::Verdict;
    // Where two rules could apply, the table fixes the winner: ".." counts as dots only, but "..."
    // as a bad ending. The reserved check looks at the part before the first dot, in either case
    // and without trailing spaces, so "nul.tar.gz" and "NUL .txt" are refused.
    struct Case {
        const char* name;
        V verdict;
    } cases[] = {
        {nullptr, CCheckFileName::NAME_EMPTY},
        {"", CCheckFileName::NAME_EMPTY},
        {"a/b", CCheckFileName::NAME_BAD_CHARACTER},
        {"a\\b", CCheckFileName::NAME_BAD_CHARACTER},
        {"c:x", CCheckFileName::NAME_BAD_CHARACTER},
        {"a*", CCheckFileName::NAME_BAD_CHARACTER},
        {"why?", CCheckFileName::NAME_BAD_CHARACTER},
        {"say \"hi\"", CCheckFileName::NAME_BAD_CHARACTER},
        {"<a>", CCheckFileName::NAME_BAD_CHARACTER},
        {"a|b", CCheckFileName::NAME_BAD_CHARACTER},
        {"tab\there", CCheckFileName::NAME_BAD_CHARACTER},
        {"line\n", CCheckFileName::NAME_BAD_CHARACTER},
        {"\x01", CCheckFileName::NAME_BAD_CHARACTER},
        {"del\x7F", CCheckFileName::NAME_BAD_CHARACTER},
        {".", CCheckFileName::NAME_DOTS_ONLY},
        {"..", CCheckFileName::NAME_DOTS_ONLY},
        {"...", CCheckFileName::NAME_BAD_ENDING},
        {"name.", CCheckFileName::NAME_BAD_ENDING},
        {"name ", CCheckFileName::NAME_BAD_ENDING},
        {"CON", CCheckFileName::NAME_RESERVED},
        {"con", CCheckFileName::NAME_RESERVED},
        {"Prn", CCheckFileName::NAME_RESERVED},
        {"AUX.txt", CCheckFileName::NAME_RESERVED},
        {"nul.tar.gz", CCheckFileName::NAME_RESERVED},
        {"NUL .txt", CCheckFileName::NAME_RESERVED},
        {"COM1", CCheckFileName::NAME_RESERVED},
        {"com9.log", CCheckFileName::NAME_RESERVED},
        {"LPT1", CCheckFileName::NAME_RESERVED},
        {"lpt9", CCheckFileName::NAME_RESERVED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCheckFileName::Check(c.name), c.verdict) << (c.name ? c.name : "(null)");
}

TEST_F(FileNames, AcceptsOrdinaryNames)
{
    // Near misses of the refused names: a device name needs exactly one digit from 1 to 9 after
    // COM or LPT, so COM0, COM10 and a bare LPT pass. A leading space or dot is accepted, unlike a
    // trailing one.
    const char* names[] = {"Pattern 1", "head-and-shoulders", "a.b", "v1.2.pat", ".hidden", " leading",
                           "CONSOLE", "CON1", "COM10", "COM0", "LPT", "nul_x", "(2)", "a&b#c$%'@!~"};
    for (const char* name : names)
        EXPECT_EQ(CCheckFileName::Check(name), CCheckFileName::NAME_VALID) << name;
}

TEST_F(FileNames, LimitsTheLength)
{
    // 255 is the longest accepted; the count is in characters, not bytes, as the 128 two-byte
    // characters further down show.
    EXPECT_EQ(CCheckFileName::Check(std::string(255, 'x').c_str()), CCheckFileName::NAME_VALID);
    EXPECT_EQ(CCheckFileName::Check(std::string(256, 'x').c_str()), CCheckFileName::NAME_TOO_LONG);
}

TEST_F(FileNames, ShowsItsOwnMessageOnlyWhenItRefusesAndIsAskedTo)
{
    HWND owner = ::GetDesktopWindow();
    EXPECT_EQ(CCheckFileName::IsValidName(owner, "fine", 1), 1);
    EXPECT_TRUE(fake_host::Host().messages.empty());

    // The last argument asks for the message; with 0 the name is refused silently.
    EXPECT_EQ(CCheckFileName::IsValidName(owner, "a|b", 0), 0);
    EXPECT_TRUE(fake_host::Host().messages.empty());

    EXPECT_EQ(CCheckFileName::IsValidName(owner, "LPT1", 1), 0);
    ASSERT_EQ(fake_host::Host().messages.size(), 1u);
    const fake_host::ShownMessage& shown = fake_host::Host().messages[0];
    EXPECT_EQ(shown.owner, owner);
    EXPECT_EQ(shown.flags, (UINT)(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(shown.text, CCheckFileName::GetMessageText(CCheckFileName::NAME_RESERVED));
    EXPECT_FALSE(shown.text.empty());
}

TEST_F(FileNames, EveryRefusalHasAText)
{
    // Walks the verdicts by number, so it covers a refusal only if its value lies between
    // NAME_EMPTY and NAME_BAD_ENCODING; a verdict added outside that range would escape the check.
    for (int v = CCheckFileName::NAME_EMPTY; v <= CCheckFileName::NAME_BAD_ENCODING; ++v)
        EXPECT_STRNE(CCheckFileName::GetMessageText((CCheckFileName::Verdict)v), "") << v;
}

TEST_F(FileNames, ReadsDoubleByteNamesAsCharacters)
{
    if (!AnsiIsGbk())
        GTEST_SKIP() << "needs the GBK code page (LC_ALL=zh_CN.UTF-8)";
    // "形态一" (pattern one) in GBK, and characters whose trail bytes are '\' and '|'.
    EXPECT_EQ(CCheckFileName::Check("\xD0\xCE\xCC\xAC\xD2\xBB"), CCheckFileName::NAME_VALID);
    // The literal is split because a hex escape takes in following hex digits, and b is one.
    EXPECT_EQ(CCheckFileName::Check("a\x81\x5C" "b"), CCheckFileName::NAME_VALID);
    EXPECT_EQ(CCheckFileName::Check("\x81\x7C"), CCheckFileName::NAME_VALID);
    EXPECT_EQ(CCheckFileName::Check("a\xE9\x5C" "b"), CCheckFileName::NAME_VALID);
    // Here the slash follows a complete character and stands for itself, so it is refused.
    EXPECT_EQ(CCheckFileName::Check("\xD0\xCE/"), CCheckFileName::NAME_BAD_CHARACTER);
    // A lead byte without its trail byte is no character.
    EXPECT_EQ(CCheckFileName::Check("ab\x81"), CCheckFileName::NAME_BAD_ENCODING);
    // 128 two-byte characters are 256 bytes but only 128 characters.
    std::string longName;
    for (int i = 0; i < 128; ++i)
        longName += "\xD0\xCE";
    EXPECT_EQ(CCheckFileName::Check(longName.c_str()), CCheckFileName::NAME_VALID);
}

TEST_F(FileNames, SingleByteCodePageSeesTheBackslash)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "needs code page 1252 (LC_ALL=en_US.UTF-8)";
    // In code page 1252 each byte is a character: 0xE9 is an accented letter and the 0x5C after it
    // a real backslash. The same two bytes are one valid character under GBK.
    EXPECT_EQ(CCheckFileName::Check("a\xE9\x5C" "b"), CCheckFileName::NAME_BAD_CHARACTER);
    EXPECT_EQ(CCheckFileName::Check("caf\xE9"), CCheckFileName::NAME_VALID);
}

TEST(YPDateTime, KnowsWhichDatesExist)
{
    // A date is the number year * 10000 + month * 100 + day. The years run from 1 to 9999: 10101
    // is 1 January of year 1, 1231 would be year 0 and 100000101 year 10000. 2000 is a leap year
    // and 1900 is not, since a century year must divide by 400.
    struct Case {
        long date;
        bool valid;
    } cases[] = {
        {20240229, true}, {20000229, true}, {99991231, true}, {10101, true},
        {20230229, false}, {19000229, false}, {20241301, false}, {20240001, false}, {20240431, false},
        {20240100, false}, {0, false}, {-20240101, false}, {100000101, false}, {1231, false},
    };
    for (const Case& c : cases) {
        CYPDateTime d(c.date);
        EXPECT_EQ(d.IsValid(), c.valid) << c.date;
        EXPECT_EQ(d.GetStatus(), c.valid ? CYPDateTime::valid : CYPDateTime::invalid) << c.date;
    }
}

TEST(YPDateTime, WeeksRunFromMondayToSunday)
{
    EXPECT_EQ(CYPDateTime(20240101).GetDayOfWeek(), 1);
    EXPECT_EQ(CYPDateTime(20240107).GetDayOfWeek(), 7);
    EXPECT_EQ(CYPDateTime(10101).GetDayOfWeek(), 1);
    // 30 February does not exist, and the answer 0 stands apart from the 1 to 7 of real days.
    EXPECT_EQ(CYPDateTime(20240230).GetDayOfWeek(), 0);
    struct Case {
        long a, b;
        bool same;
    } cases[] = {
        {20240101, 20240107, true},   // Monday and Sunday of one week
        {20240107, 20240108, false},  // Sunday and the next Monday
        {20231231, 20240101, false},  // a Sunday ends the year's last week
        {20241230, 20250105, true},   // one week across a year end
        {20240129, 20240204, true},   // one week across a month end
        {20240131, 20240201, true},
        {20240226, 20240303, true},   // across a leap day
        {20230102, 20240101, false},  // both Mondays, a year apart
        {20240101, 20240101, true},
    };
    for (const Case& c : cases) {
        // Asked both ways round, since the answer may not depend on which date comes first.
        EXPECT_EQ(CYPDateTime(c.a).IsSameWeek(CYPDateTime(c.b)) != 0, c.same) << c.a << " " << c.b;
        EXPECT_EQ(CYPDateTime(c.b).IsSameWeek(CYPDateTime(c.a)) != 0, c.same) << c.b << " " << c.a;
    }
}

TEST(YPDateTime, MonthsQuartersHalvesAndYears)
{
    enum { MONTH, QUARTER, HALF, YEAR };
    // The pairs sit on both sides of a period's edge, and the ones a year apart show that the same
    // month, quarter or half of another year does not count.
    struct Case {
        int period;
        long a, b;
        bool same;
    } cases[] = {
        {MONTH, 20240101, 20240131, true},  {MONTH, 20240131, 20240201, false},
        {MONTH, 20230115, 20240115, false}, {QUARTER, 20240101, 20240331, true},
        {QUARTER, 20240331, 20240401, false}, {QUARTER, 20241001, 20241231, true},
        {QUARTER, 20230315, 20240315, false}, {QUARTER, 20240630, 20240701, false},
        {HALF, 20240101, 20240630, true},   {HALF, 20240630, 20240701, false},
        {HALF, 20240701, 20241231, true},   {HALF, 20230301, 20240301, false},
        {YEAR, 20240101, 20241231, true},   {YEAR, 20231231, 20240101, false},
    };
    for (const Case& c : cases) {
        CYPDateTime a(c.a), b(c.b);
        int got = c.period == MONTH ? a.IsSameMonth(b)
                  : c.period == QUARTER ? a.IsSameQuarter(b)
                  : c.period == HALF ? a.IsSameHalfYear(b)
                                     : a.IsSameYear(b);
        EXPECT_EQ(got != 0, c.same) << c.period << ": " << c.a << " " << c.b;
    }
}

TEST(YPDateTime, AnInvalidDateIsInNoPeriod)
{
    // 20240132 shares its year and month digits with the good 20240115, so comparing digits alone
    // would put both in January 2024.
    const long invalid[] = {0, 20230229, 20241301, 20240132};
    for (long date : invalid) {
        // An invalid date does not even share a period with an equal copy of itself.
        CYPDateTime bad(date), same(date), good(20240115);
        for (const CYPDateTime* other : {&same, &good}) {
            EXPECT_FALSE(bad.IsSameWeek(*other)) << date;
            EXPECT_FALSE(bad.IsSameMonth(*other)) << date;
            EXPECT_FALSE(bad.IsSameQuarter(*other)) << date;
            EXPECT_FALSE(bad.IsSameHalfYear(*other)) << date;
            EXPECT_FALSE(bad.IsSameYear(*other)) << date;
            EXPECT_FALSE(other->IsSameWeek(bad)) << date;
            EXPECT_FALSE(other->IsSameYear(bad)) << date;
        }
    }
}
