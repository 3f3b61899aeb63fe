/*
 * Paints an empty, framed pane in the colours of a borrowed colour set and remembers the symbol
 * sent with WM_PTN_SHOW_MATCH. InitModeData stores the colour set that OnPaint reads; until then
 * the system window colour is used and no frame is drawn.
 */
#include "ResultChartPane.h"

#include <XTMemDC.h>

#include "ColorSetProxy.h"
#include "PatternMessages.h"

IMPLEMENT_DYNAMIC(CResultChartPane, CWnd)

BEGIN_MESSAGE_MAP(CResultChartPane, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PTN_SHOW_MATCH, OnShowMatch)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnRepaint)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnRepaint)
END_MESSAGE_MAP()

CResultChartPane::~CResultChartPane()
{
    // Done here, while the object is still a CResultChartPane and its own handlers can run.
    if (m_hWnd)
        DestroyWindow();
}

int CResultChartPane::InitModeData(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet)
{
    if (!pFontMgr || !pColorSet)
        return 0;
    m_pColorSet = pColorSet;
    return 1;
}

BOOL CResultChartPane::Create(CWnd* pParent, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW)), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

void CResultChartPane::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const bool colors = m_pColorSet && m_pColorSet->GetColorSet();
    CXTMemDC mem(&dc, rc, colors ? m_pColorSet->GetColor(20) : ::GetSysColor(COLOR_WINDOW));
    if (colors)
        mem.Draw3dRect(&rc, m_pColorSet->GetColor(70), m_pColorSet->GetColor(70));
}

BOOL CResultChartPane::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area through a memory DC, so erasing first would only add
    // flicker.
    return TRUE;
}

LRESULT CResultChartPane::OnShowMatch(WPARAM wParam, LPARAM)
{
    // wParam carries a character pointer whose text is copied; null clears the symbol.
    m_strSymbol = wParam ? (LPCSTR)wParam : "";
    return 1;
}

LRESULT CResultChartPane::OnRepaint(WPARAM, LPARAM)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}
