/*
 * Implements the cells of a report: what text they show, how they compare, how they are painted
 * and how a checkbox reacts to a click. Draw starts from the cell's own caption, lets the control
 * adjust the metrics, then paints background, checkbox, icon and text from left to right, moving
 * the left edge on after each part. The text and number cells supply their own captions, and the
 * number cell also compares by value. The preview cell has a separate drawing path that takes font
 * and colour from the paint manager.
 */
#include "XTPReportRecordItem.h"

#include "XTPReportControl.h"
#include "XTPSelectGuard.h"

#include <stdio.h>

IMPLEMENT_DYNAMIC(CXTPReportRecordItem, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemText, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemNumber, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemPreview, CXTPReportRecordItem)

namespace {
const int kCheckSize = 13;
// Used for centring and spacing only; ImageList_Draw paints at the size stored in the image list.
const int kIconSize = 16;
} // namespace

CXTPReportRecordItem::CXTPReportRecordItem() = default;
CXTPReportRecordItem::~CXTPReportRecordItem() = default;

int CXTPReportRecordItem::GetIndex() const
{
    return m_pRecord ? m_pRecord->IndexOf(this) : -1;
}

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*)
{
    return m_strCaption;
}

int CXTPReportRecordItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    // A missing item counts as smaller than an existing one.
    if (!pItem)
        return 1;
    return GetCaption(pColumn).CompareNoCase(pItem->GetCaption(pColumn));
}

// Draw and OnClick both use this rectangle, so the painted box and the clickable box stay
// together. For a cell at left 0, top 0 and height 18 the top is (18 - 13) / 2 = 2, which gives a
// box from (2, 2) to (15, 15).
CRect CXTPReportRecordItem::GetCheckboxRect(const CRect& rcItem)
{
    int top = rcItem.top + (rcItem.Height() - kCheckSize) / 2;
    return CRect(rcItem.left + 2, top, rcItem.left + 2 + kCheckSize, top + kCheckSize);
}

void CXTPReportRecordItem::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
}

// Returns the width the content would need, not the width painted, so a caption cut by the
// ellipsis still counts in full. With a checkbox (17), an icon (18) and text 50 wide the result is
// 17 + 18 + 4 + 50 = 89. Returns 0 if the DC or the control is missing.
int CXTPReportRecordItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl)
        return 0;
    CDC* pDC = pDrawArgs->pDC;
    XTP_REPORTRECORDITEM_METRICS metrics;
    // The caption goes in before the control is asked, so that the control sees it and can replace
    // it.
    metrics.strText = GetCaption(pDrawArgs->pColumn);
    pDrawArgs->pControl->GetItemMetrics(pDrawArgs, &metrics);
    if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
        pDC->FillSolidRect(pDrawArgs->rcItem, metrics.clrBackground);

    CRect rc = pDrawArgs->rcItem;
    int used = 0;
    if (m_bHasCheckbox) {
        CRect rcCheck = GetCheckboxRect(rc);
        // DrawFrameControl wants a writable rectangle; the copy keeps rcCheck intact for the left
        // edge computed below.
        CRect r = rcCheck;
        pDC->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (m_bChecked ? DFCS_CHECKED : 0));
        rc.left = rcCheck.right + 2;
        // 4 covers the 2 pixels left of the box and the 2 pixels after it.
        used += kCheckSize + 4;
    }
    // An icon from the metrics wins over the item's own. Without an image list no icon is drawn
    // and no space is taken for it.
    int icon = metrics.nItemIcon != XTP_REPORT_NOICON ? metrics.nItemIcon : m_nIconIndex;
    HIMAGELIST hImages = pDrawArgs->pControl->GetImageList();
    if (icon != XTP_REPORT_NOICON && hImages) {
        ImageList_Draw(hImages, icon, pDC->m_hDC, rc.left + 1, rc.top + (rc.Height() - kIconSize) / 2, ILD_TRANSPARENT);
        rc.left += kIconSize + 2;
        used += kIconSize + 2;
    }

    // These 4 pixels match the left and right margins of 2 that OnDrawCaption takes off.
    int width = used + 4;
    {
        // The font must be selected before the text is measured, or the width would belong to
        // another font. A null font leaves the current one in place, and the block's end restores
        // the old one.
        XTPSelectGuard font(pDC->m_hDC, metrics.pFont ? metrics.pFont->GetSafeHandle() : nullptr);
        COLORREF oldText = pDC->SetTextColor(metrics.clrForeground);
        int oldMode = pDC->SetBkMode(TRANSPARENT);
        SIZE sz = {0, 0};
        ::GetTextExtentPoint32A(pDC->m_hDC, metrics.strText, metrics.strText.GetLength(), &sz);
        width += sz.cx;
        // The narrowed rectangle and the alignment go into a copy, so the caller's arguments stay
        // as they were.
        XTP_REPORTRECORDITEM_DRAWARGS captionArgs = *pDrawArgs;
        captionArgs.rcItem = rc;
        // -1 means the metrics set no alignment and the caller's value stays.
        if (metrics.nColumnAlignment != -1)
            captionArgs.nTextAlign = metrics.nColumnAlignment;
        OnDrawCaption(&captionArgs, &metrics);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldText);
    }
    return width;
}

void CXTPReportRecordItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    if (!pDrawArgs || !pMetrics || !pDrawArgs->pDC)
        return;
    CRect rc = pDrawArgs->rcItem;
    rc.DeflateRect(2, 1, 2, 0);
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in the
    // data visible instead of turning it into an underline.
    UINT flags = (UINT)pDrawArgs->nTextAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    pDrawArgs->pDC->DrawText(pMetrics->strText, rc, flags);
}

void CXTPReportRecordItem::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    if (!pClickArgs || !m_bHasCheckbox || !pClickArgs->pControl)
        return;
    CRect rcCheck = GetCheckboxRect(pClickArgs->rcItem);
    // Allows one pixel of slack on each side, so the 13 pixel box takes clicks over 15 pixels.
    rcCheck.InflateRect(1, 1);
    if (!rcCheck.PtInRect(pClickArgs->ptClient))
        return;
    // The state changes before the parent is notified, so a handler that reads the item sees the
    // new value.
    SetChecked(!m_bChecked);
    pClickArgs->pControl->RedrawControl();
    pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_CHECKED,
                                              &pClickArgs->ptClient);
}

void CXTPReportRecordItem::OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
}

// ---------------------------------------------------------------------------

CXTPReportRecordItemText::CXTPReportRecordItemText(LPCSTR szText) : m_strText(szText ? szText : "")
{
}

CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn*)
{
    // A caption set on the item wins over its text.
    return m_strCaption.IsEmpty() ? m_strText : m_strCaption;
}

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue) : m_dValue(dValue), m_strFormatString("%g")
{
}

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue, LPCSTR strFormat)
    : m_dValue(dValue), m_strFormatString(strFormat ? strFormat : "%g")
{
}

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*)
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    CString s;
    // The default "%g" drops trailing zeros: 2.50 is shown as 2.5.
    s.Format(m_strFormatString, m_dValue);
    return s;
}

int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    // The cast gives null for a null item as well as for another class, and the base comparison
    // deals with both. Two numbers compare by value, so 9 comes before 10, while as text "10"
    // would come first.
    CXTPReportRecordItemNumber* pOther = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pItem);
    if (!pOther)
        return CXTPReportRecordItem::Compare(pColumn, pItem);
    if (m_dValue == pOther->m_dValue)
        return 0;
    return m_dValue < pOther->m_dValue ? -1 : 1;
}

CXTPReportRecordItemPreview::CXTPReportRecordItemPreview(LPCSTR szPreviewText)
    : m_strPreviewText(szPreviewText ? szPreviewText : "")
{
}

void CXTPReportRecordItemPreview::DrawPreview(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || m_strPreviewText.IsEmpty())
        return;
    CDC* pDC = pDrawArgs->pDC;
    CXTPReportPaintManager* pm = pDrawArgs->pControl->GetPaintManager();
    XTPSelectGuard font(pDC->m_hDC, pm->GetTextFont()->GetSafeHandle());
    COLORREF old = pDC->SetTextColor(pm->m_clrPreviewText);
    int mode = pDC->SetBkMode(TRANSPARENT);
    CRect rc = pDrawArgs->rcItem;
    // Indents the preview by 20 pixels on the left and leaves 4 free on the right.
    rc.DeflateRect(20, 0, 4, 0);
    pDC->DrawText(m_strPreviewText, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
    pDC->SetBkMode(mode);
    pDC->SetTextColor(old);
}
