/*
 * Checks the reader of a binary cache file and the builder of its path. Int32, Header and Entry
 * put together the bytes of a file, whole or damaged on purpose, which is written to a temporary
 * folder and read through both ReadCacheText and ReadCacheFile. The two readers must agree on
 * whether a file is sound, and a refused file must leave the caller's text and map as they were.
 * Path tests set host settings on a fake owner and expect an empty path for unusable parts.
 */
#include <gtest/gtest.h>

#include "CmdSvcCache.h"
#include "LibraryTestSupport.h"
#include "TestSupport.h"

#include <string>
#include <vector>

using namespace library_tests;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Lowest byte first, so 5 becomes 05 00 00 00. The cast to unsigned keeps the shifts well defined
// for negative values: -1 gives four FF bytes.
std::string Int32(int v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = (char)(((unsigned)v >> (8 * i)) & 0xFF);
    return s;
}

std::string Header(int count)
{
    // Sixteen filler bytes and the entry count make 20 bytes, so the first entry starts at offset
    // 20.
    return std::string(16, 'h') + Int32(count);
}

std::string Entry(int key, const std::string& text)
{
    return Int32(key) + Int32((int)text.size()) + text;
}

struct CacheCase {
    const char* title;
    std::string bytes;
    int result;
    const char* text;  // when read
};
class CacheFile : public ::testing::TestWithParam<CacheCase> {
protected:
    TempFolder temp;
};

} // namespace

TEST_P(CacheFile, ReadsOnlySoundFiles)
{
    const CacheCase& c = GetParam();
    CString path = temp.File("K");
    WriteFile(path, c.bytes);
    // A marker value: a failed read has to leave the caller's string alone, not clear it.
    CString text = "untouched";
    ASSERT_EQ(CCmdSvcCache::ReadCacheText(path, text), c.result);
    EXPECT_EQ(text, c.result ? c.text : "untouched");

    BYTE header[CCmdSvcCache::HEADER_SIZE];
    CCmdSvcCacheMap map;
    EXPECT_EQ(CCmdSvcCache::ReadCacheFile(path, header, map), c.result);
    // Holds even when sound entries came before the damage, as in DamageAfterGoodEntry: a partly
    // read map is not handed out.
    if (!c.result) {
        EXPECT_EQ(map.GetCount(), 0);
    }
}

// The huge values test the bounds arithmetic as well as the bounds. In HugeLength the text would
// start at offset 28, and 28 + 0x7FFFFFF0 no longer fits in a signed int.
INSTANTIATE_TEST_SUITE_P(
    Files, CacheFile,
    ::testing::Values(
        CacheCase{"OneEntry", Header(1) + Entry(5, "<Result/>"), 1, "<Result/>"},
        CacheCase{"NoEntries", Header(0), 1, ""},
        CacheCase{"EmptyEntry", Header(1) + Entry(5, ""), 1, ""},
        CacheCase{"DuplicateKeyKeepsSecond", Header(2) + Entry(7, "first") + Entry(7, "second"), 1, "second"},
        CacheCase{"TrailingBytesIgnored", Header(1) + Entry(5, "abc") + "zz", 1, "abc"},
        CacheCase{"EmptyFile", "", 0, nullptr},
        CacheCase{"ShortHeader", std::string(10, 'h'), 0, nullptr},
        CacheCase{"NegativeCount", Header(-1), 0, nullptr},
        CacheCase{"CountPastEnd", Header(3) + Entry(5, "abc"), 0, nullptr},
        CacheCase{"HugeCount", Header(0x7FFFFFFF) + Entry(5, "abc"), 0, nullptr},
        CacheCase{"TruncatedText", Header(1) + Int32(5) + Int32(10) + "abc", 0, nullptr},
        CacheCase{"TruncatedLength", Header(1) + Int32(5) + "ab", 0, nullptr},
        CacheCase{"NegativeLength", Header(1) + Int32(5) + Int32(-4) + "abcd", 0, nullptr},
        CacheCase{"HugeLength", Header(1) + Int32(5) + Int32(0x7FFFFFF0) + "abcd", 0, nullptr},
        CacheCase{"DamageAfterGoodEntry", Header(2) + Entry(1, "good") + Int32(2) + Int32(-1), 0, nullptr}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.title); });

TEST(CmdSvcCacheRead, HeaderIsReadAndMapHoldsTerminatedCopies)
{
    TempFolder temp;
    CString path = temp.File("L");
    WriteFile(path, Header(2) + Entry(3, "abc") + Entry(40, "de"));
    BYTE header[CCmdSvcCache::HEADER_SIZE] = {};
    CCmdSvcCacheMap map;
    ASSERT_EQ(CCmdSvcCache::ReadCacheFile(path, header, map), 1);
    EXPECT_EQ(std::string((const char*)header, 16), std::string(16, 'h'));
    // Byte 16 is the low byte of the entry count, so the header buffer receives the count along
    // with the filler.
    EXPECT_EQ(header[16], 2);
    ASSERT_EQ(map.GetCount(), 2);
    PluginTqVarnleCacheData* record = nullptr;
    ASSERT_TRUE(map.Lookup(40, record));
    // The length leaves out the terminator, which the file does not contain and the reader has to
    // add.
    EXPECT_EQ(record->length, 2);
    EXPECT_STREQ(record->data, "de");
    // 17 is the default hash table size of an MFC CMap.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
}

TEST(CmdSvcCacheRead, MissingFileOrBufferIsNoCache)
{
    TempFolder temp;
    CString text = "untouched";
    EXPECT_EQ(CCmdSvcCache::ReadCacheText(temp.File("none"), text), 0);
    EXPECT_EQ(CCmdSvcCache::ReadCacheText(temp.Path(), text), 0);
    EXPECT_EQ(CCmdSvcCache::ReadCacheText("", text), 0);
    EXPECT_EQ(text, "untouched");
    // This file is sound, so the missing header buffer alone makes the read fail.
    WriteFile(temp.File("K"), Header(0));
    CCmdSvcCacheMap map;
    EXPECT_EQ(CCmdSvcCache::ReadCacheFile(temp.File("K"), nullptr, map), 0);
}

TEST(CmdSvcCachePath, BuiltFromHostSettingsAndPlainNames)
{
    FakeOwner owner;
    owner.host.settings["InstallFolder"] = "C:\\Tq\\";
    owner.host.settings["System.APPID"] = "app7";
    EXPECT_EQ(CCmdSvcCache::GetCachePath(&owner.dlg, "DIVadIzo", "PatPreset", "K"),
              "C:\\Tq\\app7\\DIVadIzo\\PatPreset\\K");
    EXPECT_EQ(CCmdSvcCache::GetCachePath(nullptr, "DIVadIzo", "PatPreset", "K"), "");
    EXPECT_EQ(CCmdSvcCache::GetCachePath(&owner.dlg, "DIVadIzo", "PatPreset", ""), "");
    EXPECT_EQ(CCmdSvcCache::GetCachePath(&owner.dlg, "DIVadIzo", "..\\..\\x", "K"), "");

    // The application id comes from settings but becomes a folder name, so it is held to the same
    // plain-name rule as the arguments.
    owner.host.settings["System.APPID"] = "..\\..\\Windows";
    EXPECT_EQ(CCmdSvcCache::GetCachePath(&owner.dlg, "DIVadIzo", "PatPreset", "K"), "");
    // Put back first, so that the empty install folder is the one cause of the empty path.
    owner.host.settings["System.APPID"] = "app7";
    owner.host.settings["InstallFolder"] = "";
    EXPECT_EQ(CCmdSvcCache::GetCachePath(&owner.dlg, "DIVadIzo", "PatPreset", "K"), "");
}
