/*
 * Tests single values: a price must be positive and not the no-price mark, a volume finite and not
 * negative.
 */
#include <DataCheckUtil.h>

#include <TAData.h>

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

} // namespace TADataUtil
