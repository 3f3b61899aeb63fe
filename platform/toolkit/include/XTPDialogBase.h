// A dialog with the kit's command bars: the bars see the keys first, and
// the dialog places them like the framework's RepositionBars.
#pragma once

#include "XTPCommandBars.h"
#include "XTResizeDialog.h"

template <class TBase>
class CXTPDialogBase : public TBase {
public:
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };

    CXTPDialogBase() = default;
    explicit CXTPDialogBase(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : TBase(nIDTemplate, pParentWnd) {}
    explicit CXTPDialogBase(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : TBase(lpszTemplateName, pParentWnd) {}

    // The command bars whose site is this dialog (the dialog's own code
    // makes and releases them).
    CXTPCommandBars* GetCommandBars() const { return CXTPCommandBars::FromSite(this->m_hWnd); }

    // Places the bars among the children nIDFirst..nIDLast at the top; the
    // child nIDLeftOver gets the rest. reposQuery answers the rest in
    // lpRectParam without moving anything.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE)
    {
        XTPRepositionBars(this, nIDFirst, nIDLast, nIDLeftOver, nFlag == reposQuery ? lpRectParam : nullptr,
                          lpRectClient, bStretch);
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        CXTPCommandBars* pBars = GetCommandBars();
        if (pBars && pBars->PreTranslateFrameMessage(pMsg))
            return TRUE;
        return TBase::PreTranslateMessage(pMsg);
    }
};

// A plain dialog with command bars.
class CXTPDialog : public CXTPDialogBase<CDialog> {
    DECLARE_DYNAMIC(CXTPDialog)
public:
    CXTPDialog() = default;
    explicit CXTPDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CXTPDialogBase<CDialog>(nIDTemplate, pParentWnd) {}
    explicit CXTPDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr)
        : CXTPDialogBase<CDialog>(lpszTemplateName, pParentWnd)
    {
    }
};
