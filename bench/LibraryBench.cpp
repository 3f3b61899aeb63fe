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
#include "LibraryUiTestSupport.h"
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

// A K-line user library under a temporary folder (the library tests' own)
// with its pattern files of five bars each.
struct Library : libui::Library {
    explicit Library(int patterns, int groups = kGroups) : libui::Library(PATTERN_KIND_K)
    {
        _tagPatternContent content;
        content.kind = PATTERN_KIND_K;
        content.Data = kData;
        for (int g = 0; g < groups; ++g)
            ::SHCreateDirectoryExA(nullptr, GroupFolder(GroupName(g)), nullptr);
        // Names out of order, so that the sorted lists have work to do.
        for (int i = 0; i < patterns; ++i) {
            CString name;
            name.Format("p%05d", (i * 7919) % patterns);
            WritePatternFile(PatternFile(GroupName(i % groups), name), content);
        }
    }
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
    double longestRedrawMs = 0;    // the longest layout or paint of a list meanwhile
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
        // The list takes its thumbnails on its message, and lays itself out
        // and paints again on its timer and its paint.
        if (msg != WM_PTN_THUMBNAIL_READY && msg != WM_TIMER && msg != WM_PAINT)
            return ::CallWindowProcA(old, hWnd, msg, wParam, lParam);
        double start = bench::NowMs();
        LRESULT result = ::CallWindowProcA(old, hWnd, msg, wParam, lParam);
        double ms = bench::NowMs() - start;
        if (msg == WM_PTN_THUMBNAIL_READY) {
            s_longestMs = std::max(s_longestMs, ms);
            s_totalMs += ms;
        } else {
            s_longestRedrawMs = std::max(s_longestRedrawMs, ms);
        }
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
    static double s_longestRedrawMs;
};
std::map<HWND, WNDPROC> HandOverClock::s_procs;
double HandOverClock::s_longestMs = 0;
double HandOverClock::s_totalMs = 0;
double HandOverClock::s_longestRedrawMs = 0;

// No picture: the list's pipeline without any thumbnail drawn, handed a
// blank bitmap of the kind the design view renders its thumbnails in.
int NoThumbnail(HBITMAP& out, int side)
{
    static const int bits = [] {
        HDC dc = ::CreateCompatibleDC(nullptr);
        int n = ::GetDeviceCaps(dc, BITSPIXEL);
        ::DeleteDC(dc);
        return n;
    }();
    out = ::CreateBitmap(side, side, 1, bits, nullptr);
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
// own (the first one on screen, as the selected group's's); Build returns when
// every list holds all its patterns. The windows go with the object.
class LibraryView {
public:
    LibraryView(Library& lib, int groups) : m_lib(lib), m_groups(groups) {}
    ~LibraryView() { Close(); }

    RunFigures Build(int patterns, bool draw)
    {
        RunFigures figures;
        m_lib.mgr.LoadFromFolder(m_lib.mgr.GetKindFolderPath());
        SetCurrentPatDataMgr(&m_lib.mgr);
        m_frame.CreateEx(0, AfxRegisterWndClass(0), "library", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 420,
                         700, nullptr, nullptr);
        for (int g = 0; g < m_groups; ++g) {
            m_clocks.emplace_back(new WorkerClock);
            std::unique_ptr<CPatternListCtrl> list(new CPatternListCtrl(GroupName(g)));
            list->SetThumbnailMaker(ClockedMaker(m_clocks.back().get(), draw));
            DWORD style = WS_CHILD | WS_CLIPCHILDREN | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | (g == 0 ? WS_VISIBLE : 0);
            list->Create(style, CRect(0, 0, 420, 700), &m_frame, 100 + g);
            list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_BORDERSELECT);
            list->SetSorted(1);
            HandOverClock::Attach(list->GetSafeHwnd());
            m_lists.push_back(std::move(list));
        }
        HandOverClock::s_longestMs = 0;
        HandOverClock::s_totalMs = 0;
        HandOverClock::s_longestRedrawMs = 0;
        // Done when every list holds its patterns, every worker has ended and
        // nothing waits in the queue: what the lists still had to do after
        // their last item counts too.
        const double deadline = bench::NowMs() + 600000;
        while (bench::NowMs() < deadline) {
            MSG msg;
            if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            } else if (Items() >= patterns && !AnyWorkerRunning()) {
                break;
            } else {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            }
        }
        // The last items painted, as the user sees them.
        m_frame.UpdateWindow();
        figures.items = Items();
        figures.longestHandOverMs = HandOverClock::s_longestMs;
        figures.handOverMs = HandOverClock::s_totalMs;
        figures.longestRedrawMs = HandOverClock::s_longestRedrawMs;
        figures.slowestRate = 1e9;
        for (auto& clock : m_clocks) {
            double span = clock->lastMs - clock->firstMs;
            if (clock->drawn > 1 && span > 0)
                figures.slowestRate = std::min(figures.slowestRate, (clock->drawn - 1) * 1000.0 / span);
        }
        return figures;
    }

    void Close()
    {
        for (auto& list : m_lists) {
            HandOverClock::Detach(list->GetSafeHwnd());
            list->DestroyWindow();
        }
        m_lists.clear();
        m_clocks.clear();
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        if (GetCurrentPatDataMgr() == &m_lib.mgr)
            SetCurrentPatDataMgr(nullptr);
    }

private:
    bool AnyWorkerRunning() const
    {
        for (auto& list : m_lists)
            if (list->IsThumbnailThreadRunning())
                return true;
        return false;
    }
    int Items() const
    {
        int n = 0;
        for (auto& list : m_lists)
            n += list->GetItemCount();
        return n;
    }

    Library& m_lib;
    int m_groups;
    CWnd m_frame;
    std::vector<std::unique_ptr<CPatternListCtrl>> m_lists;
    std::vector<std::unique_ptr<WorkerClock>> m_clocks;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Median times of building the view and of the file floor, taken in turns
// so that both meet the same load of the machine; the windows of a run are
// closed before the next one, untimed. The slowest worker's rate of every
// run into rates when asked.
double TimeViews(Library& lib, int groups, int patterns, bool draw, int runs, RunFigures& last, double* floorMs = nullptr,
                 std::vector<double>* rates = nullptr)
{
    std::vector<double> module, floor;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        if (floorMs) {
            double start = bench::NowMs();
            FileFloor(lib.KindFolder());
            floor.push_back(bench::NowMs() - start);
        }
        LibraryView view(lib, groups);
        double start = bench::NowMs();
        last = view.Build(patterns, draw);
        module.push_back(bench::NowMs() - start);
        if (rates)
            rates->push_back(last.slowestRate);
    }
    if (floorMs)
        *floorMs = Median(floor);
    return Median(module);
}

struct SizeFigures {
    double listedMs = 0, drawnMs = 0;
};

SizeFigures Measure(int patterns, int runs)
{
    Library lib(patterns);
    SizeFigures out;
    std::string size = std::to_string(patterns) + " patterns";
    // Both warmed alike: the files in the system's cache, and the module's
    // windows, image lists and workers once made and gone, untimed.
    FileFloor(lib.KindFolder());
    {
        RunFigures warm;
        TimeViews(lib, kGroups, patterns, false, 1, warm);
    }

    RunFigures listed;
    double floorMs = 0;
    out.listedMs = TimeViews(lib, kGroups, patterns, false, runs, listed, &floorMs);
    bench::Report("user library listed (without thumbnails)", size, out.listedMs, floorMs);
    char line[200];
    std::snprintf(line, sizeof(line),
                  "  longest hand-over to a list while listing %s: %.2f ms, all %.0f ms; longest layout or paint "
                  "%.2f ms (items %d)",
                  size.c_str(), listed.longestHandOverMs, listed.handOverMs, listed.longestRedrawMs, listed.items);
    bench::Note(line);

    RunFigures drawn;
    out.drawnMs = TimeViews(lib, kGroups, patterns, true, runs, drawn, &floorMs);
    bench::Report("user library listed with thumbnails", size, out.drawnMs, floorMs);
    std::snprintf(line, sizeof(line),
                  "  thumbnails drawn on the slowest of %d workers %s: %.0f a second; longest hand-over %.2f ms, "
                  "all %.0f ms; longest layout or paint %.2f ms (items %d)",
                  kGroups, size.c_str(), drawn.slowestRate, drawn.longestHandOverMs, drawn.handOverMs,
                  drawn.longestRedrawMs, drawn.items);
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
    {
        // One list drawing alone, as when one group holds most of the library:
        // the median of as many runs as the other figures take, and the lowest.
        Library one(500, 1);
        RunFigures alone;
        std::vector<double> rates;
        TimeViews(one, 1, 500, true, bench::Runs(), alone, nullptr, &rates);
        char rate[200];
        std::snprintf(rate, sizeof(rate),
                      "thumbnails drawn by one list's worker alone (500 patterns): %.0f a second (median of %d runs, "
                      "lowest %.0f)",
                      Median(rates), (int)rates.size(), *std::min_element(rates.begin(), rates.end()));
        bench::Note(rate);
    }
    char line[200];
    std::snprintf(line, sizeof(line), "growth of the cost per pattern from 200 to 2,000: listed %.2f, with thumbnails %.2f",
                  (large.listedMs / 2000) / (small.listedMs / 200), (large.drawnMs / 2000) / (small.drawnMs / 200));
    bench::Note(line);
    CXmlHelperMgr::Uninitialize();
    return 0;
}
