// The main window over the fake host, made and ended as the module's entry does.
#pragma once

#include <afxwin.h>

#include "FakeHost.h"
#include "PatternDlg.h"

#include <string>
#include <vector>

namespace shelltest {

// The text of a string of the resource library.
std::string Text(UINT id);

class MainWindow {
public:
    // quietLibrary: the library is made as if offline, so that it asks for nothing.
    explicit MainWindow(fakehost::FakeHost& host, bool place = true, bool quietLibrary = true);
    ~MainWindow();
    CPatternDlg* operator->() const { return m_pDlg; }
    CPatternDlg* Get() const { return m_pDlg; }
    HWND Hwnd() const { return m_hWnd; }
    // Destroys the window as the host's end call does.
    void Destroy();
    bool Alive() const { return !m_destroyed; }

private:
    CPatternDlg* m_pDlg = nullptr;
    HWND m_hWnd = nullptr;
    BOOL m_destroyed = FALSE;
};

// Injects key input: "+A" key A down, "-A" up, "+alt"/"-alt" the Alt key.
void SendKeys(const std::vector<std::string>& keys);

// A plain child window that records the module's messages it receives.
class Recorder : public CWnd {
public:
    struct Entry {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::string text;      // wParam as text for replies, the error text for errors
        std::string command;   // lParam as text for replies
        int code = 0;
    };
    // A child of parent (or a top-level window without one).
    explicit Recorder(HWND parent = nullptr);
    ~Recorder() override;
    std::vector<Entry> entries;
    int Count(UINT msg) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace shelltest
