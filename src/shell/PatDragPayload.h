// The clipboard block of a pattern drag and the record of the drag under way.
//
// Block layout (global memory, movable, zero-initialised, ANSI text):
//   offset 0  DWORD  source token, non-zero, chosen by the drag source
//   offset 4  DWORD  count of paths
//   offset 8  the paths, each followed by ";", then one NUL
// It travels under the clipboard format registered by the name of string
// IDS_PTN_DRAG_FORMAT (GetFormat).
//
// Only the module's own windows exchange this block, so a receiver takes it
// only while the module itself runs a drag with the same token:
//   - the drag source makes its token (any non-zero value unique to the drag,
//     e.g. the address of its drag image), builds the block with Build, and
//     keeps a CPatDragScope(token) alive around its DoDragDrop call;
//   - a receiver checks the block's token with IsActiveToken (CPatUtil's
//     payload reader does this).
// Drags run modally on the UI thread, so one drag at most is under way.
#pragma once

#include <windows.h>

#include <afx.h>

#include <vector>

struct _tagPatDragPayload {
    DWORD token;
    DWORD count;
    // The path text follows.
};

class CPatDragPayload {
public:
    enum { HEADER_SIZE = 8 };

    // The clipboard format of the block; 0 when the format name cannot be
    // loaded from the resource library.
    static UINT GetFormat();
    // A new block (GMEM_MOVEABLE | GMEM_ZEROINIT) holding token and paths;
    // null when memory runs out. The caller owns it.
    static HGLOBAL Build(DWORD token, const std::vector<CString>& paths);

    // The drag under way. BeginDrag replaces an earlier token; EndDrag clears
    // it when it is still that token.
    static void BeginDrag(DWORD token);
    static void EndDrag(DWORD token);
    // Non-zero when token is non-zero and is the token of the drag under way.
    static BOOL IsActiveToken(DWORD token);
};

// Marks a drag as under way for its lifetime.
class CPatDragScope {
public:
    explicit CPatDragScope(DWORD token) : m_token(token) { CPatDragPayload::BeginDrag(token); }
    ~CPatDragScope() { CPatDragPayload::EndDrag(m_token); }
    CPatDragScope(const CPatDragScope&) = delete;
    CPatDragScope& operator=(const CPatDragScope&) = delete;

private:
    DWORD m_token;
};
