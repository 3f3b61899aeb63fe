/*
 * Tests two inputs that must not be taken at face value: file names that may denote a device, and
 * a drag payload whose header states how many paths follow. The first test converts wide names to
 * the code page and compares the verdict of IsSafePatName with a table. The second puts a payload
 * block into a small data object, opens a drag scope with the block's token and compares the names
 * that GetDropPatternNames delivers.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "InputTestSupport.h"
#include "PatternDlg.h"
#include "PatDataMgr.h"
#include "PatDragPayload.h"
#include "PatNodeKey.h"
#include "PatUtil.h"
#include "TestSupport.h"

#include <string>
#include <vector>

using input_test::PayloadBlock;

namespace {

// The name in the thread's code page, from wide characters; empty when the
// code page has no character for one of them.
CString Ansi(const wchar_t* wide)
{
    // A name must fit into 63 bytes plus the null.
    char buffer[64] = {};
    BOOL lossy = FALSE;
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, sizeof(buffer), nullptr, &lossy);
    return lossy ? CString() : CString(buffer);
}

// A data object offering one global block under a format.
class BlockObject : public IDataObject {
public:
    BlockObject(UINT format, const std::string& bytes) : m_format(format), m_bytes(bytes) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // References are not counted, because the object lives on the test's stack and its scope
    // decides its lifetime. Release must therefore never delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override
    {
        // tymed is a set of flags, so the caller may ask for other media as well, as long as
        // global memory is among them.
        if (f->cfFormat != m_format || !(f->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        // For fixed memory the handle is the address itself, so the copy needs no lock.
        HGLOBAL h = ::GlobalAlloc(GMEM_FIXED, m_bytes.size());
        memcpy((void*)h, m_bytes.data(), m_bytes.size());
        m->tymed = TYMED_HGLOBAL;
        m->hGlobal = h;
        // With no releasing object set, the receiver owns the block and frees it, which is why
        // each call hands out a new copy.
        m->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    UINT m_format;
    std::string m_bytes;
};

} // namespace

TEST(DeviceNames, SuperscriptDigitsNameDevicesToo)
{
    struct Case {
        const wchar_t* name;
        bool safe;
    } cases[] = {
        {L"COM\x00B9", false},       {L"com\x00B2", false},     {L"LPT\x00B3", false},
        {L"lpt\x00B9.pat", false},   {L"COM\x00B2 .txt", false}, {L"COM\x00B2x", true},
        {L"COM\x00BD", true},        {L"COM1", false},          {L"LPT0.pat", false},
        {L"XCOM\x00B9", true},       {L"Tops\x00B9", true},
    };
    // Case, an extension and a blank before it make no difference in the table, but the device
    // name must be the whole stem: COM with a superscript two is refused even before " .txt",
    // while the same name with an x after the digit passes. The one-half sign is no device digit.
    for (const Case& c : cases) {
        CString name = Ansi(c.name);
        // An empty name marks a lossy conversion, and stopping here avoids a verdict on some other
        // name.
        ASSERT_FALSE(name.IsEmpty()) << "the code page names every case";
        EXPECT_EQ(IsSafePatName(name) != FALSE, c.safe) << (LPCSTR)name;
    }
}

TEST(DragPayloadCount, ExactlyTheCountedPathsOrNone)
{
    input_test::UserLibrary library;
    CPatDataMgr& mgr = library.mgr;
    const CString kind = mgr.GetKindFolderPath();
    ASSERT_FALSE(kind.IsEmpty());
    // The paths lie under the manager's own kind folder, but the test creates none of the files,
    // so only the path text is at work.
    const std::string a = std::string(kind) + "\\G\\a.pat";
    const std::string b = std::string(kind) + "\\G\\b.pat";
    const std::string c = std::string(kind) + "\\H\\c.pat";
    const DWORD token = 0x5151;
    struct Case {
        const char* what;
        DWORD count;
        std::string paths;
        std::string expected;
    } cases[] = {
        {"as counted", 3, a + ";" + b + ";" + c + ";", a + "|" + b + "|" + c},
        {"more paths than counted", 2, a + ";" + b + ";" + c + ";", ""},
        {"fewer paths than counted", 3, a + ";" + b + ";", ""},
        {"one path, counted two", 2, a + ";", ""},
        {"empty pieces are no paths", 2, ";" + a + ";;" + b + ";", a + "|" + b},
        {"a counted path outside the library", 2, a + ";C:\\x.pat;", a},
    };
    UINT format = CPatDragPayload::GetFormat();
    ASSERT_NE(format, 0u);
    // The count is held against the nonempty pieces before paths outside the library are dropped.
    // With a count of 2, ";a;;b;" is complete, and a path inside plus one outside also match but
    // deliver only the first. Any mismatch delivers nothing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BlockObject data(format, PayloadBlock(token, k.count, k.paths));
        std::vector<CString> out;
        {
            // Takes the same token as the block's header, and is destroyed before the next case
            // makes its own.
            CPatDragScope drag(token);
            CPatUtil::GetDropPatternNames(out, &data, &mgr);
        }
        std::string joined;
        // Joining the names compares their number, order and text in one step.
        for (const CString& p : out)
            joined += (joined.empty() ? "" : "|") + std::string(p);
        EXPECT_EQ(joined, k.expected);
    }
}
