// The pattern name dialogs over a user library on disk, run modally under
// Wine: the group they start with, and what a rename does when the library
// and its files do not agree.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XmlHelper.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesignUiSupport.h"
#include "ModalScript.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternFile.h"
#include "PatternNameDlg.h"
#include "TestSupport.h"
#include "resource.h"

using design_test::FakeHost;
using design_test::HostWindow;
using design_test::Key;
using testing_support::DialogWatcher;
using testing_support::ModalScript;
using testing_support::TempFolder;

namespace {

std::string Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return (LPCSTR)text;
}

// The group shown: the text of the drop-down's selected entry.
std::string Selected(HWND dlg)
{
    char text[256] = "";
    ::GetDlgItemTextA(dlg, IDC_PTN_GROUP_COMBO, text, sizeof(text));
    return text;
}

// The name as the disk spells it; empty when the file is missing.
std::string StoredName(const CString& path)
{
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(path, &found);
    if (h == INVALID_HANDLE_VALUE)
        return "";
    ::FindClose(h);
    return found.cFileName;
}

// A K-line user library: "Aaa" with A1, "My Patterns" with Kpat1, "Tops"
// with Up and Down.
class NameDialog : public design_test::UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        AddPatterns("Aaa", {"A1"});
        AddPatterns("My Patterns", {"Kpat1"});
        AddPatterns("Tops", {"Up", "Down"});
        Reload();
    }
    void AddPatterns(LPCSTR group, std::vector<std::string> names)
    {
        CString folder = temp.Path() + "\\Plugin\\K\\" + group;
        ::SHCreateDirectoryExA(nullptr, folder, nullptr);
        _tagPatternContent content;
        content.kind = 2;
        content.Data = "2:40,65,35,60,60,65,35,40";
        for (const std::string& name : names)
            ASSERT_TRUE(WritePatternFile(folder + "\\" + name.c_str() + ".pat", content));
    }
    void Reload() { ReadLibrary(2); }
    CString File(LPCSTR group, LPCSTR name) { return temp.Path() + "\\Plugin\\K\\" + group + "\\" + name + ".pat"; }
    bool Exists(LPCSTR group, LPCSTR name) { return ::GetFileAttributesA(File(group, name)) != INVALID_FILE_ATTRIBUTES; }

    // Runs the dialog: notes the group it starts with, enters the name (when
    // given) and presses OK; a dialog that stays open is cancelled.
    INT_PTR Run(CBasePtnEditDlg& dlg, std::string* startGroup, const char* name = nullptr)
    {
        auto dialog = std::make_shared<HWND>(nullptr);
        std::vector<ModalScript::Step> steps = {
            ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO),
            ModalScript::Do([dialog, startGroup](HWND h) {
                *dialog = h;
                *startGroup = Selected(h);
            }),
        };
        if (name) {
            steps.push_back(ModalScript::SetText(IDC_PTN_NAME_EDIT, name));
            steps.push_back(ModalScript::Post(IDOK));
        } else {
            steps.push_back(ModalScript::Post(IDCANCEL));
        }
        // A message box on the way is the watcher's to answer.
        steps.push_back([dialog]() { return !::IsWindow(*dialog); });
        ModalScript script(steps);
        INT_PTR answer = dlg.DoModal();
        EXPECT_FALSE(script.TimedOut());
        return answer;
    }

};

} // namespace

// Every name dialog starts in the group of the pattern at hand, or, for a
// new design, in the group open in the page (the current key's group).
TEST_F(NameDialog, StartsInTheGroupOfThePatternAtHand)
{
    struct Case {
        const char* what;
        std::function<CBasePtnEditDlg*()> make;
        const char* group;  // of the current key
        const char* startGroup;
    };
    const Case cases[] = {
        {"save", [] { return new CSavePatternDlg(HostWindow()); }, "My Patterns", "My Patterns"},
        {"edit", [] { return new CEditPatternDlg(HostWindow()); }, "Tops", "Tops"},
        {"rename", [] { return new CRenamePatternDlg(HostWindow()); }, "My Patterns", "My Patterns"},
        {"copy", [] { return new CCopyPatternDlg(HostWindow()); }, "Tops", "Tops"},
        {"copy of several", [] { return new CCopyMulPatternDlg(HostWindow()); }, "My Patterns", "My Patterns"},
        {"spelt otherwise", [] { return new CSavePatternDlg(HostWindow()); }, "my patterns", "My Patterns"},
        {"no group open", [] { return new CSavePatternDlg(HostWindow()); }, "", "Aaa"},
        {"a group that is gone", [] { return new CSavePatternDlg(HostWindow()); }, "Gone", "Aaa"},
    };
    for (const Case& c : cases) {
        mgr.SetCurrentKey(Key(2, 2, c.group, "Kpat1"));
        std::unique_ptr<CBasePtnEditDlg> dlg(c.make());
        ASSERT_TRUE(dlg->SetDataMgr(&mgr)) << c.what;
        std::string start;
        Run(*dlg, &start);
        EXPECT_EQ(start, c.startGroup) << c.what;
    }
}

// A pattern of the service is copied or saved into the user group of the
// same name when there is one.
TEST_F(NameDialog, ForAServicePatternStartsInTheUserGroupOfItsName)
{
    CPatDataMgr system;
    system.SetOwner(&owner);
    system.SetKind(2);
    system.SetMode(1);
    struct Case {
        const char* group;
        const char* startGroup;
    } cases[] = {{"Tops", "Tops"}, {"Reversal", "Aaa"}};
    for (const auto& c : cases) {
        system.SetCurrentKey(Key(2, 1, c.group, "V"));
        CCopyPatternDlg dlg(HostWindow());
        ASSERT_TRUE(dlg.SetDataMgr(&system));
        std::string start;
        Run(dlg, &start);
        EXPECT_EQ(start, c.startGroup) << c.group;
    }
}

TEST_F(NameDialog, ARenameKeepsThePatternInItsGroup)
{
    mgr.SetCurrentKey(Key(2, 2, "My Patterns", "Kpat1"));
    CRenamePatternDlg dlg(HostWindow());
    ASSERT_TRUE(dlg.SetDataMgr(&mgr));
    dlg.SetName("Kpat1");
    std::string start;
    EXPECT_EQ(Run(dlg, &start, "Kpat2"), IDOK);
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.group, "My Patterns");
    EXPECT_TRUE(Exists("My Patterns", "Kpat2"));
    EXPECT_FALSE(Exists("My Patterns", "Kpat1"));
    EXPECT_FALSE(Exists("Aaa", "Kpat2"));
    EXPECT_TRUE(CPatUtil::PatternExists("Kpat2", "My Patterns", &mgr, FALSE));
}

// When the library and the files disagree a rename changes nothing on disk
// or in the tree, and says so.
TEST_F(NameDialog, ARenameThatCannotBeCompletedIsUndoneAndReported)
{
    struct Case {
        const char* what;
        bool dropNode;  // the tree no longer lists Up (its file is there)
        bool dropFile;  // the file of Up is gone (the tree lists it)
    } cases[] = {
        {"the tree does not follow", true, false},
        {"the file cannot be moved", false, true},
    };
    for (const auto& c : cases) {
        if (!Exists("Tops", "Up"))
            AddPatterns("Tops", {"Up"});
        ::DeleteFileA(File("Tops", "Rise"));
        Reload();
        if (c.dropNode) {
            ASSERT_TRUE(mgr.DeletePattern(Key(2, 2, "Tops", "Up")));
        }
        if (c.dropFile) {
            ASSERT_TRUE(::DeleteFileA(File("Tops", "Up")));
        }
        const std::string treeBefore = std::to_string(mgr.FindGroup("Tops")->GetChildCount());
        mgr.SetCurrentKey(Key(2, 2, "Tops", "Up"));
        DialogWatcher boxes;
        CRenamePatternDlg dlg(HostWindow());
        ASSERT_TRUE(dlg.SetDataMgr(&mgr));
        dlg.SetName("Up");
        std::string start;
        Run(dlg, &start, "Rise");
        EXPECT_FALSE(dlg.GetResult().done) << c.what;
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Text(IDS_PTN_RENAME_FAILED)}) << c.what;
        EXPECT_FALSE(Exists("Tops", "Rise")) << c.what;
        EXPECT_EQ(Exists("Tops", "Up"), !c.dropFile) << c.what;
        EXPECT_EQ(std::to_string(mgr.FindGroup("Tops")->GetChildCount()), treeBefore) << c.what;
        EXPECT_FALSE(CPatUtil::PatternExists("Rise", "Tops", &mgr, TRUE)) << c.what;
    }
}

// Saving a pattern of the service over a user pattern whose name differs
// only in case gives the stored file the entered spelling.
TEST_F(NameDialog, ReplacingAPatternSpeltOtherwiseTakesTheEnteredSpelling)
{
    CPatDataMgr system;
    system.SetOwner(&owner);
    system.SetKind(2);
    system.SetMode(1);
    system.SetCurrentKey(Key(2, 1, "Tops", "W"));
    struct Case {
        const char* what;
        std::function<CBasePtnEditDlg*()> make;
        const char* name;
        int operation;
    };
    const Case cases[] = {
        {"save", [] { return new CSavePatternDlg(HostWindow()); }, "DOWN", PTN_EDIT_SAVED_NEW},
        {"edit", [] { return new CEditPatternDlg(HostWindow()); }, "uP", PTN_EDIT_SAVED},
    };
    for (const Case& c : cases) {
        DialogWatcher boxes(IDYES);   // replace it
        std::unique_ptr<CBasePtnEditDlg> dlg(c.make());
        ASSERT_TRUE(dlg->SetDataMgr(&system));
        ASSERT_TRUE(dlg->OwnsDataMgr());
        std::string start;
        EXPECT_EQ(Run(*dlg, &start, c.name), IDOK) << c.what;
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Text(IDS_PTN_NAME_OVERWRITE)}) << c.what;
        const _tagPatternEditResult& r = dlg->GetResult();
        EXPECT_EQ(r.done, 1) << c.what;
        EXPECT_EQ(r.overwrite, 1) << c.what;
        EXPECT_EQ(r.operation, c.operation) << c.what;
        EXPECT_EQ(StoredName(File("Tops", c.name)), std::string(c.name) + ".pat") << c.what;
    }
    // A user library is the caller's: its file keeps its spelling.
    mgr.SetCurrentKey(Key(2, 2, "Aaa", ""));
    DialogWatcher boxes(IDYES);
    CSavePatternDlg dlg(HostWindow());
    ASSERT_TRUE(dlg.SetDataMgr(&mgr));
    std::string start;
    EXPECT_EQ(Run(dlg, &start, "a1"), IDOK);
    EXPECT_EQ(dlg.GetResult().overwrite, 1);
    EXPECT_EQ(StoredName(File("Aaa", "A1")), "A1.pat");
}

// The host may make its main window, disabled under the dialog, the active
// one; the dialog stays in front of it and keeps taking the user's input.
TEST_F(NameDialog, StaysInFrontWhenTheHostActivatesTheWindowUnderIt)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", ""));
    CSavePatternDlg dlg(HostWindow());
    ASSERT_TRUE(dlg.SetDataMgr(&mgr));
    HWND owner = HostWindow()->GetSafeHwnd();
    bool inFront = false;
    HWND active = nullptr;
    auto tick = []() { return true; };
    ModalScript script({ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO),
                        ModalScript::Do([owner](HWND) { ::SetForegroundWindow(owner); }), tick, tick,
                        ModalScript::Do([&](HWND h) {
                            inFront = false;
                            for (HWND above = ::GetWindow(owner, GW_HWNDPREV); above;
                                 above = ::GetWindow(above, GW_HWNDPREV))
                                inFront = inFront || above == h;
                            active = ::GetActiveWindow() == h ? h : nullptr;
                        }),
                        ModalScript::Post(IDCANCEL)},
                       40);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(inFront);
    EXPECT_NE(active, nullptr);
}
