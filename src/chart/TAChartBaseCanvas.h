// A chart canvas: a series over a value scale, with a value axis at its right.
#pragma once

#include "TABaseCanvas.h"
#include "TAValueScale.h"

#include <TADataUtil.h>

#include <vector>

class CFontRef;

class CTAChartBaseCanvas : public CTABaseCanvas {
    DECLARE_DYNCREATE(CTAChartBaseCanvas)
public:
    CTAChartBaseCanvas() = default;

    // Plot rect and axis rect from the canvas rect; cleared for an empty one.
    int RecalcLayout() override;
    // The check every chart runs first: shown, owned, framed, with mode data
    // and a quote record, drawable at the frequency and at least one font
    // line high. The frame is drawn here.
    int Draw(CDC* pDC) override;

    // Data and scale ranges and the ticks of the bars first..last.
    virtual void CalcValueRange(int first, int last) {}
    // Whether the context, the quote record and the colour set exist.
    virtual int DrawBackground(CDC* pDC);
    // A one-pixel frame around the plot rect in colour 70.
    virtual int DrawFrame(CDC* pDC);
    virtual int DrawAxis(CDC* pDC) { return pDC != nullptr; }
    virtual int DrawSeries(CDC* pDC) { return pDC != nullptr; }

    // The pane's bars; null without an owner.
    const std::vector<TADataUtil::CTAData>* GetBars() const;

    static int ValueToY(double value, const RECT& r, double high, double low, int log)
    {
        return TAValueScale::ValueToY(value, r, high, low, log);
    }
    // An axis label: one line of text centred in rect, ended with an ellipsis
    // when too long, in pFont, which is selected into the context.
    static void DrawCentredLabel(CDC* pDC, CFontRef* pFont, const CString& text, const CRect& rect);

    int IsShown() const { return m_bShow; }
    void SetShown(int shown) { m_bShow = shown; }
    double GetHeightShare() const { return m_dHeightShare; }
    void SetHeightShare(double share) { m_dHeightShare = share; }
    int GetAxisWidth() const { return m_nAxisWidth; }
    void SetAxisWidth(int width) { m_nAxisWidth = width; }
    const RECT& GetPlotRect() const { return m_rcPlot; }
    const RECT& GetAxisRect() const { return m_rcAxis; }
    double GetScaleHigh() const { return m_dScaleHigh; }
    double GetScaleLow() const { return m_dScaleLow; }
    double GetDataHigh() const { return m_dDataHigh; }
    double GetDataLow() const { return m_dDataLow; }
    const std::vector<TAValueTick>& GetTicks() const { return m_ticks; }

protected:
    // The bars in view as a series draws them.
    struct SeriesView {
        const std::vector<TADataUtil::CTAData>* bars = nullptr;
        int first = 0;
        int last = -1;
        int pitch = 1;
        int body = 1;
        RECT rect = {0, 0, 0, 0}; // the plot rect deflated by 1
        // The left edge of bar i's body.
        int BarLeft(int i) const { return rect.left + 1 + (i - first) * pitch; }
    };
    enum { SERIES_FAILED = 0, SERIES_EMPTY = 1, SERIES_READY = 2 };
    // Failed without bars or background, empty when nothing is in view.
    int PrepareSeries(CDC* pDC, SeriesView& view);

    // Grid lines at the ticks and at the time-axis labels, and the tick
    // labels in the axis rect; what the price and the volume axis share.
    int DrawValueAxis(CDC* pDC);
    COLORREF Color(int index) const;

    RECT m_rcPlot = {0, 0, 0, 0};
    RECT m_rcAxis = {0, 0, 0, 0};
    int m_bShow = 0;
    double m_dHeightShare = 0;  // set by the manager
    int m_nAxisWidth = 0;       // set by the manager
    double m_dDataHigh = 0;     // the visible bars' extremes, before widening
    double m_dDataLow = 0;
    double m_dScaleHigh = 0;    // mapped to the plot rect's top and bottom
    double m_dScaleLow = 0;
    std::vector<TAValueTick> m_ticks;
};
