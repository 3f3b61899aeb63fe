// Real chart panes for the tests: the main window over the test host, a
// dialog-like parent with the four panes in it, the messages the result table
// and the host send them, and pictures of what they paint.
#pragma once

#include <afxwin.h>

#include "PaneTestHost.h"
#include "PatternDlg.h"
#include "TAShowMatch.h"
#include "TAWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace panetest {

// The text of a string of the resource library.
std::string Text(UINT id);

// A bitmap of a size in a memory context, filled with a colour that no pane paints.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    HDC DC() const { return m_dc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Pixels of exactly that colour in a rect (the whole canvas when none).
    int Count(COLORREF color) const;
    int Count(const RECT& r, COLORREF color) const;
    // The columns of a rect that hold that colour, left to right.
    std::vector<int> Columns(const RECT& r, COLORREF color) const;
    // Writes a BMP file for a person to look at.
    void Save(const char* path) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    int m_width;
    int m_height;
};

// What a window paints of its client area.
std::unique_ptr<Canvas> Picture(CWnd& wnd);

// The part of a window's client area that a message leaves to be repainted:
// the window is painted first, so only what the message invalidates counts.
// Empty when it invalidates nothing.
CRect InvalidatedBy(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Moves the mouse beside, into, within and out of a window's symbol caption
// and leaves the window: each step must repaint the caption (and nothing
// else) exactly when it changes whether the caption is hovered.
void ExpectHoverRepaintsOnlyTheCaption(CWnd& wnd, const CRect& caption);

// A pane that records the module's messages it is sent, then handles them.
class RecordingPane : public CTAWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> received;
    int Count(UINT msg) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The main window, and a parent window holding the four panes (modes 0 to 3,
// ids 2080 to 2083) set up as the result dialog sets them up.
class Panes {
public:
    explicit Panes(panehost::App& host, int width = 800, int height = 420, bool create = true);
    ~Panes();

    CPatternDlg* Main() const { return m_pMain; }
    CWnd& Parent() { return m_parent; }
    RecordingPane& Pane(int mode) { return m_panes[mode]; }
    RecordingPane& KPane() { return m_panes[0]; }
    // Sets a pane up and creates it; its result.
    BOOL CreatePane(int mode, bool withRelay = true);
    // Sizes the parent and lays the panes over it.
    void Resize(int width, int height);

    // WM_PTN_SHOW_MATCH to every pane that has a window, in pane order, as the
    // table sends it; the K-line pane's answer.
    LRESULT ShowMatch(const std::string& code, int freq, const std::string& start, const std::string& end,
                      const std::string& pattern = "Head");
    LRESULT Clear();
    // The reply of the latest "PatProfit" task, handed to the main window's
    // command-service sink as the host does. Pumping releases the task.
    bool ReplyProfit(const std::string& xml, bool pump = true);

private:
    panehost::App& m_host;
    CPatternDlg* m_pMain = nullptr;
    BOOL m_mainDestroyed = FALSE;
    CWnd m_parent;
    RecordingPane m_panes[CTAWnd::TAWND_MODE_COUNT];
};

// The market of most tests: "600100.SH" with 60 day bars from 20240101 and
// quote fields of a trading A-share; "600200.SH" with 400 day bars from
// 20200101; "000150.SZ" with 30 day bars.
void SetUpMarket();

// A "PatProfit" reply with earlier matches (start, end) of a pattern.
std::string ProfitReply(const std::vector<std::pair<std::string, std::string>>& matches, bool progress = false);

} // namespace panetest
