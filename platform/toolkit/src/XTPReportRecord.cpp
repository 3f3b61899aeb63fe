/*
 * Keeps the data behind a report: a record owns an ordered list of items plus an optional preview
 * item, and a collection owns the records. Adding takes over the caller's reference and sets a
 * back pointer to the owner; taking an item or record out of its list clears that pointer and
 * gives the reference up. An item or record finds its own index by asking the owner, which
 * searches its list from the front. The collection informs the control before its list changes.
 */
#include "XTPReportRecord.h"

#include "XTPReportColumn.h"
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportRecord, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecords, CXTPCmdTarget)

CXTPReportRecord::CXTPReportRecord() = default;

CXTPReportRecord::~CXTPReportRecord()
{
    // The preview item is not part of the item list, so RemoveAll does not touch it and it needs
    // its own release.
    RemoveAll();
    if (m_pPreviewItem)
        m_pPreviewItem->InternalRelease();
}

// Raises no reference count, so the caller's reference passes to the record and RemoveAll gives it
// up later.
CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* pItem)
{
    if (!pItem)
        return nullptr;
    pItem->m_pRecord = this;
    // A row holds a handful of items: one block for them.
    if (m_items.capacity() == 0)
        m_items.reserve(12);
    m_items.push_back(pItem);
    return pItem;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[nIndex] : nullptr;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(CXTPReportColumn* pColumn) const
{
    return pColumn ? GetItem(pColumn->GetItemIndex()) : nullptr;
}

int CXTPReportRecord::IndexOf(const CXTPReportRecordItem* pItem) const
{
    auto it = std::find(m_items.begin(), m_items.end(), pItem);
    return it == m_items.end() ? -1 : (int)(it - m_items.begin());
}

void CXTPReportRecord::RemoveAll()
{
    std::vector<CXTPReportRecordItem*> items;
    // The list is emptied first, so code that runs during a release and looks at this record finds
    // no items instead of released ones.
    items.swap(m_items);
    for (CXTPReportRecordItem* p : items) {
        // An item still referenced elsewhere outlives the record; with the pointer cleared its
        // GetIndex returns -1.
        p->m_pRecord = nullptr;
        p->InternalRelease();
    }
}

void CXTPReportRecord::SetPreviewItem(CXTPReportRecordItemPreview* pItemPreview)
{
    // Setting the same item again must stop here, or the release below would drop the reference
    // the record goes on using.
    if (m_pPreviewItem == pItemPreview)
        return;
    if (m_pPreviewItem)
        m_pPreviewItem->InternalRelease();
    m_pPreviewItem = pItemPreview;
    if (m_pPreviewItem)
        m_pPreviewItem->m_pRecord = this;
}

void CXTPReportRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*)
{
}

int CXTPReportRecord::GetIndex() const
{
    return m_pRecords ? m_pRecords->IndexOf(this) : -1;
}

CXTPReportRecords::~CXTPReportRecords()
{
    // With the pointer null, RemoveAll skips the call to OnRecordsRemoved.
    m_pControl = nullptr; // the control is going too
    RemoveAll();
}

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* pRecord)
{
    if (!pRecord)
        return nullptr;
    pRecord->m_pRecords = this;
    m_records.push_back(pRecord);
    return pRecord;
}

CXTPReportRecord* CXTPReportRecords::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_records.size() ? m_records[nIndex] : nullptr;
}

int CXTPReportRecords::IndexOf(const CXTPReportRecord* pRecord) const
{
    auto it = std::find(m_records.begin(), m_records.end(), pRecord);
    return it == m_records.end() ? -1 : (int)(it - m_records.begin());
}

void CXTPReportRecords::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_records.size())
        return;
    // No row may point at a record that is gone.
    if (m_pControl)
        m_pControl->OnRecordsRemoved();
    CXTPReportRecord* p = m_records[nIndex];
    m_records.erase(m_records.begin() + nIndex);
    p->m_pRecords = nullptr;
    p->InternalRelease();
}

void CXTPReportRecords::RemoveAll()
{
    if (m_pControl)
        m_pControl->OnRecordsRemoved();
    std::vector<CXTPReportRecord*> records;
    records.swap(m_records);
    for (CXTPReportRecord* p : records) {
        p->m_pRecords = nullptr;
        p->InternalRelease();
    }
}
