#include <InfoProxy.h>

#include <HostBridge.h>

int VXGetInfoData(int item, const char** text, int* length)
{
    if (text)
        *text = nullptr;
    if (length)
        *length = 0;
    PFN_HostGetInfoData get = HostBridgeFind<PFN_HostGetInfoData>("HostGetInfoData");
    if (!get || !text || !length)
        return 0;
    return get(item, text, length);
}
