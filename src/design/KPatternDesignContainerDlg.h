// The K-line pattern editor (dialog 2002): the design editor with the bar
// tools on its toolbar.
#pragma once

#include "BasePatternDesignContainerDlg.h"

class CKPatternDesignContainerDlg : public CBasePatternDesignContainerDlg {
    DECLARE_DYNAMIC(CKPatternDesignContainerDlg)
public:
    CKPatternDesignContainerDlg(CPatDataMgr* dataMgr, int openMode, int dialogId, CWnd* parent);
    ~CKPatternDesignContainerDlg() override;

    // At least two bars.
    BOOL IsDesignValid() override;
    CString GetInvalidMessage() override;

protected:
    BOOL CreateToolMgr() override;
    CPatternToolMgr* GetToolMgr() const override { return m_pToolMgr; }
    DECLARE_MESSAGE_MAP()

private:
    CPatternToolMgr* m_pToolMgr;  // owned
};
