/*
 * Serves as the window that the navigator reports to, keeping what it was told and answering as a
 * test prescribes. WindowProc turns each list or group bar notification into a Note, appends it to
 * notes and returns the value set in answers. Count, Last and Codes then read notes in order of
 * arrival, so a test clears notes before the step it wants to look at alone.
 */
#include "NavTestSupport.h"

#include <string.h>

#include "PatternMessages.h"

namespace navtest {

PageStandIn::PageStandIn() = default;

PageStandIn::~PageStandIn()
{
    // A test may have destroyed the window already; CWnd then has a null m_hWnd and nothing is
    // left to do.
    if (m_hWnd)
        DestroyWindow();
}

BOOL PageStandIn::CreatePage(int cx, int cy, CWnd* pParent)
{
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    if (pParent) {
        if (!CreateEx(0, cls, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy), pParent, 2030))
            return FALSE;
        // Above the parent's own panes, so that the mouse finds the page.
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
    }
    // An unmanaged tool window, shown at once under Wine.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "page", WS_POPUP | WS_CLIPCHILDREN, 40, 40, cx, cy, nullptr,
                  nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int PageStandIn::Count(UINT msg, WPARAM code) const
{
    int n = 0;
    for (const Note& note : notes)
        n += note.msg == msg && note.code == code ? 1 : 0;
    return n;
}

const PageStandIn::Note* PageStandIn::Last(UINT msg, WPARAM code) const
{
    // The search runs from the newest note back. The pointer leads into notes, so it holds only
    // until the next notification or clear.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if (it->msg == msg && it->code == code)
            return &*it;
    return nullptr;
}

std::vector<WPARAM> PageStandIn::Codes(UINT msg) const
{
    std::vector<WPARAM> codes;
    for (const Note& note : notes)
        if (note.msg == msg)
            codes.push_back(note.code);
    return codes;
}

LRESULT PageStandIn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PTN_LIST_NOTIFY || message == WM_PTN_GROUPBAR_NOTIFY) {
        Note note = {message, wParam, lParam, std::string(), {0, 0, 0, 0}};
        bool rename = (message == WM_PTN_LIST_NOTIFY && wParam == PTN_LN_ENDRENAME) ||
                      (message == WM_PTN_GROUPBAR_NOTIFY && wParam == PTN_GN_ENDRENAME);
        // What lParam points to is copied during the call, so a test can read it after the
        // sender's buffer is gone. Without a pointer the text stays empty and ref stays all zero.
        if (rename && lParam)
            note.text = (const char*)lParam;
        else if (message == WM_PTN_LIST_NOTIFY && lParam)
            memcpy(note.ref, (const void*)lParam, sizeof(note.ref));
        notes.push_back(note);
        auto it = answers.find({message, wParam});
        return it == answers.end() ? 0 : it->second;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace navtest
