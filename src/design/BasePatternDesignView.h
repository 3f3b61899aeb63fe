// The child window in which a design is drawn and edited: the coordinate
// operations that both kinds of view implement, the background, the arrow
// cursor, and the off-screen rendering of the design into a square
// thumbnail bitmap.
#pragma once

#include <afxwin.h>

#include <vector>

class CBasePatternDesignDoc;
class CBasePatternDesignWnd;
class CBasePatternSetting;

class CBasePatternDesignView : public CWnd {
    DECLARE_DYNAMIC(CBasePatternDesignView)
public:
    CBasePatternDesignView();
    ~CBasePatternDesignView() override;

    // Coordinates, in client pixels.
    // Where the grid and the design are drawn; the client rectangle here.
    virtual void GetPlotRect(RECT* out);
    // Pixels per column and per grid row; 0 here.
    virtual int GetColumnWidth();
    virtual int GetRowHeight();
    // The column under x (what a column is depends on the view); -1 for none.
    virtual int ColumnFromX(int x);
    // The grid value at y; -1.0 here.
    virtual double ValueFromY(int y);
    // The y of a grid value; -1 here.
    virtual int YFromValue(double value);
    // Draws the design into the memory DC; nothing here.
    virtual void Render();
    // Background, grid and design into the memory DC; nothing here.
    virtual void DrawDesign();

    // Not owned.
    void SetOwnerWnd(CBasePatternDesignWnd* owner) { m_pOwnerWnd = owner; }
    CBasePatternDesignWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    // The owner's document and setting; null when the owner is not a design
    // window.
    CBasePatternDesignDoc* GetDoc() const;
    CBasePatternSetting* GetSetting() const;

    // Invalidates the whole client area and paints at once.
    void Refresh();
    // Fills the client rectangle with the setting's background and outlines
    // it in black; nothing for a null DC or without a setting.
    void DrawBackground(CDC* dc);

    // Draws the view as a paint does, into any DC; nothing here.
    virtual void PaintTo(CDC* dc);

    // Draws the design into a new size x size bitmap, the client area scaled
    // by one factor to fit it and the rest left white. The handle stays in
    // the thumbnail field until the caller takes it (TakeThumbnail); the
    // view never frees it. One thumbnail at a time per view, on one thread.
    void RenderThumbnail(int size);
    HBITMAP GetThumbnail() const { return m_hThumbnail; }
    // The last thumbnail, now the caller's; the field is cleared.
    HBITMAP TakeThumbnail();
    BOOL IsThumbnailMode() const { return m_bThumbnailMode; }

protected:
    // The context a thumbnail is drawn into; no DC outside RenderThumbnail.
    CDC* GetMemDC() { return &m_memDC; }

    // What both views share of their coordinates. The client rectangle
    // inset by 2 pixels, trimmed to a whole number of column and row gaps
    // (no trim for a count below 1), the remainder split with the smaller
    // half left and on top.
    void GetInsetPlotRect(RECT* out, int columnGaps, int rowGaps);
    // Pixels per gap; 0 for fewer than one gap.
    static int GapSize(int length, int gaps);
    // (x, y) lies in r, its right and bottom edges included.
    static bool InsideInclusive(const RECT& r, int x, int y)
    {
        return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    }
    // The value range of the setting over the plot's height, bottom up;
    // -1.0 and -1 outside it or without a setting.
    double ValueFromYIn(const CBasePatternSetting* setting, int y);
    int YFromValueIn(const CBasePatternSetting* setting, double value);

    // The grid in the setting's pen when it is shown: the column lines
    // firstColumn..lastColumn (with the plot's edges too when asked) and
    // the row lines firstRow..lastRow.
    void DrawGridLines(CDC* dc, int firstColumn, int lastColumn, int firstRow, int lastRow, BOOL withEdges);

    // Double-buffered through PaintTo; the thumbnail drawing instead while
    // a thumbnail is made.
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // The thumbnails' memory DC, made by the first thumbnail and kept with a
    // bitmap of the side selected and with its mapping while the client size
    // and the side stay: setting a mapping asks the display for its size, and
    // selecting a bitmap costs about as much as the drawing. False when the
    // DC or the bitmap could not be made.
    bool PrepareThumbnailDC(int size, const CRect& client);

    HBITMAP m_hThumbnail;
    CDC m_memDC;      // the thumbnails' DC, made by the first one
    CBitmap m_bitmap; // selected in m_memDC: each thumbnail is drawn there and copied
    BOOL m_bThumbnailMode;
    CBasePatternDesignWnd* m_pOwnerWnd;  // not owned
    int m_nThumbnailPlanes = 0;
    int m_nThumbnailBits = 0;
    int m_nBitmapSide = 0;  // of m_bitmap; 0 for none
    CSize m_mappedClient;   // what the DC's mapping scales; empty: none
    int m_nMappedSide = 0;
    std::vector<BYTE> m_thumbnailBits;
};

// A double-buffered paint of a view: a memory DC with a bitmap of the client
// size, copied to the window when the object goes.
class CDesignPaintBuffer {
public:
    explicit CDesignPaintBuffer(CWnd* wnd);
    ~CDesignPaintBuffer();
    CDesignPaintBuffer(const CDesignPaintBuffer&) = delete;
    CDesignPaintBuffer& operator=(const CDesignPaintBuffer&) = delete;

    // The memory DC, or the window's own when no buffer could be made.
    CDC* GetDC() { return m_bBuffered ? &m_memDC : &m_paintDC; }

private:
    CPaintDC m_paintDC;
    CDC m_memDC;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap;
    CRect m_rcClient;
    BOOL m_bBuffered;
};
