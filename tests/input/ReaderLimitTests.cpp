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

using input_test::PadTo;
using input_test::Readers;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class ReaderLimits : public input_test::XmlFixture {};

// A cache file of one entry holding data.
std::string CacheFile(const std::string& data)
{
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
        CString text = "kept";
        EXPECT_EQ(CCmdSvcCache::ReadCacheText(path, text), c.read);
        EXPECT_EQ((size_t)text.GetLength(), c.read ? c.size : 4u);
    }
}

TEST_F(ReaderLimits, TheRequestLayerHandsOnAReplyAboveTheLimitAsAnEmptyText)
{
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
        shelltest::Recorder listener;
        ASSERT_TRUE(client->AddListener(listener, TRUE));
        client->AddListenerCommand("PatConf");
        ASSERT_EQ(client->SendPatConf(2), 1);
        fakehost::FakeTask* task = host.cmdService.LastTask();
        task->reply = PadTo(valid, c.size);
        static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win.Get())->OnTaskResult(task->Id(), 7, 0, 0);
        ASSERT_EQ(listener.Count(WM_PTN_CMD_RESULT), 1);
        EXPECT_EQ(listener.entries[0].text.size(), c.delivered);
        client->RemoveCmdListener(listener);
        testing_support::PumpMessages();
    }
    win.Destroy();
}
