/*
 * Checks a tree node that keeps its children in two structures at once: a name list in the order
 * of adding and a map ordered by name without regard to case. A table of add, remove and rename
 * steps runs against one root, and both views are compared after each step and at the end. Single
 * tests then cover which node pointer survives, who owns a refused node, paths, deep copies and
 * creation by runtime class. The last part checks which names may serve as pattern file names.
 */
#include <gtest/gtest.h>

#include "BasePatNode.h"
#include "LibraryTestSupport.h"
#include "PatNodeKey.h"

#include <string>
#include <vector>

using namespace library_tests;

namespace {

// Sets name, level and parent before the node is attached, so AddChild receives a finished node.
// The parent link alone does not put it in the parent's list. Once attached, its deletion is left
// to the tree; a node that stays unattached must be deleted by the caller.
CBasePatNode* NewNode(LPCSTR name, int level = PATNODE_GROUP_FOLDER, CBasePatNode* parent = nullptr)
{
    CBasePatNode* node = new CBasePatNode;
    node->SetName(name);
    node->SetLevel(level);
    node->SetParent(parent);
    return node;
}

void Add(CBasePatNode& parent, LPCSTR name)
{
    parent.AddChild(name, NewNode(name, PATNODE_GROUP_FOLDER, &parent));
}

// One operation on a node and the result it must give.
struct Step {
    const char* op;  // "add", "remove", "rename"
    const char* a;
    // Needed for rename alone; add and remove leave it null, which is why the table writes 0
    // before a remove's result.
    const char* b;
    int result;      // for remove and rename
};

struct CaseRule {
    const char* title;
    std::vector<Step> steps;
    const char* names;  // name list afterwards
    const char* keys;   // map keys afterwards
};

class TreeCaseRules : public ::testing::TestWithParam<CaseRule> {};

} // namespace

TEST_P(TreeCaseRules, KeepNameListAndMapInStep)
{
    const CaseRule& rule = GetParam();
    CBasePatNode root;
    root.SetName("K");
    for (const Step& s : rule.steps) {
        std::string op = s.op;
        if (op == "add") {
            Add(root, s.a);
        } else if (op == "remove") {
            EXPECT_EQ(root.RemoveChild(s.a), s.result) << "remove " << s.a;
        } else {
            EXPECT_EQ(root.RenameChild(s.a, s.b), s.result) << "rename " << s.a << " " << s.b;
        }
        ASSERT_TRUE(InStep(&root)) << JoinNames(&root) << " / " << JoinKeys(&root);
    }
    // Names follow the order of adding, keys the alphabet without case. After A, B, C and a rename
    // of A to b, the old A and B are gone and b is appended, so names give C,b and keys b,C.
    EXPECT_EQ(JoinNames(&root), rule.names);
    EXPECT_EQ(JoinKeys(&root), rule.keys);
}

// Replacing Tops by TOPS moves the entry to the end of the name list in the new spelling, yet the
// map keeps its key Tops; a rename changes both. Refused operations, such as an empty or unchanged
// new name, must give 0 and leave both views alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, TreeCaseRules,
    ::testing::Values(
        CaseRule{"AddWithOtherCaseReplaces", {{"add", "Tops"}, {"add", "Bottoms"}, {"add", "TOPS"}},
                 "Bottoms,TOPS", "Bottoms,Tops"},
        CaseRule{"CaseOnlyRenameMovesEntryToEnd", {{"add", "Tops"}, {"add", "Flags"}, {"rename", "Tops", "TOPS", 1}},
                 "Flags,TOPS", "Flags,TOPS"},
        CaseRule{"RenameByOtherCaseLeavesNoStaleEntry",
                 {{"add", "Tops"}, {"add", "Flags"}, {"rename", "TOPS", "Heads", 1}}, "Flags,Heads", "Flags,Heads"},
        CaseRule{"RenameOntoAnotherChildDestroysIt",
                 {{"add", "A"}, {"add", "B"}, {"add", "C"}, {"rename", "A", "b", 1}}, "C,b", "b,C"},
        CaseRule{"RemoveByOtherCase", {{"add", "Tops"}, {"add", "Flags"}, {"remove", "TOPS", 0, 1}}, "Flags", "Flags"},
        CaseRule{"RemoveAfterReplaceByOtherCase",
                 {{"add", "Tops"}, {"add", "TOPS"}, {"remove", "tops", 0, 1}, {"add", "Tops"}}, "Tops", "Tops"},
        CaseRule{"RemoveMissing", {{"add", "Tops"}, {"remove", "Top", 0, 0}, {"remove", "", 0, 0}}, "Tops", "Tops"},
        CaseRule{"RenameRefused",
                 {{"add", "Tops"},
                  {"rename", "Tops", "Tops", 0},
                  {"rename", "", "X", 0},
                  {"rename", "Tops", "", 0},
                  {"rename", "Missing", "X", 0}},
                 "Tops", "Tops"}),
    [](const ::testing::TestParamInfo<CaseRule>& info) { return std::string(info.param.title); });

TEST(PatNode, ReplacedChildIsFoundUnderEitherCase)
{
    CBasePatNode root;
    Add(root, "Tops");
    CBasePatNode* second = NewNode("TOPS", PATNODE_GROUP_FOLDER, &root);
    root.AddChild("TOPS", second);
    EXPECT_EQ(root.FindChild("tops"), second);
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.FindChild(""), nullptr);
    EXPECT_EQ(root.FindChild(nullptr), nullptr);
}

TEST(PatNode, EmptyNameOrNullNodeLeavesTreeUnchanged)
{
    CBasePatNode root;
    Add(root, "A");
    // One node serves two refused calls and is deleted once at the end, which holds only if
    // neither call keeps or deletes it.
    CBasePatNode* stray = NewNode("x");
    root.AddChild("", stray);
    root.AddChild(nullptr, stray);
    root.AddChild("B", nullptr);
    EXPECT_EQ(JoinNames(&root), "A");
    EXPECT_EQ(root.GetChildCount(), 1);
    delete stray;  // still the caller's
}

TEST(PatNode, ReAddingTheSameNodeKeepsIt)
{
    CBasePatNode root;
    CBasePatNode* a = NewNode("A", PATNODE_GROUP_FOLDER, &root);
    root.AddChild("A", a);
    // The node replaces itself, so deleting the old entry's node would leave a dangling pointer in
    // the tree. The name list takes the new spelling a, while the node's own name stays A:
    // AddChild does not rename the node.
    root.AddChild("a", a);
    EXPECT_EQ(root.FindChild("A"), a);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(JoinNames(&root), "a");
}

TEST(PatNode, RenamedChildKeepsSubtreeAndTakesNewName)
{
    CBasePatNode root;
    CBasePatNode* a = NewNode("A", PATNODE_GROUP_FOLDER, &root);
    root.AddChild("A", a);
    a->AddChild("p", NewNode("p", PATNODE_PATTERN_FILE, a));
    Add(root, "B");
    // The old name is matched without case. The new name is taken by another child, which gives
    // way, so two children become one.
    ASSERT_EQ(root.RenameChild("a", "B"), 1);
    EXPECT_EQ(root.FindChild("b"), a);
    EXPECT_EQ(a->GetName(), "B");
    ASSERT_NE(a->FindChild("P"), nullptr);
    EXPECT_EQ(root.GetChildCount(), 1);
}

TEST(PatNode, ChildAtFollowsNameOrderWithoutCase)
{
    CBasePatNode root;
    Add(root, "beta");
    Add(root, "Alpha");
    Add(root, "gamma");
    EXPECT_EQ(root.GetChildAt(-1), nullptr);
    EXPECT_EQ(root.GetChildAt(3), nullptr);
    EXPECT_EQ(root.GetChildAt(0)->GetName(), "Alpha");
    EXPECT_EQ(root.GetChildAt(2)->GetName(), "gamma");
    EXPECT_EQ(JoinNames(&root), "beta,Alpha,gamma");
}

// The node's own level decides the ending of its path: a pattern file gains .pat, while folders,
// XML groups and XML patterns are joined by backslashes alone.
TEST(PatNode, PathsOfFilesAndXmlNodes)
{
    CBasePatNode root;
    root.SetName("Line");
    CBasePatNode* group = NewNode("A", PATNODE_GROUP_FOLDER, &root);
    root.AddChild("A", group);
    CBasePatNode* file = NewNode("V", PATNODE_PATTERN_FILE, group);
    group->AddChild("V", file);
    EXPECT_EQ(root.GetPath(), "Line");
    EXPECT_EQ(group->GetPath(), "Line\\A");
    EXPECT_EQ(file->GetPath(), "Line\\A\\V.pat");

    CBasePatNode xmlRoot;
    xmlRoot.SetName("Patterns");
    xmlRoot.SetLevel(PATNODE_GROUP_XML);
    CBasePatNode* xmlGroup = NewNode("G", PATNODE_GROUP_XML, &xmlRoot);
    xmlRoot.AddChild("G", xmlGroup);
    CBasePatNode* xmlPattern = NewNode("P", PATNODE_PATTERN_XML, xmlGroup);
    xmlGroup->AddChild("P", xmlPattern);
    EXPECT_EQ(xmlPattern->GetPath(), "Patterns\\G\\P");
}

TEST(PatNode, DeepCopyIsIndependentAndKeepsBothOrders)
{
    CBasePatNode source;
    source.SetName("K");
    source.SetLevel(PATNODE_GROUP_FOLDER);
    Add(source, "b");
    Add(source, "A");
    CBasePatNode* b = source.FindChild("b");
    b->AddChild("x", NewNode("x", PATNODE_PATTERN_FILE, b));

    CBasePatNode copy;
    ASSERT_EQ(copy.CopyFrom(&source, nullptr), 1);
    EXPECT_EQ(copy.GetName(), "K");
    EXPECT_EQ(copy.GetLevel(), PATNODE_GROUP_FOLDER);
    EXPECT_EQ(JoinNames(&copy), "b,A");
    EXPECT_EQ(JoinKeys(&copy), "A,b");
    CBasePatNode* copiedX = copy.FindChild("b")->FindChild("x");
    ASSERT_NE(copiedX, nullptr);
    EXPECT_NE(copiedX, b->FindChild("x"));
    // The parent pointer is compared as well as the path, because a link left pointing into the
    // source would give the same path text.
    EXPECT_EQ(copiedX->GetParent(), copy.FindChild("b"));
    EXPECT_EQ(copiedX->GetPath(), "K\\b\\x.pat");

    source.DeleteChildren();
    EXPECT_EQ(copy.GetChildCount(), 2);
    EXPECT_EQ(JoinNames(&source), "");

    // A second copy replaces what the node held.
    ASSERT_EQ(copy.CopyFrom(&source, nullptr), 1);
    EXPECT_EQ(copy.GetChildCount(), 0);
    EXPECT_EQ(JoinNames(&copy), "");
}

TEST(PatNode, CopyRefusesNullSelfAndAncestor)
{
    CBasePatNode root;
    Add(root, "A");
    CBasePatNode* a = root.FindChild("A");
    EXPECT_EQ(root.CopyFrom(nullptr, nullptr), 0);
    EXPECT_EQ(root.CopyFrom(&root, nullptr), 0);
    // Here the source contains the target, so a copy would replace the children of a while walking
    // a tree that holds a itself.
    EXPECT_EQ(a->CopyFrom(&root, &root), 0);
    EXPECT_EQ(JoinNames(&root), "A");
    EXPECT_EQ(root.FindChild("A"), a);
}

TEST(PatNode, DynamicCreation)
{
    // CreateObject gives null for a class without dynamic creation. Deleting through the CObject
    // pointer works because CObject's destructor is virtual.
    CObject* made = RUNTIME_CLASS(CBasePatNode)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CBasePatNode)));
    delete made;
}

// ---------------------------------------------------------------------------

namespace {
struct NameCase {
    const char* name;
    bool safe;
};
class PatNameSafety : public ::testing::TestWithParam<NameCase> {};
} // namespace

TEST_P(PatNameSafety, OnlyPlainFileNamesPass)
{
    EXPECT_EQ(IsSafePatName(GetParam().name) != FALSE, GetParam().safe) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, PatNameSafety,
                         ::testing::Values(NameCase{"Tops", true}, NameCase{"Head (2)", true},
                                           NameCase{"a.b", true}, NameCase{"COM", true}, NameCase{"Console", true},
                                           NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                                           NameCase{"..\\..\\x", false}, NameCase{"a\\b", false},
                                           NameCase{"a/b", false}, NameCase{"C:x", false}, NameCase{"a*", false},
                                           NameCase{"a?", false}, NameCase{"a\"b", false}, NameCase{"<a>", false},
                                           NameCase{"a|b", false}, NameCase{"a\tb", false}, NameCase{"a.", false},
                                           NameCase{"a ", false}, NameCase{"CON", false}, NameCase{"con.pat", false},
                                           NameCase{"Nul", false}, NameCase{"COM1", false},
                                           NameCase{"lpt9.txt", false}));

TEST(PatNameSafety, LongNameIsRefused)
{
    EXPECT_FALSE(IsSafePatName(CString('a', MAX_PATH)));
    EXPECT_TRUE(IsSafePatName(CString('a', 100)));
    EXPECT_FALSE(IsSafePatName(nullptr));
}

TEST(PatNameSafety, DoubleByteTrailByteIsNotASeparator)
{
    if (::GetACP() != 936)
        GTEST_SKIP() << "needs the Simplified Chinese code page";
    // 0x95 0x5C is one character of code page 936 whose second byte is a backslash.
    EXPECT_TRUE(IsSafePatName("\x95\x5C"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one of them.
    EXPECT_TRUE(IsSafePatName("a\x95\x5C" "b"));
    // Read by characters this is the pair 95 5C, then a real backslash, then b, so skipping the
    // trail byte must not skip the separator behind it.
    EXPECT_FALSE(IsSafePatName("\x95\x5C\\b"));
}
