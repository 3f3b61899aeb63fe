/*
 * Turns the XML reply about earlier matches of a pattern into the lists and statistics that the
 * panes read. SetReply stores the text and calls Parse, which checks the progress, reads the
 * matches, then the groups, and last sorts the matches. ReadMatch fills the rows, counts and
 * lowest rankings; ReadGroup fills the statistics by trend type and hands bar texts to
 * ReadTrendBars. When Parse fails, SetReply empties the model. The searched pattern and its ID
 * come from SetSearchedPattern and outlive the replies.
 */
#include "PatProfitData.h"

#include <afxwin.h>
#include <XmlHelper.h>

#include "ProfitNumbers.h"
#include "TqVarnelApp.h"
#include "resource.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using ProfitNumbers::DecimalValue;
using ProfitNumbers::IntValue;
using ProfitNumbers::IntValue32;

// A price text in hundredths, rounded to the nearest and kept within the
// range of a price (the lowest long marks a missing price).
long PriceValue(LPCSTR text)
{
    // "12.34" becomes 1234 and "-0.5" becomes -50. A text without a leading number gives 0, and a
    // number too large for a double ends up at the limits below.
    double v = DecimalValue(text) * 100.0;
    if (!(v < (double)LONG_MAX))
        return LONG_MAX;
    if (!(v > -(double)LONG_MAX))
        return -LONG_MAX;
    return lround(v);
}

// The first child of that tag, wherever it stands.
CXmlTreeNode* Child(CXmlTreeNode& parent, LPCSTR tag)
{
    int position = -1;
    return parent.GetChildNode(tag, position, 1);
}

// Matches and groups pass this test before their trend is used as an index into the counters,
// rankings and groups, which have four entries each.
bool IsTrendSlot(int trend)
{
    return trend >= 0 && trend < CPatProfitData::TREND_COUNT;
}

} // namespace

_tagProfitStat::_tagProfitStat()
{
    for (CString& field : m_fields)
        field = "--";
}

CPatProfitData::CPatProfitData() : m_trendGroups(TREND_COUNT) {}

void CPatProfitData::SetReply(const CString& reply)
{
    m_nProgress = 0;
    m_strReply = reply;
    if (!Parse()) {
        // A progress report empties the model like a failure, but the model
        // still knows that the final reply is to come.
        int progress = m_nProgress;
        Reset();
        m_nProgress = progress;
        return;
    }
    // A readable reply without matches is valid too. Reset drops its statistics and text and
    // clears the flag, so the flag must be set after it.
    if (m_matchPeriods.empty())
        Reset();
    m_bValid = 1;
}

void CPatProfitData::ClearReplyContent()
{
    m_matchPeriods.clear();
    m_matches.clear();
    // The group list is refilled, not just emptied, so that indexes 0 to 3 stay valid.
    m_trendGroups.assign(TREND_COUNT, _tagProfitTrendGroup());
    for (int i = 0; i < TREND_COUNT; ++i) {
        m_strTrendMinRanking[i].Empty();
        m_nTrendCount[i] = 0;
    }
}

void CPatProfitData::Reset()
{
    ClearReplyContent();
    m_strReply.Empty();
    m_strMinRanking.Empty();
    m_nProgress = 0;
    m_bValid = 0;
}

int CPatProfitData::Parse()
{
    if (g_langIdXml != 0) {
        ::SetThreadUILanguage(LOWORD(g_langIdXml));
        ::SetThreadLocale(g_langIdXml);
    }
    // Matches are appended and counts incremented below, so a second Parse of the same reply would
    // double them without this.
    ClearReplyContent();
    m_trendBars.clear();
    // The trend labels come from the module's resource library.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());

    if (m_strReply.IsEmpty())
        return 0;
    // An empty text tells ReadMatch that no ranking has been seen yet.
    m_strMinRanking.Empty();
    CXmlTreeNode root;
    if (!CXmlHelperMgr::LoadString(m_strReply, root))
        return 0;

    CXmlTreeNode* process = Child(root, "Process");
    CString num, total;
    if (!process || !process->GetAttribute("Num", num) || !process->GetAttribute("Total", total))
        return 0;
    // Compared as texts: Num "3" of Total "10" is a progress report, "10" of "10" the final reply.
    // Only the final one is read further.
    if (num != total) {
        m_nProgress = 1;
        return 0;
    }

    CXmlTreeNode* type = Child(root, "Type");
    if (!type)
        return 0;
    m_strKind = type->GetText();

    CXmlTreeNode* matches = Child(root, "Matches");
    if (!matches)
        return 0;
    // Matches come before the groups because ReadGroup checks how many were kept.
    for (int i = 0; i < matches->GetChildNodeSize(); ++i)
        ReadMatch(*matches->GetChildNode(i));

    CXmlTreeNode* sums = Child(root, "Sums");
    if (!sums)
        return 0;
    for (int i = 0; i < sums->GetChildNodeSize(); ++i) {
        if (!ReadGroup(*sums->GetChildNode(i)))
            return 0;
    }

    // Only the leading digits count: "20240105-093000" sorts as 20240105, so matches of one day
    // keep the order of the reply. m_matchPeriods is not sorted, so its indexes do not correspond
    // to those of m_matches.
    std::stable_sort(m_matches.begin(), m_matches.end(), [](const _tagProfitMatch& a, const _tagProfitMatch& b) {
        return IntValue(a.m_strStartDate) > IntValue(b.m_strStartDate);
    });
    m_nProgress = 0;
    return 1;
}

// A match counts only with all five parts and a trend type the model has a slot for.
void CPatProfitData::ReadMatch(CXmlTreeNode& match)
{
    CXmlTreeNode* start = Child(match, "StartDate");
    CXmlTreeNode* end = Child(match, "EndDate");
    CXmlTreeNode* ranking = Child(match, "Ranking");
    CXmlTreeNode* trendNode = Child(match, "Trend");
    CXmlTreeNode* upDown = Child(match, "UpDown");
    if (!start || !end || !ranking || !trendNode || !upDown)
        return;
    int trend = IntValue32(trendNode->GetText());
    if (!IsTrendSlot(trend))
        return;

    ++m_nTrendCount[trend];
    CString rankingText = ranking->GetText();
    // The first ranking is kept as written, later lower ones are rewritten with four decimals.
    // After "0.91234", a "0.85" makes the minimum "0.8500", and a following "0.9" changes nothing.
    // The overall minimum and that of the trend type follow the same rule.
    if (m_strMinRanking.IsEmpty())
        m_strMinRanking = rankingText;
    if (m_strTrendMinRanking[trend].IsEmpty())
        m_strTrendMinRanking[trend] = rankingText;
    double r = DecimalValue(rankingText);
    if (r < DecimalValue(m_strMinRanking))
        m_strMinRanking.Format("%.4f", r);
    if (r < DecimalValue(m_strTrendMinRanking[trend]))
        m_strTrendMinRanking[trend].Format("%.4f", r);

    m_matchPeriods.emplace_back(start->GetText(), end->GetText());

    _tagProfitMatch row;
    row.m_strStartDate = start->GetText();
    row.m_strEndDate = end->GetText();
    row.m_strRanking = rankingText;
    // The label strings need consecutive resource IDs in the order of the trend types.
    row.m_strTrend.LoadString(IDS_PROFIT_TREND_FIRST + trend);
    upDown->GetAttribute("K20", row.m_strK20);
    upDown->GetAttribute("K60", row.m_strK60);
    upDown->GetAttribute("K100", row.m_strK100);
    m_matches.push_back(row);
}

// 0 for a group without its type or date flag; a group of a trend type
// without a slot is passed over, as are rows beyond the fifth.
int CPatProfitData::ReadGroup(CXmlTreeNode& groupNode)
{
    CString typeText, dateText;
    if (!groupNode.GetAttribute("Type", typeText) || !groupNode.GetAttribute("IsTDate", dateText))
        return 0;
    int trend = IntValue32(typeText);
    if (!IsTrendSlot(trend))
        return 1;
    // With a nonzero IsTDate only T is read; the other seven fields stay "--".
    bool tradeDates = IntValue(dateText) != 0;

    _tagProfitTrendGroup group;
    for (int m = 0; m < groupNode.GetChildNodeSize(); ++m) {
        CXmlTreeNode& child = *groupNode.GetChildNode(m);
        CString name = child.GetNodeName();
        if (name.CompareNoCase("K") == 0) {
            // m is the position among all children of the group and m_rows has five entries, so a
            // K at position 5 or later must be skipped.
            if (m >= _tagProfitTrendGroup::ROW_COUNT)
                continue;
            _tagProfitStat row;
            CString* f = row.m_fields;
            child.GetAttribute("T", f[_tagProfitStat::T]);
            if (!tradeDates) {
                child.GetAttribute("Avg", f[_tagProfitStat::AVG]);
                child.GetAttribute("Dev", f[_tagProfitStat::DEV]);
                child.GetAttribute("U", f[_tagProfitStat::U]);
                child.GetAttribute("D", f[_tagProfitStat::D]);
                child.GetAttribute("AvgU", f[_tagProfitStat::AVG_U]);
                child.GetAttribute("AvgD", f[_tagProfitStat::AVG_D]);
                double u = DecimalValue(f[_tagProfitStat::AVG_U]);
                double w = DecimalValue(f[_tagProfitStat::AVG_D]);
                // AvgU "3.00" and AvgD "-1.50" give "2.00", without the sign. A zero or unreadable
                // value gives "N/A", which also avoids a division by zero.
                if (w == 0 || u == 0)
                    f[_tagProfitStat::RATIO] = "N/A";
                else
                    f[_tagProfitStat::RATIO].Format("%.2f", std::fabs(u / w));
                if (m_matchPeriods.size() == 1)
                    f[_tagProfitStat::DEV] = "N/A";
            }
            group.m_rows[m] = row;
        } else if (name.CompareNoCase("Trend") == 0) {
            CString idx;
            child.GetAttribute("idx", idx);
            group.m_nStartIndex = IntValue32(idx);
            if (CXmlTreeNode* data = Child(child, "Data"))
                ReadTrendBars(trend, data->GetText());
        }
    }
    // A later group of the same trend type replaces this one completely.
    m_trendGroups[trend] = group;
    return 1;
}

// Bars "open,high,low,close" separated by ";"; a field whose "," is missing
// keeps the value of a new bar and the rest of the piece is the close. The
// pieces are read where they lie: a number ends at the "," or ";" after it.
void CPatProfitData::ReadTrendBars(int trend, const CString& text)
{
    auto found = m_trendBars.find(trend);
    if (found != m_trendBars.end())
        found->second.clear();
    // Returning before the map entry is made lets GetTrendBars answer 0 for a type that never had
    // bars.
    if (text.IsEmpty())
        return;
    const char* const begin = text;
    const char* const end = begin + text.GetLength();
    CProfitBarList& bars = m_trendBars[trend];
    bars.reserve((size_t)std::count(begin, end, ';') + 1);
    void (TADataUtil::CTAData::*setters[])(long) = {&TADataUtil::CTAData::SetOpen, &TADataUtil::CTAData::SetHigh,
                                                     &TADataUtil::CTAData::SetLow};
    // "10.5,11,10,10.8" gives open 1050, high 1100, low 1000 and close 1080. "10.5,10.8" sets only
    // open 1050 and close 1080.
    for (const char* piece = begin;;) {
        const char* pieceEnd = std::find(piece, end, ';');
        TADataUtil::CTAData bar;
        const char* field = piece;
        for (auto set : setters) {
            const char* comma = std::find(field, pieceEnd, ',');
            if (comma == pieceEnd)
                break;
            (bar.*set)(PriceValue(field));
            field = comma + 1;
        }
        bar.SetClose(PriceValue(field));
        bars.push_back(bar);
        if (pieceEnd == end)
            return;
        piece = pieceEnd + 1;
    }
}

int CPatProfitData::GetTrendCount(int index) const
{
    // Trend type 0 has no index of its own here; its matches count only in the total.
    if (index == 0)
        return (int)m_matchPeriods.size();
    return index > 0 && index < TREND_COUNT ? m_nTrendCount[index] : 0;
}

CString CPatProfitData::GetMinRanking(int index) const
{
    if (index == 0)
        return m_strMinRanking;
    return index > 0 && index < TREND_COUNT ? m_strTrendMinRanking[index] : CString();
}

void CPatProfitData::GetMatchPeriods(CProfitPeriodList& periods) const
{
    periods = m_matchPeriods;
}

int CPatProfitData::GetTrendBars(int trend, CProfitBarList& bars) const
{
    auto found = m_trendBars.find(trend);
    if (found == m_trendBars.end())
        return 0;
    bars = found->second;
    return 1;
}

int CPatProfitData::GetPatternBarCount() const
{
    // The text form is "count:" followed by the values; the count is not a
    // value. The values are counted where they lie.
    const char* body = m_strPatternText;
    const char* const end = body + m_strPatternText.GetLength();
    const char* colon = std::find(body, end, ':');
    if (colon != end)
        body = colon + 1;
    // Without this, a text such as "4:" would count one empty value.
    if (body == end)
        return 0;
    const bool line = m_strKind.CompareNoCase("L") == 0;
    int count = 0, points = 0;
    for (const char* item = body;;) {
        const char* comma = std::find(item, end, ',');
        ++count;
        // A number ends at the "," after it.
        if (line && IntValue(item) != -1)
            ++points;
        if (comma == end)
            break;
        item = comma + 1;
    }
    // For kind K, "8:1,2,3,4,5,6,7,8" holds eight values and gives 2 bars; an incomplete group of
    // four is dropped. For kind L, "4:5,-1,7,-1" gives 2 points, as -1 is not counted.
    if (m_strKind.CompareNoCase("K") == 0)
        return count / 4;
    return line ? points : count;
}

CString CPatProfitData::LookupPatternText(const CString& name) const
{
    auto found = m_patternIDs.find(name);
    return found == m_patternIDs.end() ? CString() : found->second;
}

void CPatProfitData::SetSearchedPattern(const CString& name, const CString& id, const CString& text)
{
    // IDs are kept by name, and a repeated name overwrites its ID. LookupPatternText returns this
    // ID, not the pattern text.
    m_patternIDs[name] = id;
    m_strPatternName = name;
    m_strPatternText = text;
}
