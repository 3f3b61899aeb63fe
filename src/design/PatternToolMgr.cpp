/*
 * Holds the tool set of a design kind in a map keyed by tool id and passes a target on to the
 * current tool. CreateTools drops the previous set first, so a pointer from GetTool does not
 * outlive the next call.
 */
#include "PatternToolMgr.h"

#include <memory>

#include "DesignAlloc.h"
#include "PatNodeKey.h"
#include "PatternTools.h"

CPatternToolMgr::~CPatternToolMgr()
{
    DeleteTools();
}

void CPatternToolMgr::CreateTools(int kind)
{
    DeleteTools();
    m_nKind = kind;
    if (kind != PATTERN_KIND_K)
        return;
    BOOL created = RunAllocating([this] {
        Add(new CKRiflingribTool);
        Add(new CKHatchingTool);
        Add(new CKReticleTool);
        Add(new CKDeleteTool);
        m_nCurrentTool = PATTERN_TOOL_RISE_BAR;
    });
    // A set that failed halfway is dropped whole, which also puts the kind back to 0.
    if (!created)
        DeleteTools();
}

void CPatternToolMgr::Add(CBasePatternTool* tool)
{
    std::unique_ptr<CBasePatternTool> owned(tool);
    m_tools[tool->GetToolId()] = tool;
    owned.release();
}

void CPatternToolMgr::ApplyCurrentTool(CObject* target)
{
    if (CBasePatternTool* tool = GetTool(m_nCurrentTool))
        tool->Apply(target);
}

void CPatternToolMgr::DeleteTools()
{
    for (auto& entry : m_tools)
        delete entry.second;
    m_tools.clear();
    m_nKind = 0;
    m_nCurrentTool = 0;
}

CBasePatternTool* CPatternToolMgr::GetTool(int id) const
{
    auto it = m_tools.find(id);
    return it == m_tools.end() ? nullptr : it->second;
}
