#include "PatternReportColumn.h"

IMPLEMENT_DYNAMIC(CPatternReportColumn, CXTPReportColumn)

bool CPatternReportColumn::ComparesItems(CXTPReportColumn* pColumn)
{
    // Asked for every comparison of a sort: our own class is known at once.
    CPatternReportColumn* pOurs = pColumn && pColumn->GetRuntimeClass() == RUNTIME_CLASS(CPatternReportColumn)
                                      ? static_cast<CPatternReportColumn*>(pColumn)
                                      : DYNAMIC_DOWNCAST(CPatternReportColumn, pColumn);
    return !pOurs || pOurs->m_sortStatus.IsSorting();
}

int CPatternReportColumn::GetBestFitWidth()
{
    if (m_nFitWidth <= 0)
        return CXTPReportColumn::GetBestFitWidth();
    return m_nFitWidth > GetMinWidth() ? m_nFitWidth : GetMinWidth();
}
