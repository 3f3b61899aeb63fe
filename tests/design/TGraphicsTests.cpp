#include <gtest/gtest.h>

#include <afxwin.h>

#include "TGraphics.h"

namespace {

// A 32 x 32 memory canvas filled with one colour.
class Canvas {
public:
    explicit Canvas(COLORREF fill)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bmp = ::CreateCompatibleBitmap(screen, 32, 32);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bmp);
        RECT r = {0, 0, 32, 32};
        HBRUSH b = ::CreateSolidBrush(fill);
        ::FillRect(m_dc, &r, b);
        ::DeleteObject(b);
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bmp);
        ::DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF at(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bmp;
    HGDIOBJ m_old;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

} // namespace

TEST(AntiAliasedLine, HorizontalLineIsSolidAndLeavesTheRowBelow)
{
    Canvas c(kWhite);
    CTGraphics().DrawLine(c.dc(), 2, 5, 20, 5, kRed);
    for (int x = 2; x <= 20; ++x) {
        EXPECT_EQ(c.at(x, 5), kRed) << x;
        EXPECT_EQ(c.at(x, 6), kWhite) << x;
    }
    EXPECT_EQ(c.at(1, 5), kWhite);
    EXPECT_EQ(c.at(21, 5), kWhite);
}

// Drawn from the larger end, the far end pixel is set too.
TEST(AntiAliasedLine, VerticalLineIsSolidAndLeavesTheColumnToItsRight)
{
    Canvas c(kWhite);
    CTGraphics().DrawLine(c.dc(), 7, 20, 7, 3, kBlack);
    for (int y = 3; y <= 20; ++y) {
        EXPECT_EQ(c.at(7, y), kBlack) << y;
        EXPECT_EQ(c.at(8, y), kWhite) << y;
    }
}

TEST(AntiAliasedLine, SinglePointSetsOnlyThatPixel)
{
    Canvas c(kWhite);
    CTGraphics().DrawLine(c.dc(), 4, 4, 4, 4, kBlack);
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            changed += c.at(x, y) != kWhite;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(c.at(4, 4), kBlack);
}

TEST(AntiAliasedLine, ShallowLineSharesTheColourBetweenTwoRows)
{
    // From (0, 0) to (10, 5): at column 1 the exact row is 0.5, so both rows
    // get half of black on white.
    Canvas c(kWhite);
    CTGraphics().DrawLine(c.dc(), 0, 0, 10, 5, kBlack);
    EXPECT_EQ(c.at(0, 0), kBlack);
    EXPECT_EQ(c.at(10, 5), kBlack);
    EXPECT_EQ(c.at(1, 0), RGB(127, 127, 127));
    EXPECT_EQ(c.at(1, 1), RGB(127, 127, 127));
    // At column 2 the exact row is 1.0: solid on row 1, untouched row 2.
    EXPECT_EQ(c.at(2, 1), kBlack);
    EXPECT_EQ(c.at(2, 2), kWhite);
    // Drawn right to left it is the same line.
    Canvas d(kWhite);
    CTGraphics().DrawLine(d.dc(), 10, 5, 0, 0, kBlack);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(d.at(x, y), c.at(x, y)) << x << "," << y;
}

TEST(AntiAliasedLine, DiagonalGoesRowWiseAndSecondPassDarkens)
{
    Canvas c(kWhite);
    CTGraphics g;
    g.DrawLine(c.dc(), 0, 10, 10, 0, kBlack);
    EXPECT_EQ(c.at(5, 5), kBlack);
    // (0,10)-(10,0) sits exactly on pixels: the neighbours to the right stay white.
    EXPECT_EQ(c.at(6, 5), kWhite);

    Canvas d(kWhite);
    g.DrawLine(d.dc(), 0, 0, 10, 3, kBlack);
    COLORREF once = d.at(5, 2);
    g.DrawLine(d.dc(), 0, 0, 10, 3, kBlack);
    EXPECT_LE(GetRValue(d.at(5, 2)), GetRValue(once));
}
