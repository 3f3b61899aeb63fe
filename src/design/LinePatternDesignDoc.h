// The document of a line design window.
#pragma once

#include "BasePatternDesignDoc.h"

class CLineDesignObj;

class CLinePatternDesignDoc : public CBasePatternDesignDoc {
    DECLARE_DYNCREATE(CLinePatternDesignDoc)
public:
    CLinePatternDesignDoc() = default;

    // A line design object sized by the owner's setting; FALSE only when
    // memory runs out.
    BOOL CreateDesign() override;

    // 0 when the design is not a line design.
    int GetPointCount() const;
    // -1.0 when the design is not a line design or has no such point.
    double GetPoint(int index) const;
    // Writes the point, growing the design; the modified flag is the caller's.
    void SetPoint(int index, double value);

private:
    CLineDesignObj* GetLineObj() const;
};
