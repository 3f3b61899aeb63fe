/*
 * Stores command replies in small binary files and reads them back. PathFor builds the file's
 * place from the request's parts, Write encodes one reply and puts it there, and Read loads a file
 * and decodes its entries. Encode and Decode must agree on the layout: a 20-byte header with the
 * time at 12 and the count at 16, then for each entry a key, a length and the data.
 */
#include "HostReplyCache.h"

#include "HostFiles.h"

#include <windows.h>
#include <shlobj.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

bool IsPlainPart(const std::string& s)
{
    // Each part becomes one step of a path, so separators fall outside the permitted characters
    // and double dots are refused.
    if (s.empty() || s.find("..") != std::string::npos)
        return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok)
            return false;
    }
    return true;
}

void PutInt(std::string& out, int32_t v)
{
    uint32_t u = (uint32_t)v;
    // Lowest byte first, whatever the machine's own order: 258 is stored as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        out += (char)((u >> (8 * i)) & 0xFF);
}

int32_t GetInt(const std::string& s, size_t at)
{
    uint32_t u = 0;
    // Without the unsigned char step a byte of 128 or more could be sign-extended and spoil the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        u |= (uint32_t)(unsigned char)s[at + i] << (8 * i);
    return (int32_t)u;
}

} // namespace

std::string CHostReplyCache::PathFor(const std::string& installFolder, const std::string& appId,
                                     const std::string& service, const std::string& command,
                                     const std::string& type)
{
    if (installFolder.empty() || !IsPlainPart(appId) || !IsPlainPart(service) || !IsPlainPart(command) ||
        !IsPlainPart(type))
        return std::string();
    return installFolder + "\\" + appId + "\\" + service + "\\" + command + "\\" + type;
}

std::string CHostReplyCache::Encode(const std::vector<Entry>& entries, int32_t time)
{
    std::string out("VXCMDCACHE", 10);
    // Fills the 10-byte mark up to 12, where the time begins.
    out.append(2, '\0');
    PutInt(out, time);
    PutInt(out, (int32_t)entries.size());
    for (const Entry& e : entries) {
        PutInt(out, e.key);
        PutInt(out, (int32_t)e.data.size());
        out += e.data;
    }
    return out;
}

bool CHostReplyCache::Decode(const std::string& bytes, std::vector<Entry>& entries)
{
    entries.clear();
    if (bytes.size() < 20)
        return false;
    int32_t count = GetInt(bytes, 16);
    if (count < 0)
        return false;
    size_t at = 20;
    for (int32_t i = 0; i < count; ++i) {
        // The position never passes the end, so this subtraction can't wrap round. An entry with 5
        // bytes of data takes 13, so a file with just that one is 33 bytes long.
        if (bytes.size() - at < 8)
            return false;
        Entry e;
        e.key = GetInt(bytes, at);
        int32_t n = GetInt(bytes, at + 4);
        at += 8;
        // Compared with what is left instead of adding to the position, so a huge length can't
        // overflow. On failure the entries decoded so far stay in the list.
        if (n < 0 || (size_t)n > bytes.size() - at)
            return false;
        e.data = bytes.substr(at, (size_t)n);
        at += (size_t)n;
        entries.push_back(e);
    }
    return true;
}

bool CHostReplyCache::Write(const std::string& path, int32_t key, const std::string& reply)
{
    if (path.empty())
        return false;
    size_t slash = path.rfind('\\');
    if (slash != std::string::npos)
        ::SHCreateDirectoryExA(nullptr, path.substr(0, slash).c_str(), nullptr);
    // The file is replaced as a whole, so it holds just this reply afterwards.
    std::vector<Entry> entries(1);
    entries[0].key = key;
    entries[0].data = reply;
    std::string bytes = Encode(entries, (int32_t)::time(nullptr));
    // Written beside and moved in place, so a reader never sees half a file.
    std::string temp = path + ".new";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closed before the move, since an open file could not be renamed; the close also reports late
    // write errors.
    ok = fclose(f) == 0 && ok;
    if (!ok || !::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(temp.c_str());
        return false;
    }
    return true;
}

bool CHostReplyCache::Read(const std::string& path, std::vector<Entry>& entries)
{
    std::string bytes;
    return HostReadFile(path, bytes) && Decode(bytes, entries);
}
