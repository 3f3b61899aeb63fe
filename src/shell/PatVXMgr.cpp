/*
 * Keeps window handles in an array searched from the front, so a window added twice holds two
 * entries and each removal takes only the earliest.
 */
#include "PatVXMgr.h"

BOOL CPatVXMgr::AddListener(HWND hWnd, BOOL bAllowDup)
{
    int index = -1;
    if (!hWnd || (!bAllowDup && FindListener(hWnd, index)))
        return FALSE;
    m_listeners.Add(hWnd);
    return TRUE;
}

BOOL CPatVXMgr::FindListener(HWND hWnd, int& index) const
{
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i) {
        if (m_listeners[i] == hWnd) {
            index = (int)i;
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

BOOL CPatVXMgr::RemoveListener(HWND hWnd)
{
    int index = -1;
    if (!FindListener(hWnd, index))
        return FALSE;
    // Later entries move down by one, so an index obtained before this call may then name another
    // window.
    m_listeners.RemoveAt(index);
    return TRUE;
}

HWND CPatVXMgr::GetListener(int index) const
{
    return index >= 0 && index < m_listeners.GetSize() ? (HWND)m_listeners[index] : nullptr;
}
