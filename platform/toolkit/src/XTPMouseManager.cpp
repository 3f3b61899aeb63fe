/*
 * Lists the popup bars that currently track the mouse, one list per thread. The pointers are not
 * owned, so a bar has to leave the list before it is destroyed.
 */
#include "XTPMouseManager.h"

#include "XTPCommandBar.h"

#include <algorithm>

// TRUE means that some bar is tracking and pWnd is not one of them; a null window counts as
// outside.
BOOL CXTPMouseManager::IsTrackedLock(const CWnd* pWnd) const
{
    if (m_tracked.empty())
        return FALSE;
    if (!pWnd)
        return TRUE;
    for (CXTPCommandBar* p : m_tracked)
        if (p == pWnd || (p->GetSafeHwnd() && p->GetSafeHwnd() == pWnd->GetSafeHwnd()))
            return FALSE;
    return TRUE;
}

BOOL CXTPMouseManager::IsTracking(const CXTPCommandBar* pBar) const
{
    return std::find(m_tracked.begin(), m_tracked.end(), pBar) != m_tracked.end();
}

void CXTPMouseManager::SetTrack(CXTPCommandBar* pBar)
{
    if (pBar && !IsTracking(pBar))
        m_tracked.push_back(pBar);
}

void CXTPMouseManager::RemoveTrack(CXTPCommandBar* pBar)
{
    m_tracked.erase(std::remove(m_tracked.begin(), m_tracked.end(), pBar), m_tracked.end());
}

void CXTPMouseManager::SendTrackLost()
{
    // Each bar leaves the list as it closes.
    std::vector<CXTPCommandBar*> bars = m_tracked;
    // Closing one bar may remove others from the list, so each pointer of the copy is checked
    // again before it is used.
    for (CXTPCommandBar* p : bars)
        if (IsTracking(p))
            p->OnTrackLost();
    m_tracked.clear();
}

CXTPMouseManager* XTPMouseManager()
{
    static thread_local CXTPMouseManager manager;
    return &manager;
}
