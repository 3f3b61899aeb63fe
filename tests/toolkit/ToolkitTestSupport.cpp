/*
 * Gives the toolkit tests an off-screen surface to read pixels from, a top-level window that logs
 * what its children report, and helpers that fake mouse clicks and act on windows that open later.
 * Delayed work goes through a thread timer: the function is stored under the timer's id, and the
 * timer procedure takes it out and runs it once. This lets a test reach into a popup whose
 * tracking loop has not yet returned to the caller. It depends on messages being dispatched on the
 * test's own thread.
 */
#include "ToolkitTestSupport.h"

#include <XTPPopupBar.h>
#include <gtest/gtest.h>

#include <map>
#include <stdio.h>

namespace toolkit_test {

Surface::Surface(int cx, int cy, COLORREF fill) : m_cx(cx), m_cy(cy)
{
    HDC screen = ::GetDC(nullptr);
    m_dc.Attach(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so row 0 is the top row, as in client
    // coordinates.
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(m_dc.m_hDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap that was selected before is kept, because the destructor must put it back before
    // ours can be deleted.
    m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    m_dc.FillSolidRect(0, 0, cx, cy, fill);
}

Surface::~Surface()
{
    ::SelectObject(m_dc.m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
}

// Right and bottom edges are exclusive, as usual for a RECT, so an empty rectangle counts 0.
int Surface::Count(const RECT& rc, COLORREF clr) const
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (Pixel(x, y) == clr)
                ++n;
    return n;
}

void Surface::Save(LPCSTR path) const
{
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    // Rows in a bitmap file are padded to a multiple of four bytes: a width of 5 needs 15 bytes,
    // and (15 + 3) & ~3 gives 16.
    int stride = (m_cx * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + stride * m_cy;
    ih.biSize = sizeof(ih);
    ih.biWidth = m_cx;
    ih.biHeight = m_cy;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    fwrite(&fh, sizeof(fh), 1, f);
    fwrite(&ih, sizeof(ih), 1, f);
    std::vector<BYTE> row(stride);
    // The positive height in the header means bottom-up storage, so the last row is written first,
    // with each pixel in blue, green, red order.
    for (int y = m_cy - 1; y >= 0; --y) {
        for (int x = 0; x < m_cx; ++x) {
            COLORREF c = Pixel(x, y);
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
        fwrite(row.data(), stride, 1, f);
    }
    fclose(f);
}

void PrintClient(CWnd* pWnd, Surface& surface)
{
    // Paints straight into the surface without needing the window to be uncovered. The background
    // flag asks for erasing too, so that the fill colour does not show through.
    pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)surface.DC()->m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
}

RecordingFrame::RecordingFrame() = default;

BOOL RecordingFrame::CreateFrame(int cx, int cy, LPCSTR title)
{
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // An unmanaged tool window: Wine hides and destroys it at once, where a
    // managed top-level window waits two seconds for the missing window manager.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, title, WS_POPUP | WS_CLIPCHILDREN, 50, 50, cx, cy, nullptr,
                  nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL RecordingFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Logged before the base handles it, so a command is recorded even when nobody processes it.
    commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
}

BOOL RecordingFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* p = (NMHDR*)lParam;
    Note n;
    n.code = p->code;
    n.idFrom = (UINT)p->idFrom;
    // Copies just the common header, since the full size of the structure depends on the
    // notification code.
    n.data.assign((BYTE*)p, (BYTE*)p + sizeof(NMHDR));
    notes.push_back(n);
    // When a callback is set, its result is the answer and the base class is not asked.
    if (onNotify) {
        *pResult = onNotify(p);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

int RecordingFrame::CountNotes(UINT code) const
{
    int n = 0;
    for (const Note& note : notes)
        if (note.code == code)
            ++n;
    return n;
}

// Searches from the newest note back. The pointer refers into the vector, so it is valid until
// another note is added.
const RecordingFrame::Note* RecordingFrame::LastNote(UINT code) const
{
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}

namespace {
std::map<UINT_PTR, std::function<void()>>& Pending()
{
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

void CALLBACK RunTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    auto it = Pending().find(id);
    if (it == Pending().end())
        return;
    // Copied and erased before the call, so the function may itself schedule more work without
    // disturbing an entry in use.
    std::function<void()> fn = it->second;
    Pending().erase(it);
    fn();
}

struct FindData {
    LPCSTR cls;
    HWND found;
};

BOOL CALLBACK FindProc(HWND h, LPARAM l)
{
    FindData* d = (FindData*)l;
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (::IsWindowVisible(h) && lstrcmpiA(cls, d->cls) == 0) {
        d->found = h;
        // Returning FALSE ends the enumeration at the first visible match.
        return FALSE;
    }
    return TRUE;
}
} // namespace

void RunSoon(std::function<void()> fn, UINT delayMs)
{
    // Without a window the system picks the timer id, which becomes the key. Storing the function
    // afterwards is in time, as the timer fires only when this thread dispatches messages.
    UINT_PTR id = ::SetTimer(nullptr, 0, delayMs, RunTimer);
    Pending()[id] = fn;
}

void WithPopupSoon(std::function<void(CXTPPopupBar*)> fn)
{
    // Real mouse moves over a popup change its hot entry; keep the cursor
    // where no test window is.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
    RunSoon([fn] {
        CXTPPopupBar* found = nullptr;
        for (HWND h = ::GetTopWindow(nullptr); h && !found; h = ::GetWindow(h, GW_HWNDNEXT)) {
            // The permanent map yields objects created by this program's code on this thread;
            // other windows give null and are skipped.
            CXTPPopupBar* p = DYNAMIC_DOWNCAST(CXTPPopupBar, CWnd::FromHandlePermanent(h));
            if (p && p->IsTracking())
                found = p;
        }
        if (!found) {
            ADD_FAILURE() << "no popup is tracking";
            return;
        }
        // The reference keeps the popup alive while fn runs, since a click inside it may close it.
        // If it is still tracking afterwards it is closed here, so that the waiting caller can go
        // on.
        found->InternalAddRef();
        fn(found);
        if (found->IsTracking())
            found->ClosePopup(nullptr);
        found->InternalRelease();
    });
}

HWND FindThreadWindow(LPCSTR className)
{
    FindData d = {className, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindProc, (LPARAM)&d);
    return d.found;
}

// Sends a move first, so the target sees the cursor over the point before the press. SendMessage
// is synchronous, so all effects of the click are done on return.
void Click(HWND hWnd, int x, int y, UINT downMsg)
{
    UINT up = downMsg == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
    WPARAM keys = downMsg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    ::SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::SendMessageA(hWnd, downMsg, keys, MAKELPARAM(x, y));
    ::SendMessageA(hWnd, up, 0, MAKELPARAM(x, y));
}

} // namespace toolkit_test
