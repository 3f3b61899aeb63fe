// Bar frequency classes and captions, and the zoom ladder.
#include <gtest/gtest.h>

#include "FreqType.h"
#include "TAChartGlobalParam.h"
#include "TqVarnelApp.h"
#include "ZoomStatusMgr.h"

#include <vector>

namespace {

// Checks the bar frequency functions and the zoom steps of CZoomStatusMgr against fixed expected
// answers. The frequency tests walk the codes 1 to 16 and some just outside, through the class
// tests, the captions and the container. The zoom tests share a fixture that constructs the chart
// parameters first, because a zoom index only has meaning as a position in the global
// g_zoomWidths.
struct FreqClass {
    const char* name;
    int (*test)(int);
    int first;
    int last;
};

// Both limits are inclusive, and wide classes overlap narrow ones: code 9 is in IsFreqRt1DTo1M and
// in IsFreqRt1W.
const FreqClass kFreqClasses[] = {
    {"IsValidFreqType", IsValidFreqType, 1, 16},
    {"IsFreqIntraday1", IsFreqIntraday1, 1, 1},
    {"IsFreqIntraday2To7", IsFreqIntraday2To7, 2, 7},
    {"IsFreqRt1DTo1M", IsFreqRt1DTo1M, 8, 10},
    {"IsFreqRt1D", IsFreqRt1D, 8, 8},
    {"IsFreqRt1W", IsFreqRt1W, 9, 9},
    {"IsFreqRt1M", IsFreqRt1M, 10, 10},
    {"IsFreq1DTo1M", IsFreq1DTo1M, 11, 13},
    {"IsFreq1D", IsFreq1D, 11, 11},
    {"IsFreq1W", IsFreq1W, 12, 12},
    {"IsFreq1M", IsFreq1M, 13, 13},
    {"IsFreqQuarterOrLonger", IsFreqQuarterOrLonger, 14, 16},
    {"IsFreqYear", IsFreqYear, 16, 16},
};

} // namespace

TEST(FreqType, ClassTestsHoldExactlyForTheirCodes)
{
    for (const FreqClass& c : kFreqClasses) {
        for (int code = -1; code <= 18; ++code) {
            // The answer is compared with 1, not with nonzero, so a class test has to return
            // exactly 1 or 0.
            int expected = code >= c.first && code <= c.last ? 1 : 0;
            EXPECT_EQ(c.test(code), expected) << c.name << " of " << code;
        }
    }
}

TEST(FreqType, CaptionsComeFromTheResourceLibrary)
{
    struct Case {
        int code;
        const char* caption;
    } cases[] = {{1, "1 Min"}, {8, "Day (live)"}, {11, "Day"}, {16, "Year"}};
    for (const Case& c : cases) {
        CString name = "stale";
        EXPECT_EQ(GetFreqTypeName(c.code, name), 1);
        EXPECT_EQ(name, c.caption);
    }
    for (int code = 1; code <= 16; ++code) {
        CString name;
        EXPECT_EQ(GetFreqTypeName(code, name), 1);
        EXPECT_FALSE(name.IsEmpty()) << code;
    }
}

TEST(FreqType, NoCaptionOutsideTheCodes)
{
    for (int code : {0, 17, -1}) {
        CString name = "stale";
        EXPECT_EQ(GetFreqTypeName(code, name), 0);
        EXPECT_TRUE(name.IsEmpty());
    }
}

TEST(FreqType, ContainerHoldsAllCodesInOrder)
{
    CFreqTypeContainer freqs;
    ASSERT_EQ(freqs.GetCount(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(freqs.GetAt(i), i + 1);
    EXPECT_EQ(freqs.GetAt(-1), 0);
    EXPECT_EQ(freqs.GetAt(16), 0);
    // Setting the defaults on a full container must leave 16 codes, not append another 16.
    freqs.SetDefault();
    EXPECT_EQ(freqs.GetCount(), 16);
}

class Zoom : public ::testing::Test {
protected:
    // The object is gone when SetUp returns, yet the tests still read the widths, so the table
    // must outlive it.
    void SetUp() override { CTAChartGlobalParam param; }

    // Starts at an index and takes one step; the width and the index after it.
    static std::pair<int, int> Step(int index, bool in, int pitch)
    {
        CZoomStatusMgr zoom;
        zoom.SetIndex(index);
        int width = in ? zoom.ZoomIn(pitch) : zoom.ZoomOut(pitch);
        return {width, zoom.GetIndex()};
    }
};

TEST_F(Zoom, TableHoldsTheLadderOnce)
{
    const std::vector<int> ladder = {1, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 42, 46, 50, 54};
    // SetUp has already constructed one object; two more must not append the ladder again.
    CTAChartGlobalParam second, third;
    ASSERT_EQ(g_zoomWidths.GetSize(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(g_zoomWidths[i], ladder[i]) << i;
}

TEST_F(Zoom, StepsWithAPitch)
{
    // Away from the ends a pitch moves at least one step, then on until the width fits: from index
    // 4, which is 8 pixels, a pitch of 5 still goes to 10, although 8 would fit already.
    struct Case {
        int index;
        bool in;
        int pitch;
        int width;
        int newIndex;
    } cases[] = {
        {4, true, 20, 20, 10},    // over 10..18 to the first width not smaller than 20
        {10, false, 7, 6, 3},     // back over 18..8 to the first width not larger than 7
        {4, true, 21, 22, 11},    // a pitch between two widths lands on the larger
        {4, true, 1000, 54, 21},  // nothing is wide enough: the widest
        {10, false, 0, 1, 0},     // nothing is narrow enough: the narrowest
        {21, true, 30, 54, 21},   // at the widest nothing moves
        {0, false, 30, 1, 0},     // at the narrowest nothing moves
        {4, true, 5, 10, 5},      // the next width already fits
    };
    for (const Case& c : cases) {
        auto result = Step(c.index, c.in, c.pitch);
        EXPECT_EQ(result.first, c.width) << c.index << (c.in ? " in " : " out ") << c.pitch;
        EXPECT_EQ(result.second, c.newIndex) << c.index << (c.in ? " in " : " out ") << c.pitch;
    }
}

TEST_F(Zoom, WithoutPitchOneStepClampedAtTheEnds)
{
    // A pitch of -1 means no target, while 0 is a real one that no width can meet: zooming out
    // with 0 runs down to index 0.
    EXPECT_EQ(Step(4, true, -1), std::make_pair(10, 5));
    EXPECT_EQ(Step(4, false, -1), std::make_pair(6, 3));
    EXPECT_EQ(Step(21, true, -1), std::make_pair(54, 21));
    EXPECT_EQ(Step(0, false, -1), std::make_pair(1, 0));
}

TEST_F(Zoom, DefaultAndResetAreEightPixels)
{
    CZoomStatusMgr zoom;
    EXPECT_EQ(zoom.GetIndex(), 4);
    EXPECT_EQ(zoom.GetZoomWidth(), 8);
    zoom.ZoomIn(-1);
    EXPECT_EQ(zoom.ResetZoom(), 8);
    EXPECT_EQ(zoom.GetIndex(), 4);
    // 22 is the first index past the table.
    for (int index : {-1, 22, 1000}) {
        zoom.SetIndex(index);
        EXPECT_EQ(zoom.GetZoomWidth(), 8) << index;
    }
}
