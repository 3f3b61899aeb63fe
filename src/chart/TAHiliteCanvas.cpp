/*
 * Fills a coloured band behind the bars of a period. SetPeriod turns the start and end texts into
 * bar indices through TAPeriodMap, and Draw later turns those indices into x positions through the
 * owner's time line. The main chart's plot rect limits the band. The indices are not recalculated
 * when drawing, so they refer to the bars the owner had when the period was set.
 */
#include "TAHiliteCanvas.h"

#include "ColorSetProxy.h"
#include "ModeData.h"
#include "TAChartColors.h"
#include "TAChartLayout.h"
#include "TACanvasMgr.h"
#include "TAMainChartCanvas.h"
#include "TAPeriodMap.h"
#include "TATimeLineCanvas.h"

IMPLEMENT_DYNCREATE(CTAHiliteCanvas, CTABaseCanvas)

CTAHiliteCanvas::CTAHiliteCanvas(const CTAHiliteCanvas& other)
    : CTABaseCanvas(other), m_nFirstBar(other.m_nFirstBar), m_nLastBar(other.m_nLastBar)
{
}

// The colour is left out on purpose of the copy: the target keeps the one it had.
CTAHiliteCanvas& CTAHiliteCanvas::operator=(const CTAHiliteCanvas& other)
{
    CTABaseCanvas::operator=(other);
    m_nFirstBar = other.m_nFirstBar;
    m_nLastBar = other.m_nLastBar;
    return *this;
}

void CTAHiliteCanvas::ParseDateTime(LPCSTR text, long& date, long& time)
{
    TAPeriodMap::ParseDateTime(text, date, time);
}

int CTAHiliteCanvas::IntradayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, long time,
                                       bool startSide)
{
    return TAPeriodMap::IntradayDateToBar(bars, date, time, startSide);
}

int CTAHiliteCanvas::DateToBar(long date, long time, bool startSide) const
{
    // Without mode data or bars a date cannot be placed, and -1 is the same answer as for a date
    // without a bar.
    if (!m_pOwner || !m_pOwner->GetModeData() || !m_pOwner->GetBars())
        return -1;
    return TAPeriodMap::DateToBar(*m_pOwner->GetBars(), m_pOwner->GetFreqType(), date, time, startSide);
}

void CTAHiliteCanvas::SetPeriod(LPCSTR start, LPCSTR end)
{
    m_nFirstBar = -1;
    m_nLastBar = -1;
    long startDate, startTime, endDate, endTime;
    ParseDateTime(start, startDate, startTime);
    ParseDateTime(end, endDate, endTime);
    // The side flag tells the mapping which end of the period is being looked up, true for the
    // start and false for the end.
    m_nFirstBar = DateToBar(startDate, startTime, true);
    m_nLastBar = DateToBar(endDate, endTime, false);
    // An end before the first bar answers -1 like an end past the newest
    // bar; such a period has no bar, so it gets no band.
    if (m_nLastBar == -1 && m_pOwner && m_pOwner->GetBars() &&
        TAPeriodMap::EndsBeforeBars(*m_pOwner->GetBars(), m_pOwner->GetFreqType(), endDate, endTime))
        m_nFirstBar = -1;
}

int CTAHiliteCanvas::RecalcLayout()
{
    m_rect = RECT{0, 0, 0, 0};
    if (!m_pOwner)
        return 0;
    CTAMainChartCanvas* pMain = m_pOwner->GetMainChart();
    // A hidden main chart leaves the rect empty, and the band is then clipped away in Draw.
    if (pMain && pMain->IsShown())
        m_rect = pMain->GetPlotRect();
    return 1;
}

int CTAHiliteCanvas::Draw(CDC* pDC)
{
    // Refreshed on each draw, because the main chart's rect or visibility may have changed since.
    RecalcLayout();
    if (!pDC || !m_pOwner || !m_pOwner->GetBars() || m_nFirstBar == -1)
        return 0;
    const std::vector<TADataUtil::CTAData>& bars = *m_pOwner->GetBars();
    if (bars.empty())
        return 0;
    // An open end runs to the newest bar: with 100 bars, -1 becomes 99.
    const int last = m_nLastBar == -1 ? (int)bars.size() - 1 : m_nLastBar;
    const CTATimeLineCanvas& axis = m_pOwner->GetTimeLine();
    const RECT band =
        TAChartLayout::CalcBandRect(axis.BarToX(m_nFirstBar), axis.BarToX(last), m_pOwner->GetBodyWidth(), m_rect);
    if (::IsRectEmpty(&band))
        return 1;
    COLORREF color = (COLORREF)m_nColor;
    // -1 is tested before the cast value is used, since it stands for the colour set's highlight
    // entry and not for a colour.
    if (m_nColor == -1) {
        CTAModeData* pModeData = m_pOwner->GetModeData();
        if (!pModeData || !pModeData->m_pColorSet)
            return 1;
        color = pModeData->m_pColorSet->GetColor(TAChartColors::HILITE);
    } else if (!m_pOwner->GetModeData()) {
        return 1;
    }
    m_pOwner->GetTools().Fill(pDC, band, color);
    return 1;
}
