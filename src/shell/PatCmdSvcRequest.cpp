/*
 * Builds the parameter XML of requests as plain text, piece by piece. The virtual BuildParam is
 * the way in: the base class wraps its type alone, while the two search classes join the pieces
 * from BuildHead, BuildBars and BuildMatch with elements of their own. BuildHead opens the Param
 * element and leaves it open, so the BuildParam that calls it has to close it. Text values pass
 * through EscapeXml and numbers through the two formatters. Each BuildParam keeps its result in
 * m_strParam as well as returning it.
 */
#include "PatCmdSvcRequest.h"

#include <charconv>

namespace {

// "<tag>" + value + "</tag>".
CString Element(LPCSTR tag, const CString& value)
{
    // The value goes in unchanged, so a caller escapes text first; the output of the number
    // formatters holds no character that needs it.
    CString s;
    s += "<";
    s += tag;
    s += ">";
    s += value;
    s += "</";
    s += tag;
    s += ">";
    return s;
}

} // namespace

CString CPatCmdSvcRequest::EscapeXml(const CString& value)
{
    // Lead and trail bytes of the multi-byte code pages are never these characters.
    CString out;
    // One pass over the source, never over the output, so the ampersand that starts an inserted
    // entity is not escaped a second time.
    for (int i = 0; i < value.GetLength(); ++i) {
        char c = value[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

CString CPatCmdSvcRequest::FormatInt(int value)
{
    char buf[260] = {};
    // An int takes at most 11 characters, so the conversion cannot fail here; one byte is held
    // back for the NUL, which to_chars does not write.
    auto r = std::to_chars(buf, buf + sizeof(buf) - 1, value);
    *r.ptr = 0;
    return buf;
}

CString CPatCmdSvcRequest::FormatDouble2(double value)
{
    char buf[260] = {};
    // 0.3 becomes "0.30". In fixed notation a double near 1e308 needs over 300 digits, more than
    // the 259 characters offered, and that case falls back to "0.00".
    auto r = std::to_chars(buf, buf + sizeof(buf) - 1, value, std::chars_format::fixed, 2);
    if (r.ec != std::errc())
        return "0.00";
    *r.ptr = 0;
    return buf;
}

CString CPatCmdSvcRequest::BuildSetupParam(const CString& type)
{
    CString s;
    s += "<Param><TYPE>";
    s += EscapeXml(type);
    s += "</Type></Param>";
    return s;
}

CString CPatCmdSvcRequest::BuildParam()
{
    m_strParam = BuildSetupParam(m_strType);
    return m_strParam;
}

CString CPatSearchRequest::BuildPatternElement() const
{
    CString s;
    if (!m_strPatternID.IsEmpty())
        s = "<Pattern ID=\"" + EscapeXml(m_strPatternID) + "\" />";
    else if (!m_strPatternData.IsEmpty())
        s = "<Pattern Data=\"" + EscapeXml(m_strPatternData) + "\" />";
    return s;
}

CString CPatSearchRequest::BuildHead() const
{
    CString s = "<Param>";
    s += Element("Type", EscapeXml(m_strSearchType));
    s += BuildPatternElement();
    s += Element("Market", EscapeXml(m_strMarket));
    s += Element("RTExch", EscapeXml(m_strRTExch));
    s += Element("Submarkets", EscapeXml(m_strSubmarkets));
    return s;
}

CString CPatSearchRequest::BuildBars() const
{
    CString s;
    s += Element("Freq", FormatInt(m_nFreq));
    s += Element("Intraday", FormatInt(m_nIntraday));
    s += Element("MinBar", FormatInt(m_nMinBar));
    s += Element("MaxBar", FormatInt(m_nMaxBar));
    return s;
}

CString CPatSearchRequest::BuildMatch() const
{
    CString s;
    s += Element("KMatchMethod", EscapeXml(m_strKMatchMethod));
    s += Element("Ranking", FormatDouble2(m_dRanking));
    s += Element("MaxCount", FormatInt(m_nMaxCount));
    return s;
}

CString CPatSearchRequest::BuildParam()
{
    CString s = BuildHead();
    s += BuildBars();
    s += BuildMatch();
    s += Element("Group", EscapeXml(m_strGroup));
    // A search of type L, in either case, goes out without the two match elements; any other type,
    // an empty one included, carries them.
    if (m_strSearchType.CompareNoCase("L") != 0) {
        s += Element("MatchAdvanced", FormatInt(m_nMatchAdvanced));
        s += Element("MatchRate", FormatDouble2(m_dMatchRate));
    }
    s += "</Param>";
    m_strParam = s;
    return m_strParam;
}

CString CPatProfitSearchRequest::BuildParam()
{
    // Symbol stands between the head and the bars; Group, MatchAdvanced and MatchRate are not
    // written here even when they are set.
    CString s = BuildHead();
    s += Element("Symbol", EscapeXml(m_strSymbol));
    s += BuildBars();
    s += BuildMatch();
    s += Element("Profit", FormatInt(m_nProfit));
    s += "</Param>";
    m_strParam = s;
    return m_strParam;
}
