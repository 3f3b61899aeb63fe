// A dialog whose controls follow its size by anchors, with a minimum size
// (the size it had after initialisation) and a size grip.
#pragma once

#include <afxwin.h>

#include <vector>

// How far a control's corner moves with the dialog's size change: x and y
// are fractions of the width and height change.
struct XT_RESIZEPOINT {
    float x;
    float y;
};

const XT_RESIZEPOINT XT_ANCHOR_TOPLEFT = {0.0f, 0.0f};
const XT_RESIZEPOINT XT_ANCHOR_TOPCENTER = {0.5f, 0.0f};
const XT_RESIZEPOINT XT_ANCHOR_TOPRIGHT = {1.0f, 0.0f};
const XT_RESIZEPOINT XT_ANCHOR_MIDDLELEFT = {0.0f, 0.5f};
const XT_RESIZEPOINT XT_ANCHOR_MIDDLECENTER = {0.5f, 0.5f};
const XT_RESIZEPOINT XT_ANCHOR_MIDDLERIGHT = {1.0f, 0.5f};
const XT_RESIZEPOINT XT_ANCHOR_BOTTOMLEFT = {0.0f, 1.0f};
const XT_RESIZEPOINT XT_ANCHOR_BOTTOMCENTER = {0.5f, 1.0f};
const XT_RESIZEPOINT XT_ANCHOR_BOTTOMRIGHT = {1.0f, 1.0f};

enum XTResizeFlags {
    xtResizeNoSizeIcon = 0x01,   // no size grip
    xtResizeNoHorizontal = 0x02, // the width stays
    xtResizeNoVertical = 0x04,   // the height stays
    xtResizeNoMinsize = 0x08,    // no minimum size
    xtResizeNoClipChildren = 0x10
};

class CXTResizeDialog : public CDialog {
    DECLARE_DYNAMIC(CXTResizeDialog)
public:
    CXTResizeDialog() = default;
    explicit CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, UINT nFlags = 0);
    explicit CXTResizeDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr, UINT nFlags = 0);

    // Anchors a child control (by id or window) from its place now: its top
    // left corner moves by ptTopLeft of the size change, its bottom right
    // corner by ptBottomRight. FALSE when there is no such child.
    BOOL SetResize(int nID, XT_RESIZEPOINT ptTopLeft, XT_RESIZEPOINT ptBottomRight);
    BOOL SetResize(HWND hWnd, XT_RESIZEPOINT ptTopLeft, XT_RESIZEPOINT ptBottomRight);
    void RemoveResize(int nID);
    // Window sizes the user cannot go below or above (0: none).
    void SetMinSize(CSize size) { m_szMin = size; }
    void SetMaxSize(CSize size) { m_szMax = size; }
    CSize GetMinSize() const { return m_szMin; }
    void SetFlag(UINT nFlags) { m_nFlags2 = nFlags; }

    // Makes the dialog resizable, takes its window size as the minimum and
    // adds the size grip.
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Moves every anchored control for the client size.
    virtual void UpdateControlPositions(int cx, int cy);

    struct ResizeItem {
        HWND hWnd;
        XT_RESIZEPOINT tl;
        XT_RESIZEPOINT br;
        CRect rcInitial;   // client coordinates when anchored
        CSize szClient;    // client size then
    };
    std::vector<ResizeItem> m_items;
    CSize m_szMin;
    CSize m_szMax;
    UINT m_nFlags2 = 0;
    HWND m_hWndGrip = nullptr;
};
