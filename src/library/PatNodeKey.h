// Names of one group or pattern of a library, and the kinds and modes of a library.
#pragma once

#include <afx.h>

// Pattern kinds; 0 is unset.
enum {
    PATTERN_KIND_LINE = 1,
    PATTERN_KIND_K = 2,
    PATTERN_KIND_SAKATA = 3,
};

// Library modes; 0 is unset.
enum {
    PATTERN_MODE_SYSTEM = 1,
    PATTERN_MODE_USER = 2,
};

struct _tagPatNodeKey {
    int kind = 0;
    int mode = 0;
    CString group;  // empty for none
    CString name;   // pattern name without extension; empty for none
};

// "L", "K" or "S" for the three kinds; the empty text for any other value.
LPCSTR GetPatternKindLetter(int kind);

// Whether a group or pattern name can stand as one file or folder name of the
// library: not empty, shorter than MAX_PATH, no path separator, wildcard,
// colon, quote, angle bracket, bar or control character (double-byte
// characters of the ANSI code page are stepped over whole), no trailing dot
// or space (so never "." or ".."), and not a device name such as CON or LPT1.
BOOL IsSafePatName(LPCSTR name);
