// The header of the report control: draws the column captions, sorts on a
// click, resizes columns at their dividers and moves them by dragging.
#pragma once

#include "XTPReportColumn.h"

class CXTPReportHeader : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportHeader)
public:
    CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
    ~CXTPReportHeader() override;

    // Mouse handling in client coordinates, called by the control.
    // Button down: on a divider starts resizing, on a column presses it.
    virtual void OnLButtonDown(CPoint ptClick);
    // On a divider: best fit of the column left of it; on a column: as a press.
    virtual void OnLButtonDblClk(CPoint ptDblClick);
    // Ends a resize or a drag; released over the pressed sortable column, the
    // column becomes the sort order (its direction turns when it already was
    // the first sort column), the rows are populated again and the parent
    // hears XTP_NM_REPORT_SORTORDERCHANGED. The pressed column is cleared.
    virtual void OnLButtonUp(UINT nFlags, CPoint ptClick);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // The capture was lost: resizing and dragging stop.
    virtual void CancelMouseMode();
    virtual void Draw(CDC* pDC, const CRect& rcHeader);

    // The column pressed and not yet released (NULL outside a click).
    CXTPReportColumn* GetPressedColumn() const { return m_pPressedColumn; }
    CXTPReportColumn* HitTest(CPoint pt) const;
    // The column whose right divider is under the point, NULL when none.
    CXTPReportColumn* HitTestDivider(CPoint pt) const;
    BOOL IsResizing() const { return m_pResizeColumn != nullptr; }
    BOOL IsDragging() const { return m_bDragging; }

    void AllowColumnRemove(BOOL bAllow) { m_bAllowColumnRemove = bAllow; }
    BOOL IsAllowColumnRemove() const { return m_bAllowColumnRemove; }
    void AllowColumnReorder(BOOL bAllow) { m_bAllowColumnReorder = bAllow; }
    BOOL IsAllowColumnReorder() const { return m_bAllowColumnReorder; }
    void AllowColumnResize(BOOL bAllow) { m_bAllowColumnResize = bAllow; }
    BOOL IsAllowColumnResize() const { return m_bAllowColumnResize; }
    void AllowColumnSort(BOOL bAllow) { m_bAllowColumnSort = bAllow; }
    BOOL IsAllowColumnSort() const { return m_bAllowColumnSort; }
    // With automatic sizing the auto-size columns share what the others
    // leave of the width, in proportion to their own widths.
    void SetAutoColumnSizing(BOOL bAutoColumnSizing);
    BOOL IsAutoColumnSizing() const { return m_bAutoColumnSizing; }

    // Sum of the shown widths of the visible columns.
    int GetWidth() const;
    // Computes the shown widths and the column rectangles for a width.
    virtual void AdjustColumnsWidth(int nTotalWidth);

    CXTPReportControl* GetControl() const { return m_pControl; }
    CXTPReportColumns* GetColumns() const { return m_pColumns; }

protected:
    CXTPReportControl* m_pControl;  // not owned
    CXTPReportColumns* m_pColumns;  // not owned
    CXTPReportColumn* m_pPressedColumn = nullptr;
    CXTPReportColumn* m_pResizeColumn = nullptr;
    int m_nResizeStartX = 0;
    int m_nResizeStartWidth = 0;
    CPoint m_ptMouseDown;
    BOOL m_bDragging = FALSE;
    int m_nDropIndex = -1;
    BOOL m_bAllowColumnRemove = TRUE;
    BOOL m_bAllowColumnReorder = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
    BOOL m_bAllowColumnSort = TRUE;
    BOOL m_bAutoColumnSizing = TRUE;
    int m_nTotalWidth = 0;
};
