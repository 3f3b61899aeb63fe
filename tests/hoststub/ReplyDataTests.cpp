// The data set shipped with the host agrees with itself: every reply is well
// formed in the form its reader expects, names what the host knows, and its
// periods lie inside the named symbols' bars.
#include <gtest/gtest.h>

#include "HostApp.h"
#include "HostDataSet.h"
#include "HostPatternService.h"
#include "XmlTree.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdlib.h>

namespace {

std::string DataFolder()
{
    return CHostApp::ExeFolder() + "\\hostdata";
}

class ReplyData : public ::testing::Test {
protected:
    // Every test loads the shipped manifest anew. A failure here is fatal, so no test body runs on
    // a service without rules.
    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(service.Load(DataFolder(), &problem)) << problem;
    }

    // The reply to a request, parsed.
    XmlNode Reply(const CHostRequest& request)
    {
        // The checks are not fatal because a function that returns a value cannot use the fatal
        // ones. After a failure the caller may get an empty node, so tests look for a child before
        // they rely on it.
        CHostPatternService::Answer a = service.Respond(request);
        EXPECT_TRUE(a.ok) << a.error;
        XmlNode root;
        std::string error;
        EXPECT_TRUE(ParseXml(a.text, root, &error)) << a.file << ": " << error;
        return root;
    }

    // The type is given both as the task's type and in the parameters, whose tag is opened in
    // upper case and closed in mixed case. The request reader has to accept that.
    static CHostRequest Setup(const char* command, const char* type)
    {
        return CHostRequest("DIVadIzo", command, type, 2, std::string("<Param><TYPE>") + type + "</Type></Param>");
    }

    static CHostRequest Search(const std::string& type, const std::string& market, int freq)
    {
        return CHostRequest("DIVadIzo", "PatSearch", "", 2,
                            "<Param><Type>" + type + "</Type><Market>" + market + "</Market><Freq>" +
                                std::to_string(freq) + "</Freq></Param>");
    }

    // Whether the date text ("yyyymmdd" or "yyyymmdd-hhmmss") names a bar of the symbol.
    bool HasBar(const std::string& symbol, int freq, const std::string& when)
    {
        std::vector<HostBar> bars;
        if (!data.LoadBars(symbol.c_str(), freq, bars, nullptr))
            return false;
        // atol stops at the hyphen, so "20090105-093000" gives the date 20090105 and, read from
        // behind the hyphen, the time 93000. Without a hyphen the time is -1 and any bar of that
        // day will do.
        long date = atol(when.c_str());
        size_t dash = when.find('-');
        long time = dash == std::string::npos ? -1 : atol(when.c_str() + dash + 1);
        for (const HostBar& b : bars)
            if (b.date == date && (time < 0 || b.time == time))
                return true;
        return false;
    }

    CHostPatternService service;
    CHostDataSet data;
};

} // namespace

TEST_F(ReplyData, EveryListedFileIsWellFormed)
{
    // A set, because several rules may name the same file and each needs checking only once.
    std::set<std::string> files;
    for (const CHostPatternService::Rule& rule : service.Rules())
        files.insert(rule.file);
    // Read by its name in these tests rather than picked by a request, so it is added by hand.
    files.insert("info38.xml");
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::string text;
        ASSERT_TRUE(service.ReadFile(f, text));
        // The files are templates and are parsed after being filled in, since that is the form a
        // reader gets. One sample search stands in for every request.
        text = service.Render(text, Search("K", "CNA", 11));
        XmlNode root;
        std::string error;
        EXPECT_TRUE(ParseXml(text, root, &error)) << error;
        // The bytes are taken as unsigned, because where char is signed a byte of 0x80 or more
        // would be negative and pass the comparison.
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << "replies keep to ASCII, which every code page reads alike";
    }
}

TEST_F(ReplyData, SearchConfigurationNamesTheDataSetsExchanges)
{
    CHostApp settings;
    ASSERT_TRUE(settings.LoadSettings((CHostApp::ExeFolder() + "\\host.ini").c_str()));
    // Commas at both ends let a code be searched for as ",SH,", so it cannot match a part of a
    // longer code.
    std::string rights = "," + settings.Setting("USER.EXCHAUTH") + ",";
    for (const char* kind : {"L", "K", "S"}) {
        SCOPED_TRACE(kind);
        XmlNode root = Reply(Setup("PatConf", kind));
        EXPECT_EQ(root.name, "Result");
        ASSERT_NE(root.Child("Type"), nullptr);
        EXPECT_EQ(root.Child("Type")->text, kind);
        const XmlNode* markets = root.Child("Markets");
        ASSERT_NE(markets, nullptr);
        int offered = 0;
        std::set<std::string> ids;
        for (const XmlNode* m : markets->All("")) {
            ASSERT_NE(m->Child("ID"), nullptr);
            // insert reports false for an id that is already there, which makes this a check for
            // duplicates.
            EXPECT_TRUE(ids.insert(m->Child("ID")->text).second);
            ASSERT_NE(m->Child("RequiredExch"), nullptr);
            // Stays true only while every required exchange is among the user's rights. A market
            // that requires none counts as held.
            bool held = true;
            for (const char* tag : {"RequiredExch", "RequiredRTExch"}) {
                const XmlNode* e = m->Child(tag);
                ASSERT_NE(e, nullptr);
                // The added comma closes the last code, so "SH,SZ" is cut into SH and SZ by the
                // same step. Empty text gives one empty code, which is skipped.
                std::string list = e->text + ",";
                for (size_t p = 0, q; (q = list.find(',', p)) != std::string::npos; p = q + 1) {
                    std::string code = list.substr(p, q - p);
                    if (code.empty())
                        continue;
                    EXPECT_NE(CHostDataSet::FindExchange(code.c_str()), nullptr) << code;
                    held = held && rights.find("," + code + ",") != std::string::npos;
                }
            }
            if (held)
                ++offered;
            for (const XmlNode* f : m->All("Freq")) {
                int type = atoi(f->Attr("Type").c_str());
                // atoi gives 0 for a missing or unreadable number, which falls outside the range
                // and is reported.
                EXPECT_TRUE(type >= 1 && type <= 16) << f->text;
                EXPECT_FALSE(f->text.empty());
            }
            EXPECT_FALSE(m->All("Freq").empty());
        }
        // The default user must be able to choose between markets, and at least one must be left
        // out so that the filter by rights has something to do.
        EXPECT_GE(offered, 2);
        EXPECT_LT(offered, (int)ids.size());  // one market the default user holds no rights for
    }
}

TEST_F(ReplyData, SubMarketMembersBelongToConfiguredMarkets)
{
    std::string text;
    ASSERT_TRUE(service.ReadFile("info38.xml", text));
    XmlNode root;
    ASSERT_TRUE(ParseXml(text, root));
    const XmlNode* list = root.Child("Data");
    ASSERT_NE(list, nullptr);
    XmlNode conf = Reply(Setup("PatConf", "K"));
    std::set<std::string> markets;
    // Market id to the sub-markets configured for it. Markets without any do not appear, so the
    // last loop asks nothing of them.
    std::map<std::string, std::vector<std::string>> subs;
    for (const XmlNode* m : conf.Child("Markets")->All("")) {
        markets.insert(m->Child("ID")->text);
        for (const XmlNode* s : m->All("Submarket"))
            subs[m->Child("ID")->text].push_back(s->text);
    }
    for (const XmlNode* set : list->All("")) {
        // In each set V2 is the market's id and V1 contains the sub-market's name. Both directions
        // are checked: each set points to a configured market, and each configured sub-market is
        // found in some set.
        ASSERT_TRUE(set->Has("V1") && set->Has("V2"));
        EXPECT_TRUE(markets.count(set->Attr("V2"))) << set->Attr("V2");
        EXPECT_FALSE(set->children.empty());
        for (const XmlNode* member : set->All(""))
            EXPECT_TRUE(member->Has("V1") && member->Has("V2"));
    }
    // Every sub-market of a configured market has members.
    for (const auto& m : subs) {
        for (const std::string& sub : m.second) {
            bool found = false;
            // V1 is searched for the name rather than compared with it, so it may hold more text
            // around it.
            for (const XmlNode* set : list->All(""))
                found = found || (set->Attr("V2") == m.first && set->Attr("V1").find(sub) != std::string::npos);
            EXPECT_TRUE(found) << m.first << " " << sub;
        }
    }
}

TEST_F(ReplyData, SearchRepliesNameKnownSymbolsWithPeriodsInsideTheirBars)
{
    struct Case {
        const char* type;
        const char* market;
        int freq;
    };
    // The cases pair types and markets with intraday and longer frequencies, so that several reply
    // files are read and not just one.
    const Case cases[] = {{"K", "CNA", 4}, {"K", "CNA", 11}, {"L", "CNA", 8}, {"S", "CNA", 12},
                          {"K", "IDX", 8}, {"L", "HKM", 11}, {"S", "HKM", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.market + " " + std::to_string(c.freq));
        XmlNode root = Reply(Search(c.type, c.market, c.freq));
        EXPECT_TRUE(root.Has("DateTime"));
        // Type, market and frequency must come back as they were sent, since one file can answer
        // several requests.
        EXPECT_EQ(root.Child("Type")->text, c.type);
        EXPECT_EQ(root.Child("Market")->text, c.market);
        EXPECT_EQ(atoi(root.Child("Freq")->text.c_str()), c.freq);
        const XmlNode* matches = root.Child("Matches");
        ASSERT_NE(matches, nullptr);
        // Fatal and with a minimum, so that the loop below cannot pass by having nothing to check.
        ASSERT_GE(matches->children.size(), 3u);
        std::set<std::string> symbols;
        for (const XmlNode* m : matches->All("")) {
            std::string symbol = m->Child("SymbolID")->text;
            EXPECT_TRUE(symbols.insert(symbol).second) << symbol;
            EXPECT_NE(CHostDataSet::FindSymbol(symbol.c_str()), nullptr) << symbol;
            double ranking = atof(m->Child("Ranking")->text.c_str());
            // The lower bound is strict, which also catches text that atof cannot read and turns
            // into 0.
            EXPECT_TRUE(ranking > 0 && ranking <= 1);
            std::string start = m->Child("StartDate")->text, end = m->Child("EndDate")->text;
            // Makes a pair of date and time that compares by date first. A date alone counts as
            // time 0, so "20090105" comes before "20090105-093000".
            auto when = [](const std::string& t) {
                size_t dash = t.find('-');
                return std::make_pair(atol(t.c_str()), dash == std::string::npos ? 0L : atol(t.c_str() + dash + 1));
            };
            EXPECT_LT(when(start), when(end));
            // Minute periods lie in the minute bars, day periods in the day bars.
            int barFreq = c.freq <= 7 ? 1 : 8;
            EXPECT_TRUE(HasBar(symbol, barFreq, start)) << symbol << " " << start;
            EXPECT_TRUE(HasBar(symbol, barFreq, end)) << symbol << " " << end;
        }
    }
    // An unknown market is answered with a well-formed reply that has an empty list of matches,
    // not with an error.
    XmlNode none = Reply(Search("K", "XYZ", 11));
    EXPECT_TRUE(none.Child("Matches")->children.empty());
}

TEST_F(ReplyData, ProfitRepliesAreComplete)
{
    for (const char* symbol : {"SH600100", "SZ000150", "HK00070", "SZ002370"}) {
        SCOPED_TRACE(symbol);
        // The symbol in the request is the service's form. The definition found for it carries the
        // code under which the bars are loaded below.
        const HostSymbolDef* def = CHostDataSet::FindServiceSymbol(symbol);
        ASSERT_NE(def, nullptr);
        XmlNode root = Reply(CHostRequest("DIVadIzo", "PatProfit", "", 2,
                                          std::string("<Param><Type>K</Type><Symbol>") + symbol + "</Symbol></Param>"));
        const XmlNode* process = root.Child("Process");
        ASSERT_NE(process, nullptr);
        // Equal numbers say that the work is finished. They are compared as text, so both must be
        // written alike.
        EXPECT_EQ(process->Attr("Num"), process->Attr("Total"));
        EXPECT_EQ(root.Child("Type")->text, "K");
        const XmlNode* matches = root.Child("Matches");
        ASSERT_NE(matches, nullptr);
        EXPECT_GE(matches->children.size(), 2u);
        for (const XmlNode* m : matches->All("")) {
            // Fatal, since the lines below read these children without looking again.
            for (const char* tag : {"StartDate", "EndDate", "Ranking", "Trend", "UpDown"})
                ASSERT_NE(m->Child(tag), nullptr) << tag;
            int trend = atoi(m->Child("Trend")->text.c_str());
            EXPECT_TRUE(trend >= 0 && trend <= 3);
            for (const char* k : {"K20", "K60", "K100"})
                EXPECT_TRUE(m->Child("UpDown")->Has(k));
            EXPECT_TRUE(HasBar(def->code, 8, m->Child("StartDate")->text));
            EXPECT_TRUE(HasBar(def->code, 8, m->Child("EndDate")->text));
        }
        const XmlNode* sums = root.Child("Sums");
        ASSERT_NE(sums, nullptr);
        // Collects the group types so that the end of the test can demand exactly 0, 1, 2 and 3,
        // with none missing and none added.
        std::set<int> types;
        for (const XmlNode* g : sums->All("")) {
            ASSERT_TRUE(g->Has("Type") && g->Has("IsTDate"));
            types.insert(atoi(g->Attr("Type").c_str()));
            std::vector<const XmlNode*> rows = g->All("K");
            EXPECT_EQ(rows.size(), 5u);
            for (const XmlNode* k : rows)
                for (const char* a : {"T", "Avg", "Dev", "U", "D", "AvgU", "AvgD"})
                    EXPECT_TRUE(k->Has(a)) << a;
            const XmlNode* trend = g->Child("Trend");
            ASSERT_NE(trend, nullptr);
            ASSERT_TRUE(trend->Has("idx"));
            ASSERT_NE(trend->Child("Data"), nullptr);
            // The added semicolon closes the last bar. A text that already ended with one would
            // give an empty bar and fail the comma check.
            std::string bars = trend->Child("Data")->text + ";";
            int count = 0;
            for (size_t p = 0, q; (q = bars.find(';', p)) != std::string::npos; p = q + 1, ++count) {
                std::string bar = bars.substr(p, q - p);
                // Three commas mean four values in a bar.
                EXPECT_EQ(std::count(bar.begin(), bar.end(), ','), 3) << bar;
            }
            // idx counts from 0 and has to point at a bar that exists: with 30 bars the highest
            // allowed is 29.
            EXPECT_GT(count, atoi(trend->Attr("idx").c_str()));
        }
        EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
    }
}

TEST_F(ReplyData, PresetGroupsHoldPatternsInTheirTextForm)
{
    for (const char* kind : {"L", "K", "S"}) {
        SCOPED_TRACE(kind);
        XmlNode root = Reply(Setup("PatPreset", kind));
        EXPECT_EQ(root.name, "Result");
        EXPECT_EQ(root.Child("Type")->text, kind);
        const XmlNode* patterns = root.Child("Patterns");
        ASSERT_NE(patterns, nullptr);
        ASSERT_GE(patterns->children.size(), 2u);
        // Ids are unique across all groups of a kind, whereas pattern names need to differ only
        // within their group.
        std::set<std::string> ids, groups;
        for (const XmlNode* g : patterns->All("")) {
            EXPECT_TRUE(groups.insert(g->Attr("Name")).second);
            ASSERT_FALSE(g->children.empty());
            std::set<std::string> names;
            for (const XmlNode* p : g->All("")) {
                EXPECT_EQ(p->name, "Pattern");
                for (const char* a : {"Name", "ID", "Data", "Desc"})
                    ASSERT_TRUE(p->Has(a)) << a;
                EXPECT_TRUE(names.insert(p->Attr("Name")).second);
                EXPECT_TRUE(ids.insert(p->Attr("ID")).second);
                // These are the characters that Windows does not allow in file names.
                EXPECT_EQ(p->Attr("Name").find_first_of("\\/:*?\"<>|"), std::string::npos);
                // count ":" values, four per bar for K-line and Sakata patterns.
                std::string data = p->Attr("Data");
                size_t colon = data.find(':');
                ASSERT_NE(colon, std::string::npos);
                // atoi stops at the colon. In "2:1,2,3,4,5,6,7,8" the count is 2 and eight values
                // follow, four for each bar. For the kind L the count is the number of values
                // itself.
                int count = atoi(data.c_str());
                std::vector<double> values;
                std::string body = data.substr(colon + 1) + ",";
                for (size_t s = 0, q; (q = body.find(',', s)) != std::string::npos; s = q + 1)
                    values.push_back(atof(body.substr(s, q - s).c_str()));
                EXPECT_EQ((int)values.size(), std::string(kind) == "L" ? count : count * 4) << data;
                for (size_t i = 0; i < values.size(); ++i) {
                    // Values lie on a scale from 0 to 100, and -1 is the one value allowed outside
                    // it.
                    EXPECT_TRUE((values[i] >= 0 && values[i] <= 100) || values[i] == -1.0) << data;
                    // Every fourth value starts a bar, in the order open, high, low, close. The
                    // low may not lie above the open or the close, nor the high below them. A bar
                    // of four -1 values meets this too.
                    if (std::string(kind) != "L" && i % 4 == 0) {
                        double o = values[i], h = values[i + 1], l = values[i + 2], c = values[i + 3];
                        EXPECT_TRUE(l <= std::min(o, c) && h >= std::max(o, c)) << p->Attr("Name");
                    }
                }
                if (std::string(kind) != "L") {
                    EXPECT_LE(count, 10);  // the editor's bar count
                }
            }
        }
    }
}
