// Geometry of a result pane's chart: how many bars fit, the bar pitch and
// body width, the height shares and rectangles of the stacked canvases, the
// time-axis strip and the x of a bar. Pixels only; no window needed.
#pragma once

#include <windows.h>

#include <vector>

namespace TAChartLayout {

// Whether i is the index of one of count bars.
inline bool IsBarIndex(int i, int count)
{
    return i >= 0 && i < count;
}

// Bars that fit: (width - axis - 2) / zoom width, never below 0; 1 without a
// zoom width.
int CalcVisibleCount(int rectWidth, int axisWidth, int zoomWidth);

// Empty slots right of the newest bar: 3, or a fifth of the visible count at
// frequency 1; always below the visible count (0 when that is 0 or less).
int CalcRightMargin(int visibleCount, int freq);

// Candle body (and volume bar) width of a pitch: odd, and 2 narrower above 3.
int BodyWidthOfPitch(int pitch);

// Pitch and body width when bars first..last share plotWidth pixels; 1 and 1
// when they do not fit or the range is empty.
void CalcBarMetrics(int plotWidth, int first, int last, int& pitch, int& bodyWidth);

// Height shares of the main chart and the sub charts over an area height.
// mainType is the main chart's type, or -1 without a main chart; subShown
// holds the shown flag of each sub chart. False when nothing is to be shown.
bool CalcHeightShares(int areaHeight, int mainType, const std::vector<int>& subShown, double& mainShare,
                      std::vector<double>& subShares);

// One canvas of the stack: whether it is shown, its share, and the rect it
// is given.
struct Slot {
    int shown;
    double share;
    RECT rect;
};

// Stacks the canvases top to bottom over the area, 2 pixels apart; the last
// one that gets a rect reaches the area's bottom. Answers its index, or -1.
int StackCanvases(const RECT& area, std::vector<Slot>& slots);

// A chart's plot rect and the value-axis strip at its right.
void SplitChartRect(const RECT& canvas, int axisWidth, RECT& plot, RECT& axis);

// The time-axis strip at the bottom of the chart rect: 1.5 font heights and
// 2 pixels, never above the rect's top. Empty for an empty rect.
RECT CalcTimeStrip(const RECT& rect, int fontHeight);

// The chart area: the rect above the time-axis strip.
RECT CalcChartArea(const RECT& rect, const RECT& strip);

// The x of a bar's centre in every chart of the pane.
int BarToX(int index, int firstBar, int pitch, int bodyWidth, int stripLeft);

// The band over bars whose centres lie at xFirst and xLast, widened by half a
// body and a pixel on each side and clipped to the canvas; empty when it
// misses the canvas.
RECT CalcBandRect(int xFirst, int xLast, int bodyWidth, const RECT& canvas);

} // namespace TAChartLayout
