// Host utility library: a device context's text colour, background mode or
// background colour, set for the guard's lifetime and restored after it. A
// null context makes a guard that does nothing.
#pragma once

#include <windows.h>

class CDC;

// One setting of a context, set by Set (which answers the previous value;
// Failed when it could not).
template <class T, T(WINAPI* Set)(HDC, T), T Failed>
class CDCSettingGuard {
public:
    CDCSettingGuard(HDC dc, T value) : m_dc(dc), m_old(dc ? Set(dc, value) : Failed) {}
    ~CDCSettingGuard()
    {
        if (m_dc && m_old != Failed)
            Set(m_dc, m_old);
    }
    CDCSettingGuard(const CDCSettingGuard&) = delete;
    CDCSettingGuard& operator=(const CDCSettingGuard&) = delete;

private:
    HDC m_dc;
    T m_old;
};

class CColorText : public CDCSettingGuard<COLORREF, &::SetTextColor, CLR_INVALID> {
public:
    CColorText(HDC dc, COLORREF color) : CDCSettingGuard(dc, color) {}
    CColorText(CDC* dc, COLORREF color);
};

class CBkMode : public CDCSettingGuard<int, &::SetBkMode, 0> {
public:
    // mode: TRANSPARENT (1) or OPAQUE (2).
    CBkMode(HDC dc, int mode) : CDCSettingGuard(dc, mode) {}
    CBkMode(CDC* dc, int mode);
};

class CColorBk : public CDCSettingGuard<COLORREF, &::SetBkColor, CLR_INVALID> {
public:
    CColorBk(HDC dc, COLORREF color) : CDCSettingGuard(dc, color) {}
    CColorBk(CDC* dc, COLORREF color);
};
