// The host UI library's controls: the flat scroll bar in the colours of a
// host colour set, the icon button with its scaled image.
#include <gtest/gtest.h>

#include <FlatScrollbar.h>
#include <HostBridge.h>
#include <TQIconButton.h>

#include "TestSupport.h"

#include <vector>

namespace {

const COLORREF kTrackSet1 = RGB(10, 200, 30);
const COLORREF kTrackSet2 = RGB(200, 20, 120);

// A parent that records the scroll and command messages of its children and
// passes drawing on to them, as every window of the framework does.
class Parent : public CWnd {
public:
    struct Entry {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    Parent() { CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr); }
    ~Parent() override { DestroyWindow(); }
    std::vector<Entry> entries;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_COMMAND)
            entries.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A canvas of a window's client size with what it paints there.
struct Printed {
    explicit Printed(CWnd& wnd)
    {
        CRect r;
        wnd.GetClientRect(&r);
        width = r.Width();
        height = r.Height();
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bitmap);
        HBRUSH b = ::CreateSolidBrush(RGB(1, 2, 3));
        ::FillRect(dc, &r, b);
        ::DeleteObject(b);
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT | PRF_ERASEBKGND);
    }
    ~Printed()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    int Count(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += ::GetPixel(dc, x, y) == c;
        return n;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    int width, height;
};

// Pixels of a colour that a shown window has painted on the screen (the scroll
// bar control paints only there).
int OnScreen(CWnd& wnd, COLORREF c)
{
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    CRect r;
    wnd.GetClientRect(&r);
    HDC dc = ::GetDC(wnd.GetSafeHwnd());
    int n = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            n += ::GetPixel(dc, x, y) == c;
    ::ReleaseDC(wnd.GetSafeHwnd(), dc);
    return n;
}

} // namespace

// The host's colour sets as this test program plays them: set 1 and set 2
// give the track colour different values; other sets are unknown.
HOST_BRIDGE_EXPORT int __cdecl HostGetColor(int index, int setId, COLORREF* out)
{
    if (index != CFlatScrollbar::TRACK_COLOR_INDEX || (setId != 1 && setId != 2))
        return 0;
    *out = setId == 1 ? kTrackSet1 : kTrackSet2;
    return 1;
}

TEST(FlatScrollbar, ScrollInfoGoesInAndComesBack)
{
    Parent parent;
    CFlatScrollbar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 16), &parent, 2104, 1));
    EXPECT_EQ(bar.GetDlgCtrlID(), 2104);
    SCROLLINFO si = {}; // the bar fills in the record's size
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 50;
    ASSERT_TRUE(bar.SetScrollInfo(&si));
    SCROLLINFO got = {};
    ASSERT_TRUE(bar.GetScrollInfo(&got));
    EXPECT_EQ(got.nMin, 0);
    EXPECT_EQ(got.nMax, 99);
    EXPECT_EQ(got.nPage, 10u);
    EXPECT_EQ(got.nPos, 50);
    SCROLLBARINFO sbi = {sizeof(sbi)};
    ::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &sbi);
    EXPECT_FALSE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);

    // A page as large as the range needs no scrolling: the bar is disabled.
    si.nPage = 100;
    si.nPos = 0;
    bar.SetScrollInfo(&si);
    ::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &sbi);
    EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);

    CFlatScrollbar none;
    EXPECT_FALSE(none.SetScrollInfo(&si));
    EXPECT_FALSE(bar.SetScrollInfo(nullptr));
}

TEST(FlatScrollbar, TheTrackTakesTheColourOfTheHostColourSet)
{
    Parent parent;
    CFlatScrollbar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 16), &parent, 5, 1));
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetTrackColor(), kTrackSet1);
    EXPECT_GT(OnScreen(bar, kTrackSet1), 300);

    bar.ColorSetChange(2);
    EXPECT_EQ(bar.GetColorSetId(), 2);
    EXPECT_EQ(OnScreen(bar, kTrackSet1), 0);
    EXPECT_GT(OnScreen(bar, kTrackSet2), 300);

    // A set the host does not know, and no set at all, paint in the system's colours.
    for (int set : {7, 0}) {
        bar.ColorSetChange(set);
        EXPECT_EQ(bar.GetTrackColor(), CLR_INVALID);
        EXPECT_EQ(OnScreen(bar, kTrackSet2), 0);
    }
}

TEST(FlatScrollbar, TheWheelAndTheKeysScrollByLines)
{
    Parent parent;
    CFlatScrollbar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 16), &parent, 5));
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50};
    bar.SetScrollInfo(&si);
    auto codes = [&]() {
        std::vector<UINT> c;
        for (const auto& e : parent.entries) {
            EXPECT_EQ(e.msg, (UINT)WM_HSCROLL);
            EXPECT_EQ((HWND)e.lParam, bar.GetSafeHwnd());
            if (LOWORD(e.wParam) != SB_ENDSCROLL)
                c.push_back(LOWORD(e.wParam));
        }
        parent.entries.clear();
        return c;
    };
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_LINERIGHT, SB_LINERIGHT}));
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_LINELEFT}));
    // Half notches add up.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_TRUE(codes().empty());
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_LINELEFT}));
    bar.SendMessage(WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_LINERIGHT}));

    bar.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    bar.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_LINELEFT, SB_PAGERIGHT}));

    CFlatScrollbar vertical;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(300, 0, 316, 200), &parent, 6));
    vertical.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    ASSERT_EQ(parent.entries.size(), 1u);
    EXPECT_EQ(parent.entries[0].msg, (UINT)WM_VSCROLL);
    EXPECT_EQ(LOWORD(parent.entries[0].wParam), (UINT)SB_LINEDOWN);
}

namespace {

const COLORREF kKey = RGB(192, 192, 192);

// A strip of three 4 by 4 cells: red, green (with its corner pixel in the
// transparent colour), blue.
HBITMAP Strip()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 12, 4);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, strip);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ::SetPixel(dc, cell * 4 + x, y, colours[cell]);
    ::SetPixel(dc, 4, 0, kKey);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return strip;
}

} // namespace

TEST(IconButton, DrawsItsCellScaledWithoutTheTransparentColour)
{
    Parent parent;
    CTQIconButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 20, 20), &parent, 2105));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW);
    HBITMAP strip = Strip();
    ASSERT_TRUE(button.SetBitmap(strip, 4, 4, 1, kKey));
    EXPECT_EQ(button.GetImageSize(), CSize(4, 4));
    ASSERT_TRUE(button.SetBitmap2(8, 8));
    EXPECT_EQ(button.GetImageSize(), CSize(8, 8));
    {
        Printed p(button);
        EXPECT_EQ(p.Count(RGB(0, 255, 0)), 64 - 4); // the key pixel became 2 by 2
        EXPECT_EQ(p.Count(kKey), 0);
        EXPECT_EQ(p.Count(RGB(255, 0, 0)) + p.Count(RGB(0, 0, 255)), 0);
    }
    // Cells that the strip does not hold.
    for (int index : {3, -1}) {
        EXPECT_FALSE(button.SetBitmap(strip, 4, 4, index, kKey));
        EXPECT_FALSE(button.HasImage());
    }
    EXPECT_FALSE(button.SetBitmap(strip, 0, 4, 0, kKey));
    EXPECT_FALSE(button.SetBitmap((UINT)31999, 16, 16, 0, kKey));
    EXPECT_FALSE(button.SetBitmap2(8, 8));
    ::DeleteObject(strip);

    // A click is the button's command to its parent.
    button.SendMessage(BM_CLICK);
    ASSERT_FALSE(parent.entries.empty());
    EXPECT_EQ(LOWORD(parent.entries.back().wParam), 2105);
    EXPECT_EQ(HIWORD(parent.entries.back().wParam), (WORD)BN_CLICKED);
}
