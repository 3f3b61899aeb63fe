/*
 * Builds the six cells of a history row, either from plain texts or from a match with typed cells
 * for time, rank and percentages.
 */
#include "HistTableRecord.h"

#include "ProfitNumbers.h"
#include "ProfitReportRecordItems.h"

IMPLEMENT_DYNAMIC(CHistTableRecord, CXTPReportRecord)

CHistTableRecord::CHistTableRecord(LPCSTR c0, LPCSTR c1, LPCSTR c2, LPCSTR c3, LPCSTR c4, LPCSTR c5)
{
    for (LPCSTR caption : {c0, c1, c2, c3, c4, c5})
        AddItem(new CXTPReportRecordItemText(caption))->SetCaption(caption);
    SetPreviewItem(new CXTPReportRecordItemPreview(""));
}

// Cells are appended, not replaced, so call this once on a record without cells; a second call
// would leave twelve.
int CHistTableRecord::SetMatch(_tagProfitMatch match)
{
    AddItem(new CProfitReportRecordItemTime(match.m_strStartDate, match.m_strEndDate));
    // The ranking text is converted to a number for its cell, while the trend stays text.
    AddItem(new CProfitReportRecordItemRank(ProfitNumbers::DecimalValue(match.m_strRanking)));
    AddItem(new CXTPReportRecordItem)->SetCaption(match.m_strTrend);
    for (const CString* value : {&match.m_strK20, &match.m_strK60, &match.m_strK100})
        AddItem(new CProfitReporRecordItemPercent)->SetCaption(*value);
    return 1;
}

void CHistTableRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*) {}
