/*
 * Sets every column to the larger of its minimum and best-fit width, then corrects for the
 * difference to the client width.
 */
#include "ReportColumnFit.h"

#include <algorithm>

void FitReportColumns(std::vector<CReportColumnFit>& columns, int clientWidth, bool spread, int shrinkItemIndex,
                      int shrinkMinWidth)
{
    if (columns.empty())
        return;
    int used = 0;
    int autoCount = 0;
    for (CReportColumnFit& c : columns) {
        c.width = std::max(c.minWidth, c.bestFitWidth);
        used += c.width;
        autoCount += c.autoSize ? 1 : 0;
    }
    const int free = clientWidth - used;
    if (free <= 0) {
        for (CReportColumnFit& c : columns) {
            if (c.itemIndex == shrinkItemIndex && shrinkItemIndex >= 0) {
                // free is zero or negative here, so adding it takes the overrun away: 120 with
                // free -30 becomes 90, unless shrinkMinWidth is larger.
                c.width = std::max(shrinkMinWidth, c.width + free);
                break;
            }
        }
        return;
    }
    if (!spread || autoCount == 0)
        return;
    const int share = free / autoCount;
    int extra = free % autoCount;
    for (CReportColumnFit& c : columns) {
        if (!c.autoSize)
            continue;
        c.width += share;
        // The remainder goes to the first auto-size columns: 11 over 3 columns adds 4, 4 and 3.
        if (extra > 0) {
            ++c.width;
            --extra;
        }
    }
}
