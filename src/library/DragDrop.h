// OLE drag and drop of the module: the drop-side and drag-side interfaces a
// window implements, and the small COM objects that stand between them and
// OLE (drop target, drop source, data object, format enumerator).
#pragma once

#include <windows.h>
#include <ole2.h>

// Implemented by a window that accepts drops; its drop target forwards the
// four IDropTarget calls here. The module's windows answer S_OK and report
// through the effect.
class IWindowDroppable {
public:
    virtual HRESULT OnDragEnter(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) = 0;
    virtual HRESULT OnDragOver(DWORD keyState, POINTL screenPoint, DWORD* effect) = 0;
    virtual HRESULT OnDragLeave() = 0;
    virtual HRESULT OnDrop(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) = 0;

    // The window whose handle the drop target is registered on.
    HWND GetDropWindow() const { return m_phWnd ? *m_phWnd : nullptr; }

protected:
    // phWnd: the m_hWnd member of the implementing window (read when the
    // target is registered, so the window may be created later).
    explicit IWindowDroppable(HWND* phWnd = nullptr) : m_phWnd(phWnd) {}
    virtual ~IWindowDroppable() = default;

    HWND* m_phWnd;  // not owned
};

// Implemented by a window that starts drags; its drop source asks it.
class IWindowDraggable {
public:
    // 1 lets the drop source decide from the keys and buttons; any other
    // value keeps the drag going.
    virtual int OnQueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
    // Answered to OLE as the drop source's feedback.
    virtual HRESULT OnGiveFeedback(DWORD effect) = 0;

protected:
    virtual ~IWindowDraggable() = default;
};

// The COM objects count their references with interlocked operations,
// start at 1 and delete themselves at 0; QueryInterface answers their own
// interface and IUnknown.
template <class Interface, const IID* OwnIid>
class CDragComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == *OwnIid || riid == IID_IUnknown) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)::InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return (ULONG)refs;
    }

protected:
    CDragComObject() = default;
    virtual ~CDragComObject() = default;

private:
    LONG m_refs = 1;
};

// Carries the dragged data: parallel arrays of formats and media. The media's
// handles are shared with whoever made them: the data object never frees
// them, so their maker frees them once the drag is over.
class CDataObject : public CDragComObject<IDataObject, &IID_IDataObject> {
public:
    // Copies of the formats and media; count may be 0.
    CDataObject(const FORMATETC* formats, const STGMEDIUM* media, int count);

    // A copy of the stored global block, which the receiver owns.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* request, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* request, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* request) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

    // Index of the first stored format that serves the request; -1 when none.
    int LookupFormat(const FORMATETC* request) const;

private:
    ~CDataObject() override;

    FORMATETC* m_formats = nullptr;  // owned
    STGMEDIUM* m_media = nullptr;    // owned array; the handles are not
    int m_count = 0;
};

class CDropSource : public CDragComObject<IDropSource, &IID_IDropSource> {
public:
    explicit CDropSource(IWindowDraggable* source) : m_source(source) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    ~CDropSource() override = default;

    IWindowDraggable* m_source;  // not owned
};

class CDropTarget : public CDragComObject<IDropTarget, &IID_IDropTarget> {
public:
    explicit CDropTarget(IWindowDroppable* target) : m_target(target) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;

private:
    ~CDropTarget() override = default;

    IWindowDroppable* m_target;  // not owned
};

class CEnumFormatEtc : public CDragComObject<IEnumFORMATETC, &IID_IEnumFORMATETC> {
public:
    // A copy of the formats, starting at index.
    CEnumFormatEtc(const FORMATETC* formats, UINT count, UINT index = 0);

    HRESULT STDMETHODCALLTYPE Next(ULONG n, FORMATETC* out, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override;

private:
    ~CEnumFormatEtc() override;

    UINT m_index = 0;
    UINT m_count = 0;
    FORMATETC* m_formats = nullptr;  // owned, with their target devices
};

// Factories. Each answers E_INVALIDARG for a null out pointer and
// E_OUTOFMEMORY when the object cannot be made; the caller owns the one
// reference handed out.
HRESULT CreateDataObject(FORMATETC* formats, STGMEDIUM* media, int count, IDataObject** out);
HRESULT CreateDropSource(IDropSource** out, IWindowDraggable* source);
// Also E_INVALIDARG for a count of 0 or no formats.
HRESULT CreateEnumFormatEtc(UINT count, FORMATETC* formats, IEnumFORMATETC** out);

// A new drop target registered with OLE on the target's window; null when the
// target or its window is missing or the registration fails. The caller keeps
// the returned reference until it has revoked the registration.
CDropTarget* RegisterDropTarget(IWindowDroppable* target);
HRESULT RevokeDropTarget(HWND hWnd);
