#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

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

    // A slope of a quarter: at column 1 the exact row is 0.25, at column 2 it is 0.5.
    Canvas d(kWhite);
    g.DrawLine(d.dc(), 0, 0, 12, 3, kBlack);
    EXPECT_EQ(d.at(1, 0), RGB(63, 63, 63));
    EXPECT_EQ(d.at(1, 1), RGB(191, 191, 191));
    EXPECT_EQ(d.at(2, 0), RGB(127, 127, 127));
    EXPECT_EQ(d.at(2, 1), RGB(127, 127, 127));
    // The second pass blends against the first.
    g.DrawLine(d.dc(), 0, 0, 12, 3, kBlack);
    EXPECT_EQ(d.at(1, 0), RGB(15, 15, 15));
    EXPECT_EQ(d.at(1, 1), RGB(143, 143, 143));
    EXPECT_EQ(d.at(2, 0), RGB(63, 63, 63));
    EXPECT_EQ(d.at(2, 1), RGB(63, 63, 63));
}

// A line that runs partly above or left of the canvas blends only the pixels
// next to its exact position; the colour never wraps round.
TEST(AntiAliasedLine, OffTheCanvasEdgeTheBlendStaysInRange)
{
    struct Pixel {
        int x;
        int y;
        COLORREF colour;
    };
    struct Case {
        const char* what;
        POINT from;
        POINT to;
        COLORREF background;
        COLORREF line;
        std::vector<Pixel> changed;  // every pixel that differs from the background
    };
    const Case cases[] = {
        // Slope a quarter, from four rows above the canvas: columns 13..15
        // lie between row -1 and row 0 (exact rows -0.75, -0.5, -0.25).
        {"shallow, above", {0, -4}, {16, 0}, kWhite, kBlack,
         {{13, 0, RGB(191, 191, 191)}, {14, 0, RGB(127, 127, 127)}, {15, 0, RGB(63, 63, 63)}, {16, 0, kBlack}}},
        {"shallow, above, drawn back", {16, 0}, {0, -4}, kWhite, kBlack,
         {{13, 0, RGB(191, 191, 191)}, {14, 0, RGB(127, 127, 127)}, {15, 0, RGB(63, 63, 63)}, {16, 0, kBlack}}},
        {"steep, left", {-4, 0}, {0, 16}, kWhite, kBlack,
         {{0, 13, RGB(191, 191, 191)}, {0, 14, RGB(127, 127, 127)}, {0, 15, RGB(63, 63, 63)}, {0, 16, kBlack}}},
        {"light on dark", {0, -4}, {16, 0}, kBlack, kWhite,
         {{13, 0, RGB(63, 63, 63)}, {14, 0, RGB(127, 127, 127)}, {15, 0, RGB(191, 191, 191)}, {16, 0, kWhite}}},
        {"one channel", {0, -4}, {16, 0}, kBlack, kRed,
         {{13, 0, RGB(63, 0, 0)}, {14, 0, RGB(127, 0, 0)}, {15, 0, RGB(191, 0, 0)}, {16, 0, kRed}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.background);
        CTGraphics().DrawLine(canvas.dc(), c.from.x, c.from.y, c.to.x, c.to.y, c.line);
        std::vector<std::string> wrong;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                COLORREF want = c.background;
                for (const Pixel& p : c.changed)
                    if (p.x == x && p.y == y)
                        want = p.colour;
                if (canvas.at(x, y) != want)
                    wrong.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
        EXPECT_TRUE(wrong.empty()) << c.what << ": " << wrong.size() << " pixels wrong, first at "
                                   << (wrong.empty() ? "" : wrong.front());
    }
}
