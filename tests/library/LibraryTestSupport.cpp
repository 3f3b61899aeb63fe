/*
 * Helpers for the library tests: they flatten node trees into short strings and numbers that are
 * easy to compare, and make symbolic links under Wine. Links are made by starting the Unix ln
 * program with paths translated by Wine, then polling the file system until the link shows.
 * ScopedSymlinks remembers the links it made and removes them the same way in its destructor.
 */
#include "LibraryTestSupport.h"

#include <algorithm>
#include <functional>

namespace library_tests {

void MakeFolder(const CString& path)
{
    ::CreateDirectoryA(path, nullptr);
}

std::string JoinNames(const CBasePatNode* node)
{
    CStringArray names;
    node->GetChildNames(names);
    std::string out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out += (i ? "," : "") + names[i].str();
    return out;
}

std::string JoinKeys(const CBasePatNode* node)
{
    std::string out;
    for (const auto& entry : node->GetChildMap())
        out += (out.empty() ? "" : ",") + entry.first.str();
    return out;
}

bool InStep(const CBasePatNode* node)
{
    CStringArray names;
    node->GetChildNames(names);
    CPatNodeMap map = node->GetChildMap();
    // The loop below walks the map alone, so a surplus name without a map entry has to be caught
    // here.
    if ((size_t)names.GetSize() != map.size())
        return false;
    for (const auto& entry : map) {
        int matches = 0;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            matches += names[i].CompareNoCase(entry.first) == 0;
        if (matches != 1 || !entry.second)
            return false;
    }
    return true;
}

int TreeDepth(const CBasePatNode* node)
{
    int deepest = 0;
    for (int i = 0; i < node->GetChildCount(); ++i)
        deepest = std::max(deepest, TreeDepth(node->GetChildAt(i)));
    // A node without children gives 1, and a root with one leaf below it gives 2.
    return deepest + 1;
}

namespace {

// The Unix path of a Windows path; empty when not under Wine.
std::string UnixPath(const CString& path)
{
    typedef char*(__cdecl * PFN_UnixName)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 exports it. Elsewhere the empty result
    // makes ScopedSymlinks::Make return false.
    PFN_UnixName unixName =
        (PFN_UnixName)(void*)::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    if (!unixName)
        return std::string();
    // Wine allocates the returned name on the process heap, so it is copied out and then released
    // with HeapFree.
    char* p = unixName(path.ToWide().c_str());
    std::string out = p ? p : "";
    ::HeapFree(::GetProcessHeap(), 0, p);
    return out;
}

// Starts a Unix program and waits until done() holds. A Unix program started
// this way gives no exit code, so the effect is what is waited for.
bool RunUnix(CString cmd, const std::function<bool()>& done)
{
    STARTUPINFOA si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, cmd.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    cmd.ReleaseBuffer();
    bool ok = false;
    // Up to 500 tries with 10 ms between them, about five seconds. The condition is tested before
    // each sleep, so an effect already there costs no wait.
    for (int i = 0; i < 500 && !(ok = done()); ++i)
        ::Sleep(10);
    if (pi.hThread)
        ::CloseHandle(pi.hThread);
    if (pi.hProcess)
        ::CloseHandle(pi.hProcess);
    return ok;
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool ScopedSymlinks::Make(const CString& target, const CString& link)
{
    std::string t = UnixPath(target), l = UnixPath(link);
    if (t.empty() || l.empty())
        return false;
    CString cmd;
    // Wine maps drive Z: to the Unix root by default. The quotes keep paths with spaces in one
    // argument.
    cmd.Format("Z:\\bin\\ln -s \"%s\" \"%s\"", t.c_str(), l.c_str());
    if (!RunUnix(cmd, [&] { return Exists(link); }))
        return false;
    // Recorded once the link is seen to exist, so the destructor has no failed attempts to clean
    // up.
    m_links.push_back(link);
    return true;
}

ScopedSymlinks::~ScopedSymlinks()
{
    for (const CString& link : m_links) {
        CString cmd;
        // rm on a symbolic link removes the link and leaves its target. Waiting until it is gone
        // lets the folder around it be deleted afterwards.
        cmd.Format("Z:\\bin\\rm -f \"%s\"", UnixPath(link).c_str());
        RunUnix(cmd, [&] { return !Exists(link); });
    }
}

} // namespace library_tests
