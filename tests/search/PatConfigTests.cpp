/*
 * Feeds market configuration replies to CPatConfigDataMgr and checks the tree of markets,
 * frequencies and sub-markets it builds. Describe flattens a response into one string, so a single
 * comparison covers fields, counts and order, and a table row can state a whole expected tree. The
 * host's member document is shared state that a market takes up on construction, so the tests that
 * use it set it before they make a market, and the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "PatConfigDataMgr.h"
#include "PatConfigFrequency.h"
#include "PatConfigMarket.h"
#include "PatConfigResponse.h"
#include "PatConfigSubMarket.h"
#include "SearchTestHost.h"

#include <string>

namespace {

// "type" then one "{ID|Name|RequiredExch|RequiredRTExch|Intraday|freqs|subs}"
// per market; a frequency is name:Type:Default:ReqType, a sub-market name:Type.
std::string Describe(const CPatConfigResponse* response)
{
    // A missing response must differ from an empty one, which yields just its type and possibly no
    // text at all.
    if (!response)
        return "<none>";
    // The group, the ticked sub-markets and the member data are left out of this text, so tests
    // that depend on them check those fields directly.
    std::string out = (LPCSTR)response->m_strType;
    for (int i = 0; i < response->GetMarketCount(); ++i) {
        const CPatConfigMarket* m = response->GetMarket(i);
        CString text;
        text.Format("{%s|%s|%s|%s|%d|", (LPCSTR)m->m_strID, (LPCSTR)m->m_strName, (LPCSTR)m->m_strRequiredExch,
                    (LPCSTR)m->m_strRequiredRTExch, m->m_nIntraday);
        for (int f = 0; f < m->GetFrequencyCount(); ++f) {
            const CPatConfigFrequency* freq = m->GetFrequency(f);
            text.AppendFormat("%s%s:%d:%d:%d", f ? "," : "", (LPCSTR)freq->m_strName, freq->m_nType,
                              freq->m_nDefault, freq->m_nReqType);
        }
        text += "|";
        for (int s = 0; s < m->GetSubMarketCount(); ++s) {
            const CPatConfigSubMarket* sub = m->GetSubMarket(s);
            text.AppendFormat("%s%s:%s", s ? "," : "", (LPCSTR)sub->m_strName, (LPCSTR)sub->m_strType);
        }
        text += "}";
        out += (LPCSTR)text;
    }
    return out;
}

// Week leaves out Default and ReqType, and the second market has only ID and Name, so this one
// reply also shows the defaults: 0 for the two numbers and -1 for Intraday.
const char kFullReply[] =
    "<Result><Type>K</Type><Markets>"
    "<Market><ID>SH</ID><Name>Shanghai</Name><RequiredExch>SH,SZ</RequiredExch>"
    "<RequiredRTExch>SH</RequiredRTExch><Intraday>1</Intraday>"
    "<Freq Type=\"11\" Default=\"1\" ReqType=\"8\">Day</Freq><Freq Type=\"12\">Week</Freq>"
    "<Submarket Type=\"A\">North</Submarket><Submarket Type=\"B\">South</Submarket></Market>"
    "<Market><ID>HK</ID><Name>Hong Kong</Name></Market>"
    "</Markets></Result>";

// The member document would otherwise carry over from one test to the next, so it is reset both
// before and after.
class PatConfig : public ::testing::Test {
protected:
    void SetUp() override { search_test::SetMemberDocument(nullptr); }
    void TearDown() override { search_test::SetMemberDocument(nullptr); }
};

} // namespace

// The root name must match in case and a Markets element must be there, while field names below it
// match in any case. In the nested case the outer M opens {1}, then A and B below MARKETS each
// open another, so three markets come out in one flat list. An absent Intraday stays -1, but the
// text "yes" reads as 0, so the two can be told apart.
TEST_F(PatConfig, ReadsRepliesAsTheMarketWalkGoes)
{
    struct Case {
        const char* name;
        const char* reply;
        int result;
        const char* expected;
    } cases[] = {
        {"full reply", kFullReply, 1,
         "K{SH|Shanghai|SH,SZ|SH|1|Day:11:1:8,Week:12:0:0|North:A,South:B}{HK|Hong Kong|||-1||}"},
        {"with a declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><Result><Type>L</Type><Markets/></Result>",
         1, "L"},
        {"root in lower case", "<result><Type>K</Type><Markets><M><ID>1</ID></M></Markets></result>", 0, "<none>"},
        {"not XML", "<Result><Markets>", 0, "<none>"},
        {"empty text", "", 0, "<none>"},
        {"no Markets", "<Result><Type>K</Type><Market><ID>1</ID></Market></Result>", 0, "<none>"},
        {"Markets without children", "<Result><Type>S</Type><Markets/></Result>", 1, "S"},
        {"no Type", "<Result><Markets><M><ID>1</ID></M></Markets></Result>", 1, "{1||||-1||}"},
        {"field names in any case",
         "<Result><Markets><m><id>1</id><NAME>One</NAME><requiredexch>X</requiredexch><REQUIREDRTEXCH>Y"
         "</REQUIREDRTEXCH><INTRADAY>1</INTRADAY><freq Type=\"1\">Min</freq><SUBMARKET Type=\"t\">S</SUBMARKET>"
         "</m></Markets></Result>",
         1, "{1|One|X|Y|1|Min:1:0:0|S:t}"},
        {"every child of Markets starts a market, whatever its tag",
         "<Result><Markets><ID>1</ID><Other><Name>N</Name></Other></Markets></Result>", 1, "{1||||-1||}{|N|||-1||}"},
        {"a deeper markets element in any case starts one market per child",
         "<Result><Markets><M><ID>1</ID><MARKETS><A><ID>2</ID></A><B><ID>3</ID></B></MARKETS></M></Markets>"
         "</Result>",
         1, "{1||||-1||}{2||||-1||}{3||||-1||}"},
        {"fields below other elements belong to the market",
         "<Result><Markets><M><Info><ID>7</ID><Deep><Name>Seven</Name></Deep></Info></M></Markets></Result>", 1,
         "{7|Seven|||-1||}"},
        {"Freq without attributes", "<Result><Markets><M><Freq>Day</Freq></M></Markets></Result>", 1,
         "{||||-1|Day:0:0:0|}"},
        {"Intraday that is not a number", "<Result><Markets><M><Intraday>yes</Intraday></M></Markets></Result>", 1,
         "{||||0||}"},
        {"repeated text field keeps the last, repeated entries stay",
         "<Result><Markets><M><ID>a</ID><ID>b</ID><Submarket>S</Submarket><Submarket>S</Submarket>"
         "<Freq Type=\"11\">Day</Freq><Freq Type=\"11\">Day</Freq></M></Markets></Result>",
         1, "{b||||-1|Day:11:0:0,Day:11:0:0|S:,S:}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPatConfigDataMgr mgr;
        EXPECT_EQ(mgr.ParseConfig(c.reply), c.result);
        EXPECT_EQ(Describe(mgr.GetResponse()), c.expected);
    }
}

TEST_F(PatConfig, AReplyThatFailsKeepsTheResponseHeldBefore)
{
    // These fail in different ways: no XML, tags that do not nest, another root name, and a valid
    // root without Markets.
    const char* failures[] = {
        "not xml at all",
        "<Result><Markets></Result>",
        "<Reply><Type>L</Type><Markets><M><ID>X</ID></M></Markets></Reply>",
        "<Result><Type>L</Type></Result>",
    };
    CPatConfigDataMgr mgr;
    ASSERT_EQ(mgr.ParseConfig(kFullReply), 1);
    CPatConfigResponse* before = mgr.GetResponse();
    // Taken as text now, because before points at the live object: a parse that altered it in
    // place would pass the address check and fail only this comparison.
    const std::string described = Describe(before);
    for (const char* text : failures) {
        SCOPED_TRACE(text);
        EXPECT_EQ(mgr.ParseConfig(text), 0);
        EXPECT_EQ(mgr.GetResponse(), before);
        EXPECT_EQ(Describe(mgr.GetResponse()), described);
    }
    // A success after the failures must replace everything: the type becomes L and neither of the
    // two earlier markets remains.
    ASSERT_EQ(mgr.ParseConfig("<Result><Type>L</Type><Markets/></Result>"), 1);
    EXPECT_EQ(Describe(mgr.GetResponse()), "L");
}

// A length of -1 takes the whole text, 0 takes nothing even though text is given, and null text
// gives an empty document whatever the length.
TEST_F(PatConfig, MarketsReadTheMemberDocumentOfTheHost)
{
    struct Case {
        const char* text;
        int length;
        const char* expected;
    } cases[] = {
        {"<R><Data/></R>", -1, "<R><Data/></R>"},
        {"<R><Data/></R>", 0, ""},
        {nullptr, 5, ""},
    };
    for (const Case& c : cases) {
        search_test::SetMemberDocument(c.text, c.length);
        CPatConfigMarket market;
        EXPECT_EQ(market.m_strMemberXml, c.expected) << (c.text ? c.text : "(null)") << " " << c.length;
        EXPECT_EQ(market.m_nIntraday, -1);
        EXPECT_TRUE(market.m_strGroup.IsEmpty());
    }
}

TEST_F(PatConfig, CopiesDropThePickerChoicesAndKeepTheirOwnMemberDocument)
{
    search_test::SetMemberDocument("<Source/>");
    CPatConfigDataMgr mgr;
    ASSERT_EQ(mgr.ParseConfig(kFullReply), 1);
    CPatConfigResponse& source = *mgr.GetResponse();
    CPatConfigMarket& sh = *source.GetMarket(0);
    // Fills what the picker would set, so that an empty field in a copy means it was dropped and
    // not that there was nothing to copy.
    sh.m_strGroup = "val-a;val-b";
    sh.m_strTickedSubMarkets = "North";
    sh.m_mapMemberCodes["North"] = "a,b";
    sh.m_mapMembers["North"]["a"] = "val-a";

    // Changed after the source was parsed, so a copied market showing <Copy/> must have read the
    // host itself, not taken the source's text.
    search_test::SetMemberDocument("<Copy/>");
    CPatConfigResponse viaCopy;
    viaCopy.Copy(source);
    CPatConfigResponse viaAssign;
    // Gives the target a type of its own, so the comparison fails if assignment leaves old content
    // in place.
    viaAssign.m_strType = "old";
    viaAssign = source;
    CPatConfigResponse viaConstructor(source);
    for (CPatConfigResponse* copy : {&viaCopy, &viaAssign, &viaConstructor}) {
        EXPECT_EQ(Describe(copy), Describe(&source));
        ASSERT_EQ(copy->GetMarketCount(), 2);
        const CPatConfigMarket& m = *copy->GetMarket(0);
        // Different addresses at all three levels show a deep copy; shared children would tie the
        // copy to the lifetime of the source.
        EXPECT_NE(&m, &sh);
        EXPECT_NE(m.GetFrequency(0), sh.GetFrequency(0));
        EXPECT_NE(m.GetSubMarket(0), sh.GetSubMarket(0));
        EXPECT_TRUE(m.m_strGroup.IsEmpty());
        EXPECT_TRUE(m.m_strTickedSubMarkets.IsEmpty());
        EXPECT_EQ(m.m_strMemberXml, "<Copy/>");
        // The two member maps part ways here: the codes by sub-market are copied, the members
        // themselves are not.
        EXPECT_EQ(m.m_mapMemberCodes, sh.m_mapMemberCodes);
        EXPECT_TRUE(m.m_mapMembers.empty());
    }

    // A market copied over one the picker used keeps that one's choices.
    CPatConfigMarket target;
    target.m_strGroup = "kept";
    // Copy leaves the target's group alone, which fits the empty groups above: those markets were
    // newly made and had no choices to keep.
    target.Copy(sh);
    EXPECT_EQ(target.m_strGroup, "kept");
    EXPECT_EQ(target.m_strID, "SH");
    EXPECT_EQ(target.GetFrequencyCount(), 2);

    // Copying onto itself loses nothing.
    viaCopy.Copy(viaCopy);
    // A copy that clears its target before reading the source would leave nothing here, as both
    // are the same object.
    EXPECT_EQ(Describe(&viaCopy), Describe(&source));
    target.Copy(target);
    EXPECT_EQ(target.GetSubMarketCount(), 2);
}

TEST_F(PatConfig, LookupsOutOfRangeAnswerNull)
{
    CPatConfigDataMgr mgr;
    ASSERT_EQ(mgr.ParseConfig(kFullReply), 1);
    const CPatConfigResponse& r = *mgr.GetResponse();
    // The reply holds two markets, and its first market two frequencies and two sub-markets, so -1
    // and 2 are the nearest indices outside the range.
    EXPECT_EQ(r.GetMarket(-1), nullptr);
    EXPECT_EQ(r.GetMarket(2), nullptr);
    EXPECT_EQ(r.GetMarket(0)->GetFrequency(2), nullptr);
    EXPECT_EQ(r.GetMarket(0)->GetSubMarket(-1), nullptr);
    EXPECT_TRUE(r.GetMarket(1)->IsKindOf(RUNTIME_CLASS(CPatConfigMarket)));
    EXPECT_TRUE(r.GetMarket(0)->GetFrequency(0)->IsKindOf(RUNTIME_CLASS(CPatConfigFrequency)));
}
