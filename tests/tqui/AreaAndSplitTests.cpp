// The split area's layout and the left-right split window driven by the mouse.
#include <gtest/gtest.h>

#include <LRSplitWnd.h>

#include "TestSupport.h"

namespace {

// Builds a two-pane area with a border of 1, a bar of 2 and a minimum pane size of 1. The ratio is
// the left pane's share of the width that remains after the borders and the bar, so a width of 800
// at 0.4 gives 796 * 0.4 = 318.4, laid out as 318. The tests' expected numbers rest on these
// settings.
CArea MakeArea(int width, int height, double ratio)
{
    CArea a;
    a.SetBar(2);
    a.SetBorder(1);
    a.SetMinSize(1);
    a.SetRect(CRect(0, 0, width, height));
    a.Split(0, 1, &ratio);
    return a;
}

// A pane that records nothing: the split window only needs a window class.
class Pane : public CWnd {
    // The split window is given only the runtime class and makes the panes from it, which needs
    // the dynamic creation support declared here.
    DECLARE_DYNCREATE(Pane)
public:
    // Both statics outlive a test, so a test that counts panes must reset the counter first.
    static int created;
    static void* lastParam;

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        ++created;
        lastParam = cs->lpCreateParams;
        // A context of -1 makes WM_CREATE fail, which fails the creation of the window. This lets
        // a test choose which pane breaks.
        return lastParam == (void*)-1 ? -1 : 0;
    }
    // Panes are created on the heap through their runtime class, so each frees itself once its
    // window is gone. A Pane must therefore not live on the stack or as a member.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
int Pane::created = 0;
void* Pane::lastParam = nullptr;
IMPLEMENT_DYNCREATE(Pane, CWnd)
BEGIN_MESSAGE_MAP(Pane, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class SplitWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        split.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 800, 600), &parent, 2023);
    }
    void TearDown() override
    {
        // Destroying the split window also destroys its child panes, which delete themselves.
        split.DestroyWindow();
        parent.DestroyWindow();
    }
    // Without contexts an empty array is passed, and CreatePanes has to accept that as well as one
    // entry for each pane.
    BOOL MakePanes(double ratio, CPtrArray* contexts = nullptr)
    {
        CPtrArray none;
        return split.CreatePanes(MakeArea(800, 600, ratio), contexts ? *contexts : none, RUNTIME_CLASS(Pane));
    }
    // Converts the pane's screen rectangle to client coordinates of the split window, so it can be
    // compared with the layout numbers of the area.
    CRect PaneRect(int i)
    {
        CRect r;
        split.GetPane(i)->GetWindowRect(&r);
        split.ScreenToClient(&r);
        return r;
    }
    CWnd parent;
    CLRSplitWnd split;
};

} // namespace

TEST(Area, LayoutOfASplit)
{
    struct Case {
        int width;
        double ratio;
        int leftWidth;
    };
    // Inner width is width - 2 (border), less one bar of 2.
    for (Case c : {Case{1002, 0.4, 399}, Case{104, 0.5, 50}, Case{14, 0.05, 1}, Case{7, 0.5, 2}}) {
        CArea a = MakeArea(c.width, 100, c.ratio);
        ASSERT_EQ(a.GetPaneCount(), 2);
        CRect l = a.GetPaneRect(0), r = a.GetPaneRect(1), bar = a.GetBarRect(0);
        EXPECT_EQ(l.left, 1) << c.width;
        EXPECT_EQ(l.Width(), c.leftWidth) << c.width;
        EXPECT_EQ(bar.left, l.right) << c.width;
        EXPECT_EQ(bar.Width(), 2) << c.width;
        EXPECT_EQ(r.left, bar.right) << c.width;
        EXPECT_EQ(r.right, c.width - 1) << c.width;
        EXPECT_EQ(l.top, 1);
        EXPECT_EQ(l.bottom, 99);
        EXPECT_GE(r.Width(), 1) << "minimum width";
    }
}

TEST(Area, BadSplitsLeaveTheAreaAlone)
{
    CArea a;
    // Shares must lie strictly between 0 and 1 and leave something for the last pane; 0.6 + 0.5 =
    // 1.1 does not.
    const double half = 0.5, whole = 1.0, none = 0.0, two[] = {0.6, 0.5};
    // A fresh area has just pane 0, so there is no pane 1 to split.
    EXPECT_FALSE(a.Split(1, 1, &half));
    EXPECT_FALSE(a.Split(0, 0, &half));
    EXPECT_FALSE(a.Split(0, 1, &whole));
    EXPECT_FALSE(a.Split(0, 1, &none));
    EXPECT_FALSE(a.Split(0, 2, two));
    EXPECT_FALSE(a.Split(0, 1, nullptr));
    EXPECT_EQ(a.GetPaneCount(), 1);
    const double three[] = {0.2, 0.3};
    EXPECT_TRUE(a.Split(0, 2, three));
    EXPECT_EQ(a.GetPaneCount(), 3);
    // The last pane has no ratio of its own and takes what is left: 1 - 0.2 - 0.3 = 0.5.
    EXPECT_DOUBLE_EQ(a.GetShare(2), 0.5);
}

TEST(Area, BarMovesWithinTheMinimumSizes)
{
    CArea a = MakeArea(1002, 100, 0.4);
    a.SetMinSize(100);
    EXPECT_TRUE(a.MoveBar(0, 600));
    // The position is that of the bar's left edge. Pane 0 starts at 1 behind the border, so a bar
    // at 600 leaves it 599 wide.
    EXPECT_EQ(a.GetPaneRect(0).Width(), 599);
    EXPECT_TRUE(a.MoveBar(0, 5));
    EXPECT_EQ(a.GetPaneRect(0).Width(), 100);
    EXPECT_TRUE(a.MoveBar(0, 5000));
    EXPECT_EQ(a.GetPaneRect(1).Width(), 100);
    // At most half of the width for either pane.
    EXPECT_TRUE(a.MoveBar(0, 900, 50));
    // The limit of 50 percent applies to the 998 that the panes share, which gives 499.
    EXPECT_EQ(a.GetPaneRect(0).Width(), 499);
    EXPECT_FALSE(a.MoveBar(1, 10)) << "there is one bar";
    // Shares survive a resize.
    a.SetRect(CRect(0, 0, 502, 100));
    // The move left pane 0 with a share of 499 / 998 = 0.5, and the new width leaves 502 - 2 - 2 =
    // 498 to share, so 249.
    EXPECT_EQ(a.GetPaneRect(0).Width(), 249);
}

TEST_F(SplitWindow, PanesAreMadeFromTheClassWithTheirContexts)
{
    Pane::created = 0;
    int ctxA = 1, ctxB = 2;
    CPtrArray contexts;
    contexts.Add(&ctxA);
    contexts.Add(&ctxB);
    ASSERT_TRUE(MakePanes(0.4, &contexts));
    EXPECT_EQ(Pane::created, 2);
    // The panes are created in order, so the last parameter seen is the second context.
    EXPECT_EQ(Pane::lastParam, &ctxB);
    ASSERT_EQ(split.GetPaneCount(), 2);
    EXPECT_TRUE(split.GetPane(0)->IsKindOf(RUNTIME_CLASS(Pane)));
    // 796 * 0.4 = 318.4 gives a width of 318, from 1 to 319; the bar takes 319 to 321.
    EXPECT_EQ(PaneRect(0), CRect(1, 1, 319, 599));
    EXPECT_EQ(PaneRect(1).left, 321);
    EXPECT_FALSE(MakePanes(0.5)) << "once only";

    // The split window follows its own size.
    split.MoveWindow(0, 0, 402, 300);
    // The ratio is applied afresh to the new size: (402 - 2 - 2) * 0.4 = 159.2, so 159.
    EXPECT_EQ(PaneRect(0).Width(), 159);
    EXPECT_EQ(PaneRect(1).right, 401);
    int w = 0, h = 0;
    split.GetLimitSizeInfo(w, h);
    // Two borders of 1, a bar of 2 and two panes at their minimum of 1 make 6; the height is two
    // borders and one minimum.
    EXPECT_EQ(w, 2 + 2 + 2);
    EXPECT_EQ(h, 3);
}

TEST_F(SplitWindow, FailingPaneUndoesThePanes)
{
    int ok = 0;
    CPtrArray contexts;
    contexts.Add(&ok);
    // The first pane is created successfully and the second fails, so the split window has to take
    // down a pane that already exists.
    contexts.Add((void*)-1);
    EXPECT_FALSE(MakePanes(0.4, &contexts));
    EXPECT_EQ(split.GetPaneCount(), 0);
    EXPECT_EQ(::GetWindow(split.m_hWnd, GW_CHILD), nullptr);
}

TEST_F(SplitWindow, DraggingTheBarMovesThePanes)
{
    ASSERT_TRUE(MakePanes(0.5));
    CRect bar = split.GetArea().GetBarRect(0);
    // The bar is grabbed one pixel right of its left edge. The drag keeps that offset, which is
    // why the pane ends at 199 for a mouse at 200.
    CPoint grab(bar.left + 1, 300);
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    EXPECT_EQ(::GetCapture(), split.m_hWnd);
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 300));
    EXPECT_EQ(PaneRect(0).right, 199);
    // The release carries its own position and moves the bar there, even with no mouse move to 700
    // before it.
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(700, 300));
    EXPECT_EQ(PaneRect(0).right, 699);
    EXPECT_EQ(::GetCapture(), nullptr);
    // Without a drag the mouse moves nothing.
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 300));
    EXPECT_EQ(PaneRect(0).right, 699);
    // Never past the minimum width.
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 300));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2000, 300));
    EXPECT_EQ(PaneRect(1).Width(), 1);
}
