/*
 * Checks CXmlHelperMgr and the CXmlTreeNode trees it fills: loading from strings and files, child
 * and attribute lookup, saving, copying and loading on a second thread. The XmlTree fixture
 * brackets its tests with Initialize and Uninitialize, while the thread test at the end runs
 * outside the fixture and makes neither call itself. A test usually loads a literal into a root
 * node and walks down from it with pointers that belong to that root. The save test goes the other
 * way, building a tree by hand, writing it to a temporary folder and comparing what Load brings
 * back.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "TestSupport.h"

#include <string>

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class XmlTree : public ::testing::Test {
protected:
    void SetUp() override { CXmlHelperMgr::Initialize(); }
    void TearDown() override { CXmlHelperMgr::Uninitialize(); }
};

} // namespace

TEST_F(XmlTree, LoadsElementsAttributesAndTexts)
{
    CXmlTreeNode root;
    ASSERT_TRUE(CXmlHelperMgr::LoadString(
        "<Result><Type> K </Type><Patterns Name=\"P\"><G Name=\"a&amp;b\"><Pattern Name=\"x\" ID=\"7\"/></G>"
        "</Patterns></Result>",
        root));
    EXPECT_EQ(root.GetNodeName(), "Result");
    // The position is input and output at once. The search begins after the given index, so -1
    // takes in the first child, and a hit stores its own index: Type is found at 0, and the next
    // lookup goes on from there to Patterns at 1.
    int pos = -1;
    CXmlTreeNode* type = root.GetChildNode("Type", pos, 1);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(type->GetText(), "K");
    CXmlTreeNode* patterns = root.GetChildNode("Patterns", pos, 1);
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(pos, 1);
    // A failed attribute lookup must leave the output string alone, so that a caller can put a
    // default there beforehand.
    CString name = "untouched";
    EXPECT_FALSE(patterns->GetAttribute("Missing", name));
    EXPECT_EQ(name, "untouched");
    EXPECT_TRUE(patterns->GetAttribute("Name", name));
    EXPECT_EQ(name, "P");
    int gpos = -1;
    // This overload matches a child by an attribute's value instead of its tag, and compares the
    // decoded value: the escaped ampersand in the source is found as a plain one.
    CXmlTreeNode* group = patterns->GetChildNode("Name", "a&b", gpos, 1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildNodeSize(), 1);
    EXPECT_EQ(group->GetChildNode(0)->GetNodeName(), "Pattern");
    // Indexes one past the last child and below zero give null, so a caller may probe without
    // checking the count.
    EXPECT_EQ(group->GetChildNode(1), nullptr);
    EXPECT_EQ(group->GetChildNode(-1), nullptr);
}

TEST_F(XmlTree, PositionRulesOfTheLookupByTag)
{
    CXmlTreeNode root;
    ASSERT_TRUE(CXmlHelperMgr::LoadString("<R><A/><B/><A/></R>", root));
    // The children are A at 0, B at 1 and A at 2. From 0 the next A is at 2; from 2 there is none
    // unless the flag is 1, which makes the search wrap to the front and find 0. B from 1 with the
    // flag comes round to itself. Tags are compared with case, so a finds nothing.
    struct Case {
        const char* tag;
        int start;
        int flag;
        int found; // -1: none
    } cases[] = {
        {"A", -1, 0, 0}, {"A", 0, 0, 2}, {"A", 2, 0, -1}, {"A", 2, 1, 0},
        {"B", 1, 0, -1}, {"B", 1, 1, 1}, {"C", -1, 1, -1}, {"a", -1, 1, -1},
    };
    for (const Case& c : cases) {
        int pos = c.start;
        CXmlTreeNode* n = root.GetChildNode(c.tag, pos, c.flag);
        if (c.found < 0) {
            EXPECT_EQ(n, nullptr) << c.tag << " from " << c.start;
            // A miss leaves the position as the caller passed it.
            EXPECT_EQ(pos, c.start);
        } else {
            EXPECT_EQ(n, root.GetChildNode(c.found)) << c.tag << " from " << c.start;
            EXPECT_EQ(pos, c.found);
        }
    }
}

TEST_F(XmlTree, RejectsBrokenDocumentsAndLeavesTheNode)
{
    const char* bad[] = {"", "not xml", "<a><b></a>", "<a/><b/>"};
    for (const char* text : bad) {
        // The node gets a name first, so a failed load that had already cleared or partly filled
        // it would show.
        CXmlTreeNode root("kept");
        EXPECT_FALSE(CXmlHelperMgr::LoadString(text, root)) << text;
        EXPECT_EQ(root.GetNodeName(), "kept");
    }
    CXmlTreeNode root;
    EXPECT_FALSE(CXmlHelperMgr::LoadString(nullptr, root));
}

TEST_F(XmlTree, NeverFollowsExternalEntities)
{
    TempFolder dir;
    WriteFile(dir.File("secret.txt"), "SECRET");
    CString doc;
    doc.Format("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///%s\">]><r>&e;</r>", (LPCSTR)dir.File("secret.txt"));
    // The path stands in a URI, which takes forward slashes; the rest of the document holds no
    // backslash that this could change.
    doc.Replace('\\', '/');
    CXmlTreeNode root;
    // Refusing the document and loading it without the file's content both pass; the test fails
    // only if that content reaches the text.
    if (CXmlHelperMgr::LoadString(doc, root)) {
        EXPECT_EQ(root.GetText().Find("SECRET"), -1);
    }
}

TEST_F(XmlTree, RefusesDocumentsNestedTooDeep)
{
    // Both texts are well formed, so depth alone decides. The first goes five levels past the
    // limit; the second, at 50 levels, loads into the same node that the refused load was given.
    std::string deep, ok;
    for (int i = 0; i < CXmlHelperMgr::MAX_DEPTH + 5; ++i)
        deep += "<a>";
    for (int i = 0; i < CXmlHelperMgr::MAX_DEPTH + 5; ++i)
        deep += "</a>";
    CXmlTreeNode root;
    EXPECT_FALSE(CXmlHelperMgr::LoadString(deep.c_str(), root));
    for (int i = 0; i < 50; ++i)
        ok += "<a>";
    for (int i = 0; i < 50; ++i)
        ok += "</a>";
    EXPECT_TRUE(CXmlHelperMgr::LoadString(ok.c_str(), root));
}

TEST_F(XmlTree, SavesAndLoadsBackWithEscapesAndNonAsciiText)
{
    TempFolder dir;
    CXmlTreeNode root("Pattern");
    root.AddChildNode("Type")->SetText("K");
    CXmlTreeNode* data = root.AddChildNode("Data");
    // The text and the attribute hold characters that mean something in markup, so they come back
    // equal only if saving escapes them and loading decodes them again.
    data->SetText("3:1,2 <&> \"q\"");
    data->SetAttribute("Note", "a\"b<c>&");
    CString name((LPCWSTR)L"\x5F62\x6001"); // two CJK characters where the code page has them
    root.AddChildNode("Name")->SetText(name);
    // An empty tag adds no child, which is why three children are expected after loading.
    EXPECT_EQ(root.AddChildNode(""), nullptr);
    CString path = dir.File("x.pat");
    ASSERT_TRUE(CXmlHelperMgr::Save(path, root));
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(ReadFile(path).rfind("<?xml", 0), 0u);

    CXmlTreeNode back;
    ASSERT_TRUE(CXmlHelperMgr::Load(path, back));
    EXPECT_EQ(back.GetNodeName(), "Pattern");
    ASSERT_EQ(back.GetChildNodeSize(), 3);
    EXPECT_EQ(back.GetChildNode(0)->GetText(), "K");
    EXPECT_EQ(back.GetChildNode(1)->GetText(), "3:1,2 <&> \"q\"");
    CString note;
    EXPECT_TRUE(back.GetChildNode(1)->GetAttribute("Note", note));
    EXPECT_EQ(note, "a\"b<c>&");
    EXPECT_EQ(back.GetChildNode(2)->GetText(), name);
}

TEST_F(XmlTree, TextsHandedOverAsStringsKeepEveryCharacterOfTheCodePage)
{
    // Names, attributes and texts short and long, in the thread's code page
    // (double-byte under code page 936), as the service's replies carry them.
    const CString cjk((LPCWSTR)L"\x5F62\x6001\x4E0A\x8BC1");
    CString longText;
    // Every third piece is the run of four characters and the others are a single x, giving 1000
    // runs and 2000 x. Under code page 936 that makes 10,000 bytes, with double-byte and
    // single-byte characters mixed throughout.
    for (int i = 0; i < 3000; ++i)
        longText += (i % 3) ? CString("x") : cjk;
    const CString xml = "<Result Name=\"" + cjk + "\"><Matches><Match><SymbolID>" + cjk +
                        "</SymbolID><Note>" + longText + "</Note></Match></Matches><Long A=\"" + longText +
                        "\"/></Result>";
    CXmlTreeNode root;
    ASSERT_TRUE(CXmlHelperMgr::LoadString(xml, root));
    CString value;
    EXPECT_TRUE(root.GetAttribute("Name", value));
    EXPECT_EQ(value, cjk);
    ASSERT_EQ(root.GetChildNodeSize(), 2);
    const CXmlTreeNode* match = root.GetChildNode(0)->GetChildNode(0);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetNodeName(), "Match");
    EXPECT_EQ(match->GetChildNode(0)->GetText(), cjk);
    EXPECT_EQ(match->GetChildNode(1)->GetText(), longText);
    EXPECT_TRUE(root.GetChildNode(1)->GetAttribute("A", value));
    EXPECT_EQ(value, longText);
}

TEST_F(XmlTree, SaveFailsForAnEmptyPathOrAnUnnamedRoot)
{
    TempFolder dir;
    CXmlTreeNode root("R");
    EXPECT_FALSE(CXmlHelperMgr::Save("", root));
    EXPECT_FALSE(CXmlHelperMgr::Save(nullptr, root));
    // A node made without a name has no tag to write, so saving fails even though the path is
    // usable.
    CXmlTreeNode unnamed;
    EXPECT_FALSE(CXmlHelperMgr::Save(dir.File("u.xml"), unnamed));
    CXmlTreeNode missing;
    EXPECT_FALSE(CXmlHelperMgr::Load(dir.File("none.xml"), missing));
}

TEST_F(XmlTree, CopiesAreDeep)
{
    CXmlTreeNode a("A");
    a.AddChildNode("B")->SetText("1");
    CXmlTreeNode b(a);
    // The change comes after the copy: if the two trees shared their children, the node under a
    // would read 2 as well.
    b.GetChildNode(0)->SetText("2");
    EXPECT_EQ(a.GetChildNode(0)->GetText(), "1");
    EXPECT_EQ(b.GetChildNode(0)->GetText(), "2");
}

namespace {
// Runs on a fresh thread that has not initialized COM. It writes 1 through the pointer if the text
// loaded and reads b, otherwise 0; the text is looked at only after a successful load.
DWORD WINAPI LoadOnThread(LPVOID p)
{
    CXmlTreeNode root;
    *(int*)p = CXmlHelperMgr::LoadString("<a>b</a>", root) && root.GetText() == "b";
    return 0;
}
} // namespace

TEST(XmlThread, LoadsOnAThreadWithoutCom)
{
    // The value -1 means the thread wrote nothing, which sets it apart from the 0 of a failed
    // load.
    int result = -1;
    HANDLE t = ::CreateThread(nullptr, 0, LoadOnThread, &result, 0, nullptr);
    ::WaitForSingleObject(t, 10000);
    ::CloseHandle(t);
    EXPECT_EQ(result, 1);
}
