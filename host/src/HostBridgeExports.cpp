// What the host support libraries in the module ask of the host process.
#include <HostBridge.h>

#include "HostRuntime.h"

#include <string.h>

// Answers 1 and fills *state, or answers 0 and leaves *state untouched when no runtime exists or
// the pointer is null.
HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    CHostRuntime* rt = CHostRuntime::Current();
    if (!rt || !state)
        return 0;
    *state = rt->App().ConnState();
    return 1;
}

// Both outputs are optional. Without a runtime or an item the text becomes null and the length 0,
// so a caller never reads a stale pair.
HOST_BRIDGE_EXPORT int __cdecl HostGetInfoData(int item, const char** text, int* length)
{
    CHostRuntime* rt = CHostRuntime::Current();
    int n = 0;
    const char* t = rt ? rt->InfoItem(item, &n) : nullptr;
    if (text)
        *text = t;
    if (length)
        *length = t ? n : 0;
    return t ? 1 : 0;
}

// Works without a runtime because the exchange table is static. Unlike the neighbouring calls,
// success is 0 and an unknown exchange is -1.
HOST_BRIDGE_EXPORT int __cdecl HostFindExchangeQuoteType(const char* exchange, int* type)
{
    const HostExchange* e = CHostDataSet::FindExchange(exchange);
    if (!e)
        return -1;
    if (type)
        *type = e->quoteType;
    return 0;
}

// Without a runtime the real message box appears, with a null text shown as empty.
HOST_BRIDGE_EXPORT int __cdecl HostShowMessage(HWND owner, const char* text, UINT flags)
{
    CHostRuntime* rt = CHostRuntime::Current();
    return rt ? rt->ShowMessage(owner, text, flags) : ::MessageBoxA(owner, text ? text : "", "", flags);
}

HOST_BRIDGE_EXPORT void __cdecl HostFilterWindows(const HWND* windows, int count, int add)
{
    if (CHostRuntime* rt = CHostRuntime::Current())
        rt->FilterWindows(windows, count, add != 0);
}

// With no runtime to ask, op 0 answers 1 and other operations answer 0.
HOST_BRIDGE_EXPORT int __cdecl HostModalGuard(HWND parent, int op)
{
    CHostRuntime* rt = CHostRuntime::Current();
    return rt ? rt->ModalGuard(parent, op) : (op == 0 ? 1 : 0);
}

HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* symbol, int kind, int field, int a, int b,
                                               HostFieldValue* out)
{
    CHostRuntime* rt = CHostRuntime::Current();
    return rt && symbol && out && rt->Data().Field(symbol, kind, field, a, b, out) ? 1 : 0;
}

// Returns the full bar count, not the number copied: with 300 bars and a capacity of 100, the
// first 100 are copied and 300 is returned. A null buffer therefore serves to ask for the size.
HOST_BRIDGE_EXPORT int __cdecl HostLoadBars(const char* symbol, int freq, HostBar* bars, int capacity, double* value)
{
    CHostRuntime* rt = CHostRuntime::Current();
    std::vector<HostBar> all;
    if (!rt || !symbol || !rt->Data().LoadBars(symbol, freq, all, value))
        return 0;
    if (bars && capacity > 0) {
        size_t n = std::min(all.size(), (size_t)capacity);
        memcpy(bars, all.data(), n * sizeof(HostBar));
    }
    return (int)all.size();
}

HOST_BRIDGE_EXPORT int __cdecl HostGetColor(int index, int setId, COLORREF* out)
{
    CHostRuntime* rt = CHostRuntime::Current();
    if (!rt || !out)
        return 0;
    *out = rt->ColorSet().GetColor(index, setId);
    return 1;
}
