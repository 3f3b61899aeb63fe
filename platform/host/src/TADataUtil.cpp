#include <TADataUtil.h>

#include <HostBridge.h>
#include <StockKey2.h>

#include <cmath>

namespace TADataUtil {

int CDataCheckUtil::IsPriceValid(long price, long market, long subType)
{
    return price != CTAData::NO_PRICE && price > 0;
}

int CDataCheckUtil::IsVolumeValid(double volume)
{
    return std::isfinite(volume) && volume >= 0.0;
}

int LoadBars(std::vector<CTAData>& bars, CStockKey2* record, int freq, double* value, int reserved)
{
    bars.clear();
    if (!record || freq < VXService::FREQ_INTRADAY_1 || freq > VXService::FREQ_YEAR)
        return 0;
    PFN_HostLoadBars load = HostBridgeFind<PFN_HostLoadBars>("HostLoadBars");
    if (!load)
        return 0;
    double v = value ? *value : -1.0;
    // The host may gain bars between counting and copying: ask again with
    // room for what it reports, a few times at most. Only bars it copied count.
    std::vector<HostBar> raw;
    int count = load(record->GetSymbol(), freq, nullptr, 0, &v);
    for (int attempt = 0; attempt < 4 && count > (int)raw.size(); ++attempt) {
        raw.assign((size_t)count, HostBar());
        count = load(record->GetSymbol(), freq, raw.data(), (int)raw.size(), &v);
    }
    if (count <= 0)
        raw.clear();
    else if (count < (int)raw.size())
        raw.resize((size_t)count);
    if (value)
        *value = v;
    bars.reserve(raw.size());
    for (const HostBar& b : raw)
        bars.emplace_back(b.date, b.time, b.open, b.high, b.low, b.close, b.volume);
    return (int)bars.size();
}

} // namespace TADataUtil
