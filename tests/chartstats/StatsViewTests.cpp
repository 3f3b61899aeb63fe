// The statistics views' controls, layout and header lines: real report and
// combo windows under Wine, and the headers drawn into memory contexts.
#include <gtest/gtest.h>

#include <ColorSetProxy.h>
#include <FontRef.h>
#include <FontSize2.h>
#include <XTPReportControl.h>

#include "PaneTestSupport.h"
#include "DCHandler.h"
#include "HistTable.h"
#include "PatProfitData.h"
#include "ProfitTable.h"
#include "StatsTestSupport.h"
#include "TAStatsLayout.h"
#include "TAStatsPainter.h"
#include "TAStatsReport.h"
#include "TATrendBars.h"
#include "TATrendCombo.h"
#include "resource.h"
#include "TestSupport.h"

#include <string>

using panetest::Canvas;
namespace colors = panehost::colors;

namespace {

const UINT kReportId = 2421;
const UINT kComboId = 2416;

// Fixture with a host window, one report and one combo box. A test creates just the controls it
// needs, as children of frame, and fills the model before handing it to Create.
class StatsWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        proxy.SetColorSet(&colorSet, 1);
        ASSERT_TRUE(frame.CreateFrame(640, 420));
    }
    void TearDown() override
    {
        // The children go before the frame, and each is checked because a test may have created
        // one, the other or neither.
        if (report.GetSafeHwnd())
            report.DestroyWindow();
        if (combo.GetSafeHwnd())
            combo.DestroyWindow();
        frame.DestroyWindow();
        // Drains messages that the destroyed windows left in the queue, so the next test starts
        // with an empty one.
        testing_support::PumpMessages();
    }
    CXTPReportRow* Row(int i) { return report.GetRows()->GetAt(i); }
    CString Caption(int row, int item)
    {
        // A missing row or item reads as an empty string, so a wrong table shape shows up as a
        // failed comparison instead of a crash.
        CXTPReportRow* p = Row(row);
        return p && p->GetRecord()->GetItem(item) ? p->GetRecord()->GetItem(item)->GetCaption(nullptr) : CString();
    }
    // Left click on the middle of a column's header cell.
    void ClickHeader(int column)
    {
        // The column rect is in the report's client coordinates, which is what the mouse messages
        // carry. It has to come from a report that has been given a size. SendMessage returns
        // after the handlers have run, so the next line of a test sees the new row order.
        const CRect r = report.GetColumns()->GetAt(column)->GetRect();
        const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
        report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        report.SendMessage(WM_LBUTTONUP, 0, at);
    }

    // The proxy is given a pointer to this colour set, so the set is declared first and destroyed
    // after it. The report is declared later still and goes before both.
    panehost::ColorSet colorSet;
    CColorSetProxy proxy;
    statstest::TestFrame frame;
    CXTPReportControl report;
    CComboBox combo;
    CPatProfitData model;
};

} // namespace

// Layout -------------------------------------------------------------------------

TEST(StatsLayout, StatisticsReportShowsHeaderAndFiveRowsWhateverThePaneHeight)
{
    // With a band of 22 the top is 22 + 22 + 20 = 64: the caption band, the header row and the
    // group cells. The height is five rows of 18 plus a header of 21, which makes 111. In the pane
    // 120 high the bottom, 175, lies below the client area, so the rect is not clipped to it.
    for (int height : {120, 300, 900}) {
        const CRect client(0, 0, 500, height);
        EXPECT_EQ(CTAStatsLayout::StatisticsReportRect(client, 22, 20, 18, 21), CRect(1, 64, 499, 64 + 90 + 21));
    }
    // Without a combo height the band is 30 high.
    EXPECT_EQ(CTAStatsLayout::StatisticsReportRect(CRect(0, 0, 500, 300), 0, 20, 18, 21).top, 50);
}

TEST(StatsLayout, ComboHistoryAndHeaderRects)
{
    // The size follows the second argument: 96 by 120 at 96 becomes 144 by 180 at 144. The offset
    // of 2 pixels is not scaled.
    EXPECT_EQ(CTAStatsLayout::TrendComboRect(12, 96), CRect(2, 2, 98, 122));
    EXPECT_EQ(CTAStatsLayout::TrendComboRect(12, 144), CRect(2, 2, 146, 182));
    // The top is the band of 24 plus 4. One pixel stays free at the left and right, and the bottom
    // is that of the client area.
    EXPECT_EQ(CTAStatsLayout::HistoryReportRect(CRect(0, 0, 400, 300), 24), CRect(1, 28, 399, 300));
    EXPECT_EQ(CTAStatsLayout::StatisticsHeaderRow(CRect(0, 0, 400, 300), 22), CRect(0, 22, 400, 44));
    EXPECT_EQ(CTAStatsLayout::StatisticsHeaderRow(CRect(0, 0, 400, 300), 0), CRect(0, 30, 400, 60));
    EXPECT_EQ(CTAStatsLayout::StatisticsCaptionBand(CRect(0, 0, 400, 300), 22), CRect(0, 0, 400, 22));
    // The line is moved by 2 pixels both ways and not shrunk, so its right edge goes from 300 to
    // 302.
    EXPECT_EQ(CTAStatsLayout::HistoryHeaderLine(CRect(0, 0, 300, 20)), CRect(2, 2, 302, 22));
}

TEST(StatsLayout, GroupCellsSpanTheirColumnsRightAboveTheReport)
{
    // Three left edges make four cells: the first starts at the report's left edge, 1, and the
    // last ends at its right edge, 499. The cells are 20 high and end at the report's top, 64.
    const int lefts[3] = {60, 200, 320};
    CRect cells[4];
    CTAStatsLayout::ProfitGroupRects(CRect(1, 64, 499, 175), 20, lefts, cells);
    EXPECT_EQ(cells[0], CRect(1, 44, 60, 64));
    EXPECT_EQ(cells[1], CRect(60, 44, 200, 64));
    EXPECT_EQ(cells[2], CRect(200, 44, 320, 64));
    EXPECT_EQ(cells[3], CRect(320, 44, 499, 64));
    // The top, 172, equals 64 plus six times 18, which is 3 pixels above the report's bottom of
    // 175.
    EXPECT_EQ(CTAStatsLayout::ProfitNoteRect(CRect(1, 64, 499, 175), 64, 18), CRect(2, 172, 499, 202));
}

// Tables as windows ------------------------------------------------------------

TEST_F(StatsWindows, ProfitTableIsAChildWithItsColumnsAndLook)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    ASSERT_EQ(CProfitTable::Create(report, &frame, kReportId, &proxy, &model, 1), 1);
    EXPECT_EQ(report.GetDlgCtrlID(), (int)kReportId);
    const DWORD style = report.GetStyle();
    EXPECT_TRUE((style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP)) == (WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(style & 0x0115, 0x0115u);
    ASSERT_EQ(report.GetColumns()->GetCount(), 8);
    // The first column has no caption; its cells hold the row labels that the click test below
    // reads.
    EXPECT_EQ(report.GetColumns()->GetAt(0)->GetCaption(), "");
    EXPECT_EQ(report.GetColumns()->GetAt(1)->GetCaption(), "Average");
    EXPECT_EQ(report.GetColumns()->GetAt(7)->GetCaption(), "Rise/fall ratio");
    EXPECT_EQ(report.GetPaintManager()->GetGridStyle(TRUE), xtpReportGridSolid);
    EXPECT_EQ((COLORREF)report.GetPaintManager()->m_clrControlBack, colors::kBackground);
    ASSERT_EQ(report.GetRows()->GetCount(), 5);
    // The last argument of Create chose trend group 1, so the cell is compared with that group's
    // first row in the model.
    EXPECT_EQ(Caption(0, 1), model.m_trendGroups[1].m_rows[0].m_fields[1]);

    // A click on a header leaves the five rows in the order of their labels.
    report.MoveWindow(1, 64, 600, 130);
    // The click needs the size set just before, since ClickHeader aims at the column's rect. The
    // first and last labels together show that the rows were neither sorted nor reversed.
    ClickHeader(1);
    EXPECT_EQ(Caption(0, 0), "20 bars after");
    EXPECT_EQ(Caption(4, 0), "100 bars after");
}

TEST_F(StatsWindows, TablesNeedAColourSet)
{
    EXPECT_EQ(CProfitTable::Create(report, &frame, kReportId, nullptr, &model, 0), 0);
    // A second control object keeps this call independent of whatever the failed Create above did
    // to the first.
    CXTPReportControl other;
    EXPECT_EQ(CHistTable::Create(other, &frame, kReportId + 1, nullptr, &model), 0);
    // CWnd::DestroyWindow just returns FALSE when there is no window, so this holds whether or not
    // Create got as far as making one.
    other.DestroyWindow();
}

TEST_F(StatsWindows, TableWithoutModelHasNoRows)
{
    // A missing model is no failure, unlike a missing colour set: Create returns 1 and builds the
    // six columns, with no rows to show.
    ASSERT_EQ(CHistTable::Create(report, &frame, kReportId, &proxy, nullptr), 1);
    EXPECT_EQ(report.GetColumns()->GetCount(), 6);
    EXPECT_EQ(report.GetRows()->GetCount(), 0);
}

TEST_F(StatsWindows, HistoryTableSortsByHeaderClicks)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    ASSERT_EQ(CHistTable::Create(report, &frame, kReportId, &proxy, &model), 1);
    EXPECT_FALSE(report.GetPaintManager()->m_bShowNoItemsText);
    EXPECT_EQ(report.GetColumns()->GetAt(0)->GetCaption(), "Period");
    report.MoveWindow(CTAStatsLayout::HistoryReportRect(CRect(0, 0, 640, 420), 24));
    ASSERT_EQ(report.GetRows()->GetCount(), 11);
    EXPECT_EQ(Caption(0, 1), "0.8639"); // the model's order: newest first

    // The first click sorts upwards and the second on the same column reverses the order. Checking
    // both ends, 0.7437 and 0.9166, rules out a sort that moved just some rows. The lower value is
    // also the lowest ranking that the header cells report for this data.
    ClickHeader(1);
    EXPECT_EQ(Caption(0, 1), "0.7437");
    EXPECT_EQ(Caption(10, 1), "0.9166");
    ClickHeader(1);
    EXPECT_EQ(Caption(0, 1), "0.9166");
    // A click on another column starts upwards again, whatever the direction of the last sort, so
    // the negative change comes first.
    ClickHeader(5); // K100, increasing
    EXPECT_EQ(Caption(0, 5), "-5.84");
    EXPECT_EQ(Caption(10, 5), "13.73");
}

TEST_F(StatsWindows, TablesDrawTheirRowsInTheHostColours)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    ASSERT_EQ(CHistTable::Create(report, &frame, kReportId, &proxy, &model), 1);
    report.MoveWindow(0, 0, 600, 400);
    Canvas canvas(600, 400);
    // WM_PRINTCLIENT makes the control paint into the given context, so the result does not depend
    // on what the screen shows or covers. PRF_ERASEBKGND asks for the background as well.
    report.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC(), PRF_CLIENT | PRF_ERASEBKGND);
    const int header = report.GetPaintManager()->GetHeaderHeight();
    const int row = report.GetRowHeight();
    // The header is left out of the counted area, so its own text and fill cannot satisfy the
    // checks on the rows.
    const CRect rows(0, header, 600, header + 11 * row);
    // The limits are loose lower bounds, because the exact number of text pixels depends on the
    // font and its smoothing.
    EXPECT_GT(canvas.Count(rows, colors::kText), 200);
    EXPECT_GT(canvas.Count(rows, colors::kBackground), 10000);
    // Below the last row: the background alone.
    const CRect below(0, header + 11 * row + 2, 600, 400);
    EXPECT_EQ(canvas.Count(below, colors::kText), 0);
    // The area starts 2 pixels under the last row to miss a closing grid line. Asking for more
    // than half leaves room for a border.
    EXPECT_GT(canvas.Count(below, colors::kBackground), below.Width() * below.Height() / 2);
}

TEST_F(StatsWindows, ProfitGroupCellsFollowTheColumnsOfTheLaidOutReport)
{
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    ASSERT_EQ(CProfitTable::Create(report, &frame, kReportId, &proxy, &model, 0), 1);
    const CRect client(0, 0, 640, 420);
    // The height of a column header cell doubles as the height of the group band. The check
    // further down makes sure it equals the paint manager's header height.
    const int H = report.GetColumns()->GetAt(0)->GetRect().Height();
    const CRect rc = CTAStatsLayout::StatisticsReportRect(client, 22, H, report.GetRowHeight(),
                                                          report.GetPaintManager()->GetHeaderHeight());
    report.MoveWindow(rc);
    int lefts[3];
    // Column rects are relative to the report, so rc.left turns them into positions in the parent.
    // They are read after MoveWindow, because the columns are laid out for the new width. Bands 1
    // to 3 supply the edges; band 0 begins at the report's own left edge.
    for (int i = 0; i < 3; ++i)
        lefts[i] = rc.left + report.GetColumns()->GetAt(CProfitTable::GetBandFirstColumn(i + 1))->GetRect().left;
    CRect cells[4];
    CTAStatsLayout::ProfitGroupRects(rc, H, lefts, cells);
    EXPECT_EQ(H, report.GetPaintManager()->GetHeaderHeight());
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(cells[i].Width(), 20) << i;
        EXPECT_EQ(cells[i].bottom, rc.top);
    }
    EXPECT_EQ(cells[3].right, rc.right);
    // The five rows and the header fill the report exactly.
    CRect inside;
    report.GetClientRect(&inside);
    // A border or a horizontal scroll bar would take height from the client area and break this
    // equality.
    EXPECT_EQ(inside.Height(), report.GetPaintManager()->GetHeaderHeight() + 5 * report.GetRowHeight());
}

// Combo box ----------------------------------------------------------------------

TEST_F(StatsWindows, TrendComboListsTheFourGroupsWithTheFirstChosen)
{
    CFontRefCatcher catcher;
    panehost::FontMgr fonts;
    CFont* pFont = CTATrendCombo::GetHostFont(&fonts, 96, &catcher);
    ASSERT_NE(pFont, nullptr);
    // Without a window the answer is 0, the index of the first entry, so a caller can use it as a
    // trend group at once.
    EXPECT_EQ(CTATrendCombo::GetSelectedTrend(combo), 0); // no window yet
    ASSERT_EQ(CTATrendCombo::Create(combo, &frame, kComboId, pFont), 1);
    EXPECT_EQ(combo.GetDlgCtrlID(), (int)kComboId);
    // The two low bits hold the type of the combo box. CBS_DROPDOWNLIST is 3 and shares a bit with
    // CBS_DROPDOWN, which is 2, so the whole field is compared instead of testing for a set bit.
    EXPECT_EQ(combo.GetStyle() & 0x3, (DWORD)CBS_DROPDOWNLIST);
    // The combo box hands its scroll bar to its drop-down list.
    COMBOBOXINFO info = {sizeof(info)};
    // The structure's size has to be filled in first, as the initialiser does, or the call fails.
    ASSERT_TRUE(::GetComboBoxInfo(combo.GetSafeHwnd(), &info));
    EXPECT_TRUE(::GetWindowLongA(info.hwndList, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ((HFONT)combo.SendMessage(WM_GETFONT), (HFONT)pFont->GetSafeHandle());
    ASSERT_EQ(combo.GetCount(), 4);
    // The position of an entry is the index of its trend group. Reordering the texts would
    // therefore make a choice show another group's numbers.
    const char* const entries[] = {"All matches", "Up trend", "Down trend", "Sideways"};
    for (int i = 0; i < 4; ++i) {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(text, entries[i]);
    }
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SetCurSel(3);
    EXPECT_EQ(CTATrendCombo::GetSelectedTrend(combo), 3);
    EXPECT_EQ(CTATrendCombo::GetHostFont(nullptr, 96, &catcher), nullptr);
}

// Trend bars ---------------------------------------------------------------------

TEST(TrendBars, BarsOfTheGroupAndThePatternAtItsStartIndex)
{
    CPatProfitData model;
    // The twelve values after the colon are three bars of four prices each. Three bars are why the
    // marked range below ends at s + 2.
    model.SetSearchedPattern("Hammer", "17", "3:10,20,5,15,15,25,10,20,20,30,15,25");
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    ASSERT_EQ(model.IsValid(), 1);
    CProfitBarList bars(3);
    // Select must overwrite these: the expected indexes are absolute values, so -1 cannot pass for
    // a result.
    int first = -1, last = -1;
    CTATrendBars::Select(model, 0, bars, first, last);
    EXPECT_GT(bars.size(), 20u);
    EXPECT_EQ(bars[0].GetOpen(), 10000);
    // The reply may carry the start index with a minus sign, so the magnitude is what counts; the
    // next test turns -7 into 7.
    const int s = std::abs(model.m_trendGroups[0].m_nStartIndex);
    EXPECT_EQ(first, s);
    EXPECT_EQ(last, s + 2);
}

TEST(TrendBars, NoBarsForATrendTheReplyLeftOutAndIndexesKeptInRange)
{
    CPatProfitData model;
    // Four values make one bar, so the first and last index of the pattern coincide.
    model.SetSearchedPattern("Hammer", "17", "1:10,20,5,15");
    const std::string match = "<M><StartDate>20230105</StartDate><EndDate>20230301</EndDate><Ranking>0.5</Ranking>"
                              "<Trend>1</Trend><UpDown K20=\"1\" K60=\"2\" K100=\"3\"/></M>";
    model.SetReply(statstest::Reply(match, "<G Type=\"1\" IsTDate=\"0\"><Trend idx=\"-7\"/></G>"
                                           "<G Type=\"2\" IsTDate=\"0\"><Trend idx=\"2147483647\"/></G>")
                       .c_str());
    ASSERT_EQ(model.IsValid(), 1);
    CProfitBarList bars(3);
    int first = 0, last = 0;
    CTATrendBars::Select(model, 1, bars, first, last);
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 7);
    // The start index is the largest int. With one bar the last index is the same number, but
    // adding the count before taking 1 off would overflow, and so would any longer pattern that
    // was not limited.
    CTATrendBars::PatternRange(model, 2, first, last);
    EXPECT_EQ(first, 2147483647);
    EXPECT_EQ(last, 2147483647);
}

// Header lines --------------------------------------------------------------------

namespace {

// The caption and the other texts have different colours, so a pixel count can tell which of them
// was drawn where.
const COLORREF kSymbol = RGB(220, 0, 0);
const COLORREF kNote = RGB(0, 0, 200);

struct HeaderCanvas {
    HeaderCanvas() : canvas(400, 120)
    {
        LOGFONTA lf = {};
        // A negative height asks for the character height in pixels, without the internal leading.
        lf.lfHeight = -13;
        lstrcpyA(lf.lfFaceName, "Tahoma");
        font.CreateFontIndirect(&lf);
        caption.strText = "Sample(600100)";
        caption.color = kSymbol;
    }
    Canvas canvas;
    CFont font;
    CTAStatsPainter::SymbolCaption caption;
};

// Pixels of a rect that something was drawn on.
int Ink(const Canvas& c, const CRect& r)
{
    // Relies on this being the colour a new Canvas is filled with. Something drawn in exactly that
    // colour would go unnoticed.
    return r.Width() * r.Height() - c.Count(r, RGB(7, 77, 177));
}

// The columns of a rect in which a colour appears.
int InkColumns(const Canvas& c, const CRect& r, COLORREF color, int* first = nullptr, int* last = nullptr)
{
    // Scans strips one pixel wide and matches the colour exactly, so blended edge pixels of
    // smoothed text do not count. Both positions are inclusive, and they keep the caller's values
    // when the colour is not found.
    int n = 0;
    for (int x = r.left; x < r.right; ++x) {
        if (c.Count(CRect(x, r.top, x + 1, r.bottom), color) == 0)
            continue;
        if (!n && first)
            *first = x;
        if (last)
            *last = x;
        ++n;
    }
    return n;
}

} // namespace

TEST(StatsHeader, StatisticsCaptionIsCentredAndUnderlinedWhileHovered)
{
    HeaderCanvas h;
    const CRect client(0, 0, 400, 120);
    const CString cells[4] = {"Pattern: Hammer", "Matches: 11", "Lowest ranking: 0.7437", "Unit"};
    const CRect title(0, 0, 400, 22);
    // The returned rect is where the caption stands. The checks below use it to separate the
    // caption from the note to its right, and the underline check measures against its width.
    CRect caption = CTAStatsPainter::DrawStatisticsHeader(CDC::FromHandle(h.canvas.DC()), &h.font, client, 22, cells, kNote,
                                                          &h.caption, title, "Note", kNote);
    ASSERT_FALSE(caption.IsRectEmpty());
    EXPECT_EQ(caption.top, 0);
    EXPECT_EQ(caption.bottom, 22);
    // Halving the sum of the edges can lose half a pixel when the width is odd, hence the
    // tolerance of 1.
    EXPECT_LE(std::abs((caption.left + caption.right) / 2 - 200), 1);
    int first = 0, last = 0;
    EXPECT_GT(InkColumns(h.canvas, CRect(0, 0, 400, 22), kSymbol, &first, &last), 20);
    EXPECT_GE(first, caption.left);
    EXPECT_LT(last, caption.right);
    // The cells in the row under the band, starting 2 pixels in; the note at the right.
    EXPECT_GT(h.canvas.Count(CRect(0, 22, 400, 44), kNote), 50);
    // The cells and the note share one colour, so they are told apart by area: the cells below y =
    // 22, the note above it.
    EXPECT_EQ(InkColumns(h.canvas, CRect(0, 22, 2, 44), kNote), 0);
    EXPECT_GT(h.canvas.Count(CRect(caption.right, 0, 400, 22), kNote), 10);
    EXPECT_EQ(h.canvas.Count(CRect(0, 0, caption.left, 22), kNote), 0);

    // No underline yet: no row of the caption is solid. Hovered: one is.
    auto solidRows = [&](const Canvas& c) {
        // A row counts as solid when the symbol colour fills the caption's full width. Letters
        // leave gaps, so in practice just an underline can do that.
        int n = 0;
        for (int y = 0; y < 22; ++y)
            n += c.Count(CRect(caption.left, y, caption.right, y + 1), kSymbol) == caption.Width();
        return n;
    };
    EXPECT_EQ(solidRows(h.canvas), 0);
    // A fresh canvas keeps the first drawing out of the count. The caption rect from the first
    // call is reused, which holds as long as hovering does not move the caption.
    HeaderCanvas hovered;
    hovered.caption.bHovered = true;
    CTAStatsPainter::DrawStatisticsHeader(CDC::FromHandle(hovered.canvas.DC()), &hovered.font, client, 22, cells, kNote,
                                          &hovered.caption, title, "", kNote);
    EXPECT_EQ(solidRows(hovered.canvas), 1);
}

TEST(StatsHeader, CellsStopAtTheRightEdge)
{
    HeaderCanvas h;
    const CString cells[4] = {"Pattern: a rather long pattern name", "Matches: 11", "Lowest ranking: 0.7437",
                              "Changes in % after the pattern"};
    // The client area is narrower than the canvas, so text running over its edge would leave
    // pixels between 150 and 400 for the last check to find.
    const CRect narrow(0, 0, 150, 120);
    CTAStatsPainter::DrawStatisticsHeader(CDC::FromHandle(h.canvas.DC()), &h.font, narrow, 22, cells, kNote, nullptr,
                                          CRect(0, 0, 150, 22), "", kNote);
    EXPECT_GT(h.canvas.Count(CRect(0, 22, 150, 44), kNote), 20);
    EXPECT_EQ(Ink(h.canvas, CRect(150, 0, 400, 120)), 0);
}

TEST(StatsHeader, HistoryCaptionAtTheLeftAndTheNoteAtTheRight)
{
    HeaderCanvas h;
    const CRect title(0, 0, 380, 20);
    CRect caption = CTAStatsPainter::DrawHistoryHeader(CDC::FromHandle(h.canvas.DC()), &h.font, title, &h.caption, "Note", kNote);
    // The title rect is moved by 2 pixels as in HistoryHeaderLine, so 0 to 20 becomes 2 to 22.
    EXPECT_EQ(caption.left, 2);
    EXPECT_EQ(caption.top, 2);
    EXPECT_EQ(caption.bottom, 22);
    int first = 0, last = 0;
    ASSERT_GT(InkColumns(h.canvas, CRect(0, 0, 400, 30), kNote, &first, &last), 5);
    // The note must start after the caption and end within the last 20 pixels before the title's
    // right edge at 380, which shows that it is right-aligned.
    EXPECT_GT(first, caption.right);
    EXPECT_LT(last, 380);
    EXPECT_GT(last, 360);
    // Without a caption the note alone.
    HeaderCanvas bare;
    // Without a caption the result is an empty rect, so there is no caption area to hover over.
    EXPECT_TRUE(CTAStatsPainter::DrawHistoryHeader(CDC::FromHandle(bare.canvas.DC()), &bare.font, title, nullptr, "Note", kNote)
                    .IsRectEmpty());
    EXPECT_EQ(bare.canvas.Count(CRect(0, 0, 400, 30), kSymbol), 0);
    EXPECT_GT(bare.canvas.Count(CRect(300, 0, 380, 30), kNote), 5);
}

TEST(StatsHeader, TextTallerThanItsRectIsNotDrawn)
{
    HeaderCanvas h;
    // DrawLine takes no font and so depends on the one selected into the context. Six pixels are
    // too few for a line of text: it returns false and leaves the canvas untouched.
    EXPECT_FALSE(CTAStatsPainter::DrawLine(CDC::FromHandle(h.canvas.DC()), "Tall", CRect(0, 0, 200, 6), DT_LEFT, kNote));
    EXPECT_EQ(Ink(h.canvas, CRect(0, 0, 400, 120)), 0);
    CFontHandler font(CDC::FromHandle(h.canvas.DC()), &h.font);
    EXPECT_TRUE(CTAStatsPainter::DrawLine(CDC::FromHandle(h.canvas.DC()), "Tall", CRect(0, 0, 200, 30), DT_LEFT, kNote));
    EXPECT_GT(h.canvas.Count(CRect(0, 0, 200, 30), kNote), 10);
}

TEST(StatsHeader, GroupBandCellsAreFilledFramedAndCaptioned)
{
    HeaderCanvas h;
    const COLORREF fill = RGB(200, 200, 200), frame = RGB(60, 60, 60), text = RGB(0, 0, 0);
    const CRect cells[4] = {CRect(0, 10, 60, 30), CRect(60, 10, 180, 30), CRect(180, 10, 280, 30),
                            CRect(280, 10, 400, 30)};
    CTAStatsPainter::DrawGroupBand(CDC::FromHandle(h.canvas.DC()), &h.font, cells, fill, frame, text);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.canvas.Pixel(cells[i].left, cells[i].top), frame) << i;
        // The right and bottom edges of a rect are exclusive, so the last framed pixel is one to
        // the left and one up.
        EXPECT_EQ(h.canvas.Pixel(cells[i].right - 1, cells[i].bottom - 1), frame) << i;
        EXPECT_EQ(h.canvas.Pixel(cells[i].left + 2, cells[i].top + 2), fill) << i;
        const CRect inner(cells[i].left + 1, cells[i].top + 1, cells[i].right - 1, cells[i].bottom - 1);
        // The first cell stands over the column of row labels and has no caption, so inside its
        // frame there is fill alone.
        if (i == 0)
            EXPECT_EQ(h.canvas.Count(inner, text), 0);
        else
            EXPECT_GT(h.canvas.Count(inner, text), 10) << i;
    }
    EXPECT_EQ(Ink(h.canvas, CRect(0, 0, 400, 10)), 0);
}

TEST(StatsHeader, CellsTellTheChosenTrendGroup)
{
    CPatProfitData model;
    statstest::LoadHostReply(model, "PatProfit_SH600100.xml");
    CString cells[4];
    CTAStatsPainter::FormatStatisticsCells(model, 0, "Hammer", cells);
    EXPECT_EQ(cells[0], "Pattern: Hammer");
    EXPECT_EQ(cells[1], "Matches: 11");
    EXPECT_EQ(cells[2], "Lowest ranking: 0.7437");
    EXPECT_EQ(cells[3], "Changes in % after the pattern");
    // Group 3 holds 5 of the 11 matches. The texts are written into the same array, so values from
    // the first call must be replaced.
    CTAStatsPainter::FormatStatisticsCells(model, 3, "Hammer", cells);
    EXPECT_EQ(cells[1], "Matches: 5");
    EXPECT_EQ(cells[2], "Lowest ranking: 0.7437");
}

// Fonts -----------------------------------------------------------------------------

TEST(StatsFonts, RowsAndHeaderTakeTheHostFontsAtTheOwnersDpi)
{
    panehost::FontMgr fonts;
    CFontSize2 size;
    ASSERT_TRUE(size.Init(&fonts));
    LOGFONTA normal = {}, small = {};
    // The fonts at 96 dpi are the reference that the sizes at 144 dpi are computed from.
    ASSERT_TRUE(size.fnGetFontRef(0, 1, 96)->GetFont()->GetLogFont(&normal));
    ASSERT_TRUE(size.fnGetSmallerFontRef(1, 0, 1, 96)->GetFont()->GetLogFont(&small));

    CXTPReportControl report;
    CTAStatsReport::ApplyHostFonts(report, &fonts, 144);
    LOGFONTA text = {}, caption = {};
    report.GetPaintManager()->GetTextFont()->GetLogFont(&text);
    report.GetPaintManager()->GetCaptionFont()->GetLogFont(&caption);
    // MulDiv rounds to the nearest integer, while plain division cuts off: a height of -13 gives
    // -20 and not -19. The expected value has to be rounded the same way as the scaled font.
    EXPECT_EQ(text.lfHeight, ::MulDiv(normal.lfHeight, 144, 96));
    EXPECT_EQ(caption.lfHeight, ::MulDiv(small.lfHeight, 144, 96));
    EXPECT_EQ(caption.lfWeight, FW_NORMAL);

    // Without a font manager nothing changes.
    CTAStatsReport::ApplyHostFonts(report, nullptr, 96);
    // The call before asked for 96 dpi, so a font set in spite of the null manager would show the
    // unscaled height here.
    report.GetPaintManager()->GetTextFont()->GetLogFont(&text);
    EXPECT_EQ(text.lfHeight, ::MulDiv(normal.lfHeight, 144, 96));
}
