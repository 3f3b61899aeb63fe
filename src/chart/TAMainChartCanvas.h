// The main chart of a result pane: the price bars as candlesticks on a price
// scale, with price labels, horizontal grid lines at the price ticks and
// vertical ones at the time-axis labels.
#pragma once

#include "TAChartBaseCanvas.h"

class CTAModeData;

class CTAMainChartCanvas : public CTAChartBaseCanvas {
    DECLARE_DYNCREATE(CTAMainChartCanvas)
public:
    enum { TYPE_HIDDEN = 5 };

    CTAMainChartCanvas() = default;

    // Whether mode data was given; keeps nothing.
    int ApplyModeData(CTAModeData* pModeData) { return pModeData != nullptr; }

    // The common check, then the axis and the candles.
    int Draw(CDC* pDC) override;
    void CalcValueRange(int first, int last) override;
    int DrawAxis(CDC* pDC) override;
    int DrawSeries(CDC* pDC) override;

    // Margins and the tick size from the quote record; 0 without owner,
    // formatter or quote record, or when an end of the scale is 0.
    int AdjustPriceScale();
    // The price ticks of the scale; 0 (no ticks) when they cannot be made.
    int BuildPriceTicks();
    static CString FormatPrice(double value, int decimals) { return TAValueScale::FormatPrice(value, decimals); }

    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    int GetTickSize() const { return m_nTickSize; }
    int GetDecimals() const { return m_nDecimals; }

private:
    // What the price checks and the scale need of the quote record.
    TASymbolInfo SymbolInfo() const;

    int m_nType = TYPE_HIDDEN; // 0 to 6, set by the manager
    int m_nTickSize = 0;       // price units per minimum price step
    int m_nDecimals = 0;
};
