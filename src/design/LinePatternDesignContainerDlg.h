// The line pattern editor (dialog 2001): the design editor without bar tools.
#pragma once

#include "BasePatternDesignContainerDlg.h"

class CLinePatternDesignContainerDlg : public CBasePatternDesignContainerDlg {
    DECLARE_DYNAMIC(CLinePatternDesignContainerDlg)
public:
    CLinePatternDesignContainerDlg(CPatDataMgr* dataMgr, int openMode, int dialogId, CWnd* parent);

    // At least two set points.
    BOOL IsDesignValid() override;
    CString GetInvalidMessage() override;
};
