// The host's tool tip: a common tool-tip control whose tools are whole windows
// or rectangles of a window, with their texts.
#pragma once

#include <afxcmn.h>

class CTQToolTip : public CToolTipCtrl {
    DECLARE_DYNAMIC(CTQToolTip)
public:
    CTQToolTip() = default;
    ~CTQToolTip() override = default;

    // A pop-up owned by pParentWnd that shows even when that window is inactive.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = TTS_ALWAYSTIP | TTS_NOPREFIX);
    // The whole window is the tool; the tip follows the window's mouse by itself.
    BOOL AddWindowTool(CWnd* pWnd, LPCSTR lpszText);
    // A rectangle of pWnd's client area, named by id; the tip follows pWnd's
    // mouse by itself.
    BOOL AddRectTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect, UINT_PTR nIDTool);
};
