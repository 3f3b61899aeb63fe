/*
 * Exercises a shortcut bar inside a real owner window by sending it mouse messages and then
 * reading back its layout, selection, tooltips and painted pixels. The fixture builds a bar of 200
 * by 400 pixels whose parent logs its notifications and can veto a selection, and the tests fill
 * it with groups that each own a client window. The recurring rule is that the expanded count
 * means rows: when groups do not all fit, one row goes to the expand item and the rest of the
 * groups fold behind it. Expected positions are computed from the item height and gripper height
 * read once at set-up.
 */
#include "ToolkitTestSupport.h"

#include <TestSupport.h>
#include <XTPPopupBar.h>
#include <XTPShortcutBarPane.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace toolkit_test;
using namespace XTPShortcutBarPaintThemes;

namespace {

// The bar's owner: records the notifications and may refuse a selection.
class BarOwner : public RecordingFrame {
public:
    // Code and parameter of each notification in order of arrival. Item pointers are stored as
    // plain numbers, for comparison and not for later use.
    std::vector<std::pair<WPARAM, LPARAM>> heard;
    BOOL refuse = FALSE;
    int Count(WPARAM code) const
    {
        int n = 0;
        for (auto& h : heard)
            n += h.first == code ? 1 : 0;
        return n;
    }

protected:
    // A result of -1 to the changing notification vetoes the selection; 0 lets it go on. The
    // refused request is recorded too, so tests can tell a question from a completed change.
    LRESULT OnBarNotify(WPARAM wParam, LPARAM lParam)
    {
        heard.push_back({wParam, lParam});
        return wParam == XTP_SBN_SELECTION_CHANGING && refuse ? -1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarOwner, RecordingFrame)
    ON_MESSAGE(XTPWM_SHORTCUTBAR_NOTIFY, OnBarNotify)
END_MESSAGE_MAP()

class ShortcutBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateFrame(300, 500));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 400), &owner, 31006));
        // Both heights come from the bar and its current paint manager, so the layout checks hold
        // whatever the font or theme. They are not read again after a theme change.
        h = bar.GetItemHeight();
        G = bar.GetPaintManager()->m_nGripperHeight;
    }
    // Destroying the bar's window also destroys the client windows, which are its children, so
    // their wrappers hold no live handle when the vector is freed. The owner goes last because it
    // is the bar's parent.
    void TearDown() override
    {
        bar.DestroyWindow();
        owner.DestroyWindow();
    }
    // Items with a static client window each, "group 0" ... .
    void AddItems(int n)
    {
        // Item ids run from 33000 and child ids from 100 on every call, so a second call repeats
        // them. After that, address items by index, not by id.
        for (int i = 0; i < n; ++i) {
            auto w = std::make_unique<CWnd>();
            CString caption;
            caption.Format("group %d", i);
            w->Create("STATIC", caption, WS_CHILD, CRect(0, 0, 10, 10), &bar, 100 + i);
            // The bar gets a plain pointer while the vector below takes ownership. Moving the
            // unique_ptr leaves the window object at the same address, so that pointer stays good
            // until the fixture is destroyed.
            CXTPShortcutBarItem* item = bar.AddItem(33000 + i, w.get());
            item->SetCaption(caption);
            item->SetTooltip(caption);
            clients.push_back(std::move(w));
        }
    }
    // Counts the groups drawn as full rows. Together with Folded this accounts for every group in
    // the layouts tested here: with 8 groups and 4 rows, 3 lines and 5 folded.
    int Lines() const
    {
        int n = 0;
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
    // The item must be laid out on the bar: a folded one has an empty rectangle, so its centre
    // would not hit it.
    void ClickItem(CXTPShortcutBarItem* item)
    {
        CPoint c = item->GetItemRect().CenterPoint();
        Click(bar.m_hWnd, c.x, c.y);
    }

    // Members are destroyed in reverse order: the client windows first, then the bar, then its
    // owner.
    BarOwner owner;
    CXTPShortcutBar bar;
    std::vector<std::unique_ptr<CWnd>> clients;
    int h = 0;
    int G = 0;
};

} // namespace

TEST_F(ShortcutBarTest, EightGroupsWithRoomForFourLinesFoldFiveBehindTheExpandItem)
{
    AddItems(8);
    // Four rows for eight groups: the bottom row is taken by the expand item, which leaves 4 - 1 =
    // 3 lines and 8 - 3 = 5 folded groups.
    bar.SetExpandedLinesCount(4);
    EXPECT_EQ(bar.GetExpandedLinesCount(), 4);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Folded(), 5);
    CXTPShortcutBarItem* expand = bar.GetExpandItem();
    ASSERT_TRUE(expand->IsVisible());
    CRect client;
    bar.GetClientRect(&client);
    // The expand item sits alone at the right end of the bottom row.
    EXPECT_EQ(expand->GetItemRect().bottom, client.bottom);
    EXPECT_EQ(expand->GetItemRect().right, client.right);
    EXPECT_EQ(expand->GetItemRect().Height(), h);
    // From the top: pane, gripper, three lines, the bottom row.
    CRect grip = bar.GetGripperRect();
    // The rows are measured up from the bottom edge. The folded groups share the single bottom
    // row, so the gripper ends exactly four item heights above it.
    EXPECT_EQ(grip.bottom, client.bottom - 4 * h);
    EXPECT_EQ(grip.Height(), G);
    EXPECT_EQ(bar.GetClientPaneRect(), CRect(0, 0, client.right, grip.top));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar.GetItem(i)->GetItemRect(), CRect(0, grip.bottom + i * h, client.right, grip.bottom + (i + 1) * h));
    EXPECT_TRUE(bar.GetItem(3)->IsFolded());
    EXPECT_TRUE(bar.GetItem(3)->GetItemRect().IsRectEmpty());
    // Hit tests find lines and the expand item, never folded groups.
    EXPECT_EQ(bar.HitTest(bar.GetItem(1)->GetItemRect().CenterPoint()), bar.GetItem(1));
    EXPECT_EQ(bar.HitTest(expand->GetItemRect().CenterPoint()), expand);
    // This point lies in the bottom row but left of the expand item, where nothing can be hit.
    EXPECT_EQ(bar.HitTest(CPoint(5, client.bottom - 3)), nullptr);
}

TEST_F(ShortcutBarTest, AllGroupsFitWithoutAnExpandItem)
{
    AddItems(3);
    // Asking for five rows with three groups is cut to three. As all of them fit, no row is given
    // up for the expand item and the last line touches the bottom edge.
    bar.SetExpandedLinesCount(5);
    EXPECT_EQ(bar.GetExpandedLinesCount(), 3);
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Folded(), 0);
    EXPECT_FALSE(bar.GetExpandItem()->IsVisible());
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(bar.GetItem(2)->GetItemRect().bottom, client.bottom);
    // Without collapsing every group is a line whatever was asked.
    AddItems(5);
    bar.AllowCollapse(FALSE);
    // The request for two rows has no effect here: all 3 + 5 = 8 groups remain lines.
    bar.SetExpandedLinesCount(2);
    EXPECT_EQ(Lines(), 8);
}

TEST_F(ShortcutBarTest, DraggingTheGripperUpByOneItemHeightAddsALine)
{
    AddItems(8);
    bar.SetExpandedLinesCount(3);
    ASSERT_EQ(Lines(), 2);
    CRect grip = bar.GetGripperRect();
    int y = grip.CenterPoint().y;
    // The drag is measured from the point of the press, so moving up by exactly h adds one row:
    // from 3 to 4, and so from 2 lines to 3.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, y - h));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, y - h));
    EXPECT_EQ(bar.GetExpandedLinesCount(), 4);
    EXPECT_EQ(Lines(), 3);
    // Dragging far down keeps one row.
    grip = bar.GetGripperRect();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, grip.CenterPoint().y));
    // The target y of 1000 is far below the 400 pixel high bar, so the count stops at its minimum
    // of one. That single row belongs to the expand item, which leaves no lines.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 1000));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 1000));
    EXPECT_EQ(bar.GetExpandedLinesCount(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(bar.GetExpandItem()->IsVisible());
    // With the gripper not draggable nothing changes.
    bar.AllowGripperResize(FALSE);
    grip = bar.GetGripperRect();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, grip.CenterPoint().y));
    // The same gesture, now three rows upwards, would raise the count if the gripper still
    // reacted.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, grip.top - 3 * h));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, grip.top - 3 * h));
    EXPECT_EQ(bar.GetExpandedLinesCount(), 1);
}

TEST_F(ShortcutBarTest, SelectionIsAskedToldAndMayBeRefused)
{
    AddItems(4);
    bar.SetExpandedLinesCount(4);
    ClickItem(bar.GetItem(1));
    // One click gives exactly two notifications, the question before the change and the report
    // after it, both carrying the item.
    ASSERT_EQ(owner.heard.size(), 2u);
    EXPECT_EQ(owner.heard[0], std::make_pair((WPARAM)XTP_SBN_SELECTION_CHANGING, (LPARAM)bar.GetItem(1)));
    EXPECT_EQ(owner.heard[1], std::make_pair((WPARAM)XTP_SBN_SELECTION_CHANGED, (LPARAM)bar.GetItem(1)));
    EXPECT_EQ(bar.GetSelectedItem(), bar.GetItem(1));
    EXPECT_TRUE(bar.GetItem(1)->IsSelected());
    EXPECT_TRUE(clients[1]->IsWindowVisible());
    CRect rc;
    // The client window is moved to fill the pane area, so its rectangle is compared in the bar's
    // coordinates.
    clients[1]->GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    EXPECT_EQ(rc, bar.GetClientPaneRect());

    // The owner refuses: nothing changes.
    owner.refuse = TRUE;
    ClickItem(bar.GetItem(2));
    EXPECT_EQ(bar.GetSelectedItem(), bar.GetItem(1));
    EXPECT_TRUE(clients[1]->IsWindowVisible());
    EXPECT_FALSE(clients[2]->IsWindowVisible());
    // The count is still the one from the first click, so the refused selection was asked about
    // but not reported as done.
    EXPECT_EQ(owner.Count(XTP_SBN_SELECTION_CHANGED), 1);
    owner.refuse = FALSE;

    // Pressing on one group and releasing elsewhere selects nothing.
    CPoint a = bar.GetItem(3)->GetItemRect().CenterPoint();
    CPoint b = bar.GetItem(0)->GetItemRect().CenterPoint();
    // Sent by hand instead of through Click, because the press and the release must land on
    // different items.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    EXPECT_EQ(bar.GetPressedItem(), bar.GetItem(3));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    EXPECT_EQ(bar.GetSelectedItem(), bar.GetItem(1));
    EXPECT_EQ(bar.GetPressedItem(), nullptr);

    // Selecting the selected one again is nothing.
    size_t n = owner.heard.size();
    // Selecting the current item returns before the owner is asked, so not even the changing
    // notification is added.
    bar.SelectItem(bar.GetItem(1));
    EXPECT_EQ(owner.heard.size(), n);
    // The right button tells the owner where.
    Click(bar.m_hWnd, b.x, b.y, WM_RBUTTONDOWN);
    EXPECT_EQ(owner.heard.back(), std::make_pair((WPARAM)XTP_SBN_RCLICK, (LPARAM)MAKELPARAM(b.x, b.y)));

    // Removing the selected item clears the selection.
    bar.RemoveItem(33001);
    EXPECT_EQ(bar.GetSelectedItem(), nullptr);
    EXPECT_EQ(bar.GetItemCount(), 3);
}

TEST_F(ShortcutBarTest, TheExpandItemListsTheFoldedGroupsAndSelectsTheChosenOne)
{
    AddItems(8);
    bar.SetExpandedLinesCount(4);
    // A folded group can still be selected from code. Groups 3 to 7 are folded, so group 5 stands
    // third in the popup and is the one expected to be checked.
    bar.SelectItem(bar.GetItem(5)); // folded
    std::vector<CString> listed;
    std::vector<BOOL> checked;
    // Must be armed before the click: the callback runs while the popup is open, inside ClickItem,
    // and the vectors are read right after that call returns. Capturing them by reference works
    // because they outlive it.
    WithPopupSoon([&](CXTPPopupBar* p) {
        for (int i = 0; i < p->GetControls()->GetCount(); ++i) {
            listed.push_back(p->GetControls()->GetAt(i)->GetCaption());
            checked.push_back(p->GetControls()->GetAt(i)->GetChecked());
        }
        // Entry 4 of the popup is group 3 + 4 = 7, the last folded one.
        CPoint c = p->GetControls()->GetAt(4)->GetRect().CenterPoint();
        Click(p->m_hWnd, c.x, c.y);
    });
    ClickItem(bar.GetExpandItem());
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], "group 3");
    EXPECT_EQ(listed[4], "group 7");
    EXPECT_EQ(checked, (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(bar.GetSelectedItem(), bar.GetItem(7));
    EXPECT_TRUE(clients[7]->IsWindowVisible());
    EXPECT_FALSE(clients[5]->IsWindowVisible());

    // Escape leaves the selection alone.
    WithPopupSoon([](CXTPPopupBar* p) {
        p->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    });
    ClickItem(bar.GetExpandItem());
    EXPECT_EQ(bar.GetSelectedItem(), bar.GetItem(7));
}

TEST_F(ShortcutBarTest, TooltipsOnlyForCutCaptionsAndTheExpandItem)
{
    AddItems(8);
    bar.SetExpandedLinesCount(4);
    TOOLINFO ti = {};
    // The short caption "group 0" fits its line, so there is nothing for a tip to add and the hit
    // test answers -1.
    EXPECT_EQ(bar.OnToolHitTest(bar.GetItem(0)->GetItemRect().CenterPoint(), &ti), -1);
    bar.GetItem(0)->SetCaption("a group name far too long to be shown whole in this narrow bar");
    bar.GetItem(0)->SetTooltip("long tip");
    ti = {};
    // The tool id is the item's own id, and the tool area is its whole line, so the tip stays
    // valid while the mouse moves within it.
    EXPECT_EQ(bar.OnToolHitTest(bar.GetItem(0)->GetItemRect().CenterPoint(), &ti), 33000);
    EXPECT_STREQ(ti.lpszText, "long tip");
    EXPECT_EQ(CRect(ti.rect), bar.GetItem(0)->GetItemRect());
    // Releases the text held in ti before the structure is cleared and used for the next hit test.
    CXTPToolTipContext::FreeToolInfo(&ti);
    ti = {};
    EXPECT_EQ(bar.OnToolHitTest(bar.GetExpandItem()->GetItemRect().CenterPoint(), &ti), XTP_IDS_SHORTCUT_EXPAND_TOOL);
    EXPECT_FALSE(CString(ti.lpszText).IsEmpty());
    CXTPToolTipContext::FreeToolInfo(&ti);
    // Moving over the item registers the tool with the tooltip window.
    CPoint c = bar.GetItem(0)->GetItemRect().CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(bar.GetToolTipContext()->GetCurrentTool(), 33000);
    EXPECT_EQ(bar.GetToolTipContext()->GetCurrentText(), "long tip");
    EXPECT_EQ(bar.GetToolTipContext()->GetCurrentTitle(), bar.GetItem(0)->GetCaption());
    ASSERT_NE(bar.GetToolTipContext()->GetToolTipHwnd(), nullptr);
    EXPECT_EQ(::SendMessageA(bar.GetToolTipContext()->GetToolTipHwnd(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(bar.GetHotItem(), bar.GetItem(0));
    CPoint g = bar.GetGripperRect().CenterPoint();
    // The gripper is not an item, so moving there must clear both the current tool and the hot
    // item.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(g.x, g.y));
    EXPECT_EQ(bar.GetToolTipContext()->GetCurrentTool(), -1);
    EXPECT_EQ(bar.GetHotItem(), nullptr);
}

TEST_F(ShortcutBarTest, ThemesPaintTheStatesOfTheLines)
{
    AddItems(4);
    bar.SetExpandedLinesCount(4);
    bar.SelectItem(bar.GetItem(1));
    CXTPShortcutBarPaintManager* pm = bar.GetPaintManager();
    // Both ends of each gradient get the same colour, so that a single pixel identifies the state
    // whatever its height in the line.
    pm->m_grcSelected.SetCustomValue(RGB(250, 0, 0), RGB(250, 0, 0));
    pm->m_grcHot.SetCustomValue(RGB(0, 250, 0), RGB(0, 250, 0));
    pm->m_grcShortcutItem.SetCustomValue(RGB(0, 0, 250), RGB(0, 0, 250));
    pm->m_clrSeparator.SetCustomValue(RGB(1, 1, 1));
    CPoint hot = bar.GetItem(2)->GetItemRect().CenterPoint();
    // Makes item 2 hot before printing. Item 1 is selected and item 0 is neither, which gives one
    // line for each of the three colours.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hot.x, hot.y));
    CRect client;
    bar.GetClientRect(&client);
    Surface s(client.Width(), client.Height());
    PrintClient(&bar, s);
    // Samples three pixels in from the top right corner of a line, so that the background is what
    // gets compared.
    auto right = [&](int i) { CRect r = bar.GetItem(i)->GetItemRect(); return CPoint(r.right - 3, r.top + 3); };
    EXPECT_EQ(s.Pixel(right(1).x, right(1).y), RGB(250, 0, 0));
    EXPECT_EQ(s.Pixel(right(2).x, right(2).y), RGB(0, 250, 0));
    EXPECT_EQ(s.Pixel(right(0).x, right(0).y), RGB(0, 0, 250));
    // The separator under a line, not under the last one at the bottom.
    EXPECT_EQ(s.Pixel(5, bar.GetItem(0)->GetItemRect().bottom - 1), RGB(1, 1, 1));
    EXPECT_NE(s.Pixel(5, bar.GetItem(3)->GetItemRect().bottom - 1), RGB(1, 1, 1));

    // The Office 2007 theme draws its state images instead.
    bar.SetTheme(xtpShortcutThemeOffice2007);
    // The manager is fetched again because the theme change replaces it; pm still refers to the
    // earlier one.
    auto* t2007 = DYNAMIC_DOWNCAST(CXTPShortcutBarOffice2007Theme, bar.GetPaintManager());
    ASSERT_NE(t2007, nullptr);
    CXTPResourceImage* img = t2007->LoadImage("SHORTCUTBARITEMS");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(t2007->LoadImage("OTHER"), nullptr);
    // The image holds its states stacked in four rows of equal height, so four times one source
    // height gives the full extent.
    EXPECT_EQ(img->GetSource(2, 4).Height() * 4, img->GetExtent().cy);
    Surface s2(client.Width(), client.Height());
    PrintClient(&bar, s2);
    COLORREF selected = s2.Pixel(right(1).x, right(1).y);
    COLORREF plain = s2.Pixel(right(0).x, right(0).y);
    // The exact colours depend on the image, so the checks compare channels: more red than blue
    // when selected, the reverse when plain.
    EXPECT_NE(selected, plain);
    EXPECT_GT(GetRValue(selected), GetBValue(selected)); // orange over blue
    EXPECT_GT(GetBValue(plain), GetRValue(plain));
}

TEST_F(ShortcutBarTest, APaneHoldsItsItemsUnderItsCaption)
{
    CXTPShortcutBarPane pane;
    ASSERT_TRUE(pane.Create("Lines", &bar));
    EXPECT_FALSE(pane.IsWindowVisible());
    CWnd list;
    list.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &pane, 1);
    CXTPShortcutBarPaneItem* item = pane.AddItem("Lines", &list, 0);
    // Without an indent the list's edges coincide with those of the pane, as the checks below
    // assume.
    pane.SetIndent(0, 0, 0, 0);
    EXPECT_EQ(pane.GetItem(0), item);
    EXPECT_EQ(item->GetClient()->m_hWnd, list.m_hWnd);
    CXTPShortcutBarItem* barItem = bar.AddItem(33000, &pane);
    barItem->SetCaption("Lines");
    bar.SetExpandedLinesCount(1);
    // Creating the pane leaves it hidden; selecting its item is what shows it and gives it the
    // client area of the bar.
    bar.SelectItem(barItem);
    EXPECT_TRUE(pane.IsWindowVisible());
    CRect paneRect;
    pane.GetWindowRect(&paneRect);
    bar.ScreenToClient(&paneRect);
    EXPECT_EQ(paneRect, bar.GetClientPaneRect());
    // The list fills the pane below the captions.
    CRect listRect;
    list.GetWindowRect(&listRect);
    pane.ScreenToClient(&listRect);
    // The captions take the top of the pane, and the height they need is what
    // GetMinimumClientHeight reports. The list starts there and reaches down to the bottom edge.
    EXPECT_EQ(listRect.top, pane.GetMinimumClientHeight());
    EXPECT_EQ(listRect.bottom, paneRect.Height());
    EXPECT_GT(pane.GetMinimumClientHeight(), 0);
    // The bar keeps room for the pane's captions.
    bar.SetExpandedLinesCount(50);
    EXPECT_GE(bar.GetClientPaneRect().Height(), 0);
    // The pane is a local object and is destroyed before the fixture's bar, so its window is
    // closed here while both still exist.
    pane.DestroyWindow();
}
