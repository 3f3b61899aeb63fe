// What the history and the profit tables of the result panes share: the
// report control made as a child of the pane, its look from the host colour
// set, its columns, its fonts and the last step of its creation.
#pragma once

#include <XTPReportControl.h>

class CColorSetProxy;
class IYPFontMgr;

class CTAStatsReport {
public:
    enum {
        REPORT_STYLE = 0x0115, // the kit's own style bits
        COLUMN_WIDTH = 270,
        IDX_BACKGROUND = 20,
        IDX_TEXT = 21,
    };
    // How one table's columns look.
    struct ColumnLook {
        int nItemAlign;   // DrawText flags of the items
        int nHeaderAlign; // and of the header captions
        BOOL bSortable;   // whether a header click sorts the rows
    };

    // The report as a visible child with tab stop, with an empty rectangle;
    // its background and text from the colour set. 0 when the window cannot
    // be made or without paint manager or colour set.
    static int CreateReport(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors);
    // Columns 0 to count - 1 with the captions (null: none), each of width
    // 270 with auto size.
    static void AddColumns(CXTPReportControl& report, const UINT* captionIds, int count, const ColumnLook& look);
    // The last step of creation: no editing, no group-by area, the rows
    // populated and the control shown.
    static void Finish(CXTPReportControl& report);

    // The rows' font from the normal font and the header's from the small
    // font at normal weight, both heights scaled by dpi / 96. A missing font
    // leaves that font as it is.
    static void ApplyFonts(CXTPReportControl& report, CFont* pNormal, CFont* pSmall, int dpi);
    // The same with the result table's fonts of the host font manager: its
    // normal font for the rows, its small font for the header. Nothing
    // without font manager.
    static void ApplyHostFonts(CXTPReportControl& report, IYPFontMgr* pFontMgr, int dpi);

    // Starts a refill: all rows collapsed (while the control has its window)
    // and every record removed.
    static void BeginRefill(CXTPReportControl& report);
    // Ends it: all rows expanded and populated.
    static void EndRefill(CXTPReportControl& report);
};
