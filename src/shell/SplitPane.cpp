/*
 * The pane hosts a single child view that fills its client area. OnCreate builds the view from the
 * runtime class in the CSplitPaneContext passed as creation parameter, OnSize keeps it fitted, and
 * OnDestroy destroys it. The pane deletes itself after its window is gone, so it must be allocated
 * with new.
 */
#include "SplitPane.h"

#include "PatternDlg.h"

IMPLEMENT_DYNCREATE(CSplitPane, CWnd)

BEGIN_MESSAGE_MAP(CSplitPane, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSplitPane::~CSplitPane()
{
    delete m_pView;
}

void CSplitPane::PostNcDestroy()
{
    delete this;
}

int CSplitPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSplitPaneContext* pContext =
        lpCreateStruct ? (const CSplitPaneContext*)lpCreateStruct->lpCreateParams : nullptr;
    // Returning -1 makes the creation of the pane's window fail.
    if (!pContext || !pContext->GetRuntimeClass())
        return -1;
    CWnd* pView = nullptr;
    try {
        CObject* pObject = pContext->GetRuntimeClass()->CreateObject();
        pView = DYNAMIC_DOWNCAST(CWnd, pObject);
        // The class may be one that is not a window; the object is then deleted through its
        // CObject pointer.
        if (!pView) {
            delete pObject;
            return -1;
        }
        CPatternDlg* pOwner = pContext->GetOwner();
        pView->SetOwner(pOwner ? CWnd::FromHandle(pOwner->GetSafeHwnd()) : nullptr);
        CRect client;
        GetClientRect(&client);
        m_pView = pView;
        if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this,
                           (UINT)pContext->GetCtrlId())) {
            // Cleared before the delete, so that neither OnDestroy nor the destructor deletes the
            // view again.
            m_pView = nullptr;
            delete pView;
            return -1;
        }
    } catch (CException* e) {
        e->Delete();
        m_pView = nullptr;
        delete pView;
        return -1;
    } catch (...) {
        m_pView = nullptr;
        delete pView;
        return -1;
    }
    return 0;
}

void CSplitPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pView && m_pView->GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_pView->MoveWindow(&client, TRUE);
    }
}

void CSplitPane::OnDestroy()
{
    if (m_pView) {
        // The view object must outlive its window, so its class may not delete itself in
        // PostNcDestroy as the pane does.
        if (m_pView->GetSafeHwnd())
            m_pView->DestroyWindow();
        delete m_pView;
        m_pView = nullptr;
    }
    CWnd::OnDestroy();
}
