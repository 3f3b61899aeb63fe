// How the host's support libraries reach the host process they run in.
//
// The libraries are linked into the module; what they need of the host that
// the service interfaces do not carry (connection state, information items,
// the symbol directory, the host's message boxes and modal-dialog guard, the
// message filter, quote records and bars) they take from functions that the
// host's main executable exports under the names below. The libraries look
// them up with GetProcAddress on the process's main module; a host that lacks
// one is treated as a host without that data (see each function).
#pragma once

#include <windows.h>

extern "C" {

// "HostGetConnState": nonzero when the state was read; 2 is connected.
// Absent: 0 (state unknown).
typedef int(__cdecl* PFN_HostGetConnState)(int* state);

// "HostGetInfoData": information item (38 is the sub-market member document).
// The text stays the host's. Absent: 0 with a null text and length 0.
typedef int(__cdecl* PFN_HostGetInfoData)(int item, const char** text, int* length);

// "HostFindExchangeQuoteType": 0 when the exchange is known, with its quote type.
// The exchange is the symbol's exchange code (attribute HOST_ATTR_EXCHANGE) as
// decimal text. Absent: -1.
typedef int(__cdecl* PFN_HostFindExchangeQuoteType)(const char* exchange, int* type);

// "HostShowMessage": a modal message box owned by the window; its answer.
// Absent: MessageBoxA.
typedef int(__cdecl* PFN_HostShowMessage)(HWND owner, const char* text, UINT flags);

// "HostFilterWindows": add (1) or remove (0) windows of the host's message filter;
// count is at least 1. Absent: nothing.
typedef void(__cdecl* PFN_HostFilterWindows)(const HWND* windows, int count, int add);

// "HostModalGuard": op 0 asks whether a modal dialog may open (nonzero: yes;
// parent is the window it would open on), 1 counts one up, 2 counts one down
// (parent null for both). Absent: always allowed.
typedef int(__cdecl* PFN_HostModalGuard)(HWND parent, int op);

// One symbol field as the host knows it.
struct HostFieldValue {
    long number;      // long fields
    double real;      // double fields
    char text[128];   // text fields
};

// Kinds of HostSymbolField, with the arguments (field, a, b) each takes; -1
// stands for an argument the kind does not use.
enum {
    HOST_FIELD_QUOTE = 0,     // (field, -1, -1) CStockKey2::GetField: number
    HOST_FIELD_PRICE = 1,     // (field, -1, -1) CStockKey2::GetPriceField: number (scaled price)
    HOST_FIELD_VOLUME = 2,    // (field, -1, -1) CStockKey2::GetVolumeField: real
    HOST_FIELD_ATTR = 3,      // (field, -1, -1) CStockKey2::GetAttrField: number
    HOST_FIELD_ATTRTEXT = 4,  // (field, a, b) CStockKey2::GetAttrFieldString(field, a, b): text
    HOST_FIELD_DECIMALS = 5,  // (0, -1, -1) decimals of the symbol's prices: number
    HOST_FIELD_SPREAD = 6,    // (which, -1, -1) minimum price step: number
    HOST_FIELD_LOTSIZE = 7,   // (0, freq, -1) trading unit at a frequency: number
    HOST_FIELD_TFXM = 8,      // (0, -1, -1) nonzero for symbols without week/month charts: number
    HOST_FIELD_VERSION = 9,   // (0, -1, -1) changes whenever the symbol's quote or bars change:
                              // number; a record answers its sunrise, quote and minute-data
                              // notifications with true only when it moved
    HOST_FIELD_UNITCODE = 10, // (0, -1, -1) unit code of the symbol's volumes: number
    HOST_FIELD_KDATA = 11,    // (item, freq, -1) the newest bar at a frequency, item 1 date,
                              // 2 time, 3 session date, 4 trade date: number; a host without
                              // live bars at that frequency does not answer item 1
};

// Attribute numbers (HOST_FIELD_ATTR) that the libraries read themselves.
enum {
    HOST_ATTR_MARKET = 110,      // market type
    HOST_ATTR_SUBTYPE = 111,     // sub-type within the market
    HOST_ATTR_EXCHANGE = 112,    // exchange code (symbol directory key)
    HOST_ATTR_PRICEFORMAT = 113, // price-format code handed to IFormatHelper::FormatPrice;
                                 // unknown: the symbol's decimals are handed instead
};

// "HostSymbolField": nonzero when the host knows the symbol and the field;
// out is then filled (text zero-terminated). A symbol is known to the host
// when it answers HOST_FIELD_ATTRTEXT (1, -1, -1), the code handed to the
// host. Symbol codes are compared without regard to case. The host may be
// called on any thread. Absent: 0 (no symbol is known).
typedef int(__cdecl* PFN_HostSymbolField)(const char* symbol, int kind, int field, int a, int b,
                                          HostFieldValue* out);

// One price bar as the host keeps it.
struct HostBar {
    long date;   // yyyymmdd
    long time;   // hhmmss
    long open;   // prices scaled by the symbol's decimals; 0x80000000 when missing
    long high;
    long low;
    long close;
    double volume;
};

// "HostLoadBars": the symbol's bars at the frequency, oldest first. Fills at
// most capacity bars and answers how many there are; with a null array it
// only counts. value is the loader's second output (in/out, never null).
// Absent: 0 bars, value untouched.
typedef int(__cdecl* PFN_HostLoadBars)(const char* symbol, int freq, HostBar* bars, int capacity, double* value);

// "HostGetColor": a colour of the host's colour set with that id, by colour
// index (the indices of the colour-set service). Nonzero with the colour in
// out. Absent: 0 (the libraries draw in system colours).
typedef int(__cdecl* PFN_HostGetColor)(int index, int setId, COLORREF* out);

} // extern "C"

// Finds a host export by name in the process's main module; null when absent.
template <class PFN>
inline PFN HostBridgeFind(const char* name)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(nullptr), name)));
}

// Declares a host export in the host executable.
#define HOST_BRIDGE_EXPORT extern "C" __declspec(dllexport)
