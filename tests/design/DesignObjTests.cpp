// K-line and line design objects: the text form in both directions, the bar
// edits' index rules, and loading and saving through pattern files.
#include <gtest/gtest.h>

#include <afx.h>

#include <clocale>
#include <limits>
#include <cstdio>
#include <string>
#include <vector>

#include "KDesignObj.h"
#include "KSetting.h"
#include "LineDesignObj.h"
#include "LineSetting.h"
#include "PatternFile.h"
#include "TestSupport.h"
#include <XmlHelper.h>

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

_tagPatternContent Content(const char* data, int kind = 0)
{
    _tagPatternContent c;
    c.kind = kind;
    c.Data = data;
    return c;
}

std::string Format(CBasePatternDesignObj& obj)
{
    _tagPatternContent c;
    EXPECT_TRUE(obj.FormatData(c));
    return (LPCSTR)c.Data;
}

// "kind:open/high/low/close" per bar, joined by " ".
std::string Bars(const CKDesignObj& obj)
{
    std::string out;
    for (int i = 0; i < obj.GetBarCount(); ++i) {
        KData b = obj.GetBar(i);
        char text[128];
        std::snprintf(text, sizeof(text), "%s%d:%g/%g/%g/%g", i ? " " : "", b.kind, b.open, b.high, b.low, b.close);
        out += text;
    }
    return out;
}

std::string Points(const CLineDesignObj& obj)
{
    std::string out;
    for (int i = 0; i < obj.GetPointCount(); ++i) {
        char text[32];
        std::snprintf(text, sizeof(text), "%s%g", i ? "," : "", obj.GetPoint(i));
        out += text;
    }
    return out;
}

CKDesignObj* ThreePresets(CKDesignObj& obj)
{
    int at = -1;
    obj.InsertBar(1, -1, &at);
    obj.InsertBar(2, -1, &at);
    obj.InsertBar(3, -1, &at);
    return &obj;
}

const char kThreePresetText[] =
    "3:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00,50.00,65.00,35.00,50.00";

} // namespace

// ---------------------------------------------------------------------------
// Text form

TEST(KTextForm, PresetBarsAndEmptyDesign)
{
    CKDesignObj obj;
    EXPECT_EQ(Format(obj), "0:");
    _tagPatternContent c;
    ThreePresets(obj)->FormatData(c);
    EXPECT_EQ(c.Data, kThreePresetText);
    EXPECT_EQ(c.kind, 2);
}

TEST(KTextForm, RoundTripRecomputesKinds)
{
    CKDesignObj obj;
    // Stored kinds that disagree with the prices, values off the grid and
    // with more decimals than the form keeps.
    obj.PutBar(0, 3, 10.0, 20.0, 5.0, 12.5);
    obj.PutBar(1, 1, 70.25, 90.0, 60.0, 61.006);
    obj.PutBar(2, 0, 33.0, 34.0, 32.0, 33.0);
    obj.PutBar(3, 2, -1.0, 250.0, -7.5, 0.0);
    std::string text = Format(obj);
    EXPECT_EQ(text, "4:10.00,20.00,5.00,12.50,70.25,90.00,60.00,61.01,33.00,34.00,32.00,33.00,"
                    "-1.00,250.00,-7.50,0.00");

    CKDesignObj back;
    ASSERT_TRUE(back.ParseData(Content(text.c_str())));
    EXPECT_EQ(Bars(back), "1:10/20/5/12.5 2:70.25/90/60/61.01 3:33/34/32/33 1:-1/250/-7.5/0");
    EXPECT_EQ(Format(back), text);
}

TEST(KTextForm, ParseExamples)
{
    struct Case {
        const char* text;
        const char* bars;
    } cases[] = {
        {kThreePresetText, "1:40/65/35/60 2:60/65/35/40 3:50/65/35/50"},
        // A group with an empty field is skipped yet counts as one of the three.
        {"3:40,65,35,60,,65,35,40,50,65,35,50", "1:40/65/35/60 3:50/65/35/50"},
        // The head counts fewer groups than the text holds.
        {"1:40,65,35,60,60,65,35,40", "1:40/65/35/60"},
        // The text holds fewer groups than the head counts; a group cut short
        // has empty fields.
        {"5:40,65,35,60,1,2", "1:40/65/35/60"},
        {"0:", ""},
        {"0:1,2,3,4", ""},
        // Values are not checked against the range or each other.
        {"1:50,10,90,50", "3:50/10/90/50"},
        {" 2 :1e1, +2 ,3.5,-4", "2:10/2/3.5/-4"},
    };
    for (const Case& c : cases) {
        CKDesignObj obj;
        EXPECT_TRUE(obj.ParseData(Content(c.text))) << c.text;
        EXPECT_EQ(Bars(obj), c.bars) << c.text;
    }
}

TEST(KTextForm, NotATextFormIsRefusedAndKeepsTheDesign)
{
    const char* texts[] = {
        "",                           // nothing
        "3",                          // no head separator
        "40,65,35,60",                // no head
        "x:40,65,35,60",              // head not a number
        "-1:40,65,35,60",             // negative count
        "1.5:40,65,35,60",            // count not whole
        "99999999999:40,65,35,60",    // count out of range
        "1:40,abc,35,60",             // value not a number
        "1:40,65x,35,60",             // trailing garbage
        "1:40,6 5,35,60",             // two numbers in one field
        "1:40,+-65,35,60",            // two signs
        "1:40,65,35,60.5.5",          // two points
    };
    for (const char* text : texts) {
        CKDesignObj obj;
        ThreePresets(obj);
        EXPECT_FALSE(obj.ParseData(Content(text))) << text;
        EXPECT_EQ(obj.GetBarCount(), 3) << text;
        EXPECT_EQ(Format(obj), kThreePresetText) << text;
    }
}

TEST(KTextForm, NonFiniteValuesAreRefused)
{
    for (const char* text : {"1:inf,65,35,60", "1:40,nan,35,60", "1:40,65,1e999,60", "1:40,65,35,-INF"}) {
        CKDesignObj obj;
        EXPECT_FALSE(obj.ParseData(Content(text))) << text;
    }
}

TEST(KTextForm, MoreBarsThanTheMaximumComeBackWhole)
{
    // Twelve bars, as a chart import leaves them in a ten-column design.
    CKDesignObj imported;
    for (int i = 0; i < 12; ++i)
        imported.PutBar(i, 1, i, i + 3, i - 1, i + 2);
    ASSERT_EQ(imported.GetMaxBarCount(), 10);
    std::string text = Format(imported);
    EXPECT_EQ(text.substr(0, 3), "12:");

    CKDesignObj back;
    CKSetting setting;
    back.InitFromSetting(&setting);
    ASSERT_TRUE(back.ParseData(Content(text.c_str())));
    EXPECT_EQ(back.GetBarCount(), 12);
    EXPECT_EQ(Bars(back), Bars(imported));
    EXPECT_EQ(back.GetMaxBarCount(), 10);
}

TEST(LineTextForm, UnsetAndRoundTrip)
{
    CLineDesignObj obj;
    std::string unset = "20:";
    for (int i = 0; i < 20; ++i)
        unset += i ? ",-1.00" : "-1.00";
    EXPECT_EQ(Format(obj), unset);

    obj.SetPoint(0, 12.5);
    obj.SetPoint(7, 100.0);
    obj.SetPoint(19, 0.004);
    _tagPatternContent c;
    ASSERT_TRUE(obj.FormatData(c));
    EXPECT_EQ(c.kind, 1);
    CLineDesignObj back;
    ASSERT_TRUE(back.ParseData(c));
    EXPECT_EQ(Points(back), "12.5,-1,-1,-1,-1,-1,-1,100,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,0");
}

TEST(LineTextForm, ShorterAndLongerTexts)
{
    struct Case {
        const char* text;
        int points;  // the design's size before parsing
        const char* result;
    } cases[] = {
        // Shorter: the rest keep their values; an empty field keeps its point.
        {"5:1,2,3", 5, "1,2,3,-1,-1"},
        {"3:,,7", 5, "-1,-1,7,-1,-1"},
        {"3:1,2,", 5, "1,2,-1,-1,-1"},
        // The head's count is not a limit while it is below the point count.
        {"2:1,2,3,4,5,6", 5, "1,2,3,4,5"},
        // Longer than the design and counted by the head: the design grows.
        {"7:1,2,3,4,5,6,7", 5, "1,2,3,4,5,6,7"},
        {"7:1,2,3,4,5,,7", 5, "1,2,3,4,5,-1,7"},
        // The head claims more than the text holds: only what is there.
        {"1000000:1,2,3,4,5,6", 5, "1,2,3,4,5,6"},
        // Past both the head's count and the point count: ignored.
        {"6:1,2,3,4,5,6,7,8", 5, "1,2,3,4,5,6"},
        {"0:", 5, "-1,-1,-1,-1,-1"},
    };
    for (const Case& c : cases) {
        CLineSetting setting;
        setting.SetColumns(c.points);
        CLineDesignObj obj;
        obj.InitFromSetting(&setting);
        EXPECT_TRUE(obj.ParseData(Content(c.text))) << c.text;
        EXPECT_EQ(Points(obj), c.result) << c.text;
    }
}

TEST(LineTextForm, ImportedDesignLongerThanItsSettingComesBackWhole)
{
    CLineDesignObj imported;
    for (int i = 0; i < 40; ++i)
        imported.SetPoint(i, i * 2.5);
    _tagPatternContent c;
    ASSERT_TRUE(imported.FormatData(c));

    CLineSetting setting;  // 20 columns, as a reopened design gets
    CLineDesignObj back;
    back.InitFromSetting(&setting);
    ASSERT_TRUE(back.ParseData(c));
    EXPECT_EQ(back.GetPointCount(), 40);
    EXPECT_EQ(Points(back), Points(imported));
}

TEST(LineTextForm, NotATextFormIsRefusedAndKeepsTheDesign)
{
    for (const char* text : {"", "1,2,3", "a:1,2", "-3:1,2", "3:1,two,3", "3:1,2,nan", "3:1,inf"}) {
        CLineDesignObj obj;
        obj.SetPoint(0, 42.0);
        EXPECT_FALSE(obj.ParseData(Content(text))) << text;
        EXPECT_EQ(obj.GetPoint(0), 42.0) << text;
        EXPECT_EQ(obj.GetPointCount(), 20) << text;
    }
}

TEST(LineDesign, PointsOutsideAndGrowth)
{
    CLineDesignObj obj;
    EXPECT_EQ(obj.GetPoint(-1), -1.0);
    EXPECT_EQ(obj.GetPoint(20), -1.0);
    obj.SetPoint(-1, 5.0);
    EXPECT_EQ(obj.GetPointCount(), 20);
    obj.SetPoint(24, 5.0);
    EXPECT_EQ(obj.GetPointCount(), 25);
    EXPECT_EQ(obj.GetPoint(22), -1.0);
    EXPECT_EQ(obj.GetPoint(24), 5.0);
}

TEST(LineDesign, SettingSizesAndCountsValidPoints)
{
    CLineSetting setting;
    setting.SetColumns(8);
    CLineDesignObj obj;
    obj.SetPoint(30, 1.0);
    obj.InitFromSetting(&setting);
    EXPECT_EQ(Points(obj), "-1,-1,-1,-1,-1,-1,-1,-1");
    obj.SetPoint(1, 0.0);
    obj.SetPoint(2, -1.0005);  // within 0.001 of the default: not set
    obj.SetPoint(3, -1.01);
    EXPECT_EQ(obj.GetValidPointCount(&setting), 2);
    CKSetting k;
    EXPECT_EQ(obj.GetValidPointCount(&k), -1);
    EXPECT_EQ(obj.GetValidPointCount(nullptr), -1);
    // A setting of the other kind changes nothing.
    obj.InitFromSetting(&k);
    EXPECT_EQ(obj.GetPointCount(), 8);
    EXPECT_EQ(obj.GetPoint(1), 0.0);
}

TEST(KDesign, SettingEmptiesAndSetsTheMaximum)
{
    CKDesignObj obj;
    ThreePresets(obj);
    CLineSetting line;
    obj.InitFromSetting(&line);
    EXPECT_EQ(obj.GetBarCount(), 3);
    CKSetting k;
    k.SetColumns(4);
    obj.InitFromSetting(&k);
    EXPECT_EQ(obj.GetBarCount(), 0);
    EXPECT_EQ(obj.GetMaxBarCount(), 4);
    ThreePresets(obj);
    EXPECT_EQ(obj.GetValidPointCount(nullptr), 3);
}

// ---------------------------------------------------------------------------
// Index rules of the bar edits

namespace {

// Bars named by their open price: 0, 1, 2, ... in order.
void Numbered(CKDesignObj& obj, int count)
{
    for (int i = 0; i < count; ++i)
        obj.PutBar(i, 1, i, i + 1, i - 1, i + 0.5);
}

std::string Order(const CKDesignObj& obj)
{
    std::string out;
    for (int i = 0; i < obj.GetBarCount(); ++i)
        out += (char)('0' + (int)obj.GetBar(i).open);
    return out;
}

struct IndexCase {
    const char* op;  // "insert", "delete" or "move"
    int count;
    int arg;      // after (insert), dest (move)
    int index;    // *index before (delete, move); initial *newIndex (insert)
    BOOL result;
    int indexAfter;
    const char* order;  // "+" marks an inserted bar
};

class BarIndexRules : public ::testing::TestWithParam<IndexCase> {};

} // namespace

TEST_P(BarIndexRules, Apply)
{
    const IndexCase& c = GetParam();
    CKDesignObj obj;
    Numbered(obj, c.count);
    int index = c.index;
    BOOL result = FALSE;
    if (std::string(c.op) == "insert")
        result = obj.InsertBar(2, c.arg, &index);
    else if (std::string(c.op) == "delete")
        result = obj.DeleteBar(&index);
    else
        result = obj.MoveBar(c.arg, &index);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(index, c.indexAfter);
    // The inserted falling bar opens at 60.
    std::string order = Order(obj);
    for (char& ch : order)
        if (ch == '0' + 60)
            ch = '+';
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(Table, BarIndexRules, ::testing::Values(
    // Insert: -1 appends, 0..count-1 inserts after, anything else refused.
    IndexCase{"insert", 0, -1, 7, TRUE, 0, "+"},
    IndexCase{"insert", 3, -1, 7, TRUE, 3, "012+"},
    IndexCase{"insert", 3, 0, 7, TRUE, 1, "0+12"},
    IndexCase{"insert", 3, 2, 7, TRUE, 3, "012+"},
    IndexCase{"insert", 3, 3, 7, FALSE, 7, "012"},
    IndexCase{"insert", 3, -2, 7, FALSE, 7, "012"},
    IndexCase{"insert", 0, 0, 7, FALSE, 7, ""},
    // Delete: the next bar keeps the index, the last gives the previous one.
    IndexCase{"delete", 1, 0, 0, TRUE, -1, ""},
    IndexCase{"delete", 3, 0, 2, TRUE, 1, "01"},
    IndexCase{"delete", 3, 0, 0, TRUE, 0, "12"},
    IndexCase{"delete", 3, 0, 1, TRUE, 1, "02"},
    IndexCase{"delete", 3, 0, 3, FALSE, -1, "012"},
    IndexCase{"delete", 3, 0, -1, FALSE, -1, "012"},
    IndexCase{"delete", 0, 0, 0, FALSE, -1, ""},
    // Move: behind the bar that stood at dest.
    IndexCase{"move", 5, 0, 3, TRUE, 1, "03124"},
    IndexCase{"move", 5, 3, 0, TRUE, 3, "12304"},
    IndexCase{"move", 5, -1, 3, TRUE, 0, "30124"},
    IndexCase{"move", 5, 4, 0, TRUE, 4, "12340"},
    IndexCase{"move", 5, 2, 2, TRUE, 2, "01234"},
    IndexCase{"move", 5, 1, 2, TRUE, 2, "01234"},
    IndexCase{"move", 5, 2, 1, TRUE, 2, "02134"},
    IndexCase{"move", 5, 5, 1, FALSE, 1, "01234"},
    IndexCase{"move", 5, -2, 1, FALSE, 1, "01234"},
    IndexCase{"move", 5, 0, 5, FALSE, 5, "01234"},
    IndexCase{"move", 5, 0, -1, FALSE, -1, "01234"}));

TEST(KDesign, GetSetPutOutsideTheDesign)
{
    CKDesignObj obj;
    Numbered(obj, 2);
    KData zero = obj.GetBar(2);
    EXPECT_EQ(zero.kind, 0);
    EXPECT_EQ(zero.open, 0.0);
    EXPECT_EQ(zero.close, 0.0);
    EXPECT_EQ(obj.GetBar(-1).high, 0.0);
    EXPECT_FALSE(obj.SetBar(2, 1, 1, 2, 0, 1));
    EXPECT_FALSE(obj.SetBar(-1, 1, 1, 2, 0, 1));
    EXPECT_TRUE(obj.SetBar(1, 3, 9, 9, 9, 9));
    EXPECT_EQ(obj.GetBar(1).kind, 3);
    obj.PutBar(-1, 1, 1, 2, 0, 1);
    EXPECT_EQ(obj.GetBarCount(), 2);
    // Growing fills the gap with unset bars.
    obj.PutBar(4, 2, 8, 9, 7, 7.5);
    EXPECT_EQ(obj.GetBarCount(), 5);
    KData gap = obj.GetBar(3);
    EXPECT_EQ(gap.kind, 0);
    EXPECT_EQ(gap.open, -1.0);
    EXPECT_EQ(gap.low, -1.0);
    // An unknown kind inserts an unset bar of kind 0.
    int at = -1;
    ASSERT_TRUE(obj.InsertBar(9, -1, &at));
    EXPECT_EQ(obj.GetBar(at).kind, 0);
    EXPECT_EQ(obj.GetBar(at).high, -1.0);
}

// ---------------------------------------------------------------------------
// Locale independence

namespace {

// A comma-decimal locale for the C runtime and the thread while it lives.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* before = std::setlocale(LC_ALL, nullptr);
        m_crt = before ? before : "C";
        m_lcid = ::GetThreadLocale();
        std::setlocale(LC_ALL, "German_Germany.1252");
        ::SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_crt.c_str());
        ::SetThreadLocale(m_lcid);
    }
    // Whether the runtime really writes a comma now.
    static bool Active()
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

private:
    std::string m_crt;
    LCID m_lcid;
};

} // namespace

TEST(TextFormLocale, CommaDecimalLocaleWritesAndReadsPoints)
{
    CommaLocale locale;
    ASSERT_TRUE(CommaLocale::Active());

    CKDesignObj k;
    ThreePresets(k);
    k.PutBar(3, 1, 10.5, 20.25, 5.75, 12.126);
    std::string text = Format(k);
    EXPECT_EQ(text, std::string(kThreePresetText).replace(0, 1, "4") + ",10.50,20.25,5.75,12.13");
    CKDesignObj kBack;
    ASSERT_TRUE(kBack.ParseData(Content(text.c_str())));
    EXPECT_EQ(kBack.GetBar(3).high, 20.25);
    EXPECT_EQ(kBack.GetBar(3).close, 12.13);

    CLineDesignObj line;
    line.SetPoint(1, 33.5);
    _tagPatternContent c;
    ASSERT_TRUE(line.FormatData(c));
    EXPECT_EQ(std::string(c.Data).substr(0, 15), "20:-1.00,33.50,");
    CLineDesignObj lineBack;
    ASSERT_TRUE(lineBack.ParseData(c));
    EXPECT_EQ(lineBack.GetPoint(1), 33.5);
    // A comma is the field separator, never a decimal point.
    ASSERT_TRUE(lineBack.ParseData(Content("2:1,5")));
    EXPECT_EQ(lineBack.GetPoint(0), 1.0);
    EXPECT_EQ(lineBack.GetPoint(1), 5.0);
}

// ---------------------------------------------------------------------------
// Files and group XML entries

namespace {

class DesignFiles : public ::testing::Test {
protected:
    TempFolder temp;
};

const char kGroupXml[] =
    "<Result><Type>K</Type><Patterns>"
    "<Group Name=\"Tops\">"
    "<Pattern Name=\"V\" ID=\"7\" Desc=\"d\" Data=\"2:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00\"/>"
    "<Pattern Name=\"Bad\" ID=\"8\" Desc=\"d\" Data=\"2:40,sixty\"/>"
    "</Group></Patterns></Result>";

} // namespace

TEST_F(DesignFiles, SaveAndLoadBack)
{
    CString path = temp.File("p.pat");
    CKDesignObj k;
    ThreePresets(k);
    ASSERT_TRUE(k.SaveToFile(path));
    CKDesignObj back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(Format(back), kThreePresetText);

    // The kind of the file is what the design object wrote.
    _tagPatternContent read;
    CXmlHelperMgr::Initialize();
    ASSERT_TRUE(ReadPatternFile(path, read));
    CXmlHelperMgr::Uninitialize();
    EXPECT_EQ(read.kind, 2);

    CLineDesignObj line;
    line.SetPoint(3, 77.0);
    CString linePath = temp.File("l.pat");
    ASSERT_TRUE(line.SaveToFile(linePath));
    CLineDesignObj lineBack;
    ASSERT_TRUE(lineBack.LoadFromFile(linePath));
    EXPECT_EQ(lineBack.GetPoint(3), 77.0);
}

TEST_F(DesignFiles, UnreadableOrMalformedFileKeepsTheDesign)
{
    CKDesignObj k;
    ThreePresets(k);
    EXPECT_FALSE(k.LoadFromFile(temp.File("missing.pat")));
    CString bad = temp.File("bad.pat");
    WriteFile(bad, "<Pattern><Type>K</Type><Data>3:40,x,35,60</Data></Pattern>");
    EXPECT_FALSE(k.LoadFromFile(bad));
    EXPECT_EQ(Format(k), kThreePresetText);
    EXPECT_FALSE(k.SaveToFile(""));
}

TEST_F(DesignFiles, NonFiniteValuesAreNotWritten)
{
    CKDesignObj k;
    k.PutBar(0, 1, 1.0, std::numeric_limits<double>::infinity(), 0.0, 2.0);
    _tagPatternContent c;
    EXPECT_FALSE(k.FormatData(c));
    CString path = temp.File("inf.pat");
    EXPECT_FALSE(k.SaveToFile(path));
    EXPECT_EQ(::GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
}

TEST(DesignXmlEntry, FoundMissingAndMalformed)
{
    _tagPatNodeKey key;
    key.kind = 2;
    key.mode = 1;
    key.group = "Tops";
    key.name = "V";
    CKDesignObj k;
    ASSERT_TRUE(k.LoadFromXmlEntry(key, kGroupXml));
    EXPECT_EQ(Bars(k), "1:40/65/35/60 2:60/65/35/40");

    ThreePresets(k);
    key.name = "Bad";
    EXPECT_FALSE(k.LoadFromXmlEntry(key, kGroupXml));
    key.name = "Nobody";
    EXPECT_FALSE(k.LoadFromXmlEntry(key, kGroupXml));
    key.name = "";
    EXPECT_FALSE(k.LoadFromXmlEntry(key, kGroupXml));
    key.name = "V";
    key.group = "";
    EXPECT_FALSE(k.LoadFromXmlEntry(key, kGroupXml));
    EXPECT_EQ(k.GetBarCount(), 5);
}
