// A result table over the fake host's main window: its parent records what
// the table tells it, four stand-in panes record the matches they are shown.
#pragma once

#include <gtest/gtest.h>

#include "PatternMessages.h"
#include "PatternReportRecord.h"
#include "PatternSrchRsltTable.h"
#include "ResultTestHost.h"

#include <memory>
#include <string>
#include <vector>

namespace resulttest {

class ResultTableFixture : public ::testing::Test {
protected:
    ResultTableFixture();
    void SetUp() override;
    void TearDown() override;

    LRESULT SetKey(const _tagPatternSearchKey& key);
    LRESULT Reply(const std::string& xml);
    // The key's search with these matches, accepted.
    void Search(const _tagPatternSearchKey& key, const std::vector<ReplyMatch>& matches);

    // The rows in display order.
    CPatternReportRecord* RecordAt(int row);
    std::vector<std::string> RowCodes();
    std::string Caption(int row, int item);
    CRect CellRect(int row, int item);
    CPoint CellCentre(int row, int item);
    int ResultChangedCount() const { return m_parent->Count(WM_PTN_RESULT_CHANGED); }
    int PoolRefs(const char* code) const;

    fakehost::FakeHost m_host;
    TestMarket m_market;
    std::unique_ptr<shelltest::MainWindow> m_main;
    std::unique_ptr<shelltest::Recorder> m_parent;
    std::unique_ptr<PaneRecorder> m_panes[4];
    std::vector<ShownMatch> m_shown;
    CPatternSrchRsltTable m_table;
};

// The three matches most tests take: 600000.SH ranked 0.95, 000001.SZ 0.90,
// 600519.SH 0.85.
std::vector<ReplyMatch> ThreeMatches();
_tagPatternSearchKey DayKey(int append = 0);

} // namespace resulttest
