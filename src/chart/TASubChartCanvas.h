// Sub charts under the main chart: the indicator canvas base, the volume
// chart (the one indicator this system draws) and the factory that makes
// them from an indicator type.
#pragma once

#include "TAChartBaseCanvas.h"

#include <afxtempl.h>

class CTASubChartCanvas : public CTAChartBaseCanvas {
    DECLARE_DYNCREATE(CTASubChartCanvas)
public:
    enum { DEFAULT_TYPE = 3016, TYPE_VOLUME = 2001 };

    CTASubChartCanvas() = default;

    // The chart check, and for a symbol without week and month charts only
    // the volume chart is drawn.
    int Draw(CDC* pDC) override;

    TADataUtil::TAType GetType() const { return m_nType; }
    void SetType(TADataUtil::TAType type) { m_nType = type; }

    CArray<int, int> m_values; // the indicator set's values; the volume chart does not draw them

protected:
    TADataUtil::TAType m_nType = DEFAULT_TYPE;
};

class CTASubChartVolumeCanvas : public CTASubChartCanvas {
    DECLARE_DYNCREATE(CTASubChartVolumeCanvas)
public:
    CTASubChartVolumeCanvas() = default;

    int Draw(CDC* pDC) override;
    void CalcValueRange(int first, int last) override;
    int DrawAxis(CDC* pDC) override;
    int DrawSeries(CDC* pDC) override;

    // The scale from 0 to a round value above the largest volume, and its ticks.
    int BuildVolumeTicks();

private:
    double m_dMaxVolume = 0; // the largest volume in view
};

class CTASubChartFactory {
public:
    virtual ~CTASubChartFactory() = default;

    // A new canvas for the indicator type (the caller owns it); null for a
    // type this system does not draw.
    static CTASubChartCanvas* CreateSubChart(TADataUtil::TAType type);
};
