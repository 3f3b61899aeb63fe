// One pattern's stored content as the pattern-file layer reads and writes it.
#pragma once

#include <afx.h>

struct _tagPatternContent {
    _tagPatternContent() : kind(0) {}

    int kind;      // 1 line, 2 K-line, 3 Sakata, 0 not set
    CString Data;  // the pattern text form
    CString ID;    // ID, Name and Desc: filled only from the service's group XML
    CString Name;
    CString Desc;
};
