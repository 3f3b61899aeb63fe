// A window split into panes by draggable bars. The panes are windows made
// from a runtime class, each created with its own creation parameter.
#pragma once

#include <afxwin.h>

#include <Area.h>

#include <vector>

class CTQSplitWnd : public CWnd {
    DECLARE_DYNAMIC(CTQSplitWnd)
public:
    CTQSplitWnd() = default;
    ~CTQSplitWnd() override;

    // Creates one pane per pane of area, from paneClass, as a visible child
    // with contexts[i] as its creation parameter (contexts may be shorter:
    // the rest get null). The split window takes area's bar, border, minimum
    // and shares and lays it over its own client rectangle. FALSE when the
    // window does not exist, panes exist already, the class makes no window
    // or any pane fails; panes made before the failure are destroyed.
    BOOL CreatePanes(const CArea& area, const CPtrArray& contexts, CRuntimeClass* paneClass);
    // The largest share of the width, in percent, a pane may take when a bar
    // is dragged; 100 leaves only the minimum sizes.
    void SetMaxResize(int percent) { m_nMaxResize = percent; }
    int GetMaxResize() const { return m_nMaxResize; }

    int GetPaneCount() const { return (int)m_panes.size(); }
    // The pane window's object (panes own themselves), or null.
    CWnd* GetPane(int index) const;
    const CArea& GetArea() const { return m_area; }
    // Moves bar i to x in client coordinates, as a drag would.
    BOOL MoveBar(int bar, int x);

protected:
    // Places every pane on its rectangle of the area.
    void RecalcLayout();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CArea m_area;
    std::vector<HWND> m_panes;
    int m_nMaxResize = 100;
    int m_nDragBar = -1;
    int m_nDragOffset = 0; // from the bar's left edge to the point that grabbed it
};
