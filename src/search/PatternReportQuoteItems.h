// The live quote items of a result row: last price with its mark, total
// volume and price change with its triangle. Each reads the row's quote
// record when refreshed; without record, formatter or colour set they show
// "--" and sort as no value.
#pragma once

#include <XTPReportRecordItem.h>

#include "PatternResultFormat.h"

class CStockKey2;

// The width of the price change's triangle in the DC's font: the width of
// its measure text, made odd.
int GetPriceChangeMarkWidth(CDC* pDC);

// The quote fields that the price and change cells of a row both read, taken
// once for all cells of one refresh or drawing.
struct CQuoteFields {
    explicit CQuoteFields(CStockKey2* pKey);
    // The host's price check with the symbol's market attributes.
    bool IsValid(long price) const;

    long last;      // price field 48
    long reference; // price field 6
    long limitUp;   // price field 10
    long limitDown; // price field 11
    long market;    // attribute 110
    long subType;   // attribute 111
};

class CPatternReportRecordItemPrice : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemPrice)
public:
    CPatternReportRecordItemPrice();
    void Refresh();
    void Refresh(const CQuoteFields& quote);
    long GetPrice() const { return m_nPrice; }
    const CRect& GetMarkRect() const { return m_rcMark; }
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

private:
    // The text colour of the current price, from the row's colour set.
    void DecideColor();
    void DecideColor(const CQuoteFields& quote);
    // The mark in m_rcMark, its colour as the caption's in a selected row.
    void DrawMark(CDC* pDC, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);

    long m_nPrice = NO_FIELD_VALUE;
    CRect m_rcMark;
};

class CPatternReportRecordItemTotalVolume : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemTotalVolume)
public:
    CPatternReportRecordItemTotalVolume();
    void Refresh();
    double GetVolume() const { return m_dVolume; }
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

private:
    double m_dVolume = NO_VOLUME_VALUE;
};

class CPatternReportRecordItemPriceCh : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemPriceCh)
public:
    CPatternReportRecordItemPriceCh();
    void Refresh();
    void Refresh(const CQuoteFields& quote);
    long GetChange() const { return m_nChange; }
    const CRect& GetMarkRect() const { return m_rcMark; }
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

private:
    void DecideColor();

    long m_nChange = NO_FIELD_VALUE;
    CRect m_rcMark;
};
