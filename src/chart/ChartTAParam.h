// One indicator parameter set: an indicator type with its parameter values.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <TADataUtil.h>

class CChartTAParam : public CObject {
    DECLARE_DYNCREATE(CChartTAParam)
public:
    enum { DEFAULT_TYPE = 3016 };

    CChartTAParam() = default;

    void AddValue(int value) { m_values.Add(value); }

    int m_bShow = 0;                    // whether its sub chart is shown
    TADataUtil::TAType m_nType = DEFAULT_TYPE;
    CArray<int, int> m_values;          // the indicator's parameters in order
};
