// A memory DC over a 32-bit bitmap, for reading back what was drawn.
#pragma once

#include <afxwin.h>

class MemoryCanvas {
public:
    MemoryCanvas(int cx, int cy, COLORREF background = RGB(255, 255, 255))
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down, with its first row at the top.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_dc.CreateCompatibleDC(nullptr);
        m_old = m_dc.SelectObject(&m_bitmap)->GetSafeHandle();
        m_dc.FillSolidRect(0, 0, cx, cy, background);
    }
    // Puts the old bitmap back first: members are destroyed in reverse order, so m_bitmap goes
    // before m_dc, and GDI does not delete a selected bitmap.
    ~MemoryCanvas() { m_dc.SelectObject(m_old); }

    CDC m_dc;
    CBitmap m_bitmap;

private:
    HGDIOBJ m_old;
};
