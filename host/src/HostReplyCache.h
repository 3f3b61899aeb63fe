// The host's cache of command replies: one file per service, command and
// type at InstallFolder\APPID\service\command\type (no extension), holding
// the last reply. Layout, little-endian, no padding:
//   0   16 bytes  header: "VXCMDCACHE" and zeros, then the write time (int32, seconds since 1970)
//   16  int32     entry count
//   20  entries:  int32 key, int32 length n, n bytes of the reply (no terminator)
#pragma once

#include <stdint.h>
#include <string>
#include <vector>

class CHostReplyCache {
public:
    struct Entry {
        int32_t key = 0;
        std::string data;
    };

    // The file of a reply; empty when a part is empty or not a plain name
    // (letters, digits, '_', '-', '.' but no "..").
    static std::string PathFor(const std::string& installFolder, const std::string& appId,
                               const std::string& service, const std::string& command, const std::string& type);
    // The file's bytes for these entries.
    static std::string Encode(const std::vector<Entry>& entries, int32_t time = 0);
    // Reads what Encode wrote; false for a damaged file (short, negative or overlong lengths).
    static bool Decode(const std::string& bytes, std::vector<Entry>& entries);
    // Writes the file with one entry, creating its folders; false on failure.
    static bool Write(const std::string& path, int32_t key, const std::string& reply);
    static bool Read(const std::string& path, std::vector<Entry>& entries);
};
