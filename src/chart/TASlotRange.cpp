/*
 * Moves the first and last visible slot of a view over a total that the caller has set.
 * ScrollSlotsToEnd and KeepSlotsInView work from the requested width alone and can leave first
 * below 0 when fewer slots exist than fit. ClampSlotRange then brings the view back inside the
 * slots, taking last as the anchor and working first out again from it.
 */
#include "TASlotRange.h"

#include <algorithm>

int ClampSlotRange(TASlotRange& range, int visible)
{
    const int t = range.total;
    const int v = std::min(visible, t);
    if (range.last < 0) {
        range.first = 0;
        range.last = v - 1;
    } else if (range.last > t - 1) {
        range.last = t - 1;
        range.first = std::max(0, t - v);
    } else {
        // With total 100, visible 30 and last 20, first would be -9, so the view becomes 0 to 29.
        range.first = range.last - v + 1;
        if (range.first < 0) {
            range.first = 0;
            range.last = v - 1;
        }
    }
    return v;
}

void ScrollSlotsToEnd(TASlotRange& range, int visible)
{
    range.last = range.total - 1;
    range.first = range.total - visible + 1;
}

void KeepSlotsInView(TASlotRange& range, int p1, int p2, int visible)
{
    if (p2 < range.first) {
        range.first = p1;
        range.last = range.first + visible - 1;
    } else if (range.last < p1) {
        range.last = p2;
        range.first = range.last - visible + 1;
    }
}

int SlotScrollStep(UINT code, int visible, int trackPos, int pos)
{
    switch (code) {
    case SB_LINELEFT:
    case SB_LEFT:
        return -1;
    case SB_LINERIGHT:
    case SB_RIGHT:
        return 1;
    case SB_PAGELEFT:
        return 1 - visible;
    case SB_PAGERIGHT:
        return visible - 1;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return trackPos - pos;
    default:
        return 0;
    }
}

bool FollowNewestSlots(TASlotRange& range, int visible, int rightMargin)
{
    const int fromEnd = range.total - range.last;
    // With total 110 and a margin of 10, last 99 gives 11 and still follows, while last 98 gives
    // 12 and stays.
    if (fromEnd > 0 && fromEnd <= rightMargin + 1 && visible < range.total - range.first) {
        range.last = range.total - 1;
        range.first = range.last - visible + 1;
        return true;
    }
    return false;
}
