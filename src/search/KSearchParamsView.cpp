/*
 * Fills a search request from the K-line form. BuildRequest reads the common inputs, the match
 * method and the match rate, and writes to the request only after these reads have succeeded, so a
 * refused input leaves it as it was.
 */
#include "KSearchParamsView.h"

#include "PatCmdSvcRequest.h"
#include "PatternSummary.h"

IMPLEMENT_DYNCREATE(CKSearchParamsView, CSearchParamsViewBase)

CKSearchParamsView::CKSearchParamsView()
{
    m_nKind = 2;
}

BOOL CKSearchParamsView::CreateView(CWnd* pParent)
{
    return CreateFromTemplate(IDD, pParent);
}

void CKSearchParamsView::DoDataExchange(CDataExchange* pDX)
{
    CSearchParamsViewBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MATCH_EXACT, m_exactButton);
    DDX_Control(pDX, IDC_MATCH_SIMILAR, m_similarButton);
}

BOOL CKSearchParamsView::OnInitDialog()
{
    CSearchParamsViewBase::OnInitDialog();
    m_exactButton.SetCheck(BST_CHECKED);
    return TRUE;
}

BOOL CKSearchParamsView::BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern)
{
    CommonInputs inputs;
    if (!pRequest || !ReadCommonInputs(pPattern, inputs))
        return FALSE;
    // Any state but a checked exact button counts as similar: "1" stands for exact, "2" for
    // similar.
    CString method = m_exactButton.GetCheck() == BST_CHECKED ? "1" : "2";
    double rate = 0.0;
    if (!GetMatchRate(rate))
        return FALSE;
    FillRequest(pRequest, *pPattern, inputs, rate);
    pRequest->SetKMatchMethod(method);
    return TRUE;
}

// TRUE enables the inputs and FALSE disables them, the same sense as EnableWindow.
void CKSearchParamsView::SetBusy(BOOL bEnable)
{
    EnableCommonInputs(bEnable);
    m_exactButton.EnableWindow(bEnable);
    m_similarButton.EnableWindow(bEnable);
    m_matchRateSpin.EnableWindow(bEnable);
}

BOOL CKSearchParamsView::FocusOwnInput()
{
    m_exactButton.SetFocus();
    return TRUE;
}
