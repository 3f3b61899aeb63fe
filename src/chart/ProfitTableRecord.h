// One row of the profit table: a label and the seven statistics of one
// statistics row of a trend group. Owned by the report control it is added to.
#pragma once

#include <XTPReportRecord.h>

class CProfitTableRecord : public CXTPReportRecord {
    DECLARE_DYNAMIC(CProfitTableRecord)
public:
    enum { ITEM_COUNT = 8 };

    // Eight plain text cells with the captions, in order, and an empty preview.
    CProfitTableRecord(LPCSTR c0, LPCSTR c1, LPCSTR c2, LPCSTR c3, LPCSTR c4, LPCSTR c5, LPCSTR c6, LPCSTR c7);
};
