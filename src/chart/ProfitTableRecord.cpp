/*
 * Builds one table row from eight texts, setting each caption explicitly on the item that AddItem
 * returns.
 */
#include "ProfitTableRecord.h"

IMPLEMENT_DYNAMIC(CProfitTableRecord, CXTPReportRecord)

CProfitTableRecord::CProfitTableRecord(LPCSTR c0, LPCSTR c1, LPCSTR c2, LPCSTR c3, LPCSTR c4, LPCSTR c5, LPCSTR c6,
                                       LPCSTR c7)
{
    for (LPCSTR caption : {c0, c1, c2, c3, c4, c5, c6, c7})
        AddItem(new CXTPReportRecordItemText(caption))->SetCaption(caption);
    SetPreviewItem(new CXTPReportRecordItemPreview(""));
}
