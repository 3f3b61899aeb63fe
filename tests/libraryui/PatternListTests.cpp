// The pattern list: its thumbnail worker, items, selection reports, the
// in-place editor and the export of the selection as pattern files.
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include <algorithm>
#include <memory>

#include "DesignUiSupport.h"
#include "LibraryUiTestSupport.h"
#include "ListCtrlEdit.h"
#include "PatUtil.h"
#include "PatternFile.h"
#include "PatternMessages.h"
#include "ShellTestSupport.h"

using namespace libui;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

class PatternList : public ::testing::Test {
protected:
    // The bridge outlives a single test, so it is replaced here to drop what an earlier test left
    // in it.
    void SetUp() override { fakehost::TheBridge() = fakehost::Bridge(); }

    // A list over the group whose thumbnails have all arrived.
    CPatternListCtrl* Filled(LPCSTR group, int sorted = 0)
    {
        CPatternListCtrl* list = host.MakeList(group, sorted, &thumbnails);
        EXPECT_NE(list, nullptr);
        // Waiting must pump messages: the worker hands its thumbnails over by sending them to the
        // list's window, which belongs to this thread.
        EXPECT_TRUE(PumpUntil([&] { return !list->IsThumbnailThreadRunning(); }));
        PumpMessages();
        // Reports made while the list was filling are dropped, so a test sees only what it causes
        // itself.
        host.Take();
        return list;
    }
    // Items a..e without any thumbnail work.
    CPatternListCtrl* Plain(int count = 5)
    {
        // No test makes a group called "none", so the worker finds no pattern and cannot mix its
        // items with those added below.
        CPatternListCtrl* list = host.MakeList("none", 0, &thumbnails);
        PumpMessages();
        CBitmap bitmap;
        CClientDC dc(list);
        // As large as the image list's cells, so that one bitmap becomes exactly one image.
        bitmap.CreateCompatibleBitmap(&dc, list->GetThumbnailSide(), list->GetThumbnailSide());
        // A count of 3 gives a, b and c; the names stay letters up to a count of 26.
        for (int i = 0; i < count; ++i)
            list->AddPatternItem(CString((char)('a' + i)), &bitmap);
        host.Take();
        return list;
    }
    void Select(int item, bool on = true)
    {
        // The mask covers the selected state only, and the other items keep theirs. Two calls in a
        // row therefore select two items, as a click with Ctrl would.
        host.list->SetItemState(item, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // A click as the control reports it to its parent.
    void Notify(UINT code, int item = -1)
    {
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = host.list->m_hWnd;
        nm.hdr.idFrom = host.list->GetDlgCtrlID();
        nm.hdr.code = code;
        nm.iItem = item;
        // Sent to the host, the list's parent, because that is where the control sends its
        // notifications; the list gets to see it by MFC's reflection. An item of -1 stands for a
        // click on empty space.
        host.SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    }
    CPoint ItemCenter(int item)
    {
        // The result is in the list's client coordinates; a caller that moves the cursor has to
        // convert it to the screen first.
        CRect r;
        host.list->GetItemRect(item, &r, LVIR_ICON);
        return r.CenterPoint();
    }

    // Members go in reverse order: the host with its list and worker first, then the thumbnails
    // the worker calls, and the library last. Another order would let a running worker use
    // something already destroyed.
    Library lib{PATTERN_KIND_K};
    FakeThumbnails thumbnails;
    ListHost host;
};

// Writes each note as its code followed by the reference {selected, multiple, index, column} or,
// for an ended rename, the quoted text. "5{1,0,1,0}" is a selection change to item 1 alone, and
// "3'zed'" a rename to zed.
std::string Codes(const std::vector<ListHost::Note>& notes)
{
    std::string out;
    for (const auto& n : notes)
        out += (out.empty() ? "" : " ") + std::to_string(n.code) +
               (n.code == PTN_LN_ENDRENAME ? "'" + n.text + "'" : RefText(n.ref));
    return out;
}

} // namespace

TEST_F(PatternList, WorkerGivesOneItemPerDrawnPatternOnItsOwnThread)
{
    // The group is stored as "Tops" and opened as "tops" below, so the test also covers a lookup
    // that ignores case.
    lib.AddGroup("Tops", {"up", "badly", "Down", "flat"});
    CPatternListCtrl* list = Filled("tops");
    EXPECT_EQ(host.Items(), "Down,flat,up") << "insertion order without the pattern that failed";
    // Four calls but three items: the maker was asked for "badly" too and refused it.
    EXPECT_EQ(thumbnails.calls, 4);
    EXPECT_NE(thumbnails.lastThread, ::GetCurrentThreadId());
    EXPECT_EQ(list->StopThumbnailThread(true), 0u) << "the worker's exit code";

    // Every item shows its own thumbnail, kept in the image list.
    CImageList* images = list->GetImageList(LVSIL_NORMAL);
    ASSERT_NE(images, nullptr);
    // The refused pattern must leave no image behind, or the count would be 4.
    EXPECT_EQ(images->GetImageCount(), 3);
    IMAGEINFO info = {};
    images->GetImageInfo(0, &info);
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 64) << "without an owner font";
    for (int i = 0; i < 3; ++i) {
        // Taken from the item instead of assuming that image and item indexes agree.
        int image = -1;
        ASSERT_TRUE(list->GetItemImage(i, &image));
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 64, 64);
        CBitmap* old = dc.SelectObject(&bitmap);
        images->Draw(&dc, image, CPoint(0, 0), ILD_NORMAL);
        // The colour is computed from the item's own text, so a picture attached to the wrong name
        // would fail here.
        EXPECT_EQ(dc.GetPixel(30, 30), FakeThumbnails::ColorOf(list->GetItemText(i, 0)));
        dc.SelectObject(old);
    }
}

TEST_F(PatternList, SortedListsOrderByNameWithoutRegardToCase)
{
    lib.AddGroup("Tops", {"b", "C", "a", "Ab"});
    Filled("Tops", 1);
    // An order by character code would put the capitals first and give "Ab,C,a,b".
    EXPECT_EQ(host.Items(), "a,Ab,b,C");
}

TEST_F(PatternList, MissingOrEmptyGroupLeavesTheListEmpty)
{
    lib.AddGroup("Empty");
    // "Empty" has a folder without files, "Nowhere" has no folder at all. The worker has to end
    // normally, with exit code 0, for both.
    for (LPCSTR group : {"Empty", "Nowhere"}) {
        CPatternListCtrl* list = Filled(group);
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(list->StopThumbnailThread(true), 0u);
    }
    EXPECT_EQ(thumbnails.calls, 0);
}

TEST_F(PatternList, WorkerDoesNotHoldUpTheUiThread)
{
    lib.AddGroup("Slow", {"p1", "p2", "p3", "p4", "p5"});
    // Five patterns take at least 400 ms to draw, so a creation that waited for them would miss
    // the 200 ms limit below.
    thumbnails.delayMs = 80;
    DWORD start = ::GetTickCount();
    CPatternListCtrl* list = host.MakeList("Slow", 0, &thumbnails);
    EXPECT_LT(::GetTickCount() - start, 200u) << "creation does not wait for the thumbnails";
    EXPECT_TRUE(list->IsThumbnailThreadRunning());
    // This thread has not pumped since the list was made, and the drawing takes far longer than
    // the lines up to here.
    EXPECT_LT(list->GetItemCount(), 5);
    EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 5; }, 5000));
}

TEST_F(PatternList, ThumbnailIsHandedOverAgainWhileTheUiThreadIsBusy)
{
    lib.AddGroup("Tops", {"one", "two"});
    // Drawing is quick here, so the worker is ready to hand over its first thumbnail early in the
    // sleep and finds nobody answering.
    thumbnails.delayMs = 30;
    CPatternListCtrl* list = host.MakeList("Tops", 0, &thumbnails);
    // The UI thread does not answer for longer than one hand-over may wait.
    ::Sleep(900);
    EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 2; }, 3000));
    // Each name must appear once: a repeated hand-over may neither lose a pattern nor add it
    // twice.
    EXPECT_EQ(host.Items(), "one,two");
}

TEST_F(PatternList, DestroyingTheListStopsTheWorkerAfterThePatternInHand)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("p" + std::to_string(i));
    lib.AddGroup("Many", names);
    // Drawing all 20 would take about two seconds. The limits below hold only if the worker gives
    // up the rest when the list goes.
    thumbnails.delayMs = 100;
    CPatternListCtrl* list = host.MakeList("Many", 0, &thumbnails);
    // Makes sure that the worker is in the middle of the group, not before its start, when the
    // list is destroyed.
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() >= 1; }));
    DWORD start = ::GetTickCount();
    host.DestroyList();
    EXPECT_LT(::GetTickCount() - start, 700u);
    EXPECT_LT(thumbnails.calls, 6);
}

namespace {

// The main window answers WM_GETFONT with a font of the test's choice.
class OwnerFont {
public:
    explicit OwnerFont(HWND hWnd) : m_hWnd(hWnd)
    {
        // A window procedure gets no object pointer, so Proc finds its object through this static,
        // and only one OwnerFont can exist at a time. It is set before the procedure is replaced
        // because Proc uses it for each message it passes on.
        t_font = this;
        m_old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&OwnerFont::Proc);
    }
    // The old procedure goes back before the static is cleared; a message between the two steps in
    // the other order would make Proc follow a null pointer.
    ~OwnerFont()
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_old);
        t_font = nullptr;
    }
    void SetHeight(int height)
    {
        LOGFONTA lf = {};
        lf.lfHeight = height;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        // The CFont must be empty before it can take a new font. A handle fetched earlier with
        // Font() is invalid from here on.
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
    }
    HFONT Font() const { return (HFONT)m_font.GetSafeHandle(); }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        // Only the question for the font is answered here; other messages go on to the window's
        // own procedure.
        if (msg == WM_GETFONT && t_font)
            return (LRESULT)t_font->Font();
        return ::CallWindowProcA(t_font->m_old, h, msg, w, l);
    }
    static OwnerFont* t_font;
    HWND m_hWnd;
    WNDPROC m_old;
    CFont m_font;
};
OwnerFont* OwnerFont::t_font = nullptr;

// The library's owner is a real main window whose font the test chooses.
class PatternListWithFont : public PatternList {
protected:
    void SetUp() override
    {
        PatternList::SetUp();
        // With the same settings, the main window works on the same user folder as the library
        // under test.
        mainHost.settings = lib.host.settings;
        main.reset(new shelltest::MainWindow(mainHost, false));
        // The main window's own library page made its manager the current one.
        SetCurrentPatDataMgr(&lib.mgr);
        lib.mgr.SetOwner(main->Get());
        // Installed after the manager has its new owner and before a test makes its list, so the
        // list finds the chosen font from the start.
        font.reset(new OwnerFont(main->Hwnd()));
        font->SetHeight(-12);
    }
    void TearDown() override
    {
        // Taken down from the users to the used: the list needs the owner and its font, OwnerFont
        // must give the procedure back while the window still exists, and the manager must leave
        // the main window before that is destroyed.
        host.DestroyList();
        font.reset();
        lib.mgr.SetOwner(&lib.owner);
        main.reset();
    }

    fakehost::FakeHost mainHost;
    std::unique_ptr<shelltest::MainWindow> main;
    std::unique_ptr<OwnerFont> font;
};

} // namespace

TEST_F(PatternListWithFont, ThumbnailsTakeTheSizeOfTheOwnerFontAndFollowItsChanges)
{
    lib.AddGroup("Tops", {"a", "b"});
    CPatternListCtrl* list = Filled("Tops");
    // The side is five times the font height here: 12 gives 60, and the 16 set further down gives
    // 80.
    EXPECT_EQ(list->GetThumbnailSide(), 60);
    EXPECT_EQ(thumbnails.lastSide, 60);
    EXPECT_EQ((HFONT)list->SendMessage(WM_GETFONT), font->Font()) << "the list takes the owner's font";

    // A size change with the same font rebuilds nothing.
    int calls = thumbnails.calls;
    // The size really changes, so the list handles a resize; the unchanged font is what keeps it
    // from drawing again.
    list->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    EXPECT_EQ(thumbnails.calls, calls);

    font->SetHeight(-16);
    // A new font alone is not noticed at this point; the list compares it when its size changes.
    // Both patterns are drawn before the call returns, as nothing is pumped before the check.
    list->SetWindowPos(nullptr, 0, 0, 320, 220, SWP_NOZORDER);
    EXPECT_EQ(thumbnails.calls, calls + 2) << "drawn again at once, on the UI thread";
    EXPECT_EQ(thumbnails.lastThread, ::GetCurrentThreadId());
    EXPECT_EQ(list->GetThumbnailSide(), 80);
    EXPECT_EQ(host.Items(), "a,b");
    IMAGEINFO info = {};
    list->GetImageList(LVSIL_NORMAL)->GetImageInfo(0, &info);
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 80);
    // Still two images: the larger ones replace the old ones and are not added to them.
    EXPECT_EQ(list->GetImageList(LVSIL_NORMAL)->GetImageCount(), 2);
    EXPECT_EQ((HFONT)list->SendMessage(WM_GETFONT), font->Font());
}

TEST_F(PatternListWithFont, FontChangeWhileTheWorkerDrawsGivesEachPatternOnce)
{
    lib.AddGroup("Tops", {"a", "b", "c", "d", "e", "f"});
    thumbnails.delayMs = 60;
    CPatternListCtrl* list = host.MakeList("Tops", 0, &thumbnails);
    // The font changes only after the first item has come, while the worker still has patterns to
    // draw at 60 ms each.
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() >= 1; }));
    font->SetHeight(-14);
    list->SetWindowPos(nullptr, 0, 0, 320, 220, SWP_NOZORDER);
    // Leaves time for a hand-over still on its way from the old worker; it must not add a name
    // twice.
    PumpMessages(200);
    EXPECT_EQ(host.Items(), "a,b,c,d,e,f");
}

TEST_F(PatternListWithFont, ARenamedGroupsListKeepsItsPatternsThroughAFontChange)
{
    lib.AddGroup("Tops", {"a", "b"});
    CPatternListCtrl* list = Filled("Tops");
    ASSERT_TRUE(CPatUtil::RenameGroupFolder("Tops", "Peaks", &lib.mgr));
    ASSERT_TRUE(CPatUtil::RenameGroupNode("Tops", "Peaks", &lib.mgr));
    // The font change reads the patterns again by group name. With "Tops" still set, the list
    // would find no such group and lose its items.
    list->SetGroupName("Peaks");
    font->SetHeight(-16);
    list->SetWindowPos(nullptr, 0, 0, 320, 220, SWP_NOZORDER);
    EXPECT_EQ(host.Items(), "a,b");
}

TEST_F(PatternList, ItemsAreFoundRelabelledAndRemoved)
{
    CPatternListCtrl* list = Plain(3);
    list->SetSorted(1);
    EXPECT_EQ(list->FindItem("B"), 1) << "without regard to case";
    EXPECT_EQ(list->FindItem("x"), -1);
    // Unlike FindItem above, which finds "b" when asked for "B".
    EXPECT_FALSE(list->DeleteItemByName("B")) << "deleting by name is exact";

    _tagPatternItemRef ref = {1, 0, 0, 0};
    EXPECT_EQ(list->GetItemTextByRef(&ref), "a");
    // Item 0 turns from "a" into "z" and moves to the end, so the same reference means "b"
    // afterwards.
    EXPECT_TRUE(list->SetItemTextByRef(&ref, "z"));
    EXPECT_EQ(host.Items(), "b,c,z") << "relabelled items are sorted again";
    // With three items, index 3 is the first one out of range.
    _tagPatternItemRef outside = {1, 0, 3, 0};
    EXPECT_EQ(list->GetItemTextByRef(&outside), "");
    EXPECT_EQ(list->GetItemTextByRef(nullptr), "");
    EXPECT_FALSE(list->SetItemTextByRef(nullptr, "q"));
    EXPECT_FALSE(list->DeleteItemByRef(&outside));
    int image = -1;
    EXPECT_FALSE(list->GetItemImage(3, &image));

    EXPECT_TRUE(list->DeleteItemByName("c"));
    // Index 0 is "b" again at this point, and "z" is left over.
    EXPECT_TRUE(list->DeleteItemByRef(&ref));
    EXPECT_EQ(host.Items(), "z");

    // Without an image list nothing is added.
    list->SetImageList(nullptr, LVSIL_NORMAL);
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 32, nullptr);
    // The 0 is no item index here, as the unchanged items below show.
    EXPECT_EQ(list->AddPatternItem("y", &bitmap), 0);
    EXPECT_EQ(host.Items(), "z");
}

TEST_F(PatternList, SelectionChangesAreReportedOnceForOneItemAndAlwaysForSeveral)
{
    Plain();
    Select(1);
    EXPECT_EQ(Codes(host.Take()), "5{1,0,1,0}");
    Select(3);  // a second item, as with Ctrl
    std::vector<ListHost::Note> notes = host.Take();
    ASSERT_FALSE(notes.empty());
    // Only the last note is compared, since one change may bring several reports on the way. With
    // more than one item selected, index and column are -1.
    EXPECT_EQ(Codes({notes.back()}), "5{1,1,-1,-1}");
    Select(4);
    notes = host.Take();
    ASSERT_FALSE(notes.empty()) << "every change while several are selected is reported";
    EXPECT_EQ(Codes({notes.back()}), "5{1,1,-1,-1}");

    // Several items are deselected at once; what counts is the final report, which says that
    // nothing is selected.
    host.list->ClearSelection();
    notes = host.Take();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(Codes({notes.back()}), "5{0,0,-1,-1}");
    EXPECT_EQ(host.list->GetSelectedCount(), 0);
}

TEST_F(PatternList, SecondClickOnTheSelectedItemAsksForARename)
{
    Plain();
    Select(2);
    // This click sends nothing itself. The one report comes from the selection before it, and the
    // click only arms the item for a rename.
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "5{1,0,2,0}") << "the first click selects and arms";
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "4{1,0,2,0}");

    // Another item and back again: two clicks again.
    Select(2, false);
    Select(0);
    // Arms item 0 in place of item 2, so the next click on item 2 counts as a first one again.
    Notify(NM_CLICK, 0);
    Select(0, false);
    Select(2);
    host.Take();
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "");
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "4{1,0,2,0}");

    // A click on empty space disarms.
    host.list->ClearSelection();
    // Without this click, item 2 would still be armed from above and the last click would ask for
    // a rename.
    Notify(NM_CLICK, -1);
    Select(2);
    host.Take();
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "");
}

TEST_F(PatternList, RealMouseClicksFollowTheSameRule)
{
    Plain();
    // Mouse messages carry client coordinates, so the point needs no conversion.
    CPoint p = ItemCenter(1);
    auto click = [&] {
        host.list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        host.list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpMessages();
    };
    click();
    EXPECT_EQ(Codes(host.Take()), "5{1,0,1,0}");
    ::Sleep(::GetDoubleClickTime() + 50);  // not a double click
    click();
    EXPECT_EQ(Codes(host.Take()), "4{1,0,1,0}");
}

TEST_F(PatternList, DoubleClickOnAnItemIsReported)
{
    Plain();
    // Nothing is selected, yet the report says "selected" with item 3: it is built from the click
    // and not from the selection.
    Notify(NM_DBLCLK, 3);
    EXPECT_EQ(Codes(host.Take()), "6{1,0,3,0}");
    Notify(NM_DBLCLK, -1);
    EXPECT_EQ(Codes(host.Take()), "");
}

TEST_F(PatternList, ContextMenuNamesTheItemUnderTheCursor)
{
    Plain();
    Select(0);
    Select(1);
    Select(3);
    host.Take();
    CPoint p = ItemCenter(1);
    // The list looks up the item under the real cursor, so the cursor has to be moved there in
    // screen coordinates before the notification is sent.
    host.list->ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
    Notify(NM_RCLICK, 1);
    // Three items are selected, so multiple is 1, while the index still names the one item the
    // cursor is over.
    EXPECT_EQ(Codes(host.Take()), "2{1,1,1,0}");

    CRect client;
    host.list->GetClientRect(&client);
    // Five items do not reach the lower right corner of the list, so this point lies on empty
    // space.
    CPoint empty(client.right - 5, client.bottom - 5);
    host.list->ClientToScreen(&empty);
    ::SetCursorPos(empty.x, empty.y);
    Notify(NM_RCLICK, -1);
    EXPECT_EQ(Codes(host.Take()), "2{0,0,-1,-1}");
    EXPECT_EQ(host.list->GetSelectedCount(), 3) << "the menu changes no selection";
}

TEST_F(PatternList, RenameInPlaceCommitsOnEnterWithTheTrimmedName)
{
    CPatternListCtrl* list = Plain();
    list->SetSorted(1);
    // The arguments have the order of a reference: selected, multiple, index, column.
    ASSERT_TRUE(list->BeginRename(1, 0, 1, 0));
    CListCtrlEdit* editor = list->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsWindowVisible());
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "b");
    // The whole text must be selected, so that typing replaces the old name; for "b" that is the
    // range from 0 to 1.
    int from = -1, to = -1;
    editor->GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);
    CRect label, placed;
    list->GetSubItemRect(1, 0, LVIR_LABEL, label);
    // The window rectangle is in screen coordinates and has to be converted before it can be
    // compared with the label's.
    editor->GetWindowRect(&placed);
    list->ScreenToClient(&placed);
    EXPECT_EQ(placed.left, label.left);
    EXPECT_EQ(placed.top, label.top - 2);

    editor->SetWindowText("  zed  ");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    std::vector<ListHost::Note> notes = host.Take();
    // Only the first note is compared, as sorting the renamed item into place may cause further
    // reports.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(Codes({notes[0]}), "3'zed'");
    EXPECT_FALSE(editor->IsWindowVisible());
    // "b" has become "zed" and moved from the second place to the last.
    EXPECT_EQ(host.Items(), "a,c,d,e,zed");
}

TEST_F(PatternList, RenameAnswersDecideTheItemText)
{
    CPatternListCtrl* list = Plain(2);
    CListCtrlEdit* editor = list->GetEditor();

    // An answer of 1 closes the editor and leaves the old text.
    host.renameAnswer = 1;  // nothing to do
    list->BeginRename(1, 0, 0, 0);
    editor->SetWindowText("new");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(editor->IsWindowVisible());
    EXPECT_EQ(host.Items(), "a,b");

    host.renameAnswer = -1;  // refused: the editor stays for another try
    list->BeginRename(1, 0, 0, 0);
    editor->SetWindowText("taken");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(editor->IsWindowVisible());
    int from = -1, to = -1;
    // "taken" is selected from 0 to 5 and the editor has the focus, so the next try can simply be
    // typed over it.
    editor->GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(::GetFocus(), editor->m_hWnd);
    EXPECT_EQ(host.Items(), "a,b");

    // SendListNotify now returns FALSE and gives no answer, which the list must treat like a
    // refusal and not like a 0.
    host.hasView = false;  // no view to ask: refused as well
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(editor->IsWindowVisible());
    host.hasView = true;
    // The editor has been open since the refusal, so the accepted name is the "taken" entered
    // before.
    host.renameAnswer = 0;
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(host.Items(), "taken,b") << "relabelled in place; the list is not sorted";
    // Two items have the indexes 0 and 1; there is none to rename at 2.
    EXPECT_FALSE(list->BeginRename(1, 0, 2, 0));
}

TEST_F(PatternList, EscapeAndFocusLossCloseTheEditorWithoutANotification)
{
    CPatternListCtrl* list = Plain(2);
    CListCtrlEdit* editor = list->GetEditor();
    list->BeginRename(1, 0, 0, 0);
    editor->SetWindowText("x");
    editor->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(editor->IsWindowVisible());

    list->BeginRename(1, 0, 1, 0);
    EXPECT_EQ(::GetFocus(), editor->m_hWnd);
    // Moving the focus away is enough to cancel; no key is sent.
    list->SetFocus();
    EXPECT_FALSE(editor->IsWindowVisible());

    // Scrolling takes the focus to the list, and so cancels too.
    list->BeginRename(1, 0, 1, 0);
    list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(editor->IsWindowVisible());
    // Holds for all three ways out: Escape, loss of focus and scrolling.
    EXPECT_EQ(Codes(host.Take()), "");
    EXPECT_EQ(host.Items(), "a,b");
}

namespace {

// Records the thumbnail hand-overs a list's window is sent, and can make its
// item inserts fail.
class ListSpy {
public:
    explicit ListSpy(CWnd* list) : m_hWnd(list->GetSafeHwnd())
    {
        // Proc reaches the spy through this static, so it is set before the procedure is replaced,
        // and only one spy can be active at a time.
        t_spy = this;
        m_old = (WNDPROC)::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)&ListSpy::Proc);
    }
    ~ListSpy()
    {
        // The list's window may be destroyed before the spy; then there is no procedure to
        // restore.
        if (::IsWindow(m_hWnd))
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_old);
        t_spy = nullptr;
    }
    struct HandOver {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<HandOver> handOvers;
    bool failInserts = false;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        // Recorded and still passed on, so the list works as it does without the spy.
        if (msg == WM_PTN_THUMBNAIL_READY)
            t_spy->handOvers.push_back({w, l});
        // The control answers -1 when an insert fails, so the list cannot tell this from a real
        // failure.
        if (msg == LVM_INSERTITEMA && t_spy->failInserts)
            return -1;
        return ::CallWindowProcA(t_spy->m_old, h, msg, w, l);
    }
    static ListSpy* t_spy;
    HWND m_hWnd;
    WNDPROC m_old;
};
ListSpy* ListSpy::t_spy = nullptr;

} // namespace

TEST_F(PatternList, AHandOverDeliveredAgainLaterAddsNothing)
{
    lib.AddGroup("Tops", {"one", "two"});
    CPatternListCtrl* list = host.MakeList("Tops", 0, &thumbnails);
    ListSpy spy(list);
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 2 && !list->IsThumbnailThreadRunning(); }));
    // The worker has ended before the messages are repeated, so these can only be late copies and
    // not new work.
    list->StopThumbnailThread(true);
    ASSERT_FALSE(spy.handOvers.empty());
    // A send that timed out may still reach the list long after its sender
    // went on, as Windows delivers it.
    for (const ListSpy::HandOver& late : spy.handOvers)
        list->SendMessage(WM_PTN_THUMBNAIL_READY, late.wParam, late.lParam);
    PumpMessages();
    EXPECT_EQ(host.Items(), "one,two");
    // A late copy must add neither an item nor an image that no item uses.
    EXPECT_EQ(list->GetImageList(LVSIL_NORMAL)->GetImageCount(), 2);
}

TEST_F(PatternList, AnItemThatCannotBeInsertedLeavesNoImageBehind)
{
    CPatternListCtrl* list = Plain(2);
    CImageList* images = list->GetImageList(LVSIL_NORMAL);
    ASSERT_EQ(images->GetImageCount(), 2);
    CBitmap bitmap;
    // The bits are left undefined; only the number of images and their indexes matter here.
    bitmap.CreateBitmap(list->GetThumbnailSide(), list->GetThumbnailSide(), 1, 32, nullptr);
    {
        // The block ends the spy before the next insert, which has to succeed.
        ListSpy spy(list);
        spy.failInserts = true;
        EXPECT_LT(list->AddPatternItem("c", &bitmap), 0);
    }
    EXPECT_EQ(images->GetImageCount(), 2);
    EXPECT_EQ(host.Items(), "a,b");
    // The next item still gets its own picture.
    EXPECT_EQ(list->AddPatternItem("d", &bitmap), 2);
    int image = -1;
    ASSERT_TRUE(list->GetItemImage(2, &image));
    // Had the image of "c" stayed in the image list, "d" would have got image 3.
    EXPECT_EQ(image, 2);
}

TEST_F(PatternList, WorkerDrawsEveryPatternInOneHiddenWindowOfItsOwnThread)
{
    lib.AddGroup("Tops", {"a", "b", "c"});
    Filled("Tops");
    // The worker noted each window's state while it drew. By now the window is gone and could not
    // be asked any more.
    std::vector<FakeThumbnails::Window> windows = thumbnails.Windows();
    ASSERT_EQ(windows.size(), 3u);
    for (const FakeThumbnails::Window& w : windows) {
        EXPECT_NE(w.hWnd, nullptr);
        EXPECT_EQ(w.hWnd, windows[0].hWnd) << "one window for the whole group";
        EXPECT_TRUE(w.ownThread);
        EXPECT_FALSE(w.visible);
    }
    EXPECT_FALSE(::IsWindow(windows[0].hWnd)) << "gone with the worker";
}

TEST_F(PatternList, ALineFileInAKLineGroupIsNotListed)
{
    lib.AddGroup("Mixed", {"k1", "k2"});
    _tagPatternContent line;
    line.kind = PATTERN_KIND_LINE;
    line.Data = "3:10,50,90";
    {
        CXmlHelperMgr::Initialize();
        WritePatternFile(lib.PatternFile("Mixed", "l1"), line);
        CXmlHelperMgr::Uninitialize();
    }
    lib.Reload();
    // The tree lists files by name without regard to their kind, so l1 is there. Only the
    // thumbnail step can keep it out of the list.
    ASSERT_EQ(lib.Patterns("Mixed"), "k1,k2,l1");
    // The module's own thumbnails, read by the rule the group page picks by.
    CPatternListCtrl* list = host.MakeList("Mixed", 1, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !list->IsThumbnailThreadRunning(); }, 8000));
    PumpMessages();
    EXPECT_EQ(host.Items(), "k1,k2");
}

TEST_F(PatternList, RenameKeepsItsItemWhileThumbnailsArrive)
{
    CPatternListCtrl* list = host.MakeList("none", 1, &thumbnails);
    PumpMessages();
    CBitmap bitmap;
    bitmap.CreateBitmap(list->GetThumbnailSide(), list->GetThumbnailSide(), 1, 32, nullptr);
    for (LPCSTR name : {"b", "c", "d", "e"})
        list->AddPatternItem(name, &bitmap);
    host.Take();
    ASSERT_TRUE(list->BeginRename(1, 0, list->FindItem("d"), 0));
    // Moves "d" from index 2 to index 3 while its editor is open. An editor that remembered only
    // the index would rename "c".
    list->AddPatternItem("a", &bitmap);  // a thumbnail arrives before the d
    ASSERT_EQ(host.Items(), "a,b,c,d,e");
    list->GetEditor()->SetWindowText("zed");
    list->GetEditor()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(host.Items(), "a,b,c,e,zed");
}

TEST_F(PatternList, TheSelectedItemStaysItselfWhenAnEarlierOneGoes)
{
    Plain();
    Select(3);
    Notify(NM_CLICK, 3);  // selects and arms
    host.Take();
    ASSERT_TRUE(host.list->DeleteItemByName("a"));
    // Item "d" was at 3 and is at 2 once "a" is gone. The remembered selection and the armed state
    // both have to move with it.
    EXPECT_EQ(host.list->GetReportedSelection(), 2);
    // The next click on the same item (now the third) asks for the rename.
    Notify(NM_CLICK, 2);
    EXPECT_EQ(Codes(host.Take()), "4{1,0,2,0}");
}

TEST_F(PatternList, ColourChangeTakesTheViewBackground)
{
    CPatternListCtrl* list = Plain(1);
    list->SendMessage(WM_PTN_COLORSET_CHANGED);
    EXPECT_EQ(list->GetBkColor(), RGB(10, 20, 30));
    host.hasView = false;
    // A second colour, so that the unchanged background below proves that the view was not used.
    host.viewBkColor = RGB(1, 1, 1);
    list->SendMessage(WM_PTN_COLORSET_CHANGED);
    EXPECT_EQ(list->GetBkColor(), RGB(10, 20, 30));
    EXPECT_EQ(list->SendMessage(WM_PTN_APP_STATE, 1), 0);
    HDC screen = ::GetDC(nullptr);
    // By the Windows rule, 0 means that the background was not erased, which leaves it to the
    // painting.
    EXPECT_EQ(list->SendMessage(WM_ERASEBKGND, (WPARAM)screen), 0);
    ::ReleaseDC(nullptr, screen);
}

namespace {

// The kinds of bitmap a thumbnail maker may hand over.
enum class BitmapKind { DeviceBits, ScreenCompatible, Dib24, Monochrome };

// A thumbnail in bands of the colours the image list's mask tells apart: the
// mask colour itself, colours one step from it, black, white and a colour
// of the name.
HBITMAP BandedThumbnail(BitmapKind kind, const CString& name, int side)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;
    switch (kind) {
    case BitmapKind::DeviceBits:  // as the design view renders its thumbnails
        // A device-dependent bitmap with the display's colour depth, made without reference to a
        // DC's bitmap.
        bitmap = ::CreateBitmap(side, side, 1, ::GetDeviceCaps(dc, BITSPIXEL), nullptr);
        break;
    case BitmapKind::ScreenCompatible:
        bitmap = ::CreateCompatibleBitmap(screen, side, side);
        break;
    case BitmapKind::Dib24: {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = side;
        // A positive height makes the rows run from the bottom up.
        info.bmiHeader.biHeight = side;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        break;
    }
    case BitmapKind::Monochrome:
        bitmap = ::CreateBitmap(side, side, 1, 1, nullptr);
        break;
    }
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Only the exact mask colour may turn transparent. The two colours one step away from it show
    // a comparison that is too loose, and black and white show changes to the extremes.
    const COLORREF bands[] = {CPatternListCtrl::THUMBNAIL_MASK, RGB(192, 192, 193), RGB(191, 192, 192),
                              RGB(0, 0, 0),  RGB(255, 255, 255), FakeThumbnails::ColorOf(name),
                              CPatternListCtrl::THUMBNAIL_MASK};
    const int count = (int)(sizeof(bands) / sizeof(bands[0]));
    // Neighbouring bands share their edge, so rounding leaves no gap: at a side of 64 the first
    // two run from 0 to 9 and from 9 to 18, and the last ends at 64. An opaque ExtTextOut without
    // text fills the rectangle with the background colour.
    for (int i = 0; i < count; ++i) {
        // Bands across, and a square of the name's colour over the mask colour.
        RECT band = {0, side * i / count, side, side * (i + 1) / count};
        ::SetBkColor(dc, bands[i]);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
    }
    // At a side of 64 it covers x from 16 to 32 and y from 0 to 21, across the mask band and the
    // two near it. The "x" added to the name gives it another colour than the name's own band.
    RECT square = {side / 4, 0, side / 2, side / 3};
    ::SetBkColor(dc, FakeThumbnails::ColorOf(name + "x"));
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &square, nullptr, 0, nullptr);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // Deselected and owned by the caller, who has to delete it or pass it on.
    return bitmap;
}

// An image as the list draws it: masked over a background, or its bits alone.
design_test::Picture DrawnImage(HIMAGELIST images, int image, UINT style, int side)
{
    // The green differs from the band colours, so a pixel that the mask leaves out can be told
    // from one that is drawn.
    return design_test::Picture::OfDrawing(side, side, [&](HDC dc) {
        RECT all = {0, 0, side, side};
        ::SetBkColor(dc, RGB(0, 128, 0));
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        ImageList_Draw(images, image, dc, 0, 0, style);
    });
}

int DifferentPixels(const design_test::Picture& a, const design_test::Picture& b)
{
    // A negative count, so that pictures of different size are never taken for equal.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int differ = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            differ += a.At(x, y) != b.At(x, y);
    return differ;
}

} // namespace

TEST_F(PatternList, WorkerThumbnailsLookAsThoseAddedOneByOne)
{
    // A few thumbnails, and more than travel to the list at once.
    const struct {
        BitmapKind kind;
        int patterns;
    } cases[] = {
        {BitmapKind::DeviceBits, 3},       {BitmapKind::DeviceBits, 37}, {BitmapKind::ScreenCompatible, 20},
        {BitmapKind::Dib24, 18},           {BitmapKind::Monochrome, 5},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        // Starting at 100 keeps the numbers at three digits, so the order by name is the order by
        // number.
        for (int i = 0; i < c.patterns; ++i)
            names.push_back("p" + std::to_string(100 + i));
        CString group;
        // Kind and count together keep the two DeviceBits cases in separate groups, G0_3 and
        // G0_37.
        group.Format("G%d_%d", (int)c.kind, c.patterns);
        lib.AddGroup(group, names);
        // Captured by value because the maker runs on the worker thread.
        const BitmapKind kind = c.kind;
        CPatternListCtrl* list =
            host.MakeList(group, 0, [kind](HBITMAP& out, CString name, CString, CWnd*, const CPatDataMgr*, CString,
                                           CBasePatternDesignWnd*, int side) {
                out = BandedThumbnail(kind, name, side);
                return out ? 1 : 0;
            });
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !list->IsThumbnailThreadRunning(); }));
        PumpMessages();
        ASSERT_EQ(list->GetItemCount(), c.patterns) << group;

        // Each item's picture is the one the image list's own masked add makes.
        const int side = list->GetThumbnailSide();
        // The reference list has the same side as the shown one, so the pictures can be compared
        // pixel by pixel.
        HIMAGELIST expected = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, c.patterns, 1);
        HIMAGELIST shown = list->GetImageList(LVSIL_NORMAL)->GetSafeHandle();
        for (int i = 0; i < c.patterns; ++i) {
            // The expected picture is drawn from the item's own name, so the comparison does not
            // depend on the order in which the thumbnails came.
            CString name = list->GetItemText(i, 0);
            HBITMAP bitmap = BandedThumbnail(kind, name, side);
            int want = ImageList_AddMasked(expected, bitmap, CPatternListCtrl::THUMBNAIL_MASK);
            ::DeleteObject(bitmap);
            int image = -1;
            ASSERT_TRUE(list->GetItemImage(i, &image));
            // The masked drawing compares which pixels are transparent; the image alone also
            // compares the colours stored beneath the mask.
            for (UINT style : {(UINT)ILD_NORMAL, (UINT)ILD_IMAGE})
                EXPECT_EQ(DifferentPixels(DrawnImage(shown, image, style, side),
                                          DrawnImage(expected, want, style, side)),
                          0)
                    << group << " " << (LPCSTR)name << (style == ILD_NORMAL ? " masked" : " image alone");
        }
        ImageList_Destroy(expected);
        host.DestroyList();
    }
}

TEST_F(PatternList, PaintsItsBackgroundAndThumbnailsOnTheScreen)
{
    lib.AddGroup("Tops", {"red"});
    CPatternListCtrl* list = Filled("Tops");
    list->SetBkColor(RGB(0, 128, 0));
    list->SetTextBkColor(RGB(0, 128, 0));
    // The pixels are read from the window itself, so it has to be painted before the check.
    list->RedrawWindow();
    PumpMessages();
    CClientDC dc(list);
    CRect client, icon;
    list->GetClientRect(&client);
    list->GetItemRect(0, &icon, LVIR_ICON);
    // A single item leaves this corner empty, so the pixel shows plain background.
    EXPECT_EQ(dc.GetPixel(client.right - 3, client.bottom - 3), RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(icon.CenterPoint().x, icon.CenterPoint().y), FakeThumbnails::ColorOf("red"));
}

TEST_F(PatternList, ExportOfAUserSelectionNamesTheStoredFiles)
{
    lib.AddGroup("Tops", {"a", "b", "c"});
    lib.SetCurrent("Tops");
    Filled("Tops");
    Select(0);
    Select(2);
    // Only "a" and "c" are selected; "b" between them must not appear.
    std::vector<CString> files = host.list->GetSelectedPatternFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], lib.PatternFile("Tops", "a"));
    EXPECT_EQ(files[1], lib.PatternFile("Tops", "c"));
    EXPECT_EQ(::GetFileAttributesA(lib.mgr.GetPluginFolderPath() + "\\temp"), INVALID_FILE_ATTRIBUTES)
        << "nothing is written for a user library";
}

namespace {

// The first two patterns can be written. "Broken" has data that is not numeric, and the last name
// would lead out of the folder it is joined to.
const char kPreset[] =
    "<Result><Type>K</Type><Patterns>"
    "<Group Name=\"Tops\">"
    "<Pattern Name=\"V\" ID=\"7\" Desc=\"d\" Data=\"2:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00\"/>"
    "<Pattern Name=\"W\" ID=\"8\" Desc=\"d\" Data=\"1:40.00,65.00,35.00,60.00\"/>"
    "<Pattern Name=\"Broken\" ID=\"9\" Desc=\"d\" Data=\"2:40,sixty\"/>"
    "<Pattern Name=\"..\\..\\evil\" ID=\"10\" Desc=\"d\" Data=\"1:40.00,65.00,35.00,60.00\"/>"
    "</Group></Patterns></Result>";

class SystemExport : public ::testing::Test {
protected:
    void SetUp() override { SetSysPresetXml(kPreset); }
    // The preset belongs to the module and not to a test, so it is replaced here to keep kPreset
    // from later tests.
    void TearDown() override { SetSysPresetXml(""); }
};

} // namespace

TEST_F(SystemExport, SystemPatternsAreWrittenToTheTempFolder)
{
    Library lib(PATTERN_KIND_K, PATTERN_MODE_SYSTEM);
    // The constructor reads no tree in system mode, so the patterns are loaded here.
    ASSERT_TRUE(lib.mgr.LoadFromXml(kPreset));
    lib.SetCurrent("Tops");
    ListHost host;
    CPatternListCtrl* list = host.MakeList("Tops", 0, nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 32, nullptr);
    for (LPCSTR name : {"V", "W", "Broken", "..\\..\\evil"})
        list->AddPatternItem(name, &bitmap);
    // An index of -1 applies the state to all items.
    list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);

    std::vector<CString> files = list->GetSelectedPatternFiles();
    CString temp = lib.mgr.GetPluginFolderPath() + "\\temp";
    // Four items are selected: "Broken" drops out because of its data, the last one because of its
    // name.
    ASSERT_EQ(files.size(), 2u) << "a pattern that cannot be written and a name that is no plain name are left out";
    EXPECT_EQ(files[0], temp + "\\V.pat");
    EXPECT_EQ(files[1], temp + "\\W.pat");
    std::string v = testing_support::ReadFile(files[0]);
    EXPECT_NE(v.find("2:40"), std::string::npos) << v;
    // Looks on the disk as well, since a file could have been written outside the temp folder
    // without being in the returned list.
    EXPECT_EQ(::GetFileAttributesA(lib.folder.Path() + "\\evil.pat"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SystemExport, SakataPatternsGiveNoFiles)
{
    Library lib(PATTERN_KIND_SAKATA, PATTERN_MODE_SYSTEM);
    lib.SetCurrent("Tops");
    ListHost host;
    CPatternListCtrl* list = host.MakeList("Tops", 0, nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 32, nullptr);
    list->AddPatternItem("V", &bitmap);
    list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    // The item is selected, so the empty result comes from the kind of the library and not from an
    // empty selection.
    EXPECT_TRUE(list->GetSelectedPatternFiles().empty());
}

TEST(ListCtrlEditor, EnterCommitsEscapeAndFocusLossCancel)
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    CListCtrlEdit editor;
    // Created without WS_VISIBLE, so the editor starts hidden, which the first Enter below relies
    // on.
    ASSERT_TRUE(editor.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 150, 25), &parent, 1121));
    struct Seen {
        std::vector<int> reasons;
        std::vector<int> committing;
        CListCtrlEdit* editor;
        bool stealFocus = false;
        HWND other = nullptr;
    } seen;
    seen.editor = &editor;
    CWnd other;
    other.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 50, 100, 20, parent.m_hWnd, nullptr);
    seen.other = other.m_hWnd;
    // The lambda captures nothing and gets its record through the data pointer, so seen has to
    // outlive the editor's use of it.
    editor.SetNotifyCallback(
        [](int reason, WPARAM w, LPARAM l, void* data) {
            Seen* s = (Seen*)data;
            EXPECT_EQ(w, 0u);
            EXPECT_EQ(l, 0);
            s->reasons.push_back(reason);
            // Read inside the callback, because the flag is back at 0 once the commit is over.
            s->committing.push_back(s->editor->IsCommitting());
            if (s->stealFocus)
                ::SetFocus(s->other);  // a message box of the commit would do this
            return 1;
        },
        &seen);
    // Asks for all keys, so that a dialog around the editor does not take Enter and Escape for
    // itself.
    EXPECT_EQ(editor.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);

    editor.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(seen.reasons.empty()) << "a hidden editor ignores the keys";

    editor.ShowEdit();
    EXPECT_TRUE(editor.IsWindowVisible());
    EXPECT_EQ(::GetFocus(), editor.m_hWnd);
    // The callback now moves the focus during the commit. The editor loses it while committing and
    // must not report a cancel on top.
    seen.stealFocus = true;
    editor.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    seen.stealFocus = false;
    ASSERT_EQ(seen.reasons, std::vector<int>({CListCtrlEdit::END_COMMIT})) << "the focus loss of a commit is no cancel";
    EXPECT_EQ(seen.committing, std::vector<int>({1}));
    EXPECT_EQ(editor.IsCommitting(), 0);

    editor.ShowEdit();
    editor.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // An ordinary key ends nothing, so it adds no reason.
    editor.SendMessage(WM_KEYDOWN, 'A', 0);
    other.SetFocus();
    // One commit (0) and two cancels (1), from Escape and from the loss of focus. The editor still
    // reports the second because Escape alone did not hide it; that is left to its owner, and this
    // callback hides nothing.
    EXPECT_EQ(seen.reasons, std::vector<int>({0, 1, 1}));
    EXPECT_EQ(seen.committing, std::vector<int>({1, 0, 0}));
    editor.DestroyWindow();
    other.DestroyWindow();
    parent.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The thumbnails of the utilities

TEST(PatternThumbnails, SakataBodiesAreAsTallAsKLineBodies)
{
    using design_test::Picture;
    // One bar that opens where it closes: its body is drawn at the least height.
    auto draw = [](int kind, const char* type) {
        // The two texts differ only in their type, so a difference between the pictures can come
        // only from the kind.
        std::string xml = std::string("<Result><Type>") + type +
                          "</Type><Patterns><Group Name=\"G\"><Pattern Name=\"Doji\" ID=\"1\" Desc=\"\" "
                          "Data=\"1:50.00,50.00,50.00,50.00\"/></Group></Patterns></Result>";
        Library lib(kind, PATTERN_MODE_SYSTEM);
        CXmlHelperMgr::Initialize();
        EXPECT_TRUE(lib.mgr.LoadFromXml(xml.c_str()));
        HBITMAP bitmap = nullptr;
        EXPECT_EQ(CPatUtil::CreatePatternThumbnail(bitmap, "Doji", "G", design_test::HostWindow(), &lib.mgr,
                                                   xml.c_str(), 320),
                  1);
        // The picture is still used after the bitmap is deleted, so it has to take the pixels over
        // here.
        Picture picture = Picture::OfBitmap(bitmap);
        ::DeleteObject(bitmap);
        CXmlHelperMgr::Uninitialize();
        return picture;
    };
    Picture k = draw(PATTERN_KIND_K, "K");
    Picture sakata = draw(PATTERN_KIND_SAKATA, "S");
    ASSERT_EQ(k.Width(), 320);
    ASSERT_EQ(sakata.Width(), 320);
    // The middle column crosses the bar's body (and nothing else but the outline).
    const CRect middle(160, 0, 161, 320);
    EXPECT_EQ(sakata.Count(middle, design_test::kWhite), k.Count(middle, design_test::kWhite));
    int differ = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            differ += sakata.At(x, y) != k.At(x, y);
    // Stricter than the count above, which two different pictures could share.
    EXPECT_EQ(differ, 0) << "the same picture";
}

TEST_F(PatternList, AGroupLongerThanTheListEndsShownWithItsScrollBarDrawn)
{
    std::vector<std::string> names;
    // 120 thumbnails do not fit the host's window of 640 by 420, so the list needs its scroll bar.
    for (int i = 0; i < 120; ++i)
        names.push_back("p" + std::to_string(100 + i));
    lib.AddGroup("Many", names);
    CPatternListCtrl* list = Filled("Many");
    ASSERT_EQ(list->GetItemCount(), 120);
    list->UpdateWindow();
    EXPECT_TRUE(list->IsWindowVisible());
    ASSERT_TRUE(list->GetStyle() & WS_VSCROLL);
    // The structure's size has to be filled in before the call, and SIF_ALL asks for range, page
    // and position together.
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(list->GetScrollInfo(SB_VERT, &info));
    // A range longer than one page means that there is something to scroll.
    EXPECT_GT(info.nMax - info.nMin + 1, (int)info.nPage);

    // The bar between the client area and the window's right edge is drawn,
    // and the first item's thumbnail shows in the client area.
    CRect window, client, icon;
    list->GetWindowRect(&window);
    list->GetClientRect(&client);
    // Converted to screen coordinates so that it can be compared with the window rectangle.
    list->ClientToScreen(&client);
    ASSERT_GT(window.right - client.right, 2);
    CWindowDC frame(list);
    // A window DC counts from the window's own corner, hence the subtraction. With the window from
    // 40 to 680 and the client area ending at 663, barX is 671 - 40 = 631.
    const int barX = (client.right + window.right) / 2 - window.left;
    const int barY = (window.bottom - window.top) / 2;
    const COLORREF bar = frame.GetPixel(barX, barY);
    // White is the background MakeList gives the list, so a bar that was never drawn would show
    // it. CLR_INVALID would mean that the point lies outside what can be read.
    EXPECT_NE(bar, RGB(255, 255, 255));
    EXPECT_NE(bar, CLR_INVALID);
    list->GetItemRect(0, &icon, LVIR_ICON);
    CClientDC dc(list);
    EXPECT_EQ(dc.GetPixel(icon.CenterPoint().x, icon.CenterPoint().y),
              FakeThumbnails::ColorOf(list->GetItemText(0, 0)));
}
