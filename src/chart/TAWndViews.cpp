// The statistics views of the result panes of modes 1 to 3: the history
// table, the profit table with its trend-group combo box and the trend chart.
// The pane creates, fills, lays out and paints them here; the tables, the
// combo box, the layout and the header lines are their own classes.
#include "TAWnd.h"

#include <StockKey2.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"
#include "HistTable.h"
#include "PatCmdSvcMgr.h"
#include "PatternDlg.h"
#include "ProfitTable.h"
#include "TAStatsLayout.h"
#include "TAStatsPainter.h"
#include "TAStatsReport.h"
#include "TATrendBars.h"
#include "TATrendCombo.h"
#include "resource.h"

namespace {

const int kIdxText = 21;

// Zero when the window does not exist, so the layout can ask about the combo box or the title
// window without a check of its own.
int ClientHeight(CWnd& wnd)
{
    CRect rc(0, 0, 0, 0);
    if (wnd.GetSafeHwnd())
        wnd.GetClientRect(&rc);
    return rc.Height();
}

} // namespace

// Creation -------------------------------------------------------------------------

// What a table takes from the chart: no following, no canvases, no scroll bar,
// zoom buttons or tips.
void CTAWnd::LeaveChartForTable()
{
    // ShowTrendBars tests this flag before it calls KeepMatchInView, so it has to go down together
    // with the canvases removed below.
    m_bFollow = 0;
    m_canvasMgr.RemoveAllSubCharts();
    m_canvasMgr.DeleteMainChart();
    // The casts give the braced list one element type, which the loop needs. A control without a
    // window is passed over, because ShowWindow needs a valid handle.
    for (CWnd* pWnd : {(CWnd*)&m_scrollBar, (CWnd*)&m_btnZoomIn, (CWnd*)&m_btnZoomOut, (CWnd*)&m_btnZoomReset})
        if (pWnd->GetSafeHwnd())
            pWnd->ShowWindow(SW_HIDE);
    // Hiding alone would not do: an active tooltip can come up again at the next mouse stop, so it
    // is switched off first.
    if (m_toolTip.GetSafeHwnd()) {
        m_toolTip.Activate(FALSE);
        m_toolTip.ShowWindow(SW_HIDE);
    }
}

int CTAWnd::CreateHistoryTable()
{
    LeaveChartForTable();
    // Hidden but kept: LayoutStatisticsViews and GetTitleClientRect still read this window's size,
    // which it retains while hidden.
    if (m_titleWnd.GetSafeHwnd())
        m_titleWnd.ShowWindow(SW_HIDE);
    // An empty rectangle contains no point, so no caption area is left over from the former view
    // until DrawHistoryHeader stores the painted one.
    m_caption.m_rect = CRect(0, 0, 0, 0);
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    return CHistTable::Create(m_report, this, IDC_TA_REPORT, m_modeData.m_pColorSet,
                              pClient ? &pClient->m_profitData : nullptr);
}

int CTAWnd::CreateProfitTable()
{
    LeaveChartForTable();
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    // The trend group is the one selected in the combo box at this moment; later choices reach the
    // table through OnComboSelChange and FillProfitTable.
    return CProfitTable::Create(m_report, this, IDC_TA_REPORT, m_modeData.m_pColorSet,
                                pClient ? &pClient->m_profitData : nullptr, CTATrendCombo::GetSelectedTrend(m_combo));
}

int CTAWnd::CreateTrendCombo()
{
    CPatternDlg* pOwner = GetOwnerDlg();
    IYPFontMgr* pFontMgr = GetHostFontMgr();
    if (!pOwner || !pFontMgr)
        return 0;
    CFont* pFont = CTATrendCombo::GetHostFont(pFontMgr, pOwner->GetDpi(), pOwner->GetFontRefCatcher());
    if (!CTATrendCombo::Create(m_combo, this, IDC_TA_COMBO, pFont))
        return 0;
    // Done after the combo box exists, so a failed creation returns 0 with the title window as it
    // was.
    if (m_titleWnd.GetSafeHwnd())
        m_titleWnd.ShowWindow(SW_HIDE);
    m_combo.ShowWindow(SW_SHOW);
    return 1;
}

// Filling ---------------------------------------------------------------------------

void CTAWnd::FillHistoryTable()
{
    if (CPatCmdSvcMgr* pClient = GetCmdSvcMgr())
        CHistTable::Fill(m_report, pClient->m_profitData);
}

void CTAWnd::FillProfitTable()
{
    if (CPatCmdSvcMgr* pClient = GetCmdSvcMgr())
        CProfitTable::Fill(m_report, pClient->m_profitData, CTATrendCombo::GetSelectedTrend(m_combo));
}

// Takes the bars of the selected trend group out of the profit model into m_bars, together with
// the first and last bar of the pattern, then brings total, position and scroll bar into line. The
// order counts: KeepMatchInView can move the view, so the scroll bar is synchronised after it.
void CTAWnd::ShowTrendBars()
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (!pClient)
        return;
    const CPatProfitData& model = pClient->m_profitData;
    // Without a valid model there is nothing to mark: in the trend view the range goes back to 0,
    // 0, and the bars and the scroll position stay untouched.
    if (!model.IsValid()) {
        if (m_nViewMode == TAWND_MODE_TREND)
            m_canvasMgr.SetPatternRange(0, 0);
        return;
    }
    int first = 0, last = 0;
    CTATrendBars::Select(model, CTATrendCombo::GetSelectedTrend(m_combo), m_bars, first, last);
    // Follows the size of m_bars at once, so that the steps below do not work with the former
    // count.
    m_nBarCount = (int)m_bars.size();
    if (m_nViewMode == TAWND_MODE_TREND)
        m_canvasMgr.SetPatternRange(first, last);
    // The new bars' total first: against the old total the pattern would be
    // clamped out of view.
    UpdateTotalSlots();
    if (m_bFollow)
        KeepMatchInView();
    SyncScrollBar();
    Invalidate(FALSE);
}

void CTAWnd::OnComboSelChange()
{
    switch (m_nViewMode) {
    case TAWND_MODE_PROFIT: FillProfitTable(); break;
    case TAWND_MODE_TREND: ShowTrendBars(); break;
    default: break;
    }
    Invalidate(FALSE);
}

// Layout ----------------------------------------------------------------------------

void CTAWnd::ApplyReportFonts()
{
    // The tables' fonts are made again when the host's font size or the
    // owner's DPI changed, not on every resize.
    IYPFontMgr* pFontMgr = GetHostFontMgr();
    const int size = CTATrendCombo::GetHostFontSize(pFontMgr);
    const int dpi = GetOwnerDpi();
    // Size and DPI are compared as a pair, since either one changes the pixel height: the same
    // point size at 96 and at 144 DPI needs two different fonts.
    if (size == m_nReportFontSize && dpi == m_nReportFontDpi)
        return;
    m_nReportFontSize = size;
    m_nReportFontDpi = dpi;
    CTAStatsReport::ApplyHostFonts(m_report, pFontMgr, dpi);
}

void CTAWnd::LayoutCombo()
{
    CRect client;
    GetClientRect(&client);
    // The title window is placed even when there is no combo box, because the header painters read
    // its client size.
    if (m_titleWnd.GetSafeHwnd()) {
        CRect whole = client;
        m_titleWnd.PlaceInRect(whole);
    }
    CPatternDlg* pOwner = GetOwnerDlg();
    IYPFontMgr* pFontMgr = GetHostFontMgr();
    if (!m_combo.GetSafeHwnd() || !pFontMgr)
        return;
    const int dpi = GetOwnerDpi();
    m_combo.MoveWindow(CTAStatsLayout::TrendComboRect(CTATrendCombo::GetHostFontSize(pFontMgr), dpi));
    // The owner is needed here for its reference catcher, which the font lookup takes. The font is
    // set again at each layout, as size or DPI may have changed since the combo box was made.
    if (pOwner)
        if (CFont* pFont = CTATrendCombo::GetHostFont(pFontMgr, dpi, pOwner->GetFontRefCatcher()))
            m_combo.SetFont(pFont, TRUE);
}

void CTAWnd::LayoutStatisticsReport()
{
    // Emptied first, so that the early returns below leave no rectangles of an earlier layout for
    // DrawProfitGroupBand.
    for (CRect& cell : m_rcGroupHeaders)
        cell.SetRectEmpty();
    if (!m_report.GetSafeHwnd() || m_report.GetRows()->GetCount() < 1)
        return;
    CRect client;
    GetClientRect(&client);
    const int h = ClientHeight(m_combo);
    CXTPReportColumns* pColumns = m_report.GetColumns();
    CRect rc;
    // The header's height is known once the report has its width; measure again
    // after the first move when it was not.
    for (int pass = 0; pass < 2; ++pass) {
        // H is the header height before the move. Say it is 0 on the first pass and 24 after the
        // move: the rectangle was computed without the header, so the second pass repeats it with
        // 24. If the height did not change, one pass is enough.
        const int H = pColumns->GetCount() ? pColumns->GetAt(0)->GetRect().Height() : 0;
        rc = CTAStatsLayout::StatisticsReportRect(client, h, H, m_report.GetRowHeight(),
                                                  m_report.GetPaintManager()->GetHeaderHeight());
        m_report.MoveWindow(rc);
        if (pColumns->GetCount() == 0 || pColumns->GetAt(0)->GetRect().Height() == H)
            break;
    }
    // The band lies over the profit table's columns; with fewer columns GetBandFirstColumn could
    // name one that is not there.
    if (pColumns->GetCount() < CProfitTable::COLUMN_COUNT)
        return;
    const int H = pColumns->GetAt(0)->GetRect().Height();
    // Left edges of the three bands in the pane's coordinates. Column rectangles are relative to
    // the report, so the report's own left is added: with the report at 10 and a column at 120 the
    // band starts at 130. Bands count from 1, hence i + 1.
    int lefts[3];
    for (int i = 0; i < 3; ++i)
        lefts[i] = rc.left + pColumns->GetAt(CProfitTable::GetBandFirstColumn(i + 1))->GetRect().left;
    CTAStatsLayout::ProfitGroupRects(rc, H, lefts, m_rcGroupHeaders);
}

// The order matters: the fonts affect the row and header heights, and the height of the combo box
// goes into the report's rectangle, so both come before LayoutStatisticsReport. The history view
// needs neither combo box nor bands and is done once its table is moved.
void CTAWnd::LayoutStatisticsViews(const CRect& chartRect)
{
    ApplyReportFonts();
    if (m_nViewMode == TAWND_MODE_HISTORY) {
        CRect client;
        GetClientRect(&client);
        if (m_report.GetSafeHwnd())
            m_report.MoveWindow(CTAStatsLayout::HistoryReportRect(client, ClientHeight(m_titleWnd)));
        return;
    }
    LayoutCombo();
    LayoutStatisticsReport();
    if (m_nViewMode == TAWND_MODE_TREND) {
        // The chart gives up a strip at the top to the statistics header; a copy is trimmed, as
        // the caller's rectangle is constant.
        CRect chart = chartRect;
        chart.top += CTAStatsLayout::BandHeight(ClientHeight(m_combo));
        m_canvasMgr.OnSize(chart, TRUE);
    }
}

// Painting --------------------------------------------------------------------------

// The symbol caption of the current record; false without record or colours.
bool CTAWnd::GetSymbolCaption(CTAStatsPainter::SymbolCaption& caption) const
{
    CColorSetProxy* pColors = m_modeData.m_pColorSet;
    if (!m_pStockKey || !pColors)
        return false;
    caption.strText.Format("%s(%s)", (LPCSTR)m_pStockKey->GetAttrFieldString(2, -1, -1),
                           (LPCSTR)m_pStockKey->GetAttrFieldString(1, 7, -1));
    caption.color = pColors->GetSymbolColor(m_pStockKey->GetAttrFieldString(1, -1, -1));
    caption.bHovered = m_caption.m_bHover != 0;
    return true;
}

// Given in the title window's own coordinates, so the origin is 0, 0 and the rectangle tells just
// the size; it is empty when there is no such window.
CRect CTAWnd::GetTitleClientRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_titleWnd.GetSafeHwnd())
        m_titleWnd.GetClientRect(&rc);
    return rc;
}

// The statistics header, the band over the profit table and the note under it
// share the report's header font, so the band's captions fit its cells.
CFont* CTAWnd::GetStatsFont()
{
    return m_report.GetPaintManager()->GetCaptionFont();
}

COLORREF CTAWnd::GetStatsTextColor() const
{
    return m_modeData.m_pColorSet ? m_modeData.m_pColorSet->GetColor(kIdxText) : GetSysColor(COLOR_WINDOWTEXT);
}

void CTAWnd::DrawHistoryHeader(CDC* pDC)
{
    if (!GetCmdSvcMgr())
        return;
    CFontRef* pRef = m_modeData.m_fontHelper.m_fontSize.fnGetLargerFontRef(1, 0, 1, GetOwnerDpi());
    CTAStatsPainter::SymbolCaption caption;
    const bool hasCaption = GetSymbolCaption(caption);
    CString note;
    note.LoadString(IDS_PROFIT_TREND_FIRST);
    // The painter returns the area the symbol took. Storing it at each paint keeps the caption's
    // rectangle in step with the text and the window size.
    m_caption.m_rect = CTAStatsPainter::DrawHistoryHeader(pDC, pRef ? pRef->GetFont() : nullptr, GetTitleClientRect(),
                                                          hasCaption ? &caption : nullptr, note, GetStatsTextColor());
}

void CTAWnd::DrawStatisticsHeader(CDC* pDC)
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (!pClient)
        return;
    CRect client;
    GetClientRect(&client);
    CString cells[CTAStatsPainter::CELL_COUNT];
    // Formatted at paint time from the same selection that fills the table and the chart, so the
    // Invalidate in OnComboSelChange is enough to bring the header up to date.
    CTAStatsPainter::FormatStatisticsCells(pClient->m_profitData, CTATrendCombo::GetSelectedTrend(m_combo),
                                           m_strPattern, cells);
    CTAStatsPainter::SymbolCaption caption;
    const bool hasCaption = GetSymbolCaption(caption);
    CString note;
    note.LoadString(IDS_PROFIT_TREND_FIRST);
    m_caption.m_rect = CTAStatsPainter::DrawStatisticsHeader(
        pDC, GetStatsFont(), client, ClientHeight(m_combo), cells, GetStatsTextColor(),
        hasCaption ? &caption : nullptr, GetTitleClientRect(), note, GetStatsTextColor());
}

void CTAWnd::DrawProfitGroupBand(CDC* pDC)
{
    if (!GetCmdSvcMgr())
        return;
    CXTPReportPaintManager* pPaint = m_report.GetPaintManager();
    // The colours come from the report's paint manager, so the band matches the table's header.
    // The rectangles are those of the last LayoutStatisticsReport.
    CTAStatsPainter::DrawGroupBand(pDC, GetStatsFont(), m_rcGroupHeaders, pPaint->m_clrHeaderControl,
                                   pPaint->m_clrControlDark, pPaint->m_clrCaptionText);
    if (!m_report.GetSafeHwnd() || m_report.GetRows()->GetCount() < 1)
        return;
    CRect rc;
    // Window rectangles are in screen coordinates; the note is painted on the pane, so the
    // report's rectangle is converted first.
    m_report.GetWindowRect(&rc);
    ScreenToClient(&rc);
    CString note;
    note.LoadString(IDS_TA_PROFIT_NOTE);
    CTAStatsPainter::DrawNote(pDC, GetStatsFont(),
                              CTAStatsLayout::ProfitNoteRect(rc, m_rcGroupHeaders[0].bottom, m_report.GetRowHeight()),
                              note, GetStatsTextColor());
}

void CTAWnd::DrawStatisticsViews(CDC* pDC)
{
    switch (m_nViewMode) {
    case TAWND_MODE_HISTORY: DrawHistoryHeader(pDC); break;
    case TAWND_MODE_PROFIT:
        DrawStatisticsHeader(pDC);
        DrawProfitGroupBand(pDC);
        break;
    case TAWND_MODE_TREND: {
        DrawStatisticsHeader(pDC);
        CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
        if (!pClient || !pClient->m_profitData.IsValid())
            break;
        int first = 0, last = 0;
        // Worked out again before Draw, so the marked bars match the selection at the time of
        // painting, whatever caused the repaint.
        CTATrendBars::PatternRange(pClient->m_profitData, CTATrendCombo::GetSelectedTrend(m_combo), first, last);
        m_canvasMgr.SetPatternRange(first, last);
        m_canvasMgr.Draw(pDC);
        break;
    }
    default: break;
    }
}
