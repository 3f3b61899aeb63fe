#include "BasePatternDesignView.h"

#include "BasePatternDesignWnd.h"
#include "BasePatternSetting.h"
#include "DCHandler.h"

IMPLEMENT_DYNAMIC(CBasePatternDesignView, CWnd)

BEGIN_MESSAGE_MAP(CBasePatternDesignView, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBasePatternDesignView::CBasePatternDesignView()
    : m_hThumbnail(nullptr), m_bThumbnailMode(FALSE), m_pOwnerWnd(nullptr)
{
}

CBasePatternDesignView::~CBasePatternDesignView() = default;

void CBasePatternDesignView::GetPlotRect(RECT* out)
{
    if (out)
        GetClientRect(out);
}

int CBasePatternDesignView::GetColumnWidth()
{
    return 0;
}

int CBasePatternDesignView::GetRowHeight()
{
    return 0;
}

int CBasePatternDesignView::ColumnFromX(int)
{
    return -1;
}

double CBasePatternDesignView::ValueFromY(int)
{
    return -1.0;
}

int CBasePatternDesignView::YFromValue(double)
{
    return -1;
}

void CBasePatternDesignView::Render()
{
}

void CBasePatternDesignView::DrawDesign()
{
}

CBasePatternDesignDoc* CBasePatternDesignView::GetDoc() const
{
    if (!m_pOwnerWnd || !m_pOwnerWnd->IsKindOf(RUNTIME_CLASS(CBasePatternDesignWnd)))
        return nullptr;
    return m_pOwnerWnd->GetDoc();
}

CBasePatternSetting* CBasePatternDesignView::GetSetting() const
{
    if (!m_pOwnerWnd || !m_pOwnerWnd->IsKindOf(RUNTIME_CLASS(CBasePatternDesignWnd)))
        return nullptr;
    return m_pOwnerWnd->GetSetting();
}

void CBasePatternDesignView::Refresh()
{
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CBasePatternDesignView::DrawBackground(CDC* dc)
{
    CBasePatternSetting* setting = GetSetting();
    if (!dc || !dc->GetSafeHdc() || !setting)
        return;
    CRect client;
    GetClientRect(&client);
    CBrush brush(setting->GetBkColor());
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrushHandler selectBrush(dc, &brush);
    CPenHandler selectPen(dc, &pen);
    dc->Rectangle(&client);
}

void CBasePatternDesignView::RenderThumbnail(int size)
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    HDC screenCompatible = ::CreateCompatibleDC(nullptr);
    if (!screenCompatible)
        return;
    m_memDC.Attach(screenCompatible);
    int planes = m_memDC.GetDeviceCaps(PLANES);
    int bits = m_memDC.GetDeviceCaps(BITSPIXEL);
    if (size <= 0 || !m_bitmap.CreateBitmap(size, size, planes, bits, nullptr)) {
        m_memDC.DeleteDC();
        return;
    }
    {
        CBitmapHandler selectBitmap(&m_memDC, &m_bitmap);
        m_memDC.PatBlt(0, 0, size, size, WHITENESS);
        // A client area of no size has nothing to scale; the square stays white.
        if (client.Width() > 0 && client.Height() > 0) {
            int saved = m_memDC.SaveDC();
            m_memDC.SetMapMode(MM_ISOTROPIC);
            ::SetWindowExtEx(m_memDC, client.Width(), client.Height(), nullptr);
            ::SetViewportExtEx(m_memDC, size, size, nullptr);
            m_bThumbnailMode = TRUE;
            Render();
            m_bThumbnailMode = FALSE;
            m_memDC.RestoreDC(saved);
        }
    }
    m_hThumbnail = (HBITMAP)m_bitmap.Detach();
    m_memDC.DeleteDC();
}

HBITMAP CBasePatternDesignView::TakeThumbnail()
{
    HBITMAP thumbnail = m_hThumbnail;
    m_hThumbnail = nullptr;
    return thumbnail;
}

BOOL CBasePatternDesignView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    if (!arrow)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(arrow);
    return TRUE;
}

// ---------------------------------------------------------------------------

CDesignPaintBuffer::CDesignPaintBuffer(CWnd* wnd) : m_paintDC(wnd), m_hOldBitmap(nullptr), m_bBuffered(FALSE)
{
    wnd->GetClientRect(&m_rcClient);
    if (m_rcClient.IsRectEmpty() || !m_memDC.CreateCompatibleDC(&m_paintDC))
        return;
    if (!m_bitmap.CreateCompatibleBitmap(&m_paintDC, m_rcClient.Width(), m_rcClient.Height())) {
        m_memDC.DeleteDC();
        return;
    }
    m_hOldBitmap = m_memDC.SelectObject(m_bitmap.GetSafeHandle());
    m_bBuffered = TRUE;
}

CDesignPaintBuffer::~CDesignPaintBuffer()
{
    if (!m_bBuffered)
        return;
    m_paintDC.BitBlt(0, 0, m_rcClient.Width(), m_rcClient.Height(), &m_memDC, 0, 0, SRCCOPY);
    m_memDC.SelectObject(m_hOldBitmap);
}
