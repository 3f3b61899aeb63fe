/*
 * Checks that CXTMemDC gathers drawing in an off-screen buffer and copies it to the target DC when
 * it is destroyed. The tests build the buffer in an inner scope, so that the closing brace runs
 * the destructor, and then read the pixels of the target Surface. They cover the edges of the
 * copied rectangle, a shifted viewport origin, a discarded buffer, a buffer started from the
 * target's own pixels, an empty rectangle and repeated use.
 */
#include "ToolkitTestSupport.h"

#include <XTMemDC.h>
#include <gtest/gtest.h>

using toolkit_test::Surface;

TEST(CXTMemDCTest, DrawsOffScreenAndCopiesOnDestruction)
{
    Surface target(40, 30, RGB(255, 255, 255));
    CRect rc(10, 5, 30, 25);
    {
        CXTMemDC mem(target.DC(), rc, RGB(0, 0, 255));
        EXPECT_NE(mem.GetSafeHdc(), target.DC()->GetSafeHdc());
        // Drawing keeps the target's coordinates.
        mem.FillSolidRect(12, 7, 4, 4, RGB(255, 0, 0));
        EXPECT_EQ(mem.GetPixel(12, 7), RGB(255, 0, 0));
        EXPECT_EQ(mem.GetPixel(20, 20), RGB(0, 0, 255));
        // Nothing reaches the target before the buffer goes.
        EXPECT_EQ(target.Pixel(12, 7), RGB(255, 255, 255));
        EXPECT_EQ(target.Pixel(20, 20), RGB(255, 255, 255));
    }
    EXPECT_EQ(target.Pixel(12, 7), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(20, 20), RGB(0, 0, 255));
    // Outside the rectangle the target is untouched.
    EXPECT_EQ(target.Pixel(9, 5), RGB(255, 255, 255));
    // CRect excludes its right and bottom edges: for (10, 5, 30, 25), column 30 and row 25 are the
    // first outside.
    EXPECT_EQ(target.Pixel(30, 24), RGB(255, 255, 255));
    EXPECT_EQ(target.Pixel(10, 25), RGB(255, 255, 255));
}

TEST(CXTMemDCTest, FollowsTheTargetsOriginAndCanBeDiscarded)
{
    Surface target(40, 40, RGB(255, 255, 255));
    ::SetViewportOrgEx(target.DC()->m_hDC, 5, 5, nullptr);
    {
        CXTMemDC mem(target.DC(), CRect(0, 0, 10, 10), RGB(0, 128, 0));
    }
    ::SetViewportOrgEx(target.DC()->m_hDC, 0, 0, nullptr);
    // With the origin at (5, 5), logical 0 to 9 lands on device 5 to 14, so 4 and 15 lie just
    // outside.
    EXPECT_EQ(target.Pixel(5, 5), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(14, 14), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(target.Pixel(15, 15), RGB(255, 255, 255));

    {
        CXTMemDC mem(target.DC(), CRect(20, 20, 30, 30), RGB(255, 0, 0));
        mem.Discard();
    }
    EXPECT_EQ(target.Pixel(25, 25), RGB(255, 255, 255));
}

TEST(CXTMemDCTest, FromDCStartsWithTheTargetsPixelsAndEmptyRectsAreHarmless)
{
    Surface target(20, 20, RGB(10, 20, 30));
    {
        CXTMemDC mem(target.DC(), CRect(0, 0, 20, 20), RGB(0, 0, 0));
        // Replaces the black fill; without it, pixel (0, 0) would come back black.
        mem.FromDC();
        mem.SetPixel(3, 3, RGB(200, 0, 0));
    }
    EXPECT_EQ(target.Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(target.Pixel(3, 3), RGB(200, 0, 0));
    {
        CXTMemDC empty(target.DC(), CRect(5, 5, 5, 9), RGB(0, 0, 0));
    }
    EXPECT_EQ(target.Pixel(5, 5), RGB(10, 20, 30));
}

TEST(CXTMemDCTest, RestoresItsBitmapAndLeaksNoGdiObjects)
{
    Surface target(64, 64);
    // The process's GDI count is not known under every system; the bitmap
    // of the buffer must at least not accumulate.
    DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 200; ++i) {
        CXTMemDC mem(target.DC(), CRect(0, 0, 64, 64), RGB(i, 0, 0));
        HGDIOBJ bmp = ::GetCurrentObject(mem.m_hDC, OBJ_BITMAP);
        ASSERT_NE(bmp, nullptr);
        BITMAP bm = {};
        ::GetObjectA(bmp, sizeof(bm), &bm);
        ASSERT_EQ(bm.bmWidth, 64);
    }
    DWORD after = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // A count of 0 means none was obtained. One object lost per pass would add about 200, far over
    // the slack of 5.
    if (before != 0) {
        EXPECT_LE(after, before + 5);
    }
    EXPECT_EQ(target.Pixel(10, 10), RGB(199, 0, 0));
}
