#include "PatternReportControl.h"

#include "PatternMessages.h"
#include "PatternReportColumn.h"
#include "PatternReportRecord.h"
#include "ReportColumnFit.h"

#include <vector>

IMPLEMENT_DYNCREATE(CPatternReportControl, CXTPReportControl)

BEGIN_MESSAGE_MAP(CPatternReportControl, CXTPReportControl)
    ON_MESSAGE(WM_PTN_QUOTE_UPDATE, OnQuoteUpdate)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPatternReportControl::CPatternReportControl()
{
    // The control fits the columns itself; the header's own sharing of the
    // width would undo the fit.
    GetReportHeader()->SetAutoColumnSizing(FALSE);
}

void CPatternReportControl::SortByRank()
{
    CPatternReportColumn* pRank = DYNAMIC_DOWNCAST(CPatternReportColumn, GetColumns()->Find(RANK_ITEM_INDEX));
    CXTPReportColumnOrder* pOrder = GetColumns()->GetSortOrder();
    if (!pRank || !pOrder)
        return;
    CReportColumnSortStatus* pStatus = pRank->GetSortStatus();
    if (pStatus->GetStatus() == CReportColumnSortStatus::SORT_NONE)
        pStatus->Advance();
    pOrder->Clear();
    pOrder->Add(pRank, pStatus->GetStatus() == CReportColumnSortStatus::SORT_INCREASING);
}

void CPatternReportControl::AdjustColumns()
{
    int pair[2] = {-1, 10};
    AdjustColumns(TRUE, pair);
}

void CPatternReportControl::AdjustColumns(BOOL spread, int pair[2])
{
    if (!m_hWnd || !m_nAutoFit)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    FitOnce(spread, pair);
    // A fit that changed the rows' room (a scroll bar came or went) runs again.
    if (GetReportHeader()->GetWidth() != GetReportRectangle().Width())
        FitOnce(spread, pair);
}

void CPatternReportControl::FitOnce(BOOL spread, const int pair[2])
{
    CXTPReportColumns* pColumns = GetColumns();
    std::vector<CXTPReportColumn*> visible;
    std::vector<CReportColumnFit> fits;
    for (int i = 0; i < pColumns->GetCount(); ++i) {
        CXTPReportColumn* pColumn = pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        CReportColumnFit fit;
        fit.itemIndex = pColumn->GetItemIndex();
        fit.minWidth = pColumn->GetMinWidth();
        fit.bestFitWidth = pColumn->GetBestFitWidth();
        fit.autoSize = pColumn->IsAutoSize() != FALSE;
        visible.push_back(pColumn);
        fits.push_back(fit);
    }
    if (visible.empty())
        return;
    CRect client;
    GetClientRect(&client);
    FitReportColumns(fits, client.Width(), spread != FALSE, pair[0], pair[1]);
    BeginUpdate();
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]->IsAutoSize())
            visible[i]->SetWidth(fits[i].width);
    EndUpdate();
}

LRESULT CPatternReportControl::OnQuoteUpdate(WPARAM wParam, LPARAM lParam)
{
    CXTPReportRecords* pRecords = GetRecords();
    if (!pRecords)
        return 0;
    BOOL refreshed = FALSE;
    for (int i = 0; i < pRecords->GetCount(); ++i) {
        CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRecords->GetAt(i));
        if (pRecord && pRecord->RefreshQuote((int)wParam, (const char*)lParam))
            refreshed = TRUE;
    }
    if (refreshed) {
        BeginUpdate();
        int top = GetTopRowIndex();
        Populate();
        SetTopRowIndex(top);
        AdjustColumns();
        EndUpdate();
    }
    return 1;
}

void CPatternReportControl::OnSize(UINT nType, int cx, int cy)
{
    BeginUpdate();
    CXTPReportControl::OnSize(nType, cx, cy);
    AdjustColumns();
    EndUpdate();
    Invalidate(TRUE);
}
