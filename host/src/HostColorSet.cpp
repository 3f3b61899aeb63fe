#include "HostColorSet.h"

#include "HostDataSet.h"

namespace {

struct NamedColor {
    int index;
    COLORREF color;
};

// A dark trading-terminal palette: near-black panes, light grey text, red for
// rising and green for falling prices.
const NamedColor kPalette[] = {
    {0, RGB(0, 0, 0)},           // mixed into bar interiors
    {20, RGB(16, 20, 28)},       // window and table background
    {21, RGB(208, 212, 220)},    // default text
    {27, RGB(196, 200, 208)},    // neutral price
    {28, RGB(240, 72, 64)},      // up
    {29, RGB(44, 196, 104)},     // down
    {30, RGB(255, 120, 200)},    // limit-up price text
    {31, RGB(168, 32, 40)},      // limit-up price background
    {32, RGB(96, 220, 232)},     // limit-down price text
    {33, RGB(16, 112, 64)},      // limit-down price background
    {35, RGB(52, 64, 104)},      // matched period highlight
    {41, RGB(10, 13, 20)},       // chart plot area
    {42, RGB(34, 40, 54)},       // result tabs
    {43, RGB(58, 70, 98)},       // result tab, selected
    {70, RGB(60, 68, 86)},       // frames
    {73, RGB(34, 40, 52)},       // grid lines
    {74, RGB(146, 154, 170)},    // time axis labels
    {265, RGB(240, 72, 64)},     // rising candle
    {283, RGB(90, 160, 240)},    // bars of other chart types
    {285, RGB(44, 196, 104)},    // falling candle
    {347, RGB(255, 255, 255)},   // limit-up title price text
    {348, RGB(255, 255, 255)},   // limit-down title price text
    {396, RGB(34, 40, 54)},      // kind tabs
    {397, RGB(58, 70, 98)},      // kind tab, selected
    {439, RGB(200, 204, 214)},   // result table items
    {470, RGB(255, 196, 0)},     // quote warning mark
    {549, RGB(255, 168, 64)},    // delayed quote mark
    {550, RGB(120, 176, 255)},   // end-of-day quote mark
    {551, RGB(168, 168, 168)},   // no-quote mark
};

} // namespace

bool CHostColorSet::IsNamed(int index)
{
    for (const NamedColor& c : kPalette)
        if (c.index == index)
            return true;
    return false;
}

COLORREF CHostColorSet::GetColor(int index, int)
{
    for (const NamedColor& c : kPalette)
        if (c.index == index)
            return c.color;
    return kUnnamed;
}

COLORREF CHostColorSet::GetSymbolColor(LPCSTR symbol, int)
{
    const HostSymbolDef* def = CHostDataSet::FindSymbol(symbol);
    if (!def)
        return GetColor(21, 1);
    if (def->status == 49)
        return RGB(150, 150, 150);
    if (def->market == 2)
        return RGB(168, 200, 255);
    return RGB(240, 200, 80);
}
