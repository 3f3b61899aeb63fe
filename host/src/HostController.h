// The host's control commands, one per line of text: what a test or the user
// can make the host do (see README, "Driving the host"). The same commands
// come from a script file, the command line, the control window and the host
// window's buttons.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CHostRuntime;
class CHostModule;

class CHostController {
public:
    // Results: a command answers a value >= 0 (1 for done, or what it was asked),
    // or kError with a reason.
    static constexpr long kError = -1;

    struct Env {
        CHostRuntime* runtime = nullptr;
        CHostModule* module = nullptr;
        HWND hostWindow = nullptr;
        std::function<HWND()> mainWindow;             // the module's main window, or null
        std::function<void(int exitCode)> quit;       // ends the host
        std::function<void(std::function<void()>)> post;  // runs later on the UI thread
    };

    explicit CHostController(const Env& env) : m_env(env) {}
    ~CHostController();
    CHostController(const CHostController&) = delete;
    CHostController& operator=(const CHostController&) = delete;

    // Splits a command line into words; "double quotes" group words.
    static std::vector<std::string> Split(const std::string& line);
    // Whether the command waits (sleep, wait-*): those run only in scripts and in the client.
    static bool IsWaiting(const std::string& name);

    long Execute(const std::string& line, std::string* error);
    long Execute(const std::vector<std::string>& words, std::string* error);

    // Conditions of the waiting commands, for scripts and the client.
    bool MainWindowVisible() const;
    int PendingTasks() const;
    int LogCount(const std::string& text) const;

    // Writes the window tree of the module's windows (class, id, text in UTF-8,
    // visibility, rectangle, the window with the focus).
    bool DumpWindows(const std::string& path, std::string* error) const;
    bool Screenshot(const std::string& path, const std::string& what, std::string* error) const;

private:
    // The window that takes keys now: the active window when it is one of this
    // thread's own, else the topmost shown, enabled window of the thread (a
    // modal dialog over the main window, say); never the host's own window.
    HWND InputWindow() const;
    HWND MainWindow() const;
    bool IsInputCandidate(HWND h) const;
    bool Input(const std::vector<std::string>& words, std::string* error);
    // drag X1 Y1 X2 Y2 [STEPS]: the moves run on a thread of their own, so that
    // this thread pumps the drag loop meanwhile.
    bool Drag(const std::vector<std::string>& words, std::string* error);

    Env m_env;
    std::thread m_drag;
    std::atomic<bool> m_dragging{false};
};
