/*
 * Supplies the chart view tests with a host: fixed colours and date texts, a ready pane, bars, a
 * bitmap to draw on and the exported symbol lookup. FakePane and HostSymbolField share the one
 * symbol behind TestSymbol: building a pane resets it, and the lookup reads it at each call. A
 * test that needs other symbol values must therefore set them after building its pane. Drawing
 * goes to a white MemoryCanvas, whose pixels are then counted by colour.
 */
#include "ChartViewFakes.h"

#include <HostBridge.h>

#include <stdio.h>
#include <string.h>

namespace chartview {

COLORREF FakeColorSet::GetColor(int index, int)
{
    switch (index) {
    case 0: return colors::kMixBase;
    case 20: return colors::kBackground;
    case 21: return colors::kText;
    case 28: return colors::kUp;
    case 29: return colors::kDown;
    case 35: return colors::kHilite;
    case 41: return colors::kPlot;
    case 70: return colors::kFrame;
    case 73: return colors::kGrid;
    case 74: return colors::kTimeLabel;
    case 265: return colors::kCandleRise;
    case 283: return colors::kCandle;
    case 285: return colors::kCandleOther;
    default: return colors::kOther;
    }
}

// Splits a yyyymmdd number by division: 20240315 gives 2024, 3 and 15, so style 1 reads
// "2024/03/15" and style 4 "03/15". Any other style prints its own number, as in "?3", and so
// stands out in a comparison.
void FakeFormat::FormatDate(CString& out, long date, int style)
{
    const int y = (int)(date / 10000), m = (int)(date / 100 % 100), d = (int)(date % 100);
    if (style == 1)
        out.Format("%04d/%02d/%02d", y, m, d);
    else if (style == 2)
        out.Format("%04d", y);
    else if (style == 4)
        out.Format("%02d/%02d", m, d);
    else
        out.Format("?%d", style);
}

HostSymbol& TestSymbol()
{
    static HostSymbol symbol;
    return symbol;
}

FakePane::FakePane() : m_stockKey("TEST")
{
    // Clears what an earlier test left in the shared symbol.
    TestSymbol() = HostSymbol();
    m_colorProxy.SetColorSet(&m_colorSet, 1);
    // Set before Init, which fails when the font manager reports a size of 0.
    m_fontMgr.size = 13;
    m_modeData.Init(&m_fontMgr, &m_colorProxy);
    m_modeData.ResetDefaults();
    SetFreq(11);
}

TADataUtil::CTAData Bar(long date, long open, long high, long low, long close, double volume, long time)
{
    // CTAData takes the time second, whereas Bar takes it last. Dates, times and prices are all
    // plain numbers, so a mix-up would still compile.
    return TADataUtil::CTAData(date, time, open, high, low, close, volume);
}

std::vector<TADataUtil::CTAData> DayBars(const std::vector<long>& dates)
{
    std::vector<TADataUtil::CTAData> bars;
    for (long d : dates)
        bars.push_back(Bar(d, 1000, 1100, 900, 1050));
    return bars;
}

MemoryCanvas::MemoryCanvas(int width, int height) : m_nWidth(width), m_nHeight(height)
{
    CClientDC screen(nullptr);
    m_dc.CreateCompatibleDC(&screen);
    // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and would
    // pass that format on.
    m_bitmap.CreateCompatibleBitmap(&screen, width, height);
    m_pSelect.reset(new CBitmapHandler(&m_dc, &m_bitmap));
    RECT all = {0, 0, width, height};
    m_dc.FillSolidRect(&all, RGB(255, 255, 255));
}

MemoryCanvas::~MemoryCanvas() = default;

// The right and bottom edges are excluded, so {0, 0, 2, 3} covers 6 pixels.
int MemoryCanvas::Count(const RECT& r, COLORREF color) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += m_dc.GetPixel(x, y) == color;
    return n;
}

// Keep r within the canvas: GetPixel returns CLR_INVALID outside it, which differs from white and
// counts as ink.
int MemoryCanvas::CountInk(const RECT& r) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += m_dc.GetPixel(x, y) != RGB(255, 255, 255);
    return n;
}

void MemoryCanvas::Save(LPCSTR path) const
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = m_nWidth;
    bih.biHeight = m_nHeight;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
    const int stride = (m_nWidth * 3 + 3) & ~3;
    std::vector<BYTE> bits((size_t)stride * m_nHeight);
    ::GetDIBits(m_dc.GetSafeHdc(), (HBITMAP)m_bitmap.GetSafeHandle(), 0, m_nHeight, bits.data(),
                (BITMAPINFO*)&bih, DIB_RGB_COLORS);
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    // At 24 bits there is no colour table, so the pixels follow the two headers directly, at byte
    // 54.
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + (DWORD)bits.size();
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    fwrite(&bfh, sizeof(bfh), 1, f);
    fwrite(&bih, sizeof(bih), 1, f);
    fwrite(bits.data(), 1, bits.size(), f);
    fclose(f);
}

} // namespace chartview

// Returns 1 for a field it knows and 0 otherwise. With a null out it only tells whether the field
// exists.
HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* symbol, int kind, int field, int a, int b,
                                               HostFieldValue* out)
{
    const chartview::HostSymbol& s = chartview::TestSymbol();
    long number = 0;
    switch (kind) {
    case HOST_FIELD_ATTRTEXT:
        if (field != 1 || a != -1)
            return 0;
        if (out) {
            strncpy(out->text, symbol, sizeof(out->text) - 1);
            // strncpy adds no terminator when the symbol fills the whole count.
            out->text[sizeof(out->text) - 1] = '\0';
        }
        return 1;
    case HOST_FIELD_DECIMALS: number = s.decimals; break;
    case HOST_FIELD_SPREAD: number = s.spread; break;
    case HOST_FIELD_TFXM: number = s.tfxm; break;
    case HOST_FIELD_ATTR:
        if (field == HOST_ATTR_MARKET)
            number = s.market;
        else if (field == HOST_ATTR_SUBTYPE)
            number = s.subType;
        else
            return 0;
        break;
    default:
        return 0;
    }
    if (out)
        out->number = number;
    return 1;
}
