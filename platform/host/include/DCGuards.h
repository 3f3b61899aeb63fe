// Host utility library: a device context's text colour, background mode or
// background colour, set for the guard's lifetime and restored after it.
#pragma once

#include <windows.h>

class CDC;

class CColorText {
public:
    CColorText(HDC dc, COLORREF color);
    CColorText(CDC* dc, COLORREF color);
    ~CColorText();
    CColorText(const CColorText&) = delete;
    CColorText& operator=(const CColorText&) = delete;

private:
    HDC m_dc;
    COLORREF m_old = CLR_INVALID;
};

class CBkMode {
public:
    // mode: TRANSPARENT (1) or OPAQUE (2).
    CBkMode(HDC dc, int mode);
    CBkMode(CDC* dc, int mode);
    ~CBkMode();
    CBkMode(const CBkMode&) = delete;
    CBkMode& operator=(const CBkMode&) = delete;

private:
    HDC m_dc;
    int m_old = 0;
};

class CColorBk {
public:
    CColorBk(HDC dc, COLORREF color);
    CColorBk(CDC* dc, COLORREF color);
    ~CColorBk();
    CColorBk(const CColorBk&) = delete;
    CColorBk& operator=(const CColorBk&) = delete;

private:
    HDC m_dc;
    COLORREF m_old = CLR_INVALID;
};
