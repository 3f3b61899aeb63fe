/*
 * Forwards colour queries with the stored set id to the host's set; a null symbol goes as empty
 * text.
 */
#include "ColorSetProxy.h"

#include <YPColorSet.h>

COLORREF CColorSetProxy::GetColor(int index) const
{
    return m_pColorSet ? m_pColorSet->GetColor(index, m_nSetId) : FALLBACK_COLOR;
}

COLORREF CColorSetProxy::GetSymbolColor(LPCSTR symbol) const
{
    return m_pColorSet ? m_pColorSet->GetSymbolColor(symbol ? symbol : "", m_nSetId) : FALLBACK_COLOR;
}
