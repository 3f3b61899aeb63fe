// A K-line design: bars from left to right.
#pragma once

#include <afxtempl.h>

#include "BasePatternDesignObj.h"
#include "DesignData.h"

class CKDesignObj : public CBasePatternDesignObj {
    DECLARE_DYNCREATE(CKDesignObj)
public:
    // No bars; the maximum bar count of a default K-line setting.
    CKDesignObj();

    void InitFromSetting(CBasePatternSetting* setting) override;
    // Reads every bar the head counts and the text holds, also more than the
    // maximum bar count (a design imported from a chart may hold more).
    BOOL ParseData(const _tagPatternContent& content) override;
    // FALSE only when a price is not a finite number.
    BOOL FormatData(_tagPatternContent& content) override;
    // The bar count.
    int GetValidPointCount(CBasePatternSetting* setting) override;

    // The prices a new bar of a kind starts with; kind 0 and unset prices for
    // an unknown kind.
    static KData GetPresetBar(int kind);

    // A preset bar after index after (-1 appends). FALSE, *newIndex
    // untouched, for any other after outside 0..count-1. Ignores the maximum.
    BOOL InsertBar(int kind, int after, int* newIndex);
    // Overwrites an existing bar; FALSE outside 0..count-1.
    BOOL SetBar(int index, int kind, double open, double high, double low, double close);
    // Writes the bar at index, growing the design with unset bars; ignores
    // the maximum. Nothing for a negative index.
    void PutBar(int index, int kind, double open, double high, double low, double close);
    // Removes the bar at *index; *index becomes the bar to select next (-1
    // when the design is empty). Outside 0..count-1: *index = -1, FALSE.
    BOOL DeleteBar(int* index);
    // Puts the bar at *index right after the bar that stood at dest (-1: to
    // the front); *index follows it. FALSE unless -1 <= dest < count and
    // 0 <= *index < count.
    BOOL MoveBar(int dest, int* index);
    // A copy of the bar; all zeros outside the design.
    KData GetBar(int index) const;
    int GetBarCount() const { return (int)m_bars.GetSize(); }

    // How many bars the document lets the user insert.
    int GetMaxBarCount() const { return m_nMaxBarCount; }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetBarCount(); }

    CArray<KData, const KData&> m_bars;
    int m_nMaxBarCount;
};
