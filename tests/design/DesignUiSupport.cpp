/*
 * Prepares a temporary user folder and a host for the design window tests, and turns what windows
 * and bitmaps show into pixels a test can compare. OfClient and OfScreen each hand a painter to
 * Capture, which sizes a bitmap for OfDrawing; OfDrawing runs the painter and ends in OfBitmap.
 * Pixels are kept as COLORREF, row by row from the top, so At, Count and All compare directly with
 * RGB values.
 */
#include "DesignUiSupport.h"

#include <XmlHelper.h>

#include <algorithm>

namespace design_test {

void UserFolderTest::SetUp()
{
    ParkCursor();
    CXmlHelperMgr::Initialize();
    host.settings["System.UserPath"] = (LPCSTR)temp.Path();
    owner.SetHostApp(&host);
    mgr.SetOwner(&owner);
}

void UserFolderTest::TearDown()
{
    CXmlHelperMgr::Uninitialize();
    testing_support::PumpMessages(5);
}

void UserFolderTest::ReadLibrary(int kind)
{
    mgr.SetKind(kind);
    mgr.SetMode(2);
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(mgr.LoadFromFolder(mgr.GetKindFolderPath()));
}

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
    // Zeroes the fields not set below.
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
        // Made on the first call and returned by later ones. A popup without a border has a client
        // area of the full 720 x 560, and WS_CLIPCHILDREN keeps its own painting off its child
        // windows.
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
    // A DIB pixel has blue in the low byte, a COLORREF has red there: 0x00102030 becomes
    // 0x00302010.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace

Picture Picture::OfDrawing(int width, int height, const std::function<void(HDC)>& draw)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give
    // another.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::PatBlt(dc, 0, 0, width, height, BLACKNESS);
    draw(dc);
    ::GdiFlush();
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // GetDIBits needs the bitmap deselected from every DC, so reading comes after the old one is
    // restored.
    Picture picture = OfBitmap(bitmap);
    ::DeleteObject(bitmap);
    return picture;
}

namespace {

// What draw paints into a memory bitmap of the window's client size, on black.
template <class TDraw>
Picture Capture(CWnd* wnd, TDraw draw)
{
    CRect client;
    wnd->GetClientRect(&client);
    return Picture::OfDrawing(client.Width(), client.Height(), draw);
}

} // namespace

Picture Picture::OfClient(CWnd* wnd)
{
    return Capture(wnd, [wnd](HDC dc) { ::SendMessageA(wnd->GetSafeHwnd(), WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT); });
}

Picture Picture::OfScreen(CWnd* wnd)
{
    return Capture(wnd, [wnd](HDC dc) {
        CRect client;
        wnd->GetClientRect(&client);
        // Copies what is already displayed, without asking the window to paint.
        HDC window = ::GetDC(wnd->GetSafeHwnd());
        ::BitBlt(dc, 0, 0, client.Width(), client.Height(), window, 0, 0, SRCCOPY);
        ::ReleaseDC(wnd->GetSafeHwnd(), window);
    });
}

Picture Picture::OfBitmap(HBITMAP bitmap)
{
    Picture picture;
    BITMAP bm = {};
    // A null or invalid handle gives an empty 0 x 0 picture, for which At answers CLR_INVALID.
    if (!bitmap || !::GetObjectA(bitmap, sizeof(bm), &bm))
        return picture;
    HDC screen = ::GetDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    // Negative height asks for the top row first, as At's y * width + x expects.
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
    // Right and bottom are exclusive: left -2 and right 3 cover x = 0 to 2.
    for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x)
            if (At(x, y) == color)
                ++count;
    return count;
}

bool Picture::All(const RECT& r, COLORREF color) const
{
    // With no pixel left after clipping the answer is true, where Count gives 0.
    for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x)
            if (At(x, y) != color)
                return false;
    return true;
}

} // namespace design_test
