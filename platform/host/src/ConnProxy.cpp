/*
 * Forwards a connection-state query to the host, returning 0 when it cannot ask.
 */
#include <ConnProxy.h>

#include <HostBridge.h>

int TQSGetConnState(int* state)
{
    PFN_HostGetConnState get = HostBridgeFind<PFN_HostGetConnState>("HostGetConnState");
    if (!get || !state)
        return 0;
    return get(state);
}
