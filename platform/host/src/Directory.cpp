/*
 * Asks the host for an exchange's quote type, passing the number as decimal text.
 */
#include <Directory.h>

#include <HostBridge.h>

#include <stdio.h>

CDirectory* CDirectory::instance()
{
    static CDirectory directory;
    return &directory;
}

int CDirectory::FindExchangeQuoteType(long exchange, int* type) const
{
    int found = 0;
    int result = -1;
    if (PFN_HostFindExchangeQuoteType find =
            HostBridgeFind<PFN_HostFindExchangeQuoteType>("HostFindExchangeQuoteType")) {
        char code[16];
        snprintf(code, sizeof code, "%ld", exchange);
        result = find(code, &found);
    }
    // A failed lookup reports type 0, so a value the host half wrote does not reach the caller.
    if (result != 0)
        found = 0;
    if (type)
        *type = found;
    return result;
}
