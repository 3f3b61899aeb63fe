// Records (rows' data) of the report control and their list.
#pragma once

#include "XTPReportRecordItem.h"

#include <vector>

class CXTPReportRecords;

class CXTPReportRecord : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportRecord)
public:
    CXTPReportRecord();
    ~CXTPReportRecord() override;

    // The record owns its items; AddItem answers the item.
    CXTPReportRecordItem* AddItem(CXTPReportRecordItem* pItem);
    int GetItemCount() const { return (int)m_items.size(); }
    CXTPReportRecordItem* GetItem(int nIndex) const;
    // The item the column shows (by the column's item index).
    CXTPReportRecordItem* GetItem(CXTPReportColumn* pColumn) const;
    int IndexOf(const CXTPReportRecordItem* pItem) const;
    void RemoveAll();

    CXTPReportRecordItemPreview* GetItemPreview() const { return m_pPreviewItem; }
    // Takes ownership (replaces the previous one).
    void SetPreviewItem(CXTPReportRecordItemPreview* pItemPreview);

    // The record's hook into the metrics of each of its items; the control
    // calls it after filling its own values. Nothing here.
    virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);

    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    BOOL IsExpanded() const { return m_bExpanded; }
    void SetExpanded(BOOL bExpanded) { m_bExpanded = bExpanded; }
    CXTPReportRecords* GetRecords() const { return m_pRecords; }
    int GetIndex() const;

private:
    friend class CXTPReportRecords;
    std::vector<CXTPReportRecordItem*> m_items; // owned
    CXTPReportRecordItemPreview* m_pPreviewItem = nullptr; // owned
    BOOL m_bVisible = TRUE;
    BOOL m_bExpanded = TRUE;
    CXTPReportRecords* m_pRecords = nullptr; // not owned
};

// The records of a report; owns them (a record is released when removed).
class CXTPReportRecords : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportRecords)
public:
    explicit CXTPReportRecords(CXTPReportControl* pControl = nullptr) : m_pControl(pControl) {}
    ~CXTPReportRecords() override;

    CXTPReportRecord* Add(CXTPReportRecord* pRecord);
    int GetCount() const { return (int)m_records.size(); }
    CXTPReportRecord* GetAt(int nIndex) const;
    int IndexOf(const CXTPReportRecord* pRecord) const;
    // The control's rows are dropped too (Populate builds them again).
    void RemoveAt(int nIndex);
    void RemoveAll();

private:
    std::vector<CXTPReportRecord*> m_records; // owned
    CXTPReportControl* m_pControl;             // not owned
};
