// Host utility library: text helpers.
#pragma once

#include <afx.h>

class CStrUtil {
public:
    // Moves the text before the next separator into field and removes it,
    // with the separator, from source; two adjacent separators give an empty
    // field. 0 (field emptied) when source held nothing more. Double-byte
    // characters are stepped over whole, so a trail byte never separates.
    static int GetNextField(CString& source, CString& field, char separator);
    // The same without changing source: the field starts at position, which
    // moves past the separator. 0 (field emptied) when position is at the end.
    // Reading a whole text this way takes time in proportion to its length.
    static int GetNextField(const CString& source, int& position, CString& field, char separator);
};
