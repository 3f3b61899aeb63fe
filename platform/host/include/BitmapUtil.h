// Host utility library: bitmap helpers.
#pragma once

#include <windows.h>

class CBitmapUtil {
public:
    // A new 24-bit bitmap of the given size with the source stretched into
    // it; the caller owns it (DeleteObject). Pixels are copied, never
    // blended, so a mask colour stays exact. Null when the source is not a
    // bitmap or the size is empty.
    static HBITMAP GetResizedBitmap(HBITMAP source, int width, int height);
};
