// A canvas: a plain object that owns a rectangle of a result pane and draws
// itself into the pane's memory device context.
#pragma once

#include <afxwin.h>

class CTACanvasMgr;

class CTABaseCanvas : public CObject {
    DECLARE_DYNCREATE(CTABaseCanvas)
public:
    CTABaseCanvas() = default;
    explicit CTABaseCanvas(CTACanvasMgr* pOwner) : m_pOwner(pOwner) {}

    // Recomputes the canvas's inner rectangles; 1.
    virtual int RecalcLayout() { return 1; }
    // Paints; 1.
    virtual int Draw(CDC* pDC) { return 1; }

    CTACanvasMgr* GetOwner() const { return m_pOwner; }
    void SetOwner(CTACanvasMgr* pOwner) { m_pOwner = pOwner; }
    const RECT& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

protected:
    // Copies the rect and the owner (the framework's objects do not copy).
    CTABaseCanvas(const CTABaseCanvas& other) : CObject(), m_rect(other.m_rect), m_pOwner(other.m_pOwner) {}
    CTABaseCanvas& operator=(const CTABaseCanvas& other)
    {
        m_rect = other.m_rect;
        m_pOwner = other.m_pOwner;
        return *this;
    }

    RECT m_rect = {0, 0, 0, 0};
    CTACanvasMgr* m_pOwner = nullptr; // the manager that lays it out; borrowed, may be null
};
