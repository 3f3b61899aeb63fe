/*
 * Owns one icon handle and draws it normal or disabled at a requested size; a handle passed in
 * belongs to this object until it is replaced or the object ends.
 */
#include "XTPImageManager.h"

CXTPImageManagerIcon::CXTPImageManagerIcon(UINT nID, int nWidth, int nHeight)
    : m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

CXTPImageManagerIcon::~CXTPImageManagerIcon()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

void CXTPImageManagerIcon::SetNormalIcon(HICON hIcon)
{
    // Setting the same handle again must not destroy it, or a dead handle would stay stored.
    if (m_hIcon && m_hIcon != hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
}

void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize sz, BOOL bEnabled) const
{
    if (!m_hIcon || !pDC)
        return;
    if (bEnabled)
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hIcon, sz.cx, sz.cy, 0, nullptr, DI_NORMAL);
    else
        ::DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr, (LPARAM)m_hIcon, 0, pt.x, pt.y, sz.cx, sz.cy,
                     DST_ICON | DSS_DISABLED);
}
