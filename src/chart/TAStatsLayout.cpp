/*
 * Pure arithmetic that turns measured heights, font size and dpi into the rectangles of the
 * statistics views. Nothing is stored, so the caller has to pass the same combo and column header
 * heights to related functions, or the bands and the table no longer meet.
 */
#include "TAStatsLayout.h"

CRect CTAStatsLayout::HistoryReportRect(const CRect& client, int titleHeight)
{
    return CRect(client.left + 1, titleHeight + 4, client.right - 1, client.bottom);
}

int CTAStatsLayout::ScaledFontSize(int fontSize, int dpi)
{
    // MulDiv rounds to the nearest integer: size 9 at 144 dpi is 13.5 and becomes 14, so the combo
    // box spans x 2 to 114 and y 2 to 142.
    return ::MulDiv(fontSize, dpi, 96);
}

CRect CTAStatsLayout::TrendComboRect(int fontSize, int dpi)
{
    const int a = ScaledFontSize(fontSize, dpi);
    return CRect(2, 2, 2 + 8 * a, 2 + 10 * a);
}

int CTAStatsLayout::BandHeight(int comboHeight)
{
    return comboHeight != 0 ? comboHeight : FALLBACK_BAND_HEIGHT;
}

CRect CTAStatsLayout::StatisticsReportRect(const CRect& client, int comboHeight, int columnHeaderHeight,
                                           int rowHeight, int reportHeaderHeight)
{
    // With combo height 24 and column header height 20 the top is 68; the group cells then fill y
    // 48 to 68, directly under the header row.
    const int top = (comboHeight != 0 ? 2 * comboHeight : FALLBACK_BAND_HEIGHT) + columnHeaderHeight;
    return CRect(client.left + 1, top, client.right - 1, top + SHOWN_ROWS * rowHeight + reportHeaderHeight);
}

void CTAStatsLayout::ProfitGroupRects(const CRect& report, int columnHeaderHeight, const int columnLefts[3],
                                      CRect groups[GROUP_COUNT])
{
    const int top = report.top - columnHeaderHeight;
    // Neighbouring cells share an edge, so the four cover the report's width without gaps as long
    // as the column lefts ascend.
    const int edges[GROUP_COUNT + 1] = {report.left, columnLefts[0], columnLefts[1], columnLefts[2], report.right};
    for (int i = 0; i < GROUP_COUNT; ++i)
        groups[i] = CRect(edges[i], top, edges[i + 1], report.top);
}

CRect CTAStatsLayout::ProfitNoteRect(const CRect& report, int bandBottom, int rowHeight)
{
    // A band bottom of 68 and rows of 20 put the note at y 188 to 218.
    const int top = bandBottom + (SHOWN_ROWS + 1) * rowHeight;
    return CRect(report.left + 1, top, report.right, top + 30);
}

CRect CTAStatsLayout::StatisticsHeaderRow(const CRect& client, int comboHeight)
{
    const int h = BandHeight(comboHeight);
    return CRect(client.left, h, client.right, 2 * h);
}

CRect CTAStatsLayout::StatisticsCaptionBand(const CRect& client, int comboHeight)
{
    return CRect(client.left, 0, client.right, BandHeight(comboHeight));
}

CRect CTAStatsLayout::HistoryHeaderLine(const CRect& titleClient)
{
    CRect line = titleClient;
    line.OffsetRect(2, 2);
    return line;
}
