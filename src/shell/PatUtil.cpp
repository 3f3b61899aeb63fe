/*
 * Gathers the static helpers behind the pattern library. One set turns group and pattern names
 * into paths and changes the files: copy, move and rename run through TransferFile, which lets
 * CheckTarget choose the way and ends in ShellOperation. A second set changes the nodes of the
 * tree through the data manager; disk and tree are changed by separate calls, which the caller
 * combines. The rest converts and splits text, reads the paths of a dropped payload and renders
 * thumbnails through a design window. Unless noted otherwise, an int result is 1 for done and 0
 * for refused or failed.
 */
#include "PatUtil.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <tqCommon.h>

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "BasePatternDesignDoc.h"
#include "BasePatternDesignView.h"
#include "KDesignObj.h"
#include "KPatternDesignWnd.h"
#include "KSetting.h"
#include "LineDesignObj.h"
#include "LinePatternDesignWnd.h"
#include "LineSetting.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatNodeKey.h"
#include "PatternDlg.h"
#include "PatternFile.h"

namespace {

// Tries of a unique name before giving up.
const int kMaxUniqueTries = 10000;

bool Exists(const CString& path)
{
    // Folders count as well as files, and an empty path does not exist.
    return !path.IsEmpty() && ::PathFileExistsA(path);
}

// A list of one path for SHFileOperation, ended by two NULs.
std::vector<char> PathList(const CString& path)
{
    // Two bytes more than the text, all zero: strcpy writes the first NUL and the second is
    // already there. With one NUL only, the shell would read on for a further path.
    std::vector<char> list((size_t)path.GetLength() + 2, '\0');
    strcpy(list.data(), path);
    return list;
}

// Answers 1 only when the shell returns 0 and reports nothing aborted, as a cancelled operation
// can come back without an error code. An allocation that throws also ends as 0, so callers need
// no handler.
int ShellOperation(UINT func, const CString& from, const CString& to, FILEOP_FLAGS flags)
{
    if (from.IsEmpty() || (func != FO_DELETE && to.IsEmpty()))
        return 0;
    try {
        // The structure holds bare pointers into these two lists, so both have to live until the
        // call returns.
        std::vector<char> fromList = PathList(from);
        std::vector<char> toList = PathList(to);
        SHFILEOPSTRUCTA op = {};
        op.hwnd = nullptr;
        op.wFunc = func;
        op.pFrom = fromList.data();
        op.pTo = func == FO_DELETE ? nullptr : toList.data();
        // Failures reach the user through the callers' own messages.
        op.fFlags = flags | FOF_NOERRORUI;
        return ::SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// The shared rule of copy, move and rename: equal paths are done; a target
// that is the source in another case is a rename; any other existing target
// is refused, unless replacing it was asked for and it is a file; a missing
// source is refused.
enum TargetVerdict { TARGET_SAME, TARGET_CASE_ONLY, TARGET_FREE, TARGET_REPLACED, TARGET_REFUSED };

// The order of the tests decides. Equal paths are answered before the disk is asked, so they count
// as done even without a file. The case-only test must come before Exists(to): from head.pat to
// Head.pat, a file system that ignores case finds the source itself under the new name, and the
// rename would be refused as a clash.
TargetVerdict CheckTarget(const CString& from, const CString& to, BOOL replace)
{
    if (from.IsEmpty() || to.IsEmpty())
        return TARGET_REFUSED;
    if (from.Compare(to) == 0)
        return TARGET_SAME;
    if (!Exists(from))
        return TARGET_REFUSED;
    if (from.CompareNoCase(to) == 0)
        return TARGET_CASE_ONLY;
    if (!Exists(to))
        return TARGET_FREE;
    // An existing folder is refused even when replacing was asked for.
    return replace && !::PathIsDirectoryA(to) ? TARGET_REPLACED : TARGET_REFUSED;
}

// A change of case alone, through a free name beside the file: some shells
// take the target for an existing file and refuse the direct rename.
int RenameCaseOnly(const CString& from, const CString& to)
{
    if (CPatUtil::ShellRenameFile(from, to))
        return 1;
    // For head.pat the step name is head.pat.rename, or head.pat(1).rename when that is taken.
    CString step = CPatUtil::MakeUniqueFilePath(from + ".rename", TRUE);
    if (step.IsEmpty() || !CPatUtil::ShellRenameFile(from, step))
        return 0;
    if (CPatUtil::ShellRenameFile(step, to))
        return 1;
    // The second half failed, so the file goes back to its old name instead of staying under the
    // step name.
    CPatUtil::ShellRenameFile(step, from);
    return 0;
}

// The shell may answer success for a file it could not open: only a target
// that is there counts.
int Transfer(const CString& from, const CString& to, int (*transfer)(CString, CString))
{
    return transfer(from, to) && Exists(to) ? 1 : 0;
}

// Transfers onto an existing file: the file is set aside beside itself and
// put back when the transfer fails; once replaced it goes to the recycle bin.
int ReplaceFile(const CString& from, const CString& to, int (*transfer)(CString, CString))
{
    // Nothing has changed yet if the old file cannot be set aside. For b.pat it waits as
    // b.pat.replaced, in the same folder, so setting it aside is a plain rename.
    CString aside = CPatUtil::MakeUniqueFilePath(to + ".replaced", TRUE);
    if (aside.IsEmpty() || !CPatUtil::ShellRenameFile(to, aside))
        return 0;
    if (Transfer(from, to, transfer)) {
        // The result is not looked at: the transfer is done, and a failed delete only leaves the
        // set-aside file behind.
        CPatUtil::ShellDeleteFile(aside);
        return 1;
    }
    // A partial target has to go first, or its name would block the rename that brings the old
    // file back.
    if (Exists(to))
        CPatUtil::ShellDeleteFile(to); // what a failed transfer left there
    CPatUtil::ShellRenameFile(aside, to);
    return 0;
}

// Renames within a folder, or copies or moves, by the shared rule.
int TransferFile(const CString& from, const CString& to, int (*transfer)(CString, CString), BOOL replace)
{
    // A name that was refused arrives here as an empty path, which CheckTarget turns down, so the
    // callers pass their paths on unchecked.
    switch (CheckTarget(from, to, replace)) {
    case TARGET_SAME: return 1;
    case TARGET_CASE_ONLY: return RenameCaseOnly(from, to);
    case TARGET_FREE: return Transfer(from, to, transfer);
    case TARGET_REPLACED: return ReplaceFile(from, to, transfer);
    default: return 0;
    }
}

_tagPatNodeKey MakeKey(const CPatDataMgr* mgr, int mode, const CString& group, const CString& name)
{
    _tagPatNodeKey key;
    // The kind follows the manager's current key, while the mode is the caller's choice.
    key.kind = mgr->GetCurrentKey().kind;
    key.mode = mode;
    key.group = group;
    key.name = name;
    return key;
}

// The pattern node of a group, both found without regard to case; the caller holds the tree lock.
CBasePatNode* FindPatternNode(const CPatDataMgr* mgr, const CString& group, const CString& name)
{
    CBasePatNode* groupNode = mgr->FindGroup(group);
    return groupNode ? groupNode->FindChild(name) : nullptr;
}

// A path below folder: the rest after folder and a backslash; empty otherwise.
CString RestBelow(const CString& path, const CString& folder)
{
    // With folder C:\lib\K, the path C:\lib\K\g\a.pat gives g\a.pat. C:\lib\K2\a.pat begins with
    // the same text but has no backslash after it and gives nothing. The length test also keeps
    // the index of that backslash inside the path.
    if (folder.IsEmpty() || path.GetLength() <= folder.GetLength() + 1)
        return CString();
    if (path.Left(folder.GetLength()).CompareNoCase(folder) != 0 || path[folder.GetLength()] != '\\')
        return CString();
    return path.Mid(folder.GetLength() + 1);
}

// "name.pat" with a safe name.
bool IsPatternFileName(const CString& fileName)
{
    // A dot at position 0 is refused, so a bare ".pat" without a title does not pass. Both the
    // whole name and the title alone have to be accepted by IsSafePatName.
    int dot = fileName.ReverseFind('.');
    return dot > 0 && fileName.Mid(dot).CompareNoCase(".pat") == 0 && IsSafePatName(fileName) &&
           IsSafePatName(fileName.Left(dot));
}

} // namespace

// ---------------------------------------------------------------------------
// Paths

CString CPatUtil::GetGroupFolderPath(CString group, const CPatDataMgr* mgr)
{
    // A group that IsSafePatName refuses gives an empty path, which the file functions treat as a
    // failure.
    if (group.IsEmpty() || !mgr || !IsSafePatName(group))
        return CString();
    CString folder = mgr->GetKindFolderPath();
    if (folder.IsEmpty())
        return CString();
    return folder + "\\" + group;
}

CString CPatUtil::GetPatternFilePath(CString name, CString group, const CPatDataMgr* mgr)
{
    // The group is checked inside GetGroupFolderPath. If either part is refused the whole path is
    // empty, so a caller does not get a partial one.
    if (name.IsEmpty() || !IsSafePatName(name))
        return CString();
    CString folder = GetGroupFolderPath(group, mgr);
    if (folder.IsEmpty())
        return CString();
    return folder + "\\" + name + ".pat";
}

CString CPatUtil::GetCmdSvcCachePath(const CPatternDlg* dlg, CString service, CString command, CString type)
{
    if (!dlg)
        return CString();
    CString folder = dlg->GetInstallFolder();
    folder.TrimRight("\\/");
    CString appId = dlg->GetAppID();
    if (folder.IsEmpty() || !IsSafePatName(appId) || !IsSafePatName(service) || !IsSafePatName(command) ||
        !IsSafePatName(type))
        return CString();
    CString path;
    path.Format("%s\\%s\\%s\\%s\\%s", (LPCSTR)folder, (LPCSTR)appId, (LPCSTR)service, (LPCSTR)command,
                (LPCSTR)type);
    return path;
}

CString CPatUtil::GetFileDir(CString path)
{
    // C:\a\b.pat gives C:\a without the closing backslash. A bare file name gives an empty folder,
    // and a forward slash does not count as a separator.
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

CString CPatUtil::GetFileName(CString path)
{
    int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CPatUtil::GetFileTitle(CString path)
{
    CString name = GetFileName(path);
    // The last dot decides: a.b.pat has the title a.b, and GetFileExt gives pat without the dot.
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CPatUtil::GetFileExt(CString path)
{
    CString name = GetFileName(path);
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CPatUtil::FormatNumberSuffix(int n)
{
    CString text;
    text.Format("(%d)", n);
    return text;
}

CString CPatUtil::MakeUniqueFilePath(CString path, BOOL firstTry)
{
    // A free path comes back as it is, whatever firstTry says; numbers start only when it is
    // taken.
    if (!Exists(path))
        return path;
    CString folder = GetFileDir(path);
    CString name = GetFileName(path);
    CString title = GetFileTitle(path);
    // The dot belongs to the extension here, so a name without one does not gain one.
    CString ext = name.ReverseFind('.') < 0 ? CString() : "." + GetFileExt(path);
    CString base = title;
    int number = 1;
    if (!firstTry) {
        // A title that ends in "(n)" counts on from n.
        int open = title.ReverseFind('(');
        int close = title.ReverseFind(')');
        // The brackets must close the title and hold at least one character. From head(3).pat the
        // search goes on at head(4).pat; with firstTry set the title stays whole and the first
        // candidate is head(3)(1).pat.
        if (open >= 0 && close == title.GetLength() - 1 && close > open + 1) {
            CString digits = title.Mid(open + 1, close - open - 1);
            // Nine digits at most, so that atoi and the added 1 stay within an int: 999999999
            // becomes 1000000000.
            if (digits.SpanIncluding("0123456789") == digits && digits.GetLength() <= 9) {
                base = title.Left(open);
                number = atoi(digits) + 1;
            }
        }
    }
    // The folder is empty both for a bare name and for a path such as \a.pat. Only the bare name
    // goes without a backslash; the other has to keep its own.
    CString prefix = folder.IsEmpty() && path.Find('\\') < 0 ? CString() : folder + "\\";
    for (int i = 0; i < kMaxUniqueTries; ++i, ++number) {
        CString candidate = prefix + base + FormatNumberSuffix(number) + ext;
        if (!Exists(candidate))
            return candidate;
    }
    // All 10000 numbers were taken. Callers have to test for this empty path before using it.
    return CString();
}

// ---------------------------------------------------------------------------
// Library tree

int CPatUtil::AddGroupNode(CString group, CPatDataMgr* mgr)
{
    if (group.IsEmpty() || !mgr)
        return 0;
    mgr->AddGroup(MakeKey(mgr, PATTERN_MODE_USER, group, CString()));
    // The tree is asked afterwards instead of trusting the call, so a group that was there before
    // also counts as success.
    return mgr->FindGroup(group) ? 1 : 0;
}

int CPatUtil::AddPatternNode(CString name, CString group, CPatDataMgr* mgr)
{
    if (name.IsEmpty() || group.IsEmpty() || !mgr)
        return 0;
    // A missing group is taken as holding the name: callers create the group
    // first, and nothing is added without it.
    if (PatternExists(name, group, mgr, TRUE)) {
        // The name was found without regard to case; this asks for the exact spelling. If head is
        // stored and Head is asked for, only this second test fails and the node is respelled. A
        // missing group answers 1 to both tests and so leaves with 1 and nothing done.
        if (!PatternExists(name, group, mgr, FALSE)) {
            // A change of spelling only; the tree keeps its map and name list in step.
            CPatDataMgr::CTreeLock lock(*mgr);
            // Looked up again, because each PatternExists call gave up its lock before returning
            // and the tree may have changed since.
            CBasePatNode* groupNode = mgr->FindGroup(group);
            CBasePatNode* node = groupNode ? groupNode->FindChild(name) : nullptr;
            if (node) {
                CString stored = node->GetName();
                groupNode->RenameChild(stored, name);
            }
        }
        return 1;
    }
    return mgr->AddPattern(MakeKey(mgr, PATTERN_MODE_USER, group, name)) ? 1 : 0;
}

int CPatUtil::GroupExists(CString group, const CPatDataMgr* mgr, BOOL ignoreCase)
{
    if (group.IsEmpty() || !mgr)
        return 0;
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* node = mgr->FindGroup(group);
    if (!node)
        return 0;
    // FindGroup matches without regard to case, so an exact match has to be tested on the stored
    // name.
    return ignoreCase || node->GetName().Compare(group) == 0 ? 1 : 0;
}

int CPatUtil::PatternExists(CString name, CString group, const CPatDataMgr* mgr, BOOL ignoreCase)
{
    // What cannot be looked up counts as existing, so that it is refused as an existing name is.
    if (name.IsEmpty() || group.IsEmpty() || !mgr)
        return 1;
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* groupNode = mgr->FindGroup(group);
    if (!groupNode)
        return 1;
    CBasePatNode* node = groupNode->FindChild(name);
    if (!node)
        return 0;
    return ignoreCase || node->GetName().Compare(name) == 0 ? 1 : 0;
}

int CPatUtil::GetPatternNodeName(CString& out, CString name, CString group, const CPatDataMgr* mgr)
{
    if (!mgr)
        return 0;
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* node = FindPatternNode(mgr, group, name);
    if (!node)
        return 0;
    // Gives the spelling stored in the tree, which may differ in case from the name asked for. On
    // failure out keeps its former value.
    out = node->GetName();
    return 1;
}

CString CPatUtil::MakeUniquePatternName(CString group, CString name, const CPatDataMgr* mgr)
{
    if (!mgr || name.IsEmpty())
        return CString();
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* groupNode = mgr->FindGroup(group);
    if (!groupNode)
        return CString();
    CString candidate = name;
    // The suffix is always put on the original name: with head and head(1) taken, the result is
    // head(2), not head(1)(1). The name is not reserved; it was free while the lock was held.
    for (int counter = 1; groupNode->FindChild(candidate); ++counter) {
        if (counter > kMaxUniqueTries)
            return CString();
        candidate = name + FormatNumberSuffix(counter);
    }
    return candidate;
}

int CPatUtil::MovePatternNode(CString name, CString group, CString newName, CString newGroup, CPatDataMgr* mgr)
{
    if (name.IsEmpty() || group.IsEmpty() || newName.IsEmpty() || newGroup.IsEmpty() || !mgr)
        return 0;
    // Nothing to move counts as done, and the node is not looked up for it.
    if (name.Compare(newName) == 0 && group.Compare(newGroup) == 0)
        return 1;
    if (!IsSafePatName(newName) || !IsSafePatName(newGroup))
        return 0;
    // One lock spans the checks, the delete and the add, so another thread that takes it does not
    // see the pattern gone in between.
    CPatDataMgr::CTreeLock lock(*mgr);
    _tagPatNodeKey current = mgr->GetCurrentKey();
    CBasePatNode* source = FindPatternNode(mgr, group, name);
    if (!source)
        return 0;
    // Another pattern of the new name is never replaced; the same pattern in
    // another case is a rename.
    CBasePatNode* target = FindPatternNode(mgr, newGroup, newName);
    // Nodes are compared, not names: renaming head to Head finds the source itself as target and
    // may go on.
    if (target && target != source)
        return 0;
    _tagPatNodeKey oldKey = MakeKey(mgr, current.mode, group, name);
    // The caller's name may differ in case. With the stored spelling, the way back below restores
    // the node as it was.
    oldKey.name = source->GetName();
    _tagPatNodeKey newKey = MakeKey(mgr, current.mode, newGroup, newName);
    if (!mgr->DeletePattern(oldKey))
        return 0;
    if (!mgr->AddPattern(newKey)) {
        mgr->AddPattern(oldKey);  // the node is not lost
        return 0;
    }
    // The current key follows a rename within the group; after a move to another group it is not
    // set here.
    if (group.Compare(newGroup) == 0)
        mgr->SetCurrentKey(newKey);
    return 1;
}

int CPatUtil::RenameGroupNode(CString oldName, CString newName, CPatDataMgr* mgr)
{
    // Equal names return 0 here, whereas MovePatternNode returns 1 for an unchanged name.
    if (oldName.IsEmpty() || newName.IsEmpty() || oldName.Compare(newName) == 0 || !mgr)
        return 0;
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* source = mgr->FindGroup(oldName);
    CBasePatNode* target = mgr->FindGroup(newName);
    // Renaming onto another group would drop that group.
    if (target && target != source)
        return 0;
    _tagPatNodeKey current = mgr->GetCurrentKey();
    return mgr->RenameGroup(MakeKey(mgr, current.mode, oldName, CString()), newName);
}

// ---------------------------------------------------------------------------
// Files and folders

int CPatUtil::CreateGroupFolder(CString group, const CPatDataMgr* mgr)
{
    // Returns a Windows error code, so 0 means success, the reverse of the functions around it.
    if (group.IsEmpty() || !mgr)
        return ERROR_INVALID_DATA;
    if (mgr->FindGroup(group))
        return ERROR_FILE_EXISTS;
    CString path = GetGroupFolderPath(group, mgr);
    if (path.IsEmpty())
        return ERROR_INVALID_DATA;
    // Missing parent folders are created along the way, so the kind folder need not exist yet.
    return ::SHCreateDirectoryExA(nullptr, path, nullptr);
}

int CPatUtil::DeleteGroupFolder(CString group, const CPatDataMgr* mgr)
{
    CString path = GetGroupFolderPath(group, mgr);
    // The folder goes with everything in it; an empty path stops here and does not reach the
    // shell.
    return path.IsEmpty() ? 0 : ShellDeleteFile(path);
}

int CPatUtil::DeletePatternFile(CString name, CString group, const CPatDataMgr* mgr)
{
    CString path = GetPatternFilePath(name, group, mgr);
    return path.IsEmpty() ? 0 : ShellDeleteFile(path);
}

int CPatUtil::CopyPatternFile(CString name, CString group, CString newName, CString newGroup,
                              const CPatDataMgr* mgr, BOOL replaceTarget)
{
    // Copying a pattern onto its own name does nothing and returns 1. Onto its own name in another
    // case it takes the case-only way, which renames the one file and makes no second.
    return TransferFile(GetPatternFilePath(name, group, mgr), GetPatternFilePath(newName, newGroup, mgr),
                        &CPatUtil::ShellCopyFile, replaceTarget);
}

int CPatUtil::MovePatternFile(CString name, CString group, CString newName, CString newGroup,
                              const CPatDataMgr* mgr, BOOL replaceTarget)
{
    return TransferFile(GetPatternFilePath(name, group, mgr), GetPatternFilePath(newName, newGroup, mgr),
                        &CPatUtil::ShellMoveFile, replaceTarget);
}

int CPatUtil::RenamePatternFile(CString oldName, CString newName, CString group, const CPatDataMgr* mgr,
                                BOOL replaceTarget)
{
    // Both paths use the same group, so the file stays in its folder, as a shell rename requires.
    return TransferFile(GetPatternFilePath(oldName, group, mgr), GetPatternFilePath(newName, group, mgr),
                        &CPatUtil::ShellRenameFile, replaceTarget);
}

int CPatUtil::RenameGroupFolder(CString oldName, CString newName, const CPatDataMgr* mgr)
{
    // Replacing is off: a group folder is not renamed onto another existing one, whose patterns
    // would be at stake.
    return TransferFile(GetGroupFolderPath(oldName, mgr), GetGroupFolderPath(newName, mgr),
                        &CPatUtil::ShellRenameFile, FALSE);
}

int CPatUtil::CopyPatternContent(int kind, int mode, CString group, CString name, CString xml, CString targetPath)
{
    if (targetPath.IsEmpty())
        return 0;
    std::unique_ptr<CBasePatternDesignObj> design;
    try {
        // Only these two kinds have a design object to write with; any other returns 0 before
        // anything is written.
        if (kind == PATTERN_KIND_LINE)
            design.reset(new CLineDesignObj);
        else if (kind == PATTERN_KIND_K)
            design.reset(new CKDesignObj);
        else
            return 0;
        _tagPatNodeKey key;
        key.kind = kind;
        key.mode = mode;
        key.group = group;
        key.name = name;
        // The entry is parsed and then saved anew, not copied as text, so an entry that does not
        // load leaves no file at the target.
        if (!design->LoadFromXmlEntry(key, xml))
            return 0;
        return design->SaveToFile(targetPath) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Shell primitives

int CPatUtil::ShellCopyFile(CString from, CString to)
{
    // The flags answer yes to every question, so the shell would overwrite an existing target
    // without asking. That decision has to be made beforehand, as CheckTarget does for the pattern
    // files.
    return ShellOperation(FO_COPY, from, to, FOF_NOCONFIRMMKDIR | FOF_NOCONFIRMATION);
}

int CPatUtil::ShellMoveFile(CString from, CString to)
{
    return ShellOperation(FO_MOVE, from, to, FOF_NOCONFIRMMKDIR | FOF_NOCONFIRMATION);
}

int CPatUtil::ShellRenameFile(CString from, CString to)
{
    return ShellOperation(FO_RENAME, from, to, FOF_NOCONFIRMATION);
}

int CPatUtil::ShellDeleteFile(CString from)
{
    // FOF_ALLOWUNDO sends the file to the recycle bin where the shell can. The empty target is
    // accepted because ShellOperation demands one only for the other operations.
    return ShellOperation(FO_DELETE, from, CString(), FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
}

// ---------------------------------------------------------------------------
// Messages and texts

int CPatUtil::ShowMessageById(HWND owner, UINT id, UINT flags)
{
    CString text;
    text.LoadString(id);
    return ShowMessage(owner, text, flags);
}

int CPatUtil::ShowMessage(HWND owner, CString text, UINT flags)
{
    return tqShowMessageStr(owner, text, flags);
}

CString CPatUtil::ConvertCodePage(CString text, UINT fromCodePage, UINT toCodePage)
{
    // A UTF-8 byte order mark is no part of the text.
    if (fromCodePage == CP_UTF8 && text.GetLength() >= 3 && memcmp((LPCSTR)text, "\xEF\xBB\xBF", 3) == 0)
        text.Delete(0, 3);
    if (text.IsEmpty())
        return CString();
    // The text goes through UTF-16, each half in two calls: the first measures, the second fills.
    // A length of -1 means up to the NUL, which is then counted in the result and ends the buffer.
    int wideLength = ::MultiByteToWideChar(fromCodePage, 0, text, -1, nullptr, 0);
    if (wideLength <= 0)
        return CString();
    std::vector<wchar_t> wide((size_t)wideLength);
    if (::MultiByteToWideChar(fromCodePage, 0, text, -1, wide.data(), wideLength) <= 0)
        return CString();
    // Characters the target code page lacks become its default character; that is not reported as
    // a failure. An empty result can mean either empty input or a failed call.
    int length = ::WideCharToMultiByte(toCodePage, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return CString();
    std::vector<char> out((size_t)length);
    if (::WideCharToMultiByte(toCodePage, 0, wide.data(), -1, out.data(), length, nullptr, nullptr) <= 0)
        return CString();
    return CString(out.data());
}

void CPatUtil::SplitString(CString text, CString separator, CStringArray& out)
{
    // An empty separator would match without moving the search forward, so the text is taken as a
    // single piece.
    if (separator.IsEmpty()) {
        out.Add(text);
        return;
    }
    // The pieces are counted first, so that the array grows once.
    INT_PTR count = 1;
    for (int p = text.Find(separator); p >= 0; p = text.Find(separator, p + separator.GetLength()))
        ++count;
    // Pieces are added behind what the array already holds. The text a;;b gives a, an empty piece
    // and b, and an empty text gives one empty piece.
    INT_PTR index = out.GetSize();
    out.SetSize(index + count);
    int start = 0;
    for (int p = text.Find(separator, start); p >= 0; p = text.Find(separator, start)) {
        out[index++] = text.Mid(start, p - start);
        start = p + separator.GetLength();
    }
    // What follows the last separator is a piece too, so a; ends in an empty one. This fills the
    // slot that count started with.
    out[index] = text.Mid(start);
}

// ---------------------------------------------------------------------------
// Drag payload

BOOL CPatUtil::IsDropPathAccepted(const CString& path, const CPatDataMgr* mgr)
{
    if (!mgr || path.IsEmpty())
        return FALSE;
    // A file of a group: kind folder\group\name.pat.
    CString inKind = RestBelow(path, mgr->GetKindFolderPath());
    // The group part must not be empty, hence a slash beyond position 0. An empty kind folder
    // makes RestBelow answer nothing, so no slash is found and the test fails.
    int slash = inKind.Find('\\');
    if (slash > 0 && IsSafePatName(inKind.Left(slash)) && IsPatternFileName(inKind.Mid(slash + 1)))
        return TRUE;
    // A system pattern exported for the drag: plug-in folder\temp\name.pat.
    CString plugin = mgr->GetPluginFolderPath();
    // Without the test for an empty plug-in folder, the prefix would shrink to \temp and match
    // paths below the root of the drive.
    CString inTemp = plugin.IsEmpty() ? CString() : RestBelow(path, plugin + "\\temp");
    return IsPatternFileName(inTemp) ? TRUE : FALSE;
}

void CPatUtil::GetDropPatternNames(std::vector<CString>& out, IDataObject* data)
{
    GetDropPatternNames(out, data, GetCurrentPatDataMgr());
}

void CPatUtil::GetDropPatternNames(std::vector<CString>& out, IDataObject* data, const CPatDataMgr* mgr)
{
    if (!data || !mgr)
        return;
    UINT format = CPatDragPayload::GetFormat();
    if (!format)
        return;
    FORMATETC fmt = {(CLIPFORMAT)format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&fmt, &medium)))
        return;
    // Both keep these values when the block is of the wrong sort, too short, or carries another
    // token. The split then yields one empty piece, 0 paths equal a count of 0, and out stays as
    // it was.
    CString text;
    DWORD count = 0;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        // The system may give a block more bytes than were asked for, so the size bounds the text
        // but does not tell where it ends. A block shorter than the header is not locked at all.
        SIZE_T size = ::GlobalSize(medium.hGlobal);
        const BYTE* block = size >= CPatDragPayload::HEADER_SIZE ? (const BYTE*)::GlobalLock(medium.hGlobal) : nullptr;
        if (block) {
            _tagPatDragPayload header;
            memcpy(&header, block, CPatDragPayload::HEADER_SIZE);
            if (CPatDragPayload::IsActiveToken(header.token) && header.count > 0) {
                // Up to the first NUL, never past the block.
                SIZE_T limit = size - CPatDragPayload::HEADER_SIZE;
                const char* chars = (const char*)block + CPatDragPayload::HEADER_SIZE;
                const void* nul = memchr(chars, '\0', limit);
                SIZE_T length = nul ? (SIZE_T)((const char*)nul - chars) : limit;
                // Copied while the block is still locked, since chars points into memory that is
                // released below.
                text = CString(chars, (int)length);
                count = header.count;
            }
            ::GlobalUnlock(medium.hGlobal);
        }
    }
    ::ReleaseStgMedium(&medium);

    CStringArray pieces;
    SplitString(text, ";", pieces);
    // Points into pieces, which must not change size from here on. Two paths travel as a;b; and
    // split into three pieces; the empty last one is dropped and 2 matches the count.
    std::vector<const CString*> paths;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (!pieces[i].IsEmpty())
            paths.push_back(&pieces[i]);
    // A payload holds exactly the paths it counts, or it is not taken at all.
    if (paths.size() != count)
        return;
    // Once the count agrees, each path is judged alone: one that is not accepted is left out and
    // the others are still taken.
    for (const CString* path : paths)
        if (IsDropPathAccepted(*path, mgr))
            out.push_back(*path);
}

// ---------------------------------------------------------------------------
// Thumbnails

int CPatUtil::GetThumbnailSide(const CPatDataMgr* mgr)
{
    // Stays at 64 when there is no manager, window or font. A font height may be negative, hence
    // abs: -13 gives a side of 65.
    int side = 64;
    CPatternDlg* owner = mgr ? mgr->GetOwner() : nullptr;
    HWND hWnd = owner ? owner->GetSafeHwnd() : nullptr;
    HFONT font = hWnd && ::IsWindow(hWnd) ? (HFONT)::SendMessageA(hWnd, WM_GETFONT, 0, 0) : nullptr;
    LOGFONTA lf = {};
    if (font && ::GetObjectA(font, sizeof(lf), &lf) && lf.lfHeight != 0)
        side = 5 * abs(lf.lfHeight);
    return side;
}

CBasePatternDesignWnd* CPatUtil::NewThumbnailWnd(int kind, CPatDataMgr* mgr)
{
    // Holds the window object while its settings are applied, so an exception there does not leak
    // it.
    std::unique_ptr<CBasePatternDesignWnd> wnd;
    if (kind == PATTERN_KIND_LINE) {
        CLineSetting setting;
        setting.Reset();
        setting.SetBkColor(RGB(255, 255, 255));
        setting.SetShowGrid(FALSE);
        setting.SetPointColor(RGB(255, 0, 0));
        setting.SetLineColor(RGB(255, 0, 0));
        wnd.reset(new CLinePatternDesignWnd(mgr));
        wnd->SetSetting(&setting);
    } else if (kind == PATTERN_KIND_K || kind == PATTERN_KIND_SAKATA) {
        CKSetting setting;
        setting.Reset();
        setting.SetBkColor(RGB(255, 255, 255));
        setting.SetShowGrid(FALSE);
        // Raises a small body height only: 3 becomes 5, 8 stays.
        if (setting.GetMinBodyHeight() < 5)
            setting.SetMinBodyHeight(5);
        wnd.reset(new CKPatternDesignWnd(mgr));
        wnd->SetSetting(&setting);
    } else {
        return nullptr;
    }
    // Each thumbnail loads its own pattern.
    wnd->SetLoadFlag(FALSE);
    // The caller owns the object. It has no window yet; CreateThumbnailWnd makes that on first
    // use.
    return wnd.release();
}

BOOL CPatUtil::CreateThumbnailWnd(CBasePatternDesignWnd* wnd, CWnd* parent)
{
    if (!wnd || !parent)
        return FALSE;
    // A child's creation on another thread than its parent's waits for the
    // parent's thread, which may itself be waiting for this one to end.
    if (::GetWindowThreadProcessId(parent->GetSafeHwnd(), nullptr) == ::GetCurrentThreadId())
        return wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           CRect(0, 0, 320, 320), parent, 2007);
    // A message-only window has no parent on another thread to wait for. It is not shown on the
    // screen, and the pattern is rendered from it into a bitmap.
    return wnd->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, 0, 0, 320, 320, HWND_MESSAGE, nullptr);
}

namespace {

// Draws the pattern the key names into the design window, from an empty
// design: a pattern that cannot be read shows nothing of the one before. A
// file that holds a pattern of another kind than the key's is no pattern of
// that library: no thumbnail at all.
int DrawPattern(HBITMAP& out, CWnd* parent, const CPatDataMgr* mgr, const _tagPatNodeKey& key, LPCSTR xml,
                CBasePatternDesignWnd* wnd, int side)
{
    out = nullptr;
    _tagPatternContent content;
    // Read before a window is created, so a file of another kind costs none. Other read failures
    // go on and give the picture of an empty design.
    int read = ReadLibraryPattern(mgr, key, xml, content);
    if (read == PATTERN_READ_OTHER_KIND)
        return 0;
    // A window that already has its handle is used again as it stands, so a series of patterns can
    // share one.
    if (!wnd->GetSafeHwnd() && !CPatUtil::CreateThumbnailWnd(wnd, parent))
        return 0;
    if (CBasePatternDesignDoc* doc = wnd->GetDoc()) {
        // Cleared on every call, read or not, because a shared window still holds the design drawn
        // before.
        doc->ResetDesign();
        if (read == PATTERN_READ_OK && doc->GetDesignObj())
            doc->GetDesignObj()->ParseData(content);
    }
    CBasePatternDesignView* view = wnd->GetView();
    if (!view)
        return 0;
    // A side of 0 or less asks for the size that follows the dialog font.
    view->RenderThumbnail(side > 0 ? side : CPatUtil::GetThumbnailSide(mgr));
    // The bitmap is now the caller's, to be freed with DeleteObject.
    out = view->TakeThumbnail();
    return out ? 1 : 0;
}

// The pattern in the given window, or in a window of the key's kind made
// for this one thumbnail.
int RenderKey(HBITMAP& out, CWnd* parent, const CPatDataMgr* mgr, const _tagPatNodeKey& key, LPCSTR xml,
              CBasePatternDesignWnd* wnd, int side)
{
    out = nullptr;
    if (!mgr || !parent)
        return 0;
    try {
        // Declared inside the try block, so the window is destroyed on every way out, and an
        // exception leads to the handler after that.
        std::unique_ptr<CBasePatternDesignWnd> temporary;
        if (!wnd) {
            temporary.reset(CPatUtil::NewThumbnailWnd(key.kind, const_cast<CPatDataMgr*>(mgr)));
            // A kind that has no design window has no thumbnail either.
            if (!temporary)
                return 0;
            temporary->SetPatternXml(xml);
            wnd = temporary.get();
        }
        // Destroyed and deleted with the pointer.
        return DrawPattern(out, parent, mgr, key, xml, wnd, side);
    } catch (...) {
        // A bitmap already handed over would be lost once out is cleared, so it is deleted first.
        if (out)
            ::DeleteObject(out);
        out = nullptr;
        return 0;
    }
}

_tagPatNodeKey PatternKey(const CPatDataMgr* source, const CString& group, const CString& name)
{
    _tagPatNodeKey key;
    // Takes kind and mode from the manager itself, where MakeKey takes the kind from its current
    // key. Without a manager both are 0, and RenderKey refuses the null manager before the key is
    // used.
    key.kind = source ? source->GetKind() : 0;
    key.mode = source ? source->GetMode() : 0;
    key.group = group;
    key.name = name;
    return key;
}

} // namespace

int CPatUtil::RenderPatternBitmap(HBITMAP& out, CWnd* parent, CPatDataMgr* mgr, CString xml,
                                  CBasePatternDesignWnd* designWnd, int side)
{
    out = nullptr;
    if (!mgr || !parent)
        return 0;
    if (designWnd)
        designWnd->SetPatternXml(xml);
    // The pattern drawn is the one the manager's current key names; the XML goes along to the
    // reader.
    return RenderKey(out, parent, mgr, mgr->GetCurrentKey(), xml, designWnd, side);
}

int CPatUtil::CreatePatternThumbnail(HBITMAP& out, CString name, CString group, CWnd* parent,
                                     const CPatDataMgr* source, CString xml, int side)
{
    // Without a window, one is made and destroyed for this single call.
    return RenderKey(out, parent, source, PatternKey(source, group, name), xml, nullptr, side);
}

int CPatUtil::CreatePatternThumbnailInWnd(HBITMAP& out, CString name, CString group, CWnd* parent,
                                          const CPatDataMgr* source, CString xml,
                                          CBasePatternDesignWnd* designWnd, int side)
{
    // The caller's window is kept between calls, which saves making one per pattern when many are
    // drawn. With a null window this behaves like CreatePatternThumbnail.
    return RenderKey(out, parent, source, PatternKey(source, group, name), xml, designWnd, side);
}
