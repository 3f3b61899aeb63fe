// The K-line design view: candles on the grid. A click selects the bar in a
// column; the document's bar tracker then stretches the selected bar's body
// and shadows or drags the whole bar up, down or to another column; the
// arrow keys move the selected bar between columns or by the setting's
// step; Delete removes it. Every change goes through the K-line document;
// the view keeps only the selection.
#pragma once

#include "BasePatternDesignView.h"

class CKPatternDesignDoc;
class CKSetting;
class CRectTrackerEx;
struct KData;

class CKPatternDesignView : public CBasePatternDesignView {
    DECLARE_DYNCREATE(CKPatternDesignView)
public:
    CKPatternDesignView();

    // The client rectangle inset by 2, trimmed to a whole number of columns
    // (one more than the setting's) and rows.
    void GetPlotRect(RECT* out) override;
    int GetColumnWidth() override;
    int GetRowHeight() override;
    // The column index under x: the grid lines left + k * width (k >= 1) at
    // or left of x, minus 1; capped at the last column; -1 outside the plot.
    int ColumnFromX(int x) override;
    double ValueFromY(int y) override;
    int YFromValue(double value) override;
    void Render() override;
    // Background, grid, the bars in the thumbnail layout and the tracker.
    void DrawDesign() override;

    // The column slot of a bar: the drawn bars are centred as a group in the
    // setting's columns. Bars at or past the column count are not drawn and
    // have no slot (a design imported from a chart may hold more bars).
    BOOL GetBarSlot(int index, int* slot);
    // The first bar in a slot.
    BOOL GetBarAtSlot(int* index, int slot);
    // Body and shadow rectangles of a bar; all three emptied first. FALSE
    // when the bar has no slot or its prices break the order of its kind.
    BOOL GetBarRects(RECT* body, RECT* upperShadow, RECT* lowerShadow, int index, BOOL thumbnailLayout);
    // Where a bar dragged to r lands: the bar in the column under r's
    // middle, else -1 (the front) or the last bar. FALSE without bars.
    BOOL GetDropIndex(RECT r, int* index);

    // Editing; each refreshes the view when it changed something.
    // A preset bar after the selected one (appended when none is), which
    // becomes the selection. FALSE when the document refuses.
    BOOL InsertBar(int kind);
    // TRUE and nothing else without a selection.
    BOOL DeleteSelectedBar();
    void ClearSelection() { m_nSelectedBar = -1; }
    int GetSelectedBar() const { return m_nSelectedBar; }
    // readBack 0 places the tracker on the bar; 1 writes the tracker's
    // rectangles back into the bar's prices.
    BOOL SyncTracker(int index, BOOL readBack);

    // The arrow keys and Delete edit the selected bar; never swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The view as a paint draws it: the normal layout, the drop indicator
    // and drag outline while a bar is dragged.
    void PaintTo(CDC* dc) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CKSetting* GetKSetting() const;
    CKPatternDesignDoc* GetKDoc() const;
    CRectTrackerEx* GetTracker() const;
    // Bars that can be drawn: no more than the setting's columns.
    int GetDrawnBarCount() const;
    // The slot under x for a click: slot boundaries 1.5 columns in.
    int SlotFromClickX(int x);
    // The steps of GetBarRects: the bar's horizontal centre in either
    // layout; whether its prices keep the order of its kind; the vertical
    // extents of body and shadows of a rising or falling bar and of a flat
    // bar from the y of its prices (FALSE when they break the order).
    struct CBarPixels {
        int open;
        int high;
        int low;
        int close;
    };
    int GetBarCentreX(int index, int slot, BOOL thumbnailLayout);
    static bool PricesInOrder(const KData& bar);
    BOOL GetCandleExtents(bool rise, const CBarPixels& y, CRect* body, CRect* upper, CRect* lower);
    BOOL GetFlatBarExtents(const CBarPixels& y, CRect* body, CRect* upper, CRect* lower);
    void DrawGrid(CDC* dc);
    void DrawBars(CDC* dc, BOOL thumbnailLayout);
    void DrawDropIndicator(CDC* dc);
    // Background, grid, bars and the tracker; on screen also what shows a
    // drag under way.
    void DrawScene(CDC* dc, BOOL thumbnailLayout);
    // After an edit: the tracker follows the selection and the view repaints.
    void AfterEdit();

    int m_nSelectedBar;
    BOOL m_bGhostPending;
};
