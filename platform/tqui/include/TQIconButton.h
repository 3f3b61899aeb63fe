// A push button that shows one image of a bitmap strip, drawn by itself and
// scaled to the size its owner asks for. A click reaches the parent as the
// button's command, as with any button.
#pragma once

#include <afxwin.h>

class CTQIconButton : public CButton {
    DECLARE_DYNAMIC(CTQIconButton)
public:
    CTQIconButton() = default;
    ~CTQIconButton() override = default;

    // A button drawn by this class (BS_OWNERDRAW is added to the style).
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The image: cell index of a strip of cx by cy cells (bitmap nBitmapID of
    // the resource library), with the transparent colour. The image is drawn
    // at the cell's size until SetBitmap2 asks for another. FALSE when the
    // bitmap or the cell is missing (the button then shows no image).
    BOOL SetBitmap(UINT nBitmapID, int cx, int cy, int index, COLORREF transparent);
    BOOL SetBitmap(HBITMAP hStrip, int cx, int cy, int index, COLORREF transparent);
    // Draws the image at width by height from now on, scaled from the cell.
    BOOL SetBitmap2(int width, int height);

    BOOL HasImage() const { return m_image.GetSafeHandle() != nullptr; }
    CSize GetImageSize() const { return m_imageSize; }
    COLORREF GetTransparentColor() const { return m_transparent; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    using CButton::SetBitmap;

    CBitmap m_cell;   // the cell at its own size
    CBitmap m_image;  // the cell at the drawn size
    CSize m_cellSize;
    CSize m_imageSize;
    COLORREF m_transparent = RGB(192, 192, 192);
};
