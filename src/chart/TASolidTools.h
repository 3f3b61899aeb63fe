// Solid one-pixel pens and solid brushes by colour: each colour's pen or
// brush is made once, the first time it is asked for, and lives as long as
// the set does. Fills and frames through a brush cost less than the
// framework's solid fills, which go through text output.
#pragma once

#include <afxwin.h>

#include <memory>
#include <utility>
#include <vector>

class CTASolidTools {
public:
    // The pen or brush of the colour; null when it cannot be made.
    CPen* Pen(COLORREF color) { return Find(m_pens, color); }
    CBrush* Brush(COLORREF color) { return Find(m_brushes, color); }

    // The rect filled with the colour, as FillSolidRect fills it.
    void Fill(CDC* pDC, const RECT& rect, COLORREF color)
    {
        if (CBrush* pBrush = Brush(color))
            ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)pBrush->GetSafeHandle());
        else
            pDC->FillSolidRect(&rect, color);
    }
    // A one-pixel frame inside the rect in the colour, as Draw3dRect draws
    // it with one colour for both edges.
    void Frame(CDC* pDC, const RECT& rect, COLORREF color)
    {
        if (CBrush* pBrush = Brush(color))
            ::FrameRect(pDC->GetSafeHdc(), &rect, (HBRUSH)pBrush->GetSafeHandle());
        else
            pDC->Draw3dRect(&rect, color, color);
    }

private:
    enum { MOST_COLORS = 32 }; // a colour set has a few; older ones go

    template <class T>
    static T* Find(std::vector<std::pair<COLORREF, std::unique_ptr<T>>>& tools, COLORREF color)
    {
        for (auto& tool : tools)
            if (tool.first == color)
                return tool.second.get();
        auto tool = std::make_unique<T>();
        if (!Make(*tool, color))
            return nullptr;
        if (tools.size() >= MOST_COLORS)
            tools.clear();
        tools.emplace_back(color, std::move(tool));
        return tools.back().second.get();
    }
    static bool Make(CPen& pen, COLORREF color) { return pen.CreatePen(PS_SOLID, 1, color) != FALSE; }
    static bool Make(CBrush& brush, COLORREF color) { return brush.CreateSolidBrush(color) != FALSE; }

    std::vector<std::pair<COLORREF, std::unique_ptr<CPen>>> m_pens;
    std::vector<std::pair<COLORREF, std::unique_ptr<CBrush>>> m_brushes;
};
