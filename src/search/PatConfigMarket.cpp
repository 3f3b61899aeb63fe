/*
 * Holds one market's settings and resolves the members of its sub-markets from an XML document
 * fetched at construction. BuildSubMarketMaps must run before the lookups: it fills one map with a
 * comma list of codes per sub-market and another from code to member value. LookupSubMarketMember
 * reads the second map, and AppendGroupNames uses it to turn chosen codes into the semicolon list
 * m_strGroup.
 */
#include "PatConfigMarket.h"

#include <InfoProxy.h>
#include <InputLimits.h>
#include <XmlHelper.h>

#include <memory>
#include <new>
#include <set>

IMPLEMENT_SERIAL(CPatConfigMarket, CObject, 0)

namespace {

// Information item of the sub-market member document.
const int kInfoSubMarketMembers = 38;

} // namespace

CPatConfigMarket::CPatConfigMarket()
{
    const char* text = nullptr;
    int length = 0;
    VXGetInfoData(kInfoSubMarketMembers, &text, &length);
    // A document above the limit is not taken, as one that does not load.
    if (length != 0 && length <= input_limits::kReplyBytes && text)
        m_strMemberXml = text;
}

CPatConfigMarket::~CPatConfigMarket()
{
    Clear();
}

void CPatConfigMarket::Clear()
{
    m_arrFrequencies.DeleteAll();
    m_arrSubMarkets.DeleteAll();
}

void CPatConfigMarket::Copy(const CPatConfigMarket& src)
{
    // Clear would otherwise empty the very lists that are about to be copied.
    if (&src == this)
        return;
    Clear();
    m_strID = src.m_strID;
    m_strName = src.m_strName;
    m_strRequiredExch = src.m_strRequiredExch;
    m_strRequiredRTExch = src.m_strRequiredRTExch;
    m_nIntraday = src.m_nIntraday;
    m_mapMemberCodes = src.m_mapMemberCodes;
    try {
        for (int i = 0; i < src.GetFrequencyCount(); ++i) {
            std::unique_ptr<CPatConfigFrequency> freq(new CPatConfigFrequency);
            freq->Copy(*src.GetFrequency(i));
            AddFrequency(freq.release());
        }
        for (int i = 0; i < src.GetSubMarketCount(); ++i) {
            std::unique_ptr<CPatConfigSubMarket> sub(new CPatConfigSubMarket);
            sub->Copy(*src.GetSubMarket(i));
            AddSubMarket(sub.release());
        }
    } catch (CException* e) {
        e->Delete();
        // A failure part way leaves both lists empty rather than half filled; the strings and
        // codes copied before it stay, and the caller is not told.
        Clear();
    } catch (const std::bad_alloc&) {
        Clear();
    }
}

// ---------------------------------------------------------------------------
// Sub-market members

BOOL CPatConfigMarket::ContainsName(LPCSTR text, LPCSTR name)
{
    // A substring test that respects case. An empty or null name is found in any text, which lets
    // a market without sub-markets match all of its member sets.
    return CString(text).Find(name ? name : "") >= 0;
}

int CPatConfigMarket::BuildSubMarketMaps()
{
    m_mapMemberCodes.clear();
    m_mapMembers.clear();
    // The document is parsed once and read for every sub-market.
    CXmlTreeNode document;
    if (!CXmlHelperMgr::LoadString(m_strMemberXml, document))
        return 1;
    // ParseSubMarketXml reads the local document through m_pMemberDocument. The guard is declared
    // after the document and so runs before it is destroyed, also on an exception, and no dangling
    // pointer remains.
    struct Scope {
        CPatConfigMarket& market;
        ~Scope() { market.m_pMemberDocument = nullptr; }
    } scope{*this};
    m_pMemberDocument = &document;
    if (GetSubMarketCount() == 0) {
        // Without sub-markets the members are filed under the empty name, which is then also the
        // key for lookups.
        ParseSubMarketXml(m_strID, CString());
        return 1;
    }
    // A repeated sub-market would only list its members twice.
    std::set<CString> done;
    for (int i = 0; i < GetSubMarketCount(); ++i) {
        const CString& name = GetSubMarket(i)->m_strName;
        if (done.insert(name).second)
            ParseSubMarketXml(m_strID, name);
    }
    return 1;
}

// Uses the document set by BuildSubMarketMaps, or loads its own when there is none. Members with
// V2 "01" and "02" and V1 "Alpha" and "Beta" give the code list "01,02" and the map 01 to Alpha,
// 02 to Beta. Entries added before a FALSE stay in the maps.
BOOL CPatConfigMarket::ParseSubMarketXml(CString marketId, CString subMarket)
{
    CXmlTreeNode loaded;
    CXmlTreeNode* root = m_pMemberDocument;
    if (!root) {
        if (!CXmlHelperMgr::LoadString(m_strMemberXml, loaded))
            return FALSE;
        root = &loaded;
    }
    int position = -1;
    CXmlTreeNode* data = root->GetChildNode("Data", position, 1);
    if (!data)
        return FALSE;
    for (int i = 0; i < data->GetChildNodeSize(); ++i) {
        const CXmlTreeNode* set = data->GetChildNode(i);
        CString setMarket, setSubMarkets;
        // Tested before the market is compared, so a set without these attributes ends the reading
        // even when it belongs to another market.
        if (!set->GetAttribute("V2", setMarket) || !set->GetAttribute("V1", setSubMarkets))
            return FALSE;
        if (setMarket.CompareNoCase(marketId) != 0)
            continue;
        if (!ContainsName(setSubMarkets, subMarket))
            continue;
        for (int j = 0; j < set->GetChildNodeSize(); ++j) {
            const CXmlTreeNode* member = set->GetChildNode(j);
            CString value, code;
            if (!member->GetAttribute("V1", value) || !member->GetAttribute("V2", code))
                return FALSE;
            CString& codes = m_mapMemberCodes[subMarket];
            if (!codes.IsEmpty())
                codes += ",";
            codes += code;
            // A repeated code keeps its last value here, while the comma list above names it each
            // time.
            m_mapMembers[subMarket][code] = value;
        }
    }
    return TRUE;
}

CString CPatConfigMarket::LookupSubMarketMember(CString subMarket, CString code) const
{
    // An unknown sub-market or code gives an empty string, the same as a member whose value is
    // empty.
    auto members = m_mapMembers.find(subMarket);
    if (members == m_mapMembers.end())
        return CString();
    auto member = members->second.find(code);
    return member == members->second.end() ? CString() : member->second;
}

// Adds to m_strGroup and does not reset it. With "Alpha" already there and codes "01,02" standing
// for Alpha and Beta, the first is skipped and the result is "Alpha;Beta". Codes unknown to the
// sub-market are passed over.
void CPatConfigMarket::AppendGroupNames(CString subMarket, CString codes)
{
    if (codes.IsEmpty())
        return;
    auto members = m_mapMembers.find(subMarket);
    if (members == m_mapMembers.end())
        return;
    // The items of the group string, so that each value is looked up once
    // however long the string grows.
    std::set<CString> chosen;
    AddGroupItems(m_strGroup, chosen);
    int start = 0;
    for (;;) {
        CString code = codes.Tokenize(",", start);
        if (start < 0)
            return;
        auto member = members->second.find(code);
        if (member == members->second.end())
            continue;
        // Sub-markets that share a member set would send its members twice.
        if (chosen.count(member->second))
            continue;
        if (!m_strGroup.IsEmpty())
            m_strGroup += ";";
        m_strGroup += member->second;
        AddGroupItems(member->second, chosen);
    }
}

void CPatConfigMarket::AddGroupItems(const CString& text, std::set<CString>& items)
{
    int start = 0;
    for (;;) {
        CString item = text.Tokenize(";", start);
        // Tokenize sets start to -1 only on the call after the last item, so that item is still
        // inserted; empty items between separators are skipped.
        if (start < 0)
            return;
        items.insert(item);
    }
}
