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

    // The width that shows the caption and the widest text of the column,
    // measured by the report from the texts (0: not measured; the kit then
    // measures by drawing).
    void SetFitWidth(int width) { m_nFitWidth = width; }
    int GetFitWidth() const { return m_nFitWidth; }
    int GetBestFitWidth() override;

    // Whether items of the column compare at all: a column that is not one
    // of ours, or none, always does; ours only while it sorts.
    static bool ComparesItems(CXTPReportColumn* pColumn);

private:
    CReportColumnSortStatus m_sortStatus;
    int m_nFitWidth = 0;
};
