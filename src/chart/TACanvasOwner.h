// What the canvas manager and its canvases read from the result pane that
// owns them. The pane implements it; the canvases never change the pane.
#pragma once

#include <TADataUtil.h>
#include <VXService.h>

#include <vector>

class CStockKey2;
class CTAModeData;
class CWnd;

class ITACanvasOwner {
public:
    // The pane's settings bundle; null when it has none.
    virtual CTAModeData* GetModeData() = 0;
    // The quote record of the symbol shown; null when none.
    virtual CStockKey2* GetStockKey() = 0;
    // The host's number formatter; null when the host gives none.
    virtual VXService::IFormatHelper* GetFormatHelper() = 0;
    // The pane's bars, oldest first.
    virtual const std::vector<TADataUtil::CTAData>& GetBars() = 0;
    // The first and last visible slot; slots past the newest bar belong to
    // the right margin and have no bar.
    virtual int GetFirstVisibleBar() = 0;
    virtual int GetLastVisibleBar() = 0;
    // 0 K-line chart, 1 history, 2 profit, 3 trend chart.
    virtual int GetViewMode() = 0;
    // The pane's window: texts are measured in its client context and the
    // DPI is its owner window's. Null before the window exists.
    virtual CWnd* GetCanvasWnd() = 0;

protected:
    ~ITACanvasOwner() = default;
};
