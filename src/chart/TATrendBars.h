// The bars of one trend group of the profit model, as the trend chart shows
// them, and where the pattern's bars lie among them.
#pragma once

#include "PatProfitData.h"

class CTATrendBars {
public:
    // The pattern's first and last bar in the group's bars: from the absolute
    // value of the group's start index over the pattern's bar count.
    static void PatternRange(const CPatProfitData& model, int trend, int& first, int& last);
    // The bars of the trend type (empty when the reply gave none); the
    // trend's pattern range as above.
    static void Select(const CPatProfitData& model, int trend, CProfitBarList& bars, int& first, int& last);
};
