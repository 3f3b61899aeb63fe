/*
 * Hands out the result table's fonts from one CFontSize2 member. Init has to give that member the
 * font manager first, and each getter passes its reference through FontOf, which turns a missing
 * one into a null font.
 */
#include "PatternSrchRsltTableFontHelper.h"

BOOL CPatternSrchRsltTableFontHelper::Init(IYPFontMgr* pFontMgr)
{
    return pFontMgr ? m_fontSize.Init(pFontMgr) : FALSE;
}

CFont* CPatternSrchRsltTableFontHelper::GetNormalFont()
{
    return FontOf(m_fontSize.fnGetFontRef(0, 1, 96));
}

CFont* CPatternSrchRsltTableFontHelper::GetBoldFont()
{
    return FontOf(m_fontSize.fnGetFontRef(1, 1, 96));
}

CFont* CPatternSrchRsltTableFontHelper::GetSmallFont()
{
    return FontOf(m_fontSize.fnGetSmallerFontRef(1, 0, 1, 96));
}

CFont* CPatternSrchRsltTableFontHelper::GetFontBySize(int size, int dpi, int style, CFontRefCatcher* catcher, int flag)
{
    return FontOf(m_fontSize.GetFontRef(size, dpi, style, catcher, flag));
}
