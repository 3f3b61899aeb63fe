/*
 * Packs the token and paths of a pattern drag into one block of global memory and keeps the token
 * of the drag under way in a single module variable. BeginDrag sets that variable, EndDrag clears
 * it, and IsActiveToken compares a received token with it, all through interlocked calls.
 */
#include "PatDragPayload.h"

#include <string.h>

#include "resource.h"

namespace {

volatile LONG g_activeToken = 0;

} // namespace

UINT CPatDragPayload::GetFormat()
{
    CString name;
    if (!name.LoadString(IDS_PTN_DRAG_FORMAT) || name.IsEmpty())
        return 0;
    return ::RegisterClipboardFormatA(name);
}

HGLOBAL CPatDragPayload::Build(DWORD token, const std::vector<CString>& paths)
{
    CString text;
    for (const CString& path : paths)
        text += path + ";";
    // The last byte is for the NUL: two paths of 10 characters give 8 + 22 + 1 = 31 bytes.
    SIZE_T size = HEADER_SIZE + (SIZE_T)text.GetLength() + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block)
        return nullptr;
    BYTE* data = (BYTE*)::GlobalLock(block);
    if (!data) {
        ::GlobalFree(block);
        return nullptr;
    }
    _tagPatDragPayload header = {token, (DWORD)paths.size()};
    memcpy(data, &header, HEADER_SIZE);
    memcpy(data + HEADER_SIZE, (LPCSTR)text, (size_t)text.GetLength() + 1);
    ::GlobalUnlock(block);
    return block;
}

void CPatDragPayload::BeginDrag(DWORD token)
{
    ::InterlockedExchange(&g_activeToken, (LONG)token);
}

// Clears only its own token, so ending one drag cannot wipe the token of another begun since.
void CPatDragPayload::EndDrag(DWORD token)
{
    ::InterlockedCompareExchange(&g_activeToken, 0, (LONG)token);
}

BOOL CPatDragPayload::IsActiveToken(DWORD token)
{
    // Exchanging 0 for 0 reads the variable atomically and leaves it as it is. Zero is refused
    // first because it stands for no drag.
    return token != 0 && (DWORD)::InterlockedCompareExchange(&g_activeToken, 0, 0) == token;
}
