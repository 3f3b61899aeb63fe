/*
 * Wraps common-control image lists in the same way as GDI objects: creation passes through Attach,
 * which records a permanent owner, and FromHandle supplies temporary wrappers for lists that
 * others own. It also registers common-control classes on demand, which the Create overloads that
 * build or load a list do before calling the library.
 */
#include "handlemap.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

// Image lists have no safe liveness test, so every temporary wrapper is
// dropped when the temporary maps are cleaned.
CHandleMap<HIMAGELIST, CImageList>& AfxImageListMap()
{
    // Only DeleteDead asks this question; until it runs, FromHandle keeps returning the same
    // temporary for a handle.
    static CHandleMap<HIMAGELIST, CImageList> map([](HIMAGELIST) -> BOOL { return FALSE; });
    return map;
}

void AfxInitCommonControls(DWORD dwClasses)
{
    static DWORD done = 0;
    // All requested bits must be present. With done = 1 and a request of 3, 1 & 3 is 1, not 3, so
    // the call goes on.
    if ((done & dwClasses) == dwClasses)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), dwClasses};
    // Bits are recorded only on success, so a failed registration is tried again at the next
    // request.
    if (::InitCommonControlsEx(&icc))
        done |= dwClasses;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return AfxImageListMap().FromHandle(hImageList, [](HIMAGELIST h) {
        CImageList* p = new CImageList;
        p->m_hImageList = h;
        return p;
    });
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    // Makes no temporary, so a non-null result means that some object has attached the list.
    // CListCtrl::SetImageList relies on that.
    return hImageList ? AfxImageListMap().LookupPermanent(hImageList) : nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (!hImageList)
        return FALSE;
    // The list held before is destroyed, unless it is the very one being attached.
    if (m_hImageList != hImageList)
        DeleteImageList();
    m_hImageList = hImageList;
    AfxImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h)
        AfxImageListMap().RemovePermanent(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    AfxInitCommonControls(ICC_WIN95_CLASSES);
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    AfxInitCommonControls(ICC_WIN95_CLASSES);
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The library works out the number of images from the bitmap's width: 64 pixels with cx = 16
    // give four.
    return Attach(ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    HIMAGELIST h = pImageList->GetSafeHandle();
    // The copy is made before Attach destroys the old list, so an object can even be passed to
    // itself.
    return h ? Attach(ImageList_Duplicate(h)) : FALSE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The library copies the pixels, so the caller still owns both bitmaps. The result is the
    // index of the first new image, or -1 on failure.
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             (HBITMAP)pbmMask->GetSafeHandle());
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
