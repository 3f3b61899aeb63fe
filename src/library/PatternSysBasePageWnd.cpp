/*
 * Fills a read-only group page with a library that arrives as XML text, either from the service or
 * from the host's cache. LoadPatterns prepares the data manager and sends the request; the answer
 * comes back later as a window message, and OnCmdResult or OnCmdError ends the wait. Fresh and
 * cached texts both pass through LoadPresetXml, which checks them before it replaces m_strPreset
 * and the nodes of the data manager. m_bAwaitingReply ties a message to a request of this page, so
 * messages that come without it are ignored.
 */
#include "PatternSysBasePageWnd.h"

#include "HttpErrCodeHandler.h"
#include "PatCmdSvcMgr.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternFile.h"
#include "PatternMessages.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPatternSysBasePageWnd, CPatternGroupBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternSysKPageWnd, CPatternSysBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternSysLinePageWnd, CPatternSysBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternSysSakataPageWnd, CPatternSysBasePageWnd)

namespace {
const char kPresetCommand[] = "PatPreset";
} // namespace

BEGIN_MESSAGE_MAP(CPatternSysBasePageWnd, CPatternGroupBasePageWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PTN_CMD_RESULT, OnCmdResult)
    ON_MESSAGE(WM_PTN_CMD_ERROR, OnCmdError)
    ON_MESSAGE(WM_PTN_APP_STATE, OnSysAppState)
END_MESSAGE_MAP()

CPatternSysBasePageWnd::CPatternSysBasePageWnd()
{
    m_nPageMode = PATTERN_MODE_SYSTEM;
    m_bReadOnly = 1;
}

void CPatternSysBasePageWnd::GetDisabledCommands(std::vector<int>& commands) const
{
    // The assignment drops whatever the caller's vector held. ID_PTN_LIB_NEW is the one library
    // command left out, so this list does not disable it.
    commands = {ID_PTN_LIB_OPEN,      ID_PTN_LIB_RENAME,       ID_PTN_LIB_DELETE,      ID_PTN_LIB_COPY,
                ID_PTN_LIB_ADD_GROUP, ID_PTN_LIB_RENAME_GROUP, ID_PTN_LIB_DELETE_GROUP};
}

void CPatternSysSakataPageWnd::GetDisabledCommands(std::vector<int>& commands) const
{
    commands = {ID_PTN_LIB_NEW,       ID_PTN_LIB_OPEN,      ID_PTN_LIB_RENAME,       ID_PTN_LIB_DELETE,
                ID_PTN_LIB_COPY,      ID_PTN_LIB_ADD_GROUP, ID_PTN_LIB_RENAME_GROUP, ID_PTN_LIB_DELETE_GROUP};
}

BOOL CPatternSysSakataPageWnd::GetContextMenuIndex(int, int& index) const
{
    // Refuses a menu even on an item, where the base page would give MENU_ITEM.
    index = -1;
    return FALSE;
}

void CPatternSysBasePageWnd::SetupDataMgr()
{
    if (!m_pDataMgr)
        return;
    m_pDataMgr->SetKind(m_nPageKind);
    m_pDataMgr->SetMode(PATTERN_MODE_SYSTEM);
    SetCurrentKind(m_nPageKind);
    SetCurrentMode(PATTERN_MODE_SYSTEM);
}

int CPatternSysBasePageWnd::LoadPatterns()
{
    if (!m_pListView)
        return 0;
    // The data manager needs its kind and mode first: when the dialog is offline, RequestPresets
    // loads the cached text within this very call.
    SetupDataMgr();
    SetFocus();
    RequestPresets();
    // 1 means only that loading was started. Online the groups appear later, with the reply, and a
    // cache that could not be read is not reported here.
    return 1;
}

BOOL CPatternSysBasePageWnd::GetContextMenuIndex(int onItem, int& index) const
{
    index = onItem ? MENU_ITEM : -1;
    return onItem ? TRUE : FALSE;
}

void CPatternSysBasePageWnd::AdjustContextMenu(CMenu* menu, int multiple)
{
    if (!menu)
        return;
    CString view;
    view.LoadString(IDS_PTN_VIEW_PATTERN);
    // The item keeps its command id and changes only its caption. This must come before the
    // graying below, because ModifyMenu without MF_GRAYED would enable the item again.
    menu->ModifyMenu(ID_PTN_ITEM_OPEN, MF_BYCOMMAND | MF_STRING, ID_PTN_ITEM_OPEN, view);
    menu->EnableMenuItem(ID_PTN_ITEM_RENAME, MF_BYCOMMAND | MF_GRAYED);
    menu->EnableMenuItem(ID_PTN_ITEM_DELETE, MF_BYCOMMAND | MF_GRAYED);
    if (multiple)
        menu->EnableMenuItem(ID_PTN_ITEM_OPEN, MF_BYCOMMAND | MF_GRAYED);
}

void CPatternSysBasePageWnd::GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef* ref)
{
    FillSummary(summary, ref);
}

int CPatternSysBasePageWnd::ReadPatternContent(const _tagPatNodeKey& key, _tagPatternContent& content)
{
    return ReadLibraryPattern(m_pDataMgr, key, m_strPreset, content) == PATTERN_READ_OK;
}

// ---------------------------------------------------------------------------
// Request and replies

void CPatternSysBasePageWnd::RequestPresets()
{
    int type = GetTypeCode();
    CPatternDlg* dlg = GetMainDlg();
    if (dlg && !dlg->m_bOffline) {
        // Raised before the request goes out, so that an answer delivered during the call is not
        // dropped by OnCmdResult.
        m_bAwaitingReply = TRUE;
        dlg->RequestPatternSetup(type, 1, m_hWnd);
        return;
    }
    LoadCachedPresets();
}

int CPatternSysBasePageWnd::LoadCachedPresets()
{
    // The request is never sent; its service, command and type strings only locate the cache file.
    // Without a command manager the service string keeps its initial value.
    CPatCmdSvcRequest request;
    CPatternDlg* dlg = GetMainDlg();
    if (dlg && dlg->m_pCmdSvcMgr) {
        dlg->m_pCmdSvcMgr->SetRequestCommand(request, GetTypeCode(), kPresetCommand);
    } else {
        request.m_strCommand = kPresetCommand;
        request.m_strType = CPatCmdSvcMgr::GetTypeCode(GetTypeCode());
    }
    CString text;
    if (!ReadPresetCache(text, request.m_strService, request.m_strCommand, request.m_strType))
        return 0;
    int loaded = 0;
    LoadPresetXml(text, loaded);
    // Hands back the flag and not the result of LoadPresetXml, which on success is that of
    // RefreshGroups and says nothing certain about the load.
    return loaded;
}

int CPatternSysBasePageWnd::ReadPresetCache(CString& text, CString service, CString command, CString type)
{
    CString path = CPatUtil::GetCmdSvcCachePath(GetMainDlg(), service, command, type);
    if (path.IsEmpty())
        return 0;
    return CCmdSvcCache::ReadCacheText(path, text);
}

int CPatternSysBasePageWnd::ReadPresetCacheFile(LPCSTR path, BYTE* header, CCmdSvcCacheMap& map)
{
    return CCmdSvcCache::ReadCacheFile(path, header, map);
}

int CPatternSysBasePageWnd::LoadPresetXml(LPCSTR text, int& loaded)
{
    // Cleared first, so that each early return below reports an unchanged library.
    loaded = 0;
    if (!m_pDataMgr)
        return 0;
    CString converted = CPatUtil::ConvertCodePage(text ? text : "", CP_UTF8, CP_ACP);
    // A text the library does not accept must not replace the text of the
    // library shown: summaries, thumbnails and exports read from it.
    if (!m_pDataMgr->ValidateXml(converted))
        return 0;
    // Both holders of the text are set before the nodes are built, so that RefreshGroups meets
    // text and nodes of the same library.
    m_strPreset = converted;
    SetSysPresetXml(converted);
    if (!m_pDataMgr->LoadFromXml(converted))
        return 0;
    loaded = 1;
    return RefreshGroups(m_pDataMgr, TRUE);
}

void CPatternSysBasePageWnd::OnPresetReply(CPatCmdSvcMgr* client, LPCSTR text)
{
    // Without a current request the text is not loaded, but the dialog is still told that the
    // presets came.
    if (client && client->GetCurrentRequest()) {
        int loaded = 0;
        LoadPresetXml(text, loaded);
        if (!loaded)
            return;
    }
    if (CPatternDlg* dlg = GetMainDlg())
        dlg->OnPresetReceived();
}

void CPatternSysBasePageWnd::ClearPresets()
{
    m_strPreset.Empty();
    SetSysPresetXml("");
    if (CPatternDlg* dlg = GetMainDlg())
        dlg->OnPresetReceived();
}

LRESULT CPatternSysBasePageWnd::OnCmdResult(WPARAM wParam, LPARAM)
{
    CBusyScope busy(this);
    if (!m_bAwaitingReply)
        return 1;
    // Lowered before the text is handled, so one request accepts one answer and a second message
    // ends at the check above.
    m_bAwaitingReply = FALSE;
    CPatternDlg* dlg = GetMainDlg();
    if (dlg && dlg->m_pCmdSvcMgr)
        OnPresetReply(dlg->m_pCmdSvcMgr, (LPCSTR)wParam);
    return 1;
}

LRESULT CPatternSysBasePageWnd::OnCmdError(WPARAM wParam, LPARAM)
{
    // The error's message box runs a modal loop.
    CBusyScope busy(this);
    if (!m_bAwaitingReply)
        return 1;
    // Must be lowered before the message box: its modal loop can deliver another error or an
    // offline notice, which would otherwise still find the page waiting.
    m_bAwaitingReply = FALSE;
    int handled = 1;
    const _tagPatCmdError* error = (const _tagPatCmdError*)wParam;
    CPatternDlg* dlg = GetMainDlg();
    if (error && dlg) {
        CString text = error->szText;
        VXCmdSvr::ICmdTask* task = nullptr;
        // The box appears only when the failed task is still known. An error text "Timeout" of the
        // command "PatPreset" is shown as "Timeout(PatPreset)".
        if (dlg->m_pCmdSvcMgr && dlg->m_pCmdSvcMgr->LookupTask(error->dwTaskId, task) && task) {
            text += "(";
            text += task->GetCommand();
            text += ")";
            CHttpErrCodeHandler::ShowError(dlg->GetSafeHwnd(), error->nCode, text);
        }
        OnPresetNotModified(handled, error->nCode);
    }
    // handled stays 1 unless the cache took the place of the reply. Code 304 with a readable cache
    // gives 0 and keeps the library; code 500, or a message without an error record, clears the
    // presets.
    if (handled)
        ClearPresets();
    return 1;
}

void CPatternSysBasePageWnd::OnPresetNotModified(int& handled, int code)
{
    // 304 is HTTP's "Not Modified": the service sent no body because the cached reply is still
    // current.
    if (code != 304)
        return;
    if (LoadCachedPresets()) {
        if (CPatternDlg* dlg = GetMainDlg())
            dlg->OnPresetReceived();
        handled = 0;
    }
}

LRESULT CPatternSysBasePageWnd::OnSysAppState(WPARAM wParam, LPARAM lParam)
{
    // The base handler runs first and its result is returned, whether or not the cache is loaded
    // below.
    LRESULT result = OnAppState(wParam, lParam);
    // Offline before the answer came: the host's cached library meanwhile,
    // as when the module starts offline. A late answer still replaces it.
    if (wParam != 0 && m_bAwaitingReply)
        LoadCachedPresets();
    return result;
}

void CPatternSysBasePageWnd::OnDestroy()
{
    if (CPatternDlg* dlg = GetMainDlg()) {
        // Both calls come before the base handler, while m_hWnd still names this window;
        // afterwards an answer would be addressed to a window that is gone.
        dlg->CancelRequest(kPresetCommand, GetTypeCode());
        dlg->RemoveCmdListener(m_hWnd);
    }
    CPatternGroupBasePageWnd::OnDestroy();
}
