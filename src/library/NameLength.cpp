#include "NameLength.h"

int CountNameCharacters(LPCSTR name)
{
    int count = 0;
    for (const char* p = name; p && *p; ++count)
        // A lead byte whose trail byte is missing counts as one character.
        p += ::IsDBCSLeadByte((BYTE)*p) && p[1] ? 2 : 1;
    return count;
}
