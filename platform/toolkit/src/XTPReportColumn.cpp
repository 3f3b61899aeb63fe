/*
 * Holds a report's columns, their order on screen and the separate order in which they sort. A
 * column finds its control through the list it belongs to, so outside a list its index is -1 and
 * layout requests are dropped. The column list owns one reference per entry, while the sort order
 * only points at columns, so a column has to leave the sort order before it is released. Changes
 * of width, visibility or position end in the control's AdjustLayout.
 */
#include "XTPReportColumn.h"

#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportColumn, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportColumns, CXTPCmdTarget)

CXTPReportColumn::CXTPReportColumn(int nItemIndex, LPCSTR strName, int nWidth, BOOL bAutoSize, int nIconID,
                                   BOOL bSortable, BOOL bVisible)
    : m_nItemIndex(nItemIndex), m_strName(strName ? strName : ""), m_nColumnWidth(nWidth),
      m_nColumnStaticWidth(nWidth), m_bAutoSize(bAutoSize), m_nIconID(nIconID), m_bSortable(bSortable),
      m_bVisible(bVisible)
{
}

CXTPReportColumn::~CXTPReportColumn() = default;

int CXTPReportColumn::GetIndex() const
{
    return m_pColumns ? m_pColumns->IndexOf(this) : -1;
}

CXTPReportControl* CXTPReportColumn::GetControl() const
{
    return m_pColumns ? m_pColumns->GetControl() : nullptr;
}

int CXTPReportColumn::SetWidth(int nWidth)
{
    // The former static width is returned. A negative width counts as 0, and both widths take the
    // new value before the control lays out again.
    int old = m_nColumnStaticWidth;
    m_nColumnStaticWidth = std::max<int>(nWidth, 0);
    m_nColumnWidth = m_nColumnStaticWidth;
    if (CXTPReportControl* pControl = GetControl())
        pControl->AdjustLayout();
    return old;
}

void CXTPReportColumn::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
    if (CXTPReportControl* pControl = GetControl())
        pControl->AdjustLayout();
}

BOOL CXTPReportColumn::IsSorted() const
{
    return m_pColumns && m_pColumns->GetSortOrder()->IndexOf(this) >= 0;
}

int CXTPReportColumn::GetBestFitWidth()
{
    CXTPReportControl* pControl = GetControl();
    // Without a window there is no device context to measure with, so the present width is used,
    // raised to the minimum if needed.
    if (!pControl || !pControl->GetSafeHwnd())
        return std::max<int>(m_nColumnWidth, m_nMinWidth);
    CXTPReportPaintManager* pm = pControl->GetPaintManager();
    CClientDC screen(pControl);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    // One pixel is enough, since only the widths returned by Draw matter and the picture is thrown
    // away.
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 1, 1);
    HGDIOBJ oldBmp = dc.SelectObject((HGDIOBJ)bmp.GetSafeHandle());

    // The caption with its icon and sort mark.
    HGDIOBJ oldFont = dc.SelectObject((HGDIOBJ)pm->GetCaptionFont()->GetSafeHandle());
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32A(dc.m_hDC, m_strName, m_strName.GetLength(), &sz);
    // A caption 60 pixels wide with an icon and a sort mark needs 60 + 12 + 18 + 14 = 104.
    int width = sz.cx + 12;
    if (m_nIconID != XTP_REPORT_NOICON)
        width += 18;
    if (IsSorted())
        width += 14;
    dc.SelectObject(oldFont);

    // Every row's item, drawn into a scratch DC.
    m_nMaxItemWidth = 0;
    int rowHeight = pControl->GetRowHeight();
    CXTPReportRows* pRows = pControl->GetRows();
    // Goes through the rows, not the records, so a record that got no row in Populate does not
    // count. Each row is drawn once, so the time grows with their number.
    for (int i = 0; i < pRows->GetCount(); ++i) {
        CXTPReportRow* pRow = pRows->GetAt(i);
        CXTPReportRecordItem* pItem = pRow->GetRecord() ? pRow->GetRecord()->GetItem(this) : nullptr;
        if (!pItem)
            continue;
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pDC = &dc;
        args.pControl = pControl;
        args.pRow = pRow;
        args.pColumn = this;
        args.pItem = pItem;
        // Far wider than a column, so that the present column width does not limit the result.
        args.rcItem = CRect(0, 0, 0x3FFF, rowHeight);
        args.nTextAlign = m_nAlignment;
        AdjustMaxItemWidth(pItem->Draw(&args));
    }
    // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected.
    dc.SelectObject(oldBmp);
    return std::max<int>(std::max<int>(width, m_nMaxItemWidth), m_nMinWidth);
}

void CXTPReportColumn::Redraw()
{
    if (CXTPReportControl* pControl = GetControl())
        pControl->RedrawControl();
}

// ---------------------------------------------------------------------------

int CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn)
{
    if (!pColumn)
        return -1;
    // A column appears once in the sort order; adding it again returns the rank it already has.
    int n = IndexOf(pColumn);
    if (n >= 0)
        return n;
    m_columns.push_back(pColumn);
    return (int)m_columns.size() - 1;
}

int CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn, BOOL bSortIncreasing)
{
    // The direction is stored in the column itself, so it changes even when the column is already
    // in the order, and the rank stays.
    if (pColumn)
        pColumn->SetSortIncreasing(bSortIncreasing);
    return Add(pColumn);
}

CXTPReportColumn* CXTPReportColumnOrder::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_columns.size() ? m_columns[nIndex] : nullptr;
}

int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* pColumn) const
{
    auto it = std::find(m_columns.begin(), m_columns.end(), pColumn);
    return it == m_columns.end() ? -1 : (int)(it - m_columns.begin());
}

void CXTPReportColumnOrder::Remove(CXTPReportColumn* pColumn)
{
    // For a column not in the order IndexOf gives -1, which RemoveAt ignores.
    RemoveAt(IndexOf(pColumn));
}

void CXTPReportColumnOrder::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < (int)m_columns.size())
        m_columns.erase(m_columns.begin() + nIndex);
}

// ---------------------------------------------------------------------------

CXTPReportColumns::CXTPReportColumns(CXTPReportControl* pControl) : m_sortOrder(this), m_pControl(pControl)
{
}

CXTPReportColumns::~CXTPReportColumns()
{
    Clear();
}

// Takes over the caller's reference: none is added here, yet Remove and Clear release one per
// entry. A column must therefore be added only once.
CXTPReportColumn* CXTPReportColumns::Add(CXTPReportColumn* pColumn)
{
    if (!pColumn)
        return nullptr;
    pColumn->m_pColumns = this;
    m_columns.push_back(pColumn);
    if (m_pControl)
        m_pControl->AdjustLayout();
    return pColumn;
}

CXTPReportColumn* CXTPReportColumns::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_columns.size() ? m_columns[nIndex] : nullptr;
}

int CXTPReportColumns::IndexOf(const CXTPReportColumn* pColumn) const
{
    auto it = std::find(m_columns.begin(), m_columns.end(), pColumn);
    return it == m_columns.end() ? -1 : (int)(it - m_columns.begin());
}

CXTPReportColumn* CXTPReportColumns::Find(int nItemIndex) const
{
    for (CXTPReportColumn* p : m_columns)
        if (p->GetItemIndex() == nItemIndex)
            return p;
    return nullptr;
}

CXTPReportColumn* CXTPReportColumns::Find(LPCSTR lpszCaption) const
{
    for (CXTPReportColumn* p : m_columns)
        if (p->GetCaption() == lpszCaption)
            return p;
    return nullptr;
}

int CXTPReportColumns::GetVisibleColumnsCount() const
{
    int n = 0;
    for (CXTPReportColumn* p : m_columns)
        n += p->IsVisible() ? 1 : 0;
    return n;
}

CXTPReportColumn* CXTPReportColumns::GetVisibleAt(int nIndex) const
{
    // Only visible columns count down the index. With A, a hidden B and C, index 1 drops to 0 at
    // A, passes over B and returns C.
    for (CXTPReportColumn* p : m_columns)
        if (p->IsVisible() && nIndex-- == 0)
            return p;
    return nullptr;
}

void CXTPReportColumns::ChangeColumnOrder(int nNewIndex, int nOldIndex)
{
    int n = (int)m_columns.size();
    if (nOldIndex < 0 || nOldIndex >= n || nNewIndex < 0 || nNewIndex >= n || nNewIndex == nOldIndex)
        return;
    CXTPReportColumn* p = m_columns[nOldIndex];
    m_columns.erase(m_columns.begin() + nOldIndex);
    // The new index is the place in the finished list: moving 0 to 2 in A B C D gives B C A D.
    m_columns.insert(m_columns.begin() + nNewIndex, p);
    if (m_pControl)
        m_pControl->AdjustLayout();
}

void CXTPReportColumns::Remove(CXTPReportColumn* pColumn)
{
    int n = IndexOf(pColumn);
    if (n < 0)
        return;
    m_columns.erase(m_columns.begin() + n);
    // Must happen before the release below, or the sort order could point at a destroyed column.
    m_sortOrder.Remove(pColumn);
    pColumn->m_pColumns = nullptr;
    pColumn->InternalRelease();
    if (m_pControl)
        m_pControl->AdjustLayout();
}

void CXTPReportColumns::Clear()
{
    m_sortOrder.Clear();
    std::vector<CXTPReportColumn*> columns;
    // The list is empty before the first release, so a column being destroyed no longer finds
    // itself or its neighbours in it.
    columns.swap(m_columns);
    for (CXTPReportColumn* p : columns) {
        p->m_pColumns = nullptr;
        p->InternalRelease();
    }
}
