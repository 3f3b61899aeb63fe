// Layout of a split area: panes side by side, separated by bars, inside a border.
#pragma once

#include <afxwin.h>

#include <vector>

class CArea {
public:
    CArea() = default;
    virtual ~CArea() = default;

    // Width of each bar between two panes, in pixels.
    void SetBar(int nBar) { m_nBar = nBar < 0 ? 0 : nBar; }
    int GetBar() const { return m_nBar; }
    // Border around all panes, in pixels.
    void SetBorder(int nBorder) { m_nBorder = nBorder < 0 ? 0 : nBorder; }
    int GetBorder() const { return m_nBorder; }
    // Smallest width a pane may be given, in pixels.
    void SetMinSize(int nMinSize) { m_nMinSize = nMinSize < 0 ? 0 : nMinSize; }
    int GetMinSize() const { return m_nMinSize; }

    // The outer rectangle; panes keep their shares when it changes.
    void SetRect(const RECT& rect) { m_rect = rect; }
    CRect GetRect() const { return m_rect; }
    // The outer rectangle inset by the border on every side.
    CRect GetInnerRect() const;

    // Splits pane index into count + 1 panes; ratios holds count shares of
    // that pane's width for the first count new panes, the last one takes the
    // rest. An unsplit area is one pane (index 0). FALSE when the index is out
    // of range, count is below 1, or the shares are not each above 0 with a
    // sum below 1; the area is then unchanged.
    BOOL Split(int index, int count, const double* ratios);

    int GetPaneCount() const { return (int)m_shares.size(); }
    double GetShare(int pane) const;
    CRect GetPaneRect(int pane) const;
    // Bar i lies between pane i and pane i + 1.
    int GetBarCount() const { return GetPaneCount() - 1; }
    CRect GetBarRect(int bar) const;
    // The bar under a point, or -1.
    int HitTestBar(POINT pt) const;

    // Moves bar so that its left edge is at x (clamped so that both neighbours
    // keep the minimum width and neither takes more than maxPercent of the
    // inner width); TRUE when the layout changed.
    BOOL MoveBar(int bar, int x, int maxPercent = 100);

private:
    // Left edge and width of every pane for the current rectangle.
    void Layout(std::vector<int>& lefts, std::vector<int>& widths) const;

    CRect m_rect;
    int m_nBar = 0;
    int m_nBorder = 0;
    int m_nMinSize = 0;
    std::vector<double> m_shares = {1.0}; // shares of the width left after the bars
};
