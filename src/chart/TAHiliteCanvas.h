// A highlight band behind the candles over the bars of a period: the
// matched period of a pane, or an earlier match of the same pattern.
#pragma once

#include "TABaseCanvas.h"

#include <TADataUtil.h>

#include <vector>

class CTAHiliteCanvas : public CTABaseCanvas {
    DECLARE_DYNCREATE(CTAHiliteCanvas)
public:
    explicit CTAHiliteCanvas(CTACanvasMgr* pOwner = nullptr) : CTABaseCanvas(pOwner) {}
    // Copies carry the rect, the owner and the bars, not the colour.
    CTAHiliteCanvas(const CTAHiliteCanvas& other);
    CTAHiliteCanvas& operator=(const CTAHiliteCanvas& other);

    // The bars of a period given as texts; computed once, now.
    void SetPeriod(LPCSTR start, LPCSTR end);
    // "date" or "date-time"; blanks around either part ignored.
    static void ParseDateTime(LPCSTR text, long& date, long& time);
    // The bar of a date at the pane's frequency; -1 when none corresponds or
    // the band has no owner, mode data or bars.
    int DateToBar(long date, long time, bool startSide) const;
    static int IntradayDateToBar(const std::vector<TADataUtil::CTAData>& bars, long date, long time, bool startSide);

    // The main chart's plot rect when it is shown, else empty.
    int RecalcLayout() override;
    int Draw(CDC* pDC) override;

    int GetFirstBar() const { return m_nFirstBar; }
    int GetLastBar() const { return m_nLastBar; }
    void SetBarRange(int first, int last)
    {
        m_nFirstBar = first;
        m_nLastBar = last;
    }
    int GetColor() const { return m_nColor; }
    void SetColor(int color) { m_nColor = color; }

private:
    int m_nFirstBar = -1; // -1: no period
    int m_nLastBar = -1;  // -1: up to the newest bar
    int m_nColor = -1;    // a Windows colour; -1: colour 35 of the colour set
};
