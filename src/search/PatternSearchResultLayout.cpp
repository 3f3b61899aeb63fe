/*
 * Turns a chart share into the rectangles of the result area and a dropped bar back into a share,
 * so both directions must use the same bar and tab heights.
 */
#include "PatternSearchResultLayout.h"

#include <algorithm>

CResultAreaLayout LayoutResultArea(const CRect& work, double chartShare, int barHeight, CSize glyph, bool charts)
{
    CResultAreaLayout out;
    out.table = work;
    if (!charts || work.IsRectEmpty())
        return out;
    // Work area 0 to 400, share 0.5, bar 3, glyph height 16: y = 400 - 200 + 1 = 201, strip 183 to
    // 201, bar 180 to 183.
    const int y = work.bottom - (int)(work.Height() * chartShare) + barHeight / 2;
    out.panes = CRect(work.left, y, work.right, work.bottom);
    const int tabHeight = glyph.cy + 2;
    out.tabs = CRect(work.left, y - tabHeight, work.left + 40 * glyph.cx, y);
    out.splitter = CRect(work.left, y - tabHeight - barHeight, work.right, y - tabHeight);
    out.table.bottom = out.splitter.top;
    return out;
}

CRect ResultDragLimits(const CRect& work, int minTableHeight, int paneMinHeight)
{
    CRect limits = work;
    limits.top = work.top + minTableHeight;
    // A work area lower than the table's minimum leaves an empty range at its bottom edge.
    if (work.bottom < limits.top)
        limits.top = work.bottom;
    else
        limits.bottom = std::max<int>(limits.top, work.bottom - paneMinHeight);
    return limits;
}

double ChartShareForBar(const CRect& work, const CRect& bar, int barHeight, int tabHeight)
{
    const int height = work.Height();
    if (height <= 0)
        return 0.5;
    // The pane top that puts the bar back at its place; the half pixel keeps
    // the layout's truncation from moving it by one.
    const int paneTop = bar.top + barHeight + tabHeight;
    // Bar top 180 in that layout: (400 - 201 + 1 + 0.5) / 400 = 0.50125, laid out at 201 again.
    const double share = (work.bottom - paneTop + barHeight / 2 + 0.5) / height;
    return std::min<double>(1.0, std::max<double>(0.0, share));
}
