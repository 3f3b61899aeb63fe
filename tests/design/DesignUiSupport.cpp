#include "DesignUiSupport.h"

#include <algorithm>

#include "TestSupport.h"

namespace design_test {

_tagPatNodeKey Key(int kind, int mode, LPCSTR group, LPCSTR name)
{
    _tagPatNodeKey key;
    key.kind = kind;
    key.mode = mode;
    key.group = group;
    key.name = name;
    return key;
}

_tagDesignBar ChartBar(double open, double high, double low, double close)
{
    _tagDesignBar bar = {};
    bar.open = open;
    bar.high = high;
    bar.low = low;
    bar.close = close;
    return bar;
}

CWnd* HostWindow()
{
    static CWnd* hostWindow = nullptr;
    if (!hostWindow) {
        hostWindow = new CWnd;
        hostWindow->CreateEx(0, AfxRegisterWndClass(0), "design tests", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                         720, 560, nullptr, nullptr);
        testing_support::PumpMessages();
    }
    return hostWindow;
}

void ParkCursor()
{
    ::SetCursorPos(1590, 990);
}

namespace {

// Top-down 32-bit pixels of a DIB section: 0x00RRGGBB per pixel.
COLORREF FromDib(DWORD pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace

Picture Picture::OfClient(CWnd* wnd)
{
    Picture picture;
    CRect client;
    wnd->GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.Width();
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, dib);
    ::PatBlt(dc, 0, 0, client.Width(), client.Height(), BLACKNESS);
    ::SendMessageA(wnd->GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    ::GdiFlush();
    picture.m_width = client.Width();
    picture.m_height = client.Height();
    const DWORD* p = (const DWORD*)bits;
    for (int i = 0; i < picture.m_width * picture.m_height; ++i)
        picture.m_pixels.push_back(FromDib(p[i]));
    ::SelectObject(dc, old);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
    return picture;
}

Picture Picture::OfBitmap(HBITMAP bitmap)
{
    Picture picture;
    BITMAP bm = {};
    if (!bitmap || !::GetObjectA(bitmap, sizeof(bm), &bm))
        return picture;
    HDC screen = ::GetDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::basic_string<DWORD> bits((size_t)bm.bmWidth * bm.bmHeight, 0);
    ::GetDIBits(screen, bitmap, 0, bm.bmHeight, &bits[0], &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    picture.m_width = bm.bmWidth;
    picture.m_height = bm.bmHeight;
    for (DWORD pixel : bits)
        picture.m_pixels.push_back(FromDib(pixel));
    return picture;
}

COLORREF Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return m_pixels[(size_t)y * m_width + x];
}

int Picture::Count(const RECT& r, COLORREF color) const
{
    int count = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x)
            if (At(x, y) == color)
                ++count;
    return count;
}

bool Picture::All(const RECT& r, COLORREF color) const
{
    for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x)
            if (At(x, y) != color)
                return false;
    return true;
}

} // namespace design_test
