// The search configuration of one pattern kind: the markets of a "PatConf"
// reply in document order.
#pragma once

#include <afx.h>

#include "PatConfigMarket.h"
#include "PatConfigOwnedArray.h"

class CPatConfigResponse {
public:
    CPatConfigResponse() = default;
    // Deep copies: every market copy reads its own member document.
    CPatConfigResponse(const CPatConfigResponse& src);
    virtual ~CPatConfigResponse();

    // Same as Copy; answers a copy of the result, which callers may drop.
    CPatConfigResponse operator=(const CPatConfigResponse& src);
    void Copy(const CPatConfigResponse& src);
    // Deletes every market.
    void Clear();

    int GetMarketCount() const { return m_arrMarkets.GetCount(); }
    CPatConfigMarket* GetMarket(int index) const { return m_arrMarkets.GetAt(index); }  // null out of range
    // Takes ownership.
    void AddMarket(CPatConfigMarket* market) { m_arrMarkets.Add(market); }

    CString m_strType;  // "L", "K" or "S"; empty when the reply has none

private:
    CPatConfigOwnedArray<CPatConfigMarket> m_arrMarkets;
};
