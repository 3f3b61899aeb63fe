// The three-state sort status of a report column: no sort, decreasing (the
// default), increasing. A column at no sort compares every row as equal.
#pragma once

class CReportColumnSortStatus {
public:
    enum { SORT_NONE = 0, SORT_DECREASING = 1, SORT_INCREASING = 2 };

    CReportColumnSortStatus() = default;
    virtual ~CReportColumnSortStatus() = default;

    int GetStatus() const { return m_nStatus; }
    void SetStatus(int status) { m_nStatus = status; }
    // 0 -> 1 -> 2 -> 0; any other value -> 0.
    void Advance() { m_nStatus = m_nStatus == SORT_NONE ? SORT_DECREASING : m_nStatus == SORT_DECREASING ? SORT_INCREASING : SORT_NONE; }
    bool IsSorting() const { return m_nStatus == SORT_DECREASING || m_nStatus == SORT_INCREASING; }

private:
    int m_nStatus = SORT_DECREASING;
};
