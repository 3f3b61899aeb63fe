// Fonts, colours, sizes and texts with which the report control draws.
#pragma once

#include "XTPCmdTarget.h"
#include "XTPColorManager.h"
#include "XTPReportDefines.h"

class CXTPReportPaintManager : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPReportPaintManager)
public:
    CXTPReportPaintManager();

    virtual void RefreshMetrics();

    // The rows' font (and its bold form) and the header's font.
    void SetTextFont(LOGFONT& lf);
    void SetCaptionFont(LOGFONT& lf);
    CFont* GetTextFont() { return &m_fontText; }
    CFont* GetBoldTextFont() { return &m_fontBoldText; }
    CFont* GetCaptionFont() { return &m_fontCaption; }

    // Height of one row (text font, at least room for a check box) and of
    // the header (caption font).
    virtual int GetRowHeight(CDC* pDC, CXTPReportRow* pRow);
    virtual int GetHeaderHeight();
    // Height of the preview band of a row in preview mode.
    virtual int GetPreviewHeight(CDC* pDC);

    void SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle);
    XTPReportGridStyle GetGridStyle(BOOL bVertical) const { return bVertical ? m_verticalGridStyle : m_horizontalGridStyle; }
    virtual void DrawGridLine(CDC* pDC, BOOL bVertical, int nPos, int nFrom, int nTo);
    // The header cell of a column (pressed while it is the pressed column).
    virtual void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, const CRect& rcColumn, BOOL bPressed,
                            HIMAGELIST hImageList);
    // The text of an empty report.
    virtual void DrawNoItems(CDC* pDC, const CRect& rcRows);

    // Colours.
    CXTPPaintManagerColor m_clrControlBack;      // background of the rows area
    CXTPPaintManagerColor m_clrWindowText;       // item text
    CXTPPaintManagerColor m_clrHighlight;        // selected rows while the control has the focus
    CXTPPaintManagerColor m_clrHighlightText;
    CXTPPaintManagerColor m_clrSelectedRow;      // selected rows without the focus
    CXTPPaintManagerColor m_clrSelectedRowText;
    CXTPPaintManagerColor m_clrHeaderControl;    // header background
    CXTPPaintManagerColor m_clrCaptionText;      // header text
    CXTPPaintManagerColor m_clrGridLine;
    CXTPPaintManagerColor m_clrControlDark;      // header shadow edge
    CXTPPaintManagerColor m_clrControlLightLight;// header light edge
    CXTPPaintManagerColor m_clrPreviewText;
    CXTPPaintManagerColor m_clrGroupBoxBack;
    CXTPPaintManagerColor m_clrSortColumnShade;  // items of the sort column with m_bShadeSortColumn

    // Texts the control shows itself.
    CString m_strNoItems;   // in an empty report
    CString m_strNoGroupBy; // in the group-by area

    // Switches.
    BOOL m_bHideSelection = FALSE;      // no highlight while the control lacks the focus
    BOOL m_bShadeSortColumn = FALSE;    // the sort column's items on their own shade
    BOOL m_bDrawSortTriangleAlways = TRUE;
    BOOL m_bShowNoItemsText = TRUE;
    BOOL m_bUseAlternativeBackground = FALSE; // every second row shaded
    CXTPPaintManagerColor m_clrAlternativeBackground;

protected:
    CFont m_fontText;
    CFont m_fontBoldText;
    CFont m_fontCaption;
    XTPReportGridStyle m_horizontalGridStyle = xtpReportGridSolid;
    XTPReportGridStyle m_verticalGridStyle = xtpReportGridNoLines;
};
