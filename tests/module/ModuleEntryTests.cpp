// The module DLL as the host sees it: its exports, start-up and teardown.
#include <gtest/gtest.h>

#include <ExtUIModule.h>
#include <HostBridge.h>
#include <VXCmdSvr.h>
#include <VXService.h>
#include <YPApp.h>

#include "SettingsHost.h"
#include "TestSupport.h"

#include <map>
#include <string>

using namespace testing_support;

namespace {

const UINT kDestroyMain = WM_USER + 1204;

// What the host's bridge answers in this process.
int g_connState = 0;

// The two services the main window needs to lay itself out.
class FakeCmdService : public IVXCmdService {
public:
    void Advise(VXCmdSvr::IVXCmdServiceEvent*) override {}
    void Unadvise(VXCmdSvr::IVXCmdServiceEvent*) override {}
    VXCmdSvr::ICmdTask* CreateTask() override { return nullptr; }
};

class FakeMarketData : public VXService::IVXService {
public:
    void Advise(VXService::IVXServiceEvent*) override {}
    void Unadvise(VXService::IVXServiceEvent*) override {}
    VXService::IFormatHelper* GetFormatHelper() override { return nullptr; }
};

class FakeHost : public testing_support::SettingsHost {
public:
    FakeCmdService cmdService;
    FakeMarketData marketData;
    int advised = 0;
    int unadvised = 0;
    // Whether a resource library was still loaded when the window object went.
    bool resourceLibraryLoadedAtUnadvise = true;

    void Advise(YPAPPV2::IYPAppEventV2*) override { ++advised; }
    void Unadvise(YPAPPV2::IYPAppEventV2*) override
    {
        ++unadvised;
        resourceLibraryLoadedAtUnadvise =
            ::GetModuleHandleA("tqVarnRC.dll") != nullptr || ::GetModuleHandleA("tqVarnRCTWCN.dll") != nullptr;
    }
    void* GetService(int id) override
    {
        if (id == 3)
            return static_cast<IVXCmdService*>(&cmdService);
        if (id == 2)
            return static_cast<VXService::IVXService*>(&marketData);
        return nullptr;
    }
};

CString ExeFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path);
    return s.Left(s.ReverseFind('\\'));
}

// The module and its exports, loaded from a folder for one test.
class LoadedModule {
public:
    explicit LoadedModule(const CString& folder)
    {
        m_h = ::LoadLibraryA(folder + "\\tqVarnel.dll");
        if (!m_h)
            return;
        init = (PFN_YPExtUIModuleInit)(void*)::GetProcAddress(m_h, "YPExtUIModuleInit");
        pretranslate = (PFN_DllPreTranslateMessage)(void*)::GetProcAddress(m_h, "DllPreTranslateMessage");
        fini = (PFN_YPPluginFini)(void*)::GetProcAddress(m_h, "YPPluginFini");
    }
    ~LoadedModule() { Unload(); }
    void Unload()
    {
        if (m_h)
            ::FreeLibrary(m_h);
        m_h = nullptr;
    }
    bool Loaded() const { return m_h && init && pretranslate && fini; }

    PFN_YPExtUIModuleInit init = nullptr;
    PFN_DllPreTranslateMessage pretranslate = nullptr;
    PFN_YPPluginFini fini = nullptr;

private:
    HMODULE m_h = nullptr;
};

bool OleInitializedOnThread()
{
    HRESULT hr = ::OleInitialize(nullptr);
    ::OleUninitialize();
    return hr == S_FALSE;
}

bool ResourceLibraryLoaded(LPCSTR name)
{
    return ::GetModuleHandleA(name) != nullptr;
}

// The text in the thread's code page from UTF-8.
std::string FromUtf8(const char* utf8)
{
    CString s(CString(utf8).ToWide(CP_UTF8).c_str());
    return (LPCSTR)s;
}

// A copy of the module alone in a fresh folder.
struct ModuleCopy {
    TempFolder folder;
    ModuleCopy(bool withResources)
    {
        ::CopyFileA(ExeFolder() + "\\tqVarnel.dll", folder.File("tqVarnel.dll"), FALSE);
        if (withResources) {
            ::CopyFileA(ExeFolder() + "\\tqVarnRC.dll", folder.File("tqVarnRC.dll"), FALSE);
            ::CopyFileA(ExeFolder() + "\\tqVarnRCTWCN.dll", folder.File("tqVarnRCTWCN.dll"), FALSE);
        }
    }
};

} // namespace

HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    *state = g_connState;
    return 1;
}

class ModuleEntry : public ::testing::Test {
protected:
    void SetUp() override { g_connState = 2; }
};

TEST_F(ModuleEntry, ExportsOnlyTheThreeEntryPoints)
{
    HMODULE h = ::LoadLibraryExA(ExeFolder() + "\\tqVarnel.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(h, nullptr);
    auto* dos = (IMAGE_DOS_HEADER*)h;
    auto* nt = (IMAGE_NT_HEADERS*)((BYTE*)h + dos->e_lfanew);
    auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exp = (IMAGE_EXPORT_DIRECTORY*)((BYTE*)h + dir.VirtualAddress);
    std::vector<std::string> names;
    DWORD* nameRvas = (DWORD*)((BYTE*)h + exp->AddressOfNames);
    for (DWORD i = 0; i < exp->NumberOfNames; ++i)
        names.push_back((const char*)h + nameRvas[i]);
    ::FreeLibrary(h);
    EXPECT_EQ(names, (std::vector<std::string>{"DllPreTranslateMessage", "YPExtUIModuleInit", "YPPluginFini"}));
}

TEST_F(ModuleEntry, NullOutPointerStartsNothing)
{
    LoadedModule m(ExeFolder());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    EXPECT_EQ(m.init(&host, nullptr, nullptr), 0);
    EXPECT_FALSE(OleInitializedOnThread());
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRC.dll"));
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRCTWCN.dll"));
    EXPECT_EQ(host.advised, 0);
}

TEST_F(ModuleEntry, StartsWithTheResourceLibraryOfTheSystemLanguage)
{
    LoadedModule m(ExeFolder());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    ASSERT_NE(module, nullptr);

    LANGID lang = ::GetUserDefaultUILanguage();
    bool simplified = lang == MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    EXPECT_EQ(ResourceLibraryLoaded("tqVarnRCTWCN.dll"), simplified) << "language " << lang;
    EXPECT_EQ(ResourceLibraryLoaded("tqVarnRC.dll"), !simplified) << "language " << lang;
    EXPECT_TRUE(OleInitializedOnThread());

    m.fini(module);
    PumpMessages();
}

TEST_F(ModuleEntry, WindowCoversMostOfTheScreenCentred)
{
    LoadedModule m(ExeFolder());
    FakeHost host;
    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    HWND h = module->GetHwnd();
    ASSERT_TRUE(::IsWindow(h));
    RECT r;
    ::GetWindowRect(h, &r);
    int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(r.right - r.left, (int)(sx * 0.85));
    EXPECT_EQ(r.bottom - r.top, (int)(sy * 0.85));
    EXPECT_NEAR((r.left + r.right) / 2, sx / 2, 2);
    EXPECT_EQ(::GetParent(h), nullptr);
    m.fini(module);
}

TEST_F(ModuleEntry, FiniFreesResourcesRemovesHookAndDeletesWindowInThatOrder)
{
    LoadedModule m(ExeFolder());
    FakeHost host;
    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    HWND h = module->GetHwnd();
    EXPECT_EQ(host.advised, 1);
    m.fini(module);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(host.unadvised, 1) << "the window object is deleted";
    EXPECT_FALSE(host.resourceLibraryLoadedAtUnadvise) << "the resource library goes before the object";
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRC.dll"));
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRCTWCN.dll"));
    EXPECT_FALSE(OleInitializedOnThread());
}

TEST_F(ModuleEntry, FiniOnNullOrDestroyedWindowDoesNothing)
{
    LoadedModule m(ExeFolder());
    FakeHost host;
    m.fini(nullptr);

    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    HWND h = module->GetHwnd();
    EXPECT_EQ(::SendMessageA(h, kDestroyMain, 0, 0), 1);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(host.unadvised, 1);
    m.fini(module); // the object is gone: nothing may touch it
    EXPECT_EQ(host.unadvised, 1);
}

// Without the resource library there is no window template: one message, and
// the start is refused with nothing left behind.
TEST_F(ModuleEntry, MissingResourceLibraryShowsOneMessageAndRefusesTheStart)
{
    ModuleCopy copy(false);
    LoadedModule m(copy.folder.Path());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    EXTUIMODULE::IExtUIModule* module = nullptr;
    int started;
    std::vector<std::string> texts;
    {
        DialogWatcher watcher;
        started = m.init(&host, nullptr, &module);
        texts = watcher.Texts();
    }
    EXPECT_EQ(started, 0);
    EXPECT_EQ(module, nullptr);
    EXPECT_FALSE(OleInitializedOnThread());
    EXPECT_EQ(host.advised, 0);
    ASSERT_EQ(texts.size(), 1u);
    std::string traditional = FromUtf8("動態加載資源程式庫失敗!");
    std::string simplified = FromUtf8("动态加载资源程式库失败!");
    LANGID lang = ::GetUserDefaultUILanguage();
    if (lang == MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
        EXPECT_EQ(texts[0], simplified);
    else if (lang == MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL))
        EXPECT_EQ(texts[0], traditional);
    else
        EXPECT_TRUE(texts[0] == simplified || texts[0] == traditional) << texts[0];
}

TEST_F(ModuleEntry, WritesOneLogLinePerLoadIntoLogBesideTheModule)
{
    ModuleCopy copy(true);
    CString log = copy.folder.File("Log\\Varnel.log");
    auto lines = [&] {
        std::string data = ReadFile(log);
        int n = 0;
        for (size_t p = 0; (p = data.find("CTqVarnelApp::InitLog()", p)) != std::string::npos; ++p)
            ++n;
        return n;
    };
    {
        LoadedModule m(copy.folder.Path());
        ASSERT_TRUE(m.Loaded());
    }
    EXPECT_EQ(lines(), 1);
    {
        LoadedModule m(copy.folder.Path());
    }
    EXPECT_EQ(lines(), 2);
    std::string data = ReadFile(log);
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 2);
}
