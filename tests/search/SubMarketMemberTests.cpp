/*
 * Checks how a market gathers the members of its sub-markets from the host's member document, and
 * how lookups and group names use the result. The fixture installs the document, a test fills in
 * the market ID and sub-markets, and BuildSubMarketMaps reads the sets whose V2 is the market ID
 * and whose V1 contains a sub-market's name. Of each M element, V2 is the code and V1 the value.
 * Building has to come before lookups and AppendGroupNames, which read the maps it fills.
 */
#include <gtest/gtest.h>

#include "PatConfigMarket.h"
#include "PatConfigSubMarket.h"
#include "SearchTestHost.h"

#include <string>

namespace {

// Sets of two markets; one set names two sub-markets, one names a sub-market
// whose name is a part of another's, and South has two sets.
const char kMembers[] =
    "<Root><Data>"
    "<Set V2=\"SH\" V1=\"North,South\"><M V1=\"val-a\" V2=\"a\"/><M V1=\"val-b\" V2=\"b\"/></Set>"
    "<Set V2=\"sh\" V1=\"No\"><M V1=\"val-c\" V2=\"c\"/></Set>"
    "<Set V2=\"SZ\" V1=\"North\"><M V1=\"val-z\" V2=\"z\"/></Set>"
    "<Set V2=\"SH\" V1=\"East; South\"><M V1=\"val-d\" V2=\"d\"/><M V1=\"val-a2\" V2=\"a\"/></Set>"
    "</Data></Root>";

// Writes each sub-market as "[name=codes]". The expected texts rely on the map running in order of
// name.
std::string Codes(const CPatConfigMarket& m)
{
    std::string out;
    for (const auto& e : m.m_mapMemberCodes)
        out += std::string("[") + (LPCSTR)e.first + "=" + (LPCSTR)e.second + "]";
    return out;
}

class SubMarketMembers : public ::testing::Test {
protected:
    void SetUp() override { search_test::SetMemberDocument(kMembers); }
    // The document is shared by the whole program, so it is taken away again after each test.
    void TearDown() override { search_test::SetMemberDocument(nullptr); }

    static void AddSubMarket(CPatConfigMarket& m, LPCSTR name)
    {
        // Handed over to the market; the test does not keep or delete it.
        CPatConfigSubMarket* sub = new CPatConfigSubMarket;
        sub->m_strName = name;
        m.AddSubMarket(sub);
    }
};

} // namespace

// For No, the set "North,South" gives a,b, the set "No" gives c because "sh" equals SH, the SZ set
// is skipped and "East; South" does not contain it: a,b,c. For South the first set gives a,b and
// the last d,a, so the code a is listed twice. The name "south" matches no set and gets no entry.
TEST_F(SubMarketMembers, SubMarketsTakeTheSetsWhoseTextContainsTheirName)
{
    CPatConfigMarket m;
    m.m_strID = "SH";
    for (LPCSTR name : {"North", "No", "South", "North", "Nor", "south"})
        AddSubMarket(m, name);
    EXPECT_EQ(m.BuildSubMarketMaps(), 1);
    // Market IDs compare without regard to case, names with it; a repeated
    // sub-market is read once; No and Nor are parts of "North,South".
    EXPECT_EQ(Codes(m), "[No=a,b,c][Nor=a,b][North=a,b][South=a,b,d,a]");
    // South has code a twice, with val-a and later val-a2; the later value wins. North keeps val-a
    // because the second set does not name it.
    EXPECT_EQ(m.LookupSubMarketMember("South", "a"), "val-a2");
    EXPECT_EQ(m.LookupSubMarketMember("North", "a"), "val-a");
    EXPECT_EQ(m.LookupSubMarketMember("No", "c"), "val-c");
    EXPECT_EQ(m.LookupSubMarketMember("No", "d"), "");
    EXPECT_EQ(m.LookupSubMarketMember("West", "a"), "");
    // The entries are No, Nor, North and South. The failed lookup of West added none.
    EXPECT_EQ(m.m_mapMembers.size(), 4u);

    // Rebuilt from scratch every time.
    EXPECT_EQ(m.BuildSubMarketMaps(), 1);
    EXPECT_EQ(Codes(m), "[No=a,b,c][Nor=a,b][North=a,b][South=a,b,d,a]");
}

// Names are searched as parts of the text, so no separator is needed: "Main Board (Main)" serves
// both Main and Main Board.
TEST_F(SubMarketMembers, SetTextsWrittenWithoutListSeparatorsStillNameTheirSubMarkets)
{
    search_test::SetMemberDocument("<Root><Data>"
                                   "<Set V2=\"SH\" V1=\"North/South\"><M V1=\"ns\" V2=\"1\"/></Set>"
                                   "<Set V2=\"SH\" V1=\"Main Board (Main)\"><M V1=\"mb\" V2=\"2\"/></Set>"
                                   "</Data></Root>");
    CPatConfigMarket m;
    m.m_strID = "SH";
    for (LPCSTR name : {"North", "South", "Main", "Main Board"})
        AddSubMarket(m, name);
    m.BuildSubMarketMaps();
    EXPECT_EQ(Codes(m), "[Main=2][Main Board=2][North=1][South=1]");
}

// The members are gathered under the empty name: a,b from the first set, c from the second, d,a
// from the last, while z belongs to SZ and stays out. A market that no set names still builds
// successfully, with empty maps.
TEST_F(SubMarketMembers, AMarketWithoutSubMarketsTakesEverySetOfTheMarket)
{
    CPatConfigMarket m;
    m.m_strID = "sh";
    EXPECT_EQ(m.BuildSubMarketMaps(), 1);
    EXPECT_EQ(Codes(m), "[=a,b,c,d,a]");
    EXPECT_EQ(m.LookupSubMarketMember("", "c"), "val-c");

    CPatConfigMarket other;
    other.m_strID = "HK";
    EXPECT_EQ(other.BuildSubMarketMaps(), 1);
    EXPECT_EQ(Codes(other), "");
}

// Reading stops at the first faulty set or member and returns FALSE, but entries read before it
// stay: in "set without V1" code a is kept and c, which follows the fault, is never reached. A
// missing V1 counts as a fault even in a set of another market. A set without members is no fault
// and adds no entry.
TEST_F(SubMarketMembers, FaultyDocumentsKeepWhatWasReadBefore)
{
    struct Case {
        const char* name;
        const char* document;
        BOOL result;
        const char* codes;
    } cases[] = {
        {"not XML", "<Root><Data>", FALSE, ""},
        {"empty", "", FALSE, ""},
        {"no Data", "<Root><Other><Set V2=\"SH\" V1=\"N\"><M V1=\"v\" V2=\"c\"/></Set></Other></Root>", FALSE, ""},
        {"set without V1",
         "<Root><Data><Set V2=\"SH\" V1=\"N\"><M V1=\"v\" V2=\"a\"/></Set><Set V2=\"SH\"><M V1=\"w\" V2=\"b\"/>"
         "</Set><Set V2=\"SH\" V1=\"N\"><M V1=\"x\" V2=\"c\"/></Set></Data></Root>",
         FALSE, "[N=a]"},
        {"set of another market without V1 stops the walk too",
         "<Root><Data><Set V2=\"HK\"/><Set V2=\"SH\" V1=\"N\"><M V1=\"v\" V2=\"a\"/></Set></Data></Root>", FALSE,
         ""},
        {"member without V2",
         "<Root><Data><Set V2=\"SH\" V1=\"N\"><M V1=\"v\" V2=\"a\"/><M V1=\"w\"/><M V1=\"x\" V2=\"c\"/></Set>"
         "</Data></Root>",
         FALSE, "[N=a]"},
        {"sound document", "<Root><Data><Set V2=\"SH\" V1=\"N\"><M V1=\"v\" V2=\"a\"/></Set></Data></Root>", TRUE,
         "[N=a]"},
        {"a set without members", "<Root><Data><Set V2=\"SH\" V1=\"N\"/></Data></Root>", TRUE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search_test::SetMemberDocument(c.document);
        CPatConfigMarket m;
        // Calls the parser directly with a market ID and a name, so the market needs no ID or
        // sub-markets of its own.
        EXPECT_EQ(m.ParseSubMarketXml("SH", "N"), c.result);
        EXPECT_EQ(Codes(m), c.codes);
    }
}

// Separators have no meaning here: "th,So" is found across the comma. An empty name is part of
// every text, even of an empty one.
TEST_F(SubMarketMembers, ANameIsContainedInATextAsACaseSensitivePart)
{
    struct Case {
        const char* text;
        const char* name;
        BOOL found;
    } cases[] = {
        {"North,South", "No", TRUE},     {"North,South", "North", TRUE}, {"North/South", "South", TRUE},
        {"North,South", "th,So", TRUE},  {"No", "North", FALSE},         {"north", "North", FALSE},
        {"Main Board)(Main,GEM", "Main", TRUE}, {"Main Board)(Main,GEM", "GEM", TRUE},
        {"", "", TRUE},                  {"North", "", TRUE},            {"", "North", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPatConfigMarket::ContainsName(c.text, c.name), c.found) << c.text << " / " << c.name;
}

TEST_F(SubMarketMembers, GroupNamesCollectTheValuesOfKnownCodes)
{
    CPatConfigMarket m;
    m.m_strID = "SH";
    AddSubMarket(m, "North");
    AddSubMarket(m, "South");
    m.BuildSubMarketMaps();

    m.AppendGroupNames("North", "");
    EXPECT_EQ(m.m_strGroup, "");
    // Code x is unknown in North and is skipped, while a and b add their values, joined by
    // semicolons.
    m.AppendGroupNames("North", "a,x,b");
    EXPECT_EQ(m.m_strGroup, "val-a;val-b");
    m.AppendGroupNames("South", "d");
    EXPECT_EQ(m.m_strGroup, "val-a;val-b;val-d");
    // Neither call adds anything: West is no sub-market of this market, and code d belongs to
    // South but not to North.
    m.AppendGroupNames("West", "a");
    m.AppendGroupNames("North", "d");
    EXPECT_EQ(m.m_strGroup, "val-a;val-b;val-d");
    // A value already chosen is not sent twice; a longer value that contains
    // one is another value.
    m.AppendGroupNames("South", "b,a,a");
    EXPECT_EQ(m.m_strGroup, "val-a;val-b;val-d;val-a2");
    // Lookups add no entries.
    EXPECT_EQ(m.m_mapMembers.count("West"), 0u);
}
