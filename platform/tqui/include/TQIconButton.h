// A flat owner-drawn push button of the host UI library that shows one image
// of a strip bitmap: the normal image, and a second one while the mouse is
// over the button or it is pressed. Without a second image a pressed button
// shows the normal one a pixel lower and to the right; a disabled button
// shows it greyed.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class CTQIconButton : public CButton {
    DECLARE_DYNAMIC(CTQIconButton)
public:
    CTQIconButton() = default;
    ~CTQIconButton() override = default;

    // A push button with BS_OWNERDRAW added to the style.
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The normal image: cell index (from 0) of a strip cut into cells
    // cellWidth pixels wide; pixels of the transparent colour show the
    // button's face. The caller keeps the bitmap. FALSE for a missing bitmap
    // or a cell outside the strip.
    BOOL SetBitmap(HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent = RGB(192, 192, 192));
    // The image while hot or pressed, from the same kind of strip.
    BOOL SetBitmap2(HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent = RGB(192, 192, 192));

    BOOL HasImage() const { return m_normal.image.GetSafeHandle() != nullptr; }
    BOOL HasImage2() const { return m_hot.image.GetSafeHandle() != nullptr; }
    BOOL IsHot() const { return m_bHot; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    struct Image {
        CImageList image; // the whole strip
        int index = -1;   // the cell shown
        CSize size;
    };
    BOOL LoadCell(Image& out, HBITMAP hBitmap, int cellWidth, int index, COLORREF transparent);
    void DrawImage(CDC* pDC, const Image& image, CRect rect, BOOL bDisabled) const;

    Image m_normal;
    Image m_hot;
    BOOL m_bHot = FALSE;
    BOOL m_bTracking = FALSE;
};
