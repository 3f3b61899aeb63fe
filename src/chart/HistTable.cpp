/*
 * Builds the history table and turns the model's matches into its rows. Create makes the report
 * and columns before calling Fill, then finishes the report whether or not there was a model. Fill
 * encloses its changes between BeginRefill and EndRefill.
 */
#include "HistTable.h"

#include "HistTableRecord.h"
#include "PatProfitData.h"
#include "TAStatsReport.h"
#include "resource.h"

int CHistTable::Create(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors,
                       const CPatProfitData* pModel)
{
    if (!CTAStatsReport::CreateReport(report, pParent, nID, pColors))
        return 0;
    // The kit's own text for an empty table is not the module's language.
    report.GetPaintManager()->m_bShowNoItemsText = FALSE;
    // The captions follow the order in which CHistTableRecord::SetMatch adds its cells; change
    // both together.
    const UINT captions[COLUMN_COUNT] = {IDS_TA_HIST_COL_FIRST, IDS_TA_HIST_COL_RANK, IDS_TA_HIST_COL_TREND,
                                         IDS_TA_HIST_COL_K20,   IDS_TA_HIST_COL_K60,  IDS_TA_HIST_COL_K100};
    // Both styles keep a text on one vertically centred line and cut a long one with an ellipsis.
    const CTAStatsReport::ColumnLook look = {DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                                             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, TRUE};
    CTAStatsReport::AddColumns(report, captions, COLUMN_COUNT, look);
    if (pModel)
        Fill(report, *pModel);
    CTAStatsReport::Finish(report);
    return 1;
}

void CHistTable::Fill(CXTPReportControl& report, const CPatProfitData& model)
{
    CTAStatsReport::BeginRefill(report);
    if (model.IsValid()) {
        for (const _tagProfitMatch& match : model.m_matches) {
            CHistTableRecord* pRecord = new CHistTableRecord;
            pRecord->SetMatch(match);
            report.AddRecord(pRecord);
        }
    } else {
        // Only an invalid model gets this blank row; a valid one without matches adds none.
        report.AddRecord(new CHistTableRecord("", "", "", "", "", ""));
    }
    CTAStatsReport::EndRefill(report);
}
