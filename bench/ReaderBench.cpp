// The module's readers of hostile-sized input, each at N and at 10N: the
// module's time, the bare platform doing the same work, and how the module's
// time grows (a reader that stays linear grows about tenfold). Then the peak
// memory of a reply at the size limit, each measured in a process of its own.
#include "BenchSupport.h"

#include <InputLimits.h>
#include <StrUtil.h>
#include <XmlHelper.h>

#include <initguid.h>
#include <msxml2.h>
#include <ole2.h>
#include <psapi.h>

#include "DragDrop.h"
#include "InputTestSupport.h"
#include "KDesignObj.h"
#include "LineDesignObj.h"
#include "PatConfigMarket.h"
#include "PatConfigSubMarket.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatProfitData.h"
#include "PatUtil.h"
#include "PatternSrchRsltData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// With initguid.h included above, DEFINE_GUID defines the value here instead of only declaring it,
// so no further library has to supply it.
DEFINE_GUID(CLSID_BenchDOMDocument30, 0xF5078F32, 0xC551, 0x11D3, 0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21);

namespace {

// ---------------------------------------------------------------------------
// Inputs

std::string SearchReply(int matches)
{
    // A match takes 127 characters while its index has up to six digits, so 130 for each and 200
    // for the frame let the text grow without moving.
    std::string xml;
    xml.reserve((size_t)matches * 130 + 200);
    xml = "<Result DateTime=\"20241231100000\"><Type>K</Type><Market>CNA</Market><Freq>11</Freq><Matches>";
    char buf[200];
    for (int i = 0; i < matches; ++i) {
        snprintf(buf, sizeof(buf),
                 "<Match><SymbolID>SH%06d</SymbolID><StartDate>20240105</StartDate><EndDate>20240301</EndDate>"
                 "<Ranking>0.%04d</Ranking></Match>",
                 i, i % 10000);
        xml += buf;
    }
    return xml + "</Matches></Result>";
}

// Deals the members out over ten sets, member m going to set m % 10. The sets carry only five
// names, so each name comes twice: Sub0 gets 0, 10, 20 from the first set and 5, 15, 25 from the
// sixth. A reader thus has to join two sets into one sub-market.
std::string MemberDocument(int members)
{
    std::string xml = "<Root><Data>";
    const int sets = 10;
    char buf[100];
    for (int s = 0; s < sets; ++s) {
        snprintf(buf, sizeof(buf), "<Set V2=\"SH\" V1=\"Sub%d\">", s % 5);
        xml += buf;
        for (int m = s; m < members; m += sets) {
            snprintf(buf, sizeof(buf), "<M V1=\"Name %d\" V2=\"%06d\"/>", m, m);
            xml += buf;
        }
        xml += "</Set>";
    }
    return xml + "</Data></Root>";
}

// The trend bars spread over groups of trend types 1 and up.
std::string ProfitReply(int trendBars, int groups = 1)
{
    std::string xml;
    xml.reserve((size_t)trendBars * 20 + 1000);
    xml = "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type><Matches><M><StartDate>20210105</StartDate>"
          "<EndDate>20210120</EndDate><Ranking>0.5</Ranking><Trend>1</Trend><UpDown/></M></Matches><Sums>";
    char buf[64];
    for (int g = 0; g < groups; ++g) {
        snprintf(buf, sizeof(buf), "<G Type=\"%d\" IsTDate=\"0\"><Trend idx=\"3\"><Data>", g + 1);
        xml += buf;
        // The division drops a remainder: 10 bars over 3 groups give 3 in each, 9 in all.
        for (int i = 0; i < trendBars / groups; ++i) {
            // Bar 7 is written as 1007,1107,907,1057. Each bar takes 18 characters and a
            // separator, so 400,000 bars make about 7.6 million characters in one text node.
            snprintf(buf, sizeof(buf), "%s%d,%d,%d,%d", i ? ";" : "", 1000 + i % 50, 1100 + i % 50, 900 + i % 50,
                     1050 + i % 50);
            xml += buf;
        }
        xml += "</Data></Trend></G>";
    }
    return xml + "</Sums></Result>";
}

// The number before the colon counts bars, not values: two bars give "2:40,60,30,50,41,61,31,51".
std::string KTextForm(int bars)
{
    std::string text = std::to_string(bars) + ":";
    text.reserve((size_t)bars * 16);
    char buf[64];
    for (int i = 0; i < bars; ++i) {
        snprintf(buf, sizeof(buf), "%s%d,%d,%d,%d", i ? "," : "", 40 + i % 10, 60 + i % 10, 30 + i % 10, 50 + i % 10);
        text += buf;
    }
    return text;
}

// Three items give "0,1,2"; zero items give an empty text.
std::string List(int items)
{
    std::string text;
    text.reserve((size_t)items * 8);
    for (int i = 0; i < items; ++i)
        text += (i ? "," : "") + std::to_string(i);
    return text;
}

// ---------------------------------------------------------------------------
// The bare platform

// MSXML loads the text and every element is visited, siblings in order.
void BareLoadAndWalk(const std::string& text)
{
    // COM must be initialised on the calling thread, or no document can be created and the
    // function returns at once.
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_BenchDOMDocument30, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  (void**)&doc)))
        return;
    doc->put_async(VARIANT_FALSE);
    // The first call only asks for the length. As the size is passed explicitly, n leaves out the
    // terminator, which SysAllocStringLen adds itself.
    int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), nullptr, 0);
    BSTR b = ::SysAllocStringLen(nullptr, (UINT)n);
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), b, n);
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(b, &ok);
    ::SysFreeString(b);
    IXMLDOMElement* root = nullptr;
    doc->get_documentElement(&root);
    std::vector<IXMLDOMNode*> stack;
    // Text that does not parse has no document element, so the stack stays empty and the walk ends
    // at once.
    if (root) {
        IXMLDOMNode* node = nullptr;
        root->QueryInterface(IID_IXMLDOMNode, (void**)&node);
        root->Release();
        stack.push_back(node);
    }
    long visited = 0;
    // Each pointer on the stack owns one reference, released once the node's first child has been
    // fetched. A sibling's reference passes straight from get_nextSibling to the stack. Using a
    // stack of its own, the walk needs no recursion however deep the document is.
    while (!stack.empty()) {
        IXMLDOMNode* node = stack.back();
        stack.pop_back();
        ++visited;
        IXMLDOMNode* child = nullptr;
        node->get_firstChild(&child);
        node->Release();
        while (child) {
            stack.push_back(child);
            IXMLDOMNode* next = nullptr;
            child->get_nextSibling(&next);
            child = next;
        }
    }
    doc->Release();
}

// The text cut at each separator, as plain C does it.
size_t BareSplit(const std::string& text, char separator, std::vector<std::string>& out)
{
    out.clear();
    const char* p = text.c_str();
    // Empty pieces are kept: "a,,b" gives "a", "" and "b". The piece after the last separator is
    // added below, so n separators always give n + 1 pieces, and an empty text gives one empty
    // piece.
    for (const char* q; (q = strchr(p, separator)) != nullptr; p = q + 1)
        out.emplace_back(p, q - p);
    out.emplace_back(p);
    return out.size();
}

// Adds up the numbers after the colon, or from the start when there is none: "1:40,60,30,50" gives
// 180.
double BareNumbers(const std::string& text)
{
    double sum = 0;
    const char* p = strchr(text.c_str(), ':');
    for (p = p ? p + 1 : text.c_str(); *p;) {
        char* end = nullptr;
        sum += strtod(p, &end);
        // Steps over one character after each number, whatever it is. Where strtod finds no
        // number, end equals p and this step still moves on, so the loop always ends.
        p = *end ? end + 1 : end;
    }
    return sum;
}

// The text form read by a design object of the kind.
template <class Design>
void ReadTextForm(int kind, const std::string& text)
{
    // A new object for every call, so its construction and destruction are part of the timed work.
    Design obj;
    _tagPatternContent content;
    content.kind = kind;
    content.Data = text.c_str();
    obj.ParseData(content);
}

// ---------------------------------------------------------------------------
// Figures

struct Figure {
    std::string work;
    std::string unit;
    // The smaller of the two sizes; Run also measures ten times this.
    int n;
    std::function<void(int)> module;
    std::function<void(int)> floor;
    // Prepares the input for a size, once and untimed. The module and floor calls that follow all
    // share that input, so they must leave it unchanged.
    std::function<void(int)> setup;
};

// Measures module and floor at n and at 10n, then reports how the module's time grew. A module
// taking 5 ms at 5,000 and 50 ms at 50,000 shows 10.0; a reader of quadratic cost would come near
// 100.
void Run(const Figure& f)
{
    double times[2];
    for (int k = 0; k < 2; ++k) {
        const int n = k ? f.n * 10 : f.n;
        if (f.setup)
            f.setup(n);
        times[k] = bench::MedianMs([&] { f.module(n); }, bench::Runs());
        double floorMs = bench::MedianMs([&] { f.floor(n); }, bench::Runs());
        bench::Report(f.work, std::to_string(n) + " " + f.unit, times[k], floorMs);
    }
    char line[200];
    snprintf(line, sizeof(line), "%s growth from %d to %d %s: %.1f times the time", f.work.c_str(), f.n, f.n * 10,
             f.unit.c_str(), times[0] > 0 ? times[1] / times[0] : 0.0);
    bench::Note(line);
}

// ---------------------------------------------------------------------------
// Peak memory of one reader, in a process of its own

size_t PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc = {sizeof(pmc)};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.PeakWorkingSetSize;
}

size_t WorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc = {sizeof(pmc)};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.WorkingSetSize;
}

// The reply of a kind at the limit, read by its reader; prints the size and
// the peak growth of the working set over what the process held with the
// text built.
int MemoryChild(const char* kind)
{
    CXmlHelperMgr::Initialize();
    std::string text;
    text.reserve((size_t)input_limits::kReplyBytes + 1);
    if (strcmp(kind, "search") == 0 || strcmp(kind, "bare") == 0) {
        // Dividing by 130 with 127 characters a match normally leaves room for the frame; the loop
        // below takes off 1,000 matches at a time if the text still exceeds the limit.
        int matches = input_limits::kReplyBytes / 130;
        text = SearchReply(matches);
        while (text.size() > (size_t)input_limits::kReplyBytes)
            text = SearchReply(matches -= 1000);
    } else {
        // One large value: trend data of about 8 MB, near the system parser's
        // own limit of one text (ten million characters).
        text = ProfitReply(450000);
    }
    // The reply as the request layer hands it over.
    CString reply(text.c_str());
    // Taken once the text and its CString copy exist, whatever the kind, so both belong to the
    // base and the growth shows what the reader adds on top.
    const size_t before = WorkingSet();
    int ok = 0;
    if (strcmp(kind, "bare") == 0) {
        BareLoadAndWalk(text);
        ok = 1;
    } else if (strcmp(kind, "search") == 0) {
        CPatternSrchRsltData data;
        ok = data.ParseXml(text.c_str());
    } else {
        CPatProfitData model;
        model.SetReply(reply);
        ok = model.IsValid();
    }
    const size_t peak = PeakWorkingSet();
    // MemoryFigure scans exactly these three numbers in this order: text size, growth, and whether
    // the reader accepted the reply. The comparison keeps the unsigned difference from wrapping.
    std::printf("%u %u %d\n", (unsigned)text.size(), (unsigned)(peak > before ? peak - before : 0), ok);
    return 0;
}

// Starts this program again with --memory and reads its single line of figures through a pipe.
void MemoryFigure(const char* self, const char* kind, const char* what)
{
    char command[MAX_PATH + 64];
    // The path is quoted because it may contain spaces.
    snprintf(command, sizeof(command), "\"%s\" --memory %s", self, kind);
    // Makes the pipe's handles inheritable, so that the child can write to its end; the read end
    // is then taken out of inheritance, as only the parent uses it.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ::CreatePipe(&readEnd, &writeEnd, &sa, 0);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {sizeof(si)};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    // Handles must be inherited here, or the child's standard output would name a handle it does
    // not have.
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        bench::Note(std::string(what) + ": the measuring process did not start");
        return;
    }
    ::CloseHandle(writeEnd);
    std::string out;
    char buf[256];
    DWORD got = 0;
    // Reading ends when the last write handle is closed, that is when the child exits. For that
    // the parent has to close its own copy first, otherwise ReadFile would wait for ever. Waiting
    // for the process comes after reading, so a child blocked on a full pipe cannot hold both up.
    while (::ReadFile(readEnd, buf, sizeof(buf), &got, nullptr) && got)
        out.append(buf, got);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(readEnd);
    unsigned size = 0, growth = 0;
    int ok = 0;
    // A size of zero is refused as well, since it is the divisor of the last figure.
    if (sscanf(out.c_str(), "%u %u %d", &size, &growth, &ok) != 3 || !size) {
        bench::Note(std::string(what) + ": no figure");
        return;
    }
    char line[200];
    // A text of 10,485,760 bytes with a growth of 31,457,280 prints as 10.0 MB, 30.0 MB and 3.00
    // times its size.
    snprintf(line, sizeof(line), "%s of %.1f MB (%s): peak memory %.1f MB, %.2f times its size", what,
             size / 1048576.0, ok ? "read" : "refused", growth / 1048576.0, double(growth) / size);
    bench::Note(line);
}

} // namespace

int main(int argc, char** argv)
{
    // The measuring child branches off before anything else is set up, so that its working set
    // holds little beyond its own reader.
    if (argc >= 3 && strcmp(argv[1], "--memory") == 0)
        return MemoryChild(argv[2]);
    bench::ParseArgs(argc, argv);
    if (argc >= 2 && strcmp(argv[1], "--memory-only") == 0) {
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        // The kind serves as the label too.
        for (const char* kind : {"bare", "search", "profit"})
            MemoryFigure(self, kind, kind);
        return 0;
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CXmlHelperMgr::Initialize();
    const bool quick = bench::IsShort();
    HMODULE resources = testing_support::UseResourceLibrary("tqVarnRC.dll");

    // Shared by the figures below: each setup overwrites the text, and the module and floor
    // lambdas read it by reference.
    std::string text;
    std::vector<std::string> pieces;

    Run({"XML tree of a PatSearch reply", "matches", quick ? 500 : 5000,
         [&](int) { CXmlTreeNode root; CXmlHelperMgr::LoadString(text.c_str(), root); },
         [&](int) { BareLoadAndWalk(text); }, [&](int n) { text = SearchReply(n); }});

    // With the result model, which keeps the matches by symbol.
    Run({"PatSearch reply read", "matches", quick ? 500 : 5000,
         [&](int) { CPatternSrchRsltData data; data.ParseXml(text.c_str()); },
         [&](int) { BareLoadAndWalk(text); }, [&](int n) { text = SearchReply(n); }});

    // The member document does not go through text: setup places it in the fake host's bridge, and
    // the floor reads the same copy from there.
    fakehost::Bridge& bridge = fakehost::TheBridge();
    Run({"sub-market members read", "members", quick ? 2000 : 20000,
         [&](int) {
             // A new market for each run, so that no run finds maps built by the one before. Its
             // five sub-markets bear the names Sub0 to Sub4 that MemberDocument writes.
             CPatConfigMarket market;
             market.m_strID = "SH";
             for (int s = 0; s < 5; ++s) {
                 CPatConfigSubMarket* sub = new CPatConfigSubMarket;
                 sub->m_strName.Format("Sub%d", s);
                 market.AddSubMarket(sub);
             }
             market.BuildSubMarketMaps();
         },
         [&](int) { BareLoadAndWalk(bridge.memberDocument); },
         [&](int n) {
             bridge.withMemberDocument = true;
             bridge.memberDocument = MemberDocument(n);
         }});

    // The trend data is one text, which the system parser takes up to ten
    // million characters: 400,000 bars at most.
    Run({"PatProfit reply read", "trend bars", quick ? 4000 : 40000,
         [&](int) { CPatProfitData model; model.SetReply(text.c_str()); },
         [&](int) {
             BareLoadAndWalk(text);
             const char* data = strstr(text.c_str(), "<Data>");
             // Skips the six characters of "<Data>" and cuts up to the closing tag. Taking the
             // first data element is enough, because ProfitReply writes a single group here.
             BareSplit(std::string(data + 6, (const char*)strstr(data, "</Data>")), ';', pieces);
         },
         [&](int n) { text = ProfitReply(n); }});

    Run({"K-line text form read", "bars", quick ? 10000 : 100000,
         [&](int) { ReadTextForm<CKDesignObj>(PATTERN_KIND_K, text); }, [&](int) { BareNumbers(text); },
         [&](int n) { text = KTextForm(n); }});

    // Here the number before the colon counts single values, while the K-line form counts bars of
    // four.
    Run({"line text form read", "values", quick ? 40000 : 400000,
         [&](int) { ReadTextForm<CLineDesignObj>(PATTERN_KIND_LINE, text); }, [&](int) { BareNumbers(text); },
         [&](int n) { text = std::to_string(n) + ":" + List(n); }});

    Run({"SplitString", "items", quick ? 10000 : 100000,
         [&](int) { CStringArray out; CPatUtil::SplitString(text.c_str(), ",", out); },
         [&](int) { BareSplit(text, ',', pieces); }, [&](int n) { text = List(n); }});

    // The drag payload of n paths in a user library.
    input_test::UserLibrary library;
    CPatDataMgr& mgr = library.mgr;
    const UINT format = CPatDragPayload::GetFormat();
    // Belongs to this function: each setup frees the block of the size before, and the last one is
    // freed after Run. It has to stay valid through all runs of one size.
    HGLOBAL block = nullptr;
    const DWORD token = 0x4242;
    Run({"drag payload read", "paths", quick ? 1000 : 10000,
         [&](int) {
             FORMATETC fmt = {(CLIPFORMAT)format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
             STGMEDIUM medium = {TYMED_HGLOBAL};
             medium.hGlobal = block;
             IDataObject* data = nullptr;
             STGMEDIUM copy = medium;
             CreateDataObject(&fmt, &copy, 1, &data);
             std::vector<CString> out;
             // Carries the token the block was built with, and stays in scope while the names are
             // read.
             CPatDragScope drag(token);
             CPatUtil::GetDropPatternNames(out, data, &mgr);
             if (data)
                 data->Release();
         },
         [&](int) {
             // The paths start behind the header, and the floor reads them as one terminated
             // string cut at each semicolon. The block stays locked until the split has copied
             // them.
             const char* p = (const char*)::GlobalLock(block) + CPatDragPayload::HEADER_SIZE;
             BareSplit(p, ';', pieces);
             ::GlobalUnlock(block);
         },
         [&](int n) {
             if (block)
                 ::GlobalFree(block);
             std::vector<CString> paths;
             CString kind = mgr.GetKindFolderPath();
             for (int i = 0; i < n; ++i) {
                 CString path;
                 // Spreads the paths over 20 groups: path 25 is "Group5\Pattern 25.pat" under the
                 // kind's folder.
                 path.Format("%s\\Group%d\\Pattern %d.pat", (LPCSTR)kind, i % 20, i);
                 paths.push_back(path);
             }
             block = CPatDragPayload::Build(token, paths);
         }});
    if (block)
        ::GlobalFree(block);

    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The three peaks come from separate child processes, so nothing that the timings above left
    // in memory counts in them.
    MemoryFigure(self, "bare", "bare platform: PatSearch reply at the limit loaded and walked");
    MemoryFigure(self, "search", "PatSearch reply at the limit");
    MemoryFigure(self, "profit", "PatProfit reply with one large value");

    // Released in the reverse of the order they were set up: resources, XML helper, then COM.
    testing_support::FreeResourceLibrary(resources);
    CXmlHelperMgr::Uninitialize();
    ::CoUninitialize();
    return 0;
}
