/*
 * Writes small pattern files, reads them and XML group texts back, and checks both the values and
 * what stays untouched on failure. The shared fixture starts the XML helper and supplies a
 * temporary folder for each test. Where a read may fail, the record is first filled with sentinel
 * values, so that a field changed by a failed read shows up. The readers are held to all or
 * nothing: success fills the record, failure leaves it as it was.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "PatternFile.h"
#include "TestSupport.h"

#include <string>

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class PatternXml : public ::testing::Test {
protected:
    // The XML helper has to run before a file is read or written. gtest builds a fresh fixture per
    // test, so start and stop are paired around each one.
    void SetUp() override { CXmlHelperMgr::Initialize(); }
    void TearDown() override { CXmlHelperMgr::Uninitialize(); }
    TempFolder temp;
};

_tagPatternContent Sentinel()
{
    _tagPatternContent c;
    // 9 lies outside the kinds 0, 1 and 2 that the file reads below expect, so a kind that was
    // written cannot pass for the sentinel.
    c.kind = 9;
    c.Data = "old";
    c.ID = "id";
    c.Name = "name";
    c.Desc = "desc";
    return c;
}

bool IsSentinel(const _tagPatternContent& c)
{
    return c.kind == 9 && c.Data == "old" && c.ID == "id" && c.Name == "name" && c.Desc == "desc";
}

struct FileCase {
    const char* title;
    const char* text;
    int result;
    // Compared only when result is 1; the rows that fail carry 0 as a filler.
    int kind;
};
class PatternFileRead : public PatternXml, public ::testing::WithParamInterface<FileCase> {};

} // namespace

TEST_P(PatternFileRead, KindAndData)
{
    const FileCase& c = GetParam();
    CString path = temp.File("p.pat");
    WriteFile(path, c.text);
    _tagPatternContent content = Sentinel();
    ASSERT_EQ(ReadPatternFile(path, content), c.result);
    if (c.result) {
        EXPECT_EQ(content.kind, c.kind);
        EXPECT_EQ(content.Data, "2:1,2");
        // A file holds type and data alone, so a successful read must empty the other three texts
        // instead of leaving the old ones.
        EXPECT_EQ(content.ID, "");
        EXPECT_EQ(content.Name, "");
        EXPECT_EQ(content.Desc, "");
    } else {
        EXPECT_TRUE(IsSentinel(content));
    }
}

// K gives 2, L gives 1, S or an empty type gives 0. The root's name and the order of Type and Data
// do not matter, as DataFirst shows, but both must be direct children of the root: a Type inside
// Inner counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Files, PatternFileRead,
    ::testing::Values(
        FileCase{"UpperK", "<Pattern><Type>K</Type><Data>2:1,2</Data></Pattern>", 1, 2},
        FileCase{"LowerK", "<Pattern><Type>k</Type><Data>2:1,2</Data></Pattern>", 1, 2},
        FileCase{"LowerL", "<Pattern><Type>l</Type><Data>2:1,2</Data></Pattern>", 1, 1},
        FileCase{"Sakata", "<Pattern><Type>S</Type><Data>2:1,2</Data></Pattern>", 1, 0},
        FileCase{"EmptyType", "<Pattern><Type/><Data>2:1,2</Data></Pattern>", 1, 0},
        FileCase{"DataFirst", "<X><Data>2:1,2</Data><Type>L</Type></X>", 1, 1},
        FileCase{"MissingData", "<Pattern><Type>K</Type></Pattern>", 0, 0},
        FileCase{"MissingType", "<Pattern><Data>2:1,2</Data></Pattern>", 0, 0},
        FileCase{"NestedType", "<Pattern><Inner><Type>K</Type></Inner><Data>2:1,2</Data></Pattern>", 0, 0},
        FileCase{"NotXml", "Type K Data 2:1,2", 0, 0}, FileCase{"EmptyFile", "", 0, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.title); });

TEST_F(PatternXml, MissingFileLeavesContent)
{
    _tagPatternContent content = Sentinel();
    EXPECT_EQ(ReadPatternFile(temp.File("none.pat"), content), 0);
    EXPECT_EQ(ReadPatternFile("", content), 0);
    EXPECT_TRUE(IsSentinel(content));
}

TEST_F(PatternXml, WrittenFileReadsBack)
{
    _tagPatternContent out;
    out.kind = 2;
    // The markup characters must come back unchanged, so the writer has to escape them.
    out.Data = "1:40.00,65.00,35.00,60.00 <&>";
    out.Name = "ignored";
    CString path = temp.File("w.pat");
    ASSERT_NE(WritePatternFile(path, out), 0);
    std::string text = ReadFile(path);
    // find gives npos, the largest value, for missing text, so this check alone would pass without
    // a Type; the next one then fails. A missing Data is caught by the read below.
    EXPECT_LT(text.find("<Pattern>"), text.find("<Type>K</Type>"));
    EXPECT_LT(text.find("<Type>K</Type>"), text.find("<Data>"));
    _tagPatternContent in;
    ASSERT_EQ(ReadPatternFile(path, in), 1);
    EXPECT_EQ(in.kind, 2);
    EXPECT_EQ(in.Data, out.Data);
    EXPECT_EQ(in.Name, "");
}

TEST_F(PatternXml, OtherKindsAreWrittenWithoutLetter)
{
    // These kinds come back as 0, so 3 and 7 do not survive a round trip. The same path is used in
    // each round, so the later writes go over an existing file.
    for (int kind : {0, 3, 7}) {
        _tagPatternContent out;
        out.kind = kind;
        out.Data = "0:";
        CString path = temp.File("o.pat");
        ASSERT_NE(WritePatternFile(path, out), 0);
        _tagPatternContent in;
        ASSERT_EQ(ReadPatternFile(path, in), 1);
        EXPECT_EQ(in.kind, 0) << kind;
    }
    _tagPatternContent any;
    EXPECT_EQ(WritePatternFile("", any), 0);
    EXPECT_EQ(WritePatternFile(nullptr, any), 0);
}

TEST_F(PatternXml, FileOfAnotherKindIsNotReadForAKindFolder)
{
    CString path = temp.File("k.pat");
    WriteFile(path, "<Pattern><Type>K</Type><Data>1:1,2,3,4</Data></Pattern>");
    _tagPatternContent content = Sentinel();
    // The file is well formed, yet asking for another kind gives 0 and must leave the record
    // alone, just as a missing file does.
    EXPECT_EQ(ReadPatternFileOfKind(path, PATTERN_KIND_LINE, content), 0);
    EXPECT_EQ(ReadPatternFileOfKind(path, PATTERN_KIND_SAKATA, content), 0);
    EXPECT_TRUE(IsSentinel(content));
    ASSERT_EQ(ReadPatternFileOfKind(path, PATTERN_KIND_K, content), 1);
    EXPECT_EQ(content.kind, PATTERN_KIND_K);
    EXPECT_EQ(content.Data, "1:1,2,3,4");

    WriteFile(path, "<Pattern><Type>S</Type><Data>1:1,2,3,4</Data></Pattern>");
    content = Sentinel();
    EXPECT_EQ(ReadPatternFileOfKind(path, PATTERN_KIND_K, content), 0);
    EXPECT_TRUE(IsSentinel(content));
}

// ---------------------------------------------------------------------------

namespace {

// Holds one complete pattern and several near misses for the lookup: a pattern without Desc, one
// with an empty Desc, a group nested in a group, and a group without a Name.
const char kPreset[] =
    "<Result><Type>K</Type><Patterns>"
    "<Group Name=\"Tops\">"
    "<Pattern Name=\"V\" ID=\"11\" Data=\"1:1,2,3,4\" Desc=\"Vee\"/>"
    "<Pattern Name=\"NoDesc\" ID=\"12\" Data=\"0:\"/>"
    "<Pattern Name=\"EmptyDesc\" ID=\"13\" Data=\"0:\" Desc=\"\"/>"
    "<Sub Name=\"Inner\"><Pattern Name=\"Deep\" ID=\"14\" Data=\"0:\" Desc=\"\"/></Sub>"
    "</Group>"
    "<Group><Pattern Name=\"Anon\" ID=\"15\" Data=\"0:\" Desc=\"\"/></Group>"
    "</Patterns></Result>";

struct GroupCase {
    const char* title;
    const char* xml;
    int kind;
    const char* group;
    const char* name;
    const char* id;  // null: not found
};
class GroupXmlRead : public PatternXml, public ::testing::WithParamInterface<GroupCase> {};

} // namespace

TEST_P(GroupXmlRead, FindsOnlyCompletePatternsOfTheKind)
{
    const GroupCase& c = GetParam();
    _tagPatNodeKey key;
    key.kind = c.kind;
    key.mode = PATTERN_MODE_SYSTEM;
    key.group = c.group;
    key.name = c.name;
    _tagPatternContent content = Sentinel();
    int found = ReadGroupXmlPattern(c.xml, key, content);
    ASSERT_EQ(found, c.id ? 1 : 0);
    if (!c.id) {
        EXPECT_TRUE(IsSentinel(content));
        return;
    }
    EXPECT_EQ(content.kind, c.kind);
    EXPECT_EQ(content.ID, c.id);
    EXPECT_EQ(content.Name, c.name);
}

// The search goes two levels down from Patterns, group then pattern, so neither Inner nor Deep is
// found. Element names do not count: G and P work as well as Group and Pattern, for the Name
// attributes are compared, with case. An empty Desc is accepted, an absent one makes the entry
// incomplete. Type must be present and match the key's kind.
INSTANTIATE_TEST_SUITE_P(
    Entries, GroupXmlRead,
    ::testing::Values(
        GroupCase{"Found", kPreset, PATTERN_KIND_K, "Tops", "V", "11"},
        GroupCase{"EmptyDescCounts", kPreset, PATTERN_KIND_K, "Tops", "EmptyDesc", "13"},
        GroupCase{"WithoutDesc", kPreset, PATTERN_KIND_K, "Tops", "NoDesc", nullptr},
        GroupCase{"OtherKind", kPreset, PATTERN_KIND_LINE, "Tops", "V", nullptr},
        GroupCase{"GroupCaseDiffers", kPreset, PATTERN_KIND_K, "tops", "V", nullptr},
        GroupCase{"NestedGroup", kPreset, PATTERN_KIND_K, "Inner", "Deep", nullptr},
        GroupCase{"PatternOfNestedGroup", kPreset, PATTERN_KIND_K, "Tops", "Deep", nullptr},
        GroupCase{"GroupWithoutName", kPreset, PATTERN_KIND_K, "Group", "Anon", nullptr},
        GroupCase{"MissingPattern", kPreset, PATTERN_KIND_K, "Tops", "W", nullptr},
        GroupCase{"MissingType",
                  "<Result><Patterns><G Name=\"Tops\"><Pattern Name=\"V\" ID=\"1\" Data=\"\" Desc=\"\"/></G>"
                  "</Patterns></Result>",
                  PATTERN_KIND_K, "Tops", "V", nullptr},
        GroupCase{"MissingPatterns", "<Result><Type>K</Type></Result>", PATTERN_KIND_K, "Tops", "V", nullptr},
        GroupCase{"AnyRootName",
                  "<Reply><Type>S</Type><Patterns><G Name=\"a\"><P Name=\"b\" ID=\"3\" Data=\"\" Desc=\"\"/></G>"
                  "</Patterns></Reply>",
                  PATTERN_KIND_SAKATA, "a", "b", "3"},
        GroupCase{"NotXml", "<Result>", PATTERN_KIND_K, "Tops", "V", nullptr},
        GroupCase{"Empty", "", PATTERN_KIND_K, "Tops", "V", nullptr}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.title); });

TEST_F(PatternXml, GroupPatternCarriesAllFourTexts)
{
    _tagPatNodeKey key;
    key.kind = PATTERN_KIND_K;
    key.group = "Tops";
    key.name = "V";
    _tagPatternContent content;
    ASSERT_EQ(ReadGroupXmlPattern(kPreset, key, content), 1);
    EXPECT_EQ(content.Data, "1:1,2,3,4");
    EXPECT_EQ(content.ID, "11");
    EXPECT_EQ(content.Name, "V");
    EXPECT_EQ(content.Desc, "Vee");
    // A null text is answered with 0, like the empty one in the table above.
    EXPECT_EQ(ReadGroupXmlPattern(nullptr, key, content), 0);
}
