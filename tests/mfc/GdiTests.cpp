/*
 * These tests draw through device contexts and read single pixels back to check exactly which ones
 * changed. Most of them draw on a memory canvas that is expected to start white; the last uses a
 * real popup window that paints itself. The points are chosen just inside and just outside each
 * edge, so a shape that is one pixel too large or small is noticed. Object selection is checked by
 * handle and by what is drawn afterwards.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include "TestCanvas.h"

namespace {

const COLORREF White = RGB(255, 255, 255);
const COLORREF Red = RGB(255, 0, 0);
const COLORREF Blue = RGB(0, 0, 255);
const COLORREF Green = RGB(0, 160, 0);
const COLORREF Black = RGB(0, 0, 0);

struct PixelCase {
    int x;
    int y;
    COLORREF expected;
};

// Uses EXPECT, so every wrong point is reported with its position and not just the first one.
void ExpectPixels(CDC& dc, std::initializer_list<PixelCase> cases, const char* what)
{
    for (const PixelCase& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.expected) << what << " at " << c.x << "," << c.y;
}

} // namespace

TEST(GdiTest, FillSolidRectFillsExactlyTheRectangle)
{
    MemoryCanvas canvas(40, 30);
    CDC& dc = canvas.m_dc;
    // A colour unlike the fill is set first, because FillSolidRect works through the background
    // colour and has to restore it.
    dc.SetBkColor(Green);
    // Position and size: x runs from 2 to 2 + 10 - 1 = 11 and y from 3 to 3 + 5 - 1 = 7.
    dc.FillSolidRect(2, 3, 10, 5, Red);
    ExpectPixels(dc, {{2, 3, Red}, {11, 3, Red}, {2, 7, Red}, {11, 7, Red},
                      {1, 3, White}, {12, 3, White}, {2, 2, White}, {2, 8, White}},
                 "FillSolidRect");
    EXPECT_EQ(dc.GetBkColor(), Green); // the background colour is put back
    // Here the numbers are edges, not sizes, and the right and bottom are excluded: x 20 to 24, y
    // 10 to 11.
    CRect r(20, 10, 25, 12);
    dc.FillSolidRect(&r, Blue);
    ExpectPixels(dc, {{20, 10, Blue}, {24, 11, Blue}, {25, 11, White}, {24, 12, White}}, "FillSolidRect rect");
}

TEST(GdiTest, Draw3dRectDrawsTheFourEdges)
{
    MemoryCanvas canvas(40, 30);
    CDC& dc = canvas.m_dc;
    // x 5..14, y 5..12
    dc.Draw3dRect(5, 5, 10, 8, Red, Blue);
    ExpectPixels(dc,
                 {
                     {5, 5, Red},    // top-left corner
                     {13, 5, Red},   // top edge up to one short of the right
                     {14, 5, Blue},  // top-right corner belongs to the right edge
                     {5, 11, Red},   // left edge
                     {5, 12, Blue},  // bottom-left corner belongs to the bottom edge
                     {14, 12, Blue}, // bottom-right corner
                     {14, 8, Blue},  // right edge
                     {9, 12, Blue},  // bottom edge
                     {9, 8, White},  // inside untouched
                     {6, 6, White},
                     {15, 5, White}, // nothing outside
                     {4, 5, White},
                     {5, 13, White},
                     {5, 4, White},
                 },
                 "Draw3dRect");
    // Three pixels each way, 20 to 22, which leaves (21, 21) as the only inner one.
    CRect r(20, 20, 23, 23);
    dc.Draw3dRect(&r, Green, Black);
    ExpectPixels(dc, {{20, 20, Green}, {21, 20, Green}, {22, 20, Black}, {20, 22, Black}, {21, 21, White}},
                 "Draw3dRect rect");
}

TEST(GdiTest, SelectObjectAnswersThePreviousObject)
{
    MemoryCanvas canvas(40, 30);
    CDC& dc = canvas.m_dc;
    HGDIOBJ originalPen = ::GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ originalFont = ::GetCurrentObject(dc, OBJ_FONT);

    CPen red(PS_SOLID, 1, Red);
    CBrush blue(Blue);
    CFont font;
    // The size is in tenths of a point, so 90 means 9 points.
    font.CreatePointFont(90, "Tahoma");
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&blue);
    CFont* oldFont = dc.SelectObject(&font);
    ASSERT_NE(oldPen, nullptr);
    // The old pen was never a C++ object of this test, so the framework wraps its handle in one;
    // hence the comparison by handle.
    EXPECT_EQ(oldPen->GetSafeHandle(), originalPen);
    EXPECT_EQ(oldBrush->GetSafeHandle(), originalBrush);
    EXPECT_EQ(oldFont->GetSafeHandle(), originalFont);
    EXPECT_TRUE(oldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    // Our own pen is found again as the very same object, not as a new wrapper around its handle.
    EXPECT_EQ(dc.GetCurrentPen(), &red);

    dc.Rectangle(2, 2, 12, 12);
    // Rectangle leaves out its right and bottom edges, so the border lies at 11, not 12.
    ExpectPixels(dc, {{2, 2, Red}, {11, 5, Red}, {6, 6, Blue}}, "with the new pen and brush");

    // Putting the old objects back restores drawing and frees ours.
    EXPECT_EQ(dc.SelectObject(oldPen), &red);
    EXPECT_EQ(dc.SelectObject(oldBrush), &blue);
    EXPECT_EQ(dc.SelectObject(oldFont), &font);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), originalPen);
    dc.Rectangle(20, 2, 30, 12);
    ExpectPixels(dc, {{20, 2, Black}, {25, 6, White}}, "with the restored pen and brush");
    // A pen must not be deleted while a device context has it selected, so this comes after the
    // old one is back.
    EXPECT_TRUE(red.DeleteObject());
    EXPECT_EQ(red.m_hObject, nullptr);

    CGdiObject* before = dc.SelectStockObject(BLACK_BRUSH);
    EXPECT_EQ(before->GetSafeHandle(), originalBrush);
    dc.SelectObject(before);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), originalBrush);

    // A bitmap swapped out of a memory DC comes back with its pixels.
    CBitmap other;
    // A bitmap made compatible with a memory DC takes the format of the bitmap selected there, so
    // this is done while the canvas bitmap is still in place.
    other.CreateCompatibleBitmap(&dc, 10, 10);
    CBitmap* mine = dc.SelectObject(&other);
    EXPECT_EQ(mine, &canvas.m_bitmap);
    // This covers (2, 2), so the red pixel found there later proves that the fill went to the
    // other bitmap.
    dc.FillSolidRect(0, 0, 10, 10, Green);
    dc.SelectObject(mine);
    ExpectPixels(dc, {{2, 2, Red}, {20, 2, Black}}, "after the bitmap came back");
}

namespace {

class CPaintingWnd : public CWnd {
public:
    CRect m_painted;
    int m_paints = 0;

protected:
    afx_msg void OnPaint()
    {
        // Destroying this object at the end of the handler calls EndPaint, which validates the
        // window. Without it the window would keep asking to be painted.
        CPaintDC dc(this);
        m_painted = dc.m_ps.rcPaint;
        ++m_paints;
        CRect rc;
        GetClientRect(&rc);
        // The whole client area is filled each time, but drawing is clipped to the part that needs
        // painting.
        dc.FillSolidRect(&rc, Green);
        dc.FillSolidRect(0, 0, 5, 5, Red);
    }
    // TRUE claims that the background is already erased, so the pixels come from OnPaint alone.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

TEST(GdiTest, PaintAndClientDCs)
{
    // An unmanaged popup: shown without activation, so no window manager is waited for.
    CPaintingWnd wnd;
    // A popup without a border has a client area as large as the window, hence the 60 by 40
    // expected below.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 50, 50, 60, 40, nullptr, nullptr));
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    // UpdateWindow sends the paint message directly, so no message loop has to run.
    wnd.UpdateWindow();
    // The system may ask for more than one paint while showing the window, so only a minimum is
    // checked.
    EXPECT_GE(wnd.m_paints, 1);
    EXPECT_EQ(wnd.m_painted, CRect(0, 0, 60, 40));
    CRect update;
    EXPECT_FALSE(wnd.GetUpdateRect(&update)); // EndPaint validated it

    CRect part(10, 10, 20, 20);
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_painted, part);
    {
        CClientDC dc(&wnd);
        ExpectPixels(dc, {{1, 1, Red}, {30, 20, Green}, {59, 39, Green}}, "painted window");
        dc.FillSolidRect(40, 10, 5, 5, Blue);
    }
    {
        CClientDC dc(&wnd);
        // The blue square covers x 40 to 44, so 42 lies inside it and 46 outside.
        ExpectPixels(dc, {{42, 12, Blue}, {46, 12, Green}}, "drawn through a client DC");
        CDC* same = CDC::FromHandle(dc.m_hDC);
        EXPECT_EQ(same, &dc);
    }
    wnd.DestroyWindow();
}
