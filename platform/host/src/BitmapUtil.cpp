/*
 * Copies a bitmap, stretched to the requested size, into a new 24-bit DIB section that the caller
 * must free with DeleteObject.
 */
#include <BitmapUtil.h>

HBITMAP CBitmapUtil::GetResizedBitmap(HBITMAP source, int width, int height)
{
    BITMAP info = {};
    if (!source || width <= 0 || height <= 0 || !::GetObjectA(source, sizeof info, &info))
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP result = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!result)
        return nullptr;
    HDC src = ::CreateCompatibleDC(nullptr);
    HDC dst = ::CreateCompatibleDC(nullptr);
    // SelectObject fails for a bitmap that is selected into another device context, so the source
    // must be free of one during the call.
    HGDIOBJ oldSrc = ::SelectObject(src, source);
    HGDIOBJ oldDst = ::SelectObject(dst, result);
    ::SetStretchBltMode(dst, COLORONCOLOR);
    BOOL ok = ::StretchBlt(dst, 0, 0, width, height, src, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    ::SelectObject(dst, oldDst);
    ::SelectObject(src, oldSrc);
    ::DeleteDC(dst);
    ::DeleteDC(src);
    // By now both bitmaps are out of their contexts, which DeleteObject needs to succeed.
    if (!ok) {
        ::DeleteObject(result);
        return nullptr;
    }
    return result;
}
