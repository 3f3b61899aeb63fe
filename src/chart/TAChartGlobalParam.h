// Chart-wide parameters of a result pane: zoom, current frequency, display switches.
#pragma once

#include <afx.h>

#include "ZoomStatusMgr.h"

class CTAChartGlobalParam : public CObject {
    DECLARE_DYNCREATE(CTAChartGlobalParam)
public:
    // The first one built also fills the module-wide zoom width table.
    CTAChartGlobalParam();

    CZoomStatusMgr m_zoom;
    int m_nFreqType = 4;  // the frequency the pane shows (VXService::FREQ_TYPE)
    int m_nSwitch1 = 1;   // carried
    int m_nSwitch2 = 1;   // carried
    int m_nSwitch3 = 1;   // 0 gives the price axis no width
    int m_nSwitch4 = 1;   // carried
    int m_nSwitch5 = 1;   // carried
    int m_nSwitch6 = 1;   // carried
    int m_nReserved = 0;  // carried
};
