// The profit table of a result pane: the five statistics rows of one trend
// group under a band that groups its columns.
#pragma once

#include <XTPReportControl.h>

class CColorSetProxy;
class CPatProfitData;

class CProfitTable {
public:
    enum { COLUMN_COUNT = 8, ROW_COUNT = 5, BAND_COUNT = 4 };

    // The report as a child of the pane with solid vertical grid lines, its
    // look and its eight columns, filled from the model's group when there
    // is a model, populated and shown. 0 when the report cannot be made or
    // without paint manager or colour set.
    static int Create(CXTPReportControl& report, CWnd* pParent, UINT nID, CColorSetProxy* pColors,
                      const CPatProfitData* pModel, int trend);
    // Five rows, labelled, with fields 1 to 7 of the group's statistics rows
    // (the trend type's group; group 0 for a type the model has no group
    // of); "--" in every field of a model that is not valid.
    static void Fill(CXTPReportControl& report, const CPatProfitData& model, int trend);

    // The band's caption over cell 1 to 3 (cell 0 is blank).
    static CString GetBandCaption(int cell);
    // The first column under each band cell: 0, 1, 3 and 5.
    static int GetBandFirstColumn(int cell);
};
