#include "TATimeLineCanvas.h"

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "ModeData.h"
#include <FontRef.h>
#include "TAChartLayout.h"
#include "TACanvasMgr.h"
#include "TACanvasOwner.h"

IMPLEMENT_DYNCREATE(CTATimeLineCanvas, CTABaseCanvas)

namespace {

// The chart font with another weight.
BOOL MakeWeighted(CFontRef* pFont, CFont& font, int weight)
{
    LOGFONTA lf = {};
    if (!pFont->GetFont() || !pFont->GetFont()->GetLogFont(&lf))
        return FALSE;
    lf.lfWeight = weight;
    return font.CreateFontIndirect(&lf);
}

} // namespace

int CTATimeLineCanvas::RecalcLayout()
{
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

bool CTATimeLineCanvas::LabelEnvironment(TATimeLabelEnv& env, CDC& measureDC)
{
    if (!m_pOwner || !m_pOwner->GetOwner() || !m_pOwner->GetBars() || !m_pOwner->GetFormatHelper() ||
        !m_pOwner->GetColorSet())
        return false;
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!pFont)
        return false;
    env.strip = m_rcStrip;
    env.rightEdge = m_pOwner->GetRect().right;
    env.barToX = [this](int bar) { return BarToX(bar); };
    env.textWidth = [pFont, &measureDC](const CString& text) {
        return (int)pFont->CalcTextSize(&measureDC, text).cx;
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
    m_labels.RemoveAll();
    CClientDC dc(m_pOwner && m_pOwner->GetOwner() ? m_pOwner->GetOwner()->GetCanvasWnd() : nullptr);
    TATimeLabelEnv env;
    if (!LabelEnvironment(env, dc))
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
    CClientDC dc(m_pOwner && m_pOwner->GetOwner() ? m_pOwner->GetOwner()->GetCanvasWnd() : nullptr);
    TATimeLabelEnv env;
    if (!LabelEnvironment(env, dc))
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

int CTATimeLineCanvas::Draw(CDC* pDC)
{
    if (!pDC || !m_pOwner || !m_pOwner->GetModeData())
        return 0;
    CColorSetProxy* pColors = m_pOwner->GetColorSet();
    CFontRef* pFont = m_pOwner->GetSmallerChartFont();
    if (!pColors || !pFont || m_rcStrip.bottom - m_rcStrip.top < pFont->GetHeight() || !pFont->GetFont())
        return 0;

    CFont bold, normal;
    MakeWeighted(pFont, bold, FW_BOLD);
    MakeWeighted(pFont, normal, FW_NORMAL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->GetTextColor();
    for (INT_PTR i = 0; i < m_labels.GetSize(); ++i) {
        const _tagTimeLineInfo& label = m_labels[i];
        const COLORREF color = pColors->GetColor(label.color);
        pDC->SetTextColor(color);
        CFontHandler font(pDC, label.bold ? &bold : &normal);
        const int half = pDC->GetTextExtent(label.text).cy / 2;
        pDC->FillSolidRect(label.x, m_rcStrip.top, 1, half, color);
        CRect rect(label.rect);
        const UINT align = i == 0 ? DT_LEFT : DT_CENTER;
        pDC->DrawText(label.text, &rect, DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS | align);
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    return 1;
}
