/*
 * Draws small marks (arrows, a pair of level bars, triangles) and patterned lines with GDI. The
 * CDC overloads unwrap the handle and call the HDC ones, which return early when there is no
 * device context or nothing to draw. The marks work out whole-pixel rows and fill them through a
 * brush object that clips to the cell, so rounding cannot paint outside it. A patterned line is
 * one brush fill when it runs along an axis and both colours are real, and goes pixel by pixel
 * otherwise.
 */
#include <DrawFunc.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A solid brush for one drawing call, filling only inside the mark's cell.
class CSolidFill {
public:
    CSolidFill(HDC dc, COLORREF color, const RECT& cell)
        : m_dc(dc), m_brush(::CreateSolidBrush(color)), m_cell(cell)
    {
    }
    ~CSolidFill()
    {
        if (m_brush)
            ::DeleteObject(m_brush);
    }
    // A copy would delete the same brush a second time.
    CSolidFill(const CSolidFill&) = delete;
    CSolidFill& operator=(const CSolidFill&) = delete;

    // Pixels left..right (inclusive) of one row.
    void Row(int y, int left, int right) const { Rect(left, y, right + 1, y + 1); }
    void Rect(int left, int top, int right, int bottom) const
    {
        RECT r = {left, top, right, bottom}, clipped;
        // IntersectRect returns zero for an empty overlap, so a rectangle outside the cell draws
        // nothing, as does a brush that could not be made.
        if (m_brush && ::IntersectRect(&clipped, &r, &m_cell))
            ::FillRect(m_dc, &clipped, m_brush);
    }

private:
    HDC m_dc;
    HBRUSH m_brush;
    RECT m_cell;
};

// Reads from bit 7 down and repeats every 8 pixels: with 0xF0, indexes 0 to 3 are set, 4 to 7 are
// clear and 8 is set again.
bool PatternBit(int pattern, int index)
{
    return (pattern >> (7 - (index & 7))) & 1;
}

// A 32-bit DIB pixel has red in the high byte and COLORREF has it in the low one, so RGB(1, 2, 3)
// becomes 0x010203.
DWORD DibColor(COLORREF c)
{
    return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}

// An axis-aligned patterned line as one fill with an 8 x 8 pattern brush whose
// origin puts pattern index 0 on the first pixel.
void PatternedRun(HDC dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color, COLORREF gapColor)
{
    bool horizontal = y1 == y2;
    int from = horizontal ? x1 : y1;
    int to = horizontal ? x2 : y2;
    bool forward = to > from;
    struct {
        BITMAPINFOHEADER header;
        DWORD bits[64];
    } dib = {};
    dib.header.biSize = sizeof dib.header;
    dib.header.biWidth = 8;
    // The negative height makes the bitmap top-down, so row 0 of the bits is the top row.
    dib.header.biHeight = -8;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 32;
    dib.header.biCompression = BI_RGB;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            int cell = horizontal ? col : row;
            // Backwards, cell c of the brush holds pattern index 7 - c.
            int index = forward ? cell : 7 - cell;
            dib.bits[row * 8 + col] = DibColor(PatternBit(pattern, index) ? color : gapColor);
        }
    HBRUSH brush = ::CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
    if (!brush)
        return;
    // Brush origins are in device units, so the start point is converted before its phase is
    // taken.
    POINT start = {x1, y1};
    ::LPtoDP(dc, &start, 1);
    int phase = horizontal ? start.x : start.y;
    // Backwards, the first pixel must fall on cell 7 to show index 0: a start at 20 gives 13, then
    // phase 5, and 20 - 5 leaves 7 modulo 8.
    if (!forward)
        phase -= 7;
    // A C++ remainder can be negative; adding 8 brings -3 to 5.
    phase = ((phase % 8) + 8) % 8;
    POINT oldOrg;
    ::SetBrushOrgEx(dc, horizontal ? phase : 0, horizontal ? 0 : phase, &oldOrg);
    // The end point is left out, as LineDDA does: 10 to 14 fills 10..13, and 14 to 10 fills
    // 11..14.
    int lo = forward ? from : to + 1;
    int hi = forward ? to : from + 1;
    RECT r = horizontal ? RECT{lo, y1, hi, y1 + 1} : RECT{x1, lo, x1 + 1, hi};
    ::FillRect(dc, &r, brush);
    ::SetBrushOrgEx(dc, oldOrg.x, oldOrg.y, nullptr);
    ::DeleteObject(brush);
}

struct ArtLinePixels {
    HDC dc;
    int pattern;
    COLORREF color;
    COLORREF gapColor;
    int index;
};

void CALLBACK ArtLinePixel(int x, int y, LPARAM param)
{
    auto* line = reinterpret_cast<ArtLinePixels*>(param);
    // The index moves on for skipped pixels too, so a CLR_INVALID colour leaves holes without
    // shifting the pattern.
    COLORREF c = PatternBit(line->pattern, line->index++) ? line->color : line->gapColor;
    if (c != CLR_INVALID)
        ::SetPixelV(line->dc, x, y, c);
}

} // namespace

void CDrawFunc::DrawArrow(HDC dc, BOOL up, COLORREF color, int x, int y, int width, int height, int size)
{
    if (!dc || width <= 0 || height <= 0)
        return;
    int head = width % 2 ? width : width - 1;  // odd: a one-pixel tip
    if (head <= 0)
        return;
    // Head rows widen by two pixels from the tip: a head of 9 takes 5 rows of 1, 3, 5, 7 and 9.
    int headRows = (head + 1) / 2;
    int tall = size > 0 ? std::min(size, height) : height;
    // Keeps the shaft no longer than the head is wide, so a tall cell does not stretch the arrow:
    // a head of 9 allows 14 rows.
    tall = std::min(tall, head + headRows);
    if (tall < headRows)
        headRows = tall;
    // Setting the low bit keeps the shaft odd and so centred on the tip: a head of 13 gives 4,
    // then 5.
    int shaft = std::max(1, head / 3) | 1;
    int left = x + (width - head) / 2;
    int tip = left + head / 2;
    int top = y + (height - tall) / 2;
    CSolidFill fill(dc, color, RECT{x, y, x + width, y + height});
    for (int r = 0; r < tall; ++r) {
        // r counts from the tip, so a down arrow is the same shape filled from the bottom row up.
        int row = up ? top + r : top + tall - 1 - r;
        if (r < headRows)
            fill.Row(row, tip - r, tip + r);
        else
            fill.Row(row, tip - shaft / 2, tip + shaft / 2);
    }
}

void CDrawFunc::DrawArrow(CDC* dc, BOOL up, COLORREF color, int x, int y, int width, int height, int size)
{
    DrawArrow(dc->GetSafeHdc(), up, color, x, y, width, height, size);
}

void CDrawFunc::DrawEven(HDC dc, COLORREF color, int x, int y, int width, int height)
{
    if (!dc || width <= 0 || height <= 0)
        return;
    // A 20 by 30 cell gets bars 12 wide and 3 thick with a gap of 5, starting 4 across and 9 down.
    int bar = std::max(1, width * 3 / 5);
    int thick = std::max(1, height / 10);
    int gap = std::max(1, height / 6);
    int left = x + (width - bar) / 2;
    int top = y + (height - (2 * thick + gap)) / 2;
    CSolidFill fill(dc, color, RECT{x, y, x + width, y + height});
    fill.Rect(left, top, left + bar, top + thick);
    fill.Rect(left, top + thick + gap, left + bar, top + 2 * thick + gap);
}

void CDrawFunc::DrawEven(CDC* dc, COLORREF color, int x, int y, int width, int height)
{
    DrawEven(dc->GetSafeHdc(), color, x, y, width, height);
}

void CDrawFunc::DrawTriangle(HDC dc, const RECT& rect, COLORREF color, BOOL up)
{
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!dc || w <= 0 || h <= 0)
        return;
    // An even width has two centre columns: width 8 gives half 3, so the tip covers columns 3 and
    // 4 and the base 0 to 7.
    int half = (w - 1) / 2;
    CSolidFill fill(dc, color, rect);
    for (int r = 0; r < h; ++r) {
        // r counts from the tip: 0 at the tip, h - 1 at the base.
        int spread = h > 1 ? half * r / (h - 1) : half;
        int row = up ? rect.top + r : rect.bottom - 1 - r;
        fill.Row(row, rect.left + half - spread, rect.left + w / 2 + spread);
    }
}

void CDrawFunc::DrawTriangle(CDC* dc, const RECT& rect, COLORREF color, BOOL up)
{
    DrawTriangle(dc->GetSafeHdc(), rect, color, up);
}

void CDrawFunc::DrawArtLine(HDC dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor)
{
    if (!dc || (x1 == x2 && y1 == y2))
        return;
    // One fill paints the whole run, so it cannot serve when CLR_INVALID asks for some pixels to
    // be left alone.
    if ((x1 == x2 || y1 == y2) && color != CLR_INVALID && gapColor != CLR_INVALID) {
        PatternedRun(dc, x1, y1, x2, y2, pattern, color, gapColor);
        return;
    }
    ArtLinePixels line = {dc, pattern, color, gapColor, 0};
    ::LineDDA(x1, y1, x2, y2, ArtLinePixel, reinterpret_cast<LPARAM>(&line));
}

void CDrawFunc::DrawArtLine(CDC* dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor)
{
    DrawArtLine(dc->GetSafeHdc(), x1, y1, x2, y2, pattern, color, gapColor);
}
