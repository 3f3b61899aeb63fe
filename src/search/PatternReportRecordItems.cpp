/*
 * Holds the items of the fixed columns (check, name, pattern, frequency, date, ranking) and the
 * helpers that the quote items share with them. Drawing goes from an item's OnDrawCaption through
 * ReportItemCanDraw to DrawItemCaption, which picks font and colour and offers the text's width to
 * the column. Fonts come from the owning table, which caches one for each kind. The room, font
 * kind and typical text given for a cell serve to measure columns and have to agree with how the
 * cells draw.
 */
#include "PatternReportRecordItems.h"

#include <DCGuards.h>
#include <HostSymbolService.h>
#include <StockKey2.h>
#include <XTPReportControl.h>
#include <YPApp.h>

#include "DCHandler.h"
#include "FreqType.h"
#include "PatternDlg.h"
#include "PatternReportColumn.h"
#include "PatternReportRecord.h"
#include "PatternResultFormat.h"
#include "PatternReportQuoteItems.h"
#include "PatternSrchRsltTable.h"

#include <map>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CPatternReportRecordItemCheck, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemName, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemPat, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemFreq, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemTime, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemRank, CXTPReportRecordItemNumber)

namespace {

// Index in the colour set of the text of the pattern, frequency, date and ranking cells.
enum { IDX_ITEM_TEXT = 21 };

// Takes a long long so that the difference of two ints cannot overflow before its sign is read.
int Sign(long long d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Declared ahead because GetReportItemFont stands before the definition.
CFont* ResolveReportItemFont(CPatternSrchRsltTable* pTable, CXTPReportControl* pControl, int kind);

// Only height, weight and face name count; fonts that differ in italics or character set are taken
// as the same.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && lstrcmpA(a.lfFaceName, b.lfFaceName) == 0;
}

} // namespace

// Shared first test of the Compare methods. When it fails they return 0, which leaves the two rows
// equal for this column.
bool ReportItemCompares(CXTPReportColumn* pColumn, CXTPReportRecordItem* pOther)
{
    return pOther && CPatternReportColumn::ComparesItems(pColumn);
}

// The drawing helpers use these pointers without testing them again, so each OnDrawCaption calls
// this first.
bool ReportItemCanDraw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    return pDrawArgs && pMetrics && pDrawArgs->pColumn && pDrawArgs->pDC && pDrawArgs->pDC->GetSafeHdc();
}

CPatternReportRecord* GetPatternRecord(const CXTPReportRecordItem* pItem)
{
    // Null also for an item that is in no record yet or in a record of another class; callers test
    // the result.
    return pItem ? DYNAMIC_DOWNCAST(CPatternReportRecord, pItem->GetRecord()) : nullptr;
}

CFont* GetReportItemFont(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, int kind)
{
    return GetReportItemFont(pDrawArgs ? pDrawArgs->pControl : nullptr, kind);
}

CFont* GetReportItemFont(CXTPReportControl* pControl, int kind)
{
    // This also refuses the -1 that GetReportCellFontKind gives for the check column.
    if (kind != 0 && kind != 1)
        return nullptr;
    CWnd* pParent = pControl && pControl->GetSafeHwnd() ? pControl->GetParent() : nullptr;
    // The control has to be a direct child of the result table; under another parent there is no
    // font.
    CPatternSrchRsltTable* pTable = DYNAMIC_DOWNCAST(CPatternSrchRsltTable, pParent);
    if (!pTable)
        return nullptr;
    // Resolved once per font change, not for every cell drawn.
    if (CFont* pCached = pTable->GetItemFontCache(kind))
        return pCached;
    CFont* pResolved = ResolveReportItemFont(pTable, pControl, kind);
    // A null result is not remembered in effect, since the test above takes it for an empty cache
    // and the font is resolved again. Filling the cache for kind 0 is also what updates the rows'
    // font, so the cache must be emptied when fonts or resolution change.
    pTable->SetItemFontCache(kind, pResolved);
    return pResolved;
}

namespace {

CFont* ResolveReportItemFont(CPatternSrchRsltTable* pTable, CXTPReportControl* pControl, int kind)
{
    CPatternSrchRsltTableFontHelper& fonts = pTable->GetFontHelper();
    CFont* pFont = kind == 0 ? fonts.GetNormalFont() : fonts.GetBoldFont();
    CPatternDlg* pDlg = pTable->GetOwnerDlg();
    // Without a main window the resolution is unknown, and the helper's font is used unscaled.
    if (!pDlg || !pFont)
        return pFont;
    LOGFONTA lf = {};
    if (!pFont->GetLogFont(&lf))
        return pFont;
    const int dpi = pDlg->GetDpi();
    if (kind == 0 && pControl->GetPaintManager()) {
        // The rows' font follows the caption font; set only when it differs,
        // since the kit may have the current one selected while drawing.
        LOGFONTA scaled = lf;
        // Scaled from 96 dots per inch: a height of -12 becomes -18 at 144. The sign is kept, as a
        // negative height means character height to Windows.
        scaled.lfHeight = ::MulDiv(lf.lfHeight, dpi, 96);
        LOGFONTA current = {};
        CFont* pText = pControl->GetPaintManager()->GetTextFont();
        if (!pText->GetSafeHandle() || !pText->GetLogFont(&current) || !SameFont(current, scaled))
            pControl->GetPaintManager()->SetTextFont(scaled);
    }
    // Takes the height without sign and not yet scaled, with the resolution beside it; passing
    // scaled.lfHeight would hand over a height that already includes the resolution.
    CFont* pSized = fonts.GetFontBySize(abs(lf.lfHeight), dpi, kind, pDlg->GetFontRefCatcher(), 0);
    return pSized ? pSized : pFont;
}

} // namespace

// These kinds must be the ones the items pass when they draw, or the columns are measured in one
// font and written in another.
int GetReportCellFontKind(int itemIndex)
{
    switch (itemIndex) {
    case RESULT_ITEM_CHECK:
        return -1;
    case RESULT_ITEM_NAME:
    case RESULT_ITEM_PATTERN:
    case RESULT_ITEM_FREQ:
        return 0;
    default:
        return 1;
    }
}

// The pixels a cell needs besides its text. The DC must have the bold font selected, as the price
// and change cells measure their marks in it.
int GetReportCellRoom(int itemIndex, CDC* pBoldDC)
{
    // The kit writes a caption 2 pixels inside each side of its cell.
    const int padding = 4;
    switch (itemIndex) {
    case RESULT_ITEM_CHECK:
        // The box, 2 pixels before and after it.
        return CXTPReportRecordItem::GetCheckboxRect(CRect(0, 0, 0, 0)).right + 2 + padding;
    case RESULT_ITEM_PRICE:
        // The mark beside the caption, one "=" wide, and a pixel either way.
        return pBoldDC->GetTextExtent("=").cx + padding + 2;
    case RESULT_ITEM_PRICECHANGE:
        // Just enough to keep the triangle beside the caption: with a mark of 9 and a caption of
        // 40 the cell is 53 wide, its inside 49, and 49 - 40 is not below 9.
        return GetPriceChangeMarkWidth(pBoldDC) + padding;
    default:
        return padding;
    }
}

LPCSTR GetReportCellTypicalText(int itemIndex)
{
    // Columns without a typical text take their width from their caption and rows alone.
    switch (itemIndex) {
    case RESULT_ITEM_TIME:
        return "8888/88/88";
    case RESULT_ITEM_RANK:
        return "0.8888";
    case RESULT_ITEM_PRICE:
        return "8888.88";
    case RESULT_ITEM_TOTALVOLUME:
        return "88888.88";
    case RESULT_ITEM_PRICECHANGE:
        return "-888.88";
    default:
        return "";
    }
}

COLORREF ReportCaptionColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics,
                            COLORREF color)
{
    // A selected row is written in the kit's selection text colour, which
    // reads on its background.
    return pDrawArgs->pRow && pDrawArgs->pRow->IsSelected() ? pMetrics->clrForeground : color;
}

bool ReadsOnFocusColor(COLORREF color)
{
    // Luminance, 0 to 255.
    return (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000 < 110;
}

COLORREF ReportOwnColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics,
                        COLORREF color)
{
    // A dark colour is kept even in a selected row, so red stays red there. A light one such as
    // pure green gives way to the selection's text colour, but only while the row is selected.
    return ReadsOnFocusColor(color) ? color : ReportCaptionColor(pDrawArgs, pMetrics, color);
}

void DrawItemCaption(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics, int fontKind, COLORREF color, bool offerWidth)
{
    CDC* pDC = pDrawArgs->pDC;
    CFontHandler font(pDC, GetReportItemFont(pDrawArgs, fontKind));
    CColorText text(pDC, ReportCaptionColor(pDrawArgs, pMetrics, color));
    // The qualified name calls the kit's method directly. A virtual call would come back to the
    // override that called this helper and never end.
    pItem->CXTPReportRecordItem::OnDrawCaption(pDrawArgs, pMetrics);
    // Measured while the item's font is still in the DC. The 4 pixels are the same padding that
    // GetReportCellRoom counts.
    if (offerWidth && pDrawArgs->pColumn)
        pDrawArgs->pColumn->AdjustMaxItemWidth(pDC->GetTextExtent(pMetrics->strText).cx + 4);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemCheck::CPatternReportRecordItemCheck()
{
    HasCheckbox(TRUE);
    SetChecked(FALSE);
}

int CPatternReportRecordItemCheck::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    // A checked row is the greater one: 1 - 0 = 1. Two rows in the same state give 0.
    return (IsChecked() ? 1 : 0) - (pItem->IsChecked() ? 1 : 0);
}

// ---------------------------------------------------------------------------

CString CPatternReportRecordItemName::GetCaption(CXTPReportColumn*)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    CStockKey2* pKey = pRecord ? pRecord->GetStockKey() : nullptr;
    // Nothing is cached here, so a call made before the item belongs to a filled record does not
    // fix an empty name.
    if (!pKey)
        return CString();
    // A symbol keeps its name and code: read from the host once.
    if (m_strCaption.IsEmpty())
        m_strCaption.Format("%s(%s)", pKey->GetAttrFieldString(2, -1, -1), (LPCSTR)pRecord->GetShownCode());
    return m_strCaption;
}

int CPatternReportRecordItemName::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    CPatternReportRecord* a = GetPatternRecord(this);
    CPatternReportRecord* b = GetPatternRecord(pItem);
    CString codeA = a && a->GetStockKey() ? a->GetShownCode() : CString();
    CString codeB = b && b->GetStockKey() ? b->GetShownCode() : CString();
    // Sorts by the code shown, not by the name that leads the caption. A row without a quote
    // record has an empty code and comes before the others.
    return codeA.CompareNoCase(codeB);
}

void CPatternReportRecordItemName::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                 XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetStockKey() || !pRecord->GetColorSet())
        return;
    // This caption takes the kit's text colour instead of one from the colour set, yet it is not
    // drawn without a colour set, like its neighbours.
    DrawItemCaption(this, pDrawArgs, pMetrics, 0, pMetrics->clrForeground, true);
}

void CPatternReportRecordItemName::OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    CPatternSrchRsltTable* pTable = pRecord ? pRecord->GetOwnerTable() : nullptr;
    IYPApp* pHost = pTable ? pTable->GetHostApp() : nullptr;
    // Nothing is opened while the table is offline or when the row has no quote record. The kit's
    // own handling below runs in either case.
    if (pTable && !pTable->IsOffline() && pRecord->GetStockKey() && pHost) {
        auto* pSymbols = static_cast<IHostSymbolService*>(pHost->GetService(YPSERVICE_SYMBOLACTIONS));
        // The host may not offer this service. The symbol is passed by the host's code, not the
        // code shown in the caption.
        if (pSymbols)
            pSymbols->OpenSymbol(pRecord->GetStockKey()->GetAttrFieldString(1, -1, -1), 0);
    }
    CXTPReportRecordItem::OnDblClick(pClickArgs);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemPat::CPatternReportRecordItemPat(LPCSTR szText) : CXTPReportRecordItemText(szText)
{
    // The texts come from the search reply and are not to be changed in the table.
    SetEditable(FALSE);
}

int CPatternReportRecordItemPat::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    return CXTPReportRecordItemText::Compare(pColumn, pItem);
}

void CPatternReportRecordItemPat::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetColorSet())
        return;
    DrawItemCaption(this, pDrawArgs, pMetrics, 0, pRecord->GetColor(IDX_ITEM_TEXT), true);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemFreq::CPatternReportRecordItemFreq(int freqCode) : m_nFreqCode(freqCode)
{
    // One caption per frequency, loaded once: a reply has thousands of rows.
    static std::map<int, CString> captions;
    // The map is shared by all rows and kept until the program ends, so a caption is not read
    // again later. It has no lock: items must be made on one thread.
    auto known = captions.find(freqCode);
    if (known == captions.end()) {
        CString name;
        GetFreqTypeName(freqCode, name);
        known = captions.emplace(freqCode, name).first;
    }
    SetCaption(known->second);
}

int CPatternReportRecordItemFreq::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    CPatternReportRecordItemFreq* pOther = DYNAMIC_DOWNCAST(CPatternReportRecordItemFreq, pItem);
    // Sorts by the code, not by the name shown. The widening to long long comes before the
    // subtraction, so codes far apart keep the right sign.
    return pOther ? Sign((long long)m_nFreqCode - pOther->m_nFreqCode) : 1;
}

void CPatternReportRecordItemFreq::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                 XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetColorSet())
        return;
    DrawItemCaption(this, pDrawArgs, pMetrics, 0, pRecord->GetColor(IDX_ITEM_TEXT), true);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemTime::CPatternReportRecordItemTime(LPCSTR start, LPCSTR end)
    : m_strEarlier(start ? start : ""), m_strLater(end ? end : "")
{
    // Has to run before the caption is made, because caption and sorting both read m_strLater. A
    // null date has become an empty string by now.
    OrderMatchDates(m_strEarlier, m_strLater);
    SetCaption(FormatMatchDate(ParseMatchDate(m_strLater)));
}

int CPatternReportRecordItemTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    CPatternReportRecordItemTime* pOther = DYNAMIC_DOWNCAST(CPatternReportRecordItemTime, pItem);
    if (!pOther)
        return 1;
    // Compares the parsed dates instead of the captions, so the order does not depend on how a
    // date is written.
    return CompareMatchDates(ParseMatchDate(m_strLater), ParseMatchDate(pOther->m_strLater));
}

void CPatternReportRecordItemTime::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                 XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetColorSet())
        return;
    DrawItemCaption(this, pDrawArgs, pMetrics, 1, pRecord->GetColor(IDX_ITEM_TEXT), true);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemRank::CPatternReportRecordItemRank(double ranking) : CXTPReportRecordItemNumber(ranking)
{
    // The text is made once here, while the number itself stays in the base class for sorting.
    m_strCaption = FormatRanking(ranking);
}

CString CPatternReportRecordItemRank::GetCaption(CXTPReportColumn*)
{
    // Returns the prepared text in place of the one the kit's number item would format.
    return m_strCaption;
}

int CPatternReportRecordItemRank::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    // The rows are sorted by ranking on every reply: two rankings compare
    // without the kit's look-up of the other item's class.
    if (pItem->GetRuntimeClass() == RUNTIME_CLASS(CPatternReportRecordItemRank)) {
        const double other = static_cast<CPatternReportRecordItemRank*>(pItem)->GetValue();
        // The full values are compared, not the captions, so rows that show the same ranking can
        // still have a fixed order.
        return GetValue() < other ? -1 : GetValue() > other ? 1 : 0;
    }
    // An item of another class, a derived one included, is left to the kit's comparison.
    return CXTPReportRecordItemNumber::Compare(pColumn, pItem);
}

void CPatternReportRecordItemRank::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                 XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetColorSet())
        return;
    // Drawn with font kind 1, the kind GetReportCellFontKind gives for this column.
    DrawItemCaption(this, pDrawArgs, pMetrics, 1, pRecord->GetColor(IDX_ITEM_TEXT), true);
}
