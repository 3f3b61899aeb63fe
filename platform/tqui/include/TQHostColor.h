// Colours of the host's colour sets as the host UI library's controls take them.
#pragma once

#include <windows.h>

// The colour of index in the host colour set setId; FALSE (out untouched)
// without a set id (0) or when the host offers no colours.
BOOL TQGetHostColor(int setId, int index, COLORREF* out);
