// The elements of a pattern design and the pieces of its text form
// ("count:" followed by comma-separated values written with two decimals).
// The text form always uses a point as the decimal separator, whatever the
// C runtime's or the thread's locale.
#pragma once

#include <afx.h>

// Bar kinds of a K-line design.
enum {
    KBAR_KIND_NONE = 0,
    KBAR_KIND_RISE = 1,  // close above open
    KBAR_KIND_FALL = 2,  // close below open
    KBAR_KIND_FLAT = 3,  // close equal to open
};

// One K-line bar on the value grid; -1.0 is an unset price.
struct KData {
    KData() : kind(KBAR_KIND_NONE), open(-1.0), high(-1.0), low(-1.0), close(-1.0) {}
    KData(int k, double o, double h, double l, double c) : kind(k), open(o), high(h), low(l), close(c) {}

    int kind;
    double open;
    double high;
    double low;
    double close;
};

// One column of a line design; -1.0 means the column has no point.
struct LineData {
    LineData() : value(-1.0) {}
    explicit LineData(double v) : value(v) {}

    double value;
};

// The kind a bar's open and close give it.
int KindFromPrices(double open, double close);

// "%.2f" of value with a point as the decimal separator.
CString FormatPatternValue(double value);
// One value field: an optional sign, digits with an optional point and
// exponent, white space allowed around it. FALSE (value untouched) for
// anything else, and for infinities, NaN and numbers out of range.
BOOL ParsePatternValue(const CString& field, double& value);
// Splits the head off a text form: text must hold a colon, and the part
// before it must be a count of 0 or more. On success count is set and text
// keeps what follows the colon; FALSE (both untouched) otherwise.
BOOL SplitPatternHead(CString& text, int& count);
