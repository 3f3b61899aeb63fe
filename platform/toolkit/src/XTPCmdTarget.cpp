/*
 * Drops one reference and runs OnFinalRelease when none is left.
 */
#include "XTPCmdTarget.h"

IMPLEMENT_DYNAMIC(CXTPCmdTarget, CCmdTarget)

DWORD CXTPCmdTarget::InternalRelease()
{
    long n = --m_dwRef;
    if (n <= 0) {
        OnFinalRelease();
        return 0;
    }
    return (DWORD)n;
}
