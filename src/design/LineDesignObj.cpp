/*
 * Keeps the values of a line design in an array indexed by column and turns them into the stored
 * text and back: a count, a colon, then the values with commas between them. InitFromSetting sizes
 * the array and fills it with the setting's default value, the same value GetValidPointCount
 * measures against. ParseData and FormatData both build their result aside and hand it over at the
 * end, so a failure leaves the target as it was.
 */
#include "LineDesignObj.h"

#include <StrUtil.h>

#include <algorithm>
#include <cmath>

#include "LineSetting.h"

IMPLEMENT_DYNCREATE(CLineDesignObj, CBasePatternDesignObj)

CLineDesignObj::CLineDesignObj()
{
    CLineSetting setting;
    m_points.SetSize(setting.GetColumns());
}

void CLineDesignObj::InitFromSetting(CBasePatternSetting* setting)
{
    if (!setting || !setting->IsKindOf(RUNTIME_CLASS(CLineSetting)))
        return;
    m_points.RemoveAll();
    m_points.SetSize(std::max(0, setting->GetColumns()));
    for (int i = 0; i < GetPointCount(); ++i)
        m_points[i].value = setting->GetDefaultValue();
}

BOOL CLineDesignObj::ParseData(const _tagPatternContent& content)
{
    CString rest = content.Data;
    int count = 0;
    if (!SplitPatternHead(rest, count))
        return FALSE;
    // Fields go into a copy, so one that cannot be read leaves the design unchanged.
    CArray<LineData, const LineData&> points;
    points.Copy(m_points);
    // With 5 points, a head of 8 lets up to 8 fields be read, and a head of 3 still up to 5.
    const int wanted = std::max(count, GetPointCount());
    // Every character may end a field: room for them all at once.
    points.SetSize(points.GetSize(), std::max(1, std::min(wanted, rest.GetLength() + 1)));
    CString field;
    int position = 0;
    // Grows only by the fields the text holds, whatever the head claims.
    for (int i = 0; i < wanted && CStrUtil::GetNextField(rest, position, field, ','); ++i) {
        if (field.IsEmpty()) {
            // Past the end there is no old value to keep, so an unset point is added and the
            // length still counts this field.
            if (i >= points.GetSize())
                points.SetAtGrow(i, LineData());
            continue;
        }
        double value = 0.0;
        if (!ParsePatternValue(field, value))
            return FALSE;
        points.SetAtGrow(i, LineData(value));
    }
    m_points.Copy(points);
    return TRUE;
}

BOOL CLineDesignObj::FormatData(_tagPatternContent& content)
{
    CString text;
    text.Format("%d:", GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i) {
        if (!std::isfinite(m_points[i].value))
            return FALSE;
        if (i > 0)
            text += ',';
        text += FormatPatternValue(m_points[i].value);
    }
    content.Data = text;
    content.kind = PATTERN_KIND_LINE;
    return TRUE;
}

int CLineDesignObj::GetValidPointCount(CBasePatternSetting* setting)
{
    if (!setting || !setting->IsKindOf(RUNTIME_CLASS(CLineSetting)))
        return -1;
    int valid = 0;
    for (int i = 0; i < GetPointCount(); ++i) {
        // A difference of 0.001 or less still counts as the default value.
        if (std::fabs(m_points[i].value - setting->GetDefaultValue()) > 0.001)
            ++valid;
    }
    return valid;
}

double CLineDesignObj::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return -1.0;
    return m_points[index].value;
}

void CLineDesignObj::SetPoint(int index, double value)
{
    if (index < 0)
        return;
    m_points.SetAtGrow(index, LineData(value));
}
