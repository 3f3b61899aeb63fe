// Colours by index from the host colour set.
#pragma once

#include <afxwin.h>

class IYPColorSet;

class CColorSetProxy {
public:
    virtual ~CColorSetProxy() = default;

    // Without a host colour set the proxy answers this colour.
    enum : COLORREF { FALLBACK_COLOR = RGB(0, 0, 0) };

    void SetColorSet(IYPColorSet* pColorSet, int setId) { m_pColorSet = pColorSet; m_nSetId = setId; }
    IYPColorSet* GetColorSet() const { return m_pColorSet; }
    int GetSetId() const { return m_nSetId; }
    COLORREF GetColor(int index) const;
    COLORREF GetSymbolColor(LPCSTR symbol) const;

private:
    int m_nSetId = 0;
    IYPColorSet* m_pColorSet = nullptr; // borrowed from the host
};
