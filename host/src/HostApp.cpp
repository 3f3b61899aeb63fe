/*
 * Holds the host's settings as text by key, answers lookups of settings and services, and passes
 * connection changes to the registered sinks. Settings are loaded first, may then be overridden,
 * and have their folders resolved last, because resolving rewrites the stored values in place.
 * Lookups made before that step get the folder as it was written.
 */
#include "HostApp.h"

#include <shlobj.h>
#include <stdio.h>

CString CHostApp::DefaultSettingsPath()
{
    return CString(ExeFolder().c_str()) + "\\host.ini";
}

std::string CHostApp::ExeFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t slash = s.rfind('\\');
    return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}

// Entries are merged into those already held, and a repeated key keeps its last value. False means
// only that the file could not be opened.
bool CHostApp::LoadSettings(LPCSTR path)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return false;
    char line[4096];
    while (fgets(line, sizeof(line), f)) {
        CString s(line);
        s.Trim();
        // The split is at the first equals sign, so "a=b=c" gives key "a" and value "b=c". A line
        // with no sign, or with nothing before it, is skipped.
        int eq = s.Find('=');
        if (s.IsEmpty() || s[0] == ';' || s[0] == '#' || s[0] == '[' || eq <= 0)
            continue;
        CString key = s.Left(eq), value = s.Mid(eq + 1);
        key.Trim();
        value.Trim();
        m_settings[(LPCSTR)key] = (LPCSTR)value;
    }
    fclose(f);
    return true;
}

std::string CHostApp::Setting(const std::string& key) const
{
    auto it = m_settings.find(key);
    return it == m_settings.end() ? std::string() : it->second;
}

void CHostApp::ResolveFolders(const std::string& baseFolder)
{
    for (auto& entry : m_settings) {
        const std::string& key = entry.first;
        // The size test comes first so that the suffix offset cannot wrap, and it demands at least
        // one character between "Host." and "Folder".
        bool folder = key == "System.UserPath" || key == "InstallFolder" ||
                      (key.compare(0, 5, "Host.") == 0 && key.size() > 11 &&
                       key.compare(key.size() - 6, 6, "Folder") == 0);
        // An empty value stays empty; joined to the base it would turn into the base folder
        // itself.
        if (!folder || entry.second.empty())
            continue;
        std::string v = entry.second;
        bool absolute = (v.size() > 1 && v[1] == ':') || v[0] == '\\' || v[0] == '/';
        if (!absolute)
            v = baseFolder + "\\" + v;
        char full[MAX_PATH] = "";
        if (::GetFullPathNameA(v.c_str(), MAX_PATH, full, nullptr))
            v = full;
        // Stopping at three characters keeps the backslash of a drive root such as "C:\".
        while (v.size() > 3 && (v.back() == '\\' || v.back() == '/'))
            v.pop_back();
        entry.second = v;
        ::SHCreateDirectoryExA(nullptr, v.c_str(), nullptr);
    }
}

void CHostApp::SetOnline(bool online, int noRefresh)
{
    // Stored before the sinks are told, so the new state is already in place while they run.
    m_connState = online ? CONN_CONNECTED : CONN_DISCONNECTED;
    FireAppState(online ? APPSTATE_ONLINE : APPSTATE_OFFLINE, noRefresh);
}

void CHostApp::FireAppState(int state, int noRefresh)
{
    m_sinks.Fire([&](YPAPPV2::IYPAppEventV2* sink) { sink->OnAppStateChanged(state, noRefresh); });
}

void CHostApp::GetSetting(CString& out, LPCSTR key)
{
    // A null key is looked up as an empty one, and an unknown key gives empty text.
    out = Setting(key ? key : "").c_str();
}

void* CHostApp::GetService(int id)
{
    auto it = m_services.find(id);
    return it == m_services.end() ? nullptr : it->second;
}

void CHostApp::GetSetting2(CString& out, LPCSTR key)
{
    GetSetting(out, key);
}
