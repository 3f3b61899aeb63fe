/*
 * Pins down the behaviour of CString in an ANSI build, where lengths and indexes count bytes.
 * Tables of cases drive the searching, slicing, trimming and tokenizing tests, while the editing
 * and buffer tests are sequences in which a step works on the string the previous one left. The
 * resource tests load strings by the ids of MfcTestRes.h through the module's resource handle. The
 * double-byte tests at the end share a fixture that skips them unless the process runs in code
 * page 936.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "MfcTestRes.h"

namespace {

// The text in the ANSI code page, as LoadString gives it.
CString Ansi(const wchar_t* text)
{
    // The wide constructor converts by the active code page, so the byte length of the result
    // depends on the machine's setting.
    return CString(text);
}

bool ChineseCodePage()
{
    // Code page 936 is GBK, in which a Chinese character takes two bytes.
    return ::GetACP() == 936;
}

} // namespace

struct FindCase {
    const char* text;
    char ch;
    int start;
    int find;        // Find(ch, start)
    int findText;    // Find(text of ch, start)
    // Takes no start, so the value stays the same in rows that differ only in their start.
    int reverseFind; // ReverseFind(ch)
};

TEST(CStringTest, FindFollowsTheIndexRules)
{
    // In "abc.def.pat" the dots are at 3 and 7: a start of 4 skips the first, and a start of 8 is
    // past both.
    const FindCase cases[] = {
        {"abc.def.pat", '.', 0, 3, 3, 7},
        {"abc.def.pat", '.', 4, 7, 7, 7},
        {"abc.def.pat", '.', 8, -1, -1, 7},
        {"abc.def.pat", '.', -5, 3, 3, 7}, // a negative start counts from 0
        {"abc.def.pat", 'x', 0, -1, -1, -1},
        {"abc", 'a', 3, -1, -1, 0},        // a start at the end finds nothing
        {"abc", 'a', 100, -1, -1, 0},
        {"", 'a', 0, -1, -1, -1},
    };
    for (const FindCase& c : cases) {
        CString s(c.text);
        // Makes a one-character string, so the text overload of Find is asked the same question as
        // the character overload.
        char sub[2] = {c.ch, 0};
        EXPECT_EQ(s.Find(c.ch, c.start), c.find) << c.text << " " << c.ch << " from " << c.start;
        EXPECT_EQ(s.Find(sub, c.start), c.findText) << c.text << " " << c.ch << " from " << c.start;
        EXPECT_EQ(s.ReverseFind(c.ch), c.reverseFind) << c.text << " " << c.ch;
    }
    CString s("abcabc");
    EXPECT_EQ(s.Find("bc"), 1);
    EXPECT_EQ(s.Find("bc", 2), 4);
    // An empty text matches at the start itself, up to and including the length: 6 is accepted in
    // "abcabc", 7 is not.
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("", 6), 6);
    EXPECT_EQ(s.Find("", 7), -1);
    EXPECT_EQ(s.Find("abcabcd"), -1);
    // Gives the lowest index at which a character of the set stands: 'x' is absent and 'c' is at
    // 2.
    EXPECT_EQ(s.FindOneOf("xc"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

struct SliceCase {
    const char* op; // "Mid1" is Mid(a), "Mid" is Mid(a, b)
    int a;
    // Read for "Mid" alone; the other operations take one argument and their rows hold 0 here.
    int b;
    const char* expected;
};

TEST(CStringTest, MidLeftRightClampTheirArguments)
{
    const CString s("abcdef");
    // A negative start is moved to 0 without shortening the count, so Mid(-2, 3) gives "abc" and
    // not "a". A count that runs past the end is cut: Mid(4, 10) gives the two characters left.
    const SliceCase cases[] = {
        {"Mid1", 2, 0, "cdef"}, {"Mid1", 0, 0, "abcdef"}, {"Mid1", -3, 0, "abcdef"},
        {"Mid1", 6, 0, ""},     {"Mid1", 9, 0, ""},       {"Mid", 1, 3, "bcd"},
        {"Mid", 4, 10, "ef"},   {"Mid", -2, 3, "abc"},    {"Mid", 2, 0, ""},
        {"Mid", 1, -2, ""},     {"Mid", 7, 2, ""},        {"Left", 3, 0, "abc"},
        {"Left", 0, 0, ""},     {"Left", -1, 0, ""},      {"Left", 99, 0, "abcdef"},
        {"Right", 2, 0, "ef"},  {"Right", 0, 0, ""},      {"Right", -4, 0, ""},
        {"Right", 6, 0, "abcdef"}, {"Right", 60, 0, "abcdef"},
    };
    for (const SliceCase& c : cases) {
        CString r;
        // An op that matches none of the three names tested is run as Right, so a new operation
        // needs its own branch.
        if (strcmp(c.op, "Mid1") == 0)
            r = s.Mid(c.a);
        else if (strcmp(c.op, "Mid") == 0)
            r = s.Mid(c.a, c.b);
        else if (strcmp(c.op, "Left") == 0)
            r = s.Left(c.a);
        else
            r = s.Right(c.a);
        EXPECT_STREQ(r, c.expected) << c.op << "(" << c.a << ", " << c.b << ")";
    }
}

struct TrimCase {
    const char* text;
    const char* op;      // "Trim", "TrimLeft", "TrimRight"
    const char* targets; // null: white space; one character: the char form
    const char* expected;
};

namespace {

// The trim of a case; one target character goes to the char form.
CString Trimmed(const TrimCase& c, bool charForm)
{
    // The trims work in place on this copy, so the values of the conditional expressions below can
    // be dropped.
    CString s(c.text);
    // With charForm false, a single target goes through the set form too, which lets the caller
    // compare both overloads.
    bool one = charForm && c.targets && strlen(c.targets) == 1;
    if (strcmp(c.op, "Trim") == 0)
        !c.targets ? s.Trim() : one ? s.Trim(c.targets[0]) : s.Trim(c.targets);
    else if (strcmp(c.op, "TrimLeft") == 0)
        !c.targets ? s.TrimLeft() : one ? s.TrimLeft(c.targets[0]) : s.TrimLeft(c.targets);
    else
        !c.targets ? s.TrimRight() : one ? s.TrimRight(c.targets[0]) : s.TrimRight(c.targets);
    return s;
}

} // namespace

TEST(CStringTest, TrimVariants)
{
    // Trimming stops at the first character outside the set, so "-+a+-b+-" keeps the "+-" between
    // a and b. An empty set removes nothing.
    const TrimCase cases[] = {
        {"  a b \t\r\n", "Trim", nullptr, "a b"},
        {"  a b \t", "TrimLeft", nullptr, "a b \t"},
        {"  a b \t", "TrimRight", nullptr, "  a b"},
        {"   ", "Trim", nullptr, ""},
        {"", "Trim", nullptr, ""},
        {"xxaxbxx", "Trim", "x", "axb"},
        {"xxaxbxx", "TrimLeft", "x", "axbxx"},
        {"xxaxbxx", "TrimRight", "x", "xxaxb"},
        {"-+a+-b+-", "Trim", "+-", "a+-b"},
        {"-+a+-b+-", "TrimLeft", "+-", "a+-b+-"},
        {"-+a+-b+-", "TrimRight", "+-", "-+a+-b"},
        {"abc", "Trim", "", "abc"},
        {"....", "Trim", ".", ""},
    };
    for (const TrimCase& c : cases) {
        EXPECT_STREQ(Trimmed(c, true), c.expected) << c.op << " of \"" << c.text << "\"";
        EXPECT_STREQ(Trimmed(c, false), c.expected) << c.op << " (set form) of \"" << c.text << "\"";
    }
}

TEST(CStringTest, FormatFollowsPrintf)
{
    CString s;
    // The widths pad "ab" on the left to five and "cd" on the right to four; 7 is filled with
    // zeros to 007 and 255 is ff in hexadecimal.
    s.Format("%s-%d-%.2f|%5s|%-4s|%%|%03d|%x", "x", 42, 1.5, "ab", "cd", 7, 255);
    EXPECT_STREQ(s, "x-42-1.50|   ab|cd  |%|007|ff");
    // 1 << 40 needs 64 bits, so the shift is done on an __int64; 4000000000 is above the signed
    // 32-bit range and checks %u.
    s.Format("%I64d %lld %u", (__int64)1 << 40, -3LL, 4000000000u);
    EXPECT_STREQ(s, "1099511627776 -3 4000000000");
    s.Format("%s", (LPCSTR)nullptr);
    EXPECT_STREQ(s, "(null)");
    s.Format("");
    EXPECT_TRUE(s.IsEmpty());

    // A CString argument goes in as its text.
    CString name("pattern"), ext(".pat");
    s.Format("%s%s (%d)", name, ext, 2);
    EXPECT_STREQ(s, "pattern.pat (2)");
    // The string may be formatted from itself.
    s = "ab";
    // The arguments point at the old text of s, so that text must still be readable while the
    // result is built.
    s.Format("%s+%s", s, (LPCSTR)s);
    EXPECT_STREQ(s, "ab+ab");
    s.AppendFormat("|%s|%d", s, 5);
    EXPECT_STREQ(s, "ab+ab|ab+ab|5");

    // Long output is not cut.
    CString big('y', 3000);
    s.Format("<%s>", big);
    // 3000 letters and two brackets make 3002, with the letters at 1 to 3000.
    EXPECT_EQ(s.GetLength(), 3002);
    EXPECT_EQ(s.Find('y'), 1);
    EXPECT_EQ(s.ReverseFind('y'), 3000);

    // The format from the string table.
    s.Format(IDS_TEST_FORMAT, 3, CString("five"));
    EXPECT_STREQ(s, "3 of five");
}

TEST(CStringTest, CompareAndCase)
{
    EXPECT_EQ(CString("Abc").CompareNoCase("aBC"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abd").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    EXPECT_EQ(CString("").CompareNoCase(""), 0);
    // Compare goes by character code: 'A' is 65 and 'a' is 97, so "Abc" comes first, and 'a' comes
    // after 'B', which is 66.
    EXPECT_LT(CString("Abc").Compare("abc"), 0);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    // Lower case after the upper-case letters, but not without regard to case.
    EXPECT_GT(CString("a").Compare("B"), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    CString s("MiXeD 1");
    // These calls change s and return it, so each one starts from the result of the one before.
    EXPECT_STREQ(s.MakeUpper(), "MIXED 1");
    EXPECT_STREQ(s.MakeLower(), "mixed 1");
    EXPECT_STREQ(s.MakeReverse(), "1 dexim");
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE(CString("x") != CString("X"));
}

TEST(CStringTest, TokenizeWalksTheTokens)
{
    struct Case {
        const char* text;
        const char* tokens;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {",,a,,b,", ",", {"a", "b"}},
        {"a; b;c", "; ", {"a", "b", "c"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"abc", ",", {"abc"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        std::vector<std::string> got;
        int pos = 0;
        // The bound ends the loop if pos never becomes -1; the check of pos after the loop then
        // fails instead of the test hanging.
        for (int guard = 0; guard < 20; ++guard) {
            // Tokenize reads pos as its start and moves it past the token. It skips leading and
            // repeated separators, so ",,a,,b," gives "a" and "b". The end is tested before the
            // push, because the string returned with -1 is not a token.
            CString t = s.Tokenize(c.tokens, pos);
            if (pos == -1)
                break;
            got.push_back(t.GetString());
        }
        EXPECT_EQ(got, c.expected) << "\"" << c.text << "\" at \"" << c.tokens << "\"";
        EXPECT_EQ(pos, -1) << c.text;
    }
    // 10 lies past the end of "a,b", which gives an empty token and ends the walk.
    int pos = 10;
    EXPECT_TRUE(CString("a,b").Tokenize(",", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CStringTest, EditingOperations)
{
    CString s("a.b.c");
    // Replace returns the number of replacements, while Remove below returns how many characters
    // it took out.
    EXPECT_EQ(s.Replace('.', '/'), 2);
    EXPECT_STREQ(s, "a/b/c");
    EXPECT_EQ(s.Replace("/", "::"), 2);
    EXPECT_STREQ(s, "a::b::c");
    EXPECT_EQ(s.Replace("::", ""), 2);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace("zz", "x"), 0);
    s = "aaa";
    // The match at 0 and 1 becomes "a", and the search goes on behind it with one "a" left, which
    // makes "aa".
    EXPECT_EQ(s.Replace("aa", "a"), 1); // matches do not overlap
    EXPECT_STREQ(s, "aa");
    s = "banana";
    EXPECT_EQ(s.Remove('a'), 3);
    EXPECT_STREQ(s, "bnn");
    // Insert and Delete return the new length. An index past the end appends and a negative one
    // inserts at the front.
    EXPECT_EQ(s.Insert(1, "--"), 5);
    EXPECT_STREQ(s, "b--nn");
    EXPECT_EQ(s.Insert(99, 'z'), 6);
    EXPECT_STREQ(s, "b--nnz");
    EXPECT_EQ(s.Insert(-3, 'y'), 7);
    EXPECT_STREQ(s, "yb--nnz");
    EXPECT_EQ(s.Delete(2, 2), 5);
    EXPECT_STREQ(s, "ybnnz");
    // The count is cut to the two characters after index 3, so "ybnnz" becomes "ybn".
    EXPECT_EQ(s.Delete(3, 100), 3);
    EXPECT_STREQ(s, "ybn");
    EXPECT_EQ(s.Delete(10, 1), 3);
    s.Truncate(1);
    EXPECT_STREQ(s, "y");
    EXPECT_STREQ(CString("a1b2").SpanIncluding("a1"), "a1");
    EXPECT_STREQ(CString("a1b2").SpanExcluding("b"), "a1");
    // The index equal to the length may be read and gives the terminator, but SetAt refuses it;
    // GetAt refuses the index after it.
    EXPECT_EQ(CString("abc").GetAt(3), '\0');
    EXPECT_THROW(CString("abc").GetAt(4), CInvalidArgException*);
    EXPECT_THROW(CString("abc").SetAt(3, 'x'), CInvalidArgException*);
    EXPECT_STREQ(CString('z', 3), "zzz");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_STREQ(CString(L"wide"), "wide");
}

TEST(CStringTest, GetBufferAndReleaseBuffer)
{
    CString s;
    // GetBuffer lends writable storage for at least ten characters. The length is settled by
    // ReleaseBuffer, which without an argument looks for the terminator that strcpy wrote.
    char* p = s.GetBuffer(10);
    strcpy(p, "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(s, "abc");

    p = s.GetBuffer(20);
    strcpy(p, "longer text");
    // An explicit length cuts the text there: six characters of "longer text".
    s.ReleaseBuffer(6);
    EXPECT_STREQ(s, "longer");

    // A smaller request keeps the text and its length.
    p = s.GetBuffer(2);
    EXPECT_STREQ(p, "longer");
    p[0] = 'L';
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "Longer");

    p = s.GetBufferSetLength(3);
    memcpy(p, "xyz", 3);
    // memcpy writes no terminator, so the length is passed instead of being searched for.
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "xyz");

    // A window text read through the buffer.
    ::GetModuleFileNameA(nullptr, s.GetBuffer(MAX_PATH), MAX_PATH);
    s.ReleaseBuffer();
    EXPECT_GT(s.GetLength(), 4);
    EXPECT_EQ(s.Right(4).CompareNoCase(".exe"), 0);
}

TEST(CStringTest, LoadStringFromTheResourceHandle)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
    EXPECT_STREQ(s, "Hello, resources");
    // MAKEINTRESOURCE packs the id into a pointer value, which this constructor takes as a string
    // id and not as text.
    EXPECT_STREQ(CString(MAKEINTRESOURCEA(IDS_TEST_HELLO)), "Hello, resources");

    // Longer than any first guess of a buffer.
    EXPECT_TRUE(s.LoadString(IDS_TEST_LONG));
    // 480 is sixty pieces of eight characters, which fits the numbers 000 and 059 checked at the
    // two ends.
    EXPECT_EQ(s.GetLength(), 480);
    EXPECT_EQ(s.Left(8), "Line000-");
    EXPECT_EQ(s.Right(8), "Line059-");

    // Converted into the ANSI code page: GBK under Chinese, '?' otherwise.
    EXPECT_TRUE(s.LoadString(IDS_TEST_CHINESE));
    EXPECT_EQ(s, Ansi(L"形态选股(2)"));
    // The four characters before the bracket take eight bytes in GBK, or four when each becomes a
    // '?'.
    EXPECT_EQ(s.Find('('), ChineseCodePage() ? 8 : 4);

    s = "kept";
    // A failed load also clears the text that was there.
    EXPECT_FALSE(s.LoadString(IDS_TEST_MISSING));
    EXPECT_TRUE(s.IsEmpty());

    // Without a resource handle nothing loads.
    HINSTANCE old = AfxGetResourceHandle();
    AfxSetResourceHandle(nullptr);
    EXPECT_FALSE(s.LoadString(IDS_TEST_HELLO));
    // The handle is shared state of the module, so it is put back before other code loads
    // resources.
    AfxSetResourceHandle(old);
    EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
}

// Double-byte characters of code page 936 whose trail byte is an ASCII
// character: that byte is not a character of its own.
#define DB_BACKSLASH "\x81\x5C"
// The hex escapes end with their literal. Text joined to a macro stays outside them, even an 'A',
// which would otherwise count as a further hex digit.
#define DB_BAR "\x81\x7C"
#define DB_UPPER_A "\xB0\x41"
// Differs from DB_UPPER_A by 0x20 in the trail byte, just as 'a' differs from 'A'.
#define DB_LOWER_A "\xB0\x61"

class CStringDoubleByteTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies may rely on two-byte
    // characters.
    void SetUp() override
    {
        if (!ChineseCodePage())
            GTEST_SKIP() << "needs the Chinese code page (LC_ALL=zh_CN.UTF-8)";
    }
};

TEST_F(CStringDoubleByteTest, SearchesSkipTrailBytes)
{
    // Indexes count bytes. In DB_BACKSLASH followed by a backslash, the pair fills 0 and 1, so the
    // real backslash is at 2.
    const FindCase cases[] = {
        {DB_BACKSLASH, '\\', 0, -1, -1, -1},
        {DB_BACKSLASH "\\", '\\', 0, 2, 2, 2},
        {"a\\" DB_BACKSLASH, '\\', 0, 1, 1, 1},
        {"a\\" DB_BACKSLASH, '\\', 2, -1, -1, 1},
        {DB_BAR DB_BAR "|", '|', 0, 4, 4, 4},
        {DB_UPPER_A "A", 'A', 0, 2, 2, 2},
        // A start inside a character goes on from the next one.
        {DB_BACKSLASH "\\", '\\', 1, 2, 2, 2},
    };
    for (const FindCase& c : cases) {
        CString s(c.text);
        char sub[2] = {c.ch, 0};
        EXPECT_EQ(s.Find(c.ch, c.start), c.find) << c.ch << " from " << c.start;
        EXPECT_EQ(s.Find(sub, c.start), c.findText) << c.ch << " from " << c.start;
        EXPECT_EQ(s.ReverseFind(c.ch), c.reverseFind) << c.ch;
    }
    // No GBK trail byte is '(' : after a double-byte character it is found.
    CString name = Ansi(L"形态(3)");
    EXPECT_EQ(name.Find('('), 4);
    EXPECT_EQ(name.ReverseFind('('), 4);
    EXPECT_EQ(name.Find("(3)"), 4);
    // A match may not start on a trail byte.
    EXPECT_EQ(CString(DB_BACKSLASH DB_BACKSLASH).Find("\x5C\x81"), -1);
    EXPECT_EQ(CString(DB_BACKSLASH "|\\").FindOneOf("\\|"), 2);
    EXPECT_EQ(CString(DB_BACKSLASH).FindOneOf("\\"), -1);
}

TEST_F(CStringDoubleByteTest, EditsKeepCharactersWhole)
{
    CString s("C:\\" DB_BACKSLASH "\\x");
    // The real backslashes at 2 and 5 are replaced; the trail byte at 4 has the same value and
    // stays.
    EXPECT_EQ(s.Replace('\\', '/'), 2);
    EXPECT_STREQ(s, "C:/" DB_BACKSLASH "/x");
    s = "C:\\" DB_BACKSLASH "\\x";
    EXPECT_EQ(s.Replace("\\", "//"), 2);
    EXPECT_STREQ(s, "C://" DB_BACKSLASH "//x");
    s = DB_BACKSLASH "\\";
    EXPECT_EQ(s.Remove('\\'), 1);
    EXPECT_STREQ(s, DB_BACKSLASH);

    // The last byte alone does not tell a backslash from a trail byte, so trimming on the right
    // has to know where the characters begin.
    const TrimCase cases[] = {
        {DB_BACKSLASH, "TrimRight", "\\", DB_BACKSLASH},
        {DB_BACKSLASH "\\\\", "TrimRight", "\\", DB_BACKSLASH},
        {"\\" DB_BACKSLASH "\\", "Trim", "\\", DB_BACKSLASH},
        {DB_BAR "|", "TrimRight", "|\\", DB_BAR},
        {DB_BACKSLASH " ", "TrimRight", nullptr, DB_BACKSLASH},
        {" " DB_BACKSLASH, "TrimLeft", nullptr, DB_BACKSLASH},
    };
    for (const TrimCase& c : cases) {
        EXPECT_STREQ(Trimmed(c, true), c.expected) << c.op;
        EXPECT_STREQ(Trimmed(c, false), c.expected) << c.op << " (set form)";
    }

    EXPECT_STREQ(CString(DB_BACKSLASH "ab\\c").SpanExcluding("\\"), DB_BACKSLASH "ab");
    int pos = 0;
    CString path(DB_BACKSLASH "\\b");
    EXPECT_STREQ(path.Tokenize("\\", pos), DB_BACKSLASH);
    EXPECT_STREQ(path.Tokenize("\\", pos), "b");
    // The third call finds nothing more and is made for its effect on pos.
    path.Tokenize("\\", pos);
    EXPECT_EQ(pos, -1);
    // The order of the characters is reversed, but the two bytes inside the pair keep theirs.
    EXPECT_STREQ(CString("a" DB_BACKSLASH).MakeReverse(), DB_BACKSLASH "a");
}

TEST_F(CStringDoubleByteTest, CaseLeavesTrailBytesAlone)
{
    CString s(DB_LOWER_A "a");
    EXPECT_STREQ(s.MakeUpper(), DB_LOWER_A "A");
    s = DB_UPPER_A "A";
    EXPECT_STREQ(s.MakeLower(), DB_UPPER_A "a");
    // Two different characters that differ only in a letter-like trail byte.
    EXPECT_NE(CString(DB_UPPER_A).CompareNoCase(DB_LOWER_A), 0);
    EXPECT_EQ(CString(DB_UPPER_A "x").CompareNoCase(DB_UPPER_A "X"), 0);
}
