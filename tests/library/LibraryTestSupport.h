// Fakes and helpers shared by the library tests.
#pragma once

#include <afxwin.h>


#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "SettingsHost.h"

#include <map>
#include <string>
#include <vector>

namespace library_tests {

// A host that answers settings from a table and has no services.
using FakeHost = testing_support::SettingsHost;

// A main window object (no window) on a fake host.
struct FakeOwner {
    FakeHost host;
    CPatternDlg dlg;
    explicit FakeOwner(LPCSTR userPath = nullptr)
    {
        if (userPath)
            host.settings["System.UserPath"] = userPath;
        dlg.SetHostApp(&host);
    }
};

void MakeFolder(const CString& path);
// The names of a node's children in insertion order, joined by ",".
std::string JoinNames(const CBasePatNode* node);
// The keys of a node's child map in map order, joined by ",".
std::string JoinKeys(const CBasePatNode* node);
// Whether the name list and the map describe the same children, one entry each.
bool InStep(const CBasePatNode* node);
// The deepest chain of nodes below node, node itself counted.
int TreeDepth(const CBasePatNode* node);
// Unix symbolic links made through the system under Wine, removed again on
// destruction (before the folder that holds them goes).
class ScopedSymlinks {
public:
    ScopedSymlinks() = default;
    ~ScopedSymlinks();
    ScopedSymlinks(const ScopedSymlinks&) = delete;
    ScopedSymlinks& operator=(const ScopedSymlinks&) = delete;
    // False where links cannot be made.
    bool Make(const CString& target, const CString& link);

private:
    std::vector<CString> m_links;
};

} // namespace library_tests
