// The off-screen buffer a window paints through: a memory context holding a
// bitmap of the painted size, both kept between paints and made again only
// when the size changes, so that a repaint allocates and selects nothing.
// Drawing keeps the target's coordinates; the whole picture reaches the
// target at once.
#pragma once

#include <afxwin.h>

class CTABackBuffer {
public:
    // One paint of rect (the target's logical coordinates): the context to
    // draw into, filled with fill unless it is CLR_INVALID, in its default
    // state; the destructor copies the picture to the target. When no buffer
    // can be made the paint draws into the target itself.
    class CPaint {
    public:
        CPaint(CTABackBuffer& buffer, CDC* pTarget, const CRect& rect, COLORREF fill);
        ~CPaint();
        CDC* GetDC() const { return m_pDC; }

    private:
        CPaint(const CPaint&) = delete;
        CPaint& operator=(const CPaint&) = delete;

        CDC* m_pTarget;       // borrowed
        CDC* m_pDC;           // the buffer's context, else the target
        CRect m_rect;
        int m_nSaved = 0;     // the buffer context's state before the paint
    };

    CTABackBuffer() = default;
    ~CTABackBuffer() { Release(); }

    // Frees the context and the bitmap; the next paint makes new ones.
    void Release();

private:
    CTABackBuffer(const CTABackBuffer&) = delete;
    CTABackBuffer& operator=(const CTABackBuffer&) = delete;

    // The context over a bitmap of the size; null when it cannot be made.
    CDC* Prepare(const CSize& size);

    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CSize m_size = CSize(0, 0);
};
