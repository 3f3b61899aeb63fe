// The host UI library's tool tip: the tool-tip common control with the two
// ways its callers add tools.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CTQToolTip : public CToolTipCtrl {
    DECLARE_DYNAMIC(CTQToolTip)
public:
    // A tool tip owned by parent, shown whether or not parent is active.
    BOOL Create(CWnd* pParent, DWORD dwStyle = TTS_ALWAYSTIP);
    // The whole window as one tool (LPSTR_TEXTCALLBACK asks it for the text).
    BOOL AddWindowTool(CWnd* pWnd, LPCSTR text = LPSTR_TEXTCALLBACK);
    // A rectangle of the window's client area as tool id.
    BOOL AddRectTool(CWnd* pWnd, LPCSTR text, LPCRECT rect, UINT_PTR id);
};
