/*
 * Wraps GDI objects and device contexts and keeps a map from native handles to wrappers for each
 * of the two. Creation calls pass the new handle to Attach, which records the wrapper as
 * permanent; Detach undoes that and gives the handle back. FromHandle prefers the permanent
 * wrapper and otherwise makes a temporary one that the map owns. The paint, client and window DCs
 * take their handle in the constructor and must detach it before returning it to the system,
 * because the base destructor deletes a handle that is still attached.
 */
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap()
{
    // GetObjectType gives 0 for a handle that names no object, which is how DeleteDead finds the
    // temporaries it may free.
    static CHandleMap<HGDIOBJ, CGdiObject> map([](HGDIOBJ h) -> BOOL { return ::GetObjectType(h) != 0; });
    return map;
}

CHandleMap<HDC, CDC>& AfxDCMap()
{
    static CHandleMap<HDC, CDC> map([](HDC h) -> BOOL { return ::GetObjectType(h) != 0; });
    return map;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // The lambda runs only when the map has neither a permanent nor a temporary wrapper for the
    // handle. A null handle gives null before it is reached.
    return AfxGdiMap().FromHandle(hObject, [](HGDIOBJ h) -> CGdiObject* {
        // The wrapper's class follows the object's type; none adds data.
        CGdiObject* p;
        switch (::GetObjectType(h)) {
        case OBJ_PEN:
        // Extended pens report a type of their own but are pens all the same, so both cases share
        // a class.
        case OBJ_EXTPEN: p = new CPen; break;
        case OBJ_BRUSH: p = new CBrush; break;
        case OBJ_FONT: p = new CFont; break;
        case OBJ_BITMAP: p = new CBitmap; break;
        case OBJ_REGION: p = new CRgn; break;
        case OBJ_PAL: p = new CPalette; break;
        default: p = new CGdiObject; break;
        }
        p->m_hObject = h;
        return p;
    });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A failed creation arrives here as null and leaves the object already held untouched.
    if (!hObject)
        return FALSE;
    // Attaching the handle already held must not delete it; a different one replaces the old
    // object, which is destroyed first.
    if (m_hObject != hObject)
        DeleteObject();
    m_hObject = hObject;
    AfxGdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        AfxGdiMap().RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first takes the entry out of the map while the handle is still valid. The system
    // may reuse the value after deletion, and a stale entry would then name the wrong wrapper.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The height is in tenths of a point here, so 120 asks for 12 points; CreatePointFontIndirect
    // converts it.
    lf.lfHeight = nPointSize;
    lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC ? pDC->m_hAttribDC : nullptr;
    HDC screen = nullptr;
    // Without a DC to measure against, the screen's is borrowed; screen stays null otherwise, so
    // the caller's DC is never released below.
    if (!hDC)
        hDC = screen = ::GetDC(nullptr);
    LOGFONTA lf = *lpLogFont;
    // 720 is 72 points to the inch times ten. At 96 pixels per inch, 120 tenths give 96 * 120 /
    // 720 = 16 pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720)};
    POINT org = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &org, 1);
    // Converting the origin too and subtracting it leaves a pure distance, free of any window or
    // viewport offset. The minus sign asks for character height rather than cell height, so 16
    // becomes -16.
    lf.lfHeight = -abs(pt.y - org.y);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

// ---------------------------------------------------------------------------

CDC::~CDC()
{
    // The derived DC classes detach in their own destructors, which run first, so this finds null
    // for them and does not delete a DC that must be released another way.
    if (m_hDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return AfxDCMap().FromHandle(hDC, [](HDC h) {
        CDC* p = new CDC;
        // Both handles start out the same: m_hDC takes the output, while m_hAttribDC answers
        // measuring calls.
        p->m_hDC = p->m_hAttribDC = h;
        return p;
    });
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    AfxDCMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        AfxDCMap().RemovePermanent(h, this);
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach clears both handles and the map entry before the DC goes, so the wrapper can be
    // attached again.
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // The result wraps the object that was selected before, which the caller needs in order to put
    // it back later.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // GDI returns the previous object of the same kind, so the cast holds. The wrapper may be a
    // temporary owned by the map and must not be deleted by the caller.
    return (CPen*)CGdiObject::FromHandle(::SelectObject(m_hDC, pPen->GetSafeHandle()));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return (CBrush*)CGdiObject::FromHandle(::SelectObject(m_hDC, pBrush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return (CFont*)CGdiObject::FromHandle(::SelectObject(m_hDC, pFont->GetSafeHandle()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return (CBitmap*)CGdiObject::FromHandle(::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // Selecting a region returns a code for its complexity, not a previous handle, so nothing is
    // wrapped.
    return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle());
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text call with no characters paints the rectangle in the background colour, which
    // spares creating a brush. The old colour is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Top and left edges stop one pixel short; the right and bottom edges
    // take the far corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The far edge lies outside the rectangle: with x = 10 and cx = 5 the top line covers 10 to 13
    // and this column is 14.
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                            nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, blend);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE s = {0, 0};
    // A null string or a count of zero or less measures as 0 by 0.
    if (lpszString && nCount > 0)
        ::GetTextExtentPoint32A(m_hAttribDC ? m_hAttribDC : m_hDC, lpszString, nCount, &s);
    return s;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint gives the DC back, so it must be detached first or the base destructor would delete
    // it as well.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // A DC from GetDC has to be released with the window it came from, hence the stored m_hWnd.
    HDC h = Detach();
    if (h)
        ::ReleaseDC(m_hWnd, h);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    HDC h = Detach();
    if (h)
        ::ReleaseDC(m_hWnd, h);
}
