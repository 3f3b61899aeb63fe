#include "PatternGroupWnd.h"

#include "PatternConfigWnd.h"

IMPLEMENT_DYNCREATE(CPatternGroupWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternGroupWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPatternGroupWnd::~CPatternGroupWnd()
{
    DestroyConfigWnd();
}

BOOL CPatternGroupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CPatternGroupWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateConfigWnd() ? 0 : -1;
}

int CPatternGroupWnd::CreateConfigWnd()
{
    DestroyConfigWnd();
    try {
        m_pConfigWnd = new CPatternConfigWnd(this);
        if (!m_pConfigWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                  IDC_CONFIGWND)) {
            DestroyConfigWnd();
            return 0;
        }
        m_pConfigWnd->LoadSearchConfig(1);
    } catch (CException* e) {
        e->Delete();
        DestroyConfigWnd();
        return 0;
    }
    return 1;
}

void CPatternGroupWnd::DestroyConfigWnd()
{
    if (!m_pConfigWnd)
        return;
    if (m_pConfigWnd->GetSafeHwnd())
        m_pConfigWnd->DestroyWindow();
    delete m_pConfigWnd;
    m_pConfigWnd = nullptr;
}

void CPatternGroupWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    if (!m_pConfigWnd || !m_pConfigWnd->GetSafeHwnd())
        return;
    int height = m_pConfigWnd->GetPreferredHeight();
    if (height > cy)
        height = cy;
    m_pConfigWnd->MoveWindow(0, cy - height, cx, height);
    Invalidate(FALSE);
}

BOOL CPatternGroupWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPatternGroupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
}
