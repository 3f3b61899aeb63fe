// The items of a result row that show the match: check box, symbol name and
// code, pattern, frequency, matched date and ranking. Each compares itself
// for the column sort and draws its caption in the table's fonts and colours.
#pragma once

#include <XTPReportRecordItem.h>

class CPatternReportRecord;

// The caption font of the result rows: kind 0 normal, 1 bold (NULL for any
// other kind). With the table's main window the font is the one of the
// helper's size at the window's DPI, and the report's text font follows it.
CFont* GetReportItemFont(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, int kind);
// The same for the rows of a report control.
CFont* GetReportItemFont(CXTPReportControl* pControl, int kind);

// The font kind a result cell writes its caption in: 0 normal, 1 bold; -1
// for the check box, which writes none.
int GetReportCellFontKind(int itemIndex);
// The pixels a result cell needs beside its caption's text so that neither
// the text nor its mark is cut; pBoldDC has the bold caption font selected.
int GetReportCellRoom(int itemIndex, CDC* pBoldDC);
// A value of the column as wide as its values usually are ("" for none):
// the column keeps room for it when quotes change.
LPCSTR GetReportCellTypicalText(int itemIndex);

// The record of an item as a result row; NULL for another record.
CPatternReportRecord* GetPatternRecord(const CXTPReportRecordItem* pItem);

// The first rule of every comparison of a result item: an item compares
// only with another item, in a column that sorts.
bool ReportItemCompares(CXTPReportColumn* pColumn, CXTPReportRecordItem* pOther);
// Draw arguments a caption can be drawn with: column, context and metrics.
bool ReportItemCanDraw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);

// The colour a caption of the given colour is written in: in a selected row
// the kit's selection text colour.
COLORREF ReportCaptionColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics,
                            COLORREF color);

// Whether a text colour is dark enough to read on the light focus colour.
bool ReadsOnFocusColor(COLORREF color);
// The colour a cell of its own colour (a price, a change) is written in: in a
// selected row its own where that reads on the focus colour, else the kit's
// selection text colour.
COLORREF ReportOwnColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics,
                        COLORREF color);

// The caption in the font and colour given (the selection's in a selected
// row), drawn by the kit; with offerWidth the caption's width plus 4 is
// offered to the column.
void DrawItemCaption(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics, int fontKind, COLORREF color, bool offerWidth);

class CPatternReportRecordItemCheck : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemCheck)
public:
    CPatternReportRecordItemCheck();
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CPatternReportRecordItemName : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemName)
public:
    // "name(code)"; empty without quote record.
    CString GetCaption(CXTPReportColumn* pColumn) override;
    // The codes shown, without regard to case.
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
    // Opens the symbol in the terminal while online.
    void OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
};

class CPatternReportRecordItemPat : public CXTPReportRecordItemText {
    DECLARE_DYNAMIC(CPatternReportRecordItemPat)
public:
    explicit CPatternReportRecordItemPat(LPCSTR szText);
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
};

class CPatternReportRecordItemFreq : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemFreq)
public:
    explicit CPatternReportRecordItemFreq(int freqCode);
    int GetFreqCode() const { return m_nFreqCode; }
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

private:
    int m_nFreqCode;
};

class CPatternReportRecordItemTime : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CPatternReportRecordItemTime)
public:
    // The two texts are kept earlier first; the caption is the later date.
    CPatternReportRecordItemTime(LPCSTR start, LPCSTR end);
    const CString& GetEarlier() const { return m_strEarlier; }
    const CString& GetLater() const { return m_strLater; }
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;

private:
    CString m_strEarlier;
    CString m_strLater;
};

class CPatternReportRecordItemRank : public CXTPReportRecordItemNumber {
    DECLARE_DYNAMIC(CPatternReportRecordItemRank)
public:
    // The caption is made once: the ranking does not change.
    explicit CPatternReportRecordItemRank(double ranking);
    CString GetCaption(CXTPReportColumn* pColumn) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
};
