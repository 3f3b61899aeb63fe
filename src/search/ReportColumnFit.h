// Fitting report columns to the client width: every visible column gets at
// least its best-fit width, and the room left over is spread over the
// auto-size columns (or taken from one column when there is too little).
#pragma once

#include <vector>

struct CReportColumnFit {
    int itemIndex = -1;
    int minWidth = 0;
    int bestFitWidth = 0;
    bool autoSize = true;
    int width = 0; // the answer
};

// columns: the visible columns in display order. shrinkItemIndex names the
// column that gives up width when the columns do not fit (-1: none); it keeps
// at least shrinkMinWidth.
void FitReportColumns(std::vector<CReportColumnFit>& columns, int clientWidth, bool spread, int shrinkItemIndex,
                      int shrinkMinWidth);
