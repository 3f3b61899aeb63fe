// Exchange rights and the market combo's texts, without windows.
#include <gtest/gtest.h>

#include "ExchangeRights.h"
#include "PatConfigMarket.h"
#include "SearchMarketText.h"

#include <memory>
#include <string>

// Codes are compared whole, so SH is not held through SHA, nor S through SH. Empty items between
// commas are passed over, which is why "," and "" are held by anyone, even with nothing granted.
TEST(ExchangeRights, EveryCodeMustBeHeldWithoutRegardToCase)
{
    struct Case {
        const char* codes;
        const char* granted;
        BOOL holds;
    };
    const Case cases[] = {
        {"SH", "sh,SZ", TRUE},
        {"sh,sz", "SH,SZ", TRUE},
        {"SH,US", "SH,SZ", FALSE},
        {"SH,,SZ", "SZ,SH", TRUE},
        {",", "", TRUE},
        {"SH", "", FALSE},
        {"SH", "SHA", FALSE},
        {"S", "SH", FALSE},
        {"", "SH", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExchangeRights::HoldsAll(c.codes, c.granted), c.holds) << c.codes << " in " << c.granted;
}

// One code in real time is enough to make the answer FALSE, as in "HK,SH". JP fails because it is
// not held at all. An empty list is not delayed either, although HoldsAll accepts an empty list.
TEST(ExchangeRights, DelayedOnlyWhenEveryCodeIsHeldWithoutRealTime)
{
    struct Case {
        const char* codes;
        BOOL delayed;
    };
    // Held: SH, SZ, HK, US; in real time: SH, SZ.
    const Case cases[] = {
        {"HK", TRUE}, {"hk,US", TRUE}, {"HK,SH", FALSE}, {"SH", FALSE}, {"JP", FALSE}, {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExchangeRights::IsDelayedOnly(c.codes, "SH,SZ,HK,US", "sh,sz"), c.delayed) << c.codes;
}

namespace {

// Each pair is the name and type of a sub-market, added in the order given. That order matters to
// the tests, because both the full text and the list of types follow it.
std::unique_ptr<CPatConfigMarket> MarketWith(const char* name,
                                             std::initializer_list<std::pair<const char*, const char*>> subs)
{
    auto m = std::make_unique<CPatConfigMarket>();
    m->m_strName = name;
    for (auto& s : subs) {
        CPatConfigSubMarket* sub = new CPatConfigSubMarket;
        sub->m_strName = s.first;
        sub->m_strType = s.second;
        m->AddSubMarket(sub);
    }
    return m;
}

// Copies the text, so the result stays valid after the temporary CString is gone.
std::string Str(const CString& s)
{
    return (LPCSTR)s;
}

} // namespace

TEST(MarketText, FullTextLeavesOutNamesContainedInTheListSoFar)
{
    // Without sub-markets the text is the bare name, with no brackets.
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(*MarketWith("SSE", {}))), "SSE");
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(*MarketWith("SSE", {{"Main", "m"}, {"North", "n"}}))),
              "SSE(Main,North)");
    // No is a part of North: it is left out and always sent with North.
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(
                  *MarketWith("SSE", {{"North", "n"}, {"No", "o"}, {"North", "n2"}}))),
              "SSE(North)");
    // Only what the list holds so far counts: a longer name after a shorter one stays.
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(*MarketWith("SSE", {{"No", "o"}, {"North", "n"}}))),
              "SSE(No,North)");
    // The empty name is contained in any list and is left out. The name "no" stays, since "North"
    // does not contain it when case counts.
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(*MarketWith("SSE", {{"North", "n"}, {"", "e"}, {"no", "l"}}))),
              "SSE(North,no)");
}

TEST(MarketText, ListPartAndSplit)
{
    EXPECT_EQ(Str(CSearchMarketText::GetListPart("SSE(Main,North)")), "Main,North");
    // Without brackets GetListPart returns the whole text, whereas Split below returns the name
    // and an empty list. Callers of the two must not expect the same answer.
    EXPECT_EQ(Str(CSearchMarketText::GetListPart("SSE")), "SSE");
    EXPECT_EQ(Str(CSearchMarketText::GetListPart("SSE()")), "");
    CString name, list;
    CSearchMarketText::Split("SSE", name, list);
    EXPECT_EQ(Str(name), "SSE");
    EXPECT_EQ(Str(list), "");
    // Split cuts at the first "(" and drops the last character, so inner brackets stay in the
    // list: "b)(c".
    CSearchMarketText::Split("A(b)(c)", name, list);
    EXPECT_EQ(Str(name), "A");
    EXPECT_EQ(Str(list), "b)(c");
}

// The whole text is tried first, then fewer names followed by "...". At 13, "Name(aa,bb,...)"
// needs 15 and "Name(aa,...)" needs 12, so the latter is shown; at 11 just "Name(...)" with 9 is
// left. That form is the smallest and is returned even when it does not fit, as at 0. Empty
// brackets are removed when the text is too wide.
TEST(MarketText, ShortenedToTheWidthAvailable)
{
    // One pixel per character.
    auto width = [](const CString& s) { return s.GetLength(); };
    struct Case {
        const char* text;
        int available;
        const char* shown;
    };
    const Case cases[] = {
        {"Name(aa,bb,cc)", 40, "Name(aa,bb,cc)"},
        {"Name(aa,bb,cc)", 14, "Name(aa,bb,cc)"}, // whole fits although Name(aa,bb,...) would not
        {"Name(aa,bb,cc)", 13, "Name(aa,...)"},
        {"Name(aa,bb,cc)", 12, "Name(aa,...)"},
        {"Name(aa,bb,cc)", 11, "Name(...)"},
        {"Name(aa,bb,cc)", 0, "Name(...)"},
        {"Name(aaaaaaaa,b)", 15, "Name(...)"},
        {"Name", 2, "Name"},
        {"Name()", 2, "Name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(CSearchMarketText::Shorten(c.text, c.available, width)), c.shown)
            << c.text << " in " << c.available;
}

// Types come in the order of the market's sub-markets, each one whose name is part of the list.
// For "SSE(North)" the list contains North and also No, hence "n,o"; Main is missing from it.
TEST(MarketText, SubMarketTypesOfTheNamesTheListContains)
{
    auto market = MarketWith("SSE", {{"Main", "m"}, {"North", "n"}, {"No", "o"}});
    const CPatConfigMarket& m = *market;
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(m, "SSE(Main,North,No)")), "m,n,o");
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(m, "SSE(North)")), "n,o") << "No is a part of North";
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(m, "SSE(No)")), "o");
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(m, "SSE(main)")), "") << "names compare with case";
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(m, "")), "");

    // A market whose name has brackets of its own: the list is what lies
    // between the first "(" and the last character.
    auto board = MarketWith("HK(Main Board)", {{"Main", "m"}, {"GEM", "g"}, {"Other", "x"}});
    EXPECT_EQ(Str(CSearchMarketText::BuildFullText(*board)), "HK(Main Board)(Main,GEM,Other)");
    // The list here is "Main Board)(Main,GEM". Main and GEM are parts of it and Other is not,
    // which gives "m,g" despite the extra brackets.
    EXPECT_EQ(Str(CSearchMarketText::GetSubmarketTypes(*board, "HK(Main Board)(Main,GEM)")), "m,g");
}
