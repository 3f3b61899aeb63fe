// Select-object guards: put a pen, font, brush or bitmap into a device
// context for one drawing step and put the previous object back after it.
#pragma once

#include <afxwin.h>

// What every guard holds: the device context it works on (borrowed).
class CDCHandler {
public:
    explicit CDCHandler(CDC* pDC) : m_bValid(pDC != nullptr ? 1 : 0), m_pDC(pDC) {}
    virtual ~CDCHandler() = default;

    int IsValid() const { return m_bValid; }
    CDC* GetDC() const { return m_pDC; }

protected:
    int m_bValid;
    CDC* m_pDC; // borrowed

private:
    CDCHandler(const CDCHandler&) = delete;
    CDCHandler& operator=(const CDCHandler&) = delete;
};

// Selects the object on construction and the previous one back on
// destruction. A guard made with a null context does nothing. The previous
// object is kept by handle: the framework's wrapper for it is temporary. An
// object that is in the context already is not selected again (selecting
// costs as much as a change), and then nothing needs putting back.
template <class T>
class CContextObjHandler : public CDCHandler {
public:
    CContextObjHandler(CDC* pDC, T* pObject) : CDCHandler(pDC), m_bArmed(true)
    {
        Select(pObject);
    }
    ~CContextObjHandler() override
    {
        if (m_bArmed && m_bValid && m_bChanged && m_hPrevious && m_pDC->GetSafeHdc())
            ::SelectObject(m_pDC->GetSafeHdc(), m_hPrevious);
    }

    // Whether the object went into the context.
    bool IsSelected() const { return m_hPrevious != nullptr; }
    // Puts another object into the context; the one from before the guard
    // still comes back on destruction.
    void Select(T* pObject)
    {
        if (!m_bValid || !m_pDC->GetSafeHdc() || !pObject || !pObject->GetSafeHandle())
            return;
        const HDC hDC = m_pDC->GetSafeHdc();
        const HGDIOBJ hObject = pObject->GetSafeHandle();
        HGDIOBJ hPrevious = ::GetCurrentObject(hDC, (UINT)::GetObjectType(hObject));
        if (hPrevious != hObject) {
            hPrevious = ::SelectObject(hDC, hObject);
            m_bChanged = m_bChanged || hPrevious != nullptr;
        }
        if (!m_hPrevious)
            m_hPrevious = hPrevious;
    }

private:
    bool m_bArmed;
    bool m_bChanged = false;
    HGDIOBJ m_hPrevious = nullptr;
};

typedef CContextObjHandler<CFont> CFontHandler;
typedef CContextObjHandler<CPen> CPenHandler;
typedef CContextObjHandler<CBrush> CBrushHandler;
typedef CContextObjHandler<CBitmap> CBitmapHandler;
