/*
 * Routes check, add and release to one host function as operations 0, 1 and 2. Without that
 * function a check answers 1, and adding or releasing does nothing.
 */
#include <SingleDBChecker.h>

#include <afxwin.h>
#include <HostBridge.h>

namespace {

int Guard(HWND parent, int op, int absent)
{
    if (PFN_HostModalGuard guard = HostBridgeFind<PFN_HostModalGuard>("HostModalGuard"))
        return guard(parent, op);
    return absent;
}

} // namespace

int CSingleDBChecker::Check(HWND parent, bool flag)
{
    return Guard(parent, 0, 1) ? 1 : 0;
}

int CSingleDBChecker::Check(CWnd* parent, bool flag)
{
    return Check(parent->GetSafeHwnd(), flag);
}

void CSingleDBChecker::AddRef()
{
    Guard(nullptr, 1, 0);
}

void CSingleDBChecker::Release()
{
    Guard(nullptr, 2, 0);
}
