// Horizontal zoom of a chart: a position on the module-wide ladder of bar widths.
#pragma once

#include <afx.h>

class CZoomStatusMgr {
public:
    enum { DEFAULT_INDEX = 4, LEVEL_COUNT = 22 };

    virtual ~CZoomStatusMgr() = default;

    // Fills the module-wide width table once; later calls leave it alone.
    static void FillZoomWidths();

    // Widths are in pixels per bar.
    int GetZoomWidth() const;
    int ResetZoom();
    // One step wider; with a pitch (not -1) on to the first width not smaller
    // than the pitch, or the widest.
    int ZoomIn(int pitch);
    // One step narrower; with a pitch (not -1) back to the first width not
    // larger than the pitch, or the narrowest.
    int ZoomOut(int pitch);

    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

private:
    static int WidthAt(int index);

    int m_nIndex = DEFAULT_INDEX;
};
