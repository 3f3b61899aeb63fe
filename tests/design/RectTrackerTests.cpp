// The bar tracker: hit tests, bar rectangles and the edit rules as tables,
// its drawing into memory DCs, its cursors, and its modal mouse loop driven
// by posted mouse and key messages on a real view window.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RectTrackerEx.h"
#include "TestSupport.h"
#include "resource.h"

using testing_support::PumpMessages;

namespace {

// Both numbers lie in the WM_USER range, so they reach handlers of this window class alone. The
// first makes the view drop the mouse capture in the middle of a drag; the second shows that the
// loop still dispatches messages that are neither mouse nor key input.
const UINT WM_TEST_RELEASE = WM_USER + 7;
const UINT WM_TEST_PLAIN = WM_USER + 8;

// Rectangles are compared as text so that a failed check prints its coordinates. The edges are
// written as they stand, without normalising, because during a drag a body may have its top below
// its bottom.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A rising bar: body 100..140 x 100..160, shadows of 20, shadow width 4.
void PlaceRise(CRectTrackerEx& t, int kind = 1)
{
    // The shadows are centred on the body at x 120, so with width 4 they cover 118..122. The upper
    // one spans y 80..100 and the lower one 160..180. Many expected values below follow from these
    // numbers.
    t.SetBarKind(kind);
    t.SetBodyRect(CRect(100, 100, 140, 160));
    t.SetUpperShadowHeight(20);
    t.SetLowerShadowHeight(20);
    t.SetShadowWidth(4);
}

// A flat bar: body 100..140 x 128..132 (as high as the shadow width).
void PlaceFlat(CRectTrackerEx& t)
{
    t.SetBarKind(3);
    // The height is 132 - 128 = 4, equal to the shadow width. The shadows end at y 108 and y 152,
    // and the middle of both sides is y 130.
    t.SetBodyRect(CRect(100, 128, 140, 132));
    t.SetUpperShadowHeight(20);
    t.SetLowerShadowHeight(20);
    t.SetShadowWidth(4);
}

// What the view sees while the tracker's loop dispatches to it.
struct Seen {
    // Written as body/upper/lower, for example "100,146,140,160/20/20". The expected entries show
    // that the tracker applies a move before it dispatches the message, so the view sees the new
    // state.
    std::vector<std::string> moveBodies;  // the tracker's body at each mouse move
    std::vector<int> dragging;
    std::vector<int> movingBar;
    std::vector<RECT> clips;
    std::vector<UINT> keys;
    int plain = 0;
};

class TrackView : public CWnd {
public:
    // Null between tests; mouse moves that arrive then are not recorded.
    CRectTrackerEx* tracker = nullptr;
    Seen seen;

protected:
    afx_msg void OnMouseMove(UINT, CPoint)
    {
        if (!tracker)
            return;
        seen.moveBodies.push_back(Str(tracker->GetBodyRect()) + "/" + std::to_string(tracker->GetUpperShadowHeight()) +
                                  "/" + std::to_string(tracker->GetLowerShadowHeight()));
        seen.dragging.push_back(tracker->IsDragging());
        seen.movingBar.push_back(tracker->IsMovingBar());
        // The clip has to be sampled while the loop runs, because it is free again by the time
        // Track returns.
        RECT clip;
        ::GetClipCursor(&clip);
        seen.clips.push_back(clip);
    }
    afx_msg void OnKeyDown(UINT key, UINT, UINT) { seen.keys.push_back(key); }
    // Runs inside the tracker's own dispatch, so the capture disappears while Track is still on
    // the stack.
    LRESULT OnRelease(WPARAM, LPARAM)
    {
        ::ReleaseCapture();
        return 0;
    }
    LRESULT OnPlain(WPARAM, LPARAM)
    {
        ++seen.plain;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrackView, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_TEST_RELEASE, OnRelease)
    ON_MESSAGE(WM_TEST_PLAIN, OnPlain)
END_MESSAGE_MAP()

// One view for the whole suite: destroying a shown top-level window under
// Wine without a window manager waits for the X server.
class TrackerLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The result of the creation is not checked here; SetUp asserts the window handle, so a
        // failed creation fails each test before its body runs.
        s_view = new TrackView;
        s_view->CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                         nullptr);
    }
    static void TearDownTestSuite()
    {
        // The window goes first, while the C++ object that receives its messages still exists.
        s_view->DestroyWindow();
        delete s_view;
        s_view = nullptr;
        PumpMessages();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test posts to a null
        // window or waits in Track for messages that cannot come.
        ASSERT_NE(view.GetSafeHwnd(), nullptr);
        ::GetClipCursor(&m_freeClip);
        // Leftover messages are drained before the record is cleared and the tracker attached. In
        // the other order a stale mouse move would count as part of the new test.
        PumpMessages();
        view.seen = Seen();
        view.tracker = &tracker;
    }
    void TearDown() override
    {
        // The queue is emptied while the tracker is still alive. The pointer must then be cleared,
        // because the tracker is a member of the fixture and dies with the test while the view
        // lives on.
        PumpMessages();
        view.tracker = nullptr;
    }
    // Coordinates travel as 16-bit halves of the LPARAM, so a negative one must survive the
    // packing: -500 becomes 0xFE0C and reads back as -500 when taken as signed. The WPARAM is 0,
    // so the moves carry no button flag.
    void Post(UINT message, int x, int y) { view.PostMessage(message, 0, MAKELPARAM((short)x, (short)y)); }
    // Call this before Track. Track blocks the thread, so whatever it should process must already
    // be queued, in the order in which it should be seen.
    void Moves(std::initializer_list<POINT> points)
    {
        for (const POINT& p : points)
            Post(WM_MOUSEMOVE, p.x, p.y);
    }
    // Presses at (x, y) after the queued messages are posted; release at the end.
    BOOL PressAndRelease(int x, int y, POINT release, BOOL allowInvert = TRUE)
    {
        // The release is posted behind any moves already queued and ends the loop. Without it
        // Track would go on waiting. The press itself is no message; its point goes to Track as
        // arguments.
        Post(WM_LBUTTONUP, release.x, release.y);
        return tracker.Track(&view, x, y, allowInvert, nullptr);
    }
    bool ClipIsFree()
    {
        // Compared with the clip saved in SetUp, not with the screen size, so a clip that was
        // already in force before the test does not matter.
        RECT clip;
        ::GetClipCursor(&clip);
        return ::EqualRect(&clip, &m_freeClip) != 0;
    }
    CRect ScreenRect(const RECT& client)
    {
        // A RECT is mapped as two points, its top left and bottom right corners. The cursor clip
        // is in screen coordinates, while the tracker's bound is in client coordinates.
        CRect r(client);
        ::MapWindowPoints(view.GetSafeHwnd(), nullptr, (LPPOINT)&r, 2);
        return r;
    }

    static TrackView* s_view;
    // Bound when the fixture object is built, which gtest does after SetUpTestSuite, so s_view
    // already points to the window.
    TrackView& view = *s_view;
    // A new tracker for each test, so kind, bound and invert setting never carry over from one
    // test to the next.
    CRectTrackerEx tracker;
    RECT m_freeClip{};
};

TrackView* TrackerLoop::s_view = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// Pure rules

TEST(RectTracker, Defaults)
{
    CRectTrackerEx t;
    EXPECT_EQ(t.GetBarKind(), 0);
    EXPECT_TRUE(t.GetAllowInvert());
    EXPECT_EQ(t.GetUpperShadowHeight(), 4);
    EXPECT_EQ(t.GetLowerShadowHeight(), 4);
    EXPECT_TRUE(t.GetBodyRect().IsRectNull());
    EXPECT_FALSE(t.IsDragging());
    EXPECT_FALSE(t.IsMovingBar());
    // Filled with ones first, so the zeros expected below prove that the getter wrote to the
    // rectangle.
    RECT bound = {1, 1, 1, 1};
    t.GetBoundRect(&bound);
    EXPECT_EQ(Str(bound), "0,0,0,0");
}

TEST(RectTracker, HitTests)
{
    // Hits 0 to 3 are the corners, clockwise from the top left; 4 and 6 are the ends of the upper
    // and lower shadow; 5 and 7 are the right and left side; 8 is the bar itself and -1 is
    // nothing. Handles are 8 pixel squares around their point, with right and bottom edges
    // excluded: the lower end at y 180 covers 176..183, so 183 hits and 184 misses.
    struct Case {
        int kind;
        int x, y;
        int hit;
    } cases[] = {
        {1, 100, 100, 0}, {1, 140, 100, 1}, {1, 140, 160, 2}, {1, 100, 160, 3},
        {1, 120, 80, 4},  {1, 120, 180, 6}, {1, 103, 103, 0},  // a handle before the body
        {1, 140, 130, -1},                                     // no side handles on a rising bar
        {1, 139, 130, 8}, {1, 120, 90, 8}, {1, 120, 175, 8},   // body and shadows
        {1, 117, 90, -1}, {1, 122, 90, -1},                    // beside the upper shadow
        {1, 120, 183, 6}, {1, 120, 184, -1}, {1, 50, 50, -1},
        {2, 100, 160, 3}, {2, 120, 80, 4},
        {0, 100, 100, 8}, {0, 120, 79, -1},                    // no handles without a kind
    };
    for (const Case& c : cases) {
        CRectTrackerEx t;
        PlaceRise(t, c.kind);
        EXPECT_EQ(t.HitTest(c.x, c.y), c.hit) << c.kind << " at " << c.x << "," << c.y;
    }
    // A flat bar has side handles in place of corners, so the corner point (100, 128) gives 7. The
    // right handle covers x 136..143, which is why 144 misses. Between the handles the body and
    // the shadows still give 8.
    struct FlatCase {
        int x, y, hit;
    } flat[] = {{140, 130, 5}, {100, 130, 7}, {100, 128, 7}, {120, 108, 4}, {120, 152, 6},
                {120, 130, 8}, {120, 120, 8}, {140, 132, 5}, {144, 130, -1}};
    for (const FlatCase& c : flat) {
        CRectTrackerEx t;
        PlaceFlat(t);
        EXPECT_EQ(t.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

TEST(RectTracker, HandleRectangles)
{
    CRectTrackerEx t;
    PlaceRise(t);
    CRect body(100, 100, 140, 160);
    // The handle reaches 4 pixels to each side of its point: 100 - 4 = 96 and 100 + 4 = 104. Body
    // and shadow heights come from the arguments, while the kind set on the tracker decides which
    // handles exist.
    EXPECT_EQ(Str(t.GetHandleRect(0, body, 20, 20)), "96,96,104,104");
    EXPECT_EQ(Str(t.GetHandleRect(2, body, 20, 20)), "136,156,144,164");
    EXPECT_EQ(Str(t.GetHandleRect(4, body, 20, 20)), "116,76,124,84");
    EXPECT_EQ(Str(t.GetHandleRect(6, body, 20, 20)), "116,176,124,184");
    // A handle that this kind does not have, or a hit that is no handle, gives an empty rectangle.
    EXPECT_EQ(Str(t.GetHandleRect(5, body, 20, 20)), "0,0,0,0");
    EXPECT_EQ(Str(t.GetHandleRect(8, body, 20, 20)), "0,0,0,0");
    PlaceFlat(t);
    // The side handle is centred on the middle of the flat body: (128 + 132) / 2 = 130, so it
    // covers 126..134.
    EXPECT_EQ(Str(t.GetHandleRect(7, CRect(100, 128, 140, 132), 20, 20)), "96,126,104,134");
    EXPECT_EQ(Str(t.GetHandleRect(0, CRect(100, 128, 140, 132), 20, 20)), "0,0,0,0");
}

TEST(RectTracker, BarRectanglesClipToTheBound)
{
    CRectTrackerEx t;
    PlaceRise(t);
    RECT body, upper, lower;
    EXPECT_EQ(t.GetBarRects(&body, &upper, &lower), 1);
    EXPECT_EQ(Str(body), "100,100,140,160");
    EXPECT_EQ(Str(upper), "118,80,122,100");
    EXPECT_EQ(Str(lower), "118,160,122,180");

    // Body and shadows are each cut to the bound: the body narrows to 110..130, the upper shadow
    // loses 80..90 and the lower one 170..180. The stored body is not what comes back here.
    RECT bound = {110, 90, 130, 170};
    t.SetBoundRect(&bound);
    t.GetBarRects(&body, &upper, &lower);
    EXPECT_EQ(Str(body), "110,100,130,160");
    EXPECT_EQ(Str(upper), "118,90,122,100");
    EXPECT_EQ(Str(lower), "118,160,122,170");
    RECT track;
    t.GetTrackRect(&track);
    EXPECT_EQ(Str(track), "110,100,130,160");
    // Null may be passed for rectangles the caller does not need, and the kind is still returned.
    EXPECT_EQ(t.GetBarRects(nullptr, nullptr, &lower), 1);

    // A shadow wholly outside the bound comes back normalised.
    RECT low = {0, 0, 400, 120};
    // The lower shadow covers 160..180 and the bound ends at 120, so what is left has no height
    // and sits on the bound's bottom edge.
    t.SetBoundRect(&low);
    t.GetBarRects(nullptr, nullptr, &lower);
    EXPECT_EQ(Str(lower), "118,120,122,120");

    // With left equal to right this bound is empty and counts as no bound, so the body is not
    // clipped.
    RECT empty = {5, 5, 5, 50};
    t.SetBoundRect(&empty);
    t.GetBarRects(&body, nullptr, nullptr);
    EXPECT_EQ(Str(body), "100,100,140,160");
    // A real bound is set first so that the zeros read back show that null removed it.
    t.SetBoundRect(&bound);
    t.SetBoundRect(nullptr);
    t.GetBoundRect(&track);
    EXPECT_EQ(Str(track), "0,0,0,0");
}

TEST(RectTracker, AdjustBarRules)
{
    // With a bound, the shadows count as part of the bar. Moving the top by -95 would give 5, but
    // a shadow of 20 must fit above it, so it stops at 20. The bottom would reach 360 and stops at
    // 300 - 20 = 280. A whole bar pushed far up and left ends at top 20, keeping its size.
    struct Case {
        int hit;
        int dx, dy;
        // With FALSE a dragged edge stops one shadow width before the other one: the top would go
        // to 180 but stays at 160 - 4 = 156. With TRUE it may cross, and AdjustBar leaves the body
        // inverted.
        BOOL allowInvert;
        bool bound;  // 0..400 x 0..300
        // AdjustBar takes the hit by reference and may change it. A side becomes the corner on the
        // same side: 5 turns into 1 going up and 2 going down, 7 into 0 or 3, and a dy of zero
        // takes the top corner. Without invert, side 5 stays as it is and nothing moves.
        int hitAfter;
        // A shadow height is limited at both ends. Pulling the upper end by -200 asks for 220 but
        // the bound leaves 100 above the body; pushing it down by 35 asks for -15 and gives 0.
        const char* state;  // body/upper/lower
    } cases[] = {
        {0, 30, 10, TRUE, false, 0, "100,110,140,160/20/20"},  // corners ignore dx
        {1, 0, 80, TRUE, false, 1, "100,180,140,160/20/20"},   // may pass the bottom
        {0, 0, 80, FALSE, false, 0, "100,156,140,160/20/20"},  // stops a shadow width above
        {2, 0, -80, FALSE, false, 2, "100,100,140,104/20/20"},
        {3, 0, -80, TRUE, false, 3, "100,100,140,80/20/20"},
        {0, 0, -95, TRUE, true, 0, "100,20,140,160/20/20"},    // the upper shadow stays inside
        {3, 0, 200, TRUE, true, 3, "100,100,140,280/20/20"},   // the lower shadow stays inside
        {4, 0, -30, TRUE, false, 4, "100,100,140,160/50/20"},
        {4, 0, -200, TRUE, true, 4, "100,100,140,160/100/20"},
        {4, 0, 35, TRUE, false, 4, "100,100,140,160/0/20"},    // never negative
        {6, 0, 15, TRUE, false, 6, "100,100,140,160/20/35"},
        {6, 0, 300, TRUE, true, 6, "100,100,140,160/20/140"},
        {6, 0, -50, TRUE, false, 6, "100,100,140,160/20/0"},
        {8, 10, -5, TRUE, false, 8, "110,95,150,155/20/20"},
        {8, -500, -500, TRUE, false, 8, "-400,-400,-360,-340/20/20"},
        {8, -500, -500, TRUE, true, 8, "0,20,40,80/20/20"},
        {8, 500, 500, TRUE, true, 8, "360,220,400,280/20/20"},
        {9, 10, 10, TRUE, false, 9, "100,100,140,160/20/20"},
        {-1, 10, 10, TRUE, false, -1, "100,100,140,160/20/20"},
        // The sides of a flat bar open it and go on as a corner.
        {5, 0, -10, TRUE, false, 1, "100,90,140,160/20/20"},
        {5, 0, 10, TRUE, false, 2, "100,100,140,170/20/20"},
        {7, 0, 0, TRUE, false, 0, "100,100,140,160/20/20"},
        {7, 3, 10, TRUE, false, 3, "100,100,140,170/20/20"},
        {5, 0, -10, FALSE, false, 5, "100,100,140,160/20/20"},
        {7, 0, -200, TRUE, true, 0, "100,20,140,160/20/20"},
    };
    for (const Case& c : cases) {
        CRectTrackerEx t;
        PlaceRise(t);
        t.SetAllowInvert(c.allowInvert);
        RECT bound = {0, 0, 400, 300};
        if (c.bound)
            t.SetBoundRect(&bound);
        // A copy, because the call may overwrite it and the messages below still name the original
        // hit.
        int hit = c.hit;
        t.AdjustBar(hit, c.dx, c.dy);
        EXPECT_EQ(hit, c.hitAfter) << c.hit << " " << c.dx << "," << c.dy;
        EXPECT_EQ(Str(t.GetBodyRect()) + "/" + std::to_string(t.GetUpperShadowHeight()) + "/" +
                      std::to_string(t.GetLowerShadowHeight()),
                  c.state)
            << c.hit << " " << c.dx << "," << c.dy;
    }
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// White is the background, so any pixel that is not white counts as drawn.
class MemoryCanvas {
public:
    MemoryCanvas(int w, int h) : m_w(w), m_h(h)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc.Attach(::CreateCompatibleDC(screen));
        // Made from the screen DC on purpose. A new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with that would have no colours to check.
        m_bitmap = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        // The previous bitmap is kept so the destructor can select it again; GDI does not delete a
        // bitmap that is still selected into a DC.
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::PatBlt(m_dc, 0, 0, w, h, WHITENESS);
    }
    // The order matters: deselect the bitmap, delete it, then delete the DC. Detach takes the
    // handle out of the CDC first, so its destructor does not delete the same DC again.
    ~MemoryCanvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* DC() { return &m_dc; }
    // A COLORREF holds red in the low byte, so RGB(255, 0, 0) reads as 0x0000FF. For a point
    // outside the bitmap GetPixel returns CLR_INVALID, which the mask turns into white, that is,
    // unchanged.
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc.GetSafeHdc(), x, y) & 0xFFFFFF; }
    // Right and bottom are excluded, as in GDI, so CRect(100, 100, 140, 101) is a single row of 40
    // pixels.
    int ChangedIn(const RECT& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) != 0xFFFFFF;
        return n;
    }
    int Changed() const { return ChangedIn(CRect(0, 0, m_w, m_h)); }

private:
    int m_w, m_h;
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

} // namespace

TEST(RectTrackerDraw, HandlesOfThePlacedBar)
{
    CRectTrackerEx t;
    PlaceRise(t);
    t.SetHandleColor(RGB(255, 0, 0));
    MemoryCanvas canvas(300, 300);
    EXPECT_FALSE(t.Draw(nullptr));
    ASSERT_TRUE(t.Draw(canvas.DC()));
    EXPECT_EQ(canvas.Changed(), 0);  // handles hidden

    t.SetShowHandles(TRUE);
    // The current body moves, the handles stay where the bar was placed.
    int hit = 8;
    // The body is now 150..190 x 150..210, yet the handles are expected around the points set by
    // PlaceRise.
    t.AdjustBar(hit, 50, 50);
    ::SetViewportOrgEx(canvas.DC()->GetSafeHdc(), 10, 10, nullptr);
    // The origin is shifted to show that Draw works in unshifted coordinates and puts the caller's
    // origin back: the handles appear at the plain points and the origin is still 10 afterwards.
    ASSERT_TRUE(t.Draw(canvas.DC()));
    POINT origin;
    ::GetViewportOrgEx(canvas.DC()->GetSafeHdc(), &origin);
    EXPECT_EQ(origin.x, 10);
    ::SetViewportOrgEx(canvas.DC()->GetSafeHdc(), 0, 0, nullptr);
    for (POINT p : {POINT{100, 100}, POINT{140, 100}, POINT{140, 160}, POINT{100, 160}, POINT{120, 80}, POINT{120, 180}})
        EXPECT_EQ(canvas.At(p.x, p.y), 0x0000FFu) << p.x << "," << p.y;
    // The middle of the right side stays white on a rising bar, and so does (150, 150), the corner
    // of the moved body.
    EXPECT_EQ(canvas.At(140, 130), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(150, 150), 0xFFFFFFu);
    EXPECT_EQ(canvas.ChangedIn(CRect(0, 0, 300, 70)), 0);

    MemoryCanvas flat(300, 300);
    // Placing the bar again moves the handles along with it; now the sides are marked and the old
    // corner at (140, 100) is not.
    PlaceFlat(t);
    t.Draw(flat.DC());
    EXPECT_EQ(flat.At(140, 130), 0x0000FFu);
    EXPECT_EQ(flat.At(100, 130), 0x0000FFu);
    EXPECT_EQ(flat.At(140, 100), 0xFFFFFFu);
}

TEST(RectTrackerDraw, DragOutlineIsAnXorFrame)
{
    CRectTrackerEx t;
    PlaceRise(t);
    MemoryCanvas canvas(300, 300);
    EXPECT_FALSE(t.DrawDragOutline(nullptr));
    ASSERT_TRUE(t.DrawDragOutline(canvas.DC()));
    // A halftone frame: every other pixel of the body's edges, the inside untouched.
    int top = canvas.ChangedIn(CRect(100, 100, 140, 101));
    // The top edge is 40 pixels wide and the halftone sets half of them, about 20. One pixel of
    // slack either way leaves the pattern's phase open.
    EXPECT_GE(top, 19);
    EXPECT_LE(top, 21);
    EXPECT_GT(canvas.ChangedIn(CRect(100, 100, 101, 160)), 0);
    EXPECT_EQ(canvas.ChangedIn(CRect(101, 101, 139, 159)), 0);
    // The shadows get frames of their own.
    EXPECT_GT(canvas.ChangedIn(CRect(118, 80, 122, 81)), 0);
    EXPECT_GT(canvas.ChangedIn(CRect(118, 179, 122, 180)), 0);
    EXPECT_EQ(canvas.ChangedIn(CRect(0, 0, 300, 80)), 0);
    // Drawn again, the same frame disappears.
    t.DrawDragOutline(canvas.DC());
    // Drawing twice must restore the picture exactly, since XOR with the same pattern undoes
    // itself. This holds only if both calls use the same geometry.
    EXPECT_EQ(canvas.Changed(), 0);
}

TEST(RectTrackerDraw, DragRectErasesTheLastFrame)
{
    MemoryCanvas canvas(200, 200);
    CRect first(10, 10, 60, 60);
    CRect second(20, 20, 70, 70);
    canvas.DC()->DrawDragRect(&first, CSize(1, 1), nullptr, CSize(1, 1));
    EXPECT_GT(canvas.ChangedIn(CRect(10, 10, 60, 11)), 0);
    // Given the last rectangle, the call removes the old frame and draws the new one in one step.
    canvas.DC()->DrawDragRect(&second, CSize(1, 1), &first, CSize(1, 1));
    EXPECT_EQ(canvas.ChangedIn(CRect(10, 10, 60, 11)), 0);
    EXPECT_GT(canvas.ChangedIn(CRect(20, 20, 70, 21)), 0);
    // With no last rectangle the call just XORs this frame, which here takes the second one off
    // again.
    canvas.DC()->DrawDragRect(&second, CSize(1, 1), nullptr, CSize(1, 1));
    EXPECT_EQ(canvas.Changed(), 0);
}

// ---------------------------------------------------------------------------
// Cursors

TEST_F(TrackerLoop, CursorsFromTheResourceLibrary)
{
    // LoadCursor returns a shared handle, so loading the same resource again gives an equal value
    // and handles can be compared directly.
    HCURSOR handle = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TRACK_HANDLE));
    HCURSOR bar = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TRACK_MOVE));
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(handle, bar);
    for (int hit = 0; hit < 8; ++hit)
        EXPECT_EQ(CRectTrackerEx::GetHitCursor(hit), handle) << hit;
    EXPECT_EQ(CRectTrackerEx::GetHitCursor(8), bar);
    EXPECT_EQ(CRectTrackerEx::GetHitCursor(9), nullptr);

    PlaceRise(tracker);
    POINT p = {120, 130};
    ::ClientToScreen(view.GetSafeHwnd(), &p);
    // SetCursor gets no point, so the real pointer has to be moved over the bar. The current
    // cursor is then cleared so that a later GetCursor shows what the tracker set.
    ASSERT_TRUE(::SetCursorPos(p.x, p.y));
    ::SetCursor(nullptr);
    // Outside the client area the tracker declines, even though the pointer is over the bar.
    EXPECT_FALSE(tracker.SetCursor(&view, HTCAPTION));
    EXPECT_TRUE(tracker.SetCursor(&view, HTCLIENT));
    EXPECT_EQ(::GetCursor(), bar);
    p = {100, 100};
    ::ClientToScreen(view.GetSafeHwnd(), &p);
    ::SetCursorPos(p.x, p.y);
    EXPECT_TRUE(tracker.SetCursor(&view, HTCLIENT));
    EXPECT_EQ(::GetCursor(), handle);
    p = {20, 20};
    ::ClientToScreen(view.GetSafeHwnd(), &p);
    ::SetCursorPos(p.x, p.y);
    EXPECT_FALSE(tracker.SetCursor(&view, HTCLIENT));
    EXPECT_FALSE(tracker.SetCursor(nullptr, HTCLIENT));
}

namespace {

// Set just for the child process; it tells the test below whether it runs there or in an ordinary
// run.
const char kFreshProcessVariable[] = "DESIGN_TESTS_FRESH_TRACKER_CURSORS";

} // namespace

// The cursor table is filled by the first tracker of the process, which may
// be built on a thumbnail worker while the UI thread builds one too. Run in a
// fresh copy of this program (below): twelve threads build their first
// trackers at the same moment.
TEST(TrackerCursorsInAFreshProcess, FirstTrackersOnManyThreadsShareOneTable)
{
    char flag[8] = "";
    // GetEnvironmentVariable returns 0 when the variable is missing. In an ordinary run earlier
    // tests may have built a tracker already, so the test would prove nothing and is skipped.
    if (!::GetEnvironmentVariableA(kFreshProcessVariable, flag, sizeof(flag)))
        GTEST_SKIP() << "runs in the fresh process that TrackerCursors.FilledOnceWhenManyThreadsStartAtOnce starts";
    const int threadCount = 12;
    // A simple start gate: each thread counts itself down and spins until the count is 0, so the
    // constructors begin as close together as possible.
    std::atomic<int> waiting{threadCount};
    // All rows are allocated before the threads start and each thread writes to its own row, so no
    // lock is needed.
    std::vector<std::vector<HCURSOR>> seen(threadCount, std::vector<HCURSOR>(9));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index is captured by value because the loop changes it while the threads run; the
        // rest is shared by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t] {
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // The tracker must come before the cursor reads, because building it is what fills the
            // table.
            CRectTrackerEx tracker;
            for (int hit = 0; hit < 9; ++hit)
                seen[t][hit] = CRectTrackerEx::GetHitCursor(hit);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The shared cursors of the resource library, as one load gives them.
    HCURSOR handle = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TRACK_HANDLE));
    HCURSOR bar = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_TRACK_MOVE));
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(bar, nullptr);
    for (int t = 0; t < threadCount; ++t)
        for (int hit = 0; hit < 9; ++hit)
            EXPECT_EQ(seen[t][hit], hit == 8 ? bar : handle) << "thread " << t << ", hit " << hit;
}

TEST(TrackerCursors, FilledOnceWhenManyThreadsStartAtOnce)
{
    char program[MAX_PATH] = "";
    ASSERT_TRUE(::GetModuleFileNameA(nullptr, program, sizeof(program)));
    // The path is quoted because it may contain spaces. The filter limits the child to the single
    // suite that needs a fresh process, so it does not start this test again.
    std::string command = std::string("\"") + program +
                          "\" --gtest_color=no --gtest_filter=TrackerCursorsInAFreshProcess.*";
    // The child inherits this environment because CreateProcess gets no block of its own. The
    // variable is removed right after the call, before the result is asserted, so a failed start
    // does not leave it set.
    ASSERT_TRUE(::SetEnvironmentVariableA(kFreshProcessVariable, "1"));
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    BOOL started = ::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                    &process);
    ::SetEnvironmentVariableA(kFreshProcessVariable, nullptr);
    ASSERT_TRUE(started);
    // Waits up to two minutes. A timeout is a non-fatal failure, so the handles are still closed
    // below.
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
    // Starts as a failure, so an exit code that could not be read does not pass. A child still
    // running reports STILL_ACTIVE, which is not 0 either.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u) << "the fresh process failed; its output is above";
}

// ---------------------------------------------------------------------------
// The modal loop

TEST_F(TrackerLoop, ClickWithoutMovingChangesNothing)
{
    PlaceRise(tracker);
    EXPECT_FALSE(PressAndRelease(120, 130, {120, 130}));
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,100,140,160");
    // On a handle the press starts at the handle's edge; releasing where the
    // button went down still moved nothing.
    EXPECT_FALSE(PressAndRelease(100, 100, {100, 100}));
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,100,140,160");
    EXPECT_EQ(tracker.GetBarKind(), 1);
    EXPECT_TRUE(view.seen.moveBodies.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
    // Nor does a release away from a flat bar's side without a move between.
    PlaceFlat(tracker);
    // The side handle acts on moves. The release point alone, 10 pixels higher, opens nothing.
    EXPECT_FALSE(PressAndRelease(140, 130, {140, 120}));
    EXPECT_EQ(tracker.GetBarKind(), 3);
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,128,140,132");
    // A press beside the bar does not track.
    EXPECT_FALSE(tracker.Track(&view, 20, 20, TRUE, nullptr));
    PumpMessages();
}

TEST_F(TrackerLoop, TopBelowBottomTurnsARisingBarOverOnlyWithInvert)
{
    PlaceRise(tracker);
    // The press on handle 0 starts at (100, 104).
    Moves({{100, 150}, {100, 184}});
    EXPECT_TRUE(PressAndRelease(100, 100, {100, 184}));
    EXPECT_EQ(tracker.GetBarKind(), 2);
    // The top went from 100 to 146 and then 180, past the bottom at 160. When the loop ends the
    // body is normalised to 160..180 and the kind changes from 1 to 2.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,160,140,180");
    ASSERT_EQ(view.seen.moveBodies.size(), 2u);
    EXPECT_EQ(view.seen.moveBodies[0], "100,146,140,160/20/20");
    EXPECT_EQ(view.seen.moveBodies[1], "100,180,140,160/20/20");

    PlaceRise(tracker);
    Moves({{100, 184}});
    // The same move would take the top to 180 again, but without invert it stops at 160 - 4 = 156
    // and the kind stays. Track also stores the flag in the tracker, as the next line checks.
    EXPECT_TRUE(PressAndRelease(100, 100, {100, 184}, FALSE));
    EXPECT_FALSE(tracker.GetAllowInvert());
    EXPECT_EQ(tracker.GetBarKind(), 1);
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,156,140,160");
}

TEST_F(TrackerLoop, ShrinkingToTheShadowWidthMakesTheBarFlat)
{
    PlaceRise(tracker);
    // Handle 2 starts at (140, 156); the bottom goes to 102.
    Moves({{140, 98}});
    EXPECT_TRUE(PressAndRelease(140, 160, {140, 98}));
    EXPECT_EQ(tracker.GetBarKind(), 3);
    // The move is 98 - 156 = -58, so the bottom goes from 160 to 102. A height of 2 is below the
    // shadow width, so the bar becomes kind 3 and its body is made 4 high.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,100,140,104");
}

// A bar whose body is only the shadow width high keeps the kind its open and
// close give it when a corner stretches it; it turns over only when the
// stretched edge passes the other one.
TEST_F(TrackerLoop, ANearlyFlatBarStretchedByACornerKeepsItsKind)
{
    struct Case {
        const char* what;
        int kind;
        POINT press;    // on a corner handle of the body 100..140 x 128..132
        POINT release;  // the move goes there too
        int kindAfter;
        // First row: the drag starts at y 128 and goes to 150, so the bottom moves by 22 to 154.
        // Last row: from 128 to 110 is -18, which puts the bottom at 114, above the top at 128;
        // the body becomes 114..128 and the kind turns from 2 to 1.
        const char* body;
    };
    // A press on a top handle starts at its bottom edge (y 132), on a bottom
    // handle at its top edge (y 128).
    const Case cases[] = {
        {"falling, bottom corner down", 2, {140, 132}, {140, 150}, 2, "100,128,140,154"},
        {"falling, top corner up", 2, {100, 128}, {100, 110}, 2, "100,106,140,132"},
        {"rising, bottom corner down", 1, {100, 132}, {100, 150}, 1, "100,128,140,154"},
        {"rising, top corner up", 1, {140, 128}, {140, 110}, 1, "100,106,140,132"},
        {"falling, bottom corner over the top", 2, {140, 132}, {140, 110}, 1, "100,114,140,128"},
    };
    for (const Case& c : cases) {
        tracker.SetBarKind(c.kind);
        tracker.SetBodyRect(CRect(100, 128, 140, 132));
        tracker.SetUpperShadowHeight(20);
        tracker.SetLowerShadowHeight(20);
        tracker.SetShadowWidth(4);
        Moves({c.release});
        EXPECT_TRUE(PressAndRelease(c.press.x, c.press.y, c.release)) << c.what;
        EXPECT_EQ(tracker.GetBarKind(), c.kindAfter) << c.what;
        EXPECT_EQ(Str(tracker.GetBodyRect()), c.body) << c.what;
        PumpMessages();
    }
}

TEST_F(TrackerLoop, FlatBarSideGoesOnAsTheCorner)
{
    PlaceFlat(tracker);
    Moves({{140, 110}, {140, 100}});
    EXPECT_TRUE(PressAndRelease(140, 130, {140, 100}));
    EXPECT_EQ(tracker.GetBarKind(), 1);
    // A side drag starts at the press, y 130. The first move of -20 opens the bar upwards and the
    // hit becomes corner 1; the next -10 goes on from there, so the top ends at 128 - 30 = 98.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,98,140,132");

    PlaceFlat(tracker);
    Moves({{100, 150}});
    EXPECT_TRUE(PressAndRelease(100, 130, {100, 150}));
    EXPECT_EQ(tracker.GetBarKind(), 1);
    // The left side dragged down by 20 moves the bottom to 152. Left side down and right side up
    // both end as kind 1.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,128,140,152");
}

TEST_F(TrackerLoop, HighEndBelowTheBodyTopGivesNoUpperShadow)
{
    PlaceRise(tracker);
    // Handle 4 starts at (120, 84); once the shadow is 0 further moves change
    // nothing and are not dispatched.
    Moves({{120, 94}, {120, 134}, {120, 150}});
    EXPECT_TRUE(PressAndRelease(120, 80, {120, 150}));
    EXPECT_EQ(tracker.GetUpperShadowHeight(), 0);
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,100,140,160");
    // Three moves were posted but two are seen: +10 leaves a shadow of 10, +40 more stops at 0,
    // and the third has no effect.
    ASSERT_EQ(view.seen.moveBodies.size(), 2u);
    EXPECT_EQ(view.seen.moveBodies[0], "100,100,140,160/10/20");
    EXPECT_EQ(view.seen.moveBodies[1], "100,100,140,160/0/20");
}

TEST_F(TrackerLoop, BoundKeepsTheBarAndTheCursorInside)
{
    PlaceRise(tracker);
    RECT bound = {10, 10, 390, 290};
    tracker.SetBoundRect(&bound);
    Moves({{120, 100}, {-500, -500}});
    EXPECT_TRUE(PressAndRelease(120, 130, {-500, -500}));
    // A posted move carries its own coordinates, so the cursor clip does not limit it and the
    // tracker has to. Left stops at 10, and top at 10 + 20 = 30 to leave room for the upper
    // shadow.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "10,30,50,90");
    ASSERT_EQ(view.seen.clips.size(), 2u);
    EXPECT_EQ(Str(view.seen.clips[0]), Str(ScreenRect(bound)));
    EXPECT_TRUE(ClipIsFree());
    // While the loop dispatched the moves it reported a whole-bar drag.
    EXPECT_EQ(view.seen.dragging, (std::vector<int>{1, 1}));
    EXPECT_EQ(view.seen.movingBar, (std::vector<int>{1, 1}));
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_FALSE(tracker.IsMovingBar());
}

TEST_F(TrackerLoop, WithoutABoundNothingIsLimited)
{
    PlaceRise(tracker);
    Moves({{-500, -500}});
    EXPECT_TRUE(PressAndRelease(120, 130, {-500, -500}));
    // From (120, 130) to (-500, -500) is a move of -620 and -630, applied in full: 100 - 620 =
    // -520 and 100 - 630 = -530.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "-520,-530,-480,-470");
    ASSERT_EQ(view.seen.clips.size(), 1u);
    EXPECT_EQ(Str(view.seen.clips[0]), Str(m_freeClip));
}

TEST_F(TrackerLoop, HandleDragIsNotABarMove)
{
    PlaceRise(tracker);
    Moves({{100, 120}});
    EXPECT_TRUE(PressAndRelease(100, 100, {100, 120}));
    EXPECT_EQ(view.seen.dragging, (std::vector<int>{1}));
    // Dragging is reported for any hit, while IsMovingBar stays 0 because the drag is on a corner
    // and not on the bar as a whole.
    EXPECT_EQ(view.seen.movingBar, (std::vector<int>{0}));
}

TEST_F(TrackerLoop, EscapeReachesTheViewOtherKeysDoNot)
{
    PlaceRise(tracker);
    view.PostMessage(WM_KEYDOWN, 'A', 0);
    view.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    view.PostMessage(WM_KEYDOWN, VK_DELETE, 0);
    view.PostMessage(WM_TEST_PLAIN);
    Moves({{130, 140}});
    EXPECT_TRUE(PressAndRelease(120, 130, {130, 140}));
    // All three keys come before the move in the queue. Escape is passed on to the view but does
    // not end the loop itself, so the bar still moves by (10, 10).
    EXPECT_EQ(view.seen.keys, (std::vector<UINT>{VK_ESCAPE}));
    EXPECT_EQ(view.seen.plain, 1);
    EXPECT_EQ(Str(tracker.GetBodyRect()), "110,110,150,170");
}

TEST_F(TrackerLoop, LosingTheCaptureEndsTheLoop)
{
    PlaceRise(tracker);
    RECT bound = {0, 0, 400, 300};
    tracker.SetBoundRect(&bound);
    Moves({{120, 120}});
    // Queued between two moves: the loop handles the first, loses the capture, and must leave
    // without taking the second. No button release is posted at all.
    view.PostMessage(WM_TEST_RELEASE);
    Moves({{120, 50}});
    EXPECT_TRUE(tracker.Track(&view, 120, 130, TRUE, nullptr));
    // The first move of -10 is kept and Track returns TRUE, so losing the capture does not roll
    // the bar back.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,90,140,150");
    EXPECT_EQ(view.seen.moveBodies.size(), 1u);
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_TRUE(ClipIsFree());
    // The move left in the queue reaches the view, not the tracker.
    PumpMessages();
    // Had the tracker still taken the second move, to y 50, the body would now be at 20..80.
    EXPECT_EQ(Str(tracker.GetBodyRect()), "100,90,140,150");
}

TEST_F(TrackerLoop, NoTrackWhileAnotherWindowHasTheCapture)
{
    PlaceRise(tracker);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    other.SetCapture();
    EXPECT_FALSE(tracker.Track(&view, 120, 130, TRUE, nullptr));
    // Refusing must leave the capture with its owner, so the other window still has it.
    EXPECT_EQ(::GetCapture(), other.GetSafeHwnd());
    ::ReleaseCapture();
    other.DestroyWindow();
    // Without a window there is nothing to track in, and the call returns FALSE.
    EXPECT_FALSE(tracker.TrackHandle(8, nullptr, 120, 130, nullptr));
}

TEST_F(TrackerLoop, TrackingWithAClipWindow)
{
    PlaceRise(tracker);
    Moves({{125, 130}});
    Post(WM_LBUTTONUP, 125, 130);
    // The view serves as its own clip window here; the bar still moves by the full 5 pixels.
    EXPECT_TRUE(tracker.Track(&view, 120, 130, TRUE, &view));
    EXPECT_EQ(Str(tracker.GetBodyRect()), "105,100,145,160");
}
