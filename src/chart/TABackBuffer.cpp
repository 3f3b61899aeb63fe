/*
 * Lends a memory bitmap to one paint at a time and copies the finished picture to the target. The
 * constructor of CPaint asks Prepare for the context and shifts its origin; the destructor copies
 * and undoes the shift. Both work on the buffer's single context, so paints through one buffer
 * must not overlap.
 */
#include "TABackBuffer.h"

CTABackBuffer::CPaint::CPaint(CTABackBuffer& buffer, CDC* pTarget, const CRect& rect, COLORREF fill)
    : m_pTarget(pTarget), m_pDC(pTarget), m_rect(rect)
{
    m_rect.NormalizeRect();
    if (!pTarget || !pTarget->GetSafeHdc())
        return;
    CDC* pBuffer = buffer.Prepare(m_rect.Size());
    if (!pBuffer)
        return;
    m_pDC = pBuffer;
    m_nSaved = m_pDC->SaveDC();
    // The rect's corner maps to the bitmap's first pixel: with left 100 and top 20, logical (100,
    // 20) lands on (0, 0).
    m_pDC->SetWindowOrg(m_rect.left, m_rect.top);
    if (fill != CLR_INVALID)
        m_pDC->FillSolidRect(m_rect, fill);
}

CTABackBuffer::CPaint::~CPaint()
{
    if (!m_pDC || m_pDC == m_pTarget)
        return;
    // The copy must precede RestoreDC, because its source coordinates rely on the shifted origin.
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_pDC, m_rect.left, m_rect.top,
                      SRCCOPY);
    if (m_nSaved)
        m_pDC->RestoreDC(m_nSaved);
}

void CTABackBuffer::Release()
{
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    if (m_hOldBitmap && m_dc.GetSafeHdc())
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    m_hOldBitmap = nullptr;
    m_dc.DeleteDC();
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
}

CDC* CTABackBuffer::Prepare(const CSize& size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    if (m_dc.GetSafeHdc() && m_size == size)
        return &m_dc;
    Release();
    // In the screen's colours whatever the first target: a later paint may
    // go elsewhere.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = screen ? ::CreateCompatibleBitmap(screen, size.cx, size.cy) : nullptr;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (!bitmap || !m_bitmap.Attach(bitmap) || !m_dc.CreateCompatibleDC(nullptr)) {
        // A bitmap that was never attached is unknown to Release and has to be deleted by hand.
        if (bitmap && !m_bitmap.GetSafeHandle())
            ::DeleteObject(bitmap);
        Release();
        return nullptr;
    }
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
    m_size = size;
    return &m_dc;
}
