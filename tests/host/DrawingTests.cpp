// The DC guards, the drawing library's marks and lines, and bitmap resizing,
// checked pixel by pixel on memory contexts.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <BitmapUtil.h>
#include <DCGuards.h>
#include <DrawFunc.h>

#include <string>

namespace {

// Draws on small white canvases and compares the pixels with expected rows, columns or counts.
// Canvas owns the bitmap and its context, and turns pixels into letters so that a shape can be
// read in the test. The guard tests instead read the context's colours and mode while guards are
// alive and after they end. The bitmap test builds its own source and reads the resized result
// through a context of its own. Solid red and blue are compared exactly, so any blended pixel
// fails.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);

// A white 32-bit memory canvas.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = w;
        // A negative height makes the bitmap top-down, with row 0 first in memory.
        bmi.bmiHeader.biHeight = -h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc = ::CreateCompatibleDC(nullptr);
        // The context's former bitmap is kept because a bitmap cannot be deleted while it is
        // selected; the destructor puts the old one back before deleting.
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, w, h};
        ::FillRect(m_dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
        ::DeleteObject(m_bitmap);
    }
    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // One row as text: '.' white, 'r' red, 'b' blue, '?' anything else.
    std::string Row(int y, int from = 0, int to = -1) const
    {
        std::string s;
        // The end is exclusive, and a negative one means the full width: Row(10, 10, 19) reads
        // columns 10 to 18.
        for (int x = from; x < (to < 0 ? m_w : to); ++x)
            s += Code(At(x, y));
        return s;
    }
    std::string Column(int x, int from = 0, int to = -1) const
    {
        std::string s;
        for (int y = from; y < (to < 0 ? m_h : to); ++y)
            s += Code(At(x, y));
        return s;
    }
    // Pixels that are not white.
    int Painted() const
    {
        int n = 0;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                n += At(x, y) != kWhite;
        return n;
    }

private:
    static char Code(COLORREF c) { return c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?'; }
    int m_w, m_h;
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_old;
};

} // namespace

TEST(DCGuards, SetForTheirLifetimeAndRestoreInReverseOrder)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    ::SetTextColor(dc, kRed);
    ::SetBkColor(dc, kWhite);
    ::SetBkMode(dc, OPAQUE);
    {
        // Locals are destroyed in reverse order of declaration, so the background guard ends first
        // and the text guard last.
        CColorText text(dc, kBlue);
        CBkMode mode(dc, TRANSPARENT);
        CColorBk back(dc, kRed);
        EXPECT_EQ(::GetTextColor(dc), kBlue);
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(::GetBkColor(dc), kRed);
        {
            CColorText inner(dc, kWhite);
            EXPECT_EQ(::GetTextColor(dc), kWhite);
        }
        // The inner guard puts back the blue it found, not the red from before the outer guard.
        EXPECT_EQ(::GetTextColor(dc), kBlue);
    }
    EXPECT_EQ(::GetTextColor(dc), kRed);
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    EXPECT_EQ(::GetBkColor(dc), kWhite);
}

TEST(DCGuards, WorkOnFrameworkContextsAndIgnoreNone)
{
    Canvas canvas(4, 4);
    // FromHandle only wraps the handle and does not own it, so the canvas still deletes the
    // context.
    CDC* dc = CDC::FromHandle(canvas.dc());
    dc->SetTextColor(kRed);
    {
        CColorText text(dc, kBlue);
        EXPECT_EQ(dc->GetTextColor(), kBlue);
    }
    EXPECT_EQ(dc->GetTextColor(), kRed);
    // The casts choose between the HDC and CDC* constructors, which a bare nullptr would leave
    // ambiguous. Both construction and the destructor at the end of the test must cope with having
    // no context.
    CColorText none((HDC) nullptr, kBlue);
    CBkMode noMode((CDC*)nullptr, TRANSPARENT);
    CColorBk noBack((HDC) nullptr, kBlue);
}

TEST(DrawFunc, ArrowUpHasItsTipOnTopAndShaftBelow)
{
    Canvas canvas(9, 18);
    CDrawFunc::DrawArrow(canvas.dc(), TRUE, kRed, 0, 0, 9, 18, 18);
    // Fourteen rows, centred: the head in rows 2..6, the shaft in rows 7..15.
    EXPECT_EQ(canvas.Row(1), ".........");
    EXPECT_EQ(canvas.Row(2), "....r....");
    EXPECT_EQ(canvas.Row(3), "...rrr...");
    // The head widens by one pixel on each side per row, 1, 3, 5, 7, 9, so nine columns take five
    // rows.
    EXPECT_EQ(canvas.Row(6), "rrrrrrrrr");
    EXPECT_EQ(canvas.Row(7), "...rrr...");
    EXPECT_EQ(canvas.Row(15), "...rrr...");
    EXPECT_EQ(canvas.Row(16), ".........");
}

TEST(DrawFunc, ArrowDownIsTheMirrorAndKeepsToItsSize)
{
    Canvas canvas(9, 18);
    CDrawFunc::DrawArrow(canvas.dc(), FALSE, kBlue, 0, 0, 9, 18, 18);
    // In 18 rows the mirror of row r is 17 - r: the tip moves from 2 to 15, the widest row from 6
    // to 11 and the end of the shaft from 15 to 2.
    EXPECT_EQ(canvas.Row(15), "....b....");
    EXPECT_EQ(canvas.Row(11), "bbbbbbbbb");
    EXPECT_EQ(canvas.Row(2), "...bbb...");
    EXPECT_EQ(canvas.Row(1), ".........");

    Canvas small(9, 18);
    CDrawFunc::DrawArrow(small.dc(), TRUE, kRed, 0, 0, 9, 18, 6);
    // Six rows: five of head and one of shaft, centred from row 6.
    EXPECT_EQ(small.Row(5), ".........");
    EXPECT_EQ(small.Row(6), "....r....");
    EXPECT_EQ(small.Row(10), "rrrrrrrrr");
    EXPECT_EQ(small.Row(11), "...rrr...");
    EXPECT_EQ(small.Row(12), ".........");
}

TEST(DrawFunc, MarksStayInsideTheirRectangle)
{
    // The cases include a single pixel, an arrow size of 0 and a rectangle only two pixels wide,
    // where rounding could easily push a mark over the edge.
    struct Case {
        int x, y, w, h, size;
    } cases[] = {{3, 4, 8, 16, 16}, {2, 2, 1, 1, 1}, {5, 1, 13, 7, 0}, {0, 0, 2, 30, 30}};
    for (const Case& c : cases) {
        Canvas canvas(24, 40);
        CDrawFunc::DrawArrow(canvas.dc(), TRUE, kRed, c.x, c.y, c.w, c.h, c.size);
        CDrawFunc::DrawEven(canvas.dc(), kRed, c.x, c.y, c.w, c.h);
        RECT r = {c.x, c.y, c.x + c.w, c.y + c.h};
        CDrawFunc::DrawTriangle(canvas.dc(), r, kRed, FALSE);
        // The three marks lie on top of each other, so a zero outside count covers all of them,
        // while the inside count only shows that at least one painted something.
        int outside = 0, inside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 24; ++x) {
                // The right and bottom edges do not belong to the rectangle, as is usual for a
                // RECT: x 3 and width 8 allow columns 3 to 10.
                bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                bool painted = canvas.At(x, y) != kWhite;
                outside += painted && !in;
                inside += painted && in;
            }
        EXPECT_EQ(outside, 0) << c.w << "x" << c.h;
        EXPECT_GT(inside, 0) << c.w << "x" << c.h;
    }
    Canvas empty(8, 8);
    // Zero width, zero height, a RECT with equal left and right, and a null context must each
    // paint nothing.
    CDrawFunc::DrawArrow(empty.dc(), TRUE, kRed, 0, 0, 0, 8, 8);
    CDrawFunc::DrawEven(empty.dc(), kRed, 0, 0, 8, 0);
    CDrawFunc::DrawTriangle(empty.dc(), RECT{4, 4, 4, 8}, kRed, TRUE);
    CDrawFunc::DrawArrow((HDC) nullptr, TRUE, kRed, 0, 0, 8, 8, 8);
    EXPECT_EQ(empty.Painted(), 0);
}

TEST(DrawFunc, EvenMarkIsTwoBarsWithAGap)
{
    Canvas canvas(10, 12);
    CDrawFunc::DrawEven(CDC::FromHandle(canvas.dc()), kRed, 0, 0, 10, 12);
    EXPECT_EQ(canvas.Column(4), "....r..r....");
    EXPECT_EQ(canvas.Row(4), "..rrrrrr..");
    EXPECT_EQ(canvas.Row(7), "..rrrrrr..");
    // Two bars of six pixels, one row thick at rows 4 and 7, make 12, so nothing else was painted.
    EXPECT_EQ(canvas.Painted(), 12);
}

TEST(DrawFunc, TrianglePointsUpOrDownAndFillsItsBase)
{
    Canvas canvas(30, 20);
    // Nine columns and five rows let each row grow by two pixels, 1, 3, 5, 7, 9, so the last row
    // fills the base exactly.
    RECT up = {10, 10, 19, 15};
    CDrawFunc::DrawTriangle(canvas.dc(), up, kRed, TRUE);
    EXPECT_EQ(canvas.Row(10, 10, 19), "....r....");
    EXPECT_EQ(canvas.Row(12, 10, 19), "..rrrrr..");
    EXPECT_EQ(canvas.Row(14, 10, 19), "rrrrrrrrr");
    EXPECT_EQ(canvas.Row(15, 10, 19), ".........");
    EXPECT_EQ(canvas.Row(9, 10, 19), ".........");

    // With an even width the point cannot be one pixel: the rows are 6, 4 and 2 wide.
    RECT down = {0, 0, 6, 3};
    CDrawFunc::DrawTriangle(canvas.dc(), down, kBlue, FALSE);
    EXPECT_EQ(canvas.Row(0, 0, 6), "bbbbbb");
    EXPECT_EQ(canvas.Row(1, 0, 6), ".bbbb.");
    EXPECT_EQ(canvas.Row(2, 0, 6), "..bb..");
}

TEST(DrawFunc, ArtLineAlternatesItsTwoColours)
{
    Canvas canvas(20, 20);
    CDrawFunc::DrawArtLine(canvas.dc(), 0, 5, 16, 5, 170, kRed, kBlue);
    EXPECT_EQ(canvas.Row(5), "rbrbrbrbrbrbrbrb....");
    CDrawFunc::DrawArtLine(canvas.dc(), 3, 0, 3, 5, 170, kRed, kBlue);
    // The vertical line ends before its last point and paints only rows 0 to 4; the final 'b' at
    // row 5 comes from the horizontal line. Hence 16 + 5 painted pixels, with none shared.
    EXPECT_EQ(canvas.Column(3, 0, 6), "rbrbrb");
    EXPECT_EQ(canvas.Painted(), 16 + 5);
}

TEST(DrawFunc, ArtLineStartsItsPatternAtTheFirstPoint)
{
    // Backwards, from an odd start, and with a pattern that is not symmetric.
    Canvas canvas(20, 4);
    // Going left from 12, the end column 1 stays white and column 12 takes the first colour of the
    // pattern.
    CDrawFunc::DrawArtLine(canvas.dc(), 12, 0, 1, 0, 170, kRed, kBlue);
    EXPECT_EQ(canvas.Row(0), "..rbrbrbrbrbr.......");
    // The pattern is read from its highest bit, a 1 giving the first colour and a 0 the second,
    // and repeats after eight pixels: 0xF0 is four red, then four blue.
    CDrawFunc::DrawArtLine(canvas.dc(), 3, 1, 19, 1, 0xF0, kRed, kBlue);
    EXPECT_EQ(canvas.Row(1), "...rrrrbbbbrrrrbbbb.");
    // 0xC0 is two red and six blue counted from column 16 leftwards, so the row read from the left
    // shows the blue run first.
    CDrawFunc::DrawArtLine(canvas.dc(), 16, 2, 0, 2, 0xC0, kRed, kBlue);
    EXPECT_EQ(canvas.Row(2), ".bbbbbbrrbbbbbbrr...");

    // The context's origin moves the line, not its pattern.
    Canvas shifted(20, 2);
    ::SetViewportOrgEx(shifted.dc(), 5, 0, nullptr);
    // Logical columns 0 to 6 land on 5 to 11. The origin is set back before reading because
    // GetPixel is moved by it as well.
    CDrawFunc::DrawArtLine(shifted.dc(), 0, 0, 7, 0, 0xF0, kRed, kBlue);
    ::SetViewportOrgEx(shifted.dc(), 0, 0, nullptr);
    EXPECT_EQ(shifted.Row(0), ".....rrrrbbb........");
}

TEST(DrawFunc, ArtLineDrawsSlantedLinesAndCanLeaveGaps)
{
    Canvas canvas(10, 10);
    // A diagonal step uses one bit, not its longer geometric length, so the colour changes after
    // four pixels.
    CDrawFunc::DrawArtLine(canvas.dc(), 0, 0, 8, 8, 0xF0, kRed, kBlue);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(canvas.At(i, i), i < 4 ? kRed : kBlue) << i;
    EXPECT_EQ(canvas.At(8, 8), kWhite);

    Canvas gaps(10, 1);
    // CLR_INVALID as the second colour leaves those pixels as they were. The line may end at 10 on
    // a canvas ten wide because the end point is not drawn.
    CDrawFunc::DrawArtLine(gaps.dc(), 0, 0, 10, 0, 170, kRed, CLR_INVALID);
    EXPECT_EQ(gaps.Row(0), "r.r.r.r.r.");
}

TEST(BitmapUtil, ResizesWithoutBlendingTheMaskColour)
{
    const COLORREF mask = RGB(192, 192, 192);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 1;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP copy = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    ASSERT_NE(copy, nullptr);
    // Pixels in a 32-bit bitmap are stored as 0x00RRGGBB, the reverse of a COLORREF, so 0xC80000
    // is red 200 and equals kRed.
    bits[0] = 0xC0C0C0;
    bits[1] = 0xC80000;

    // Two pixels stretched to 32 give 16 columns each, so the colour must switch sharply at column
    // 16; averaging would leave mixed colours there that no longer match the mask.
    HBITMAP resized = CBitmapUtil::GetResizedBitmap(copy, 32, 16);
    ASSERT_NE(resized, nullptr);
    BITMAP info = {};
    ::GetObjectA(resized, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 16);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, resized);
    // A step of 5 samples rows 0, 5, 10 and 15, which includes the first and the last.
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(::GetPixel(dc, x, y), x < 16 ? mask : kRed) << x << "," << y;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(resized);

    // A zero width or a null source gives null. The source stays the caller's throughout and is
    // deleted separately from the result.
    EXPECT_EQ(CBitmapUtil::GetResizedBitmap(copy, 0, 16), nullptr);
    EXPECT_EQ(CBitmapUtil::GetResizedBitmap(nullptr, 32, 16), nullptr);
    ::DeleteObject(copy);
}
