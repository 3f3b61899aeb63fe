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

COLORREF DarkColorSet::GetColor(int index, int)
{
    switch (index) {
    case 20: return kWindow;
    case 21: return kText;
    case 29: return kDown;
    case 285: return kFallingBar;
    default: return RGB(128, 128, 128);
    }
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

namespace {

// A 32-bit top-down DIB of the size, selected into a memory DC; the pixels
// are read back into a picture when the canvas goes.
class DibCanvas {
public:
    DibCanvas(int width, int height) : m_width(width), m_height(height)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dib = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, (void**)&m_bits, nullptr, 0);
        m_old = ::SelectObject(m_dc, m_dib);
        ::PatBlt(m_dc, 0, 0, width, height, BLACKNESS);
    }
    ~DibCanvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_dib);
        ::DeleteDC(m_dc);
    }
    HDC DC() const { return m_dc; }
    std::basic_string<COLORREF> Pixels() const
    {
        ::GdiFlush();
        std::basic_string<COLORREF> pixels;
        for (int i = 0; i < m_width * m_height; ++i)
            pixels.push_back(FromDib(m_bits[i]));
        return pixels;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_dib;
    HGDIOBJ m_old;
    const DWORD* m_bits = nullptr;
};

} // namespace

Picture Picture::OfClient(CWnd* wnd)
{
    Picture picture;
    CRect client;
    wnd->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    ::SendMessageA(wnd->GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)canvas.DC(), PRF_CLIENT);
    picture.m_width = client.Width();
    picture.m_height = client.Height();
    picture.m_pixels = canvas.Pixels();
    return picture;
}

Picture Picture::OfScreen(CWnd* wnd)
{
    Picture picture;
    CRect client;
    wnd->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    HDC window = ::GetDC(wnd->GetSafeHwnd());
    ::BitBlt(canvas.DC(), 0, 0, client.Width(), client.Height(), window, 0, 0, SRCCOPY);
    ::ReleaseDC(wnd->GetSafeHwnd(), window);
    picture.m_width = client.Width();
    picture.m_height = client.Height();
    picture.m_pixels = canvas.Pixels();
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
