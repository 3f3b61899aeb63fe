// The module's one client of the host command service: sends the pattern
// service's requests as host tasks, keeps the pending tasks, and routes each
// reply or error to the windows registered for its command.
//
// Listeners are records of a window and a command, one per registration and
// in registration order, so that nothing can leave a window without its
// command. A window hears each reply of a command once, however often it
// registered, and until its last registration for it is taken away; the
// records of a window that went are forgotten. A cancelled task's reply or
// error reaches no window. The host may report on a thread of its own: the
// sink hands the work to the UI thread, where the task map and the records
// live, and waits there while the windows are sent the reply.
#pragma once

#include <afxwin.h>

#include <VXCmdSvr.h>

#include "PatCmdSvcRequest.h"
#include "PatProfitData.h"
#include "PatVXMgr.h"
#include "UIThreadCall.h"

#include <functional>
#include <set>
#include <vector>

class CPatternDlg;

// The record sent with WM_PTN_CMD_ERROR.
struct _tagPatCmdError {
    DWORD dwTaskId;
    int nCode;
    char szText[260]; // the host's text, at most 259 characters
};

class CPatCmdSvcMgr : public CPatVXMgr {
public:
    CPatCmdSvcMgr();
    ~CPatCmdSvcMgr() override;

    // Keeps the owner (command service, WM_PTN_TASK_DONE) and releases every
    // pending task; 1 when the owner has a command service. On the UI thread.
    BOOL Init(CPatternDlg* pOwner);

    // "K" for 2, "S" for 3, "L" for every other kind.
    static CString GetTypeCode(int kind);
    // Names a request without sending it.
    void SetRequestCommand(CPatCmdSvcRequest& request, int kind, LPCSTR command);

    // Each answers what the host task's Send answered (nonzero: sent), 0 when
    // nothing was sent.
    int SendPatConf(int kind);
    int SendPatPreset(int kind);
    int SendPatSearch(CPatSearchRequest& request);
    // Copies the search's parameters into the profit request; 1.
    int SetProfitParams(const CPatSearchRequest& request);
    int SendPatProfit();

    // Cancels the first pending task of that command and type (without regard
    // to case); it stays pending until the host reports on it, and what the
    // host then reports goes to no window.
    void CancelTask(LPCSTR command, LPCSTR type);
    // Releases the pending task with that id; nothing when absent.
    void RemoveTask(DWORD taskId);
    // Releases a task whose reply or error was delivered (WM_PTN_TASK_DONE);
    // a task that merely reuses the id of a finished one stays.
    void RemoveFinishedTask(DWORD taskId);
    BOOL LookupTask(DWORD taskId, VXCmdSvr::ICmdTask*& task) const;
    int GetTaskCount() const { return (int)m_tasks.GetCount(); }
    // Releases every pending task and forgets every listener.
    void ReleaseAllTasks();
    void ClearTasks() { ReleaseAllTasks(); }
    // Non-null once a request was submitted.
    CPatCmdSvcRequest* GetCurrentRequest() { return m_bHasCurrentRequest ? &m_currentRequest : nullptr; }

    // Listeners: AddListener(window, allowDup) names the window, then
    // AddListenerCommand(command) completes its registration. A refused
    // window is not named.
    BOOL AddListener(HWND hWnd, BOOL bAllowDup) override;
    // The new record's index; -1 without a window named before.
    int AddListenerCommand(LPCSTR command);
    // Removes the window's first (oldest) record.
    BOOL RemoveCmdListener(HWND hWnd);
    BOOL FindListener(HWND hWnd, int& index) const override;
    BOOL RemoveListener(HWND hWnd) override { return RemoveCmdListener(hWnd); }
    int GetListenerCount() const override { return (int)m_records.size(); }
    CString GetListenerCommand(int index) const;
    HWND GetListenerWnd(int index) const;

    // Host sink side, on any thread.
    void OnTaskResult(DWORD taskId, int resultArg, int arg2, int arg3);
    void OnTaskError(DWORD taskId, int code, LPCSTR text);

    // The one "PatProfit" request and the model of its latest reply.
    CPatProfitSearchRequest m_profitRequest;
    CPatProfitData m_profitData;

protected:
    int SubmitRequest(CPatCmdSvcRequest* pRequest);
    int SubmitSearch(CPatSearchRequest* pRequest);
    int SubmitProfit(CPatProfitSearchRequest* pRequest);
    // Drops the first pending search, or pending task of the request's command
    // and type; 0.
    int CancelPendingFor(const CPatCmdSvcRequest& request);

private:
    enum SubmitSteps { SUBMIT_SETUP, SUBMIT_SEARCH, SUBMIT_PROFIT };
    int SendSetup(LPCSTR command, int kind);
    // The first pending task, in the map's order, whose command and type match.
    BOOL FindFirstTask(const std::function<bool(const CString&, const CString&)>& match, DWORD& taskId,
                       VXCmdSvr::ICmdTask*& task) const;
    int Submit(CPatCmdSvcRequest* pRequest, SubmitSteps steps);
    void DeliverResult(DWORD taskId, int resultArg);
    void DeliverError(DWORD taskId, int code, LPCSTR text);
    // A cancelled task that the host reported on: finished, told to nobody.
    BOOL EndIfCancelled(DWORD taskId);
    // Sends msg to every live window registered for command.
    void SendToListeners(const CString& command, UINT msg, WPARAM wParam, LPARAM lParam);
    void PostTaskDone(DWORD taskId);
    HWND OwnerWnd() const;

    struct ListenerRecord {
        HWND hWnd;
        CString command;
    };
    void ForgetGoneWindows();
    std::vector<ListenerRecord> m_records;
    HWND m_hNamedWnd = nullptr; // named by AddListener, waiting for its command

    CMap<DWORD, DWORD, VXCmdSvr::ICmdTask*, VXCmdSvr::ICmdTask*> m_tasks; // owned until released
    std::set<DWORD> m_finished; // pending tasks whose reply or error was delivered
    std::set<DWORD> m_cancelled; // pending tasks cancelled by CancelTask
    CPatCmdSvcRequest m_currentRequest; // addressing of the last submitted request
    BOOL m_bHasCurrentRequest = FALSE;
    CPatternDlg* m_pOwner = nullptr; // borrowed: the main window owns this client
    CUIThreadCall m_uiThread;
};
