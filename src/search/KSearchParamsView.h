// The K-line search form: the common inputs and the match method.
#pragma once

#include "SearchParamsViewBase.h"

class CKSearchParamsView : public CSearchParamsViewBase {
    DECLARE_DYNCREATE(CKSearchParamsView)
public:
    enum { IDD = 2047, IDC_MATCH_EXACT = 2055, IDC_MATCH_SIMILAR = 2056 };

    CKSearchParamsView();

    BOOL CreateView(CWnd* pParent) override;
    BOOL BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern) override;
    void SetBusy(BOOL bEnable) override;
    BOOL FocusOwnInput() override;

    // DoDataExchange binds both buttons to their dialog controls, so they are usable only once the
    // dialog exists. BuildRequest reads this one alone; the similar button counts as chosen
    // whenever this is unchecked.
    CButton m_exactButton;
    CButton m_similarButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
