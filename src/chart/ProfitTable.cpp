/*
 * Builds the statistics grid of one trend group. Create makes the report, adds the columns, fills
 * the rows if there is a model and only then finishes the report. Fill puts its records between
 * BeginRefill and EndRefill and takes the texts from the model. GetBandCaption and
 * GetBandFirstColumn describe the band above the columns and need no report.
 */
#include "ProfitTable.h"

#include "PatProfitData.h"
#include "ProfitTableRecord.h"
#include "TAStatsReport.h"
#include "resource.h"

int CProfitTable::Create(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors,
                         const CPatProfitData* pModel, int trend)
{
    if (!CTAStatsReport::CreateReport(report, pParent, nID, pColors))
        return 0;
    report.SetGridStyle(TRUE, xtpReportGridSolid);
    const UINT captions[COLUMN_COUNT] = {0,
                                         IDS_TA_PROFIT_COL_1,
                                         IDS_TA_PROFIT_COL_2,
                                         IDS_TA_PROFIT_COL_3,
                                         IDS_TA_PROFIT_COL_4,
                                         IDS_TA_PROFIT_COL_5,
                                         IDS_TA_PROFIT_COL_6,
                                         IDS_TA_PROFIT_COL_7};
    // The rows stay in the order of their labels.
    const CTAStatsReport::ColumnLook look = {DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                                             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, FALSE};
    CTAStatsReport::AddColumns(report, captions, COLUMN_COUNT, look);
    if (pModel)
        Fill(report, *pModel, trend);
    CTAStatsReport::Finish(report);
    return 1;
}

void CProfitTable::Fill(CXTPReportControl& report, const CPatProfitData& model, int trend)
{
    // A trend outside the model's groups, such as -1, falls back to group 0; a model without
    // groups yields a default group of "--" rows.
    const int index = trend >= 0 && trend < (int)model.m_trendGroups.size() ? trend : 0;
    const _tagProfitTrendGroup group =
        model.m_trendGroups.empty() ? _tagProfitTrendGroup() : model.m_trendGroups[index];
    CTAStatsReport::BeginRefill(report);
    for (int k = 0; k < ROW_COUNT; ++k) {
        CString label;
        // The row labels need consecutive resource IDs.
        label.LoadString(IDS_TA_RANGE_AFTER_20 + k);
        _tagProfitStat row; // "--" throughout
        if (model.IsValid() && k < (int)group.m_rows.size())
            row = group.m_rows[k];
        const CString* f = row.m_fields;
        // Field 0 (T) is not shown; the label stands in the first column instead.
        report.AddRecord(new CProfitTableRecord(label, f[1], f[2], f[3], f[4], f[5], f[6], f[7]));
    }
    CTAStatsReport::EndRefill(report);
}

CString CProfitTable::GetBandCaption(int cell)
{
    CString caption;
    if (cell >= 1 && cell < BAND_COUNT)
        caption.LoadString(IDS_TA_PROFIT_BAND_1 + cell - 1);
    return caption;
}

int CProfitTable::GetBandFirstColumn(int cell)
{
    // Cell 1 spans columns 1 and 2, cell 2 columns 3 and 4, cell 3 columns 5 to 7.
    static const int first[BAND_COUNT] = {0, 1, 3, 5};
    return cell >= 0 && cell < BAND_COUNT ? first[cell] : -1;
}
