/*
 * Steps the width of a chart's bars along a fixed ladder of 22 widths. An object keeps just its
 * index; WidthAt turns it into pixels through the module-wide g_zoomWidths, which FillZoomWidths
 * loads once from the constant table. ZoomIn and ZoomOut move the index, clamp it to 0 to 21 and
 * return the new width.
 */
#include "ZoomStatusMgr.h"

#include "TqVarnelApp.h"

namespace {

const int kZoomWidths[CZoomStatusMgr::LEVEL_COUNT] = {1,  3,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                      22, 24, 27, 30, 33, 36, 39, 42, 46, 50, 54};

// Constant-initialised, so it is set before any module-wide object is built.
bool s_zoomWidthsFilled = false;

} // namespace

void CZoomStatusMgr::FillZoomWidths()
{
    if (s_zoomWidthsFilled)
        return;
    g_zoomWidths.RemoveAll();
    for (int width : kZoomWidths)
        g_zoomWidths.Add(width);
    s_zoomWidthsFilled = true;
}

// The table entry; the default width for an index the table does not hold.
int CZoomStatusMgr::WidthAt(int index)
{
    if (index >= 0 && index < g_zoomWidths.GetSize())
        return g_zoomWidths.GetAt(index);
    // While the shared table is still empty, the default comes from the constant table instead: 8
    // pixels.
    if (DEFAULT_INDEX < g_zoomWidths.GetSize())
        return g_zoomWidths.GetAt(DEFAULT_INDEX);
    return kZoomWidths[DEFAULT_INDEX];
}

int CZoomStatusMgr::GetZoomWidth() const
{
    return WidthAt(m_nIndex);
}

int CZoomStatusMgr::ResetZoom()
{
    m_nIndex = DEFAULT_INDEX;
    return WidthAt(m_nIndex);
}

int CZoomStatusMgr::ZoomIn(int pitch)
{
    const int last = LEVEL_COUNT - 1;
    ++m_nIndex;
    // From index 4 (width 8) a pitch of 15 passes 10, 12 and 14 and stops at index 8, width 16.
    if (pitch != -1) {
        while (m_nIndex < last && WidthAt(m_nIndex) < pitch)
            ++m_nIndex;
    }
    if (m_nIndex > last)
        m_nIndex = last;
    return WidthAt(m_nIndex);
}

int CZoomStatusMgr::ZoomOut(int pitch)
{
    --m_nIndex;
    if (pitch != -1) {
        while (m_nIndex > 0 && WidthAt(m_nIndex) > pitch)
            --m_nIndex;
    }
    if (m_nIndex < 0)
        m_nIndex = 0;
    return WidthAt(m_nIndex);
}
