// The Sakata search form: the common inputs; the match rate is shown but
// cannot be changed.
#pragma once

#include "SearchParamsViewBase.h"

class CSSearchParamsView : public CSearchParamsViewBase {
    DECLARE_DYNCREATE(CSSearchParamsView)
public:
    enum { IDD = 2048 };

    CSSearchParamsView();

    BOOL CreateView(CWnd* pParent) override;
    BOOL BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern) override;
    void SetBusy(BOOL bEnable) override;

protected:
    BOOL OnInitDialog() override;
};
