/*
 * Implements the COM objects of a drag: a data object that offers formats with their media, a drop
 * source and a drop target that hand OLE's calls to the window behind them, and an enumerator over
 * copied formats. The factories at the end make them with one reference for the caller. Format
 * arrays are deep copies, target device included, so an owner frees its array through FreeFormats.
 * Two constructors throw when memory runs out, and their factories turn that into an HRESULT,
 * since no exception may cross a COM call.
 */
#include "DragDrop.h"

#include <new>
#include <string.h>

namespace {

// A format with its own copy of the target device (the receiver of a
// FORMATETC frees the device with CoTaskMemFree).
bool CopyFormat(FORMATETC& dst, const FORMATETC& src)
{
    dst = src;
    // The plain assignment has copied the source's device pointer; clearing it at once keeps a
    // failed copy from leaving dst with a device it does not own.
    dst.ptd = nullptr;
    if (!src.ptd)
        return true;
    DWORD size = src.ptd->tdSize;
    // tdSize counts the whole structure with its trailing data, so a size below the fixed part
    // cannot be a real device and is refused.
    if (size < sizeof(DVTARGETDEVICE))
        return false;
    dst.ptd = (DVTARGETDEVICE*)::CoTaskMemAlloc(size);
    if (!dst.ptd)
        return false;
    memcpy(dst.ptd, src.ptd, size);
    return true;
}

void FreeFormat(FORMATETC& format)
{
    if (format.ptd)
        ::CoTaskMemFree(format.ptd);
    format.ptd = nullptr;
}

// Copies of count formats; null on failure (nothing left allocated).
FORMATETC* CopyFormats(const FORMATETC* formats, UINT count)
{
    if (!formats || count == 0)
        return nullptr;
    FORMATETC* copy = new (std::nothrow) FORMATETC[count];
    if (!copy)
        return nullptr;
    for (UINT i = 0; i < count; ++i) {
        if (!CopyFormat(copy[i], formats[i])) {
            // Only entries before i hold a device: CopyFormat left entry i with a null one. With a
            // failure at i = 2, entries 0 and 1 are freed.
            for (UINT j = 0; j < i; ++j)
                FreeFormat(copy[j]);
            delete[] copy;
            return nullptr;
        }
    }
    return copy;
}

void FreeFormats(FORMATETC* formats, UINT count)
{
    if (!formats)
        return;
    for (UINT i = 0; i < count; ++i)
        FreeFormat(formats[i]);
    delete[] formats;
}

} // namespace

// ---------------------------------------------------------------------------
// CDataObject

CDataObject::CDataObject(const FORMATETC* formats, const STGMEDIUM* media, int count)
{
    if (count <= 0 || !formats || !media)
        return;
    m_formats = CopyFormats(formats, (UINT)count);
    m_media = new (std::nothrow) STGMEDIUM[count];
    if (!m_formats || !m_media) {
        // The destructor does not run when a constructor throws, so whatever was allocated is
        // given back here; FreeFormats and delete[] both accept null.
        FreeFormats(m_formats, (UINT)count);
        delete[] m_media;
        m_formats = nullptr;
        m_media = nullptr;
        throw std::bad_alloc();
    }
    for (int i = 0; i < count; ++i)
        m_media[i] = media[i];
    m_count = count;
}

CDataObject::~CDataObject()
{
    FreeFormats(m_formats, (UINT)m_count);
    delete[] m_media;
    ::OutputDebugStringA("oof\n");
}

int CDataObject::LookupFormat(const FORMATETC* request) const
{
    if (!request)
        return -1;
    for (int i = 0; i < m_count; ++i) {
        // tymed is a bit mask, so one shared bit is enough: a request for TYMED_HGLOBAL |
        // TYMED_ISTREAM (1 | 4) matches a stored TYMED_HGLOBAL (1). lindex and ptd are not
        // compared.
        if ((m_formats[i].tymed & request->tymed) && m_formats[i].cfFormat == request->cfFormat &&
            m_formats[i].dwAspect == request->dwAspect)
            return i;
    }
    return -1;
}

HRESULT CDataObject::GetData(FORMATETC* request, STGMEDIUM* medium)
{
    if (!request || !medium)
        return E_INVALIDARG;
    int index = LookupFormat(request);
    if (index < 0)
        return DV_E_FORMATETC;
    const STGMEDIUM& stored = m_media[index];
    if (stored.tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;

    // The receiver gets a block of its own; the out medium is only filled
    // once the copy is made, so a failure leaves nothing to release.
    SIZE_T size = ::GlobalSize(stored.hGlobal);
    const void* source = size ? ::GlobalLock(stored.hGlobal) : nullptr;
    if (!source)
        return E_UNEXPECTED;
    HGLOBAL copy = ::GlobalAlloc(GMEM_FIXED, size);
    if (!copy) {
        ::GlobalUnlock(stored.hGlobal);
        return E_OUTOFMEMORY;
    }
    // GMEM_FIXED memory has its address as its handle, so copy can be written to without
    // GlobalLock.
    memcpy((void*)copy, source, size);
    ::GlobalUnlock(stored.hGlobal);

    medium->tymed = stored.tymed;
    // A null pUnkForRelease makes ReleaseStgMedium free the block itself, which hands ownership to
    // the receiver.
    medium->pUnkForRelease = nullptr;
    medium->hGlobal = copy;
    return S_OK;
}

HRESULT CDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return DV_E_FORMATETC;
}

HRESULT CDataObject::QueryGetData(FORMATETC* request)
{
    return LookupFormat(request) >= 0 ? S_OK : DV_E_FORMATETC;
}

HRESULT CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT CDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    // An object without formats answers E_INVALIDARG here, because the factory refuses a count of
    // 0.
    return CreateEnumFormatEtc((UINT)m_count, m_formats, out);
}

HRESULT CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

// ---------------------------------------------------------------------------
// CDropSource

HRESULT CDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    int answer = m_source ? m_source->OnQueryContinueDrag(escapePressed, keyState) : 1;
    // The window's answer comes first: with anything but 1 the drag goes on, even after Escape or
    // a released button. Without a window the keys decide alone.
    if (answer != 1)
        return S_OK;
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (keyState & MK_LBUTTON)
        return S_OK;
    return DRAGDROP_S_DROP;
}

HRESULT CDropSource::GiveFeedback(DWORD effect)
{
    return m_source ? m_source->OnGiveFeedback(effect) : DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---------------------------------------------------------------------------
// CDropTarget

HRESULT CDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect)
{
    return m_target ? m_target->OnDragEnter(data, keyState, pt, effect) : S_OK;
}

HRESULT CDropTarget::DragOver(DWORD keyState, POINTL pt, DWORD* effect)
{
    return m_target ? m_target->OnDragOver(keyState, pt, effect) : S_OK;
}

HRESULT CDropTarget::DragLeave()
{
    return m_target ? m_target->OnDragLeave() : S_OK;
}

HRESULT CDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect)
{
    return m_target ? m_target->OnDrop(data, keyState, pt, effect) : S_OK;
}

// ---------------------------------------------------------------------------
// CEnumFormatEtc

CEnumFormatEtc::CEnumFormatEtc(const FORMATETC* formats, UINT count, UINT index)
{
    m_formats = CopyFormats(formats, count);
    // CopyFormats answers null both for an empty list and for a failure; the count tells them
    // apart.
    if (!m_formats && count)
        throw std::bad_alloc();
    m_count = m_formats ? count : 0;
    // An index past the end is cut to the end, which keeps m_index <= m_count; Skip relies on that
    // when it subtracts the two unsigned values.
    m_index = index < m_count ? index : m_count;
}

CEnumFormatEtc::~CEnumFormatEtc()
{
    FreeFormats(m_formats, m_count);
}

HRESULT CEnumFormatEtc::Next(ULONG n, FORMATETC* out, ULONG* fetched)
{
    if (n == 0 || !out)
        return E_INVALIDARG;
    ULONG copied = 0;
    while (copied < n && m_index < m_count) {
        // A failed copy ends the loop without advancing, so the entries already written stay valid
        // and count in fetched.
        if (!CopyFormat(out[copied], m_formats[m_index]))
            break;
        ++copied;
        ++m_index;
    }
    if (fetched)
        *fetched = copied;
    // With 3 formats, the index at 2 and n = 2, one format is copied and the answer is S_FALSE
    // with fetched 1.
    return copied == n ? S_OK : S_FALSE;
}

HRESULT CEnumFormatEtc::Skip(ULONG n)
{
    // The index stops at the end, so that a later Next reads nothing.
    ULONG left = m_count - m_index;
    if (n > left) {
        m_index = m_count;
        return S_FALSE;
    }
    m_index += n;
    return S_OK;
}

HRESULT CEnumFormatEtc::Reset()
{
    m_index = 0;
    return S_OK;
}

HRESULT CEnumFormatEtc::Clone(IEnumFORMATETC** out)
{
    if (m_count == 0 || !m_formats || !out)
        return E_INVALIDARG;
    *out = nullptr;
    // Made empty so that this constructor has nothing to copy and cannot throw; the formats are
    // filled in below, where a failure can be answered.
    CEnumFormatEtc* clone = new (std::nothrow) CEnumFormatEtc(nullptr, 0);
    if (!clone)
        return E_OUTOFMEMORY;
    clone->m_formats = CopyFormats(m_formats, m_count);
    if (!clone->m_formats) {
        clone->Release();
        return E_OUTOFMEMORY;
    }
    clone->m_count = m_count;
    clone->m_index = m_index;
    *out = clone;
    return S_OK;
}

// ---------------------------------------------------------------------------
// Factories

HRESULT CreateDataObject(FORMATETC* formats, STGMEDIUM* media, int count, IDataObject** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    try {
        *out = new CDataObject(formats, media, count);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CreateDropSource(IDropSource** out, IWindowDraggable* source)
{
    if (!out)
        return E_INVALIDARG;
    *out = new (std::nothrow) CDropSource(source);
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateEnumFormatEtc(UINT count, FORMATETC* formats, IEnumFORMATETC** out)
{
    if (count == 0 || !formats || !out)
        return E_INVALIDARG;
    *out = nullptr;
    try {
        *out = new CEnumFormatEtc(formats, count);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

CDropTarget* RegisterDropTarget(IWindowDroppable* target)
{
    if (!target)
        return nullptr;
    HWND hWnd = target->GetDropWindow();
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    CDropTarget* dropTarget = new (std::nothrow) CDropTarget(target);
    if (!dropTarget)
        return nullptr;
    // OLE takes a reference of its own on success; the one from new stays with the caller. On
    // failure the Release drops the only reference and deletes the object.
    if (FAILED(::RegisterDragDrop(hWnd, dropTarget))) {
        dropTarget->Release();
        return nullptr;
    }
    return dropTarget;
}

HRESULT RevokeDropTarget(HWND hWnd)
{
    return ::RevokeDragDrop(hWnd);
}
