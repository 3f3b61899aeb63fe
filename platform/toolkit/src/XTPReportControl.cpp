/*
 * A window that lists records as rows under a column header, with sorting, selection, scrolling
 * and notifications to its parent. Populate turns the visible records into sorted rows, and has to
 * run again before added records or a new sort order show. AdjustLayout works out the header and
 * row areas, column widths and scroll bars, on which drawing and hit testing rely. Input handlers
 * turn a point into row, column and item, update focus and selection, and report to the parent by
 * WM_NOTIFY. Row pointers last only until the next Populate, which replaces the focused and
 * pressed rows.
 */
#include "XTPReportControl.h"

#include "XTMemDC.h"
#include "XTPResourceManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPReportControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPReportControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CXTPReportControl::CXTPReportControl()
    : m_pColumns(new CXTPReportColumns(this)), m_pRecords(new CXTPReportRecords(this)), m_selectedRows(this),
      m_pReportHeader(nullptr), m_pPaintManager(new CXTPReportPaintManager)
{
    // Members are initialised in order of declaration, whatever the list says, so the header,
    // which needs the column list, is made here, where that list surely exists.
    m_pReportHeader = new CXTPReportHeader(this, m_pColumns);
}

CXTPReportControl::~CXTPReportControl()
{
    // The window goes first, while rows, columns and paint manager still exist, because messages
    // sent during its destruction can reach handlers that use them. Rows are cleared before the
    // records they show, and the header is released before its columns.
    if (m_hWnd)
        DestroyWindow();
    m_pFocusedRow = nullptr;
    m_rows.Clear();
    m_pRecords->InternalRelease();
    m_pReportHeader->InternalRelease();
    m_pColumns->InternalRelease();
    m_pPaintManager->InternalRelease();
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    // Without CS_DBLCLKS the window would receive no double click messages.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    if (!CreateEx(0, cls, "", dwStyle | WS_CHILD | WS_VSCROLL | WS_HSCROLL, rect, pParentWnd, nID))
        return FALSE;
    // Columns may have been added before the window existed, when AdjustLayout returned without
    // doing anything.
    AdjustLayout();
    return TRUE;
}

CXTPReportColumn* CXTPReportControl::AddColumn(CXTPReportColumn* pColumn)
{
    return m_pColumns->Add(pColumn);
}

CXTPReportRecord* CXTPReportControl::AddRecord(CXTPReportRecord* pRecord)
{
    return m_pRecords->Add(pRecord);
}

void CXTPReportControl::ResetContent(BOOL bUpdateControl)
{
    m_pRecords->RemoveAll();
    if (bUpdateControl)
        AdjustLayout();
}

void CXTPReportControl::OnRecordsRemoved()
{
    // Rows refer to records, so once the records are gone the rows must go too, together with the
    // pointers to single rows.
    m_pFocusedRow = nullptr;
    m_pMouseDownRow = nullptr;
    m_rows.Clear();
    m_nTopRow = 0;
    RedrawControl();
}

int CXTPReportControl::CompareRecords(CXTPReportRecord* a, CXTPReportRecord* b)
{
    return CompareRecords(a, b, 0);
}

// Goes through the sort order from firstColumn on until a column differs; 0 means equal in each of
// them. If only the second record has an item, the first counts as smaller. A descending column
// turns the sign round, which reverses that case as well.
int CXTPReportControl::CompareRecords(CXTPReportRecord* a, CXTPReportRecord* b, int firstColumn)
{
    CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
    for (int i = firstColumn; i < pOrder->GetCount(); ++i) {
        CXTPReportColumn* pColumn = pOrder->GetAt(i);
        CXTPReportRecordItem* ia = a->GetItem(pColumn);
        CXTPReportRecordItem* ib = b->GetItem(pColumn);
        int r = ia ? ia->Compare(pColumn, ib) : (ib ? -1 : 0);
        if (!pColumn->IsSortedIncreasing())
            r = -r;
        if (r != 0)
            return r;
    }
    return 0;
}

void CXTPReportControl::Populate()
{
    // Rows are about to be replaced, so focus and selection are remembered by record. A record
    // that is no longer visible loses both, and the parent is not notified of it.
    CXTPReportRecord* pFocusedRecord = m_pFocusedRow ? m_pFocusedRow->GetRecord() : nullptr;
    std::vector<CXTPReportRecord*> selected;
    for (int i = 0; i < m_rows.GetCount(); ++i)
        if (m_rows.GetAt(i)->IsSelected())
            selected.push_back(m_rows.GetAt(i)->GetRecord());
    m_pFocusedRow = nullptr;
    m_pMouseDownRow = nullptr;
    m_rows.Clear();

    std::vector<CXTPReportRecord*> records;
    for (int i = 0; i < m_pRecords->GetCount(); ++i)
        if (m_pRecords->GetAt(i)->IsVisible())
            records.push_back(m_pRecords->GetAt(i));
    CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
    if (pOrder->GetCount() > 0) {
        // Each record goes with its item of the first sort column, so that
        // most comparisons reach no further than the two items.
        struct Keyed {
            CXTPReportRecord* record;
            CXTPReportRecordItem* item;
        };
        CXTPReportColumn* pFirst = pOrder->GetAt(0);
        const bool increasing = pFirst->IsSortedIncreasing() != FALSE;
        std::vector<Keyed> keyed;
        keyed.reserve(records.size());
        for (CXTPReportRecord* pRecord : records)
            keyed.push_back({pRecord, pRecord->GetItem(pFirst)});
        // A stable sort leaves equal records in the order of the record list. The comparison must
        // give false for equal records, hence r < 0.
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            int r = a.item ? a.item->Compare(pFirst, b.item) : (b.item ? -1 : 0);
            if (!increasing)
                r = -r;
            // Starts at the second sort column, as the first has just been compared.
            if (r == 0)
                r = CompareRecords(a.record, b.record, 1);
            return r < 0;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            records[i] = keyed[i].record;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        CXTPReportRow* pRow = new CXTPReportRow(this, records[i]);
        // The index matches the row's place in m_rows; scrolling, focus moves and the alternating
        // background count on this.
        pRow->m_nIndex = (int)i;
        pRow->m_bSelected = std::find(selected.begin(), selected.end(), records[i]) != selected.end();
        m_rows.m_rows.push_back(pRow);
        if (records[i] == pFocusedRecord)
            m_pFocusedRow = pRow;
    }
    // Also brings the top row back into range if there are now fewer rows; otherwise the scroll
    // position stays.
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::BeginUpdate()
{
    // Calls may nest: only the change from 0 to 1 stops the redrawing, and only the last EndUpdate
    // resumes it.
    if (m_nLockUpdateCount++ == 0 && m_hWnd)
        SetRedraw(FALSE);
}

void CXTPReportControl::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count does not fall below 0.
    if (m_nLockUpdateCount <= 0)
        return;
    if (--m_nLockUpdateCount == 0 && m_hWnd) {
        SetRedraw(TRUE);
        AdjustLayout();
        // RedrawControl did nothing while the count was above 0, so one full repaint makes up for
        // the requests dropped meanwhile.
        RedrawControl();
    }
}

void CXTPReportControl::RedrawControl()
{
    if (m_hWnd && m_nLockUpdateCount == 0)
        Invalidate(FALSE);
}

// All rows share this height, which lets HitTest find a row by division. With items of 20 and a
// preview of 30 pixels each row takes 50.
int CXTPReportControl::GetRowHeight()
{
    int h = m_pPaintManager->GetRowHeight(nullptr, nullptr);
    if (m_bPreviewMode)
        h += m_pPaintManager->GetPreviewHeight(nullptr);
    return h;
}

int CXTPReportControl::GetVisibleRowsCount()
{
    int h = GetRowHeight();
    // Only rows that fit whole are counted: 205 pixels at 20 per row give 10. DrawRows still draws
    // the eleventh, cut off at the bottom.
    return h > 0 ? std::max<int>(m_rcReport.Height() / h, 0) : 0;
}

void CXTPReportControl::AdjustLayout()
{
    // Setters can be called before the window exists; Create runs the layout later.
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int headerHeight = m_bHeaderVisible ? m_pPaintManager->GetHeaderHeight() : 0;
    m_rcHeader = CRect(client.left, client.top, client.right, client.top + headerHeight);
    m_rcReport = CRect(client.left, m_rcHeader.bottom, client.right, client.bottom);
    // The total width below is read from the header after this step, and the limit for the
    // sideways offset follows from it.
    m_pReportHeader->AdjustColumnsWidth(client.Width());
    // Columns wider than the control scroll sideways.
    int total = m_pReportHeader->GetWidth();
    int maxOffset = std::max<int>(total - client.Width(), 0);
    // The offset must stay within 0 and maxOffset. Columns 500 wide in a client of 300 allow 200;
    // if the client grows to 400 the limit falls to 100, and an offset of 150 is pulled back. The
    // header then lays out its columns once more.
    if (m_nLeftOffset > maxOffset || m_nLeftOffset < 0) {
        m_nLeftOffset = std::max<int>(std::min<int>(m_nLeftOffset, maxOffset), 0);
        m_pReportHeader->AdjustColumnsWidth(client.Width());
    }
    SCROLLINFO si = {};
    si.fMask = SIF_ALL;
    si.nMin = 0;
    // A scroll range includes its last value. For a width of 500 and a page of 300, the range 0 to
    // 499 lets the bar reach 499 - 300 + 1 = 200, the same limit as maxOffset.
    si.nMax = std::max<int>(total - 1, 0);
    si.nPage = (UINT)std::max<int>(client.Width(), 1);
    si.nPos = m_nLeftOffset;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    // Showing or hiding a bar changes the client area; Windows reports this with WM_SIZE, and
    // OnSize runs the layout again for the new size.
    ShowScrollBar(SB_HORZ, total > client.Width());
    AdjustScrollBars();
}

void CXTPReportControl::SetLeftOffset(int nOffset)
{
    // May be out of range for a moment, since AdjustLayout limits it. OnHScroll relies on this
    // when it passes the full width for SB_RIGHT.
    m_nLeftOffset = nOffset;
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    CRect client;
    GetClientRect(&client);
    int x = m_nLeftOffset;
    switch (nSBCode) {
    case SB_LINELEFT: x -= 20; break;
    case SB_LINERIGHT: x += 20; break;
    case SB_PAGELEFT: x -= client.Width(); break;
    case SB_PAGERIGHT: x += client.Width(); break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = m_pReportHeader->GetWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The position in the message has only 16 bits, so the full one is asked from the scroll
        // bar.
        SCROLLINFO si = {};
        GetScrollInfo(SB_HORZ, &si, SIF_TRACKPOS);
        x = si.nTrackPos;
        break;
    }
    default: return;
    }
    SetLeftOffset(x);
}

void CXTPReportControl::AdjustScrollBars()
{
    if (!m_hWnd)
        return;
    int visible = GetVisibleRowsCount();
    int count = m_rows.GetCount();
    // With 100 rows of which 10 fit, the top row can go up to 90; when all rows fit it stays at 0.
    int maxTop = std::max<int>(count - visible, 0);
    if (m_nTopRow > maxTop)
        m_nTopRow = maxTop;
    if (m_nTopRow < 0)
        m_nTopRow = 0;
    SCROLLINFO si = {};
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max<int>(count - 1, 0);
    si.nPage = (UINT)std::max<int>(visible, 1);
    si.nPos = m_nTopRow;
    BOOL need = count > visible;
    SetScrollInfo(SB_VERT, &si, TRUE);
    ShowScrollBar(SB_VERT, need);
}

// Takes any index, even a negative one: AdjustScrollBars brings it into range and moves the scroll
// bar.
void CXTPReportControl::SetTopRowIndex(int nIndex)
{
    m_nTopRow = nIndex;
    AdjustScrollBars();
    RedrawControl();
}

void CXTPReportControl::EnsureVisible(CXTPReportRow* pRow)
{
    if (!pRow)
        return;
    // Scrolls no further than needed. A row above the view becomes the top row, one below it the
    // last whole row: with 10 fitting and top row 0, row 15 gives 15 - 10 + 1 = 6. An area too low
    // for one row counts as one.
    int visible = std::max<int>(GetVisibleRowsCount(), 1);
    int n = pRow->GetIndex();
    if (n < m_nTopRow)
        SetTopRowIndex(n);
    else if (n >= m_nTopRow + visible)
        SetTopRowIndex(n - visible + 1);
}

// Without the control key, or in single selection, the row becomes the only selected one. With the
// key in multiple selection only its own state flips and the others stay. A null row takes the
// focus away and leaves the selection alone.
void CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey)
{
    BOOL selectionChanged = FALSE;
    if (pRow && (!m_bMultipleSelection || !bControlKey)) {
        for (int i = 0; i < m_rows.GetCount(); ++i) {
            CXTPReportRow* p = m_rows.GetAt(i);
            BOOL want = p == pRow;
            if (p->m_bSelected != want) {
                p->m_bSelected = want;
                selectionChanged = TRUE;
            }
        }
    } else if (pRow && m_bMultipleSelection && bControlKey) {
        pRow->m_bSelected = !pRow->m_bSelected;
        selectionChanged = TRUE;
    }
    // Compared before the member is overwritten, so setting the same row again sends no focus
    // notification.
    BOOL focusChanged = pRow != m_pFocusedRow;
    m_pFocusedRow = pRow;
    EnsureVisible(pRow);
    RedrawControl();
    // The parent is told last, when focus, selection and scrolling are all in place, because its
    // handler may call back into the control.
    if (focusChanged)
        SendMessageToParent(pRow, nullptr, nullptr, XTP_NM_REPORT_FOCUS_CHANGED, nullptr);
    if (selectionChanged)
        SendNotifyMessage(XTP_NM_REPORT_SELCHANGED);
}

void CXTPReportControl::MoveFocus(int nDelta)
{
    int count = m_rows.GetCount();
    if (count == 0)
        return;
    // Without a focused row a downward move starts at the first row and an upward one at the last.
    // Otherwise the target is held within the list: with 5 rows, 10 down from row 3 ends at row 4.
    int n = m_pFocusedRow ? m_pFocusedRow->GetIndex() + nDelta : (nDelta >= 0 ? 0 : count - 1);
    n = std::max<int>(0, std::min<int>(n, count - 1));
    SetFocusedRow(m_rows.GetAt(n));
}

// Takes over the caller's reference: none is added, and the control releases the header when
// another replaces it or when it is destroyed. Null or the present header changes nothing.
void CXTPReportControl::SetReportHeader(CXTPReportHeader* pReportHeader)
{
    if (!pReportHeader || pReportHeader == m_pReportHeader)
        return;
    m_pReportHeader->InternalRelease();
    m_pReportHeader = pReportHeader;
    AdjustLayout();
}

// Ownership passes as in SetReportHeader. Row and header heights come from the paint manager, so a
// new one needs a new layout and not just a repaint.
void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* pPaintManager)
{
    if (!pPaintManager || pPaintManager == m_pPaintManager)
        return;
    m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle)
{
    m_pPaintManager->SetGridStyle(bVertical, gridStyle);
    RedrawControl();
}

void CXTPReportControl::ShowHeader(BOOL bShow)
{
    m_bHeaderVisible = bShow;
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::EnablePreviewMode(BOOL bEnable)
{
    m_bPreviewMode = bEnable;
    AdjustLayout();
    RedrawControl();
}

CXTPReportRow* CXTPReportControl::HitTest(CPoint pt) const
{
    if (!m_rcReport.PtInRect(pt))
        return nullptr;
    int h = const_cast<CXTPReportControl*>(this)->GetRowHeight();
    if (h <= 0)
        return nullptr;
    // With a row height of 20, an area starting at 24 and top row 5, y = 70 gives (70 - 24) / 20 =
    // 2 and so row 7.
    return m_rows.GetAt(m_nTopRow + (pt.y - m_rcReport.top) / h);
}

// Looks at x only, so the height of the point does not matter. The right edge is left out, so a
// point on the border of two columns belongs to the right one.
CXTPReportColumn* CXTPReportControl::HitTestColumn(CPoint pt) const
{
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        CRect rc = p->GetRect();
        if (p->IsVisible() && pt.x >= rc.left && pt.x < rc.right)
            return p;
    }
    return nullptr;
}

CRect CXTPReportControl::GetItemRect(CXTPReportRow* pRow, CXTPReportColumn* pColumn) const
{
    if (!pRow || !pColumn)
        return CRect();
    CRect rcRow = pRow->GetRect();
    if (rcRow.IsRectEmpty())
        return CRect();
    CRect rcCol = pColumn->GetRect();
    // The height leaves out the preview, so the result covers the item's own line only.
    int h = m_pPaintManager->GetRowHeight(nullptr, nullptr);
    return CRect(rcCol.left, rcRow.top, rcCol.right, rcRow.top + h);
}

// Later choices replace earlier ones: the control's background, the alternating row, the sorted
// column, the item's own colour, then the selection. The item and after it the record are asked
// last, so they can still change the result.
void CXTPReportControl::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CXTPReportRecordItem* pItem = pDrawArgs->pItem;
    CXTPReportRow* pRow = pDrawArgs->pRow;
    pItemMetrics->pFont = pItem && pItem->IsBold() ? m_pPaintManager->GetBoldTextFont() : m_pPaintManager->GetTextFont();
    pItemMetrics->clrForeground = pItem && pItem->GetTextColor() != XTP_REPORT_COLOR_DEFAULT
                                      ? pItem->GetTextColor()
                                      : (COLORREF)m_pPaintManager->m_clrWindowText;
    COLORREF back = m_pPaintManager->m_clrControlBack;
    // Odd indexes are the second, fourth and sixth rows, counted over the whole list, so the
    // pattern moves with the rows when scrolling.
    if (m_pPaintManager->m_bUseAlternativeBackground && pRow && (pRow->GetIndex() % 2) == 1)
        back = m_pPaintManager->m_clrAlternativeBackground;
    if (m_pPaintManager->m_bShadeSortColumn && pDrawArgs->pColumn && pDrawArgs->pColumn->IsSorted())
        back = m_pPaintManager->m_clrSortColumnShade;
    if (pItem && pItem->GetBackgroundColor() != XTP_REPORT_COLOR_DEFAULT)
        back = pItem->GetBackgroundColor();
    pItemMetrics->clrBackground = back;
    if (pRow && pRow->IsSelected()) {
        // A selected row has strong colours while the control has the focus. Without it the row
        // takes weaker ones, or looks unselected if m_bHideSelection is set.
        BOOL focused = m_hWnd && ::GetFocus() == m_hWnd;
        if (focused) {
            pItemMetrics->clrBackground = m_pPaintManager->m_clrHighlight;
            pItemMetrics->clrForeground = m_pPaintManager->m_clrHighlightText;
        } else if (!m_pPaintManager->m_bHideSelection) {
            pItemMetrics->clrBackground = m_pPaintManager->m_clrSelectedRow;
            pItemMetrics->clrForeground = m_pPaintManager->m_clrSelectedRowText;
        }
    }
    // An alignment of -1 means that the item has none of its own, and the value already in the
    // metrics stays.
    if (pItem && pItem->GetAlignment() != -1)
        pItemMetrics->nColumnAlignment = pItem->GetAlignment();
    if (pItem)
        pItem->GetItemMetrics(pDrawArgs, pItemMetrics);
    if (pRow && pRow->GetRecord())
        pRow->GetRecord()->GetItemMetrics(pDrawArgs, pItemMetrics);
}

// Completes the header of the caller's larger structure, or a bare one when none is given. The
// message is sent, not posted, so data on the stack lasts until the parent returns; the parent
// must not keep the pointer.
LRESULT CXTPReportControl::SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR) const
{
    NMHDR hdr = {};
    if (!pNMHDR)
        pNMHDR = &hdr;
    pNMHDR->hwndFrom = m_hWnd;
    pNMHDR->idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    pNMHDR->code = nMessage;
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return 0;
    return ::SendMessageA(hParent, WM_NOTIFY, pNMHDR->idFrom, (LPARAM)pNMHDR);
}

LRESULT CXTPReportControl::SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem,
                                               CXTPReportColumn* pColumn, UINT nMessage, CPoint* pPoint,
                                               int nHyperlink) const
{
    if (!m_hWnd)
        return 0;
    // Zeroed first, so without a point the parent sees the position 0, 0.
    XTP_NM_REPORTRECORDITEM nm = {};
    nm.pRow = pRow;
    nm.pItem = pItem;
    nm.pColumn = pColumn;
    nm.nHyperlink = nHyperlink;
    if (pPoint)
        nm.pt = *pPoint;
    return SendNotifyMessage(nMessage, &nm.hdr);
}

// ---------------------------------------------------------------------------
// Drawing

void CXTPReportControl::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // Fills the whole client first, because rows and columns may leave part of it uncovered and
    // nothing else erases it.
    pDC->FillSolidRect(client, m_pPaintManager->m_clrControlBack);
    // Only what the DC can show is drawn (a paint of a few rows draws those).
    CRect clip;
    if (pDC->GetClipBox(&clip) == NULLREGION)
        return;
    CRect part;
    if (m_bHeaderVisible && part.IntersectRect(clip, m_rcHeader))
        m_pReportHeader->Draw(pDC, m_rcHeader);
    DrawRows(pDC, m_rcReport);
}

void CXTPReportControl::DrawRows(CDC* pDC, const CRect& rcRows)
{
    if (m_rows.GetCount() == 0) {
        m_pPaintManager->DrawNoItems(pDC, rcRows);
        return;
    }
    int h = GetRowHeight();
    int y = rcRows.top;
    CRect clip;
    pDC->GetClipBox(&clip);
    // y advances for skipped rows as well, so each row keeps its place whatever part is being
    // painted.
    for (int i = m_nTopRow; i < m_rows.GetCount() && y < rcRows.bottom; ++i, y += h) {
        const CRect rcRow(rcRows.left, y, rcRows.right, y + h);
        CRect part;
        if (part.IntersectRect(clip, rcRow))
            DrawRow(pDC, m_rows.GetAt(i), rcRow);
    }
    // Comes after the rows, whose cells would paint over the lines. The lines end with the last
    // row: three rows of 20 starting at 24 stop them at 84.
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* p = m_pColumns->GetAt(i);
        if (p->IsVisible())
            m_pPaintManager->DrawGridLine(pDC, TRUE, p->GetRect().right - 1, rcRows.top, std::min<int>(y, rcRows.bottom));
    }
}

void CXTPReportControl::DrawRow(CDC* pDC, CXTPReportRow* pRow, const CRect& rcRow)
{
    int itemHeight = m_pPaintManager->GetRowHeight(pDC, pRow);
    CXTPReportRecord* pRecord = pRow->GetRecord();
    // The DC's state is saved for the row as a whole; each cell only has its
    // clip set and put back (saving the whole state costs more than a cell).
    const int saved = pDC->SaveDC();
    // GetClipRgn copies into a region that must already exist; this one serves all cells of the
    // row.
    const HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        CRect rcItem(pColumn->GetRect().left, rcRow.top, pColumn->GetRect().right, rcRow.top + itemHeight);
        CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(pColumn) : nullptr;
        // A record without an item in this column still gets its background, so alternating,
        // sorted and selected colours run through the whole row.
        if (!pItem) {
            XTP_REPORTRECORDITEM_DRAWARGS args;
            args.pControl = this;
            args.pRow = pRow;
            args.pColumn = pColumn;
            XTP_REPORTRECORDITEM_METRICS metrics;
            GetItemMetrics(&args, &metrics);
            pDC->FillSolidRect(rcItem, metrics.clrBackground);
            continue;
        }
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pDC = pDC;
        args.pControl = this;
        args.pRow = pRow;
        args.pColumn = pColumn;
        args.pItem = pItem;
        args.rcItem = rcItem;
        args.nTextAlign = pColumn->GetAlignment();
        // The cell is clipped to itself; the row's clip comes back after.
        const bool clipped = ::GetClipRgn(pDC->m_hDC, clip) == 1;
        pDC->IntersectClipRect(rcItem);
        int width = pItem->Draw(&args);
        ::SelectClipRgn(pDC->m_hDC, clipped ? clip : nullptr);
        // Feeds the same maximum that GetBestFitWidth resets and reads.
        pColumn->AdjustMaxItemWidth(width);
    }
    if (m_bPreviewMode && pRecord && pRecord->GetItemPreview()) {
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pDC = pDC;
        args.pControl = this;
        args.pRow = pRow;
        args.pItem = pRecord->GetItemPreview();
        // The preview takes the rest of the row's height over the full width, and does not move
        // with sideways scrolling.
        args.rcItem = CRect(rcRow.left, rcRow.top + itemHeight, rcRow.right, rcRow.bottom);
        pRecord->GetItemPreview()->DrawPreview(&args);
    }
    ::DeleteObject(clip);
    // Drops the fonts, colours and clipping left by the items before the lines over the whole row
    // are drawn.
    pDC->RestoreDC(saved);
    // The row rectangle spans the client, but the columns begin further left when scrolled: an
    // offset of 50 starts the line at -50 and runs it for the header's full width.
    int left = rcRow.left - m_nLeftOffset;
    m_pPaintManager->DrawGridLine(pDC, FALSE, rcRow.bottom - 1, left, left + m_pReportHeader->GetWidth());
    if (pRow == m_pFocusedRow && ::GetFocus() == m_hWnd) {
        CRect rcFocus(left, rcRow.top, left + m_pReportHeader->GetWidth(), rcRow.bottom);
        // DrawFocusRect depends on the DC's text and background colours, so both are fixed to give
        // the same dotted frame on each row.
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->DrawFocusRect(rcFocus);
    }
}

void CXTPReportControl::OnPaint()
{
    // Needed even if nothing gets drawn: it validates the window, which would otherwise keep
    // receiving WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The buffer covers what is to be painted.
    CRect paint;
    if (!paint.IntersectRect(client, &dc.m_ps.rcPaint))
        return;
    // Declared after the paint DC and so destroyed before it, while that DC is still valid.
    CXTMemDC mem(&dc, paint, m_pPaintManager->m_clrControlBack);
    OnDraw(&mem);
}

LRESULT CXTPReportControl::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC)
        OnDraw(pDC);
    return 0;
}

BOOL CXTPReportControl::OnEraseBkgnd(CDC*)
{
    // OnDraw fills the background itself; erasing beforehand would flicker.
    return TRUE;
}

void CXTPReportControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustLayout();
    RedrawControl();
}

// ---------------------------------------------------------------------------
// Mouse and keyboard

XTP_REPORTRECORDITEM_CLICKARGS CXTPReportControl::GetClickArgs(CXTPReportRow* pRow, CPoint point) const
{
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = const_cast<CXTPReportControl*>(this);
    args.pRow = pRow;
    args.ptClient = point;
    // Without a row the arguments carry just the control and the point; column and item are not
    // looked up.
    if (!pRow)
        return args;
    args.pColumn = HitTestColumn(point);
    args.pItem = args.pColumn && pRow->GetRecord() ? pRow->GetRecord()->GetItem(args.pColumn) : nullptr;
    args.rcItem = GetItemRect(pRow, args.pColumn);
    return args;
}

void CXTPReportControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetFocus() != m_hWnd)
        SetFocus();
    if (m_bHeaderVisible && m_rcHeader.PtInRect(point)) {
        // The flag sends the following moves and the release to the header, and the capture keeps
        // them coming when the mouse leaves the window during a drag.
        m_bHeaderCapture = TRUE;
        SetCapture();
        m_pReportHeader->OnLButtonDown(point);
        return;
    }
    CXTPReportRow* pRow = HitTest(point);
    // Stored before SetFocusedRow, because that notifies the parent; if its handler calls
    // Populate, the pointer is reset with the rows instead of being left behind.
    m_pMouseDownRow = pRow;
    if (pRow)
        SetFocusedRow(pRow, (nFlags & MK_CONTROL) != 0);
}

void CXTPReportControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bHeaderCapture) {
        // Cleared before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED at once,
        // and OnCaptureChanged would cancel the header's action before OnLButtonUp could finish
        // it.
        m_bHeaderCapture = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_pReportHeader->OnLButtonUp(nFlags, point);
        return;
    }
    CXTPReportRow* pRow = HitTest(point);
    // A click counts only if press and release hit the same row; dragging to another row reports
    // nothing.
    if (!pRow || pRow != m_pMouseDownRow)
        return;
    m_pMouseDownRow = nullptr;
    XTP_REPORTRECORDITEM_CLICKARGS args = GetClickArgs(pRow, point);
    if (args.pItem)
        args.pItem->OnClick(&args);
    SendMessageToParent(pRow, args.pItem, args.pColumn, NM_CLICK, &point);
}

void CXTPReportControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bHeaderVisible && m_rcHeader.PtInRect(point)) {
        // The second press of a double click arrives here instead of in OnLButtonDown, so the
        // capture is taken here as well and OnLButtonUp ends it.
        m_bHeaderCapture = TRUE;
        SetCapture();
        m_pReportHeader->OnLButtonDblClk(point);
        return;
    }
    // The pressed row is not set here, so the release that follows does not report another click.
    CXTPReportRow* pRow = HitTest(point);
    if (!pRow)
        return;
    XTP_REPORTRECORDITEM_CLICKARGS args = GetClickArgs(pRow, point);
    if (args.pItem)
        args.pItem->OnDblClick(&args);
    SendMessageToParent(pRow, args.pItem, args.pColumn, NM_DBLCLK, &point);
}

void CXTPReportControl::OnRButtonDown(UINT, CPoint point)
{
    if (::GetFocus() != m_hWnd)
        SetFocus();
    CXTPReportRow* pRow = HitTest(point);
    // A press on a row that is already selected keeps a multiple selection as it is; any other row
    // becomes the only selected one.
    if (pRow && !pRow->IsSelected())
        SetFocusedRow(pRow);
}

void CXTPReportControl::OnRButtonUp(UINT, CPoint point)
{
    XTP_REPORTRECORDITEM_CLICKARGS args = GetClickArgs(HitTest(point), point);
    // Sent even when no row lies under the point, unlike the left click, so the parent must expect
    // a null row.
    SendMessageToParent(args.pRow, args.pItem, args.pColumn, NM_RCLICK, &point);
}

void CXTPReportControl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bHeaderCapture)
        m_pReportHeader->OnMouseMove(nFlags, point);
}

void CXTPReportControl::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    CWnd::OnContextMenu(pWnd, pos);
}

void CXTPReportControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // One row less than fits, so a row of the old page stays in view, but at least one so that the
    // focus always moves on.
    int page = std::max<int>(GetVisibleRowsCount() - 1, 1);
    switch (nChar) {
    case VK_UP: MoveFocus(-1); return;
    case VK_DOWN: MoveFocus(1); return;
    case VK_PRIOR: MoveFocus(-page); return;
    case VK_NEXT: MoveFocus(page); return;
    case VK_HOME: MoveFocus(-m_rows.GetCount()); return;
    case VK_END: MoveFocus(m_rows.GetCount()); return;
    case VK_SPACE:
        if (m_pFocusedRow && m_pFocusedRow->GetRecord()) {
            // The first check box of the focused row toggles.
            for (int i = 0; i < m_pColumns->GetCount(); ++i) {
                CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
                CXTPReportRecordItem* pItem = m_pFocusedRow->GetRecord()->GetItem(pColumn);
                if (pColumn->IsVisible() && pItem && pItem->GetHasCheckbox()) {
                    pItem->SetChecked(!pItem->IsChecked());
                    RedrawControl();
                    // Sent after the change, so the parent reads the new state from the item.
                    SendMessageToParent(m_pFocusedRow, pItem, pColumn, XTP_NM_REPORT_CHECKED, nullptr);
                    break;
                }
            }
        }
        return;
    default: break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPReportControl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // The scroll bar moves by a full page, unlike the page keys in OnKeyDown, which keep one row
    // in view.
    int page = std::max<int>(GetVisibleRowsCount(), 1);
    int top = m_nTopRow;
    switch (nSBCode) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    // One past the last row, which AdjustScrollBars reduces to the last possible top row.
    case SB_BOTTOM: top = m_rows.GetCount(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The position in the message would wrap beyond 65535 rows, so the bar is asked as in
        // OnHScroll.
        SCROLLINFO si = {};
        GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS);
        top = si.nTrackPos;
        break;
    }
    default: return;
    }
    SetTopRowIndex(top);
}

BOOL CXTPReportControl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch is 120 and moves three rows: a delta of 240 gives 6. A positive delta scrolls
    // towards the top.
    SetTopRowIndex(m_nTopRow - zDelta / WHEEL_DELTA * 3);
    return TRUE;
}

void CXTPReportControl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Selection colours and the focus frame depend on the focus, so gaining it or losing it calls
    // for a repaint.
    RedrawControl();
}

void CXTPReportControl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    RedrawControl();
}

UINT CXTPReportControl::OnGetDlgCode()
{
    // In a dialog the arrow keys would otherwise move between controls and not reach OnKeyDown.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CXTPReportControl::OnCaptureChanged(CWnd* pWnd)
{
    // Reached when another window takes the mouse during a header action, which is then cancelled.
    // A normal release clears the flag first and does not come through here.
    if (m_bHeaderCapture && pWnd->GetSafeHwnd() != m_hWnd) {
        m_bHeaderCapture = FALSE;
        m_pReportHeader->CancelMouseMode();
        RedrawControl();
    }
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CXTPReportControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // The header's rectangles are in client coordinates, while the cursor position is given
        // for the screen.
        ScreenToClient(&pt);
        if ((m_bHeaderVisible && m_rcHeader.PtInRect(pt) && m_pReportHeader->HitTestDivider(pt)) ||
            m_pReportHeader->IsResizing()) {
            ::SetCursor(XTPResourceManager()->LoadCursor(XTP_IDC_HSPLITBAR));
            // TRUE ends the cursor handling; the base class would put the window's arrow back.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
