// The header lines that the statistics views of a result pane draw above
// their tables and chart: the symbol caption the user can double-click or
// right-click, the statistics of the chosen trend group, the band over the
// profit table's columns and the note under it. Every text is drawn
// transparent on one line, vertically centred and cut with an ellipsis; a
// text taller than its rectangle is not drawn.
#pragma once

#include <afxwin.h>

class CPatProfitData;

class CTAStatsPainter {
public:
    enum { CELL_COUNT = 4, CELL_PADDING = 40 };

    // The symbol caption "name(code)" in the symbol's colour.
    struct SymbolCaption {
        CString strText;
        COLORREF color = 0;
        bool bHovered = false; // underlined while the mouse is over it
    };

    // One line of text in the rectangle (align DT_LEFT, DT_CENTER or DT_RIGHT);
    // false when it is not drawn (empty, or taller than the rectangle).
    static bool DrawLine(CDC* pDC, const CString& text, const CRect& rc, UINT align, COLORREF color);

    // The caption at the left of the line (or centred in it), underlined while
    // hovered; answers the rectangle it took (empty when nothing was drawn).
    static CRect DrawSymbolCaption(CDC* pDC, const SymbolCaption& caption, const CRect& line, bool centred);

    // Mode 1: the caption at the left of the header line, the note
    // right-aligned in the title rectangle from the caption's right edge.
    // Answers the caption rectangle. A null caption draws the note alone.
    static CRect DrawHistoryHeader(CDC* pDC, CFont* pFont, const CRect& titleClient, const SymbolCaption* pCaption,
                                   const CString& note, COLORREF noteColor);

    // The four cells of the statistics header: the pattern, the number of
    // matches and the smallest ranking of the trend type, and the unit.
    static void FormatStatisticsCells(const CPatProfitData& model, int trend, const CString& pattern,
                                      CString cells[CELL_COUNT]);
    // Modes 2 and 3: the cells in the row under the caption band, each its
    // text width + 40 wide from 2 pixels inside the left edge; then the
    // caption centred in the band and the note right-aligned in the title
    // rectangle from the caption's right edge. Answers the caption rectangle.
    static CRect DrawStatisticsHeader(CDC* pDC, CFont* pFont, const CRect& client, int comboHeight,
                                      const CString cells[CELL_COUNT], COLORREF cellColor,
                                      const SymbolCaption* pCaption, const CRect& titleClient, const CString& note,
                                      COLORREF noteColor);

    // The band over the profit table: each cell filled and framed, cells 1
    // to 3 with their captions centred.
    static void DrawGroupBand(CDC* pDC, CFont* pFont, const CRect cells[CELL_COUNT], COLORREF fill, COLORREF frame,
                              COLORREF textColor);
    // The note under the profit table, left-aligned.
    static void DrawNote(CDC* pDC, CFont* pFont, const CRect& rc, const CString& note, COLORREF color);
};
