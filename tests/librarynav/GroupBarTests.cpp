// The group bar under Wine: layout of lines and folded groups, the expand
// item's popup, selection with the page's veto, the gripper, the right
// button, sorting, tooltips, and the two paint themes drawn into memory.
#include "NavTestSupport.h"
#include "ToolkitTestSupport.h"

#include <TestSupport.h>
#include <XTPMouseManager.h>
#include <XTPPopupBar.h>
#include <gtest/gtest.h>

#include "PatternMessages.h"
#include "PatternShortcutBar.h"
#include "PtnPopupBar.h"
#include "PtnShortcutBarThemes.h"
#include "resource.h"

#include <memory>
#include <stdlib.h>
#include <vector>

using namespace toolkit_test;
using navtest::PageStandIn;

namespace {

// Notifications reach the page as this message, with a PTN_GN_ code in wParam and an item pointer
// or a packed point in lParam.
const UINT GN = WM_PTN_GROUPBAR_NOTIFY;

// Puts a bar of 240 by 500 pixels into a test page that records the notifications it gets and can
// answer them with prepared values. The bar starts with its expand item alone; a test adds groups
// and asks for a number of rows. The clients vector owns the pane windows, and the bar gets bare
// pointers to them.
class GroupBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.CreatePage(260, 520));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &page,
                               31006));
        bar.SetOwner(&page);
        bar.SetTheme(CPatternShortcutBarBase::THEME_OFFICE2003);
        bar.ShowActiveItemOnTop(FALSE);
        bar.AllowFreeResize(FALSE);
        bar.ShowExpandButton(TRUE);
        bar.AllowCollapse(TRUE);
        bar.SetSingleSelection(TRUE);
        bar.AllowGripperResize(TRUE);
        bar.MoveWindow(0, 0, 240, 500);
        // Both heights come from the theme in use, so they are read after SetTheme. A test that
        // sets another theme must ask for them again.
        h = bar.GetItemHeight();
        G = bar.GetPaintManager()->m_nGripperHeight;
        bar.GetClientRect(&client);
    }
    void TearDown() override
    {
        // The bar goes before its parent page. The group windows are children of the bar and are
        // destroyed with it; their CWnd objects go later, with the clients vector.
        bar.DestroyWindow();
        page.DestroyWindow();
    }
    // Groups "group 0" ... with a static client window each.
    void AddGroups(int n, int first = 0)
    {
        // Group i has item id 33000 + i and window id 100 + i, so group 5 is item 33005 with
        // window 105.
        for (int i = first; i < first + n; ++i) {
            auto w = std::make_unique<CWnd>();
            CString caption;
            caption.Format("group %d", i);
            w->Create("STATIC", caption, WS_CHILD, CRect(0, 0, 10, 10), &bar, 100 + i);
            CPatternShortcutBarItem* item = bar.AddItem(33000 + i, w.get());
            item->SetCaption(caption);
            // Keeps the window object alive while the bar holds a pointer to it. clients[i]
            // belongs to Group(i) only if the groups were added once, starting at 0; after
            // RemoveAllItems the old entries stay in front.
            clients.push_back(std::move(w));
        }
    }
    CPatternShortcutBarItem* Group(int i) { return bar.GetItem(i); }
    int Lines() const
    {
        int n = 0;
        // The loop passes the expand item too, but that is neither a line nor folded: 8 groups in
        // 4 rows make 9 items, of which 3 are lines and 5 are folded.
        for (int i = 0; i < bar.GetItemCount(); ++i)
            n += bar.GetItem(i)->IsLine() ? 1 : 0;
        return n;
    }
    int Folded() const
    {
        int n = 0;
        for (int i = 0; i < bar.GetItemCount(); ++i)
            n += bar.GetItem(i)->IsFolded() ? 1 : 0;
        return n;
    }
    // Clicks the middle of the item's rectangle, so the item has to be a line or the visible
    // expand item; hit tests do not find folded groups.
    void Press(CXTPShortcutBarItem* item, UINT down = WM_LBUTTONDOWN)
    {
        CPoint c = item->GetItemRect().CenterPoint();
        Click(bar.m_hWnd, c.x, c.y, down);
    }
    // The lines for n rows, asked as the gripper asks them.
    void AskRows(int n) { bar.SetExpandedLinesCount(n); }

    PageStandIn page;
    CPatternShortcutBarBase bar;
    std::vector<std::unique_ptr<CWnd>> clients;
    CRect client;
    int h = 0;
    int G = 0;
};

} // namespace

TEST_F(GroupBarTest, EightGroupsWithRoomForFourRowsShowThreeLinesAndTheExpandRow)
{
    AddGroups(8);
    // Rows include the bottom one, which the expand item takes when groups are left over. So 4
    // rows hold 3 lines, and 8 - 3 = 5 groups are folded.
    AskRows(4);
    EXPECT_EQ(bar.GetExpandedLinesCount(), 4);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Folded(), 5);
    CPatternShortcutBarItem* expand = bar.GetExpandItem();
    EXPECT_EQ(bar.GetItemCount(), 9);
    EXPECT_EQ(bar.GetItem(8), expand);
    ASSERT_TRUE(expand->IsVisible());
    // The expand item alone at the right end of the bottom row, as wide as the glyph.
    EXPECT_EQ(expand->GetItemRect(), CRect(client.right - 16, client.bottom - h, client.right, client.bottom));
    // From the top: the pane, the gripper, three lines, the bottom row.
    CRect grip = bar.GetGripperRect();
    // The layout is measured up from the bottom edge: 4 rows of height h, then the gripper of
    // height G, and the rest is the pane.
    EXPECT_EQ(grip, CRect(0, client.bottom - 4 * h - G, client.right, client.bottom - 4 * h));
    EXPECT_EQ(bar.GetClientPaneRect(), CRect(0, 0, client.right, grip.top));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Group(i)->GetItemRect(), CRect(0, grip.bottom + i * h, client.right, grip.bottom + (i + 1) * h));
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(Group(i)->IsFolded()) << i;
    // Hit tests find lines and the expand item, never folded groups.
    EXPECT_EQ(bar.HitTest(Group(1)->GetItemRect().CenterPoint()), Group(1));
    EXPECT_EQ(bar.HitTest(expand->GetItemRect().CenterPoint()), expand);
    // A point in the bottom row but left of the expand item, where nothing can be hit.
    EXPECT_EQ(bar.HitTest(5, client.bottom - 3), nullptr);
    EXPECT_EQ(bar.HitTest(5, 5), nullptr);
}

TEST_F(GroupBarTest, AllGroupsFitWithoutTheExpandItem)
{
    AddGroups(3);
    // Five rows are asked for but there are three groups, so the count is cut to 3. With nothing
    // folded, the bottom row goes to group 2 instead of the expand item.
    AskRows(5);
    EXPECT_EQ(bar.GetExpandedLinesCount(), 3);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Folded(), 0);
    EXPECT_FALSE(bar.GetExpandItem()->IsVisible());
    EXPECT_EQ(Group(2)->GetItemRect().bottom, client.bottom);
    EXPECT_EQ(bar.GetGripperRect().bottom, client.bottom - 3 * h);
    // A single group with rows for one line: the line, no expand item.
    bar.RemoveAllItems();
    // RemoveAllItems spares the expand item, hence 1 and not 0.
    EXPECT_EQ(bar.GetItemCount(), 1);
    AddGroups(1);
    AskRows(1);
    EXPECT_EQ(Lines(), 1);
    EXPECT_FALSE(bar.GetExpandItem()->IsVisible());
}

TEST_F(GroupBarTest, DraggingTheGripperChangesTheLines)
{
    AddGroups(8);
    AskRows(3);
    ASSERT_EQ(Lines(), 2);
    int y = bar.GetGripperRect().CenterPoint().y;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y));
    EXPECT_TRUE(bar.IsGripperDragging());
    // One item height up is one row more: 3 rows become 4, and so 2 lines become 3.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, y - h));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, y - h));
    EXPECT_FALSE(bar.IsGripperDragging());
    EXPECT_EQ(bar.GetExpandedLinesCount(), 4);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Folded(), 5);

    // Far up: never more lines than groups, and then no expand item.
    y = bar.GetGripperRect().CenterPoint().y;
    // y had to be read again, because the last drag moved the gripper and the old position is no
    // longer on it.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 2));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 2));
    EXPECT_EQ(Lines(), 8);
    EXPECT_FALSE(bar.GetExpandItem()->IsVisible());
    EXPECT_EQ(Folded(), 0);

    // Far down: one row, holding only the expand item.
    y = bar.GetGripperRect().CenterPoint().y;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y));
    // 2000 is far below the 500 pixel bar, yet the count stops at 1, so that the expand item
    // remains to reach the folded groups.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 2000));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 2000));
    EXPECT_EQ(bar.GetExpandedLinesCount(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Folded(), 8);
    EXPECT_TRUE(bar.GetExpandItem()->IsVisible());

    // Without gripper resizing the press on the gripper does nothing.
    bar.AllowGripperResize(FALSE);
    y = bar.GetGripperRect().CenterPoint().y;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y));
    // With resizing on, this drag would ask for 1 + 3 = 4 rows; a count still at 1 shows that the
    // press started no drag.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, y - 3 * h));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, y - 3 * h));
    EXPECT_EQ(bar.GetExpandedLinesCount(), 1);
}

TEST_F(GroupBarTest, SelectionIsAskedForMayBeVetoedAndIsReported)
{
    AddGroups(4);
    AskRows(4);
    Press(Group(1));
    // The order is part of the check: the page is asked before it is told.
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING, PTN_GN_SELCHANGED}));
    EXPECT_EQ(page.notes[0].lParam, (LPARAM)Group(1));
    EXPECT_EQ(page.notes[1].lParam, (LPARAM)Group(1));
    EXPECT_EQ(bar.GetSelectedItem(), Group(1));
    EXPECT_TRUE(clients[1]->IsWindowVisible());
    CRect rc;
    clients[1]->GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    EXPECT_EQ(rc, bar.GetClientPaneRect());

    // The page vetoes: nothing changes and nothing more is reported.
    page.answers[{GN, PTN_GN_SELCHANGING}] = -1;
    page.notes.clear();
    // With -1 as the page's answer the bar stops after the question: no SELCHANGED follows, and
    // both client windows keep their state.
    Press(Group(2));
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING}));
    EXPECT_EQ(bar.GetSelectedItem(), Group(1));
    EXPECT_TRUE(clients[1]->IsWindowVisible());
    EXPECT_FALSE(clients[2]->IsWindowVisible());
    // Otherwise the veto would stay in force and could be what keeps the selection in the steps
    // below.
    page.answers.clear();

    // Pressed on one group, released on another: nothing selected.
    page.notes.clear();
    CPoint a = Group(3)->GetItemRect().CenterPoint();
    CPoint b = Group(0)->GetItemRect().CenterPoint();
    // The press only marks group 3. A selection needs the release on the same item, so neither
    // message asks the page anything.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    EXPECT_EQ(bar.GetPressedItem(), Group(3));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    EXPECT_EQ(bar.GetPressedItem(), nullptr);
    EXPECT_EQ(bar.GetSelectedItem(), Group(1));
    EXPECT_TRUE(page.notes.empty());

    // A press on the selected group is reported with its point and selects nothing.
    CPoint s = Group(1)->GetItemRect().CenterPoint();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(s.x, s.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(s.x, s.y));
    ASSERT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_CLICKSELECTED}));
    // This code carries the point, packed as in a mouse message, and not an item pointer like the
    // other two.
    EXPECT_EQ(page.notes[0].lParam, MAKELPARAM(s.x, s.y));
    EXPECT_EQ(bar.GetSelectedItem(), Group(1));

    // Selecting the selected one again asks nothing.
    page.notes.clear();
    bar.SelectItem(Group(1));
    EXPECT_TRUE(page.notes.empty());

    // Removing the selected group leaves no selection.
    bar.RemoveItem(33001);
    EXPECT_EQ(bar.GetSelectedItem(), nullptr);
    // Three groups and the expand item remain, 4 in all. An id that no item has, such as 12345,
    // changes nothing.
    EXPECT_EQ(bar.GetItemCount(), 4);
    bar.RemoveItem(12345);
    EXPECT_EQ(bar.GetItemCount(), 4);
}

TEST_F(GroupBarTest, TheExpandItemsPopupListsTheFoldedGroupsAndSelectsTheChosenOne)
{
    AddGroups(8);
    AskRows(4);
    // With ShowActiveItemOnTop off, selecting the group does not turn it into a line, so it must
    // appear in the popup with a check mark.
    bar.SelectItem(Group(5)); // a folded group
    page.notes.clear();
    std::vector<CString> listed;
    std::vector<BOOL> checked;
    std::vector<int> ids;
    bool ownClass = false;
    // The handler is set up before the press, because the press does not return until the popup
    // has closed. It copies out what the checks after the press need.
    WithPopupSoon([&](CXTPPopupBar* p) {
        ownClass = p->IsKindOf(RUNTIME_CLASS(CPtnPopupBar)) != FALSE;
        for (int i = 0; i < p->GetControls()->GetCount(); ++i) {
            listed.push_back(p->GetControls()->GetAt(i)->GetCaption());
            checked.push_back(p->GetControls()->GetAt(i)->GetChecked());
            ids.push_back(p->GetControls()->GetAt(i)->GetID());
        }
        // The folded groups are 3 to 7, so control 4 is group 3 + 4 = 7.
        CPoint c = p->GetControls()->GetAt(4)->GetRect().CenterPoint();
        Click(p->m_hWnd, c.x, c.y);
    });
    Press(bar.GetExpandItem());
    EXPECT_TRUE(ownClass);
    EXPECT_EQ(listed, (std::vector<CString>{"group 3", "group 4", "group 5", "group 6", "group 7"}));
    EXPECT_EQ(checked, (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE, FALSE}));
    // The five entries share one command id, so the id says that a folded group was chosen but not
    // which one.
    EXPECT_EQ(ids, std::vector<int>(5, CPatternShortcutBarBase::FOLDED_ITEM_COMMAND));
    EXPECT_EQ(bar.GetSelectedItem(), Group(7));
    EXPECT_EQ(page.Codes(GN), (std::vector<WPARAM>{PTN_GN_SELCHANGING, PTN_GN_SELCHANGED}));
    EXPECT_EQ(page.notes[1].lParam, (LPARAM)Group(7));
    EXPECT_TRUE(clients[7]->IsWindowVisible());
    EXPECT_FALSE(clients[5]->IsWindowVisible());
    // Closing the popup must leave nothing behind: neither a highlighted item nor a locked mouse.
    EXPECT_EQ(bar.GetHotItem(), nullptr);
    EXPECT_FALSE(XTPMouseManager()->IsMouseLocked());

    // The page may veto the choice too; Escape chooses nothing.
    page.answers[{GN, PTN_GN_SELCHANGING}] = -1;
    WithPopupSoon([&](CXTPPopupBar* p) {
        CPoint c = p->GetControls()->GetAt(0)->GetRect().CenterPoint();
        Click(p->m_hWnd, c.x, c.y);
    });
    Press(bar.GetExpandItem());
    EXPECT_EQ(bar.GetSelectedItem(), Group(7));
    page.answers.clear();
    page.notes.clear();
    WithPopupSoon([](CXTPPopupBar* p) { p->SendMessage(WM_KEYDOWN, VK_ESCAPE); });
    Press(bar.GetExpandItem());
    EXPECT_EQ(bar.GetSelectedItem(), Group(7));
    EXPECT_TRUE(page.notes.empty());
}

TEST_F(GroupBarTest, TheRightButtonReportsGroupsOnly)
{
    AddGroups(8);
    AskRows(4);
    CPoint c = Group(2)->GetItemRect().CenterPoint();
    Click(bar.m_hWnd, c.x, c.y, WM_RBUTTONDOWN);
    ASSERT_EQ(page.Count(GN, PTN_GN_RBUTTONDOWN), 1);
    EXPECT_EQ(page.Last(GN, PTN_GN_RBUTTONDOWN)->lParam, MAKELPARAM(c.x, c.y));
    // Neither the expand item nor the pane adds a notification, so the count stays at the 1 from
    // group 2.
    Press(bar.GetExpandItem(), WM_RBUTTONDOWN);
    Click(bar.m_hWnd, 5, 5, WM_RBUTTONDOWN); // the pane area
    EXPECT_EQ(page.Count(GN, PTN_GN_RBUTTONDOWN), 1);
    // With only the expand item nothing is reported at all.
    bar.RemoveAllItems();
    // Without groups nothing is folded, and the automatic rule would hide the expand item; with
    // the rule off, the next call can show it.
    bar.SetAutoExpandItem(FALSE);
    bar.ShowExpandButton(TRUE);
    ASSERT_TRUE(bar.GetExpandItem()->IsVisible());
    page.notes.clear();
    Press(bar.GetExpandItem(), WM_RBUTTONDOWN);
    EXPECT_TRUE(page.notes.empty());
}

TEST_F(GroupBarTest, SortingPlacesAGroupByCaptionWithoutRegardToCase)
{
    const char* names[] = {"beta", "Delta", "gamma"};
    for (int i = 0; i < 3; ++i)
        bar.AddItem(33000 + i, nullptr)->SetCaption(names[i]);
    CPatternShortcutBarItem* added = bar.AddItem(33010, nullptr);
    added->SetCaption("Charlie");
    EXPECT_EQ(bar.IndexOf(added), 3);
    // The other three are in order already, so Charlie moves from 3 to 1, between beta and Delta.
    // A comparison by byte values would put the capital C before the small b, at 0.
    EXPECT_TRUE(bar.SortItem(added));
    EXPECT_EQ(bar.IndexOf(added), 1);
    added->SetCaption("zulu");
    EXPECT_TRUE(bar.SortItem(added));
    EXPECT_EQ(bar.IndexOf(added), 3);
    // Sorting keeps groups in front of the expand item, so 3 is the last place for a group here
    // and 4 stays with the expand item.
    EXPECT_EQ(bar.GetItem(4), bar.GetExpandItem());
    added->SetCaption("ALPHA");
    EXPECT_TRUE(bar.SortItem(added));
    EXPECT_EQ(bar.IndexOf(added), 0);
    EXPECT_FALSE(bar.SortItem(bar.GetExpandItem()));
    EXPECT_FALSE(bar.SortItem(nullptr));
    CPatternShortcutBarBase other;
    EXPECT_FALSE(bar.SortItem(other.GetExpandItem()));
}

TEST_F(GroupBarTest, CaptionLookupsFindGroupsNeverTheExpandItem)
{
    AddGroups(2);
    CString expandCaption = bar.GetExpandItem()->GetCaption();
    EXPECT_EQ(expandCaption, "More groups");
    EXPECT_EQ(bar.GetExpandItem()->GetTooltip(), "More groups");
    EXPECT_EQ(bar.FindItemByCaption(expandCaption), nullptr);
    EXPECT_EQ(bar.FindItemByCaption("group 1"), Group(1));
    EXPECT_EQ(bar.FindItemByCaption("GROUP 1"), nullptr);
    EXPECT_EQ(bar.FindCaptionItem(""), nullptr);
    Group(0)->SetCaption("");
    // An empty caption is a normal search text for this lookup, while FindCaptionItem refuses it
    // even when such a group exists.
    EXPECT_EQ(bar.FindItemByCaption(""), Group(0));
    EXPECT_EQ(bar.FindCaptionItem(""), nullptr);
    // A group that bears the expand item's caption is found as the group.
    Group(1)->SetCaption(expandCaption);
    EXPECT_EQ(bar.FindItemByCaption(expandCaption), Group(1));
}

TEST_F(GroupBarTest, TooltipsOnlyForCutCaptionsAndTheExpandItem)
{
    AddGroups(8);
    AskRows(4);
    TOOLINFO ti = {};
    Group(0)->SetTooltip("group 0");
    EXPECT_EQ(bar.OnToolHitTest(Group(0)->GetItemRect().CenterPoint(), &ti), -1);
    // The caption no longer fits the 240 pixel bar. The tooltip text stays group 0, so the check
    // below shows that the tip comes from SetTooltip and not from the caption.
    Group(0)->SetCaption("a group name far too long to be shown whole in the bar");
    ti = {};
    EXPECT_EQ(bar.OnToolHitTest(Group(0)->GetItemRect().CenterPoint(), &ti), 33000);
    EXPECT_STREQ(ti.lpszText, "group 0");
    EXPECT_EQ(CRect(ti.rect), Group(0)->GetItemRect());
    // Releases the text that a hit puts into the structure; after an answer of -1 there is none to
    // release.
    CXTPToolTipContext::FreeToolInfo(&ti);
    // A cut caption without a tooltip text shows nothing.
    Group(1)->SetCaption("another group name far too long to be shown whole");
    ti = {};
    EXPECT_EQ(bar.OnToolHitTest(Group(1)->GetItemRect().CenterPoint(), &ti), -1);
    ti = {};
    EXPECT_EQ(bar.OnToolHitTest(bar.GetExpandItem()->GetItemRect().CenterPoint(), &ti), 2045);
    EXPECT_STREQ(ti.lpszText, "More groups");
    CXTPToolTipContext::FreeToolInfo(&ti);
    ti = {};
    EXPECT_EQ(bar.OnToolHitTest(bar.GetGripperRect().CenterPoint(), &ti), -1);
}

// ---------------------------------------------------------------------------
// Paint themes

namespace {

// Compares channel by channel. GetRValue and its kin give bytes, which become int before the
// subtraction, so 90 - 100 is -10 and abs makes it 10.
bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Counts the pixels with all three channels below 90, leaving out the right and bottom edges. The
// plain gradient set in the test below goes no lower than 100, so it does not count, but a
// separator of RGB(1, 1, 1) would; the callers therefore stop one row above a line's bottom.
int DarkPixels(const Surface& s, const CRect& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            COLORREF c = s.Pixel(x, y);
            n += GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90 ? 1 : 0;
        }
    return n;
}

} // namespace

TEST_F(GroupBarTest, Office2003LinesShowTheirStatesAndSeparators)
{
    AddGroups(4);
    AskRows(4);
    bar.SelectItem(Group(1));
    CXTPShortcutBarPaintManager* pm = bar.GetPaintManager();
    ASSERT_TRUE(pm->IsKindOf(RUNTIME_CLASS(CPtnXTPShortcutBarOffice2003Theme)));
    // Each state gets a colour of its own, flat except for the plain gradient, so one pixel tells
    // which state was painted. The pushed colour also marks a selected line that is hot.
    pm->m_grcShortcutItem.SetCustomValue(RGB(200, 220, 250), RGB(100, 140, 220));
    pm->m_grcSelected.SetCustomValue(RGB(250, 0, 0), RGB(250, 0, 0));
    pm->m_grcHot.SetCustomValue(RGB(0, 250, 0), RGB(0, 250, 0));
    pm->m_grcPushed.SetCustomValue(RGB(250, 250, 0), RGB(250, 250, 0));
    pm->m_clrSeparator.SetCustomValue(RGB(1, 1, 1));
    auto corner = [&](int i) {
        CRect r = Group(i)->GetItemRect();
        return CPoint(r.right - 3, r.top + 3);
    };
    auto paint = [&](Surface& s) { PrintClient(&bar, s); };

    // Plain lines: the caption gradient from light at the top to dark at the bottom.
    {
        Surface s(client.Width(), client.Height());
        paint(s);
        CRect r0 = Group(0)->GetItemRect();
        EXPECT_TRUE(Near(s.Pixel(r0.right - 3, r0.top), RGB(200, 220, 250)));
        // The row at bottom - 1 belongs to the separator, so the dark end of the gradient is read
        // one row higher.
        EXPECT_TRUE(Near(s.Pixel(r0.right - 3, r0.bottom - 2), RGB(100, 140, 220), 12));
        EXPECT_EQ(s.Pixel(corner(1).x, corner(1).y), RGB(250, 0, 0));
        // A separator under each line but the one at the bottom of the bar.
        EXPECT_EQ(s.Pixel(5, r0.bottom - 1), RGB(1, 1, 1));
        EXPECT_NE(s.Pixel(5, Group(3)->GetItemRect().bottom - 1), RGB(1, 1, 1));
        // The caption's text is drawn in the line, from 5 pixels in.
        EXPECT_GT(DarkPixels(s, CRect(r0.left + 5, r0.top, r0.left + 60, r0.bottom - 1)), 10);
        EXPECT_EQ(DarkPixels(s, CRect(r0.left, r0.top, r0.left + 4, r0.bottom - 1)), 0);
    }
    // Hot: a plain line turns hot, the selected one selected-and-hot.
    {
        CPoint c = Group(2)->GetItemRect().CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        Surface s(client.Width(), client.Height());
        paint(s);
        EXPECT_EQ(s.Pixel(corner(2).x, corner(2).y), RGB(0, 250, 0));
        c = Group(1)->GetItemRect().CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        Surface t(client.Width(), client.Height());
        paint(t);
        EXPECT_EQ(t.Pixel(corner(1).x, corner(1).y), RGB(250, 250, 0));
    }
    // Pressed on group 3, moved over group 2: the pressed one hot, the hot one
    // plain, the selected one hot while another is pressed just selected.
    {
        CPoint a = Group(3)->GetItemRect().CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.x, a.y));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        CPoint b = Group(2)->GetItemRect().CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
        ASSERT_EQ(bar.GetPressedItem(), Group(3));
        ASSERT_EQ(bar.GetHotItem(), Group(2));
        Surface s(client.Width(), client.Height());
        paint(s);
        EXPECT_EQ(s.Pixel(corner(3).x, corner(3).y), RGB(0, 250, 0));
        EXPECT_TRUE(Near(s.Pixel(corner(2).x, Group(2)->GetItemRect().top), RGB(200, 220, 250)));
        CPoint sel = Group(1)->GetItemRect().CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(sel.x, sel.y));
        Surface t(client.Width(), client.Height());
        paint(t);
        EXPECT_EQ(t.Pixel(corner(1).x, corner(1).y), RGB(250, 0, 0));
        // Back over the pressed one: selected-and-hot.
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        Surface u(client.Width(), client.Height());
        paint(u);
        EXPECT_EQ(u.Pixel(corner(3).x, corner(3).y), RGB(250, 250, 0));
        // The release on the pressed item ends the press and makes the selection, which the moves
        // over other groups did not prevent.
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(a.x, a.y));
        EXPECT_EQ(bar.GetSelectedItem(), Group(3));
    }
}

TEST_F(GroupBarTest, TheExpandItemShowsTheGlyphOfGroupIcon2045)
{
    AddGroups(6);
    AskRows(3);
    CRect rc = bar.GetExpandItem()->GetItemRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    EXPECT_EQ(CPatternShortcutBarBase::GetGroupIconSize(), CSize(16, 16));
    Surface s(client.Width(), client.Height());
    PrintClient(&bar, s);
    const COLORREF ink = RGB(64, 64, 64);
    EXPECT_GT(s.Count(rc, ink), 20);
    // The glyph's first stroke: 3 pixels in, 4 below the middle less 8.
    EXPECT_EQ(s.Pixel(rc.left + 3, (rc.top + rc.bottom) / 2 - 8 + 4), ink);
    auto* theme = dynamic_cast<CPtnXTPShortcutBarOfficeBaseTheme*>(bar.GetPaintManager());
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->HasGlyphIcon());
    EXPECT_EQ(theme->GetGlyphWidth(), 16);
}

TEST_F(GroupBarTest, WithoutGroupIcon2045TheExpandItemIsEmptyAndAHundredPixelsWide)
{
    HINSTANCE resources = AfxGetResourceHandle();
    // Points resource loading at the program's own module, where the lookup of icon 2045 finds
    // nothing.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_EQ(CPatternShortcutBarBase::GetGroupIconSize(), CSize(100, 16));
    // The theme is set again because the one made in SetUp already has its glyph; the new one
    // finds no icon and takes the width 100.
    bar.SetTheme(CPatternShortcutBarBase::THEME_OFFICE2003);
    AddGroups(6);
    AskRows(3);
    CRect rc = bar.GetExpandItem()->GetItemRect();
    EXPECT_EQ(rc, CRect(client.right - 100, client.bottom - bar.GetItemHeight(), client.right, client.bottom));
    Surface s(client.Width(), client.Height());
    PrintClient(&bar, s);
    EXPECT_EQ(s.Count(rc, RGB(64, 64, 64)), 0);
    auto* theme = dynamic_cast<CPtnXTPShortcutBarOfficeBaseTheme*>(bar.GetPaintManager());
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->HasGlyphIcon());
    EXPECT_EQ(theme->GetGlyphWidth(), 100);
    // The handle is module-wide state that outlives the test, so the tests that follow need the
    // old one back.
    AfxSetResourceHandle(resources);
}

TEST_F(GroupBarTest, Office2007DrawsItsStateImages)
{
    bar.SetTheme(CPatternShortcutBarBase::THEME_OFFICE2007);
    EXPECT_EQ(bar.GetThemeNumber(), 1);
    auto* theme = dynamic_cast<CPtnXTPShortcutBarOffice2007Theme*>(bar.GetPaintManager());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->GetGlyphWidth(), 0);
    AddGroups(4);
    AskRows(4);
    bar.SelectItem(Group(1));
    CPoint hot = Group(2)->GetItemRect().CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hot.x, hot.y));
    Surface s(client.Width(), client.Height());
    PrintClient(&bar, s);
    CXTPResourceImage* img = theme->LoadImage("SHORTCUTBARITEMS");
    ASSERT_NE(img, nullptr);
    // Each line shows the middle of its state image: 0 plain, 2 selected, 1 hot.
    auto stateColour = [&](int state) {
        // Draws one of the four state pictures by itself and takes its centre pixel as the
        // reference for the lines.
        Surface i(8, 32);
        img->DrawImage(i.DC(), CRect(0, 0, 8, 32), img->GetSource(state, 4));
        return i.Pixel(4, 16);
    };
    auto middle = [&](int i) {
        CRect r = Group(i)->GetItemRect();
        return s.Pixel(r.right - 4, r.CenterPoint().y);
    };
    // A tolerance is needed because the picture is stretched to 32 pixels for the reference and to
    // the item height in the bar.
    EXPECT_TRUE(Near(middle(0), stateColour(0), 12));
    EXPECT_TRUE(Near(middle(1), stateColour(2), 12));
    EXPECT_TRUE(Near(middle(2), stateColour(1), 12));
    // Guards the checks above: if plain and selected looked alike, they would pass with the states
    // mixed up.
    EXPECT_NE(middle(1), middle(0));
    // The caption font is 14 pixels high and the item height follows it.
    LOGFONTA lf = {};
    theme->m_fntPaneCaption.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 14);
    EXPECT_GE(theme->m_nItemHeight, 26);
    // Theme 3 has the glyph, any other number is Office 2007 without it.
    bar.SetTheme(CPatternShortcutBarBase::THEME_OFFICE2007_GLYPH);
    // SetTheme puts another paint manager in place, so the pointer has to be fetched again before
    // it is used.
    theme = dynamic_cast<CPtnXTPShortcutBarOffice2007Theme*>(bar.GetPaintManager());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->GetGlyphWidth(), 16);
    bar.SetTheme(7);
    EXPECT_NE(dynamic_cast<CPtnXTPShortcutBarOffice2007Theme*>(bar.GetPaintManager()), nullptr);
}

TEST(GroupBarThemes, Office2003ScalesTheItemFontByItsDpi)
{
    CPtnXTPShortcutBarOffice2003Theme plain;
    plain.RefreshMetrics();
    CPtnXTPShortcutBarOffice2003Theme doubled;
    // The resolution is set before the refresh that makes the fonts; twice 96 must give twice the
    // height.
    doubled.m_nDpi = 2 * 96;
    doubled.RefreshMetrics();
    LOGFONTA a = {}, b = {};
    plain.m_fntText.GetLogFont(&a);
    doubled.m_fntText.GetLogFont(&b);
    EXPECT_EQ(b.lfHeight, 2 * a.lfHeight);
    EXPECT_EQ(a.lfWeight, FW_BOLD);
    EXPECT_GE(plain.m_nItemHeight, 26);
    // A second refresh keeps the fonts made before (the navigator's heights).
    HGDIOBJ text = plain.m_fntText.GetSafeHandle();
    // An unchanged handle shows that the font was kept and not made anew.
    plain.RefreshMetrics();
    EXPECT_EQ(plain.m_fntText.GetSafeHandle(), text);
}

// ---------------------------------------------------------------------------
// The popup tracker

TEST(OverflowPopup, TrackingAnswersAndAlignment)
{
    PageStandIn site;
    ASSERT_TRUE(site.CreatePage(200, 100));
    auto make = [] {
        // The popup is made without command bars behind it, and its one button has the id that a
        // choice must return. The caller holds a reference and gives it up with InternalRelease.
        CPtnPopupBar* p = CPtnPopupBar::CreatePopupBar(nullptr);
        p->GetControls()->Add(xtpControlButton, 8000, "one");
        return p;
    };
    // Closed without a choice: 0 with TPM_RETURNCMD, 1 without.
    CPtnPopupBar* p = make();
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CPtnPopupBar)));
    EXPECT_EQ(p->GetCommandBars(), nullptr);
    WithPopupSoon([](CXTPPopupBar* q) { q->SendMessage(WM_KEYDOWN, VK_ESCAPE); });
    EXPECT_EQ(TrackPopupBar(p, TPM_RETURNCMD, 100, 100, &site), 0);
    // Tracking does not use up the popup, so the same one serves three times. Each tracking gets
    // its own handler first, as the call does not return while the popup is open.
    WithPopupSoon([](CXTPPopupBar* q) { q->SendMessage(WM_KEYDOWN, VK_ESCAPE); });
    EXPECT_EQ(TrackPopupBar(p, TPM_RECURSE, 100, 100, &site), 1);
    EXPECT_FALSE(XTPMouseManager()->IsTrackRecurseLocked());
    // The chosen command with TPM_RETURNCMD.
    WithPopupSoon([](CXTPPopupBar* q) {
        CPoint c = q->GetControls()->GetAt(0)->GetRect().CenterPoint();
        Click(q->m_hWnd, c.x, c.y);
    });
    EXPECT_EQ(TrackPopupBar(p, TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, &site), 8000);
    p->InternalRelease();

    // A site laid out right to left opens the popup to the left of x.
    site.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    p = make();
    CRect placed;
    WithPopupSoon([&](CXTPPopupBar* q) {
        q->GetWindowRect(&placed);
        q->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    });
    EXPECT_EQ(TrackPopupBar(p, 0, 300, 100, &site), 1);
    // The x passed in was 300, so it became the right edge of the popup and not the left one.
    EXPECT_EQ(placed.right, 300);
    p->InternalRelease();

    // Nothing to show: 0.
    p = CPtnPopupBar::CreatePopupBar(nullptr);
    // No handler is set up, because a popup without controls does not open. The answer is 0 even
    // without TPM_RETURNCMD, where a popup closed by Escape gave 1.
    EXPECT_EQ(TrackPopupBar(p, TPM_RECURSE, 100, 100, &site), 0);
    EXPECT_FALSE(XTPMouseManager()->IsTrackRecurseLocked());
    p->InternalRelease();
    site.DestroyWindow();
}
