// Geometry of the result dialog's work area: the table above, the chart
// area below (tab strip over the shown pane) and the splitter bar between
// them, as plain functions of the work area and the chart share.
#pragma once

#include <afxwin.h>

struct CResultAreaLayout {
    CRect table;     // the result table
    CRect panes;     // every chart pane
    CRect tabs;      // the tab strip
    CRect splitter;  // empty without a chart area
};

// The layout for a work area. With charts the panes take the lower share of
// the height, the tab strip (40 glyphs wide, a glyph and 2 pixels high) sits
// on the panes and the bar on the strip; without them the table takes the
// whole work area.
CResultAreaLayout LayoutResultArea(const CRect& work, double chartShare, int barHeight, CSize glyph, bool charts);

// How far the bar's top may travel while it is dragged (top and bottom of
// the answer): the table keeps minTableHeight, the pane paneMinHeight.
CRect ResultDragLimits(const CRect& work, int minTableHeight, int paneMinHeight);

// The chart share that lays the bar out again where it was dropped.
double ChartShareForBar(const CRect& work, const CRect& bar, int barHeight, int tabHeight);
