// The length of a group or pattern name as the name limits mean it: in
// characters, a double-byte character of the ANSI code page counting once.
#pragma once

#include <windows.h>

int CountNameCharacters(LPCSTR name);
