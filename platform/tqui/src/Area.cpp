/*
 * Divides a rectangle into side-by-side panes with bars between them. A pane's share is its
 * fraction of the width left after the bars; Split and MoveBar change shares but keep their total.
 * Layout turns the shares into whole pixels, and the pane rectangles, the bar hit test and the
 * drag ask it anew, so a changed rectangle needs no update of stored positions.
 */
#include <Area.h>

#include <algorithm>
#include <cmath>

CRect CArea::GetInnerRect() const
{
    CRect r = m_rect;
    r.DeflateRect(m_nBorder, m_nBorder);
    // A border too wide for the rectangle gives an empty width, not a negative one: 10 wide with
    // border 8 would run from 8 to 2, so right becomes 8.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

BOOL CArea::Split(int index, int count, const double* ratios)
{
    if (index < 0 || index >= GetPaneCount() || count < 1 || !ratios)
        return FALSE;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // Negated so that a NaN ratio is refused along with zero and negative ones.
        if (!(ratios[i] > 0.0))
            return FALSE;
        sum += ratios[i];
    }
    if (!(sum < 1.0))
        return FALSE;
    double whole = m_shares[index];
    std::vector<double> parts;
    for (int i = 0; i < count; ++i)
        parts.push_back(whole * ratios[i]);
    // The rest becomes a pane of its own, so count ratios make count + 1 panes: a share of 0.5
    // split by the single ratio 0.25 becomes 0.125 and 0.375.
    parts.push_back(whole * (1.0 - sum));
    m_shares.erase(m_shares.begin() + index);
    m_shares.insert(m_shares.begin() + index, parts.begin(), parts.end());
    return TRUE;
}

double CArea::GetShare(int pane) const
{
    return pane >= 0 && pane < GetPaneCount() ? m_shares[pane] : 0.0;
}

void CArea::Layout(std::vector<int>& lefts, std::vector<int>& widths) const
{
    CRect inner = GetInnerRect();
    int n = GetPaneCount();
    int space = std::max(0, inner.Width() - (n - 1) * m_nBar);
    lefts.assign(n, inner.left);
    widths.assign(n, 0);
    int x = inner.left;
    double before = 0;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        // Edges follow the running sum, so rounding never piles up.
        before += m_shares[i];
        // The last pane ends exactly at the full space, whatever the rounding. With 100 pixels and
        // three equal shares the edges are 33, 67 and 100, so the widths are 33, 34 and 33.
        int edge = i == n - 1 ? space : (int)std::lround(space * before);
        edge = std::min(std::max(edge, used), space);
        widths[i] = edge - used;
        used = edge;
    }
    // Panes below the minimum borrow from the widest one while space allows.
    if (space >= n * m_nMinSize) {
        for (int i = 0; i < n; ++i) {
            while (widths[i] < m_nMinSize) {
                int widest = (int)(std::max_element(widths.begin(), widths.end()) - widths.begin());
                int spare = widths[widest] - m_nMinSize;
                if (widest == i || spare <= 0)
                    break;
                int take = std::min(spare, m_nMinSize - widths[i]);
                widths[widest] -= take;
                widths[i] += take;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        lefts[i] = x;
        x += widths[i] + m_nBar;
    }
}

CRect CArea::GetPaneRect(int pane) const
{
    if (pane < 0 || pane >= GetPaneCount())
        return CRect();
    std::vector<int> lefts, widths;
    Layout(lefts, widths);
    CRect inner = GetInnerRect();
    return CRect(lefts[pane], inner.top, lefts[pane] + widths[pane], inner.bottom);
}

CRect CArea::GetBarRect(int bar) const
{
    if (bar < 0 || bar >= GetBarCount())
        return CRect();
    CRect left = GetPaneRect(bar);
    return CRect(left.right, left.top, left.right + m_nBar, left.bottom);
}

int CArea::HitTestBar(POINT pt) const
{
    for (int i = 0; i < GetBarCount(); ++i)
        if (GetBarRect(i).PtInRect(pt))
            return i;
    return -1;
}

BOOL CArea::MoveBar(int bar, int x, int maxPercent)
{
    if (bar < 0 || bar >= GetBarCount())
        return FALSE;
    CRect inner = GetInnerRect();
    int n = GetPaneCount();
    int space = inner.Width() - (n - 1) * m_nBar;
    if (space <= 0)
        return FALSE;
    CRect left = GetPaneRect(bar), right = GetPaneRect(bar + 1);
    int pair = left.Width() + right.Width();
    int leftWidth = x - left.left;
    int most = maxPercent > 0 && maxPercent < 100 ? space * maxPercent / 100 : space;
    // The right pane obeys the same upper limit, so the left one may not shrink below pair - most.
    // With pair 300, minimum 20 and most 240, the left width stays between 60 and 240.
    int lo = std::max(m_nMinSize, pair - most);
    int hi = std::min(pair - m_nMinSize, most);
    if (lo > hi)
        return FALSE;
    leftWidth = std::min(std::max(leftWidth, lo), hi);
    if (leftWidth == left.Width())
        return FALSE;
    // The two neighbours trade within their joint share, so the other panes keep theirs.
    double total = m_shares[bar] + m_shares[bar + 1];
    m_shares[bar] = total * leftWidth / pair;
    m_shares[bar + 1] = total - m_shares[bar];
    return TRUE;
}
