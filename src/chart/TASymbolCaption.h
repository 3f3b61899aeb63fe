// The symbol caption that a title bar or a statistics pane draws: where it was
// last drawn, whether the mouse is over it, and the host's symbol actions on
// it (open the symbol, show the symbol menu, hand the symbol over).
#pragma once

#include <windows.h>

class CStockKey2;
class IYPApp;

class CTASymbolCaption {
public:
    // The mouse moved over the window: leave tracking starts once; the caption
    // is hovered while the point lies in it. Both answer whether the hover
    // changed (the caption must be repainted).
    bool OnMouseMove(HWND hWnd, POINT point);
    bool OnMouseLeave();
    // A double click at a client point opens the symbol in the host (host
    // service 13); nothing while offline or outside the caption.
    void OnDoubleClick(IYPApp* pHost, CStockKey2* pRecord, POINT point, BOOL offline);
    // A context menu at a screen point shows the host's symbol menu under the
    // caption, for the window; nothing while offline or outside the caption.
    void OnContextMenu(IYPApp* pHost, CStockKey2* pRecord, HWND hWnd, POINT screen, BOOL offline);
    // Hands the symbol to the host for the window.
    static void SendSymbol(IYPApp* pHost, CStockKey2* pRecord, HWND hWnd);

    bool Contains(POINT point) const { return ::PtInRect(&m_rect, point) != 0; }

    RECT m_rect = {0, 0, 0, 0}; // client coordinates of the window that drew it
    int m_bHover = 0;
    int m_bTracking = 0;
};
