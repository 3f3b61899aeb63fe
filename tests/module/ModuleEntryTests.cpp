// The module DLL as the host sees it: its exports, start-up and teardown.
#include <gtest/gtest.h>

#include <ExtUIModule.h>
#include <HostBridge.h>
#include <VXCmdSvr.h>
#include <VXService.h>
#include <YPApp.h>

#include "ModalScript.h"
#include "SettingsHost.h"
#include "TestSupport.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Message number the tests send straight to the main window. It must equal the number the module's
// window procedure handles, because nothing but the value links the two.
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
        // GetModuleHandleA neither loads a library nor adds a reference, so asking here does not
        // disturb the teardown it observes.
        resourceLibraryLoadedAtUnadvise =
            ::GetModuleHandleA("tqVarnRC.dll") != nullptr || ::GetModuleHandleA("tqVarnRCTWCN.dll") != nullptr;
    }
    // Must be set before init is called to have an effect on start-up; with false, id 3 gets null
    // like an unknown id.
    bool withCmdService = true;
    // The result travels as void*, so each service is first cast to its interface: a receiver that
    // casts back to that same interface gets the right address, which the address of the fake
    // object itself would not guarantee.
    void* GetService(int id) override
    {
        if (id == 3 && withCmdService)
            return static_cast<IVXCmdService*>(&cmdService);
        if (id == 2)
            return static_cast<VXService::IVXService*>(&marketData);
        return nullptr;
    }
};

// The folder comes back without its last backslash, so callers add one: "C:\out\tests.exe" has its
// last backslash at index 6, and Left(6) gives "C:\out".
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
    // A failed load leaves the handle and the three entry points null. The constructor reports
    // nothing itself, so a test asks Loaded() before it calls through the pointers.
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
    // Clearing the handle makes a second call harmless, which the destructor relies on after an
    // explicit Unload. The entry points keep their old addresses and must not be called any more.
    void Unload()
    {
        if (m_h)
            ::FreeLibrary(m_h);
        m_h = nullptr;
    }
    // True only if the library and all three exports were found, so one missing export already
    // counts as not loaded.
    bool Loaded() const { return m_h && init && pretranslate && fini; }
    HMODULE Handle() const { return m_h; }

    PFN_YPExtUIModuleInit init = nullptr;
    PFN_DllPreTranslateMessage pretranslate = nullptr;
    PFN_YPPluginFini fini = nullptr;

private:
    HMODULE m_h = nullptr;
};

// Probes by initialising OLE once more: S_FALSE means the thread already had it, S_OK that the
// probe was the first. The OleUninitialize call balances the probe, so the state stays as it was
// found.
bool OleInitializedOnThread()
{
    HRESULT hr = ::OleInitialize(nullptr);
    ::OleUninitialize();
    return hr == S_FALSE;
}

// The callers pass a bare file name, so a library counts whichever folder it was loaded from.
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
    // Without the resources the folder holds the module alone, which is how the missing-library
    // test provokes the refused start.
    ModuleCopy(bool withResources)
    {
        ::CopyFileA(ExeFolder() + "\\tqVarnel.dll", folder.File("tqVarnel.dll"), FALSE);
        if (withResources) {
            ::CopyFileA(ExeFolder() + "\\tqVarnRC.dll", folder.File("tqVarnRC.dll"), FALSE);
            ::CopyFileA(ExeFolder() + "\\tqVarnRCTWCN.dll", folder.File("tqVarnRCTWCN.dll"), FALSE);
        }
    }
};

// Points one function that the module imports from a system library at a
// replacement for as long as the patch lives, so that a test sees the
// module's own calls.
class ImportPatch {
public:
    // Walks the import descriptors of the loaded image, where offsets are relative to the module
    // handle, until the library and function match. If nothing matches, m_slot stays null, nothing
    // is written and Applied() returns false.
    ImportPatch(HMODULE module, LPCSTR library, LPCSTR function, void* replacement)
    {
        BYTE* base = (BYTE*)module;
        auto* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
        auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); d->Name && !m_slot; ++d) {
            // Library names are compared without regard to case, function names exactly. A
            // descriptor with no OriginalFirstThunk is skipped because it has no separate name
            // table to search.
            if (lstrcmpiA((LPCSTR)(base + d->Name), library) != 0 || !d->OriginalFirstThunk)
                continue;
            // The two tables run in parallel: entry i of the first names the function, entry i of
            // the second holds its address. The loader has overwritten the second table with
            // addresses, so names can only be read from the first.
            auto* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
            auto* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                // An import by ordinal carries no name, and its value must not be taken for an
                // offset to one.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                auto* byName = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
                if (lstrcmpA((LPCSTR)byName->Name, function) == 0) {
                    m_slot = (void**)&slots->u1.Function;
                    // Leaves only the inner loop; the outer one stops because its condition tests
                    // m_slot.
                    break;
                }
            }
        }
        if (m_slot) {
            // Has to be read before Write replaces it, since the destructor puts this value back.
            m_original = *m_slot;
            Write(replacement);
        }
    }
    // Writes into the module's image, so the module must still be loaded. The tests declare the
    // LoadedModule before its patches, and reverse destruction keeps that order.
    ~ImportPatch()
    {
        if (m_slot)
            Write(m_original);
    }
    bool Applied() const { return m_slot != nullptr; }

private:
    // The page of the import table may be read-only, so it is made writable for the one store and
    // then given its former protection again.
    void Write(void* value)
    {
        DWORD old = 0;
        ::VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &old);
        *m_slot = value;
        ::VirtualProtect(m_slot, sizeof(void*), old, &old);
    }
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

// What the module does with its keyboard hook, seen through its imports.
struct HookLog {
    // The defaults from here on are chosen to fail: if the hook is never removed,
    // resourcesLoadedAtRemoval stays true and unadvisedAtRemoval stays -1, and neither passes the
    // teardown checks.
    HHOOK keyboardHook = nullptr;
    int keyboardHooksSet = 0;
    bool removed = false;
    bool resourcesLoadedAtRemoval = true;
    int unadvisedAtRemoval = -1;
    const int* unadvised = nullptr; // the host's count, read when the hook goes
};
// Global because the logging functions must have the exact Windows signatures and receive no
// context. A test that uses them resets it first, so that counts from an earlier test do not carry
// over.
HookLog g_hooks;

// Forwards through the test program's own import, which is not patched, so the real hook is
// installed and the call does not come back here. Hooks of other kinds pass through unrecorded.
HHOOK WINAPI LoggedSetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE module, DWORD thread)
{
    HHOOK h = ::SetWindowsHookExA(id, proc, module, thread);
    if (id == WH_KEYBOARD) {
        g_hooks.keyboardHook = h;
        ++g_hooks.keyboardHooksSet;
    }
    return h;
}

BOOL WINAPI LoggedUnhookWindowsHookEx(HHOOK h)
{
    // The state is recorded before the real call, at the moment the module decides to remove the
    // hook. The null test matters because keyboardHook is itself null until a hook was set.
    if (h && h == g_hooks.keyboardHook) {
        g_hooks.removed = true;
        g_hooks.resourcesLoadedAtRemoval =
            ::GetModuleHandleA("tqVarnRC.dll") != nullptr || ::GetModuleHandleA("tqVarnRCTWCN.dll") != nullptr;
        g_hooks.unadvisedAtRemoval = g_hooks.unadvised ? *g_hooks.unadvised : -1;
    }
    return ::UnhookWindowsHookEx(h);
}

// Whether the hook handle still names an installed hook; it is removed when it does.
bool HookStillInstalled(HHOOK h)
{
    // UnhookWindowsHookEx succeeds only for a hook that is still installed, so its result answers
    // the question. The call uses the test program's import and leaves g_hooks untouched.
    return h && ::UnhookWindowsHookEx(h);
}

// The module runs out of memory once, at its first allocation after the
// resource library was loaded.
bool g_failNextAllocation = false;

// The flag is cleared before null is returned, so exactly one allocation fails and those made
// while the module cleans up succeed again.
void* __cdecl FailingMalloc(size_t size)
{
    if (g_failNextAllocation) {
        g_failNextAllocation = false;
        return nullptr;
    }
    return malloc(size);
}

// Arms the failure only after a successful load. The lower-cased search text "tqvarnrc" occurs in
// both tqVarnRC.dll and tqVarnRCTWCN.dll, so either language of the system triggers it.
HMODULE WINAPI ArmingLoadLibrary(LPCSTR path)
{
    HMODULE h = ::LoadLibraryA(path);
    CString name(path ? path : "");
    name.MakeLower();
    if (h && name.Find("tqvarnrc") >= 0)
        g_failNextAllocation = true;
    return h;
}

// Key input as the user types it.
void PressKey(WORD vk)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = vk;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The host's loop: every message is first offered to the module.
void HostPump(const LoadedModule& m, DWORD ms)
{
    DWORD start = ::GetTickCount();
    // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, that is 32 ms.
    while (::GetTickCount() - start < ms) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!m.pretranslate(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::Sleep(5);
    }
}

class EventLog : public IExtUIModuleListener {
public:
    void OnModuleEvent(EXTUIMODULE::IExtUIModule*, int event) override { events.push_back(event); }
    std::vector<int> events;
};

// A window of the host whose message runs a call inside the host's loop.
class HostWindow {
public:
    // The object pointer is attached only after creation, so messages sent during creation find
    // none. Registering the class again for a later instance fails, and the class already
    // registered serves that one too.
    explicit HostWindow(std::function<void()> onMessage) : m_onMessage(std::move(onMessage))
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &HostWindow::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ModuleTestHostWindow";
        ::RegisterClassA(&wc);
        hWnd = ::CreateWindowExA(0, wc.lpszClassName, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~HostWindow() { ::DestroyWindow(hWnd); }
    static const UINT kRun = WM_APP + 1;
    HWND hWnd;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        // The callback runs inside DispatchMessage, so a modal dialog it opens is nested in the
        // host's loop just as in a real host.
        if (m == kRun) {
            auto* self = (HostWindow*)::GetWindowLongPtrA(h, GWLP_USERDATA);
            if (self && self->m_onMessage)
                self->m_onMessage();
            return 0;
        }
        return ::DefWindowProcA(h, m, w, l);
    }
    std::function<void()> m_onMessage;
};

// Message-only windows of this thread made by the module.
std::vector<HWND> ModuleMessageWindows(HMODULE module)
{
    std::vector<HWND> found;
    for (HWND h = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = ::FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr)) {
        if (::GetWindowThreadProcessId(h, nullptr) == ::GetCurrentThreadId() &&
            (HMODULE)::GetClassLongPtrA(h, GCLP_HMODULE) == module)
            found.push_back(h);
    }
    return found;
}

} // namespace

// The test program exports this answer in the host's place. It must keep the C calling convention
// and returns 1 whatever the state is.
HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    *state = g_connState;
    return 1;
}

class ModuleEntry : public ::testing::Test {
protected:
    // Set anew for each test, because RunningModule leaves a different value in the global.
    void SetUp() override { g_connState = 2; }
};

TEST_F(ModuleEntry, ExportsOnlyTheThreeEntryPoints)
{
    // With this flag the image is mapped without running its entry point or loading its imports,
    // so the export table is read without starting the module.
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
    // The name table of an export directory is sorted, so the expected list must be in ascending
    // order too. An extra or missing named export changes the length and fails the comparison.
    EXPECT_EQ(names, (std::vector<std::string>{"DllPreTranslateMessage", "YPExtUIModuleInit", "YPPluginFini"}));
}

TEST_F(ModuleEntry, NullOutPointerStartsNothing)
{
    LoadedModule m(ExeFolder());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    // The third argument is where init stores the module pointer. The checks below show that the
    // refusal comes before OLE, the resource library or the host is touched.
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
    // Simplified Chinese alone, language 2052, selects tqVarnRCTWCN.dll; every other language,
    // Traditional Chinese included, expects tqVarnRC.dll. Each library is checked both ways, so
    // loading both fails.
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
    // The cast truncates: a 1366 by 768 screen gives 1161.1 and 652.8, hence a window of 1161 by
    // 652.
    EXPECT_EQ(r.right - r.left, (int)(sx * 0.85));
    EXPECT_EQ(r.bottom - r.top, (int)(sy * 0.85));
    // The tolerance absorbs integer halving: at width 1366 the left edge is 102, the right 1263
    // and their middle 682, against a screen middle of 683.
    EXPECT_NEAR((r.left + r.right) / 2, sx / 2, 2);
    EXPECT_EQ(::GetParent(h), nullptr);
    m.fini(module);
}

TEST_F(ModuleEntry, FiniFreesResourcesRemovesHookAndDeletesWindowInThatOrder)
{
    LoadedModule m(ExeFolder());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    g_hooks = HookLog();
    // Lets the unhook logger read the host's count at the moment of removal: 0 there and 1 after
    // fini proves that the hook went before the window object.
    g_hooks.unadvised = &host.unadvised;
    // Both patches must be in place before init, since start-up already sets the hook.
    ImportPatch setHook(m.Handle(), "user32.dll", "SetWindowsHookExA", (void*)&LoggedSetWindowsHookEx);
    ImportPatch unhook(m.Handle(), "user32.dll", "UnhookWindowsHookEx", (void*)&LoggedUnhookWindowsHookEx);
    ASSERT_TRUE(setHook.Applied() && unhook.Applied());

    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    HWND h = module->GetHwnd();
    EXPECT_EQ(host.advised, 1);
    ASSERT_EQ(g_hooks.keyboardHooksSet, 1) << "start-up installs the keyboard hook";
    ASSERT_NE(g_hooks.keyboardHook, nullptr);
    EXPECT_FALSE(g_hooks.removed);
    m.fini(module);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(host.unadvised, 1) << "the window object is deleted";
    EXPECT_FALSE(host.resourceLibraryLoadedAtUnadvise) << "the resource library goes before the object";
    EXPECT_TRUE(g_hooks.removed) << "the keyboard hook is removed";
    EXPECT_FALSE(g_hooks.resourcesLoadedAtRemoval) << "the resource library goes before the hook";
    EXPECT_EQ(g_hooks.unadvisedAtRemoval, 0) << "the hook goes before the window object";
    EXPECT_FALSE(HookStillInstalled(g_hooks.keyboardHook));
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRC.dll"));
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRCTWCN.dll"));
    EXPECT_FALSE(OleInitializedOnThread());
}

// Start-up fails with an exception (the memory runs out): nothing of it is
// left behind, and the module starts again afterwards.
TEST_F(ModuleEntry, ExceptionDuringStartLeavesNoOleHookOrResourceLibrary)
{
    LoadedModule m(ExeFolder());
    ASSERT_TRUE(m.Loaded());
    FakeHost host;
    g_hooks = HookLog();
    ImportPatch setHook(m.Handle(), "user32.dll", "SetWindowsHookExA", (void*)&LoggedSetWindowsHookEx);
    ImportPatch unhook(m.Handle(), "user32.dll", "UnhookWindowsHookEx", (void*)&LoggedUnhookWindowsHookEx);
    // Starts as some non-null pointer that is never followed, so the later check for null proves
    // that the failed init cleared it.
    EXTUIMODULE::IExtUIModule* module = (EXTUIMODULE::IExtUIModule*)&host;
    {
        // The two patches live only in this block, so the second start further down runs with the
        // real functions. The hook patches stay to the end.
        ImportPatch load(m.Handle(), "kernel32.dll", "LoadLibraryA", (void*)&ArmingLoadLibrary);
        ImportPatch alloc(m.Handle(), "msvcrt.dll", "malloc", (void*)&FailingMalloc);
        ASSERT_TRUE(load.Applied() && alloc.Applied());
        EXPECT_EQ(m.init(&host, nullptr, &module), 0);
        EXPECT_FALSE(g_failNextAllocation) << "the allocation failed";
        // Disarms the failure even if no allocation consumed it, so it cannot strike in a later
        // test.
        g_failNextAllocation = false;
    }
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(host.advised, 0);
    EXPECT_FALSE(OleInitializedOnThread());
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRC.dll"));
    EXPECT_FALSE(ResourceLibraryLoaded("tqVarnRCTWCN.dll"));
    // One hook set shows that start-up got as far as installing it before failing; otherwise the
    // check for its removal would have nothing to test.
    ASSERT_EQ(g_hooks.keyboardHooksSet, 1);
    EXPECT_TRUE(g_hooks.removed);
    EXPECT_FALSE(HookStillInstalled(g_hooks.keyboardHook));

    // The same loaded module is started again, so state left over inside it from the failed
    // attempt would show here.
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    EXPECT_TRUE(::IsWindow(module->GetHwnd()));
    m.fini(module);
}

namespace {

// The module started offline (no setup requests, no busy dialog) and shown,
// its messages pumped by a host's loop.
class RunningModule : public ModuleEntry {
protected:
    void SetUp() override
    {
        ModuleEntry::SetUp();
        // Must follow the base SetUp, which writes 2, and precede init, so that the module already
        // starts with this state.
        g_connState = 0;
        ASSERT_TRUE(m.Loaded());
        ASSERT_EQ(m.init(&host, nullptr, &module), 1);
        ui = static_cast<IPatternUIAction*>(module);
        main = module->GetHwnd();
        ui->Show(1);
        ::SetForegroundWindow(main);
        // Gives the module time to handle the messages from showing and activation before a test
        // sends keys.
        HostPump(m, 100);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, and module is then still null if
        // init did not succeed.
        if (module)
            m.fini(module);
    }
    // Declared before host, so it is destroyed after it: fini runs in TearDown, then the host
    // goes, then the library is unloaded.
    LoadedModule m{ExeFolder()};
    FakeHost host;
    EXTUIMODULE::IExtUIModule* module = nullptr;
    IPatternUIAction* ui = nullptr;
    HWND main = nullptr;
};

} // namespace

// Esc and Enter on the main window, through the host's loop, close nothing;
// closing it still closes it.
TEST_F(RunningModule, EscapeAndEnterOnTheMainWindowCloseNothing)
{
    EventLog log;
    ui->AddListener(&log);
    HWND h = main;
    // Focus may sit on a child control after SetFocus on the main window, so the window and its
    // descendants both count.
    auto inMainWindow = [h](HWND focus) { return focus && (focus == h || ::IsChild(h, focus)); };

    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Esc" : "Enter");
        ::SetFocus(h);
        ASSERT_TRUE(inMainWindow(::GetFocus()));
        PressKey(key);
        HostPump(m, 300);
        EXPECT_TRUE(::IsWindowVisible(h));
        EXPECT_TRUE(log.events.empty()) << "the host hears of no close";
    }

    ::SendMessageA(h, WM_CLOSE, 0, 0);
    HostPump(m, 100);
    EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_EQ(log.events, std::vector<int>{EXTUI_EVENT_CLOSED});
    // Closing only hides the window: the same handle becomes visible again, and the listener hears
    // of both changes in order.
    ui->Show(1);
    EXPECT_TRUE(::IsWindowVisible(h));
    EXPECT_EQ(log.events, (std::vector<int>{EXTUI_EVENT_CLOSED, EXTUI_EVENT_SHOWN}));
    // The log is a local that dies before TearDown calls fini, so it must be taken off the
    // module's list first.
    ui->RemoveListener(&log);
}

// A modal dialog of the module, opened from the host's loop, keeps its keys:
// Tab moves to the next control, Enter confirms, Esc cancels.
TEST_F(RunningModule, ModalDialogOfTheModuleKeepsTabEnterAndEsc)
{
    using testing_support::ModalScript;

    struct Case {
        const char* what;
        std::vector<WORD> keys;
        int expected; // the kind chosen, 0 when cancelled
    };
    const Case cases[] = {
        {"Enter", {VK_RETURN}, 1},
        {"Tab, then Enter on the focused button", {VK_TAB, VK_RETURN}, 1},
        {"Esc", {VK_ESCAPE}, 0},
        {"Tab, then Esc", {VK_TAB, VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 stands for no answer yet; it differs from both expected results, 0 and 1, and the
        // wait loop below depends on that.
        int answer = -1;
        bool tabMoved = true;
        HWND before = nullptr, expected = nullptr;
        int waits = 0;
        std::vector<ModalScript::Step> steps;
        for (WORD key : c.keys) {
            // A step that returns false is tried again later, so this one waits until the dialog
            // is up. The key is captured by value because the loop variable changes; the rest are
            // references to variables that outlive the script.
            steps.push_back([&, key] {
                HWND dlg = ModalScript::TopDialog();
                if (!dlg || dlg == main)
                    return false;
                before = ::GetFocus();
                // Worked out before the key is sent, while the focus is still on the starting
                // control.
                expected = ::GetNextDlgTabItem(dlg, before, FALSE);
                waits = 0;
                PressKey(key);
                return true;
            });
            if (key == VK_TAB) {
                steps.push_back([&] {
                    // Waits for the queued Tab to take effect, but gives up on the 50th look and
                    // lets the check below fail instead of waiting for good.
                    if (::GetFocus() == before && ++waits < 50)
                        return false;
                    // Requiring expected to differ from before keeps a dialog with a single tab
                    // stop from passing without any movement. An earlier failure is kept by the
                    // leading tabMoved.
                    tabMoved = tabMoved && expected && expected != before && ::GetFocus() == expected;
                    return true;
                });
            }
        }
        // The script stays on its last step, so that it cancels nothing itself.
        steps.push_back([] { return false; });
        {
            ModalScript script(steps, 40, 4000);
            HostWindow runner([&] { answer = ui->AskPatternType(1, main); });
            ::PostMessageA(runner.hWnd, HostWindow::kRun, 0, 0);
            DWORD start = ::GetTickCount();
            // AskPatternType runs nested inside HostPump, so answer is normally set before that
            // call returns. The limit of 6000 ms ends the loop if the posted message never leads
            // to an answer.
            while (answer == -1 && ::GetTickCount() - start < 6000)
                HostPump(m, 20);
            EXPECT_FALSE(script.TimedOut());
        }
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(tabMoved);
        EXPECT_TRUE(::IsWindowVisible(main)) << "the main window stays";
    }
}

// At unload the module takes back the window class of its UI-thread hand-over,
// whose window procedure goes with the module.
TEST_F(ModuleEntry, UnloadUnregistersTheClassOfTheUIThreadHandOver)
{
    CString className;
    {
        LoadedModule m(ExeFolder());
        ASSERT_TRUE(m.Loaded());
        FakeHost host;
        EXTUIMODULE::IExtUIModule* module = nullptr;
        ASSERT_EQ(m.init(&host, nullptr, &module), 1);
        // The class name is read from a live window, so the test need not know it in advance.
        std::vector<HWND> bridges = ModuleMessageWindows(m.Handle());
        ASSERT_FALSE(bridges.empty());
        char name[128] = "";
        ::GetClassNameA(bridges[0], name, sizeof(name));
        className = name;
        m.fini(module);
        EXPECT_TRUE(ModuleMessageWindows(m.Handle()).empty()) << "every hand-over window went with the window";
    }
    // A module that ran without its panes goes when the host frees it.
    ModuleCopy copy(true);
    HMODULE handle = nullptr;
    {
        LoadedModule m(copy.folder.Path());
        ASSERT_TRUE(m.Loaded());
        // Kept as a plain value after the unload: it only serves as a key for the class lookup and
        // is never followed.
        handle = m.Handle();
        FakeHost host;
        host.withCmdService = false;
        EXTUIMODULE::IExtUIModule* module = nullptr;
        DialogWatcher boxes;
        ASSERT_EQ(m.init(&host, nullptr, &module), 1);
        WNDCLASSA wc;
        EXPECT_TRUE(::GetClassInfoA(handle, className, &wc)) << "registered while the module is loaded";
        m.fini(module);
    }
    // Windows does not unregister a DLL's classes when the DLL is unloaded, so the check below
    // says something about the module's own clean-up, but only once it is certain that the module
    // has gone.
    ASSERT_EQ(::GetModuleHandleA(copy.folder.File("tqVarnel.dll")), nullptr) << "the module was unloaded";
    WNDCLASSA wc;
    EXPECT_FALSE(::GetClassInfoA(handle, className, &wc)) << className;
}

TEST_F(ModuleEntry, FiniOnNullOrDestroyedWindowDoesNothing)
{
    LoadedModule m(ExeFolder());
    FakeHost host;
    m.fini(nullptr);

    EXTUIMODULE::IExtUIModule* module = nullptr;
    ASSERT_EQ(m.init(&host, nullptr, &module), 1);
    HWND h = module->GetHwnd();
    // This destroys the window object as well as the window, as the Unadvise count of 1 shows, so
    // module is a dangling pointer from here on.
    EXPECT_EQ(::SendMessageA(h, kDestroyMain, 0, 0), 1);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(host.unadvised, 1);
    m.fini(module); // the object is gone: nothing may touch it
    // A second deletion would have raised the count to 2.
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
        // Collected while the watcher is still alive, as texts outlives it and is checked after
        // the block.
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
    // Only the two Chinese settings fix which text is expected; under any other language either
    // one is accepted.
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
    // The folder is new for each test, so the log starts out absent and the counts begin at zero.
    CString log = copy.folder.File("Log\\Varnel.log");
    auto lines = [&] {
        std::string data = ReadFile(log);
        int n = 0;
        // Reads the file again on each call and steps one character past each hit, so that the
        // same entry is not found twice.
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
        // The first block has unloaded the module, so this is a real second load. Were it still
        // loaded, LoadLibrary would merely add a reference and no line would be written.
        LoadedModule m(copy.folder.Path());
    }
    EXPECT_EQ(lines(), 2);
    std::string data = ReadFile(log);
    // Two newlines for two loads shows that nothing else was logged, which the search for the
    // InitLog text alone could not tell.
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 2);
}
