// What the design editor and the pattern name dialogs report to the group
// page that opened them.
#pragma once

#include <afx.h>

#include <vector>

// Operations of a result.
enum {
    PTN_EDIT_NONE = 0,
    PTN_EDIT_SAVED_NEW = 1,     // saved as a new pattern
    PTN_EDIT_RENAMED = 2,       // given a new name or group
    PTN_EDIT_COPIED = 3,        // one pattern copied
    PTN_EDIT_SAVED = 4,         // saved in place (edited)
    PTN_EDIT_COPIED_MANY = 5,   // several patterns copied
};

struct _tagPatternEditResult {
    int done = 0;       // 1 when the operation was carried out
    int overwrite = 0;  // 1 when an existing pattern of the target name was replaced
    CString group;      // target group
    CString name;       // target pattern name
    CString path;       // target pattern file
    int operation = PTN_EDIT_NONE;
    std::vector<CString> newGroups;    // groups the user created inside the dialog
    std::vector<CString> copiedNames;  // PTN_EDIT_COPIED_MANY: the names the copies were stored under

    void Reset() { *this = _tagPatternEditResult(); }
};
