/*
 * Builds a live result table for each test and offers helpers that search, answer and read back
 * what the rows show. SetUp creates the main window, the parent and the panes, and hands them to
 * the table before its window is created; TearDown goes the other way, so the table's window goes
 * before the objects it points to. Search sends the key and then a reply whose frequency, kind and
 * market are copied from it, which is why the reply is accepted. The readers go by display row, so
 * a sort changes what row 0 means.
 */
#include "ResultTableFixture.h"

#include <StockKey2.h>

#include "PatternMessages.h"
#include "TestSupport.h"
#include "TqVarnelApp.h"

namespace resulttest {

std::vector<ReplyMatch> ThreeMatches()
{
    return {{"600000.SH", "20240301", "20240315", 0.95},
            {"000001.SZ", "20240402", "20240412", 0.90},
            {"600519.SH", "20240105", "20240119", 0.85}};
}

// Replies are matched on the frequency code 11, while the panes are given the frequency type 8.
_tagPatternSearchKey DayKey(int append)
{
    return Key(8, 11, "K", "CNA", "Head and shoulders", append, 1);
}

ResultTableFixture::ResultTableFixture()
{
    AddStandardSymbols(m_market);
    SetTestColors(m_host.colorSet);
    m_host.withColorSet = true;
    m_host.marketData.withFormatter = true;
}

void ResultTableFixture::SetUp()
{
    fakehost::TheBridge().messages.clear();
    fakehost::TheBridge().messageFlags.clear();
    m_main.reset(new shelltest::MainWindow(m_host));
    ASSERT_NE(m_main->Hwnd(), nullptr);
    m_parent.reset(new shelltest::Recorder());
    CWnd* panes[4];
    for (int i = 0; i < 4; ++i) {
        m_panes[i].reset(new PaneRecorder(m_parent->GetSafeHwnd(), i, &m_shown));
        panes[i] = m_panes[i].get();
    }
    m_table.SetOwner(m_main->Get());
    m_table.SetHostApp(&m_host);
    m_table.SetVXSvcMgr(&m_main->Get()->m_vxSvcMgr);
    m_table.SetChartPanes(panes);
    ASSERT_TRUE(m_table.Create(m_parent.get(), 2101));
    m_parent->MoveWindow(0, 0, 920, 320);
    m_table.MoveWindow(0, 0, 900, 300);
    // Whatever the parent recorded during creation and sizing is dropped, so tests count from
    // zero.
    m_parent->entries.clear();
}

void ResultTableFixture::TearDown()
{
    // Messages still posted, such as the one for the count box, are handled while the table and
    // its windows exist.
    testing_support::PumpMessages(5);
    if (m_table.GetSafeHwnd())
        m_table.DestroyWindow();
    for (auto& p : m_panes)
        p.reset();
    m_parent.reset();
    m_main.reset();
    fakehost::TheBridge().messages.clear();
    fakehost::TheBridge().messageFlags.clear();
}

LRESULT ResultTableFixture::SetKey(const _tagPatternSearchKey& key)
{
    return m_table.SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&key, 0);
}

LRESULT ResultTableFixture::Reply(const std::string& xml)
{
    return m_table.SendMessage(WM_PTN_CMD_RESULT, (WPARAM)xml.c_str(), 0);
}

void ResultTableFixture::Search(const _tagPatternSearchKey& key, const std::vector<ReplyMatch>& matches)
{
    SetKey(key);
    // A refused reply answers 1 too, so this proves that the text was read, not that its matches
    // were taken.
    ASSERT_EQ(Reply(ReplyXml(key.nFreqCode, (LPCSTR)key.strPatternKind, (LPCSTR)key.strMarket, matches)), 1);
}

CPatternReportRecord* ResultTableFixture::RecordAt(int row)
{
    CXTPReportRow* pRow = m_table.GetReport().GetRows()->GetAt(row);
    return pRow ? DYNAMIC_DOWNCAST(CPatternReportRecord, pRow->GetRecord()) : nullptr;
}

std::vector<std::string> ResultTableFixture::RowCodes()
{
    std::vector<std::string> codes;
    for (int i = 0; CPatternReportRecord* r = RecordAt(i); ++i)
        codes.push_back(r->GetStockKey() ? (LPCSTR)r->GetStockKey()->GetAttrFieldString(1, -1, -1) : "?");
    return codes;
}

std::string ResultTableFixture::Caption(int row, int item)
{
    CPatternReportRecord* r = RecordAt(row);
    CXTPReportRecordItem* pItem = r ? r->GetItem(item) : nullptr;
    return pItem ? (LPCSTR)pItem->GetCaption(m_table.GetReport().GetColumns()->Find(item)) : "(none)";
}

CRect ResultTableFixture::CellRect(int row, int item)
{
    CPatternReportControl& report = m_table.GetReport();
    return report.GetItemRect(report.GetRows()->GetAt(row), report.GetColumns()->Find(item));
}

CPoint ResultTableFixture::CellCentre(int row, int item)
{
    return CellRect(row, item).CenterPoint();
}

int ResultTableFixture::PoolRefs(const char* code) const
{
    return GetStockKeyPoolMgr()->GetRefCount(code);
}

} // namespace resulttest
