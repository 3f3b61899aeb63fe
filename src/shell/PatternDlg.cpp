/*
 * Runs the pattern screener's main window from creation to self-deletion and stands between the
 * host and the panes inside it. SetHostApp takes the services, OnCreate makes the split window,
 * and OnInitDialog then builds the command client, registers the sinks and fills the panes, in
 * that order. Host events go to the relay, to the command client, or down to the child windows as
 * private messages. Setup requests share one busy dialog, governed by the two received flags.
 * ReleaseHost undoes the host side, both after a failed start and in the destructor, which
 * PostNcDestroy triggers.
 */
#include "PatternDlg.h"

#include <ConnProxy.h>
#include <DpiUtil.h>
#include <LRSplitWnd.h>
#include <SingleDBChecker.h>
#include <tqCommon.h>

#include <memory>

#include "CategoryDlg.h"
#include "DesignEditorColors.h"
#include "KBHook.h"
#include "KPatternDesignContainerDlg.h"
#include "LinePatternDesignContainerDlg.h"
#include "PatCmdSvcMgr.h"
#include "PatDataMgr.h"
#include "PatProgressDlg.h"
#include "PatUtil.h"
#include "PatternConfigWnd.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupEditWnd.h"
#include "PatternGroupWnd.h"
#include "PatternTypeBasePageWnd.h"
#include "PatternMessages.h"
#include "PatternSearchResultWnd.h"
#include "SplitPane.h"
#include "TqVarnelApp.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPatternDlg, CTQOwnerDrawCaptionWnd)

namespace {
// Every live window object, so that a stale module pointer is recognised.
CPtrArray g_liveDialogs;

// Destroys the window of an owned object, then the object.
template <class T>
void DestroyOwned(T*& p)
{
    // The window goes first because its messages must still reach the derived class, which is no
    // longer there once the destructor has run down to CWnd. Nulling the caller's pointer makes a
    // second call do nothing, so OnDestroy and the destructor can both call this for the same
    // member.
    if (!p)
        return;
    if (p->GetSafeHwnd())
        p->DestroyWindow();
    delete p;
    p = nullptr;
}

} // namespace

CPatternDlg* CPatternDlg::FromModule(EXTUIMODULE::IExtUIModule* module)
{
    // The argument is only compared, never dereferenced, so a pointer to a window that is already
    // gone simply finds no match and gives null.
    if (!module)
        return nullptr;
    for (INT_PTR i = 0; i < g_liveDialogs.GetSize(); ++i) {
        CPatternDlg* p = (CPatternDlg*)g_liveDialogs[i];
        // With several base classes the interface part lies at another address than the object
        // itself. The casts turn the stored object pointer into the same interface pointer the
        // host holds; comparing the raw addresses would not match.
        if (static_cast<EXTUIMODULE::IExtUIModule*>(static_cast<IPatternUIAction*>(p)) == module)
            return p;
    }
    return nullptr;
}

BEGIN_MESSAGE_MAP(CPatternDlg, CTQOwnerDrawCaptionWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_DPICHANGED()
    ON_MESSAGE(WM_PTN_TOPMOST_CMD, OnTopmostCmd)
    ON_COMMAND(ID_TOPMOST_MENU, OnTopmostMenu)
    ON_UPDATE_COMMAND_UI(ID_TOPMOST_MENU, OnUpdateTopmostMenu)
    ON_MESSAGE(WM_PTN_PROGRESS_CANCEL, OnProgressCancel)
    ON_MESSAGE(WM_PTN_TASK_DONE, OnTaskDone)
    ON_MESSAGE(WM_PTN_DESTROY_MAIN, OnDestroyMain)
END_MESSAGE_MAP()

CPatternDlg::CPatternDlg(CWnd* pParent) : CTQOwnerDrawCaptionWnd(IDD, pParent)
{
    // m_bOffline starts as 1 and is cleared only when the query succeeds and reports state 2.
    // Until then RequestPatternSetup sends nothing.
    int state = 0;
    if (TQSGetConnState(&state) && state == 2)
        m_bOffline = 0;
    SetCaptionIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_PATTERN)));
    g_liveDialogs.Add(this);
}

CPatternDlg::~CPatternDlg()
{
    // ReleaseHost has to come before the host pointers are cleared below, since it unregisters the
    // sinks through them.
    ReleaseHost();
    // Windows that outlive their message handling (a failed creation) go with the object.
    DestroyProgressDlg();
    DestroySplitWnd();
    m_pHostApp = nullptr;
    m_pCmdService = nullptr;
    m_pMarketData = nullptr;
    m_pFontMgr = nullptr;
    for (INT_PTR i = 0; i < g_liveDialogs.GetSize(); ++i) {
        if (g_liveDialogs[i] == this) {
            g_liveDialogs.RemoveAt(i);
            break;
        }
    }
    // Written through the caller's pointer as the last step, so that variable has to outlive this
    // object.
    if (m_pDestroyedFlag)
        *m_pDestroyedFlag = TRUE;
}

void CPatternDlg::SetHostApp(IYPApp* pHost)
{
    m_pHostApp = pHost;
    if (!pHost)
        return;
    m_pCmdService = (IVXCmdService*)pHost->GetService(YPSERVICE_CMDSERVICE);
    m_pMarketData = (VXService::IVXService*)pHost->GetService(YPSERVICE_MARKETDATA);
    m_pFontMgr = (IYPFontMgr*)pHost->GetService(YPSERVICE_FONTMGR);
    m_colorProxy.SetColorSet((IYPColorSet*)pHost->GetService(YPSERVICE_COLORSET), 1);

    CString garbled;
    // Only the setting value 1 picks a language id: 2052 (Chinese, PRC) when the second setting is
    // CN, 1028 (Chinese, Taiwan) for any other value, an empty one included. Without it the id is
    // 0.
    pHost->GetSetting(garbled, "TQINI.LanguageGarbled");
    if (garbled == "1") {
        CString lang;
        pHost->GetSetting2(lang, "NeuturalLang");
        g_langIdXml = lang == "CN" ? 2052 : 1028;
    } else {
        g_langIdXml = 0;
    }
}

CString CPatternDlg::GetHostSetting(LPCSTR key) const
{
    CString value;
    // A missing host and a null or empty key all give an empty string, so callers need no test of
    // their own.
    if (m_pHostApp && key && *key)
        m_pHostApp->GetSetting(value, key);
    return value;
}

void CPatternDlg::InitPlacement()
{
    if (!m_hWnd)
        return;
    // On a 1920 x 1080 screen this gives 1632 x 918. The busy dialog is placed last because its
    // position is worked out from the final window rectangle.
    int cx = (int)(::GetSystemMetrics(SM_CXSCREEN) * 0.85);
    int cy = (int)(::GetSystemMetrics(SM_CYSCREEN) * 0.85);
    MoveWindow(0, 0, cx, cy);
    CenterWindow();
    PlaceProgressDlg();
}

CPatternGroupWnd* CPatternDlg::GetPatternGroupWnd() const
{
    // Null before CreatePanes has succeeded and again after OnDestroy, so callers test the result.
    // Pane 0 is the group pane because CreatePanes adds the left context first.
    if (!m_pSplitWnd || !m_pSplitWnd->GetSafeHwnd())
        return nullptr;
    CSplitPane* pPane = DYNAMIC_DOWNCAST(CSplitPane, m_pSplitWnd->GetPane(0));
    return pPane ? DYNAMIC_DOWNCAST(CPatternGroupWnd, pPane->GetPaneWnd()) : nullptr;
}

void CPatternDlg::SendToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    // TRUE asks for nested children too, and FALSE includes windows that have no permanent MFC
    // object. The messages are sent, not posted, so the handlers have finished when this returns.
    if (m_hWnd)
        SendMessageToDescendants(message, wParam, lParam, TRUE, FALSE);
}

// ---------------------------------------------------------------------------
// Creation and teardown

int CPatternDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows give up the creation. The split window is made here already so
    // that it exists when OnInitDialog fills it with panes.
    if (CTQOwnerDrawCaptionWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateSplitWnd() == -1 ? -1 : 0;
}

int CPatternDlg::CreateSplitWnd()
{
    // An existing split window counts as success, so a repeated call changes nothing.
    if (m_pSplitWnd && m_pSplitWnd->GetSafeHwnd())
        return 0;
    // Each failure path ends in DestroySplitWnd, which leaves m_pSplitWnd null. The other methods
    // rely on that when they test the pointer.
    try {
        if (!m_pSplitWnd)
            m_pSplitWnd = DYNAMIC_DOWNCAST(CLRSplitWnd, RUNTIME_CLASS(CLRSplitWnd)->CreateObject());
        if (!m_pSplitWnd || !m_pSplitWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                                 CRect(0, 0, 0, 0), this, IDC_SPLITWND)) {
            DestroySplitWnd();
            return -1;
        }
        m_pSplitWnd->SetMaxResize(100);
    } catch (CException* e) {
        e->Delete();
        DestroySplitWnd();
        return -1;
    } catch (...) {
        DestroySplitWnd();
        return -1;
    }
    return 0;
}

void CPatternDlg::DestroySplitWnd()
{
    DestroyOwned(m_pSplitWnd);
}

BOOL CPatternDlg::OnInitDialog()
{
    CTQOwnerDrawCaptionWnd::OnInitDialog();

    // 96 is the unscaled Windows value and stands if the monitor query does not fill the
    // variables.
    UINT dpiX = 96, dpiY = 96;
    CheckDpiForMonitor(m_hWnd, &dpiX, &dpiY);
    m_nDpi = (int)dpiY;

    // Applies the stored state again; a new window starts not on top.
    m_bTopmost = !m_bTopmost;
    // The flip before this call and the one inside it cancel out: a stored 1 becomes 0, then 1
    // again, and the window and button are set to match on the way.
    ToggleTopmost();

    tqSetFilterHwnd(std::vector<HWND>{m_hWnd}, 0);

    if (!m_pCmdSvcMgr) {
        try {
            m_pCmdSvcMgr = new CPatCmdSvcMgr;
        } catch (CException* e) {
            e->Delete();
            m_pCmdSvcMgr = nullptr;
        }
        if (!m_pCmdSvcMgr) {
            UndoInit();
            return FALSE;
        }
    }
    // The client has to be ready before the sinks are registered below, because OnTaskResult and
    // OnTaskError hand their events straight to it.
    if (!m_pCmdSvcMgr->Init(this)) {
        CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_NO_CMDSERVICE, 48);
        UndoInit();
        return FALSE;
    }

    // The sinks' hand-over to this thread exists before any event can come.
    m_uiThread.Create();
    m_vxSvcMgr.BindUIThread();
    if (m_pHostApp)
        m_pHostApp->Advise(this);
    if (m_pMarketData)
        m_pMarketData->Advise(this);
    if (m_pCmdService)
        m_pCmdService->Advise(this);
    if (m_pFontMgr)
        m_pFontMgr->Advise(this);

    // The panes are created only after the relay has its pool; if InitPool fails, CreatePanes is
    // not tried. Either failure takes back the sinks and the client.
    if (m_vxSvcMgr.InitPool(m_pMarketData) && CreatePanes())
        return TRUE;
    UndoInit();
    return FALSE;
}

void CPatternDlg::UndoInit()
{
    ReleaseHost();
}

void CPatternDlg::ReleaseHost()
{
    // The sinks are withdrawn before the client is deleted and the relay reset, so neither is
    // taken down while still registered for events. The host pointers themselves stay set; the
    // destructor clears them.
    if (m_pHostApp)
        m_pHostApp->Unadvise(this);
    if (m_pMarketData)
        m_pMarketData->Unadvise(this);
    if (m_pCmdService)
        m_pCmdService->Unadvise(this);
    if (m_pFontMgr)
        m_pFontMgr->Unadvise(this);
    m_listeners.RemoveAll();
    if (m_pCmdSvcMgr) {
        // Tasks are cleared while the client still exists, then the pointer is nulled because the
        // event handlers test it.
        m_pCmdSvcMgr->ClearTasks();
        delete m_pCmdSvcMgr;
        m_pCmdSvcMgr = nullptr;
    }
    m_vxSvcMgr.Reset();
}

BOOL CPatternDlg::CreatePanes()
{
    if (!m_pSplitWnd || !m_pSplitWnd->GetSafeHwnd())
        return FALSE;
    CArea area;
    area.SetBar(2);
    area.SetBorder(1);
    area.SetMinSize(1);
    CRect client;
    GetClientRect(&client);
    area.SetRect(client);
    const double ratios[] = {0.4};
    if (!area.Split(0, 1, ratios))
        return FALSE;

    // The array below holds the addresses of these two locals, so they are good only until this
    // method returns. Their order fixes the pane index: left is 0, right is 1.
    CSplitPaneContext left, right;
    left.SetRuntimeClass(RUNTIME_CLASS(CPatternGroupWnd));
    left.SetOwner(this);
    left.SetCtrlId(IDC_GROUPWND);
    right.SetRuntimeClass(RUNTIME_CLASS(CPatternSearchResultWnd));
    right.SetOwner(this);
    right.SetCtrlId(IDC_RESULTWND);
    CPtrArray contexts;
    contexts.Add(&left);
    contexts.Add(&right);
    if (!m_pSplitWnd->CreatePanes(area, contexts, RUNTIME_CLASS(CSplitPane)))
        return FALSE;
    m_pSplitWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

void CPatternDlg::PostNcDestroy()
{
    // This is the last call the window gets. OleUninitialize runs once for each window destroyed,
    // so it must be matched by one successful OleInitialize on the same thread.
    theApp.FreeResourceLibrary();
    CKBHook::Instance().Uninstall();
    ::OleUninitialize();
    // The object has to come from the heap, and no member may be touched after this line.
    delete this;
}

void CPatternDlg::OnDestroy()
{
    // The filter entry is removed while m_hWnd is still valid. The panes end next, when the
    // command client and the relay still exist; those go only with the object, so closing panes
    // can still reach them.
    tqRemoveFilterHwnd(std::vector<HWND>{m_hWnd});
    DestroySplitWnd();
    DestroyProgressDlg();
    m_rcProgress.SetRectEmpty();
    CTQOwnerDrawCaptionWnd::OnDestroy();
}

LRESULT CPatternDlg::OnDestroyMain(WPARAM, LPARAM)
{
    // PostNcDestroy deletes the object inside this call, which is why the method returns a
    // constant and reads no member afterwards.
    DestroyWindow();
    return 1;
}

// ---------------------------------------------------------------------------
// Caption: colour, topmost button, caption menu

BOOL CPatternDlg::InitTitleButtons()
{
    ChangeColorStyle(RGB(192, 192, 192));
    return AddTopmostButton();
}

BOOL CPatternDlg::AddTopmostButton()
{
    // The button is deleted here only if its setup or its insertion fails; after a successful
    // AddTitleBtn this method no longer frees it. Clicks come back as WM_PTN_TOPMOST_CMD and reach
    // OnTopmostCmd.
    CTQTitleBtn* pBtn = new CTQTitleBtn;
    pBtn->SetCheckStyle(TRUE);
    pBtn->SetCheck(m_bTopmost);
    CBitmap bitmap;
    bitmap.LoadBitmap(IDB_PTN_TOPMOST);
    CString tip;
    tip.LoadString(IDS_PTN_TOPMOST);
    if (!pBtn->SetBaseInfo(ID_TOPMOST_BTN, CSize(16, 16), &bitmap, 0, tip, this, WM_PTN_TOPMOST_CMD, 0) ||
        !AddTitleBtn(pBtn)) {
        delete pBtn;
        return FALSE;
    }
    return TRUE;
}

void CPatternDlg::InitSystemMenu()
{
    // The check mark set here is only the starting state. OnUpdateTopmostMenu sets it again from
    // m_bTopmost when the menu item is updated.
    CMenu* pMenu = GetCaptionMenu();
    CMenu* pPopup = pMenu ? pMenu->GetSubMenu(0) : nullptr;
    if (!pPopup || !pPopup->GetSafeHmenu())
        return;
    CString text;
    text.LoadString(IDS_PTN_TOPMOST);
    pPopup->AppendMenu(MF_SEPARATOR);
    pPopup->AppendMenu(MF_STRING | (m_bTopmost ? MF_CHECKED : MF_UNCHECKED), ID_TOPMOST_MENU, text);
}

int CPatternDlg::GetTitleBtnGap(CTQTitleBtn* pBtn)
{
    if (pBtn && pBtn->GetID() == ID_TOPMOST_BTN)
        return 4;
    return CTQOwnerDrawCaptionWnd::GetTitleBtnGap(pBtn);
}

BOOL CPatternDlg::GetCaptionRect(CRect& rect)
{
    // Without a split window the caption height cannot be measured, so FALSE is returned and rect
    // is left alone.
    if (!m_pSplitWnd || !m_pSplitWnd->GetSafeHwnd())
        return FALSE;
    CRect window, split;
    GetWindowRect(&window);
    m_pSplitWnd->GetWindowRect(&split);
    int frameX = ::GetSystemMetrics(SM_CXFRAME), frameY = ::GetSystemMetrics(SM_CYFRAME);
    // The result is relative to the window's corner, not the screen. With frames of 8, a window
    // 1000 wide with its top at 100 and the split window's top at 140, it is left 8, top 8, right
    // 992 and bottom 8 + 40 - 4 = 44.
    rect.left = frameX;
    rect.top = frameY;
    rect.right = window.Width() - frameX;
    rect.bottom = frameY + abs(split.top - window.top) - 4;
    return TRUE;
}

void CPatternDlg::ToggleTopmost()
{
    m_bTopmost = !m_bTopmost;
    // Going on top may also activate the window; leaving it carries SWP_NOACTIVATE, so the focus
    // stays where it is.
    if (m_bTopmost)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    else
        ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The button may not exist, and a drawing context is passed only while the window is visible.
    // It is a window DC because the caption lies outside the client area.
    if (CTQTitleBtn* pBtn = GetTitleBtn(ID_TOPMOST_BTN)) {
        CWindowDC dc(this);
        pBtn->ChangeButtonState(IsWindowVisible() ? &dc : nullptr,
                                m_bTopmost ? CTQTitleBtn::STATE_PRESSED : CTQTitleBtn::STATE_NORMAL);
    }
}

LRESULT CPatternDlg::OnTopmostCmd(WPARAM, LPARAM)
{
    ToggleTopmost();
    return 1;
}

void CPatternDlg::OnTopmostMenu()
{
    ToggleTopmost();
}

void CPatternDlg::OnUpdateTopmostMenu(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bTopmost);
}

// ---------------------------------------------------------------------------
// Window messages

void CPatternDlg::OnClose()
{
    // Closed as the dialog's own cancel closes it; Esc does not reach this.
    CTQOwnerDrawCaptionWnd::OnCancel();
    // No DestroyWindow call is made here: closing tells the child windows and then the module
    // listeners. Destruction comes separately through WM_PTN_DESTROY_MAIN.
    HideProgressDlg();
    SendToDescendants(WM_PTN_MAIN_CLOSING, 0, 0);
    FireModuleEvent(EXTUI_EVENT_CLOSED);
}

void CPatternDlg::OnSize(UINT nType, int cx, int cy)
{
    CTQOwnerDrawCaptionWnd::OnSize(nType, cx, cy);
    // A minimized or empty window has no useful layout, so the split window keeps its last size.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    MONITORINFO mi = {sizeof(mi)};
    HMONITOR hMon = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (hMon && ::GetMonitorInfoA(hMon, &mi)) {
        CRect work = mi.rcWork;
        CRect window;
        GetWindowRect(&window);
        // A client area larger than the work area shrinks the window. With a work area of 1920 x
        // 1040 and a client of 1000 x 1100, the width stays and the height becomes 1040. That
        // resize sends a new WM_SIZE, which does the layout, so this call returns rather than
        // apply its outdated cx and cy.
        if (work.Height() < cy) {
            if (work.Width() < cx)
                SetWindowPos(nullptr, work.left, work.top, work.Width(), work.Height(), SWP_NOZORDER);
            else
                SetWindowPos(nullptr, window.left, work.top, window.Width(), work.Height(), SWP_NOZORDER);
            return;
        }
        if (work.Width() < cx) {
            SetWindowPos(nullptr, work.left, window.top, work.Width(), window.Height(), SWP_NOZORDER);
            return;
        }
    }
    if (m_pSplitWnd && m_pSplitWnd->GetSafeHwnd())
        m_pSplitWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPatternDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Windows sends WM_SHOWWINDOW to the window being shown, not to its children, so it is passed
    // on by hand for panes that depend on it.
    SendToDescendants(WM_SHOWWINDOW, (WPARAM)bShow, (LPARAM)nStatus);
    Default();
}

void CPatternDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    Default();
    if (nState == WA_INACTIVE)
        return;
    // Returning to the window does not end the wait: the busy dialog goes only if both setup
    // replies are in.
    if (m_bPresetReceived && m_bConfReceived)
        HideProgressDlg();
    SendToDescendants(WM_PTN_MAIN_ACTIVATED, 0, 0);
}

void CPatternDlg::OnEnable(BOOL)
{
    // Default goes straight to the window procedure, so the base class's own OnEnable is not run.
    Default();
}

LRESULT CPatternDlg::OnDpiChanged(WPARAM wParam, LPARAM)
{
    // The high word is the vertical DPI, matching the dpiY stored by OnInitDialog; 144 means 150
    // percent scaling.
    m_nDpi = HIWORD(wParam);
    return Default();
}

LRESULT CPatternDlg::OnTaskDone(WPARAM wParam, LPARAM)
{
    // wParam carries the task id. The client may already be gone after ReleaseHost, hence the
    // test.
    if (m_pCmdSvcMgr)
        m_pCmdSvcMgr->RemoveFinishedTask((DWORD)wParam);
    return 1;
}

LRESULT CPatternDlg::OnProgressCancel(WPARAM, LPARAM)
{
    LRESULT result = -1;
    CPatternGroupWnd* pGroup = GetPatternGroupWnd();
    // The busy dialog stands for both setup requests, so both are cancelled for the kind now
    // shown. Without a configuration window the kind is unknown, nothing is cancelled and -1 is
    // returned; the message appears either way.
    if (pGroup && pGroup->GetConfigWnd()) {
        int kind = pGroup->GetConfigWnd()->GetCurrentKind();
        CancelRequest("PatPreset", kind);
        CancelRequest("PatConf", kind);
        result = 0;
    }
    CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_REQUEST_CANCELLED, 48);
    return result;
}

// ---------------------------------------------------------------------------
// Setup requests and the busy dialog

CString CPatternDlg::GetSetupCommand(int which)
{
    // These names must stay the same as those used in RequestPatternSetup and OnProgressCancel,
    // since requests are cancelled by name.
    switch (which) {
    case 1: return "PatPreset";
    case 2: return "PatConf";
    default: return CString();
    }
}

void CPatternDlg::RequestPatternSetup(int kind, int which, HWND hListener)
{
    // Offline, neither flag is cleared and no busy dialog appears, because no reply would come to
    // end the wait.
    if (m_bOffline)
        return;
    // Only the flag of the requested part is cleared. If the configuration is already in and the
    // preset is asked for again, the flags are 0 and 1, and the preset reply alone hides the
    // dialog.
    if (which == 1)
        m_bPresetReceived = 0;
    else if (which == 2)
        m_bConfReceived = 0;
    if (m_pCmdSvcMgr) {
        // The listener and its command are registered before the request goes out, so that the
        // reply finds them.
        m_pCmdSvcMgr->AddListener(hListener, TRUE);
        if (which == 1) {
            m_pCmdSvcMgr->AddListenerCommand("PatPreset");
            m_pCmdSvcMgr->SendPatPreset(kind);
        } else if (which == 2) {
            m_pCmdSvcMgr->AddListenerCommand("PatConf");
            m_pCmdSvcMgr->SendPatConf(kind);
        }
    }
    if (!m_pProgressDlg)
        CreateProgressDlg();
    // The dialog is made on first use and kept. If it could not be made the request still stands,
    // only without the busy display.
    if (m_pProgressDlg && m_pProgressDlg->GetSafeHwnd() && !m_pProgressDlg->IsWindowVisible())
        m_pProgressDlg->ShowDelayed();
}

void CPatternDlg::CancelRequest(LPCSTR command, int kind)
{
    // A task is named by its command and the type code of its kind, so the same command can be
    // cancelled for one kind alone.
    if (m_pCmdSvcMgr)
        m_pCmdSvcMgr->CancelTask(command, CPatCmdSvcMgr::GetTypeCode(kind));
}

void CPatternDlg::RemoveCmdListener(HWND hWnd)
{
    if (m_pCmdSvcMgr)
        m_pCmdSvcMgr->RemoveCmdListener(hWnd);
}

void CPatternDlg::OnPresetReceived()
{
    // Works as a pair with OnConfReceived: whichever reply comes second finds the other flag set
    // and hides the dialog, so their order does not matter.
    m_bPresetReceived = 1;
    if (m_bConfReceived)
        HideProgressDlg();
}

void CPatternDlg::OnConfReceived()
{
    m_bConfReceived = 1;
    if (m_bPresetReceived)
        HideProgressDlg();
}

void CPatternDlg::HideProgressDlg()
{
    if (m_pProgressDlg)
        m_pProgressDlg->HideProgress();
}

BOOL CPatternDlg::CreateProgressDlg()
{
    try {
        // Each failure handled below leaves the pointer null and the rectangle empty, so the next
        // request tries again from the start.
        m_pProgressDlg = new CPatProgressDlg;
        if (!m_pProgressDlg->Create(this)) {
            DestroyProgressDlg();
            m_rcProgress.SetRectEmpty();
            return FALSE;
        }
        CString text;
        text.LoadString(IDS_PTN_LOADING_SETUP);
        m_pProgressDlg->SetMessageText(text);
        m_pProgressDlg->SetNotifyWnd(m_hWnd);
        m_pProgressDlg->SetFocusWnd(this);
        // The size must be stored before PlaceProgressDlg, which reads m_rcProgress. The dialog
        // then stays hidden until ShowDelayed.
        m_pProgressDlg->GetClientRect(&m_rcProgress);
        PlaceProgressDlg();
        m_pProgressDlg->HideProgress();
    } catch (CException* e) {
        e->Delete();
        DestroyProgressDlg();
        m_rcProgress.SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

void CPatternDlg::DestroyProgressDlg()
{
    DestroyOwned(m_pProgressDlg);
}

void CPatternDlg::PlaceProgressDlg()
{
    if (!m_pProgressDlg || !m_pProgressDlg->GetSafeHwnd() || !m_hWnd)
        return;
    // The dialog is centred across the window with its lower edge at mid-height. For a 1600 x 900
    // window at 0,0 and a 300 x 100 dialog, left is 800 - 150 = 650, bottom is 450 and top is 350.
    CRect w;
    GetWindowRect(&w);
    int h = (w.bottom - w.top) / 2;
    int width = m_rcProgress.right - m_rcProgress.left;
    int height = m_rcProgress.bottom - m_rcProgress.top;
    int left = w.left + (w.right - w.left) / 2 - width / 2;
    int bottom = w.top + h;
    m_pProgressDlg->MoveWindow(left, bottom - height, width, height);
}

// ---------------------------------------------------------------------------
// Host sinks

void CPatternDlg::OnAppStateChanged(int state, int noRefresh)
{
    // The lambda refers to the two parameters by reference, so it is valid only while this call
    // lasts. It would have to copy them if it were ever run later.
    m_uiThread.Run([&] { ApplyAppState(state, noRefresh); });
}

void CPatternDlg::ApplyAppState(int state, int noRefresh)
{
    // Any state other than 0 counts as offline. The flag is set before the message goes out, so a
    // child window that requests its setup in response is judged by the new state.
    m_bOffline = state;
    SendToDescendants(WM_PTN_APP_STATE, (WPARAM)state, 0);
    if (m_pHostApp && m_pHostApp->TestAppState(state))
        HideProgressDlg();
    if (!noRefresh)
        SendToDescendants(WM_PTN_QUOTE_UPDATE, 0, 0);
}

// The market-data sinks below do not use m_uiThread; the relay got its own tie to the UI thread
// from BindUIThread. Being a member object, it needs no null test.
void CPatternDlg::OnServiceNotify(int arg) { m_vxSvcMgr.OnServiceNotify(arg); }
void CPatternDlg::OnSymbolSunrise(LPCSTR symbol) { m_vxSvcMgr.OnSymbolSunrise(symbol); }
void CPatternDlg::OnSymbolQuote(LPCSTR symbol, int arg1, int arg2) { m_vxSvcMgr.OnSymbolQuote(symbol, arg1, arg2); }
void CPatternDlg::OnSymbolTick(LPCSTR symbol, const VXService::RTDataArgs* tick, int count)
{
    m_vxSvcMgr.OnSymbolTick(symbol, tick, count);
}
void CPatternDlg::OnSymbolTickList(LPCSTR symbol, const VXService::RTDataArgs* ticks, int count)
{
    m_vxSvcMgr.OnSymbolTickList(symbol, ticks, count);
}
void CPatternDlg::OnSymbolNotifyOther(LPCSTR symbol, int arg1, int arg2)
{
    m_vxSvcMgr.OnSymbolNotifyOther(symbol, arg1, arg2);
}
void CPatternDlg::OnServiceNotifyOther() { m_vxSvcMgr.OnServiceNotifyOther(); }
void CPatternDlg::OnHistDataChange(LPCSTR symbol, int v1, long v2, long v3, long v4, int v5, int v6, long v7, int arg)
{
    m_vxSvcMgr.OnHistDataChange(symbol, v1, v2, v3, v4, v5, v6, v7, arg);
}
void CPatternDlg::OnMinData(LPCSTR symbol) { m_vxSvcMgr.OnMinData(symbol); }

void CPatternDlg::OnTaskResult(DWORD taskId, int resultArg, int arg2, int arg3)
{
    // The client exists only between OnInitDialog and ReleaseHost; results outside that time are
    // dropped.
    if (m_pCmdSvcMgr)
        m_pCmdSvcMgr->OnTaskResult(taskId, resultArg, arg2, arg3);
}

void CPatternDlg::OnTaskError(DWORD taskId, int code, LPCSTR text)
{
    if (m_pCmdSvcMgr)
        m_pCmdSvcMgr->OnTaskError(taskId, code, text);
}

void CPatternDlg::OnColorSetChanged()
{
    SendToDescendants(WM_PTN_COLORSET_CHANGED, 0, 0);
}

void CPatternDlg::OnFontChanged()
{
    SendToDescendants(WM_PTN_FONT_CHANGED, 0, 0);
}

// ---------------------------------------------------------------------------
// Module interface

int CPatternDlg::Initialize()
{
    return 1;
}

int CPatternDlg::Show(unsigned int mode)
{
    // The host calls in from outside the module, so MFC must first be switched to this module's
    // state for its resources and window maps. The macro switches back when the method ends.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!m_hWnd)
        return 0;
    // Modes 2 to 4 disable the window and run OnClose before returning. Mode 1 shows it without
    // enabling it, so after such a close mode 5 is needed too.
    switch (mode) {
    case 1:
        ShowWindow(SW_SHOW);
        if (IsIconic()) {
            ShowWindow(SW_RESTORE);
            SetForegroundWindow();
            // If the window has an open popup, such as a modal dialog, that one must get the
            // foreground; otherwise this call names the window itself.
            GetLastActivePopup()->SetForegroundWindow();
        } else {
            BringWindowToTop();
        }
        FireModuleEvent(EXTUI_EVENT_SHOWN);
        break;
    case 5:
        EnableWindow(TRUE);
        break;
    case 2:
    case 3:
    case 4:
        EnableWindow(FALSE);
        SendMessage(WM_CLOSE);
        break;
    default:
        break;
    }
    return 0;
}

HWND CPatternDlg::GetHwnd()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return m_hWnd;
}

void CPatternDlg::OnHostEvent(DWORD) {}
void CPatternDlg::OnHostCommand(DWORD) {}

void CPatternDlg::AddListener(IExtUIModuleListener* listener)
{
    if (!listener)
        return;
    // A listener is kept once, so it hears each event once and a single RemoveListener is enough.
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
        if (m_listeners[i] == listener)
            return;
    m_listeners.Add(listener);
}

void CPatternDlg::RemoveListener(IExtUIModuleListener* listener)
{
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i) {
        if (m_listeners[i] == listener) {
            m_listeners.RemoveAt(i);
            return;
        }
    }
}

void CPatternDlg::FireModuleEvent(int event)
{
    // Listeners may add or remove themselves while being called. Walking a copy keeps the index
    // right, but also means that each listener must stay valid until the loop ends.
    CArray<IExtUIModuleListener*, IExtUIModuleListener*> listeners;
    listeners.Copy(m_listeners);
    for (INT_PTR i = 0; i < listeners.GetSize(); ++i)
        listeners[i]->OnModuleEvent(this, event);
}

int CPatternDlg::AskPatternType(int flag, HWND parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HideProgressDlg();
    // The host keeps its modal dialogs single.
    if (!CSingleDBChecker::Check(parent, true))
        return 0;
    CAskPatternTypeDlg dlg(CWnd::FromHandle(parent));
    dlg.SetSecondChoiceAllowed(flag);
    // The earlier state is remembered so that a window that was already disabled is not enabled by
    // this question.
    BOOL enabled = m_hWnd && IsWindowEnabled();
    if (enabled)
        EnableWindow(FALSE);
    INT_PTR answer = dlg.DoModal();
    if (enabled && ::IsWindow(m_hWnd))
        EnableWindow(TRUE);
    // 0 means no choice, whether the user cancelled or another modal dialog kept the question from
    // opening.
    return answer == IDOK ? dlg.GetResult() : 0;
}

void CPatternDlg::OpenDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The editor needs the library frame of the left pane with its pages,
    // which show the saved pattern afterwards.
    CPatternGroupWnd* pGroup = GetPatternGroupWnd();
    CPatternGroupEditWnd* pEdit = pGroup ? pGroup->GetEditWnd() : nullptr;
    CPatternTypeBasePageWnd* pType = pEdit ? pEdit->GetTypePage() : nullptr;
    if (!pType || !pType->GetGroupPage())
        return;
    _tagPatternEditResult result;
    if (!RunImportDesign(kind, std::move(bars), parent, &result))
        return;
    // The modal editor ran its own message loop, in which the type page may have been replaced, so
    // the pointer from before is not used again.
    pType = pEdit->GetTypePage();
    // The list is refreshed only if it still shows the user library of the edited kind. If the
    // configuration reply is still awaited, the preset flag set below lets OnConfReceived end the
    // wait by itself.
    if (!pType || pGroup->GetCurrentKind() != kind || pType->GetMode() != PATTERN_MODE_USER)
        return;
    // The user library is read again from disk; no setup reply is awaited.
    if (IsConfReceived() == 1)
        HideProgressDlg();
    else
        SetPresetReceived(1);
    // Passing the group from the edit result makes the page open where the pattern was saved.
    pType->SwitchMode(PATTERN_MODE_USER, result.group, TRUE);
    pEdit->SetMode(PATTERN_MODE_USER);
}

int CPatternDlg::RunImportDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent,
                                 _tagPatternEditResult* result)
{
    if (kind != PATTERN_KIND_LINE && kind != PATTERN_KIND_K)
        return 0;
    // The manager is shared by all runs, so owner, mode and kind are set anew each time, and
    // before the folder path is asked for and loaded.
    g_designPatDataMgr.SetOwner(this);
    g_designPatDataMgr.SetMode(PATTERN_MODE_USER);
    g_designPatDataMgr.SetKind(kind);
    g_designPatDataMgr.LoadFromFolder(g_designPatDataMgr.GetKindFolderPath());
    // The new pattern's name dialog starts in the group open in the library
    // page when it shows this kind's user library, else in the first group.
    _tagPatNodeKey key = g_designPatDataMgr.GetCurrentKey();
    key.group.Empty();
    key.name.Empty();
    CPatternGroupWnd* pGroup = GetPatternGroupWnd();
    CPatternGroupEditWnd* pEdit = pGroup ? pGroup->GetEditWnd() : nullptr;
    CPatternTypeBasePageWnd* pType = pEdit ? pEdit->GetTypePage() : nullptr;
    CPatternGroupBasePageWnd* pPage = pType ? pType->GetGroupPage() : nullptr;
    CPatDataMgr* pPageMgr = pPage ? pPage->GetDataMgr() : nullptr;
    // A group name from another kind or library would not belong here, so it is taken only when
    // both match.
    if (pPageMgr && pPageMgr->GetKind() == kind && pPageMgr->GetMode() == PATTERN_MODE_USER)
        key.group = pPageMgr->GetCurrentKey().group;
    g_designPatDataMgr.SetCurrentKey(key);
    CWnd* pParent = CWnd::FromHandle(parent);
    std::unique_ptr<CBasePatternDesignContainerDlg> editor;
    if (kind == PATTERN_KIND_LINE)
        editor.reset(new CLinePatternDesignContainerDlg(&g_designPatDataMgr, CBasePatternDesignContainerDlg::OPEN_NEW,
                                                        IDD_LINE_DESIGN, pParent));
    else
        editor.reset(new CKPatternDesignContainerDlg(&g_designPatDataMgr, CBasePatternDesignContainerDlg::OPEN_NEW,
                                                     IDD_K_DESIGN, pParent));
    // Colours and bars are handed over before DoModal, which creates the editor's window and
    // returns only when editing is over.
    SetDesignEditorColors(*editor, GetColorSetProxy());
    editor->SetImportBars(std::move(bars));
    int ran = 0;
    // Check comes before AddRef, since the editor's own entry would otherwise be counted against
    // it. The entry is held for the whole modal run and given back right after, so other dialogs
    // that check can tell.
    if (CSingleDBChecker::Check(parent, true)) {
        CSingleDBChecker::AddRef();
        if (m_hWnd)
            EnableWindow(FALSE);
        editor->DoModal();
        CSingleDBChecker::Release();
        if (m_hWnd)
            EnableWindow(TRUE);
        ran = 1;
    }
    // The result is copied out while the editor still exists; unique_ptr deletes it on return. It
    // is also filled when the editor did not run, so callers go by the return value.
    if (result)
        *result = editor->GetEditResult();
    if (editor->GetSafeHwnd())
        editor->DestroyWindow();
    return ran;
}
