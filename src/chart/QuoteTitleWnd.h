// A one-line quote title bar above a chart: placement at the top of a
// rectangle, double-buffered painting in the host colours, and refresh on
// colour and font changes. What it shows comes from its derived class.
//
// Everything it points to is borrowed from the pane that embeds it.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

#include <VXService.h>
#include <YPApp.h>

#include "TABackBuffer.h"

class CStockKey2;
class CTAModeData;

class CQuoteTitleWnd : public CWnd {
    DECLARE_DYNCREATE(CQuoteTitleWnd)
public:
    CQuoteTitleWnd() = default;
    ~CQuoteTitleWnd() override = default;

    // Set by the pane before creation.
    CObject* m_pModeData = nullptr;                      // the pane's CTAModeData
    CStockKey2* m_pStockKey = nullptr;                   // the pane's record; null when none
    VXService::IFormatHelper* m_pFormatHelper = nullptr; // host service 2
    IYPApp* m_pHostApp = nullptr;
    CUIntArray m_items;   // item ids, drawn left to right
    CUIntArray m_items2;  // filled like m_items; not drawn

    // Takes the top of rect: the bar's height is the larger text height of
    // string 35110 in the mode data's larger plain and bold fonts. rect
    // becomes the part it took. 0 without a parent window or mode data.
    virtual int PlaceInRect(RECT& rect);
    // Takes the pane's current record.
    virtual void UpdateStock() {}
    // Draws the items on the client area.
    virtual void DrawTitle(CDC* pDC) {}

    // A visible child with an empty rectangle.
    BOOL Create(CWnd* pParent, UINT nID);
    // Paints the whole client area into a context of the client's size.
    void Render(CDC* pDC);

    // The mode data when it is a CTAModeData, else null.
    CTAModeData* GetTAModeData() const;
    // The pane that embeds the bar; null before the window exists.
    CWnd* GetPaneWnd() const;

protected:
    CTABackBuffer m_backBuffer; // what every paint draws into first

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
