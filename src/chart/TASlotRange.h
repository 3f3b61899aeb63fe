// The slots of a result pane's horizontal view: every bar is one slot and the
// right margin adds empty slots after the newest bar. The pane keeps the
// total and the first and last visible slot; these functions move them.
#pragma once

#include <windows.h>

struct TASlotRange {
    int total = 0; // bars plus the right margin
    int first = 0; // first visible slot
    int last = 0;  // last visible slot
};

// Clamps the view to the slots: at most min(visible, total) slots, ending at
// the last slot when it lies beyond them, starting at 0 when it lies before.
// Answers the slots shown (the scroll bar's page).
int ClampSlotRange(TASlotRange& range, int visible);
// The view ends with the last slot (not clamped).
void ScrollSlotsToEnd(TASlotRange& range, int visible);
// Brings the bars p1..p2 into view when they lie wholly outside it (not
// clamped). -1 bars are taken as they come: a period without bars moves the
// view before the first slot.
void KeepSlotsInView(TASlotRange& range, int p1, int p2, int visible);
// The step of a scroll-bar code: one slot for a line and for either end, the
// visible count minus 1 for a page, the distance to the thumb for a thumb
// move; 0 for any other code.
int SlotScrollStep(UINT code, int visible, int trackPos, int pos);
// After the bars were reloaded on a quote update of any kind: a view showing
// the newest bars (its last slot within the right margin + 1 of the end, with
// more slots after its first one than fit) moves on to the end; any other
// view stays. Answers whether it moved (not clamped).
bool FollowNewestSlots(TASlotRange& range, int visible, int rightMargin);
