/*
 * Copies a frequency's fields into an existing object, as CPatConfigMarket::Copy needs.
 */
#include "PatConfigFrequency.h"

IMPLEMENT_SERIAL(CPatConfigFrequency, CObject, 0)

void CPatConfigFrequency::Copy(const CPatConfigFrequency& src)
{
    m_nType = src.m_nType;
    m_strName = src.m_strName;
    m_nDefault = src.m_nDefault;
    m_nReqType = src.m_nReqType;
}
