// The line design view: one value per column joined by a line, drawn
// free-hand. While the left button is held the view records, for every
// column the mouse passes from left to right, the last position in that
// column, and on release writes those positions into the line document.
// The line runs straight over unset columns between two set ones; drawing
// never changes the design.
#pragma once

#include <afxtempl.h>

#include "BasePatternDesignView.h"

class CLinePatternDesignDoc;
class CLineSetting;

class CLinePatternDesignView : public CBasePatternDesignView {
    DECLARE_DYNCREATE(CLinePatternDesignView)
public:
    CLinePatternDesignView();

    // The client rectangle inset by 2, trimmed to a whole number of column
    // and row gaps; the first and last columns lie on its edges.
    void GetPlotRect(RECT* out) override;
    int GetColumnWidth() override;
    int GetRowHeight() override;
    // Here a coordinate: the x of the column line nearest to x (half-way
    // goes left); -1 outside the plot. The index is (answer - left) / width.
    int ColumnFromX(int x) override;
    double ValueFromY(int y) override;
    int YFromValue(double value) override;
    void Render() override;
    // Background, grid and the completed design as a thin anti-aliased line.
    void DrawDesign() override;

    // The view as a paint draws it, with the cursor marker and the stroke
    // in progress.
    void PaintTo(CDC* dc) override;
    BOOL IsDrawing() const { return m_bDrawing; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CLineSetting* GetLineSetting() const;
    CLinePatternDesignDoc* GetLineDoc() const;
    // The column index of x, -1 for none.
    int ColumnIndexFromX(int x);
    void DrawGrid(CDC* dc);
    void DrawMarker(CDC* dc, int x, int y);
    // The line through the set points (a marker for a single one): a pen
    // line on screen, anti-aliased segments in a thumbnail.
    void DrawJoinedLine(CDC* dc, BOOL antiAliased);

    BOOL m_bDrawing;
    int m_nLastColumn;
    CArray<CPoint, const CPoint&> m_stroke;  // by column; (0, 0) where the stroke skipped
};
