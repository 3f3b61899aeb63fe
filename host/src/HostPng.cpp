/*
 * Takes pictures of the screen or of a window as RGB bytes and packs such bytes into PNG form. The
 * two capture functions share Capture, which supplies the bitmap and takes a drawing step from
 * each; Encode builds the PNG in memory and WriteFile stores it. RGB rows, top first and without
 * padding, are the common form between the halves. COM is set up for each Encode call, so callers
 * need not do it.
 */
#include "HostPng.h"

#include <objbase.h>
#include <wincodec.h>

#include <stdio.h>
#include <utility>

namespace HostPng {

namespace {

// COM for the calling thread, for as long as the object lives.
class CComScope {
public:
    // Succeeds also when the thread already has COM in this mode, and that call must be balanced
    // too. It fails when the thread uses the other threading model; COM still works then, but must
    // not be uninitialized here.
    CComScope() : m_ok(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~CComScope()
    {
        if (m_ok)
            ::CoUninitialize();
    }

private:
    bool m_ok;
};

// Owns one COM reference.
template <class T>
class CComRef {
public:
    ~CComRef()
    {
        if (p)
            p->Release();
    }
    // Hands out the bare slot for calls that return a pointer. It releases nothing, so the
    // reference must still be empty.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    T* p = nullptr;
};

IWICImagingFactory* NewFactory()
{
    IWICImagingFactory* factory = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  (void**)&factory)))
        return nullptr;
    // The caller owns the reference; Encode puts it in a CComRef.
    return factory;
}

// Unfiltered rows: flat screen pictures compress as well, and readers need no
// unfiltering pass.
void AskForUnfilteredRows(IPropertyBag2* options)
{
    if (!options)
        return;
    PROPBAG2 name = {};
    name.pstrName = (LPOLESTR)L"FilterOption";
    VARIANT value;
    ::VariantInit(&value);
    // The option is a one-byte value, so the variant must have just this type. The result of the
    // write is ignored: without the option the encoder picks its own filter and the picture is the
    // same.
    value.vt = VT_UI1;
    value.bVal = WICPngFilterNone;
    options->Write(1, &name, &value);
}

} // namespace

std::string Encode(int width, int height, const std::vector<unsigned char>& rgb)
{
    // Three bytes a pixel are needed: 100 by 50 takes 15,000. More is accepted and the surplus
    // ignored.
    if (width <= 0 || height <= 0 || rgb.size() < (size_t)width * height * 3)
        return std::string();
    // Declared before the references so that it is destroyed after them; they must be released
    // while COM is still up.
    CComScope com;
    CComRef<IWICImagingFactory> factory;
    factory.p = NewFactory();
    CComRef<IStream> stream;
    CComRef<IWICBitmapEncoder> encoder;
    CComRef<IWICBitmapFrameEncode> frame;
    CComRef<IPropertyBag2> options;
    // TRUE ties the memory block to the stream, which frees it on its last release.
    if (!factory || FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)))
        return std::string();
    // Has to come before the frame's Initialize, which takes the options in.
    AskForUnfilteredRows(options.p);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat may put the nearest format it supports in the variable instead of failing, so
    // the answer is compared with the request.
    if (FAILED(frame->Initialize(options.p)) || FAILED(frame->SetSize((UINT)width, (UINT)height)) ||
        FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        return std::string();
    // The encoder takes blue, green, red.
    UINT stride = (UINT)width * 3;
    std::vector<unsigned char> bgr(rgb.begin(), rgb.begin() + (size_t)stride * height);
    for (size_t i = 0; i < bgr.size(); i += 3)
        std::swap(bgr[i], bgr[i + 2]);
    // The frame is committed before the encoder, and both before the stream is read, or the PNG
    // would be incomplete.
    if (FAILED(frame->WritePixels((UINT)height, stride, (UINT)bgr.size(), bgr.data())) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()))
        return std::string();
    HGLOBAL memory = nullptr;
    STATSTG stat = {};
    if (FAILED(::GetHGlobalFromStream(stream.p, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return std::string();
    const char* bytes = (const char*)::GlobalLock(memory);
    if (!bytes)
        return std::string();
    // The length comes from the stream, since the memory block may be larger than what was
    // written. The copy is made while the block is locked and the stream alive.
    std::string png(bytes, (size_t)stat.cbSize.QuadPart);
    ::GlobalUnlock(memory);
    return png;
}

bool WriteFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    if (width <= 0 || height <= 0 || rgb.size() < (size_t)width * height * 3)
        return false;
    std::string png = Encode(width, height, rgb);
    if (png.empty())
        return false;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and a failure to flush the last buffered bytes
    // shows up here.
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
    // Turns four bytes in blue, green, red order into three in red, green, blue and drops the
    // fourth. Pixel 1 takes its red from byte 6 and puts it in byte 3.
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
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back before the read.
    ok = ok && ReadBitmap(mem, bitmap, width, height, rgb);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

bool CaptureScreen(const RECT& rect, std::vector<unsigned char>& rgb)
{
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The rectangle's corner moves to 0, 0 of the bitmap; right and bottom are exclusive, so 10 to
    // 110 is 100 pixels wide.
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
    // With flag 0 the whole window is drawn, frame included, which fits the size from
    // GetWindowRect. The size is already stored if the drawing fails, but not if the window is
    // gone.
    return Capture(*width, *height, rgb, [&](HDC mem, HDC) { return ::PrintWindow(window, mem, 0) != 0; });
}

} // namespace HostPng
