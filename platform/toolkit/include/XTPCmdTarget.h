// Reference-counted kit objects: they start with one reference and delete
// themselves when the last one is released.
#pragma once

#include <afxwin.h>

class CXTPCmdTarget : public CCmdTarget {
    DECLARE_DYNAMIC(CXTPCmdTarget)
public:
    CXTPCmdTarget() = default;
    DWORD InternalAddRef() { return (DWORD)++m_dwRef; }
    // Deletes the object (OnFinalRelease) when the count reaches zero.
    DWORD InternalRelease();

protected:
    virtual void OnFinalRelease() { delete this; }
    long m_dwRef = 1;
};
