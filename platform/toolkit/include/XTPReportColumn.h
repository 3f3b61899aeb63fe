// Columns of the report control, their list and the sort order.
#pragma once

#include "XTPCmdTarget.h"
#include "XTPReportDefines.h"

#include <vector>

class CXTPReportColumns;

class CXTPReportColumn : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportColumn)
public:
    // nItemIndex names the record item the column shows.
    CXTPReportColumn(int nItemIndex, LPCSTR strName, int nWidth, BOOL bAutoSize = TRUE,
                     int nIconID = XTP_REPORT_NOICON, BOOL bSortable = TRUE, BOOL bVisible = TRUE);
    ~CXTPReportColumn() override;

    int GetItemIndex() const { return m_nItemIndex; }
    // The position in the column list (display order), -1 outside one.
    int GetIndex() const;
    CString GetCaption() const { return m_strName; }
    void SetCaption(LPCSTR lpszCaption) { m_strName = lpszCaption ? lpszCaption : ""; Redraw(); }

    // The width shown (after the header's automatic sizing).
    int GetWidth() const { return m_nColumnWidth; }
    // Sets the column's own width; the header fits the shown widths again.
    int SetWidth(int nWidth);
    int GetMinWidth() const { return m_nMinWidth; }
    void SetMinWidth(int nMinWidth) { m_nMinWidth = nMinWidth; }
    BOOL IsAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(BOOL bAutoSize) { m_bAutoSize = bAutoSize; }
    // The width that shows the caption and the widest item: every row is
    // measured (the items' Draw and what OnDrawCaption offers).
    virtual int GetBestFitWidth();
    // The widest item offered while drawing; the column keeps the largest.
    int GetMaxItemWidth() const { return m_nMaxItemWidth; }
    void AdjustMaxItemWidth(int nWidth)
    {
        if (nWidth > m_nMaxItemWidth)
            m_nMaxItemWidth = nWidth;
    }
    void ResetMaxItemWidth() { m_nMaxItemWidth = 0; }

    int GetIconID() const { return m_nIconID; }
    void SetIconID(int nIconID) { m_nIconID = nIconID; Redraw(); }
    BOOL IsSortable() const { return m_bSortable; }
    void SetSortable(BOOL bSortable) { m_bSortable = bSortable; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible = TRUE);
    BOOL IsSortedIncreasing() const { return m_bSortIncreasing; }
    BOOL IsSortedDecreasing() const { return !m_bSortIncreasing; }
    void SetSortIncreasing(BOOL bSortIncreasing) { m_bSortIncreasing = bSortIncreasing; }
    // In the sort order.
    BOOL IsSorted() const;
    BOOL IsAllowRemove() const { return m_bAllowRemove; }
    void AllowRemove(BOOL bAllow) { m_bAllowRemove = bAllow; }

    // DrawText flags of the items and of the header caption.
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; Redraw(); }
    int GetHeaderAlignment() const { return m_nHeaderAlignment < 0 ? m_nAlignment : m_nHeaderAlignment; }
    void SetHeaderAlignment(int nAlignment) { m_nHeaderAlignment = nAlignment; Redraw(); }

    // The header rectangle in the control's client coordinates.
    CRect GetRect() const { return m_rcColumn; }
    CXTPReportColumns* GetColumns() const { return m_pColumns; }
    CXTPReportControl* GetControl() const;

protected:
    void Redraw();

private:
    friend class CXTPReportColumns;
    friend class CXTPReportHeader;
    int m_nItemIndex;
    CString m_strName;
    int m_nColumnWidth;        // shown
    int m_nColumnStaticWidth;  // the column's own
    int m_nMinWidth = 10;
    int m_nMaxItemWidth = 0;
    BOOL m_bAutoSize;
    int m_nIconID;
    BOOL m_bSortable;
    BOOL m_bVisible;
    BOOL m_bSortIncreasing = TRUE;
    BOOL m_bAllowRemove = TRUE;
    int m_nAlignment = DT_LEFT;
    int m_nHeaderAlignment = -1;
    CRect m_rcColumn;
    CXTPReportColumns* m_pColumns = nullptr; // not owned
};

// The columns by which rows sort, first one first.
class CXTPReportColumnOrder {
public:
    explicit CXTPReportColumnOrder(CXTPReportColumns* pColumns) : m_pColumns(pColumns) {}
    int Add(CXTPReportColumn* pColumn);
    int Add(CXTPReportColumn* pColumn, BOOL bSortIncreasing);
    void Clear() { m_columns.clear(); }
    int GetCount() const { return (int)m_columns.size(); }
    CXTPReportColumn* GetAt(int nIndex) const;
    int IndexOf(const CXTPReportColumn* pColumn) const;
    void Remove(CXTPReportColumn* pColumn);
    void RemoveAt(int nIndex);

private:
    std::vector<CXTPReportColumn*> m_columns; // not owned
    CXTPReportColumns* m_pColumns;
};

// The columns of a report in display order; owns them.
class CXTPReportColumns : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportColumns)
public:
    explicit CXTPReportColumns(CXTPReportControl* pControl);
    ~CXTPReportColumns() override;

    CXTPReportColumn* Add(CXTPReportColumn* pColumn);
    int GetCount() const { return (int)m_columns.size(); }
    CXTPReportColumn* GetAt(int nIndex) const;
    int IndexOf(const CXTPReportColumn* pColumn) const;
    // The first column showing that record item.
    CXTPReportColumn* Find(int nItemIndex) const;
    CXTPReportColumn* Find(LPCSTR lpszCaption) const;
    int GetVisibleColumnsCount() const;
    CXTPReportColumn* GetVisibleAt(int nIndex) const;
    // Moves the column at nOldIndex to nNewIndex.
    void ChangeColumnOrder(int nNewIndex, int nOldIndex);
    void Remove(CXTPReportColumn* pColumn);
    void Clear();

    CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
    CXTPReportControl* GetControl() const { return m_pControl; }

private:
    std::vector<CXTPReportColumn*> m_columns; // owned (one reference each)
    CXTPReportColumnOrder m_sortOrder;
    CXTPReportControl* m_pControl;             // not owned
};
