// Start-up to a shown main window: the module loaded and started as the
// stand-in host does it (its services, its exports), against the bare
// window tree of the same windows made and shown with plain Win32 calls.
#include <afxwin.h>

#include "BenchSupport.h"
#include "HostModule.h"
#include "HostRuntime.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// One window of a tree: its parent's index (-1 for a top-level window), its
// place (in the parent's client area, or on the screen) and its look.
struct TreeWindow {
    int parent;
    RECT rect;
    DWORD style;
    DWORD exStyle;
};

void AddTree(HWND h, int parent, std::vector<TreeWindow>& tree)
{
    TreeWindow w = {parent, {}, (DWORD)::GetWindowLongA(h, GWL_STYLE), (DWORD)::GetWindowLongA(h, GWL_EXSTYLE)};
    ::GetWindowRect(h, &w.rect);
    if (parent >= 0)
        ::MapWindowPoints(nullptr, ::GetParent(h), (POINT*)&w.rect, 2);
    tree.push_back(w);
    const int index = (int)tree.size() - 1;
    for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        AddTree(c, index, tree);
}

BOOL CALLBACK AddTopLevel(HWND h, LPARAM list)
{
    ((std::vector<HWND>*)list)->push_back(h);
    return TRUE;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> list;
    ::EnumThreadWindows(::GetCurrentThreadId(), &AddTopLevel, (LPARAM)&list);
    return list;
}

// Every window of this thread but those of before, parents before their children.
std::vector<TreeWindow> WindowsSince(const std::vector<HWND>& before)
{
    std::vector<TreeWindow> tree;
    for (HWND h : TopLevelWindows())
        if (std::find(before.begin(), before.end(), h) == before.end())
            AddTree(h, -1, tree);
    return tree;
}

void Drain()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

const char kBareClass[] = "StartupBenchBare";

// The floor: the same windows, made and shown bare.
std::vector<HWND> MakeBareTree(const std::vector<TreeWindow>& tree)
{
    std::vector<HWND> made;
    made.reserve(tree.size());
    for (const TreeWindow& w : tree) {
        const bool top = w.parent < 0;
        DWORD style = top ? (w.style & ~WS_VISIBLE) : ((w.style & (WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS)) | WS_CHILD);
        HWND parent = top ? nullptr : made[(size_t)w.parent];
        made.push_back(::CreateWindowExA(top ? w.exStyle : 0, kBareClass, "", style, w.rect.left, w.rect.top,
                                         w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, parent, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr));
    }
    for (size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].parent < 0 && (tree[i].style & WS_VISIBLE)) {
            ::ShowWindow(made[i], SW_SHOW);
            ::RedrawWindow(made[i], nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return made;
}

void DestroyBareTree(std::vector<HWND>& made)
{
    for (size_t i = 0; i < made.size(); ++i)
        if (::IsWindow(made[i]) && !::GetParent(made[i]))
            ::DestroyWindow(made[i]);
    made.clear();
    Drain();
}

} // namespace

int main(int argc, char** argv)
{
    bench::ParseArgs(argc, argv);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kBareClass;
    ::RegisterClassA(&wc);

    // The stand-in host, with its user and install folders in a folder of its own.
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    std::string base = std::string(temp) + "varnel_startup_bench";
    CHostRuntime runtime;
    CHostApp& app = runtime.App();
    app.LoadSettings(CHostApp::DefaultSettingsPath());
    app.SetSetting("System.UserPath", (base + "\\userdata").c_str());
    app.SetSetting("InstallFolder", (base + "\\install").c_str());
    app.ResolveFolders(CHostApp::ExeFolder());
    std::string problem;
    if (!runtime.Start(&problem)) {
        std::fprintf(stderr, "startup bench: the host did not start: %s\n", problem.c_str());
        return 1;
    }
    runtime.SetAutoAnswer(IDOK);
    runtime.WritePresetCache(true);
    const std::string modulePath = CHostApp::ExeFolder() + "\\tqVarnel.dll";

    const std::vector<HWND> hostWindows = TopLevelWindows();
    std::vector<TreeWindow> tree;
    bool failed = false;
    // One start: the module loaded, started and shown, and every window painted.
    auto startModule = [&](CHostModule& module) {
        if (!module.Load(modulePath, &problem) || !module.Start(&app, &problem)) {
            failed = true;
            return;
        }
        module.Module()->Show(1);
        ::RedrawWindow(module.MainWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    auto endModule = [&](CHostModule& module) {
        if (tree.empty())
            tree = WindowsSince(hostWindows);
        module.End();
        Drain();
    };

    // The first start also loads the module and builds its module-wide objects.
    double firstMs = 0;
    {
        CHostModule module;
        const double start = bench::NowMs();
        startModule(module);
        firstMs = bench::NowMs() - start;
        endModule(module);
    }
    if (failed || tree.empty()) {
        std::fprintf(stderr, "startup bench: the module did not start: %s\n", problem.c_str());
        return 1;
    }
    std::vector<HWND> bare;
    const double firstFloorMs = bench::MedianMs([&] { bare = MakeBareTree(tree); }, 1, [&] { DestroyBareTree(bare); });
    DestroyBareTree(bare);

    std::optional<CHostModule> module;
    const double moduleMs = bench::MedianMs(
        [&] { startModule(*module); },
        bench::Runs(),
        [&] {
            if (module)
                endModule(*module);
            module.emplace();
        });
    endModule(*module);
    module.reset();
    const double floorMs = bench::MedianMs([&] { bare = MakeBareTree(tree); }, bench::Runs(), [&] { DestroyBareTree(bare); });
    DestroyBareTree(bare);
    if (failed) {
        std::fprintf(stderr, "startup bench: the module did not start again: %s\n", problem.c_str());
        return 1;
    }

    const std::string size = std::to_string(tree.size()) + " windows";
    bench::Report("start-up to a shown main window, first (with the module's load)", size, firstMs, firstFloorMs);
    bench::Report("start-up to a shown main window", size, moduleMs, floorMs);
    runtime.Stop();
    return 0;
}
