// The report control: a grid of records in columns under a header, with
// sorting by columns, a focused row, selection, check boxes, preview rows
// and notifications to its parent. Items draw themselves (Draw,
// OnDrawCaption) and compare themselves (Compare).
#pragma once

#include "XTPReportHeader.h"
#include "XTPReportPaintManager.h"
#include "XTPReportRow.h"

class CXTPReportControl : public CWnd {
    DECLARE_DYNCREATE(CXTPReportControl)
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);

    // Columns and records.
    CXTPReportColumns* GetColumns() const { return m_pColumns; }
    CXTPReportColumn* AddColumn(CXTPReportColumn* pColumn);
    CXTPReportRecords* GetRecords() const { return m_pRecords; }
    CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord);
    // Removes all records (and rows).
    void ResetContent(BOOL bUpdateControl = TRUE);

    // The rows shown, in display order; built by Populate from the visible
    // records, sorted by the columns of the sort order. The focused and the
    // selected records keep their state.
    CXTPReportRows* GetRows() { return &m_rows; }
    virtual void Populate();
    // Redrawing waits until the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    BOOL IsUpdateLocked() const { return m_nLockUpdateCount > 0; }
    void RedrawControl();
    // Layout of header, rows and scroll bar after a size or column change.
    virtual void AdjustLayout();

    // Focus and selection.
    CXTPReportRow* GetFocusedRow() const { return m_pFocusedRow; }
    // The row becomes the focused one (and the selected one in single
    // selection), is scrolled into view and the parent hears
    // XTP_NM_REPORT_FOCUS_CHANGED (and XTP_NM_REPORT_SELCHANGED) when it changed.
    virtual void SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey = FALSE);
    CXTPReportSelectedRows* GetSelectedRows() { return &m_selectedRows; }
    void SetMultipleSelection(BOOL bMultipleSelection) { m_bMultipleSelection = bMultipleSelection; }
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    int GetTopRowIndex() const { return m_nTopRow; }
    // Horizontal scrolling when the columns are wider than the control.
    int GetLeftOffset() const { return m_nLeftOffset; }
    void SetLeftOffset(int nOffset);
    void SetTopRowIndex(int nIndex);
    void EnsureVisible(CXTPReportRow* pRow);

    // Header and look.
    CXTPReportHeader* GetReportHeader() const { return m_pReportHeader; }
    // Takes ownership of the header (made with this control and its columns).
    void SetReportHeader(CXTPReportHeader* pReportHeader);
    CXTPReportPaintManager* GetPaintManager() const { return m_pPaintManager; }
    void SetPaintManager(CXTPReportPaintManager* pPaintManager);
    void SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle);
    void ShowHeader(BOOL bShow = TRUE);
    BOOL IsHeaderVisible() const { return m_bHeaderVisible; }
    void EnablePreviewMode(BOOL bEnable);
    BOOL IsPreviewMode() const { return m_bPreviewMode; }
    void AllowEdit(BOOL bAllowEdit) { m_bAllowEdit = bAllowEdit; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void FocusSubItems(BOOL bFocusSubItems) { m_bFocusSubItems = bFocusSubItems; }
    void ShowGroupBy(BOOL bShow) { m_bGroupByVisible = bShow; }
    // Without group rows every row is a top-level row; both keep the rows.
    void CollapseAll() {}
    void ExpandAll() {}
    // Images of column headers and items (not owned).
    void SetImageList(HIMAGELIST hImageList) { m_hImageList = hImageList; RedrawControl(); }
    template <class TImageList>
    void SetImageList(TImageList* pImageList)
    {
        SetImageList(pImageList ? (HIMAGELIST)pImageList->GetSafeHandle() : (HIMAGELIST) nullptr);
    }
    HIMAGELIST GetImageList() const { return m_hImageList; }

    // Geometry and hit tests (client coordinates).
    CRect GetReportRectangle() const { return m_rcReport; }
    CRect GetHeaderRect() const { return m_rcHeader; }
    int GetRowHeight();
    CXTPReportRow* HitTest(CPoint pt) const;
    CXTPReportColumn* HitTestColumn(CPoint pt) const;
    // The cell of a row and column.
    CRect GetItemRect(CXTPReportRow* pRow, CXTPReportColumn* pColumn) const;
    // Row, column, item and cell at a client point of the row.
    XTP_REPORTRECORDITEM_CLICKARGS GetClickArgs(CXTPReportRow* pRow, CPoint point) const;

    // The metrics of one item: the paint manager's font and colours, the
    // selection colours, the item's own look, then the record's hook.
    virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
    // Sends a notification with row, item, column and point to the parent.
    LRESULT SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn,
                                UINT nMessage, CPoint* pPoint, int nHyperlink = -1) const;
    // Sends a bare notification (hdr filled here) to the parent.
    LRESULT SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR = nullptr) const;

    // The records were removed: rows, focus and selection go (kit-internal).
    void OnRecordsRemoved();
    // Sort comparison of two records by the sort order (kit-internal).
    int CompareRecords(CXTPReportRecord* a, CXTPReportRecord* b);

protected:
    // The comparison by the sort order from one of its columns on.
    int CompareRecords(CXTPReportRecord* a, CXTPReportRecord* b, int firstColumn);
    virtual void OnDraw(CDC* pDC);
    virtual void DrawRows(CDC* pDC, const CRect& rcRows);
    virtual void DrawRow(CDC* pDC, CXTPReportRow* pRow, const CRect& rcRow);
    void AdjustScrollBars();
    int GetVisibleRowsCount();
    // Moves the focus by a number of rows.
    void MoveFocus(int nDelta);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CXTPReportColumns* m_pColumns;
    CXTPReportRecords* m_pRecords;
    CXTPReportRows m_rows;
    CXTPReportSelectedRows m_selectedRows;
    CXTPReportHeader* m_pReportHeader;           // owned
    CXTPReportPaintManager* m_pPaintManager;     // owned
    CXTPReportRow* m_pFocusedRow = nullptr;       // one of m_rows
    int m_nTopRow = 0;
    int m_nLeftOffset = 0;
    int m_nLockUpdateCount = 0;
    BOOL m_bHeaderVisible = TRUE;
    BOOL m_bPreviewMode = FALSE;
    BOOL m_bAllowEdit = FALSE;
    BOOL m_bFocusSubItems = FALSE;
    BOOL m_bGroupByVisible = FALSE;
    BOOL m_bMultipleSelection = FALSE;
    BOOL m_bHeaderCapture = FALSE;
    CXTPReportRow* m_pMouseDownRow = nullptr;
    HIMAGELIST m_hImageList = nullptr;
    CRect m_rcHeader;
    CRect m_rcReport;
};
