#include "PatternReportColumn.h"

IMPLEMENT_DYNAMIC(CPatternReportColumn, CXTPReportColumn)

bool CPatternReportColumn::ComparesItems(CXTPReportColumn* pColumn)
{
    CPatternReportColumn* pOurs = DYNAMIC_DOWNCAST(CPatternReportColumn, pColumn);
    return !pOurs || pOurs->m_sortStatus.IsSorting();
}

int CPatternReportColumn::GetBestFitWidth()
{
    if (m_nFitWidth <= 0)
        return CXTPReportColumn::GetBestFitWidth();
    return m_nFitWidth > GetMinWidth() ? m_nFitWidth : GetMinWidth();
}
