/*
 * Works out where a row lies on screen and keeps the selection. A row is selected by a flag of its
 * own; the selected-rows object stores no list and scans the control's rows on each call. It
 * therefore needs no update when rows are rebuilt, but a loop over its GetAt rescans the rows at
 * each step.
 */
#include "XTPReportRow.h"

#include "XTPReportControl.h"

IMPLEMENT_DYNAMIC(CXTPReportRow, CXTPCmdTarget)

CRect CXTPReportRow::GetRect() const
{
    if (!m_pControl)
        return CRect();
    CRect rcReport = m_pControl->GetReportRectangle();
    int h = m_pControl->GetRowHeight();
    // Rows are placed relative to the first visible one. With top row 10, height 18 and a report
    // top of 20, row 12 has position 2 and spans 56 to 74. Rows above the top row get an empty
    // rectangle.
    int pos = m_nIndex - m_pControl->GetTopRowIndex();
    if (pos < 0 || h <= 0)
        return CRect();
    CRect rc(rcReport.left, rcReport.top + pos * h, rcReport.right, rcReport.top + (pos + 1) * h);
    // A row that is only partly cut off by the bottom edge keeps its full rectangle; one that
    // starts at or below the edge gets an empty one.
    if (rc.top >= rcReport.bottom)
        return CRect();
    return rc;
}

BOOL CXTPReportRow::IsFocused() const
{
    return m_pControl && m_pControl->GetFocusedRow() == this;
}

void CXTPReportRow::SetSelected(BOOL bSelected)
{
    // Reduced to TRUE or FALSE, since a value such as 2 would otherwise differ from a stored TRUE
    // and cause a needless redraw.
    bSelected = bSelected ? TRUE : FALSE;
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    if (m_pControl)
        m_pControl->RedrawControl();
}

CXTPReportRow* CXTPReportRows::Find(const CXTPReportRecord* pRecord) const
{
    for (CXTPReportRow* p : m_rows)
        if (p->GetRecord() == pRecord)
            return p;
    return nullptr;
}

void CXTPReportRows::Clear()
{
    std::vector<CXTPReportRow*> rows;
    rows.swap(m_rows);
    for (CXTPReportRow* p : rows)
        p->InternalRelease();
}

int CXTPReportSelectedRows::GetCount() const
{
    int n = 0;
    CXTPReportRows* pRows = m_pControl->GetRows();
    for (int i = 0; i < pRows->GetCount(); ++i)
        n += pRows->GetAt(i)->IsSelected() ? 1 : 0;
    return n;
}

CXTPReportRow* CXTPReportSelectedRows::GetAt(int nIndex) const
{
    CXTPReportRows* pRows = m_pControl->GetRows();
    // The index counts down on selected rows only. With rows 1, 4 and 6 selected, GetAt(1) passes
    // row 1, lowering the index to 0, and returns row 4.
    for (int i = 0; i < pRows->GetCount(); ++i)
        if (pRows->GetAt(i)->IsSelected() && nIndex-- == 0)
            return pRows->GetAt(i);
    return nullptr;
}

void CXTPReportSelectedRows::Select(CXTPReportRow* pRow)
{
    // Clearing comes first, so Select with null leaves nothing selected.
    Clear();
    Add(pRow);
}

void CXTPReportSelectedRows::Add(CXTPReportRow* pRow)
{
    if (pRow)
        pRow->SetSelected(TRUE);
}

void CXTPReportSelectedRows::Clear()
{
    CXTPReportRows* pRows = m_pControl->GetRows();
    for (int i = 0; i < pRows->GetCount(); ++i)
        pRows->GetAt(i)->SetSelected(FALSE);
}
