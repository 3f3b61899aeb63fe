/*
 * Lays out the time strip, fills it with labels and paints them. RecalcLayout has to run before
 * either label builder, because label rectangles and bar positions are derived from m_rcStrip. The
 * builders collect what they need in LabelEnvironment, let TATimeLabels choose and place the
 * texts, and store the result in m_labels. Draw only paints these stored labels, so a change of
 * bars, view or strip needs a new build first.
 */
#include "TATimeLineCanvas.h"

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "ModeData.h"
#include <FontRef.h>
#include "TAChartLayout.h"
#include "TACanvasMgr.h"
#include "TACanvasOwner.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTATimeLineCanvas, CTABaseCanvas)

int CTATimeLineCanvas::RecalcLayout()
{
    // Emptied first, so an early return cannot leave an old strip behind. Draw refuses a strip
    // lower than the font.
    m_rcStrip = RECT{0, 0, 0, 0};
    if (!m_pOwner)
        return 0;
    const RECT& rect = m_pOwner->GetRect();
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!m_pOwner->GetOwner() || ::IsRectEmpty(&rect) || !pFont)
        return 0;
    m_rcStrip = TAChartLayout::CalcTimeStrip(rect, pFont->GetHeight());
    return 1;
}

int CTATimeLineCanvas::BarToX(int index) const
{
    if (!m_pOwner)
        return -1;
    return TAChartLayout::BarToX(index, m_pOwner->GetFirstBar(), m_pOwner->GetBarPitch(), m_pOwner->GetBodyWidth(),
                                 m_rcStrip.left);
}

bool CTATimeLineCanvas::LabelEnvironment(TATimeLabelEnv& env)
{
    // The builders use the bars and the format helper without further checks, so a missing one has
    // to stop here.
    if (!m_pOwner || !m_pOwner->GetOwner() || !m_pOwner->GetBars() || !m_pOwner->GetFormatHelper() ||
        !m_pOwner->GetColorSet())
        return false;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    CDC* pMeasureDC = m_pOwner->GetMeasureDC();
    if (!pFont || !pMeasureDC)
        return false;
    env.strip = m_rcStrip;
    env.rightEdge = m_pOwner->GetRect().right;
    // Two labels keep a space between them, or they read as one.
    env.minGap = std::max(1, (int)pFont->CalcTextSizeCached(pMeasureDC, " ").cx);
    // The callbacks hold this canvas, the font and the measuring context by pointer. The
    // environment is meant for one build and must not outlive them.
    env.barToX = [this](int bar) { return BarToX(bar); };
    env.textWidth = [pFont, pMeasureDC](const CString& text) {
        return (int)pFont->CalcTextSize(pMeasureDC, text).cx;
    };
    return true;
}

void CTATimeLineCanvas::KeepLabels(const std::vector<_tagTimeLineInfo>& labels)
{
    for (const _tagTimeLineInfo& label : labels)
        m_labels.Add(label);
}

void CTATimeLineCanvas::BuildLabels()
{
    // Removed before the environment is checked, so a failed build leaves no labels rather than
    // outdated ones.
    m_labels.RemoveAll();
    TATimeLabelEnv env;
    if (!LabelEnvironment(env))
        return;
    VXService::IFormatHelper* pFormat = m_pOwner->GetFormatHelper();
    auto formatDate = [pFormat](long date, int style) {
        CString text;
        pFormat->FormatDate(text, date, style);
        return text;
    };
    std::vector<_tagTimeLineInfo> labels;
    TATimeLabels::BuildLabels(*m_pOwner->GetBars(), m_pOwner->GetFirstBar(), m_pOwner->GetLastBar(),
                              m_pOwner->GetFreqType(), formatDate, env, labels);
    KeepLabels(labels);
}

void CTATimeLineCanvas::BuildRangeLabels(int first, int last)
{
    m_labels.RemoveAll();
    TATimeLabelEnv env;
    if (!LabelEnvironment(env))
        return;
    auto loadText = [](UINT id) {
        CString text;
        text.LoadString(id);
        return text;
    };
    std::vector<_tagTimeLineInfo> labels;
    TATimeLabels::BuildRangeLabels(*m_pOwner->GetBars(), m_pOwner->GetFirstBar(), m_pOwner->GetLastBar(), first,
                                   last, loadText, env, labels);
    KeepLabels(labels);
}

void CTATimeLineCanvas::PrepareLabelFonts(CFontRef* pFont)
{
    LOGFONTA lf = {};
    if (!pFont->GetFont() || !pFont->GetFont()->GetLogFont(&lf))
        return;
    // Both handles are tested too, so a font that could not be made is tried again at the next
    // call.
    if (m_boldFont.GetSafeHandle() && m_normalFont.GetSafeHandle() && memcmp(&lf, &m_lfLabels, sizeof lf) == 0)
        return;
    // An MFC font object must be empty before another font is created in it.
    m_boldFont.DeleteObject();
    m_normalFont.DeleteObject();
    // Keeps the description as read, before the weight is changed, so that the next comparison is
    // with the chart font itself.
    m_lfLabels = lf;
    LOGFONTA weighted = lf;
    weighted.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&weighted);
    weighted.lfWeight = FW_NORMAL;
    m_normalFont.CreateFontIndirect(&weighted);
}

int CTATimeLineCanvas::Draw(CDC* pDC)
{
    if (!pDC || !m_pOwner || !m_pOwner->GetModeData())
        return 0;
    CColorSetProxy* pColors = m_pOwner->GetColorSet();
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!pColors || !pFont || m_rcStrip.bottom - m_rcStrip.top < pFont->GetHeight() || !pFont->GetFont())
        return 0;

    PrepareLabelFonts(pFont);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->GetTextColor();
    // A text's height is its font's: measured once per weight.
    int heights[2] = {-1, -1};
    for (INT_PTR i = 0; i < m_labels.GetSize(); ++i) {
        const _tagTimeLineInfo& label = m_labels[i];
        // Labels store a colour index, so a changed colour set shows at the next paint without a
        // new build.
        const COLORREF color = pColors->GetColor(label.color);
        pDC->SetTextColor(color);
        CFontHandler font(pDC, label.bold ? &m_boldFont : &m_normalFont);
        int& height = heights[label.bold ? 1 : 0];
        if (height < 0)
            height = pDC->GetTextExtent(label.text).cy;
        // The tick mark is one pixel wide and hangs from the top of the strip, while the text sits
        // at the bottom. For a text 12 high in a strip of 20, the mark takes the upper 6 rows and
        // the text the lower 12, leaving 2 free.
        const int half = height / 2;
        m_pOwner->GetTools().Fill(pDC, RECT{label.x, m_rcStrip.top, label.x + 1, m_rcStrip.top + half}, color);
        CRect rect(label.rect);
        const UINT align = i == 0 ? DT_LEFT : DT_CENTER;
        pDC->DrawText(label.text, &rect, DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS | align);
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    return 1;
}
