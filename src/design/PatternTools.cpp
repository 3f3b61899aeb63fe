/*
 * Ties the tools to their ids and turns Apply into a call on the K-line design view. The three bar
 * tools differ in the id and bar kind their constructors pass and share one Apply.
 */
#include "PatternTools.h"

#include "DesignData.h"
#include "KPatternDesignView.h"

IMPLEMENT_DYNAMIC(CBasePatternTool, CObject)
IMPLEMENT_DYNAMIC(CKBarTool, CBasePatternTool)
IMPLEMENT_DYNAMIC(CKRiflingribTool, CKBarTool)
IMPLEMENT_DYNAMIC(CKHatchingTool, CKBarTool)
IMPLEMENT_DYNAMIC(CKReticleTool, CKBarTool)
IMPLEMENT_DYNAMIC(CKDeleteTool, CBasePatternTool)

void CBasePatternTool::Apply(CObject*)
{
}

void CKBarTool::Apply(CObject* target)
{
    // A null target or one of another class gives null here, and the tool does nothing.
    if (CKPatternDesignView* view = DYNAMIC_DOWNCAST(CKPatternDesignView, target))
        view->InsertBar(m_nBarKind);
}

CKRiflingribTool::CKRiflingribTool() : CKBarTool(PATTERN_TOOL_RISE_BAR, KBAR_KIND_RISE)
{
}

CKHatchingTool::CKHatchingTool() : CKBarTool(PATTERN_TOOL_FALL_BAR, KBAR_KIND_FALL)
{
}

CKReticleTool::CKReticleTool() : CKBarTool(PATTERN_TOOL_FLAT_BAR, KBAR_KIND_FLAT)
{
}

CKDeleteTool::CKDeleteTool() : CBasePatternTool(PATTERN_TOOL_DELETE_BAR)
{
}

void CKDeleteTool::Apply(CObject* target)
{
    if (CKPatternDesignView* view = DYNAMIC_DOWNCAST(CKPatternDesignView, target))
        view->DeleteSelectedBar();
}
