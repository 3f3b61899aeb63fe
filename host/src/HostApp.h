// The host application handed to the module: settings read from a settings
// file, the connection state with its app-state events, services by number.
#pragma once

#include <afxwin.h>

#include <YPApp.h>

#include "HostSinkList.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

class CHostApp : public IYPApp {
public:
    // App-state event states: the module's offline flag takes the state.
    enum { APPSTATE_ONLINE = 0, APPSTATE_OFFLINE = 1 };
    // Connection states of the connection proxy.
    enum { CONN_DISCONNECTED = 0, CONN_CONNECTED = 2 };

    // host.ini beside the executable.
    static CString DefaultSettingsPath();
    // The folder of the running executable, without the final backslash.
    static std::string ExeFolder();
    // Lines "key=value"; ';' and '#' start comments. False when the file cannot be read.
    bool LoadSettings(LPCSTR path);
    void SetSetting(LPCSTR key, LPCSTR value) { m_settings[key] = value; }
    std::string Setting(const std::string& key) const;
    // Folder settings ("System.UserPath", "InstallFolder", "Host.*Folder"): a relative
    // value is taken from the settings file's folder and made absolute; the folders are created.
    void ResolveFolders(const std::string& baseFolder);

    // Connection: changes the state and tells every app-event sink (state 1 offline, 0 online).
    void SetOnline(bool online, int noRefresh = 0);
    bool IsOnline() const { return m_connState == CONN_CONNECTED; }
    int ConnState() const { return m_connState; }
    void FireAppState(int state, int noRefresh);

    void SetService(int id, void* service) { m_services[id] = service; }

    void Advise(YPAPPV2::IYPAppEventV2* sink) override { m_sinks.Add(sink); }
    void Unadvise(YPAPPV2::IYPAppEventV2* sink) override { m_sinks.Remove(sink); }
    // Nonzero for the offline state, so the screener stops waiting for replies.
    int TestAppState(int state) override { return state == APPSTATE_OFFLINE; }
    void GetSetting(CString& out, LPCSTR key) override;
    void* GetService(int id) override;
    void GetSetting2(CString& out, LPCSTR key) override;

private:
    std::map<std::string, std::string> m_settings;
    std::map<int, void*> m_services;
    CHostSinkList<YPAPPV2::IYPAppEventV2> m_sinks;
    std::atomic<int> m_connState{CONN_CONNECTED};
};
