/*
 * Sets up a pane's settings bundle in two steps: Init takes the host's font and then the colour
 * set, and ResetDefaults builds the frequency list, the main-chart parameters and the indicator
 * sets. Both stop at the first failure and leave the later parts as they were.
 */
#include "ModeData.h"

#include <new>

int CModeDataFontHelper::InitFont(IYPFontMgr* pFontMgr)
{
    // A host that gives no size refuses its font: the old one stays.
    CFontSize2 answer;
    // The 0 exposes an Init that succeeds without supplying a size.
    answer.SetFontSize(0);
    if (!answer.Init(pFontMgr) || answer.GetFontSize() <= 0)
        return 0;
    return m_fontSize.Init(pFontMgr) ? 1 : 0;
}

IMPLEMENT_DYNCREATE(CModeDataBase, CObject)

int CModeDataBase::Init(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet)
{
    if (!m_fontHelper.InitFont(pFontMgr))
        return 0;
    m_pColorSet = pColorSet;
    return 1;
}

IMPLEMENT_DYNCREATE(CTAModeData, CModeDataBase)

CTAModeData::CTAModeData() : m_taParams(0) {}

CTAModeData::~CTAModeData()
{
    delete m_pMainChartParam;
    m_taParams.RemoveAll();
}

int CTAModeData::ResetFreqTypes()
{
    m_freqTypes.SetDefault();
    return 1;
}

int CTAModeData::ResetDefaults()
{
    if (!ResetFreqTypes())
        return 0;
    if (!CreateDefaultMainChartParam())
        return 0;
    // Runs last because the indicator sets are built from the frequency list filled above.
    return m_taParams.ResetDefaults(&m_freqTypes);
}

int CTAModeData::CreateDefaultMainChartParam()
{
    delete m_pMainChartParam;
    m_pMainChartParam = new (std::nothrow) CMainChartParam;
    return m_pMainChartParam ? 1 : 0;
}

CChartTAParamArrayMgr* CTAModeData::FindTAParams(int which, int freq) const
{
    return which == 0 ? m_taParams.Find(freq) : nullptr;
}
