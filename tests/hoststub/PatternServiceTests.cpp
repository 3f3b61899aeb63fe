// How the host reads a request, picks the reply file and fills it in.
#include <gtest/gtest.h>

#include "HostApp.h"
#include "HostPatternService.h"
#include "HostReplyCache.h"
#include "TestSupport.h"

using namespace testing_support;

namespace {

std::string DataFolder()
{
    return CHostApp::ExeFolder() + "\\hostdata";
}

// Builds the full parameter text of a search. The values are inserted as they are, without
// escaping, so callers must pass text that is harmless in XML.
CHostRequest Search(const std::string& type, const std::string& market, int freq)
{
    std::string p = "<Param><Type>" + type + "</Type><Pattern ID=\"K001\" /><Market>" + market +
                    "</Market><RTExch>SH,SZ</RTExch><Submarkets>SHM</Submarkets><Freq>" + std::to_string(freq) +
                    "</Freq><Intraday>0</Intraday><MinBar>0</MinBar><MaxBar>0</MaxBar><KMatchMethod>1</KMatchMethod>"
                    "<Ranking>0.85</Ranking><MaxCount>100</MaxCount><Group></Group></Param>";
    return CHostRequest("DIVadIzo", "PatSearch", "", 2, p);
}

// An empty symbol still writes the Symbol element, so the request then has the parameter with an
// empty value.
CHostRequest Profit(const std::string& symbol)
{
    std::string p = "<Param><Type>K</Type><Pattern Data=\"2:1,2,3,4,5,6,7,8\" /><Market>CNA</Market><RTExch>SH"
                    "</RTExch><Submarkets></Submarkets><Symbol>" + symbol + "</Symbol><Freq>11</Freq><Profit>1"
                    "</Profit></Param>";
    return CHostRequest("DIVadIzo", "PatProfit", "", 2, p);
}

} // namespace

TEST(HostRequest, ReadsTheParameterTextLeniently)
{
    CHostRequest setup("DIVadIzo", "PatConf", "K", 2, "<Param><TYPE>K</Type></Param>");
    EXPECT_EQ(setup.Value("Type"), "K");  // opened upper case, closed mixed case
    // These two come from the constructor's third and fourth arguments, not from the parameter
    // text, but are read through the same Value call.
    EXPECT_EQ(setup.Value("TaskType"), "K");
    EXPECT_EQ(setup.Value("Kind"), "2");

    CHostRequest search = Search("K", "CNA", 11);
    // Names are found in any case. An attribute is reached by the element's name followed by its
    // own, so ID of Pattern is PatternID.
    EXPECT_EQ(search.Value("freq"), "11");
    EXPECT_EQ(search.Value("Market"), "CNA");
    EXPECT_EQ(search.Value("PatternID"), "K001");
    EXPECT_EQ(search.Value("Ranking"), "0.85");
    // Has tells an empty element from a missing one, while Value alone gives an empty string for
    // Group.
    EXPECT_TRUE(search.Has("Group"));
    EXPECT_EQ(search.Value("Group"), "");
    EXPECT_FALSE(search.Has("Symbol"));

    EXPECT_EQ(Profit("SH600100").Value("PatternData"), "2:1,2,3,4,5,6,7,8");
    // The type falls back to the task's when the parameters carry none.
    EXPECT_EQ(CHostRequest("DIVadIzo", "PatPreset", "S", 2, "").Value("Type"), "S");
}

TEST(HostPatternService, PicksTheReplyFileByRequest)
{
    CHostPatternService service;
    std::string problem;
    ASSERT_TRUE(service.Load(DataFolder(), &problem)) << problem;
    struct Case {
        const char* name;
        CHostRequest request;
        const char* file;  // null: no rule
    };
    // The searches pin the borders between the rules: frequencies 4 and 7 take the intraday file,
    // 8 and above the file of the pattern type. IDX and HKM have one file each for the types tried
    // here, and an unknown market still gets a reply. Command, type and market match in any case.
    const Case cases[] = {
        {"setup K", CHostRequest("DIVadIzo", "PatConf", "K", 2, "<Param><TYPE>K</Type></Param>"), "PatConf_K.xml"},
        {"setup any case", CHostRequest("DIVadIzo", "patpreset", "s", 2, "<Param><TYPE>s</Type></Param>"),
         "PatPreset_S.xml"},
        {"intraday search", Search("K", "CNA", 4), "PatSearch_CNA_intraday.xml"},
        {"intraday range end", Search("L", "CNA", 7), "PatSearch_CNA_intraday.xml"},
        {"day search", Search("K", "CNA", 11), "PatSearch_CNA_K.xml"},
        {"line search, lower case", Search("l", "cna", 8), "PatSearch_CNA_L.xml"},
        {"Sakata search", Search("S", "CNA", 12), "PatSearch_CNA_S.xml"},
        {"index search", Search("K", "IDX", 8), "PatSearch_IDX.xml"},
        {"Hong Kong search", Search("S", "HKM", 11), "PatSearch_HKM.xml"},
        {"unknown market", Search("K", "XYZ", 11), "PatSearch_none.xml"},
        {"profit of a symbol", Profit("SH600100"), "PatProfit_SH600100.xml"},
        {"profit of another", Profit("SZ000260"), "PatProfit.xml"},
        {"profit without symbol", Profit(""), nullptr},
        {"unknown command", CHostRequest("DIVadIzo", "PatOther", "K", 2, ""), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHostPatternService::Rule* rule = service.Select(c.request);
        // Without a rule the service must answer with a failure, not with an empty reply that
        // counts as good.
        if (!c.file) {
            EXPECT_EQ(rule, nullptr);
            EXPECT_FALSE(service.Respond(c.request).ok);
        } else {
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(rule, nullptr);
            EXPECT_EQ(rule->file, c.file);
            EXPECT_TRUE(service.Respond(c.request).ok);
        }
    }
}

TEST(HostPatternService, RepliesEchoTheRequestEscaped)
{
    CHostPatternService service;
    ASSERT_TRUE(service.Load(DataFolder()));
    CHostPatternService::Answer a = service.Respond(Search("K", "CNA", 11));
    ASSERT_TRUE(a.ok);
    EXPECT_NE(a.text.find("<Freq>11</Freq>"), std::string::npos);
    EXPECT_NE(a.text.find("<Market>CNA</Market>"), std::string::npos);
    // No placeholder may be left over, whether or not the request had a value for it.
    EXPECT_EQ(a.text.find("${"), std::string::npos);
    // The expected delay depends on the data folder that was loaded, so the two have to be changed
    // together.
    EXPECT_EQ(a.delayMs, 600);
    // Request text never becomes markup of the reply.
    CHostRequest odd("DIVadIzo", "PatSearch", "", 2, "<Param><Type>K</Type><Market>A&amp;\"B'</Market></Param>");
    // The request's value is taken as raw text, entity included, so its ampersand is escaped a
    // second time. Both kinds of quotes are escaped too, which keeps a value inside an attribute.
    // A name the request does not have becomes empty text.
    std::string r = service.Render("<M>${Market}</M><X a=\"${Type}\"/>${Missing}", odd);
    EXPECT_EQ(r, "<M>A&amp;amp;&quot;B&apos;</M><X a=\"K\"/>");
}

TEST(HostPatternService, ConditionValues)
{
    // A range includes both ends and matches whole numbers only, so neither an empty value nor
    // "3x" fits. The star stands for any value that is not empty. A hyphen between words is plain
    // text, compared without regard to case.
    EXPECT_TRUE(CHostPatternService::Matches("1-7", "1", true));
    EXPECT_TRUE(CHostPatternService::Matches("1-7", "7", true));
    EXPECT_FALSE(CHostPatternService::Matches("1-7", "8", true));
    EXPECT_FALSE(CHostPatternService::Matches("1-7", "", true));
    EXPECT_FALSE(CHostPatternService::Matches("1-7", "3x", true));
    EXPECT_TRUE(CHostPatternService::Matches("*", "x", true));
    EXPECT_FALSE(CHostPatternService::Matches("*", "", true));
    EXPECT_TRUE(CHostPatternService::Matches("Shen-Zhen", "shen-zhen", true));  // not a range
}

TEST(HostPatternService, ManifestProblemsAreReported)
{
    TempFolder folder;
    struct Case {
        const char* manifest;
        bool ok;
    };
    // Comments, blank lines and a delay option are accepted. A file name with a folder in it is
    // refused, so replies come from the data folder alone, and a rule must name exactly one file.
    const Case cases[] = {
        {"PatConf Type=K a.xml\n# comment\n\nPatSearch b.xml delay=5\n", true},
        {"PatConf Type=K ..\\secret.xml\n", false},
        {"PatConf Type=K sub/a.xml\n", false},
        {"PatConf Type=K\n", false},
        {"PatConf a.xml b.xml\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        WriteFile(folder.File("manifest.txt"), c.manifest);
        CHostPatternService service;
        std::string problem;
        EXPECT_EQ(service.Load((LPCSTR)folder.Path(), &problem), c.ok) << problem;
        // The problem text is empty exactly when loading succeeded.
        EXPECT_EQ(problem.empty(), c.ok);
    }
    CHostPatternService missing;
    EXPECT_FALSE(missing.Load((LPCSTR)(folder.Path() + "\\none")));
    // A listed file that is missing answers with an error, not an empty reply.
    WriteFile(folder.File("manifest.txt"), "PatConf gone.xml\n");
    // Loading does not look for the listed files, so the gap shows only when a request selects the
    // rule.
    CHostPatternService service;
    ASSERT_TRUE(service.Load((LPCSTR)folder.Path()));
    CHostPatternService::Answer a = service.Respond(CHostRequest("DIVadIzo", "PatConf", "K", 2, ""));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.code, 500);
}

TEST(HostReplyCache, DamagedFilesAreRejected)
{
    std::vector<CHostReplyCache::Entry> two(2);
    two[0].key = 2;
    two[0].data = "<Result/>";
    // A negative key and empty data are both valid and have to survive the round trip.
    two[1].key = -7;
    two[1].data = "";
    std::string good = CHostReplyCache::Encode(two, 1234);
    std::vector<CHostReplyCache::Entry> read;
    ASSERT_TRUE(CHostReplyCache::Decode(good, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].data, "<Result/>");
    EXPECT_EQ(read[1].key, -7);

    // Returns a copy of the good file with four bytes replaced by a little-endian number: 1000
    // becomes E8 03 00 00. The cast to unsigned keeps the shifts well defined for negative values.
    auto with = [&](size_t at, int32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = (char)((uint32_t)v >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The offsets follow the file's layout: a header of 20 bytes with the count at 16, then the
    // first entry with its key at 20, its length at 24 and its data from 28. Cutting at 30 leaves
    // two of the nine data bytes. A count of 3 asks for one entry more than the file holds.
    const Case cases[] = {
        {"short header", good.substr(0, 19)},
        {"negative count", with(16, -1)},
        {"count past the end", with(16, 3)},
        {"negative length", with(24, -5)},
        {"length past the end", with(24, 1000)},
        {"cut entry", good.substr(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the return value is checked, so nothing is promised here about what read holds
        // after a failure.
        EXPECT_FALSE(CHostReplyCache::Decode(c.bytes, read));
    }
}
