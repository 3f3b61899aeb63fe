// Host bar-data library: a symbol's bars as the host keeps them.
#pragma once

#include <TAData.h>

#include <vector>

class CStockKey2;

namespace TADataUtil {

// The terminal exports this loader by ordinal 1 of its bar-data library.
// Replaces the content of bars with the record's bars at the frequency
// (1 to 16), oldest first. value is in/out: the caller starts it at -1.0 and
// the host leaves its second output there (only handed back to the host's
// volume formatter). flag is the host's (callers pass 0). Answers the number
// of bars. Without a record, for another frequency or without the host's bar
// export: 0, bars empty and value untouched.
int LoadBars(std::vector<CTAData>& bars, CStockKey2* record, int freq, double* value, int flag);

} // namespace TADataUtil
