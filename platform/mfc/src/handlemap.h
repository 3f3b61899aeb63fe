// Maps of native handles to their wrapper objects. Permanent entries belong to
// their owners; temporary wrappers belong to the map and are freed once their
// handle has died.
#pragma once

#include <afxcmn.h>
#include <map>
#include <mutex>

template <class H, class T>
class CHandleMap {
public:
    typedef BOOL (*IsAlive)(H);
    typedef T* (*MakeTemp)();

    explicit CHandleMap(IsAlive alive) : m_alive(alive) {}

    void SetPermanent(H h, T* p)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_permanent[h] = p;
    }
    void RemovePermanent(H h, T* p)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    T* LookupPermanent(H h)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    // The permanent object, else a temporary one made by make and filled by attach.
    template <class Make>
    T* FromHandle(H h, Make make)
    {
        if (!h)
            return nullptr;
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* p = make(h);
        m_temporary[h] = p;
        return p;
    }
    // Frees temporaries whose handle no longer names a live object.
    template <class Release>
    void DeleteDead(Release release)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (!m_alive(it->first)) {
                release(it->second);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
    }
    void ForgetTemporary(H h)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_temporary.erase(h);
    }

private:
    IsAlive m_alive;
    std::recursive_mutex m_lock;
    std::map<H, T*> m_permanent;
    std::map<H, T*> m_temporary;
};

// The framework's maps.
CHandleMap<HWND, CWnd>& AfxWndMap();
CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap();
CHandleMap<HDC, CDC>& AfxDCMap();
CHandleMap<HMENU, CMenu>& AfxMenuMap();
CHandleMap<HIMAGELIST, CImageList>& AfxImageListMap();

// Registers the common-control window classes named (ICC_ flags) once.
void AfxInitCommonControls(DWORD dwClasses);

// Creates a common control of a class of those as a child window.
inline BOOL AfxCreateCommonControl(CWnd* pWnd, DWORD dwClasses, LPCSTR lpszClass, DWORD dwExStyle, DWORD dwStyle,
                                   const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(dwClasses);
    return pWnd->CWnd::CreateEx(dwExStyle, lpszClass, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
