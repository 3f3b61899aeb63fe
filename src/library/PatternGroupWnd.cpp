/*
 * Stacks the pattern library frame above the search-parameter panel in one pane and links the two.
 * OnCreate makes the frame first and the panel second, and whichever is made later sets the panel
 * as the frame's listener. When the frame is destroyed, its kind, mode and current group are kept,
 * so the next frame opens at the same place. The pane also remembers a group name for each library
 * page.
 */
#include "PatternGroupWnd.h"

#include <XTMemDC.h>
#include <XTPColorManager.h>

#include "ConfigPanelLink.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "PatternGroupEditWnd.h"
#include "PatternMessages.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPatternGroupWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternGroupWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
END_MESSAGE_MAP()

CPatternGroupWnd::CPatternGroupWnd() = default;

CPatternGroupWnd::~CPatternGroupWnd()
{
    // The frame goes before the panel that it notifies.
    DestroyEditWnd();
    ConfigPanelLink::Destroy(m_pConfigWnd);
}

BOOL CPatternGroupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CPatternGroupWnd::GetCurrentKind() const
{
    return m_pEditWnd ? m_pEditWnd->GetKind() : 0;
}

// Maps kind and mode to a slot in m_pageGroups. Kind 2 in mode 1 gives 2 and in another mode 3;
// kind 3 has slot 4 whatever the mode. An unknown kind shares slot 0 with kind 1 in mode 1.
int CPatternGroupWnd::GetPageIndex(int kind, int mode)
{
    switch (kind) {
    case 1: return mode == 1 ? 0 : 1;
    case 2: return mode == 1 ? 2 : 3;
    case 3: return 4;
    default: return 0;
    }
}

CString CPatternGroupWnd::GetPageGroupName(int kind, int mode) const
{
    return m_pageGroups[GetPageIndex(kind, mode)];
}

void CPatternGroupWnd::SetPageGroupName(CString group, int kind, int mode)
{
    m_pageGroups[GetPageIndex(kind, mode)] = group;
}

int CPatternGroupWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateEditWnd(0, 0, 0, 0))
        return -1;
    if (!CreateConfigWnd())
        return -1;
    return 0;
}

int CPatternGroupWnd::CreateEditWnd(int left, int top, int right, int bottom)
{
    // Saves the old frame's kind, mode and group, which the new frame is then given.
    DestroyEditWnd();
    try {
        m_pEditWnd = new CPatternGroupEditWnd;
        m_pEditWnd->SetModeAndKind(m_nMode, m_nKind);
        if (m_pEditWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                               IDC_EDITWND)) {
            CRect rc(left, top, right, bottom);
            if (m_pEditWnd->ShowGroup(m_strGroup) && !rc.IsRectEmpty())
                m_pEditWnd->MoveWindow(&rc);
            // Matters when the frame is made again beside an existing panel; at first creation
            // there is none yet and CreateConfigWnd makes the link.
            if (HWND panel = ConfigPanelLink::GetHwnd(m_pConfigWnd))
                m_pEditWnd->SetListener(panel);
        }
        return 1;
    } catch (...) {
        DestroyEditWnd();
        return 0;
    }
}

void CPatternGroupWnd::DestroyEditWnd()
{
    if (!m_pEditWnd)
        return;
    // Read before the window is destroyed. Without a current manager the remembered group becomes
    // empty.
    m_nKind = m_pEditWnd->GetKind();
    m_nMode = m_pEditWnd->GetMode();
    CPatDataMgr* current = GetCurrentPatDataMgr();
    m_strGroup = current ? current->GetCurrentKey().group : CString();
    if (m_pEditWnd->GetSafeHwnd())
        m_pEditWnd->DestroyWindow();
    delete m_pEditWnd;
    m_pEditWnd = nullptr;
}

int CPatternGroupWnd::CreateConfigWnd()
{
    ConfigPanelLink::Destroy(m_pConfigWnd);
    m_pConfigWnd = ConfigPanelLink::Create(this, IDC_CONFIGWND);
    if (m_pEditWnd && m_pConfigWnd)
        m_pEditWnd->SetListener(ConfigPanelLink::GetHwnd(m_pConfigWnd));
    // The pane is the library and the search panel; it fails without either.
    return m_pConfigWnd ? 1 : 0;
}

void CPatternGroupWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    Layout();
}

void CPatternGroupWnd::Layout()
{
    CRect rc;
    GetClientRect(&rc);
    // The panel gets its preferred height, held between 0 and the client height. In a client 600
    // high, a panel of 200 starts at 400 and the frame takes 400; one wanting 700 gets 600 and
    // leaves the frame none.
    int panelHeight = std::min<int>(std::max(0, ConfigPanelLink::GetPreferredHeight(m_pConfigWnd)), rc.Height());
    if (HWND panel = ConfigPanelLink::GetHwnd(m_pConfigWnd))
        ::MoveWindow(panel, 0, rc.bottom - panelHeight, rc.Width(), panelHeight, TRUE);
    if (m_pEditWnd && m_pEditWnd->GetSafeHwnd())
        m_pEditWnd->MoveWindow(0, 0, rc.Width(), rc.Height() - panelHeight, TRUE);
}

BOOL CPatternGroupWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area through a memory DC, so erasing first would only add
    // flicker.
    return TRUE;
}

void CPatternGroupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC memDC(&dc, rc, XTPColorManager()->GetColor(15));
    CPatternDlg* owner = DYNAMIC_DOWNCAST(CPatternDlg, CWnd::FromHandlePermanent(::GetAncestor(m_hWnd, GA_ROOT)));
    // The colour is fetched at each paint, so a colour set change needs only a repaint. Black is
    // used when the root window is not a CPatternDlg.
    memDC.FillSolidRect(&rc, owner ? owner->GetColorSetProxy()->GetColor(20) : RGB(0, 0, 0));
}

LRESULT CPatternGroupWnd::OnColorSetChanged(WPARAM, LPARAM)
{
    Invalidate();
    UpdateWindow();
    return 1;
}
