/*
 * Converts single values and the leading count of the pattern text to and from numbers, and
 * derives a bar's kind from its prices. The parsers trim a field first, then accept it only when
 * the conversion consumes it to the end, and write their outputs last, so a refusal changes
 * nothing.
 */
#include "DesignData.h"

#include <StrUtil.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The field without the white space at either end, as [first, last).
void Trimmed(const CString& field, const char*& first, const char*& last)
{
    first = field;
    last = first + field.GetLength();
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
}

} // namespace

int KindFromPrices(double open, double close)
{
    if (close > open)
        return KBAR_KIND_RISE;
    if (close < open)
        return KBAR_KIND_FALL;
    return KBAR_KIND_FLAT;
}

CString FormatPatternValue(double value)
{
    // Wide enough for the largest double in fixed notation.
    char buffer[400];
    // One byte is held back for the terminator, which to_chars does not write.
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value, std::chars_format::fixed, 2);
    if (r.ec != std::errc())
        return CString();
    *r.ptr = '\0';
    return CString(buffer);
}

BOOL ParsePatternValue(const CString& field, double& value)
{
    const char* first;
    const char* last;
    Trimmed(field, first, last);
    const char* digits = first;
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (digits < last && *digits == '+')
        ++digits;
    // A sign alone, or a sign before another sign, is not a number.
    if (digits == last || (digits != first && *digits == '-'))
        return FALSE;
    double parsed = 0.0;
    std::from_chars_result r = std::from_chars(digits, last, parsed, std::chars_format::general);
    // "12x" stops before last and is refused; "inf" and "nan" do parse, so only the isfinite test
    // turns them away.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(parsed))
        return FALSE;
    value = parsed;
    return TRUE;
}

BOOL SplitPatternHead(CString& text, int& count)
{
    if (text.Find(':') < 0)
        return FALSE;
    CString rest = text;
    CString head;
    CStrUtil::GetNextField(rest, head, ':');
    const char* first;
    const char* last;
    Trimmed(head, first, last);
    if (first < last && *first == '+')
        ++first;
    // Demanding a digit also refuses "-0", which would parse to 0 and pass the test for negative
    // counts below.
    if (first == last || *first < '0' || *first > '9')
        return FALSE;
    int parsed = 0;
    std::from_chars_result r = std::from_chars(first, last, parsed);
    if (r.ec != std::errc() || r.ptr != last || parsed < 0)
        return FALSE;
    count = parsed;
    text = rest;
    return TRUE;
}
