/*
 * Builds and maintains the report controls that the statistics tables share. A table is set up
 * with CreateReport, AddColumns and Finish, in that order, and can take its fonts once the paint
 * manager exists. Later changes of content go between BeginRefill and EndRefill, where the caller
 * adds the new records. The class keeps no state; everything lives in the report passed in.
 */
#include "TAStatsReport.h"

#include <ColorSetProxy.h>

#include "PatternSrchRsltTableFontHelper.h"

int CTAStatsReport::CreateReport(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | REPORT_STYLE;
    if (!report.Create(style, CRect(0, 0, 0, 0), pParent, nID))
        return 0;
    CXTPReportPaintManager* pPaint = report.GetPaintManager();
    if (!pPaint || !pColors)
        return 0;
    pPaint->m_clrControlBack.SetCustomValue(pColors->GetColor(IDX_BACKGROUND));
    // The host's backgrounds may be dark: the items take the host's text colour.
    pPaint->m_clrWindowText.SetCustomValue(pColors->GetColor(IDX_TEXT));
    // No highlight left on a row once the user has moved on; the sort
    // column shows its triangle.
    pPaint->m_bHideSelection = TRUE;
    pPaint->m_bDrawSortTriangleAlways = TRUE;
    return 1;
}

void CTAStatsReport::AddColumns(CXTPReportControl& report, const UINT* captionIds, int count, const ColumnLook& look)
{
    for (int i = 0; i < count; ++i) {
        CString caption;
        if (captionIds && captionIds[i])
            caption.LoadString(captionIds[i]);
        // The report takes over the new column and deletes it. The item index i ties column i to
        // item i of a record, so records must add their items in column order.
        CXTPReportColumn* pColumn =
            report.AddColumn(new CXTPReportColumn(i, caption, COLUMN_WIDTH, TRUE, XTP_REPORT_NOICON, TRUE, TRUE));
        // Replaces the sortable flag that the constructor was given as TRUE.
        pColumn->SetSortable(look.bSortable);
        pColumn->SetAlignment(look.nItemAlign);
        pColumn->SetHeaderAlignment(look.nHeaderAlign);
    }
}

void CTAStatsReport::Finish(CXTPReportControl& report)
{
    report.AllowEdit(FALSE);
    report.ShowGroupBy(FALSE);
    report.Populate();
    report.ShowWindow(SW_SHOW);
}

void CTAStatsReport::ApplyFonts(CXTPReportControl& report, CFont* pNormal, CFont* pSmall, int dpi)
{
    CXTPReportPaintManager* pPaint = report.GetPaintManager();
    if (!pPaint)
        return;
    LOGFONTA lf = {};
    if (pNormal && pNormal->GetSafeHandle() && pNormal->GetLogFont(&lf)) {
        // The sign of lfHeight survives the scaling: -12 at 144 dpi becomes -18, still a character
        // height. The font object passed in is not changed, only this copy of its description.
        lf.lfHeight = ::MulDiv(lf.lfHeight, dpi, 96);
        pPaint->SetTextFont(lf);
    }
    if (pSmall && pSmall->GetSafeHandle() && pSmall->GetLogFont(&lf)) {
        lf.lfHeight = ::MulDiv(lf.lfHeight, dpi, 96);
        lf.lfWeight = FW_NORMAL;
        pPaint->SetCaptionFont(lf);
    }
    // Row and header heights depend on the fonts, so the layout is worked out again, but only once
    // there is a window.
    if (report.GetSafeHwnd())
        report.AdjustLayout();
}

void CTAStatsReport::ApplyHostFonts(CXTPReportControl& report, IYPFontMgr* pFontMgr, int dpi)
{
    if (!pFontMgr)
        return;
    CPatternSrchRsltTableFontHelper fonts;
    if (!fonts.Init(pFontMgr))
        return;
    ApplyFonts(report, fonts.GetNormalFont(), fonts.GetSmallFont(), dpi);
}

void CTAStatsReport::BeginRefill(CXTPReportControl& report)
{
    if (report.GetSafeHwnd())
        report.CollapseAll();
    // FALSE leaves out the control's own update here; the rows are rebuilt by Populate in
    // EndRefill.
    report.ResetContent(FALSE);
}

void CTAStatsReport::EndRefill(CXTPReportControl& report)
{
    report.ExpandAll();
    report.Populate();
}
