/*
 * Checks that searching and splitting treat a two-byte character as one unit, so a trail byte
 * equal to the wanted character is no match. Expected values come in pairs, one for single-byte
 * code pages and one for 936, and DoubleByte() picks between them at run time. Both GetNextField
 * forms run over the same inputs and must give the same fields.
 */
#include <gtest/gtest.h>

#include <StrUtil.h>

#include "PatUtil.h"

#include <string>

// Under a double-byte code page (the program runs again under code page 936):
// "\x81\x61" is one character whose trail byte is 'a', and "\xD6\xD0\xCE\xC4"
// two characters whose bytes all look like lead bytes.
namespace {

bool DoubleByte()
{
    return ::GetACP() == 936;
}

} // namespace

TEST(TextSplitting, FindFromAPositionStepsOverWholeCharacters)
{
    // The literals are cut after \x61 because a following 'a' would be read as one more hex digit.
    // A start inside a character moves on to the next one: from 1, "\x81\x61" "a" gives 2 under
    // 936, but 1 where each byte is a character.
    struct Case {
        const char* text;
        char ch;
        int start;
        int single;  // single-byte code page
        int dbcs;    // code page 936
    } cases[] = {
        {"\x81\x61" "a", 'a', 0, 1, 2},
        {"\x81\x61" "a", 'a', 1, 1, 2},
        {"\xD6\xD0\xCE\xC4\x81\x61" "a", 'a', 5, 5, 6},
        {"\xD6\xD0\xCE\xC4\x81\x61" "a", 'a', 4, 5, 6},
        {"\xD6\xD0\xCE\xC4\x81\x61" "a", 'a', 6, 6, 6},
        {"x,\x81\x61,a", 'a', 2, 3, 5},
        {"abc", 'c', 3, -1, -1},
        {"abc", 'a', -4, 0, 0},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.Find(c.ch, c.start), DoubleByte() ? c.dbcs : c.single) << c.text << " from " << c.start;
        const char sub[2] = {c.ch, 0};
        EXPECT_EQ(text.Find(sub, c.start), DoubleByte() ? c.dbcs : c.single) << c.text << " from " << c.start;
    }
}

TEST(TextSplitting, FieldsReadFromAPositionAreTheFieldsTakenFromTheFront)
{
    struct Case {
        const char* text;
        char separator;
        const char* single;
        const char* dbcs;
    } cases[] = {
        {"a,,b,", ',', "a||b", "a||b"},
        {",", ',', "", ""},
        {"abc", ',', "abc", "abc"},
        {"\x81\x61" "ax", 'a', "\x81||x", "\x81\x61|x"},
        {"5:1,2", ':', "5|1,2", "5|1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string expected = DoubleByte() ? c.dbcs : c.single;
        CString source(c.text), field;
        std::string taken;
        // The bar goes before every field but the first, so empty fields show: "a,,b," reads as
        // "a||b", with no fourth field after the last comma.
        for (int n = 0; CStrUtil::GetNextField(source, field, c.separator); ++n)
            taken += (n ? "|" : "") + std::string(field);
        EXPECT_EQ(taken, expected);
        const CString text(c.text);
        int position = 0;
        std::string read;
        for (int n = 0; CStrUtil::GetNextField(text, position, field, c.separator); ++n)
            read += (n ? "|" : "") + std::string(field);
        EXPECT_EQ(read, expected);
        EXPECT_EQ(position, text.GetLength());
        EXPECT_EQ(field, "");
    }
}

TEST(TextSplitting, SplitPiecesAcrossDoubleByteCharacters)
{
    CStringArray pieces;
    CPatUtil::SplitString("\xD6\xD0\xCE\xC4;\x81\x61;;x", ";", pieces);
    ASSERT_EQ(pieces.GetSize(), 4);
    EXPECT_EQ(pieces[0], "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(pieces[1], "\x81\x61");
    EXPECT_EQ(pieces[2], "");
    EXPECT_EQ(pieces[3], "x");
    pieces.RemoveAll();
    CPatUtil::SplitString("\x81\x61" "a", "a", pieces);
    // Unlike GetNextField, SplitString keeps the empty piece after a final separator. Code page
    // 936 gives the character and "", a single-byte page gives "\x81", "" and "".
    EXPECT_EQ(pieces.GetSize(), DoubleByte() ? 2 : 3);
}
