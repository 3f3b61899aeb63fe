/*
 * Tests the input limits from both sides: input exactly at a limit is taken and one unit more is
 * refused. The units are bytes for replies, pattern files and cache entries, and elements or
 * attributes for XML text. PadTo brings a small valid text to an exact size, and the generators
 * here build documents with an exact number of nodes. Most bounds are read from input_limits, so
 * those cases move along when a limit changes. One test sends a reply through the window's task
 * event and looks at what reaches a listener.
 */
#include <gtest/gtest.h>

#include <InputLimits.h>
#include <XmlHelper.h>

#include "CmdSvcCache.h"
#include "InputTestSupport.h"
#include "PatCmdSvcMgr.h"
#include "PatternFile.h"
#include "PatternMessages.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <string.h>

#include <algorithm>
#include <string>

using input_test::PadTo;
using input_test::Readers;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class ReaderLimits : public input_test::XmlFixture {};

// A cache file of one entry holding data.
std::string CacheFile(const std::string& data)
{
    // The header is zero except for the entry count. The single entry follows as key, length and
    // data, so 28 bytes of data make a file of HEADER_SIZE + 8 + 28.
    std::string file(CCmdSvcCache::HEADER_SIZE, '\0');
    int count = 1, key = 5, length = (int)data.size();
    memcpy(&file[CCmdSvcCache::COUNT_OFFSET], &count, 4);
    file.append((const char*)&key, 4);
    file.append((const char*)&length, 4);
    return file + data;
}

} // namespace

TEST_F(ReaderLimits, EveryReaderTakesAReplyAtTheLimitAndRefusesOneByteMore)
{
    const size_t limit = input_limits::kReplyBytes;
    for (const auto& r : Readers()) {
        SCOPED_TRACE(r.name);
        // Padding adds only comments and spaces, so once the bare text and the one at the limit
        // are accepted, the refusal of one more byte can only come from the size.
        EXPECT_TRUE(r.read(r.valid));
        EXPECT_TRUE(r.read(PadTo(r.valid, limit)));
        EXPECT_FALSE(r.read(PadTo(r.valid, limit + 1)));
    }
}

TEST_F(ReaderLimits, APatternFileAboveItsLimitIsRefusedAsADamagedOne)
{
    TempFolder dir;
    const std::string valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Pattern><Type>K</Type><Data>1:1,2,3,4</Data></Pattern>";
    struct Case {
        size_t size;
        int read;
    } cases[] = {{valid.size(), 1}, {(size_t)input_limits::kPatternFileBytes, 1}, {(size_t)input_limits::kPatternFileBytes + 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CString path = dir.File("p.pat");
        WriteFile(path, PadTo(valid, c.size));
        _tagPatternContent content;
        EXPECT_EQ(ReadPatternFile(path, content), c.read);
        // A refused file must also leave Data empty, not filled from a partial read.
        EXPECT_EQ(content.Data, c.read ? "1:1,2,3,4" : "");
    }
}

TEST_F(ReaderLimits, ACacheEntryAboveItsLimitRefusesTheFile)
{
    TempFolder dir;
    const std::string valid = "<Result><Patterns/></Result>";
    struct Case {
        size_t size;
        int read;
    } cases[] = {{valid.size(), 1}, {(size_t)input_limits::kCacheEntryBytes, 1}, {(size_t)input_limits::kCacheEntryBytes + 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CString path = dir.File("K");
        WriteFile(path, CacheFile(PadTo(valid, c.size)));
        // The marker has 4 characters, which is the length expected below when the file is
        // refused: the caller's text must stay untouched.
        CString text = "kept";
        EXPECT_EQ(CCmdSvcCache::ReadCacheText(path, text), c.read);
        EXPECT_EQ((size_t)text.GetLength(), c.read ? c.size : 4u);
    }
}

TEST_F(ReaderLimits, TheRequestLayerHandsOnAReplyAboveTheLimitAsAnEmptyText)
{
    // The bridge is shared between tests, so it is reset to drop settings left by an earlier one.
    fakehost::TheBridge() = fakehost::Bridge();
    fakehost::FakeHost host;
    shelltest::MainWindow win(host, false);
    CPatCmdSvcMgr* client = win->m_pCmdSvcMgr;
    ASSERT_NE(client, nullptr);
    const std::string valid = "<Result><Markets/></Result>";
    struct Case {
        size_t size;
        size_t delivered;
    } cases[] = {{(size_t)input_limits::kReplyBytes, (size_t)input_limits::kReplyBytes},
                 {(size_t)input_limits::kReplyBytes + 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A new recorder for each size, so that exactly one result message is expected every time.
        shelltest::Recorder listener;
        ASSERT_TRUE(client->AddListener(listener, TRUE));
        client->AddListenerCommand("PatConf");
        ASSERT_EQ(client->SendPatConf(2), 1);
        // Sending the request creates the task, so the order matters: send, fetch the task, give
        // it the reply, and only then report the result.
        fakehost::FakeTask* task = host.cmdService.LastTask();
        task->reply = PadTo(valid, c.size);
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win.Get())->OnTaskResult(task->Id(), 7, 0, 0);
        ASSERT_EQ(listener.Count(WM_PTN_CMD_RESULT), 1);
        EXPECT_EQ(listener.entries[0].text.size(), c.delivered);
        // The recorder ends with this round of the loop, so the client must let go of it first.
        // Pumping then clears messages still queued before the next request.
        client->RemoveCmdListener(listener);
        testing_support::PumpMessages();
    }
    win.Destroy();
}

namespace {

// A document of count elements in all (the root and its empty children).
std::string FlatElements(int count)
{
    std::string xml = "<r>";
    xml.reserve((size_t)count * 4 + 8);
    // Starts at 1 because the root counts as an element: a count of 3 gives the root and two
    // children.
    for (int i = 1; i < count; ++i)
        xml += "<a/>";
    return xml + "</r>";
}

// count attributes of distinct names.
std::string Attributes(int count)
{
    std::string text;
    // The names are numbered because a repeated attribute is not well-formed and would be refused
    // for that reason instead of for the count.
    for (int i = 0; i < count; ++i)
        text += " n" + std::to_string(i) + "=\"v\"";
    return text;
}

// A document whose one child element carries count attributes.
std::string ManyAttributes(int count)
{
    return "<r><a" + Attributes(count) + "/></r>";
}

} // namespace

TEST_F(ReaderLimits, ATextOfMoreElementsOrAttributesThanTheLimitIsRefusedBeforeParsing)
{
    const int nodes = input_limits::kXmlNodes, attributes = input_limits::kElementAttributes;
    struct Case {
        const char* what;
        std::string xml;
        // Also decides the expected return value: -1 stands for a return of 0 and, through the max
        // below, for a root without children.
        int children;  // -1: refused
    } cases[] = {
        {"elements at the limit", FlatElements(nodes), nodes - 1},
        {"one element more", FlatElements(nodes + 1), -1},
        {"attributes of an element at the limit", ManyAttributes(attributes), 1},
        {"one attribute more", ManyAttributes(attributes + 1), -1},
        {"a hundred thousand attributes", ManyAttributes(100000), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlTreeNode root;
        ASSERT_EQ(CXmlHelperMgr::LoadString(c.xml.c_str(), root), c.children >= 0 ? 1 : 0);
        EXPECT_EQ(root.GetChildNodeSize(), std::max(c.children, 0));
    }
    // Markup inside comments, character data and attribute values is no node.
    CXmlTreeNode root;
    // The comment holds an element with one attribute too many, the CDATA section two tags, and
    // the attribute value more equals signs than an element may have attributes. Only the real
    // element counts, so the root has one child.
    const std::string quoted = "<r><!--" + ManyAttributes(attributes + 1) + "--><![CDATA[<a/><a/>]]><a v=\"" +
                               std::string(attributes + 1, '=') + "\"/></r>";
    ASSERT_EQ(CXmlHelperMgr::LoadString(quoted.c_str(), root), 1);
    EXPECT_EQ(root.GetChildNodeSize(), 1);
}

TEST_F(ReaderLimits, EveryReaderAndThePatternFileReaderRefuseTooManyNodes)
{
    const std::string tooMany = FlatElements(input_limits::kXmlNodes + 1);
    for (const auto& r : Readers()) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(r.read(tooMany));
    }
    TempFolder dir;
    CString path = dir.File("p.pat");
    // The 200 is a plain number, so it must stay above the attribute limit for this refusal to
    // hold.
    WriteFile(path, "<Pattern><Type>K</Type><Data>1:1,2,3,4</Data><X" + Attributes(200) + "/></Pattern>");
    _tagPatternContent content;
    EXPECT_EQ(ReadPatternFile(path, content), 0);
    // The same path and content are used again, so this also shows that a refused read does not
    // spoil the next one.
    WriteFile(path, "<Pattern><Type>K</Type><Data>1:1,2,3,4</Data></Pattern>");
    EXPECT_EQ(ReadPatternFile(path, content), 1);
}
