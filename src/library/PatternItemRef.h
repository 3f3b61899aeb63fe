// How a pattern list names its selection or one item.
#pragma once

struct _tagPatternItemRef {
    int selected;  // 1 when an item is meant, 0 when nothing is selected
    int multiple;  // 1 when several items are selected
    int index;     // item index; -1 for none or several
    int column;    // sub-item: 0 for one item, -1 otherwise
};
