// A host that answers settings from a table and offers no services and no
// events; hosts with services build on it.
#pragma once

#include <afxwin.h>

#include <YPApp.h>

#include <map>
#include <string>

namespace testing_support {

class SettingsHost : public IYPApp {
public:
    std::map<std::string, std::string> settings;

    void Advise(YPAPPV2::IYPAppEventV2*) override {}
    void Unadvise(YPAPPV2::IYPAppEventV2*) override {}
    int TestAppState(int) override { return 0; }
    void GetSetting(CString& out, LPCSTR key) override
    {
        auto it = settings.find(key ? key : "");
        out = it == settings.end() ? "" : it->second.c_str();
    }
    void* GetService(int) override { return nullptr; }
    void GetSetting2(CString& out, LPCSTR key) override { GetSetting(out, key); }
};

} // namespace testing_support
