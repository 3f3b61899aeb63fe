// The host application: settings from a file, app-state events, services.
#pragma once

#include <afxwin.h>

#include <YPApp.h>

#include "HostServices.h"

#include <map>
#include <string>
#include <vector>

class CHostApp : public IYPApp {
public:
    // host.ini beside the executable.
    static CString DefaultSettingsPath();
    // Lines "key=value"; a missing file leaves every setting unset.
    void LoadSettings(LPCSTR path);
    void SetSetting(LPCSTR key, LPCSTR value) { m_settings[key] = value; }
    // Tells every app-event sink the new state.
    void FireAppState(int state, int noRefresh);

    void Advise(YPAPPV2::IYPAppEventV2* sink) override;
    void Unadvise(YPAPPV2::IYPAppEventV2* sink) override;
    int TestAppState(int state) override;
    void GetSetting(CString& out, LPCSTR key) override;
    void* GetService(int id) override;
    void GetSetting2(CString& out, LPCSTR key) override;

private:
    std::map<std::string, std::string> m_settings;
    std::vector<YPAPPV2::IYPAppEventV2*> m_sinks;
    CHostCmdService m_cmdService;
    CHostMarketData m_marketData;
};
