// Static helpers of every subsystem: library paths, edits of a library tree,
// shell file operations, unique names, message boxes by string id, code-page
// conversion, list splitting, the pattern drag payload and thumbnails.
//
// No operation throws. Empty names and a null manager give 0 (or an empty
// text) without a message; callers show their own. Group and pattern names
// reach paths only when IsSafePatName accepts them, so a name can never make
// a path leave the library.
#pragma once

#include <afxwin.h>

#include <objidl.h>

#include <vector>

class CBasePatternDesignWnd;
class CPatDataMgr;
class CPatternDlg;

class CPatUtil {
public:
    // --- Paths -----------------------------------------------------------
    // Kind folder + "\" + group; empty for an empty or unsafe group, a null
    // manager or a manager without a kind folder.
    static CString GetGroupFolderPath(CString group, const CPatDataMgr* mgr);
    // Group folder + "\" + name + ".pat"; empty when either name is empty or
    // unsafe or the group folder is empty.
    static CString GetPatternFilePath(CString name, CString group, const CPatDataMgr* mgr);
    // InstallFolder\APPID\service\command\type, the host's cache file of a
    // command reply. Empty without a main window or an install folder, or
    // when the application id or one of the three names is not a plain name.
    static CString GetCmdSvcCachePath(const CPatternDlg* dlg, CString service, CString command, CString type);
    // The text before the last backslash; empty when there is none.
    static CString GetFileDir(CString path);
    // The text after the last backslash; the whole text when there is none.
    static CString GetFileName(CString path);
    // The file name without its last dot and what follows; the whole file
    // name when it has no dot. Dots in folder names do not count.
    static CString GetFileTitle(CString path);
    // The file name's text after its last dot; empty when it has no dot.
    static CString GetFileExt(CString path);
    // "(n)".
    static CString FormatNumberSuffix(int n);
    // path when nothing exists there; else the first free of title(1).ext,
    // title(2).ext... in the same folder. With firstTry false a title that
    // already ends in "(n)" goes on from n + 1. Empty when no free name is
    // found.
    static CString MakeUniqueFilePath(CString path, BOOL firstTry = TRUE);

    // --- Library tree ------------------------------------------------------
    // Adds the group (user mode, current kind); 1 when the group exists afterwards.
    static int AddGroupNode(CString group, CPatDataMgr* mgr);
    // Adds the pattern to an existing group; a name that differs from a
    // stored one only in case replaces that spelling. 1 when the pattern
    // exists afterwards, and 1 with nothing added for a missing group (callers
    // create the group first); 0 for an empty name or group or a null manager.
    static int AddPatternNode(CString name, CString group, CPatDataMgr* mgr);
    // 1 when the group exists (found without regard to case) and, unless
    // ignoreCase, is stored with exactly that spelling.
    static int GroupExists(CString group, const CPatDataMgr* mgr, BOOL ignoreCase);
    // The same for a pattern of a group; 1 for what cannot be looked up (an
    // empty name or group, a null manager, a missing group), so that callers
    // that refuse an existing name refuse it too.
    static int PatternExists(CString name, CString group, const CPatDataMgr* mgr, BOOL ignoreCase);
    // 1 and the stored spelling of the pattern; 0 when it is not found.
    static int GetPatternNodeName(CString& out, CString name, CString group, const CPatDataMgr* mgr);
    // name, name(1), name(2)... the first that the group does not hold
    // (without regard to case); empty for a null manager, a missing group or
    // an empty name.
    static CString MakeUniquePatternName(CString group, CString name, const CPatDataMgr* mgr);
    // Moves or renames a pattern node (current kind and mode). Refused (0,
    // nothing changed) when a name is empty or unsafe, the source is missing
    // or the target is another existing pattern. The node is put back when
    // it cannot be added under the new key. Within one group the current key
    // follows the pattern.
    static int MovePatternNode(CString name, CString group, CString newName, CString newGroup, CPatDataMgr* mgr);
    // Renames a group node; refused when the names are equal, either is
    // empty, or another group already has the new name.
    static int RenameGroupNode(CString oldName, CString newName, CPatDataMgr* mgr);

    // --- Files and folders ---------------------------------------------------
    // 13 for an empty or unsafe group or a null manager; 80 when the manager
    // has the group; else SHCreateDirectoryExA's result (0 on success).
    static int CreateGroupFolder(CString group, const CPatDataMgr* mgr);
    // To the recycle bin; 1 on success.
    static int DeleteGroupFolder(CString group, const CPatDataMgr* mgr);
    static int DeletePatternFile(CString name, CString group, const CPatDataMgr* mgr);
    // Copy, move and rename replace no existing target unless replaceTarget
    // is set (a target the user agreed to replace): 0 when the target
    // exists, unless it is the source itself in another case (then the file
    // is renamed to the new case), and 0 when the source is missing. A
    // replaced file is kept until the transfer is done and put back when it
    // fails; a folder is never replaced. Equal paths answer 1 with nothing done.
    static int CopyPatternFile(CString name, CString group, CString newName, CString newGroup,
                               const CPatDataMgr* mgr, BOOL replaceTarget = FALSE);
    static int MovePatternFile(CString name, CString group, CString newName, CString newGroup,
                               const CPatDataMgr* mgr, BOOL replaceTarget = FALSE);
    static int RenamePatternFile(CString oldName, CString newName, CString group, const CPatDataMgr* mgr,
                                 BOOL replaceTarget = FALSE);
    // A group folder is never renamed onto another.
    static int RenameGroupFolder(CString oldName, CString newName, const CPatDataMgr* mgr);
    // Saves a system pattern (from the service's group XML) of kind 1 or 2 as
    // a pattern file at targetPath (the caller has settled any overwrite).
    // 1 when it was read and written.
    static int CopyPatternContent(int kind, int mode, CString group, CString name, CString xml, CString targetPath);

    // --- Shell primitives: 1 when SHFileOperationA succeeded -----------------
    static int ShellCopyFile(CString from, CString to);
    static int ShellMoveFile(CString from, CString to);
    static int ShellRenameFile(CString from, CString to);
    static int ShellDeleteFile(CString from);

    // --- Messages and texts --------------------------------------------------
    // The string of the resource library in the host's message box; its answer.
    static int ShowMessageById(HWND owner, UINT id, UINT flags);
    static int ShowMessage(HWND owner, CString text, UINT flags);
    // The text converted through wide characters; empty when that fails. A
    // UTF-8 byte order mark at the start is dropped.
    static CString ConvertCodePage(CString text, UINT fromCodePage, UINT toCodePage);
    // Appends the pieces between the separators to out: an empty text gives
    // one empty piece, a text ending with the separator an empty last piece.
    // Double-byte characters are never split.
    static void SplitString(CString text, CString separator, CStringArray& out);

    // --- Drag payload ----------------------------------------------------------
    // Appends the pattern paths of a payload (CPatDragPayload) to out. Only a
    // payload of the module's drag under way is read, and only ".pat" files
    // of a group of mgr's kind folder or of the plug-in folder's "\temp"
    // (where system patterns are exported for dragging) are taken. A payload
    // whose paths are not exactly as many as its count gives nothing. The
    // first form reads with the current library manager.
    static void GetDropPatternNames(std::vector<CString>& out, IDataObject* data);
    static void GetDropPatternNames(std::vector<CString>& out, IDataObject* data, const CPatDataMgr* mgr);

    // --- Thumbnails --------------------------------------------------------------
    // Side of a pattern thumbnail: 5 x the height of the manager's owner
    // window's font, else 64. On the UI thread only (it asks the window).
    static int GetThumbnailSide(const CPatDataMgr* mgr);
    // A design window of the kind (1 line, 2 K-line, 3 Sakata, drawn as
    // K-lines) with the thumbnail look: white, no grid, a red line, bodies at
    // least 5 pixels high. Not yet created, and loading no pattern of its
    // own; the caller's. Null for any other kind.
    static CBasePatternDesignWnd* NewThumbnailWnd(int kind, CPatDataMgr* mgr);
    // Creates such a window: a child of parent on parent's thread; on another
    // thread (a list's thumbnail worker) a hidden window of the calling
    // thread that no broadcast reaches, since a child there would wait for
    // the parent's thread, which may be waiting for the worker.
    static BOOL CreateThumbnailWnd(CBasePatternDesignWnd* wnd, CWnd* parent);
    // Draws the manager's current pattern into a new bitmap of side x side
    // (0: GetThumbnailSide), which becomes the caller's. The pattern is read
    // as the group pages read it (ReadLibraryPattern); one that cannot be
    // read is drawn empty, a file of another kind than the key's is not
    // drawn. Without a design window a temporary one of the key's kind is
    // made for the call; a given one is reused from an empty design. 0 and
    // no bitmap for a null manager or parent, a kind without design window,
    // a pattern of another kind, or when no bitmap could be made.
    static int RenderPatternBitmap(HBITMAP& out, CWnd* parent, CPatDataMgr* mgr, CString xml,
                                   CBasePatternDesignWnd* designWnd, int side = 0);
    // The same for the pattern name of group in the source's kind and mode;
    // the source is only read, its tree is not copied.
    static int CreatePatternThumbnail(HBITMAP& out, CString name, CString group, CWnd* parent,
                                      const CPatDataMgr* source, CString xml, int side = 0);
    // For a worker thread: the side must come from the UI thread.
    static int CreatePatternThumbnailInWnd(HBITMAP& out, CString name, CString group, CWnd* parent,
                                           const CPatDataMgr* source, CString xml,
                                           CBasePatternDesignWnd* designWnd, int side);

    // Whether path is one the payload reader takes for mgr.
    static BOOL IsDropPathAccepted(const CString& path, const CPatDataMgr* mgr);
};
