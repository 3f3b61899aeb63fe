// One icon of the kit's image manager: an icon handle drawn at a size.
#pragma once

#include "XTPCmdTarget.h"

class CXTPImageManagerIcon : public CXTPCmdTarget {
public:
    CXTPImageManagerIcon(UINT nID = 0, int nWidth = 16, int nHeight = 16);
    ~CXTPImageManagerIcon() override;

    // The icon becomes the normal image; the object owns and destroys it.
    void SetNormalIcon(HICON hIcon);
    void SetIcon(HICON hIcon) { SetNormalIcon(hIcon); }
    HICON GetIcon() const { return m_hIcon; }
    BOOL IsEmpty() const { return m_hIcon == nullptr; }

    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }

    // Draws at pt with the icon's own size, or stretched to sz; a disabled
    // image is drawn embossed.
    void Draw(CDC* pDC, CPoint pt) const { Draw(pDC, pt, GetExtent()); }
    void Draw(CDC* pDC, CPoint pt, CSize sz, BOOL bEnabled = TRUE) const;

private:
    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    HICON m_hIcon = nullptr;
};
