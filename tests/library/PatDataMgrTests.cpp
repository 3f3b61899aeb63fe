/*
 * Checks the manager that holds one pattern library as a tree, filled either from a folder of
 * files or from group XML. UserLibrary tests build real folders under a temporary user path, load
 * them and edit the tree in memory, while SystemLibrary tests load XML, where edits are refused.
 * Kind and mode are set before a load, and the current key then selects a pattern in the loaded
 * tree. Much of the file pins down what a failed call leaves behind: some refusals drop the old
 * tree, and others keep it.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "LibraryTestSupport.h"
#include "PatDataMgr.h"
#include "TestSupport.h"

#include <string>
#include <vector>

using namespace library_tests;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

const char kPatternFile[] = "<Pattern><Type>K</Type><Data>0:</Data></Pattern>";

// A user path under a temporary folder and a manager of one kind owned by it.
class UserLibrary : public ::testing::Test {
protected:
    UserLibrary() : owner(temp.Path()) {}
    // Gives the path only. Tests that want the folder on disk call MakeKindFolder, and the others
    // load a missing folder to get an empty tree.
    CString KindFolder(LPCSTR kind) { return temp.Path() + "\\Plugin\\" + kind; }
    void MakeKindFolder(LPCSTR kind)
    {
        // CreateDirectory makes one level at a time, so the parent has to come first.
        MakeFolder(temp.Path() + "\\Plugin");
        MakeFolder(KindFolder(kind));
    }
    void SetUp() override
    {
        mgr.SetOwner(&owner.dlg);
        mgr.SetKind(PATTERN_KIND_K);
        mgr.SetMode(PATTERN_MODE_USER);
    }

    // The order of these members matters. owner is built from temp.Path(), so temp comes first;
    // mgr comes last, so it is destroyed while the owner it points to still exists.
    TempFolder temp;
    FakeOwner owner;
    CPatDataMgr mgr;
};

// With the name left empty the key stands for a group. The mode defaults to user, also in tests
// that switch the manager itself to system mode.
_tagPatNodeKey Key(int kind, LPCSTR group, LPCSTR name = "", int mode = PATTERN_MODE_USER)
{
    _tagPatNodeKey key;
    key.kind = kind;
    key.mode = mode;
    key.group = group;
    key.name = name;
    return key;
}

} // namespace

TEST_F(UserLibrary, FolderWithPatternsOtherFilesAndSubFolder)
{
    MakeKindFolder("K");
    // Only names that end in .pat and have something before the dot become nodes. The extension is
    // compared without case, so b.PAT gives "b", while c.txt, the bare ".pat" and y.pat.bak are
    // left out.
    WriteFile(KindFolder("K") + "\\a.pat", kPatternFile);
    WriteFile(KindFolder("K") + "\\b.PAT", kPatternFile);
    WriteFile(KindFolder("K") + "\\c.txt", "x");
    WriteFile(KindFolder("K") + "\\.pat", kPatternFile);
    MakeFolder(KindFolder("K") + "\\d");
    WriteFile(KindFolder("K") + "\\d\\x.pat", kPatternFile);
    WriteFile(KindFolder("K") + "\\d\\y.pat.bak", "x");

    ASSERT_EQ(mgr.GetKindFolderPath(), KindFolder("K"));
    ASSERT_EQ(mgr.LoadFromFolder(mgr.GetKindFolderPath()), 1);
    CBasePatNode* root = mgr.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "K");
    EXPECT_EQ(root->GetLevel(), PATNODE_GROUP_FOLDER);
    // Keys come in map order and have lost their extension. A file directly in the kind folder
    // sits beside the sub folders, so FindGroup finds it too, and the level tells the two apart.
    EXPECT_EQ(JoinKeys(root), "a,b,d");
    ASSERT_NE(mgr.FindGroup("A"), nullptr);
    EXPECT_EQ(mgr.FindGroup("a")->GetLevel(), PATNODE_PATTERN_FILE);
    EXPECT_EQ(mgr.FindGroup("b")->GetLevel(), PATNODE_PATTERN_FILE);
    CBasePatNode* d = mgr.FindGroup("d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetLevel(), PATNODE_GROUP_FOLDER);
    EXPECT_EQ(JoinKeys(d), "x");
    // The path starts at the root's name, not at the drive, and has the extension put back.
    EXPECT_EQ(d->FindChild("x")->GetPath(), "K\\d\\x.pat");
    EXPECT_EQ(mgr.GetGroupCount(), 3);
    // Index 2 is the third child after a and b.
    EXPECT_EQ(mgr.GetGroupAt(2), d);
    _tagPatNodeKey key = mgr.GetCurrentKey();
    EXPECT_EQ(key.kind, PATTERN_KIND_K);
    EXPECT_EQ(key.mode, PATTERN_MODE_USER);
}

namespace {
struct MissingFolderCase {
    int kind;
    const char* rootName;
};
// TEST_P needs a fixture with parameters. UserLibrary is already a gtest Test, so just the
// parameter interface is added; TestWithParam would bring in a second Test base.
class MissingKindFolder : public UserLibrary, public ::testing::WithParamInterface<MissingFolderCase> {};
} // namespace

TEST_P(MissingKindFolder, GivesEmptyRootNamedAfterKind)
{
    mgr.SetKind(GetParam().kind);
    // A folder that does not exist counts as an empty library, not as an error: the load returns 1
    // and leaves a root without children.
    ASSERT_EQ(mgr.LoadFromFolder(temp.Path() + "\\Plugin\\Missing"), 1);
    ASSERT_NE(mgr.GetRoot(), nullptr);
    EXPECT_EQ(mgr.GetRoot()->GetName(), GetParam().rootName);
    EXPECT_EQ(mgr.GetGroupCount(), 0);
}

// The last kind has no folder name of its own, so its root stays unnamed.
INSTANTIATE_TEST_SUITE_P(Kinds, MissingKindFolder,
                         ::testing::Values(MissingFolderCase{PATTERN_KIND_LINE, "Line"},
                                           MissingFolderCase{PATTERN_KIND_K, "K"},
                                           MissingFolderCase{PATTERN_KIND_SAKATA, ""}));

TEST_F(UserLibrary, KindAndPluginFolderPaths)
{
    // Changed after SetUp has passed the owner on, so the paths must follow the host's present
    // setting. The trailing backslash must not be doubled.
    owner.host.settings["System.UserPath"] = "D:\\Data\\";
    EXPECT_EQ(mgr.GetKindFolderPath(), "D:\\Data\\Plugin\\K");
    mgr.SetKind(PATTERN_KIND_LINE);
    EXPECT_EQ(mgr.GetKindFolderPath(), "D:\\Data\\Plugin\\Line");
    mgr.SetKind(PATTERN_KIND_SAKATA);
    // A kind without a folder name falls back to the plugin folder itself.
    EXPECT_EQ(mgr.GetKindFolderPath(), "D:\\Data\\Plugin");
    EXPECT_EQ(mgr.GetPluginFolderPath(), "D:\\Data\\Plugin");
}

TEST(PatDataMgrPaths, WithoutOwnerOrUserPathEveryDiskOperationRefuses)
{
    CPatDataMgr orphan;
    orphan.SetKind(PATTERN_KIND_K);
    EXPECT_EQ(orphan.GetKindFolderPath(), "");
    EXPECT_EQ(orphan.GetPluginFolderPath(), "");
    // An empty path is refused with 0 and no root, unlike the path of a missing folder, which
    // loads as an empty library. That keeps a manager without a user path from looking like one
    // with no patterns.
    EXPECT_EQ(orphan.LoadFromFolder(orphan.GetKindFolderPath()), 0);
    EXPECT_EQ(orphan.GetRoot(), nullptr);

    FakeOwner noPath;  // a host without "System.UserPath"
    CPatDataMgr mgr;
    mgr.SetKind(PATTERN_KIND_LINE);
    mgr.SetOwner(&noPath.dlg);
    EXPECT_EQ(mgr.GetKindFolderPath(), "");
    EXPECT_EQ(mgr.LoadFromFolder(mgr.GetKindFolderPath()), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);

    // Here the owner exists but has no host to ask, the third way to end up without a user path.
    FakeOwner noHost;
    noHost.dlg.SetHostApp(nullptr);
    mgr.SetOwner(&noHost.dlg);
    EXPECT_EQ(mgr.GetKindFolderPath(), "");
}

TEST_F(UserLibrary, RefusedLoadDropsTheOldTree)
{
    // The kind folder was not made, so this load gives an empty but present root, enough to show
    // that the next call drops it.
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    ASSERT_NE(mgr.GetRoot(), nullptr);
    EXPECT_EQ(mgr.LoadFromFolder(""), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
    // A wildcard in the path is refused, so it cannot be taken as a search pattern.
    EXPECT_EQ(mgr.LoadFromFolder(temp.Path() + "\\*"), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
}

TEST_F(UserLibrary, KindFolderThatIsAnOtherFileIsRejected)
{
    MakeFolder(temp.Path() + "\\Plugin");
    WriteFile(KindFolder("K"), "not a folder");
    // Something other than a folder stands at the path. Unlike a missing folder, this is an error.
    EXPECT_EQ(mgr.LoadFromFolder(KindFolder("K")), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
}

TEST_F(UserLibrary, WalkStopsAtDepthLimit)
{
    MakeKindFolder("K");
    CString path = KindFolder("K");
    // The chain goes five levels past the limit. The load still succeeds and cuts the tree there:
    // the root plus MAX_TREE_DEPTH levels below it, which TreeDepth counts as the limit plus 1.
    for (int i = 0; i < CPatDataMgr::MAX_TREE_DEPTH + 5; ++i) {
        path += "\\d";
        MakeFolder(path);
    }
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    EXPECT_EQ(TreeDepth(mgr.GetRoot()), CPatDataMgr::MAX_TREE_DEPTH + 1);
}

TEST_F(UserLibrary, WalkDoesNotFollowLinks)
{
    MakeKindFolder("K");
    MakeFolder(temp.Path() + "\\Elsewhere");
    WriteFile(temp.Path() + "\\Elsewhere\\far.pat", kPatternFile);
    MakeFolder(KindFolder("K") + "\\Real");
    WriteFile(KindFolder("K") + "\\Real\\near.pat", kPatternFile);
    // A link back to the kind folder would be a loop without the rule.
    ScopedSymlinks links;
    // links is a local, so its destructor removes the links before the fixture deletes the
    // temporary folder, also when the test is skipped here.
    if (!links.Make(temp.Path() + "\\Elsewhere", KindFolder("K") + "\\Linked") ||
        !links.Make(KindFolder("K"), KindFolder("K") + "\\Real\\Loop"))
        GTEST_SKIP() << "symbolic links cannot be made here";
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    // Neither link shows up, not even as an empty group, while the real folder beside them is read
    // as usual.
    EXPECT_EQ(JoinKeys(mgr.GetRoot()), "Real");
    EXPECT_EQ(JoinKeys(mgr.FindGroup("Real")), "near");
}

// ---------------------------------------------------------------------------
// Edits

namespace {
// keyKind is the kind in the request, while the manager keeps kind K from SetUp. mode is the
// manager's mode and is set after the load, so the cases that load start from the same tree.
struct EditCase {
    const char* title;
    int mode;
    int keyKind;
    bool loaded;
    bool allowed;
};
class EditRules : public UserLibrary, public ::testing::WithParamInterface<EditCase> {};
} // namespace

TEST_P(EditRules, RefusedWithoutTreeInSystemModeOrForOtherKind)
{
    const EditCase& c = GetParam();
    MakeKindFolder("K");
    MakeFolder(KindFolder("K") + "\\G");
    WriteFile(KindFolder("K") + "\\G\\p.pat", kPatternFile);
    if (c.loaded) {
        ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    }
    mgr.SetMode(c.mode);
    // Reads "G/p" when a tree is loaded. Without one there is no root to ask, hence the test.
    std::string before = mgr.GetRoot() ? JoinKeys(mgr.GetRoot()) + "/" + JoinKeys(mgr.FindGroup("G")) : "";

    // When edits are allowed these calls build on each other: New is added, G gains q and loses p,
    // G becomes H, and New goes again. The tree must end as H holding q. Changing the order
    // changes what the later calls find.
    EXPECT_EQ(mgr.AddGroup(Key(c.keyKind, "New")) != nullptr, c.allowed);
    EXPECT_EQ(mgr.AddPattern(Key(c.keyKind, "G", "q")) != nullptr, c.allowed);
    EXPECT_EQ(mgr.DeletePattern(Key(c.keyKind, "G", "p")) != 0, c.allowed);
    EXPECT_EQ(mgr.RenameGroup(Key(c.keyKind, "G"), "H") != 0, c.allowed);
    EXPECT_EQ(mgr.DeleteGroup(Key(c.keyKind, "New")) != 0, c.allowed);
    if (c.allowed) {
        EXPECT_EQ(JoinKeys(mgr.GetRoot()), "H");
        EXPECT_EQ(JoinKeys(mgr.FindGroup("H")), "q");
    } else if (mgr.GetRoot()) {
        EXPECT_EQ(JoinKeys(mgr.GetRoot()) + "/" + JoinKeys(mgr.FindGroup("G")), before);
    }
}

// UnsetMode shows that mode 0 permits edits just as user mode does. In the System case the keys
// still say user mode, so the refusal comes from the manager's own mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditRules,
    ::testing::Values(EditCase{"User", PATTERN_MODE_USER, PATTERN_KIND_K, true, true},
                      EditCase{"UnsetMode", 0, PATTERN_KIND_K, true, true},
                      EditCase{"System", PATTERN_MODE_SYSTEM, PATTERN_KIND_K, true, false},
                      EditCase{"OtherKind", PATTERN_MODE_USER, PATTERN_KIND_LINE, true, false},
                      EditCase{"UnsetKeyKind", PATTERN_MODE_USER, 0, true, false},
                      EditCase{"NoTree", PATTERN_MODE_USER, PATTERN_KIND_K, false, false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.title); });

TEST_F(UserLibrary, AddFindsExistingNodesWithoutCase)
{
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    CBasePatNode* tops = mgr.AddGroup(Key(PATTERN_KIND_K, "Tops"));
    ASSERT_NE(tops, nullptr);
    EXPECT_EQ(tops->GetParent(), mgr.GetRoot());
    EXPECT_EQ(tops->GetLevel(), PATNODE_GROUP_FOLDER);
    // Adding a name that exists returns the node already there and keeps its first spelling, which
    // is why the path below reads Tops although V was added under "tops".
    EXPECT_EQ(mgr.AddGroup(Key(PATTERN_KIND_K, "TOPS")), tops);
    CBasePatNode* v = mgr.AddPattern(Key(PATTERN_KIND_K, "tops", "V"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetLevel(), PATNODE_PATTERN_FILE);
    EXPECT_EQ(v->GetPath(), "K\\Tops\\V.pat");
    EXPECT_EQ(mgr.AddPattern(Key(PATTERN_KIND_K, "Tops", "v")), v);
    // A pattern made in a new group makes the group too.
    ASSERT_NE(mgr.AddPattern(Key(PATTERN_KIND_K, "Fresh", "W")), nullptr);
    // JoinNames follows insertion order, so Fresh comes after Tops; a joined list of map keys
    // would put it first.
    EXPECT_EQ(JoinNames(mgr.GetRoot()), "Tops,Fresh");
    EXPECT_EQ(mgr.AddGroup(Key(PATTERN_KIND_K, "")), nullptr);
    EXPECT_EQ(mgr.AddPattern(Key(PATTERN_KIND_K, "Tops", "")), nullptr);
}

TEST_F(UserLibrary, PatternFileInKindFolderIsNoGroupToAddTo)
{
    MakeKindFolder("K");
    WriteFile(KindFolder("K") + "\\Loose.pat", kPatternFile);
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    EXPECT_EQ(mgr.FindGroup("Loose")->GetLevel(), PATNODE_PATTERN_FILE);
    // FindGroup finds Loose, but it is a pattern file, so it must not gain children, nor may a
    // group of the same name be made beside it.
    EXPECT_EQ(mgr.AddPattern(Key(PATTERN_KIND_K, "Loose", "x")), nullptr);
    EXPECT_EQ(mgr.FindGroup("Loose")->GetChildCount(), 0);
}

TEST_F(UserLibrary, NamesThatCannotNameAFileAreRefused)
{
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    ASSERT_NE(mgr.AddGroup(Key(PATTERN_KIND_K, "G")), nullptr);
    // Names become files and folders, so each of these has to be refused: steps to a parent
    // folder, a path separator, a reserved device name and a colon. Every entry point that takes a
    // name is tried, including the new name in a rename.
    for (LPCSTR bad : {"..", "..\\..\\Windows", "a/b", "CON", "x:y"}) {
        EXPECT_EQ(mgr.AddGroup(Key(PATTERN_KIND_K, bad)), nullptr) << bad;
        EXPECT_EQ(mgr.AddPattern(Key(PATTERN_KIND_K, bad, "p")), nullptr) << bad;
        EXPECT_EQ(mgr.AddPattern(Key(PATTERN_KIND_K, "G", bad)), nullptr) << bad;
        EXPECT_EQ(mgr.RenameGroup(Key(PATTERN_KIND_K, "G"), bad), 0) << bad;
    }
    // After the refusals the tree still holds G alone and without children, so a refused
    // AddPattern has not left a new group behind.
    EXPECT_EQ(JoinNames(mgr.GetRoot()), "G");
    EXPECT_EQ(mgr.FindGroup("G")->GetChildCount(), 0);
}

TEST_F(UserLibrary, RenameGroupCarriesTheCurrentKey)
{
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    mgr.AddPattern(Key(PATTERN_KIND_K, "Tops", "V"));
    mgr.AddGroup(Key(PATTERN_KIND_K, "Flags"));
    _tagPatNodeKey current = mgr.GetCurrentKey();
    current.group = "tops";  // the page may hold another spelling
    current.name = "V";
    mgr.SetCurrentKey(current);
    ASSERT_NE(mgr.GetCurrentPatternNode(), nullptr);

    // Renaming a group that is not the current one leaves the key alone, down to its spelling.
    EXPECT_EQ(mgr.RenameGroup(Key(PATTERN_KIND_K, "Flags"), "Banners"), 1);
    EXPECT_EQ(mgr.GetCurrentKey().group, "tops");
    // The current group is matched without case, so "tops" follows the rename of Tops and the
    // current pattern can still be found. Without that the key would name a group that is gone.
    EXPECT_EQ(mgr.RenameGroup(Key(PATTERN_KIND_K, "Tops"), "Heads"), 1);
    EXPECT_EQ(mgr.GetCurrentKey().group, "Heads");
    EXPECT_NE(mgr.GetCurrentPatternNode(), nullptr);
    // A rename to the name the group already has counts as refused and returns 0, as does an empty
    // name.
    EXPECT_EQ(mgr.RenameGroup(Key(PATTERN_KIND_K, "Heads"), "Heads"), 0);
    EXPECT_EQ(mgr.RenameGroup(Key(PATTERN_KIND_K, "Heads"), ""), 0);
    EXPECT_TRUE(InStep(mgr.GetRoot()));
}

TEST_F(UserLibrary, CurrentPatternNeedsTheLoadedKindAndMode)
{
    ASSERT_EQ(mgr.LoadFromFolder(KindFolder("K")), 1);
    mgr.AddPattern(Key(PATTERN_KIND_K, "G", "P"));
    _tagPatNodeKey current = mgr.GetCurrentKey();
    // The tree holds G and P; the lookup ignores case.
    current.group = "g";
    current.name = "p";
    mgr.SetCurrentKey(current);
    EXPECT_NE(mgr.GetCurrentPatternNode(), nullptr);
    // The key is not set again here: the change of the manager's mode alone hides the node.
    mgr.SetMode(PATTERN_MODE_SYSTEM);
    EXPECT_EQ(mgr.GetCurrentPatternNode(), nullptr);
    mgr.SetMode(PATTERN_MODE_USER);
    current.name = "Q";
    mgr.SetCurrentKey(current);
    EXPECT_EQ(mgr.GetCurrentPatternNode(), nullptr);
}

TEST(PatDataMgr, KindAndModeOutOfRangeAreUnset)
{
    CPatDataMgr mgr;
    EXPECT_EQ(mgr.GetKind(), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
    EXPECT_EQ(mgr.GetGroupCount(), 0);
    EXPECT_EQ(mgr.GetGroupAt(0), nullptr);
    EXPECT_TRUE(mgr.GetGroupMap().empty());
    // 3 is the highest kind and 2 the highest mode. A larger value resets the setting to 0 and
    // does not keep the one before it, so SetKind(4) after 3 gives 0.
    mgr.SetKind(3);
    EXPECT_EQ(mgr.GetKind(), 3);
    mgr.SetKind(4);
    EXPECT_EQ(mgr.GetKind(), 0);
    mgr.SetMode(2);
    EXPECT_EQ(mgr.GetMode(), 2);
    mgr.SetMode(3);
    EXPECT_EQ(mgr.GetMode(), 0);
}

TEST(PatDataMgr, DestroyedManagerIsNoLongerCurrent)
{
    CPatDataMgr* mgr = new CPatDataMgr;
    SetCurrentPatDataMgr(mgr);
    EXPECT_EQ(GetCurrentPatDataMgr(), mgr);
    // The current manager is kept as a plain pointer outside the object, so deleting the manager
    // has to clear it, or later callers would get a dangling pointer.
    delete mgr;
    EXPECT_EQ(GetCurrentPatDataMgr(), nullptr);
}

TEST(PatDataMgr, PresetTextIsKept)
{
    SetSysPresetXml("<Result/>");
    EXPECT_EQ(GetSysPresetXml(), "<Result/>");
    // Besides checking that the text can be cleared, this leaves the shared preset empty for tests
    // that run later in the same process.
    SetSysPresetXml("");
    EXPECT_EQ(GetSysPresetXml(), "");
}

// ---------------------------------------------------------------------------
// System libraries from the group XML

namespace {

// Covers the naming rules in one document. The pattern tag is matched without case (PATTERN), and
// an element with another tag, such as Sub, is a group. A group with no Name takes its tag as its
// name, but one whose Name is present and empty is left out, so the tree has three groups.
const char kGroupXml[] =
    "<Result><Type>K</Type><Patterns>"
    "<Group Name=\"Tops\"><Pattern Name=\"V\" ID=\"1\" Data=\"0:\" Desc=\"d\"/>"
    "<PATTERN Name=\"W\" ID=\"2\" Data=\"0:\"/></Group>"
    "<Group Name=\"Flags\"><Sub Name=\"Inner\"><Pattern Name=\"X\"/></Sub></Group>"
    "<Group><Pattern Name=\"Y\"/></Group>"
    "<Group Name=\"\"><Pattern Name=\"Z\"/></Group>"
    "</Patterns></Result>";

class SystemLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        CXmlHelperMgr::Initialize();
        mgr.SetKind(PATTERN_KIND_K);
        mgr.SetMode(PATTERN_MODE_SYSTEM);
    }
    // gtest runs TearDown before it destroys the fixture, so mgr frees its tree after the XML
    // support has been shut down.
    void TearDown() override { CXmlHelperMgr::Uninitialize(); }
    CPatDataMgr mgr;
};

// depth counts the groups below Patterns, not Patterns itself: Nested(2) puts one G inside
// another. Names may repeat because each sits on its own level.
std::string Nested(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<G Name=\"g\">";
        close += "</G>";
    }
    return "<Result><Type>K</Type><Patterns>" + open + close + "</Patterns></Result>";
}

} // namespace

TEST_F(SystemLibrary, TreeOfGroupsAndPatterns)
{
    ASSERT_EQ(mgr.LoadFromXml(kGroupXml), 1);
    CBasePatNode* root = mgr.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Patterns");
    EXPECT_EQ(root->GetLevel(), PATNODE_GROUP_XML);
    EXPECT_EQ(JoinNames(root), "Tops,Flags,Group");
    CBasePatNode* tops = mgr.FindGroup("tops");
    ASSERT_NE(tops, nullptr);
    EXPECT_EQ(tops->GetLevel(), PATNODE_GROUP_XML);
    EXPECT_EQ(JoinNames(tops), "V,W");
    EXPECT_EQ(tops->FindChild("W")->GetLevel(), PATNODE_PATTERN_XML);
    // Paths in an XML library start at the root's name as well, but carry no .pat extension.
    EXPECT_EQ(tops->FindChild("V")->GetPath(), "Patterns\\Tops\\V");
    CBasePatNode* inner = mgr.FindGroup("Flags")->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetLevel(), PATNODE_GROUP_XML);
    EXPECT_NE(inner->FindChild("X"), nullptr);
    // A group without a name is named after its tag.
    EXPECT_NE(mgr.FindGroup("Group")->FindChild("Y"), nullptr);
    EXPECT_EQ(mgr.GetCurrentKey().mode, PATTERN_MODE_SYSTEM);
    EXPECT_EQ(mgr.GetCurrentKey().kind, PATTERN_KIND_K);
}

namespace {
struct XmlCase {
    const char* title;
    int kind;
    const char* xml;
    int accepted;
};
class GroupXmlAcceptance : public SystemLibrary, public ::testing::WithParamInterface<XmlCase> {};
} // namespace

// Validation runs first on a manager without a tree, so the check after it can show that nothing
// was built. The load must then reach the same verdict on the same text.
TEST_P(GroupXmlAcceptance, LoadAndValidateAgree)
{
    const XmlCase& c = GetParam();
    mgr.SetKind(c.kind);
    EXPECT_EQ(mgr.ValidateXml(c.xml), c.accepted);
    EXPECT_EQ(mgr.GetRoot(), nullptr);  // validation changes nothing
    EXPECT_EQ(mgr.LoadFromXml(c.xml), c.accepted);
    EXPECT_EQ(mgr.GetRoot() != nullptr, c.accepted == 1);
}

// The root tag and the Type text are compared with case, so "result" and "k" are refused. A
// missing Type is accepted, as is a missing Patterns element; a Type that is present has to fit
// the manager's kind when that is K or Line.
INSTANTIATE_TEST_SUITE_P(
    Documents, GroupXmlAcceptance,
    ::testing::Values(
        XmlCase{"Accepted", PATTERN_KIND_K, kGroupXml, 1},
        XmlCase{"LowerCaseRoot", PATTERN_KIND_K, "<result><Type>K</Type><Patterns/></result>", 0},
        XmlCase{"WrongRoot", PATTERN_KIND_K, "<Reply><Type>K</Type><Patterns/></Reply>", 0},
        XmlCase{"OtherKind", PATTERN_KIND_LINE, "<Result><Type>K</Type><Patterns/></Result>", 0},
        XmlCase{"TypeCaseDiffers", PATTERN_KIND_K, "<Result><Type>k</Type><Patterns/></Result>", 0},
        XmlCase{"Sakata", PATTERN_KIND_SAKATA, "<Result><Type>S</Type><Patterns/></Result>", 1},
        XmlCase{"MissingType", PATTERN_KIND_LINE, "<Result><Patterns><G Name=\"a\"/></Patterns></Result>", 1},
        XmlCase{"MissingPatterns", PATTERN_KIND_K, "<Result><Type>K</Type></Result>", 1},
        XmlCase{"NotXml", PATTERN_KIND_K, "Result", 0},
        XmlCase{"Empty", PATTERN_KIND_K, "", 0}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.title); });

TEST_F(SystemLibrary, TextThatDoesNotParseKeepsTheTree)
{
    ASSERT_EQ(mgr.LoadFromXml(kGroupXml), 1);
    CBasePatNode* root = mgr.GetRoot();
    // The two failures differ in what they leave. Text that does not parse keeps the old tree,
    // down to the same root node, while a document that parses but has the wrong type drops it. A
    // caller that gets 0 has to look at the root again before using nodes from it.
    EXPECT_EQ(mgr.LoadFromXml("<Result><Type>"), 0);
    EXPECT_EQ(mgr.GetRoot(), root);
    EXPECT_EQ(mgr.LoadFromXml("<Result><Type>L</Type></Result>"), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
}

TEST_F(SystemLibrary, MissingPatternsLeavesRootEmptyAndUnnamed)
{
    ASSERT_EQ(mgr.LoadFromXml("<Result><Type>K</Type></Result>"), 1);
    EXPECT_EQ(mgr.GetRoot()->GetName(), "");
    EXPECT_EQ(mgr.GetGroupCount(), 0);
}

TEST_F(SystemLibrary, NamedPatternsAndLaterSiblingsReplaceEarlier)
{
    // A and a are one key, so the second group replaces the first with its own spelling and
    // children. The two are not merged: pattern 2 is there and 1 is gone.
    ASSERT_EQ(mgr.LoadFromXml("<Result><Patterns Name=\"Root\"><G Name=\"A\"><Pattern Name=\"1\"/></G>"
                              "<G Name=\"a\"><Pattern Name=\"2\"/></G></Patterns></Result>"),
              1);
    EXPECT_EQ(mgr.GetRoot()->GetName(), "Root");
    EXPECT_EQ(JoinNames(mgr.GetRoot()), "a");
    EXPECT_NE(mgr.FindGroup("A")->FindChild("2"), nullptr);
    EXPECT_EQ(mgr.FindGroup("A")->FindChild("1"), nullptr);
}

TEST_F(SystemLibrary, NestingDeeperThanTheLimitIsRejected)
{
    // Exactly the limit is accepted, and one level more refuses the whole document. The folder
    // walk differs: it cuts a tree that is too deep and still succeeds.
    EXPECT_EQ(mgr.ValidateXml(Nested(CPatDataMgr::MAX_TREE_DEPTH).c_str()), 1);
    EXPECT_EQ(mgr.ValidateXml(Nested(CPatDataMgr::MAX_TREE_DEPTH + 1).c_str()), 0);
    EXPECT_EQ(mgr.LoadFromXml(Nested(200).c_str()), 0);
    EXPECT_EQ(mgr.GetRoot(), nullptr);
}

TEST_F(SystemLibrary, EditsAreRefused)
{
    ASSERT_EQ(mgr.LoadFromXml(kGroupXml), 1);
    // These keys carry system mode and so agree with the manager, which leaves the mode itself as
    // the reason for the refusal.
    EXPECT_EQ(mgr.AddGroup(Key(PATTERN_KIND_K, "New", "", PATTERN_MODE_SYSTEM)), nullptr);
    EXPECT_EQ(mgr.DeleteGroup(Key(PATTERN_KIND_K, "Tops", "", PATTERN_MODE_SYSTEM)), 0);
    EXPECT_EQ(JoinNames(mgr.GetRoot()), "Tops,Flags,Group");
}

TEST_F(SystemLibrary, CopyFromMakesAnIndependentLibrary)
{
    FakeOwner owner("C:\\u");
    mgr.SetOwner(&owner.dlg);
    ASSERT_EQ(mgr.LoadFromXml(kGroupXml), 1);
    // Starting from the key the load has set keeps its kind and mode valid, so group and name are
    // the two parts left to fill in.
    _tagPatNodeKey key = mgr.GetCurrentKey();
    key.group = "Tops";
    key.name = "V";
    mgr.SetCurrentKey(key);

    CPatDataMgr copy;
    ASSERT_EQ(copy.CopyFrom(&mgr), 1);
    EXPECT_EQ(copy.GetKind(), PATTERN_KIND_K);
    EXPECT_EQ(copy.GetMode(), PATTERN_MODE_SYSTEM);
    EXPECT_EQ(copy.GetOwner(), &owner.dlg);
    EXPECT_EQ(copy.GetCurrentKey().group, "Tops");
    ASSERT_NE(copy.GetCurrentPatternNode(), nullptr);
    // Equal keys but different nodes: the copy owns a tree of its own and does not point into the
    // source.
    EXPECT_NE(copy.GetCurrentPatternNode(), mgr.GetCurrentPatternNode());
    EXPECT_EQ(JoinNames(copy.GetRoot()), JoinNames(mgr.GetRoot()));
    // Copying a manager onto itself must not drop the tree before it is read.
    EXPECT_EQ(copy.CopyFrom(&copy), 1);
    EXPECT_NE(copy.GetRoot(), nullptr);

    CPatDataMgr empty;
    // A source without a tree makes the copy fail, and the target loses the tree it had.
    EXPECT_EQ(copy.CopyFrom(&empty), 0);
    EXPECT_EQ(copy.GetRoot(), nullptr);
    EXPECT_EQ(copy.CopyFrom(nullptr), 0);
}
