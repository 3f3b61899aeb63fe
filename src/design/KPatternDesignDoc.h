// The document of a K-line design window, with the tracker through which the
// K-line view edits the selected bar.
#pragma once

#include "BasePatternDesignDoc.h"
#include "DesignData.h"
#include "RectTrackerEx.h"

class CKDesignObj;
class CKSetting;

class CKPatternDesignDoc : public CBasePatternDesignDoc {
    DECLARE_DYNCREATE(CKPatternDesignDoc)
public:
    CKPatternDesignDoc() = default;

    // A K-line design object from the owner's setting, and the tracker
    // prepared from it; FALSE without a K-line setting.
    BOOL CreateDesign() override;

    // Edits; each is refused (FALSE, nothing changed) as noted, and sets the
    // modified flag when it succeeds.
    // A preset bar after after (-1 appends); refused when the design already
    // holds as many bars as the setting has columns.
    BOOL InsertBar(int kind, int after, int* newIndex);
    BOOL SetBar(int index, int kind, double open, double high, double low, double close);
    BOOL DeleteBar(int* index);
    BOOL MoveBar(int dest, int* index);
    // Moves all four prices by the setting's step, up or down, never past the
    // value range and never against the asked direction.
    BOOL ShiftBar(int index, BOOL up);

    // Writes the bar at index, growing the design; no limit, no flag.
    void PutBar(int index, int kind, double open, double high, double low, double close);
    // *out is cleared to zeros first; FALSE outside the design.
    BOOL GetBar(int index, KData* out) const;
    // 0 when the design is not a K-line design.
    int GetBarCount() const;
    CRectTrackerEx* GetTracker() { return &m_tracker; }

private:
    CKDesignObj* GetKObj() const;
    CKSetting* GetKSetting() const;
    bool IsBarIndex(int index) const { return index >= 0 && index < GetBarCount(); }

    CRectTrackerEx m_tracker;
};
