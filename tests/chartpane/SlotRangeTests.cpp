// The horizontal view of a pane as slots: clamping, following the match,
// scroll steps and ticks.
#include <gtest/gtest.h>

#include "TASlotRange.h"

TEST(SlotRange, ClampKeepsTheViewOnTheSlots)
{
    struct Case {
        int total, first, last, visible;
        int wantFirst, wantLast, wantPage;
    };
    const Case cases[] = {
        {100, 70, 99, 30, 70, 99, 30},   // at the end
        {100, 0, -5, 30, 0, 29, 30},     // before the first slot
        {100, 120, 150, 30, 70, 99, 30}, // past the last slot
        {100, 0, 10, 30, 0, 29, 30},     // would start before 0
        {100, 3, 50, 30, 21, 50, 30},    // the last slot decides the first
        {10, 0, 9, 30, 0, 9, 10},        // fewer slots than fit
        {0, 0, -1, 30, 0, -1, 0},        // no slots at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.first << ".." << c.last << " v" << c.visible);
        TASlotRange r{c.total, c.first, c.last};
        EXPECT_EQ(ClampSlotRange(r, c.visible), c.wantPage);
        EXPECT_EQ(r.first, c.wantFirst);
        EXPECT_EQ(r.last, c.wantLast);
    }
}

TEST(SlotRange, TheMatchIsBroughtIntoViewOnlyWhenItLiesOutside)
{
    struct Case {
        int first, last, p1, p2;
        int wantFirst, wantLast;
    };
    const Case cases[] = {
        {50, 79, 5, 10, 5, 34},    // wholly before the view: it starts at the period
        {0, 29, 40, 45, 16, 45},   // wholly after it: it ends with the period
        {20, 49, 30, 60, 20, 49},  // partly in view: unchanged
        {50, 79, -1, -1, 0, 29},   // no bar of the period: the oldest bars
        {50, 79, 40, -1, 40, 69},  // only the end is past the bars: from its first bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << ".." << c.p2);
        TASlotRange r{100, c.first, c.last};
        KeepSlotsInView(r, c.p1, c.p2, 30);
        ClampSlotRange(r, 30);
        EXPECT_EQ(r.first, c.wantFirst);
        EXPECT_EQ(r.last, c.wantLast);
    }
}

TEST(SlotRange, ScrollCodesStepByLinePageOrToTheThumb)
{
    const struct {
        UINT code;
        int want;
    } cases[] = {
        {SB_LINELEFT, -1}, {SB_LINERIGHT, 1}, {SB_LEFT, -1},        {SB_RIGHT, 1},
        {SB_PAGELEFT, -29}, {SB_PAGERIGHT, 29}, {SB_THUMBTRACK, 12}, {SB_THUMBPOSITION, 12},
        {SB_ENDSCROLL, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotScrollStep(c.code, 30, 52, 40), c.want) << c.code;
}

TEST(SlotRange, ATickFollowsOnlyAViewAtTheEnd)
{
    // A new bar arrived: the total grew by one.
    TASlotRange atEnd{104, 70, 102};
    EXPECT_TRUE(FollowNewestSlots(atEnd, 33, 3));
    EXPECT_EQ(atEnd.last, 103);
    EXPECT_EQ(atEnd.first, 71);

    TASlotRange back{104, 20, 52};
    EXPECT_FALSE(FollowNewestSlots(back, 33, 3));
    EXPECT_EQ(back.first, 20);
    EXPECT_EQ(back.last, 52);

    TASlotRange stillAtEnd{104, 71, 103};
    EXPECT_FALSE(FollowNewestSlots(stillAtEnd, 33, 3));
}
