// The design window of a line pattern: a line setting, view and document.
#pragma once

#include "BasePatternDesignWnd.h"

class CLinePatternDesignWnd : public CBasePatternDesignWnd {
    DECLARE_DYNAMIC(CLinePatternDesignWnd)
public:
    explicit CLinePatternDesignWnd(CPatDataMgr* dataMgr = nullptr);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
