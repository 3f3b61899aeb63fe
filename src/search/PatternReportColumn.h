// A column of the result report: the kit's column with a sort status.
#pragma once

#include <XTPReportColumn.h>

#include "ReportColumnSortStatus.h"

class CPatternReportColumn : public CXTPReportColumn {
    DECLARE_DYNAMIC(CPatternReportColumn)
public:
    CPatternReportColumn(int nItemIndex, LPCSTR strName, int nWidth, BOOL bAutoSize = TRUE,
                         int nIconID = XTP_REPORT_NOICON, BOOL bSortable = TRUE, BOOL bVisible = TRUE)
        : CXTPReportColumn(nItemIndex, strName, nWidth, bAutoSize, nIconID, bSortable, bVisible)
    {
    }
    ~CPatternReportColumn() override = default;

    CReportColumnSortStatus* GetSortStatus() { return &m_sortStatus; }

    // Whether items of the column compare at all: a column that is not one
    // of ours, or none, always does; ours only while it sorts.
    static bool ComparesItems(CXTPReportColumn* pColumn);

private:
    CReportColumnSortStatus m_sortStatus;
};
