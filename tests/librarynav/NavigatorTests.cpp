// The navigator view of a group page under Wine, inside a real main window
// over the fake host: groups built from a user library on disk, one pane
// and pattern list per group, group edits, pattern operations on the right
// list, the notifications that reach the page, the fonts taken from the
// main window, and the group rename in place.
#include "NavigatorFixture.h"

#include "ListCtrlEdit.h"
#include "PtnShortcutBarThemes.h"
#include "ToolkitTestSupport.h"

using namespace navtest;

namespace {

// The main window answers WM_GETFONT with a font of the test's height.
class MainFont {
public:
    // The font is stored before the window procedure is replaced, so that the first WM_GETFONT
    // already finds it. Font and old procedure are static because Proc has no object at hand,
    // which allows one MainFont at a time.
    MainFont(HWND hWnd, int height) : m_hWnd(hWnd)
    {
        LOGFONTA lf = {};
        lstrcpyA(lf.lfFaceName, "Tahoma");
        lf.lfHeight = height;
        m_font.CreateFontIndirect(&lf);
        s_font = (HFONT)m_font.GetSafeHandle();
        s_old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&Proc);
    }
    // The old procedure goes back before s_font is cleared, and m_font is deleted after this body,
    // so the window never hands out a dead font handle.
    ~MainFont()
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)s_old);
        s_font = nullptr;
    }
    HFONT Font() const { return s_font; }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (msg == WM_GETFONT && s_font)
            return (LRESULT)s_font;
        return ::CallWindowProcA(s_old, h, msg, w, l);
    }
    static HFONT s_font;
    static WNDPROC s_old;
    HWND m_hWnd;
    CFont m_font;
};
HFONT MainFont::s_font = nullptr;
WNDPROC MainFont::s_old = nullptr;

} // namespace

// Shared by all tests of the suite: set in SetUpTestSuite and null again after TearDownTestSuite.
fakehost::FakeHost* Navigator::s_mainHost = nullptr;
shelltest::MainWindow* Navigator::s_main = nullptr;

TEST_F(Navigator, MakesItsBarAsThePageExpectsIt)
{
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), CPatternXtpListView::BAR_ID);
    EXPECT_EQ(bar->GetOwner()->GetSafeHwnd(), view->m_hWnd);
    EXPECT_EQ(bar->GetThemeNumber(), 2);
    EXPECT_TRUE(bar->GetPaintManager()->IsKindOf(RUNTIME_CLASS(CPtnXTPShortcutBarOffice2003Theme)));
    EXPECT_TRUE(bar->GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_TRUE(bar->IsUserPage());
    EXPECT_TRUE(bar->IsDropTargetRegistered());
    ASSERT_NE(bar->GetRenameEditor(), nullptr);
    EXPECT_EQ(bar->GetRenameEditor()->GetDlgCtrlID(), 1121);
    EXPECT_FALSE(bar->GetRenameEditor()->IsWindowVisible());
    EXPECT_EQ(bar->GetToolTipContext()->GetStyle(), xtpToolTipLuna);
    EXPECT_TRUE(bar->IsSingleSelection());
    EXPECT_EQ(view->GetGroupCount(), 0);
    // The pool of ids is still full, as no group has been loaded. Each group takes one id from it,
    // which the later tests count.
    EXPECT_EQ(view->GetFreeIdCount(), 1000);
    CRect rc;
    bar->GetWindowRect(&rc);
    // The bar fills the view, which MakeView has moved to 240 by 500.
    EXPECT_EQ(rc.Size(), CSize(240, 500));
}

TEST_F(Navigator, LoadsTheGroupsInTheLibrarysOrderAndSelectsTheCurrentOne)
{
    Load({"Alpha", "beta", "Gamma"}, "beta");
    EXPECT_EQ(Captions(), "Alpha,beta,Gamma");
    EXPECT_EQ(view->GetGroupCount(), 3);
    EXPECT_EQ(view->GetSelectedGroupItem(), bar->GetItem(1));
    // The page is asked first and told afterwards, once each, although three groups were loaded.
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING, PTN_GN_SELCHANGED}));
    EXPECT_EQ(page.Last(GN, PTN_GN_SELCHANGED)->lParam, (LPARAM)bar->GetItem(1));
    // One pane per group, with its list of that group; ids from the front of the pool.
    for (int i = 0; i < 3; ++i) {
        CShortcutPaneListCtrl* pane = Pane(i);
        ASSERT_NE(pane, nullptr) << i;
        // Group item, pane and list share one id: Alpha has 33000, beta 33001 and Gamma 33002.
        EXPECT_EQ((int)bar->GetItem(i)->GetID(), 33000 + i);
        EXPECT_EQ(pane->GetGroupId(), 33000 + i);
        CPatternListCtrl* list = pane->GetPatternList(0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetGroupName(), bar->GetItem(i)->GetCaption());
        EXPECT_EQ(list->GetDlgCtrlID(), 33000 + i);
        EXPECT_EQ(list->GetSorted(), 1);
        EXPECT_EQ(list->GetOwnerPane(), static_cast<IPatternListHost*>(pane));
        EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_BORDERSELECT);
        EXPECT_EQ(pane->GetItem(0)->GetCaption(), bar->GetItem(i)->GetCaption());
        EXPECT_EQ(pane->GetCaption(), bar->GetItem(i)->GetCaption());
        // Only the pane of the selected group shows, here beta at index 1.
        EXPECT_EQ(pane->IsWindowVisible(), i == 1);
        EXPECT_EQ(list->GetBkColor(), view->GetListBkColor());
    }
    EXPECT_EQ(view->GetSelectedList(), Pane(1)->GetPatternList(0));
    // Three groups took three of the 1000 ids.
    EXPECT_EQ(view->GetFreeIdCount(), 997);

    // Loaded again with a current group that is not there: the first one.
    page.notes.clear();
    // Loading replaces the groups in the view instead of adding to them, so the captions must not
    // appear twice.
    lib->SetCurrent("Omega");
    ASSERT_TRUE(view->LoadGroups(&lib->mgr, TRUE));
    EXPECT_EQ(Captions(), "Alpha,beta,Gamma");
    EXPECT_EQ(view->GetSelectedGroupItem(), bar->GetItem(0));
    EXPECT_EQ(view->GetFreeIdCount(), 997) << "the old panes gave their ids back";
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING, PTN_GN_SELCHANGED}));
    EXPECT_FALSE(view->LoadGroups(nullptr, TRUE));
}

// The list takes its background from entry 20 of the host's colour set and picks a text colour to
// contrast with it: black on the light one, light grey on the dark one.
TEST_F(Navigator, PatternNamesReadOnTheHostsBackgroundLightOrDark)
{
    s_mainHost->colorSet.colors[20] = RGB(250, 250, 240);
    Load({"Alpha"}, "Alpha");
    CPatternListCtrl* list = Pane(0)->GetPatternList(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetBkColor(), RGB(250, 250, 240));
    EXPECT_EQ(list->GetTextColor(), RGB(0, 0, 0));

    s_mainHost->colorSet.colors[20] = RGB(16, 20, 28);
    // The new colour is in the host already; this message makes the list follow while it exists,
    // without loading the groups again.
    list->SendMessage(WM_PTN_COLORSET_CHANGED);
    EXPECT_EQ(list->GetBkColor(), RGB(16, 20, 28));
    EXPECT_EQ(list->GetTextColor(), RGB(220, 220, 220));
    // The host outlives this test, so the entry is taken out again before other tests read the
    // colours.
    s_mainHost->colorSet.colors.erase(20);
}

TEST_F(Navigator, RemovingTheSelectedGroupSelectsItsNeighbour)
{
    Load({"a", "b", "c"}, "c");
    // The handle is kept beforehand, since the pane can no longer be reached through the bar once
    // its group is removed.
    HWND paneC = Pane(2)->m_hWnd;
    int free = view->GetFreeIdCount();
    ASSERT_TRUE(view->RemoveGroup("c"));
    EXPECT_FALSE(::IsWindow(paneC));
    EXPECT_EQ(Captions(), "a,b");
    EXPECT_EQ(view->GetSelectedGroupItem(), bar->GetItem(1)) << "the last one: the one before it";
    EXPECT_EQ(view->GetFreeIdCount(), free + 1);
    EXPECT_TRUE(view->SelectGroup("a"));
    // With "a" at index 0 removed, "b" moves up to index 0 and becomes the selected group with its
    // pane shown.
    ASSERT_TRUE(view->RemoveGroup("a"));
    EXPECT_EQ(Captions(), "b");
    EXPECT_EQ(view->GetSelectedGroupItem(), bar->GetItem(0)) << "the one after it";
    EXPECT_TRUE(Pane(0)->IsWindowVisible());
    EXPECT_FALSE(view->RemoveGroup("B")) << "captions match with regard to case";
    ASSERT_TRUE(view->RemoveGroup("b"));
    EXPECT_EQ(view->GetGroupCount(), 0);
    EXPECT_EQ(view->GetSelectedGroupItem(), nullptr);
    EXPECT_EQ(view->GetSelectedList(), nullptr);
    // All three ids are back, so removing groups one by one leaks none.
    EXPECT_EQ(view->GetFreeIdCount(), 1000);
}

TEST_F(Navigator, AddsSelectsRenamesAndFindsGroups)
{
    Load({"b", "d"}, "b");
    // Sorting ignores case: "C" lands between "b" and "d", where a comparison by character code
    // would put it in front of "b".
    ASSERT_TRUE(view->AddGroup("C", TRUE, TRUE));
    EXPECT_EQ(Captions(), "b,C,d");
    EXPECT_EQ(view->GetSelectedGroupItem(), view->FindGroup("C"));
    EXPECT_EQ(view->GetSelectedList()->GetGroupName(), "C");
    ASSERT_TRUE(view->AddGroup("a", FALSE, FALSE));
    // Added unsorted, "a" goes to the end although it would sort first, and the selection stays on
    // "C".
    EXPECT_EQ(Captions(), "b,C,d,a");
    EXPECT_EQ(view->GetGroupList("a")->GetSorted(), 0);
    EXPECT_EQ(view->FindGroup("c"), nullptr);
    // The expand item is an item of the bar as well, but its caption must not be found as a group.
    EXPECT_EQ(view->FindGroup(bar->GetExpandItem()->GetCaption()), nullptr);

    // Sorted in front of the first greater caption: "a" is not, so "e" goes last.
    ASSERT_TRUE(view->RenameSelectedGroup("e", TRUE));
    EXPECT_EQ(Captions(), "b,d,a,e");
    CShortcutPaneListCtrl* pane = DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, view->FindGroup("e")->GetClientWindow());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetItem(0)->GetCaption(), "e");
    EXPECT_EQ(pane->GetCaption(), "e");

    page.notes.clear();
    EXPECT_TRUE(view->SelectGroup("e")) << "already selected: nothing asked";
    EXPECT_TRUE(page.notes.empty());
    EXPECT_TRUE(view->SelectGroup("b"));
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING, PTN_GN_SELCHANGED}));
    EXPECT_FALSE(view->SelectGroup("x"));

    // The page's veto passes through the view.
    page.answers[{GN, PTN_GN_SELCHANGING}] = -1;
    // The result says that the group was found, not that it was selected: TRUE comes back although
    // the page refused and "b" stays selected.
    EXPECT_TRUE(view->SelectGroup("d"));
    EXPECT_EQ(view->GetSelectedGroupItem(), view->FindGroup("b"));
    // Without a notify window nothing is asked and the selection goes ahead.
    view->SetNotifyWnd(nullptr);
    EXPECT_TRUE(view->SelectGroup("d"));
    EXPECT_EQ(view->GetSelectedGroupItem(), view->FindGroup("d"));
    EXPECT_EQ(view->SendNotify(GN, PTN_GN_SELCHANGING, 0), 0);
}

TEST_F(Navigator, TheGroupsFromAPointAreLinesNeverTheExpandItem)
{
    std::vector<std::string> names;
    // Numbers from 10 to 21 all have two digits, so the order by name is also the order by number.
    for (int i = 0; i < 12; ++i)
        names.push_back("g" + std::to_string(10 + i));
    // Twelve groups are more than the bar has room for as lines, so the last one is folded away.
    Load(names, "g10");
    CXTPShortcutBarItem* expand = bar->GetExpandItem();
    ASSERT_TRUE(expand->IsVisible());
    EXPECT_GT(bar->GetItemHeight(), 0);
    CPoint e = expand->GetItemRect().CenterPoint();
    EXPECT_EQ(view->GroupFromPoint(e.x, e.y), nullptr);
    CXTPShortcutBarItem* line = bar->GetItem(1);
    ASSERT_TRUE(line->IsLine());
    CPoint c = line->GetItemRect().CenterPoint();
    EXPECT_EQ(view->GroupFromPoint(c.x, c.y), line);
    // A folded item still has a rectangle, yet a point in it must not yield the group.
    CPoint folded = bar->GetItem(11)->GetItemRect().CenterPoint();
    EXPECT_TRUE(bar->GetItem(11)->IsFolded());
    EXPECT_EQ(view->GroupFromPoint(folded.x, folded.y), nullptr);
}

TEST_F(Navigator, AfterAThousandGroupsNoneCanBeAddedUntilOneIsRemoved)
{
    // Group number i receives id 33000 + i, so this loop uses up 33000 to 33999.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(view->AddGroup(("g" + std::to_string(i)).c_str(), FALSE, FALSE)) << i;
    EXPECT_EQ(view->GetFreeIdCount(), 0);
    EXPECT_FALSE(view->AddGroup("one more", FALSE, FALSE));
    EXPECT_EQ(view->GetGroupCount(), 1000);
    // "g500" held 33500. Its removal makes that the one free id, so the next group must get
    // exactly this one, and the group after it gets none.
    ASSERT_TRUE(view->RemoveGroup("g500"));
    ASSERT_TRUE(view->AddGroup("one more", FALSE, FALSE));
    EXPECT_EQ((int)view->FindGroup("one more")->GetID(), 33500);
    EXPECT_FALSE(view->AddGroup("again", FALSE, FALSE));
    // Loading asks for ids too and stops when they run out.
    lib->AddGroup("extra");
    EXPECT_FALSE(view->LoadGroups(&lib->mgr, FALSE));
    // The failed load leaves the thousand groups already in the view as they are.
    EXPECT_EQ(view->GetGroupCount(), 1000);
}

TEST_F(Navigator, PatternOperationsReachTheRightList)
{
    Load({"A", "B"}, "A");
    Thumb red(RGB(200, 0, 0)), blue(RGB(0, 0, 200));
    view->AddPattern("p2", "B", &red.bitmap);
    view->AddPattern("P1", "B", &blue.bitmap);
    view->AddPattern("x", "A", &red.bitmap);
    // A group that does not exist gives 0, and the lists of the other groups stay unchanged.
    EXPECT_EQ(view->AddPattern("x", "none", &red.bitmap), 0);
    CPatternListCtrl* a = view->GetGroupList("A");
    CPatternListCtrl* b = view->GetGroupList("B");
    EXPECT_EQ(Items(b), "P1,p2");
    EXPECT_EQ(Items(a), "x");

    // Rename in the named group, without regard to the old name's case.
    EXPECT_TRUE(view->RenamePattern("P2", "a0", "B"));
    // The renamed pattern is sorted in again without regard to case: "a0" comes before "P1",
    // although a capital P has the lower character code.
    EXPECT_EQ(Items(b), "a0,P1");
    EXPECT_FALSE(view->RenamePattern("zz", "q", "B"));
    EXPECT_FALSE(view->RenamePattern("x", "q", "none"));

    // Removal only in the selected group's list.
    EXPECT_FALSE(view->RemovePattern("P1"));
    EXPECT_EQ(Items(b), "a0,P1");
    EXPECT_TRUE(view->RemovePattern("X"));
    EXPECT_EQ(Items(a), "");

    // A new thumbnail replaces the item's image.
    Thumb green(RGB(0, 200, 0));
    EXPECT_TRUE(view->UpdatePatternThumbnail("p1", "B", &green.bitmap));
    int image = -1;
    // The image index is asked from the item after the update, as the test does not assume that
    // the index stayed the same.
    ASSERT_TRUE(b->GetItemImage(b->FindItem("P1"), &image));
    toolkit_test::Surface s(64, 64);
    ::ImageList_Draw(b->GetImageList(LVSIL_NORMAL)->GetSafeHandle(), image, s.DC()->m_hDC, 0, 0, ILD_NORMAL);
    // The thumbnail is one solid colour, so a single pixel is enough to tell the new image from
    // the blue one that "P1" was added with.
    EXPECT_EQ(s.Pixel(5, 5), RGB(0, 200, 0));
    EXPECT_FALSE(view->UpdatePatternThumbnail("nope", "B", &green.bitmap));

    // Names, selection and rename of the selected group's list.
    ASSERT_TRUE(view->SelectGroup("B"));
    page.notes.clear();
    b->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // One change of state may send more than one notification, so at least one is required and the
    // last one is examined.
    ASSERT_GE(page.Count(LN, PTN_LN_SELCHANGED), 1);
    const PageStandIn::Note* sel = page.Last(LN, PTN_LN_SELCHANGED);
    EXPECT_EQ(std::vector<int>(sel->ref, sel->ref + 4), (std::vector<int>{1, 0, 1, 0}));
    // The same four numbers that the page received are handed back to the view, which must find
    // the item at index 1 of a0,P1.
    _tagPatternItemRef ref = {1, 0, 1, 0};
    EXPECT_EQ(view->GetPatternName(&ref), "P1");
    EXPECT_TRUE(view->BeginPatternRename(&ref));
    EXPECT_TRUE(b->GetEditor()->IsWindowVisible());
    // Escape ends the rename before the selection is cleared, so no open editor is left for the
    // steps that follow.
    b->GetEditor()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(b->GetEditor()->IsWindowVisible());
    page.notes.clear();
    EXPECT_EQ(view->ClearPatternSelection(), 0);
    EXPECT_EQ(b->GetSelectedCount(), 0);
    // Clearing notes made the earlier pointer invalid, so the note is fetched anew. With nothing
    // selected the record ends in -1, -1.
    sel = page.Last(LN, PTN_LN_SELCHANGED);
    ASSERT_NE(sel, nullptr) << "the list's notification reaches the page through the view";
    EXPECT_EQ(std::vector<int>(sel->ref, sel->ref + 4), (std::vector<int>{0, 0, -1, -1}));
}

TEST_F(Navigator, TheBarTakesTheMainWindowsFontHeight)
{
    Load({"a", "b"}, "a");
    // The groups are loaded before the font changes, so the bar has to take over a new height
    // while it is in use. A negative height means character height without internal leading.
    MainFont font(s_main->Hwnd(), -15);
    ASSERT_EQ((HFONT)s_main->Get()->SendMessage(WM_GETFONT), font.Font());
    // The size change is what makes the view ask the main window for its font and pass it on to
    // the bar.
    view->MoveWindow(0, 0, 230, 480);
    CXTPShortcutBarPaintManager* theme = bar->GetPaintManager();
    CFont* fonts[3] = {&theme->m_fntText, &theme->m_fntVerticalText, &theme->m_fntPaneCaption};
    for (CFont* f : fonts) {
        LOGFONTA got = {};
        f->GetLogFont(&got);
        EXPECT_EQ(got.lfHeight, -15);
    }
    // The height is measured from the theme's own font, because the metrics of a font can differ
    // between systems.
    int expected = CPtnXTPShortcutBarOfficeBaseTheme::MeasureItemHeight(&theme->m_fntPaneCaption, 0);
    EXPECT_LT(expected, 26) << "no minimum of 26 here";
    EXPECT_EQ(theme->m_nItemHeight, expected);
    EXPECT_EQ(bar->GetItemHeight(), expected);
    EXPECT_EQ(bar->GetItem(0)->GetItemRect().Height(), expected);
    CRect rc;
    bar->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 230, 480));
    // Minimised or empty: the bar stays.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 300));
    bar->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(230, 480));
}

TEST_F(Navigator, WithoutAMainWindowTheListsAreWhiteAndTheBarKeepsItsPlace)
{
    // The fixture's view goes first, since MakeView overwrites the pointers to view and bar.
    DestroyView();
    PageStandIn alone;
    ASSERT_TRUE(alone.CreatePage(260, 520));
    // MakeView also makes this page the notify window, so the notifications are counted in alone
    // and not in the fixture's page.
    MakeView(FALSE, &alone);
    EXPECT_EQ(view->GetListBkColor(), RGB(255, 255, 255));
    EXPECT_FALSE(bar->IsUserPage());
    lib->AddGroup("a");
    lib->SetCurrent("a");
    ASSERT_TRUE(view->LoadGroups(&lib->mgr, TRUE));
    EXPECT_EQ(view->GetSelectedList()->GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(alone.Count(GN, PTN_GN_SELCHANGED), 1);
    // No main window, no font: a size change does not move the bar.
    CRect before;
    bar->GetWindowRect(&before);
    view->MoveWindow(0, 0, 200, 300);
    CRect after;
    bar->GetWindowRect(&after);
    EXPECT_EQ(after.Size(), before.Size());
    // The view is destroyed before the page that contains it; then a view in the fixture's page is
    // made again, as SetUp left it.
    DestroyView();
    alone.DestroyWindow();
    MakeView(TRUE);
}

TEST_F(Navigator, AGroupIsRenamedInPlaceWithThePagesAnswer)
{
    Load({"alpha", "beta", "gamma"}, "beta");
    CXTPShortcutBarItem* item = bar->GetItem(1);
    CPoint c = item->GetItemRect().CenterPoint();
    EXPECT_EQ(view->BeginGroupRenameAt(c.x, c.y), item);
    CListCtrlEdit* edit = bar->GetRenameEditor();
    ASSERT_TRUE(edit->IsWindowVisible());
    EXPECT_EQ(bar->GetRenameItem(), item);
    CRect rc;
    edit->GetWindowRect(&rc);
    bar->ScreenToClient(&rc);
    // The editor covers the item exactly; both rectangles are compared in the bar's coordinates.
    EXPECT_EQ(rc, item->GetItemRect());
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "beta");
    // EM_GETSEL returns the start in the low word and the end in the high word: 0 and 4 are the
    // whole of "beta".
    DWORD sel = (DWORD)edit->SendMessage(EM_GETSEL);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 4);

    // Refused: the editor stays open with its text selected.
    page.answers[{GN, PTN_GN_ENDRENAME}] = -1;
    // The page gets the name without the outer blanks, but the editor keeps what was typed: 2 + 4
    // + 2 characters, hence the selection end of 8 below.
    edit->SetWindowText("  zeta  ");
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    ASSERT_EQ(page.Count(GN, PTN_GN_ENDRENAME), 1);
    EXPECT_EQ(page.Last(GN, PTN_GN_ENDRENAME)->text, "zeta");
    EXPECT_TRUE(edit->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    sel = (DWORD)edit->SendMessage(EM_GETSEL);
    EXPECT_EQ(HIWORD(sel), 8);
    EXPECT_EQ(item->GetCaption(), "beta");

    // Taken: caption and pane renamed, the group sorted in.
    page.answers[{GN, PTN_GN_ENDRENAME}] = 0;
    // The editor is still open with the refused text, so Enter alone sends the same name again.
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(edit->IsWindowVisible());
    // As "zeta" the group moves from index 1 to the end. The item itself stays the same object, so
    // the pointer can still be used.
    EXPECT_EQ(Captions(), "alpha,gamma,zeta");
    EXPECT_EQ(item->GetCaption(), "zeta");
    CShortcutPaneListCtrl* pane = DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, item->GetClientWindow());
    EXPECT_EQ(pane->GetItem(0)->GetCaption(), "zeta");
    EXPECT_EQ(pane->GetCaption(), "zeta");

    // Nothing to do (answer 1): the caption stays.
    page.answers[{GN, PTN_GN_ENDRENAME}] = 1;
    // The group has moved since the first rename, so the point is taken from its present
    // rectangle.
    view->BeginGroupRenameAt(item->GetItemRect().CenterPoint().x, item->GetItemRect().CenterPoint().y);
    edit->SetWindowText("Zeta");
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(item->GetCaption(), "zeta");
    EXPECT_FALSE(edit->IsWindowVisible());

    // Escape closes without a word to the page.
    page.notes.clear();
    view->BeginGroupRenameAt(item->GetItemRect().CenterPoint().x, item->GetItemRect().CenterPoint().y);
    edit->SetWindowText("other");
    edit->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_TRUE(page.notes.empty());
    EXPECT_EQ(item->GetCaption(), "zeta");
    // A point outside the bar hits no group, so no rename begins.
    EXPECT_EQ(view->BeginGroupRenameAt(-5, -5), nullptr);
}

// A list finds its patterns by its group name, so both ways of renaming must change that name
// along with the captions. FindGroup and GetGroupList search by caption and would not show a list
// left with the old name.
TEST_F(Navigator, ARenamedGroupsListShowsThePatternsOfTheNewName)
{
    Load({"alpha", "beta"}, "alpha");
    // The rename dialog's road: the selected group.
    ASSERT_TRUE(view->RenameSelectedGroup("zeta", TRUE));
    ASSERT_NE(view->GetGroupList("zeta"), nullptr);
    EXPECT_EQ(view->GetGroupList("zeta")->GetGroupName(), "zeta");

    // The road of the rename in place, with the page's consent.
    CXTPShortcutBarItem* item = view->FindGroup("beta");
    ASSERT_NE(item, nullptr);
    CPoint c = item->GetItemRect().CenterPoint();
    view->BeginGroupRenameAt(c.x, c.y);
    // The answer 0 accepts the name; with -1 or 1 the caption would stay "beta" and no list would
    // be found under "eta".
    page.answers[{GN, PTN_GN_ENDRENAME}] = 0;
    bar->GetRenameEditor()->SetWindowText("eta");
    bar->GetRenameEditor()->SendMessage(WM_KEYDOWN, VK_RETURN);
    ASSERT_NE(view->GetGroupList("eta"), nullptr);
    EXPECT_EQ(view->GetGroupList("eta")->GetGroupName(), "eta");
}
