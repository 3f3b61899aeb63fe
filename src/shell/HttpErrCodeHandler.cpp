/*
 * Builds the message from string resources and shows it for positive codes only.
 */
#include "HttpErrCodeHandler.h"

#include <tqCommon.h>

#include "resource.h"

CString CHttpErrCodeHandler::FormatError(int code, LPCSTR detail)
{
    CString format;
    format.LoadString(IDS_PTN_CMD_ERROR);
    CString extra;
    if (code == 304)
        extra.LoadString(IDS_PTN_CMD_ERROR_304);
    else if (code == 500)
        extra.LoadString(IDS_PTN_CMD_ERROR_500);
    // The added text becomes part of the format, so a percent sign in it is read as a placeholder
    // too.
    format += extra;
    CString message;
    message.Format(format, code, detail ? detail : "");
    return message;
}

int CHttpErrCodeHandler::ShowError(HWND owner, int code, LPCSTR detail)
{
    if (code <= 0)
        return 0;
    tqShowMessageStr(owner, FormatError(code, detail), 48);
    return 1;
}
