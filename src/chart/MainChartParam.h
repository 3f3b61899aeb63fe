// Parameters of the main chart of a result pane.
#pragma once

#include <afx.h>

class CMainChartParam : public CObject {
    DECLARE_DYNCREATE(CMainChartParam)
public:
    CMainChartParam() = default;

    int m_nParam1 = 1;         // carried
    int m_nMainChartType = 1;  // 0 to 6; 5 hides the main chart
    int m_nParam3 = 1;         // carried
};
