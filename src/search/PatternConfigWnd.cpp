/*
 * Hosts one search view per pattern kind and routes server replies, errors and app events to the
 * view shown. OnCreate builds the configuration manager and then the views; SetPatternType
 * switches between them. LoadSearchConfig asks the main window for a configuration, and the reply
 * comes back through OnCmdResult, which parses it and hands it to the current view. A refresh flag
 * per kind ties these together: it is 1 until the view has accepted a configuration, and a failed
 * request sets it again. Most handlers go through GetCurrentViewWnd and so do nothing while no
 * view window exists.
 */
#include "PatternConfigWnd.h"

#include "HttpErrCodeHandler.h"
#include "KSearchParamsView.h"
#include "LSearchParamsView.h"
#include "PatCmdSvcMgr.h"
#include "PatConfigDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "SSearchParamsView.h"

#include <memory>

IMPLEMENT_DYNAMIC(CPatternConfigWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternConfigWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PTN_CMD_RESULT, OnCmdResult)
    ON_MESSAGE(WM_PTN_CMD_ERROR, OnCmdError)
    ON_MESSAGE(WM_PTN_LIBRARY_NOTIFY, OnLibraryNotify)
    ON_MESSAGE(WM_PTN_MAIN_CLOSING, OnMainClosing)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
END_MESSAGE_MAP()

CPatternConfigWnd::CPatternConfigWnd(CObject* pOwner) : m_pOwner(pOwner)
{
    // The bucket count can be set only while the map is still empty, hence here in the
    // constructor.
    m_views.InitHashTable(17);
    m_refreshFlags.InitHashTable(17);
}

CPatternConfigWnd::~CPatternConfigWnd()
{
    delete m_pConfigMgr;
    m_pConfigMgr = nullptr;
    DestroyViews();
    m_refreshFlags.RemoveAll();
}

CPatternDlg* CPatternConfigWnd::GetMainDlg() const
{
    // The owner arrives as a plain CObject, so its class is checked before the static cast;
    // another class gives null.
    CPatternGroupWnd* pPane = m_pOwner && m_pOwner->IsKindOf(RUNTIME_CLASS(CPatternGroupWnd))
                                  ? static_cast<CPatternGroupWnd*>(m_pOwner)
                                  : nullptr;
    if (!pPane || !pPane->GetSafeHwnd())
        return nullptr;
    CWnd* pOwnerWnd = pPane->GetOwner();
    // FromHandlePermanent finds only windows that already have an MFC object, so no temporary
    // wrapper is made; a window of another class ends as null.
    return pOwnerWnd ? DYNAMIC_DOWNCAST(CPatternDlg, CWnd::FromHandlePermanent(pOwnerWnd->GetSafeHwnd())) : nullptr;
}

CSearchParamsViewBase* CPatternConfigWnd::GetView(int kind) const
{
    CSearchParamsViewBase* pView = nullptr;
    return m_views.Lookup(kind, pView) ? pView : nullptr;
}

CSearchParamsViewBase* CPatternConfigWnd::GetCurrentViewWnd() const
{
    // Also null for a view object without a window, so callers can use window functions on the
    // result at once.
    CSearchParamsViewBase* pView = GetCurrentView();
    return pView && pView->GetSafeHwnd() ? pView : nullptr;
}

int CPatternConfigWnd::GetRefreshFlag(int kind) const
{
    int flag = 0;
    return m_refreshFlags.Lookup(kind, flag) ? flag : 0;
}

int CPatternConfigWnd::GetPreferredHeight() const
{
    CSearchParamsViewBase* pView = GetCurrentView();
    return pView ? pView->GetPreferredHeight() : 0;
}

// ---------------------------------------------------------------------------
// Creation and layout

int CPatternConfigWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    try {
        // Made before the views: they are created with this window as argument and can then ask it
        // for the manager.
        if (!m_pConfigMgr)
            m_pConfigMgr = new CPatConfigDataMgr;
        if (!BuildViews()) {
            DestroyViews();
            return -1;
        }
    } catch (CException* e) {
        e->Delete();
        FailCreation();
        return -1;
    } catch (...) {
        // Out of memory (std::bad_alloc) fails the creation as well.
        FailCreation();
        return -1;
    }
    // The starting kind's view has to be shown here, because SetPatternType returns early when it
    // is called with the kind already current.
    if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
        pView->ShowWindow(SW_SHOW);
    return 0;
}

void CPatternConfigWnd::FailCreation()
{
    delete m_pConfigMgr;
    m_pConfigMgr = nullptr;
    DestroyViews();
}

BOOL CPatternConfigWnd::BuildViews()
{
    DestroyViews();
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CLSearchParamsView), RUNTIME_CLASS(CKSearchParamsView),
                                RUNTIME_CLASS(CSSearchParamsView)};
    for (CRuntimeClass* pClass : classes) {
        // The pointer owns the view while it is being set up, so a wrong class or a failed
        // CreateView deletes it on return.
        std::unique_ptr<CObject> object(pClass->CreateObject());
        CSearchParamsViewBase* pView = DYNAMIC_DOWNCAST(CSearchParamsViewBase, object.get());
        if (!pView)
            return FALSE;
        try {
            if (!pView->CreateView(this))
                return FALSE;
            m_views.SetAt(pView->GetKind(), pView);
        } catch (...) {
            // Not yet in the map: its window goes with it.
            if (pView->GetSafeHwnd())
                pView->DestroyWindow();
            throw;
        }
        // The map holds the view now, so DestroyViews is its only owner from here on, even if
        // setting the flag throws.
        object.release();
        m_refreshFlags.SetAt(pView->GetKind(), 1);
    }
    return TRUE;
}

// Leaves the map empty, so it can run repeatedly: before building, after a failed creation and
// from the destructor.
void CPatternConfigWnd::DestroyViews()
{
    POSITION pos = m_views.GetStartPosition();
    while (pos) {
        int kind = 0;
        CSearchParamsViewBase* pView = nullptr;
        m_views.GetNextAssoc(pos, kind, pView);
        if (!pView)
            continue;
        // The window goes while the object is still complete, so the handlers of the derived class
        // still run.
        if (pView->GetSafeHwnd())
            pView->DestroyWindow();
        delete pView;
    }
    m_views.RemoveAll();
}

void CPatternConfigWnd::PlaceView(CSearchParamsViewBase* pView)
{
    CRect client;
    GetClientRect(&client);
    pView->MoveWindow(&client);
}

void CPatternConfigWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The view keeps its last rectangle while there is no room; the next real size places it
    // again.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
        PlaceView(pView);
}

BOOL CPatternConfigWnd::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which avoids flicker behind the view that fills the client
    // area.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Kinds and configuration requests

void CPatternConfigWnd::SetPatternType(int kind)
{
    // Updated even when the kind stays the same: going from 1 to 2 gives previous 1, and a second
    // call with 2 gives previous 2.
    m_nPreviousKind = m_nCurrentKind;
    m_nCurrentKind = kind;
    if (kind == m_nPreviousKind)
        return;
    if (CPatternDlg* pMain = GetMainDlg())
        pMain->RemoveCmdListener(m_hWnd);
    // The new view is shown before the others are hidden, so the panel is
    // never empty; a hidden view stops its search.
    if (CSearchParamsViewBase* pView = GetCurrentViewWnd()) {
        PlaceView(pView);
        pView->ShowWindow(SW_SHOW);
    }
    POSITION pos = m_views.GetStartPosition();
    while (pos) {
        int viewKind = 0;
        CSearchParamsViewBase* pView = nullptr;
        m_views.GetNextAssoc(pos, viewKind, pView);
        if (viewKind != kind && pView && pView->GetSafeHwnd())
            pView->ShowWindow(SW_HIDE);
    }
}

int CPatternConfigWnd::LoadSearchConfig(int kind)
{
    // Only sends the request, and does nothing without a main window. The reply is parsed later in
    // OnCmdResult, and only if the refresh flag of the view then shown is 1.
    if (CPatternDlg* pMain = GetMainDlg())
        pMain->RequestPatternSetup(kind, 2, m_hWnd);
    return 0;
}

int CPatternConfigWnd::ReloadSearchConfig(int kind)
{
    return LoadSearchConfig(kind);
}

// ---------------------------------------------------------------------------
// Replies

LRESULT CPatternConfigWnd::OnCmdResult(WPARAM wParam, LPARAM lParam)
{
    LPCSTR pCommand = (LPCSTR)lParam;
    CPatternDlg* pMain = GetMainDlg();
    const BOOL isConf = pCommand && lstrcmpiA(pCommand, "PatConf") == 0;
    const BOOL isSearch = pCommand && lstrcmpiA(pCommand, "PatSearch") == 0;
    // Without a manager nothing can be parsed, but the main window is still told that the command
    // is over.
    if (!m_pConfigMgr) {
        if (!pCommand)
            return 0;
        if (pMain && isConf)
            pMain->OnConfReceived();
        else if (pMain && isSearch)
            pMain->RemoveCmdListener(m_hWnd);
        return 0;
    }

    // The reply arrives as UTF-8 and is converted to the ANSI code page for the parser and the
    // result table; a null wParam becomes an empty text.
    CString reply = CPatUtil::ConvertCodePage(wParam ? CString((LPCSTR)wParam) : CString(), CP_UTF8, CP_ACP);

    if (isConf) {
        CSearchParamsViewBase* pView = GetCurrentViewWnd();
        if (!pView)
            return 1;
        int kind = pView->GetKind();
        if (GetRefreshFlag(kind)) {
            // If the text does not parse, or the view does not accept it, the flag stays 1 and
            // OnAppState can ask again.
            if (!m_pConfigMgr->ParseConfig(reply))
                return 0;
            if (pView->OnConfigReceived()) {
                m_refreshFlags.SetAt(kind, 0);
                if (pMain)
                    pMain->OnConfReceived();
            }
        } else if (pMain) {
            pMain->OnConfReceived();
        }
    } else if (isSearch) {
        if (pMain)
            pMain->RemoveCmdListener(m_hWnd);
        if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
            pView->StopSearch();
        // Must be sent, not posted: the pointer refers to the local reply, which is gone once this
        // handler returns.
        if (m_pResultTable && m_pResultTable->GetSafeHwnd())
            m_pResultTable->SendMessage(WM_PTN_CMD_RESULT, (WPARAM)(LPCSTR)reply, 0);
    }
    return 1;
}

LRESULT CPatternConfigWnd::OnCmdError(WPARAM wParam, LPARAM lParam)
{
    const _tagPatCmdError* pError = (const _tagPatCmdError*)wParam;
    CPatternDlg* pMain = GetMainDlg();
    // The failed task is still pending: its command names the error when the
    // message does not.
    VXCmdSvr::ICmdTask* pTask = nullptr;
    if (pError && pMain && pMain->m_pCmdSvcMgr && !pMain->m_pCmdSvcMgr->LookupTask(pError->dwTaskId, pTask))
        pTask = nullptr;
    // The command comes from the message if it names one, otherwise from the pending task; with
    // neither it is empty and matches no branch below.
    CString command = lParam ? CString((LPCSTR)lParam) : (pTask ? CString(pTask->GetCommand()) : CString());

    if (command.CompareNoCase("PatConf") == 0) {
        // Marks the view as unconfigured again, so the next configuration reply is parsed instead
        // of merely acknowledged.
        if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
            m_refreshFlags.SetAt(pView->GetKind(), 1);
        if (pMain)
            pMain->OnConfReceived();
    } else if (command.CompareNoCase("PatSearch") == 0) {
        if (pMain)
            pMain->RemoveCmdListener(m_hWnd);
    }
    // Runs for every error, whichever command failed, so the view does not go on waiting for a
    // reply.
    if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
        pView->StopSearch();

    // The command is appended in brackets: "Timeout" for PatSearch reads "Timeout(PatSearch)".
    // Without a pending task no message is shown.
    if (pError && pTask) {
        CString text(pError->szText);
        text += "(";
        text += pTask->GetCommand();
        text += ")";
        CHttpErrCodeHandler::ShowError(m_hWnd, pError->nCode, text);
    }
    return 1;
}

LRESULT CPatternConfigWnd::OnLibraryNotify(WPARAM wParam, LPARAM lParam)
{
    CSearchParamsViewBase* pView = GetCurrentViewWnd();
    return pView ? pView->SendMessage(WM_PTN_LIBRARY_NOTIFY, wParam, lParam) : 0;
}

LRESULT CPatternConfigWnd::OnAppState(WPARAM wParam, LPARAM)
{
    // A configuration asked for while offline was never sent (a start or a
    // kind switch offline): back online the current view asks again until
    // it has been configured.
    if (wParam == 0 && GetCurrentViewWnd() && GetRefreshFlag(m_nCurrentKind))
        LoadSearchConfig(m_nCurrentKind);
    return 1;
}

LRESULT CPatternConfigWnd::OnMainClosing(WPARAM, LPARAM)
{
    if (CSearchParamsViewBase* pView = GetCurrentViewWnd())
        pView->StopSearch();
    return 1;
}
