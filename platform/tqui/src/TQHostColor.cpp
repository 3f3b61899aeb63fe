/*
 * Asks the host for a colour through an optional bridge function, and writes the caller's variable
 * only when a real colour came back.
 */
#include <TQHostColor.h>

#include <HostBridge.h>

BOOL TQGetHostColor(int setId, int index, COLORREF* out)
{
    if (setId == 0 || !out)
        return FALSE;
    static const PFN_HostGetColor pfn = HostBridgeFind<PFN_HostGetColor>("HostGetColor");
    COLORREF color = CLR_INVALID;
    if (!pfn || !pfn(index, setId, &color) || color == CLR_INVALID)
        return FALSE;
    *out = color;
    return TRUE;
}
