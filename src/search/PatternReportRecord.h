// One row of the result report: a match with its symbol's quote record and
// the nine items of the result columns.
#pragma once

#include <XTPReportRecord.h>

class CColorSetProxy;
class CPatternDlg;
class CPatternSrchRsltData;
class CPatternSrchRsltTable;
class CStockKey2;
struct _tagPatternMatch;

namespace VXService {
class IFormatHelper;
}

// Item indices of the result columns.
enum {
    RESULT_ITEM_CHECK = 0,
    RESULT_ITEM_NAME = 1,
    RESULT_ITEM_PATTERN = 2,
    RESULT_ITEM_FREQ = 3,
    RESULT_ITEM_TIME = 4,
    RESULT_ITEM_RANK = 5,
    RESULT_ITEM_PRICE = 6,
    RESULT_ITEM_TOTALVOLUME = 7,
    RESULT_ITEM_PRICECHANGE = 8,
    RESULT_ITEM_COUNT = 9
};

class CPatternReportRecord : public CXTPReportRecord {
    DECLARE_DYNAMIC(CPatternReportRecord)
public:
    CPatternReportRecord() = default;
    ~CPatternReportRecord() override = default;

    // The record gives no metrics of its own.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

    // Fills the row from a group and one of its matches: 0 without a group or
    // when the match holds no quote record. The quote cells are read at once.
    int SetMatch(const CPatternSrchRsltData* pGroup, const _tagPatternMatch* pMatch);
    // Reads the quote cells again when the update concerns the row: code 0
    // without a symbol concerns every row, any other code the row whose code
    // is the symbol. FALSE without quote record or when not concerned.
    virtual BOOL RefreshQuote(int code, const char* symbol);

    BOOL IsChecked() const;
    void SetChecked(BOOL bChecked);

    void SetOwnerTable(CPatternSrchRsltTable* pTable) { m_pOwnerTable = pTable; }
    CPatternSrchRsltTable* GetOwnerTable() const { return m_pOwnerTable; }
    CStockKey2* GetStockKey() const { return m_pStockKey; }
    // The symbol's codes, read once when the row is set: the host's code
    // (1, -1, -1) and the code shown (1, 7, -1).
    const CString& GetCode() const { return m_strCode; }
    const CString& GetShownCode() const { return m_strShownCode; }
    int GetFreqType() const { return m_nFreqType; }
    int GetOption() const { return m_nOption; }

    // What the items read through the record: the owner table's main window,
    // its colour set (null when the host gives none), its number formatter.
    CPatternDlg* GetMainDlg() const;
    CColorSetProxy* GetColorSet() const;
    VXService::IFormatHelper* GetFormatHelper() const;
    // A colour of the colour set; black without one.
    COLORREF GetColor(int index) const;

private:
    void RefreshQuoteItems();

    int m_nOption = 0;
    int m_nFreqType = 0;
    CStockKey2* m_pStockKey = nullptr;            // the pool's, not owned
    CString m_strCode;
    CString m_strShownCode;
    CPatternSrchRsltTable* m_pOwnerTable = nullptr; // not owned
};
