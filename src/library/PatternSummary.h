// The pattern that the library hands to the search settings with its
// selection and double-click notifications.
#pragma once

#include <afx.h>

#include "PatternItemRef.h"

struct PatternSummary {
    CString Name;
    CString ID;
    CString Data;  // the pattern's text form
    CString Desc;
    _tagPatternItemRef item;  // {0, 0, -1, -1} when new or cleared

    void Clear() { *this = PatternSummary(); }
};
