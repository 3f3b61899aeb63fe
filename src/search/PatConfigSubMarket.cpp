/*
 * Copies a sub-market's two texts from one object to another.
 */
#include "PatConfigSubMarket.h"

IMPLEMENT_SERIAL(CPatConfigSubMarket, CObject, 0)

void CPatConfigSubMarket::Copy(const CPatConfigSubMarket& src)
{
    m_strName = src.m_strName;
    m_strType = src.m_strType;
}
