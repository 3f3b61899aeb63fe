// The items (cells) of a report record: the plain item with caption, check
// box and look, and the text, number and preview kinds. Each draws itself
// through its virtual operations.
#pragma once

#include "XTPCmdTarget.h"
#include "XTPReportDefines.h"

class CXTPReportRecordItem : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportRecordItem)
public:
    CXTPReportRecordItem();
    ~CXTPReportRecordItem() override;

    CXTPReportRecord* GetRecord() const { return m_pRecord; }
    int GetIndex() const;

    // The text shown in a column: the caption set, else the item's value.
    virtual CString GetCaption(CXTPReportColumn* pColumn);
    void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
    // Sort comparison with another item in the column (< 0: this one first
    // when increasing). The plain item compares the captions without regard
    // to case; a missing other item sorts first.
    virtual int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem);

    // Draws the whole cell in pDrawArgs->rcItem: background, check box,
    // icon, then the caption through OnDrawCaption with the font and text
    // colour of the metrics selected into the DC. Answers the width the
    // content needs.
    virtual int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
    // Draws pMetrics->strText with the DC's current font and colour in
    // pDrawArgs->rcItem less 2 pixels left and right and 1 at the top, with
    // pDrawArgs->nTextAlign.
    virtual void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
    // The item's own look (bold, colours, icon) on top of the control's.
    virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);

    // A click toggles the check box when it is on it (the control tells
    // its parent); a double click does nothing here.
    virtual void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
    virtual void OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);

    // Check box.
    void HasCheckbox(BOOL bHasCheckbox) { m_bHasCheckbox = bHasCheckbox; }
    BOOL GetHasCheckbox() const { return m_bHasCheckbox; }
    BOOL IsChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked) { m_bChecked = bChecked ? TRUE : FALSE; }
    // Where the check box lies in a cell.
    static CRect GetCheckboxRect(const CRect& rcItem);

    // Look.
    void SetTextColor(COLORREF clrText) { m_clrText = clrText; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetBackgroundColor(COLORREF clrBackground) { m_clrBackground = clrBackground; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetBold(BOOL bBold = TRUE) { m_bBoldText = bBold; }
    BOOL IsBold() const { return m_bBoldText; }
    void SetIconIndex(int nIconIndex) { m_nIconIndex = nIconIndex; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
    int GetAlignment() const { return m_nAlignment; }
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetFocusable(BOOL bFocusable) { m_bFocusable = bFocusable; }
    BOOL IsFocusable() const { return m_bFocusable; }
    void SetItemData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD_PTR GetItemData() const { return m_dwData; }

protected:
    CString m_strCaption;

private:
    friend class CXTPReportRecord;
    CXTPReportRecord* m_pRecord = nullptr; // not owned: the record owns its items
    BOOL m_bHasCheckbox = FALSE;
    BOOL m_bChecked = FALSE;
    COLORREF m_clrText = XTP_REPORT_COLOR_DEFAULT;
    COLORREF m_clrBackground = XTP_REPORT_COLOR_DEFAULT;
    BOOL m_bBoldText = FALSE;
    int m_nIconIndex = XTP_REPORT_NOICON;
    int m_nAlignment = -1;
    BOOL m_bEditable = TRUE;
    BOOL m_bFocusable = TRUE;
    DWORD_PTR m_dwData = 0;
};

// A text value.
class CXTPReportRecordItemText : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CXTPReportRecordItemText)
public:
    explicit CXTPReportRecordItemText(LPCSTR szText = "");
    CString GetValue() const { return m_strText; }
    void SetValue(LPCSTR szText) { m_strText = szText ? szText : ""; }
    CString GetCaption(CXTPReportColumn* pColumn) override;

protected:
    CString m_strText;
};

// A number shown with a printf format ("%g" unless given); sorts by value
// against other numbers.
class CXTPReportRecordItemNumber : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CXTPReportRecordItemNumber)
public:
    explicit CXTPReportRecordItemNumber(double dValue = 0.0);
    CXTPReportRecordItemNumber(double dValue, LPCSTR strFormat);
    double GetValue() const { return m_dValue; }
    void SetValue(double dValue) { m_dValue = dValue; }
    void SetFormatString(LPCSTR strFormat) { m_strFormatString = strFormat ? strFormat : "%g"; }
    CString GetCaption(CXTPReportColumn* pColumn) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

protected:
    double m_dValue;
    CString m_strFormatString;
};

// The preview text of a record, drawn under its row in preview mode.
class CXTPReportRecordItemPreview : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CXTPReportRecordItemPreview)
public:
    explicit CXTPReportRecordItemPreview(LPCSTR szPreviewText = "");
    CString GetPreviewText() const { return m_strPreviewText; }
    void SetPreviewText(LPCSTR szPreviewText) { m_strPreviewText = szPreviewText ? szPreviewText : ""; }
    CString GetCaption(CXTPReportColumn* pColumn) override { return m_strPreviewText; }
    // Draws the text in the preview band of the row.
    virtual void DrawPreview(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);

protected:
    CString m_strPreviewText;
};
