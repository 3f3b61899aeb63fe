/*
 * Drives a CXTPReportControl inside a recording parent frame with window messages and direct
 * calls, then checks rows, columns, notifications and painted pixels. The fixture builds the same
 * five records for its tests; Populate turns them into rows, and the frame's notify callback
 * stores what the control sends in a list that the tests count and search. Test doubles for item,
 * record and header note the calls that the control makes into derived classes. Painting is
 * checked by printing the control onto a Surface and probing single pixels. One test at the end of
 * the item checks works without a window.
 */
#include "ToolkitTestSupport.h"

#include <TestSupport.h>
#include <XTPReportControl.h>
#include <gtest/gtest.h>

#include <vector>

using namespace toolkit_test;

namespace {

// No test sets this colour as a text or background colour, so finding it in a cell shows that a
// ValueItem drew there.
const COLORREF kMark = RGB(255, 0, 0);

// An item with a number; its caption drawing marks the cell and offers a
// width to the column, as the module's items do.
class ValueItem : public CXTPReportRecordItem {
public:
    explicit ValueItem(int value) : m_value(value)
    {
        CString s;
        s.Format("v%d", value);
        SetCaption(s);
    }
    // The sign of the difference gives the order: 3 against 1 yields 2, so 3 sorts after 1. A null
    // or foreign item fails the cast and yields 1, which puts this item after it. The counter
    // proves that the control sorted through this override and not through the base class.
    int Compare(CXTPReportColumn*, CXTPReportRecordItem* pItem) override
    {
        ++compares;
        ValueItem* other = dynamic_cast<ValueItem*>(pItem);
        return other ? m_value - other->m_value : 1;
    }
    // Notes the text colour that the control passes in, marks the cell, lets the base class draw
    // the caption and then offers a width to the column. The mark covers left + 2 to left + 5 and
    // the same span from the top, so a probe at offset 3 falls inside it. The offer is made only
    // while drawing, so a new offeredWidth has no effect until the next draw.
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override
    {
        ++captionDraws;
        lastTextColor = pMetrics->clrForeground;
        CRect rc = pDrawArgs->rcItem;
        pDrawArgs->pDC->FillSolidRect(rc.left + 2, rc.top + 2, 4, 4, kMark);
        CXTPReportRecordItem::OnDrawCaption(pDrawArgs, pMetrics);
        pDrawArgs->pColumn->AdjustMaxItemWidth(offeredWidth);
    }
    void OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS*) override { ++dblClicks; }
    int m_value;
    // The counters and the offered width are static because the items are created inside the
    // records, out of the tests' direct reach. SetUp sets them to zero, so they count from the
    // start of each test.
    static int compares;
    static int captionDraws;
    static int dblClicks;
    static int offeredWidth;
    static COLORREF lastTextColor;
};
int ValueItem::compares = 0;
int ValueItem::captionDraws = 0;
int ValueItem::dblClicks = 0;
int ValueItem::offeredWidth = 0;
COLORREF ValueItem::lastTextColor = 0;

// A record whose metrics hook paints one value's row on its own background.
class TestRecord : public CXTPReportRecord {
public:
    // The order of the AddItem calls fixes the item indexes: 0 check box, 1 value, 2 name, 3
    // number. The columns made in SetUp use the same indexes, and Value() casts item 1 without a
    // check, so a new item belongs at the end. The number is the value times 1.5 with one decimal:
    // 3 shows as "4.5".
    TestRecord(int value, LPCSTR name, BOOL check = FALSE)
    {
        CXTPReportRecordItem* pCheck = AddItem(new CXTPReportRecordItem);
        pCheck->HasCheckbox(TRUE);
        pCheck->SetChecked(check);
        AddItem(new ValueItem(value));
        AddItem(new CXTPReportRecordItemText(name));
        AddItem(new CXTPReportRecordItemNumber(value * 1.5, "%.1f"));
    }
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override
    {
        // Unshaded records leave the metrics as they came, so their rows keep the control's own
        // background.
        if (shaded)
            pMetrics->clrBackground = RGB(0, 0, 200);
    }
    BOOL shaded = FALSE;
    int Value() { return static_cast<ValueItem*>(GetItem(1))->m_value; }
};

// A header that notes what a derived header sees around the kit's handling.
class TestHeader : public CXTPReportHeader {
public:
    using CXTPReportHeader::CXTPReportHeader;
    // Reads the pressed column on both sides of the base call, because the kit clears it while
    // handling the release. A derived header that needs the column must fetch it before calling
    // the base class.
    void OnLButtonUp(UINT nFlags, CPoint pt) override
    {
        pressedBefore = GetPressedColumn();
        CXTPReportHeader::OnLButtonUp(nFlags, pt);
        pressedAfter = GetPressedColumn();
    }
    CXTPReportColumn* pressedBefore = nullptr;
    // Starts as a non-null dummy that is never dereferenced, so a null found later can only have
    // been written by OnLButtonUp.
    CXTPReportColumn* pressedAfter = (CXTPReportColumn*)1;
};

// A copy of one notification's fields, taken while the message is being handled. The pointers are
// not owned; they are meant for comparison with the control's current rows, items and columns.
struct Notice {
    UINT code;
    CXTPReportRow* pRow;
    CXTPReportRecordItem* pItem;
    CXTPReportColumn* pColumn;
    CPoint pt;
};

class ReportTest : public ::testing::Test {
protected:
    // Builds the state that the tests take for granted: four columns, five unsorted records and
    // populated rows. The callback goes in before the control is created, so notifications sent
    // during the set-up are recorded too.
    void SetUp() override
    {
        ValueItem::compares = ValueItem::captionDraws = ValueItem::dblClicks = ValueItem::offeredWidth = 0;
        ASSERT_TRUE(frame.CreateFrame(500, 300));
        // Keeps only messages from the report's own window and answers 0 to them all.
        frame.onNotify = [this](NMHDR* p) -> LRESULT {
            if (p->hwndFrom == report.m_hWnd) {
                XTP_NM_REPORTRECORDITEM* n = (XTP_NM_REPORTRECORDITEM*)p;
                notices.push_back({p->code, n->pRow, n->pItem, n->pColumn, CPoint(n->pt)});
            }
            return 0;
        };
        header = new TestHeader(&report, report.GetColumns());
        report.SetReportHeader(header);
        ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0115, CRect(0, 0, 400, 250), &frame, 2113));
        // Automatic sizing would stretch the columns. With it off, the widths stay 24, 80, 120 and
        // 80, together 304, which fits the 400 wide control without a scroll bar; several tests
        // rely on these numbers.
        report.GetReportHeader()->SetAutoColumnSizing(FALSE);
        report.AddColumn(new CXTPReportColumn(0, "", 24, FALSE));
        report.AddColumn(new CXTPReportColumn(1, "Value", 80));
        report.AddColumn(new CXTPReportColumn(2, "Name", 120));
        report.AddColumn(new CXTPReportColumn(3, "Number", 80));
        // The value 1 occurs twice, with the names "a" and "b", to show whether sorting is stable.
        // The names mix upper and lower case, so a comparison by character code would put "D" and
        // "E" first.
        int values[] = {3, 1, 4, 1, 5};
        LPCSTR names[] = {"c", "a", "D", "b", "E"};
        for (int i = 0; i < 5; ++i)
            report.AddRecord(new TestRecord(values[i], names[i]));
        report.Populate();
    }
    // The child window goes first, while its parent still exists.
    void TearDown() override
    {
        report.DestroyWindow();
        frame.DestroyWindow();
    }
    // Collects the values in row order, so the result shows the current sorting and not the order
    // in which the records were added.
    std::vector<int> Values()
    {
        std::vector<int> v;
        for (int i = 0; i < report.GetRows()->GetCount(); ++i)
            v.push_back(static_cast<TestRecord*>(report.GetRows()->GetAt(i)->GetRecord())->Value());
        return v;
    }
    // Reads item 2 of the record directly, so the result does not depend on where the name column
    // stands.
    std::vector<CString> Names()
    {
        std::vector<CString> v;
        for (int i = 0; i < report.GetRows()->GetCount(); ++i)
            v.push_back(report.GetRows()->GetAt(i)->GetRecord()->GetItem(2)->GetCaption(nullptr));
        return v;
    }
    // The argument is the column's current position, not its item index; the two differ once a
    // column has been dragged. The centre of the header keeps clear of the dividers, where a press
    // would start a resize.
    void ClickHeader(int column)
    {
        CRect rc = report.GetColumns()->GetAt(column)->GetRect();
        Click(report.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    // Takes row and column positions as they are now, so a point must be fetched again after
    // sorting, scrolling or moving columns.
    CPoint CellCenter(int row, int column)
    {
        return report.GetItemRect(report.GetRows()->GetAt(row), report.GetColumns()->GetAt(column)).CenterPoint();
    }
    // The list is not cleared during a test, so this is the total since SetUp began.
    int Count(UINT code)
    {
        int n = 0;
        for (const Notice& x : notices)
            n += x.code == code ? 1 : 0;
        return n;
    }
    // Searches from the newest notice backwards and returns null when the code never came. The
    // pointer leads into the vector, so it may become invalid as soon as another notice is
    // recorded; use it before the next click or message.
    const Notice* Last(UINT code)
    {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the report goes before the frame that was its
    // parent.
    RecordingFrame frame;
    CXTPReportControl report;
    TestHeader* header = nullptr;
    std::vector<Notice> notices;
};

} // namespace

TEST_F(ReportTest, RowsKeepRecordOrderUntilSorted)
{
    EXPECT_EQ(report.GetRows()->GetCount(), 5);
    EXPECT_EQ(Values(), (std::vector<int>{3, 1, 4, 1, 5}));
    EXPECT_EQ(report.GetFocusedRow(), nullptr);
    // The kit's captions: text items and the number's format.
    EXPECT_EQ(report.GetRecords()->GetAt(0)->GetItem(3)->GetCaption(nullptr), "4.5");
}

TEST_F(ReportTest, HeaderClicksSortByTheColumnWithItsCompareAndTurnTheDirection)
{
    CXTPReportColumn* value = report.GetColumns()->GetAt(1);
    value->SetSortIncreasing(FALSE);
    ClickHeader(1);
    // A column new to the sort order keeps its direction (decreasing here).
    EXPECT_EQ(Values(), (std::vector<int>{5, 4, 3, 1, 1}));
    EXPECT_GT(ValueItem::compares, 0);
    EXPECT_EQ(Count(XTP_NM_REPORT_SORTORDERCHANGED), 1);
    EXPECT_EQ(Last(XTP_NM_REPORT_SORTORDERCHANGED)->pColumn, value);
    // The derived header sees the pressed column before the kit's handling
    // and none after it.
    EXPECT_EQ(header->pressedBefore, value);
    EXPECT_EQ(header->pressedAfter, nullptr);
    ASSERT_EQ(report.GetColumns()->GetSortOrder()->GetCount(), 1);
    EXPECT_TRUE(value->IsSorted());

    // The column is already in the sort order, so this click turns its direction instead of adding
    // it.
    ClickHeader(1);
    EXPECT_EQ(Values(), (std::vector<int>{1, 1, 3, 4, 5}));
    EXPECT_TRUE(value->IsSortedIncreasing());
    // Equal values keep their record order (stable).
    EXPECT_EQ(Names()[0], "a");
    // Records 1 and 3 both hold the value 1, and "a" belongs to the earlier one.
    EXPECT_EQ(Names()[1], "b");

    // Another column replaces the order; text compares without regard to case.
    ClickHeader(2);
    EXPECT_EQ(report.GetColumns()->GetSortOrder()->GetAt(0), report.GetColumns()->GetAt(2));
    EXPECT_FALSE(value->IsSorted());
    EXPECT_EQ(Names(), (std::vector<CString>{"a", "b", "c", "D", "E"}));
    // One notice for each of the three header clicks.
    EXPECT_EQ(Count(XTP_NM_REPORT_SORTORDERCHANGED), 3);
}

TEST_F(ReportTest, PressingAndReleasingOnDifferentColumnsDoesNotSort)
{
    CRect a = report.GetColumns()->GetAt(1)->GetRect();
    CRect b = report.GetColumns()->GetAt(3)->GetRect();
    // With reordering allowed, the same drag would move the column, as
    // DraggingAHeaderMovesTheColumn shows.
    report.GetReportHeader()->AllowColumnReorder(FALSE);
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.CenterPoint().x, a.CenterPoint().y));
    report.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.CenterPoint().x, b.CenterPoint().y));
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.CenterPoint().x, b.CenterPoint().y));
    EXPECT_EQ(report.GetColumns()->GetSortOrder()->GetCount(), 0);
    EXPECT_EQ(Count(XTP_NM_REPORT_SORTORDERCHANGED), 0);
}

TEST_F(ReportTest, ProgrammaticSortOrderAndPopulateKeepTheFocusedRecord)
{
    report.SetFocusedRow(report.GetRows()->GetAt(2)); // value 4
    ASSERT_EQ(Count(XTP_NM_REPORT_FOCUS_CHANGED), 1);
    EXPECT_EQ(Last(XTP_NM_REPORT_FOCUS_CHANGED)->pRow, report.GetRows()->GetAt(2));
    // The record is remembered, not the row index, because sorting moves it to another row.
    CXTPReportRecord* focused = report.GetFocusedRow()->GetRecord();
    report.GetColumns()->GetSortOrder()->Add(report.GetColumns()->GetAt(1), TRUE);
    report.BeginUpdate();
    EXPECT_TRUE(report.IsUpdateLocked());
    report.Populate();
    report.EndUpdate();
    EXPECT_FALSE(report.IsUpdateLocked());
    EXPECT_EQ(Values(), (std::vector<int>{1, 1, 3, 4, 5}));
    ASSERT_NE(report.GetFocusedRow(), nullptr);
    EXPECT_EQ(report.GetFocusedRow()->GetRecord(), focused);
    // The value 4 stood in row 2 and comes fourth in 1, 1, 3, 4, 5, so its index is now 3.
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 3);
    EXPECT_TRUE(report.GetFocusedRow()->IsSelected());
    EXPECT_EQ(report.GetSelectedRows()->GetCount(), 1);
    // Setting the same row again tells nobody.
    report.SetFocusedRow(report.GetFocusedRow());
    // Still 1: neither the repeated call nor the Populate that moved the focused record to another
    // row sent a notice.
    EXPECT_EQ(Count(XTP_NM_REPORT_FOCUS_CHANGED), 1);

    // Removing the records drops the rows at once; nothing dangles.
    report.GetRecords()->RemoveAll();
    EXPECT_EQ(report.GetRows()->GetCount(), 0);
    EXPECT_EQ(report.GetFocusedRow(), nullptr);
    Surface s(400, 250);
    // Painting straight after the removal, before any Populate, must cope with having no rows.
    PrintClient(&report, s);
    report.Populate();
    EXPECT_EQ(report.GetRows()->GetCount(), 0);
}

TEST_F(ReportTest, ClicksFocusRowsAndNotifyWithRowItemAndColumn)
{
    CPoint p = CellCenter(1, 2);
    Click(report.m_hWnd, p.x, p.y);
    ASSERT_NE(report.GetFocusedRow(), nullptr);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 1);
    EXPECT_EQ(Count(XTP_NM_REPORT_FOCUS_CHANGED), 1);
    EXPECT_EQ(Count(XTP_NM_REPORT_SELCHANGED), 1);
    const Notice* c = Last(NM_CLICK);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pRow, report.GetRows()->GetAt(1));
    EXPECT_EQ(c->pColumn, report.GetColumns()->GetAt(2));
    EXPECT_EQ(c->pItem, report.GetRows()->GetAt(1)->GetRecord()->GetItem(2));
    // The notice carries the point in the report's client coordinates, just as it was clicked.
    EXPECT_EQ(c->pt, p);

    // Right click on another row: focus moves, NM_RCLICK names the cell.
    CPoint r = CellCenter(3, 1);
    Click(report.m_hWnd, r.x, r.y, WM_RBUTTONDOWN);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 3);
    const Notice* rc = Last(NM_RCLICK);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->pRow, report.GetRows()->GetAt(3));
    EXPECT_EQ(rc->pColumn, report.GetColumns()->GetAt(1));
    // A cell's rectangle takes its horizontal edges from the column and its vertical ones from the
    // row.
    EXPECT_EQ(report.GetItemRect(rc->pRow, rc->pColumn).left, rc->pColumn->GetRect().left);
    EXPECT_EQ(report.GetItemRect(rc->pRow, rc->pColumn).top, rc->pRow->GetRect().top);

    // A double click reaches the item and the parent.
    report.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.x, r.y));
    EXPECT_EQ(ValueItem::dblClicks, 1);
    EXPECT_EQ(Count(NM_DBLCLK), 1);

    // Keys move the focus; each move is told.
    int before = Count(XTP_NM_REPORT_FOCUS_CHANGED);
    report.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 4);
    // Row 4 is the last, so this second Down moves nothing and sends no notice. The first Down (3
    // to 4) and Home (4 to 0) make the two notices counted below.
    report.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 4);
    report.SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 0);
    EXPECT_EQ(Count(XTP_NM_REPORT_FOCUS_CHANGED), before + 2);
    // Clicking below the rows changes nothing.
    Click(report.m_hWnd, 50, 245);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 0);
}

TEST_F(ReportTest, CheckBoxesToggleByClickAndSpace)
{
    CXTPReportRecordItem* check = report.GetRows()->GetAt(2)->GetRecord()->GetItem(0);
    CRect cell = report.GetItemRect(report.GetRows()->GetAt(2), report.GetColumns()->GetAt(0));
    // The box is only part of the cell, and only a click inside it toggles the item.
    CRect box = CXTPReportRecordItem::GetCheckboxRect(cell);
    Click(report.m_hWnd, box.CenterPoint().x, box.CenterPoint().y);
    EXPECT_TRUE(check->IsChecked());
    ASSERT_EQ(Count(XTP_NM_REPORT_CHECKED), 1);
    EXPECT_EQ(Last(XTP_NM_REPORT_CHECKED)->pItem, check);
    EXPECT_EQ(Last(XTP_NM_REPORT_CHECKED)->pRow, report.GetRows()->GetAt(2));
    // A click in the cell beside the box only focuses.
    Click(report.m_hWnd, cell.right - 2, cell.CenterPoint().y);
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 1);
    // Space acts on the focused row, and the click beside the box has left the focus on row 2.
    report.SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_EQ(Count(XTP_NM_REPORT_CHECKED), 2);

    // The box is drawn, checked or not.
    check->SetChecked(TRUE);
    Surface s(400, 250, RGB(1, 2, 3));
    PrintClient(&report, s);
    int dark = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            dark += GetRValue(s.Pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 5); // the tick
}

TEST_F(ReportTest, DrawingGoesThroughTheItemsAndTheRecordsMetricsHook)
{
    // Fixed colours take the place of the system's, so the expected pixels do not depend on the
    // desktop's settings.
    report.GetPaintManager()->m_clrControlBack.SetCustomValue(RGB(255, 255, 255));
    report.GetPaintManager()->m_clrWindowText.SetCustomValue(RGB(0, 100, 0));
    // Nothing is sorted here, so row 3 is still the fourth record.
    TestRecord* shaded = static_cast<TestRecord*>(report.GetRows()->GetAt(3)->GetRecord());
    shaded->shaded = TRUE;
    Surface s(400, 250, RGB(1, 2, 3));
    PrintClient(&report, s);
    // One draw for each row. As the counter began at zero in SetUp, this also requires that
    // nothing was painted before PrintClient.
    EXPECT_EQ(ValueItem::captionDraws, 5);
    EXPECT_EQ(ValueItem::lastTextColor, RGB(0, 100, 0));
    for (int row = 0; row < 5; ++row) {
        CRect cell = report.GetItemRect(report.GetRows()->GetAt(row), report.GetColumns()->GetAt(1));
        EXPECT_EQ(s.Pixel(cell.left + 3, cell.top + 3), kMark) << row;
    }
    // The record's hook gave row 3 its background; the others keep white.
    CRect name3 = report.GetItemRect(report.GetRows()->GetAt(3), report.GetColumns()->GetAt(2));
    CRect name0 = report.GetItemRect(report.GetRows()->GetAt(0), report.GetColumns()->GetAt(2));
    // The probe sits 3 pixels from the right edge, away from the one-letter name, so it meets the
    // background and not the text.
    EXPECT_EQ(s.Pixel(name3.right - 3, name3.top + 2), RGB(0, 0, 200));
    EXPECT_EQ(s.Pixel(name0.right - 3, name0.top + 2), RGB(255, 255, 255));
    // The caption text is drawn in the text colour.
    EXPECT_GT(s.Count(name0, RGB(0, 100, 0)), 3);
    // The header shows above the rows.
    EXPECT_EQ(report.GetReportRectangle().top, report.GetPaintManager()->GetHeaderHeight());
}

TEST_F(ReportTest, SelectedRowsTakeTheHighlightColours)
{
    CXTPReportPaintManager* pm = report.GetPaintManager();
    // Both colours get the same value, so the check holds whichever of them the painting uses for
    // a focused and selected row.
    pm->m_clrHighlight.SetCustomValue(RGB(157, 220, 249));
    pm->m_clrSelectedRow.SetCustomValue(RGB(157, 220, 249));
    // Setting the focus also selects the row.
    report.SetFocusedRow(report.GetRows()->GetAt(1));
    Surface s(400, 250, RGB(1, 2, 3));
    PrintClient(&report, s);
    CRect cell = report.GetItemRect(report.GetRows()->GetAt(1), report.GetColumns()->GetAt(2));
    EXPECT_EQ(s.Pixel(cell.right - 4, cell.top + 3), RGB(157, 220, 249));
    CRect other = report.GetItemRect(report.GetRows()->GetAt(2), report.GetColumns()->GetAt(2));
    // Row 2 is not selected and serves as the counter-check.
    EXPECT_NE(s.Pixel(other.right - 4, other.top + 3), RGB(157, 220, 249));
}

TEST_F(ReportTest, BestFitCoversCaptionsAndWhatItemsOffer)
{
    CXTPReportColumn* value = report.GetColumns()->GetAt(1);
    // The items offer a width of 0 at this point, so this is the fit without any offer.
    int plain = value->GetBestFitWidth();
    EXPECT_GE(plain, value->GetMinWidth());
    // The items offer a width while they draw: best fit takes it.
    ValueItem::offeredWidth = 150;
    // No paint is requested between setting the offer and this call, so asking for the best fit
    // must itself make the items draw. That runs OnDrawCaption, which hands 150 to
    // AdjustMaxItemWidth.
    EXPECT_GE(value->GetBestFitWidth(), 150);
    EXPECT_EQ(value->GetMaxItemWidth(), 150);
    // A long text widens its column's best fit.
    CXTPReportColumn* name = report.GetColumns()->GetAt(2);
    int before = name->GetBestFitWidth();
    static_cast<CXTPReportRecordItemText*>(report.GetRecords()->GetAt(0)->GetItem(2))
        ->SetValue("a rather long name for a pattern group");
    // The new text counts at once, without another Populate.
    EXPECT_GT(name->GetBestFitWidth(), before + 50);
}

TEST_F(ReportTest, DividerDragResizesAndDoubleClickFits)
{
    CXTPReportColumn* name = report.GetColumns()->GetAt(2);
    CRect rc = name->GetRect();
    int y = rc.CenterPoint().y;
    // The right edge of the rectangle is the divider, and a press there starts a resize instead of
    // a header click.
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right, y));
    EXPECT_TRUE(report.GetReportHeader()->IsResizing());
    report.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + 30, y));
    // The width change is told while the button is still down.
    EXPECT_EQ(Count(XTP_NM_REPORT_COLUMNWIDTHCHANGED), 1);
    // The width follows the mouse: 120 plus the 30 pixels dragged.
    EXPECT_EQ(name->GetWidth(), 150);
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 30, y));
    EXPECT_FALSE(report.GetReportHeader()->IsResizing());
    EXPECT_EQ(report.GetColumns()->GetAt(3)->GetRect().left, name->GetRect().right);
    // No sort from a resize.
    EXPECT_EQ(report.GetColumns()->GetSortOrder()->GetCount(), 0);
    // Never below the minimum.
    rc = name->GetRect();
    // The rectangle was read again because the column is now 150 wide; a press at the old edge
    // would miss the divider.
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right, y));
    // This point lies 100 pixels left of the column's own left edge, so following the mouse would
    // give a negative width.
    report.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.left - 100, y));
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left - 100, y));
    EXPECT_EQ(name->GetWidth(), name->GetMinWidth());

    rc = name->GetRect();
    report.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rc.right, y));
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right, y));
    EXPECT_EQ(name->GetWidth(), name->GetBestFitWidth());
    // One notice each for the drag to 150, the drag to the minimum and the double click that fits
    // the column.
    EXPECT_EQ(Count(XTP_NM_REPORT_COLUMNWIDTHCHANGED), 3);
}

TEST_F(ReportTest, DraggingAHeaderMovesTheColumn)
{
    // Both rectangles are read before the press, while positions and item indexes still agree.
    CRect from = report.GetColumns()->GetAt(3)->GetRect();
    CRect to = report.GetColumns()->GetAt(1)->GetRect();
    int y = from.CenterPoint().y;
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.CenterPoint().x, y));
    report.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.CenterPoint().x, y));
    report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.CenterPoint().x, y));
    EXPECT_EQ(report.GetColumns()->GetAt(1)->GetItemIndex(), 3);
    // Dropping position 3 on position 1 turns the item order 0, 1, 2, 3 into 0, 3, 1, 2, so the
    // value column moves one place to the right.
    EXPECT_EQ(report.GetColumns()->GetAt(2)->GetItemIndex(), 1);
    EXPECT_EQ(Count(XTP_NM_REPORT_COLUMNORDERCHANGED), 1);
    EXPECT_EQ(Count(XTP_NM_REPORT_SORTORDERCHANGED), 0);
    // The item shown in the moved column is still the record's item 3.
    CPoint p = CellCenter(0, 1);
    Click(report.m_hWnd, p.x, p.y);
    EXPECT_EQ(Last(NM_CLICK)->pItem, report.GetRows()->GetAt(0)->GetRecord()->GetItem(3));
}

TEST_F(ReportTest, AutomaticSizingFillsTheWidthAndGridLinesShow)
{
    // The fixture switched this off; turning it on resizes the columns at once, without a
    // Populate.
    report.GetReportHeader()->SetAutoColumnSizing(TRUE);
    CRect client;
    report.GetClientRect(&client);
    EXPECT_EQ(report.GetReportHeader()->GetWidth(), client.Width());
    // The column without auto-size keeps its width.
    EXPECT_EQ(report.GetColumns()->GetAt(0)->GetWidth(), 24);

    report.SetGridStyle(TRUE, xtpReportGridSolid);
    report.GetPaintManager()->m_clrGridLine.SetCustomValue(RGB(0, 0, 0));
    report.GetPaintManager()->m_clrControlBack.SetCustomValue(RGB(255, 255, 255));
    Surface s(client.Width(), client.Height(), RGB(255, 255, 255));
    PrintClient(&report, s);
    // Right and bottom edges are exclusive, so the grid lines are expected on the last pixel
    // inside, at right - 1 and bottom - 1. The middle of the row is used for the vertical line, so
    // that the horizontal one cannot be mistaken for it.
    int x = report.GetColumns()->GetAt(2)->GetRect().right - 1;
    int y = report.GetRows()->GetAt(0)->GetRect().CenterPoint().y;
    EXPECT_EQ(s.Pixel(x, y), RGB(0, 0, 0));
    EXPECT_EQ(s.Pixel(x, report.GetRows()->GetAt(0)->GetRect().bottom - 1), RGB(0, 0, 0));
}

TEST_F(ReportTest, ManyRowsScrollAndFocusStaysInView)
{
    // The lock spans the 60 additions and the Populate; with the fixture's five records that makes
    // 65 rows.
    report.BeginUpdate();
    for (int i = 0; i < 60; ++i)
        report.AddRecord(new TestRecord(100 + i, "x"));
    report.Populate();
    report.EndUpdate();
    EXPECT_EQ(report.GetTopRowIndex(), 0);
    report.SetFocusedRow(report.GetRows()->GetAt(50));
    EXPECT_GT(report.GetTopRowIndex(), 30);
    EXPECT_FALSE(report.GetRows()->GetAt(50)->GetRect().IsRectEmpty());
    // A row scrolled out of view has an empty rectangle, so a caller must check it before using it
    // as a position.
    EXPECT_TRUE(report.GetRows()->GetAt(0)->GetRect().IsRectEmpty());
    report.SetTopRowIndex(1000);
    int top = report.GetTopRowIndex();
    // An index past the end is pulled back to a row that exists; the valid ones run from 0 to 64.
    EXPECT_LT(top, 65);
    report.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(report.GetTopRowIndex(), 0);
    // Rows are repopulated with the top row kept.
    report.SetTopRowIndex(10);
    report.Populate();
    EXPECT_EQ(report.GetTopRowIndex(), 10);
}

TEST(ReportItemTest, NumberAndTextComparisonsAndPreview)
{
    CXTPReportRecordItemNumber a(2.0), b(10.0);
    // Numbers compare by value; as text, "10" would come before "2".
    EXPECT_LT(a.Compare(nullptr, &b), 0);
    EXPECT_GT(b.Compare(nullptr, &a), 0);
    EXPECT_EQ(a.Compare(nullptr, &a), 0);
    EXPECT_EQ(a.GetCaption(nullptr), "2");
    a.SetCaption("two");
    // A caption set by hand takes the place of the formatted number.
    EXPECT_EQ(a.GetCaption(nullptr), "two");
    CXTPReportRecordItemText t1("abc"), t2("ABD");
    // Without regard to case, "c" comes before "d". By character code the result would be the
    // reverse, as capitals precede small letters.
    EXPECT_LT(t1.Compare(nullptr, &t2), 0);
    // An item compared with null counts as the greater one, as in ValueItem::Compare.
    EXPECT_GT(t1.Compare(nullptr, nullptr), 0);

    CXTPReportRecord* r = new CXTPReportRecord;
    r->AddItem(new CXTPReportRecordItemText("x"));
    r->SetPreviewItem(new CXTPReportRecordItemPreview("the preview"));
    EXPECT_EQ(r->GetItemPreview()->GetPreviewText(), "the preview");
    EXPECT_EQ(r->GetItem(0)->GetRecord(), r);
    // An index past the last item gives null, not an error.
    EXPECT_EQ(r->GetItem(5), nullptr);
    // The record is reference counted and was never handed to a control, so the test gives up its
    // own reference instead of calling delete.
    r->InternalRelease();
}

TEST_F(ReportTest, WideColumnsScrollSideways)
{
    EXPECT_FALSE(report.GetStyle() & WS_HSCROLL);
    CXTPReportColumn* name = report.GetColumns()->GetAt(2);
    name->SetWidth(600);
    // The widths now add up to 24 + 80 + 600 + 80 = 784, more than the 400 wide control can show,
    // so the scroll bar appears without a Populate.
    EXPECT_TRUE(report.GetStyle() & WS_HSCROLL);
    CRect before = report.GetColumns()->GetAt(3)->GetRect();
    report.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    // One line step is 20 pixels.
    EXPECT_EQ(report.GetLeftOffset(), 20);
    CRect after = report.GetColumns()->GetAt(3)->GetRect();
    EXPECT_EQ(after.left, before.left - 20);
    // Clicks find the cell where it is drawn now.
    report.SetLeftOffset(400);
    CRect shown = report.GetColumns()->GetAt(3)->GetRect();
    // The offset is read back instead of assuming 400: with 784 pixels of columns and a client
    // area of about 400, the control may hold it a little lower. The rectangle in before was taken
    // at offset 0.
    EXPECT_EQ(shown.left, before.left - report.GetLeftOffset());
    CPoint p(shown.left + 5, report.GetRows()->GetAt(0)->GetRect().CenterPoint().y);
    Click(report.m_hWnd, p.x, p.y);
    ASSERT_NE(Last(NM_CLICK), nullptr);
    EXPECT_EQ(Last(NM_CLICK)->pColumn, report.GetColumns()->GetAt(3));
    // Never past the end; narrower columns take the offset back.
    report.SetLeftOffset(100000);
    CRect client;
    report.GetClientRect(&client);
    // The largest offset puts the right end of the last column at the right edge of the client
    // area.
    EXPECT_EQ(report.GetLeftOffset(), report.GetReportHeader()->GetWidth() - client.Width());
    name->SetWidth(50);
    // The columns now take 24 + 80 + 50 + 80 = 234 pixels and fit again, so both the offset and
    // the scroll bar go.
    EXPECT_EQ(report.GetLeftOffset(), 0);
    EXPECT_FALSE(report.GetStyle() & WS_HSCROLL);
}
