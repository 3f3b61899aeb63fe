#include "PatternReportHeader.h"

#include <XTPReportControl.h>

#include "PatternReportColumn.h"

IMPLEMENT_DYNAMIC(CPatternReportHeader, CXTPReportHeader)

void CPatternReportHeader::OnLButtonDown(CPoint ptClick)
{
    m_nClickKind = CLICK_DOWN;
    CXTPReportHeader::OnLButtonDown(ptClick);
}

void CPatternReportHeader::OnLButtonDblClk(CPoint ptDblClick)
{
    m_nClickKind = CLICK_DBLCLK;
    CXTPReportHeader::OnLButtonDblClk(ptDblClick);
}

void CPatternReportHeader::OnLButtonUp(UINT nFlags, CPoint ptClick)
{
    m_nClickKind = CLICK_UP;
    m_pClickedColumn = GetPressedColumn();
    CXTPReportColumnOrder* pOrder = m_pColumns ? m_pColumns->GetSortOrder() : nullptr;
    // The status moves only when the kit sorts: the button comes up over the
    // pressed sortable column, which was not dragged. A release elsewhere
    // leaves status and direction as they were.
    const bool kitSorts = m_pClickedColumn && !IsDragging() && !IsResizing() && IsAllowColumnSort() &&
                          m_pClickedColumn->IsSortable() && HitTest(ptClick) == m_pClickedColumn;
    CPatternReportColumn* pColumn = DYNAMIC_DOWNCAST(CPatternReportColumn, m_pClickedColumn);
    if (pOrder && pColumn && kitSorts &&
        (pOrder->IndexOf(pColumn) >= 0 || pColumn->GetSortStatus()->GetStatus() == CReportColumnSortStatus::SORT_NONE))
        pColumn->GetSortStatus()->Advance();
    CXTPReportHeader::OnLButtonUp(nFlags, ptClick);
    m_pClickedColumn = nullptr;
}
