// A line design: one value per column.
#pragma once

#include <afxtempl.h>

#include "BasePatternDesignObj.h"
#include "DesignData.h"

class CLineDesignObj : public CBasePatternDesignObj {
    DECLARE_DYNCREATE(CLineDesignObj)
public:
    // As many unset points as a default line setting has columns.
    CLineDesignObj();

    void InitFromSetting(CBasePatternSetting* setting) override;
    // Reads the values into the points in column order: an empty field leaves
    // its point as it was, points past the values keep theirs. When the head
    // counts more values than there are points, the design grows to hold
    // them (a design imported from a chart may be longer than its setting);
    // values past both the head's count and the point count are ignored.
    BOOL ParseData(const _tagPatternContent& content) override;
    // FALSE only when a value is not a finite number.
    BOOL FormatData(_tagPatternContent& content) override;
    // The points that differ from the setting's default value; -1 without a
    // line setting.
    int GetValidPointCount(CBasePatternSetting* setting) override;

    // The point's value; -1.0 (no point) outside the design.
    double GetPoint(int index) const;
    // Writes the point, growing the design with unset points; nothing for a
    // negative index.
    void SetPoint(int index, double value);
    int GetPointCount() const { return (int)m_points.GetSize(); }

private:
    CArray<LineData, const LineData&> m_points;
};
