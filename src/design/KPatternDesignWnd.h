// The design window of a K-line pattern: a K-line setting, view and document.
#pragma once

#include "BasePatternDesignWnd.h"

class CKPatternDesignView;

class CKPatternDesignWnd : public CBasePatternDesignWnd {
    DECLARE_DYNAMIC(CKPatternDesignWnd)
public:
    explicit CKPatternDesignWnd(CPatDataMgr* dataMgr = nullptr);

    // Also drops the view's selection.
    BOOL ClearDesign() override;
    // Null before the window is created.
    CKPatternDesignView* GetKView() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
