// The screener module as the host holds it: loaded from its DLL, started with
// the host application, asked to pre-translate messages, ended at the close.
#pragma once

#include <ExtUIModule.h>
#include <YPApp.h>

#include <functional>
#include <string>
#include <vector>

class CHostModule : public IExtUIModuleListener {
public:
    ~CHostModule();

    // Loads the DLL and finds its exports; false with the reason.
    bool Load(const std::string& path, std::string* problem);
    // YPExtUIModuleInit; false with the reason.
    bool Start(IYPApp* app, std::string* problem);
    // YPPluginFini and FreeLibrary; safe to call twice.
    void End();

    BOOL PreTranslate(MSG* msg) { return m_pretranslate && m_module ? m_pretranslate(msg) : FALSE; }
    EXTUIMODULE::IExtUIModule* Module() const { return m_module; }
    IPatternUIAction* Actions() const { return static_cast<IPatternUIAction*>(m_module); }
    // The main window while it exists, else null.
    HWND MainWindow() const;
    bool IsClosed() const { return m_closed; }

    // Told of the module's events (0 shown, 2 closed).
    void SetEventHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }
    void OnModuleEvent(EXTUIMODULE::IExtUIModule* module, int event) override;

private:
    HMODULE m_dll = nullptr;
    PFN_YPExtUIModuleInit m_init = nullptr;
    PFN_DllPreTranslateMessage m_pretranslate = nullptr;
    PFN_YPPluginFini m_fini = nullptr;
    EXTUIMODULE::IExtUIModule* m_module = nullptr;
    bool m_closed = false;
    std::function<void(int)> m_handler;
};
