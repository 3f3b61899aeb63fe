// Where the controls and header lines of the statistics views sit in a
// result pane (client coordinates of the pane).
#pragma once

#include <afxwin.h>

class CTAStatsLayout {
public:
    enum {
        FALLBACK_BAND_HEIGHT = 30, // the header band when the combo box has no height
        SHOWN_ROWS = 5,            // the profit table shows exactly five rows
        GROUP_COUNT = 4,
    };

    // The history table: 1 pixel inside the left and right edges, from the
    // title bar's height + 4 to the bottom.
    static CRect HistoryReportRect(const CRect& client, int titleHeight);

    // The combo box: a = font size x dpi / 96; x from 2 to 2 + 8a and y from
    // 2 to 2 + 10a (the drop-down included).
    static int ScaledFontSize(int fontSize, int dpi);
    static CRect TrendComboRect(int fontSize, int dpi);

    // The height of one header band: the combo box's client height, 30 when 0.
    static int BandHeight(int comboHeight);
    // The statistics table of modes 2 and 3: 1 pixel inside the left and
    // right edges; its top 2h + H (30 + H without combo height h), its height
    // five rows and its header.
    static CRect StatisticsReportRect(const CRect& client, int comboHeight, int columnHeaderHeight, int rowHeight,
                                      int reportHeaderHeight);
    // The four group-header cells, H high right above the report: up to
    // column 1, columns 1 and 2, 3 and 4, 5 to the end. columnLefts are the
    // left edges of columns 1, 3 and 5 in pane coordinates.
    static void ProfitGroupRects(const CRect& report, int columnHeaderHeight, const int columnLefts[3],
                                 CRect groups[GROUP_COUNT]);
    // The note under the profit table: from 1 pixel right of the report's
    // left to its right, six rows below the band's bottom, 30 pixels high.
    static CRect ProfitNoteRect(const CRect& report, int bandBottom, int rowHeight);

    // The row of the statistics header, from y h to 2h (h as BandHeight).
    static CRect StatisticsHeaderRow(const CRect& client, int comboHeight);
    // The band of the symbol caption in modes 2 and 3, from y 0 to h.
    static CRect StatisticsCaptionBand(const CRect& client, int comboHeight);
    // The history header line: the title bar's client rectangle moved 2
    // pixels right and down.
    static CRect HistoryHeaderLine(const CRect& titleClient);
};
