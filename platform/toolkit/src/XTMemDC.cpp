/*
 * Gives drawing code an off-screen bitmap for one rectangle of a target DC and copies it back in
 * one blit on destruction, so the target DC must outlive this object.
 */
#include "XTMemDC.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrColor) : m_pDC(pDC), m_rc(rect)
{
    m_rc.NormalizeRect();
    if (!pDC || !pDC->GetSafeHdc() || !CreateCompatibleDC(pDC))
        return;
    if (m_rc.Width() > 0 && m_rc.Height() > 0 && m_bitmap.CreateCompatibleBitmap(pDC, m_rc.Width(), m_rc.Height())) {
        m_hOldBitmap = SelectObject((HGDIOBJ)m_bitmap.GetSafeHandle());
        m_bValid = TRUE;
    }
    // Drawing keeps the target's coordinates.
    SetWindowOrg(m_rc.left, m_rc.top);
    if (m_bValid && clrColor != (COLORREF)-1)
        FillSolidRect(m_rc, clrColor);
}

CXTMemDC::~CXTMemDC()
{
    if (!m_hDC)
        return;
    if (m_bValid)
        m_pDC->BitBlt(m_rc.left, m_rc.top, m_rc.Width(), m_rc.Height(), this, m_rc.left, m_rc.top, SRCCOPY);
    // A bitmap that is still selected into a DC cannot be deleted, so the old one goes back first.
    if (m_hOldBitmap)
        SelectObject(m_hOldBitmap);
    DeleteDC();
}

void CXTMemDC::FromDC()
{
    if (m_bValid)
        BitBlt(m_rc.left, m_rc.top, m_rc.Width(), m_rc.Height(), m_pDC, m_rc.left, m_rc.top, SRCCOPY);
}
