// Parameter texts of the pattern-service requests.
#include <gtest/gtest.h>

#include "PatCmdSvcMgr.h"
#include "PatCmdSvcRequest.h"

#include <functional>
#include <locale.h>

namespace {

// expected is a bare pointer: the text behind it has to outlive the table. build makes the request
// only when the case runs.
struct RequestCase {
    const char* name;
    std::function<CString()> build;
    const char* expected;
};

// Base request with a value in each common field. Cases copy it and change just what they are
// about.
CPatSearchRequest KSearch()
{
    CPatSearchRequest r;
    r.SetType("K");
    r.SetMarket("M");
    r.SetRTExch("E");
    r.SetSubmarkets("A,B");
    r.m_nFreq = 8;
    r.m_nIntraday = 0;
    r.m_nMinBar = 10;
    r.m_nMaxBar = 60;
    r.SetKMatchMethod("1");
    r.m_dRanking = 0.8;
    r.m_nMaxCount = 100;
    r.SetGroup("G");
    return r;
}

// The part shared by the search texts, from Market to Group, in the order in which the service
// gets it.
const char kKTail[] = "<Market>M</Market><RTExch>E</RTExch><Submarkets>A,B</Submarkets><Freq>8</Freq>"
                      "<Intraday>0</Intraday><MinBar>10</MinBar><MaxBar>60</MaxBar><KMatchMethod>1</KMatchMethod>"
                      "<Ranking>0.80</Ranking><MaxCount>100</MaxCount><Group>G</Group>";

// Puts a whole search text together: type, optional pattern element, the shared tail and, with
// match set, the two match fields. Line searches go without these fields, so their cases pass
// false.
std::string KText(const char* pattern, const char* type = "K", bool match = true)
{
    std::string s = std::string("<Param><Type>") + type + "</Type>" + pattern + kKTail;
    if (match)
        s += "<MatchAdvanced>1</MatchAdvanced><MatchRate>0.30</MatchRate>";
    return s + "</Param>";
}

// Even an untouched request writes every element, empty or 0. An empty type still gets the match
// fields, as only line searches leave them out.
const std::string kEmptySearch =
    "<Param><Type></Type><Market></Market><RTExch></RTExch><Submarkets></Submarkets><Freq>0</Freq>"
    "<Intraday>0</Intraday><MinBar>0</MinBar><MaxBar>0</MaxBar><KMatchMethod></KMatchMethod>"
    "<Ranking>0.00</Ranking><MaxCount>0</MaxCount><Group></Group><MatchAdvanced>1</MatchAdvanced>"
    "<MatchRate>0.30</MatchRate></Param>";

std::vector<RequestCase> Cases()
{
    // Static, because the table keeps c_str() pointers into these strings and is used after this
    // function has returned.
    static std::string k = KText(""), line = KText("", "L", false), lowerLine = KText("", "l", false),
                       sakata = KText("", "S"), withId = KText("<Pattern ID=\"P7\" />"),
                       withData = KText("<Pattern Data=\"3,1,2\" />");
    static std::string escaped =
        KText("<Pattern ID=\"a&amp;b&quot;&lt;c&gt;\" />");
    return {
        {"setup K", [] { CPatCmdSvcRequest r; r.m_strType = "K"; return r.BuildParam(); },
         "<Param><TYPE>K</Type></Param>"},
        {"setup of kind 3", [] { CPatCmdSvcRequest r; r.m_strType = CPatCmdSvcMgr::GetTypeCode(3); return r.BuildParam(); },
         "<Param><TYPE>S</Type></Param>"},
        {"setup of kind 0", [] { CPatCmdSvcRequest r; r.m_strType = CPatCmdSvcMgr::GetTypeCode(0); return r.BuildParam(); },
         "<Param><TYPE>L</Type></Param>"},
        {"K search", [] { return KSearch().BuildParam(); }, k.c_str()},
        {"line search", [] { auto r = KSearch(); r.SetType("L"); return r.BuildParam(); }, line.c_str()},
        {"line search, lower case", [] { auto r = KSearch(); r.SetType("l"); return r.BuildParam(); }, lowerLine.c_str()},
        {"Sakata search", [] { auto r = KSearch(); r.SetType("S"); return r.BuildParam(); }, sakata.c_str()},
        {"ID wins over Data", [] { auto r = KSearch(); r.SetPatternID("P7"); r.SetPatternData("3,1,2"); return r.BuildParam(); },
         withId.c_str()},
        {"Data", [] { auto r = KSearch(); r.SetPatternData("3,1,2"); return r.BuildParam(); }, withData.c_str()},
        {"new search request", [] { CPatSearchRequest r; return r.BuildParam(); }, kEmptySearch.c_str()},
        {"values are escaped", [] { auto r = KSearch(); r.SetPatternID("a&b\"<c>"); return r.BuildParam(); },
         escaped.c_str()},
        {"profit", [] {
             // A profit request puts the symbol after the submarkets and ends with Profit. It
             // writes neither the group nor the match fields, though both are set here. The
             // ranking is rounded to two places, 0.555 to 0.56.
             CPatProfitSearchRequest r;
             r.SetType("K");
             r.SetPatternID("P7");
             r.SetMarket("M");
             r.m_strSymbol = "600000.SH";
             r.m_nFreq = 11;
             r.m_dRanking = 0.555;
             r.SetGroup("ignored");
             r.m_nMatchAdvanced = 0;
             return r.BuildParam();
         },
         "<Param><Type>K</Type><Pattern ID=\"P7\" /><Market>M</Market><RTExch></RTExch><Submarkets></Submarkets>"
         "<Symbol>600000.SH</Symbol><Freq>11</Freq><Intraday>0</Intraday><MinBar>0</MinBar><MaxBar>0</MaxBar>"
         "<KMatchMethod></KMatchMethod><Ranking>0.56</Ranking><MaxCount>0</MaxCount><Profit>1</Profit></Param>"},
    };
}

} // namespace

TEST(PatCmdSvcRequest, ParameterTexts)
{
    for (const RequestCase& c : Cases())
        EXPECT_EQ(std::string((LPCSTR)c.build()), c.expected) << c.name;
}

TEST(PatCmdSvcRequest, BuildParamKeepsTheText)
{
    CPatSearchRequest r = KSearch();
    CString built = r.BuildParam();
    // The text is returned and also kept in the request, where the sender reads it.
    EXPECT_EQ(r.m_strParam, built);
    CPatSearchRequest copy(r);
    // A copy builds the same text again instead of adding to the one it took over.
    EXPECT_EQ(std::string((LPCSTR)copy.BuildParam()), std::string((LPCSTR)built));
}

TEST(PatCmdSvcRequest, TypeCodesOfEveryKind)
{
    // Only 2 and 3 have codes of their own; 1 and whatever lies outside 1 to 3 give L.
    const std::pair<int, const char*> codes[] = {{1, "L"}, {2, "K"}, {3, "S"}, {0, "L"}, {7, "L"}, {-1, "L"}};
    for (const auto& c : codes)
        EXPECT_EQ(std::string((LPCSTR)CPatCmdSvcMgr::GetTypeCode(c.first)), c.second) << c.first;
}

// The module sets thread locales from the host's language; a decimal comma
// must not reach the service.
TEST(PatCmdSvcRequest, NumbersIgnoreTheLocale)
{
    LCID oldThread = ::GetThreadLocale();
    // Copied into a string, since later setlocale calls may overwrite the text that the returned
    // pointer refers to.
    std::string oldC = setlocale(LC_ALL, nullptr);
    ::SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    setlocale(LC_ALL, "German_Germany.1252");
    CPatSearchRequest r;
    r.m_dRanking = 1234.5;
    r.m_nMaxCount = 12345;
    CString text = r.BuildParam();
    // Both locales are put back before the checks, so that a failure cannot leave later tests with
    // German settings.
    setlocale(LC_ALL, oldC.c_str());
    ::SetThreadLocale(oldThread);
    // 1234.5 needs a decimal point and no grouping: neither "1234,50" nor "1.234,50" would be
    // found.
    EXPECT_NE(text.Find("<Ranking>1234.50</Ranking>"), -1) << (LPCSTR)text;
    EXPECT_NE(text.Find("<MaxCount>12345</MaxCount>"), -1) << (LPCSTR)text;
}
