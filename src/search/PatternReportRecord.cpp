/*
 * Builds a result row from one match and passes quote updates on to its price, volume and change
 * cells. SetMatch stores the quote record and codes, adds the nine items in column order and reads
 * the quote cells once; later updates come in through RefreshQuote. The items reach the colour set
 * and the number formatter through the record, which finds them by way of its owner table. The
 * owner table therefore has to be set before SetMatch, or the first reading leaves price, volume
 * and change at "--".
 */
#include "PatternReportRecord.h"

#include <StockKey2.h>
#include <VXService.h>
#include <YPApp.h>

#include "ColorSetProxy.h"
#include "PatternDlg.h"
#include "PatternMatch.h"
#include "PatternReportQuoteItems.h"
#include "PatternReportRecordItems.h"
#include "PatternSrchRsltData.h"
#include "PatternSrchRsltTable.h"

IMPLEMENT_DYNAMIC(CPatternReportRecord, CXTPReportRecord)

void CPatternReportRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*)
{
}

int CPatternReportRecord::SetMatch(const CPatternSrchRsltData* pGroup, const _tagPatternMatch* pMatch)
{
    // Tested before anything is stored or added, so a refused match leaves the row as it was.
    if (!pGroup || !pMatch || !pMatch->pStockKey)
        return 0;
    m_nOption = pGroup->m_nOption;
    m_pStockKey = pMatch->pStockKey;
    m_strCode = m_pStockKey->GetAttrFieldString(1, -1, -1);
    m_strShownCode = m_pStockKey->GetAttrFieldString(1, 7, -1);
    m_nFreqType = pGroup->m_nFreqType;
    // The order of the AddItem calls must match the RESULT_ITEM values, because items are found by
    // index. A second call on the same record would append nine more items behind the first.
    AddItem(new CPatternReportRecordItemCheck);
    // The name is read with the codes: every row's caption is measured next.
    AddItem(new CPatternReportRecordItemName)->GetCaption(nullptr);
    AddItem(new CPatternReportRecordItemPat(pGroup->m_strPatternName));
    AddItem(new CPatternReportRecordItemFreq(pGroup->m_nFreqCode));
    AddItem(new CPatternReportRecordItemTime(pMatch->strStartDate, pMatch->strEndDate));
    AddItem(new CPatternReportRecordItemRank(pMatch->dRanking));
    AddItem(new CPatternReportRecordItemPrice);
    AddItem(new CPatternReportRecordItemTotalVolume);
    AddItem(new CPatternReportRecordItemPriceCh);
    RefreshQuoteItems();
    return 1;
}

BOOL CPatternReportRecord::RefreshQuote(int code, const char* symbol)
{
    if (!m_pStockKey)
        return FALSE;
    // A null and an empty symbol mean the same.
    const bool noSymbol = !symbol || !*symbol;
    if (code == 0) {
        if (!noSymbol)
            return FALSE;
    } else if (noSymbol || m_strCode.CompareNoCase(symbol) != 0) {
        // The comparison uses the host's code, not the code shown, and ignores case.
        return FALSE;
    }
    RefreshQuoteItems();
    return TRUE;
}

void CPatternReportRecord::RefreshQuoteItems()
{
    // CQuoteFields reads through the pointer without a test.
    if (!m_pStockKey)
        return;
    // The fields the price and change cells share are read once for both.
    const CQuoteFields quote(m_pStockKey);
    // An item that is absent or of another class gives null and is skipped.
    if (auto* p = DYNAMIC_DOWNCAST(CPatternReportRecordItemPrice, GetItem(RESULT_ITEM_PRICE)))
        p->Refresh(quote);
    if (auto* p = DYNAMIC_DOWNCAST(CPatternReportRecordItemTotalVolume, GetItem(RESULT_ITEM_TOTALVOLUME)))
        p->Refresh();
    if (auto* p = DYNAMIC_DOWNCAST(CPatternReportRecordItemPriceCh, GetItem(RESULT_ITEM_PRICECHANGE)))
        p->Refresh(quote);
}

BOOL CPatternReportRecord::IsChecked() const
{
    // A row whose items were not added yet counts as not checked.
    CXTPReportRecordItem* pCheck = GetItem(RESULT_ITEM_CHECK);
    return pCheck && pCheck->IsChecked();
}

void CPatternReportRecord::SetChecked(BOOL bChecked)
{
    if (CXTPReportRecordItem* pCheck = GetItem(RESULT_ITEM_CHECK))
        pCheck->SetChecked(bChecked);
}

CPatternDlg* CPatternReportRecord::GetMainDlg() const
{
    return m_pOwnerTable ? m_pOwnerTable->GetOwnerDlg() : nullptr;
}

CColorSetProxy* CPatternReportRecord::GetColorSet() const
{
    CPatternDlg* pDlg = GetMainDlg();
    CColorSetProxy* pProxy = pDlg ? pDlg->GetColorSetProxy() : nullptr;
    // A proxy that holds no colour set counts as none, so callers need a single null test.
    return pProxy && pProxy->GetColorSet() ? pProxy : nullptr;
}

COLORREF CPatternReportRecord::GetColor(int index) const
{
    CColorSetProxy* pProxy = GetColorSet();
    return pProxy ? pProxy->GetColor(index) : RGB(0, 0, 0);
}

VXService::IFormatHelper* CPatternReportRecord::GetFormatHelper() const
{
    IYPApp* pHost = m_pOwnerTable ? m_pOwnerTable->GetHostApp() : nullptr;
    // Looked up at each call and not kept, so the record holds no pointer to a service that the
    // host may replace.
    auto* pService = pHost ? static_cast<VXService::IVXService*>(pHost->GetService(YPSERVICE_MARKETDATA)) : nullptr;
    return pService ? pService->GetFormatHelper() : nullptr;
}
