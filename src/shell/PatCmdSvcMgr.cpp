/*
 * Turns requests into host tasks and brings their replies back to the registered windows. Each
 * send ends in Submit, which drops a pending task the new one supersedes, keeps the new task in
 * m_tasks and sends it. The host's report passes through m_uiThread to DeliverResult or
 * DeliverError, which mark the id in m_finished, tell the listeners and post WM_PTN_TASK_DONE to
 * the owner. The task itself is released later, by id. Init must come before sending and
 * listening, since it clears tasks and records.
 */
#include "PatCmdSvcMgr.h"

#include <InputLimits.h>

#include "PatternDlg.h"
#include "PatternMessages.h"

#include <string.h>

#include <algorithm>

CPatCmdSvcMgr::CPatCmdSvcMgr()
{
    m_tasks.InitHashTable(17);
}

CPatCmdSvcMgr::~CPatCmdSvcMgr()
{
    ReleaseAllTasks();
    m_uiThread.Destroy();
}

BOOL CPatCmdSvcMgr::Init(CPatternDlg* pOwner)
{
    m_pOwner = pOwner;
    ReleaseAllTasks();
    m_uiThread.Create();
    return pOwner && pOwner->GetCmdService();
}

HWND CPatCmdSvcMgr::OwnerWnd() const
{
    return m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
}

CString CPatCmdSvcMgr::GetTypeCode(int kind)
{
    switch (kind) {
    case 2: return "K";
    case 3: return "S";
    default: return "L";
    }
}

void CPatCmdSvcMgr::SetRequestCommand(CPatCmdSvcRequest& request, int kind, LPCSTR command)
{
    request.m_strCommand = command ? command : "";
    request.m_strType = GetTypeCode(kind);
}

int CPatCmdSvcMgr::SendSetup(LPCSTR command, int kind)
{
    CPatCmdSvcRequest request;
    SetRequestCommand(request, kind, command);
    // The parameter is built from the type, so SetRequestCommand must have run first.
    request.m_strParam = CPatCmdSvcRequest::BuildSetupParam(request.m_strType);
    return SubmitRequest(&request);
}

int CPatCmdSvcMgr::SendPatConf(int kind)
{
    return SendSetup("PatConf", kind);
}

int CPatCmdSvcMgr::SendPatPreset(int kind)
{
    return SendSetup("PatPreset", kind);
}

int CPatCmdSvcMgr::SendPatSearch(CPatSearchRequest& request)
{
    request.m_strCommand = "PatSearch";
    request.BuildParam();
    return SubmitSearch(&request);
}

// Takes over the search's values only; the parameter text is built in SendPatProfit, so values
// changed in between still count.
int CPatCmdSvcMgr::SetProfitParams(const CPatSearchRequest& request)
{
    m_profitRequest.SetType(request.GetType());
    m_profitRequest.SetPatternID(request.GetPatternID());
    m_profitRequest.SetPatternData(request.GetPatternData());
    m_profitRequest.SetMarket(request.GetMarket());
    m_profitRequest.SetRTExch(request.GetRTExch());
    m_profitRequest.SetSubmarkets(request.GetSubmarkets());
    m_profitRequest.m_nFreq = request.m_nFreq;
    m_profitRequest.SetKMatchMethod(request.GetKMatchMethod());
    m_profitRequest.m_nIntraday = request.m_nIntraday;
    m_profitRequest.m_nMinBar = request.m_nMinBar;
    m_profitRequest.m_nMaxBar = request.m_nMaxBar;
    m_profitRequest.m_dRanking = request.m_dRanking;
    m_profitRequest.m_nMaxCount = request.m_nMaxCount;
    m_profitRequest.m_strCommand = "PatProfit";
    return 1;
}

int CPatCmdSvcMgr::SendPatProfit()
{
    m_profitRequest.m_strCommand = "PatProfit";
    // CancelPendingFor compares types, so the request must carry the type that Submit gives the
    // profit task, or an earlier one would stay pending.
    m_profitRequest.m_strType.Empty();
    m_profitRequest.BuildParam();
    return SubmitProfit(&m_profitRequest);
}

int CPatCmdSvcMgr::SubmitRequest(CPatCmdSvcRequest* pRequest)
{
    return Submit(pRequest, SUBMIT_SETUP);
}

int CPatCmdSvcMgr::SubmitSearch(CPatSearchRequest* pRequest)
{
    return Submit(pRequest, SUBMIT_SEARCH);
}

int CPatCmdSvcMgr::SubmitProfit(CPatProfitSearchRequest* pRequest)
{
    return Submit(pRequest, SUBMIT_PROFIT);
}

int CPatCmdSvcMgr::Submit(CPatCmdSvcRequest* pRequest, SubmitSteps steps)
{
    if (!pRequest)
        return 0;
    // Recorded before anything can fail, so GetCurrentRequest is non-null even after a submit that
    // returned 0 for want of a service.
    m_currentRequest.m_strService = pRequest->m_strService;
    m_currentRequest.m_strCommand = pRequest->m_strCommand;
    m_currentRequest.m_strType = pRequest->m_strType;
    m_currentRequest.m_nKind = pRequest->m_nKind;
    m_currentRequest.m_strParam = pRequest->m_strParam;
    m_bHasCurrentRequest = TRUE;

    IVXCmdService* pService = m_pOwner ? m_pOwner->GetCmdService() : nullptr;
    if (!pService)
        return 0;
    CancelPendingFor(*pRequest);
    VXCmdSvr::ICmdTask* pTask = pService->CreateTask();
    if (!pTask)
        return 0;
    DWORD id = pTask->GetTaskID();
    // Should the host use an id again, marks left from the earlier task would make this one look
    // finished or cancelled.
    m_finished.erase(id);
    m_cancelled.erase(id);
    // In the map before Send, because DeliverResult and DeliverError drop a report whose id they
    // do not find.
    m_tasks.SetAt(id, pTask);

    pTask->SetService(pRequest->m_strService);
    if (steps == SUBMIT_PROFIT) {
        pTask->SetCommand("PatProfit");
        pTask->SetType("");
    } else {
        pTask->SetCommand(pRequest->m_strCommand);
        if (steps == SUBMIT_SETUP) {
            pTask->SetType(pRequest->m_strType);
            pTask->SetKind(pRequest->m_nKind);
        }
    }
    CString param = pRequest->m_strParam;
    pTask->SetParam(param, param.GetLength());
    int sent = pTask->Send();
    if (!sent)
        RemoveTask(id); // nothing will ever report on it
    return sent;
}

BOOL CPatCmdSvcMgr::FindFirstTask(const std::function<bool(const CString&, const CString&)>& match, DWORD& taskId,
                                  VXCmdSvr::ICmdTask*& task) const
{
    POSITION pos = m_tasks.GetStartPosition();
    while (pos) {
        m_tasks.GetNextAssoc(pos, taskId, task);
        if (task && match(CString(task->GetCommand()), CString(task->GetType())))
            return TRUE;
    }
    taskId = 0;
    task = nullptr;
    return FALSE;
}

int CPatCmdSvcMgr::CancelPendingFor(const CPatCmdSvcRequest& request)
{
    DWORD id = 0;
    VXCmdSvr::ICmdTask* pTask = nullptr;
    // A pending search gives way to any new request, while other tasks yield only to their own
    // command and type: PatConf of type K replaces an earlier PatConf K, not one of type S. At
    // most one task goes per call, and a late report on it finds no entry.
    auto match = [&](const CString& command, const CString& type) {
        return command.CompareNoCase("PatSearch") == 0 ||
               (command.CompareNoCase(request.m_strCommand) == 0 && type.CompareNoCase(request.m_strType) == 0);
    };
    if (FindFirstTask(match, id, pTask))
        RemoveTask(id);
    return 0;
}

void CPatCmdSvcMgr::CancelTask(LPCSTR command, LPCSTR type)
{
    DWORD id = 0;
    VXCmdSvr::ICmdTask* pTask = nullptr;
    auto match = [&](const CString& c, const CString& t) {
        return c.CompareNoCase(command ? command : "") == 0 && t.CompareNoCase(type ? type : "") == 0;
    };
    if (FindFirstTask(match, id, pTask)) {
        // Marked before Cancel, so that a report made from within the call is already seen as
        // cancelled. The task stays in the map, as its report is still to come.
        m_cancelled.insert(id);
        pTask->Cancel();
    }
}

void CPatCmdSvcMgr::RemoveTask(DWORD taskId)
{
    VXCmdSvr::ICmdTask* pTask = nullptr;
    if (!m_tasks.Lookup(taskId, pTask))
        return;
    // The entries go before Release, so the id can no longer lead to a released task and a second
    // call does nothing.
    m_tasks.RemoveKey(taskId);
    m_finished.erase(taskId);
    m_cancelled.erase(taskId);
    if (pTask)
        pTask->Release();
}

void CPatCmdSvcMgr::RemoveFinishedTask(DWORD taskId)
{
    // The done message is posted and may arrive after the id was used again; Submit has then
    // cleared the mark and the new task survives.
    if (m_finished.count(taskId))
        RemoveTask(taskId);
}

BOOL CPatCmdSvcMgr::LookupTask(DWORD taskId, VXCmdSvr::ICmdTask*& task) const
{
    task = nullptr;
    return m_tasks.Lookup(taskId, task);
}

void CPatCmdSvcMgr::ReleaseAllTasks()
{
    POSITION pos = m_tasks.GetStartPosition();
    while (pos) {
        DWORD id = 0;
        VXCmdSvr::ICmdTask* pTask = nullptr;
        m_tasks.GetNextAssoc(pos, id, pTask);
        if (pTask)
            pTask->Release();
    }
    m_tasks.RemoveAll();
    m_finished.clear();
    m_cancelled.clear();
    m_records.clear();
    m_hNamedWnd = nullptr;
}

BOOL CPatCmdSvcMgr::AddListener(HWND hWnd, BOOL bAllowDup)
{
    m_hNamedWnd = nullptr;
    int index = -1;
    if (!hWnd || (!bAllowDup && FindListener(hWnd, index)))
        return FALSE;
    m_hNamedWnd = hWnd;
    return TRUE;
}

int CPatCmdSvcMgr::AddListenerCommand(LPCSTR command)
{
    HWND hWnd = m_hNamedWnd;
    m_hNamedWnd = nullptr;
    if (!hWnd)
        return -1;
    ForgetGoneWindows();
    m_records.push_back({hWnd, command ? command : ""});
    // The index holds only until a record is erased, since later records then move down.
    return (int)m_records.size() - 1;
}

BOOL CPatCmdSvcMgr::FindListener(HWND hWnd, int& index) const
{
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].hWnd == hWnd) {
            index = (int)i;
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

BOOL CPatCmdSvcMgr::RemoveCmdListener(HWND hWnd)
{
    if (m_hNamedWnd == hWnd)
        m_hNamedWnd = nullptr;
    int index = -1;
    if (!FindListener(hWnd, index))
        return FALSE;
    m_records.erase(m_records.begin() + index);
    return TRUE;
}

CString CPatCmdSvcMgr::GetListenerCommand(int index) const
{
    return index >= 0 && index < (int)m_records.size() ? m_records[index].command : CString();
}

HWND CPatCmdSvcMgr::GetListenerWnd(int index) const
{
    return index >= 0 && index < (int)m_records.size() ? m_records[index].hWnd : nullptr;
}

void CPatCmdSvcMgr::ForgetGoneWindows()
{
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const ListenerRecord& r) { return !r.hWnd || !::IsWindow(r.hWnd); }),
                    m_records.end());
}

void CPatCmdSvcMgr::SendToListeners(const CString& command, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ForgetGoneWindows();
    // A window may register or leave while it handles the message; each
    // window is told once.
    std::vector<ListenerRecord> records = m_records;
    std::vector<HWND> told;
    for (const ListenerRecord& r : records) {
        if (r.command.CompareNoCase(command) != 0 || std::find(told.begin(), told.end(), r.hWnd) != told.end())
            continue;
        told.push_back(r.hWnd);
        // Checked again, as an earlier receiver may have destroyed this window.
        if (::IsWindow(r.hWnd))
            ::SendMessageA(r.hWnd, msg, wParam, lParam);
    }
}

void CPatCmdSvcMgr::PostTaskDone(DWORD taskId)
{
    HWND hOwner = OwnerWnd();
    if (hOwner && ::IsWindow(hOwner))
        ::PostMessageA(hOwner, WM_PTN_TASK_DONE, taskId, 0);
}

void CPatCmdSvcMgr::OnTaskResult(DWORD taskId, int resultArg, int, int)
{
    // The lambda holds its arguments by reference, which works because Run returns only when the
    // work is done.
    m_uiThread.Run([&] { DeliverResult(taskId, resultArg); });
}

void CPatCmdSvcMgr::OnTaskError(DWORD taskId, int code, LPCSTR text)
{
    m_uiThread.Run([&] { DeliverError(taskId, code, text); });
}

BOOL CPatCmdSvcMgr::EndIfCancelled(DWORD taskId)
{
    if (!m_cancelled.count(taskId))
        return FALSE;
    // Marked although no window is told, so that RemoveFinishedTask will release it.
    m_finished.insert(taskId);
    PostTaskDone(taskId);
    return TRUE;
}

void CPatCmdSvcMgr::DeliverResult(DWORD taskId, int resultArg)
{
    VXCmdSvr::ICmdTask* pTask = nullptr;
    if (!LookupTask(taskId, pTask) || !pTask || EndIfCancelled(taskId))
        return;
    char* buffer = nullptr;
    int length = 0;
    pTask->GetResult(resultArg, &buffer, &length, 1);
    CString command = m_bHasCurrentRequest ? CString(pTask->GetCommand()) : CString();
    // The reply as a terminated text of the length the host gave; one above
    // the limit goes on empty, which every reader refuses.
    CString reply;
    // strnlen stops at a zero byte inside the length: 10 bytes with a zero at index 4 give 4
    // characters.
    if (buffer && length > 0 && length <= input_limits::kReplyBytes)
        reply = CString(buffer, (int)strnlen(buffer, (size_t)length));
    // Stored before the windows hear of it, so a handler can already read the new profit model.
    if (command.CompareNoCase("PatProfit") == 0)
        m_profitData.SetReply(reply);
    // Marked before the send: a handler may submit again, and CancelPendingFor could then release
    // this very task and clear its mark. Marking later would leave a stale id, and pTask must not
    // be used past this point.
    m_finished.insert(taskId);
    // A zero first argument tells that the host gave no buffer, whereas an empty or oversized
    // reply arrives as a pointer to empty text. Both pointers hold only during the send.
    SendToListeners(command, WM_PTN_CMD_RESULT, buffer ? (WPARAM)(LPCSTR)reply : 0, (LPARAM)(LPCSTR)command);
    delete[] buffer;
    PostTaskDone(taskId);
}

void CPatCmdSvcMgr::DeliverError(DWORD taskId, int code, LPCSTR text)
{
    _tagPatCmdError error = {};
    error.dwTaskId = taskId;
    error.nCode = code;
    if (text)
        lstrcpynA(error.szText, text, sizeof(error.szText));
    VXCmdSvr::ICmdTask* pTask = nullptr;
    if (!LookupTask(taskId, pTask) || !pTask || EndIfCancelled(taskId))
        return;
    // Copied before the send, since a handler may cause the task to be released; error can live on
    // the stack because the send is synchronous.
    CString command = pTask->GetCommand();
    m_finished.insert(taskId);
    SendToListeners(command, WM_PTN_CMD_ERROR, (WPARAM)&error, 0);
    PostTaskDone(taskId);
}
