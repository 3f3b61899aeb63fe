// One sub-market of a market of the search configuration.
#pragma once

#include <afx.h>

class CPatConfigSubMarket : public CObject {
    DECLARE_SERIAL(CPatConfigSubMarket)
public:
    CPatConfigSubMarket() = default;
    ~CPatConfigSubMarket() override = default;

    void Copy(const CPatConfigSubMarket& src);

    CString m_strName;  // caption, and the key of the market's member maps
    CString m_strType;  // code sent in the request's sub-market list
};
