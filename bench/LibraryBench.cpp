// The user library listed with its thumbnails: a K-line library of 200 and
// 2,000 pattern files in four groups, read into the library manager and shown
// in one sorted pattern list per group, as the navigator's group panes show
// them. The floor finds and reads the same files with the bare file API.
#include <afxcmn.h>

#include <XmlHelper.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "FakeHost.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternFile.h"
#include "PatternListCtrl.h"
#include "PatternMessages.h"
#include "TestSupport.h"

namespace {

const int kGroups = 4;
const char kData[] = "5:40.00,65.00,35.00,60.00,60.00,70.00,55.00,68.00,68.00,69.00,45.00,50.00,"
                     "50.00,52.00,30.00,33.00,33.00,60.00,31.00,58.00";

CString GroupName(int g)
{
    CString s;
    s.Format("Group %d", g + 1);
    return s;
}

// A user library under a temporary folder, its manager owned by a main
// window object that reads the folder from the host's settings.
struct Library {
    explicit Library(int patterns)
    {
        host.settings["System.UserPath"] = (LPCSTR)folder.Path();
        owner.SetHostApp(&host);
        mgr.SetOwner(&owner);
        mgr.SetKind(PATTERN_KIND_K);
        mgr.SetMode(PATTERN_MODE_USER);
        _tagPatternContent content;
        content.kind = PATTERN_KIND_K;
        content.Data = kData;
        for (int g = 0; g < kGroups; ++g)
            ::SHCreateDirectoryExA(nullptr, mgr.GetKindFolderPath() + "\\" + GroupName(g), nullptr);
        // Names out of order, so that the sorted lists have work to do.
        for (int i = 0; i < patterns; ++i) {
            CString name;
            name.Format("p%05d", (i * 7919) % patterns);
            WritePatternFile(mgr.GetKindFolderPath() + "\\" + GroupName(i % kGroups) + "\\" + name + ".pat", content);
        }
    }
    ~Library()
    {
        if (GetCurrentPatDataMgr() == &mgr)
            SetCurrentPatDataMgr(nullptr);
    }

    testing_support::TempFolder folder;
    fakehost::FakeHost host;
    CPatternDlg owner;
    CPatDataMgr mgr;
};

// Finds every group folder and pattern file and reads each file whole.
void FileFloor(const CString& kindFolder)
{
    std::vector<char> buffer(1 << 16);
    WIN32_FIND_DATAA group = {};
    HANDLE groups = ::FindFirstFileA(kindFolder + "\\*.*", &group);
    if (groups == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(group.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || group.cFileName[0] == '.')
            continue;
        CString folder = kindFolder + "\\" + group.cFileName;
        WIN32_FIND_DATAA file = {};
        HANDLE files = ::FindFirstFileA(folder + "\\*.*", &file);
        if (files == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            HANDLE h = ::CreateFileA(folder + "\\" + file.cFileName, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
            if (h == INVALID_HANDLE_VALUE)
                continue;
            DWORD read = 0;
            ::ReadFile(h, buffer.data(), (DWORD)buffer.size(), &read, nullptr);
            ::CloseHandle(h);
        } while (::FindNextFileA(files, &file));
        ::FindClose(files);
    } while (::FindNextFileA(groups, &group));
    ::FindClose(groups);
}

// What one run of the module measured besides its total time.
struct RunFigures {
    double longestHandOverMs = 0;  // the longest hand-over of thumbnails to a list
    double handOverMs = 0;         // all hand-overs together
    double slowestRate = 0;     // thumbnails a second of the slowest worker
    int items = 0;
};

// Per list: when its worker drew its first and last thumbnail.
struct WorkerClock {
    std::atomic<int> drawn{0};
    double firstMs = 0;
    double lastMs = 0;
};

// Times every hand-over of thumbnails that a list's window handles.
struct HandOverClock {
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        WNDPROC old = s_procs[hWnd];
        // The list takes its thumbnails on its message and on its timers.
        if (msg != WM_PTN_THUMBNAIL_READY && msg != WM_TIMER)
            return ::CallWindowProcA(old, hWnd, msg, wParam, lParam);
        double start = bench::NowMs();
        LRESULT result = ::CallWindowProcA(old, hWnd, msg, wParam, lParam);
        s_longestMs = std::max(s_longestMs, bench::NowMs() - start);
        s_totalMs += bench::NowMs() - start;
        return result;
    }
    // UI thread only; a window property would cost a server call per message.
    static void Attach(HWND hWnd) { s_procs[hWnd] = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&Proc); }
    static void Detach(HWND hWnd)
    {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)s_procs[hWnd]);
        s_procs.erase(hWnd);
    }
    static std::map<HWND, WNDPROC> s_procs;
    static double s_longestMs;
    static double s_totalMs;
};
std::map<HWND, WNDPROC> HandOverClock::s_procs;
double HandOverClock::s_longestMs = 0;
double HandOverClock::s_totalMs = 0;

// No picture: the list's pipeline without any thumbnail drawn.
int NoThumbnail(HBITMAP& out, int)
{
    out = ::CreateBitmap(1, 1, 1, 1, nullptr);
    return out ? 1 : 0;
}

CPatternListCtrl::ThumbnailMaker ClockedMaker(WorkerClock* clock, bool draw)
{
    return [clock, draw](HBITMAP& out, CString name, CString group, CWnd* parent, const CPatDataMgr* mgr,
                         CString xml, CBasePatternDesignWnd* wnd, int side) {
        double start = bench::NowMs();
        int made = draw ? CPatUtil::CreatePatternThumbnailInWnd(out, name, group, parent, mgr, xml, wnd, side)
                        : NoThumbnail(out, side);
        double end = bench::NowMs();
        if (clock->drawn++ == 0)
            clock->firstMs = start;
        clock->lastMs = end;
        return made;
    };
}

// The library read from disk and every group shown in a sorted list of its
// own (the first one on screen, as the selected group's); returns when every
// list holds all its patterns.
RunFigures ListLibrary(Library& lib, int patterns, bool draw)
{
    RunFigures figures;
    lib.mgr.LoadFromFolder(lib.mgr.GetKindFolderPath());
    SetCurrentPatDataMgr(&lib.mgr);

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "library", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 420, 700,
                   nullptr, nullptr);
    std::vector<std::unique_ptr<CPatternListCtrl>> lists;
    std::vector<std::unique_ptr<WorkerClock>> clocks;
    for (int g = 0; g < kGroups; ++g) {
        clocks.emplace_back(new WorkerClock);
        std::unique_ptr<CPatternListCtrl> list(new CPatternListCtrl(GroupName(g)));
        list->SetSorted(1);
        list->SetThumbnailMaker(ClockedMaker(clocks.back().get(), draw));
        DWORD style = WS_CHILD | WS_CLIPCHILDREN | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | (g == 0 ? WS_VISIBLE : 0);
        list->Create(style, CRect(0, 0, 420, 700), &frame, 100 + g);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_BORDERSELECT);
        HandOverClock::Attach(list->GetSafeHwnd());
        lists.push_back(std::move(list));
    }
    HandOverClock::s_longestMs = 0;
    HandOverClock::s_totalMs = 0;

    auto total = [&] {
        int n = 0;
        for (auto& list : lists)
            n += list->GetItemCount();
        return n;
    };
    const double deadline = bench::NowMs() + 600000;
    while (total() < patterns && bench::NowMs() < deadline) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    // The last items painted, as the user sees them.
    frame.UpdateWindow();
    figures.items = total();
    figures.longestHandOverMs = HandOverClock::s_longestMs;
    figures.handOverMs = HandOverClock::s_totalMs;

    figures.slowestRate = 1e9;
    for (auto& clock : clocks) {
        double span = clock->lastMs - clock->firstMs;
        if (clock->drawn > 1 && span > 0)
            figures.slowestRate = std::min(figures.slowestRate, (clock->drawn - 1) * 1000.0 / span);
    }
    for (auto& list : lists) {
        HandOverClock::Detach(list->GetSafeHwnd());
        list->DestroyWindow();
    }
    lists.clear();
    frame.DestroyWindow();
    SetCurrentPatDataMgr(nullptr);
    return figures;
}

struct SizeFigures {
    double listedMs = 0, drawnMs = 0, floorMs = 0;
};

SizeFigures Measure(int patterns, int runs)
{
    Library lib(patterns);
    SizeFigures out;
    std::string size = std::to_string(patterns) + " patterns";
    CString kindFolder = lib.mgr.GetKindFolderPath();
    FileFloor(kindFolder);  // the files in the system's cache for both
    out.floorMs = bench::MedianMs([&] { FileFloor(kindFolder); }, std::max(runs, 3));

    RunFigures listed;
    out.listedMs = bench::MedianMs([&] { listed = ListLibrary(lib, patterns, false); }, runs);
    bench::Report("user library listed (without thumbnails)", size, out.listedMs, out.floorMs);
    char line[200];
    std::snprintf(line, sizeof(line), "  longest hand-over to a list while listing %s: %.2f ms, all %.0f ms (items %d)",
                  size.c_str(), listed.longestHandOverMs, listed.handOverMs, listed.items);
    bench::Note(line);

    RunFigures drawn;
    out.drawnMs = bench::MedianMs([&] { drawn = ListLibrary(lib, patterns, true); }, runs);
    bench::Report("user library listed with thumbnails", size, out.drawnMs, out.floorMs);
    std::snprintf(line, sizeof(line),
                  "  thumbnails drawn on the slowest worker %s: %.0f a second; longest hand-over: %.2f ms, "
                  "all %.0f ms (items %d)",
                  size.c_str(), drawn.slowestRate, drawn.longestHandOverMs, drawn.handOverMs, drawn.items);
    bench::Note(line);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ParseArgs(argc, argv);
    CXmlHelperMgr::Initialize();
    // The slow figures of a large library once; the small one as often as asked.
    SizeFigures small = Measure(200, bench::Runs());
    SizeFigures large = Measure(2000, bench::IsShort() ? 1 : 3);
    char line[200];
    std::snprintf(line, sizeof(line), "growth of the cost per pattern from 200 to 2,000: listed %.2f, with thumbnails %.2f",
                  (large.listedMs / 2000) / (small.listedMs / 200), (large.drawnMs / 2000) / (small.drawnMs / 200));
    bench::Note(line);
    CXmlHelperMgr::Uninitialize();
    return 0;
}
