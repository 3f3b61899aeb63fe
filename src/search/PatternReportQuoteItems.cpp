/*
 * Fills, colours, sorts and draws the live cells of a result row: last price, total volume and
 * price change. A refresh first puts the cell back to "--" and no value, then reads the row's
 * quote record and stores both a number and a caption. Sorting compares the number, while drawing
 * uses the caption and colour. Price and change share one CQuoteFields per refresh. Both place a
 * mark beside the caption in OnDrawCaption and keep its rectangle in m_rcMark, which Draw then
 * adds to the width it reports.
 */
#include "PatternReportQuoteItems.h"

#include <DCGuards.h>
#include <DrawFunc.h>
#include <StockKey2.h>
#include <TADataUtil.h>
#include <XTPReportControl.h>

#include "DCHandler.h"
#include "PatternReportRecord.h"
#include "PatternReportRecordItems.h"
#include "QuoteType.h"
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPatternReportRecordItemPrice, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemTotalVolume, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CPatternReportRecordItemPriceCh, CXTPReportRecordItem)

namespace {

// Quote fields the cells read.
enum {
    // The number alone does not tell which getter takes it. Price fields go through GetPriceField,
    // total volume and amount through GetVolumeField, unit and volume fraction through GetField,
    // and the ATTR numbers through GetAttrField.
    FIELD_REFERENCE = 6,
    FIELD_LIMIT_UP = 10,
    FIELD_LIMIT_DOWN = 11,
    FIELD_AMOUNT = 13,
    FIELD_LAST = 48,
    FIELD_LAST_OTHER = 49,
    FIELD_TOTAL_VOLUME = 52,
    FIELD_PREVIOUS_LAST = 82,
    FIELD_UNIT = 128,
    FIELD_VOLUME_FRACTION = 1001,
    ATTR_MARKET = 110,
    ATTR_SUBTYPE = 111,
    // A value that ATTR_MARKET can hold, not a field number. Symbols with this market take the
    // current price of the change cell from FIELD_LAST_OTHER.
    MARKET_LAST_OTHER = 17,
};

// Colours of the quote-type letters.
enum { COLOR_MARK_DELAYED = 549, COLOR_MARK_END_OF_DAY = 550, COLOR_MARK_CLOSED = 551 };
// The caption colour of the volume cell.
enum { COLOR_CAPTION = 21 };

const UINT kMarkTextFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const UINT kChangeTextFlags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// No value below every value; two no values are equal.
template <class T>
int CompareWithNone(T a, T b, T none)
{
    // With exactly one side missing the result is -1 or 1: a missing a gives 0 - 1 = -1. With both
    // missing it is 0 - 0 = 0, so such rows count as equal.
    if (a == none || b == none)
        return (a == none ? 0 : 1) - (b == none ? 0 : 1);
    return a < b ? -1 : a > b ? 1 : 0;
}

// What a quote cell reads its values from: the row's quote record and the
// host's formatter, and the colour set when the cell needs one.
struct QuoteSource {
    CPatternReportRecord* record = nullptr;
    CStockKey2* key = nullptr;
    VXService::IFormatHelper* format = nullptr;
};

// Fills out and tells whether it can be used. The members may be null when the result is false, so
// callers return before they touch them. needColors is for cells whose text colour is decided
// while refreshing.
bool GetQuoteSource(const CXTPReportRecordItem* pItem, bool needColors, QuoteSource& out)
{
    out.record = GetPatternRecord(pItem);
    out.key = out.record ? out.record->GetStockKey() : nullptr;
    out.format = out.record ? out.record->GetFormatHelper() : nullptr;
    return out.key && out.format && (!needColors || out.record->GetColorSet());
}

// The item's own colour, else the kit's for the item.
COLORREF TextColorOf(const CXTPReportRecordItem* pItem, const XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    // The default colour is the kit's sign that no colour was set on the item.
    return pItem->GetTextColor() != XTP_REPORT_COLOR_DEFAULT ? pItem->GetTextColor() : pMetrics->clrForeground;
}

// The row's quote record; null without one.
CStockKey2* RowStockKey(const CXTPReportRecordItem* pItem)
{
    CPatternReportRecord* pRecord = GetPatternRecord(pItem);
    return pRecord ? pRecord->GetStockKey() : nullptr;
}

} // namespace

// Reads through pKey without a test, so the caller must hold a quote record. The values are a
// snapshot: a later quote needs a new object.
CQuoteFields::CQuoteFields(CStockKey2* pKey)
    : last(pKey->GetPriceField(FIELD_LAST)), reference(pKey->GetPriceField(FIELD_REFERENCE)),
      limitUp(pKey->GetPriceField(FIELD_LIMIT_UP)), limitDown(pKey->GetPriceField(FIELD_LIMIT_DOWN)),
      market(pKey->GetAttrField(ATTR_MARKET)), subType(pKey->GetAttrField(ATTR_SUBTYPE))
{
}

bool CQuoteFields::IsValid(long price) const
{
    // The same number can be valid for one market and not for another, so the check takes the
    // attributes read together with the prices.
    return TADataUtil::CDataCheckUtil::IsPriceValid(price, market, subType) != 0;
}

int GetPriceChangeMarkWidth(CDC* pDC)
{
    // Loaded once: the cells are painted far more often than resources change.
    static const CString measure = [] {
        CString text;
        text.LoadString(IDS_TA_TITLE_MEASURE);
        return text;
    }();
    // An even width loses one pixel: 12 becomes 11, and 11 stays. An odd width gives the triangle
    // a middle column. A measure text of width 0 gives -1, which is why the change cell tests for
    // m > 0 before it places a mark.
    int m = pDC->GetTextExtent(measure).cx;
    if (m % 2 == 0)
        --m;
    return m;
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemPrice::CPatternReportRecordItemPrice()
{
    SetCaption("--");
}

void CPatternReportRecordItemPrice::Refresh()
{
    // CQuoteFields needs a record, so a row without one is reset here and never reaches the other
    // overload.
    if (CStockKey2* pKey = RowStockKey(this))
        return Refresh(CQuoteFields(pKey));
    m_nPrice = NO_FIELD_VALUE;
    SetCaption("--");
}

void CPatternReportRecordItemPrice::Refresh(const CQuoteFields& quote)
{
    // Reset before the sources are looked up, so that an early return leaves "--" and no value
    // instead of the previous quote.
    m_nPrice = NO_FIELD_VALUE;
    SetCaption("--");
    QuoteSource src;
    if (!GetQuoteSource(this, true, src))
        return;
    // The raw price is stored even when it is not a valid one; DecideColor passes its validity on
    // separately.
    m_nPrice = quote.last;
    SetCaption(src.key->GetPriceFieldString(src.format, FIELD_LAST));
    DecideColor(quote);
}

void CPatternReportRecordItemPrice::DecideColor()
{
    // The colour set is checked where the colour is decided.
    if (CStockKey2* pKey = RowStockKey(this))
        DecideColor(CQuoteFields(pKey));
}

void CPatternReportRecordItemPrice::DecideColor(const CQuoteFields& quote)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!pRecord || !pRecord->GetStockKey() || !pRecord->GetColorSet())
        return;
    // The price is judged against both limits and the reference, all from the same snapshot, so
    // that one colour never mixes two quotes.
    const int index = PriceColorIndex(m_nPrice, quote.IsValid(m_nPrice), quote.limitUp, quote.limitDown,
                                      quote.reference, quote.IsValid(quote.reference));
    SetTextColor(pRecord->GetColor(index));
}

int CPatternReportRecordItemPrice::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    // An item of another class gives null here and counts as the smaller one.
    CPatternReportRecordItemPrice* pOther = DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, pItem);
    if (!pOther)
        return 1;
    // No value is the smallest integer, so it sorts below every price.
    return m_nPrice < pOther->m_nPrice ? -1 : m_nPrice > pOther->m_nPrice ? 1 : 0;
}

int CPatternReportRecordItemPrice::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    // Decided again at each drawing, so that a changed colour set shows without waiting for the
    // next quote. The base call must follow, since the caption is drawn with this colour.
    DecideColor();
    int width = CXTPReportRecordItem::Draw(pDrawArgs);
    // The mark lies outside the caption's text, so its width is added to the kit's. It is read
    // after the base call because OnDrawCaption sets the rectangle; without a mark it adds 0.
    return width + m_rcMark.Width();
}

void CPatternReportRecordItemPrice::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                  XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetStockKey())
        return;
    CDC* pDC = pDrawArgs->pDC;
    // The font has to be in the DC before the two texts are measured, or the room for the mark
    // would be worked out for another font.
    CFontHandler font(pDC, GetReportItemFont(pDrawArgs, 1));
    m_rcMark.SetRectEmpty();
    const CRect item = pDrawArgs->rcItem;
    const CRect r(item.left + 2, item.top + 1, item.right - 2, item.bottom);
    const int captionWidth = pDC->GetTextExtent(pMetrics->strText).cx;
    const int markWidth = pDC->GetTextExtent("=").cx;
    XTP_REPORTRECORDITEM_DRAWARGS captionArgs = *pDrawArgs;
    // The mark is placed only when the whole caption still fits beside it. In a cell from 0 to 60,
    // r ends at 58. With a caption of 40 and a mark of 7, 58 - 40 - 2 = 16 is enough: the mark
    // takes 51 to 58 and the caption's cell ends at 53. A caption of 50 leaves 6, so there is no
    // mark and the caption keeps the full cell.
    if ((r.right - item.left) - captionWidth - 2 >= markWidth) {
        m_rcMark = r;
        m_rcMark.left = r.right - markWidth;
        captionArgs.rcItem.right = m_rcMark.left + 2;
    }
    if (!m_rcMark.IsRectEmpty())
        DrawMark(pDC, pDrawArgs, pMetrics);
    CColorText text(pDC, ReportOwnColor(pDrawArgs, pMetrics, TextColorOf(this, pMetrics)));
    // The kit gets the copy with the narrowed right edge; the caller's arguments keep the full
    // cell.
    CXTPReportRecordItem::OnDrawCaption(&captionArgs, pMetrics);
}

void CPatternReportRecordItemPrice::DrawMark(CDC* pDC, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    // Record and quote record are used untested: OnDrawCaption has checked both before it calls
    // this.
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    CStockKey2* pKey = pRecord->GetStockKey();
    const long previous = pKey->GetPriceField(FIELD_PREVIOUS_LAST);
    const CQuoteFields quote(pKey);
    const long last = quote.last;
    // Without two valid prices there is nothing to compare, and the letter is left out as well.
    // The room in m_rcMark stays reserved.
    if (!quote.IsValid(previous) || !quote.IsValid(last))
        return;
    LPCSTR letter = nullptr;
    int color = RESULT_COLOR_NEUTRAL;
    int quoteType = 0;
    // The first match decides. The first three cases also ask for IsNotStockField5Value49, so a
    // symbol that fails it gets "s" in the neutral colour whatever its quote type. When no case
    // matches, letter stays null and the price movement is drawn instead.
    if (IsExchangeQuoteType1440(pKey) && IsNotStockField5Value49(pKey)) {
        letter = "e";
        color = COLOR_MARK_END_OF_DAY;
    } else if (GetExchangeQuoteType(pKey, quoteType) && IsNotStockField5Value49(pKey)) {
        letter = "d";
        color = COLOR_MARK_DELAYED;
    } else if (IsExchangeQuoteTypeNone(pKey) && IsNotStockField5Value49(pKey)) {
        letter = "c";
        color = COLOR_MARK_CLOSED;
    } else if (!IsNotStockField5Value49(pKey)) {
        letter = "s";
    }
    CRect rc = m_rcMark;
    auto colorOf = [&](int index) { return ReportOwnColor(pDrawArgs, pMetrics, pRecord->GetColor(index)); };
    if (letter) {
        CColorText text(pDC, colorOf(color));
        pDC->DrawText(letter, 1, &rc, kMarkTextFlags);
    } else if (previous == last) {
        CDrawFunc::DrawEven(pDC, colorOf(RESULT_COLOR_NEUTRAL), rc.left, rc.top, rc.Width(), rc.Height());
    } else {
        // The direction compares the last price with the one before it, not with the reference, so
        // an arrow can point up while the price change is negative.
        const BOOL up = previous < last;
        CDrawFunc::DrawArrow(pDC, up, colorOf(up ? RESULT_COLOR_UP : RESULT_COLOR_DOWN), rc.left, rc.top, rc.Width(),
                             rc.Height(), rc.Height());
    }
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemTotalVolume::CPatternReportRecordItemTotalVolume()
{
    SetCaption("--");
}

void CPatternReportRecordItemTotalVolume::Refresh()
{
    // Reset first, as an early return must not leave the volume of an older quote.
    m_dVolume = NO_VOLUME_VALUE;
    SetCaption("--");
    QuoteSource src;
    // No colour set is asked for: the colour of this cell is looked up while drawing, so number
    // and caption are filled without one.
    if (!GetQuoteSource(this, false, src))
        return;
    CStockKey2* pKey = src.key;
    CVolumeFields fields;
    fields.volume = pKey->GetVolumeField(FIELD_TOTAL_VOLUME);
    m_dVolume = fields.volume;
    // The caption is already "--" here, and the other fields are not needed for it.
    if (fields.volume == NO_VOLUME_VALUE)
        return;
    fields.unit = pKey->GetField(FIELD_UNIT);
    fields.amount = pKey->GetVolumeField(FIELD_AMOUNT);
    // The attribute block may be absent. Market and subtype are filled only together with hasAttr.
    if (const CStockAttrBlock* pAttr = pKey->GetAttr()) {
        fields.hasAttr = true;
        fields.market = pAttr->market;
        fields.subType = pAttr->subType;
    }
    fields.field1001 = pKey->GetField(FIELD_VOLUME_FRACTION);
    SetCaption(FormatTotalVolume(fields, src.format));
}

int CPatternReportRecordItemTotalVolume::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    CPatternReportRecordItemTotalVolume* pOther = DYNAMIC_DOWNCAST(CPatternReportRecordItemTotalVolume, pItem);
    if (!pOther)
        return 1;
    return CompareWithNone(m_dVolume, pOther->m_dVolume, NO_VOLUME_VALUE);
}

void CPatternReportRecordItemTotalVolume::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                        XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    // Without a colour set nothing is drawn, though the volume is still kept and sorted.
    if (!ReportItemCanDraw(pDrawArgs, pMetrics) || !pRecord || !pRecord->GetColorSet())
        return;
    DrawItemCaption(this, pDrawArgs, pMetrics, 1, pRecord->GetColor(COLOR_CAPTION), true);
}

// ---------------------------------------------------------------------------

CPatternReportRecordItemPriceCh::CPatternReportRecordItemPriceCh()
{
    SetCaption("--");
}

void CPatternReportRecordItemPriceCh::Refresh()
{
    if (CStockKey2* pKey = RowStockKey(this))
        return Refresh(CQuoteFields(pKey));
    m_nChange = NO_FIELD_VALUE;
    SetCaption("--");
}

void CPatternReportRecordItemPriceCh::Refresh(const CQuoteFields& quote)
{
    // Reset first, so that a missing source or an invalid price leaves no value rather than the
    // last change.
    m_nChange = NO_FIELD_VALUE;
    SetCaption("--");
    QuoteSource src;
    if (!GetQuoteSource(this, true, src))
        return;
    CStockKey2* pKey = src.key;
    const long base = quote.reference;
    const long current = quote.market == MARKET_LAST_OTHER ? pKey->GetPriceField(FIELD_LAST_OTHER) : quote.last;
    // With a current price of 10500 and a reference of 10400 the change is 100. If either is
    // invalid the difference would be a meaningless number, so the cell keeps no value and sorts
    // below every real change, falls included. The caption is still made from the two prices.
    if (quote.IsValid(current) && quote.IsValid(base))
        m_nChange = current - base;
    SetCaption(pKey->GetPriceDiffString(src.format, current, base));
    DecideColor();
}

void CPatternReportRecordItemPriceCh::DecideColor()
{
    CPatternReportRecord* pRecord = GetPatternRecord(this);
    // m_nChange must be settled before this runs, since the colour depends on it alone.
    if (pRecord && pRecord->GetStockKey() && pRecord->GetColorSet())
        SetTextColor(pRecord->GetColor(ChangeColorIndex(m_nChange)));
}

int CPatternReportRecordItemPriceCh::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!ReportItemCompares(pColumn, pItem))
        return 0;
    CPatternReportRecordItemPriceCh* pOther = DYNAMIC_DOWNCAST(CPatternReportRecordItemPriceCh, pItem);
    if (!pOther)
        return 1;
    // The cast makes all three arguments long, which the template needs to deduce a single type.
    return CompareWithNone(m_nChange, pOther->m_nChange, (long)NO_FIELD_VALUE);
}

int CPatternReportRecordItemPriceCh::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    // As in the price cell: the colour follows the present colour set, and the mark's width is
    // known only after the base call.
    DecideColor();
    int width = CXTPReportRecordItem::Draw(pDrawArgs);
    return width + m_rcMark.Width();
}

void CPatternReportRecordItemPriceCh::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                    XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    if (!ReportItemCanDraw(pDrawArgs, pMetrics))
        return;
    CDC* pDC = pDrawArgs->pDC;
    CFontHandler font(pDC, GetReportItemFont(pDrawArgs, 1));
    m_rcMark.SetRectEmpty();
    const CRect item = pDrawArgs->rcItem;
    const CRect r(item.left + 2, item.top + 1, item.right - 2, item.bottom);
    const int m = GetPriceChangeMarkWidth(pDC);
    const int captionWidth = pDC->GetTextExtent(pMetrics->strText).cx;
    CRect caption = r;
    // In a cell from 0 to 80, r spans 2 to 78. With m = 9 and a caption of 40 the triangle ends at
    // 78 - 40 - 2 = 36 and starts at 27. A caption of 70 leaves only 6, so the triangle takes 2 to
    // 9 at the left edge and the caption is cut to the remaining 69 pixels.
    if (m > 0 && r.Width() >= m) {
        if (r.Width() - captionWidth < m) {
            m_rcMark.left = r.left;
            m_rcMark.right = r.left + m - 2;
        } else {
            // Two pixels clear of the caption, so that the caption keeps its
            // whole width and is not cut to an ellipsis.
            m_rcMark.right = r.right - captionWidth - 2;
            // The limit matters when the caption only just fits: with a caption of 67 in the same
            // cell the mark ends at 9 and would start at 0, left of r.
            m_rcMark.left = std::max<int>(r.left, m_rcMark.right - m);
        }
        const int middle = (r.top + r.bottom) / 2;
        const int half = r.Height() / 4;
        m_rcMark.top = middle - half;
        // The extra pixel makes the height 2 * half + 1, which is odd, so the triangle has a
        // middle line. A height of 19 gives half = 4 and a mark 9 pixels high.
        m_rcMark.bottom = middle + half + 1;
        caption.left = m_rcMark.right;
    }
    const COLORREF color = ReportOwnColor(pDrawArgs, pMetrics, TextColorOf(this, pMetrics));
    // No value needs its own test: it is a negative number and would otherwise be drawn as a fall.
    if (m_nChange != 0 && m_nChange != NO_FIELD_VALUE && !m_rcMark.IsRectEmpty())
        CDrawFunc::DrawTriangle(pDC, m_rcMark, color, m_nChange > 0);
    CColorText text(pDC, color);
    pDC->DrawText(pMetrics->strText, &caption, kChangeTextFlags);
}
