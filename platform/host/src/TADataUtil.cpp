#include <TADataUtil.h>

#include <HostBridge.h>
#include <StockKey2.h>

#include <math.h>

namespace TADataUtil {

int CDataCheckUtil::IsPriceValid(long price, long market, long subType)
{
    return price != CTAData::NO_PRICE && price > 0;
}

int CDataCheckUtil::IsVolumeValid(double volume)
{
    return volume >= 0 && !isnan(volume) && !isinf(volume);
}

int LoadBars(std::vector<CTAData>& bars, CStockKey2* record, int freq, double* value, int reserved)
{
    bars.clear();
    PFN_HostLoadBars load = HostBridgeFind<PFN_HostLoadBars>("HostLoadBars");
    if (!load || !record)
        return 0;
    double v = value ? *value : -1.0;
    int count = load(record->GetSymbol(), freq, nullptr, 0, &v);
    if (count <= 0)
        return 0;
    std::vector<HostBar> raw((size_t)count);
    count = load(record->GetSymbol(), freq, raw.data(), count, &v);
    if (count < 0)
        count = 0;
    if ((size_t)count > raw.size())
        count = (int)raw.size();
    bars.reserve(count);
    for (int i = 0; i < count; ++i)
        bars.emplace_back(raw[i].date, raw[i].time, raw[i].open, raw[i].high, raw[i].low, raw[i].close,
                          raw[i].volume);
    if (value)
        *value = v;
    return count;
}

} // namespace TADataUtil
