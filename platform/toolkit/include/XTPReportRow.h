// Rows of the report control: one per shown record, in display order.
#pragma once

#include "XTPReportRecord.h"

#include <vector>

class CXTPReportRow : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportRow)
public:
    CXTPReportRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord) : m_pControl(pControl), m_pRecord(pRecord) {}

    CXTPReportRecord* GetRecord() const { return m_pRecord; }
    CXTPReportControl* GetControl() const { return m_pControl; }
    // Position in the control's rows (display order).
    int GetIndex() const { return m_nIndex; }
    // The row's rectangle in client coordinates (empty while scrolled away).
    CRect GetRect() const;
    BOOL IsFocused() const;
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected);
    BOOL IsGroupRow() const { return FALSE; }
    BOOL IsExpanded() const { return TRUE; }

private:
    friend class CXTPReportControl;
    CXTPReportControl* m_pControl; // not owned
    CXTPReportRecord* m_pRecord;   // not owned
    int m_nIndex = -1;
    BOOL m_bSelected = FALSE;
};

class CXTPReportRows {
public:
    ~CXTPReportRows() { Clear(); }
    int GetCount() const { return (int)m_rows.size(); }
    CXTPReportRow* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < (int)m_rows.size() ? m_rows[nIndex] : nullptr;
    }
    // The row of a record, NULL when it is not shown.
    CXTPReportRow* Find(const CXTPReportRecord* pRecord) const;

private:
    friend class CXTPReportControl;
    void Clear();
    std::vector<CXTPReportRow*> m_rows; // owned
};

// The selected rows, in display order.
class CXTPReportSelectedRows {
public:
    explicit CXTPReportSelectedRows(CXTPReportControl* pControl) : m_pControl(pControl) {}
    int GetCount() const;
    CXTPReportRow* GetAt(int nIndex) const;
    BOOL Contains(const CXTPReportRow* pRow) const { return pRow && pRow->IsSelected(); }
    void Select(CXTPReportRow* pRow);   // the only selected row then
    void Add(CXTPReportRow* pRow);
    void Clear();

private:
    CXTPReportControl* m_pControl; // not owned
};
