// Numbers in the texts of the "PatProfit" reply, read the way the statistics
// are shown and sorted: the leading number of a text, 0 when there is none.
#pragma once

#include <afx.h>

namespace ProfitNumbers {

// White space, an optional sign, digits; the first other character ends it.
long IntValue(LPCSTR text);
int IntValue32(LPCSTR text);
// The same with an optional fraction and exponent. Nothing else (no hex, no
// inf, no nan).
double DecimalValue(LPCSTR text);

} // namespace ProfitNumbers
