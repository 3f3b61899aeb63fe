// The colour set (service 16): the terminal's dark palette by colour index.
// Every set id answers the same palette; an index the palette does not name
// answers the neutral grey.
#pragma once

#include <YPColorSet.h>

class CHostColorSet : public IYPColorSet {
public:
    static constexpr COLORREF kUnnamed = RGB(128, 132, 140);

    COLORREF GetColor(int index, int setId) override;
    // Names of trading symbols in amber, indices in pale blue, suspended symbols in grey,
    // unknown texts in the default text colour.
    COLORREF GetSymbolColor(LPCSTR symbol, int setId) override;

    // Whether the palette names the index.
    static bool IsNamed(int index);
};
