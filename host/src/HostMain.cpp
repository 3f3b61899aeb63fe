// Entry of the stand-in host: load the module, start it, pump messages, end it.
#include <afxwin.h>

#include <ExtUIModule.h>
#include <HostBridge.h>

#include "HostApp.h"

namespace {

class CClosingListener : public IExtUIModuleListener {
public:
    void OnModuleEvent(EXTUIMODULE::IExtUIModule*, int event) override
    {
        if (event == EXTUI_EVENT_CLOSED)
            ::PostQuitMessage(0);
    }
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CHostApp app;
    app.LoadSettings(CHostApp::DefaultSettingsPath());

    HMODULE hModule = ::LoadLibraryA("tqVarnel.dll");
    if (!hModule) {
        ::MessageBoxA(nullptr, "tqVarnel.dll could not be loaded.", "Host", MB_ICONERROR);
        return 1;
    }
    auto init = (PFN_YPExtUIModuleInit)(void*)::GetProcAddress(hModule, "YPExtUIModuleInit");
    auto pretranslate = (PFN_DllPreTranslateMessage)(void*)::GetProcAddress(hModule, "DllPreTranslateMessage");
    auto fini = (PFN_YPPluginFini)(void*)::GetProcAddress(hModule, "YPPluginFini");
    if (!init || !pretranslate || !fini) {
        ::MessageBoxA(nullptr, "tqVarnel.dll lacks its exports.", "Host", MB_ICONERROR);
        return 1;
    }

    EXTUIMODULE::IExtUIModule* module = nullptr;
    if (!init(&app, nullptr, &module) || !module) {
        ::MessageBoxA(nullptr, "The module did not start.", "Host", MB_ICONERROR);
        ::FreeLibrary(hModule);
        return 1;
    }
    CClosingListener listener;
    module->AddListener(&listener);
    module->Show(1);

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (pretranslate(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    module->RemoveListener(&listener);
    fini(module);
    ::FreeLibrary(hModule);
    return 0;
}
