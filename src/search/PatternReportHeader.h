// The header of the result report: a click that sorts by a column moves the
// column's sort status along with the kit's direction (decreasing,
// increasing, none). The column of the click is kept while the kit tells the
// table that the sort order changed.
#pragma once

#include <XTPReportHeader.h>

class CPatternReportHeader : public CXTPReportHeader {
    DECLARE_DYNAMIC(CPatternReportHeader)
public:
    enum { CLICK_NONE = 0, CLICK_DOWN = 1, CLICK_DBLCLK = 2, CLICK_UP = 3 };

    // The report fits its columns itself (and scrolls sideways when they are
    // wider than it): the header's own sharing out of the width is off.
    CPatternReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
        : CXTPReportHeader(pControl, pColumns)
    {
        m_bAutoColumnSizing = FALSE;
    }

    void OnLButtonDown(CPoint ptClick) override;
    void OnLButtonDblClk(CPoint ptDblClick) override;
    void OnLButtonUp(UINT nFlags, CPoint ptClick) override;

    // The column whose release is being handled; NULL outside it.
    CXTPReportColumn* GetClickedColumn() const { return m_pClickedColumn; }
    int GetClickKind() const { return m_nClickKind; }

private:
    CXTPReportColumn* m_pClickedColumn = nullptr; // one of the report's columns
    int m_nClickKind = CLICK_NONE;
};
