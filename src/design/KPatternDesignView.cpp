/*
 * Lays a K-line design out on a column grid, paints it, and turns mouse and key input into edits
 * of the document. Prices become pixel rectangles in GetBarRects; SyncTracker hands these to the
 * document's tracker and, after a drag, turns the tracker's rectangles back into prices. Clicks
 * run from x to slot to bar index. Selection and tracker belong together: after a change of the
 * selected bar, its prices or the window size, SyncTracker has to run before the next paint,
 * because DrawScene draws the tracker from the state it already holds.
 */
#include "KPatternDesignView.h"

#include <algorithm>

#include "DCHandler.h"
#include "DesignData.h"
#include "KPatternDesignDoc.h"
#include "KSetting.h"
#include "RectTrackerEx.h"

IMPLEMENT_DYNCREATE(CKPatternDesignView, CBasePatternDesignView)

BEGIN_MESSAGE_MAP(CKPatternDesignView, CBasePatternDesignView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A rectangle with no area is drawn as a line along its top edge.
void DrawBox(CDC* dc, const RECT& r)
{
    // GDI leaves out the right end of a line and the right edge of a rectangle alike, so both
    // branches cover the same pixel columns, and a box of zero width draws nothing.
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
        return;
    }
    dc->Rectangle(&r);
}

} // namespace

CKPatternDesignView::CKPatternDesignView() : m_nSelectedBar(-1), m_bGhostPending(FALSE)
{
}

CKSetting* CKPatternDesignView::GetKSetting() const
{
    // The cast gives null for a missing setting as well as for one of another class, so one null
    // test covers both.
    return DYNAMIC_DOWNCAST(CKSetting, GetSetting());
}

CKPatternDesignDoc* CKPatternDesignView::GetKDoc() const
{
    return DYNAMIC_DOWNCAST(CKPatternDesignDoc, GetDoc());
}

CRectTrackerEx* CKPatternDesignView::GetTracker() const
{
    CKPatternDesignDoc* doc = GetKDoc();
    return doc ? doc->GetTracker() : nullptr;
}

int CKPatternDesignView::GetDrawnBarCount() const
{
    CKSetting* setting = GetKSetting();
    CKPatternDesignDoc* doc = GetKDoc();
    if (!setting || !doc)
        return 0;
    // The floor of 0 covers a negative column count. Loops, centring and drop positions all work
    // from this number, so bars beyond the columns stay out of each of them.
    return std::max(0, std::min(doc->GetBarCount(), setting->GetColumns()));
}

// ---------------------------------------------------------------------------
// Coordinates

void CKPatternDesignView::GetPlotRect(RECT* out)
{
    if (!out)
        return;
    // One column more than the bars, so that every bar sits on a grid line.
    CKSetting* setting = GetKSetting();
    // Without columns or rows both counts go in as 0. With 10 columns the plot has 11 gaps, and
    // the bars stand on the 10 lines between them, which leaves room for half a body at either
    // edge.
    bool trimmed = setting && setting->GetColumns() > 0 && setting->GetRows() > 0;
    GetInsetPlotRect(out, trimmed ? setting->GetColumns() + 1 : 0, trimmed ? setting->GetRows() : 0);
}

int CKPatternDesignView::GetColumnWidth()
{
    CKSetting* setting = GetKSetting();
    if (!setting || setting->GetColumns() <= 0)
        return 0;
    CRect plot;
    GetPlotRect(&plot);
    // The divisor has to be the same columns + 1 that GetPlotRect trims to, or the bars drift off
    // the grid lines.
    return GapSize(plot.Width(), setting->GetColumns() + 1);
}

int CKPatternDesignView::GetRowHeight()
{
    CKSetting* setting = GetKSetting();
    if (!setting)
        return 0;
    CRect plot;
    GetPlotRect(&plot);
    return GapSize(plot.Height(), setting->GetRows());
}

int CKPatternDesignView::ColumnFromX(int x)
{
    CKSetting* setting = GetKSetting();
    if (!setting)
        return -1;
    CRect plot;
    GetPlotRect(&plot);
    int w = GetColumnWidth();
    // A plot too narrow for its columns has no column lines to count.
    if (x < plot.left || x > plot.right || w <= 0)
        return -1;
    // Counts lines passed, not the nearest one. With plot.left 2 and a width of 20, x = 45 gives
    // 43 / 20 - 1 = 1, while x = 10 lies before the first line and gives -1 although it is inside
    // the plot.
    int column = (x - plot.left) / w - 1;
    int cols = setting->GetColumns();
    // The right edge itself counts one line too many: with 10 columns it gives 11 - 1 = 10 and is
    // brought back to 9.
    if (column >= cols)
        column = cols < 1 ? 0 : cols - 1;
    return column;
}

double CKPatternDesignView::ValueFromY(int y)
{
    return ValueFromYIn(GetKSetting(), y);
}

int CKPatternDesignView::YFromValue(double value)
{
    return YFromValueIn(GetKSetting(), value);
}

// ---------------------------------------------------------------------------
// Bar layout

BOOL CKPatternDesignView::GetBarSlot(int index, int* slot)
{
    // Set before any test, so a caller that ignores the result, as GetDropIndex does, still finds
    // -1 after a failure.
    if (slot)
        *slot = -1;
    CKSetting* setting = GetKSetting();
    CKPatternDesignDoc* doc = GetKDoc();
    if (!slot || !setting || !doc)
        return FALSE;
    int cols = setting->GetColumns();
    if (cols <= 0 || index < 0 || index >= cols || index >= doc->GetBarCount())
        return FALSE;
    // Centred by the bars that are drawn, so that a design holding more bars
    // than columns fills the columns from the left.
    int drawn = GetDrawnBarCount();
    *slot = (cols - 1) / 2 + index - (drawn - 1) / 2;
    // With 10 columns, 3 bars take slots 3, 4 and 5, and 4 bars take 3 to 6. A full design gives
    // each bar the slot of its own index. No slot falls outside 0 to cols - 1, because drawn is at
    // most cols.
    return TRUE;
}

BOOL CKPatternDesignView::GetBarAtSlot(int* index, int slot)
{
    if (index)
        *index = -1;
    CKSetting* setting = GetKSetting();
    if (!index || !setting || setting->GetColumns() <= 0 || slot > setting->GetColumns())
        return FALSE;
    int drawn = GetDrawnBarCount();
    // A slot of -1, which ColumnFromX can return, needs no test of its own: bars have slots of 0
    // or more, so it matches none.
    for (int i = 0; i < drawn; ++i) {
        int s = -1;
        if (GetBarSlot(i, &s) && s == slot) {
            *index = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKPatternDesignView::GetBarRects(RECT* body, RECT* upperShadow, RECT* lowerShadow, int index,
                                      BOOL thumbnailLayout)
{
    for (RECT* r : {body, upperShadow, lowerShadow})
        if (r)
            ::SetRectEmpty(r);
    CKSetting* setting = GetKSetting();
    CKPatternDesignDoc* doc = GetKDoc();
    KData bar;
    int slot = -1;
    // The order matters: GetBar has to fill bar before PricesInOrder reads it, and slot is needed
    // for the centre below.
    if (!setting || !doc || !doc->GetBar(index, &bar) || !GetBarSlot(index, &slot) || !PricesInOrder(bar))
        return FALSE;
    CBarPixels y = {YFromValue(bar.open), YFromValue(bar.high), YFromValue(bar.low), YFromValue(bar.close)};
    CRect rcBody, rcUpper, rcLower;
    BOOL placed = bar.kind == KBAR_KIND_FLAT ? GetFlatBarExtents(y, &rcBody, &rcUpper, &rcLower)
                                             : GetCandleExtents(bar.kind == KBAR_KIND_RISE, y, &rcBody, &rcUpper, &rcLower);
    if (!placed)
        return FALSE;

    // The body is the bar width ratio of a column wide, the shadows as wide
    // as the least body is high.
    int x0 = GetBarCentreX(index, slot, thumbnailLayout);
    int bw = (int)(setting->GetBarWidthRatio() * GetColumnWidth());
    int h = setting->GetMinBodyHeight();
    // The right side is exclusive. A width of 17 covers x0 - 8 to x0 + 8, evenly about the grid
    // line; a width of 16 covers x0 - 7 to x0 + 8, with the odd pixel on the right.
    rcBody.left = x0 - (bw - 1) / 2;
    rcBody.right = rcBody.left + bw;
    rcUpper.left = rcLower.left = x0 - (h - 1) / 2;
    rcUpper.right = rcLower.right = rcUpper.left + h;
    if (body)
        *body = rcBody;
    if (upperShadow)
        *upperShadow = rcUpper;
    if (lowerShadow)
        *lowerShadow = rcLower;
    return TRUE;
}

int CKPatternDesignView::GetBarCentreX(int index, int slot, BOOL thumbnailLayout)
{
    CKSetting* setting = GetKSetting();
    CRect plot;
    GetPlotRect(&plot);
    int cols = setting ? setting->GetColumns() : 0;
    int w = GetColumnWidth();
    int n = GetDrawnBarCount();
    // On the bar's grid line; a thumbnail spreads a few bars 1.5 columns
    // apart around the middle and more bars evenly over the width.
    if (!thumbnailLayout)
        return plot.left + w * (slot + 1);
    if (n > 1 && n < cols / 2)
        return plot.left + w * (slot + 1) + (int)((float)((index - (n - 1) / 2) * w) * 0.5f);
    // A plot 220 wide with 5 bars gives steps of 220 / 6 = 36. A single bar also comes here and
    // lands in the middle, at 110.
    return plot.left + (plot.Width() / (n + 1)) * (index + 1);
}

// A NaN price fails these comparisons, and an unknown kind fails too, so such a bar is neither
// drawn nor given to the tracker.
bool CKPatternDesignView::PricesInOrder(const KData& bar)
{
    switch (bar.kind) {
    case KBAR_KIND_RISE:
        return bar.low <= bar.open && bar.open <= bar.close && bar.close <= bar.high;
    case KBAR_KIND_FALL:
        return bar.low <= bar.close && bar.close <= bar.open && bar.open <= bar.high;
    case KBAR_KIND_FLAT:
        return bar.low <= bar.open && bar.open == bar.close && bar.close <= bar.high;
    default:
        return false;
    }
}

BOOL CKPatternDesignView::GetCandleExtents(bool rise, const CBarPixels& y, CRect* body, CRect* upper, CRect* lower)
{
    // Pixels grow downwards, so the higher price has the smaller y: the close is the top of a
    // rising body, the open that of a falling one.
    int top = rise ? y.close : y.open;
    int bottom = rise ? y.open : y.close;
    if (!(y.high <= top && top <= bottom && bottom <= y.low))
        return FALSE;
    // A body lower than the least height grows to it around its middle.
    int h = GetKSetting()->GetMinBodyHeight();
    // With h = 3, a body from 50 to 51 becomes 49 to 52. If the high was at 50 too, the upper
    // shadow then runs from 50 to 49; DrawBars skips such a negative height and SyncTracker takes
    // it as 0.
    if (bottom - top < h) {
        top -= (h - (bottom - top)) / 2;
        bottom = top + h;
    }
    // Only the vertical extents are set here; GetBarRects fills in left and right afterwards.
    body->SetRect(0, top, 0, bottom);
    upper->SetRect(0, y.high, 0, top);
    lower->SetRect(0, bottom, 0, y.low);
    return TRUE;
}

BOOL CKPatternDesignView::GetFlatBarExtents(const CBarPixels& y, CRect* body, CRect* upper, CRect* lower)
{
    if (!(y.high <= y.close && y.close == y.open && y.open <= y.low))
        return FALSE;
    // A body of the least height on the price, the shadows of their true
    // lengths moved outwards by half the body.
    CRect plot;
    // The plot edges decide the cases below. Away from them, with h = 3, high 80, price 100 and
    // low 120, the upper shadow is 79 to 99, the body 99 to 102 and the lower shadow 102 to 121.
    // SyncTracker undoes these shifts when it reads a flat bar back, so the two have to change
    // together.
    GetPlotRect(&plot);
    int h = GetKSetting()->GetMinBodyHeight();
    int h2 = h / 2;
    int yc = y.open;
    int up = yc - y.high;
    int down = y.low - yc;
    // A price on the bottom edge moves up by a whole body so that it stays in the plot: with the
    // bottom at 202 and h = 3, the body is 199 to 202. A high on the top edge cannot move outwards
    // and stays where it is.
    int top;
    if (yc == plot.bottom)
        top = (up == 0 || down == 0) ? y.high - h : y.high - h2;
    else if (y.high == plot.top)
        top = y.high;
    else
        top = y.high - h2;
    // When the shadow starts at the top edge, the body is placed from its own price, as the shadow
    // could not shift with it. Without an upper shadow the body itself starts at the edge.
    int bodyTop;
    if (top == plot.top)
        bodyTop = up != 0 ? yc - h2 : top;
    else
        bodyTop = top + up;
    // The lower end stops at the bottom edge. With no lower shadow it equals the body's bottom,
    // which leaves the shadow empty.
    int lowEnd;
    if (y.low == plot.bottom)
        lowEnd = plot.bottom;
    else if (down != 0)
        lowEnd = y.low + h2;
    else
        lowEnd = bodyTop + h;
    body->SetRect(0, bodyTop, 0, bodyTop + h);
    upper->SetRect(0, top, 0, bodyTop);
    lower->SetRect(0, bodyTop + h, 0, lowEnd);
    return TRUE;
}

BOOL CKPatternDesignView::GetDropIndex(RECT r, int* index)
{
    int drawn = GetDrawnBarCount();
    if (!index || drawn <= 0)
        return FALSE;
    int column = ColumnFromX(r.left + (r.right - r.left) / 2);
    int found = -1;
    if (GetBarAtSlot(&found, column)) {
        *index = found;
        return TRUE;
    }
    // The drawn bars fill adjoining slots, so a column without a bar lies before or behind the
    // whole group. With bars in slots 3 to 5, column 1 gives -1 and column 8 gives 2, the last
    // bar.
    int firstSlot = -1;
    GetBarSlot(0, &firstSlot);
    *index = column < firstSlot ? -1 : drawn - 1;
    return TRUE;
}

int CKPatternDesignView::SlotFromClickX(int x)
{
    CKSetting* setting = GetKSetting();
    if (!setting)
        return 0;
    CRect plot;
    GetPlotRect(&plot);
    int w = GetColumnWidth();
    int count = 0;
    if (x >= plot.left && x <= plot.right && w > 0) {
        // The boundary lies halfway between two bar lines, so a click picks the nearest bar,
        // unlike ColumnFromX. With plot.left 2 and a width of 20, the lines of slots 0 and 1 are
        // at 22 and 42: x = 31 gives slot 0 and x = 32 gives slot 1.
        int first = plot.left + (int)(1.5 * w);
        if (x >= first)
            count = (x - first) / w + 1;
    }
    int cols = setting->GetColumns();
    // Near the right edge the count can reach the number of columns, so it is capped at the last
    // slot.
    return std::min(count, cols < 1 ? 0 : cols - 1);
}

// ---------------------------------------------------------------------------
// Editing

void CKPatternDesignView::AfterEdit()
{
    // The tracker is placed first, because the repaint draws it. Without a selection the call
    // fails in GetBar and changes nothing.
    SyncTracker(m_nSelectedBar, FALSE);
    Refresh();
}

BOOL CKPatternDesignView::InsertBar(int kind)
{
    CKPatternDesignDoc* doc = GetKDoc();
    // The selection goes in as the place to insert after and is overwritten through the pointer,
    // so AfterEdit already places the tracker on the new bar.
    if (!doc || !doc->InsertBar(kind, m_nSelectedBar, &m_nSelectedBar))
        return FALSE;
    AfterEdit();
    return TRUE;
}

BOOL CKPatternDesignView::DeleteSelectedBar()
{
    if (m_nSelectedBar == -1)
        return TRUE;
    CKPatternDesignDoc* doc = GetKDoc();
    if (!doc || !doc->DeleteBar(&m_nSelectedBar))
        return FALSE;
    AfterEdit();
    return TRUE;
}

BOOL CKPatternDesignView::SyncTracker(int index, BOOL readBack)
{
    CKSetting* setting = GetKSetting();
    CKPatternDesignDoc* doc = GetKDoc();
    CRectTrackerEx* tracker = GetTracker();
    KData bar;
    if (!setting || !doc || !tracker || !doc->GetBar(index, &bar))
        return FALSE;
    int h = setting->GetMinBodyHeight();

    if (!readBack) {
        CRect plot, body, upper, lower;
        GetPlotRect(&plot);
        // The tracker works in the normal layout, never the thumbnail one. A bar that cannot be
        // laid out leaves it as it was.
        if (!GetBarRects(&body, &upper, &lower, index, FALSE))
            return FALSE;
        tracker->SetBarKind(bar.kind);
        tracker->SetBoundRect(&plot);
        tracker->SetBodyRect(body);
        // A body widened to the least height may reach past a short shadow.
        tracker->SetUpperShadowHeight(std::max(0, upper.Height()));
        tracker->SetLowerShadowHeight(std::max(0, lower.Height()));
        tracker->SetShadowWidth(h);
        tracker->SetShowHandles(index == m_nSelectedBar);
        return TRUE;
    }

    // Read from the tracker and not from the stored bar, so that a kind changed during the drag is
    // the one that gets saved.
    int kind = tracker->GetBarKind();
    CRect body, upper, lower, limit;
    tracker->GetBarRects(&body, &upper, &lower);
    tracker->GetBoundRect(&limit);
    int yOpen, yClose, yHigh, yLow;
    if (kind == KBAR_KIND_FLAT) {
        // Reverses GetFlatBarExtents: with h = 3, a body of 99 to 102 gives price 100, an upper
        // top of 79 gives high 80 and a lower bottom of 121 gives low 120. A body of 2 to 5 under
        // a limit top of 2 has its middle at 3, which is put back to 2. Shadows that end on the
        // limit were not shifted when placed, so nothing is taken off them.
        int m = (body.top + body.bottom) / 2;
        if (!limit.IsRectEmpty()) {
            if (m == limit.top + h / 2)
                m = limit.top;
            else if (m == limit.bottom - h / 2)
                m = limit.bottom;
        }
        yOpen = yClose = m;
        yHigh = upper.Height() == 0 ? m : upper.top + (upper.top > limit.top ? h / 2 : 0);
        yLow = lower.Height() == 0 ? m : lower.bottom - (lower.bottom < limit.bottom ? h / 2 : 0);
    } else {
        if (kind == KBAR_KIND_FALL) {
            yOpen = body.top;
            yClose = body.bottom;
        } else {
            yOpen = body.bottom;
            yClose = body.top;
        }
        yHigh = upper.top;
        yLow = lower.bottom;
    }
    // Each price comes from a whole pixel row, so a drag also replaces untouched prices by the
    // value of their row. If the document refuses, the stored bar stays as it is.
    return doc->SetBar(index, kind, ValueFromY(yOpen), ValueFromY(yHigh), ValueFromY(yLow), ValueFromY(yClose));
}

BOOL CKPatternDesignView::PreTranslateMessage(MSG* pMsg)
{
    CKPatternDesignDoc* doc = GetKDoc();
    if (pMsg && pMsg->message == WM_KEYDOWN && doc && m_nSelectedBar != -1) {
        BOOL done = FALSE;
        switch (pMsg->wParam) {
        case VK_LEFT:
            // The first argument names the bar to land behind, the same reckoning as in
            // DrawDropIndicator. From index 4, Left passes 2 and lands at 3, while Right passes 5
            // and lands at 5, as the bars in between close up.
            done = doc->MoveBar(m_nSelectedBar - 2, &m_nSelectedBar);
            break;
        case VK_RIGHT:
            done = doc->MoveBar(m_nSelectedBar + 1, &m_nSelectedBar);
            break;
        case VK_UP:
            done = doc->ShiftBar(m_nSelectedBar, TRUE);
            break;
        case VK_DOWN:
            done = doc->ShiftBar(m_nSelectedBar, FALSE);
            break;
        case VK_DELETE:
            done = doc->DeleteBar(&m_nSelectedBar);
            break;
        default:
            break;
        }
        if (done)
            AfterEdit();
    }
    return CBasePatternDesignView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Drawing

void CKPatternDesignView::Render()
{
    DrawDesign();
}

void CKPatternDesignView::DrawGrid(CDC* dc)
{
    // A line for every bar slot, the plot's edges, and every row.
    if (CKSetting* setting = GetKSetting())
        DrawGridLines(dc, 1, setting->GetColumns(), 0, setting->GetRows(), TRUE);
}

void CKPatternDesignView::DrawBars(CDC* dc, BOOL thumbnailLayout)
{
    CKSetting* setting = GetKSetting();
    CKPatternDesignDoc* doc = GetKDoc();
    if (!setting || !doc)
        return;
    CPen shadowPen(PS_SOLID, 1, setting->GetShadowColor());
    CBrush shadowBrush(setting->GetShadowColor());
    int drawn = GetDrawnBarCount();
    for (int i = 0; i < drawn; ++i) {
        CRect body, upper, lower;
        KData bar;
        if (!GetBarRects(&body, &upper, &lower, i, thumbnailLayout) || !doc->GetBar(i, &bar))
            continue;
        COLORREF color = bar.kind == KBAR_KIND_RISE   ? setting->GetRiseColor()
                         : bar.kind == KBAR_KIND_FALL ? setting->GetFallColor()
                                                      : setting->GetFlatColor();
        {
            // The handlers are declared after the pen and brush and so are destroyed before them;
            // GDI objects must not be deleted while a device context still holds them. The inner
            // block ends all four before the shadow pen is selected.
            CPen pen(PS_SOLID, 1, color);
            CBrush brush(color);
            CPenHandler selectPen(dc, &pen);
            CBrushHandler selectBrush(dc, &brush);
            DrawBox(dc, body);
        }
        CPenHandler selectPen(dc, &shadowPen);
        CBrushHandler selectBrush(dc, &shadowBrush);
        // Empty also means a negative height, which a body grown to its least height can leave
        // behind.
        if (!upper.IsRectEmpty())
            dc->Rectangle(&upper);
        if (!lower.IsRectEmpty())
            dc->Rectangle(&lower);
    }
}

void CKPatternDesignView::DrawDropIndicator(CDC* dc)
{
    CKSetting* setting = GetKSetting();
    CRectTrackerEx* tracker = GetTracker();
    // Stretching a body or shadow moves no bar to another column, so it shows no indicator.
    if (!setting || !tracker || !tracker->IsMovingBar())
        return;
    RECT track;
    tracker->GetTrackRect(&track);
    int drop = -1;
    if (!GetDropIndex(track, &drop))
        return;
    // Taking the bar out shifts those behind it forward. Bar 3 dropped on 1 lands at 2, bar 1
    // dropped on 3 lands at 3, and a drop of -1 lands at 0.
    int landing = drop < m_nSelectedBar ? drop + 1 : drop;
    int slot = -1;
    if (landing < 0 || landing >= GetDrawnBarCount() || !GetBarSlot(landing, &slot))
        return;
    CRect plot;
    GetPlotRect(&plot);
    int w = GetColumnWidth();
    int x0 = plot.left + w * (slot + 1);
    CRect column(x0 - w / 2, plot.top + 1, x0 + w / 2, plot.bottom);
    column.IntersectRect(&column, &plot);
    CPen pen(PS_SOLID, 1, setting->GetDragColor());
    CBrush brush(setting->GetDragColor());
    CPenHandler selectPen(dc, &pen);
    CBrushHandler selectBrush(dc, &brush);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->Rectangle(&column);
    dc->SetBkMode(oldMode);
}

void CKPatternDesignView::DrawScene(CDC* dc, BOOL thumbnailLayout)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    DrawBackground(dc);
    CRectTrackerEx* tracker = GetTracker();
    if (!GetKSetting() || !tracker)
        return;
    // A thumbnail neither shows nor uses up the pending flag, so one rendered during a drag does
    // not cost the screen its ghost.
    bool ghost = m_bGhostPending && !thumbnailLayout;
    DrawGrid(dc);
    // Painted before the bars so that the filled column does not cover them.
    if (ghost)
        DrawDropIndicator(dc);
    DrawBars(dc, thumbnailLayout);
    if (m_nSelectedBar != -1)
        tracker->Draw(dc);
    if (ghost) {
        tracker->DrawDragOutline(dc);
        // Each mouse move of a drag pays for one ghost; a repaint without a new move, such as the
        // one after the drag, shows none.
        m_bGhostPending = FALSE;
    }
}

void CKPatternDesignView::PaintTo(CDC* dc)
{
    DrawScene(dc, FALSE);
}

void CKPatternDesignView::DrawDesign()
{
    DrawScene(GetMemDC(), TRUE);
}

// ---------------------------------------------------------------------------
// Mouse

void CKPatternDesignView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CBasePatternDesignView::OnLButtonDown(nFlags, point);
    CRect plot;
    GetPlotRect(&plot);
    CKPatternDesignDoc* doc = GetKDoc();
    CRectTrackerEx* tracker = GetTracker();
    // A click outside the plot keeps the selection.
    if (!GetKSetting() || !doc || !tracker || !InsideInclusive(plot, point.x, point.y)) {
        Refresh();
        return;
    }
    // A click that hits the current tracker keeps its bar, even where the tracker reaches into
    // another column. Any other click selects afresh, and an empty column clears the selection.
    if (m_nSelectedBar == -1 || tracker->HitTest(point.x, point.y) < 0) {
        int found = -1;
        GetBarAtSlot(&found, SlotFromClickX(point.x));
        m_nSelectedBar = found;
        // A bar that cannot be drawn cannot take the tracker either.
        if (m_nSelectedBar == -1 || !SyncTracker(m_nSelectedBar, FALSE)) {
            m_nSelectedBar = -1;
            Refresh();
            return;
        }
        Refresh();
    }
    // Selecting goes by column alone, so the click may still lie above or below the bar just
    // selected; that clears the selection again.
    if (tracker->HitTest(point.x, point.y) < 0) {
        m_nSelectedBar = -1;
    } else {
        tracker->SetCursor(this, HTCLIENT);
        if (tracker->Track(this, point.x, point.y, tracker->GetAllowInvert(), nullptr)) {
            // The prices are written back before the move, while m_nSelectedBar is still the index
            // of the dragged bar; MoveBar may change it.
            SyncTracker(m_nSelectedBar, TRUE);
            RECT track;
            tracker->GetTrackRect(&track);
            int drop = -1;
            if (GetDropIndex(track, &drop))
                doc->MoveBar(drop, &m_nSelectedBar);
        }
        // Runs whether or not the drag was accepted, so the tracker returns to the stored prices
        // even when the document refused the new ones.
        SyncTracker(m_nSelectedBar, FALSE);
    }
    Refresh();
}

void CKPatternDesignView::OnMouseMove(UINT nFlags, CPoint point)
{
    CRectTrackerEx* tracker = GetTracker();
    if (tracker && tracker->IsDragging()) {
        m_bGhostPending = TRUE;
        Refresh();
    }
    CBasePatternDesignView::OnMouseMove(nFlags, point);
}

void CKPatternDesignView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CBasePatternDesignView::OnLButtonUp(nFlags, point);
}

BOOL CKPatternDesignView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CRectTrackerEx* tracker = GetTracker();
    // The tracker is placed anew before it is asked for a cursor, so its hit areas match the bar
    // as it is now. Where that fails, the base class chooses the cursor.
    if (pWnd && pWnd->GetSafeHwnd() == m_hWnd && m_nSelectedBar != -1 && tracker &&
        SyncTracker(m_nSelectedBar, FALSE) && tracker->SetCursor(this, nHitTest))
        return TRUE;
    return CBasePatternDesignView::OnSetCursor(pWnd, nHitTest, message);
}

void CKPatternDesignView::OnSize(UINT nType, int cx, int cy)
{
    CBasePatternDesignView::OnSize(nType, cx, cy);
    // The column width and the value scale follow the client size, so the tracker's pixel
    // rectangles no longer fit after a resize.
    if (m_nSelectedBar != -1)
        SyncTracker(m_nSelectedBar, FALSE);
}
