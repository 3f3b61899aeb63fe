#include "PatternSrchRsltData.h"

#include <StockKey2.h>
#include <XmlHelper.h>

#include "TqVarnelApp.h"

#include <stdlib.h>
#include <vector>

namespace {

const UINT kMatchHashSize = 17;

// A table of about one bucket per match or more, so that lookups stay short
// at any size of reply: the smallest prime not below count * 5 / 4 (and not
// below the default size).
UINT HashSizeFor(INT_PTR count)
{
    UINT size = (UINT)(count + count / 4);
    if (size <= kMatchHashSize)
        return kMatchHashSize;
    for (size |= 1;; size += 2) {
        bool prime = true;
        for (UINT d = 3; d * d <= size && prime; d += 2)
            prime = size % d != 0;
        if (prime)
            return size;
    }
}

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

    // Loaded: from here on this object holds exactly the reply.
    CopyFields(CPatternSrchRsltData());
    m_mapMatches.RemoveAll();
    root.GetAttribute("DateTime", m_strDateTime);
    int position = -1;
    ChildText(root, "Type", position, m_strPatternKind);
    ChildText(root, "Market", position, m_strMarket);
    CString freq;
    if (ChildText(root, "Freq", position, freq))
        m_nFreqCode = atoi(freq);
    if (CXmlTreeNode* matches = root.GetChildNode("Matches", position, 1)) {
        const int count = matches->GetChildNodeSize();
        m_mapMatches.InitHashTable(HashSizeFor(count));
        for (int i = 0; i < count; ++i) {
            CXmlTreeNode& item = *matches->GetChildNode(i);
            _tagPatternMatch match;
            int field = -1;
            ChildText(item, "SymbolID", field, match.strSymbol);
            ChildText(item, "StartDate", field, match.strStartDate);
            ChildText(item, "EndDate", field, match.strEndDate);
            CString ranking;
            if (ChildText(item, "Ranking", field, ranking))
                match.dRanking = atof(ranking);
            m_mapMatches[match.strSymbol] = match;
        }
    }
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
    // An empty map takes a table for what comes (a filled one keeps its own).
    m_mapMatches.InitHashTable(HashSizeFor(from.GetMatchCount()));
    for (const CMatchMap::CPair* p = from.m_mapMatches.PGetFirstAssoc(); p; p = from.m_mapMatches.PGetNextAssoc(p))
        m_mapMatches[p->key] = p->value;
}

template <class Visit>
void CPatternSrchRsltData::ForEachMatch(Visit visit)
{
    // In the map's order, each stored match visited where it lies.
    for (CMatchMap::CPair* p = m_mapMatches.PGetFirstAssoc(); p; p = m_mapMatches.PGetNextAssoc(p))
        visit(p->key, p->value);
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
