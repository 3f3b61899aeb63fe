// The library frame, its type pages and group pages in a real main window,
// driven as the host, the pattern service and the user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <stdlib.h>

#include "PagesTestSupport.h"

#include "KBHook.h"
#include <XTPControls.h>
#include <XTPToolBar.h>
#include "PatCmdSvcMgr.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternConfigWnd.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternSysBasePageWnd.h"
#include "PatternUserBasePageWnd.h"
#include "PatternShortcutBar.h"
#include "ModalScript.h"
#include "resource.h"
#include <functional>

using namespace pagestest;
using fakehost::FakeTask;
using testing_support::DialogWatcher;
using testing_support::ModalScript;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {
// Two groups of the line kind, "Tops" holding two patterns and "Bottoms" holding one. Once loaded,
// Groups() reads "[Tops],Bottoms", the brackets marking the selected group, and Patterns() lists
// the selected group only.
const std::string kLineReply = GroupXml("L", {{"Tops", {"Double top", "Head"}}, {"Bottoms", {"V"}}});

// Converts from the ANSI code page to UTF-8. The std::string is built from the C string before the
// converted temporary goes away, so callers hold their own copy.
std::string Utf8(const char* ansi)
{
    return (LPCSTR)CPatUtil::ConvertCodePage(ansi, CP_ACP, CP_UTF8);
}

// Builds the reference that list notifications carry for one pattern. The index is looked up at
// the moment of the call, so the reference has to be built again once another page or another list
// is shown.
_tagPatternItemRef One(CPatternListCtrl* list, const char* name)
{
    return {1, 0, list->FindItem(name), 0};
}
} // namespace

// ---------------------------------------------------------------------------
// System pages: the pattern service and its cache

TEST_F(Pages, SystemPageAsksTheServiceAndLoadsItsReply)
{
    // Open() without an argument starts online: the page sends its request and stays empty until
    // Reply or Fail answers it. Open(false) starts offline and sends nothing.
    Open();
    ASSERT_NE(LastTask(), nullptr);
    EXPECT_EQ(LastTask()->command, "PatPreset");
    EXPECT_EQ(LastTask()->type, "L");
    EXPECT_EQ(Dlg()->IsPresetReceived(), 0);

    // The reply goes in as UTF-8, while the text held for the system library is compared with the
    // unconverted string.
    Reply(LastTask(), Utf8(kLineReply.c_str()));
    EXPECT_EQ(Groups(), "[Tops],Bottoms");
    EXPECT_EQ(Patterns(), "Double top,Head");
    EXPECT_EQ(std::string(GetSysPresetXml()), kLineReply);
    EXPECT_EQ(Dlg()->IsPresetReceived(), 1);
    // The data manager's key follows the group that was selected on loading, without a click by
    // the user.
    EXPECT_EQ(Page()->GetDataMgr()->GetCurrentKey().group, "Tops");
    // Only "New" is offered on a system page until a pattern is selected.
    EXPECT_EQ(CommandState(ID_PTN_LIB_NEW), 1);
    for (int id : {ID_PTN_LIB_OPEN, ID_PTN_LIB_RENAME, ID_PTN_LIB_DELETE, ID_PTN_LIB_COPY, ID_PTN_LIB_ADD_GROUP,
                   ID_PTN_LIB_RENAME_GROUP, ID_PTN_LIB_DELETE_GROUP})
        EXPECT_EQ(CommandState(id), 0) << id;
}

// A good library is loaded first, so that each bad reply has something to damage. The shown
// groups, the page's own text and the shared system text are separate state, and all three are
// checked after each bad reply.
TEST_F(Pages, RejectedReplyKeepsTheLibraryAndItsText)
{
    Open();
    FakeTask* first = LastTask();
    Reply(first, kLineReply);
    // A late reply of another kind, and text that is not XML.
    for (const std::string& bad : {GroupXml("K", {{"Other", {"x"}}}), std::string("not xml")}) {
        // The first task is already answered, so each round puts a new one into the service.
        // LastTask() is read after this call and so gives the new task.
        Dlg()->RequestPatternSetup(1, 1, Page()->GetSafeHwnd());
        Reply(LastTask(), bad);
        EXPECT_EQ(Groups(), "[Tops],Bottoms");
        EXPECT_EQ(std::string(static_cast<CPatternSysBasePageWnd*>(Page())->GetPresetText()), kLineReply);
        EXPECT_EQ(std::string(GetSysPresetXml()), kLineReply);
    }
    // The shown library still gives its patterns to the search.
    LibraryListener listener;
    Frame()->SetListener(listener.GetSafeHwnd());
    _tagPatternItemRef ref = One(SelectedList(), "Head");
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_DBLCLK, (LPARAM)&ref);
    // The count is asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_EQ(listener.Count(PTN_LIB_PATTERNINFO), 1);
    EXPECT_EQ(listener.entries.back().name, "Head");
    EXPECT_EQ(listener.entries.back().data, "2:10,20");
}

// Requests made through the main window name the page as receiver and carry its kind, so neither
// window nor kind tells them from the page's own. What counts is whether the page itself sent the
// request through RequestPresets.
TEST_F(Pages, APageTakesOnlyTheAnswerToItsOwnRequest)
{
    Open();
    Reply(LastTask(), kLineReply);
    // A reply of the page's own kind to a request it did not make, as a late
    // reply to a cancelled request would come.
    Dlg()->RequestPatternSetup(1, 1, Page()->GetSafeHwnd());
    Reply(LastTask(), GroupXml("L", {{"Late", {"x"}}}));
    EXPECT_EQ(Groups(), "[Tops],Bottoms");
    EXPECT_EQ(std::string(GetSysPresetXml()), kLineReply);
    Dlg()->RequestPatternSetup(1, 1, Page()->GetSafeHwnd());
    // A 404 to the page's own request would empty the system text and reach the user as a message.
    // Unchanged text and an empty message list together show that this one was dropped entirely.
    Fail(LastTask(), 404, "late");
    EXPECT_EQ(std::string(GetSysPresetXml()), kLineReply) << "nor its error";
    EXPECT_TRUE(HostMessages().empty());

    // Its own next request is answered as ever.
    static_cast<CPatternSysBasePageWnd*>(Page())->RequestPresets();
    Reply(LastTask(), GroupXml("L", {{"Fresh", {"y"}}}));
    EXPECT_EQ(Groups(), "[Fresh]");
}

TEST_F(Pages, OfflinePageReadsTheHostsCache)
{
    // The cache path repeats the request: the folder is named after the command, PatPreset, and
    // the file in it after the type, L. It has to be written before the page needs it, here before
    // Open.
    CString folder = installFolder + "\\TQ\\DIVadIzo\\PatPreset";
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
    testing_support::WriteFile(folder + "\\L", CacheFileBytes(Utf8(kLineReply.c_str())));
    Open(false);
    // Being offline means no request at all, not one that is sent and then fails.
    EXPECT_TRUE(host.cmdService.tasks.empty());
    EXPECT_EQ(Groups(), "[Tops],Bottoms");
    // Offline every library command is off.
    for (int id = ID_PTN_LIB_NEW; id <= ID_PTN_LIB_DELETE_GROUP; ++id)
        EXPECT_EQ(CommandState(id), 0) << id;
}

TEST_F(Pages, OfflineWithoutCacheOrWithADamagedOneShowsNothing)
{
    CString folder = installFolder + "\\TQ\\DIVadIzo\\PatPreset";
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
    std::string damaged = CacheFileBytes(kLineReply);
    // The file exists and opens but is ten bytes short. It has to be refused as a whole, so not
    // even the groups that could still be read are shown.
    damaged.resize(damaged.size() - 10);
    testing_support::WriteFile(folder + "\\L", damaged);
    Open(false);
    EXPECT_EQ(Groups(), "");
}

TEST_F(Pages, NotModifiedLoadsTheCacheOtherErrorsClearTheTexts)
{
    CString folder = installFolder + "\\TQ\\DIVadIzo\\PatPreset";
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
    testing_support::WriteFile(folder + "\\L", CacheFileBytes(kLineReply));
    Open();
    // 304 is "not modified": the service sends no library and the page takes the cached one. Text,
    // groups and the received flag then end up as after a normal reply, but the error text is
    // still passed on to the user.
    Fail(LastTask(), 304, "same");
    EXPECT_EQ(Groups(), "[Tops],Bottoms");
    EXPECT_EQ(std::string(GetSysPresetXml()), kLineReply);
    EXPECT_EQ(Dlg()->IsPresetReceived(), 1);
    ASSERT_EQ(HostMessages().size(), 1u);
    // The message joins the error text with the command in brackets, "same" and "(PatPreset)".
    // Only that part is looked for, so wording around it may change.
    EXPECT_NE(HostMessages()[0].find("same(PatPreset)"), std::string::npos) << HostMessages()[0];

    static_cast<CPatternSysBasePageWnd*>(Page())->RequestPresets();
    // Any other error empties both texts but leaves the navigator alone, so the shown groups and
    // the stored text differ from here on. The received flag stays 1, since a failed request is
    // also a finished one.
    Fail(LastTask(), 404, "gone");
    EXPECT_EQ(Groups(), "[Tops],Bottoms") << "the library shown stays";
    EXPECT_EQ(std::string(GetSysPresetXml()), "");
    EXPECT_EQ(static_cast<CPatternSysBasePageWnd*>(Page())->GetPresetText(), "");
    EXPECT_EQ(Dlg()->IsPresetReceived(), 1);
}

TEST_F(Pages, GoingOfflineWhileTheLibraryLoadsShowsTheCachedOne)
{
    CString folder = installFolder + "\\TQ\\DIVadIzo\\PatPreset";
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
    testing_support::WriteFile(folder + "\\L", CacheFileBytes(Utf8(kLineReply.c_str())));
    Open();
    ASSERT_EQ(Groups(), "") << "waiting for the service";
    // FireAppState(1, 1) takes the host offline and FireAppState(0, 1) brings it back. The request
    // is still open at this point, so the library can only come from the cache file. Messages are
    // pumped before the page is read again.
    host.FireAppState(1, 1);
    PumpMessages();
    EXPECT_EQ(Groups(), "[Tops],Bottoms");
    EXPECT_EQ(Patterns(), "Double top,Head");
}

TEST_F(Pages, AnEmptySystemLibraryIsDrawnInTheColourSetsBackground)
{
    const COLORREF back = RGB(10, 20, 30);
    // Entry 20 of the colour set is the one expected behind the empty library. It is set before
    // Open so that the windows are made with it.
    host.colorSet.colors[20] = back;
    Open(false);
    ASSERT_EQ(Groups(), "");
    // The navigator as it paints itself, with its bar, into a memory DC.
    CRect rc;
    Nav()->GetClientRect(&rc);
    // With an empty client area there would be no pixels to compare: GetPixel returns CLR_INVALID
    // outside the bitmap.
    ASSERT_FALSE(rc.IsRectEmpty());
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC, not from the memory DC. A new memory DC holds a
    // monochrome bitmap of one pixel, and a bitmap compatible with it would have no colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, rc.Width(), rc.Height());
    ::ReleaseDC(nullptr, screen);
    // The former bitmap is kept because a bitmap cannot be deleted while it is selected into a DC;
    // it has to go back in before the clean-up.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // WM_PRINT makes the window draw into the given DC, so the result does not depend on what
    // covers it on the screen. PRF_CHILDREN includes the bar inside the navigator.
    Nav()->SendMessage(WM_PRINT, (WPARAM)dc, PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // The centre and two opposite corners, each 3 pixels in. The right and bottom of a CRect lie
    // one past the last pixel, so the offset also keeps the points inside the bitmap.
    for (CPoint p : {rc.CenterPoint(), CPoint(rc.left + 3, rc.top + 3), CPoint(rc.right - 3, rc.bottom - 3)})
        EXPECT_EQ(::GetPixel(dc, p.x, p.y), back) << p.x << "," << p.y;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

TEST_F(Pages, NotModifiedWithoutAReadableCacheIsLikeAnyOtherError)
{
    Open();
    Reply(LastTask(), kLineReply);
    // The order of the rounds matters: the first needs the cache file to be absent, and the second
    // leaves a damaged one in the folder.
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged cache" : "no cache");
        if (damaged) {
            CString folder = installFolder + "\\TQ\\DIVadIzo\\PatPreset";
            ::SHCreateDirectoryExA(nullptr, folder, nullptr);
            std::string bytes = CacheFileBytes(kLineReply);
            bytes.resize(bytes.size() - 10);
            testing_support::WriteFile(folder + "\\L", bytes);
        }
        // The round before has emptied the shared text. It is filled again so that finding it
        // empty below is the work of this round's error.
        SetSysPresetXml(kLineReply.c_str());
        static_cast<CPatternSysBasePageWnd*>(Page())->RequestPresets();
        Fail(LastTask(), 304, "same");
        EXPECT_EQ(std::string(GetSysPresetXml()), "") << "the texts are emptied";
        EXPECT_EQ(static_cast<CPatternSysBasePageWnd*>(Page())->GetPresetText(), "");
        EXPECT_EQ(Groups(), "[Tops],Bottoms") << "the library shown stays";
        // Messages are not cleared between the rounds, so only the newest one is looked at.
        ASSERT_FALSE(HostMessages().empty());
        EXPECT_NE(HostMessages().back().find("same(PatPreset)"), std::string::npos);
        EXPECT_EQ(Dlg()->IsPresetReceived(), 1);
    }
}

TEST_F(Pages, AReplyWithoutACurrentRequestOnlyTellsTheMainWindow)
{
    Open();
    ASSERT_EQ(Dlg()->IsPresetReceived(), 0);
    // With no current request in the client, the page has nothing to match the reply against. It
    // takes over neither groups nor text, yet the main window's received flag still goes from 0 to
    // 1.
    CPatCmdSvcMgr fresh;  // a client that has sent nothing
    ASSERT_EQ(fresh.GetCurrentRequest(), nullptr);
    // The converted text lives only until the end of this statement, which is long enough for a
    // call that handles the reply before it returns.
    Page()->OnPresetReply(&fresh, Utf8(kLineReply.c_str()).c_str());
    EXPECT_EQ(Groups(), "");
    EXPECT_EQ(static_cast<CPatternSysBasePageWnd*>(Page())->GetPresetText(), "");
    EXPECT_EQ(Dlg()->IsPresetReceived(), 1);
}

TEST_F(Pages, ReplacedSystemPageCancelsItsRequest)
{
    Open();
    // Kept because LastTask() gives the new page's task after the switch. The pointer is used
    // after the cancel, so the fake service has to keep cancelled tasks alive.
    FakeTask* pending = LastTask();
    SelectKindTab(2);
    EXPECT_EQ(pending->cancelled, 1);
    ASSERT_NE(LastTask(), pending);
    EXPECT_EQ(LastTask()->type, "K");
    // The old request's late answer reaches no page.
    Reply(pending, kLineReply);
    EXPECT_EQ(Groups(), "");
}

// ---------------------------------------------------------------------------
// The frame: kinds, modes and the listener

TEST_F(Pages, FrameSwitchesKindsAndModesAndTellsItsListener)
{
    Open();
    LibraryListener listener;
    Frame()->SetListener(listener.GetSafeHwnd());

    // SelectKindTab takes the kind, not the position of the tab: 1 is line, 2 K-line and 3 Sakata,
    // one more than the tab's index. Modes are 1 for system and 2 for user.
    SelectKindTab(2);
    ASSERT_EQ(listener.Count(PTN_LIB_KINDCHANGED), 1);
    EXPECT_EQ(listener.entries.back().kind, 2);
    EXPECT_EQ(listener.entries.back().mode, 1);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysKPageWnd)));

    // The mode is switched by the command of the toolbar button, sent to the type page that holds
    // the toolbar. The listener then gets the new mode together with the unchanged kind.
    TypePage()->SendMessage(WM_COMMAND, ID_PTN_MODE_USER, 0);
    ASSERT_EQ(listener.Count(PTN_LIB_MODECHANGED), 1);
    EXPECT_EQ(listener.entries.back().mode, 2);
    EXPECT_EQ(listener.entries.back().kind, 2);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternUserKPageWnd)));
    EXPECT_EQ(Frame()->GetMode(), 2);
    // SetMode answers -1 when it changes nothing, be it because the mode is already shown, as
    // here, or because the kind has no such library, as on Sakata below.
    EXPECT_EQ(TypePage()->SetMode(2), -1) << "the mode shown";

    // Sakata is a system library only, and the mode carries back from it.
    SelectKindTab(3);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysSakataPageWnd)));
    EXPECT_EQ(listener.entries.back().mode, 1);
    EXPECT_EQ(TypePage()->SetMode(2), -1);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysSakataPageWnd)));
    // K-line was left in user mode but comes back as a system page. The mode is carried from the
    // page shown last and not remembered for each kind, so passing through Sakata resets it to 1.
    SelectKindTab(2);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysKPageWnd)));

    size_t heard = listener.entries.size();
    SelectKindTab(2);
    EXPECT_EQ(listener.entries.size(), heard) << "the tab shown changes nothing";
}

TEST_F(Pages, UserModeCarriesOverToAnotherKind)
{
    // The line library's folder is called "Line", while its request type is "L"; for K-line both
    // are "K". The group is made before Open so that the page finds it and does not make its
    // default one.
    MakeGroup("Line", "Mine");
    Open();
    SelectKindTab(2);
    ShowUserK();
    SelectKindTab(1);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternUserLinePageWnd)));
    EXPECT_EQ(Groups(), "[Mine]");
}

TEST_F(Pages, EachLibraryGetsItsGroupBack)
{
    MakePattern("K", "A", "a");
    MakePattern("K", "B", "b");
    Open();
    SelectKindTab(2);
    Reply(LastTask(), GroupXml("K", {{"S1", {"x"}}, {"S2", {"y"}}}));
    // Switching mode replaces the page, so the choice of S2 has to be stored outside it. The left
    // pane keeps one group name for each pair of kind and mode, which the last check reads for
    // kind 2, mode 1.
    Nav()->SelectGroup("S2");
    ShowUserK();
    EXPECT_EQ(Groups(), "[A],B");
    Nav()->SelectGroup("B");
    TypePage()->SendMessage(WM_COMMAND, ID_PTN_MODE_SYSTEM, 0);
    // The new system page has asked again and is empty until this reply, so the remembered group
    // can only be selected once the reply is loaded. The user page reads its folder and needs no
    // reply.
    Reply(LastTask(), GroupXml("K", {{"S1", {"x"}}, {"S2", {"y"}}}));
    EXPECT_EQ(Groups(), "S1,[S2]");
    TypePage()->SendMessage(WM_COMMAND, ID_PTN_MODE_USER, 0);
    EXPECT_EQ(Groups(), "A,[B]");
    EXPECT_EQ(std::string(Pane()->GetPageGroupName(2, 1)), "S2");
}

TEST_F(Pages, SelectionAndDoubleClickReachTheListener)
{
    MakePattern("K", "A", "a");
    MakePattern("K", "A", "b");
    Open();
    ShowUserK();
    LibraryListener listener;
    Frame()->SetListener(listener.GetSafeHwnd());

    SelectPatterns({"b"});
    // At least one, because a selection may be reported in more than one step; the last report is
    // the one that counts.
    ASSERT_GE(listener.Count(PTN_LIB_PATTERNSELECTED), 1);
    // A number, a colon and the values. Here twelve values follow the 3, four for each; the line
    // pattern "2:10,20" has two values after its 2.
    EXPECT_EQ(listener.entries.back().data, "3:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00,50.00,65.00,35.00,50.00");
    EXPECT_EQ(Page()->GetDataMgr()->GetCurrentKey().name, "b");
    EXPECT_EQ(CommandState(ID_PTN_LIB_OPEN), 1);
    EXPECT_EQ(CommandState(ID_PTN_LIB_RENAME), 1);

    // Open and Rename work on a single pattern and go off with two selected, while Delete and Copy
    // take several and stay on.
    SelectPatterns({"a", "b"});
    EXPECT_EQ(listener.entries.back().multiple, 1);
    EXPECT_EQ(CommandState(ID_PTN_LIB_OPEN), 0);
    EXPECT_EQ(CommandState(ID_PTN_LIB_RENAME), 0);
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE), 1);
    EXPECT_EQ(CommandState(ID_PTN_LIB_COPY), 1);

    // Both patterns are still selected. The double click reports the one its reference names,
    // whatever the selection is.
    _tagPatternItemRef ref = One(SelectedList(), "a");
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_DBLCLK, (LPARAM)&ref);
    ASSERT_EQ(listener.Count(PTN_LIB_PATTERNINFO), 1);
    EXPECT_FALSE(listener.entries.back().data.empty());

    // A pattern file of another kind in the K-line folder gives no pattern:
    // refused with a word, not searched for with an empty one.
    testing_support::WriteFile(KindFolder("K") + "\\A\\a.pat", "<Pattern><Type>L</Type><Data>2:1,2</Data></Pattern>");
    // The list still holds "a" from before the file was replaced. The refusal shows that the file
    // is read at the double click and not taken from what was loaded with the list.
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_DBLCLK, (LPARAM)&ref);
    EXPECT_EQ(listener.Count(PTN_LIB_PATTERNINFO), 1);
    EXPECT_EQ(HostMessages(), std::vector<std::string>{shelltest::Text(IDS_PTN_PATTERN_UNREADABLE)});
}

TEST_F(Pages, OfflineTheListRefusesRenamesAndDoubleClicks)
{
    MakePattern("K", "A", "a");
    Open();
    ShowUserK();
    LibraryListener listener;
    Frame()->SetListener(listener.GetSafeHwnd());
    host.FireAppState(1, 1);
    PumpMessages();
    // The library commands have consecutive numbers from New to Delete group, and this loop relies
    // on it. A new library command belongs inside that range to be covered.
    for (int id = ID_PTN_LIB_NEW; id <= ID_PTN_LIB_DELETE_GROUP; ++id)
        EXPECT_EQ(CommandState(id), 0) << id;
    _tagPatternItemRef ref = One(SelectedList(), "a");
    // -1 refuses the edit. The commands being off does not cover this way in, since the list and
    // the group bar report to the page directly, so the page has to check the connection here as
    // well.
    EXPECT_EQ(Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_ENDRENAME, (LPARAM) "b"), -1);
    EXPECT_EQ(Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_ENDRENAME, (LPARAM) "B"), -1);
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_DBLCLK, (LPARAM)&ref);
    EXPECT_EQ(listener.Count(PTN_LIB_PATTERNINFO), 0);
    EXPECT_TRUE(Exists(KindFolder("K") + "\\A\\a.pat"));

    // Back online the library is built again and asks the service again
    // (the search panel below it may ask for its own configuration).
    auto presets = [this] {
        return std::count_if(host.cmdService.tasks.begin(), host.cmdService.tasks.end(),
                             [](const std::unique_ptr<FakeTask>& t) { return t->command == "PatPreset"; });
    };
    // Counted before coming back online, so that a request sent during the rebuild would show as a
    // difference.
    auto tasks = presets();
    host.FireAppState(0, 1);
    PumpMessages();
    EXPECT_EQ(Groups(), "[A]");
    EXPECT_EQ(presets(), tasks) << "a user library asks for nothing";
    EXPECT_EQ(CommandState(ID_PTN_LIB_ADD_GROUP), 1);
}

// ---------------------------------------------------------------------------
// User pages and their commands

TEST_F(Pages, UserLibraryListsTheFolderOrMakesItsFirstGroup)
{
    Open();
    ShowUserK();
    // The folder starts out empty, so the page makes one group under the name from the resources
    // and selects it. A user library therefore has a group to save into, and with only one group
    // Delete group stays off.
    CString first = shelltest::Text(IDS_DEFAULT_GROUP_NAME).c_str();
    EXPECT_EQ(Groups(), "[" + std::string(first) + "]");
    EXPECT_TRUE(Exists(KindFolder("K") + "\\" + first));
    EXPECT_EQ(CommandState(ID_PTN_LIB_RENAME_GROUP), 1);
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE_GROUP), 0) << "one group";
}

TEST_F(Pages, DoubleByteGroupAndPatternNamesAreCountedInCharacters)
{
    // Only a double-byte code page has the character.
    auto name = [](int count) { return testing_support::DoubleByteText(count); };
    // Under a double-byte code page one such character takes 2 bytes. With any other size the
    // counts below would prove nothing, so the test is skipped.
    if (name(1).size() != 2)
        GTEST_SKIP() << "needs a double-byte ANSI code page";
    MakePattern("K", "A", "a");
    Open();
    ShowUserK();
    // The limit is 64 characters. 33 characters are 66 bytes and would fail if bytes were counted;
    // 64 characters, 128 bytes, are the longest name allowed, and 65 are refused.
    for (int n : {33, 64}) {
        EXPECT_EQ(Page()->ValidateGroupName(name(n).c_str()), 1) << n;
        EXPECT_EQ(Page()->ValidatePatternName(name(n).c_str()), 1) << n;
    }
    EXPECT_TRUE(HostMessages().empty());
    EXPECT_EQ(Page()->ValidateGroupName(name(65).c_str()), 0);
    EXPECT_EQ(Page()->ValidatePatternName(name(65).c_str()), 0);
    EXPECT_EQ(HostMessages(), (std::vector<std::string>{shelltest::Text(IDS_GROUP_NAME_TOO_LONG),
                                                        shelltest::Text(IDS_PTN_NAME_TOO_LONG)}));
}

TEST_F(Pages, UserFolderWithOnlyPatternFilesGetsNoFirstGroup)
{
    ::SHCreateDirectoryExA(nullptr, KindFolder("K"), nullptr);
    // A pattern file lying directly in the kind's folder belongs to no group, but it makes the
    // folder non-empty, and that is enough to keep the default group from being made.
    testing_support::WriteFile(KindFolder("K") + "\\loose.pat", kKPatternFile);
    Open();
    ShowUserK();
    EXPECT_FALSE(Exists(KindFolder("K") + "\\" + shelltest::Text(IDS_DEFAULT_GROUP_NAME).c_str()));
}

TEST_F(Pages, PatternRenameInPlaceChecksTheName)
{
    MakePattern("K", "A", "up");
    MakePattern("K", "A", "down");
    Open();
    ShowUserK();
    SelectPatterns({"up"});
    struct Case {
        const char* name;
        LRESULT answer;
        UINT message;  // 0: none
    };
    // "DOWN" clashes with "down" because names are compared without case, and blanks alone count
    // as empty. "a/b" cannot be a file name. The unchanged name "up" is answered with 1: nothing
    // to do, but no error either.
    for (Case c : {Case{"DOWN", -1, IDS_PTN_NAME_EXISTS}, Case{"   ", -1, IDS_PTN_NAME_EMPTY},
                   Case{"a/b", -1, 0}, Case{"up", 1, 0}}) {
        // The whole list is compared below, so messages of the round before must not remain in it.
        HostMessages().clear();
        EXPECT_EQ(Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_ENDRENAME, (LPARAM)c.name), c.answer) << c.name;
        if (c.message) {
            EXPECT_EQ(HostMessages(), std::vector<std::string>{shelltest::Text(c.message)}) << c.name;
        }
        EXPECT_TRUE(Exists(KindFolder("K") + "\\A\\up.pat"));
    }
    // One character over the limit of 64.
    std::string tooLong(65, 'x');
    EXPECT_EQ(Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_ENDRENAME, (LPARAM)tooLong.c_str()), -1);

    // A change of case alone renames the file.
    EXPECT_EQ(Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_ENDRENAME, (LPARAM) "UP"), 0);
    WIN32_FIND_DATAA fd;
    // File names are matched without case, so Exists could not tell UP.pat from up.pat. The search
    // returns the name as it is stored on the disk.
    HANDLE h = ::FindFirstFileA(KindFolder("K") + "\\A\\up.pat", &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::FindClose(h);
    EXPECT_STREQ(fd.cFileName, "UP.pat");
    EXPECT_EQ(Page()->GetDataMgr()->GetCurrentKey().name, "UP");
}

TEST_F(Pages, GroupRenameInPlaceRefusesAnotherGroupsName)
{
    MakeGroup("K", "Alpha");
    MakeGroup("K", "Beta");
    Open();
    ShowUserK();
    // The end of a group rename brings only the new text. Which group is meant comes from the
    // click before it, so the point has to lie inside the caption of Alpha.
    CRect rc = Nav()->FindGroup("Alpha")->GetItemRect();
    LPARAM at = MAKELPARAM(rc.left + 2, rc.top + 2);
    Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_CLICKSELECTED, at);
    // "beta" differs from the existing "Beta" only in case and is still taken as the same name.
    EXPECT_EQ(Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_ENDRENAME, (LPARAM) "beta"), -1);
    EXPECT_EQ(HostMessages(), std::vector<std::string>{shelltest::Text(IDS_GROUP_NAME_EXISTS)});

    // The click is sent again so that the second edit also starts from a point on Alpha. This time
    // the folder and the node in the data manager both take the new name.
    Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_CLICKSELECTED, at);
    EXPECT_EQ(Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_ENDRENAME, (LPARAM) "Gamma"), 0);
    EXPECT_TRUE(Exists(KindFolder("K") + "\\Gamma"));
    EXPECT_FALSE(Exists(KindFolder("K") + "\\Alpha"));
    EXPECT_NE(Page()->GetDataMgr()->FindGroup("Gamma"), nullptr);
}

TEST_F(Pages, DeletingPatternsAsksFirst)
{
    MakePattern("K", "A", "a");
    MakePattern("K", "A", "b");
    MakePattern("K", "A", "c");
    Open();
    ShowUserK();
    SelectPatterns({"a", "b"});
    {
        // The watcher has to exist before the command runs, because Command does not return until
        // the question is answered. Its scope ends before the next one starts, so that two
        // watchers never answer the same box.
        DialogWatcher cancel(IDCANCEL);
        Command(ID_PTN_LIB_DELETE);
        EXPECT_EQ(cancel.Texts(), std::vector<std::string>{shelltest::Text(IDS_PTN_DELETE_PATTERNS_TEXT)});
    }
    EXPECT_TRUE(Exists(KindFolder("K") + "\\A\\a.pat"));
    {
        DialogWatcher ok(IDOK);
        Command(ID_PTN_LIB_DELETE);
    }
    EXPECT_FALSE(Exists(KindFolder("K") + "\\A\\a.pat"));
    EXPECT_FALSE(Exists(KindFolder("K") + "\\A\\b.pat"));
    EXPECT_TRUE(Exists(KindFolder("K") + "\\A\\c.pat"));
    EXPECT_EQ(Patterns(), "c");
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE), 0) << "nothing is selected any more";
    // The file, the list and the data manager's tree each hold the patterns, and the delete has to
    // reach all three.
    EXPECT_EQ(Page()->GetDataMgr()->FindGroup("A")->GetChildCount(), 1);
}

TEST_F(Pages, DeletingAGroupAsksFirstAndKeepsTheLast)
{
    MakePattern("K", "A", "a");
    MakeGroup("K", "B");
    Open();
    ShowUserK();
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE_GROUP), 1);
    {
        DialogWatcher ok(IDOK);
        Command(ID_PTN_LIB_DELETE_GROUP);
        EXPECT_EQ(ok.Texts(), std::vector<std::string>{shelltest::Text(IDS_PTN_DELETE_GROUP_TEXT)});
    }
    EXPECT_FALSE(Exists(KindFolder("K") + "\\A"));
    EXPECT_EQ(Groups(), "[B]");
    // Deleting the selected group moves the selection to the one that remains, in the navigator
    // and in the key alike. Later commands work on that key and would otherwise name a folder that
    // is gone.
    EXPECT_EQ(Page()->GetDataMgr()->GetCurrentKey().group, "B");
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE_GROUP), 0);
    {
        DialogWatcher ok(IDOK);
        // Called on the page itself, so that the disabled command is not what stops it. The page
        // has to count its groups before it asks anything.
        Page()->RunLibraryCommand(ID_PTN_LIB_DELETE_GROUP);
        EXPECT_TRUE(ok.Texts().empty()) << "the last group is never deleted";
    }
    EXPECT_TRUE(Exists(KindFolder("K") + "\\B"));

    // Its menu entry is greyed.
    std::vector<UINT> states;
    // The tracker takes the place of the popup menu: it gets the menu ready to be shown and
    // returns the command chosen. 0 stands for a menu closed without a choice.
    CPatternGroupBasePageWnd::SetMenuTracker([&](CPatternGroupBasePageWnd*, CMenu* menu) -> UINT {
        states.push_back(menu->GetMenuState(ID_PTN_GROUP_DELETE, MF_BYCOMMAND));
        return 0;
    });
    Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_RBUTTONDOWN, MAKELPARAM(5, 5));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0] & MF_GRAYED);
}

TEST_F(Pages, AddingAGroupGoesThroughItsDialog)
{
    MakeGroup("K", "A");
    Open();
    ShowUserK();
    FakeDialogs dialogs;
    // Does the work of the dialog on the disk and in the data manager. The two helpers report
    // success differently: CreateGroupFolder with 0, AddGroupNode with a nonzero value. IDOK is
    // given only when both worked.
    dialogs.addCategory = [](CPatDataMgr* mgr, CString& name) {
        name = "New";
        return CPatUtil::CreateGroupFolder(name, mgr) == 0 && CPatUtil::AddGroupNode(name, mgr) ? IDOK : IDCANCEL;
    };
    Command(ID_PTN_LIB_ADD_GROUP);
    EXPECT_EQ(Groups(), "A,[New]");
    EXPECT_TRUE(Exists(KindFolder("K") + "\\New"));
    EXPECT_EQ(CommandState(ID_PTN_LIB_DELETE_GROUP), 1);

    // Refused on a system page and offline: no dialog opens.
    dialogs.opened.clear();
    TypePage()->SendMessage(WM_COMMAND, ID_PTN_MODE_SYSTEM, 0);
    // The command is tried on a system page by both ways in, the library command and the menu
    // command of the empty area, and then offline on a user page.
    Page()->RunLibraryCommand(ID_PTN_LIB_ADD_GROUP);
    Page()->SendMessage(WM_COMMAND, ID_PTN_AREA_ADD_GROUP, 0);
    ShowUserK();
    host.FireAppState(1, 1);
    Page()->RunLibraryCommand(ID_PTN_LIB_ADD_GROUP);
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(Pages, ContextMenusOfEachPage)
{
    MakePattern("K", "A", "a");
    MakePattern("K", "A", "b");
    Open();
    std::vector<std::string> shown;
    CPatternGroupBasePageWnd::SetMenuTracker([&](CPatternGroupBasePageWnd*, CMenu* menu) -> UINT {
        // Each menu is noted by the ID of its first entry, with "g" added when Rename is greyed.
        // For an entry that is not in the menu GetMenuState returns -1, which has all bits set and
        // would look greyed, so it is ruled out first.
        UINT rename = menu->GetMenuState(ID_PTN_ITEM_RENAME, MF_BYCOMMAND);
        shown.push_back(std::to_string(menu->GetMenuItemID(0)) + (rename != (UINT)-1 && (rename & MF_GRAYED) ? "g" : ""));
        return 0;
    });
    Reply(LastTask(), kLineReply);
    // A reference to no pattern, as a click in the empty area of the list gives it.
    _tagPatternItemRef none = {0, 0, -1, -1};
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_CONTEXTMENU, (LPARAM)&none);
    EXPECT_TRUE(shown.empty()) << "no menu in the empty area of a system page";
    _tagPatternItemRef item = One(SelectedList(), "Head");
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_CONTEXTMENU, (LPARAM)&item);
    EXPECT_EQ(shown, std::vector<std::string>{"32781g"});

    ShowUserK();
    shown.clear();
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_CONTEXTMENU, (LPARAM)&none);
    item = One(SelectedList(), "a");
    Page()->SendMessage(WM_PTN_LIST_NOTIFY, PTN_LN_CONTEXTMENU, (LPARAM)&item);
    // On a user page the empty area has a menu of its own, and the pattern menu is the same as on
    // the system page but with Rename available.
    EXPECT_EQ(shown, (std::vector<std::string>{"32788", "32781"}));
}

TEST_F(Pages, CopyingOneUserPatternPresetsAFreeName)
{
    MakePattern("K", "A", "Up");
    MakePattern("K", "A", "up(1)");
    Open();
    ShowUserK();
    SelectPatterns({"Up"});
    FakeDialogs dialogs;
    Command(ID_PTN_LIB_COPY);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"CopyPattern"});
    // "Up" itself is taken, and "Up(1)" is taken by "up(1)" since case does not count, so 2 is the
    // first free number.
    EXPECT_EQ(dialogs.lastPreset, "Up(2)");
}

TEST_F(Pages, CopyIntoTheUserLibrarySwitchesToItsGroup)
{
    MakeGroup("K", "Mine");
    MakeGroup("K", "Other");
    Open();
    SelectKindTab(2);
    Reply(LastTask(), GroupXml("K", {{"Sys", {"x"}}}));
    SelectPatterns({"x"});
    FakeDialogs dialogs;
    // Only reports a copy, without making a file. It names the group "Other", which is not the
    // first one, so the selection checked below must come from the result.
    dialogs.copyPattern = [](CPatDataMgr*, const CString& preset, _tagPatternEditResult& r) {
        r.done = 1;
        r.operation = PTN_EDIT_COPIED;
        r.group = "Other";
        r.name = preset;
    };
    Command(ID_PTN_LIB_COPY);
    EXPECT_EQ(dialogs.lastPreset, "x");
    // The switch may need messages to be handled first. It also replaces the page, which is why
    // Page() is asked anew in each turn and not kept in a variable.
    ASSERT_TRUE(PumpUntil([&] { return Page()->IsUserPage() != 0; }));
    EXPECT_EQ(TypePage()->GetMode(), 2);
    EXPECT_EQ(Frame()->GetMode(), 2);
    EXPECT_EQ(Groups(), "Mine,[Other]");

    // A go-to key of the mode shown, or of a page gone since, changes nothing.
    _tagPatNodeKey same = Page()->GetGotoKey();
    // The page is already in user mode, so this key asks for what is shown and is answered with
    // -1, as is a null key below.
    same.mode = 2;
    EXPECT_EQ(TypePage()->SendMessage(WM_PTN_GOTO_GROUP, 0, (LPARAM)&same), -1);
    EXPECT_EQ(TypePage()->SendMessage(WM_PTN_GOTO_GROUP, 0, 0), -1);
}

TEST_F(Pages, WhatADialogReportsIsShownInTheUserLibrary)
{
    MakePattern("K", "A", "a");
    MakePattern("K", "A", "x");
    MakePattern("K", "B", "b");
    Open();
    ShowUserK();
    ASSERT_EQ(Groups(), "[A],B");
    // One manager serves all the cases, and they build on each other: each starts from the files,
    // nodes and selection its predecessor left. Adding, removing or moving a case changes the
    // expected lists of those after it.
    CPatDataMgr* mgr = Page()->GetDataMgr();
    // A pattern that the dialog stored: its file and its node.
    auto stored = [&](const char* group, const char* name) {
        MakePattern("K", group, name);
        CPatUtil::AddPatternNode(name, group, mgr);
    };
    struct Case {
        const char* what;
        const char* selected;                             // the pattern the user picked first, if any
        // Run only after the key was taken. It changes files and nodes but leaves the navigator
        // alone, so the expected text can only come from ApplyEditResult.
        std::function<_tagPatternEditResult()> dialog;  // does what the dialog did, and reports it
        std::string groups;                               // the navigator afterwards
        std::string patterns;                             // the selected group's list
    };
    auto report = [](int done, int operation, const char* group, const char* name, int overwrite = 0) {
        _tagPatternEditResult r;
        r.done = done;
        r.operation = operation;
        r.group = group;
        r.name = name;
        r.overwrite = overwrite;
        return r;
    };
    const Case cases[] = {
        {"saved as a new pattern", "", [&] { stored("A", "n"); return report(1, PTN_EDIT_SAVED_NEW, "A", "n"); },
         "[A],B", "a,n,x"},
        {"renamed", "n", [&] {
             CPatUtil::RenamePatternFile("n", "m", "A", mgr);
             CPatUtil::MovePatternNode("n", "A", "m", "A", mgr);
             return report(1, PTN_EDIT_RENAMED, "A", "m");
         }, "[A],B", "a,m,x"},
        {"copied into another group", "a", [&] { stored("B", "a"); return report(1, PTN_EDIT_COPIED, "B", "a"); },
         "A,[B]", "a,b"},
        {"saved in place", "b", [&] { stored("B", "b"); return report(1, PTN_EDIT_SAVED, "B", "b"); }, "A,[B]", "a,b"},
        {"copied over another in other case", "", [&] {
             // "A" takes the place of "a" in group B. The old file and node are removed before the
             // new ones are stored, so the list shows "A,b" and not both spellings.
             CPatUtil::DeletePatternFile("a", "B", mgr);
             _tagPatNodeKey k = mgr->GetCurrentKey();
             k.group = "B";
             k.name = "a";
             mgr->DeletePattern(k);
             stored("B", "A");
             return report(1, PTN_EDIT_COPIED, "B", "A", 1);
         }, "A,[B]", "A,b"},
        {"several copied", "", [&] {
             stored("B", "c");
             stored("B", "d");
             _tagPatternEditResult r = report(1, PTN_EDIT_COPIED_MANY, "B", "");
             // With several copies the single name stays empty and the names come in this list.
             r.copiedNames = {"c", "d"};
             return r;
         }, "A,[B]", "A,b,c,d"},
        {"saved into a group made in the dialog", "", [&] {
             MakeGroup("K", "New");
             CPatUtil::AddGroupNode("New", mgr);
             stored("New", "z");
             _tagPatternEditResult r = report(1, PTN_EDIT_SAVED_NEW, "New", "z");
             r.newGroups = {"New"};
             return r;
         }, "A,B,[New]", "z"},
        {"cancelled after making a group", "", [&] {
             MakeGroup("K", "Other");
             CPatUtil::AddGroupNode("Other", mgr);
             // Cancelled, so done is 0, but a group was already made in the dialog. Other has to
             // appear in the navigator, while the selection stays on New and its list is
             // unchanged.
             _tagPatternEditResult r = report(0, PTN_EDIT_NONE, "", "");
             r.newGroups = {"Other"};
             return r;
         }, "A,B,[New],Other", "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.selected)
            SelectPatterns({c.selected});
        // The key as it was when the dialog opened. ApplyEditResult gets it beside the result, so
        // it is read before the dialog's work begins.
        _tagPatNodeKey key = mgr->GetCurrentKey();
        _tagPatternEditResult result = c.dialog();
        EXPECT_EQ(Page()->ApplyEditResult(result, key), 1);
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_EQ(Patterns(), c.patterns);
    }
}

TEST_F(Pages, CommandsOpenTheirDialogsOrTheirRenames)
{
    MakePattern("K", "A", "a");
    MakeGroup("K", "B");
    Open();
    ShowUserK();
    FakeDialogs dialogs;
    SelectPatterns({"a"});
    // Open and rename a pattern.
    Command(ID_PTN_LIB_OPEN);
    dialogs.renamePattern = [](CPatDataMgr* mgr, const CString& preset, _tagPatternEditResult& r) {
        CPatUtil::RenamePatternFile(preset, "r", "A", mgr);
        CPatUtil::MovePatternNode(preset, "A", "r", "A", mgr);
        r.done = 1;
        r.operation = PTN_EDIT_RENAMED;
        r.group = "A";
        r.name = "r";
    };
    Command(ID_PTN_LIB_RENAME);
    EXPECT_EQ(dialogs.lastPreset, "a");
    EXPECT_EQ(Patterns(), "r");
    // Rename the selected group.
    dialogs.renameCategory = [](CPatDataMgr* mgr, CString& name) {
        name = "A2";
        // Here both helpers return nonzero on success, unlike CreateGroupFolder.
        return CPatUtil::RenameGroupFolder("A", name, mgr) && CPatUtil::RenameGroupNode("A", name, mgr) ? IDOK
                                                                                                         : IDCANCEL;
    };
    Command(ID_PTN_LIB_RENAME_GROUP);
    EXPECT_EQ(Groups(), "[A2],B");
    // The first number is the kind. The second is 2 when a pattern is opened and 1 when a new one
    // is made, as the "Design1/1" of the New command shows.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"Design2/2", "RenamePattern", "RenameCategory"}));

    // The group menu at the caption of B: add, rename in place, delete.
    CXTPShortcutBarItem* b = Nav()->FindGroup("B");
    ASSERT_NE(b, nullptr);
    CPoint at = b->GetItemRect().CenterPoint();
    // Captured by reference, so that one tracker can serve the three menus below, each with a
    // different answer.
    UINT choice = 0;
    CPatternGroupBasePageWnd::SetMenuTracker([&](CPatternGroupBasePageWnd*, CMenu*) { return choice; });
    auto menu = [&](UINT command) {
        choice = command;
        Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_RBUTTONDOWN, MAKELPARAM(at.x, at.y));
    };
    dialogs.opened.clear();
    menu(ID_PTN_GROUP_ADD);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"AddCategory"});
    // The page keeps the point of the click to know which group a menu command is for, and (0, 0)
    // means that none is kept. Adding needs no group, so it is reset at once.
    EXPECT_EQ(Page()->GetKeptPoint(), CPoint(0, 0));

    menu(ID_PTN_GROUP_RENAME);
    EXPECT_EQ(Nav()->GetShortcutBar()->GetRenameItem(), b) << "the rename in place opens on B";
    EXPECT_EQ(Page()->GetKeptPoint(), at) << "kept for the end of the edit";
    // The end of the edit, as the bar reports it.
    EXPECT_EQ(Page()->SendMessage(WM_PTN_GROUPBAR_NOTIFY, PTN_GN_ENDRENAME, (LPARAM) "B2"), 0);
    EXPECT_EQ(Page()->GetKeptPoint(), CPoint(0, 0));
    EXPECT_NE(Page()->GetDataMgr()->FindGroup("B2"), nullptr);
    EXPECT_TRUE(Exists(KindFolder("K") + "\\B2"));
    // The bar takes the new caption itself once the page agreed.
    b->SetCaption("B2");

    {
        DialogWatcher ok(IDOK);
        menu(ID_PTN_GROUP_DELETE);
        EXPECT_EQ(ok.Texts(), std::vector<std::string>{shelltest::Text(IDS_PTN_DELETE_GROUP_TEXT)});
    }
    EXPECT_EQ(Groups(), "[A2]");
    EXPECT_FALSE(Exists(KindFolder("K") + "\\B2"));
    EXPECT_EQ(Page()->GetDataMgr()->FindGroup("B2"), nullptr);
    EXPECT_EQ(Page()->GetKeptPoint(), CPoint(0, 0));
}

TEST_F(Pages, NewPatternOpensTheEditorOfTheKindButNotOnSakata)
{
    Open();
    FakeDialogs dialogs;
    Command(ID_PTN_LIB_NEW);
    SelectKindTab(2);
    Command(ID_PTN_LIB_NEW);
    SelectKindTab(3);
    // Run on the page directly, as the command is off on Sakata. No third entry in the list shows
    // that the page itself refuses.
    Page()->RunLibraryCommand(ID_PTN_LIB_NEW);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"Design1/1", "Design2/1"}));
}

// ---------------------------------------------------------------------------
// The type page's toolbar, as it shows itself

TEST_F(Pages, TheToolbarShowsTheModeShownAndTheCommandsThatRun)
{
    MakeGroup("K", "A");
    Open();
    Reply(LastTask(), kLineReply);
    struct Case {
        const char* page;
        std::function<void()> show;
        // The expected look of the two mode buttons, followed by the commands that are on. A
        // command not in the set is expected to be off, so both directions are checked.
        bool systemPressed, userPressed, userEnabled;
        std::set<int> enabled;
    };
    const Case cases[] = {
        {"line system", [] {}, true, false, true, {ID_PTN_LIB_NEW}},
        {"K-line user", [&] { ShowUserK(); }, false, true, true,
         {ID_PTN_LIB_NEW, ID_PTN_LIB_ADD_GROUP, ID_PTN_LIB_RENAME_GROUP}},
        {"Sakata", [&] { SelectKindTab(3); }, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.show();
        ASSERT_NE(TypePage()->GetToolBar(), nullptr);
        CXTPControls* controls = TypePage()->GetToolBar()->GetControls();
        for (int id : {(int)ID_PTN_MODE_SYSTEM, (int)ID_PTN_MODE_USER})
            ASSERT_NE(controls->FindControl(id), nullptr) << id;
        EXPECT_EQ(!!controls->FindControl(ID_PTN_MODE_SYSTEM)->GetChecked(), c.systemPressed);
        EXPECT_EQ(!!controls->FindControl(ID_PTN_MODE_USER)->GetChecked(), c.userPressed);
        EXPECT_EQ(!!controls->FindControl(ID_PTN_MODE_USER)->GetEnabled(), c.userEnabled);
        // Each library command must have a button, enabled or not. On the K-line user page Delete
        // group is expected off because there is only group A, and the pattern commands because
        // nothing is selected.
        for (int id = ID_PTN_LIB_NEW; id <= ID_PTN_LIB_DELETE_GROUP; ++id) {
            CXTPControl* control = controls->FindControl(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(!!control->GetEnabled(), c.enabled.count(id) == 1) << id;
        }
    }
}

// ---------------------------------------------------------------------------
// The kind tabs

namespace {

// The strip as it paints itself, read back pixel by pixel.
class StripPicture {
public:
    // Takes the picture once, here. Later changes of the strip do not show in it, so a new object
    // is needed after a colour change. The bitmap comes from the screen DC to have its colours.
    explicit StripPicture(CWnd* strip)
    {
        strip->GetClientRect(&rc);
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, rc.Width(), rc.Height());
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bitmap);
        strip->SendMessage(WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    }
    // The bitmap must leave the DC before it can be deleted, so the former one is selected back
    // first.
    ~StripPicture()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
    // The client area that was drawn; At is meaningful only inside it.
    CRect rc;

private:
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

} // namespace

TEST_F(Pages, KindTabsAreTheHostStripInTheHostColours)
{
    const COLORREF back = RGB(10, 20, 30), selected = RGB(200, 40, 40), other = RGB(40, 160, 40);
    // The three entries have clearly different colours, so that a pixel shows which entry was
    // used. They are set before Open so that the strip starts with them.
    host.colorSet.colors[20] = back;
    host.colorSet.colors[396] = selected;
    host.colorSet.colors[397] = other;
    Open();
    CHotKeyMultiDocTabCtrl* tabs = Frame()->GetTabCtrl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetDlgCtrlID(), CPatternGroupEditWnd::IDC_TABCTRL);
    ASSERT_EQ(tabs->GetTabItemCount(), 3);
    EXPECT_EQ(tabs->GetTabItem(0)->caption, "Line(L)");
    EXPECT_EQ(tabs->GetTabItem(1)->caption, "K-line(K)");
    EXPECT_EQ(tabs->GetTabItem(2)->caption, "Sakata(S)");
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(tabs->GetTabUsedSrcIndex(), 2);
    EXPECT_EQ(tabs->GetHotKeyOwner(), Dlg());
    EXPECT_EQ(tabs->GetSysColorStyle(), Dlg()->GetColorSetProxy()->GetSetId());

    // The main window's font height in the face of the tab font string.
    LOGFONT tabFont = {}, mainFont = {};
    ASSERT_TRUE(::GetObjectA(tabs->GetTabFont(), sizeof(tabFont), &tabFont));
    ASSERT_TRUE(Dlg()->GetFont()->GetLogFont(&mainFont));
    EXPECT_STREQ(tabFont.lfFaceName, "Tahoma");
    EXPECT_EQ(tabFont.lfHeight, mainFont.lfHeight);
    CRect strip;
    tabs->GetWindowRect(&strip);
    // A negative lfHeight gives the height of the characters, hence abs. A font height of -12, for
    // example, makes a strip 14 pixels high.
    EXPECT_EQ(strip.Height(), abs(mainFont.lfHeight) + 2);

    CRect first, second;
    ASSERT_TRUE(tabs->GetItemRect(0, &first));
    ASSERT_TRUE(tabs->GetItemRect(1, &second));
    {
        StripPicture picture(tabs);
        // Three pixels in and two down lies within the tab's fill, beside the frame that is drawn
        // along its left edge and checked two lines below.
        EXPECT_EQ(picture.At(first.left + 3, first.top + 2), selected);
        EXPECT_EQ(picture.At(second.left + 3, second.top + 2), other);
        EXPECT_EQ(picture.At(first.left, first.top + 2), back) << "frame";
        EXPECT_EQ(picture.At(picture.rc.right - 2, 1), back) << "beyond the tabs";
    }

    // A new colour set reaches the strip.
    host.colorSet.colors[396] = RGB(0, 0, 250);
    // Changing the fake colour set repaints nothing by itself; the frame is told by this message
    // and passes it on to the strip.
    EXPECT_EQ(Frame()->SendMessage(WM_PTN_COLORSET_CHANGED), 1);
    StripPicture picture(tabs);
    EXPECT_EQ(picture.At(first.left + 3, first.top + 2), RGB(0, 0, 250));
}

TEST_F(Pages, ClickingATabOrItsAltLetterShowsThatKind)
{
    // Removed first, so that Install starts without a hook from before. The main window can be set
    // only after Open has made it.
    CKBHook::Instance().Uninstall();
    CKBHook::Instance().Install();
    Open();
    CKBHook::Instance().SetMainWnd(Dlg()->GetSafeHwnd());
    LibraryListener listener;
    Frame()->SetListener(listener.m_hWnd);

    SelectKindTab(3);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysSakataPageWnd)));
    EXPECT_EQ(Frame()->GetTabCtrl()->GetCurSel(), 2);

    // The keys are real input and go to whatever window is active. If the main window could not be
    // activated the rest would prove nothing, so that is asserted first.
    Dlg()->ShowWindow(SW_SHOW);
    Dlg()->SetForegroundWindow();
    Dlg()->SetActiveWindow();
    PumpMessages(10);
    ASSERT_EQ(::GetActiveWindow(), Dlg()->GetSafeHwnd());
    shelltest::SendKeys({"+alt", "+K", "-K", "-alt"});
    // The key reaches the strip by way of the hook and the message queue, so the change is waited
    // for, up to the limit given.
    EXPECT_TRUE(PumpUntil([&] { return Frame()->GetKind() == 2; }, 3000));
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysKPageWnd)));
    EXPECT_EQ(Frame()->GetTabCtrl()->GetCurSel(), 1);
    // At least two changes: to Sakata by its tab and to K-line by its letter.
    ASSERT_GE(listener.Count(PTN_LIB_KINDCHANGED), 2);
    EXPECT_EQ(listener.entries.back().kind, 2);

    // The letter of the kind shown changes nothing.
    size_t heard = listener.entries.size();
    shelltest::SendKeys({"+alt", "+K", "-K", "-alt"});
    // That nothing happens cannot be waited for, so messages are pumped for a while before the
    // count is compared.
    PumpMessages(30);
    EXPECT_EQ(listener.entries.size(), heard);
}

// ---------------------------------------------------------------------------
// The left pane

TEST_F(Pages, LeftPaneGivesTheFrameItsAreaAndKeepsAGroupPerPage)
{
    Open();
    EXPECT_EQ(Pane()->GetCurrentKind(), 1);
    EXPECT_EQ(Frame()->GetMode(), 1);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysLinePageWnd)));
    CRect pane, frame;
    Pane()->GetClientRect(&pane);
    Frame()->GetWindowRect(&frame);
    // GetWindowRect gives screen coordinates; they are turned into the pane's own to compare them
    // with its client area.
    Pane()->ScreenToClient(&frame);
    // The search panel lies at the bottom at its preferred height, the frame above it.
    ASSERT_NE(Pane()->GetConfigWnd(), nullptr);
    int panelHeight = Pane()->GetConfigWnd()->GetPreferredHeight();
    EXPECT_GT(panelHeight, 0);
    EXPECT_EQ(frame, CRect(0, 0, pane.Width(), pane.Height() - panelHeight));

    struct Case {
        int kind, mode, index;
    };
    // The index is (kind - 1) * 2 + (mode - 1), so kind 2 in mode 2 gives 2 + 1 = 3. Sakata has
    // one page and gives 4 in both modes. Kinds out of range, 7 and 0, fall back to 0.
    for (Case c : {Case{1, 1, 0}, Case{1, 2, 1}, Case{2, 1, 2}, Case{2, 2, 3}, Case{3, 1, 4}, Case{3, 2, 4},
                   Case{7, 1, 0}, Case{0, 2, 0}})
        EXPECT_EQ(CPatternGroupWnd::GetPageIndex(c.kind, c.mode), c.index) << c.kind << "/" << c.mode;

    // Made anew, the frame shows the kind, mode and group it had.
    SelectKindTab(2);
    Reply(LastTask(), GroupXml("K", {{"S1", {"x"}}, {"S2", {"y"}}}));
    Nav()->SelectGroup("S2");
    // A new frame has no memory of the old one: kind, mode and group come from the pane. The new
    // system page asks the service again, so S2 is selected only after the reply.
    Pane()->CreateEditWnd(0, 0, 200, 300);
    EXPECT_EQ(Pane()->GetCurrentKind(), 2);
    Reply(LastTask(), GroupXml("K", {{"S1", {"x"}}, {"S2", {"y"}}}));
    EXPECT_EQ(Groups(), "S1,[S2]");
}

TEST_F(Pages, TheLeftPaneFailsWithoutItsSearchPanel)
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr);
    // Without the resource library the panel's views cannot be made.
    HINSTANCE resources = AfxGetResourceHandle();
    // Resources are now looked for in the test program itself. The handle belongs to the whole
    // module state, so it is put back right after the attempt, before anything else needs a
    // resource.
    AfxSetResourceHandle(::GetModuleHandleA(nullptr));
    CPatternGroupWnd pane;
    BOOL made = pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 600), &parent, 2000);
    AfxSetResourceHandle(resources);
    EXPECT_FALSE(made);
    EXPECT_EQ(pane.GetConfigWnd(), nullptr);
    parent.DestroyWindow();
}

TEST_F(Pages, AKindWhosePageCannotBeMadeLeavesThePanelAndTheLibraryAsTheyWere)
{
    Open();
    Reply(LastTask(), kLineReply);
    // Asserted first because the panel and the frame each keep the kind on their own, and this
    // test is about the two staying equal.
    ASSERT_EQ(Pane()->GetConfigWnd()->GetCurrentKind(), 1);
    // Without the resource library the K-line page cannot be made.
    HINSTANCE resources = AfxGetResourceHandle();
    AfxSetResourceHandle(::GetModuleHandleA(nullptr));
    SelectKindTab(2);
    AfxSetResourceHandle(resources);
    PumpMessages();
    // The failed switch has to leave three places alike: the panel, the frame and the selected
    // tab. Otherwise the tab strip would show K-line over a line library.
    EXPECT_EQ(Pane()->GetConfigWnd()->GetCurrentKind(), 1) << "the panel stays with the kind shown";
    EXPECT_EQ(Frame()->GetKind(), 1);
    EXPECT_EQ(Frame()->GetTabCtrl()->GetCurSel(), 0);

    // Once the page can be made, the tab works again.
    SelectKindTab(2);
    EXPECT_EQ(Frame()->GetKind(), 2);
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->IsKindOf(RUNTIME_CLASS(CPatternSysKPageWnd)));
    EXPECT_EQ(Pane()->GetConfigWnd()->GetCurrentKind(), 2);
}

// ---------------------------------------------------------------------------
// Dialogs while the connection drops and comes back

namespace {

// The host goes offline and comes back while the dialog on top is open.
ModalScript::Step DropAndReturn(fakehost::FakeHost& host, int& rounds)
{
    // Runs inside the dialog's own message loop, so the library is rebuilt twice below an open
    // dialog. The host and the counter are captured by reference and must outlive the script; the
    // counter proves that the step ran.
    return ModalScript::Do([&host, &rounds](HWND) {
        host.FireAppState(1, 1);
        host.FireAppState(0, 1);
        ++rounds;
    });
}

} // namespace

TEST_F(Pages, WhatTheUserConfirmsWhileTheConnectionDropsAndReturnsIsKept)
{
    MakePattern("K", "A", "a");
    MakeGroup("K", "B");
    Open();
    ShowUserK();
    int rounds = 0;
    struct Case {
        std::string what;
        int command;
        std::string select;  // the pattern selected first, if any
        std::vector<ModalScript::Step> steps;
        std::function<void()> check;
    };
    // The cases follow one another on the same folder: group A becomes A2, pattern a becomes a2,
    // a2 is copied to a3, and a3 is opened and then deleted. Their order is therefore fixed.
    const Case cases[] = {
        {"add group", ID_PTN_LIB_ADD_GROUP, "",
         {ModalScript::WaitForControl(IDC_GROUP_NAME_EDIT), DropAndReturn(host, rounds),
          ModalScript::SetText(IDC_GROUP_NAME_EDIT, "New"), ModalScript::Post(IDOK)},
         [&] {
             EXPECT_TRUE(Exists(KindFolder("K") + "\\New"));
             // Looked for as a part of the text, since the brackets around the selected group and
             // the order of the groups do not matter here.
             EXPECT_NE(Groups().find("New"), std::string::npos) << Groups();
         }},
        {"rename group", ID_PTN_LIB_RENAME_GROUP, "",
         {ModalScript::WaitForControl(IDC_GROUP_NAME_EDIT), DropAndReturn(host, rounds),
          ModalScript::SetText(IDC_GROUP_NAME_EDIT, "A2"), ModalScript::Post(IDOK)},
         [&] {
             EXPECT_TRUE(Exists(KindFolder("K") + "\\A2\\a.pat"));
             EXPECT_FALSE(Exists(KindFolder("K") + "\\A"));
             EXPECT_NE(Groups().find("A2"), std::string::npos) << Groups();
         }},
        {"rename pattern", ID_PTN_LIB_RENAME, "a",
         {ModalScript::WaitForControl(IDC_PTN_NAME_EDIT), DropAndReturn(host, rounds),
          ModalScript::SetText(IDC_PTN_NAME_EDIT, "a2"), ModalScript::Post(IDOK)},
         [&] {
             EXPECT_TRUE(Exists(KindFolder("K") + "\\A2\\a2.pat"));
             EXPECT_FALSE(Exists(KindFolder("K") + "\\A2\\a.pat"));
         }},
        {"copy pattern", ID_PTN_LIB_COPY, "a2",
         {ModalScript::WaitForControl(IDC_PTN_NAME_EDIT), DropAndReturn(host, rounds),
          ModalScript::SetText(IDC_PTN_NAME_EDIT, "a3"), ModalScript::Post(IDOK)},
         [&] {
             EXPECT_TRUE(Exists(KindFolder("K") + "\\A2\\a3.pat"));
             EXPECT_TRUE(Exists(KindFolder("K") + "\\A2\\a2.pat"));
         }},
        {"open in the editor", ID_PTN_LIB_OPEN, "a3",
         {ModalScript::WaitForControl(IDC_DESIGN_SAVE), DropAndReturn(host, rounds), ModalScript::Post(IDC_DESIGN_SAVE)},
         [&] { EXPECT_TRUE(Exists(KindFolder("K") + "\\A2\\a3.pat")); }},
        {"delete patterns", ID_PTN_LIB_DELETE, "a3",
         {ModalScript::WaitFor(shelltest::Text(IDS_PTN_DELETE_PATTERNS_CAPTION)), DropAndReturn(host, rounds),
          ModalScript::Post(IDOK)},
         [&] { EXPECT_FALSE(Exists(KindFolder("K") + "\\A2\\a3.pat")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.select.empty()) {
            // Cases that pick a pattern come after the rename and find it in A2. Those without one
            // work on A, which still exists for both of them.
            Nav()->SelectGroup("A2");
            SelectPatterns({c.select});
            ASSERT_EQ(Page()->GetDataMgr()->GetCurrentKey().name, c.select.c_str());
        } else {
            Nav()->SelectGroup("A");
        }
        int before = rounds;
        {
            // Started before the command, because Command returns only when the dialog has closed.
            // The script has to be waiting for the dialog by then.
            ModalScript script(c.steps);
            Command(c.command);
            EXPECT_TRUE(script.Finished()) << script.Stuck();
        }
        EXPECT_EQ(rounds, before + 1) << "the connection dropped while the dialog was open";
        PumpMessages();
        // The library was built again for the connection that came back.
        ASSERT_NE(Page(), nullptr);
        // Page() is asked again after the rebuild. That the library came back in user mode and
        // online shows that the confirmed change was stored in spite of the page being replaced
        // under the dialog.
        EXPECT_TRUE(Page()->IsUserPage());
        EXPECT_EQ(CommandState(ID_PTN_LIB_ADD_GROUP), 1) << "online again";
        c.check();
    }
}
