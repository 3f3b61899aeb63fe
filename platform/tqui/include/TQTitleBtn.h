// A button drawn in an owner-drawn caption; a click sends its message to the
// notify window.
#pragma once

#include <afxwin.h>

class CTQTitleBtn {
public:
    // Drawing states of ChangeButtonState.
    enum { STATE_NORMAL = 0, STATE_HOT = 1, STATE_PRESSED = 2 };

    CTQTitleBtn() = default;
    virtual ~CTQTitleBtn() = default;

    // id, size, bitmap (the button keeps a copy; magenta is transparent), reserved, tool-tip text, notify window, message sent
    // on a click (wParam the id), reserved. FALSE without a size or a window.
    BOOL SetBaseInfo(UINT nID, CSize size, CBitmap* pBitmap, int reserved1, LPCSTR tooltip, CWnd* pNotifyWnd,
                     UINT nMessage, int reserved2);
    // A check-style button shows pressed while it is checked.
    void SetCheckStyle(BOOL bCheck = TRUE) { m_bCheckStyle = bCheck; }
    BOOL IsCheckStyle() const { return m_bCheckStyle; }
    void SetCheck(BOOL bCheck) { m_bChecked = bCheck; }
    BOOL GetCheck() const { return m_bChecked; }
    // Sets the state and redraws the button on a window DC of its caption
    // (no drawing when pDC is null). For a check-style button, pressed and
    // normal also set and clear the check.
    void ChangeButtonState(CDC* pDC, int state);
    int GetButtonState() const { return m_nState; }

    UINT GetID() const { return m_nID; }
    CSize GetSize() const { return m_size; }
    const CString& GetToolTip() const { return m_tooltip; }
    HWND GetNotifyWnd() const { return m_hNotifyWnd; }
    UINT GetMessage() const { return m_nMessage; }

    // Placed by the caption, in window coordinates.
    void SetRect(const RECT& rect) { m_rect = rect; }
    CRect GetRect() const { return m_rect; }

    // Draws on a DC in the caption's coordinates over the caption colour.
    void Draw(CDC* pDC, COLORREF background);
    // Sends the message to the notify window; its answer.
    LRESULT Click() const;

private:
    UINT m_nID = 0;
    CSize m_size;
    CBitmap m_bitmap;
    CString m_tooltip;
    HWND m_hNotifyWnd = nullptr;
    UINT m_nMessage = 0;
    BOOL m_bCheckStyle = FALSE;
    BOOL m_bChecked = FALSE;
    int m_nState = STATE_NORMAL;
    CRect m_rect;
    COLORREF m_lastBackground = RGB(192, 192, 192);
};
