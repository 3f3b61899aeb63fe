#include <TQToolTip.h>

IMPLEMENT_DYNAMIC(CTQToolTip, CToolTipCtrl)

BOOL CTQToolTip::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CToolTipCtrl::Create(pParentWnd, dwStyle);
}

BOOL CTQToolTip::AddWindowTool(CWnd* pWnd, LPCSTR lpszText)
{
    HWND hTool = pWnd->GetSafeHwnd();
    if (!m_hWnd || !hTool)
        return FALSE;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = ::GetParent(hTool) ? ::GetParent(hTool) : hTool;
    ti.uId = (UINT_PTR)hTool;
    ti.lpszText = (LPSTR)(lpszText ? lpszText : "");
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CTQToolTip::AddRectTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect, UINT_PTR nIDTool)
{
    HWND hTool = pWnd->GetSafeHwnd();
    if (!m_hWnd || !hTool || !lpRect || nIDTool == 0)
        return FALSE;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hTool;
    ti.uId = nIDTool;
    ti.rect = *lpRect;
    ti.lpszText = (LPSTR)(lpszText ? lpszText : "");
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}
