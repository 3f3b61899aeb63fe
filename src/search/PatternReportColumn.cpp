#include "PatternReportColumn.h"

IMPLEMENT_DYNAMIC(CPatternReportColumn, CXTPReportColumn)

bool CPatternReportColumn::ComparesItems(CXTPReportColumn* pColumn)
{
    CPatternReportColumn* pOurs = DYNAMIC_DOWNCAST(CPatternReportColumn, pColumn);
    return !pOurs || pOurs->m_sortStatus.IsSorting();
}
