/*
 * Loads a binary cache file into a map of records that the map owns. The file holds a fixed header
 * containing the entry count, then for each entry a key, a length and that many bytes. Counts and
 * lengths are checked against the bytes left before they are used, and a failure leaves the map
 * empty. The text reader builds on this and hands out a single record.
 */
#include "CmdSvcCache.h"

#include <InputLimits.h>

#include <new>
#include <string.h>

#include "PatUtil.h"

CCmdSvcCacheMap::CCmdSvcCacheMap() : CMap(10)
{
    InitHashTable(17);
}

CCmdSvcCacheMap::~CCmdSvcCacheMap()
{
    Clear();
}

// Takes ownership of the record once it returns. If SetAt throws for a new key, the record still
// belongs to the caller.
void CCmdSvcCacheMap::Store(int key, PluginTqVarnleCacheData* record)
{
    PluginTqVarnleCacheData* old = nullptr;
    if (Lookup(key, old) && old != record)
        delete old;
    SetAt(key, record);
}

void CCmdSvcCacheMap::Clear()
{
    POSITION pos = GetStartPosition();
    while (pos) {
        int key;
        PluginTqVarnleCacheData* record;
        GetNextAssoc(pos, key, record);
        delete record;
    }
    // The map holds dangling pointers until this call, and InitHashTable may only be used on an
    // empty map.
    RemoveAll();
    InitHashTable(17);
}

namespace {

class CFileReader {
public:
    explicit CFileReader(LPCSTR path)
        : m_h(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        LARGE_INTEGER size;
        if (m_h != INVALID_HANDLE_VALUE && ::GetFileSizeEx(m_h, &size))
            m_left = size.QuadPart;
    }
    ~CFileReader()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_h);
    }
    // A copy would close the same handle a second time.
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    LONGLONG Left() const { return m_left; }
    // Exactly n bytes, or false.
    bool Read(void* buffer, DWORD n)
    {
        // m_left stays 0 when the file or its size cannot be had, so any read of one byte or more
        // then fails here.
        if ((LONGLONG)n > m_left)
            return false;
        DWORD got = 0;
        if (!::ReadFile(m_h, buffer, n, &got, nullptr) || got != n)
            return false;
        m_left -= n;
        return true;
    }
    bool ReadInt(int& value)
    {
        BYTE b[4];
        if (!Read(b, 4))
            return false;
        // Lowest byte first: 10 01 00 00 in hex gives 0x110, which is 272.
        value = (int)((DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24));
        return true;
    }

private:
    HANDLE m_h;
    LONGLONG m_left = 0;
};

} // namespace

CString CCmdSvcCache::GetCachePath(const CPatternDlg* dlg, LPCSTR service, LPCSTR command, LPCSTR type)
{
    return CPatUtil::GetCmdSvcCachePath(dlg, service, command, type);
}

int CCmdSvcCache::ReadCacheFile(LPCSTR path, BYTE* header, CCmdSvcCacheMap& map)
{
    map.Clear();
    if (!header || !path || !*path)
        return 0;
    CFileReader file(path);
    if (!file.IsOpen())
        return 0;
    if (!file.Read(header, HEADER_SIZE))
        return 0;
    int count = 0;
    // With 20 bytes left after the header, a count of 2 passes the check below and 3 fails.
    memcpy(&count, header + COUNT_OFFSET, sizeof(count));
    // Every entry takes at least its key and its length.
    if (count < 0 || (LONGLONG)count > file.Left() / 8)
        return 0;
    for (int i = 1; i <= count; ++i) {
        int key = 0, length = 0;
        if (!file.ReadInt(key) || !file.ReadInt(length) || length < 0 || length > input_limits::kCacheEntryBytes ||
            (LONGLONG)length > file.Left()) {
            map.Clear();
            return 0;
        }
        PluginTqVarnleCacheData* record = new (std::nothrow) PluginTqVarnleCacheData;
        // One byte more than the length, for the terminator; an entry of length 0 becomes an empty
        // string.
        if (record)
            record->data = new (std::nothrow) char[(size_t)length + 1];
        if (!record || !record->data || !file.Read(record->data, (DWORD)length)) {
            delete record;
            map.Clear();
            return 0;
        }
        record->length = length;
        record->data[length] = '\0';
        try {
            // A key that occurs twice keeps the later record.
            map.Store(key, record);
        } catch (...) {
            delete record;
            map.Clear();
            return 0;
        }
    }
    return 1;
}

int CCmdSvcCache::ReadCacheText(LPCSTR path, CString& text)
{
    BYTE header[HEADER_SIZE] = {};
    CCmdSvcCacheMap map;
    if (!ReadCacheFile(path, header, map))
        return 0;
    CString first;
    POSITION pos = map.GetStartPosition();
    // This is the first entry in hash order, not necessarily the first in the file.
    if (pos) {
        int key;
        PluginTqVarnleCacheData* record;
        map.GetNextAssoc(pos, key, record);
        // Copies up to the first zero byte, even if the record is longer.
        if (record && record->data)
            first = record->data;
    }
    // A valid file without entries gives an empty text and 1; on failure the caller's text is left
    // alone.
    text = first;
    return 1;
}
