/*
 * Buffers drawing in a bitmap and copies it to the target on destruction, so the target must
 * outlive this object.
 */
#include "TAMemDC.h"

CTAMemDC::CTAMemDC(CDC* pTarget, const CRect& rect, COLORREF clear) : m_pTarget(pTarget), m_rect(rect)
{
    HDC target = pTarget ? pTarget->GetSafeHdc() : nullptr;
    if (!target || rect.IsRectEmpty())
        return;
    HDC mem = ::CreateCompatibleDC(target);
    HBITMAP bitmap = mem ? ::CreateCompatibleBitmap(target, rect.Width(), rect.Height()) : nullptr;
    // On failure no context is attached, and nothing is copied later.
    if (!bitmap) {
        if (mem)
            ::DeleteDC(mem);
        return;
    }
    Attach(mem);
    m_bitmap.Attach(bitmap);
    // Kept for the destructor, which must deselect the bitmap before it can be deleted.
    m_hOldBitmap = ::SelectObject(mem, bitmap);
    // Drawing uses the target's coordinates.
    ::SetWindowOrgEx(mem, rect.left, rect.top, nullptr);
    FillSolidRect(&m_rect, clear);
}

CTAMemDC::~CTAMemDC()
{
    if (!IsValid())
        return;
    HDC mem = GetSafeHdc();
    ::BitBlt(m_pTarget->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), mem, m_rect.left,
             m_rect.top, SRCCOPY);
    ::SelectObject(mem, m_hOldBitmap);
    // Detached first so that the CDC base does not delete the handle again.
    HDC h = Detach();
    ::DeleteDC(h);
}
