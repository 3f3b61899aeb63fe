// Host bar-data library: whether a price or a volume can be used.
#pragma once

namespace TADataUtil {

class CDataCheckUtil {
public:
    // Nonzero for a usable price: present (not 0x80000000) and above 0. The
    // market (attribute 110) and sub-type (attribute 111) are taken for
    // markets whose prices follow other rules; this host has none.
    static int IsPriceValid(long price, long market, long subType);
    // Nonzero for a usable volume: a finite number of at least 0.
    static int IsVolumeValid(double volume);
};

} // namespace TADataUtil
