/*
 * Fills a line search request with a range of bar counts beside the common inputs and the match
 * rate. BuildRequest checks the common inputs, the range and the rate in that order, stops at the
 * first refusal and writes to the request only when all have passed.
 */
#include "LSearchParamsView.h"

#include "PatCmdSvcRequest.h"
#include "PatternSummary.h"
#include "resource.h"

#include <stdlib.h>

IMPLEMENT_DYNCREATE(CLSearchParamsView, CSearchParamsViewBase)

CLSearchParamsView::CLSearchParamsView()
{
    m_nKind = 1;
}

BOOL CLSearchParamsView::CreateView(CWnd* pParent)
{
    return CreateFromTemplate(IDD, pParent);
}

void CLSearchParamsView::DoDataExchange(CDataExchange* pDX)
{
    CSearchParamsViewBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIN_BARS, m_minBarsEdit);
    DDX_Control(pDX, IDC_MAX_BARS, m_maxBarsEdit);
}

BOOL CLSearchParamsView::OnInitDialog()
{
    CSearchParamsViewBase::OnInitDialog();
    // Three characters are enough for BARS_MAX, 100; a larger entry such as 999 is left to
    // GetLineRange to refuse.
    m_minBarsEdit.LimitText(3);
    m_maxBarsEdit.LimitText(3);
    m_minBarsEdit.SetWindowText("20");
    m_maxBarsEdit.SetWindowText("30");
    UpdateData(FALSE);
    return TRUE;
}

// The two counts may be entered in either order: 45 and 30 give min 30 and max 45. Counts of 20
// and 41 are refused, being 21 apart. Empty or non-numeric text reads as 0 through atoi and so
// falls below BARS_MIN. The outputs are set only on TRUE.
BOOL CLSearchParamsView::GetLineRange(int& minBars, int& maxBars)
{
    UpdateData(TRUE);
    CString first, second;
    m_minBarsEdit.GetWindowText(first);
    m_maxBarsEdit.GetWindowText(second);
    int a = atoi(first), b = atoi(second);
    if (a < BARS_MIN || a > BARS_MAX) {
        Refuse(IDS_PTN_BAD_BAR_COUNT, &m_minBarsEdit, TRUE);
        return FALSE;
    }
    if (b < BARS_MIN || b > BARS_MAX) {
        Refuse(IDS_PTN_BAD_BAR_COUNT, &m_maxBarsEdit, TRUE);
        return FALSE;
    }
    if (abs(a - b) > BARS_SPAN) {
        Refuse(IDS_PTN_BAR_SPAN_TOO_WIDE, &m_maxBarsEdit, TRUE);
        return FALSE;
    }
    minBars = a < b ? a : b;
    maxBars = a < b ? b : a;
    return TRUE;
}

BOOL CLSearchParamsView::BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern)
{
    CommonInputs inputs;
    if (!pRequest || !ReadCommonInputs(pPattern, inputs))
        return FALSE;
    int minBars = 0, maxBars = 0;
    if (!GetLineRange(minBars, maxBars))
        return FALSE;
    double rate = 0.0;
    if (!GetMatchRate(rate))
        return FALSE;
    FillRequest(pRequest, *pPattern, inputs, rate);
    pRequest->m_nMinBar = minBars;
    pRequest->m_nMaxBar = maxBars;
    return TRUE;
}

void CLSearchParamsView::SetBusy(BOOL bEnable)
{
    EnableCommonInputs(bEnable);
    m_minBarsEdit.EnableWindow(bEnable);
    m_maxBarsEdit.EnableWindow(bEnable);
    m_matchRateSpin.EnableWindow(bEnable);
}

BOOL CLSearchParamsView::FocusOwnInput()
{
    // Selects the whole text, so that typing replaces the old count.
    m_minBarsEdit.SendMessage(EM_SETSEL, 0, -1);
    m_minBarsEdit.SetFocus();
    return TRUE;
}
