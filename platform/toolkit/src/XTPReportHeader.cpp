/*
 * Lays out, hit-tests and paints the column headers of a report, and turns mouse input on them
 * into resizing, reordering and sorting. AdjustColumnsWidth stores widths and rectangles in the
 * columns; hit testing and Draw then work from the column rectangles, so layout has to come first.
 * A press on a divider selects a column to resize, a press elsewhere a column to click or drag,
 * and moves and the release act on that choice until it is cleared. Changes are reported to the
 * parent through the control.
 */
#include "XTPReportHeader.h"

#include "XTPReportControl.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CXTPReportHeader, CXTPCmdTarget)

namespace {
const int kDividerSlack = 3; // pixels either side of a divider that grab it
const int kDragThreshold = 5;
} // namespace

CXTPReportHeader::CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : m_pControl(pControl), m_pColumns(pColumns)
{
}

CXTPReportHeader::~CXTPReportHeader() = default;

// The flag is read only while widths are computed, so the control has to lay out again for it to
// show.
void CXTPReportHeader::SetAutoColumnSizing(BOOL bAutoColumnSizing)
{
    m_bAutoColumnSizing = bAutoColumnSizing;
    if (m_pControl)
        m_pControl->AdjustLayout();
}

int CXTPReportHeader::GetWidth() const
{
    int w = 0;
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (p->IsVisible())
            w += p->GetWidth();
    }
    return w;
}

// Fixed columns keep their static width; auto-sized ones share what is left in proportion to
// theirs. Minimum widths win over the total, so the columns together can end up wider than
// nTotalWidth.
void CXTPReportHeader::AdjustColumnsWidth(int nTotalWidth)
{
    m_nTotalWidth = nTotalWidth;
    std::vector<CXTPReportColumn*> visible;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
        if (m_pColumns->GetAt(i)->IsVisible())
            visible.push_back(m_pColumns->GetAt(i));
    // Starting again from the static width keeps the result of an earlier layout from feeding into
    // this one.
    for (CXTPReportColumn* p : visible)
        p->m_nColumnWidth = std::max<int>(p->m_nColumnStaticWidth, p->m_nMinWidth);
    if (m_bAutoColumnSizing && nTotalWidth > 0) {
        int fixed = 0, autoSum = 0;
        std::vector<CXTPReportColumn*> autos;
        for (CXTPReportColumn* p : visible) {
            if (p->IsAutoSize()) {
                autos.push_back(p);
                // Counting a zero width as 1 gives such a column a share and keeps the divisor
                // above zero.
                autoSum += std::max<int>(p->m_nColumnStaticWidth, 1);
            } else {
                fixed += p->m_nColumnWidth;
            }
        }
        int room = nTotalWidth - fixed;
        if (!autos.empty() && room > 0 && autoSum > 0) {
            int given = 0;
            for (size_t i = 0; i < autos.size(); ++i) {
                CXTPReportColumn* p = autos[i];
                // The last column takes the rounding remainder: a room of 100 over three equal
                // columns gives 33, 33 and 34. The product is formed in 64 bits so that large
                // widths cannot overflow it.
                int w = i + 1 == autos.size()
                            ? room - given
                            : (int)((long long)std::max<int>(p->m_nColumnStaticWidth, 1) * room / autoSum);
                w = std::max<int>(w, p->m_nMinWidth);
                p->m_nColumnWidth = w;
                given += w;
            }
        }
    }
    // Scrolling right moves the columns left, so the first one may start at a negative x.
    int x = m_pControl ? -m_pControl->GetLeftOffset() : 0;
    CRect rcHeader = m_pControl ? m_pControl->GetHeaderRect() : CRect();
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (!p->IsVisible()) {
            p->m_rcColumn.SetRectEmpty();
            continue;
        }
        p->m_rcColumn = CRect(rcHeader.left + x, rcHeader.top, rcHeader.left + x + p->m_nColumnWidth, rcHeader.bottom);
        x += p->m_nColumnWidth;
    }
}

CXTPReportColumn* CXTPReportHeader::HitTest(CPoint pt) const
{
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (!p->IsVisible())
            continue;
        CRect rc = p->GetRect();
        // Right and bottom edges are exclusive, so an x shared by two neighbours belongs to the
        // right-hand column only.
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
            return p;
    }
    return nullptr;
}

// Returns the column whose right edge is near the point, the one a drag would resize. With an edge
// at 100, x from 97 to 103 matches; where zones overlap, the lower index wins.
CXTPReportColumn* CXTPReportHeader::HitTestDivider(CPoint pt) const
{
    if (!m_bAllowColumnResize)
        return nullptr;
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (!p->IsVisible())
            continue;
        CRect rc = p->GetRect();
        if (pt.y >= rc.top && pt.y < rc.bottom && abs(pt.x - rc.right) <= kDividerSlack)
            return p;
    }
    return nullptr;
}

void CXTPReportHeader::OnLButtonDown(CPoint ptClick)
{
    m_ptMouseDown = ptClick;
    m_bDragging = FALSE;
    m_pResizeColumn = HitTestDivider(ptClick);
    if (m_pResizeColumn) {
        // Moves compute the width from this starting point, not from the previous move, so the
        // edge stays in step with the mouse after hitting the minimum.
        m_nResizeStartX = ptClick.x;
        m_nResizeStartWidth = m_pResizeColumn->GetWidth();
        return;
    }
    m_pPressedColumn = HitTest(ptClick);
    m_pControl->RedrawControl();
}

void CXTPReportHeader::OnLButtonDblClk(CPoint ptDblClick)
{
    CXTPReportColumn* pDivider = HitTestDivider(ptDblClick);
    if (!pDivider) {
        // Away from a divider the second press counts as a normal one, so its release can sort
        // again.
        OnLButtonDown(ptDblClick);
        return;
    }
    pDivider->SetWidth(pDivider->GetBestFitWidth());
    m_pControl->SendMessageToParent(nullptr, nullptr, pDivider, XTP_NM_REPORT_COLUMNWIDTHCHANGED, nullptr);
    m_pResizeColumn = nullptr;
    m_pControl->RedrawControl();
}

void CXTPReportHeader::OnMouseMove(UINT, CPoint point)
{
    if (m_pResizeColumn) {
        // Pressed at x 200 with width 80, a move to 230 gives 110.
        int w = std::max<int>(m_pResizeColumn->GetMinWidth(), m_nResizeStartWidth + point.x - m_nResizeStartX);
        if (w != m_pResizeColumn->GetWidth()) {
            m_pResizeColumn->SetWidth(w);
            m_pControl->SendMessageToParent(nullptr, nullptr, m_pResizeColumn, XTP_NM_REPORT_COLUMNWIDTHCHANGED,
                                            &point);
        }
        return;
    }
    // Only sideways travel counts, and 6 pixels are the least that start a drag. Moving back does
    // not end it.
    if (m_pPressedColumn && m_bAllowColumnReorder && !m_bDragging &&
        abs(point.x - m_ptMouseDown.x) > kDragThreshold)
        m_bDragging = TRUE;
}

void CXTPReportHeader::OnLButtonUp(UINT, CPoint ptClick)
{
    if (m_pResizeColumn) {
        m_pResizeColumn = nullptr;
        m_pPressedColumn = nullptr;
        return;
    }
    CXTPReportColumn* pPressed = m_pPressedColumn;
    if (pPressed && m_bDragging) {
        // Dropped: the column takes the place of the column under the point.
        CXTPReportColumn* pTarget = HitTest(CPoint(ptClick.x, pPressed->GetRect().top));
        int from = m_pColumns->IndexOf(pPressed);
        int to = pTarget ? m_pColumns->IndexOf(pTarget) : -1;
        if (to < 0 && ptClick.x >= GetWidth())
            to = m_pColumns->GetCount() - 1;
        if (to >= 0 && to != from) {
            m_pColumns->ChangeColumnOrder(to, from);
            m_pControl->SendMessageToParent(nullptr, nullptr, pPressed, XTP_NM_REPORT_COLUMNORDERCHANGED, &ptClick);
        }
    } else if (pPressed && HitTest(ptClick) == pPressed && pPressed->IsSortable() && m_bAllowColumnSort) {
        CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
        // Clicking the leading sort column flips its direction and keeps any further sort columns;
        // clicking another replaces the whole order and leaves that column's direction as it was.
        if (pOrder->GetCount() > 0 && pOrder->GetAt(0) == pPressed) {
            pPressed->SetSortIncreasing(!pPressed->IsSortedIncreasing());
        } else {
            pOrder->Clear();
            pOrder->Add(pPressed);
        }
        m_pControl->Populate();
        m_pControl->SendMessageToParent(nullptr, nullptr, pPressed, XTP_NM_REPORT_SORTORDERCHANGED, &ptClick);
    }
    m_bDragging = FALSE;
    m_pPressedColumn = nullptr;
    m_pControl->RedrawControl();
}

void CXTPReportHeader::CancelMouseMode()
{
    m_pResizeColumn = nullptr;
    m_pPressedColumn = nullptr;
    m_bDragging = FALSE;
}

void CXTPReportHeader::Draw(CDC* pDC, const CRect& rcHeader)
{
    CXTPReportPaintManager* pm = m_pControl->GetPaintManager();
    pDC->FillSolidRect(rcHeader, pm->m_clrHeaderControl);
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (!p->IsVisible() || p->GetRect().IsRectEmpty())
            continue;
        // The pressed look is dropped once a drag starts.
        pm->DrawColumn(pDC, p, p->GetRect(), p == m_pPressedColumn && !m_bDragging, m_pControl->GetImageList());
    }
}
