// One market of the search configuration: its identity and exchange rights,
// its frequencies and sub-markets, and the sub-market members read from the
// host's member document.
#pragma once

#include <afx.h>

#include <map>
#include <set>

#include "PatConfigFrequency.h"
#include "PatConfigOwnedArray.h"
#include "PatConfigSubMarket.h"

class CXmlTreeNode;

class CPatConfigMarket : public CObject {
    DECLARE_SERIAL(CPatConfigMarket)
public:
    // Reads the member document from the host's information item 38.
    CPatConfigMarket();
    ~CPatConfigMarket() override;

    // Deletes every frequency and sub-market.
    void Clear();
    // Copies identity, rights, Intraday, frequencies, sub-markets and member
    // codes. The member document, the picker's choices (group string, ticked
    // sub-markets) and the members map stay this market's own.
    void Copy(const CPatConfigMarket& src);

    int GetFrequencyCount() const { return m_arrFrequencies.GetCount(); }
    CPatConfigFrequency* GetFrequency(int index) const { return m_arrFrequencies.GetAt(index); }  // null out of range
    int GetSubMarketCount() const { return m_arrSubMarkets.GetCount(); }
    CPatConfigSubMarket* GetSubMarket(int index) const { return m_arrSubMarkets.GetAt(index); }  // null out of range
    // Take ownership.
    void AddFrequency(CPatConfigFrequency* freq) { m_arrFrequencies.Add(freq); }
    void AddSubMarket(CPatConfigSubMarket* subMarket) { m_arrSubMarkets.Add(subMarket); }

    // --- Sub-market members -------------------------------------------------
    // Rebuilds both member maps from the member document: once for each
    // distinct sub-market name, or once under "" without sub-markets. 1.
    int BuildSubMarketMaps();
    // Adds the members of the sets of this market that belong to the
    // sub-market (every set of the market for an empty name). FALSE when the
    // document does not load, has no "Data", or a set or member lacks V1 or
    // V2; what was read before stays.
    BOOL ParseSubMarketXml(CString marketId, CString subMarket);
    // The member value of the code in the sub-market; empty when absent.
    CString LookupSubMarketMember(CString subMarket, CString code) const;
    // Appends the value of every code of the comma list that the sub-market
    // has to the group string, joined by ";"; a value the group string holds
    // already is not added again.
    void AppendGroupNames(CString subMarket, CString codes);

    // TRUE when the name occurs in the text (case-sensitive; an empty name
    // occurs in every text). The one rule by which texts name sub-markets:
    // member sets, the combo text and the ticked list.
    static BOOL ContainsName(LPCSTR text, LPCSTR name);

    CString m_strID;                // market identifier, sent as the request's Market
    CString m_strName;              // caption of the market combo box
    CString m_strRequiredExch;      // exchange codes the user needs rights for
    CString m_strRequiredRTExch;    // exchange codes of the real-time data
    CString m_strMemberXml;         // the host's sub-market member document
    CString m_strGroup;             // chosen member values joined by ";"
    CString m_strTickedSubMarkets;  // ticked sub-market names joined by ","
    int m_nIntraday = -1;           // 1: intraday matching offered

    // Sub-market name to its member codes joined by ",".
    std::map<CString, CString> m_mapMemberCodes;
    // Sub-market name to (member code to member value).
    std::map<CString, std::map<CString, CString>> m_mapMembers;

private:
    // Adds the items of a group string (split at ";") to items.
    static void AddGroupItems(const CString& text, std::set<CString>& items);

    // The member document parsed by BuildSubMarketMaps while it runs; null
    // otherwise (ParseSubMarketXml then parses it itself). Not owned.
    CXmlTreeNode* m_pMemberDocument = nullptr;
    CPatConfigOwnedArray<CPatConfigFrequency> m_arrFrequencies;
    CPatConfigOwnedArray<CPatConfigSubMarket> m_arrSubMarkets;
};
