/*
 * Plays the host for the tests: one State object holds what the host knows, the set-up helpers
 * write it, and the exported bridge functions answer from it or record the call in it. Field
 * values live in one map keyed by symbol, kind, field and two further numbers, and the helpers and
 * HostSymbolField build that key the same way, with the symbol in upper case. Helpers and exports
 * take one recursive lock, whereas Host() hands out the state without it. The state lives for the
 * whole program, so a test needs Reset to start from defaults.
 */
#include "FakeHostBridge.h"

#include <algorithm>
#include <string.h>

namespace fake_host {

namespace {

// The static initialiser runs once even when two threads arrive together. A critical section may
// be entered again by its owner, so a test that holds Lock() can still call an export on the same
// thread.
CRITICAL_SECTION* TheLock()
{
    static CRITICAL_SECTION cs;
    static bool ready = [] {
        ::InitializeCriticalSection(&cs);
        return true;
    }();
    (void)ready;
    return &cs;
}

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return (char)::toupper((unsigned char)c); });
    return s;
}

struct Held {
    Held() { Lock(); }
    ~Held() { Unlock(); }
};

// Indexing creates a missing entry, so calling a setter is what makes a field exist for
// HostSymbolField. The caller must hold the lock.
HostFieldValue& Slot(const std::string& symbol, int kind, int field, int a, int b)
{
    return Host().fields[std::make_tuple(Upper(symbol), kind, field, a, b)];
}

} // namespace

State& Host()
{
    static State state;
    return state;
}

void Lock()
{
    ::EnterCriticalSection(TheLock());
}

void Unlock()
{
    ::LeaveCriticalSection(TheLock());
}

void Reset()
{
    Held h;
    Host() = State();
}

void SetNumber(const std::string& symbol, int kind, int field, long value, int a, int b)
{
    Held h;
    Slot(symbol, kind, field, a, b).number = value;
}

void SetReal(const std::string& symbol, int kind, int field, double value, int a, int b)
{
    Held h;
    Slot(symbol, kind, field, a, b).real = value;
}

void SetText(const std::string& symbol, int kind, int field, const std::string& text, int a, int b)
{
    Held h;
    HostFieldValue& v = Slot(symbol, kind, field, a, b);
    strncpy(v.text, text.c_str(), sizeof v.text - 1);
}

void Forget(const std::string& symbol)
{
    Held h;
    auto& fields = Host().fields;
    for (auto it = fields.begin(); it != fields.end();)
        it = std::get<0>(it->first) == Upper(symbol) ? fields.erase(it) : std::next(it);
}

void AddSymbol(const std::string& symbol, const std::string& name)
{
    std::string code = symbol.substr(0, symbol.find('.'));
    SetText(symbol, HOST_FIELD_ATTRTEXT, 1, symbol);
    SetText(symbol, HOST_FIELD_ATTRTEXT, 1, code, 7);
    SetText(symbol, HOST_FIELD_ATTRTEXT, 1, "X" + code, 8);
    SetText(symbol, HOST_FIELD_ATTRTEXT, 2, name);
    SetNumber(symbol, HOST_FIELD_VERSION, 0, 1);
}

void BumpVersion(const std::string& symbol)
{
    Held h;
    Slot(symbol, HOST_FIELD_VERSION, 0, -1, -1).number++;
}

// The reference outlives the lock taken here; it stays valid until Reset replaces the map.
BarSet& Bars(const std::string& symbol, int freq)
{
    Held h;
    return Host().bars[{Upper(symbol), freq}];
}

} // namespace fake_host

using namespace fake_host;

HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    Held h;
    *state = Host().connState;
    return Host().connAnswer;
}

HOST_BRIDGE_EXPORT int __cdecl HostGetInfoData(int item, const char** text, int* length)
{
    Held h;
    auto it = Host().infoItems.find(item);
    if (it == Host().infoItems.end())
        return 0;
    *text = it->second.c_str();
    *length = (int)it->second.size();
    return 1;
}

// Answers 0 for a found exchange and 1 for an unknown one, the reverse of HostGetInfoData and
// HostSymbolField.
HOST_BRIDGE_EXPORT int __cdecl HostFindExchangeQuoteType(const char* exchange, int* type)
{
    Held h;
    auto it = Host().exchangeTypes.find(exchange);
    if (it == Host().exchangeTypes.end())
        return 1;
    *type = it->second;
    return 0;
}

HOST_BRIDGE_EXPORT int __cdecl HostShowMessage(HWND owner, const char* text, UINT flags)
{
    Held h;
    Host().messages.push_back({owner, text, flags});
    return Host().messageAnswer;
}

HOST_BRIDGE_EXPORT void __cdecl HostFilterWindows(const HWND* windows, int count, int add)
{
    Held h;
    Host().filterCalls.push_back({std::vector<HWND>(windows, windows + count), add});
}

HOST_BRIDGE_EXPORT int __cdecl HostModalGuard(HWND parent, int op)
{
    Held h;
    State& s = Host();
    s.modalCalls.push_back({parent, op});
    if (op == 1)
        ++s.modalCount;
    else if (op == 2)
        --s.modalCount;
    return op == 0 ? s.modalAllowed : 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* symbol, int kind, int field, int a, int b,
                                               HostFieldValue* out)
{
    Held h;
    State& s = Host();
    ++s.symbolFieldCalls;
    auto it = s.fields.find(std::make_tuple(Upper(symbol), kind, field, a, b));
    if (it == s.fields.end())
        return 0;
    *out = it->second;
    return 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostLoadBars(const char* symbol, int freq, HostBar* bars, int capacity, double* value)
{
    Held h;
    State& s = Host();
    s.loaderValuesIn.push_back(*value);
    auto it = s.bars.find({Upper(symbol), freq});
    if (it == s.bars.end())
        return 0;
    BarSet& set = it->second;
    // Growth comes before counting: with 3 bars and growPerCall 2, a counting call answers 5 and
    // the copying call after it starts from 7.
    for (int i = 0; i < set.growPerCall; ++i) {
        HostBar next = set.bars.empty() ? HostBar{20240101, 0, 100, 100, 100, 100, 1} : set.bars.back();
        next.date += 1;
        set.bars.push_back(next);
    }
    *value = set.valueOut;
    int count = (int)set.bars.size();
    if (bars) {
        // The copy stops at capacity, but the returned count does not: 7 bars, shrinkOnCopy 1 and
        // capacity 5 copy 5 bars and answer 6.
        count = std::max(0, count - set.shrinkOnCopy);
        std::copy(set.bars.begin(), set.bars.begin() + std::min(count, capacity), bars);
    }
    return count;
}
