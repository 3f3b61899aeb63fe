/*
 * Plays the host for the result tests: it answers symbol-field requests from a table in memory and
 * builds the replies, search keys, panes and window pictures the tests work with. A TestMarket
 * puts a callback on the shared bridge when it is constructed; a request goes through Find to one
 * symbol and then to the text or map its kind selects. The bridge has one slot for that callback,
 * so the lifetimes of two markets must not overlap. PaneRecorder writes into a log the caller
 * owns, which must outlive the panes.
 */
#include "ResultTestHost.h"

#include <string.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "PatternMessages.h"
#include "TAShowMatch.h"

namespace resulttest {

const char* const kUnknownSymbol = "999999.XX";

void SetTestColors(fakehost::FakeColorSet& set)
{
    set.colors = {{20, colors::kBackground}, {21, colors::kText},          {27, colors::kNeutral},
                  {28, colors::kUp},         {29, colors::kDown},          {30, colors::kLimitUp},
                  {32, colors::kLimitDown},  {42, colors::kTabSelected},   {43, colors::kTabOther},
                  {70, colors::kFrame},      {439, colors::kItemText}};
}

namespace {

std::string Upper(const char* s)
{
    std::string u = s ? s : "";
    for (char& c : u)
        c = (char)std::toupper((unsigned char)c);
    return u;
}

template <class T>
bool Lookup(const std::map<int, T>& m, int field, T& out)
{
    auto it = m.find(field);
    if (it == m.end())
        return false;
    out = it->second;
    return true;
}

void Copy(HostFieldValue* out, const std::string& text)
{
    lstrcpynA(out->text, text.c_str(), sizeof(out->text));
}

} // namespace

namespace {
// Ids start at 1 and are not handed out again, so a market constructed at the address of a
// destroyed one cannot match an answer cached for the old one.
std::atomic<long> g_lastMarketId{0};
} // namespace

TestMarket::TestMarket() : m_id(++g_lastMarketId)
{
    // The lambda holds this market's address, which is why the destructor takes it off the bridge.
    // An unknown symbol answers 0 and leaves out as it was; a known symbol without the requested
    // field answers 0 with out already reset.
    fakehost::TheBridge().symbolField = [this](const char* symbol, int kind, int field, int a, int, HostFieldValue* out) {
        HostSymbolData* s = Find(symbol);
        if (!s || !out)
            return 0;
        *out = HostFieldValue();
        switch (kind) {
        case HOST_FIELD_ATTRTEXT:
            // For 600000.SH, a = -1 gives 600000.SH, 7 gives 600000 and 8 gives SH600000; field 2
            // gives the name whatever a is.
            if (field == 1 && a == -1)
                Copy(out, s->code);
            else if (field == 1 && a == 7)
                Copy(out, s->shown);
            else if (field == 1 && a == 8)
                Copy(out, s->service);
            else if (field == 2)
                Copy(out, s->name);
            else
                return 0;
            return 1;
        case HOST_FIELD_PRICE: return Lookup(s->prices, field, out->number) ? 1 : 0;
        case HOST_FIELD_QUOTE: return Lookup(s->quotes, field, out->number) ? 1 : 0;
        case HOST_FIELD_ATTR: return Lookup(s->attrs, field, out->number) ? 1 : 0;
        case HOST_FIELD_VOLUME: return Lookup(s->volumes, field, out->real) ? 1 : 0;
        case HOST_FIELD_DECIMALS: out->number = s->decimals; return 1;
        case HOST_FIELD_VERSION: out->number = s->version; return 1;
        default: return 0;
        }
    };
}

TestMarket::~TestMarket()
{
    fakehost::TheBridge().symbolField = nullptr;
}

// Integer division cuts the limits to whole hundredths: reference 1234 gives 1357 and 1110. Adding
// a code again, in any case, refills the same entry but keeps its decimals and version. The
// returned reference stays valid as more symbols are added, since unordered_map does not move its
// elements.
HostSymbolData& TestMarket::Add(const std::string& code, const std::string& name, long last, long reference)
{
    HostSymbolData& s = m_symbols[Upper(code.c_str())];
    s.code = code;
    const size_t dot = code.find('.');
    s.shown = code.substr(0, dot);
    s.service = dot == std::string::npos ? code : code.substr(dot + 1) + code.substr(0, dot);
    s.name = name;
    s.prices = {{48, last}, {6, reference}, {10, reference * 11 / 10}, {11, reference * 9 / 10}, {82, last}};
    s.attrs = {{110, 2}, {111, 0}, {112, 101}};
    s.volumes = {{52, 500.0}, {13, 1000.0}};
    s.quotes = {{128, 1}};
    return s;
}

// Tries this thread's last answer, then the hash table, then a scan of the service codes. Only
// hash hits are remembered; a miss is looked up afresh, so a symbol added later is found. The
// cached pointer holds because entries are not erased while the market lives.
HostSymbolData* TestMarket::Find(const char* code)
{
    // The symbol found last on this thread, when this market found it.
    struct Last {
        // No market has id 0, so a fresh cache matches nothing.
        long market = 0;
        std::string key;
        HostSymbolData* data = nullptr;
    };
    static thread_local Last last;
    const std::string key = Upper(code);
    if (last.market == m_id && last.key == key)
        return last.data;
    auto it = m_symbols.find(key);
    if (it != m_symbols.end()) {
        last.market = m_id;
        last.key = key;
        last.data = &it->second;
        return &it->second;
    }
    // The chart panes ask by the pattern service's code, as the host allows.
    for (auto& entry : m_symbols)
        if (Upper(entry.second.service.c_str()) == key)
            return &entry.second;
    return nullptr;
}

// The version moves even when the new value equals the old one; an unknown code changes nothing.
void TestMarket::SetPrice(const std::string& code, int field, long value)
{
    if (HostSymbolData* s = Find(code.c_str())) {
        s->prices[field] = value;
        ++s->version;
    }
}

// One symbol stands above its reference, one below and two level with it, none at a limit.
void AddStandardSymbols(TestMarket& market)
{
    market.Add("600000.SH", "PF Bank", 1234, 1200);
    market.Add("000001.SZ", "PA Bank", 1100, 1150);
    market.Add("600519.SH", "KW Moutai", 150000, 150000);
    market.Add("00000.SH", "Zero", 500, 500);
}

std::string ReplyXml(int freq, const std::string& kind, const std::string& market,
                     const std::vector<ReplyMatch>& matches, const std::string& dateTime)
{
    std::string xml = "<Result DateTime=\"" + dateTime + "\"><Type>" + kind + "</Type><Market>" + market +
                      "</Market><Freq>" + std::to_string(freq) + "</Freq><Matches>";
    for (const ReplyMatch& m : matches) {
        char ranking[32];
        snprintf(ranking, sizeof ranking, "%.6f", m.ranking);
        xml += "<Match><SymbolID>" + m.symbol + "</SymbolID><StartDate>" + m.start + "</StartDate><EndDate>" +
               m.end + "</EndDate><Ranking>" + ranking + "</Ranking></Match>";
    }
    return xml + "</Matches></Result>";
}

_tagPatternSearchKey Key(int freqType, int freqCode, LPCSTR kind, LPCSTR market, LPCSTR pattern, int append,
                         int option)
{
    _tagPatternSearchKey key;
    key.nFreqType = freqType;
    key.nFreqCode = freqCode;
    key.strPatternKind = kind;
    key.strMarket = market;
    key.strPatternName = pattern;
    key.nAppend = append;
    key.nOption = option;
    return key;
}

// ---------------------------------------------------------------------------

PaneRecorder::PaneRecorder(HWND parent, int index, std::vector<ShownMatch>* log) : m_nIndex(index), m_pLog(log)
{
    CreateEx(0, AfxRegisterWndClass(0), "pane", WS_CHILD, 0, 0, 10, 10, parent, nullptr);
}

PaneRecorder::~PaneRecorder()
{
    if (m_hWnd)
        DestroyWindow();
}

// Strings are copied at once, since the sender's pointers need not outlive the message. With a
// null lParam the entry keeps zero freq and option and empty dates, and withMatch tells it from a
// match whose values happen to be zero.
LRESULT PaneRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PTN_SHOW_MATCH) {
        ShownMatch m;
        m.pane = m_nIndex;
        m.symbol = wParam ? (const char*)wParam : "(null)";
        const _tagTAShowMatch* p = (const _tagTAShowMatch*)lParam;
        m.withMatch = p != nullptr;
        if (p) {
            m.freq = p->m_nFreqType;
            m.option = p->m_nOption;
            m.start = (LPCSTR)p->m_strStart;
            m.end = (LPCSTR)p->m_strEnd;
            m.pattern = (LPCSTR)p->m_strPattern;
        }
        m_pLog->push_back(m);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------

WindowPicture::WindowPicture(CWnd* pWnd)
{
    CRect client;
    pWnd->GetClientRect(&client);
    m_nWidth = client.Width();
    m_nHeight = client.Height();
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // picture without colour. The minimum of 1 covers an empty client area.
    m_bitmap = ::CreateCompatibleBitmap(screen, std::max(m_nWidth, 1), std::max(m_nHeight, 1));
    ::ReleaseDC(nullptr, screen);
    m_old = ::SelectObject(m_dc, m_bitmap);
    pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)m_dc, PRF_CLIENT);
}

WindowPicture::~WindowPicture()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

// Right and bottom are exclusive. Points outside the bitmap read as CLR_INVALID, so they match no
// real colour.
int WindowPicture::Count(const RECT& r, COLORREF color) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += ::GetPixel(m_dc, x, y) == color ? 1 : 0;
    return n;
}

void WindowPicture::Save(LPCSTR path) const
{
    BITMAPINFOHEADER bi = {sizeof(bi), m_nWidth, m_nHeight, 1, 24, BI_RGB};
    const int stride = (m_nWidth * 3 + 3) & ~3;
    std::vector<BYTE> bits((size_t)stride * m_nHeight);
    ::GetDIBits(m_dc, m_bitmap, 0, m_nHeight, bits.data(), (BITMAPINFO*)&bi, DIB_RGB_COLORS);
    BITMAPFILEHEADER bf = {0x4D42, (DWORD)(sizeof(bf) + sizeof(bi) + bits.size()), 0, 0, sizeof(bf) + sizeof(bi)};
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    fwrite(&bf, sizeof bf, 1, f);
    fwrite(&bi, sizeof bi, 1, f);
    fwrite(bits.data(), 1, bits.size(), f);
    fclose(f);
}

} // namespace resulttest
