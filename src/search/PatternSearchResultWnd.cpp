/*
 * Hosts the result dialog as a child window that is resized with the pane, and paints its own
 * background through a memory bitmap once a colour set is available.
 */
#include "PatternSearchResultWnd.h"

#include <XTMemDC.h>

#include "ColorSetProxy.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPatternSearchResultWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternSearchResultWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnRepaint)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnRepaint)
END_MESSAGE_MAP()

CPatternSearchResultWnd::~CPatternSearchResultWnd()
{
    // Done here while m_dlg still exists, since its window is a child and goes down with this one.
    if (m_hWnd)
        DestroyWindow();
}

CPatternDlg* CPatternSearchResultWnd::GetMainDlg() const
{
    CWnd* pOwner = GetOwner();
    return DYNAMIC_DOWNCAST(CPatternDlg, pOwner ? pOwner : GetParent());
}

int CPatternSearchResultWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Must precede Create, which runs the dialog's OnInitDialog before it returns.
    m_dlg.SetMainDlg(GetMainDlg());
    if (!m_dlg.Create(IDD_PTN_RESULT, this))
        return -1;
    m_dlg.ShowWindow(SW_SHOW);
    return 0;
}

void CPatternSearchResultWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message may arrive while the dialog has no window yet.
    if (m_dlg.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_dlg.MoveWindow(&client, TRUE);
    }
}

void CPatternSearchResultWnd::OnPaint()
{
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || !pMain->GetColorSetProxy()->GetColorSet()) {
        // Default processing validates the update region; returning without it would bring
        // WM_PAINT again and again.
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Declared after dc, so its destructor copies the bitmap to the screen while dc is still open.
    CXTMemDC mem(&dc, client, pMain->GetColorSetProxy()->GetColor(20));
}

BOOL CPatternSearchResultWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CPatternSearchResultWnd::OnRepaint(WPARAM, LPARAM)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}
