/*
 * Tells which Chinese script the user's interface language implies, and hands message boxes and
 * window filtering to functions of the host, looked up by name at each call.
 */
#include <tqCommon.h>

#include <HostBridge.h>

namespace {

LANGID SystemLanguage()
{
    return ::GetUserDefaultUILanguage();
}

} // namespace

int IsTraditionChinese()
{
    LANGID lang = SystemLanguage();
    return PRIMARYLANGID(lang) == LANG_CHINESE &&
           (SUBLANGID(lang) == SUBLANG_CHINESE_TRADITIONAL || SUBLANGID(lang) == SUBLANG_CHINESE_HONGKONG ||
            SUBLANGID(lang) == SUBLANG_CHINESE_MACAU);
}

int IsSimplifiedChinese()
{
    LANGID lang = SystemLanguage();
    return PRIMARYLANGID(lang) == LANG_CHINESE &&
           (SUBLANGID(lang) == SUBLANG_CHINESE_SIMPLIFIED || SUBLANGID(lang) == SUBLANG_CHINESE_SINGAPORE);
}

int tqShowMessageStr(HWND owner, LPCSTR text, UINT flags)
{
    // The host's function comes first; without it the system's message box appears. A null text
    // becomes an empty one on both paths.
    if (PFN_HostShowMessage show = HostBridgeFind<PFN_HostShowMessage>("HostShowMessage"))
        return show(owner, text ? text : "", flags);
    return ::MessageBoxA(owner, text ? text : "", "", flags);
}

namespace {

void FilterWindows(const std::vector<HWND>& windows, int add)
{
    // An empty list never reaches the host; when the host offers no such function, the call does
    // nothing.
    if (windows.empty())
        return;
    if (PFN_HostFilterWindows filter = HostBridgeFind<PFN_HostFilterWindows>("HostFilterWindows"))
        filter(windows.data(), (int)windows.size(), add);
}

} // namespace

void tqSetFilterHwnd(const std::vector<HWND>& windows, int flag)
{
    FilterWindows(windows, 1);
}

void tqRemoveFilterHwnd(const std::vector<HWND>& windows)
{
    FilterWindows(windows, 0);
}
