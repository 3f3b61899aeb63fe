// A "PatSearch" reply taken by the result table: parsed, pooled, filled,
// sorted by ranking, columns fitted and painted, at 500, 5,000 and 50,000
// matches, against MSXML loading and walking the same reply; and a quote
// refresh of a 5,000-row table.
#include <afxwin.h>

#include <msxml2.h>
#include <objbase.h>

#include "BenchSupport.h"
#include "FakeHost.h"
#include "PatternMessages.h"
#include "PatternReportRecord.h"
#include "PatternSrchRsltTable.h"
#include "ResultTestHost.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const CLSID kDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};

std::string Code(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "%06d.SH", 600000 + i);
    return code;
}

std::vector<resulttest::ReplyMatch> Matches(int count)
{
    std::vector<resulttest::ReplyMatch> matches;
    matches.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Rankings in a shuffled order, so that the sort has work to do.
        const double ranking = 0.5 + 0.5 * double((i * 7919) % count) / count;
        matches.push_back({Code(i), "20240301", "20240315", ranking});
    }
    return matches;
}

// The text of an element from its own text children.
std::wstring OwnText(IXMLDOMNode* node)
{
    std::wstring text;
    IXMLDOMNode* child = nullptr;
    node->get_firstChild(&child);
    while (child) {
        DOMNodeType type;
        child->get_nodeType(&type);
        if (type == NODE_TEXT) {
            BSTR value = nullptr;
            child->get_text(&value);
            if (value)
                text += value;
            ::SysFreeString(value);
        }
        IXMLDOMNode* next = nullptr;
        child->get_nextSibling(&next);
        child->Release();
        child = next;
    }
    return text;
}

// The floor: MSXML loads the reply, handed over as the table gets it, and
// every match's four fields are read, walking children in order.
void MsxmlLoadAndWalk(const std::string& xml, int expected)
{
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(::CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, (void**)&doc)))
        return;
    const int units = ::MultiByteToWideChar(CP_ACP, 0, xml.data(), (int)xml.size(), nullptr, 0);
    BSTR text = ::SysAllocStringLen(nullptr, (UINT)units);
    ::MultiByteToWideChar(CP_ACP, 0, xml.data(), (int)xml.size(), text, units);
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    int found = 0;
    IXMLDOMElement* root = nullptr;
    doc->get_documentElement(&root);
    IXMLDOMNode* part = nullptr;
    if (root)
        root->get_firstChild(&part);
    while (part) {
        BSTR name = nullptr;
        part->get_nodeName(&name);
        if (name && wcscmp(name, L"Matches") == 0) {
            IXMLDOMNode* match = nullptr;
            part->get_firstChild(&match);
            while (match) {
                IXMLDOMNode* field = nullptr;
                match->get_firstChild(&field);
                while (field) {
                    OwnText(field);
                    IXMLDOMNode* next = nullptr;
                    field->get_nextSibling(&next);
                    field->Release();
                    field = next;
                }
                ++found;
                IXMLDOMNode* next = nullptr;
                match->get_nextSibling(&next);
                match->Release();
                match = next;
            }
        } else {
            OwnText(part);
        }
        ::SysFreeString(name);
        IXMLDOMNode* next = nullptr;
        part->get_nextSibling(&next);
        part->Release();
        part = next;
    }
    if (root)
        root->Release();
    doc->Release();
    if (found != expected)
        bench::Note("MSXML walk found a different number of matches");
}

// A result table over the test host, in a shown window, as the result
// dialog holds it.
class TableBench {
public:
    explicit TableBench(int symbols)
    {
        resulttest::AddStandardSymbols(m_market);
        for (int i = 0; i < symbols; ++i)
            m_market.Add(Code(i), "Symbol " + std::to_string(i), 1000 + i % 500, 1000);
        resulttest::SetTestColors(m_host.colorSet);
        m_host.withColorSet = true;
        m_host.marketData.withFormatter = true;
        m_main.reset(new shelltest::MainWindow(m_host));
        m_parent.reset(new shelltest::Recorder());
        m_parent->ModifyStyle(WS_CHILD, WS_POPUP);
        m_table.SetOwner(m_main->Get());
        m_table.SetHostApp(&m_host);
        m_table.SetVXSvcMgr(&m_main->Get()->m_vxSvcMgr);
        m_table.Create(m_parent.get(), 2101);
        m_parent->MoveWindow(0, 0, 1200, 700);
        m_parent->ShowWindow(SW_SHOW);
        m_table.MoveWindow(0, 0, 1180, 680);
        m_key = resulttest::Key(8, 11, "K", "CNA", "Head and shoulders");
    }
    ~TableBench()
    {
        if (m_table.GetSafeHwnd())
            m_table.DestroyWindow();
        m_parent.reset();
        m_main.reset();
    }
    // The reply taken and the table painted.
    void Take(const std::string& reply)
    {
        m_table.SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&m_key, 0);
        m_table.SendMessage(WM_PTN_CMD_RESULT, (WPARAM)reply.c_str(), 0);
        Paint();
    }
    void Clear()
    {
        m_table.SendMessage(WM_PTN_MAIN_CLOSING, 0, 0);
        testing_support::PumpMessages(5);
        fakehost::TheBridge().messages.clear();
        fakehost::TheBridge().messageFlags.clear();
    }
    // One symbol's quote moves and its row is refreshed and painted.
    void Quote(const std::string& code, long price)
    {
        m_market.SetPrice(code, 48, price);
        m_table.SendMessage(WM_PTN_QUOTE_UPDATE, PTN_QU_QUOTE, (LPARAM)code.c_str());
        Paint();
    }
    // The code of a row shown (the rows are sorted by ranking).
    std::string ShownCode(int row)
    {
        CXTPReportRow* pRow = m_table.GetReport().GetRows()->GetAt(row);
        auto* pRecord = pRow ? DYNAMIC_DOWNCAST(CPatternReportRecord, pRow->GetRecord()) : nullptr;
        return pRecord ? (LPCSTR)pRecord->GetCode() : "";
    }
    int Rows() const { return m_table.GetRecordCount(); }
    // Whether the first row reads its quote as in the terminal: it needs the
    // main window (its colour set) beside the host's formatter.
    bool ShowsQuotes()
    {
        CXTPReportRow* pRow = m_table.GetReport().GetRows()->GetAt(0);
        auto* pRecord = pRow ? DYNAMIC_DOWNCAST(CPatternReportRecord, pRow->GetRecord()) : nullptr;
        CXTPReportRecordItem* pPrice = pRecord ? pRecord->GetItem(RESULT_ITEM_PRICE) : nullptr;
        return pPrice && pPrice->GetCaption(nullptr) != "--";
    }

private:
    // What the table made invalid is painted now, as the message loop would.
    void Paint() { m_table.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

    fakehost::FakeHost m_host;
    resulttest::TestMarket m_market;
    std::unique_ptr<shelltest::MainWindow> m_main;
    std::unique_ptr<shelltest::Recorder> m_parent;
    CPatternSrchRsltTable m_table;
    _tagPatternSearchKey m_key;
};

void Run()
{
    const int sizes[] = {500, 5000, 50000};
    double perMatch[3] = {};
    TableBench table(50000);
    for (int s = 0; s < 3; ++s) {
        const int n = sizes[s];
        const std::string reply = resulttest::ReplyXml(11, "K", "CNA", Matches(n));
        const int runs = n >= 50000 ? std::min(bench::Runs(), 3) : bench::Runs();
        const double floor = bench::MedianMs([&] { MsxmlLoadAndWalk(reply, n); }, runs);
        const double module = bench::MedianMs([&] { table.Take(reply); }, runs, [&] { table.Clear(); });
        if (!table.ShowsQuotes())
            bench::Note("the rows show no quotes: the main window is missing");
        if (table.Rows() != n)
            bench::Note("the table shows " + std::to_string(table.Rows()) + " rows, not " + std::to_string(n));
        bench::Report("\"PatSearch\" reply to a filled, sorted, painted result table", std::to_string(n) + " matches",
                      module, floor);
        perMatch[s] = module / n;
    }
    char line[160];
    std::snprintf(line, sizeof line, "growth of the cost per match from 5000 to 50000 matches: %.2f (target 1.3 or less)",
                  perMatch[1] > 0 ? perMatch[2] / perMatch[1] : 0.0);
    bench::Note(line);

    table.Clear();
    table.Take(resulttest::ReplyXml(11, "K", "CNA", Matches(5000)));
    long price = 1000;
    // A row on the screen, the worst case: it is drawn again.
    const std::string shown = table.ShownCode(3);
    const double quote = bench::MedianMs([&] { table.Quote(shown, ++price); }, bench::Runs() * 4);
    std::snprintf(line, sizeof line, "quote refresh of a 5000-row result table: %.2f ms on the UI thread (target 16 ms or less)",
                  quote);
    bench::Note(line);
    table.Clear();
}

} // namespace

int main(int argc, char** argv)
{
    bench::ParseArgs(argc, argv);
    ::CoInitialize(nullptr);
    // The main window is made from the resource library's template, as in
    // the terminal; without it the rows would read no quotes and draw little.
    HMODULE resources = testing_support::UseResourceLibrary("tqVarnRC.dll");
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    Run();
    testing_support::FreeResourceLibrary(resources);
    ::CoUninitialize();
    return 0;
}
