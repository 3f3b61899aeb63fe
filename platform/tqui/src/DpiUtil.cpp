/*
 * Reads the DPI of a window's monitor and switches off the dialog manager's own DPI scaling for a
 * dialog or its controls. The system functions for this are looked up at run time, so the program
 * still starts on a Windows that lacks them. A window property records what was switched off, and
 * IsDialogDpiOff reads it back.
 */
#include <DpiUtil.h>

namespace {

const char kDpiOffProp[] = "TQDpiOff";

template <class PFN>
PFN FindExport(LPCSTR module, LPCSTR name)
{
    HMODULE h = ::GetModuleHandleA(module);
    if (!h)
        h = ::LoadLibraryA(module);
    return h ? reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(h, name))) : nullptr;
}

} // namespace

BOOL CheckDpiForMonitor(HWND hWnd, UINT* pDpiX, UINT* pDpiY)
{
    UINT x = 96, y = 96;
    BOOL read = FALSE;
    typedef HRESULT(WINAPI * PFN_GetDpiForMonitor)(HMONITOR, int, UINT*, UINT*);
    auto getDpi = FindExport<PFN_GetDpiForMonitor>("shcore.dll", "GetDpiForMonitor");
    HMONITOR hMon = ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
    if (getDpi && hMon && SUCCEEDED(getDpi(hMon, 0 /* effective DPI */, &x, &y)) && x && y) {
        read = TRUE;
    } else {
        // Without a per-monitor answer the DPI of the screen DC stands in, which is one value for
        // all monitors.
        HDC hdc = ::GetDC(nullptr);
        x = (UINT)::GetDeviceCaps(hdc, LOGPIXELSX);
        y = (UINT)::GetDeviceCaps(hdc, LOGPIXELSY);
        ::ReleaseDC(nullptr, hdc);
        read = hdc != nullptr;
    }
    if (pDpiX)
        *pDpiX = x;
    if (pDpiY)
        *pDpiY = y;
    return read;
}

void DialogSizeChange(HWND hWnd)
{
    if (!::IsWindow(hWnd))
        return;
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void SetDialogDpiOff(HWND hWnd, BOOL bDialog, BOOL bControls)
{
    if (!::IsWindow(hWnd))
        return;
    ::SetPropA(hWnd, kDpiOffProp, (HANDLE)(INT_PTR)((bDialog ? 1 : 0) | (bControls ? 2 : 0)));
    typedef BOOL(WINAPI * PFN_SetDialogDpiChangeBehavior)(HWND, int, int);
    typedef BOOL(WINAPI * PFN_SetDialogControlDpiChangeBehavior)(HWND, int, int);
    if (bDialog) {
        if (auto set = FindExport<PFN_SetDialogDpiChangeBehavior>("user32.dll", "SetDialogDpiChangeBehavior"))
            set(hWnd, 3, 3); // no font and no size changes
    }
    if (bControls) {
        auto set = FindExport<PFN_SetDialogControlDpiChangeBehavior>("user32.dll", "SetDialogControlDpiChangeBehavior");
        // The setting belongs to a single control, so it is applied to each direct child; controls
        // created later are not covered. Without the export the loop does not start.
        for (HWND c = set ? ::GetWindow(hWnd, GW_CHILD) : nullptr; c; c = ::GetWindow(c, GW_HWNDNEXT))
            set(c, 3, 3);
    }
}

BOOL IsDialogDpiOff(HWND hWnd)
{
    // Switching off neither part stores 0, which reads the same as having no property, so the
    // answer is then FALSE.
    return ::IsWindow(hWnd) && ::GetPropA(hWnd, kDpiOffProp) != nullptr;
}
