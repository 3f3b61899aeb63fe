/*
 * Builds a request from the shared form inputs and the match rate shown, and adds match method
 * "2". The kind set in the constructor decides the type letter that the base class matches
 * configurations against and writes into requests.
 */
#include "SSearchParamsView.h"

#include "PatCmdSvcRequest.h"
#include "PatternSummary.h"

IMPLEMENT_DYNCREATE(CSSearchParamsView, CSearchParamsViewBase)

CSSearchParamsView::CSSearchParamsView()
{
    m_nKind = 3;
}

BOOL CSSearchParamsView::CreateView(CWnd* pParent)
{
    return CreateFromTemplate(IDD, pParent);
}

BOOL CSSearchParamsView::OnInitDialog()
{
    CSearchParamsViewBase::OnInitDialog();
    m_matchRateSpin.EnableWindow(FALSE);
    return TRUE;
}

BOOL CSSearchParamsView::BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern)
{
    CommonInputs inputs;
    if (!pRequest || !ReadCommonInputs(pPattern, inputs))
        return FALSE;
    double rate = 0.0;
    if (!GetMatchRate(rate))
        return FALSE;
    // ReadCommonInputs has already refused a null pPattern, so it can be dereferenced here.
    FillRequest(pRequest, *pPattern, inputs, rate);
    pRequest->SetKMatchMethod("2");
    return TRUE;
}

void CSSearchParamsView::SetBusy(BOOL bEnable)
{
    EnableCommonInputs(bEnable);
}
