// The bar tools of the K-line editor: each has an id and one operation that
// it applies to a design view.
#pragma once

#include <afx.h>

// Tool ids.
enum {
    PATTERN_TOOL_NONE = 0,
    PATTERN_TOOL_RISE_BAR = 1,
    PATTERN_TOOL_FALL_BAR = 2,
    PATTERN_TOOL_FLAT_BAR = 3,
    PATTERN_TOOL_DELETE_BAR = 4,
};

class CBasePatternTool : public CObject {
    DECLARE_DYNAMIC(CBasePatternTool)
public:
    CBasePatternTool() = default;
    ~CBasePatternTool() override = default;

    int GetToolId() const { return m_nToolId; }
    // Acts on the target; nothing here.
    virtual void Apply(CObject* target);

protected:
    explicit CBasePatternTool(int toolId) : m_nToolId(toolId) {}

private:
    int m_nToolId = PATTERN_TOOL_NONE;
};

// Inserts a preset bar of its kind after the selected bar of a K-line view.
class CKBarTool : public CBasePatternTool {
    DECLARE_DYNAMIC(CKBarTool)
public:
    void Apply(CObject* target) override;

protected:
    CKBarTool(int toolId, int barKind) : CBasePatternTool(toolId), m_nBarKind(barKind) {}

private:
    int m_nBarKind;
};

// A rising bar (40, 65, 35, 60).
class CKRiflingribTool : public CKBarTool {
    DECLARE_DYNAMIC(CKRiflingribTool)
public:
    CKRiflingribTool();
};

// A falling bar (60, 65, 35, 40).
class CKHatchingTool : public CKBarTool {
    DECLARE_DYNAMIC(CKHatchingTool)
public:
    CKHatchingTool();
};

// A flat bar (50, 65, 35, 50).
class CKReticleTool : public CKBarTool {
    DECLARE_DYNAMIC(CKReticleTool)
public:
    CKReticleTool();
};

// Deletes the selected bar of a K-line view.
class CKDeleteTool : public CBasePatternTool {
    DECLARE_DYNAMIC(CKDeleteTool)
public:
    CKDeleteTool();
    void Apply(CObject* target) override;
};
