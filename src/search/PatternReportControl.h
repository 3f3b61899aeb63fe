// The report control of the result table: it sorts by ranking unless the
// user chose another column, fits its columns to its width, and refreshes
// the quote cells of its rows on every quote update.
#pragma once

#include <XTPReportControl.h>

#include <vector>

class CPatternReportControl : public CXTPReportControl {
    DECLARE_DYNCREATE(CPatternReportControl)
public:
    enum { RANK_ITEM_INDEX = 5 };

    CPatternReportControl();
    ~CPatternReportControl() override = default;

    // The rank column becomes the sort order: increasing when its status
    // says so, else decreasing (a column at no sort starts decreasing).
    void SortByRank();
    // pair = {item index of the column that gives up width when the columns
    // do not fit, its minimum width}. Nothing while the client area is empty
    // or the user has set widths (auto-fit off).
    virtual void AdjustColumns(BOOL spread, int pair[2]);
    // AdjustColumns(TRUE, {-1, 10}).
    void AdjustColumns();

    // Measures the widest text of every column at the current fonts (the
    // caption, every row's text and a typical value) without drawing: once
    // per reply and per font change.
    void MeasureColumns();
    // Measures again when the fonts differ from those last measured with,
    // and fits the columns.
    void OnFontsChanged();

    void SetAutoFit(int value) { m_nAutoFit = value; }
    int GetAutoFit() const { return m_nAutoFit; }

protected:
    void FitOnce(BOOL spread, const int pair[2]);

    afx_msg LRESULT OnQuoteUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The fonts the columns were measured with.
    struct MeasuredFonts {
        LOGFONTA caption = {};
        LOGFONTA normal = {};
        LOGFONTA bold = {};
    };
    bool ReadFonts(MeasuredFonts& fonts);
    // Whether a quote can move rows: the sort order holds a quote column or
    // the check column.
    bool SortDependsOnQuotes();
    // Draws again the rows shown of these records.
    void RedrawRows(const std::vector<CXTPReportRecord*>& records);

    int m_nAutoFit = 1;
    MeasuredFonts m_measured;
    bool m_bMeasured = false;
};
