/*
 * Drives the wrappers of the Windows common controls against real controls and checks what the
 * controls report back. Each control test sets up a CControlHost first and creates its controls on
 * it, so the controls, declared later, are destroyed before the host. The image list tests draw
 * into a MemoryCanvas and read single pixels. Ownership matters in several places: an image list
 * may outlive the control that shows it or go before it, and handles, temporary wrappers and
 * permanent objects have different lifetimes.
 */
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <string>
#include <vector>

#include "MfcTestRes.h"
#include "TestCanvas.h"
#include "TestSupport.h"

using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

const COLORREF White = RGB(255, 255, 255);
const COLORREF Red = RGB(255, 0, 0);
const COLORREF Blue = RGB(0, 0, 255);
const COLORREF Magenta = RGB(255, 0, 255);

// A 16 x 16 bitmap of one colour with a border of another.
void MakeBitmap(CBitmap& bmp, COLORREF inside, COLORREF border)
{
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    // The bitmap is made compatible with the screen, not with dc: a new memory DC holds a one-bit
    // bitmap, and the result would be monochrome.
    bmp.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 16, 16, border);
    dc.FillSolidRect(1, 1, 14, 14, inside);
    // The bitmap must leave the DC before an image list can take it, since a bitmap selected into
    // a DC cannot be used elsewhere.
    dc.SelectObject(old);
}

// A popup that stays hidden until a test shows it, used as parent and owner of the controls. It
// answers tool tip callbacks and keeps a record of the ids they came with.
class CControlHost : public CWnd {
public:
    CControlHost()
    {
        CreateEx(0, AfxRegisterWndClass(0), "controls", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 500, 400, nullptr, nullptr);
    }
    // The window goes while the object is still a CControlHost, so its message map is still in
    // place for the last messages.
    ~CControlHost() override { DestroyWindow(); }
    std::vector<std::string> m_asked;

protected:
    // Tool tips ask for callback texts with their own id, 0.
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMTTDISPINFOA* info = (NMTTDISPINFOA*)pNMHDR;
        m_asked.push_back("id " + std::to_string(id));
        // lstrcpynA copies at most the size of szText, with the final null included, so a longer
        // text would be cut.
        lstrcpynA(info->szText, "from the owner", sizeof(info->szText));
        *pResult = 0;
        // TRUE ends the routing of an ON_NOTIFY_EX handler; FALSE would let the search for
        // handlers go on.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlHost, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnToolTipText)
END_MESSAGE_MAP()

} // namespace

TEST(ImageListTest, AddDrawReplaceRemove)
{
    CImageList images;
    // ILC_MASK gives the list the mask on which the transparent drawing below relies.
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    EXPECT_EQ(CImageList::FromHandlePermanent(images.GetSafeHandle()), &images);
    EXPECT_EQ(CImageList::FromHandle(images.m_hImageList), &images);
    CBitmap red, blue;
    MakeBitmap(red, Red, Magenta);
    MakeBitmap(blue, Blue, Blue);
    EXPECT_EQ(images.Add(&red, Magenta), 0); // the border is the mask colour
    // A mask bitmap: set bits are transparent (left half here).
    CBitmap mask;
    // One WORD for each 16-pixel row; 0x00FF lies in memory as FF 00, so the first byte covers the
    // left half.
    WORD rows[16];
    for (WORD& r : rows)
        r = 0x00FF; // bytes are stored high bit first: left 8 pixels set
    mask.CreateBitmap(16, 16, 1, 1, rows);
    EXPECT_EQ(images.Add(&blue, &mask), 1);
    EXPECT_EQ(images.GetImageCount(), 2);

    MemoryCanvas canvas(60, 20);
    images.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    images.Draw(&canvas.m_dc, 1, CPoint(20, 0), ILD_TRANSPARENT);
    EXPECT_EQ(canvas.m_dc.GetPixel(0, 0), White); // masked border
    EXPECT_EQ(canvas.m_dc.GetPixel(5, 5), Red);
    // Image 1 starts at x = 20: 22 is its column 2, in the masked half, and 32 is column 12, in
    // the visible half.
    EXPECT_EQ(canvas.m_dc.GetPixel(22, 5), White); // masked half
    EXPECT_EQ(canvas.m_dc.GetPixel(32, 5), Blue);

    EXPECT_TRUE(images.Replace(0, &blue, nullptr));
    images.Draw(&canvas.m_dc, 0, CPoint(40, 0), ILD_NORMAL);
    EXPECT_EQ(canvas.m_dc.GetPixel(45, 5), Blue);

    // Removing index 0 moves the other image down; -1 then removes all that are left.
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 1);
    EXPECT_TRUE(images.Remove(-1));
    EXPECT_EQ(images.GetImageCount(), 0);

    // The handle is kept because the object forgets it, and the map must no longer find it either.
    HIMAGELIST h = images.m_hImageList;
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    EXPECT_EQ(CImageList::FromHandlePermanent(h), nullptr);
    EXPECT_FALSE(images.DeleteImageList());
}

TEST(ImageListTest, FromABitmapResourceAndTemporaryWrappers)
{
    CImageList strip;
    // The strip is cut into images 16 pixels wide, so two images mean a width of 32.
    ASSERT_TRUE(strip.Create(IDB_TEST_STRIP, 16, 1, Magenta));
    EXPECT_EQ(strip.GetImageCount(), 2);
    MemoryCanvas canvas(40, 20);
    strip.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    strip.Draw(&canvas.m_dc, 1, CPoint(20, 0), ILD_TRANSPARENT);
    EXPECT_EQ(canvas.m_dc.GetPixel(0, 0), White);
    EXPECT_EQ(canvas.m_dc.GetPixel(8, 8), Red);
    EXPECT_EQ(canvas.m_dc.GetPixel(28, 8), Blue);

    // A handle without an object gets a temporary wrapper that does not own it.
    HIMAGELIST raw = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    CImageList* temp = CImageList::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hImageList, raw);
    EXPECT_EQ(CImageList::FromHandlePermanent(raw), nullptr);
    // Unlocking the temporary maps deletes the temporary wrappers, so temp must not be used after
    // this.
    AfxLockTempMaps();
    AfxUnlockTempMaps();
    // A new list has no images, since the first 1 in ImageList_Create is only the room set aside
    // at the start.
    EXPECT_EQ(ImageList_GetImageCount(raw), 0); // still alive
    CImageList copy;
    // Create from another list duplicates it: the copy has its own handle and its own lifetime.
    EXPECT_TRUE(copy.Create(&strip));
    EXPECT_EQ(copy.GetImageCount(), 2);
    EXPECT_NE(copy.m_hImageList, strip.m_hImageList);
    ImageList_Destroy(raw);
}

namespace {

// A positive result puts a after b: 100 against 102 gives 2, so 102 comes first. The cast to int
// suits the small item data used here.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM)
{
    return (int)(b - a);
}

std::vector<std::string> Texts(CListCtrl& list, int column = 0)
{
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); ++i)
        v.push_back(list.GetItemText(i, column).GetString());
    return v;
}

} // namespace

TEST(ListCtrlTest, ReportViewItemsSelectionAndColumns)
{
    CControlHost host;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200), &host, 10));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "Value", LVCFMT_RIGHT, 80, 1), 1);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_TRUE(list.SetColumnWidth(1, 120));
    EXPECT_EQ(list.GetColumnWidth(1), 120);

    const char* names[] = {"beta", "alpha", "gamma"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.InsertItem(i, names[i]), i);
        // The texts are single characters, 0, 1 and 2, so the second column tells which row was
        // which later on.
        EXPECT_TRUE(list.SetItemText(i, 1, CString('0' + (char)i, 1)));
        EXPECT_TRUE(list.SetItemData(i, 100 + i));
    }
    // Inserting at 0 pushes the others down, and their second column and data go with them. The
    // new item has neither, so its data stays 0.
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"first", "beta", "alpha", "gamma"}));
    EXPECT_EQ(Texts(list, 1), (std::vector<std::string>{"", "0", "1", "2"}));
    EXPECT_EQ(list.GetItemData(2), 101u);

    // Long texts come back whole.
    CString longText('x', 700);
    list.SetItemText(3, 1, longText);
    EXPECT_EQ(list.GetItemText(3, 1), longText);
    char small[4] = "abc";
    // Room for 4 characters takes 3 of the text and the final null; the return value counts the 3.
    EXPECT_EQ(list.GetItemText(3, 1, small, sizeof(small)), 3);
    EXPECT_STREQ(small, "xxx");

    // Selection.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED | LVIS_FOCUSED), (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    // The search starts after the given item, and -1 starts before the first: from 1 the next
    // selected one is 3.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    list.SetItemState(-1, 0, LVIS_SELECTED); // every item
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);

    // Finding and sorting.
    LVFINDINFO find = {};
    find.flags = LVFI_STRING;
    find.psz = "ALPHA"; // without regard to case
    EXPECT_EQ(list.FindItem(&find), 2);
    find.flags = LVFI_PARAM;
    // 102 was set for gamma, which the later insertion moved to index 3.
    find.lParam = 102;
    EXPECT_EQ(list.FindItem(&find), 3);
    find.lParam = 999;
    EXPECT_EQ(list.FindItem(&find), -1);
    // SortItems hands the callback the item data, here 0, 100, 101 and 102, not indexes.
    // Descending order puts the item "first", whose data is 0, at the end.
    EXPECT_TRUE(list.SortItems(ByDataDescending, 0));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"gamma", "alpha", "beta", "first"}));

    // Hit tests against item rectangles.
    CRect rc;
    ASSERT_TRUE(list.GetItemRect(1, &rc, LVIR_LABEL));
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(rc.CenterPoint(), &flags), 1);
    EXPECT_TRUE(flags & LVHT_ONITEM);
    // Four rows end well above y = 190, so this point hits no item.
    EXPECT_EQ(list.HitTest(CPoint(rc.left + 5, 190)), -1);
    CRect sub;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_LABEL, sub));
    EXPECT_GE(sub.left, 100);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"alpha", "beta", "first"}));

    // Scrolling a long list.
    for (int i = 0; i < 100; ++i)
        list.InsertItem(list.GetItemCount(), "row");
    EXPECT_GT(list.GetCountPerPage(), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
    // The last of 103 rows cannot be on the first page of a 200-pixel control, so the top index
    // has to move.
    EXPECT_TRUE(list.EnsureVisible(list.GetItemCount() - 1, FALSE));
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrlTest, LooksAndExtendedStyle)
{
    CControlHost host;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &host, 10));
    DWORD old = list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(old & LVS_EX_FULLROWSELECT, 0u);
    // A new style replaces the old one as a whole, so the present bits are read and joined to the
    // new one; the value returned is again the former style.
    EXPECT_EQ(list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES) & LVS_EX_FULLROWSELECT,
              (DWORD)LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(list.SetBkColor(RGB(1, 2, 3)));
    EXPECT_TRUE(list.SetTextBkColor(RGB(4, 5, 6)));
    EXPECT_TRUE(list.SetTextColor(RGB(7, 8, 9)));
    EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(list.GetTextBkColor(), RGB(4, 5, 6));
    EXPECT_EQ(list.GetTextColor(), RGB(7, 8, 9));

    list.InsertColumn(0, "c", LVCFMT_LEFT, 100);
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
}

TEST(ListCtrlTest, IconViewImagesDragImageAndLabels)
{
    CControlHost host;
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    CBitmap bmp;
    MakeBitmap(bmp, Red, Blue);
    images.Add(&bmp, Magenta);
    images.Add(&bmp, Magenta);
    HIMAGELIST hImages = images.m_hImageList;
    {
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE | LVS_EDITLABELS, CRect(0, 0, 400, 300),
                                &host, 11));
        EXPECT_EQ(list.SetImageList(&images, LVSIL_NORMAL), nullptr);
        EXPECT_EQ(list.GetImageList(LVSIL_NORMAL), &images);
        // This style, not given to Create, comes from the wrapper. Without it the control would
        // destroy the image list together with itself.
        EXPECT_TRUE(list.GetStyle() & LVS_SHAREIMAGELISTS);
        list.InsertItem(0, "one", 0);
        list.InsertItem(1, "two", 1);
        list.InsertItem(2, "three", 0);

        list.SetIconSpacing(90, 100);
        CSize previous = list.SetIconSpacing(CSize(80, 90));
        // The second call returns the spacing set by the first, with width and height.
        EXPECT_EQ(previous, CSize(90, 100));
        EXPECT_TRUE(list.Arrange(LVA_DEFAULT));
        CPoint p0, p1;
        list.GetItemPosition(0, &p0);
        list.GetItemPosition(1, &p1);
        EXPECT_EQ(p1.x - p0.x, 80);
        EXPECT_EQ(p1.y, p0.y);

        CPoint hot;
        // The drag image is a new image list on the heap, and the caller deletes it.
        CImageList* drag = list.CreateDragImage(1, &hot);
        ASSERT_NE(drag, nullptr);
        EXPECT_GE(drag->GetImageCount(), 1);
        EXPECT_NE(drag->m_hImageList, hImages);
        delete drag;

        // A label can be edited only while the list has the focus.
        list.SetFocus();
        CEdit* edit = list.EditLabel(2);
        ASSERT_NE(edit, nullptr);
        CString text;
        edit->GetWindowText(text);
        EXPECT_STREQ(text, "three");
        EXPECT_EQ(list.GetEditControl(), edit);
        // The window is destroyed inside the block so that the checks after it see images without
        // any control.
        list.DestroyWindow();
    }
    // The control did not take the list with it.
    EXPECT_EQ(images.m_hImageList, hImages);
    EXPECT_EQ(images.GetImageCount(), 2);

    // A list deleted before its control goes is not destroyed twice.
    {
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_ICON, CRect(0, 0, 100, 100), &host, 12));
        auto* owned = new CImageList;
        owned->Create(16, 16, ILC_COLOR24, 1, 1);
        list.SetImageList(owned, LVSIL_NORMAL);
        list.InsertItem(0, "x", 0);
        // The control still holds this handle. With shared image lists it does not try to destroy
        // it again when its window goes.
        delete owned;
        list.DestroyWindow();
    }
    CImageList later;
    EXPECT_TRUE(later.Create(16, 16, ILC_COLOR24, 1, 1));
    EXPECT_EQ(later.GetImageCount(), 0);
}

TEST(TreeCtrlTest, ItemsWalkChecksAndHitTests)
{
    CControlHost host;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                TVS_SHOWSELALWAYS | TVS_CHECKBOXES,
                            CRect(0, 0, 300, 300), &host, 20));
    HTREEITEM a = tree.InsertItem("A");
    HTREEITEM a1 = tree.InsertItem("A1", a);
    HTREEITEM a2 = tree.InsertItem("A2", a);
    HTREEITEM b = tree.InsertItem("B");
    ASSERT_TRUE(a && a1 && a2 && b);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), a);
    EXPECT_EQ(tree.GetChildItem(a), a1);
    EXPECT_EQ(tree.GetNextSiblingItem(a1), a2);
    EXPECT_EQ(tree.GetNextSiblingItem(a2), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(a2), a1);
    EXPECT_EQ(tree.GetParentItem(a2), a);
    EXPECT_EQ(tree.GetParentItem(a), nullptr);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetChildItem(b), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(a));
    EXPECT_FALSE(tree.ItemHasChildren(b));
    EXPECT_STREQ(tree.GetItemText(a2), "A2");
    EXPECT_TRUE(tree.SetItemText(a2, CString('y', 400)));
    EXPECT_EQ(tree.GetItemText(a2).GetLength(), 400);
    EXPECT_TRUE(tree.SetItemData(b, 0xBEEF));
    EXPECT_EQ(tree.GetItemData(b), 0xBEEFu);

    EXPECT_FALSE(tree.GetCheck(a1));
    EXPECT_TRUE(tree.SetCheck(a1));
    EXPECT_TRUE(tree.GetCheck(a1));
    EXPECT_FALSE(tree.GetCheck(a2));
    tree.SetCheck(a1, FALSE);
    EXPECT_FALSE(tree.GetCheck(a1));

    // An item rectangle is available only for shown items, so A has to be expanded before A1 can
    // be measured.
    EXPECT_TRUE(tree.Expand(a, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.SelectItem(a2));
    EXPECT_EQ(tree.GetSelectedItem(), a2);

    // The control lays its items out (check boxes included) when it paints.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    tree.UpdateWindow();
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(a1, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(label.CenterPoint(), &flags), a1);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    // The check box lies left of the label.
    EXPECT_EQ(tree.HitTest(CPoint(label.left - 8, label.CenterPoint().y), &flags), a1);
    EXPECT_TRUE(flags & TVHT_ONITEMSTATEICON);
    EXPECT_EQ(tree.HitTest(CPoint(5, 290)), nullptr);

    EXPECT_TRUE(tree.DeleteItem(a1));
    EXPECT_EQ(tree.GetChildItem(a), a2);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST(TreeCtrlTest, CheckBoxesSwitchedOnAfterCreation)
{
    CControlHost host;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &host, 21));
    // Switched off and on again, as dialogs do with a tree from a template.
    tree.ModifyStyle(TVS_CHECKBOXES, 0);
    tree.ModifyStyle(0, TVS_CHECKBOXES);
    // The items come in only after the style is back on, so both start with an unchecked box.
    HTREEITEM x = tree.InsertItem("x");
    HTREEITEM y = tree.InsertItem("y");
    EXPECT_FALSE(tree.GetCheck(x));
    EXPECT_TRUE(tree.SetCheck(y, TRUE));
    EXPECT_TRUE(tree.GetCheck(y));
    EXPECT_FALSE(tree.GetCheck(x));
}

TEST(ToolTipCtrlTest, ToolsAndTexts)
{
    CControlHost host;
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 60, 40), &host, 30));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP | TTS_NOPREFIX));
    // Two owners are checked: GetOwner gives the framework's, GW_OWNER the system's, and both have
    // to be the host.
    EXPECT_EQ(tip.GetOwner(), &host);
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), host.m_hWnd);

    // A tool is known by its window, or by window and id when it is an area; later calls have to
    // name the same pair.
    ASSERT_TRUE(tip.AddTool(&child, "over the child"));
    CRect area(100, 100, 200, 150);
    ASSERT_TRUE(tip.AddTool(&host, "over the area", &area, 5));
    EXPECT_EQ(tip.GetToolCount(), 2);
    CString text;
    tip.GetText(text, &child);
    EXPECT_STREQ(text, "over the child");
    tip.GetText(text, &host, 5);
    EXPECT_STREQ(text, "over the area");
    tip.UpdateTipText("changed", &child);
    tip.GetText(text, &child);
    EXPECT_STREQ(text, "changed");
    TOOLINFO info;
    ASSERT_TRUE(tip.GetToolInfo(&info, &host, 5));
    EXPECT_EQ(CRect(info.rect), area);
    CRect moved(0, 0, 20, 20);
    tip.SetToolRect(&host, 5, &moved);
    ASSERT_TRUE(tip.GetToolInfo(&info, &host, 5));
    EXPECT_EQ(CRect(info.rect), moved);

    tip.SetMaxTipWidth(220);
    EXPECT_EQ(tip.GetMaxTipWidth(), 220);
    tip.Activate(FALSE);
    tip.Activate(TRUE);

    // A callback text is asked from the owner, under the tool tip's id 0.
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "", WS_VISIBLE, CRect(70, 10, 90, 30), &host, 31));
    // Without a text the tool is added as a callback one.
    ASSERT_TRUE(tip.AddTool(&other));
    // Reading the text makes the tool tip send TTN_NEEDTEXTA to host, which answers before GetText
    // returns.
    tip.GetText(text, &other);
    EXPECT_STREQ(text, "from the owner");
    EXPECT_EQ(host.m_asked, (std::vector<std::string>{"id 0"}));

    tip.DelTool(&child);
    // Three tools were added by now, so two remain; the deleted tool then yields an empty text.
    EXPECT_EQ(tip.GetToolCount(), 2);
    tip.GetText(text, &child);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ToolTipCtrlTest, RelayedMouseMovesShowTheTip)
{
    CControlHost host;
    host.ShowWindow(SW_SHOWNOACTIVATE);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
    CRect area(100, 100, 200, 150);
    ASSERT_TRUE(tip.AddTool(&host, "relayed", &area, 7));
    tip.SetDelayTime(TTDT_INITIAL, 10);
    CPoint inside(150, 120);
    CPoint screen = inside;
    host.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // The message carries the point in client coordinates in lParam and in screen coordinates in
    // pt, and the real cursor is put at the same spot.
    MSG msg = {host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y), ::GetTickCount(), screen};
    tip.RelayEvent(&msg);
    // The tip appears from a timer, so messages have to be pumped until it is visible.
    EXPECT_TRUE(PumpUntil([&] {
        return tip.IsWindowVisible() != FALSE;
    }, 2000));
    tip.Pop();
    tip.DestroyWindow();
}

TEST(SmallControlsTest, TabSpinProgressHeaderToolbarSlider)
{
    CControlHost host;

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &host, 40));
    EXPECT_EQ(tabs.InsertItem(0, "Line"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "K-line"), 1);
    EXPECT_EQ(tabs.InsertItem(2, "Sakata"), 2);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    CRect item;
    ASSERT_TRUE(tabs.GetItemRect(2, &item));
    TCHITTESTINFO hit = {item.CenterPoint(), 0};
    EXPECT_EQ(tabs.HitTest(&hit), 2);
    CRect display(0, 0, 300, 100);
    // FALSE turns the rectangle of the whole control into that of the page area, which starts
    // below the tabs.
    tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, 0);
    EXPECT_LT(display.Height(), 100);
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 110, 60, 130), &host, 41));
    CSpinButtonCtrl spin;
    // The empty rectangle is enough because UDS_ALIGNRIGHT places the spin button at the edge of
    // its buddy.
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, 0, 0), &host, 42));
    spin.SetBuddy(&edit);
    EXPECT_EQ(spin.GetBuddy(), &edit);
    spin.SetRange(50, 100);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 50);
    EXPECT_EQ(upper, 100);
    spin.SetPos(60);
    EXPECT_EQ(spin.SetPos(70), 60);
    // The low word is the position itself; the high word reports an error and is 0 when the
    // position was read.
    EXPECT_EQ(LOWORD(spin.GetPos()), 70);
    EXPECT_EQ(HIWORD(spin.GetPos()), 0);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "70");
    // 100000 does not fit into 16 bits, so the 32-bit calls are needed from here on.
    spin.SetRange32(-5, 100000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 100000);
    spin.SetPos32(90000);
    EXPECT_EQ(spin.GetPos32(), 90000);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 140, 200, 160), &host, 43));
    progress.SetRange32(0, 1000);
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 1000);
    // These calls return the position before the move: 0, then 10, then 15, which ends at 20.
    EXPECT_EQ(progress.SetPos(10), 0);
    progress.SetStep(5);
    EXPECT_EQ(progress.StepIt(), 10);
    EXPECT_EQ(progress.OffsetPos(5), 15);
    EXPECT_EQ(progress.GetPos(), 20);

    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_HORZ, CRect(0, 170, 300, 190), &host, 44));
    HDITEM hdi = {};
    hdi.mask = HDI_TEXT | HDI_WIDTH;
    hdi.cxy = 70;
    hdi.pszText = (LPSTR) "first";
    EXPECT_EQ(header.InsertItem(0, &hdi), 0);
    hdi.pszText = (LPSTR) "second";
    EXPECT_EQ(header.InsertItem(1, &hdi), 1);
    EXPECT_EQ(header.GetItemCount(), 2);
    CRect second;
    ASSERT_TRUE(header.GetItemRect(1, &second));
    EXPECT_EQ(second.left, 70);
    // The array lists item indexes from left to right, so item 1 is now shown first.
    int order[2] = {1, 0};
    EXPECT_TRUE(header.SetOrderArray(2, order));
    EXPECT_EQ(header.OrderToIndex(0), 1);

    CToolBarCtrl toolbar;
    ASSERT_TRUE(toolbar.Create(WS_VISIBLE | CCS_NORESIZE | TBSTYLE_FLAT, CRect(0, 200, 300, 230), &host, 45));
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 3, 1);
    CBitmap bmp;
    MakeBitmap(bmp, Red, Blue);
    images.Add(&bmp, (CBitmap*)nullptr);
    images.Add(&bmp, (CBitmap*)nullptr);
    EXPECT_EQ(toolbar.SetImageList(&images), nullptr);
    EXPECT_EQ(toolbar.GetImageList(), &images);
    // Images 0 and 1 belong to the two commands, and the separator between them counts as a
    // button, so 502 is at index 2.
    TBBUTTON buttons[3] = {
        {0, 501, TBSTATE_ENABLED, BTNS_BUTTON, {0}, 0, 0},
        {0, 0, 0, BTNS_SEP, {0}, 0, 0},
        {1, 502, TBSTATE_ENABLED, BTNS_CHECK, {0}, 0, 0},
    };
    EXPECT_TRUE(toolbar.AddButtons(3, buttons));
    EXPECT_EQ(toolbar.GetButtonCount(), 3);
    EXPECT_EQ(toolbar.CommandToIndex(502), 2);
    EXPECT_TRUE(toolbar.EnableButton(501, FALSE));
    EXPECT_FALSE(toolbar.IsButtonEnabled(501));
    EXPECT_TRUE(toolbar.CheckButton(502));
    EXPECT_TRUE(toolbar.IsButtonChecked(502));
    EXPECT_TRUE(toolbar.GetState(502) & TBSTATE_CHECKED);
    TBBUTTON got = {};
    ASSERT_TRUE(toolbar.GetButton(2, &got));
    EXPECT_EQ(got.idCommand, 502);
    CRect button;
    // The button is measured and hit while it is still visible, before HideButton.
    ASSERT_TRUE(toolbar.GetItemRect(0, &button));
    CPoint centre = button.CenterPoint();
    EXPECT_EQ(toolbar.HitTest(&centre), 0);
    EXPECT_TRUE(toolbar.HideButton(501));
    EXPECT_TRUE(toolbar.IsButtonHidden(501));
    // Index 1 is the separator. The hidden button still counts, so two remain.
    EXPECT_TRUE(toolbar.DeleteButton(1));
    EXPECT_EQ(toolbar.GetButtonCount(), 2);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, CRect(0, 240, 200, 270), &host, 46));
    slider.SetRange(10, 50, TRUE);
    int minimum = 0, maximum = 0;
    slider.GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 50);
    slider.SetPos(20);
    EXPECT_EQ(slider.GetPos(), 20);
    slider.SetPos(80); // kept inside the range
    EXPECT_EQ(slider.GetPos(), 50);
    slider.SetPageSize(7);
    EXPECT_EQ(slider.SetPageSize(9), 7);
    EXPECT_EQ(slider.GetPageSize(), 9);
    slider.SetLineSize(2);
    EXPECT_EQ(slider.GetLineSize(), 2);
}
