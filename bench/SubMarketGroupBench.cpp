// The group names chosen in the sub-market picker with every member ticked,
// at N and at 10N members: the module's time, the bare platform collecting
// the same values, and how the module's time grows (about tenfold when it
// stays linear).
#include "BenchSupport.h"

#include "FakeHost.h"
#include "PatConfigMarket.h"
#include "PatConfigSubMarket.h"

#include <XmlHelper.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Member 7 gets V1 "SH.M7" and V2 "000007". Every code and every value is distinct, so no name
// drops out as a duplicate and the joined result grows with the member count. Six digits hold the
// largest size used here, 20,000 members.
std::string MemberDocument(int members)
{
    std::string xml = "<Root><Data><Set V2=\"SH\" V1=\"All\">";
    char buf[100];
    for (int m = 0; m < members; ++m) {
        snprintf(buf, sizeof(buf), "<M V1=\"SH.M%d\" V2=\"%06d\"/>", m, m);
        xml += buf;
    }
    return xml + "</Set></Data></Root>";
}

} // namespace

int main(int argc, char** argv)
{
    bench::ParseArgs(argc, argv);
    CXmlHelperMgr::Initialize();
    fakehost::Bridge& bridge = fakehost::TheBridge();
    const int n0 = bench::IsShort() ? 1000 : 2000;
    double times[2];
    for (int k = 0; k < 2; ++k) {
        // The first pass runs n0 members and the second ten times as many, which gives the two
        // times compared at the end.
        const int n = k ? n0 * 10 : n0;
        bridge.withMemberDocument = true;
        bridge.memberDocument = MemberDocument(n);
        std::unique_ptr<CPatConfigMarket> market(new CPatConfigMarket);
        market->m_strID = "SH";
        CPatConfigSubMarket* sub = new CPatConfigSubMarket;
        sub->m_strName = "All";
        market->AddSubMarket(sub);
        market->BuildSubMarketMaps();
        // Fetched outside the timed part. The floor splits this same text, so both sides work on
        // identical input.
        const CString codes = market->m_mapMemberCodes["All"];
        times[k] = bench::MedianMs([&] {
            // Emptied inside the timed part so that no run starts with names left by the one
            // before.
            market->m_strGroup.Empty();
            market->AppendGroupNames("All", codes);
        }, bench::Runs());
        // The bare platform: each code looked up, each value taken once and
        // joined with ";".
        std::map<std::string, std::string> members;
        char code[16], value[32];
        for (int m = 0; m < n; ++m) {
            snprintf(code, sizeof(code), "%06d", m);
            snprintf(value, sizeof(value), "SH.M%d", m);
            members[code] = value;
        }
        const std::string list = (LPCSTR)codes;
        double floorMs = bench::MedianMs([&] {
            std::string group;
            std::set<std::string> seen;
            size_t start = 0;
            for (;;) {
                size_t comma = list.find(',', start);
                // On the last code comma is npos, and substr cuts the oversized length at the end
                // of the text. For "000000,000001" the passes take 0 to 6, then from 7 to the end,
                // and the loop stops after that lookup.
                auto found = members.find(list.substr(start, comma - start));
                // The insert reports true only for a value not met before, so codes sharing a
                // value add it once.
                if (found != members.end() && seen.insert(found->second).second) {
                    if (!group.empty())
                        group += ';';
                    group += found->second;
                }
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }, bench::Runs());
        bench::Report("sub-market group names, every member ticked", std::to_string(n) + " members", times[k], floorMs);
    }
    char line[200];
    // A time of 2 ms rising to 20 ms prints 10.0; a first time of zero prints 0.0 instead of
    // dividing by it.
    snprintf(line, sizeof(line), "sub-market group names growth from %d to %d members: %.1f times the time", n0,
             n0 * 10, times[0] > 0 ? times[1] / times[0] : 0.0);
    bench::Note(line);
    bridge.memberDocument.clear();
    bridge.withMemberDocument = false;
    CXmlHelperMgr::Uninitialize();
    return 0;
}
