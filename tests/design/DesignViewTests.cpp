// The design views in real design windows under Wine: their geometry, what
// they draw (read back through WM_PRINTCLIENT), the K-line view edited with
// the mouse (through the bar tracker's modal loop), the keys and the tools,
// and the line view drawn free-hand.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <vector>

#include "DesignUiSupport.h"
#include "KPatternDesignDoc.h"
#include "KPatternDesignView.h"
#include "KPatternDesignWnd.h"
#include "KSetting.h"
#include "LinePatternDesignDoc.h"
#include "LinePatternDesignView.h"
#include "LinePatternDesignWnd.h"
#include "LineSetting.h"
#include "PatternToolMgr.h"
#include "PatternTools.h"
#include "RectTrackerEx.h"
#include "TestSupport.h"

using design_test::HostWindow;
using design_test::kBlack;
using design_test::kRed;
using design_test::kWhite;
using design_test::Picture;
using testing_support::PumpMessages;

namespace {

const COLORREF kGrid = RGB(0x64, 0x64, 0xFF);  // the settings' default grid colour
const COLORREF kLine = RGB(0xFF, 0x80, 0x80);  // the line setting's default point and line colour

// One design window of a kind in the suite's host window.
template <class TWnd, class TSetting>
class DesignWndTest : public ::testing::Test {
protected:
    void SetUp() override { design_test::ParkCursor(); }
    void TearDown() override
    {
        delete wnd;
        wnd = nullptr;
        PumpMessages(5);
    }
    void Make(int cx, int cy, const std::function<void(TSetting&)>& tune = nullptr)
    {
        TSetting setting;
        if (tune)
            tune(setting);
        wnd = new TWnd(nullptr);
        wnd->SetSetting(&setting);
        ASSERT_TRUE(wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), HostWindow(), 2008));
        PumpMessages(5);
    }
    CWnd* ViewWnd() const { return wnd->GetView(); }
    Picture Shot() const { return Picture::OfClient(wnd->GetView()); }

    TWnd* wnd = nullptr;
};

// ---------------------------------------------------------------------------
// K-line view

class KView : public DesignWndTest<CKPatternDesignWnd, CKSetting> {
protected:
    CKPatternDesignView* View() const { return wnd->GetKView(); }
    CKPatternDesignDoc* Doc() const { return DYNAMIC_DOWNCAST(CKPatternDesignDoc, wnd->GetDoc()); }
    KData Bar(int index) const
    {
        KData bar;
        Doc()->GetBar(index, &bar);
        return bar;
    }
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (int i = 0; i < Doc()->GetBarCount(); ++i)
            kinds.push_back(Bar(i).kind);
        return kinds;
    }
    // The default 300 x 200 view with a rising, a falling and a flat bar put
    // in by the tools: plot (7, 5, 293, 195), columns 26 wide, the bars on
    // the grid lines at x 111, 137 and 163.
    void MakeThreeBars(const std::function<void(CKSetting&)>& tune = nullptr)
    {
        Make(300, 200, tune);
        CPatternToolMgr tools;
        tools.CreateTools(2);
        for (int id : {1, 2, 3}) {
            tools.SetCurrentTool(id);
            tools.ApplyCurrentTool(View());
        }
        ASSERT_EQ(Doc()->GetBarCount(), 3);
        View()->ClearSelection();
        Doc()->SetModified(FALSE);
    }
    // A press at (x, y), the mouse moved through the path and released at
    // its end (or where it was pressed). The tracker's loop takes the queued
    // moves and the release.
    void Drag(int x, int y, std::vector<POINT> path = {})
    {
        HWND view = ViewWnd()->GetSafeHwnd();
        POINT last = {x, y};
        for (const POINT& p : path) {
            ::PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            last = p;
        }
        ::PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        ::SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PumpMessages(5);
    }
    // A key as the editor dialog hands it on: through the design window.
    BOOL Key(UINT key)
    {
        MSG msg = {HostWindow()->GetSafeHwnd(), WM_KEYDOWN, key, 0};
        return wnd->PreTranslateMessage(&msg);
    }
};

TEST_F(KView, GeometryOfTheDefaultGrid)
{
    Make(300, 200);
    CRect plot;
    View()->GetPlotRect(&plot);
    EXPECT_EQ(plot, CRect(7, 5, 293, 195));
    EXPECT_EQ(View()->GetColumnWidth(), 26);
    EXPECT_EQ(View()->GetRowHeight(), 19);

    struct {
        int x;
        int column;
    } columns[] = {{6, -1}, {7, -1}, {32, -1}, {33, 0}, {58, 0}, {59, 1}, {292, 9}, {293, 9}, {294, -1}};
    for (const auto& c : columns)
        EXPECT_EQ(View()->ColumnFromX(c.x), c.column) << c.x;

    EXPECT_EQ(View()->ValueFromY(195), 0.0);
    EXPECT_EQ(View()->ValueFromY(5), 100.0);
    EXPECT_EQ(View()->ValueFromY(100), 50.0);
    EXPECT_EQ(View()->ValueFromY(4), -1.0);
    EXPECT_EQ(View()->ValueFromY(196), -1.0);
    EXPECT_EQ(View()->YFromValue(50.0), 100);
    EXPECT_EQ(View()->YFromValue(65.0), 71);  // 71.5 truncated
    EXPECT_EQ(View()->YFromValue(100.0), 5);
    EXPECT_EQ(View()->YFromValue(0.0), 195);
    EXPECT_EQ(View()->YFromValue(100.5), -1);
    EXPECT_EQ(View()->YFromValue(-0.5), -1);
}

TEST_F(KView, BarsAreCentredInTheColumnsAndDrawnOnTheGrid)
{
    MakeThreeBars();
    for (int i = 0; i < 3; ++i) {
        int slot = -1;
        ASSERT_TRUE(View()->GetBarSlot(i, &slot));
        EXPECT_EQ(slot, 3 + i);
    }
    int slot = 0;
    EXPECT_FALSE(View()->GetBarSlot(3, &slot));
    EXPECT_EQ(slot, -1);

    CRect body, upper, lower;
    ASSERT_TRUE(View()->GetBarRects(&body, &upper, &lower, 0, FALSE));
    EXPECT_EQ(body, CRect(102, 81, 122, 119));   // close 60 to open 40, 0.8 of the column wide
    EXPECT_EQ(upper, CRect(110, 71, 113, 81));   // high 65, three pixels wide
    EXPECT_EQ(lower, CRect(110, 119, 113, 128)); // low 35

    Picture p = Shot();
    EXPECT_EQ(p.At(111, 100), kRed);            // rising body
    EXPECT_EQ(p.At(111, 75), kBlack);           // its upper shadow
    EXPECT_EQ(p.At(138, 100), kBlack);          // falling body
    EXPECT_EQ(p.At(150, 110), kWhite);          // between the bars
    EXPECT_EQ(p.At(163, 100), kBlack);          // the flat bar's body
    EXPECT_TRUE(p.All(CRect(33, 5, 34, 195), kGrid));   // first column line
    EXPECT_TRUE(p.All(CRect(7, 24, 100, 25), kGrid));   // second row line
    EXPECT_EQ(p.At(20, 20), kWhite);
    EXPECT_EQ(p.At(0, 0), kBlack);              // the outline of the view

    // A click within 1.5 columns of the left edge finds slot 0, which has
    // no bar: nothing is selected.
    Drag(45, 100);
    EXPECT_EQ(View()->GetSelectedBar(), -1);
}

TEST_F(KView, BodiesAreAtLeastTheMinimumHeight)
{
    Make(300, 200);
    Doc()->PutBar(0, 1, 50, 52, 48, 51);   // open and close 2 pixels apart
    Doc()->PutBar(1, 3, 50, 65, 35, 50);   // flat
    Doc()->PutBar(2, 1, 40, 65, 35, 70);   // close above high: not drawable
    CRect body, upper, lower;
    ASSERT_TRUE(View()->GetBarRects(&body, &upper, &lower, 0, FALSE));
    EXPECT_EQ(body.Height(), 3);
    ASSERT_TRUE(View()->GetBarRects(&body, &upper, &lower, 1, FALSE));
    EXPECT_EQ(body, CRect(128, 99, 148, 102));   // 3 pixels on the price 50 (y 100)
    EXPECT_EQ(upper.top, 70);                   // the shadows' true lengths, moved out by half the body
    EXPECT_EQ(lower.bottom, 129);

    EXPECT_FALSE(View()->GetBarRects(&body, &upper, &lower, 2, FALSE));
    EXPECT_TRUE(body.IsRectEmpty());
    EXPECT_FALSE(View()->SyncTracker(2, FALSE));
    // The broken bar is neither drawn nor selectable, yet kept and saved.
    int brokenX = 7 + 26 * 6;
    EXPECT_EQ(Shot().At(brokenX + 3, 110), kWhite);
    Drag(brokenX, 100);
    EXPECT_EQ(View()->GetSelectedBar(), -1);
    EXPECT_EQ(wnd->GetValidPointCount(), 3);
}

TEST_F(KView, AClickOnABarSelectsItAndShowsItsHandles)
{
    MakeThreeBars();
    EXPECT_EQ(Shot().At(102, 81), kRed);   // the rising body's top-left corner
    Drag(111, 100);
    EXPECT_EQ(View()->GetSelectedBar(), 0);
    EXPECT_EQ(Shot().At(102, 81), kWhite);  // covered by its handle
    EXPECT_FALSE(Doc()->IsModified());      // a click without a move changes nothing

    // A click above the bar in its column clears the selection.
    Drag(111, 30);
    EXPECT_EQ(View()->GetSelectedBar(), -1);
    EXPECT_EQ(Shot().At(102, 81), kRed);
}

TEST_F(KView, DraggingABarUpMovesAllItsPrices)
{
    MakeThreeBars();
    Drag(137, 100, {{137, 95}, {137, 90}});
    EXPECT_EQ(View()->GetSelectedBar(), 1);
    KData bar = Bar(1);
    EXPECT_EQ(bar.kind, 2);
    EXPECT_NEAR(bar.open, 65.263, 0.001);   // y 81 - 10
    EXPECT_NEAR(bar.close, 45.263, 0.001);
    EXPECT_NEAR(bar.high, 70.526, 0.001);
    EXPECT_NEAR(bar.low, 40.526, 0.001);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(KView, DraggingABarToAnotherColumnMovesItThere)
{
    MakeThreeBars();
    Drag(111, 100, {{137, 100}, {163, 100}});
    EXPECT_EQ(Kinds(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(View()->GetSelectedBar(), 2);
    EXPECT_EQ(Bar(2).open, 40.0);
    EXPECT_EQ(Bar(2).close, 60.0);

    // Dropped left of the first bar it goes to the front.
    Drag(163, 100, {{60, 100}});
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(View()->GetSelectedBar(), 0);
}

namespace {

// What a drag shows on the screen: after the view has handled each mouse move
// of the tracker's loop, the frame on the screen beside the view's own paint
// without the drag (through WM_PRINTCLIENT), and the tracker's state then.
class DragFrames {
public:
    struct Frame {
        Picture screen;
        Picture plain;
        CRect body;
        CRect upper;
        CRect lower;
    };

    // With barMovesOnly, only the moves of a whole-bar drag are captured.
    DragFrames(CWnd* view, CRectTrackerEx* tracker, bool barMovesOnly = true)
        : m_view(view), m_tracker(tracker), m_barMovesOnly(barMovesOnly)
    {
        s_self = this;
        m_previous = (WNDPROC)::SetWindowLongPtrA(view->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)&Proc);
    }
    ~DragFrames()
    {
        ::SetWindowLongPtrA(m_view->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)m_previous);
        s_self = nullptr;
    }

    std::vector<Frame> frames;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT result = ::CallWindowProcA(s_self->m_previous, hWnd, message, wParam, lParam);
        if (message == WM_MOUSEMOVE && s_self->m_tracker->IsDragging() &&
            (s_self->m_tracker->IsMovingBar() || !s_self->m_barMovesOnly))
            s_self->Capture();
        return result;
    }
    void Capture()
    {
        Frame frame;
        ::GdiFlush();
        frame.screen = Picture::OfScreen(m_view);
        frame.plain = Picture::OfClient(m_view);
        m_tracker->GetBarRects(&frame.body, &frame.upper, &frame.lower);
        frames.push_back(frame);
    }

    static DragFrames* s_self;
    CWnd* m_view;
    CRectTrackerEx* m_tracker;
    bool m_barMovesOnly;
    WNDPROC m_previous = nullptr;
};

DragFrames* DragFrames::s_self = nullptr;

// The pixels that an outline of the tracker's current rectangles changes on
// a canvas of the view's size: the body and each shadow that has a height.
Picture OutlineOnly(CWnd* view, const DragFrames::Frame& frame)
{
    CRect client;
    view->GetClientRect(&client);
    return Picture::OfDrawing(client.Width(), client.Height(), [&](HDC hdc) {
        CDC dc;
        dc.Attach(hdc);
        dc.PatBlt(0, 0, client.Width(), client.Height(), WHITENESS);
        const CSize border(1, 1);
        dc.DrawDragRect(&frame.body, border, nullptr, border);
        if (frame.upper.Height() > 0)
            dc.DrawDragRect(&frame.upper, border, nullptr, border);
        if (frame.lower.Height() > 0)
            dc.DrawDragRect(&frame.lower, border, nullptr, border);
        dc.Detach();
    });
}

} // namespace

// A bar dragged over a plain plot (no grid, the drop column in the plot's
// colour): every frame differs from the view's plain paint exactly where an
// outline of the bar's current place lies, and nowhere else.
TEST_F(KView, EveryDragFrameShowsTheCurrentOutlineOnly)
{
    MakeThreeBars([](CKSetting& s) {
        s.SetShowGrid(FALSE);
        s.SetDragColor(s.GetBkColor());
    });
    Drag(137, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 1);
    DragFrames drag(ViewWnd(), Doc()->GetTracker());
    Drag(137, 100, {{137, 96}, {138, 92}, {141, 88}, {150, 86}, {160, 84}});
    ASSERT_EQ(drag.frames.size(), 5u);
    for (size_t i = 0; i < drag.frames.size(); ++i) {
        const DragFrames::Frame& f = drag.frames[i];
        Picture outline = OutlineOnly(ViewWnd(), f);
        int wrong = 0, drawn = 0;
        for (int y = 0; y < f.screen.Height(); ++y) {
            for (int x = 0; x < f.screen.Width(); ++x) {
                bool onOutline = outline.At(x, y) != design_test::kWhite;
                bool differs = f.screen.At(x, y) != f.plain.At(x, y);
                drawn += onOutline;
                wrong += onOutline != differs;
            }
        }
        EXPECT_GT(drawn, 40) << "frame " << i;
        EXPECT_EQ(wrong, 0) << "frame " << i << " of the drag";
    }
}

TEST_F(KView, StretchingTheUpperShadowRaisesTheHigh)
{
    MakeThreeBars();
    Drag(111, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    // The high end's handle; the tracker starts from its lower edge (y 75).
    Drag(112, 71, {{112, 52}});
    KData bar = Bar(0);
    EXPECT_EQ(bar.kind, 1);
    EXPECT_NEAR(bar.high, 77.368, 0.001);   // y 81 - 33
    EXPECT_EQ(bar.open, 40.0);
    EXPECT_EQ(bar.close, 60.0);
}

TEST_F(KView, ArrowKeysMoveAndShiftTheSelectedBar)
{
    MakeThreeBars();
    EXPECT_FALSE(Key(VK_LEFT));   // nothing selected: nothing happens, never swallowed
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Doc()->IsModified());

    Drag(137, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 1);
    Key(VK_LEFT);
    EXPECT_EQ(Kinds(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(View()->GetSelectedBar(), 0);
    Key(VK_LEFT);   // the first bar stays
    EXPECT_EQ(Kinds(), (std::vector<int>{2, 1, 3}));
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(View()->GetSelectedBar(), 2);
    Key(VK_RIGHT);   // the last bar stays
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 3, 2}));

    Key(VK_UP);
    EXPECT_EQ(Bar(2).high, 70.0);
    EXPECT_EQ(Bar(2).open, 65.0);
    for (int i = 0; i < 10; ++i)
        Key(VK_UP);
    EXPECT_EQ(Bar(2).high, 100.0);   // stops at the top of the range
    EXPECT_EQ(Bar(2).low, 70.0);
    Key(VK_DOWN);
    EXPECT_EQ(Bar(2).high, 95.0);

    // The tracker follows: the handle of the bar's top-left corner moved.
    CRect body;
    ASSERT_TRUE(View()->GetBarRects(&body, nullptr, nullptr, 2, FALSE));
    EXPECT_EQ(Shot().At(body.left, body.top), kWhite);
}

TEST_F(KView, DeleteRemovesTheSelectedBarOnce)
{
    MakeThreeBars();
    Drag(137, 100);
    // Posted to the view: the view and its design window both see it on the
    // way up the parent chain, and it acts once.
    ViewWnd()->PostMessage(WM_KEYDOWN, VK_DELETE, 0);
    PumpMessages(5);
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(View()->GetSelectedBar(), 1);
    Key(VK_DELETE);
    EXPECT_EQ(Kinds(), (std::vector<int>{1}));
    EXPECT_EQ(View()->GetSelectedBar(), 0);
    Key(VK_DELETE);
    EXPECT_EQ(Doc()->GetBarCount(), 0);
    EXPECT_EQ(View()->GetSelectedBar(), -1);
    EXPECT_TRUE(View()->DeleteSelectedBar());
}

TEST_F(KView, ThumbnailLayoutSpreadsFewBarsOneAndAHalfColumnsApart)
{
    Make(300, 200);
    struct {
        int bars;
        int firstCentre;
        int spacing;
    } layouts[] = {
        {1, 150, 0},    // alone in the middle: 7 + 286 / 2
        {2, 137, 39},   // 1.5 columns of 26
        {3, 98, 39},
        {4, 98, 39},
        {5, 54, 47},    // evenly over the width: 286 / 6
    };
    for (const auto& layout : layouts) {
        while (Doc()->GetBarCount() > 0) {
            int index = 0;
            Doc()->DeleteBar(&index);
        }
        for (int i = 0; i < layout.bars; ++i)
            Doc()->PutBar(i, 3, 50, 65, 35, 50);
        std::vector<int> centres;
        for (int i = 0; i < layout.bars; ++i) {
            CRect body;
            ASSERT_TRUE(View()->GetBarRects(&body, nullptr, nullptr, i, TRUE));
            centres.push_back(body.left + (20 - 1) / 2);
        }
        EXPECT_EQ(centres.front(), layout.firstCentre) << layout.bars;
        for (size_t i = 1; i < centres.size(); ++i)
            EXPECT_EQ(centres[i] - centres[i - 1], layout.spacing) << layout.bars;
    }
}

TEST_F(KView, MoreBarsThanColumnsFillTheColumnsFromTheLeft)
{
    Make(300, 200);
    for (int i = 0; i < 15; ++i)
        Doc()->PutBar(i, 1, 40, 65, 35, 60);
    for (int i = 0; i < 10; ++i) {
        int slot = -1;
        ASSERT_TRUE(View()->GetBarSlot(i, &slot));
        EXPECT_EQ(slot, i);
    }
    int slot = 0;
    EXPECT_FALSE(View()->GetBarSlot(10, &slot));
    Picture p = Shot();
    EXPECT_EQ(p.At(33, 100), kRed);    // bar 0 on the first column line
    EXPECT_EQ(p.At(267, 100), kRed);   // bar 9 on the last
    EXPECT_FALSE(View()->InsertBar(1));
    EXPECT_EQ(Doc()->GetBarCount(), 15);
    Drag(33, 100);
    EXPECT_EQ(View()->GetSelectedBar(), 0);
}

TEST(KViewAlone, WithoutADesignWindowItDrawsAndDoesNothing)
{
    CKPatternDesignView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), HostWindow(), 1));
    EXPECT_EQ(view.GetColumnWidth(), 0);
    EXPECT_EQ(view.ColumnFromX(50), -1);
    EXPECT_EQ(view.YFromValue(50.0), -1);
    EXPECT_FALSE(view.InsertBar(1));
    EXPECT_FALSE(view.SyncTracker(0, FALSE));
    Picture p = Picture::OfClient(&view);
    EXPECT_TRUE(p.All(CRect(0, 0, 200, 100), kBlack));   // nothing drawn on the black canvas
    view.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Tools

TEST_F(KView, ToolsAddBarsUntilTheDesignIsFullAndDeleteTheSelectedOne)
{
    Make(300, 200);
    CPatternToolMgr tools;
    tools.CreateTools(1);
    EXPECT_EQ(tools.GetToolCount(), 0);
    tools.SetCurrentTool(1);
    tools.ApplyCurrentTool(View());
    EXPECT_EQ(Doc()->GetBarCount(), 0);

    tools.CreateTools(2);
    EXPECT_EQ(tools.GetToolCount(), 4);
    EXPECT_EQ(tools.GetCurrentTool(), 1);
    tools.SetCurrentTool(4);
    tools.ApplyCurrentTool(View());   // nothing selected: nothing deleted
    EXPECT_EQ(Doc()->GetBarCount(), 0);
    tools.SetCurrentTool(1);
    for (int i = 0; i < 11; ++i)
        tools.ApplyCurrentTool(View());
    EXPECT_EQ(Doc()->GetBarCount(), 10);
    EXPECT_EQ(View()->GetSelectedBar(), 9);

    // Each new bar follows the selected one and becomes the selection.
    View()->ClearSelection();
    int index = 0;
    Doc()->DeleteBar(&index);
    Drag(7 + 26 * 1, 100);   // bar 0, in slot 0
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    tools.SetCurrentTool(2);
    tools.ApplyCurrentTool(View());
    EXPECT_EQ(Bar(1).kind, 2);
    EXPECT_EQ(View()->GetSelectedBar(), 1);
    tools.SetCurrentTool(4);
    tools.ApplyCurrentTool(View());
    EXPECT_EQ(Doc()->GetBarCount(), 9);
    EXPECT_EQ(Bar(1).kind, 1);

    // A tool acts only on a K-line view.
    tools.SetCurrentTool(1);
    tools.ApplyCurrentTool(wnd);
    tools.ApplyCurrentTool(nullptr);
    EXPECT_EQ(Doc()->GetBarCount(), 9);
    tools.SetCurrentTool(7);
    tools.ApplyCurrentTool(View());
    EXPECT_EQ(Doc()->GetBarCount(), 9);
    tools.DeleteTools();
    EXPECT_EQ(tools.GetKind(), 0);
    EXPECT_EQ(tools.GetCurrentTool(), 0);
}

// While the whole bar is dragged, the column where it would land is filled
// in the drag colour; a handle drag shows no such column.
TEST_F(KView, TheDropColumnFollowsTheDraggedBar)
{
    const COLORREF kDrag = RGB(255, 255, 0);
    MakeThreeBars([kDrag](CKSetting& s) {
        s.SetShowGrid(FALSE);
        s.SetDragColor(kDrag);
    });
    Drag(111, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    // Columns 26 wide on the lines at x 111, 137 and 163; the plot's top at 5.
    const CRect columns[] = {CRect(98, 6, 124, 40), CRect(124, 6, 150, 40), CRect(150, 6, 176, 40)};
    {
        DragFrames drag(ViewWnd(), Doc()->GetTracker());
        Drag(111, 100, {{111, 96}, {137, 96}, {163, 96}});
        ASSERT_EQ(drag.frames.size(), 3u);
        // Over its own column, over the second bar, over the third.
        for (size_t frame = 0; frame < 3; ++frame)
            for (size_t column = 0; column < 3; ++column)
                EXPECT_EQ(drag.frames[frame].screen.All(columns[column], kDrag), frame == column)
                    << "frame " << frame << ", column " << column;
    }
    EXPECT_EQ(Kinds(), (std::vector<int>{2, 3, 1}));
    ASSERT_EQ(View()->GetSelectedBar(), 2);

    // Stretching the high end of the selected bar (now on the line at 163).
    CRect upper;
    ASSERT_TRUE(View()->GetBarRects(nullptr, &upper, nullptr, 2, FALSE));
    DragFrames stretch(ViewWnd(), Doc()->GetTracker(), false);
    Drag(upper.CenterPoint().x, upper.top, {{upper.CenterPoint().x, upper.top - 10}});
    ASSERT_EQ(stretch.frames.size(), 1u);
    EXPECT_EQ(stretch.frames[0].screen.Count(CRect(0, 0, 300, 200), kDrag), 0);
}

// The cursor over the view: the tracker's cursors over the selected bar and
// its handles, the arrow elsewhere and when no bar is selected.
TEST_F(KView, TheCursorTellsWhatAPressWouldTake)
{
    MakeThreeBars();
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR move = CRectTrackerEx::GetHitCursor(CRectTrackerEx::hitBar);
    HCURSOR handle = CRectTrackerEx::GetHitCursor(CRectTrackerEx::hitTopLeft);
    auto cursorAt = [this](int x, int y) {
        POINT p = {x, y};
        ::ClientToScreen(ViewWnd()->GetSafeHwnd(), &p);
        ::SetCursorPos(p.x, p.y);
        ::SetCursor(nullptr);
        ViewWnd()->SendMessage(WM_SETCURSOR, (WPARAM)ViewWnd()->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    EXPECT_EQ(cursorAt(111, 100), arrow) << "no bar selected";
    Drag(111, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    struct Case {
        const char* where;
        POINT at;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"the body", {111, 100}, move},
        {"the upper shadow", {111, 76}, move},
        {"the top-left corner", {102, 81}, handle},
        {"the high end", {111, 71}, handle},
        {"beside the bar", {60, 100}, arrow},
        {"another bar", {137, 100}, arrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorAt(c.at.x, c.at.y), c.cursor) << c.where;
    design_test::ParkCursor();
}

// Resizing the view moves the selected bar's handles with it.
TEST_F(KView, TheHandlesFollowANewSize)
{
    MakeThreeBars();
    Drag(111, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    wnd->MoveWindow(0, 0, 400, 260);
    PumpMessages(5);
    CRect body;
    ASSERT_TRUE(View()->GetBarRects(&body, nullptr, nullptr, 0, FALSE));
    EXPECT_EQ(CRect(Doc()->GetTracker()->GetBodyRect()), body);
    Picture p = Shot();
    EXPECT_EQ(p.At(body.left, body.top), kWhite);      // the handle on the new corner
    EXPECT_EQ(p.At(body.right, body.bottom), kWhite);
    EXPECT_EQ(p.At(body.left + 3, body.top + 8), kRed);
}

// The document sets its tracker up from the setting: the handles in the
// setting's handle colour, edges that may cross, handles hidden until a
// bar is selected.
TEST_F(KView, TheTrackerTakesTheSettingsHandleColour)
{
    const COLORREF kGreen = RGB(0, 200, 0);
    Make(300, 200, [kGreen](CKSetting& s) { s.SetHandleColor(kGreen); });
    CRectTrackerEx* tracker = Doc()->GetTracker();
    EXPECT_TRUE(tracker->GetAllowInvert());
    View()->InsertBar(1);
    View()->ClearSelection();
    View()->SyncTracker(0, FALSE);
    CRect body;
    ASSERT_TRUE(View()->GetBarRects(&body, nullptr, nullptr, 0, FALSE));
    EXPECT_EQ(Shot().Count(CRect(0, 0, 300, 200), kGreen), 0) << "no handles without a selection";
    Drag(body.CenterPoint().x, body.CenterPoint().y);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    Picture p = Shot();
    EXPECT_EQ(p.At(body.left, body.top), kGreen);
    EXPECT_EQ(p.At(body.right, body.bottom), kGreen);
}

TEST_F(KView, ClearingTheDesignDropsTheSelection)
{
    MakeThreeBars();
    Drag(111, 100);
    ASSERT_EQ(View()->GetSelectedBar(), 0);
    EXPECT_TRUE(wnd->ClearDesign());
    EXPECT_EQ(Doc()->GetBarCount(), 0);
    EXPECT_EQ(View()->GetSelectedBar(), -1);
    EXPECT_TRUE(wnd->IsModified());
    EXPECT_EQ(Shot().At(115, 110), kWhite);
}

// ---------------------------------------------------------------------------
// Line view

class LineView : public DesignWndTest<CLinePatternDesignWnd, CLineSetting> {
protected:
    CLinePatternDesignView* View() const { return DYNAMIC_DOWNCAST(CLinePatternDesignView, wnd->GetView()); }
    CLinePatternDesignDoc* Doc() const { return DYNAMIC_DOWNCAST(CLinePatternDesignDoc, wnd->GetDoc()); }
    // 20 columns on a plot 380 pixels square at (2, 2): columns 20 apart.
    void MakeDefault() { Make(384, 384); }
    void Send(UINT message, int x, int y)
    {
        ::SendMessageA(ViewWnd()->GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                       MAKELPARAM(x, y));
    }
    void Stroke(std::vector<POINT> points)
    {
        Send(WM_LBUTTONDOWN, points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i)
            Send(WM_MOUSEMOVE, points[i].x, points[i].y);
        Send(WM_LBUTTONUP, points.back().x, points.back().y);
    }
    std::vector<double> Points() const
    {
        std::vector<double> values;
        for (int i = 0; i < Doc()->GetPointCount(); ++i)
            values.push_back(Doc()->GetPoint(i));
        return values;
    }
    static double ValueAt(int y) { return (382 - y) * 100.0 / 380; }
};

TEST_F(LineView, PressesSnapToTheNearestColumn)
{
    MakeDefault();
    CRect plot;
    View()->GetPlotRect(&plot);
    EXPECT_EQ(plot, CRect(2, 2, 382, 382));
    EXPECT_EQ(View()->GetColumnWidth(), 20);
    EXPECT_EQ(View()->GetRowHeight(), 20);
    struct {
        int offset;
        int columnX;
    } snaps[] = {{0, 2}, {10, 2}, {11, 22}, {29, 22}, {30, 22}, {31, 42}, {380, 382}, {381, -1}, {-1, -1}};
    for (const auto& s : snaps)
        EXPECT_EQ(View()->ColumnFromX(plot.left + s.offset), s.columnX) << s.offset;

    Stroke({{2 + 30, 200}});
    EXPECT_NEAR(Doc()->GetPoint(1), ValueAt(200), 1e-9);
    EXPECT_EQ(Doc()->GetPoint(2), -1.0);
    EXPECT_TRUE(wnd->IsModified());
}

TEST_F(LineView, AStrokeRecordsTheLastPositionPerColumnGoingRight)
{
    MakeDefault();
    Stroke({{62, 200}, {82, 190}, {102, 180}, {122, 170}, {102, 100}, {125, 160}, {142, 150}, {162, 140}});
    std::vector<double> points = Points();
    ASSERT_EQ(points.size(), 20u);
    for (int i : {0, 1, 2, 9, 19})
        EXPECT_EQ(points[i], -1.0) << i;
    EXPECT_NEAR(points[3], ValueAt(200), 1e-9);
    EXPECT_NEAR(points[4], ValueAt(190), 1e-9);
    EXPECT_NEAR(points[5], ValueAt(180), 1e-9);   // the move back to column 5 is not recorded
    EXPECT_NEAR(points[6], ValueAt(160), 1e-9);   // the later position in column 6
    EXPECT_NEAR(points[7], ValueAt(150), 1e-9);
    EXPECT_NEAR(points[8], ValueAt(140), 1e-9);
    EXPECT_FALSE(View()->IsDrawing());
    EXPECT_EQ(::GetCapture(), nullptr);

    // A second stroke changes only its own columns.
    Stroke({{222, 300}, {242, 300}});
    EXPECT_NEAR(Doc()->GetPoint(3), ValueAt(200), 1e-9);
    EXPECT_NEAR(Doc()->GetPoint(11), ValueAt(300), 1e-9);
    EXPECT_NEAR(Doc()->GetPoint(12), ValueAt(300), 1e-9);
}

TEST_F(LineView, SkippedColumnsStayUnsetAndTheLineRunsOverThem)
{
    MakeDefault();
    Stroke({{62, 200}, {122, 140}});   // column 3, then straight to column 6
    Doc()->SetModified(FALSE);
    Picture p = Shot();
    EXPECT_EQ(Doc()->GetPoint(4), -1.0);
    EXPECT_EQ(Doc()->GetPoint(5), -1.0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(p.At(82, 180), kLine);    // columns 4 and 5 on the line between 3 and 6
    EXPECT_EQ(p.At(102, 160), kLine);
}

// Painting draws the design as it is: the points between two set ones are
// drawn on the straight line between them but stay unset.
TEST_F(LineView, PaintingJoinsTheSetPointsAndChangesNothing)
{
    MakeDefault();
    Doc()->SetPoint(2, 20.0);   // y 306
    Doc()->SetPoint(6, 60.0);   // y 154
    Picture p = Shot();
    for (int i : {0, 1, 3, 4, 5, 7, 19})
        EXPECT_EQ(Doc()->GetPoint(i), -1.0) << i;
    EXPECT_EQ(Doc()->GetPoint(2), 20.0);
    EXPECT_EQ(Doc()->GetPoint(6), 60.0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(wnd->GetValidPointCount(), 2);

    EXPECT_EQ(p.At(62, 268), kLine);    // column 3 on the line
    EXPECT_EQ(p.At(102, 192), kLine);   // column 5
    EXPECT_EQ(p.At(30, 300), kWhite);   // left of the first point
    EXPECT_EQ(p.At(150, 140), kWhite);  // right of the last
    EXPECT_TRUE(p.All(CRect(22, 2, 23, 382), kGrid));   // a column line

    // A thumbnail leaves the design as it is too.
    View()->RenderThumbnail(64);
    ::DeleteObject(View()->TakeThumbnail());
    EXPECT_EQ(Doc()->GetPoint(4), -1.0);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(LineView, OnePointIsAMarkerAndNoneLeavesTheGrid)
{
    MakeDefault();
    Picture empty = Shot();
    EXPECT_EQ(empty.Count(CRect(0, 0, 384, 384), kLine), 0);
    EXPECT_EQ(empty.At(12, 12), kWhite);

    Doc()->SetPoint(5, 50.0);   // (102, 192)
    Picture p = Shot();
    EXPECT_EQ(p.At(102, 192), kLine);
    EXPECT_EQ(p.At(98, 192), kLine);    // within the 8-pixel marker
    EXPECT_EQ(p.Count(CRect(0, 0, 384, 384), kLine), p.Count(CRect(94, 184, 110, 200), kLine));
}

TEST_F(LineView, ReleasingAfterAPressOutsideThePlotChangesNothing)
{
    MakeDefault();
    Send(WM_LBUTTONDOWN, 1, 200);
    EXPECT_FALSE(View()->IsDrawing());
    Send(WM_MOUSEMOVE, 100, 200);
    Send(WM_LBUTTONUP, 100, 200);
    EXPECT_EQ(wnd->GetValidPointCount(), 0);
    EXPECT_FALSE(wnd->IsModified());
}

TEST_F(LineView, AThumbnailIsAThinAntiAliasedLine)
{
    Make(384, 384, [](CLineSetting& s) { s.SetShowGrid(FALSE); });
    Doc()->SetPoint(0, 0.0);     // (2, 382)
    Doc()->SetPoint(19, 100.0);  // (382, 2)
    View()->RenderThumbnail(96);   // a quarter of the size
    HBITMAP thumbnail = View()->TakeThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    Picture p = Picture::OfBitmap(thumbnail);
    ::DeleteObject(thumbnail);
    EXPECT_EQ(p.Width(), 96);
    // The diagonal, one or two pixels per row.
    for (int y = 10; y < 86; ++y) {
        int inRow = 96 - p.Count(CRect(0, y, 96, y + 1), kWhite) - p.Count(CRect(0, y, 96, y + 1), kBlack);
        EXPECT_GE(inRow, 1) << y;
        EXPECT_LE(inRow, 2) << y;
    }

    // A shallower line: one or two pixels per column, and the pixel pairs
    // share the line colour in shades between it and the white below.
    Doc()->SetPoint(19, 40.0);   // (382, 230)
    View()->RenderThumbnail(96);
    thumbnail = View()->TakeThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    Picture shallow = Picture::OfBitmap(thumbnail);
    ::DeleteObject(thumbnail);
    int shaded = 0;
    for (int x = 10; x < 86; ++x) {
        CRect column(x, 0, x + 1, 96);
        int inColumn = 96 - shallow.Count(column, kWhite) - shallow.Count(column, kBlack);
        EXPECT_GE(inColumn, 1) << x;
        EXPECT_LE(inColumn, 2) << x;
        shaded += inColumn - shallow.Count(column, kLine);
    }
    EXPECT_GT(shaded, 30);
}

} // namespace
