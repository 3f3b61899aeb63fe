// The time axis along the bottom of a result pane: dates and times of the
// bars in view, or fixed offsets around the pattern in the trend view. Its
// label positions are the vertical grid lines of the charts.
#pragma once

#include "TABaseCanvas.h"
#include "TATimeLabels.h"

#include <afxtempl.h>

class CFontRef;

class CTATimeLineCanvas : public CTABaseCanvas {
    DECLARE_DYNCREATE(CTATimeLineCanvas)
public:
    explicit CTATimeLineCanvas(CTACanvasMgr* pOwner = nullptr) : CTABaseCanvas(pOwner) {}

    // The strip at the bottom of the manager's rect, 1.5 font heights and 2
    // pixels high; 0 (empty strip) without owner, pane, rect or font.
    int RecalcLayout() override;
    int Draw(CDC* pDC) override;

    // The x of a bar's centre in every chart of the pane; -1 without owner.
    int BarToX(int index) const;

    // Labels of the bars in view.
    void BuildLabels();
    // Labels at fixed offsets around the pattern's first and last bar.
    void BuildRangeLabels(int first, int last);

    const CArray<_tagTimeLineInfo, const _tagTimeLineInfo&>& GetLabels() const { return m_labels; }
    const RECT& GetStripRect() const { return m_rcStrip; }

private:
    CTATimeLineCanvas(const CTATimeLineCanvas&) = delete;
    CTATimeLineCanvas& operator=(const CTATimeLineCanvas&) = delete;

    // What both label builders need; false when a part is missing. The
    // measures are taken in the manager's measuring context.
    bool LabelEnvironment(TATimeLabelEnv& env);
    void KeepLabels(const std::vector<_tagTimeLineInfo>& labels);
    // The chart font at weight 700 and 400, made again only when the chart
    // font changes.
    void PrepareLabelFonts(CFontRef* pFont);

    CArray<_tagTimeLineInfo, const _tagTimeLineInfo&> m_labels; // left to right
    RECT m_rcStrip = {0, 0, 0, 0};
    CFont m_boldFont;
    CFont m_normalFont;
    LOGFONTA m_lfLabels = {}; // the chart font the two were made from
};
