// The settings bundle of one result pane: fonts, colours, frequencies and the
// chart and indicator parameters.
#pragma once

#include <afx.h>

#include <FontSize2.h>
#include <YPFontMgr.h>

#include "ChartTAParamMgr.h"
#include "FreqType.h"
#include "MainChartParam.h"
#include "TAChartGlobalParam.h"

class CColorSetProxy;

// The font of the bundle: the style the chart asks fonts in and the host's
// font size object.
class CModeDataFontHelper {
public:
    virtual ~CModeDataFontHelper() = default;

    // Takes the host's font size again; 0 (and the old size kept) when the
    // host gives none.
    int InitFont(IYPFontMgr* pFontMgr);

    int GetFontSize() const { return m_fontSize.GetFontSize(); }
    IYPFontMgr* GetFontMgr() const { return m_fontSize.GetYPFontMgr(); }

    int m_nFontStyle = 1;
    CFontSize2 m_fontSize;
};

class CModeDataBase : public CObject {
    DECLARE_DYNCREATE(CModeDataBase)
public:
    CModeDataBase() = default;

    // Fonts from the host's font manager, then the colour set; 0 (and the
    // old colour set kept) when the host gives no font.
    virtual int Init(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet);
    virtual int Reserved6(int, int) { return 1; }
    virtual int Reserved7(int, int) { return 1; }

    CModeDataFontHelper m_fontHelper;
    CColorSetProxy* m_pColorSet = nullptr; // borrowed from the main window
    CString m_strName;                     // the code of the symbol shown
};

class CTAModeData : public CModeDataBase {
    DECLARE_DYNCREATE(CTAModeData)
public:
    CTAModeData();
    ~CTAModeData() override;

    // The frequency list := 1 to 16; 1.
    virtual int ResetFreqTypes();

    // Frequencies, main-chart parameters and one volume set per frequency;
    // 0 at the first step that fails.
    int ResetDefaults();
    // Replaces the main-chart parameters by new default ones; 0 when they
    // cannot be made (the pointer is then null).
    int CreateDefaultMainChartParam();
    // The indicator list of the frequency for which = 0; null otherwise or
    // when the frequency has none.
    CChartTAParamArrayMgr* FindTAParams(int which, int freq) const;

    CFreqTypeContainer m_freqTypes;
    CTAChartGlobalParam m_chartParam;
    CChartTAParamMultiFreqMgr m_taParams;
    CMainChartParam* m_pMainChartParam = nullptr; // owned
};
