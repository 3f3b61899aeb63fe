/*
 * Fetches one info text from the host and evens out failure: a refused call, null text or
 * non-positive length gives null, length 0 and result 0.
 */
#include <InfoProxy.h>

#include <HostBridge.h>

int VXGetInfoData(int item, const char** text, int* length)
{
    const char* got = nullptr;
    int len = 0;
    PFN_HostGetInfoData get = HostBridgeFind<PFN_HostGetInfoData>("HostGetInfoData");
    if (get && !get(item, &got, &len))
        got = nullptr;
    if (!got || len <= 0) {
        got = nullptr;
        len = 0;
    }
    if (text)
        *text = got;
    if (length)
        *length = len;
    return got != nullptr;
}
