// The kit's mouse manager: knows which popups track the mouse, so that
// other kit windows keep still while one is open.
#pragma once

#include <afxwin.h>

#include <vector>

class CXTPCommandBar;

class CXTPMouseManager {
public:
    // A popup tracks the mouse and pWnd (when given) is not one of the
    // tracking popups.
    BOOL IsTrackedLock(const CWnd* pWnd = nullptr) const;
    // A popup tracks the mouse.
    BOOL IsMouseLocked() const { return !m_tracked.empty(); }
    BOOL IsTracking(const CXTPCommandBar* pBar) const;

    void SetTrack(CXTPCommandBar* pBar);
    void RemoveTrack(CXTPCommandBar* pBar);
    // Every tracking popup closes without a choice.
    void SendTrackLost();
    // The same, for a popup that opens inside another one's tracking.
    void SendTrackLostRecurse() { SendTrackLost(); }
    void LockTrackRecurse(BOOL bLock) { m_nRecurseLock += bLock ? 1 : -1; if (m_nRecurseLock < 0) m_nRecurseLock = 0; }
    BOOL IsTrackRecurseLocked() const { return m_nRecurseLock > 0; }

private:
    std::vector<CXTPCommandBar*> m_tracked; // not owned
    int m_nRecurseLock = 0;
};

CXTPMouseManager* XTPMouseManager();
