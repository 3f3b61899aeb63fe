// The host's own windows: the terminal window (connection, font, the symbols
// the screener hands over, the host log) and the hidden control window that
// other processes reach with WM_COPYDATA (class "TqHostControl", title the
// host's instance name).
#pragma once

#include <windows.h>

#include "HostController.h"
#include "HostScript.h"

#include <functional>
#include <memory>
#include <string>

class CHostRuntime;
class CHostModule;

class CHostWindow {
public:
    static const char* const kControlClass;  // "TqHostControl"
    // dwData of a control request; the reply text comes back to the window named in it.
    static constexpr ULONG_PTR kControlMagic = 0x54514843;  // 'TQHC'

    CHostWindow(CHostRuntime* runtime, CHostModule* module, const std::string& name);
    ~CHostWindow();

    bool Create(bool visible);
    HWND Hwnd() const { return m_hwnd; }
    CHostController& Controller() { return *m_controller; }

    // Runs the script on the UI thread; the host quits with 4 when it fails.
    void RunScript(std::unique_ptr<CHostScript> script, bool quitWhenDone);
    // Quote ticks every intervalMs on the UI thread (0: none).
    void StartTicks(int intervalMs);
    // Runs fn later on the UI thread.
    void Post(std::function<void()> fn);
    // Ends the message loop with the exit code.
    void Quit(int exitCode);
    int ExitCode() const { return m_exitCode; }
    // True when the message is for the host's own windows and was handled here.
    bool PreTranslate(MSG* msg);

private:
    static LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM w, LPARAM l);
    LRESULT Handle(HWND h, UINT msg, WPARAM w, LPARAM l);
    LRESULT OnControl(HWND sender, const COPYDATASTRUCT* data);
    void Layout();
    void Refresh();
    void AddLine(HWND list, const std::string& text);
    void OnButton(int id);

    CHostRuntime* m_runtime;
    CHostModule* m_module;
    std::string m_name;
    HWND m_hwnd = nullptr;
    HWND m_control = nullptr;
    HWND m_status = nullptr, m_symbols = nullptr, m_log = nullptr;
    HWND m_online = nullptr;
    HFONT m_font = nullptr;
    std::unique_ptr<CHostController> m_controller;
    std::unique_ptr<CHostScript> m_script;
    bool m_quitWhenDone = false;
    int m_exitCode = 0;
    bool m_quitting = false;
};
