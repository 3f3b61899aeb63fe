/*
 * Holds a plug-in DLL through its life: Load finds the exports, Start creates the module and
 * listens to it, End undoes both. Events from the module pass through OnModuleEvent to the
 * handler. Load must succeed before Start can, and End also cleans up after a Start that failed,
 * since the DLL is still loaded then.
 */
#include "HostModule.h"

CHostModule::~CHostModule()
{
    End();
}

bool CHostModule::Load(const std::string& path, std::string* problem)
{
    m_dll = ::LoadLibraryA(path.c_str());
    if (!m_dll) {
        if (problem)
            *problem = path + " could not be loaded (error " + std::to_string(::GetLastError()) + ")";
        return false;
    }
    m_init = (PFN_YPExtUIModuleInit)(void*)::GetProcAddress(m_dll, "YPExtUIModuleInit");
    m_pretranslate = (PFN_DllPreTranslateMessage)(void*)::GetProcAddress(m_dll, "DllPreTranslateMessage");
    m_fini = (PFN_YPPluginFini)(void*)::GetProcAddress(m_dll, "YPPluginFini");
    // All three exports are required; with one missing the DLL is let go at once, so a failed Load
    // leaves nothing to end.
    if (!m_init || !m_pretranslate || !m_fini) {
        if (problem)
            *problem = path + " lacks its exports";
        ::FreeLibrary(m_dll);
        m_dll = nullptr;
        return false;
    }
    return true;
}

bool CHostModule::Start(IYPApp* app, std::string* problem)
{
    EXTUIMODULE::IExtUIModule* module = nullptr;
    if (!m_init || !m_init(app, nullptr, &module) || !module) {
        if (problem)
            *problem = "the module did not start";
        return false;
    }
    m_module = module;
    m_module->AddListener(this);
    return true;
}

void CHostModule::End()
{
    if (m_module) {
        // The order matters: stop listening, end the module, then free the DLL that holds the
        // module's code. The nulled members make a second call do nothing.
        m_module->RemoveListener(this);
        m_fini(m_module);
        m_module = nullptr;
    }
    if (m_dll) {
        ::FreeLibrary(m_dll);
        m_dll = nullptr;
    }
}

HWND CHostModule::MainWindow() const
{
    if (!m_module || m_closed)
        return nullptr;
    HWND h = m_module->GetHwnd();
    return ::IsWindow(h) ? h : nullptr;
}

void CHostModule::OnModuleEvent(EXTUIMODULE::IExtUIModule*, int event)
{
    // Set before the handler runs, so a handler that asks for MainWindow already gets null.
    if (event == EXTUI_EVENT_CLOSED)
        m_closed = true;
    if (m_handler)
        m_handler(event);
}
