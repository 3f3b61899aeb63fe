/*
 * Draws a line design and lets the mouse change it free-hand. The mouse handlers collect positions
 * in m_stroke, indexed by column, and write to the document only on release. PaintTo draws the
 * window with the cursor box and the current stroke, DrawDesign draws the plain design into the
 * memory DC, and both leave the line itself to DrawJoinedLine. Drawing and mouse input use the
 * same plot rectangle and column width, so a change to either moves what is drawn together with
 * what a click hits.
 */
#include "LinePatternDesignView.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include "DCHandler.h"
#include "LinePatternDesignDoc.h"
#include "LineSetting.h"
#include "TGraphics.h"

IMPLEMENT_DYNCREATE(CLinePatternDesignView, CBasePatternDesignView)

BEGIN_MESSAGE_MAP(CLinePatternDesignView, CBasePatternDesignView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Anti-aliased segments through the points, one device pixel wide whatever
// the DC's mapping.
void DrawAntiAliasedPath(CDC* dc, std::vector<POINT> points, COLORREF color)
{
    if (points.size() < 2)
        return;
    // Converts while the DC's own mapping is still in force; after the switch below, logical and
    // device units are the same. The points were passed by value, so the caller's path is not
    // altered.
    dc->LPtoDP(points.data(), (int)points.size());
    int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CTGraphics graphics;
    for (size_t i = 1; i < points.size(); ++i)
        graphics.DrawLine(dc->GetSafeHdc(), points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color);
    dc->RestoreDC(saved);
}

} // namespace

CLinePatternDesignView::CLinePatternDesignView() : m_bDrawing(FALSE), m_nLastColumn(-1)
{
}

CLineSetting* CLinePatternDesignView::GetLineSetting() const
{
    return DYNAMIC_DOWNCAST(CLineSetting, GetSetting());
}

CLinePatternDesignDoc* CLinePatternDesignView::GetLineDoc() const
{
    return DYNAMIC_DOWNCAST(CLinePatternDesignDoc, GetDoc());
}

// ---------------------------------------------------------------------------
// Coordinates

void CLinePatternDesignView::GetPlotRect(RECT* out)
{
    if (!out)
        return;
    // The first and last columns lie on the plot's edges.
    CLineSetting* setting = GetLineSetting();
    // Columns have one gap fewer than their number, so 20 columns are fitted as 19 gaps. With
    // fewer than two columns or rows, 0 is passed for both directions.
    bool trimmed = setting && setting->GetColumns() >= 2 && setting->GetRows() >= 2;
    GetInsetPlotRect(out, trimmed ? setting->GetColumns() - 1 : 0, trimmed ? setting->GetRows() - 1 : 0);
}

int CLinePatternDesignView::GetColumnWidth()
{
    CLineSetting* setting = GetLineSetting();
    if (!setting)
        return 0;
    CRect plot;
    GetPlotRect(&plot);
    return GapSize(plot.Width(), setting->GetColumns() - 1);
}

int CLinePatternDesignView::GetRowHeight()
{
    CLineSetting* setting = GetLineSetting();
    if (!setting)
        return 0;
    CRect plot;
    GetPlotRect(&plot);
    return GapSize(plot.Height(), setting->GetRows() - 1);
}

int CLinePatternDesignView::ColumnFromX(int x)
{
    CLineSetting* setting = GetLineSetting();
    if (!setting || setting->GetColumns() <= 0)
        return -1;
    CRect plot;
    GetPlotRect(&plot);
    if (x < plot.left || x > plot.right)
        return -1;
    int w = GetColumnWidth();
    // A column line takes the positions up to half a gap to its right. With left 2 and width 10, x
    // = 7 gives 2 and x = 8 gives 12.
    for (int k = 0; k < setting->GetColumns(); ++k)
        if (x <= plot.left + w / 2 + k * w)
            return plot.left + k * w;
    return -1;
}

int CLinePatternDesignView::ColumnIndexFromX(int x)
{
    int columnX = ColumnFromX(x);
    int w = GetColumnWidth();
    // The zero width has to be caught here, before the division below.
    if (columnX == -1 || w == 0)
        return -1;
    CRect plot;
    GetPlotRect(&plot);
    return (columnX - plot.left) / w;
}

double CLinePatternDesignView::ValueFromY(int y)
{
    return ValueFromYIn(GetLineSetting(), y);
}

int CLinePatternDesignView::YFromValue(double value)
{
    return YFromValueIn(GetLineSetting(), value);
}

// ---------------------------------------------------------------------------
// Drawing

void CLinePatternDesignView::Render()
{
    DrawDesign();
}

void CLinePatternDesignView::DrawGrid(CDC* dc)
{
    // A line for every column and every row, the first ones on the edges.
    if (CLineSetting* setting = GetLineSetting())
        DrawGridLines(dc, 0, setting->GetColumns() - 1, 0, setting->GetRows() - 1, FALSE);
}

void CLinePatternDesignView::DrawMarker(CDC* dc, int x, int y)
{
    CLineSetting* setting = GetLineSetting();
    if (!setting)
        return;
    int s = setting->GetPointSize();
    CPen pen(PS_SOLID, setting->GetLineWidth(), setting->GetPointColor());
    CBrush brush(setting->GetPointColor());
    CPenHandler selectPen(dc, &pen);
    CBrushHandler selectBrush(dc, &brush);
    // Taking s - s / 2 for the far side keeps the marker s wide for odd sizes too: 7 runs from x -
    // 3 to x + 4.
    dc->Ellipse(x - s / 2, y - s / 2, x + s - s / 2, y + s - s / 2);
}

void CLinePatternDesignView::DrawJoinedLine(CDC* dc, BOOL antiAliased)
{
    CLineSetting* setting = GetLineSetting();
    CLinePatternDesignDoc* doc = GetLineDoc();
    if (!setting || !doc)
        return;
    CRect plot;
    GetPlotRect(&plot);
    int w = GetColumnWidth();
    // The design may be longer or shorter than the setting's columns; the columns both have are
    // drawn.
    int limit = std::min(setting->GetColumns(), doc->GetPointCount());
    double unset = setting->GetDefaultValue();
    // A point has no flag for being unset: it is unset when its value lies within 0.001 of the
    // setting's default.
    auto isSet = [unset](double value) { return fabs(value - unset) >= 0.001; };

    int setCount = 0;
    int first = -1;
    for (int k = 0; k < limit; ++k) {
        if (isSet(doc->GetPoint(k))) {
            if (first == -1)
                first = k;
            ++setCount;
        }
    }
    if (setCount == 0)
        return;
    if (setCount == 1) {
        int x = ColumnFromX(plot.left + first * w);
        int y = YFromValue(doc->GetPoint(first));
        if (InsideInclusive(plot, x, y))
            DrawMarker(dc, x, y);
        return;
    }

    // The unset columns between two set points lie on the straight line
    // between them; the design itself keeps them unset.
    std::vector<POINT> path;
    int previous = -1;
    int yPrevious = 0;
    for (int k = first; k < limit; ++k) {
        double value = doc->GetPoint(k);
        if (!isSet(value))
            continue;
        int yk = YFromValue(value);
        // Fills the columns since the last set point. For the first set point m starts at k, so
        // nothing is put before it.
        for (int m = previous == -1 ? k : previous + 1; m < k; ++m) {
            // Whole-number interpolation that multiplies before it divides, to keep the fraction.
            // From column 1 at y 100 to column 4 at y 40, column 2 gets 40 + 60 * 2 / 3 = 80 and
            // column 3 gets 40 + 60 * 1 / 3 = 60.
            POINT p = {plot.left + m * w, yk + (yPrevious - yk) * (k - m) / (k - previous)};
            path.push_back(p);
        }
        POINT p = {plot.left + k * w, yk};
        path.push_back(p);
        previous = k;
        yPrevious = yk;
    }

    if (antiAliased) {
        DrawAntiAliasedPath(dc, path, setting->GetLineColor());
        return;
    }
    CPen pen(PS_SOLID, setting->GetLineWidth(), setting->GetLineColor());
    CPenHandler selectPen(dc, &pen);
    // At least two points are set here, so the path has a front.
    dc->MoveTo(path.front());
    for (size_t i = 1; i < path.size(); ++i)
        dc->LineTo(path[i]);
}

void CLinePatternDesignView::PaintTo(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    DrawBackground(dc);
    CLineSetting* setting = GetLineSetting();
    if (!setting || !GetLineDoc())
        return;
    DrawGrid(dc);
    CRect plot;
    GetPlotRect(&plot);

    CPoint cursor;
    // The cursor is asked for at each paint and arrives in screen coordinates, while the plot is
    // in client ones. Once it has left the plot, the next paint draws no box.
    if (::GetCursorPos(&cursor)) {
        ScreenToClient(&cursor);
        if (InsideInclusive(plot, cursor.x, cursor.y)) {
            int x = ColumnFromX(cursor.x);
            int s = setting->GetPointSize();
            // The box is 4 wider than a marker: size 8 gives g = 6 and edges at x - 6 and x + 6.
            int g = (s + 4) / 2;
            CPen pen(PS_SOLID, 1, setting->GetPointColor());
            CPenHandler selectPen(dc, &pen);
            HGDIOBJ oldBrush = dc->SelectObject(::GetStockObject(HOLLOW_BRUSH));
            dc->Rectangle(x - g, cursor.y - g, x + s - g + 4, cursor.y + s - g + 4);
            dc->SelectObject(oldBrush);
        }
    }
    for (int i = 0; i < m_stroke.GetSize(); ++i) {
        const CPoint& p = m_stroke[i];
        // Columns the stroke skipped hold (0, 0), which lies outside the inset plot.
        if (InsideInclusive(plot, p.x, p.y))
            DrawMarker(dc, ColumnFromX(p.x), p.y);
    }
    // Shows the document's values, so a stroke in progress appears as markers until the release
    // writes it.
    DrawJoinedLine(dc, FALSE);
}

void CLinePatternDesignView::DrawDesign()
{
    CDC* dc = GetMemDC();
    if (!dc->GetSafeHdc())
        return;
    DrawBackground(dc);
    if (!GetLineSetting() || !GetLineDoc())
        return;
    DrawGrid(dc);
    DrawJoinedLine(dc, TRUE);
}

// ---------------------------------------------------------------------------
// Free-hand stroke

void CLinePatternDesignView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CBasePatternDesignView::OnLButtonDown(nFlags, point);
    CRect plot;
    GetPlotRect(&plot);
    if (!InsideInclusive(plot, point.x, point.y) || !GetLineDoc())
        return;
    int column = ColumnIndexFromX(point.x);
    if (column == -1)
        return;
    // A stroke whose release was lost with the capture does not carry over.
    m_stroke.RemoveAll();
    // The column is the index, so a stroke that starts at column 5 leaves entries 0 to 4 at (0,
    // 0).
    m_stroke.SetAtGrow(column, point);
    m_nLastColumn = column;
    m_bDrawing = TRUE;
    // With the capture, moves and the release arrive here even when the mouse is outside the
    // window; both handlers test for it.
    SetCapture();
    Invalidate();
}

void CLinePatternDesignView::OnMouseMove(UINT nFlags, CPoint point)
{
    CBasePatternDesignView::OnMouseMove(nFlags, point);
    CRect plot;
    GetPlotRect(&plot);
    if (::GetCapture() == m_hWnd && m_bDrawing && InsideInclusive(plot, point.x, point.y) && GetLineDoc() &&
        GetColumnWidth() != 0) {
        int column = ColumnIndexFromX(point.x);
        // An equal column passes, so a later position in the same column replaces the earlier one.
        if (column == -1 || column < m_nLastColumn)
            return;
        m_stroke.SetAtGrow(column, point);
        m_nLastColumn = column;
    }
    Invalidate();
}

void CLinePatternDesignView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CBasePatternDesignView::OnLButtonUp(nFlags, point);
    // If the capture went elsewhere meanwhile, the stroke is dropped below without reaching the
    // document.
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        CLinePatternDesignDoc* doc = GetLineDoc();
        if (doc && GetColumnWidth() != 0) {
            for (int i = 0; i < m_stroke.GetSize(); ++i) {
                // A skipped column's x of 0 is left of the plot and gives -1, so its point in the
                // document keeps its value.
                int column = ColumnIndexFromX(m_stroke[i].x);
                if (column == -1)
                    continue;
                doc->SetPoint(column, ValueFromY(m_stroke[i].y));
                doc->SetModified(TRUE);
            }
        }
    }
    m_stroke.RemoveAll();
    m_bDrawing = FALSE;
    m_nLastColumn = -1;
    Invalidate();
}
