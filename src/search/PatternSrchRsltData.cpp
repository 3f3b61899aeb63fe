#include "PatternSrchRsltData.h"

#include <StockKey2.h>
#include <XmlHelper.h>

#include "TqVarnelApp.h"

#include <stdlib.h>
#include <vector>

namespace {

const UINT kMatchHashSize = 17;

// The text of a named child, found with a position shared by the lookups
// of one parent.
BOOL ChildText(CXmlTreeNode& parent, LPCSTR tag, int& position, CString& text)
{
    CXmlTreeNode* child = parent.GetChildNode(tag, position, 1);
    if (!child)
        return FALSE;
    text = child->GetText();
    return TRUE;
}

} // namespace

CPatternSrchRsltData::CPatternSrchRsltData() : m_mapMatches(10)
{
    m_mapMatches.InitHashTable(kMatchHashSize);
}

CPatternSrchRsltData::CPatternSrchRsltData(const CPatternSrchRsltData& src) : m_mapMatches(10)
{
    m_mapMatches.InitHashTable(kMatchHashSize);
    CopyFields(src);
    CopyMatches(src, FALSE);
}

CPatternSrchRsltData& CPatternSrchRsltData::operator=(const CPatternSrchRsltData& src)
{
    if (&src != this) {
        CopyFields(src);
        CopyMatches(src, TRUE);
    }
    return *this;
}

void CPatternSrchRsltData::CopyFields(const CPatternSrchRsltData& src)
{
    m_nOption = src.m_nOption;
    m_strDateTime = src.m_strDateTime;
    m_strPatternKind = src.m_strPatternKind;
    m_strMarket = src.m_strMarket;
    m_strPatternName = src.m_strPatternName;
    m_nFreqType = src.m_nFreqType;
    m_nFreqCode = src.m_nFreqCode;
}

BOOL CPatternSrchRsltData::ParseXml(const char* text)
{
    CXmlTreeNode root;
    if (!text || !CXmlHelperMgr::LoadString(text, root))
        return FALSE;

    CPatternSrchRsltData reply;
    root.GetAttribute("DateTime", reply.m_strDateTime);
    int position = -1;
    ChildText(root, "Type", position, reply.m_strPatternKind);
    ChildText(root, "Market", position, reply.m_strMarket);
    CString freq;
    if (ChildText(root, "Freq", position, freq))
        reply.m_nFreqCode = atoi(freq);
    if (CXmlTreeNode* matches = root.GetChildNode("Matches", position, 1)) {
        for (int i = 0; i < matches->GetChildNodeSize(); ++i) {
            CXmlTreeNode& item = *matches->GetChildNode(i);
            _tagPatternMatch match;
            int field = -1;
            ChildText(item, "SymbolID", field, match.strSymbol);
            ChildText(item, "StartDate", field, match.strStartDate);
            ChildText(item, "EndDate", field, match.strEndDate);
            CString ranking;
            if (ChildText(item, "Ranking", field, ranking))
                match.dRanking = atof(ranking);
            reply.m_mapMatches[match.strSymbol] = match;
        }
    }
    *this = reply;
    return TRUE;
}

void CPatternSrchRsltData::CopyMatches(const CPatternSrchRsltData& from, BOOL clearFirst)
{
    if (&from == this) {
        if (clearFirst)
            m_mapMatches.RemoveAll();
        return;
    }
    if (clearFirst)
        m_mapMatches.RemoveAll();
    CString symbol;
    _tagPatternMatch match;
    for (POSITION pos = from.GetStartPosition(); pos;) {
        from.GetNextMatch(pos, symbol, match);
        m_mapMatches[symbol] = match;
    }
}

template <class Visit>
void CPatternSrchRsltData::ForEachMatch(Visit visit)
{
    CString symbol;
    _tagPatternMatch match;
    for (POSITION pos = GetStartPosition(); pos;) {
        GetNextMatch(pos, symbol, match);
        visit(symbol, m_mapMatches[symbol]);
    }
}

int CPatternSrchRsltData::AddPoolStockKeys(BOOL enabled)
{
    if (!enabled)
        return 0;
    CStockkeyPoolMgr2* pool = GetStockKeyPoolMgr();
    ForEachMatch([pool](const CString& symbol, _tagPatternMatch& match) {
        // One reference per match: a match that holds one takes no second.
        if (!match.pStockKey)
            match.pStockKey =
                pool->AddPoolStockKey(symbol, false, true) ? pool->GetPoolStockKey(symbol) : nullptr;
    });
    return 1;
}

void CPatternSrchRsltData::DelPoolStockKeys(BOOL enabled)
{
    if (!enabled)
        return;
    CStockkeyPoolMgr2* pool = GetStockKeyPoolMgr();
    ForEachMatch([pool](const CString& symbol, _tagPatternMatch& match) {
        // Only a reference that was taken is released.
        if (match.pStockKey) {
            pool->DelPoolStockKey(symbol);
            match.pStockKey = nullptr;
        }
    });
}

void CPatternSrchRsltData::RemoveUnpooledMatches()
{
    std::vector<CString> unpooled;
    ForEachMatch([&unpooled](const CString& symbol, _tagPatternMatch& match) {
        if (!match.pStockKey)
            unpooled.push_back(symbol);
    });
    for (const CString& symbol : unpooled)
        m_mapMatches.RemoveKey(symbol);
}
