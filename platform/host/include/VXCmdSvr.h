// The host command service (service 3) and its tasks.
#pragma once

#include <windows.h>

namespace VXCmdSvr {

class ICmdTask {
public:
    virtual DWORD GetTaskID() = 0;                                  // 0: unique among live tasks
    virtual LPCSTR GetCommand() = 0;                                // 1
    virtual LPCSTR GetType() = 0;                                   // 2
    virtual void SetKind(int kind) = 0;                             // 3
    virtual void SetService(LPCSTR service) = 0;                    // 4
    virtual void SetCommand(LPCSTR command) = 0;                    // 5
    virtual void SetType(LPCSTR type) = 0;                          // 6
    virtual void SetParam(const char* chars, int length) = 0;       // 7
    virtual int Send() = 0;                                         // 8
    virtual int Reserved9() { return 0; }                           // 9
    virtual void Cancel() = 0;                                      // 10
    virtual void Release() = 0;                                     // 11: the task is not used again
    // 12: the reply; the caller frees *buffer with delete[].
    virtual int GetResult(int resultArg, char** buffer, int* length, int flag) = 0;
};

class IVXCmdServiceEvent {
public:
    virtual void OnTaskResult(DWORD taskId, int resultArg, int arg2, int arg3) = 0;
    virtual void OnTaskError(DWORD taskId, int code, LPCSTR text) = 0;
};

} // namespace VXCmdSvr

class IVXCmdService {
public:
    virtual void Advise(VXCmdSvr::IVXCmdServiceEvent* sink) = 0;    // 0
    virtual void Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink) = 0;  // 1
    virtual VXCmdSvr::ICmdTask* CreateTask() = 0;                   // 2: null on failure
};
