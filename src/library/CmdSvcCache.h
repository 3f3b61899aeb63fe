// The host's cache file of command replies: a 20-byte header with the entry
// count at offset 16, then entries of a key, a length and that many bytes of
// reply text (little-endian 32-bit integers, no alignment).
#pragma once

#include <afx.h>
#include <afxtempl.h>

class CPatternDlg;

// One entry in memory: the reply's bytes followed by a NUL.
struct PluginTqVarnleCacheData {
    int length = 0;
    char* data = nullptr;  // owned, length + 1 bytes

    PluginTqVarnleCacheData() = default;
    ~PluginTqVarnleCacheData() { delete[] data; }
    PluginTqVarnleCacheData(const PluginTqVarnleCacheData&) = delete;
    PluginTqVarnleCacheData& operator=(const PluginTqVarnleCacheData&) = delete;
};

// Entries by key; owns its records and frees them when emptied or destroyed.
class CCmdSvcCacheMap : public CMap<int, int, PluginTqVarnleCacheData*, PluginTqVarnleCacheData*> {
public:
    CCmdSvcCacheMap();
    ~CCmdSvcCacheMap() override;
    // Stores the record under key; an earlier record of that key is freed.
    void Store(int key, PluginTqVarnleCacheData* record);
    void Clear();
};

class CCmdSvcCache {
public:
    enum { HEADER_SIZE = 20, COUNT_OFFSET = 16 };

    // CPatUtil::GetCmdSvcCachePath: InstallFolder\APPID\service\command\type,
    // empty unless every name is a plain file name.
    static CString GetCachePath(const CPatternDlg* dlg, LPCSTR service, LPCSTR command, LPCSTR type);

    // Reads the header into header (HEADER_SIZE bytes) and every entry into
    // map. 0 without a header buffer, when the file does not open, or when it
    // is damaged (short header, a negative count or length, or a count or
    // length that runs past the end); the map is then empty.
    static int ReadCacheFile(LPCSTR path, BYTE* header, CCmdSvcCacheMap& map);

    // The text of the first entry in the map's order (empty for a file
    // without entries). 1 when the file was read, 0 otherwise (text unchanged).
    static int ReadCacheText(LPCSTR path, CString& text);
};
