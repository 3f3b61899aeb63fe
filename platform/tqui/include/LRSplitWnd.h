// Left-right split window.
#pragma once

#include <TQSplitWnd.h>

class CLRSplitWnd : public CTQSplitWnd {
    DECLARE_DYNCREATE(CLRSplitWnd)
public:
    CLRSplitWnd() = default;

    // The smallest client size that keeps every pane at its minimum width.
    void GetLimitSizeInfo(int& nMinWidth, int& nMinHeight) const;
};
