// Helpers of the toolkit tests: an off-screen surface for pixel checks and
// a parent window that records what the kit's controls tell it.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

class CXTPPopupBar;

namespace toolkit_test {

// A 32-bit DIB selected into a memory DC.
class Surface {
public:
    Surface(int cx, int cy, COLORREF fill = RGB(255, 255, 255));
    ~Surface();
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }
    // Writes the picture as a 24-bit BMP (for a person to look at).
    void Save(LPCSTR path) const;
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // How many pixels of the rectangle have the colour.
    int Count(const RECT& rc, COLORREF clr) const;

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    int m_cx, m_cy;
};

// Paints a window into a surface of its client size with WM_PRINTCLIENT.
void PrintClient(CWnd* pWnd, Surface& surface);

// A top-level frame window that records WM_COMMAND and WM_NOTIFY reaching it
// and answers notifications through a hook.
class RecordingFrame : public CWnd {
public:
    RecordingFrame();
    BOOL CreateFrame(int cx = 600, int cy = 400, LPCSTR title = "toolkit test");

    struct Note {
        UINT code;
        UINT idFrom;
        std::vector<BYTE> data; // the whole notification structure
    };
    std::vector<UINT> commands;
    std::vector<Note> notes;
    // Answer for a notification; 0 when not set.
    std::function<LRESULT(NMHDR*)> onNotify;

    int CountNotes(UINT code) const;
    const Note* LastNote(UINT code) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override {}
};

// Runs fn on the UI thread from a thread timer after delayMs, while a modal
// loop (a popup) is running.
void RunSoon(std::function<void()> fn, UINT delayMs = 50);

// The visible popup window of a class, or 0.
HWND FindThreadWindow(LPCSTR className);

// Runs fn on the kit popup bar that is tracking, from inside its loop, soon;
// a popup still open afterwards is closed, so a failing check cannot leave
// the test waiting. The real cursor is moved out of the way first.
void WithPopupSoon(std::function<void(CXTPPopupBar*)> fn);

// Sends a left click (down and up) at a client point.
void Click(HWND hWnd, int x, int y, UINT downMsg = WM_LBUTTONDOWN);

} // namespace toolkit_test
