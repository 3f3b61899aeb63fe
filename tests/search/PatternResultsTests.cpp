/*
 * Checks how pattern-search replies become tables of matches, how a search key leads to its group
 * of results, and how matches hold records in the shared quote pool. Reply and Match write the
 * XML, ParseXml reads it, and Describe turns the object back into one line, so a single comparison
 * covers the header and the matches. The pool tests work in a fixed order: release what is held,
 * copy the matches, take records, then drop the matches without one. The pool is shared by the
 * whole process, so tests that take records of known symbols end by releasing them.
 */
#include <gtest/gtest.h>

#include <StockKey2.h>

#include "PatternSearchResults.h"
#include "PatternSrchRsltData.h"
#include "SearchTestHost.h"
#include "TqVarnelApp.h"

#include <map>
#include <string>

using search_test::kKnownSymbols;
using search_test::kUnknownSymbol;

namespace {

// Copies the matches into a std::map so that the order of the expected texts does not depend on
// the iteration order of the data object. Symbols sort by bytes: "000001.SZ" comes before
// "600000.SH" although the first case below sends them the other way round. GetNextMatch moves pos
// on, and a null pos ends the loop.
std::map<std::string, _tagPatternMatch> Matches(const CPatternSrchRsltData& data)
{
    std::map<std::string, _tagPatternMatch> out;
    CString symbol;
    _tagPatternMatch match;
    for (POSITION pos = data.GetStartPosition(); pos;) {
        data.GetNextMatch(pos, symbol, match);
        out[(LPCSTR)symbol] = match;
    }
    return out;
}

// "kind|market|freq code|date-time" then "[symbol start end ranking]" per match by symbol.
std::string Describe(const CPatternSrchRsltData& data)
{
    CString out;
    // Format takes its arguments untyped, so each CString has to be cast to LPCSTR. The pattern
    // name, frequency type, option and pool record are not part of the text; tests that depend on
    // them compare them on their own.
    out.Format("%s|%s|%d|%s", (LPCSTR)data.m_strPatternKind, (LPCSTR)data.m_strMarket, data.m_nFreqCode,
               (LPCSTR)data.m_strDateTime);
    // With %g a ranking of "12" prints as 12 and "0.75" as 0.75, without trailing zeros.
    for (const auto& e : Matches(data))
        out.AppendFormat("[%s %s %s %g]", e.first.c_str(), (LPCSTR)e.second.strStartDate,
                         (LPCSTR)e.second.strEndDate, e.second.dRanking);
    return (LPCSTR)out;
}

// The DateTime attribute is always written, so a reply made here gives "20240105 093000" even when
// head is empty. Passing another head leaves out or changes the type, market and frequency.
std::string Reply(const std::string& matches, const char* head = "<Type>K</Type><Market>SH</Market><Freq>11</Freq>")
{
    return std::string("<Result DateTime=\"20240105 093000\">") + head + "<Matches>" + matches + "</Matches></Result>";
}

// The texts go into the XML unescaped, so they must not hold markup characters.
std::string Match(const char* symbol, const char* start, const char* end, const char* ranking)
{
    return std::string("<Match><SymbolID>") + symbol + "</SymbolID><StartDate>" + start + "</StartDate><EndDate>" +
           end + "</EndDate><Ranking>" + ranking + "</Ranking></Match>";
}

// Leaves nAppend and nOption as the constructor set them; tests that need other values assign them
// afterwards.
_tagPatternSearchKey Key(int freqType, int freqCode, LPCSTR kind, LPCSTR market, LPCSTR name)
{
    _tagPatternSearchKey key;
    key.nFreqType = freqType;
    key.nFreqCode = freqCode;
    key.strPatternKind = kind;
    key.strMarket = market;
    key.strPatternName = name;
    return key;
}

} // namespace

// Elements are found by name and not by position, and the root may be called Result or Reply. A
// child of Matches counts as a match even when it is called Hit. What a reply leaves out becomes
// empty text or 0, so "[X   0]" is symbol X, an empty start, an empty end and ranking 0. A match
// without SymbolID is stored under the empty symbol, which sorts first.
TEST(PatternSrchRsltData, ReadsPatSearchReplies)
{
    struct Case {
        const char* name;
        std::string reply;
        const char* expected;
    } cases[] = {
        {"two matches", Reply(Match("600000.SH", "20240102", "20240105", "0.75") + Match("000001.SZ", "20231201",
                                                                                            "20231229", "12")),
         "K|SH|11|20240105 093000[000001.SZ 20231201 20231229 12][600000.SH 20240102 20240105 0.75]"},
        {"a repeated symbol keeps the later match",
         Reply(Match("600000.SH", "20240102", "20240105", "1") + Match("600000.SH", "20240103", "20240108", "2")),
         "K|SH|11|20240105 093000[600000.SH 20240103 20240108 2]"},
        {"dates with times", Reply(Match("600000.SH", "20240102-93000", "20240102-150000", "3")),
         "K|SH|11|20240105 093000[600000.SH 20240102-93000 20240102-150000 3]"},
        {"symbols that differ in case are two matches", Reply(Match("ab", "1", "2", "1") + Match("AB", "1", "2", "2")),
         "K|SH|11|20240105 093000[AB 1 2 2][ab 1 2 1]"},
        {"missing fields keep their defaults",
         Reply("<Match><StartDate>20240101</StartDate></Match><Hit><SymbolID>X</SymbolID></Hit>", ""),
         "||0|20240105 093000[ 20240101  0][X   0]"},
        {"elements in another order", "<Reply><Matches>" + Match("X", "1", "2", "5") +
                                          "</Matches><Freq>8</Freq><Market>HK</Market><Type>L</Type></Reply>",
         "L|HK|8|[X 1 2 5]"},
        {"no Matches", "<Result><Type>S</Type></Result>", "S||0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPatternSrchRsltData data;
        // A reply without Matches still parses: the last case expects TRUE and a table with no
        // match.
        EXPECT_TRUE(data.ParseXml(c.reply.c_str()));
        EXPECT_EQ(Describe(data), c.expected);
    }
}

TEST(PatternSrchRsltData, AReplyReplacesWhatTheObjectHeldAndABadOneKeepsIt)
{
    CPatternSrchRsltData data;
    ASSERT_TRUE(data.ParseXml(Reply(Match("A", "1", "2", "1") + Match("B", "1", "2", "1")).c_str()));
    // Taken before the bad replies, to show that a failed parse leaves both header and matches as
    // they were. ParseXml may therefore not clear the object before it knows that the text can be
    // read.
    const std::string before = Describe(data);
    for (const char* bad : {"", "<Result><Matches>", "plain text"}) {
        EXPECT_FALSE(data.ParseXml(bad)) << bad;
        EXPECT_EQ(Describe(data), before);
    }
    // A null text fails like an unreadable one and is not taken as an empty reply.
    EXPECT_FALSE(data.ParseXml(nullptr));
    // These two fields are not taken from the reply, yet a successful parse resets them, so a
    // caller that needs them has to set them after ParseXml.
    data.m_strPatternName = "old";
    data.m_nFreqType = 11;
    // This head names only the type. Market and frequency go back to "" and 0 instead of keeping
    // SH and 11 from the reply before, so a good reply starts from a cleared object.
    ASSERT_TRUE(data.ParseXml(Reply(Match("C", "3", "4", "2"), "<Type>L</Type>").c_str()));
    EXPECT_EQ(Describe(data), "L||0|20240105 093000[C 3 4 2]");
    EXPECT_EQ(data.m_strPatternName, "");
    EXPECT_EQ(data.m_nFreqType, 0);
}

// The second argument of CopyMatches chooses between merging (FALSE) and replacing (TRUE). Both
// replies carry the same header, so the differences in the expected texts come from the matches
// alone.
TEST(PatternSrchRsltData, CopyingMatchesReplacesOrMerges)
{
    CPatternSrchRsltData group, reply;
    ASSERT_TRUE(group.ParseXml(Reply(Match("A", "1", "2", "1") + Match("B", "1", "2", "1")).c_str()));
    ASSERT_TRUE(reply.ParseXml(Reply(Match("B", "5", "6", "9") + Match("C", "5", "6", "3")).c_str()));

    // Uses the copy constructor, while the replacing case below goes through assignment. In the
    // merge A stays, B changes from 1 2 1 to 5 6 9, and C is added.
    CPatternSrchRsltData merged = group;
    merged.CopyMatches(reply, FALSE);
    EXPECT_EQ(Describe(merged), "K|SH|11|20240105 093000[A 1 2 1][B 5 6 9][C 5 6 3]");

    CPatternSrchRsltData replaced;
    replaced = group;
    replaced.CopyMatches(reply, TRUE);
    EXPECT_EQ(Describe(replaced), "K|SH|11|20240105 093000[B 5 6 9][C 5 6 3]");

    // Copies are independent.
    EXPECT_EQ(group.GetMatchCount(), 2);
    // Source and target are the same object here, so the copy writes into the table it is reading.
    // Both symbols exist already and the count stays 2.
    replaced.CopyMatches(replaced, FALSE);
    EXPECT_EQ(replaced.GetMatchCount(), 2);
}

TEST(PatternSearchResults, KeysFindTheirGroup)
{
    CPatternSearchResults results;
    // Starts at 7 so that the -1 expected below must have been written by the call. A null key
    // adds no group.
    int index = 7;
    EXPECT_EQ(results.FindOrAdd(nullptr, &index), nullptr);
    EXPECT_EQ(index, -1);

    // Indexes follow the order in which groups are made: a new key takes the next number and a
    // known one returns its old number. The two frequency fields and the three texts tell groups
    // apart.
    struct Case {
        _tagPatternSearchKey key;
        int index;
    } cases[] = {
        {Key(11, 8, "K", "SH", "Hammer"), 0},
        {Key(11, 8, "k", "sh", "HAMMER"), 0},  // case of the texts does not count
        {Key(8, 8, "K", "SH", "Hammer"), 1},   // another frequency type, same code
        {Key(11, 11, "K", "SH", "Hammer"), 2}, // another frequency code
        {Key(11, 8, "L", "SH", "Hammer"), 3},
        {Key(11, 8, "K", "SZ", "Hammer"), 4},
        {Key(11, 8, "K", "SH", "Star"), 5},
        {Key(8, 8, "K", "Sh", "hammer"), 1},
    };
    for (Case& c : cases) {
        // Set on every key so that the check of m_nOption further down means something: the new
        // group still has option 0, so the option is not taken over from the key that made it.
        c.key.nAppend = 1;
        c.key.nOption = 1;
        CPatternSrchRsltData* group = results.FindOrAdd(&c.key, &index);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(index, c.index) << (LPCSTR)c.key.strPatternKind << (LPCSTR)c.key.strMarket << c.key.nFreqType;
        // The returned group is the stored object itself, so changes made through the pointer are
        // changes to the results.
        EXPECT_EQ(group, results.GetAt(index));
    }
    // Eight lookups gave six groups, since the second and the last key differ from earlier ones in
    // letter case alone.
    ASSERT_EQ(results.GetCount(), 6);
    const CPatternSrchRsltData& first = *results.GetAt(0);
    // A group keeps the spelling of the key that made it: "K" and "Hammer", although "k" and
    // "HAMMER" found it later.
    EXPECT_EQ(first.m_strPatternKind, "K");
    EXPECT_EQ(first.m_strPatternName, "Hammer");
    EXPECT_EQ(first.m_nFreqType, 11);
    EXPECT_EQ(first.m_nFreqCode, 8);
    EXPECT_EQ(first.m_nOption, 0);
    EXPECT_EQ(first.GetMatchCount(), 0);
    // Both ends of the range are checked: with six groups, -1 and 6 give null and 0 to 5 are
    // valid.
    EXPECT_EQ(results.GetAt(-1), nullptr);
    EXPECT_EQ(results.GetAt(results.GetCount()), nullptr);
    // The index argument is optional; null means that the caller wants just the group.
    EXPECT_NE(results.FindOrAdd(&cases[0].key, nullptr), nullptr);
    results.RemoveAll();
    EXPECT_EQ(results.GetCount(), 0);
}

TEST(PatternSearchKey, TheEmptyKey)
{
    _tagPatternSearchKey key;
    EXPECT_TRUE(key.IsEmpty());
    // An option alone makes the key count as not empty, even with no text or frequency set.
    key.nOption = 1;
    EXPECT_FALSE(key.IsEmpty());
    key = Key(11, 8, "K", "SH", "x");
    _tagPatternSearchKey copy = key;
    EXPECT_EQ(copy.strPatternName, "x");
    // Assigning a default key has to clear the texts as well as the numbers, or the copy would not
    // be empty again.
    copy = _tagPatternSearchKey();
    EXPECT_TRUE(copy.IsEmpty());
}

// --- The quote-record pool ---------------------------------------------------

TEST(PatternSrchRsltPool, SymbolsThePoolDoesNotKnowAreDropped)
{
    CPatternSrchRsltData data;
    ASSERT_TRUE(data.ParseXml(Reply(Match(kUnknownSymbol, "1", "2", "1") + Match("", "1", "2", "1")).c_str()));
    // With FALSE the call does nothing and returns 0, even though the pool knows neither the
    // unknown nor the empty symbol.
    EXPECT_EQ(data.AddPoolStockKeys(FALSE), 0);
    // Drops matches that hold no pool record, which here is both of them, the one with the empty
    // symbol included.
    data.RemoveUnpooledMatches();
    EXPECT_EQ(data.GetMatchCount(), 0);

    ASSERT_TRUE(data.ParseXml(Reply(Match(kUnknownSymbol, "1", "2", "1")).c_str()));
    // The result counts the symbols the pool refused, not those it took: one unknown symbol gives
    // 1.
    EXPECT_EQ(data.AddPoolStockKeys(TRUE), 1);
    for (const auto& e : Matches(data))
        EXPECT_EQ(e.second.pStockKey, nullptr);
    // Releasing is allowed for matches that never got a record.
    data.DelPoolStockKeys(TRUE);
    data.RemoveUnpooledMatches();
    EXPECT_EQ(data.GetMatchCount(), 0);
}

TEST(PatternSrchRsltPool, KnownSymbolsHoldTheirRecordUntilReleased)
{
    REQUIRE_POOL_READS_HOST();
    CStockkeyPoolMgr2& pool = *GetStockKeyPoolMgr();
    CPatternSrchRsltData data;
    ASSERT_TRUE(data.ParseXml(Reply(Match(kKnownSymbols[0], "1", "2", "3") + Match(kUnknownSymbol, "1", "2", "1") +
                                    Match(kKnownSymbols[1], "1", "2", "2"))
                                  .c_str()));
    // Of three symbols one is unknown, hence 1. Records are taken before RemoveUnpooledMatches
    // runs, because that call judges a match by whether it holds one.
    EXPECT_EQ(data.AddPoolStockKeys(TRUE), 1);
    data.RemoveUnpooledMatches();
    auto matches = Matches(data);
    ASSERT_EQ(matches.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const _tagPatternMatch& m = matches[kKnownSymbols[i]];
        ASSERT_NE(m.pStockKey, nullptr);
        // The match points to the pool's own record and not to a copy, so the pointer must not be
        // used after the release.
        EXPECT_EQ(m.pStockKey, pool.GetPoolStockKey(kKnownSymbols[i]));
    }
    // A disabled release keeps the references.
    data.DelPoolStockKeys(FALSE);
    EXPECT_NE(pool.GetPoolStockKey(kKnownSymbols[0]), nullptr);

    data.DelPoolStockKeys(TRUE);
    for (const auto& e : Matches(data))
        EXPECT_EQ(e.second.pStockKey, nullptr);
    // The lookup does not create a record, so null shows that the last reference is gone. This
    // holds only while nobody else keeps the symbol: a reference left over from another test would
    // make it fail.
    EXPECT_EQ(pool.GetPoolStockKey(kKnownSymbols[0]), nullptr);
    EXPECT_EQ(pool.GetPoolStockKey(kKnownSymbols[1]), nullptr);
}

TEST(PatternSrchRsltPool, ReleasingTwiceLeavesOtherHoldersTheirRecord)
{
    REQUIRE_POOL_READS_HOST();
    CStockkeyPoolMgr2& pool = *GetStockKeyPoolMgr();
    // A chart pane holds the symbol too.
    ASSERT_TRUE(pool.AddPoolStockKey(kKnownSymbols[2], false, true));
    CPatternSrchRsltData data;
    ASSERT_TRUE(data.ParseXml(Reply(Match(kKnownSymbols[2], "1", "2", "1")).c_str()));
    // References on the symbol: 1 from the pane, 2 after the first call, still 2 after the second.
    // The first release brings it to 1 and the second must leave it there; going on to 0 would
    // take the record from the pane.
    data.AddPoolStockKeys(TRUE);
    data.AddPoolStockKeys(TRUE);  // takes no second reference
    data.DelPoolStockKeys(TRUE);
    data.DelPoolStockKeys(TRUE);  // releases nothing more
    EXPECT_NE(pool.GetPoolStockKey(kKnownSymbols[2]), nullptr);
    pool.DelPoolStockKey(kKnownSymbols[2]);
    EXPECT_EQ(pool.GetPoolStockKey(kKnownSymbols[2]), nullptr);
}

// The result table's steps for one reply, with and without the append flag.
TEST(PatternSrchRsltPool, TakingRepliesIntoAGroup)
{
    REQUIRE_POOL_READS_HOST();
    CPatternSearchResults results;
    _tagPatternSearchKey key = Key(11, 11, "K", "SH", "Hammer");
    // The ASSERT inside ends this lambda and not the test, so the checks after each call still
    // run.
    auto take = [&](const std::string& text) {
        CPatternSrchRsltData reply;
        ASSERT_TRUE(reply.ParseXml(text.c_str()));
        CPatternSrchRsltData* group = results.FindOrAdd(&key, nullptr);
        // Comes before CopyMatches so that records held by matches about to be overwritten or
        // removed are given back while the matches still point to them.
        group->DelPoolStockKeys(TRUE);
        group->m_nOption = key.nOption;
        group->m_strDateTime = reply.m_strDateTime;
        // Without the append flag the old matches are replaced, with it the reply is merged into
        // them.
        group->CopyMatches(reply, !key.nAppend);
        // The release above also covered matches that stay, so records are taken anew for the
        // whole table, old matches and new ones alike.
        group->AddPoolStockKeys(TRUE);
        group->RemoveUnpooledMatches();
    };
    // The unknown symbol is dropped, so the group holds one match after this reply.
    take(Reply(Match(kKnownSymbols[0], "1", "2", "1") + Match(kUnknownSymbol, "1", "2", "1")));
    key.nAppend = 1;
    take(Reply(Match(kKnownSymbols[0], "3", "4", "5") + Match(kKnownSymbols[1], "3", "4", "2")));
    // The append flag is not part of what identifies a group, so setting it did not make a second
    // one. The first symbol now has the later values 3 4 5 and the second was added.
    ASSERT_EQ(results.GetCount(), 1);
    auto matches = Matches(*results.GetAt(0));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[kKnownSymbols[0]].strStartDate, "3");
    EXPECT_EQ(matches[kKnownSymbols[0]].dRanking, 5);
    // Back to replacing: the first symbol disappears from the group, and its record was already
    // released at the start of that take.
    key.nAppend = 0;
    take(Reply(Match(kKnownSymbols[1], "7", "8", "1")));
    EXPECT_EQ(Describe(*results.GetAt(0)), std::string("K|SH|11|20240105 093000[") + kKnownSymbols[1] + " 7 8 1]");
    results.GetAt(0)->DelPoolStockKeys(TRUE);
    EXPECT_EQ(GetStockKeyPoolMgr()->GetPoolStockKey(kKnownSymbols[0]), nullptr);
    EXPECT_EQ(GetStockKeyPoolMgr()->GetPoolStockKey(kKnownSymbols[1]), nullptr);
}
