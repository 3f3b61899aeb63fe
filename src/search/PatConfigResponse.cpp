/*
 * Deep-copies and frees the markets of a search configuration; construction and assignment both go
 * through Copy.
 */
#include "PatConfigResponse.h"

#include <memory>
#include <new>

CPatConfigResponse::CPatConfigResponse(const CPatConfigResponse& src)
{
    Copy(src);
}

CPatConfigResponse::~CPatConfigResponse()
{
    Clear();
}

CPatConfigResponse CPatConfigResponse::operator=(const CPatConfigResponse& src)
{
    Copy(src);
    return *this;
}

void CPatConfigResponse::Clear()
{
    m_arrMarkets.DeleteAll();
}

void CPatConfigResponse::Copy(const CPatConfigResponse& src)
{
    if (&src == this)
        return;
    Clear();
    m_strType = src.m_strType;
    try {
        for (int i = 0; i < src.GetMarketCount(); ++i) {
            // Holds the market until AddMarket takes it, so a throwing Copy does not leak it.
            std::unique_ptr<CPatConfigMarket> market(new CPatConfigMarket);
            market->Copy(*src.GetMarket(i));
            AddMarket(market.release());
        }
    } catch (CException* e) {
        // A failed copy leaves no markets at all, never a partial list.
        e->Delete();
        Clear();
    } catch (const std::bad_alloc&) {
        Clear();
    }
}
