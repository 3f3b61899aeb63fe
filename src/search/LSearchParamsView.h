// The line search form: the common inputs and the range of bar counts.
#pragma once

#include "SearchParamsViewBase.h"

class CLSearchParamsView : public CSearchParamsViewBase {
    DECLARE_DYNCREATE(CLSearchParamsView)
public:
    enum { IDD = 2046, IDC_MIN_BARS = 2053, IDC_MAX_BARS = 2054 };
    enum { BARS_MIN = 5, BARS_MAX = 100, BARS_SPAN = 20 };

    CLSearchParamsView();

    BOOL CreateView(CWnd* pParent) override;
    BOOL BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern) override;
    void SetBusy(BOOL bEnable) override;
    BOOL FocusOwnInput() override;

    CEdit m_minBarsEdit;
    CEdit m_maxBarsEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Both counts in 5..100 and at most 20 apart; min and max in ascending order.
    BOOL GetLineRange(int& minBars, int& maxBars);
};
