// The common library and the single-function proxies against the host's bridge.
#include <gtest/gtest.h>

#include <ConnProxy.h>
#include <Directory.h>
#include <InfoProxy.h>
#include <SingleDBChecker.h>
#include <tqCommon.h>

#include "FakeHostBridge.h"

#include <stdlib.h>

namespace {

// Runs the thin library calls against a fake host that records what it was asked. A test sets the
// host's answer, calls the function, then checks both the result and the recorded call. That state
// lives in one shared host object, so SetUp resets it before each test of this fixture. The
// language test stands apart and depends on the locale of the run.
class HostCommon : public ::testing::Test {
protected:
    void SetUp() override { fake_host::Reset(); }
};

// The language the test run was started in, from its locale.
std::string RunLocale()
{
    // Starting from an empty string makes an unset variable come back as "", which matches no
    // language and leads to the skip.
    char value[64] = "";
    ::GetEnvironmentVariableA("LC_ALL", value, sizeof value);
    return value;
}

} // namespace

TEST(Language, FollowsTheSystemLanguage)
{
    std::string locale = RunLocale();
    // rfind with position 0 can match only at the start, so "zh_CN.UTF-8" counts as zh_CN.
    if (locale.rfind("zh_CN", 0) == 0) {
        EXPECT_TRUE(IsSimplifiedChinese());
        EXPECT_FALSE(IsTraditionChinese());
    } else if (locale.rfind("zh_TW", 0) == 0) {
        EXPECT_TRUE(IsTraditionChinese());
        EXPECT_FALSE(IsSimplifiedChinese());
    } else if (locale.rfind("en", 0) == 0) {
        EXPECT_FALSE(IsTraditionChinese());
        EXPECT_FALSE(IsSimplifiedChinese());
    } else {
        GTEST_SKIP() << "run with LC_ALL set to en_US, zh_CN or zh_TW";
    }
}

TEST_F(HostCommon, MessagesGoToTheHostWithOwnerAndFlags)
{
    fake_host::Host().messageAnswer = IDYES;
    HWND owner = ::GetDesktopWindow();
    EXPECT_EQ(tqShowMessageStr(owner, "Delete it?", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
    // A box with only an OK button would not answer IDYES, so this result must be the host's. The
    // null text reaches it as an empty string.
    EXPECT_EQ(tqShowMessageStr(owner, nullptr, MB_OK), IDYES);
    auto& shown = fake_host::Host().messages;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, "Delete it?");
    EXPECT_EQ(shown[0].flags, (UINT)(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(shown[1].text, "");
}

TEST_F(HostCommon, FilterWindowsAreAddedAndRemoved)
{
    HWND list[2] = {(HWND)0x1234, (HWND)0x5678};
    tqSetFilterHwnd({list[0]}, 0);
    tqRemoveFilterHwnd({list[0], list[1]});
    // An empty list makes no host call, which is why two calls are expected below and not three.
    tqSetFilterHwnd({}, 0);
    auto& calls = fake_host::Host().filterCalls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].windows, std::vector<HWND>{list[0]});
    EXPECT_EQ(calls[0].add, 1);
    EXPECT_EQ(calls[1].windows, std::vector<HWND>(list, list + 2));
    EXPECT_EQ(calls[1].add, 0);
}

TEST_F(HostCommon, ConnectionStateComesFromTheHost)
{
    fake_host::Host().connState = 2;
    int state = -1;
    EXPECT_NE(TQSGetConnState(&state), 0);
    EXPECT_EQ(state, 2);
    fake_host::Host().connAnswer = 0;
    EXPECT_EQ(TQSGetConnState(&state), 0);
    EXPECT_EQ(TQSGetConnState(nullptr), 0);
}

TEST_F(HostCommon, InformationItemsStayTheHosts)
{
    fake_host::Host().infoItems[38] = "<Members><M id=\"1\"/></Members>";
    fake_host::Host().infoItems[39] = "";
    const char* text = "untouched";
    int length = -1;
    ASSERT_NE(VXGetInfoData(38, &text, &length), 0);
    // Comparing two const char pointers compares addresses: the caller gets the host's own buffer,
    // not a copy, and must not free it.
    EXPECT_EQ(text, fake_host::Host().infoItems[38].c_str());
    EXPECT_EQ(length, (int)fake_host::Host().infoItems[38].size());

    // An empty or unknown item gives no text at all.
    EXPECT_EQ(VXGetInfoData(39, &text, &length), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);
    // The pointer is set again because the previous call already cleared it; without this the next
    // check would prove nothing about an unknown item.
    text = "untouched";
    EXPECT_EQ(VXGetInfoData(40, &text, &length), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(HostCommon, DirectoryFindsExchangesByTheirCode)
{
    // The host keys its types by the decimal text of the code, sign included, so code -3 is looked
    // up as "-3".
    fake_host::Host().exchangeTypes["7"] = 1440;
    fake_host::Host().exchangeTypes["-3"] = -1;
    CDirectory* directory = CDirectory::instance();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory, CDirectory::instance());
    int type = 99;
    // Zero means found here, unlike the connection and information calls, where zero is failure.
    EXPECT_EQ(directory->FindExchangeQuoteType(7, &type), 0);
    EXPECT_EQ(type, 1440);
    EXPECT_EQ(directory->FindExchangeQuoteType(-3, &type), 0);
    // A type can itself be -1, so only the return value tells success from failure.
    EXPECT_EQ(type, -1);
    type = 99;
    EXPECT_NE(directory->FindExchangeQuoteType(8, &type), 0);
    EXPECT_EQ(type, 0);
}

TEST_F(HostCommon, ModalGuardAsksAndCountsThroughTheHost)
{
    HWND parent = ::GetDesktopWindow();
    EXPECT_EQ(CSingleDBChecker::Check(parent, true), 1);
    fake_host::Host().modalAllowed = 0;
    EXPECT_EQ(CSingleDBChecker::Check(parent, true), 0);
    // The count goes up although the last Check was refused: AddRef does not ask for permission,
    // so callers have to Check first.
    CSingleDBChecker::AddRef();
    EXPECT_EQ(fake_host::Host().modalCount, 1);
    CSingleDBChecker::Release();
    EXPECT_EQ(fake_host::Host().modalCount, 0);
    auto& calls = fake_host::Host().modalCalls;
    ASSERT_EQ(calls.size(), 4u);
    // Each entry pairs a window with an operation: 0 for Check, 1 for AddRef, 2 for Release.
    EXPECT_EQ(calls[0], std::make_pair(parent, 0));
    EXPECT_EQ(calls[2].second, 1);
    EXPECT_EQ(calls[3].second, 2);
}
