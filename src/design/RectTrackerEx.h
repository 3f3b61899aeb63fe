// The mouse tracker of one candle bar of the K-line design view: the body
// rectangle, the heights of the two shadows and the bar kind, in the view's
// client pixels. It draws elliptic handles, tells what lies under a point,
// sets the matching cursor and runs a modal mouse loop in which the user
// stretches the body or a shadow or drags the whole bar.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include <afxext.h>

class CRectTrackerEx : public CRectTracker {
public:
    // Hit codes.
    enum {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitHigh = 4,        // top end of the upper shadow
        hitRight = 5,       // middle of the right body edge
        hitLow = 6,         // bottom end of the lower shadow
        hitLeft = 7,        // middle of the left body edge
        hitBar = 8,         // the whole bar
    };

    CRectTrackerEx();
    ~CRectTrackerEx() override;

    // Placing, by the view.
    void SetBarKind(int kind) { m_nBarKind = kind; }
    int GetBarKind() const { return m_nBarKind; }
    // NULL or an empty rectangle: the bar is not limited.
    void SetBoundRect(const RECT* bound);
    void GetBoundRect(RECT* out) const;
    // Also what Draw shows.
    void SetBodyRect(RECT body);
    void SetUpperShadowHeight(int height);
    void SetLowerShadowHeight(int height);
    // Width of the shadows; also the least body height and the flat threshold.
    void SetShadowWidth(int width) { m_nShadowWidth = width; }
    void SetHandleColor(COLORREF color) { m_crHandle = color; }
    void SetShowHandles(BOOL show) { m_bShowHandles = show; }
    // Body edges may pass each other while tracking; a resize may then
    // change the kind.
    void SetAllowInvert(BOOL allow) { m_bInvertAllowed = allow; }
    BOOL GetAllowInvert() const { return m_bInvertAllowed; }

    // Reading back.
    // The body, clipped to the bound when there is one.
    void GetTrackRect(RECT* out) const;
    // The clipped body and the two shadows; any pointer may be null. 1.
    int GetBarRects(RECT* body, RECT* upper, RECT* lower) const;
    // The current state (the placed state is what Draw shows).
    CRect GetBodyRect() const { return CRect(m_rcBody); }
    int GetUpperShadowHeight() const { return m_nUpperShadow; }
    int GetLowerShadowHeight() const { return m_nLowerShadow; }

    // Mouse, in client coordinates of the view.
    int HitTest(int x, int y) const;
    int HitTestHandles(int x, int y) const;
    int HitTestBar(int x, int y) const;
    // For WM_SETCURSOR of the view: only for HTCLIENT over a handle or the bar.
    BOOL SetCursor(CWnd* view, UINT hitTest) const;
    // Tracks from a press at (x, y); TRUE when the bar changed.
    BOOL Track(CWnd* view, int x, int y, BOOL allowInvert, CWnd* clipWnd);
    // Runs the modal loop for one hit code until the button is released or
    // the view loses the capture; TRUE when the bar changed.
    BOOL TrackHandle(int hit, CWnd* view, int x, int y, CWnd* clipWnd);
    // Applies a mouse delta for a hit code; a flat bar's side turns into the
    // corner the bar opens towards.
    void AdjustBar(int& hit, int dx, int dy);
    // While the loop dispatches a mouse move.
    BOOL IsDragging() const { return m_bInMouseMove; }
    BOOL IsMovingBar() const { return m_nCurrentHit == hitBar; }

    // Drawing. FALSE for a null DC.
    // The handles of the placed bar.
    BOOL Draw(CDC* dc) const;
    // The XOR outline of the bar being dragged, as it is now.
    BOOL DrawDragOutline(CDC* dc) const;

    // Handle rectangle of a code for a body and its shadows; empty for a
    // handle the kind does not have.
    CRect GetHandleRect(int hit, const RECT& body, int upper, int lower) const;
    // The cursor of a hit code 0..8.
    static HCURSOR GetHitCursor(int hit);

private:
    bool HasHandle(int hit) const;
    CRect UpperShadowRect(const RECT& body, int upper) const;
    CRect LowerShadowRect(const RECT& body, int lower) const;
    // A shadow as GetBarRects gives it.
    CRect ClippedShadowRect(bool upper) const;
    void ClipToBound(RECT& r) const;
    void LimitEdgeToBound(LONG& edge) const;
    void FinishResize(int hit, const RECT& startBody);

    // The steps of TrackHandle: the capture and the DC taken, the start point
    // moved onto a pressed handle's edge, the cursor confined to the bound,
    // the loop (TRUE when the mouse moved the bar), then all given back.
    struct CTrackSession {
        HWND hView;
        HWND hDcWnd;
        HDC dc;
    };
    CTrackSession BeginTracking(HWND hView, CWnd* clipWnd);
    POINT StartAtHandle(int hit, HWND hView, int x, int y) const;
    void ConfineCursorToBound(HWND hView) const;
    BOOL RunTrackLoop(int& hit, HWND hView, POINT last, const RECT& startBody);
    void EndTracking(const CTrackSession& session);
    // Fills the cursor table once it can; LoadCursorsLocked with the table's lock held.
    static void LoadCursors();
    static void LoadCursorsLocked();

    RECT m_rcBody;
    int32_t m_nUpperShadow;
    int32_t m_nLowerShadow;
    int32_t m_nShadowWidth;
    int32_t m_nBarHandleSize;
    COLORREF m_crHandle;
    BOOL m_bInvertAllowed;
    BOOL m_bShowHandles;
    RECT m_rcBound;
    int32_t m_nBarKind;
    BOOL m_bFinishing;
    BOOL m_bBound;
    BOOL m_bInMouseMove;
    int32_t m_nCurrentHit;
    RECT m_rcPlacedBody;
    int32_t m_nPlacedUpper;
    int32_t m_nPlacedLower;

    // Handles 0..7 share one cursor, the whole bar has its own. Read and
    // filled under a lock.
    static HCURSOR s_cursors[9];
};
