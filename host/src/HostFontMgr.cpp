/*
 * Clamps the requested size, then fires the sinks only if the atomic exchange returned a different
 * one.
 */
#include "HostFontMgr.h"

void CHostFontMgr::SetSize(int size)
{
    if (size < kMinSize)
        size = kMinSize;
    if (size > kMaxSize)
        size = kMaxSize;
    if (m_size.exchange(size) != size)
        m_sinks.Fire([](IYPFontMgrEvent* sink) { sink->OnFontChanged(); });
}
