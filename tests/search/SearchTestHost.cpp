/*
 * Plays the host for the search tests: it exports the two functions through which host data is
 * asked for and answers them from fixed symbols and a text the tests set. SetMemberDocument stores
 * the text, and HostGetInfoData hands it out for item 38 alone. HostSymbolField answers for the
 * known symbols and returns 0 for others.
 */
#include "SearchTestHost.h"

#include <HostBridge.h>
#include <StockKey2.h>

#include "TqVarnelApp.h"

#include <string.h>

namespace {

const char* g_memberText = nullptr;
int g_memberLength = 0;

bool IsKnown(const char* symbol)
{
    if (!symbol)
        return false;
    for (const char* known : search_test::kKnownSymbols)
        if (strcmp(known, symbol) == 0)
            return true;
    return false;
}

} // namespace

namespace search_test {

const char* const kKnownSymbols[3] = {"600000.SH", "000001.SZ", "600519.SH"};
const char* const kUnknownSymbol = "999999.XX";

// Keeps the pointer and not a copy, so the text must outlive its use. A negative length means
// strlen, or 0 for null.
void SetMemberDocument(const char* text, int length)
{
    g_memberText = text;
    g_memberLength = length >= 0 ? length : (text ? (int)strlen(text) : 0);
}

// Takes a record and gives it back at once, so the check leaves no reference behind.
bool PoolReadsHost()
{
    CStockkeyPoolMgr2* pool = GetStockKeyPoolMgr();
    if (!pool->AddPoolStockKey(kKnownSymbols[0], false, true))
        return false;
    pool->DelPoolStockKey(kKnownSymbols[0]);
    return true;
}

} // namespace search_test

HOST_BRIDGE_EXPORT int __cdecl HostGetInfoData(int item, const char** text, int* length)
{
    if (item != 38) {
        *text = nullptr;
        *length = 0;
        return 0;
    }
    *text = g_memberText;
    *length = g_memberLength;
    return 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* symbol, int kind, int field, int a, int b,
                                               HostFieldValue* out)
{
    if (!IsKnown(symbol))
        return 0;
    if (out) {
        out->number = kind == HOST_FIELD_DECIMALS ? 2 : 1;
        out->real = 1.0;
        strncpy(out->text, symbol, sizeof(out->text) - 1);
        // strncpy writes no terminator when the symbol fills the buffer.
        out->text[sizeof(out->text) - 1] = '\0';
    }
    return 1;
}
