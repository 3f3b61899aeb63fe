// The history table of a result pane: one row per earlier match of the
// pattern on the symbol, sortable by every column.
#pragma once

#include <XTPReportControl.h>

class CColorSetProxy;
class CPatProfitData;

class CHistTable {
public:
    enum { COLUMN_COUNT = 6 };

    // The report as a child of the pane with its look and its six columns,
    // filled from the model when there is one, populated and shown. 0 when
    // the report cannot be made or without paint manager or colour set.
    static int Create(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors,
                      const CPatProfitData* pModel);
    // One row per match row of a valid model, in the model's order; one
    // placeholder row of empty cells for a model that is not valid.
    static void Fill(CXTPReportControl& report, const CPatProfitData& model);
};
