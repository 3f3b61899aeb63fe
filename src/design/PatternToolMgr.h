// Owns the tools of one design kind and remembers the current one. Only
// K-line designs have tools.
#pragma once

#include <afx.h>

#include <map>

class CBasePatternTool;

class CPatternToolMgr {
public:
    CPatternToolMgr() = default;
    virtual ~CPatternToolMgr();
    CPatternToolMgr(const CPatternToolMgr&) = delete;
    CPatternToolMgr& operator=(const CPatternToolMgr&) = delete;

    // Replaces the tools by those of the kind: for K-line the four bar tools
    // under ids 1 to 4, tool 1 current; none for any other kind.
    void CreateTools(int kind);
    // Not checked against the tools.
    void SetCurrentTool(int id) { m_nCurrentTool = id; }
    int GetCurrentTool() const { return m_nCurrentTool; }
    // Runs the current tool on the target; nothing when no tool has its id.
    void ApplyCurrentTool(CObject* target);
    void DeleteTools();

    int GetKind() const { return m_nKind; }
    int GetToolCount() const { return (int)m_tools.size(); }
    // Null when no tool has the id.
    CBasePatternTool* GetTool(int id) const;

private:
    // Takes the tool over, also when it cannot be stored.
    void Add(CBasePatternTool* tool);

    int m_nKind = 0;
    std::map<int, CBasePatternTool*> m_tools;  // owned
    int m_nCurrentTool = 0;
};
