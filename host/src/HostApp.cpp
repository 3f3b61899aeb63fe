#include "HostApp.h"

#include <algorithm>
#include <stdio.h>

CString CHostApp::DefaultSettingsPath()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path);
    int slash = s.ReverseFind('\\');
    return (slash >= 0 ? s.Left(slash + 1) : CString()) + "host.ini";
}

void CHostApp::LoadSettings(LPCSTR path)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return;
    char line[2048];
    while (fgets(line, sizeof(line), f)) {
        CString s(line);
        s.Trim();
        int eq = s.Find('=');
        if (s.IsEmpty() || s[0] == ';' || s[0] == '#' || eq <= 0)
            continue;
        CString key = s.Left(eq), value = s.Mid(eq + 1);
        key.Trim();
        value.Trim();
        m_settings[(LPCSTR)key] = (LPCSTR)value;
    }
    fclose(f);
}

void CHostApp::FireAppState(int state, int noRefresh)
{
    std::vector<YPAPPV2::IYPAppEventV2*> sinks = m_sinks;
    for (auto* sink : sinks)
        sink->OnAppStateChanged(state, noRefresh);
}

void CHostApp::Advise(YPAPPV2::IYPAppEventV2* sink)
{
    if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CHostApp::Unadvise(YPAPPV2::IYPAppEventV2* sink)
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
}

int CHostApp::TestAppState(int state)
{
    return state != 0;
}

void CHostApp::GetSetting(CString& out, LPCSTR key)
{
    auto it = m_settings.find(key ? key : "");
    out = it == m_settings.end() ? "" : it->second.c_str();
}

void* CHostApp::GetService(int id)
{
    if (id == YPSERVICE_CMDSERVICE)
        return static_cast<IVXCmdService*>(&m_cmdService);
    if (id == YPSERVICE_MARKETDATA)
        return static_cast<VXService::IVXService*>(&m_marketData);
    return nullptr;
}

void CHostApp::GetSetting2(CString& out, LPCSTR key)
{
    GetSetting(out, key);
}
