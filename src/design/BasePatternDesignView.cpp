/*
 * Paints a design by two routes: a window paint goes through an off-screen buffer to PaintTo, and
 * a thumbnail goes through a kept memory DC to Render. Sizes, coordinates and drawing are virtual
 * and give neutral answers here, while the helpers hold the arithmetic for derived views. Those
 * helpers ask the virtual GetPlotRect for the plot, so both directions of a conversion and the
 * grid agree on it. The setting comes from the owner window; without one, the background and grid
 * are not drawn.
 */
#include "BasePatternDesignView.h"

#include <algorithm>

#include "BasePatternDesignWnd.h"
#include "BasePatternSetting.h"
#include "DCHandler.h"

IMPLEMENT_DYNAMIC(CBasePatternDesignView, CWnd)

BEGIN_MESSAGE_MAP(CBasePatternDesignView, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBasePatternDesignView::CBasePatternDesignView()
    : m_hThumbnail(nullptr), m_bThumbnailMode(FALSE), m_pOwnerWnd(nullptr)
{
}

// Members are destroyed in reverse order of declaration, which would take m_bitmap before m_memDC
// while it is still selected there.
CBasePatternDesignView::~CBasePatternDesignView()
{
    // The DC goes first, so that the bitmap selected in it can go.
    m_memDC.DeleteDC();
}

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

void CBasePatternDesignView::PaintTo(CDC*)
{
}

void CBasePatternDesignView::GetInsetPlotRect(RECT* out, int columnGaps, int rowGaps)
{
    CRect plot;
    GetClientRect(&plot);
    plot.DeflateRect(2, 2);
    // A client width of 100 leaves 96 after the inset. With 7 gaps the remainder is 5, so the left
    // edge moves in by 2 and the right by 3, leaving 91 pixels, or 13 for each gap.
    if (columnGaps > 0 && plot.Width() > 0) {
        int rx = plot.Width() % columnGaps;
        plot.left += rx / 2;
        plot.right -= rx - rx / 2;
    }
    if (rowGaps > 0 && plot.Height() > 0) {
        int ry = plot.Height() % rowGaps;
        plot.top += ry / 2;
        plot.bottom -= ry - ry / 2;
    }
    *out = plot;
}

int CBasePatternDesignView::GapSize(int length, int gaps)
{
    return gaps > 0 ? std::max(0, length / gaps) : 0;
}

// Linear from the bottom edge up: with a plot from 10 to 110 and a range of 0 to 100, y = 60 gives
// 50 and y = 110 gives 0. A plot without height is turned away before the division.
double CBasePatternDesignView::ValueFromYIn(const CBasePatternSetting* setting, int y)
{
    if (!setting)
        return -1.0;
    CRect plot;
    GetPlotRect(&plot);
    if (y < plot.top || y > plot.bottom || plot.bottom == plot.top)
        return -1.0;
    double minValue = setting->GetMinValue();
    double maxValue = setting->GetMaxValue();
    return (double)(plot.bottom - y) * (maxValue - minValue) / (double)(plot.bottom - plot.top) + minValue;
}

int CBasePatternDesignView::YFromValueIn(const CBasePatternSetting* setting, double value)
{
    if (!setting)
        return -1;
    double minValue = setting->GetMinValue();
    double maxValue = setting->GetMaxValue();
    // Written as a negated test so that a NaN, which fails both comparisons, is rejected as well.
    if (!(value >= minValue && value <= maxValue))
        return -1;
    CRect plot;
    GetPlotRect(&plot);
    // A range of a single value would divide by zero below, so that value sits on the bottom edge.
    if (maxValue == minValue)
        return plot.bottom;
    // With a plot from 0 to 200 and a range of 0 to 100, the value 25 gives 200 - 50 = 150. The
    // clamp after it keeps the result inside the plot's edges.
    int y = (int)(plot.bottom - (double)(plot.bottom - plot.top) * (value - minValue) / (maxValue - minValue));
    return std::min(std::max(y, (int)plot.top), (int)plot.bottom);
}

void CBasePatternDesignView::DrawGridLines(CDC* dc, int firstColumn, int lastColumn, int firstRow, int lastRow,
                                           BOOL withEdges)
{
    CBasePatternSetting* setting = GetSetting();
    if (!dc || !setting || !setting->GetShowGrid())
        return;
    CRect plot;
    GetPlotRect(&plot);
    int w = GetColumnWidth();
    int rowHeight = GetRowHeight();
    CPen pen(PS_SOLID, setting->GetGridWidth(), setting->GetGridColor());
    // Declared after the pen, so it is destroyed before the pen is.
    CPenHandler selectPen(dc, &pen);
    for (int k = firstColumn; k <= lastColumn; ++k) {
        dc->MoveTo(plot.left + k * w, plot.top);
        dc->LineTo(plot.left + k * w, plot.bottom);
    }
    // The edges come from the plot rectangle itself, so they are right even where the column lines
    // do not start or end on them.
    if (withEdges) {
        dc->MoveTo(plot.left, plot.top);
        dc->LineTo(plot.left, plot.bottom);
        dc->MoveTo(plot.right, plot.top);
        dc->LineTo(plot.right, plot.bottom);
    }
    for (int j = firstRow; j <= lastRow; ++j) {
        dc->MoveTo(plot.left, plot.top + j * rowHeight);
        dc->LineTo(plot.right, plot.top + j * rowHeight);
    }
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

bool CBasePatternDesignView::PrepareThumbnailDC(int size, const CRect& client)
{
    // A null source makes the DC compatible with the screen. Its planes and bit depth are kept
    // because both the working bitmap and the thumbnail copies are made with them.
    if (!m_memDC.GetSafeHdc()) {
        if (!m_memDC.Attach(::CreateCompatibleDC(nullptr)))
            return false;
        m_nThumbnailPlanes = m_memDC.GetDeviceCaps(PLANES);
        m_nThumbnailBits = m_memDC.GetDeviceCaps(BITSPIXEL);
    }
    // The new bitmap is made before the old one is given up, so a failure here leaves the DC,
    // m_bitmap and m_nBitmapSide matching each other.
    if (size != m_nBitmapSide) {
        CBitmap bitmap;
        if (!bitmap.CreateBitmap(size, size, m_nThumbnailPlanes, m_nThumbnailBits, nullptr))
            return false;
        // The one before is out of the DC before it goes.
        ::SelectObject(m_memDC, bitmap.GetSafeHandle());
        m_bitmap.DeleteObject();
        m_bitmap.Attach(bitmap.Detach());
        m_nBitmapSide = size;
    }
    // A client area of no size has nothing to scale.
    const bool scaled = client.Width() > 0 && client.Height() > 0;
    const CSize want = scaled ? client.Size() : CSize(0, 0);
    const int side = scaled ? size : 0;
    // The mapping still fits, so the calls below are skipped; both values must therefore be
    // recorded whenever the mapping changes.
    if (want == m_mappedClient && side == m_nMappedSide)
        return true;
    // From the plain mapping each time, as a new DC would be.
    ::SetMapMode(m_memDC, MM_TEXT);
    // The isotropic mode uses one factor for both axes, and the window extent has to be set before
    // the viewport extent. A client of 400 x 200 in a square of 100 is scaled by a quarter and
    // covers 100 x 50.
    if (scaled) {
        ::SetMapMode(m_memDC, MM_ISOTROPIC);
        ::SetWindowExtEx(m_memDC, client.Width(), client.Height(), nullptr);
        ::SetViewportExtEx(m_memDC, size, size, nullptr);
    }
    m_mappedClient = want;
    m_nMappedSide = side;
    return true;
}

void CBasePatternDesignView::RenderThumbnail(int size)
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    if (size <= 0 || !PrepareThumbnailDC(size, client))
        return;
    // The whole square white, whatever the mapping: the logical rectangle
    // over its device pixels, and a pixel more round it.
    POINT corners[2] = {{-1, -1}, {size + 1, size + 1}};
    ::DPtoLP(m_memDC, corners, 2);
    m_memDC.PatBlt(corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, WHITENESS);
    if (client.Width() > 0 && client.Height() > 0) {
        // Saving and restoring the DC keeps whatever Render selects or maps from reaching the next
        // thumbnail, which relies on the kept bitmap and mapping.
        int saved = m_memDC.SaveDC();
        // While this is set, a paint of the window takes the thumbnail branch in OnPaint.
        m_bThumbnailMode = TRUE;
        Render();
        m_bThumbnailMode = FALSE;
        m_memDC.RestoreDC(saved);
    }
    // The picture leaves in a bitmap of its own, made from its bits.
    ::GdiFlush();
    BITMAP info = {};
    if (!m_bitmap.GetObject(sizeof(info), &info) || info.bmWidthBytes <= 0)
        return;
    // Bytes per row times rows: a side of 32 at 32 bits a pixel needs 128 * 32 = 4096 bytes. The
    // buffer is a member, so later thumbnails can reuse its memory.
    m_thumbnailBits.resize((size_t)info.bmWidthBytes * info.bmHeight);
    if (!m_bitmap.GetBitmapBits((DWORD)m_thumbnailBits.size(), m_thumbnailBits.data()))
        return;
    // The field changes only once the copy exists; after a failure it still holds what it held
    // before.
    if (HBITMAP thumbnail = ::CreateBitmap(size, size, m_nThumbnailPlanes, m_nThumbnailBits, m_thumbnailBits.data()))
        m_hThumbnail = thumbnail;
}

HBITMAP CBasePatternDesignView::TakeThumbnail()
{
    HBITMAP thumbnail = m_hThumbnail;
    m_hThumbnail = nullptr;
    return thumbnail;
}

void CBasePatternDesignView::OnPaint()
{
    if (IsThumbnailMode()) {
        // Constructing the paint DC validates the update region; without it Windows would keep
        // sending WM_PAINT. Nothing is drawn through it here.
        CPaintDC validate(this);
        DrawDesign();
        return;
    }
    // The picture reaches the window when buffer is destroyed at the end of this method, after
    // PaintTo has finished.
    CDesignPaintBuffer buffer(this);
    PaintTo(buffer.GetDC());
}

BOOL CBasePatternDesignView::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so that it is not wiped before the buffered picture is
    // copied, which would flicker.
    return TRUE;
}

LRESULT CBasePatternDesignView::OnPrintClient(WPARAM wParam, LPARAM)
{
    // The sender supplies the DC in wParam, so this draws straight into it, with neither a paint
    // DC nor a buffer.
    PaintTo(CDC::FromHandle((HDC)wParam));
    return 0;
}

BOOL CBasePatternDesignView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    if (!arrow)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(arrow);
    // TRUE ends the handling of the message, so the class cursor does not replace the arrow.
    return TRUE;
}

// ---------------------------------------------------------------------------

CDesignPaintBuffer::CDesignPaintBuffer(CWnd* wnd) : m_paintDC(wnd), m_hOldBitmap(nullptr), m_bBuffered(FALSE)
{
    wnd->GetClientRect(&m_rcClient);
    // On an empty client area or a failed allocation m_bBuffered stays FALSE, and GetDC then hands
    // out the window's DC for direct drawing.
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
    // The bitmap member is destroyed before the memory DC, so it must be deselected first.
    m_memDC.SelectObject(m_hOldBitmap);
}
