// The pattern that the library hands to the search settings.
#pragma once

#include <afx.h>

#include "PatternItemRef.h"

struct PatternSummary {
    CString Name;
    CString ID;
    CString Data;  // the pattern's text form
    CString Desc;
    _tagPatternItemRef item = {0, 0, -1, -1};

    void Clear() { *this = PatternSummary(); }
    bool IsEmpty() const { return Name.IsEmpty() && ID.IsEmpty() && Data.IsEmpty() && Desc.IsEmpty(); }
};
