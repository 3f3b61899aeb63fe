/*
 * Builds a pane's charts from its mode data, sizes them, works out the bars in view and paints the
 * result. Attach comes first, because OnSize fails without a pane. OnSize sets the rectangles and
 * the axis width, from which CalcVisibleRange derives the bar pitch, the time labels and the value
 * ranges that Draw then relies on. The canvases point back to the manager and reach bars, colours
 * and fonts through its getters, which forward to the pane and answer null or a default when there
 * is none.
 */
#include "TACanvasMgr.h"

#include "ChartTAParam.h"
#include "ChartTAParamMgr.h"
#include "ColorSetProxy.h"
#include "ModeData.h"
#include "TAPaneOwner.h"
#include "TAChartColors.h"
#include <FontRef.h>
#include "TAChartLayout.h"
#include "TACanvasOwner.h"
#include "TAMainChartCanvas.h"
#include "TASubChartCanvas.h"

#include <algorithm>
#include <new>

namespace {

// The widest price label the value axes make room for.
const char kAxisSample[] = "999999M";

} // namespace

CTACanvasMgr::CTACanvasMgr(ITACanvasOwner* pOwner) : m_pOwner(pOwner) {}

CTACanvasMgr::~CTACanvasMgr()
{
    DeleteMainChart();
    RemoveAllSubCharts();
    DeleteHiliteList();
}

// Building ---------------------------------------------------------------

int CTACanvasMgr::Attach(ITACanvasOwner* pPane)
{
    // The charts go even when the new pane is null. Deleting them first also makes CreateMainChart
    // build a fresh chart instead of stopping at its same-type test, and keeps SetSubChartParams
    // from appending to the old list.
    DeleteMainChart();
    RemoveAllSubCharts();
    m_pOwner = pPane;
    if (!pPane)
        return 0;
    m_timeLine.SetOwner(this);
    m_matchBand.SetOwner(this);
    CTAModeData* pModeData = pPane->GetModeData();
    if (!CreateMainChart(pModeData) || !SetSubChartParams(pModeData))
        return 0;
    m_nReserved1 = 0;
    m_nReserved2 = 0;
    return 1;
}

// One canvas object serves all types: a change of type reconfigures the existing chart instead of
// replacing it. A type outside 0 to 6 fails and leaves the present chart as it was.
int CTACanvasMgr::CreateMainChart(CTAModeData* pModeData)
{
    if (!pModeData || !pModeData->m_pMainChartParam)
        return 0;
    const int type = pModeData->m_pMainChartParam->m_nMainChartType;
    if (type < 0 || type > 6)
        return 0;
    // With an unchanged type the mode data is not applied again; only a new type or a deleted
    // chart gets that far.
    if (m_pMainChart && m_pMainChart->GetType() == type)
        return 1;
    if (!m_pMainChart) {
        m_pMainChart = new (std::nothrow) CTAMainChartCanvas;
        if (!m_pMainChart)
            return 0;
    }
    m_pMainChart->SetType(type);
    m_pMainChart->SetShown(type != CTAMainChartCanvas::TYPE_HIDDEN);
    m_pMainChart->ApplyModeData(pModeData);
    m_pMainChart->SetOwner(this);
    return 1;
}

// Appends to m_subCharts without clearing it, so a caller that wants a fresh set removes the old
// charts first, as Attach does.
int CTACanvasMgr::SetSubChartParams(CTAModeData* pModeData)
{
    if (!pModeData)
        return 0;
    CChartTAParamArrayMgr* pList = pModeData->FindTAParams(0, pModeData->m_chartParam.m_nFreqType);
    // A frequency without indicator sets is a valid chart with no sub charts, hence success.
    if (!pList)
        return 1;
    for (int i = 0; i < pList->GetCount(); ++i) {
        CChartTAParam* pParam = pList->GetAt(i);
        if (!pParam)
            continue;
        CTASubChartCanvas* pChart = CTASubChartFactory::CreateSubChart(pParam->m_nType);
        // Null entries and types the factory does not create are skipped, so an index in
        // m_subCharts can be lower than the index of the same set in pList.
        if (!pChart)
            continue;
        pChart->SetShown(pParam->m_bShow);
        pChart->m_values.Copy(pParam->m_values);
        pChart->SetOwner(this);
        m_subCharts.Add(pChart);
    }
    return 1;
}

void CTACanvasMgr::RemoveAllSubCharts()
{
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        delete m_subCharts[i];
    m_subCharts.RemoveAll();
}

void CTACanvasMgr::DeleteMainChart()
{
    delete m_pMainChart;
    // CreateMainChart tests this pointer to decide whether to allocate, so it must not keep the
    // deleted address.
    m_pMainChart = nullptr;
}

CTASubChartCanvas* CTACanvasMgr::GetSubChart(int index) const
{
    return index >= 0 && index < m_subCharts.GetSize() ? m_subCharts[index] : nullptr;
}

// Sizing -----------------------------------------------------------------

int CTACanvasMgr::OnSize(const RECT& rect, int relayout)
{
    if (!m_pOwner)
        return 0;
    CRect r(rect);
    r.DeflateRect(1, 1);
    m_rect = r;
    CalcAxisWidth();
    CalcVisibleCount();
    CalcRightMargin();
    m_timeLine.RecalcLayout();
    if (relayout || !m_bLayoutDone) {
        // On failure the canvases keep their former rectangles, and a first sizing stays marked as
        // not done, so the next call tries again.
        if (!CalcHeightShares())
            return 0;
        m_bLayoutDone = 1;
    }
    LayoutCanvases();
    return 1;
}

int CTACanvasMgr::CalcAxisWidth()
{
    // Every early return below leaves the manager's width at 0, which gives the whole chart width
    // to the bars.
    m_nAxisWidth = 0;
    CTAModeData* pModeData = GetModeData();
    if (!m_pOwner || ::IsRectEmpty(&m_rect) || !pModeData || !pModeData->m_chartParam.m_nSwitch3)
        return 0;
    CFontRef* pFont = GetSmallerChartFont();
    if (!pFont)
        return 0;
    CDC* pMeasureDC = GetMeasureDC();
    if (!pMeasureDC)
        return 0;
    m_nAxisWidth = std::max(0, (int)pFont->CalcTextSize(pMeasureDC, kAxisSample).cx);
    if (m_pMainChart)
        m_pMainChart->SetAxisWidth(m_nAxisWidth);
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        m_subCharts[i]->SetAxisWidth(m_nAxisWidth);
    return m_nAxisWidth;
}

int CTACanvasMgr::CalcVisibleCount()
{
    m_nVisibleCount = 1;
    CTAModeData* pModeData = GetModeData();
    if (pModeData)
        m_nVisibleCount = TAChartLayout::CalcVisibleCount(m_rect.right - m_rect.left, m_nAxisWidth,
                                                          pModeData->m_chartParam.m_zoom.GetZoomWidth());
    return m_nVisibleCount;
}

int CTACanvasMgr::CalcRightMargin()
{
    m_nRightMargin = TAChartLayout::CalcRightMargin(m_nVisibleCount, GetFreqType());
    return m_nRightMargin;
}

CRect CTACanvasMgr::GetChartArea() const
{
    return CRect(TAChartLayout::CalcChartArea(m_rect, m_timeLine.GetStripRect()));
}

int CTACanvasMgr::CalcHeightShares()
{
    const CRect area = GetChartArea();
    // Type -1 stands for a main chart that is missing or not shown.
    const int mainType = m_pMainChart && m_pMainChart->IsShown() ? m_pMainChart->GetType() : -1;
    std::vector<int> shown;
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        shown.push_back(m_subCharts[i]->IsShown());
    double mainShare = 0;
    std::vector<double> shares;
    if (!TAChartLayout::CalcHeightShares(area.Height(), mainType, shown, mainShare, shares))
        return 0;
    if (m_pMainChart)
        m_pMainChart->SetHeightShare(mainShare);
    // The shares are read by sub chart index, so the result needs one entry for each sub chart,
    // hidden ones included; shown was filled in that same order.
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        m_subCharts[i]->SetHeightShare(shares[i]);
    return 1;
}

void CTACanvasMgr::LayoutCanvases()
{
    std::vector<CTAChartBaseCanvas*> charts;
    // The main chart goes in first, ahead of the sub charts in their array order. Hidden charts
    // get a slot too, which keeps charts and slots parallel for the loop that hands the rectangles
    // back.
    if (m_pMainChart)
        charts.push_back(m_pMainChart);
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        charts.push_back(m_subCharts[i]);
    std::vector<TAChartLayout::Slot> slots;
    for (CTAChartBaseCanvas* pChart : charts)
        slots.push_back(TAChartLayout::Slot{pChart->IsShown(), pChart->GetHeightShare(), RECT{0, 0, 0, 0}});
    TAChartLayout::StackCanvases(GetChartArea(), slots);
    for (size_t i = 0; i < charts.size(); ++i) {
        charts[i]->SetRect(slots[i].rect);
        charts[i]->RecalcLayout();
    }
    m_matchBand.RecalcLayout();
    for (CTAHiliteCanvas& band : m_hiliteList)
        band.RecalcLayout();
}

// Visible range ----------------------------------------------------------

void CTACanvasMgr::ResetVisibleRange()
{
    m_nFirstBar = 0;
    m_nLastBar = 0;
}

void CTACanvasMgr::CalcVisibleRange()
{
    m_nFirstBar = m_pOwner ? m_pOwner->GetFirstVisibleBar() : 0;
    m_nLastBar = m_pOwner ? m_pOwner->GetLastVisibleBar() : 0;
    // Pitch and body width are outputs. The width passed is that of the bars alone: an area 800
    // wide with an axis of 60 gives 738.
    TAChartLayout::CalcBarMetrics(GetChartArea().Width() - m_nAxisWidth - 2, m_nFirstBar, m_nLastBar, m_nPitch,
                                  m_nBodyWidth);
    // The trend chart labels the matched period instead of the visible range, just as
    // SetPatternRange does, so both paths give the same labels.
    if (m_pOwner && m_pOwner->GetViewMode() == VIEW_MODE_TREND)
        m_timeLine.BuildRangeLabels(m_matchBand.GetFirstBar(), m_matchBand.GetLastBar());
    else
        m_timeLine.BuildLabels();
    if (m_pMainChart && m_pMainChart->IsShown())
        m_pMainChart->CalcValueRange(m_nFirstBar, m_nLastBar);
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i) {
        if (m_subCharts[i]->IsShown())
            m_subCharts[i]->CalcValueRange(m_nFirstBar, m_nLastBar);
    }
}

// Painting ---------------------------------------------------------------

int CTACanvasMgr::Draw(CDC* pDC)
{
    CColorSetProxy* pColors = GetColorSet();
    if (!pDC || !GetModeData() || !pColors || m_nLastBar < m_nFirstBar)
        return 0;
    CRect plot = GetChartArea();
    plot.right -= m_nAxisWidth;
    if (!plot.IsRectEmpty())
        m_tools.Fill(pDC, plot, pColors->GetColor(TAChartColors::PLOT));
    m_matchBand.Draw(pDC);
    const COLORREF hilite = pColors->GetColor(TAChartColors::HILITE);
    for (size_t i = 0; i < m_hiliteList.size(); ++i) {
        // The colour depends on the band's position in the sorted list, so it is set again at each
        // paint, which also picks up a changed colour set.
        m_hiliteList[i].SetColor((int)TAChartColors::HiliteListColor((int)i, hilite));
        m_hiliteList[i].Draw(pDC);
    }
    m_timeLine.Draw(pDC);
    if (m_pMainChart)
        m_pMainChart->Draw(pDC);
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        m_subCharts[i]->Draw(pDC);
    return 1;
}

// Periods ----------------------------------------------------------------

void CTACanvasMgr::SetMatchPeriod(LPCSTR start, LPCSTR end)
{
    m_matchBand.SetPeriod(start, end);
}

void CTACanvasMgr::SetPatternRange(int first, int last)
{
    m_matchBand.SetBarRange(first, last);
    if (m_pOwner && m_pOwner->GetViewMode() == VIEW_MODE_TREND)
        m_timeLine.BuildRangeLabels(first, last);
}

// Replaces the whole list; an empty argument just clears it.
void CTACanvasMgr::SetHiliteList(const CTAPeriodList& periods)
{
    DeleteHiliteList();
    for (const auto& period : periods) {
        CTAHiliteCanvas band(this);
        band.SetPeriod(period.first, period.second);
        m_hiliteList.push_back(band);
    }
    // First bars 10, 40 and 25 end up as 40, 25, 10. Bands with equal first bars keep the caller's
    // order, so their colours, chosen by position, do not swap.
    std::stable_sort(m_hiliteList.begin(), m_hiliteList.end(), [](const CTAHiliteCanvas& a, const CTAHiliteCanvas& b) {
        return a.GetFirstBar() > b.GetFirstBar();
    });
}

void CTACanvasMgr::GetTimeLineInfos(std::vector<int>& xs) const
{
    xs.clear();
    const auto& labels = m_timeLine.GetLabels();
    for (INT_PTR i = 0; i < labels.GetSize(); ++i)
        xs.push_back(labels[i].x);
}

// Through the pane -------------------------------------------------------

CTAModeData* CTACanvasMgr::GetModeData() const
{
    return m_pOwner ? m_pOwner->GetModeData() : nullptr;
}

CStockKey2* CTACanvasMgr::GetStockKey() const
{
    return m_pOwner ? m_pOwner->GetStockKey() : nullptr;
}

VXService::IFormatHelper* CTACanvasMgr::GetFormatHelper() const
{
    return m_pOwner ? m_pOwner->GetFormatHelper() : nullptr;
}

const std::vector<TADataUtil::CTAData>* CTACanvasMgr::GetBars() const
{
    // This is the address of the pane's own vector, not a copy, so it must not be kept beyond the
    // pane.
    return m_pOwner ? &m_pOwner->GetBars() : nullptr;
}

CColorSetProxy* CTACanvasMgr::GetColorSet() const
{
    CTAModeData* pModeData = GetModeData();
    return pModeData ? pModeData->m_pColorSet : nullptr;
}

int CTACanvasMgr::GetFreqType() const
{
    CTAModeData* pModeData = GetModeData();
    return pModeData ? pModeData->m_chartParam.m_nFreqType : 0;
}

int CTACanvasMgr::GetDpi() const
{
    return TAPaneOwner::Dpi(m_pOwner ? m_pOwner->GetCanvasWnd() : nullptr);
}

CDC* CTACanvasMgr::GetMeasureDC()
{
    // Created on first use; after a failure the handle is still null and the next call tries
    // again.
    if (!m_measureDC.GetSafeHdc())
        m_measureDC.CreateCompatibleDC(nullptr);
    return m_measureDC.GetSafeHdc() ? &m_measureDC : nullptr;
}

CFontRef* CTACanvasMgr::GetSmallerChartFont()
{
    CTAModeData* pModeData = GetModeData();
    if (!pModeData)
        return nullptr;
    CModeDataFontHelper& font = pModeData->m_fontHelper;
    CFontRef* pFont = font.m_fontSize.fnGetSmallerFontRef(1, font.m_nFontStyle, 1, GetDpi());
    // A font reference without a usable font counts as no font, so callers can measure with a
    // non-null result at once.
    return pFont && pFont->GetFont() ? pFont : nullptr;
}
