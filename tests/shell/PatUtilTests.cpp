// Pattern utilities: paths, unique names, tree edits, shell file operations,
// texts and the drag payload reader.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "ShellTestSupport.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatternFile.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "TestSupport.h"
#include "resource.h"

#include <XmlHelper.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string.h>

#include <string>
#include <vector>

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// A user K-line library in a temporary user folder, with groups on disk.
class UserLibrary {
public:
    // Links the objects from the host inwards: the manager finds the user path through its owner
    // dialog, and the dialog through the host. Kind and mode then select the folder that Kind()
    // names, which is created empty.
    UserLibrary()
    {
        host.settings["System.UserPath"] = (LPCSTR)temp.Path();
        dlg.SetHostApp(&host);
        mgr.SetOwner(&dlg);
        mgr.SetKind(PATTERN_KIND_K);
        mgr.SetMode(PATTERN_MODE_USER);
        ::SHCreateDirectoryExA(nullptr, Kind(), nullptr);
    }
    CString Kind() const { return temp.Path() + "\\Plugin\\K"; }
    CString File(LPCSTR group, LPCSTR name) const { return Kind() + "\\" + group + "\\" + name + ".pat"; }
    // Writes to disk only. The manager's tree does not know the file until Reload is called, so
    // tests of the tree call it after their last AddFile, while tests of files alone can do
    // without.
    void AddFile(LPCSTR group, LPCSTR name, const std::string& content = "x")
    {
        ::SHCreateDirectoryExA(nullptr, Kind() + "\\" + group, nullptr);
        WriteFile(File(group, name), content);
    }
    void Reload() { ASSERT_TRUE(mgr.LoadFromFolder(Kind())); }
    // The names of the group folder's files as stored on disk, joined by ",".
    std::string Listing(LPCSTR group) const
    {
        // Taken from the directory entries, because opening a file ignores case and could not show
        // how its name is spelled. A missing folder and one without pattern files both give an
        // empty text.
        std::string names;
        WIN32_FIND_DATAA found;
        HANDLE h = ::FindFirstFileA(Kind() + "\\" + group + "\\*.pat", &found);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            names += (names.empty() ? "" : ",") + std::string(found.cFileName);
        } while (::FindNextFileA(h, &found));
        ::FindClose(h);
        return names;
    }

    // The order matters at the end: members are destroyed from the last to the first, so the
    // manager goes before its owner dialog, the dialog before the host, and the folder last.
    TempFolder temp;
    fakehost::FakeHost host;
    CPatternDlg dlg;
    CPatDataMgr mgr;
};

// Sets "|" between the pieces so that empty ones can be seen: "a", "" and "b" give "a||b". No
// piece and one empty piece look the same, though; where that matters, the size has to be checked
// too.
std::string Join(const CStringArray& pieces)
{
    std::string text;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        text += (i ? "|" : "") + std::string((LPCSTR)pieces[i]);
    return text;
}

std::string Join(const std::vector<CString>& pieces)
{
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i)
        text += (i ? "|" : "") + std::string((LPCSTR)pieces[i]);
    return text;
}

// A data object that offers one global block under one clipboard format.
class BlockDataObject : public IDataObject {
public:
    BlockDataObject(UINT format, const std::string& bytes) : m_format(format), m_bytes(bytes) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDataObject) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counter starts at 1 for the test's own reference, and Release never deletes the object,
    // because tests keep it on the stack.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }
    STDMETHODIMP GetData(FORMATETC* fmt, STGMEDIUM* medium) override
    {
        // Both the format and a global memory block have to be asked for; any other request is
        // turned down like one for an unknown format.
        if (fmt->cfFormat != m_format || !(fmt->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        // Each call hands out a fresh copy. With no pUnkForRelease the receiver owns the block and
        // frees it, as the rules for STGMEDIUM say.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, m_bytes.size());
        memcpy(::GlobalLock(block), m_bytes.data(), m_bytes.size());
        ::GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        ++gets;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    int gets = 0;

private:
    UINT m_format;
    std::string m_bytes;
    ULONG m_refs = 1;
};

// Lays out a payload by hand: four bytes of token, four of count, then the text and, unless nul is
// false, a closing NUL. Being independent of CPatDragPayload::Build, it can check both the reader
// and the builder. Token 7, count 2 and "a;bc;" make 4 + 4 + 5 + 1 = 14 bytes.
std::string Block(DWORD token, DWORD count, const std::string& text, bool nul = true)
{
    std::string bytes((const char*)&token, 4);
    bytes.append((const char*)&count, 4);
    bytes += text;
    if (nul)
        bytes += '\0';
    return bytes;
}

} // namespace

// ---------------------------------------------------------------------------
// Paths

TEST(PatUtilPaths, FileNamePartsIgnoreDotsOfFolders)
{
    // The path and its four expected parts. In "C:\\a.b\\noext" the dot belongs to the folder, so
    // there is no extension; in "x.y.pat" the last dot decides and the title is "x.y"; a path that
    // ends in a separator has a folder but no name.
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* title;
        const char* ext;
    } cases[] = {
        {"C:\\lib\\K\\Up.pat", "C:\\lib\\K", "Up.pat", "Up", "pat"},
        {"C:\\a.b\\noext", "C:\\a.b", "noext", "noext", ""},
        {"noext", "", "noext", "noext", ""},
        {"x.y.pat", "", "x.y.pat", "x.y", "pat"},
        {"C:\\dir\\", "C:\\dir", "", "", ""},
        {"C:\\dir\\.pat", "C:\\dir", ".pat", "", "pat"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CPatUtil::GetFileDir(c.path), c.dir);
        EXPECT_EQ(CPatUtil::GetFileName(c.path), c.name);
        EXPECT_EQ(CPatUtil::GetFileTitle(c.path), c.title);
        EXPECT_EQ(CPatUtil::GetFileExt(c.path), c.ext);
    }
    EXPECT_EQ(CPatUtil::FormatNumberSuffix(3), "(3)");
}

TEST(PatUtilPaths, LibraryPathsRefuseNamesThatLeaveTheGroup)
{
    UserLibrary lib;
    // Neither the group folder nor the file exists here: the paths are put together from names,
    // without a look at the disk.
    EXPECT_EQ(CPatUtil::GetGroupFolderPath("Tops", &lib.mgr), lib.Kind() + "\\Tops");
    EXPECT_EQ(CPatUtil::GetPatternFilePath("Up", "Tops", &lib.mgr), lib.Kind() + "\\Tops\\Up.pat");
    // Names that would lead out of the group's folder or that Windows cannot store as given: empty
    // ones, "..", separators, a drive, the device names CON and LPT1, a final dot and a wildcard.
    // One bad part, name or group, is enough to refuse the whole path.
    struct Case {
        const char* name;
        const char* group;
    } refused[] = {
        {"Up", ""}, {"", "Tops"}, {"Up", ".."}, {"..", "Tops"}, {"..\\..\\x", "Tops"}, {"Up", "a\\b"},
        {"Up", "C:"}, {"a/b", "Tops"}, {"CON", "Tops"}, {"Up", "LPT1"}, {"Up.", "Tops"}, {"Up", "a*"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.group);
        EXPECT_EQ(CPatUtil::GetPatternFilePath(c.name, c.group, &lib.mgr), "");
    }
    EXPECT_EQ(CPatUtil::GetGroupFolderPath("..", &lib.mgr), "");
    EXPECT_EQ(CPatUtil::GetGroupFolderPath("Tops", nullptr), "");
    EXPECT_EQ(CPatUtil::GetPatternFilePath("Up", "Tops", nullptr), "");

    // A manager without a host user path names no folder at all.
    CPatDataMgr bare;
    bare.SetKind(PATTERN_KIND_K);
    EXPECT_EQ(CPatUtil::GetGroupFolderPath("Tops", &bare), "");
}

TEST(PatUtilPaths, CachePathTakesOnlyPlainNames)
{
    fakehost::FakeHost host;
    // The install folder already ends in a separator; the path expected below must not double it.
    host.settings["InstallFolder"] = "C:\\Tq\\";
    host.settings["System.APPID"] = "app7";
    CPatternDlg dlg;
    dlg.SetHostApp(&host);
    EXPECT_EQ(CPatUtil::GetCmdSvcCachePath(&dlg, "DIVadIzo", "PatPreset", "K"), "C:\\Tq\\app7\\DIVadIzo\\PatPreset\\K");
    EXPECT_EQ(CPatUtil::GetCmdSvcCachePath(nullptr, "DIVadIzo", "PatPreset", "K"), "");
    // Each part becomes one folder of the path, so ".." or a separator in it would point somewhere
    // else; the answer is then an empty path.
    EXPECT_EQ(CPatUtil::GetCmdSvcCachePath(&dlg, "DIVadIzo", "..", "K"), "");
    EXPECT_EQ(CPatUtil::GetCmdSvcCachePath(&dlg, "DIVadIzo", "PatPreset", "a\\b"), "");
}

// ---------------------------------------------------------------------------
// Unique names

TEST(PatUtilUniqueNames, FilePathsCountUpFromTheTitle)
{
    TempFolder temp;
    ::CreateDirectoryA(temp.File("a.b"), nullptr);
    // The files that stand in the way. The last two have an opening bracket in the title without a
    // proper number at its end.
    for (const char* f : {"x.pat", "x(1).pat", "noext", "a.b\\y", "n(3).pat", "n(4).pat", "w(1.pat", "w(1(1).pat"})
        WriteFile(temp.File(f), "x");
    // firstTry TRUE takes the title as it is and adds a number; FALSE means that the title may
    // already end in one, and counts on from it. x.pat is taken, and so is x(1).pat, which gives
    // x(2).pat. n(3).pat gives n(5).pat with FALSE, as 4 is taken, but n(3)(1).pat with TRUE.
    // "w(1" holds no complete number, so with FALSE it is kept whole and numbered: w(1(1).pat is
    // taken, w(1(2).pat is free.
    struct Case {
        const char* path;
        BOOL firstTry;
        const char* expected;
    } cases[] = {
        {"free.pat", TRUE, "free.pat"},
        {"x.pat", TRUE, "x(2).pat"},
        {"noext", TRUE, "noext(1)"},
        {"a.b\\y", TRUE, "a.b\\y(1)"},
        {"n(3).pat", FALSE, "n(5).pat"},
        {"n(3).pat", TRUE, "n(3)(1).pat"},
        {"w(1.pat", FALSE, "w(1(2).pat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CPatUtil::MakeUniqueFilePath(temp.File(c.path), c.firstTry), temp.File(c.expected));
    }
    EXPECT_EQ(CPatUtil::MakeUniqueFilePath("", TRUE), "");
}

TEST(PatUtilUniqueNames, PatternNamesIgnoreCase)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.AddFile("Tops", "up(1)");
    lib.Reload();
    // "Up" is taken and so is "Up(1)", by the file up(1).pat, since Windows file names ignore
    // case. The next free number is 2.
    EXPECT_EQ(CPatUtil::MakeUniquePatternName("Tops", "Up", &lib.mgr), "Up(2)");
    EXPECT_EQ(CPatUtil::MakeUniquePatternName("tops", "Down", &lib.mgr), "Down");
    // Without a group or a manager there is nothing to compare with, so no name is offered.
    EXPECT_EQ(CPatUtil::MakeUniquePatternName("Missing", "Up", &lib.mgr), "");
    EXPECT_EQ(CPatUtil::MakeUniquePatternName("Tops", "Up", nullptr), "");
}

// ---------------------------------------------------------------------------
// Library tree

// What cannot be looked up counts as existing, so that a caller that refuses
// an existing name refuses it too.
TEST(PatUtilTree, ExistenceIsClaimedForWhatCannotBeLookedUp)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.Reload();
    // expected is 1 for a pattern that is there, and also where the question makes no sense: an
    // empty name, an empty group or a missing one. With ignoreCase FALSE both names must match
    // exactly, so "up" is not found where "Up" is stored.
    struct Case {
        const char* name;
        const char* group;
        BOOL ignoreCase;
        int expected;
    } cases[] = {
        {"Up", "Tops", FALSE, 1}, {"up", "Tops", FALSE, 0}, {"up", "tops", TRUE, 1},       {"Down", "Tops", TRUE, 0},
        {"", "Tops", TRUE, 1},    {"", "Tops", FALSE, 1},   {"Up", "", TRUE, 1},           {"Up", "", FALSE, 1},
        {"Up", "Missing", TRUE, 1}, {"Up", "Missing", FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.group + (c.ignoreCase ? " ignoring case" : ""));
        EXPECT_EQ(CPatUtil::PatternExists(c.name, c.group, &lib.mgr, c.ignoreCase), c.expected);
    }
    // No manager counts as "cannot be looked up" too, with or without regard to case.
    EXPECT_EQ(CPatUtil::PatternExists("Up", "Tops", nullptr, TRUE), 1);
    EXPECT_EQ(CPatUtil::PatternExists("Up", "Tops", nullptr, FALSE), 1);
    EXPECT_EQ(CPatUtil::GroupExists("Tops", &lib.mgr, FALSE), 1);
    EXPECT_EQ(CPatUtil::GroupExists("tops", &lib.mgr, FALSE), 0);
    EXPECT_EQ(CPatUtil::GroupExists("tops", &lib.mgr, TRUE), 1);
    // Unlike a pattern, a group with an empty name is reported as not existing.
    EXPECT_EQ(CPatUtil::GroupExists("", &lib.mgr, TRUE), 0);
    CString stored;
    // The search ignores case in both names, and the spelling held in the tree comes back.
    EXPECT_EQ(CPatUtil::GetPatternNodeName(stored, "UP", "TOPS", &lib.mgr), 1);
    EXPECT_EQ(stored, "Up");
    EXPECT_EQ(CPatUtil::GetPatternNodeName(stored, "Down", "Tops", &lib.mgr), 0);
}

TEST(PatUtilTree, AddingToAMissingGroupAddsNothingAndACaseVariantIsRespelled)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.Reload();
    // Callers create the group first; a missing one is taken as holding the name.
    EXPECT_EQ(CPatUtil::AddPatternNode("Up", "Missing", &lib.mgr), 1);
    // The 1 above did not mean that the group was created on the way.
    EXPECT_EQ(lib.mgr.FindGroup("Missing"), nullptr);
    // An empty name, an empty group or no manager is a failure, 0, in contrast to the missing
    // group above.
    EXPECT_EQ(CPatUtil::AddPatternNode("Up", "", &lib.mgr), 0);
    EXPECT_EQ(CPatUtil::AddPatternNode("", "Tops", &lib.mgr), 0);
    EXPECT_EQ(CPatUtil::AddPatternNode("Up", "Tops", nullptr), 0);
    // The name is there in another case: no second node is made, the old one takes the new
    // spelling.
    EXPECT_EQ(CPatUtil::AddPatternNode("UP", "Tops", &lib.mgr), 1);
    CBasePatNode* group = lib.mgr.FindGroup("Tops");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 1);
    EXPECT_EQ(group->FindChild("up")->GetName(), "UP");
    // The group's list of names is checked as well as the node's own name; if only one of them
    // were respelled, the tree would disagree with itself.
    CArray<CString, const CString&> names;
    group->GetChildNames(names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "UP");
    EXPECT_EQ(CPatUtil::AddPatternNode("Down", "Tops", &lib.mgr), 1);
    EXPECT_EQ(group->GetChildCount(), 2);

    EXPECT_EQ(CPatUtil::AddGroupNode("Bottoms", &lib.mgr), 1);
    EXPECT_NE(lib.mgr.FindGroup("Bottoms"), nullptr);
    EXPECT_EQ(CPatUtil::AddGroupNode("..", &lib.mgr), 0);
    EXPECT_EQ(CPatUtil::AddGroupNode("", &lib.mgr), 0);
}

TEST(PatUtilTree, MovesNeverLoseOrReplaceANode)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.AddFile("Tops", "Flat");
    lib.AddFile("Bottoms", "Down");
    lib.Reload();
    // Onto another pattern, or to a name that cannot be stored: refused, nothing lost.
    EXPECT_EQ(CPatUtil::MovePatternNode("Up", "Tops", "Down", "Bottoms", &lib.mgr), 0);
    EXPECT_EQ(CPatUtil::MovePatternNode("Up", "Tops", "..", "Bottoms", &lib.mgr), 0);
    EXPECT_EQ(CPatUtil::MovePatternNode("Up", "Tops", "Up", "a\\b", &lib.mgr), 0);
    // A source that is not in the tree is refused, and no node is made for it at the target.
    EXPECT_EQ(CPatUtil::MovePatternNode("Gone", "Tops", "Gone", "Bottoms", &lib.mgr), 0);
    EXPECT_TRUE(CPatUtil::PatternExists("Up", "Tops", &lib.mgr, FALSE));
    EXPECT_TRUE(CPatUtil::PatternExists("Down", "Bottoms", &lib.mgr, FALSE));

    // A move onto itself has nothing to do and succeeds, though the target name is taken, by the
    // node itself.
    EXPECT_EQ(CPatUtil::MovePatternNode("Up", "Tops", "Up", "Tops", &lib.mgr), 1);
    EXPECT_EQ(CPatUtil::MovePatternNode("Up", "Tops", "Up", "Bottoms", &lib.mgr), 1);
    // Looked up without regard to case, so that no variant of the old name is left behind either.
    EXPECT_FALSE(CPatUtil::PatternExists("Up", "Tops", &lib.mgr, TRUE));
    EXPECT_TRUE(CPatUtil::PatternExists("Up", "Bottoms", &lib.mgr, FALSE));

    // Within a group, a case-only rename is allowed and the current key follows.
    EXPECT_EQ(CPatUtil::MovePatternNode("Flat", "Tops", "FLAT", "Tops", &lib.mgr), 1);
    EXPECT_TRUE(CPatUtil::PatternExists("FLAT", "Tops", &lib.mgr, FALSE));
    // The current key is what the manager takes as the selected pattern; with the old spelling in
    // it, a lookup that minds case would fail.
    _tagPatNodeKey key = lib.mgr.GetCurrentKey();
    EXPECT_EQ(key.group, "Tops");
    EXPECT_EQ(key.name, "FLAT");
    EXPECT_EQ(key.kind, PATTERN_KIND_K);
    EXPECT_EQ(key.mode, PATTERN_MODE_USER);
}

TEST(PatUtilTree, GroupRenamesKeepOtherGroups)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.AddFile("Bottoms", "Down");
    lib.Reload();
    EXPECT_EQ(CPatUtil::RenameGroupNode("Tops", "Bottoms", &lib.mgr), 0);
    // "bottoms" is the existing group "Bottoms" in another case and must not be taken over any
    // more than the exact name.
    EXPECT_EQ(CPatUtil::RenameGroupNode("Tops", "bottoms", &lib.mgr), 0);
    EXPECT_TRUE(CPatUtil::PatternExists("Down", "Bottoms", &lib.mgr, FALSE));
    // Renaming a group to its own exact name gives 0, while MovePatternNode gives 1 for a pattern
    // moved onto itself.
    EXPECT_EQ(CPatUtil::RenameGroupNode("Tops", "Tops", &lib.mgr), 0);
    // Only the case changes, and the one group found under that name is the group itself, so this
    // is allowed.
    EXPECT_EQ(CPatUtil::RenameGroupNode("Tops", "TOPS", &lib.mgr), 1);
    EXPECT_EQ(CPatUtil::GroupExists("TOPS", &lib.mgr, FALSE), 1);
    EXPECT_EQ(CPatUtil::RenameGroupNode("TOPS", "Peaks", &lib.mgr), 1);
    // The patterns of the group go along with it.
    EXPECT_TRUE(CPatUtil::PatternExists("Up", "Peaks", &lib.mgr, FALSE));
}

// ---------------------------------------------------------------------------
// Files and folders

TEST(PatUtilFiles, CopyMoveAndRenameNeverOverwrite)
{
    // One transfer with its result and the two folders afterwards. A refused one must leave both
    // as they were. A target that differs only in case from its source is the same file on
    // Windows: "Abc" copied to "abc" is respelled and still the only file of Tops.
    struct Case {
        const char* what;
        int op;  // 0 copy, 1 move, 2 rename
        const char* name;
        const char* group;
        const char* newName;
        const char* newGroup;
        int expected;
        const char* topsAfter;     // files of Tops afterwards
        const char* bottomsAfter;  // files of Bottoms afterwards
    } cases[] = {
        {"copy to itself", 0, "Abc", "Tops", "Abc", "Tops", 1, "Abc.pat", "Down.pat"},
        {"copy case only", 0, "Abc", "Tops", "abc", "Tops", 1, "abc.pat", "Down.pat"},
        {"copy collision", 0, "Abc", "Tops", "Down", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"copy collision in another case", 0, "Abc", "Tops", "DOWN", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"copy missing source", 0, "Gone", "Tops", "New", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"copy", 0, "Abc", "Tops", "New", "Bottoms", 1, "Abc.pat", "Down.pat,New.pat"},
        {"move collision", 1, "Abc", "Tops", "Down", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"move missing source", 1, "Gone", "Tops", "New", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"move", 1, "Abc", "Tops", "Abc", "Bottoms", 1, "", "Abc.pat,Down.pat"},
        {"move of a locked source", 1, "Abc", "Tops", "New", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"copy of a locked source", 0, "Abc", "Tops", "New", "Bottoms", 0, "Abc.pat", "Down.pat"},
        {"move case only", 1, "Abc", "Tops", "ABC", "Tops", 1, "ABC.pat", "Down.pat"},
        {"rename case only", 2, "Abc", "Tops", "aBC", "Tops", 1, "aBC.pat", "Down.pat"},
        {"rename collision", 2, "Abc", "Tops", "Def", "Tops", 0, "Abc.pat,Def.pat", "Down.pat"},
        {"rename missing source", 2, "Gone", "Tops", "New", "Tops", 0, "Abc.pat", "Down.pat"},
        {"rename to an unsafe name", 2, "Abc", "Tops", "..\\..\\x", "Tops", 0, "Abc.pat", "Down.pat"},
        {"rename", 2, "Abc", "Tops", "New", "Tops", 1, "New.pat", "Down.pat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new library for each case, so that no case sees what another one did.
        UserLibrary lib;
        lib.AddFile("Tops", "Abc", "abc content");
        lib.AddFile("Bottoms", "Down", "down content");
        // Def stands in Tops for this case alone; otherwise each listing of Tops would have to
        // name it.
        if (std::string(c.what) == "rename collision")
            lib.AddFile("Tops", "Def", "def content");
        // A source another program holds open cannot be moved or copied.
        HANDLE held = std::string(c.what).find("locked") != std::string::npos
                          ? ::CreateFileA(lib.File("Tops", "Abc"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                          : INVALID_HANDLE_VALUE;
        // The rename takes both names first and a single group, unlike the other two; newGroup is
        // not used for it.
        int result = c.op == 0   ? CPatUtil::CopyPatternFile(c.name, c.group, c.newName, c.newGroup, &lib.mgr)
                     : c.op == 1 ? CPatUtil::MovePatternFile(c.name, c.group, c.newName, c.newGroup, &lib.mgr)
                                 : CPatUtil::RenamePatternFile(c.name, c.newName, c.group, &lib.mgr);
        // Closed before the library goes, as a file held open without sharing would keep the
        // temporary folder from being deleted.
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(lib.Listing("Tops"), c.topsAfter);
        EXPECT_EQ(lib.Listing("Bottoms"), c.bottomsAfter);
        // In each case the existing target keeps its content, also where the result is a success.
        EXPECT_EQ(ReadFile(lib.File("Bottoms", "Down")), "down content");
    }
}

// A target the user agreed to replace: copy, move and rename replace it; a
// transfer that fails leaves it as it was; a folder is never replaced.
TEST(PatUtilFiles, CopyMoveAndRenameReplaceAConfirmedTarget)
{
    // What a case needs beyond Abc in Tops and Down in Bottoms: a file Def, a folder that bears a
    // pattern file's name, a source held open, or a source that does not exist.
    enum Setup { PLAIN, WITH_DEF, WITH_FOLDER, LOCKED, MISSING };
    // A confirmed target takes over the source's content and the new spelling: Abc copied over
    // "DOWN" leaves DOWN.pat with "abc content". Where the transfer fails, the target still has to
    // hold "down content". An empty targetAfter means that there is no file content to compare.
    struct Case {
        const char* what;
        Setup setup;
        int op;  // 0 copy, 1 move, 2 rename
        const char* newName;
        const char* newGroup;
        int expected;
        const char* topsAfter;     // every entry of Tops afterwards
        const char* bottomsAfter;  // every entry of Bottoms afterwards
        const char* targetAfter;   // content of the target afterwards
    } cases[] = {
        {"copy over", PLAIN, 0, "Down", "Bottoms", 1, "Abc.pat", "Down.pat", "abc content"},
        {"copy over another case", PLAIN, 0, "DOWN", "Bottoms", 1, "Abc.pat", "DOWN.pat", "abc content"},
        {"copy to a free name", PLAIN, 0, "New", "Bottoms", 1, "Abc.pat", "Down.pat,New.pat", "abc content"},
        {"copy to itself", PLAIN, 0, "Abc", "Tops", 1, "Abc.pat", "Down.pat", "abc content"},
        {"copy case only", PLAIN, 0, "ABC", "Tops", 1, "ABC.pat", "Down.pat", "abc content"},
        {"move over", PLAIN, 1, "Down", "Bottoms", 1, "", "Down.pat", "abc content"},
        {"rename over", WITH_DEF, 2, "Def", "Tops", 1, "Def.pat", "Down.pat", "abc content"},
        {"copy of a missing source", MISSING, 0, "Down", "Bottoms", 0, "Abc.pat", "Down.pat", "down content"},
        {"copy over a folder", WITH_FOLDER, 0, "Folder", "Bottoms", 0, "Abc.pat", "Down.pat,Folder.pat", ""},
        {"copy of a locked source", LOCKED, 0, "Down", "Bottoms", 0, "Abc.pat", "Down.pat", "down content"},
        {"move of a locked source", LOCKED, 1, "Down", "Bottoms", 0, "Abc.pat", "Down.pat", "down content"},
    };
    // Lists whatever is in the folder, not just *.pat as Listing does, so that a helper file left
    // over from a replacement would show up too.
    auto entries = [](const CString& folder) {
        std::string names;
        WIN32_FIND_DATAA found;
        HANDLE h = ::FindFirstFileA(folder + "\\*", &found);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            // FindFirstFileA also reports the folder itself and its parent, which are no entries
            // for this purpose.
            if (name != "." && name != "..")
                names += (names.empty() ? "" : ",") + name;
        } while (::FindNextFileA(h, &found));
        ::FindClose(h);
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserLibrary lib;
        lib.AddFile("Tops", "Abc", "abc content");
        lib.AddFile("Bottoms", "Down", "down content");
        if (c.setup == WITH_DEF)
            lib.AddFile("Tops", "Def", "def content");
        if (c.setup == WITH_FOLDER)
            ::CreateDirectoryA(lib.File("Bottoms", "Folder"), nullptr);
        // Abc is there in the MISSING case too, but the transfer asks for Gone, so the target must
        // survive a failure that has nothing to do with itself.
        const char* source = c.setup == MISSING ? "Gone" : "Abc";
        // Opened with share mode 0: as long as the handle is open, nobody else can read, move or
        // delete the source.
        HANDLE held = c.setup == LOCKED ? ::CreateFileA(lib.File("Tops", "Abc"), GENERIC_READ, 0, nullptr,
                                                        OPEN_EXISTING, 0, nullptr)
                                        : INVALID_HANDLE_VALUE;
        // The final TRUE says that the user agreed to replace the target; the test before this one
        // leaves it out and gets a refusal.
        int result = c.op == 0   ? CPatUtil::CopyPatternFile(source, "Tops", c.newName, c.newGroup, &lib.mgr, TRUE)
                     : c.op == 1 ? CPatUtil::MovePatternFile(source, "Tops", c.newName, c.newGroup, &lib.mgr, TRUE)
                                 : CPatUtil::RenamePatternFile(source, c.newName, "Tops", &lib.mgr, TRUE);
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(entries(lib.Kind() + "\\Tops"), c.topsAfter);
        EXPECT_EQ(entries(lib.Kind() + "\\Bottoms"), c.bottomsAfter);
        if (*c.targetAfter) {
            EXPECT_EQ(ReadFile(lib.File(c.newGroup, c.newName)), c.targetAfter);
        }
        // The listing shows only names, so this makes sure that Folder.pat is still a folder and
        // not a file put in its place.
        if (c.setup == WITH_FOLDER) {
            EXPECT_TRUE(::PathIsDirectoryA(lib.File("Bottoms", "Folder")));
        }
    }
}

TEST(PatUtilFiles, GroupFolders)
{
    UserLibrary lib;
    lib.AddFile("Tops", "Up");
    lib.AddFile("Bottoms", "Down");
    lib.Reload();
    // The result is 0 for success. A group that exists gives 80, also in another case, and a name
    // or manager that cannot be used gives 13.
    EXPECT_EQ(CPatUtil::CreateGroupFolder("tops", &lib.mgr), 80);
    EXPECT_EQ(CPatUtil::CreateGroupFolder("", &lib.mgr), 13);
    EXPECT_EQ(CPatUtil::CreateGroupFolder("New", nullptr), 13);
    EXPECT_EQ(CPatUtil::CreateGroupFolder("..\\..\\Escape", &lib.mgr), 13);
    // From Plugin\\K two steps up lead to the temporary folder itself, so that is where the
    // refused folder would have appeared.
    EXPECT_FALSE(::PathFileExistsA(lib.temp.Path() + "\\Escape"));
    EXPECT_EQ(CPatUtil::CreateGroupFolder("New", &lib.mgr), 0);
    EXPECT_TRUE(::PathIsDirectoryA(lib.Kind() + "\\New"));

    EXPECT_EQ(CPatUtil::RenameGroupFolder("Tops", "Bottoms", &lib.mgr), 0);
    // The refused rename must not have merged the groups: the file is still in its old folder.
    EXPECT_TRUE(::PathFileExistsA(lib.File("Tops", "Up")));
    EXPECT_EQ(CPatUtil::RenameGroupFolder("Tops", "Peaks", &lib.mgr), 1);
    EXPECT_TRUE(::PathFileExistsA(lib.File("Peaks", "Up")));

    EXPECT_EQ(CPatUtil::DeletePatternFile("Up", "Peaks", &lib.mgr), 1);
    EXPECT_FALSE(::PathFileExistsA(lib.File("Peaks", "Up")));
    // Bottoms still holds Down.pat, so the folder goes together with its content.
    EXPECT_EQ(CPatUtil::DeleteGroupFolder("Bottoms", &lib.mgr), 1);
    EXPECT_FALSE(::PathFileExistsA(lib.Kind() + "\\Bottoms"));
    // ".." would name the parent of all the groups; deleting it would take the library along,
    // which the next check rules out.
    EXPECT_EQ(CPatUtil::DeleteGroupFolder("..", &lib.mgr), 0);
    EXPECT_TRUE(::PathIsDirectoryA(lib.Kind()));
    EXPECT_EQ(CPatUtil::DeletePatternFile("", "Peaks", &lib.mgr), 0);
}

// ---------------------------------------------------------------------------
// Texts

TEST(PatUtilTexts, SplitKeepsEveryPiece)
{
    // Each separator ends a piece, so n separators give n + 1 pieces, empty ones included:
    // "a::b::" gives "a", "b" and "". An empty separator splits nothing and leaves the text whole.
    struct Case {
        const char* text;
        const char* separator;
        const char* expected;
    } cases[] = {
        {"a,,b", ",", "a||b"}, {"", ",", ""},   {"a,", ",", "a|"},     {",", ",", "|"},
        {"abc", ",", "abc"},   {"a;b", ";", "a|b"}, {"a::b::", "::", "a|b|"}, {"a,b", "", "a,b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new array per case, as SplitString does not empty the one it is given.
        CStringArray pieces;
        CPatUtil::SplitString(c.text, c.separator, pieces);
        EXPECT_EQ(Join(pieces), c.expected);
    }
    CStringArray pieces;
    CPatUtil::SplitString("", ",", pieces);
    // An empty text gives one empty piece, not none; the joined text above could not tell the two
    // apart.
    EXPECT_EQ(pieces.GetSize(), 1);
    CPatUtil::SplitString("x,y", ",", pieces);
    // The array still holds the empty piece from the call before, hence the leading "|".
    EXPECT_EQ(Join(pieces), "|x|y") << "pieces are appended";
}

TEST(PatUtilTexts, CodePagesAndMessages)
{
    // Two characters of three bytes each in UTF-8 become two of two bytes each in code page 936;
    // the next line goes the opposite way with the first of them.
    EXPECT_EQ(CPatUtil::ConvertCodePage("\xE4\xB8\xAD\xE6\x96\x87", CP_UTF8, 936), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(CPatUtil::ConvertCodePage("\xD6\xD0", 936, CP_UTF8), "\xE4\xB8\xAD");
    EXPECT_EQ(CPatUtil::ConvertCodePage("plain", CP_UTF8, CP_ACP), "plain");
    EXPECT_EQ(CPatUtil::ConvertCodePage("plain", 54321, CP_ACP), "") << "an unknown code page fails";
    // An empty text also gives an empty result, so the result alone does not tell a failure from
    // empty input.
    EXPECT_EQ(CPatUtil::ConvertCodePage("", CP_UTF8, CP_ACP), "");

    // A new bridge, so that the one message expected below can only come from this call.
    fakehost::TheBridge() = fakehost::Bridge();
    EXPECT_EQ(CPatUtil::ShowMessageById(nullptr, IDS_PTN_REQUEST_CANCELLED, 64), IDOK);
    ASSERT_EQ(fakehost::TheBridge().messages.size(), 1u);
    EXPECT_EQ(fakehost::TheBridge().messages[0], "The request was cancelled.");
    EXPECT_EQ(fakehost::TheBridge().messageFlags[0], 64u);
}

// ---------------------------------------------------------------------------
// Drag payload

TEST(PatUtilDragPayload, OnlyTheModulesOwnDragOfLibraryFiles)
{
    UserLibrary lib;
    // The format is registered at run time, so the test asks for it rather than knowing a number;
    // 0 would mean that registering failed.
    UINT format = CPatDragPayload::GetFormat();
    ASSERT_NE(format, 0u);
    // The files are never written: the reader judges the paths by their form and place, not by
    // what is on disk.
    CString a = lib.File("Tops", "Up");
    CString b = lib.File("Bottoms", "Down");
    CString temp = lib.temp.Path() + "\\Plugin\\temp\\Sys.pat";
    const DWORD token = 0x1234;
    // Longer than MAX_PATH, 260 characters, so it cannot fit a path buffer of the usual size.
    std::string longPath(300, 'z');
    // token belongs to the drag under way, while block holds the token that came with the data;
    // they must be equal and not 0. A payload that breaks a rule as a whole gives nothing: with a
    // count of 1 and two paths, not even the valid first one is taken. Among well-formed paths,
    // only pattern files in a group or in the temp folder are accepted.
    struct Case {
        const char* what;
        DWORD token;
        std::string block;
        std::string expected;
    } cases[] = {
        {"two paths", token, Block(token, 2, std::string(a) + ";" + (LPCSTR)b + ";"),
         std::string(a) + "|" + (LPCSTR)b},
        {"no trailing separator", token, Block(token, 2, std::string(a) + ";" + (LPCSTR)b), std::string(a) + "|" + (LPCSTR)b},
        {"trailing separator", token, Block(token, 1, std::string(a) + ";"), std::string(a)},
        {"count 0", token, Block(token, 0, std::string(a) + ";"), ""},
        {"foreign token", token, Block(0x9999, 1, std::string(a) + ";"), ""},
        {"no drag under way", 0, Block(token, 1, std::string(a) + ";"), ""},
        {"exported system pattern", token, Block(token, 1, std::string(temp) + ";"), std::string(temp)},
        {"outside the folder", token, Block(token, 3, "C:\\windows\\x.pat;" + std::string(lib.Kind()) + "\\x.pat;" +
                                                          (LPCSTR)lib.Kind() + "\\Tops\\..\\..\\x.pat;"), ""},
        {"not a pattern file", token, Block(token, 2, std::string(lib.Kind()) + "\\Tops\\x.txt;" +
                                                         (LPCSTR)lib.Kind() + "\\Tops\\CON.pat;"), ""},
        {"more paths than counted", token, Block(token, 1, std::string(a) + ";" + longPath + ";"), ""},
        {"text without NUL", token, Block(token, 1, std::string(a) + ";", false), std::string(a)},
        {"short block", token, std::string("\x34\x12\0", 3), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockDataObject data(format, c.block);
        std::vector<CString> paths;
        {
            // The token is valid only while this object lives. The inner block ends the drag
            // before the next case starts its own.
            CPatDragScope drag(c.token);
            CPatUtil::GetDropPatternNames(paths, &data, &lib.mgr);
        }
        EXPECT_EQ(Join(paths), c.expected);
    }

    // After the drag nothing is taken; another format is no payload.
    BlockDataObject data(format, Block(token, 1, std::string(a) + ";"));
    std::vector<CString> paths;
    CPatUtil::GetDropPatternNames(paths, &data, &lib.mgr);
    // The block is the same kind as the accepted ones; only the drag is over, so the token no
    // longer counts.
    EXPECT_TRUE(paths.empty());
    BlockDataObject other(CF_TEXT, Block(token, 1, std::string(a) + ";"));
    // A matching drag runs again, so that the two calls below fail for their own reasons, the
    // format and the missing manager.
    CPatDragScope drag(token);
    CPatUtil::GetDropPatternNames(paths, &other, &lib.mgr);
    CPatUtil::GetDropPatternNames(paths, &data, nullptr);
    EXPECT_TRUE(paths.empty());
}

TEST(PatUtilDragPayload, BuiltBlockIsHeaderTextAndNul)
{
    std::vector<CString> paths = {"a", "bc"};
    HGLOBAL block = CPatDragPayload::Build(7, paths);
    ASSERT_NE(block, nullptr);
    // Eight bytes of header, then "a;bc;" with five characters and the NUL.
    EXPECT_EQ(::GlobalSize(block), 8u + 6u);
    const BYTE* bytes = (const BYTE*)::GlobalLock(block);
    // Each path is followed by a separator, the last one too. Block puts the same bytes together
    // by hand.
    EXPECT_EQ(std::string((const char*)bytes, 14), Block(7, 2, "a;bc;"));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
}

TEST(PatUtilThumbnails, SideIsFiveFontHeightsOfTheOwner)
{
    fakehost::FakeHost host;
    shelltest::MainWindow win(host, false);
    CPatDataMgr mgr;
    // The side to fall back on when there is no window whose font could be measured.
    EXPECT_EQ(CPatUtil::GetThumbnailSide(&mgr), 64) << "no owner window";
    mgr.SetOwner(win.Get());
    CFont font;
    // A negative height asks for the character height itself, without the space above the letters:
    // -12 gives 12, and five times that is the 60 expected below.
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    win->SendMessage(WM_SETFONT, (WPARAM)(HFONT)font, 0);
    EXPECT_EQ(CPatUtil::GetThumbnailSide(&mgr), 60);
    // The window is closed here because it uses the font, which is declared later and would
    // otherwise be destroyed before it.
    win.Destroy();
}

TEST(PatUtilFiles, SystemPatternSavedAsAFile)
{
    // A reply document of type K with a single pattern, V, in the group Tops.
    const char xml[] =
        "<Result><Type>K</Type><Patterns><Group Name=\"Tops\">"
        "<Pattern Name=\"V\" ID=\"7\" Desc=\"d\" Data=\"2:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00\"/>"
        "</Group></Patterns></Result>";
    // The XML helper is started before the first document is read and ended after the last, at the
    // foot of the test.
    CXmlHelperMgr::Initialize();
    TempFolder temp;
    // Only the first case fits in kind and name. The others ask the K document for another kind,
    // or for a name that it does not hold, and must not write a usable file.
    struct Case {
        const char* what;
        int kind;
        const char* name;
        int expected;
    } cases[] = {
        {"K-line", PATTERN_KIND_K, "V", 1},
        {"Sakata", PATTERN_KIND_SAKATA, "V", 0},
        {"no such pattern", PATTERN_KIND_K, "W", 0},
        {"another kind's document", PATTERN_KIND_LINE, "V", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own file, so a refused one cannot be mistaken for a success through a
        // file left by an earlier case.
        CString target = temp.File(CString(c.what) + ".pat");
        EXPECT_EQ(CPatUtil::CopyPatternContent(c.kind, PATTERN_MODE_SYSTEM, "Tops", c.name, xml, target), c.expected);
        _tagPatternContent content;
        // Reading the file back has to agree with the result: readable after a success, not
        // readable after a refusal.
        EXPECT_EQ(ReadPatternFile(target, content), c.expected);
        if (c.expected) {
            EXPECT_EQ(content.kind, PATTERN_KIND_K);
            EXPECT_FALSE(content.Data.IsEmpty());
        }
    }
    // Kind, group and name are right here; the empty target path alone makes it fail.
    EXPECT_EQ(CPatUtil::CopyPatternContent(PATTERN_KIND_K, PATTERN_MODE_SYSTEM, "Tops", "V", xml, ""), 0);
    CXmlHelperMgr::Uninitialize();
}
