// Selects a GDI object into a DC for the guard's lifetime and puts the
// previous one back (kit-internal).
#pragma once

#include <windows.h>

class XTPSelectGuard {
public:
    // An object that is in the DC already stays, and nothing is put back:
    // selecting costs as much as a change.
    XTPSelectGuard(HDC hDC, HGDIOBJ hObject)
        : m_hDC(hDC),
          m_hOld(hDC && hObject && ::GetCurrentObject(hDC, (UINT)::GetObjectType(hObject)) != hObject
                     ? ::SelectObject(hDC, hObject)
                     : nullptr)
    {
    }
    ~XTPSelectGuard()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
    }
    XTPSelectGuard(const XTPSelectGuard&) = delete;
    XTPSelectGuard& operator=(const XTPSelectGuard&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
