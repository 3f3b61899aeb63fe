// How a pattern list names its selection or one of its items.
#pragma once

struct _tagPatternItemRef {
    int nSelected = 0;  // 1 when an item is meant, 0 when nothing is selected
    int nMultiple = 0;  // 1 when several items are selected
    int nIndex = -1;    // item index; -1 when none or several
    int nColumn = -1;   // sub-item; 0 for one item, -1 otherwise

    // Exactly one item: {1, 0, index, 0}.
    bool IsSingle() const { return nSelected != 0 && nMultiple == 0; }
};
