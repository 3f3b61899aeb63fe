// One row of the history table: an earlier match of the pattern on the
// symbol. Owned by the report control it is added to.
#pragma once

#include <XTPReportRecord.h>

#include "PatProfitData.h"

class CHistTableRecord : public CXTPReportRecord {
    DECLARE_DYNAMIC(CHistTableRecord)
public:
    enum { ITEM_TIME, ITEM_RANK, ITEM_TREND, ITEM_K20, ITEM_K60, ITEM_K100, ITEM_COUNT };

    // A row of six plain text cells (a placeholder row) and an empty preview.
    CHistTableRecord(LPCSTR c0, LPCSTR c1, LPCSTR c2, LPCSTR c3, LPCSTR c4, LPCSTR c5);
    // A row without cells; SetMatch adds them.
    CHistTableRecord() = default;

    // Period, ranking, trend label and the three percentages of the match; 1.
    int SetMatch(_tagProfitMatch match);

    // The row gives no metrics of its own.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};
