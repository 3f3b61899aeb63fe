/*
 * Keeps a strip of three kind tabs above a single type page and rebuilds that page from scratch
 * whenever mode, kind or group is to change. Every rebuild goes through ShowTypePage, which
 * destroys the old page first and records the new mode and kind once the new window exists. Kinds
 * count from 1 and tabs from 0, so the code converts between them throughout. A tab change or an
 * application state message must not destroy a page that is busy in a modal loop: the first is
 * undone, the second is kept pending until the page reports idle.
 */
#include "PatternGroupEditWnd.h"

#include <XTMemDC.h>
#include <XTPColorManager.h>

#include "ConfigPanelLink.h"
#include "LibraryWndFinder.h"
#include "PatCmdSvcMgr.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "PatternTypeBasePageWnd.h"
#include "resource.h"

#include <stdlib.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CPatternGroupEditWnd, CWnd)

namespace {
// Posted by the frame to itself when a rebuild that waited for its page can run.
const UINT kRebuildPendingMessage = WM_APP + 0x2F1;
// Index i labels the tab of kind i + 1.
const UINT kTabLabels[] = {IDS_PTN_KIND_TAB_LINE, IDS_PTN_KIND_TAB_K, IDS_PTN_KIND_TAB_SAKATA};
// Host colour indices of the tab colour style.
const int kTabColorIndices[CPatternGroupEditWnd::TAB_COLOR_COUNT] = {20, 396, 20, 397, 20};
} // namespace

BEGIN_MESSAGE_MAP(CPatternGroupEditWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PTN_TAB_CHANGED, OnKindTabChanged)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_MESSAGE(kRebuildPendingMessage, OnRebuildPending)
END_MESSAGE_MAP()

CPatternGroupEditWnd::CPatternGroupEditWnd()
{
    for (COLORREF& c : m_tabColors)
        c = 0;
}

CPatternGroupEditWnd::~CPatternGroupEditWnd()
{
    // OnDestroy leaves both pointers null, so after a normal window teardown these deletes do
    // nothing.
    delete m_pTypePage;
    delete m_pTabCtrl;
}

// Only stores the values: before creation they decide which tab starts selected, later they take
// effect at the next ShowGroup or rebuild.
void CPatternGroupEditWnd::SetModeAndKind(int mode, int kind)
{
    m_nMode = mode;
    m_nKind = kind;
}

// Sends synchronously, so data may point to a local of the caller. The listener is a bare handle
// that can outlive its window, hence the IsWindow test; without a listener the answer is 0.
LRESULT CPatternGroupEditWnd::NotifyListener(UINT code, LPARAM data)
{
    return m_hListener && ::IsWindow(m_hListener) ? ::SendMessageA(m_hListener, WM_PTN_LIBRARY_NOTIFY, code, data) : 0;
}

// ---------------------------------------------------------------------------
// The kind tabs

int CPatternGroupEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateTabCtrl() ? 0 : -1;
}

BOOL CPatternGroupEditWnd::CreateTabCtrl()
{
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    m_pTabCtrl = new CHotKeyMultiDocTabCtrl(1, 1);
    m_pTabCtrl->SetHotKeyOwner(dlg);
    if (!m_pTabCtrl->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_TABCTRL)) {
        delete m_pTabCtrl;
        m_pTabCtrl = nullptr;
        return FALSE;
    }
    for (int i = 0; i < 3; ++i) {
        CString label;
        label.LoadString(kTabLabels[i]);
        m_pTabCtrl->InsertTab(i, label);
    }
    m_pTabCtrl->SetCurSel(m_nKind - 1, FALSE);
    SetTabColors();
    m_pTabCtrl->SetTabUsedSrcIndex(2);

    LOGFONT lf = {};
    CFont* mainFont = dlg ? dlg->GetFont() : nullptr;
    // Without a usable dialog font the strip gets 10 points at the screen's resolution: at 96 dpi
    // MulDiv(10, 96, 72) gives 13, stored as -13 because a negative height means character height.
    if (!mainFont || !mainFont->GetSafeHandle() || !mainFont->GetLogFont(&lf)) {
        HDC screen = ::GetDC(nullptr);
        lf.lfHeight = -::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, screen);
        lf.lfCharSet = DEFAULT_CHARSET;
    }
    MakeTabFont(&lf);
    m_pTabCtrl->SetTabFont(&m_tabFont);
    m_pTabCtrl->RecalcLayout();
    return TRUE;
}

// The base supplies size and style, while the face name comes from the string table. A null base
// leaves the height 0, which lets GDI choose its default. If the font can't be created, the old
// one stays in use.
void CPatternGroupEditWnd::MakeTabFont(const LOGFONT* base)
{
    LOGFONT lf = {};
    if (base)
        lf = *base;
    CString face;
    face.LoadString(IDS_PTN_KIND_TAB_FONT);
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    // The strip borrows the font: the old one goes only once the new one is set.
    CFont fresh;
    if (!fresh.CreateFontIndirect(&lf))
        return;
    if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd())
        m_pTabCtrl->SetTabFont(&fresh);
    m_tabFont.DeleteObject();
    // Detach moves the handle into the member; otherwise the local's destructor would delete the
    // font in use.
    m_tabFont.Attach(fresh.Detach());
}

void CPatternGroupEditWnd::SetTabColors()
{
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    if (!dlg)
        return;
    for (int i = 0; i < TAB_COLOR_COUNT; ++i)
        m_tabColors[i] = dlg->GetColorSetProxy()->GetColor(kTabColorIndices[i]);
    if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) {
        m_pTabCtrl->SetColorStyle(m_tabColors, TAB_COLOR_COUNT);
        m_pTabCtrl->SetSysColorStyle(dlg->GetColorSetProxy()->GetSetId());
    }
}

// The answer is -1 without a strip, which OnKindTabChanged turns into kind 0 and rejects.
int CPatternGroupEditWnd::GetSelectedTab() const
{
    return m_pTabCtrl && m_pTabCtrl->GetSafeHwnd() ? m_pTabCtrl->GetCurSel() : -1;
}

void CPatternGroupEditWnd::LayoutTabCtrl(int cx)
{
    // An early return leaves the rectangle empty, so its bottom is 0 and OnSize gives the page the
    // whole client area.
    m_rcTab.SetRectEmpty();
    if (!m_pTabCtrl || !m_pTabCtrl->GetSafeHwnd() || !m_tabFont.GetSafeHandle())
        return;
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    LOGFONT lf = {};
    int height = 0;
    CFont* mainFont = dlg ? dlg->GetFont() : nullptr;
    if (mainFont && mainFont->GetSafeHandle() && mainFont->GetLogFont(&lf)) {
        // Character height plus two pixels: a main font of height -13 makes a strip 15 high.
        height = abs(lf.lfHeight) + 2;
        MakeTabFont(&lf);
    } else if (dlg) {
        height = m_pTabCtrl->GetTabImageHeight();
        MakeTabFont(nullptr);
    } else {
        HDC screen = ::GetDC(nullptr);
        height = ::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72) + 2;
        ::ReleaseDC(nullptr, screen);
        // With no dialog above, the present tab font is kept and only its height is set again.
        m_tabFont.GetLogFont(&lf);
        lf.lfHeight = -(height - 2);
        MakeTabFont(&lf);
    }
    m_rcTab.SetRect(0, 0, cx, height);
    m_pTabCtrl->MoveWindow(&m_rcTab);
    m_pTabCtrl->RecalcLayout();
}

// Answers 0 after a switch and -1 when the kind stays. m_bBusy turns away a notification that
// arrives while a switch is still running.
LRESULT CPatternGroupEditWnd::OnKindTabChanged(WPARAM, LPARAM)
{
    if (m_bBusy)
        return -1;
    // A page in a dialog of its own stays (a hot key reaches the tabs then too).
    if (IsPageBusy()) {
        // The strip has already moved to the clicked tab, so it is set back to match the page.
        if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd() && GetSelectedTab() != m_nKind - 1)
            m_pTabCtrl->SetCurSel(m_nKind - 1, FALSE);
        return -1;
    }
    m_bBusy = 1;
    int kind = GetSelectedTab() + 1;
    if (kind == m_nKind || kind < 1) {
        m_bBusy = 0;
        return -1;
    }
    // Kind 3 has a page only in mode 1; the other kinds keep the mode shown. Going from kind 1 in
    // mode 2 to kind 3 therefore ends in mode 1, and a later move to kind 2 stays there.
    int mode = kind == 3 ? 1 : (m_pTypePage ? m_pTypePage->GetMode() : m_nMode);
    CPatternGroupWnd* pane = FindAncestorWnd<CPatternGroupWnd>(this);
    CPatDataMgr* current = GetCurrentPatDataMgr();
    CString group;
    // The group being left must be stored before ShowTypePage destroys the page; the pane then
    // supplies the group remembered for the new kind and mode.
    if (pane && current) {
        _tagPatNodeKey key = current->GetCurrentKey();
        pane->SetPageGroupName(key.group, key.kind, key.mode);
        group = pane->GetPageGroupName(kind, mode);
    }
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    if (mode == 2 && dlg)
        dlg->SetPresetReceived(1);
    const int oldMode = m_nMode, oldKind = m_nKind;
    if (!ShowTypePage(mode, kind, group, TRUE)) {
        // The kind shown stays: its tab, its library (when it can be made
        // again) and the search panel's kind.
        if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd())
            m_pTabCtrl->SetCurSel(oldKind - 1, FALSE);
        ShowTypePage(oldMode, oldKind, pane ? pane->GetPageGroupName(oldKind, oldMode) : CString(), FALSE);
        m_bBusy = 0;
        return -1;
    }
    if (dlg && dlg->m_pCmdSvcMgr && pane && pane->GetConfigWnd()) {
        CPatternConfigWnd* panel = pane->GetConfigWnd();
        // The task is cancelled under the panel's present pattern type, so this has to come before
        // SwitchKind.
        dlg->m_pCmdSvcMgr->CancelTask("PatConf", CPatCmdSvcMgr::GetTypeCode(ConfigPanelLink::GetPatternType(panel)));
        if (kind >= 1 && kind <= 3)
            ConfigPanelLink::SwitchKind(panel, kind);
    }
    m_bBusy = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Type pages

void CPatternGroupEditWnd::DestroyTypePage()
{
    if (!m_pTypePage)
        return;
    if (m_pTypePage->GetSafeHwnd())
        m_pTypePage->DestroyWindow();
    delete m_pTypePage;
    m_pTypePage = nullptr;
}

int CPatternGroupEditWnd::ShowGroup(CString group)
{
    return ShowTypePage(m_nMode, m_nKind, group, FALSE);
}

// Returns 0 when the kind and mode have no page, such as kind 3 in mode 2, or when the window
// can't be created. The old page is gone by then, so a caller that wants it back must build it
// again. The group is passed by value and so survives the old page's destruction.
int CPatternGroupEditWnd::ShowTypePage(int mode, int kind, CString group, BOOL notify)
{
    DestroyTypePage();
    CPatternTypeBasePageWnd* page = nullptr;
    if (kind == 1)
        page = new CPatternTypeLinePageWnd(mode);
    else if (kind == 2)
        page = new CPatternTypeKPageWnd(mode);
    else if (kind == 3 && mode == 1)
        page = new CPatternTypeSakataPageWnd(mode);
    if (!page)
        return 0;
    // Stored before Create because DestroyTypePage cleans up a failed creation through this
    // member.
    m_pTypePage = page;
    if (!page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      IDC_TYPEPAGE)) {
        DestroyTypePage();
        return 0;
    }
    m_nMode = mode;
    m_nKind = kind;
    if (GetSelectedTab() != kind - 1)
        m_pTabCtrl->SetCurSel(kind - 1, FALSE);
    page->ShowGroup(group);
    // The page was created with an empty rectangle and the frame gets no size message here, so the
    // last layout is applied by hand.
    page->MoveWindow(&m_rcPage);
    page->RefreshToolbar();
    if (notify) {
        int data[2] = {mode, kind};
        NotifyListener(PTN_LIB_KINDCHANGED, (LPARAM)data);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Layout and painting

void CPatternGroupEditWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // The strip goes first because its bottom edge is the page's top. In a frame shorter than the
    // strip, say 10 against 15, the page gets height 0 instead of an inverted rectangle.
    LayoutTabCtrl(cx);
    m_rcPage.SetRect(0, m_rcTab.bottom, cx, std::max<int>(m_rcTab.bottom, cy));
    if (m_pTypePage && m_pTypePage->GetSafeHwnd())
        m_pTypePage->MoveWindow(&m_rcPage);
}

BOOL CPatternGroupEditWnd::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, since OnPaint fills the whole client area through a memory
    // DC; this avoids flicker.
    return TRUE;
}

void CPatternGroupEditWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC memDC(&dc, rc, XTPColorManager()->GetColor(15));
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    memDC.FillSolidRect(&rc, dlg ? dlg->GetColorSetProxy()->GetColor(20) : RGB(0, 0, 0));
}

LRESULT CPatternGroupEditWnd::OnColorSetChanged(WPARAM, LPARAM)
{
    SetTabColors();
    Invalidate();
    UpdateWindow();
    return 1;
}

BOOL CPatternGroupEditWnd::IsPageBusy() const
{
    CPatternGroupBasePageWnd* page = m_pTypePage ? m_pTypePage->GetGroupPage() : nullptr;
    return page && page->IsBusy();
}

LRESULT CPatternGroupEditWnd::OnAppState(WPARAM wParam, LPARAM)
{
    if (wParam != 0)
        return 0;
    // The page's dialog works on the page and its library; what the user
    // confirms there must reach them before they are built again.
    if (IsPageBusy()) {
        // Several requests during one busy spell collapse into this flag and cause a single
        // rebuild.
        m_bRebuildPending = TRUE;
        return 0;
    }
    RebuildPages();
    return 0;
}

void CPatternGroupEditWnd::OnPageIdle()
{
    // Posted, not called directly: the page reports idle while its own code is still on the stack,
    // and a rebuild would delete it there.
    if (m_bRebuildPending && m_hWnd)
        PostMessage(kRebuildPendingMessage);
}

LRESULT CPatternGroupEditWnd::OnRebuildPending(WPARAM, LPARAM)
{
    // The page may have become busy again before the message arrived. The flag then stays set, and
    // the next idle report posts anew.
    if (!m_bRebuildPending || IsPageBusy())
        return 0;
    m_bRebuildPending = FALSE;
    // Offline again meanwhile: the next return builds them.
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    if (dlg && dlg->m_bOffline)
        return 0;
    RebuildPages();
    return 0;
}

void CPatternGroupEditWnd::RebuildPages()
{
    // Clearing the flag makes a rebuild message still in the queue do nothing.
    m_bRebuildPending = FALSE;
    CPatDataMgr* current = GetCurrentPatDataMgr();
    ShowTypePage(m_nMode, m_nKind, current ? current->GetCurrentKey().group : CString(), FALSE);
}

void CPatternGroupEditWnd::OnDestroy()
{
    // Children are destroyed while the frame's window still exists.
    DestroyTypePage();
    if (m_pTabCtrl) {
        if (m_pTabCtrl->GetSafeHwnd())
            m_pTabCtrl->DestroyWindow();
        delete m_pTabCtrl;
        m_pTabCtrl = nullptr;
    }
    CWnd::OnDestroy();
}
