/*
 * Turns pane sizes, zoom and chart types into counts, shares and rectangles, all by integer pixel
 * arithmetic without stored state. Height shares are calculated first and turned back into whole
 * pixels when the canvases are stacked. Bar pitch and body width feed the x of a bar's centre,
 * which in turn places the highlight bands.
 */
#include "TAChartLayout.h"

#include <algorithm>

namespace TAChartLayout {

namespace {

const int kGap = 2; // pixels between stacked canvases

} // namespace

int CalcVisibleCount(int rectWidth, int axisWidth, int zoomWidth)
{
    if (zoomWidth <= 0)
        return 1;
    // Width 400, axis 50 and zoom width 7 give 348 / 7 = 49 bars.
    return std::max(0, rectWidth - axisWidth - 2) / zoomWidth;
}

int CalcRightMargin(int visibleCount, int freq)
{
    int margin = freq == 1 ? visibleCount / 5 : 3;
    // Keeps at least one slot for a bar: with 3 visible bars the margin drops from 3 to 2.
    if (margin >= visibleCount)
        margin = visibleCount > 0 ? visibleCount - 1 : 0;
    return margin;
}

int BodyWidthOfPitch(int pitch)
{
    // An odd width has a middle pixel for the wick. Pitch 4 gives 3, while pitch 8 gives 7 and
    // then 5, which leaves a wider gap between bars.
    int body = pitch % 2 != 0 ? pitch : pitch - 1;
    if (body > 3)
        body -= 2;
    return body;
}

void CalcBarMetrics(int plotWidth, int first, int last, int& pitch, int& bodyWidth)
{
    pitch = 1;
    bodyWidth = 1;
    if (plotWidth <= 0 || last < first)
        return;
    const int p = plotWidth / (last - first + 1);
    // More bars than pixels: they stay one pixel apart.
    if (p < 1)
        return;
    pitch = p;
    bodyWidth = BodyWidthOfPitch(p);
}

bool CalcHeightShares(int areaHeight, int mainType, const std::vector<int>& subShown, double& mainShare,
                      std::vector<double>& subShares)
{
    mainShare = 0;
    subShares.assign(subShown.size(), 0.0);
    // Types 0 to 2 share the area with the sub charts; types 3, 4 and 6 take it alone. Other
    // values, among them -1 and 5, give the main chart no height.
    const bool mainCounts = mainType >= 0 && mainType <= 2;
    const bool mainAlone = mainType == 3 || mainType == 4 || mainType == 6;
    const bool mainShown = mainCounts || mainAlone;

    int shown = 0;
    if (!mainAlone)
        shown = (int)std::count_if(subShown.begin(), subShown.end(), [](int s) { return s != 0; });
    // The main chart counts as two units and each shown sub chart as one. With height 400 and two
    // sub charts a unit is 100: the main chart gets 200, the first sub chart 100 from 202, and the
    // second the 96 pixels left from 304.
    const int units = (mainShown ? 2 : 0) + shown;
    if (units == 0)
        return false;

    const int h = areaHeight;
    // An area without height gives every canvas share 0.
    if (h <= 0)
        return true;
    const int unit = h / units;
    int start = 0;
    if (mainShown) {
        int mainHeight = 2 * unit;
        if (shown == 0 || mainHeight > h)
            mainHeight = h;
        mainShare = (double)mainHeight / h;
        start = mainHeight + kGap;
    }
    if (mainAlone)
        return true;
    for (size_t i = 0; i < subShown.size(); ++i) {
        if (!subShown[i])
            continue;
        int height = unit;
        // The gaps are not taken off the unit, so the lower canvases are cut to what remains, down
        // to 0.
        if (start + unit > h)
            height = std::max(0, h - start);
        subShares[i] = (double)height / h;
        start += height + kGap;
    }
    return true;
}

int StackCanvases(const RECT& area, std::vector<Slot>& slots)
{
    const int areaHeight = area.bottom - area.top;
    int top = area.top;
    int lastWithRect = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        s.rect = RECT{0, 0, 0, 0};
        if (::IsRectEmpty(&area) || top >= area.bottom || !s.shown)
            continue;
        // The share was made from whole pixels; the small addition keeps the
        // product on them.
        const int height = (int)(areaHeight * s.share + 1e-9);
        s.rect = RECT{area.left, top, area.right, std::min<long>(area.bottom, top + height)};
        top = s.rect.bottom + kGap;
        if (!::IsRectEmpty(&s.rect))
            lastWithRect = (int)i;
    }
    // Rounding and gaps can leave pixels over, which go to the last canvas with a rect that is not
    // empty.
    if (lastWithRect >= 0)
        slots[lastWithRect].rect.bottom = area.bottom;
    return lastWithRect;
}

void SplitChartRect(const RECT& canvas, int axisWidth, RECT& plot, RECT& axis)
{
    plot = axis = RECT{0, 0, 0, 0};
    if (::IsRectEmpty(&canvas))
        return;
    axis = canvas;
    // An axis wider than the canvas takes all of it and leaves the plot empty; a negative width
    // counts as 0.
    axis.left = std::max(canvas.left, canvas.right - std::max(0, axisWidth));
    plot = canvas;
    plot.right = axis.left;
}

RECT CalcTimeStrip(const RECT& rect, int fontHeight)
{
    if (::IsRectEmpty(&rect))
        return RECT{0, 0, 0, 0};
    RECT strip = rect;
    // Font height 12 gives a strip of 6 + 12 + 2 = 20 pixels.
    strip.top = std::max<long>(rect.top, rect.bottom - fontHeight / 2 - fontHeight - 2);
    return strip;
}

RECT CalcChartArea(const RECT& rect, const RECT& strip)
{
    if (::IsRectEmpty(&rect))
        return RECT{0, 0, 0, 0};
    RECT area = rect;
    if (!::IsRectEmpty(&strip))
        area.bottom = strip.top;
    return area;
}

int BarToX(int index, int firstBar, int pitch, int bodyWidth, int stripLeft)
{
    // Body 5, pitch 7 and the third bar from a strip left of 0 give 3 + 14 + 0 + 1 = 18.
    return (bodyWidth + 1) / 2 + (index - firstBar) * pitch + stripLeft + 1;
}

RECT CalcBandRect(int xFirst, int xLast, int bodyWidth, const RECT& canvas)
{
    // Body 5 gives 4, so a single bar centred at 18 gets a band from 14 to 22 before clipping.
    const int half = (bodyWidth + 1) / 2 + 1;
    RECT band = {xFirst - half, canvas.top, xLast + half, canvas.bottom};
    RECT clipped;
    if (!::IntersectRect(&clipped, &band, &canvas))
        return RECT{0, 0, 0, 0};
    return clipped;
}

} // namespace TAChartLayout
