// Tooltips of the kit's controls: style and presentation settings, and one
// tooltip window per owner that shows the tool its owner's hit test names.
#pragma once

#include <afxwin.h>

enum XTPToolTipStyle {
    xtpToolTipStandard = 0,
    xtpToolTipBalloon = 1,
    xtpToolTipOffice = 2,
    xtpToolTipRTF = 3,
    xtpToolTipOffice2007 = 4,
    xtpToolTipLuna = 5,
    xtpToolTipMarkup = 6
};

class CXTPToolTipContext {
public:
    CXTPToolTipContext() = default;
    ~CXTPToolTipContext();

    void SetStyle(XTPToolTipStyle style) { m_style = style; }
    XTPToolTipStyle GetStyle() const { return m_style; }
    void ShowTitleAndDescription(BOOL bShowTitle = TRUE, BOOL bShowDescription = TRUE)
    {
        m_bShowTitle = bShowTitle;
        m_bShowDescription = bShowDescription;
    }
    BOOL IsShowTitle() const { return m_bShowTitle; }
    void ShowImage(BOOL bShow, int nImageBase = 0) { m_bShowImage = bShow; }
    void SetMargin(const CRect& rc) { m_rcMargin = rc; m_bMarginSet = TRUE; }
    void SetMaxTipWidth(int nWidth) { m_nMaxTipWidth = nWidth; }
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    // The font is copied.
    void SetFont(CFont* pFont);

    // Applies the settings to a tooltip window made elsewhere (a toolbar's).
    void ApplySettings(HWND hWndToolTip) const;

    // Fills a TOOLINFO as a hit test answers it: text and title are copies
    // that the context frees.
    static void FillInToolInfo(TOOLINFO* pTI, HWND hWnd, const CRect& rc, INT_PTR nHit, const CString& strTip,
                               const CString& strTitle = CString());
    // Shows the tool of a hit test (nHit -1: none) for the owner; a tool that
    // is already shown is kept. Frees the texts of pTI.
    void UpdateTool(CWnd* pOwner, INT_PTR nHit, TOOLINFO* pTI);
    // Removes the current tool.
    void CancelToolTips();

    HWND GetToolTipHwnd() const { return m_hWndTip; }
    INT_PTR GetCurrentTool() const { return m_nCurrentHit; }
    const CString& GetCurrentText() const { return m_strText; }
    const CString& GetCurrentTitle() const { return m_strTitle; }

    static void FreeToolInfo(TOOLINFO* pTI);

private:
    XTPToolTipStyle m_style = xtpToolTipStandard;
    BOOL m_bShowTitle = TRUE;
    BOOL m_bShowDescription = TRUE;
    BOOL m_bShowImage = TRUE;
    CRect m_rcMargin;
    BOOL m_bMarginSet = FALSE;
    int m_nMaxTipWidth = 0;
    CFont m_font;
    HWND m_hWndTip = nullptr;
    HWND m_hWndOwner = nullptr;
    INT_PTR m_nCurrentHit = -1;
    CRect m_rcCurrent;
    CString m_strText;
    CString m_strTitle;
};
