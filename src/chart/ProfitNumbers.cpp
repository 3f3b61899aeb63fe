/*
 * Reads the leading number of a text without reporting errors: null, empty or wordy text gives 0,
 * and a following character such as "," ends the number, which lets callers read fields in place.
 */
#include "ProfitNumbers.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace ProfitNumbers {

long IntValue(LPCSTR text)
{
    return strtol(text ? text : "", nullptr, 10);
}

int IntValue32(LPCSTR text)
{
    long v = IntValue(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

double DecimalValue(LPCSTR text)
{
    const char* p = text ? text : "";
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9')
        ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p, ++digits;
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        // The exponent counts only with a digit in it, so "2e" and "2e+" read as 2.
        if (*e >= '0' && *e <= '9') {
            while (*e >= '0' && *e <= '9')
                ++e;
            p = e;
        }
    }
    // strtod gets only the span checked above, so "0x10" reads as 0.
    return strtod(std::string(start, p).c_str(), nullptr);
}

} // namespace ProfitNumbers
