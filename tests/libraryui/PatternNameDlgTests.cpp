// The pattern name dialogs: names, groups, the new-group entry and the file
// and tree operations behind save, rename and copy.
#include <gtest/gtest.h>

#include <CheckFileName.h>

#include "LibraryUiTestSupport.h"
#include "ModalScript.h"
#include "PatternNameDlg.h"
#include "resource.h"

using namespace libui;
using testing_support::ModalScript;
using testing_support::ReadFile;

namespace {

// Returns the group list in display order, which several tests compare exactly. The count is read
// as a signed int, so a failed CB_GETCOUNT (-1) skips the loop and gives an empty vector.
std::vector<std::string> ComboEntries(HWND dlg)
{
    std::vector<std::string> out;
    HWND combo = ::GetDlgItem(dlg, IDC_PTN_GROUP_COMBO);
    int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT takes no buffer size, so an entry must fit in 255 bytes plus the
        // terminator.
        char text[256] = "";
        ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        out.push_back(text);
    }
    return out;
}

// With no selection CB_GETCURSEL gives CB_ERR (-1), and the result is an empty string.
std::string ComboSelection(HWND dlg)
{
    HWND combo = ::GetDlgItem(dlg, IDC_PTN_GROUP_COMBO);
    int sel = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    char text[256] = "";
    if (sel >= 0)
        ::SendMessageA(combo, CB_GETLBTEXT, sel, (LPARAM)text);
    return text;
}

// Picks a group as the user does: the selection, then the end of it.
ModalScript::Step PickGroup(std::string group, bool endSelection = true)
{
    // The group is captured by value because the step runs later, inside DoModal, when the
    // arguments of PickGroup are gone.
    return ModalScript::Do([group, endSelection](HWND dlg) {
        HWND combo = ::GetDlgItem(dlg, IDC_PTN_GROUP_COMBO);
        // A start index of -1 searches from the top of the list, and the match ignores case. A
        // group that is not listed gives -1, which makes CB_SETCURSEL clear the selection.
        int index = (int)::SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)group.c_str());
        ::SendMessageA(combo, CB_SETCURSEL, index, 0);
        // CB_SETCURSEL sends the dialog no notification, so the end of the selection has to be
        // reported by hand. It is posted, not sent: the new-group entry opens another modal
        // dialog, and a sent message would hold this step until that dialog had closed.
        if (endSelection)
            ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_PTN_GROUP_COMBO, CBN_SELENDOK), (LPARAM)combo);
    });
}

// Each test starts with the same two user groups and Tops/Up as the current pattern, which is the
// one that rename and single copy act on. "Up" and "up" in different groups differ only in case,
// which the copy tests need to get a name clash.
class NameDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bridge is global: messages, their flags and the scripted answer would otherwise
        // carry over from the test before.
        fakehost::TheBridge() = fakehost::Bridge();
        parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                        nullptr);
        lib.AddGroup("Tops", {"Up", "Down"});
        lib.AddGroup("Bottoms", {"Flat", "up"});
        lib.SetCurrent("Tops", "Up");
    }
    void TearDown() override { parent.DestroyWindow(); }

    INT_PTR Run(CBasePtnEditDlg& dlg, std::vector<ModalScript::Step> steps)
    {
        // The script must exist before DoModal, which blocks until the dialog ends. The steps
        // therefore have to close the dialog themselves, and the check afterwards catches a script
        // that ended too early.
        ModalScript script(std::move(steps));
        INT_PTR answer = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << "the script did not run to its end";
        return answer;
    }
    // OK with the name, and the dialog cancelled when it stays open; whether
    // it stayed open.
    bool RefusedAfterOk(CBasePtnEditDlg& dlg, std::string name, std::string group = "Tops")
    {
        // Both stay false when the name is accepted, because the step that sets them is then not
        // reached. The comparison of the two after the dialog thus holds for an accepted name and
        // tests the focus for a refused one.
        bool open = false, focused = false;
        // An accepted name closes the dialog before the last steps.
        ModalScript script({PickGroup(group), ModalScript::SetText(IDC_PTN_NAME_EDIT, name), ModalScript::Press(IDOK),
                            ModalScript::Do([&](HWND h) {
                                open = ::IsWindowVisible(h) != FALSE;
                                focused = ::GetFocus() == ::GetDlgItem(h, IDC_PTN_NAME_EDIT);
                            }),
                            ModalScript::Post(IDCANCEL)});
        dlg.DoModal();
        // Finished() is no use here, since an accepted name leaves steps unplayed. Only a script
        // that got stuck counts as a failure.
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(open, focused) << "a refused name has the focus";
        return open;
    }

    // The dialogs are given a pointer to this library's manager and do not own it. As a fixture
    // member it outlives the dialogs, which are local to the test bodies.
    Library lib{PATTERN_KIND_K};
    CWnd parent;
};

} // namespace

TEST_F(NameDialogs, SaveListsTheGroupsAndReportsTheChosenNameAndPath)
{
    CSavePatternDlg dlg(&parent);
    ASSERT_TRUE(dlg.SetDataMgr(&lib.mgr));
    EXPECT_FALSE(dlg.OwnsDataMgr());
    // The edit box shows the name as it was set, blanks included. Trimming shows only in the
    // result, where "  Peak  " becomes "Peak".
    dlg.SetName("  Peak  ");
    std::vector<std::string> entries;
    std::string first, shownName;
    EXPECT_EQ(Run(dlg, {ModalScript::Do([&](HWND h) {
                            entries = ComboEntries(h);
                            first = ComboSelection(h);
                            char text[100] = "";
                            ::GetDlgItemTextA(h, IDC_PTN_NAME_EDIT, text, sizeof(text));
                            shownName = text;
                        }),
                        PickGroup("Tops"), ModalScript::Post(IDOK)}),
              IDOK);
    // Tops was added first but Bottoms is listed first, and the new-group entry comes after the
    // groups.
    EXPECT_EQ(entries, std::vector<std::string>({"Bottoms", "Tops", Text(IDS_PTN_NEW_GROUP_ENTRY)}));
    EXPECT_EQ(first, "Tops") << "the group of the current key";
    EXPECT_EQ(shownName, "  Peak  ");
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.operation, PTN_EDIT_SAVED_NEW);
    EXPECT_EQ(r.overwrite, 0);
    EXPECT_EQ(r.group, "Tops");
    EXPECT_EQ(r.name, "Peak");
    EXPECT_EQ(r.path, lib.PatternFile("Tops", "Peak"));
    EXPECT_FALSE(lib.FileExists("Tops", "Peak")) << "the editor writes the design";
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(NameDialogs, NamesAreCheckedAfterTrimming)
{
    const std::string longest(64, 'p');
    struct Case {
        std::string name;
        std::string message;  // empty: accepted
    };
    // The limit is 64 bytes after trimming: 65 are refused, while 64 with two blanks on each side,
    // 68 in all, pass. Two blanks trim to nothing and count as an empty name.
    const Case cases[] = {
        {"  ", Text(IDS_PTN_NAME_EMPTY)},
        {longest + "p", Text(IDS_PTN_NAME_TOO_LONG)},
        {"a|b", CCheckFileName::GetMessageText(CCheckFileName::NAME_BAD_CHARACTER)},
        {"  " + longest + "  ", ""},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case keeps the result of one name out of the checks for the
        // next.
        CEditPatternDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        bool open = RefusedAfterOk(dlg, c.name);
        EXPECT_EQ(open, !c.message.empty()) << c.name;
        std::vector<std::string> messages = TakeMessages();
        if (!c.message.empty()) {
            EXPECT_EQ(messages, std::vector<std::string>({c.message})) << c.name;
            EXPECT_EQ(dlg.GetResult().done, 0);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dlg.GetResult().name, longest.c_str());
            EXPECT_EQ(dlg.GetResult().operation, PTN_EDIT_SAVED);
        }
    }
}

TEST_F(NameDialogs, AnExistingNameIsReplacedOnlyWhenTheUserAgrees)
{
    {
        fakehost::TheBridge().messageAnswer = IDNO;
        CSavePatternDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        // "DOWN" meets the existing "Down", so names are compared without regard to case.
        // Answering No leaves the dialog open with the name to edit.
        EXPECT_TRUE(RefusedAfterOk(dlg, "DOWN"));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>({Text(IDS_PTN_NAME_OVERWRITE)}));
        // Taking the messages also clears their flags, so the check after the second dialog sees
        // just that dialog's question.
        EXPECT_EQ(fakehost::TheBridge().messageFlags.size(), 0u);
    }
    fakehost::TheBridge().messageAnswer = IDYES;
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    EXPECT_FALSE(RefusedAfterOk(dlg, "DOWN"));
    EXPECT_EQ(fakehost::TheBridge().messageFlags, std::vector<UINT>({MB_YESNO | MB_ICONEXCLAMATION}));
    EXPECT_EQ(dlg.GetResult().done, 1);
    EXPECT_EQ(dlg.GetResult().overwrite, 1);
    EXPECT_EQ(dlg.GetResult().name, "DOWN");
}

TEST_F(NameDialogs, RenameAllowsAChangeOfCaseAndRefusesAnotherPatternsName)
{
    {
        CRenamePatternDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        dlg.SetName("Up");
        EXPECT_TRUE(RefusedAfterOk(dlg, "down"));
        // The flags have to be read before TakeMessages, which empties them. There is no MB_YESNO
        // here: unlike saving, renaming onto another pattern offers no overwrite.
        EXPECT_EQ(fakehost::TheBridge().messageFlags, std::vector<UINT>({MB_ICONEXCLAMATION}));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>({Text(IDS_PTN_NAME_EXISTS)}));
        EXPECT_EQ(dlg.GetResult().done, 0);
    }
    CRenamePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    // "UP" matches the current pattern "Up" itself, so it is not a clash and no message appears.
    EXPECT_FALSE(RefusedAfterOk(dlg, "UP"));
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.operation, PTN_EDIT_RENAMED);
    // Windows finds files without regard to case, so an existence check would pass even if the
    // file were still called Up.pat. The spelling stored on disk has to be compared.
    EXPECT_EQ(StoredName(lib.PatternFile("Tops", "UP")), "UP.pat");
    EXPECT_EQ(lib.Patterns("Tops"), "Down,UP");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(NameDialogs, RenameMovesAPatternToAnotherGroup)
{
    CRenamePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    // No name is set beforehand: the pattern to move is the library's current one, Tops/Up.
    // Choosing another group makes the rename move the file and the tree node together.
    EXPECT_FALSE(RefusedAfterOk(dlg, "Rise", "Bottoms"));
    EXPECT_EQ(dlg.GetResult().group, "Bottoms");
    EXPECT_TRUE(lib.FileExists("Bottoms", "Rise"));
    EXPECT_FALSE(lib.FileExists("Tops", "Up"));
    EXPECT_EQ(lib.Patterns("Tops"), "Down");
    EXPECT_EQ(lib.Patterns("Bottoms"), "Flat,Rise,up");
}

TEST_F(NameDialogs, TheNewGroupEntryMakesAGroupAndSelectsIt)
{
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    std::vector<std::string> entries;
    std::string selected;
    // The script crosses two nested dialogs. It waits for the group dialog's title before typing
    // there, and for the combo box before going on in the name dialog; without these waits a step
    // could reach the wrong window.
    EXPECT_EQ(Run(dlg, {PickGroup(Text(IDS_PTN_NEW_GROUP_ENTRY)), ModalScript::WaitFor(Text(IDS_GROUP_ADD_TITLE)),
                        ModalScript::SetText(IDC_GROUP_NAME_EDIT, "Fresh"), ModalScript::Post(IDOK),
                        ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO), ModalScript::Do([&](HWND h) {
                            entries = ComboEntries(h);
                            selected = ComboSelection(h);
                        }),
                        ModalScript::SetText(IDC_PTN_NAME_EDIT, "P"), ModalScript::Post(IDOK)}),
              IDOK);
    // The new group goes in just before the new-group entry, not in sorted position, while the
    // library itself lists Fresh between Bottoms and Tops.
    EXPECT_EQ(entries, std::vector<std::string>({"Bottoms", "Tops", "Fresh", Text(IDS_PTN_NEW_GROUP_ENTRY)}));
    EXPECT_EQ(selected, "Fresh");
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.group, "Fresh");
    EXPECT_EQ(r.newGroups, std::vector<CString>({"Fresh"}));
    EXPECT_EQ(r.path, lib.PatternFile("Fresh", "P"));
    EXPECT_EQ(lib.Groups(), "Bottoms,Fresh,Tops");
}

// The entry is selected here without the notification that normally opens the group dialog, so OK
// finds it still selected. OK then has to ask for the group, and cancelling that question returns
// to the open name dialog.
TEST_F(NameDialogs, OkOnTheNewGroupEntryAsksForTheGroupInsteadOfClosing)
{
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    bool stillOpen = false;
    EXPECT_EQ(Run(dlg, {ModalScript::SetText(IDC_PTN_NAME_EDIT, "P"),
                        PickGroup(Text(IDS_PTN_NEW_GROUP_ENTRY), false), ModalScript::Post(IDOK),
                        ModalScript::WaitFor(Text(IDS_GROUP_ADD_TITLE)), ModalScript::Post(IDCANCEL),
                        ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO),
                        ModalScript::Do([&](HWND h) { stillOpen = ::IsWindowVisible(h) != FALSE; }),
                        ModalScript::Post(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dlg.GetResult().done, 0);
}

TEST_F(NameDialogs, GroupsMadeInTheDialogAreReportedAlsoAfterARefusedName)
{
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    EXPECT_EQ(Run(dlg, {PickGroup(Text(IDS_PTN_NEW_GROUP_ENTRY)), ModalScript::WaitFor(Text(IDS_GROUP_ADD_TITLE)),
                        ModalScript::SetText(IDC_GROUP_NAME_EDIT, "Fresh"), ModalScript::Post(IDOK),
                        ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO), ModalScript::SetText(IDC_PTN_NAME_EDIT, ""),
                        ModalScript::Press(IDOK), ModalScript::Post(IDCANCEL)}),
              IDCANCEL);
    // The empty name is refused and the dialog cancelled, so nothing is saved, yet the group made
    // on the way remains and is still reported.
    EXPECT_EQ(dlg.GetResult().done, 0);
    EXPECT_EQ(dlg.GetResult().newGroups, std::vector<CString>({"Fresh"})) << "the group exists; the page must show it";
}

TEST_F(NameDialogs, ALibraryWithoutGroupsGetsItsDefaultGroup)
{
    Library empty(PATTERN_KIND_LINE);
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&empty.mgr);
    std::vector<std::string> entries;
    std::string selected;
    // Opening the dialog is enough to create the default group, in the tree and as a folder; it
    // stays although the dialog is cancelled.
    Run(dlg, {ModalScript::Do([&](HWND h) {
                  entries = ComboEntries(h);
                  selected = ComboSelection(h);
              }),
              ModalScript::Post(IDCANCEL)});
    const std::string group = Text(IDS_DEFAULT_GROUP_NAME);
    EXPECT_EQ(entries, std::vector<std::string>({group, Text(IDS_PTN_NEW_GROUP_ENTRY)}));
    EXPECT_EQ(selected, group);
    EXPECT_EQ(empty.Groups(), group);
    EXPECT_TRUE(FolderExists(empty.GroupFolder(group.c_str())));
}

TEST_F(NameDialogs, CopyOfAUserPatternAddsFileAndNode)
{
    CCopyPatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    EXPECT_FALSE(dlg.SetSource(&lib.mgr, "")) << "a user library is no source";
    // With no separate source accepted, the copy is taken from the current pattern, Tops/Up, which
    // stays in place.
    EXPECT_FALSE(RefusedAfterOk(dlg, "Rise", "Bottoms"));
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.operation, PTN_EDIT_COPIED);
    EXPECT_EQ(ReadFile(lib.PatternFile("Bottoms", "Rise")), ReadFile(lib.PatternFile("Tops", "Up")));
    EXPECT_TRUE(lib.FileExists("Tops", "Up"));
    EXPECT_EQ(lib.Patterns("Bottoms"), "Flat,Rise,up");
}

TEST_F(NameDialogs, CopyOverAnExistingPatternReplacesItsContent)
{
    fakehost::TheBridge().messageAnswer = IDYES;
    // Different content is written first, so that the comparison with Tops/Up proves the file was
    // really replaced.
    testing_support::WriteFile(lib.PatternFile("Bottoms", "Flat"), "old content");
    CCopyPatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    EXPECT_FALSE(RefusedAfterOk(dlg, "FLAT", "Bottoms"));
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.overwrite, 1);
    EXPECT_EQ(ReadFile(lib.PatternFile("Bottoms", "FLAT")), ReadFile(lib.PatternFile("Tops", "Up")));
    EXPECT_EQ(StoredName(lib.PatternFile("Bottoms", "FLAT")), "FLAT.pat") << "the entered spelling";
    // The node takes the new spelling and no second one is added.
    EXPECT_EQ(lib.Patterns("Bottoms"), "FLAT,up");
}

TEST_F(NameDialogs, CopyOfSeveralPatternsNumbersTakenNames)
{
    CCopyMulPatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    // "Up" is taken in Bottoms by "up", so it becomes "Up(1)"; "Down" is free and keeps its name.
    // The entry with a path in it is left out, and the other two are still copied.
    dlg.SetPatternNames({"Up", "Down", "..\\escape"});
    bool nameShown = true;
    CRect combo, edit;
    EXPECT_EQ(Run(dlg, {ModalScript::Do([&](HWND h) {
                            nameShown = ::IsWindowVisible(::GetDlgItem(h, IDC_PTN_NAME_EDIT)) != FALSE;
                            ::GetWindowRect(::GetDlgItem(h, IDC_PTN_GROUP_COMBO), &combo);
                            ::GetWindowRect(::GetDlgItem(h, IDC_PTN_NAME_EDIT), &edit);
                        }),
                        PickGroup("Bottoms"), ModalScript::Post(IDOK)}),
              IDOK);
    EXPECT_FALSE(nameShown);
    EXPECT_EQ(combo.TopLeft(), edit.TopLeft()) << "the group takes the name's place";
    const _tagPatternEditResult& r = dlg.GetResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.operation, PTN_EDIT_COPIED_MANY);
    EXPECT_EQ(r.group, "Bottoms");
    EXPECT_EQ(r.copiedNames, std::vector<CString>({"Up(1)", "Down"}));
    EXPECT_TRUE(lib.FileExists("Bottoms", "Up(1)"));
    EXPECT_TRUE(lib.FileExists("Bottoms", "Down"));
    // The order ignores case: "up" comes before "Up(1)", where a plain byte comparison would put
    // the capital first.
    EXPECT_EQ(lib.Patterns("Bottoms"), "Down,Flat,up,Up(1)");
}

TEST_F(NameDialogs, CopyOfSeveralPatternsIntoTheirOwnGroupGivesEachACopy)
{
    CCopyMulPatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    dlg.SetPatternNames({"Up", "Down"});
    Run(dlg, {PickGroup("Tops"), ModalScript::Post(IDOK)});
    // Each name is already taken by its own source, so both copies get a number and the originals
    // remain.
    EXPECT_EQ(dlg.GetResult().copiedNames, std::vector<CString>({"Up(1)", "Down(1)"}));
    EXPECT_EQ(lib.Patterns("Tops"), "Down,Down(1),Up,Up(1)");
}

TEST_F(NameDialogs, ASystemLibraryIsCopiedIntoTheUserLibraryOfItsKind)
{
    Library system(PATTERN_KIND_K, PATTERN_MODE_SYSTEM);
    system.host.settings = lib.host.settings;  // the same user folder
    system.SetCurrent("Service group", "V");
    CCopyPatternDlg dlg(&parent);
    ASSERT_TRUE(dlg.SetDataMgr(&system.mgr));
    EXPECT_TRUE(dlg.OwnsDataMgr());
    // A system library is accepted as the source, the reverse of the user library case. The dialog
    // works on a user-mode manager of its own as the target.
    EXPECT_TRUE(dlg.SetSource(&system.mgr, "<Result/>"));
    ASSERT_NE(dlg.GetDataMgr(), nullptr);
    EXPECT_EQ(dlg.GetDataMgr()->GetMode(), PATTERN_MODE_USER);
    EXPECT_EQ(dlg.GetDataMgr()->GetCurrentKey().group, "");
    std::vector<std::string> entries;
    // The groups come from the folder shared with lib, which shows that the dialog's own manager
    // loaded the user library. That manager is gone once the dialog closes, so its mode and key
    // are checked before this run.
    Run(dlg, {ModalScript::Do([&](HWND h) { entries = ComboEntries(h); }), ModalScript::Post(IDCANCEL)});
    EXPECT_EQ(entries, std::vector<std::string>({"Bottoms", "Tops", Text(IDS_PTN_NEW_GROUP_ENTRY)}));
    EXPECT_EQ(dlg.GetDataMgr(), nullptr) << "its own copy went with the window";
    EXPECT_FALSE(dlg.OwnsDataMgr());

    CPatDataMgr none;
    EXPECT_FALSE(dlg.SetDataMgr(&none)) << "a library of no mode";
    EXPECT_FALSE(dlg.SetDataMgr(nullptr));
}

TEST_F(NameDialogs, DoubleByteNamesAreCountedInBytes)
{
    // Only a double-byte code page has the character.
    auto name = [](int count) { return testing_support::DoubleByteText(count); };
    // On a code page without the character the text does not come out as two bytes, and the counts
    // below would mean nothing.
    if (name(1).size() != 2)
        GTEST_SKIP() << "needs a double-byte ANSI code page";
    {
        CSavePatternDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        // 33 characters make 66 bytes, over the limit of 64, although a count of characters would
        // pass. The 32 characters tried next make exactly 64 bytes and are accepted.
        EXPECT_TRUE(RefusedAfterOk(dlg, name(33)));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>({Text(IDS_PTN_NAME_TOO_LONG)}));
    }
    CSavePatternDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    EXPECT_FALSE(RefusedAfterOk(dlg, name(32)));
    EXPECT_EQ(dlg.GetResult().name, name(32).c_str());
}
