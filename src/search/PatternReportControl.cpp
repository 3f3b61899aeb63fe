/*
 * Sizes, sorts and refreshes the report of search results. MeasureColumns stores in each column
 * the width its texts need; AdjustColumns then shares the client width among the visible columns
 * from those values, so measuring has to come first. OnFontsChanged repeats both steps when a font
 * really differs. A quote update goes to every record, and then either the whole report is sorted
 * again or just the changed rows are redrawn, depending on whether the sort order includes a
 * column that quotes can change.
 */
#include "PatternReportControl.h"

#include "PatternMessages.h"
#include "PatternReportColumn.h"
#include "PatternReportRecord.h"
#include "PatternReportRecordItems.h"
#include "ReportColumnFit.h"
#include "TextWidthTable.h"

#include "DCHandler.h"

#include <algorithm>
#include <memory>
#include <string.h>

#include <vector>

IMPLEMENT_DYNCREATE(CPatternReportControl, CXTPReportControl)

BEGIN_MESSAGE_MAP(CPatternReportControl, CXTPReportControl)
    ON_MESSAGE(WM_PTN_QUOTE_UPDATE, OnQuoteUpdate)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPatternReportControl::CPatternReportControl()
{
    // The control fits the columns itself; the header's own sharing of the
    // width would undo the fit.
    GetReportHeader()->SetAutoColumnSizing(FALSE);
}

void CPatternReportControl::SortByRank()
{
    CPatternReportColumn* pRank = DYNAMIC_DOWNCAST(CPatternReportColumn, GetColumns()->Find(RANK_ITEM_INDEX));
    CXTPReportColumnOrder* pOrder = GetColumns()->GetSortOrder();
    if (!pRank || !pOrder)
        return;
    CReportColumnSortStatus* pStatus = pRank->GetSortStatus();
    // Advanced only from the unsorted state, so a direction that is already set survives.
    if (pStatus->GetStatus() == CReportColumnSortStatus::SORT_NONE)
        pStatus->Advance();
    // Rank becomes the only sort key. The rows are not populated here, so the new order shows
    // after the next Populate.
    pOrder->Clear();
    pOrder->Add(pRank, pStatus->GetStatus() == CReportColumnSortStatus::SORT_INCREASING);
}

void CPatternReportControl::AdjustColumns()
{
    int pair[2] = {-1, 10};
    AdjustColumns(TRUE, pair);
}

// Fits at most twice, so a scroll bar that comes and goes with the widths cannot keep it looping.
// Does nothing without a window, with auto fit off or with an empty client area.
void CPatternReportControl::AdjustColumns(BOOL spread, int pair[2])
{
    if (!m_hWnd || !m_nAutoFit)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    FitOnce(spread, pair);
    // A fit that changed the rows' room (a scroll bar came or went) runs again.
    if (GetReportHeader()->GetWidth() != GetReportRectangle().Width())
        FitOnce(spread, pair);
}

void CPatternReportControl::FitOnce(BOOL spread, const int pair[2])
{
    CXTPReportColumns* pColumns = GetColumns();
    std::vector<CXTPReportColumn*> visible;
    std::vector<CReportColumnFit> fits;
    for (int i = 0; i < pColumns->GetCount(); ++i) {
        CXTPReportColumn* pColumn = pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        CReportColumnFit fit;
        fit.itemIndex = pColumn->GetItemIndex();
        fit.minWidth = pColumn->GetMinWidth();
        // Gives the width stored by MeasureColumns, but at least the minimum width; a column not
        // yet measured is measured by the kit through drawing.
        fit.bestFitWidth = pColumn->GetBestFitWidth();
        fit.autoSize = pColumn->IsAutoSize() != FALSE;
        // Both vectors grow together, so index i means the same column in each of them below.
        visible.push_back(pColumn);
        fits.push_back(fit);
    }
    if (visible.empty())
        return;
    CRect client;
    GetClientRect(&client);
    FitReportColumns(fits, client.Width(), spread != FALSE, pair[0], pair[1]);
    BeginUpdate();
    // Columns without auto size keep their width, and an unchanged width is not set again.
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]->IsAutoSize() && visible[i]->GetWidth() != fits[i].width)
            visible[i]->SetWidth(fits[i].width);
    EndUpdate();
}

namespace {

// The header's room around a caption: its margins, the sort mark and an
// icon.
const int kHeaderPadding = 12;
const int kHeaderSortMark = 14;
const int kHeaderIcon = 18;

// Compares only the fields listed, so fonts that differ in, say, underline alone count as the same
// and cause no new measuring.
bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfCharSet == b.lfCharSet && strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

bool LogFontOf(CFont* pFont, LOGFONTA& lf)
{
    return pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&lf);
}

} // namespace

bool CPatternReportControl::ReadFonts(MeasuredFonts& fonts)
{
    // Starts afresh, so a font that cannot be read does not keep the values of an earlier reading.
    fonts = MeasuredFonts();
    LogFontOf(GetPaintManager()->GetCaptionFont(), fonts.caption);
    LogFontOf(GetReportItemFont(this, 0), fonts.normal);
    LogFontOf(GetReportItemFont(this, 1), fonts.bold);
    return true;
}

void CPatternReportControl::OnFontsChanged()
{
    if (!m_hWnd)
        return;
    MeasuredFonts now;
    ReadFonts(now);
    // Returns before the costly pass over all records when the fonts are the ones last measured;
    // the first call always measures.
    if (m_bMeasured && SameLogFont(now.caption, m_measured.caption) && SameLogFont(now.normal, m_measured.normal) &&
        SameLogFont(now.bold, m_measured.bold))
        return;
    MeasureColumns();
    AdjustColumns();
}

void CPatternReportControl::MeasureColumns()
{
    if (!m_hWnd)
        return;
    // Remembers the fonts these widths belong to, for the comparison in OnFontsChanged.
    ReadFonts(m_measured);
    m_bMeasured = true;
    CClientDC screen(this);
    CDC dc;
    if (!dc.CreateCompatibleDC(&screen))
        return;
    CFont* pCaption = GetPaintManager()->GetCaptionFont();
    CFont* pNormal = GetReportItemFont(this, 0);
    CFont* pBold = GetReportItemFont(this, 1);
    // The paint manager's fonts stand in when the report names none for its cells.
    if (!pNormal)
        pNormal = GetPaintManager()->GetTextFont();
    if (!pBold)
        pBold = GetPaintManager()->GetBoldTextFont();
    CTextWidthTable captionWidths(dc.GetSafeHdc(), (HFONT)pCaption->GetSafeHandle());
    CTextWidthTable normalWidths(dc.GetSafeHdc(), (HFONT)pNormal->GetSafeHandle());
    CTextWidthTable boldWidths(dc.GetSafeHdc(), (HFONT)pBold->GetSafeHandle());
    CFontHandler boldSelected(&dc, pBold);

    CXTPReportColumns* pColumns = GetColumns();
    CXTPReportRecords* pRecords = GetRecords();
    for (int c = 0; c < pColumns->GetCount(); ++c) {
        CPatternReportColumn* pColumn = DYNAMIC_DOWNCAST(CPatternReportColumn, pColumns->GetAt(c));
        if (!pColumn)
            continue;
        const int item = pColumn->GetItemIndex();
        // A caption 40 pixels wide needs 40 + 12 + 14 = 66, or 84 with an icon. Room for the sort
        // mark is counted even while the column is unsorted, so sorting does not cut the caption.
        int width = captionWidths.Width(pColumn->GetCaption()) + kHeaderPadding + kHeaderSortMark;
        if (pColumn->GetIconID() != XTP_REPORT_NOICON)
            width += kHeaderIcon;
        const int kind = GetReportCellFontKind(item);
        const int room = GetReportCellRoom(item, &dc);
        // Kind 0 is measured in the normal font and a positive kind in bold; a negative kind has
        // no text to measure and counts only its room.
        CTextWidthTable& texts = kind == 0 ? normalWidths : boldWidths;
        // The typical text sets a lower limit, so the column has a sensible width before there are
        // records. With room 6 and a text of 50 the cell needs 56, and a header of 66 still wins.
        width = std::max(width, room + (kind < 0 ? 0 : texts.Width(GetReportCellTypicalText(item))));
        if (kind >= 0) {
            // Goes through the records rather than the rows, so the result does not depend on what
            // is scrolled into view.
            for (int r = 0; pRecords && r < pRecords->GetCount(); ++r) {
                CXTPReportRecordItem* pItem = pRecords->GetAt(r)->GetItem(item);
                if (pItem)
                    width = std::max(width, room + texts.Width(pItem->GetCaption(pColumn)));
            }
        }
        pColumn->SetFitWidth(width);
    }
}

LRESULT CPatternReportControl::OnQuoteUpdate(WPARAM wParam, LPARAM lParam)
{
    CXTPReportRecords* pRecords = GetRecords();
    if (!pRecords)
        return 0;
    std::vector<CXTPReportRecord*> refreshed;
    for (int i = 0; i < pRecords->GetCount(); ++i) {
        CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRecords->GetAt(i));
        // A record answers whether the quote changed it; only those that did are collected, and
        // with none the report is left untouched.
        if (pRecord && pRecord->RefreshQuote((int)wParam, (const char*)lParam))
            refreshed.push_back(pRecord);
    }
    if (refreshed.empty())
        return 1;
    if (SortDependsOnQuotes()) {
        BeginUpdate();
        // Populate rebuilds the rows in their new order, so the scroll position is saved before it
        // and put back after it.
        int top = GetTopRowIndex();
        Populate();
        SetTopRowIndex(top);
        AdjustColumns();
        EndUpdate();
        return 1;
    }
    // The rows keep their order and the columns their widths (measured per
    // reply and per font): only the rows shown that changed are drawn again.
    RedrawRows(refreshed);
    return 1;
}

void CPatternReportControl::RedrawRows(const std::vector<CXTPReportRecord*>& records)
{
    if (!m_hWnd || IsUpdateLocked())
        return;
    CXTPReportRows* pRows = GetRows();
    const CRect area = GetReportRectangle();
    const int rowHeight = GetRowHeight();
    // One more for a row that is partly visible: a height of 205 with rows of 20 gives 10 + 1 =
    // 11.
    const int shown = rowHeight > 0 ? area.Height() / rowHeight + 1 : 0;
    // With 8 or more changed records every shown row is redrawn, which saves searching the list
    // for each row.
    const bool few = records.size() < 8;
    for (int i = GetTopRowIndex(); i < pRows->GetCount() && i <= GetTopRowIndex() + shown; ++i) {
        CXTPReportRow* pRow = pRows->GetAt(i);
        if (few && std::find(records.begin(), records.end(), pRow->GetRecord()) == records.end())
            continue;
        CRect rc = pRow->GetRect();
        if (!rc.IsRectEmpty())
            InvalidateRect(&rc, FALSE);
    }
}

// The listed columns hold values that a quote does not change; any other sort column makes the
// order depend on quotes. A new column with fixed values belongs in this list, otherwise each
// update sorts the whole report again. Without a sort order the answer is false.
bool CPatternReportControl::SortDependsOnQuotes()
{
    CXTPReportColumnOrder* pOrder = GetColumns()->GetSortOrder();
    for (int i = 0; i < pOrder->GetCount(); ++i) {
        switch (pOrder->GetAt(i)->GetItemIndex()) {
        case RESULT_ITEM_NAME:
        case RESULT_ITEM_PATTERN:
        case RESULT_ITEM_FREQ:
        case RESULT_ITEM_TIME:
        case RESULT_ITEM_RANK:
            break;
        default:
            return true;
        }
    }
    return false;
}

void CPatternReportControl::OnSize(UINT nType, int cx, int cy)
{
    // Holds back drawing until the base class has laid out the report and the columns fit the new
    // width.
    BeginUpdate();
    CXTPReportControl::OnSize(nType, cx, cy);
    AdjustColumns();
    EndUpdate();
    Invalidate(TRUE);
}
