// The matches of one pattern search, read from a "PatSearch" reply and tied
// to the quote records of the module-wide pool.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "PatternMatch.h"

class CPatternSrchRsltData {
public:
    CPatternSrchRsltData();
    CPatternSrchRsltData(const CPatternSrchRsltData& src);
    CPatternSrchRsltData& operator=(const CPatternSrchRsltData& src);
    virtual ~CPatternSrchRsltData() = default;

    // Reads a reply (local code page). On success the object holds exactly
    // the reply: missing elements give empty texts and 0, and a repeated
    // symbol keeps its last match. FALSE when the text does not load; the
    // object then keeps what it had.
    BOOL ParseXml(const char* text);
    // Stores every match of from under its symbol, replacing a match of the
    // same symbol; with clearFirst all matches are removed first.
    void CopyMatches(const CPatternSrchRsltData& from, BOOL clearFirst);

    // Takes one pool reference for every match that holds none; a match
    // whose symbol the pool does not know is left without a record. 0 at
    // once when not enabled, else 1.
    int AddPoolStockKeys(BOOL enabled);
    // Releases the reference of every match that holds one.
    void DelPoolStockKeys(BOOL enabled);
    // Drops every match without a quote record.
    void RemoveUnpooledMatches();

    int GetMatchCount() const { return (int)m_mapMatches.GetCount(); }
    // Iteration in hash order.
    POSITION GetStartPosition() const { return m_mapMatches.GetStartPosition(); }
    void GetNextMatch(POSITION& position, CString& symbol, _tagPatternMatch& match) const
    {
        m_mapMatches.GetNextAssoc(position, symbol, match);
    }

    int m_nOption = 0;          // option flag of the last accepted reply
    CString m_strDateTime;      // "DateTime" of the last accepted reply
    CString m_strPatternKind;   // from the key; "Type" of a parsed reply
    CString m_strMarket;        // from the key; "Market" of a parsed reply
    CString m_strPatternName;   // from the key; empty in a parsed reply
    int m_nFreqType = 0;        // from the key; 0 in a parsed reply
    int m_nFreqCode = 0;        // from the key; "Freq" of a parsed reply

private:
    typedef CMap<CString, LPCSTR, _tagPatternMatch, const _tagPatternMatch&> CMatchMap;
    void CopyFields(const CPatternSrchRsltData& src);
    // Visits every match as (symbol, stored match).
    template <class Visit>
    void ForEachMatch(Visit visit);

    CMatchMap m_mapMatches;     // by symbol, compared exactly
};
