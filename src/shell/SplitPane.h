// The window in each pane of the main window's split window: it creates the
// pane's content view from a runtime class and keeps it filling the pane.
#pragma once

#include <afxwin.h>

class CPatternDlg;

// Creation parameter of a pane.
class CSplitPaneContext {
public:
    virtual ~CSplitPaneContext() = default;

    void SetRuntimeClass(CRuntimeClass* pClass) { m_pRuntimeClass = pClass; }
    void SetOwner(CPatternDlg* pOwner) { m_pOwner = pOwner; }
    void SetCtrlId(int nId) { m_nCtrlId = nId; }
    CRuntimeClass* GetRuntimeClass() const { return m_pRuntimeClass; }
    CPatternDlg* GetOwner() const { return m_pOwner; }
    int GetCtrlId() const { return m_nCtrlId; }

private:
    CRuntimeClass* m_pRuntimeClass = nullptr;
    CPatternDlg* m_pOwner = nullptr; // borrowed
    int m_nCtrlId = 0;
};

// Deletes itself after its window is gone; owns its content view.
class CSplitPane : public CWnd {
    DECLARE_DYNCREATE(CSplitPane)
public:
    CSplitPane() = default;
    ~CSplitPane() override;

    CWnd* GetPaneWnd() const { return m_pView; }

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pView = nullptr;
};
