// Shows a failed pattern-service request to the user.
#pragma once

#include <afxwin.h>

class CHttpErrCodeHandler {
public:
    virtual ~CHttpErrCodeHandler() = default;

    // The message text for a code and the host's detail: string 35021 with
    // 35022 (304) or 35023 (500) appended, filled with the code and the detail.
    static CString FormatError(int code, LPCSTR detail);
    // Nothing for a code of 0 or below (0); else a message box owned by
    // owner with icon flag 48 (1).
    static int ShowError(HWND owner, int code, LPCSTR detail);
};
