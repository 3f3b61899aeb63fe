// The canvases of one result pane: owns, lays out, scrolls and paints the
// main chart, the sub charts, the time axis and the highlight bands.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include <TADataUtil.h>
#include <VXService.h>

#include "TAHiliteCanvas.h"
#include "TASolidTools.h"
#include "TATimeLineCanvas.h"

#include <utility>
#include <vector>

class CColorSetProxy;
class CStockKey2;
class CFontRef;
class CTAMainChartCanvas;
class CTAModeData;
class CTASubChartCanvas;
class ITACanvasOwner;

// Start and end date texts of periods to highlight.
typedef std::vector<std::pair<CString, CString>> CTAPeriodList;

class CTACanvasMgr {
public:
    enum { DEFAULT_RIGHT_MARGIN = 3, VIEW_MODE_TREND = 3 };

    explicit CTACanvasMgr(ITACanvasOwner* pOwner = nullptr);
    virtual ~CTACanvasMgr();

    // Building the chart from the pane's mode data.
    // Drops the charts and remembers the pane; with a pane builds the main
    // chart and the sub charts (1 when both steps succeed).
    int Attach(ITACanvasOwner* pPane);
    // The main chart of the mode data's main chart type (0 to 6, 5 hidden).
    int CreateMainChart(CTAModeData* pModeData);
    // A sub chart per indicator set of the current frequency.
    int SetSubChartParams(CTAModeData* pModeData);
    void RemoveAllSubCharts();
    void DeleteMainChart();

    // Sizing, with the pane's chart rect; the height shares are computed on
    // the first successful sizing and when relayout is set.
    int OnSize(const RECT& rect, int relayout);
    int CalcAxisWidth();
    int CalcVisibleCount();
    int CalcRightMargin();
    int CalcHeightShares();
    void LayoutCanvases();
    // The rect above the time axis.
    CRect GetChartArea() const;

    // The bars in view, from the pane's visible slots; pitch, body width,
    // time-axis labels and value ranges follow.
    void ResetVisibleRange();
    void CalcVisibleRange();

    // Paints into the pane's memory context; 0 when nothing is painted.
    int Draw(CDC* pDC);

    // Highlighted periods.
    void SetMatchPeriod(LPCSTR start, LPCSTR end);
    void SetPatternRange(int first, int last);
    void SetHiliteList(const CTAPeriodList& periods);
    // The x of each time-axis label, in label order.
    void GetTimeLineInfos(std::vector<int>& xs) const;

    // State.
    int GetVisibleCount() const { return m_nVisibleCount; }
    int GetRightMargin() const { return m_nRightMargin; }
    int GetFirstBar() const { return m_nFirstBar; }
    int GetLastBar() const { return m_nLastBar; }
    int GetBarPitch() const { return m_nPitch; }
    int GetBodyWidth() const { return m_nBodyWidth; }
    int GetAxisWidth() const { return m_nAxisWidth; }
    const RECT& GetRect() const { return m_rect; }

    // Canvases.
    CTAMainChartCanvas* GetMainChart() const { return m_pMainChart; }
    int GetSubChartCount() const { return (int)m_subCharts.GetSize(); }
    CTASubChartCanvas* GetSubChart(int index) const;
    const CTATimeLineCanvas& GetTimeLine() const { return m_timeLine; }
    const CTAHiliteCanvas& GetMatchBand() const { return m_matchBand; }
    const std::vector<CTAHiliteCanvas>& GetHiliteList() const { return m_hiliteList; }

    // What the canvases read through the pane; null without one.
    ITACanvasOwner* GetOwner() const { return m_pOwner; }
    CTAModeData* GetModeData() const;
    CStockKey2* GetStockKey() const;
    VXService::IFormatHelper* GetFormatHelper() const;
    const std::vector<TADataUtil::CTAData>* GetBars() const;
    CColorSetProxy* GetColorSet() const;
    // The pane's current frequency; 0 without mode data.
    int GetFreqType() const;
    // The DPI of the pane's owner window, 96 without one.
    int GetDpi() const;
    // A memory context on the screen in which texts are measured, made once;
    // null when it cannot be made.
    CDC* GetMeasureDC();
    // The pens and brushes the pane and its canvases paint with.
    CTASolidTools& GetTools() { return m_tools; }
    // The smaller chart font: one size below the mode data's, in its style,
    // at the owner window's DPI; null without mode data or font. The mode
    // data's font size object owns it.
    CFontRef* GetSmallerChartFont();

private:
    CTACanvasMgr(const CTACanvasMgr&) = delete;
    CTACanvasMgr& operator=(const CTACanvasMgr&) = delete;

    void DeleteHiliteList() { m_hiliteList.clear(); }

    RECT m_rect = {0, 0, 0, 0};  // the pane's chart rect deflated by 1
    int m_nAxisWidth = 0;
    int m_bLayoutDone = 0;
    ITACanvasOwner* m_pOwner;    // the pane; borrowed, may be null
    CTAMainChartCanvas* m_pMainChart = nullptr;                    // owned
    CArray<CTASubChartCanvas*, CTASubChartCanvas*> m_subCharts;    // owned, top to bottom
    int m_nVisibleCount = 1;
    int m_nRightMargin = DEFAULT_RIGHT_MARGIN;
    int m_nFirstBar = 0;
    int m_nLastBar = 0;
    int m_nBodyWidth = 1;
    int m_nPitch = 1;
    CTATimeLineCanvas m_timeLine;
    CTAHiliteCanvas m_matchBand;
    std::vector<CTAHiliteCanvas> m_hiliteList; // latest first bar first
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    CDC m_measureDC;
    CTASolidTools m_tools;
};
