// The statistics views of the result panes of modes 1 to 3: the history
// table, the profit table with its trend-group combo box and the trend chart.
//
// Not built yet: these entry points are where the pane creates, fills, lays
// out and paints those views. Until the views exist a pane of modes 1 to 3
// creates no controls of its own, shows its background only, and fills
// nothing when a statistics reply arrives.
#include "TAWnd.h"

int CTAWnd::CreateHistoryTable()
{
    return 1;
}

int CTAWnd::CreateProfitTable()
{
    return 1;
}

int CTAWnd::CreateTrendCombo()
{
    return 1;
}

void CTAWnd::FillHistoryTable() {}

void CTAWnd::FillProfitTable() {}

void CTAWnd::ShowTrendBars() {}

void CTAWnd::OnComboSelChange()
{
    switch (m_nViewMode) {
    case TAWND_MODE_PROFIT: FillProfitTable(); break;
    case TAWND_MODE_TREND: ShowTrendBars(); break;
    default: break;
    }
    Invalidate(FALSE);
}

void CTAWnd::ApplyReportFonts() {}

void CTAWnd::LayoutCombo() {}

void CTAWnd::LayoutStatisticsReport() {}

void CTAWnd::LayoutStatisticsViews(const CRect&) {}

void CTAWnd::DrawHistoryHeader(CDC*) {}

void CTAWnd::DrawStatisticsHeader(CDC*) {}

void CTAWnd::DrawProfitGroupBand(CDC*) {}

void CTAWnd::DrawStatisticsViews(CDC*) {}
