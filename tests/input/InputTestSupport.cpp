/*
 * Holds what the input tests share: the XML fixture, a user library on a temporary folder, the
 * table of readers, and helpers that pad texts or lay out payload bytes. Readers() wraps each
 * parser in one signature, text in and nonzero for accepted, so a test can run the same variation
 * of input over the whole table. Each wrapper builds a new object for every call, so no result
 * carries over. The member document reader also goes through the shared fake bridge, which it
 * fills and empties around the call.
 */
#include "InputTestSupport.h"

#include <XmlHelper.h>

#include "FakeHost.h"
#include "PatConfigDataMgr.h"
#include "PatConfigMarket.h"
#include "PatDataMgr.h"
#include "PatProfitData.h"
#include "PatternSrchRsltData.h"

#include <string.h>

#include <algorithm>

namespace input_test {

void XmlFixture::SetUp()
{
    CXmlHelperMgr::Initialize();
}

void XmlFixture::TearDown()
{
    CXmlHelperMgr::Uninitialize();
}

UserLibrary::UserLibrary()
{
    // The folder setting is in place before the dialog gets the host and the manager gets the
    // dialog, so a lookup during the later calls already finds the temporary folder.
    host.settings["System.UserPath"] = (LPCSTR)temp.Path();
    dlg.SetHostApp(&host);
    mgr.SetOwner(&dlg);
    mgr.SetKind(PATTERN_KIND_K);
    mgr.SetMode(PATTERN_MODE_USER);
}

namespace {

int ReadMembers(const std::string& text)
{
    // The outcome is judged by a lookup: the text in the table maps "a" to "x", and a refused text
    // leaves no such entry. The bridge is shared, so the document is taken out again afterwards.
    fakehost::Bridge& b = fakehost::TheBridge();
    b.withMemberDocument = true;
    b.memberDocument = text;
    CPatConfigMarket market;
    market.m_strID = "SH";
    market.BuildSubMarketMaps();
    b.memberDocument.clear();
    b.withMemberDocument = false;
    return market.LookupSubMarketMember("", "a") == "x" ? 1 : 0;
}

} // namespace

const std::vector<Reader>& Readers()
{
    // Built once, on the first call, so the returned reference stays good for the later tests.
    static const std::vector<Reader> readers = {
        {"XML tree", "<r a=\"1\"/>",
         [](const std::string& t) {
             CXmlTreeNode root;
             return CXmlHelperMgr::LoadString(t.c_str(), root);
         }},
        {"PatConf", "<Result><Type>K</Type><Markets><M><ID>SH</ID></M></Markets></Result>",
         [](const std::string& t) {
             CPatConfigDataMgr mgr;
             return mgr.ParseConfig(t.c_str());
         }},
        {"PatSearch", "<Result><Type>K</Type><Matches><M><SymbolID>SH600000</SymbolID></M></Matches></Result>",
         [](const std::string& t) {
             CPatternSrchRsltData data;
             return (int)data.ParseXml(t.c_str());
         }},
        {"PatProfit",
         "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type><Matches><M><StartDate>20210105</StartDate>"
         "<EndDate>20210120</EndDate><Ranking>0.5</Ranking><Trend>1</Trend><UpDown/></M></Matches><Sums/></Result>",
         [](const std::string& t) {
             CPatProfitData model;
             model.SetReply(t.c_str());
             return model.IsValid();
         }},
        {"PatPreset", "<Result><Patterns><G Name=\"g\"><Pattern Name=\"p\"/></G></Patterns></Result>",
         [](const std::string& t) {
             CPatDataMgr mgr;
             return mgr.ValidateXml(t.c_str());
         }},
        {"member document", "<Root><Data><Set V2=\"SH\" V1=\"N\"><M V1=\"x\" V2=\"a\"/></Set></Data></Root>",
         ReadMembers},
    };
    return readers;
}

void ExpectRootTexts(const std::vector<RootText>& cases)
{
    for (const RootText& c : cases) {
        CXmlTreeNode root;
        // A failed ASSERT returns from this helper only: the remaining cases are skipped, but the
        // calling test goes on.
        ASSERT_TRUE(CXmlHelperMgr::LoadString(c.xml, root)) << c.xml;
        EXPECT_EQ(root.GetText(), c.text) << c.xml;
    }
}

std::string PadTo(const std::string& text, size_t size)
{
    // Comments of about a kilobyte, since the parser refuses a single run of
    // text above ten million characters; the last one ends at the size.
    std::string out = text;
    out.reserve(size);
    // The frame is the 4 characters that open a comment plus the 3 that close it.
    const size_t body = 1000, frame = 7;
    // The second frame in the sum keeps room for the closing comment. For 10 bytes padded to 2100,
    // two full comments give 2024, and a last one with a body of 69 ends at exactly 2100.
    while (out.size() + frame + body + frame <= size)
        out += "<!--" + std::string(body, 'c') + "-->";
    if (out.size() + frame <= size)
        out += "<!--" + std::string(size - out.size() - frame, 'c') + "-->";
    // A gap too small for a comment, under 7 bytes, is filled with spaces. The min keeps the
    // subtraction from wrapping when the text is already longer than size; it is then returned
    // uncut.
    out.append(size - std::min(size, out.size()), ' ');
    return out;
}

std::string PayloadBlock(DWORD token, DWORD count, const std::string& paths)
{
    // Both header fields are copied as 4 raw bytes in the machine's own order, followed by the
    // path text and one closing null.
    std::string block(8, '\0');
    memcpy(&block[0], &token, 4);
    memcpy(&block[4], &count, 4);
    return block + paths + std::string(1, '\0');
}

} // namespace input_test
