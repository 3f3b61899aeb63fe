#include "HostPng.h"

#include <algorithm>
#include <stdio.h>

namespace HostPng {

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const unsigned char* data, size_t size)
{
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

namespace {

void PutBE(std::string& out, uint32_t v)
{
    out += (char)(v >> 24);
    out += (char)(v >> 16);
    out += (char)(v >> 8);
    out += (char)v;
}

void Chunk(std::string& out, const char* type, const std::string& data)
{
    PutBE(out, (uint32_t)data.size());
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBE(out, Crc32((const unsigned char*)body.data(), body.size()));
}

} // namespace

std::string Encode(int width, int height, const std::vector<unsigned char>& rgb)
{
    // Raw scanlines, each led by filter type 0.
    std::vector<unsigned char> raw;
    raw.reserve((size_t)height * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const unsigned char* row = rgb.data() + (size_t)y * width * 3;
        raw.insert(raw.end(), row, row + (size_t)width * 3);
    }
    std::string z;
    z += (char)0x78;
    z += (char)0x01;
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z += (char)(last ? 1 : 0);
        z += (char)(n & 0xFF);
        z += (char)(n >> 8);
        z += (char)(~n & 0xFF);
        z += (char)((~n >> 8) & 0xFF);
        z.append((const char*)raw.data() + pos, n);
        pos += n;
    } while (pos < raw.size());
    PutBE(z, Adler32(raw.data(), raw.size()));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutBE(ihdr, (uint32_t)width);
    PutBE(ihdr, (uint32_t)height);
    ihdr += (char)8;   // bit depth
    ihdr += (char)2;   // colour type RGB
    ihdr += (char)0;   // compression
    ihdr += (char)0;   // filter
    ihdr += (char)0;   // no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", std::string());
    return png;
}

bool WriteFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    if (width <= 0 || height <= 0 || rgb.size() < (size_t)width * height * 3)
        return false;
    std::string png = Encode(width, height, rgb);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    return fclose(f) == 0 && ok;
}

namespace {

bool ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height, std::vector<unsigned char>& rgb)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> bgra((size_t)width * height * 4);
    if (!::GetDIBits(dc, bitmap, 0, (UINT)height, bgra.data(), &bi, DIB_RGB_COLORS))
        return false;
    rgb.resize((size_t)width * height * 3);
    for (size_t i = 0, n = (size_t)width * height; i < n; ++i) {
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    return true;
}

} // namespace

// Draws into a screen-compatible bitmap of the size and reads its pixels.
template <class Draw>
bool Capture(int width, int height, std::vector<unsigned char>& rgb, Draw draw)
{
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    bool ok = draw(mem, screen);
    ::SelectObject(mem, old);
    ok = ok && ReadBitmap(mem, bitmap, width, height, rgb);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

bool CaptureScreen(const RECT& rect, std::vector<unsigned char>& rgb)
{
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    return Capture(width, height, rgb, [&](HDC mem, HDC screen) {
        return ::BitBlt(mem, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
    });
}

bool CaptureWindow(HWND window, std::vector<unsigned char>& rgb, int* width, int* height)
{
    RECT r;
    if (!::IsWindow(window) || !::GetWindowRect(window, &r))
        return false;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return Capture(*width, *height, rgb, [&](HDC mem, HDC) { return ::PrintWindow(window, mem, 0) != 0; });
}

} // namespace HostPng
