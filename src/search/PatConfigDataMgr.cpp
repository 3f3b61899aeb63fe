/*
 * Turns a configuration reply in XML into a tree of markets with their frequencies and
 * sub-markets. ParseConfig loads the text, ReadReply checks its frame, and WalkMarkets goes down
 * the elements while ReadField stores each known one in the market that m_pCurMarket points to.
 * The finished response replaces the old one only after the whole walk has succeeded.
 */
#include "PatConfigDataMgr.h"

#include <XmlHelper.h>

#include "PatConfigFrequency.h"
#include "PatConfigMarket.h"
#include "PatConfigResponse.h"
#include "PatConfigSubMarket.h"

#include <memory>
#include <new>
#include <stdlib.h>

namespace {

// A missing attribute gives 0, as does text that is not a number. A frequency read from XML
// therefore never keeps the -1 its fields start with.
int AttributeNumber(const CXmlTreeNode& element, LPCSTR name)
{
    CString value;
    return element.GetAttribute(name, value) ? atoi(value) : 0;
}

} // namespace

CPatConfigDataMgr::~CPatConfigDataMgr()
{
    delete m_pResponse;
}

int CPatConfigDataMgr::ParseConfig(CString text)
{
    CXmlTreeNode root;
    if (!CXmlHelperMgr::LoadString(text, root))
        return 0;
    // Read into a fresh response, so that a bad reply loses nothing.
    std::unique_ptr<CPatConfigResponse> response;
    BOOL ok = FALSE;
    // Both kinds of exception leave ok as FALSE; the half-read response is then freed by its
    // unique_ptr on return.
    try {
        response.reset(new CPatConfigResponse);
        ok = ReadReply(root, *response);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    // The cursors point into the response just read, which is freed on failure, so they are
    // cleared before either outcome.
    m_pCurMarket = nullptr;
    m_pCurFreq = nullptr;
    m_pCurSubMarket = nullptr;
    if (!ok)
        return 0;
    delete m_pResponse;
    m_pResponse = response.release();
    return 1;
}

BOOL CPatConfigDataMgr::ReadReply(CXmlTreeNode& root, CPatConfigResponse& response)
{
    // This name must match in case, unlike the field names in ReadField.
    if (root.GetNodeName() != "Result")
        return FALSE;
    int position = -1;
    if (CXmlTreeNode* type = root.GetChildNode("Type", position, 1))
        response.m_strType = type->GetText();
    // GetChildNode receives the position as a variable, so it is set back to -1 and the search for
    // "Markets" does not depend on the one for "Type".
    position = -1;
    CXmlTreeNode* markets = root.GetChildNode("Markets", position, 1);
    if (!markets)
        return FALSE;
    WalkMarkets(*markets, response);
    return TRUE;
}

// Every child of a "Markets" element (any case, any depth) starts a market;
// that child and everything below it are read as the market's fields.
void CPatConfigDataMgr::WalkMarkets(CXmlTreeNode& node, CPatConfigResponse& response)
{
    const BOOL startsMarkets = node.GetNodeName().CompareNoCase("Markets") == 0;
    for (int i = 0; i < node.GetChildNodeSize(); ++i) {
        CXmlTreeNode* child = node.GetChildNode(i);
        if (startsMarkets) {
            std::unique_ptr<CPatConfigMarket> market(new CPatConfigMarket);
            // The cursor is a plain pointer; the response owns the market once it is added.
            m_pCurMarket = market.get();
            response.AddMarket(market.release());
        }
        // The element that starts a market is offered as a field too. A wrapper whose name
        // ReadField does not know is ignored, and its children are read into the same market by
        // the recursion below.
        if (m_pCurMarket)
            ReadField(*child);
        WalkMarkets(*child, response);
    }
}

// Needs m_pCurMarket to be set. A simple field that occurs twice keeps its last value, while each
// "Freq" or "Submarket" adds another entry; unknown names are skipped.
void CPatConfigDataMgr::ReadField(const CXmlTreeNode& element)
{
    const CString name = element.GetNodeName();
    CPatConfigMarket& market = *m_pCurMarket;
    if (name.CompareNoCase("ID") == 0) {
        market.m_strID = element.GetText();
    } else if (name.CompareNoCase("Name") == 0) {
        market.m_strName = element.GetText();
    } else if (name.CompareNoCase("RequiredExch") == 0) {
        market.m_strRequiredExch = element.GetText();
    } else if (name.CompareNoCase("RequiredRTExch") == 0) {
        market.m_strRequiredRTExch = element.GetText();
    } else if (name.CompareNoCase("Intraday") == 0) {
        market.m_nIntraday = atoi(element.GetText());
    } else if (name.CompareNoCase("Freq") == 0) {
        std::unique_ptr<CPatConfigFrequency> freq(new CPatConfigFrequency);
        freq->m_strName = element.GetText();
        freq->m_nType = AttributeNumber(element, "Type");
        freq->m_nDefault = AttributeNumber(element, "Default");
        freq->m_nReqType = AttributeNumber(element, "ReqType");
        m_pCurFreq = freq.get();
        market.AddFrequency(freq.release());
    } else if (name.CompareNoCase("Submarket") == 0) {
        std::unique_ptr<CPatConfigSubMarket> sub(new CPatConfigSubMarket);
        sub->m_strName = element.GetText();
        element.GetAttribute("Type", sub->m_strType);
        m_pCurSubMarket = sub.get();
        market.AddSubMarket(sub.release());
    }
}
