#include <BarLoader.h>

#include <HostBridge.h>
#include <StockKey2.h>

namespace TADataUtil {

int LoadBars(std::vector<CTAData>& bars, CStockKey2* record, int freq, double* value, int flag)
{
    bars.clear();
    if (!record || freq < VXService::FREQ_INTRADAY_1 || freq > VXService::FREQ_YEAR)
        return 0;
    PFN_HostLoadBars load = HostBridgeFind<PFN_HostLoadBars>("HostLoadBars");
    if (!load)
        return 0;
    double local = value ? *value : -1.0;
    // The host may gain bars between counting and copying: ask again with
    // room for what it reports, a few times at most.
    std::vector<HostBar> host;
    int count = load(record->GetSymbol(), freq, nullptr, 0, &local);
    for (int attempt = 0; attempt < 4 && count > (int)host.size(); ++attempt) {
        host.assign(count, HostBar());
        count = load(record->GetSymbol(), freq, host.data(), (int)host.size(), &local);
    }
    if (count <= 0)
        host.clear();
    else if (count < (int)host.size())
        host.resize(count);
    if (value)
        *value = local;
    bars.reserve(host.size());
    for (const HostBar& b : host)
        bars.emplace_back(b.date, b.time, b.open, b.high, b.low, b.close, b.volume);
    return (int)bars.size();
}

} // namespace TADataUtil
