// What shapes the layout and look of a pattern design: colours, grid,
// columns, rows and the value range. The K-line and line settings add their
// own fields.
#pragma once

#include <afx.h>

class CBasePatternSetting : public CObject {
    DECLARE_DYNCREATE(CBasePatternSetting)
public:
    CBasePatternSetting();
    ~CBasePatternSetting() override = default;

    // The base fields from any setting; a derived class also copies its own
    // fields when the source is of its class. Nothing for a null source.
    virtual void Copy(const CBasePatternSetting* source);
    // Every field back to the defaults of the object's class.
    virtual void Reset();

    COLORREF GetBkColor() const { return m_crBk; }
    void SetBkColor(COLORREF color) { m_crBk = color; }
    COLORREF GetGridColor() const { return m_crGrid; }
    void SetGridColor(COLORREF color) { m_crGrid = color; }
    BOOL GetShowGrid() const { return m_bShowGrid; }
    void SetShowGrid(BOOL show) { m_bShowGrid = show; }
    // Pixels.
    int GetGridWidth() const { return m_nGridWidth; }
    void SetGridWidth(int width) { m_nGridWidth = width; }
    // K-line: the most bars; line: the number of points.
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int columns) { m_nColumns = columns; }
    int GetRows() const { return m_nRows; }
    void SetRows(int rows) { m_nRows = rows; }
    double GetMinValue() const { return m_dMinValue; }
    void SetMinValue(double value) { m_dMinValue = value; }
    double GetMaxValue() const { return m_dMaxValue; }
    void SetMaxValue(double value) { m_dMaxValue = value; }
    // The value of a line point that is not set.
    double GetDefaultValue() const { return m_dDefaultValue; }
    void SetDefaultValue(double value) { m_dDefaultValue = value; }

protected:
    // The base fields as a derived class gives them.
    void SetBaseFields(COLORREF bk, COLORREF grid, int columns, int rows);

private:
    COLORREF m_crBk;
    COLORREF m_crGrid;
    BOOL m_bShowGrid;
    int m_nGridWidth;
    int m_nColumns;
    int m_nRows;
    double m_dMinValue;
    double m_dMaxValue;
    double m_dDefaultValue;
};
