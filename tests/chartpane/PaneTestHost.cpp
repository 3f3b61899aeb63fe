/*
 * Stands in for the host program with data held in memory, so that the panes can run without a
 * real server. Symbols, bars and connection state sit in one static market, which the exported
 * Host functions read and the tests change directly. The App object hands out service interfaces
 * by ID and keeps lists of event sinks, and its command service records each task so that a test
 * can inspect the request and supply the reply. A load or query takes its symbol through
 * FindSymbol, so changes to the market show at the next call.
 */
#include "PaneTestHost.h"

#include <algorithm>
#include <string.h>

namespace panehost {

namespace {

// Removes each entry equal to the pointer and does nothing when there is none, so calling Unadvise
// twice does no harm.
template <class T>
void Erase(std::vector<T*>& v, T* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

std::string Upper(const char* s)
{
    std::string u = s ? s : "";
    for (char& c : u)
        c = (char)toupper((unsigned char)c);
    return u;
}

// The day after a yyyymmdd date (30-day months are enough for the tests' dates).
long NextDay(long date)
{
    // Each month has 28 days here, in every month of the year: 20240128 is followed by 20240201,
    // and 20241228 by 20250101. Expected bar positions in the tests rely on this count.
    long y = date / 10000, m = date / 100 % 100, d = date % 100;
    if (++d > 28) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return y * 10000 + m * 100 + d;
}

} // namespace

Market& TheMarket()
{
    static Market market;
    return market;
}

Symbol* FindSymbol(const char* code)
{
    // Both the host form and the service form of a code match, without regard to case, so
    // 600100.sh and SH600100 find the same symbol.
    const std::string key = Upper(code);
    for (Symbol& s : TheMarket().symbols)
        if (Upper(s.host.c_str()) == key || Upper(s.service.c_str()) == key)
            return &s;
    return nullptr;
}

Symbol& AddSymbol(const std::string& host, const std::string& name)
{
    Symbol s;
    s.host = host;
    const size_t dot = host.find('.');
    s.shown = host.substr(0, dot);
    // Moves the part after the dot to the front: 600100.SH gives SH600100, and the shown form is
    // 600100. A code without a dot is used unchanged for all three forms.
    s.service = dot == std::string::npos ? host : host.substr(dot + 1) + host.substr(0, dot);
    s.name = name;
    TheMarket().symbols.push_back(s);
    return TheMarket().symbols.back();
}

std::vector<HostBar> DayBars(long firstDate, int count, long firstClose, long step)
{
    std::vector<HostBar> bars;
    long date = firstDate;
    long close = firstClose;
    for (int i = 0; i < count; ++i) {
        // The first price lies half a step below the close, and the next two lie a whole step
        // above and below it. With a close of 500 and a step of 5 they are 498, 505 and 495, since
        // 5 / 2 is cut to 2. A positive step of 2 or more thus gives rising bars.
        HostBar b = {date, 0, close - step / 2, close + step, close - step, close, 1000.0 + i};
        bars.push_back(b);
        date = NextDay(date);
        close += step;
    }
    return bars;
}

COLORREF ColorOf(int index)
{
    switch (index) {
    case 0: return colors::kMixBase;
    case 20: return colors::kBackground;
    case 21: return colors::kText;
    case 27: return colors::kChange;
    case 28: return colors::kUp;
    case 29: return colors::kDown;
    case 31: return colors::kLimitUpBack;
    case 33: return colors::kLimitDownBack;
    case 35: return colors::kHilite;
    case 41: return colors::kPlot;
    case 70: return colors::kFrame;
    case 73: return colors::kGrid;
    case 74: return colors::kTimeLabel;
    case 265: return colors::kCandleRise;
    case 283: return colors::kCandle;
    case 285: return colors::kCandleOther;
    case 347: return colors::kLimitUpText;
    case 348: return colors::kLimitDownText;
    case 470: return colors::kWarning;
    case 549: return colors::kDelayed;
    case 550: return colors::kEndOfDay;
    case 551: return colors::kNoQuote;
    // Indexes without a colour of their own share this one, so they do not add to the pixel counts
    // of the named colours.
    default: return colors::kOther;
    }
}

void Format::FormatPrice(CString& out, long price, int, long, int precision)
{
    // The smallest 32-bit value marks a missing price and is caught before scaling. Otherwise the
    // price is an integer in units of the last decimal: 1234 with precision 2 becomes 12.34.
    if (price == (long)0x80000000) {
        out = "--";
        return;
    }
    double scale = 1;
    for (int i = 0; i < precision; ++i)
        scale *= 10;
    out.Format("%.*f", precision, price / scale);
}

void Format::FormatDate(CString& out, long date, int style)
{
    const int y = (int)(date / 10000), m = (int)(date / 100 % 100), d = (int)(date % 100);
    // Style 2 turns the month into a quarter by (m + 2) / 3, so March gives 1 and April gives 2.
    // An unknown style prints its number after a question mark, which makes it easy to spot in a
    // failed comparison.
    if (style == 1)
        out.Format("%04d/%02d/%02d", y, m, d);
    else if (style == 2)
        out.Format("%04d/Q%d", y, (m + 2) / 3);
    else if (style == 3)
        out.Format("%04d", y);
    else if (style == 4)
        out.Format("%02d/%02d", m, d);
    else
        out.Format("?%d", style);
}

void Format::FormatTime(CString& out, long time, int style)
{
    if (style == 6)
        out.Format("%02ld:%02ld:%02ld", time / 10000, time / 100 % 100, time % 100);
    else
        out.Format("%02ld:%02ld", time / 10000, time / 100 % 100);
}

void Format::GetPricePrecision(const void* attr, long, int* precision)
{
    struct Block {
        long priceField, market, subType;
    };
    // The precision is read from the first field of the attribute block, so Block must keep the
    // layout the callers pass. If either pointer is null, the output stays untouched.
    if (precision && attr)
        *precision = (int)((const Block*)attr)->priceField;
}

void MarketData::Unadvise(VXService::IVXServiceEvent* sink)
{
    Erase(sinks, sink);
}

void Task::SetParam(const char* chars, int length)
{
    // The length decides how much is taken, not a terminator. A null pointer or a length of 0 or
    // less gives an empty parameter.
    param.assign(chars ? chars : "", chars && length > 0 ? (size_t)length : 0);
}

int Task::GetResult(int, char** buffer, int* length, int)
{
    // The buffer is allocated with new[] and passes to the caller, as nothing here keeps the
    // pointer. It includes the terminating zero, but the reported length does not.
    char* b = new char[reply.size() + 1];
    memcpy(b, reply.c_str(), reply.size() + 1);
    *buffer = b;
    *length = (int)reply.size();
    return 1;
}

std::string Task::Param(const std::string& element) const
{
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    const size_t a = param.find(open);
    const size_t b = a == std::string::npos ? a : param.find(close, a);
    // For Freq in <Freq>11</Freq>, a is 0 and b is 8, so 8 - 0 - 6 = 2 characters are returned. A
    // missing opening or closing tag gives an empty string.
    return b == std::string::npos ? "" : param.substr(a + open.size(), b - a - open.size());
}

void CmdService::Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink)
{
    Erase(sinks, sink);
}

VXCmdSvr::ICmdTask* CmdService::CreateTask()
{
    // The service owns the task and hands out a plain pointer. Because each task is allocated
    // separately, that pointer stays valid when the vector grows.
    tasks.push_back(std::make_unique<Task>(this, nextId++));
    return tasks.back().get();
}

std::vector<Task*> CmdService::Tasks(const std::string& command) const
{
    std::vector<Task*> found;
    for (const auto& t : tasks)
        if (t->command == command)
            found.push_back(t.get());
    return found;
}

Task* CmdService::Last(const std::string& command) const
{
    std::vector<Task*> found = Tasks(command);
    return found.empty() ? nullptr : found.back();
}

void App::Unadvise(YPAPPV2::IYPAppEventV2* sink)
{
    Erase(appSinks, sink);
}

void* App::GetService(int id)
{
    // The caller gets an untyped pointer, so each case first converts to the exact interface
    // expected. Without the cast, an object with several bases could be returned at the wrong
    // address.
    switch (id) {
    case YPSERVICE_MARKETDATA: return static_cast<VXService::IVXService*>(&marketData);
    case YPSERVICE_CMDSERVICE: return static_cast<IVXCmdService*>(&cmdService);
    case YPSERVICE_FONTMGR: return withFontMgr ? static_cast<IYPFontMgr*>(&fontMgr) : nullptr;
    case YPSERVICE_SYMBOLACTIONS: return static_cast<IHostSymbolService*>(&symbols);
    case YPSERVICE_COLORSET: return static_cast<IYPColorSet*>(&colorSet);
    default: return nullptr;
    }
}

void App::FireAppState(int state, int noRefresh)
{
    // The connection state changes before the sinks are called, so one that asks HostGetConnState
    // from its handler already sees the new value. State 0 becomes 2, any other state 0.
    TheMarket().connState = state == 0 ? 2 : 0;
    // The loop runs over a copy, because a sink may unregister during its call and so change
    // appSinks.
    std::vector<YPAPPV2::IYPAppEventV2*> sinks = appSinks;
    for (auto* s : sinks)
        s->OnAppStateChanged(state, noRefresh);
}

} // namespace panehost

using namespace panehost;

HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    *state = TheMarket().connState;
    return 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostShowMessage(HWND, const char* text, UINT)
{
    // The text is recorded and IDOK returned at once, since a real message box would stop the test
    // run until someone closed it.
    TheMarket().messages.push_back(text ? text : "");
    return IDOK;
}

HOST_BRIDGE_EXPORT void __cdecl HostFilterWindows(const HWND*, int, int) {}

HOST_BRIDGE_EXPORT int __cdecl HostModalGuard(HWND, int op)
{
    return op == 0 ? 1 : 0;
}

HOST_BRIDGE_EXPORT int __cdecl HostFindExchangeQuoteType(const char* exchange, int* type)
{
    auto it = TheMarket().exchangeTypes.find(exchange ? atol(exchange) : 0);
    // Unlike the functions around it, this one reports success with 0 and failure with -1. A null
    // exchange is looked up as 0.
    if (it == TheMarket().exchangeTypes.end())
        return -1;
    *type = it->second;
    return 0;
}

HOST_BRIDGE_EXPORT int __cdecl HostGetColor(int index, int, COLORREF* out)
{
    *out = ColorOf(index);
    return 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* code, int kind, int field, int a, int, HostFieldValue* out)
{
    Symbol* s = FindSymbol(code);
    if (!s || !out)
        return 0;
    *out = HostFieldValue();
    // Looks up one numeric field. A key that is absent returns 0 and leaves the output in the
    // default state set just above.
    auto number = [&](std::map<int, long>& m, int key) {
        auto it = m.find(key);
        if (it == m.end())
            return 0;
        out->number = it->second;
        return 1;
    };
    switch (kind) {
    case HOST_FIELD_QUOTE: return number(s->quote, field);
    case HOST_FIELD_PRICE: return number(s->prices, field);
    case HOST_FIELD_ATTR:
        if (field == HOST_ATTR_MARKET)
            out->number = s->market;
        else if (field == HOST_ATTR_SUBTYPE)
            out->number = s->subType;
        else if (field == HOST_ATTR_EXCHANGE)
            out->number = s->exchange;
        else
            return 0;
        return 1;
    case HOST_FIELD_ATTRTEXT: {
        std::string text;
        if (field == 1 && a == -1)
            text = s->host;
        else if (field == 1 && a == 7)
            text = s->shown;
        else if (field == 1 && a == 8)
            text = s->service;
        else if (field == 2)
            text = s->name;
        else
            return 0;
        // Copies at most the size of the field including the terminator, so a longer text is cut
        // short.
        lstrcpynA(out->text, text.c_str(), sizeof(out->text));
        return 1;
    }
    case HOST_FIELD_DECIMALS: out->number = s->decimals; return 1;
    case HOST_FIELD_SPREAD: out->number = 1; return 1;
    case HOST_FIELD_LOTSIZE: out->number = s->lotSize; return 1;
    case HOST_FIELD_TFXM: out->number = 0; return 1;
    case HOST_FIELD_VERSION: out->number = s->version; return 1;
    case HOST_FIELD_UNITCODE: out->number = s->unitCode; return 1;
    case HOST_FIELD_KDATA: {
        // For bar questions a is the frequency. Without a liveBars entry the answer is a refusal
        // even if bars exist, which lets a test choose the frequencies that are live.
        auto it = s->liveBars.find(a);
        if (it == s->liveBars.end())
            return 0;
        const std::vector<HostBar>& bars = s->bars[a];
        switch (field) {
        case 1: out->number = bars.empty() ? 0 : bars.back().date; return 1;
        case 2: out->number = 0; return 1;
        case 3: out->number = it->second.first; return 1;
        case 4: out->number = it->second.second; return 1;
        default: return 0;
        }
    }
    default: return 0;
    }
}

HOST_BRIDGE_EXPORT int __cdecl HostLoadBars(const char* code, int freq, HostBar* bars, int capacity, double* value)
{
    Symbol* s = FindSymbol(code);
    if (!s)
        return 0;
    if (!bars)
        ++TheMarket().loadCalls; // one count per load
    const std::vector<HostBar>& all = s->bars[freq];
    // A first call without a buffer asks for the count, and a second one fetches the bars. The
    // copy stops at the capacity, but the return value is still the full count, so it can exceed
    // what was copied.
    if (bars && capacity > 0)
        memcpy(bars, all.data(), std::min((size_t)capacity, all.size()) * sizeof(HostBar));
    if (value)
        *value = s->loaderValue;
    return (int)all.size();
}
