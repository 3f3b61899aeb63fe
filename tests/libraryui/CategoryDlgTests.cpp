// The group-name dialogs, driven from inside their modal loops.
#include <gtest/gtest.h>

#include <CheckFileName.h>

#include "CategoryDlg.h"
#include "LibraryUiTestSupport.h"
#include "ModalScript.h"
#include "resource.h"

using namespace libui;
using testing_support::ModalScript;

namespace {

// What the dialog showed right after a refused OK.
struct AfterOk {
    // Starts false and is set only by the inspecting step, so it also reads false when that step
    // never got to run on a live dialog.
    bool open = false;
    bool nameFocused = false;
    // Minus one is no selection an edit box reports here, so an unread selection can't pass for
    // the 0 to 0 of an empty box.
    int selFrom = -1, selTo = -1;
    std::string text;
    std::string title;
};

// Builds a step that runs later, inside the modal loop. It captures the record by reference, so
// the record must outlive the DoModal call that plays the script.
ModalScript::Step Inspect(AfterOk& seen, int editId)
{
    return ModalScript::Do([&seen, editId](HWND dlg) {
        // Visibility is asked because it is false both for a hidden dialog and for a handle whose
        // window is already gone.
        seen.open = ::IsWindowVisible(dlg) != FALSE;
        HWND edit = ::GetDlgItem(dlg, editId);
        seen.nameFocused = ::GetFocus() == edit;
        ::SendMessageA(edit, EM_GETSEL, (WPARAM)&seen.selFrom, (LPARAM)&seen.selTo);
        // One buffer serves the name and then the title, so the name has to be copied out before
        // the second read. The longest name typed here, 65 double-byte characters, takes 130 bytes
        // and fits.
        char text[300] = "";
        ::GetWindowTextA(edit, text, sizeof(text));
        seen.text = text;
        ::GetWindowTextA(dlg, text, sizeof(text));
        seen.title = text;
    });
}

class GroupDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bridge is shared by all tests, so each starts by overwriting it with a default one;
        // otherwise state from an earlier test would show up here.
        fakehost::TheBridge() = fakehost::Bridge();
        parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                        nullptr);
        lib.AddGroup("Tops", {"up"});
        lib.AddGroup("Bottoms");
        // The rename dialog opens on the current group, so this choice decides which group the
        // rename tests act on.
        lib.SetCurrent("Tops");
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Types the name, presses OK and looks at the dialog; cancels it when it
    // is still open.
    INT_PTR TypeAndOk(CBaseCategoryDlg& dlg, const std::string& name, AfterOk& seen)
    {
        // The script has to exist before DoModal, which blocks until the dialog ends. The closing
        // IDCANCEL is what ends the loop after a refused name; without it DoModal would go on
        // waiting.
        ModalScript script({ModalScript::SetText(IDC_GROUP_NAME_EDIT, name), ModalScript::Press(IDOK),
                            Inspect(seen, IDC_GROUP_NAME_EDIT), ModalScript::Post(IDCANCEL)});
        // IDCANCEL alone is ambiguous: the dialog may have closed itself as cancelled, or refused
        // the name and been cancelled by the last step. Callers tell the two apart by seen.open,
        // false in the first case and true in the second.
        INT_PTR answer = dlg.DoModal();
        EXPECT_FALSE(script.TimedOut());
        return answer;
    }

    Library lib{PATTERN_KIND_K};
    CWnd parent;
};

} // namespace

TEST_F(GroupDialogs, NewGroupIsMadeOnDiskAndInTheLibraryUnderItsTrimmedName)
{
    CAddCategoryDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    std::string title;
    // The title is read in the first step because the window no longer exists once DoModal has
    // returned.
    ModalScript script({ModalScript::Do([&](HWND h) {
                            char text[100] = "";
                            ::GetWindowTextA(h, text, sizeof(text));
                            title = text;
                        }),
                        ModalScript::SetText(IDC_GROUP_NAME_EDIT, "  Flat  "), ModalScript::Post(IDOK)});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, Text(IDS_GROUP_ADD_TITLE));
    EXPECT_EQ(dlg.GetName(), "Flat");
    EXPECT_TRUE(FolderExists(lib.GroupFolder("Flat")));
    // Names are listed in alphabetical order, not in the order of adding: Tops was added before
    // Bottoms.
    EXPECT_EQ(lib.Groups(), "Bottoms,Flat,Tops");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(GroupDialogs, RefusedNamesKeepTheDialogOpenWithTheNameSelected)
{
    // 64 characters is the longest name accepted; the table tries 65 as refused and 64 as taken.
    const std::string longest(64, 'n');
    struct Case {
        std::string name;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {"", Text(IDS_GROUP_NAME_EMPTY)},
        {"   ", Text(IDS_GROUP_NAME_EMPTY)},
        {longest + "n", Text(IDS_GROUP_NAME_TOO_LONG)},
        {"a/b", CCheckFileName::GetMessageText(CCheckFileName::NAME_BAD_CHARACTER)},
        {"CON", CCheckFileName::GetMessageText(CCheckFileName::NAME_RESERVED)},
        {"tOPS", Text(IDS_GROUP_NAME_EXISTS)},
        {longest, ""},
    };
    for (const Case& c : cases) {
        CAddCategoryDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        AfterOk seen;
        INT_PTR answer = TypeAndOk(dlg, c.name, seen);
        // Messages are taken once per case, as each refusal must have shown exactly one and
        // nothing may carry over into the next case.
        std::vector<std::string> messages = TakeMessages();
        if (c.message.empty()) {
            EXPECT_EQ(answer, IDOK) << c.name;
            EXPECT_TRUE(messages.empty()) << c.name;
            EXPECT_TRUE(FolderExists(lib.GroupFolder(c.name.c_str()))) << c.name;
            // An accepted dialog has closed, so there is no focus or selection left to check.
            continue;
        }
        EXPECT_EQ(answer, IDCANCEL) << c.name;
        EXPECT_TRUE(seen.open) << c.name;
        EXPECT_EQ(messages, std::vector<std::string>({c.message})) << c.name;
        EXPECT_TRUE(seen.nameFocused) << c.name;
        EXPECT_EQ(seen.selFrom, 0) << c.name;
        // The whole text must be selected, so that typing replaces it. For the name of three
        // spaces the box holds an empty text and the selection is 0 to 0.
        EXPECT_EQ(seen.selTo, (int)seen.text.size()) << c.name;
        CString trimmed(c.name.c_str());
        trimmed.Trim();
        EXPECT_EQ(seen.text, (LPCSTR)trimmed) << "the name is shown trimmed";
    }
    // Of all the cases only the 64-character name may have added a group.
    EXPECT_EQ(lib.Groups(), "Bottoms," + longest + ",Tops");
}

TEST_F(GroupDialogs, DoubleByteNamesAreCountedInCharacters)
{
    // Only a double-byte code page has the character.
    auto name = [](int count) { return testing_support::DoubleByteText(count); };
    // Where the code page lacks the character, one character doesn't come out as two bytes and the
    // counts below would prove nothing.
    if (name(1).size() != 2)
        GTEST_SKIP() << "needs a double-byte ANSI code page";
    struct Case {
        int characters;
        bool taken;
    };
    // 33 characters are 66 bytes, so a limit of 64 counted in bytes would refuse them. 64
    // characters (128 bytes) are still taken, and 65 are one too many.
    for (Case c : {Case{33, true}, Case{64, true}, Case{65, false}}) {
        // The check of every group-name dialog, without the folder it makes.
        CBaseCategoryDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        AfterOk seen;
        INT_PTR answer = TypeAndOk(dlg, name(c.characters), seen);
        std::vector<std::string> messages = TakeMessages();
        EXPECT_EQ(answer, c.taken ? IDOK : IDCANCEL) << c.characters;
        EXPECT_EQ(messages, c.taken ? std::vector<std::string>() : std::vector<std::string>({Text(IDS_GROUP_NAME_TOO_LONG)}))
            << c.characters;
        if (c.taken) {
            EXPECT_EQ(dlg.GetName(), name(c.characters).c_str());
        }
    }
}

TEST_F(GroupDialogs, RenameStartsWithTheCurrentGroupAndRenamesFolderAndNode)
{
    CRenameCategoryDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    AfterOk seen;
    // The inspection comes before any typing, so it records the name and title the dialog opened
    // with.
    ModalScript script({Inspect(seen, IDC_GROUP_NAME_EDIT), ModalScript::SetText(IDC_GROUP_NAME_EDIT, " Peaks "),
                        ModalScript::Post(IDOK)});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen.text, "Tops");
    EXPECT_EQ(seen.title, Text(IDS_GROUP_RENAME_TITLE));
    EXPECT_EQ(dlg.GetName(), "Peaks");
    EXPECT_EQ(StoredName(lib.GroupFolder("Peaks")), "Peaks");
    EXPECT_FALSE(FolderExists(lib.GroupFolder("Tops")));
    EXPECT_EQ(lib.Groups(), "Bottoms,Peaks");
    EXPECT_EQ(lib.Patterns("Peaks"), "up") << "the group keeps its patterns";
}

TEST_F(GroupDialogs, RenameToTheSameTextIsCancelledAndAChangeOfCaseRenames)
{
    {
        CRenameCategoryDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        AfterOk seen;
        // Trimming leaves the current name, so there is nothing to rename. The dialog answers
        // IDCANCEL by itself, without a message.
        EXPECT_EQ(TypeAndOk(dlg, " Tops ", seen), IDCANCEL);
        EXPECT_FALSE(seen.open) << "closed at once as cancelled";
        EXPECT_EQ(StoredName(lib.GroupFolder("Tops")), "Tops");
    }
    {
        CRenameCategoryDlg dlg(&parent);
        dlg.SetDataMgr(&lib.mgr);
        AfterOk seen;
        // The name matches an existing group when case is ignored, but that group is the one being
        // renamed, so it doesn't count as a duplicate.
        EXPECT_EQ(TypeAndOk(dlg, "TOPS", seen), IDOK);
        // Windows finds a folder under any case, so a check for existence would pass even without
        // a rename. Only the stored spelling shows that it took place.
        EXPECT_EQ(StoredName(lib.GroupFolder("TOPS")), "TOPS");
        EXPECT_EQ(lib.Groups(), "Bottoms,TOPS");
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(GroupDialogs, RenameOntoAnotherGroupInOtherCaseIsRefused)
{
    CRenameCategoryDlg dlg(&parent);
    dlg.SetDataMgr(&lib.mgr);
    AfterOk seen;
    // Here IDCANCEL comes from the script's last step: the dialog was still open after OK, unlike
    // when the text is unchanged.
    EXPECT_EQ(TypeAndOk(dlg, "bottoms", seen), IDCANCEL);
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>({Text(IDS_GROUP_NAME_EXISTS)}));
    EXPECT_EQ(lib.Groups(), "Bottoms,Tops");
    EXPECT_EQ(lib.Patterns("Tops"), "up");
    EXPECT_TRUE(FolderExists(lib.GroupFolder("Tops")));
}

TEST_F(GroupDialogs, RenameWithoutALibraryIsCancelled)
{
    // No data manager is set, so the dialog has no group to rename. It must close as cancelled by
    // itself and not wait for another name.
    CRenameCategoryDlg dlg(&parent);
    AfterOk seen;
    EXPECT_EQ(TypeAndOk(dlg, "Peaks", seen), IDCANCEL);
    EXPECT_FALSE(seen.open);
}
