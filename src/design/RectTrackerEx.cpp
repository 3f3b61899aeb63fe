/*
 * Lets the user drag a K-line bar, a body with an upper and a lower shadow, by its handles or as a
 * whole. Track hit-tests the press and hands over to TrackHandle, which takes the mouse capture
 * and runs its own message loop until the button is released or the capture is gone. In that loop
 * AdjustBar turns pointer steps into new edges, and FinishResize settles kind and minimum height
 * at the release. The drag changes the live geometry, while a placed copy written by the setters
 * keeps the drawn handles where they were. The trackers share one cursor table behind a mutex.
 */
#include "RectTrackerEx.h"

#include <algorithm>
#include <mutex>

#include "resource.h"

HCURSOR CRectTrackerEx::s_cursors[9] = {};

namespace {

const RECT kEmptyRect = {0, 0, 0, 0};

// Guards the cursor table: trackers are built on the UI thread and on the
// thumbnail workers alike.
std::mutex& CursorTableLock()
{
    static std::mutex lock;
    return lock;
}

// A drag past the opposite edge leaves top below bottom, and PtInRect finds no point in such a
// rectangle, so hit tests and drawing work on a sorted copy.
CRect Normalized(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    return n;
}

bool SameState(const RECT& a, int upperA, int lowerA, const RECT& b, int upperB, int lowerB)
{
    return ::EqualRect(&a, &b) && upperA == upperB && lowerA == lowerB;
}

// Handles in drawing order per kind: rising and falling bars have the four
// corners and the shadow ends, a flat bar the shadow ends and its sides.
const int kBodyHandles[] = {0, 1, 2, 3, 4, 6};
const int kFlatHandles[] = {4, 5, 6, 7};

} // namespace

CRectTrackerEx::CRectTrackerEx()
    : m_rcBody(kEmptyRect),
      m_nUpperShadow(4),
      m_nLowerShadow(4),
      m_nShadowWidth(4),
      m_nBarHandleSize(8),
      m_crHandle(RGB(255, 255, 255)),
      m_bInvertAllowed(TRUE),
      m_bShowHandles(FALSE),
      m_rcBound(kEmptyRect),
      m_nBarKind(0),
      m_bFinishing(FALSE),
      m_bBound(FALSE),
      m_bInMouseMove(FALSE),
      m_nCurrentHit(hitNothing),
      m_rcPlacedBody(kEmptyRect),
      m_nPlacedUpper(0),
      m_nPlacedLower(0)
{
    LoadCursors();
}

CRectTrackerEx::~CRectTrackerEx() = default;

void CRectTrackerEx::LoadCursors()
{
    std::lock_guard<std::mutex> guard(CursorTableLock());
    LoadCursorsLocked();
}

// The caller must hold the cursor lock. std::mutex is not recursive, so it must not be taken again
// in here.
void CRectTrackerEx::LoadCursorsLocked()
{
    // The hitBar entry is written last and only after both cursors were found, so a non-null one
    // means the table is complete.
    if (s_cursors[hitBar])
        return;
    // Tried again by later trackers while the resource library lacks them.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(IDC_TRACK_MOVE), (LPCSTR)RT_GROUP_CURSOR);
    HCURSOR handle = ::LoadCursorA(module, MAKEINTRESOURCEA(IDC_TRACK_HANDLE));
    HCURSOR bar = ::LoadCursorA(module, MAKEINTRESOURCEA(IDC_TRACK_MOVE));
    if (!handle || !bar)
        return;
    for (int i = 0; i < hitBar; ++i)
        s_cursors[i] = handle;
    s_cursors[hitBar] = bar;
}

HCURSOR CRectTrackerEx::GetHitCursor(int hit)
{
    if (hit < 0 || hit > hitBar)
        return nullptr;
    HCURSOR cursor;
    {
        // Loading is tried again before the read, so a tracker built while the resources were
        // missing can still pick up their cursors later.
        std::lock_guard<std::mutex> guard(CursorTableLock());
        LoadCursorsLocked();
        cursor = s_cursors[hit];
    }
    if (cursor)
        return cursor;
    // Never a null cursor, which would hide the pointer.
    return ::LoadCursorA(nullptr, hit == hitBar ? (LPCSTR)IDC_SIZEALL : (LPCSTR)IDC_SIZENS);
}

// ---------------------------------------------------------------------------
// Placing and reading back

void CRectTrackerEx::SetBoundRect(const RECT* bound)
{
    // Null and a rectangle without area both lift the bound; edge limits, clipping and cursor
    // confinement then do nothing.
    if (!bound || ::IsRectEmpty(bound)) {
        m_bBound = FALSE;
        m_rcBound = kEmptyRect;
        return;
    }
    m_rcBound = *bound;
    m_bBound = TRUE;
}

void CRectTrackerEx::GetBoundRect(RECT* out) const
{
    if (out)
        *out = m_rcBound;
}

// Sets the live body and the placed copy together. A drag changes the live one alone, so Draw
// keeps the handles at the last placed position until the body is set again; the two shadow
// setters work the same way.
void CRectTrackerEx::SetBodyRect(RECT body)
{
    m_rcBody = body;
    m_rcPlacedBody = body;
}

void CRectTrackerEx::SetUpperShadowHeight(int height)
{
    m_nUpperShadow = height;
    m_nPlacedUpper = height;
}

void CRectTrackerEx::SetLowerShadowHeight(int height)
{
    m_nLowerShadow = height;
    m_nPlacedLower = height;
}

void CRectTrackerEx::ClipToBound(RECT& r) const
{
    // The sides are cut one by one, so a rectangle wholly outside comes out with crossed edges:
    // with a bound from 0 to 100, a span of 120 to 140 becomes 120 to 100.
    if (!m_bBound)
        return;
    r.left = std::max(r.left, m_rcBound.left);
    r.top = std::max(r.top, m_rcBound.top);
    r.right = std::min(r.right, m_rcBound.right);
    r.bottom = std::min(r.bottom, m_rcBound.bottom);
}

void CRectTrackerEx::GetTrackRect(RECT* out) const
{
    if (!out)
        return;
    *out = m_rcBody;
    ClipToBound(*out);
}

// The shadow is centred on the body and stands on its top edge. For a body from 10 to 30 with top
// 50, upper 12 and width 4, mid is 20 and the result is (18, 38, 22, 50).
CRect CRectTrackerEx::UpperShadowRect(const RECT& body, int upper) const
{
    int mid = (body.left + body.right) / 2;
    int left = mid - m_nShadowWidth / 2;
    return CRect(left, body.top - upper, left + m_nShadowWidth, body.top);
}

CRect CRectTrackerEx::LowerShadowRect(const RECT& body, int lower) const
{
    int mid = (body.left + body.right) / 2;
    int left = mid - m_nShadowWidth / 2;
    return CRect(left, body.bottom, left + m_nShadowWidth, body.bottom + lower);
}

CRect CRectTrackerEx::ClippedShadowRect(bool upper) const
{
    // Built on the body clipped at the sides and at the shadow's own end.
    RECT base = m_rcBody;
    // Cutting the sides first centres the shadow on the visible part of the body: a body from 10
    // to 50 in a bound starting at 30 gives a middle of 40, not 30.
    if (m_bBound) {
        base.left = std::max(base.left, m_rcBound.left);
        base.right = std::min(base.right, m_rcBound.right);
        // When the body's top lies above the bound, the base starts at the bound's top and the
        // final clip leaves the upper shadow no height.
        if (upper)
            base.top = std::max(base.top, m_rcBound.top);
        else
            base.bottom = std::min(base.bottom, m_rcBound.bottom);
    }
    CRect r = upper ? UpperShadowRect(base, m_nUpperShadow) : LowerShadowRect(base, m_nLowerShadow);
    ClipToBound(r);
    r.NormalizeRect();
    return r;
}

int CRectTrackerEx::GetBarRects(RECT* body, RECT* upper, RECT* lower) const
{
    // Null pointers are skipped, which lets HitTestBar ask for the shadows alone.
    for (RECT* r : {body, upper, lower}) {
        if (r)
            *r = kEmptyRect;
    }
    if (body)
        GetTrackRect(body);
    if (upper)
        *upper = ClippedShadowRect(true);
    if (lower)
        *lower = ClippedShadowRect(false);
    return 1;
}

// ---------------------------------------------------------------------------
// Hit tests

bool CRectTrackerEx::HasHandle(int hit) const
{
    // A new tracker has kind 0 and therefore no handles until a kind is set, though HitTest can
    // still report hitBar for it.
    switch (m_nBarKind) {
    case 1:
    case 2:
        return std::find(std::begin(kBodyHandles), std::end(kBodyHandles), hit) != std::end(kBodyHandles);
    case 3:
        return std::find(std::begin(kFlatHandles), std::end(kFlatHandles), hit) != std::end(kFlatHandles);
    default:
        return false;
    }
}

// Gives a square centred on the handle's point: size 8 around (20, 38) is (16, 34, 24, 42). A
// handle the kind lacks gives an empty rectangle, which no point hits and Draw skips.
CRect CRectTrackerEx::GetHandleRect(int hit, const RECT& body, int upper, int lower) const
{
    if (!HasHandle(hit))
        return CRect(0, 0, 0, 0);
    const int half = m_nBarHandleSize / 2;
    const int mid = (body.left + body.right) / 2;
    const int middle = (body.top + body.bottom) / 2;
    POINT p = {0, 0};
    switch (hit) {
    case 0: p = {body.left, body.top}; break;
    case 1: p = {body.right, body.top}; break;
    case 2: p = {body.right, body.bottom}; break;
    case 3: p = {body.left, body.bottom}; break;
    case 4: p = {mid, body.top - upper}; break;
    case 5: p = {body.right, middle}; break;
    case 6: p = {mid, body.bottom + lower}; break;
    case 7: p = {body.left, middle}; break;
    }
    return CRect(p.x - half, p.y - half, p.x - half + m_nBarHandleSize, p.y - half + m_nBarHandleSize);
}

int CRectTrackerEx::HitTestHandles(int x, int y) const
{
    POINT p = {x, y};
    // Where handles overlap the lower number wins. With a body 4 high and handles of 8, corner 0
    // reaches from top - 4 to top + 4 and corner 3 from top to top + 8, so the shared half goes to
    // corner 0.
    for (int hit = 0; hit < hitBar; ++hit) {
        CRect r = GetHandleRect(hit, m_rcBody, m_nUpperShadow, m_nLowerShadow);
        if (::PtInRect(&r, p))
            return hit;
    }
    return hitNothing;
}

int CRectTrackerEx::HitTestBar(int x, int y) const
{
    POINT p = {x, y};
    CRect body = Normalized(m_rcBody);
    RECT upper, lower;
    // The shadows are tested as clipped to the bound, the body in its full size.
    GetBarRects(nullptr, &upper, &lower);
    if (::PtInRect(&body, p) || ::PtInRect(&upper, p) || ::PtInRect(&lower, p))
        return hitBar;
    return hitNothing;
}

int CRectTrackerEx::HitTest(int x, int y) const
{
    // Handles come first because they overlap the body; otherwise the inner part of a corner could
    // not be grabbed for resizing.
    int hit = HitTestHandles(x, y);
    return hit != hitNothing ? hit : HitTestBar(x, y);
}

BOOL CRectTrackerEx::SetCursor(CWnd* view, UINT hitTest) const
{
    // FALSE means that no cursor was set, so the caller can go on with its default handling.
    if (!view || !view->GetSafeHwnd() || hitTest != HTCLIENT)
        return FALSE;
    POINT p;
    if (!::GetCursorPos(&p))
        return FALSE;
    ::ScreenToClient(view->GetSafeHwnd(), &p);
    int hit = HitTest(p.x, p.y);
    if (hit < 0)
        return FALSE;
    ::SetCursor(GetHitCursor(hit));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tracking

void CRectTrackerEx::LimitEdgeToBound(LONG& edge) const
{
    if (!m_bBound)
        return;
    // Leaves room for the shadows beyond the edge: with a bound from 0 to 200, upper 10 and lower
    // 20, the edge stays within 10 to 180. Both limits apply to either edge, since an inverted
    // edge can reach the opposite side.
    edge = std::max<LONG>(edge, m_rcBound.top + m_nUpperShadow);
    edge = std::min<LONG>(edge, m_rcBound.bottom - m_nLowerShadow);
}

// Applies one pointer step to the live geometry. The hit is passed by reference because a side
// handle of a flat bar turns into a corner, which the following steps then use.
void CRectTrackerEx::AdjustBar(int& hit, int dx, int dy)
{
    switch (hit) {
    case 0:
    case 1:
        // With top 50, bottom 80 and a step of 40, the top goes to 90 and the bar is inverted;
        // without inversion it stops at 76, one shadow width of 4 above the bottom.
        m_rcBody.top += dy;
        if (!m_bInvertAllowed)
            m_rcBody.top = std::min<LONG>(m_rcBody.top, m_rcBody.bottom - m_nShadowWidth);
        LimitEdgeToBound(m_rcBody.top);
        break;
    case 2:
    case 3:
        m_rcBody.bottom += dy;
        if (!m_bInvertAllowed)
            m_rcBody.bottom = std::max<LONG>(m_rcBody.bottom, m_rcBody.top + m_nShadowWidth);
        LimitEdgeToBound(m_rcBody.bottom);
        break;
    case 4:
        // Moving up has a negative dy and lengthens the shadow: 12 with a step of -5 gives 17, cut
        // to 15 if that is the room up to the bound. The outer max keeps it at 0 when the body
        // itself is above the bound.
        m_nUpperShadow = std::max(0, m_nUpperShadow - dy);
        if (m_bBound)
            m_nUpperShadow = std::max(0, std::min<int>(m_nUpperShadow, m_rcBody.top - m_rcBound.top));
        break;
    case 6:
        m_nLowerShadow = std::max(0, m_nLowerShadow + dy);
        if (m_bBound)
            m_nLowerShadow = std::max(0, std::min<int>(m_nLowerShadow, m_rcBound.bottom - m_rcBody.bottom));
        break;
    case 5:
    case 7:
        // A flat bar opens upwards or downwards and goes on at that corner.
        if (!m_bInvertAllowed)
            break;
        // A step of 0 counts as upwards. Side 5 becomes corner 1 or 2, and side 7 corner 0 or 3.
        if (dy <= 0) {
            m_rcBody.top += dy;
            hit = hit == 5 ? 1 : 0;
        } else {
            m_rcBody.bottom += dy;
            hit = hit == 5 ? 2 : 3;
        }
        LimitEdgeToBound(m_rcBody.top);
        LimitEdgeToBound(m_rcBody.bottom);
        break;
    case 8:
        ::OffsetRect(&m_rcBody, dx, dy);
        // Pushes the bar back inside, shadows included, without changing its size. Right and
        // bottom are corrected last, so a bar too large for the bound lines up there and sticks
        // out at the left or top.
        if (m_bBound) {
            if (m_rcBody.left < m_rcBound.left)
                ::OffsetRect(&m_rcBody, m_rcBound.left - m_rcBody.left, 0);
            if (m_rcBody.right > m_rcBound.right)
                ::OffsetRect(&m_rcBody, m_rcBound.right - m_rcBody.right, 0);
            if (m_rcBody.top < m_rcBound.top + m_nUpperShadow)
                ::OffsetRect(&m_rcBody, 0, m_rcBound.top + m_nUpperShadow - m_rcBody.top);
            if (m_rcBody.bottom > m_rcBound.bottom - m_nLowerShadow)
                ::OffsetRect(&m_rcBody, 0, m_rcBound.bottom - m_nLowerShadow - m_rcBody.bottom);
        }
        break;
    default:
        break;
    }
}

// Settles the bar after the last step. A rising bar from 50 to 80 whose top was dragged to 95 has
// height 15 and crossed edges, so kind 1 becomes 2 and the body is stored as 80 to 95.
void CRectTrackerEx::FinishResize(int hit, const RECT& startBody)
{
    // Side handles of a flat bar arrive here already turned into corners. The height test comes
    // before the inversion test, so a rising or falling bar left at most one shadow width high
    // becomes flat even if its edges crossed.
    if (m_bInvertAllowed && hit >= 0 && hit <= 3) {
        const int startHeight = std::abs(startBody.bottom - startBody.top);
        const int height = std::abs(m_rcBody.bottom - m_rcBody.top);
        const bool candle = m_nBarKind == 1 || m_nBarKind == 2;
        // A flat bar opened at a corner rises; a rising or falling bar keeps
        // the kind its open and close give it, however thin it started.
        if (!candle && startHeight == m_nShadowWidth)
            m_nBarKind = 1;
        else if (height <= m_nShadowWidth)
            m_nBarKind = 3;
        else if (m_rcBody.top > m_rcBody.bottom)
            m_nBarKind = m_nBarKind == 1 ? 2 : m_nBarKind == 2 ? 1 : m_nBarKind;
    }
    CRect body = Normalized(m_rcBody);
    // Keeps the body at least one shadow width high, by moving the top for the upper corners and
    // the bottom for the other handles. A rising bar from 50 to 80 shrunk to 77 to 80 ends flat at
    // 76 to 80.
    if (hit == 0 || hit == 1)
        body.top = std::min<LONG>(body.top, body.bottom - m_nShadowWidth);
    else if (hit >= 2 && hit <= 7)
        body.bottom = std::max<LONG>(body.bottom, body.top + m_nShadowWidth);
    m_rcBody = body;
}

BOOL CRectTrackerEx::Track(CWnd* view, int x, int y, BOOL allowInvert, CWnd* clipWnd)
{
    int hit = HitTest(x, y);
    if (hit < 0)
        return FALSE;
    // The setting stays after the drag, and a direct call of TrackHandle uses whatever it holds
    // then.
    m_bInvertAllowed = allowInvert;
    return TrackHandle(hit, view, x, y, clipWnd);
}

BOOL CRectTrackerEx::TrackHandle(int hit, CWnd* view, int x, int y, CWnd* clipWnd)
{
    HWND hView = view ? view->GetSafeHwnd() : nullptr;
    // A capture held by some window, this view included, refuses the drag, so tracking loops do
    // not nest.
    if (!hView || ::GetCapture())
        return FALSE;

    CTrackSession session = BeginTracking(hView, clipWnd);
    POINT start = StartAtHandle(hit, hView, x, y);
    ConfineCursorToBound(hView);

    // The copies serve both the rollback below and the final comparison; FinishResize also reads
    // the starting height from the body.
    const RECT startBody = m_rcBody;
    const int startUpper = m_nUpperShadow;
    const int startLower = m_nLowerShadow;
    const int startKind = m_nBarKind;
    BOOL moved = RunTrackLoop(hit, hView, start, startBody);

    EndTracking(session);
    if (!moved) {
        // A click that moved nothing leaves the bar as it was, its kind too.
        m_rcBody = startBody;
        m_nUpperShadow = startUpper;
        m_nLowerShadow = startLower;
        m_nBarKind = startKind;
    }
    return !SameState(startBody, startUpper, startLower, m_rcBody, m_nUpperShadow, m_nLowerShadow);
}

CRectTrackerEx::CTrackSession CRectTrackerEx::BeginTracking(HWND hView, CWnd* clipWnd)
{
    // Keeps MFC from deleting temporary window and GDI wrappers while the nested loop runs;
    // EndTracking must unlock them again.
    AfxLockTempMaps();
    ::SetCapture(hView);
    ::UpdateWindow(hView);
    // The window of the device context is stored with it, because ReleaseDC needs the same window
    // that the context was taken from.
    CTrackSession session = {hView, hView, nullptr};
    if (clipWnd && clipWnd->GetSafeHwnd()) {
        session.hDcWnd = clipWnd->GetSafeHwnd();
        ::UpdateWindow(session.hDcWnd);
        session.dc = ::GetDCEx(session.hDcWnd, nullptr, DCX_CACHE);
    } else {
        session.dc = ::GetDC(hView);
    }
    return session;
}

POINT CRectTrackerEx::StartAtHandle(int hit, HWND hView, int x, int y) const
{
    POINT p = {x, y};
    if (hit < 0 || hit >= hitBar)
        return p;
    CRect r = GetHandleRect(hit, m_rcBody, m_nUpperShadow, m_nLowerShadow);
    if (!::PtInRect(&r, p))
        return p;
    // From the handle's edge towards the body, with the cursor put there.
    p.x = (r.left + r.right) / 2;
    if (hit == 0 || hit == 1 || hit == 4)
        p.y = r.bottom;
    else if (hit == 2 || hit == 3 || hit == 6)
        p.y = r.top;
    // The returned point becomes the loop's first reference, so the jump of the cursor does not
    // count as a drag step.
    POINT screen = p;
    ::ClientToScreen(hView, &screen);
    ::SetCursorPos(screen.x, screen.y);
    return p;
}

void CRectTrackerEx::ConfineCursorToBound(HWND hView) const
{
    if (!m_bBound)
        return;
    // ClipCursor works in screen coordinates, so both corners are mapped from the view first.
    RECT clip = m_rcBound;
    ::MapWindowPoints(hView, nullptr, (LPPOINT)&clip, 2);
    ::ClipCursor(&clip);
}

BOOL CRectTrackerEx::RunTrackLoop(int& hit, HWND hView, POINT last, const RECT& startBody)
{
    BOOL moved = FALSE;
    MSG msg;
    // A handler that releases or moves the capture ends the loop without a call of FinishResize.
    while (::GetCapture() == hView) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage has taken WM_QUIT off the queue, so it is posted again for the outer loop; an
        // error of -1 just ends the drag.
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage((int)msg.wParam);
            break;
        }
        m_bInMouseMove = msg.message == WM_MOUSEMOVE;
        // Holds the handle just while a mouse move is processed; during other messages, such as a
        // paint, it is hitNothing.
        m_nCurrentHit = m_bInMouseMove ? hit : hitNothing;
        if (msg.message == WM_KEYDOWN) {
            // Esc reaches the view; other keys wait for the release.
            if (msg.wParam == VK_ESCAPE)
                ::DispatchMessageA(&msg);
            continue;
        }
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            ::DispatchMessageA(&msg);
            continue;
        }
        // The casts to short keep the sign: under capture the pointer can be left of or above the
        // client area.
        POINT p = {(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
        const RECT beforeBody = m_rcBody;
        const int beforeUpper = m_nUpperShadow;
        const int beforeLower = m_nLowerShadow;
        AdjustBar(hit, p.x - last.x, p.y - last.y);
        last = p;
        m_bFinishing = msg.message == WM_LBUTTONUP;
        // The release still applies its own step before the bar is settled, and it is consumed
        // here rather than dispatched to the view.
        if (m_bFinishing) {
            FinishResize(hit, startBody);
            break;
        }
        // A step that the limits cancel out is not dispatched, so it causes no redraw and does not
        // count as movement.
        if (SameState(beforeBody, beforeUpper, beforeLower, m_rcBody, m_nUpperShadow, m_nLowerShadow))
            continue;
        moved = TRUE;
        // The view draws the outline while it handles the move.
        ::DispatchMessageA(&msg);
    }
    return moved;
}

void CRectTrackerEx::EndTracking(const CTrackSession& session)
{
    if (session.dc)
        ::ReleaseDC(session.hDcWnd, session.dc);
    // The capture may already be gone, or belong to another window that must keep it.
    if (::GetCapture() == session.hView)
        ::ReleaseCapture();
    AfxUnlockTempMaps();
    m_bFinishing = FALSE;
    m_bInMouseMove = FALSE;
    m_nCurrentHit = hitNothing;
    ::ClipCursor(nullptr);
}

// ---------------------------------------------------------------------------
// Drawing

BOOL CRectTrackerEx::Draw(CDC* dc) const
{
    if (!dc || !dc->GetSafeHdc())
        return FALSE;
    HDC hdc = dc->GetSafeHdc();
    // Handles are placed in device pixels, so mapping mode and origins are reset for the drawing;
    // RestoreDC brings the caller's settings back.
    int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_TEXT);
    ::SetViewportOrgEx(hdc, 0, 0, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    if (m_bShowHandles) {
        HBRUSH brush = ::CreateSolidBrush(m_crHandle);
        HGDIOBJ old = ::SelectObject(hdc, brush);
        // Kinds other than 3 use the body list; for an unknown kind the handle rectangles come out
        // empty and nothing is drawn.
        const int* first = m_nBarKind == 3 ? std::begin(kFlatHandles) : std::begin(kBodyHandles);
        const int* end = m_nBarKind == 3 ? std::end(kFlatHandles) : std::end(kBodyHandles);
        for (const int* h = first; h != end; ++h) {
            CRect r = GetHandleRect(*h, m_rcPlacedBody, m_nPlacedUpper, m_nPlacedLower);
            if (!r.IsRectEmpty())
                ::Ellipse(hdc, r.left, r.top, r.right, r.bottom);
        }
        ::SelectObject(hdc, old);
        ::DeleteObject(brush);
    }
    ::RestoreDC(hdc, saved);
    return TRUE;
}

BOOL CRectTrackerEx::DrawDragOutline(CDC* dc) const
{
    if (!dc || !dc->GetSafeHdc())
        return FALSE;
    // The view paints every frame afresh, so the outline erases nothing.
    const SIZE border = {1, 1};
    CRect body = Normalized(m_rcBody);
    dc->DrawDragRect(&body, border, nullptr, border);
    // The outline shows the live geometry, unclipped. The shadows attach to the sorted body, so
    // they stay outside it while the bar is inverted, and one of height 0 is left out.
    if (m_nUpperShadow > 0) {
        CRect upper = UpperShadowRect(body, m_nUpperShadow);
        dc->DrawDragRect(&upper, border, nullptr, border);
    }
    if (m_nLowerShadow > 0) {
        CRect lower = LowerShadowRect(body, m_nLowerShadow);
        dc->DrawDragRect(&lower, border, nullptr, border);
    }
    return TRUE;
}
