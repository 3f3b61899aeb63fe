/*
 * Hosts one group page below a toolbar and replaces it when the mode or the group changes.
 * OnCreate builds the bars, OnSize works out the area under them, and SwitchMode destroys the old
 * group page before it creates the next one there. The mode buttons enter through SetMode and a
 * group page's jump through OnGotoGroup; both set m_nMode, call SwitchMode and then inform the
 * edit window. m_commandStates is read by the toolbar update handler and by OnLibraryCommand, so a
 * button and its command agree.
 */
#include "PatternTypeBasePageWnd.h"

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include <algorithm>

#include "LibraryWndFinder.h"
#include "PatDataMgr.h"
#include "PatNodeKey.h"
#include "PatternDlg.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupEditWnd.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "PatternSysBasePageWnd.h"
#include "PatternUserBasePageWnd.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPatternTypeBasePageWnd, CWnd)
IMPLEMENT_DYNCREATE(CPatternTypeKPageWnd, CPatternTypeBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternTypeLinePageWnd, CPatternTypeBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternTypeSakataPageWnd, CPatternTypeBasePageWnd)

BEGIN_MESSAGE_MAP(CPatternTypeBasePageWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_GOTO_GROUP, OnGotoGroup)
    ON_COMMAND(ID_PTN_MODE_SYSTEM, OnSystemMode)
    ON_COMMAND(ID_PTN_MODE_USER, OnUserMode)
    ON_COMMAND_RANGE(ID_PTN_LIB_NEW, ID_PTN_LIB_DELETE_GROUP, OnLibraryCommand)
    ON_UPDATE_COMMAND_UI(ID_PTN_MODE_SYSTEM, OnUpdateSystemMode)
    ON_UPDATE_COMMAND_UI(ID_PTN_MODE_USER, OnUpdateUserMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PTN_LIB_NEW, ID_PTN_LIB_DELETE_GROUP, OnUpdateLibraryCommand)
END_MESSAGE_MAP()

CPatternTypeBasePageWnd::CPatternTypeBasePageWnd(int mode) : m_nMode(mode)
{
    // Fills in the ids from ID_PTN_LIB_NEW to ID_PTN_LIB_DELETE_GROUP, which must be consecutive.
    // All start disabled, and SetCommandEnabled adds no further keys, so a missing key means a
    // foreign command.
    for (int id = ID_PTN_LIB_NEW; id <= ID_PTN_LIB_DELETE_GROUP; ++id)
        m_commandStates[id] = 0;
}

CPatternTypeBasePageWnd::~CPatternTypeBasePageWnd()
{
    // After OnDestroy both pointers are null and nothing is freed twice; this covers an object
    // whose window never went through it.
    delete m_pGroupPage;
    if (m_pCommandBars)
        m_pCommandBars->InternalRelease();
}

CPatternTypeKPageWnd::CPatternTypeKPageWnd(int mode) : CPatternTypeBasePageWnd(mode)
{
    m_nKind = PATTERN_KIND_K;
}

CPatternTypeLinePageWnd::CPatternTypeLinePageWnd(int mode) : CPatternTypeBasePageWnd(mode)
{
    m_nKind = PATTERN_KIND_LINE;
}

CPatternTypeSakataPageWnd::CPatternTypeSakataPageWnd(int mode) : CPatternTypeBasePageWnd(mode)
{
    m_nKind = PATTERN_KIND_SAKATA;
}

CPatternGroupEditWnd* CPatternTypeBasePageWnd::GetEditWnd() const
{
    return FindAncestorWnd<CPatternGroupEditWnd>(this);
}

void CPatternTypeBasePageWnd::GetModes(std::vector<int>& modes, std::vector<UINT>& labels) const
{
    // The two vectors run in parallel: the label at an index belongs to the mode at the same
    // index.
    modes = {PATTERN_MODE_SYSTEM, PATTERN_MODE_USER};
    labels = {IDS_PTN_SYSTEM_LIBRARY, IDS_PTN_USER_LIBRARY};
}

void CPatternTypeSakataPageWnd::GetModes(std::vector<int>& modes, std::vector<UINT>& labels) const
{
    // SetMode looks a mode up in this list, so leaving out PATTERN_MODE_USER is what makes it
    // refuse that mode here.
    modes = {PATTERN_MODE_SYSTEM};
    labels = {IDS_PTN_SYSTEM_LIBRARY};
}

int CPatternTypeBasePageWnd::CreateGroupPage(CPatternGroupBasePageWnd*& page, int)
{
    page = nullptr;
    return 0;
}

int CPatternTypeKPageWnd::CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode)
{
    // The casts give both branches one pointer type, which the conditional operator needs for two
    // sibling classes. The new object has no window yet and belongs to the caller.
    page = mode == PATTERN_MODE_SYSTEM ? (CPatternGroupBasePageWnd*)new CPatternSysKPageWnd
         : mode == PATTERN_MODE_USER   ? (CPatternGroupBasePageWnd*)new CPatternUserKPageWnd
                                       : nullptr;
    return page ? 1 : 0;
}

int CPatternTypeLinePageWnd::CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode)
{
    page = mode == PATTERN_MODE_SYSTEM ? (CPatternGroupBasePageWnd*)new CPatternSysLinePageWnd
         : mode == PATTERN_MODE_USER   ? (CPatternGroupBasePageWnd*)new CPatternUserLinePageWnd
                                       : nullptr;
    return page ? 1 : 0;
}

int CPatternTypeSakataPageWnd::CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode)
{
    page = mode == PATTERN_MODE_SYSTEM ? new CPatternSysSakataPageWnd : nullptr;
    return page ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Creation, toolbar and layout

int CPatternTypeBasePageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateCommandBars())
        return -1;
    m_pToolBar = m_pCommandBars->Add("TypePageToolBar", xtpBarTop);
    if (!m_pToolBar)
        return -1;
    // Sizes are set before the buttons are loaded. The second call below is needed as well, since
    // the mode buttons can be found and given captions only once they exist.
    UpdateToolbarLayout();
    if (!m_pToolBar->LoadToolBar(IDR_TOOLBAR)) {
        // The bars own the toolbar, so it is removed through them and the pointer is cleared
        // before anything can use it.
        m_pCommandBars->Remove(m_pToolBar);
        m_pToolBar = nullptr;
        return -1;
    }
    m_pToolBar->EnableDocking(TOOLBAR_DOCKING);
    m_pToolBar->SetCustomizeDialogPresent(FALSE);
    m_pToolBar->ShowExpandButton(FALSE);
    UpdateToolbarLayout();
    RefreshToolbar();
    m_pCommandBars->RecalcFrameLayout();
    return 0;
}

BOOL CPatternTypeBasePageWnd::CreateCommandBars()
{
    m_pCommandBars = CXTPCommandBars::CreateCommandBars(RUNTIME_CLASS(CXTPCommandBars));
    if (!m_pCommandBars)
        return FALSE;
    m_pCommandBars->SetSite(this);
    m_pCommandBars->EnableDocking();
    return TRUE;
}

void CPatternTypeBasePageWnd::UpdateToolbarLayout()
{
    if (!m_pToolBar)
        return;
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    CFont* mainFont = dlg ? dlg->GetFont() : nullptr;
    LOGFONT lf = {};
    int side = 16;
    // lfHeight may be negative, hence abs. A height of -20 gives h = 24, icons of 24 and buttons
    // of 28; a height of -9 gives h = 13, but the icons stay at the minimum of 16.
    if (mainFont && mainFont->GetSafeHandle() && mainFont->GetLogFont(&lf)) {
        int h = abs(lf.lfHeight) + 4;
        side = std::max(16, h);
        LOGFONT barFont = {};
        CFont* regular = m_pCommandBars ? m_pCommandBars->GetPaintManager()->GetRegularFont() : nullptr;
        if (regular && regular->GetSafeHandle() && regular->GetLogFont(&barFont)) {
            // Only the height of the bar's own font changes. The negative sign asks Windows for a
            // character height instead of a cell height.
            barFont.lfHeight = -h;
            CFont font;
            if (font.CreateFontIndirect(&barFont))
                m_pToolBar->SetFont(&font, FALSE);
        }
    }
    m_pToolBar->SetIconSize(CSize(side, side));
    m_pToolBar->SetButtonSize(CSize(side + 4, side + 4));
    // Before the toolbar is loaded FindControl has no such button to return, so the null check
    // lets the first call pass.
    for (int id : {ID_PTN_MODE_SYSTEM, ID_PTN_MODE_USER})
        if (CXTPControl* control = m_pToolBar->GetControls()->FindControl(id))
            control->SetStyle(xtpButtonIconAndCaption);
}

void CPatternTypeBasePageWnd::RefreshToolbar()
{
    if (m_pCommandBars)
        m_pCommandBars->UpdateCommandBars();
}

void CPatternTypeBasePageWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pCommandBars)
        m_pCommandBars->RecalcFrameLayout();
    // A minimized or empty window leaves m_rcPage as it was, so a page created meanwhile still
    // gets a usable area.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    UpdateToolbarLayout();
    int top = 0;
    if (m_pToolBar && m_pToolBar->GetSafeHwnd()) {
        CRect rc;
        m_pToolBar->GetClientRect(&rc);
        top = rc.Height();
    }
    // With a client area of 400 by 300 and a bar 28 high the page gets (0, 28, 400, 300). If cy is
    // only 20, the bottom becomes 28 and the height 0, never negative.
    m_rcPage.SetRect(0, top, cx, std::max(top, cy));
    if (m_pGroupPage && m_pGroupPage->GetSafeHwnd())
        m_pGroupPage->MoveWindow(&m_rcPage);
}

void CPatternTypeBasePageWnd::OnDestroy()
{
    // The group page goes first, while its parent window and the bars still exist.
    DestroyGroupPage();
    if (m_pCommandBars) {
        m_pCommandBars->RemoveAll();
        m_pCommandBars->InternalRelease();
        m_pCommandBars = nullptr;
        // The toolbar goes with the bars that own it; the null pointer makes later layout calls
        // return early.
        m_pToolBar = nullptr;
    }
    CWnd::OnDestroy();
}

LRESULT CPatternTypeBasePageWnd::OnColorSetChanged(WPARAM, LPARAM)
{
    return 1;
}

// ---------------------------------------------------------------------------
// Modes and group pages

void CPatternTypeBasePageWnd::DestroyGroupPage()
{
    if (!m_pGroupPage)
        return;
    // The object may have no window, as when Create failed in SwitchMode. The delete below
    // requires that the page class does not delete itself when its window is destroyed.
    if (m_pGroupPage->GetSafeHwnd())
        m_pGroupPage->DestroyWindow();
    delete m_pGroupPage;
    m_pGroupPage = nullptr;
}

int CPatternTypeBasePageWnd::SwitchMode(int mode, CString group, BOOL notify)
{
    // The old page is gone before the new one is tried, so a failure leaves no page at all.
    // m_nMode is not touched here; callers that change the mode set it beforehand.
    DestroyGroupPage();
    CPatternGroupBasePageWnd* page = nullptr;
    if (!CreateGroupPage(page, mode) || !page)
        return 0;
    // Stored before Create, so that DestroyGroupPage can free the object if the window fails.
    m_pGroupPage = page;
    if (!page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      IDC_GROUPPAGE)) {
        DestroyGroupPage();
        return 0;
    }
    // The group must be known before LoadPatterns, which may fill the group list at once.
    page->SetCurrentGroup(group);
    page->LoadPatterns();
    page->MoveWindow(&m_rcPage);
    if (notify) {
        // The array lives on this stack frame: a listener may read the mode and kind only during
        // the call.
        int data[2] = {mode, m_nKind};
        if (CPatternGroupEditWnd* frame = GetEditWnd())
            frame->NotifyListener(PTN_LIB_MODECHANGED, (LPARAM)data);
    }
    return 1;
}

CString CPatternTypeBasePageWnd::SwapPageGroup(int newMode)
{
    CPatternGroupWnd* pane = FindAncestorWnd<CPatternGroupWnd>(this);
    CPatDataMgr* current = GetCurrentPatDataMgr();
    if (!pane || !current)
        return CString();
    // Must run while the old page is still there. Going from system to user, its group is stored
    // under the key's own kind and mode, and the group remembered for the user mode is returned.
    // Without a pane or data manager the result is empty.
    _tagPatNodeKey key = current->GetCurrentKey();
    pane->SetPageGroupName(key.group, key.kind, key.mode);
    return pane->GetPageGroupName(m_nKind, newMode);
}

int CPatternTypeBasePageWnd::SetMode(int mode)
{
    // A group page in a dialog of its own stays.
    if (mode == m_nMode || (m_pGroupPage && m_pGroupPage->IsBusy()))
        return -1;
    std::vector<int> modes;
    std::vector<UINT> labels;
    GetModes(modes, labels);
    if (std::find(modes.begin(), modes.end(), mode) == modes.end())
        return -1;
    CPatternDlg* dlg = FindAncestorWnd<CPatternDlg>(this);
    CString group = SwapPageGroup(mode);
    m_nMode = mode;
    // A user page loads from folders and asks for no presets, so no reply would end the dialog's
    // wait. It is ended here: the progress window is hidden, or the presets count as received
    // while the configuration is still due.
    if (mode == PATTERN_MODE_USER && dlg) {
        if (dlg->IsConfReceived())
            dlg->HideProgressDlg();
        else
            dlg->SetPresetReceived(1);
    }
    SwitchMode(mode, group, TRUE);
    if (CPatternGroupEditWnd* frame = GetEditWnd())
        frame->SetMode(mode);
    RefreshToolbar();
    return 0;
}

void CPatternTypeBasePageWnd::OnSystemMode()
{
    SetMode(PATTERN_MODE_SYSTEM);
}

void CPatternTypeBasePageWnd::OnUserMode()
{
    SetMode(PATTERN_MODE_USER);
}

LRESULT CPatternTypeBasePageWnd::OnGotoGroup(WPARAM, LPARAM lParam)
{
    const _tagPatNodeKey* key = (const _tagPatNodeKey*)lParam;
    // The key lives in the group page that posted it; a page replaced since
    // took its key with it.
    if (!key || !m_pGroupPage || key != &m_pGroupPage->GetGotoKey())
        return -1;
    if (key->mode == 0 || key->mode == m_nMode)
        return -1;
    // Copied because SwitchMode destroys the group page that holds the key. The group comes from
    // the key, not from the left pane as in SetMode.
    _tagPatNodeKey target = *key;
    m_nMode = target.mode;
    SwitchMode(target.mode, target.group, TRUE);
    if (CPatternGroupEditWnd* frame = GetEditWnd())
        frame->SetMode(target.mode);
    RefreshToolbar();
    return 0;
}

// ---------------------------------------------------------------------------
// Library commands

int CPatternTypeBasePageWnd::SetCommandEnabled(int command, int enabled)
{
    auto it = m_commandStates.find(command);
    if (it == m_commandStates.end())
        return 0;
    // Any non-zero value is stored as 1, since the readers compare with exactly 1.
    it->second = enabled ? 1 : 0;
    RefreshToolbar();
    return 1;
}

int CPatternTypeBasePageWnd::GetCommandState(int command) const
{
    auto it = m_commandStates.find(command);
    return it == m_commandStates.end() ? -1 : it->second;
}

void CPatternTypeBasePageWnd::OnLibraryCommand(UINT id)
{
    // A disabled command does not run, whatever sends it.
    if (!m_pGroupPage || GetCommandState((int)id) != 1)
        return;
    m_pGroupPage->RunLibraryCommand((int)id);
}

void CPatternTypeBasePageWnd::OnUpdateSystemMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nMode == PATTERN_MODE_SYSTEM);
}

void CPatternTypeBasePageWnd::OnUpdateUserMode(CCmdUI* pCmdUI)
{
    // There is no user library of this kind, so the button stays disabled and unchecked.
    if (m_nKind == PATTERN_KIND_SAKATA) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_nMode == PATTERN_MODE_USER);
}

void CPatternTypeBasePageWnd::OnUpdateLibraryCommand(CCmdUI* pCmdUI)
{
    // Both 0 (disabled) and -1 (unknown command) turn the button off.
    pCmdUI->Enable(GetCommandState((int)pCmdUI->m_nID) == 1);
}
