// The model of the latest "PatProfit" reply: earlier matches of a pattern on
// one symbol and the statistics of what the price did after them.
#pragma once

#include <afx.h>

#include <TADataUtil.h>

class CXmlTreeNode;

#include <map>
#include <utility>
#include <vector>

// One earlier match as the history table shows it.
struct _tagProfitMatch {
    CString m_strStartDate = "--";
    CString m_strEndDate = "--";
    CString m_strRanking = "--"; // as the reply wrote it
    CString m_strTrend = "--";   // the trend label
    CString m_strK20 = "--";
    CString m_strK60 = "--";
    CString m_strK100 = "--";
};

// One statistics row of a trend group.
struct _tagProfitStat {
    enum Field { T, AVG, DEV, U, D, AVG_U, AVG_D, RATIO, FIELD_COUNT };
    _tagProfitStat();
    CString m_fields[FIELD_COUNT];
};

// The statistics of one trend type.
struct _tagProfitTrendGroup {
    enum { ROW_COUNT = 5 };
    _tagProfitTrendGroup() : m_rows(ROW_COUNT) {}
    int m_nType = -1;
    std::vector<_tagProfitStat> m_rows;
    int m_nStartIndex = 0; // where the pattern's bars start in the group's bars
};

typedef std::vector<std::pair<CString, CString>> CProfitPeriodList; // start, end date texts
typedef std::vector<TADataUtil::CTAData> CProfitBarList;

class CPatProfitData {
public:
    enum { TREND_COUNT = 4 };

    CPatProfitData();

    // Keeps the reply and reads it; a reply that does not read (or a progress
    // report) leaves the model empty.
    void SetReply(const CString& reply);
    // Reads the kept reply into the model; 1 on success.
    int Parse();
    // Empties what the reply gave; the kind, the searched pattern, the trend
    // bars and the pattern IDs stay.
    void Reset();

    // 1 while the service has only reported progress and the final reply is
    // still to come.
    int IsInProgress() const { return m_nProgress; }
    int IsValid() const { return m_bValid; }

    // Index 0: all matches; 1 to 3: the matches of that trend type.
    int GetTrendCount(int index) const;
    CString GetMinRanking(int index) const;
    void GetMatchPeriods(CProfitPeriodList& periods) const;
    // 1 and the bars when the reply gave bars of the trend type; 0 (bars
    // untouched) otherwise.
    int GetTrendBars(int trend, CProfitBarList& bars) const;
    // The number of bars (K), of points (L) or of values of the searched pattern.
    int GetPatternBarCount() const;
    // The pattern ID recorded for a pattern name; empty when there is none.
    CString LookupPatternText(const CString& name) const;

    // The search view records the pattern of each search it sends.
    void SetSearchedPattern(const CString& name, const CString& id, const CString& text);

    const CString& GetKind() const { return m_strKind; }
    const CString& GetReply() const { return m_strReply; }
    const CString& GetPatternName() const { return m_strPatternName; }
    const CString& GetPatternText() const { return m_strPatternText; }

    // Read directly by the panes.
    int m_bValid = 0;
    std::vector<_tagProfitMatch> m_matches;            // newest start date first
    std::vector<_tagProfitTrendGroup> m_trendGroups;   // by trend type 0 to 3

private:
    void ClearReplyContent();
    void ReadMatch(CXmlTreeNode& match);
    int ReadGroup(CXmlTreeNode& group);
    void ReadTrendBars(int trend, const CString& text);

    int m_nProgress = 0;
    CString m_strKind;
    CString m_strReply;
    CString m_strPatternName;
    CString m_strPatternText;
    CString m_strMinRanking;
    CString m_strTrendMinRanking[TREND_COUNT];
    int m_nTrendCount[TREND_COUNT] = {};
    CProfitPeriodList m_matchPeriods;
    std::map<int, CProfitBarList> m_trendBars;
    std::map<CString, CString> m_patternIDs;
};
