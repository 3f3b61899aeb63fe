// The module's OLE drag objects, called through their COM interfaces.
#include <gtest/gtest.h>

#include <string.h>

#include "DragDrop.h"
#include "LibraryUiTestSupport.h"
#include "PatDragPayload.h"
#include "PatUtil.h"

using namespace libui;

namespace {

// Registered formats get numbers from 0xC000 up, so this one can't coincide with CF_TEXT or
// CF_HDROP, which the tests use as other formats.
const CLIPFORMAT kFormat = (CLIPFORMAT)::RegisterClipboardFormatA("libui test format");

// The defaults describe a request that matches what OneFormat stores, so a test names only the
// field it wants to differ. The index -1 asks for the whole content, and the null device means
// none in particular.
FORMATETC Format(CLIPFORMAT cf = kFormat, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT)
{
    FORMATETC f = {cf, nullptr, aspect, -1, tymed};
    return f;
}

// The block is movable, as OLE expects of global memory handed over in a medium, so it has to be
// locked to get a pointer. The caller owns the handle.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

std::string Bytes(HGLOBAL h)
{
    // The length comes from the block and not from a terminator, so zero bytes inside the data are
    // kept.
    std::string out((const char*)::GlobalLock(h), ::GlobalSize(h));
    ::GlobalUnlock(h);
    return out;
}

// One stored format with its block; the test frees the block after the object.
struct OneFormat {
    // The nine bytes hold a zero after the seventh, so a copy made as a C string would stop at
    // "payload" and fail the comparison. The tymed goes into both the format and the medium, while
    // the storage is global memory whatever it says.
    explicit OneFormat(const std::string& bytes = std::string("payload\0!", 9), DWORD tymed = TYMED_HGLOBAL)
    {
        FORMATETC f = Format(kFormat, tymed);
        STGMEDIUM m = {};
        m.tymed = tymed;
        m.hGlobal = block = Block(bytes);
        // The format and medium are locals that end with the constructor, so the object must keep
        // copies of them. A failure is only noted, as a constructor can't use the ASSERT macros;
        // the destructor therefore checks data for null.
        EXPECT_EQ(CreateDataObject(&f, &m, 1, &data), S_OK);
    }
    // The object goes first because it still refers to the block; freeing the block earlier would
    // leave it with a dead handle.
    ~OneFormat()
    {
        if (data)
            data->Release();
        ::GlobalFree(block);
    }
    IDataObject* data = nullptr;
    HGLOBAL block = nullptr;
};

} // namespace

TEST(DataObject, HandsOutACopyOfTheStoredBlockForAMatchingRequest)
{
    OneFormat one;
    struct Case {
        const char* what;
        FORMATETC request;
        HRESULT expected;
    };
    // A request matches when format and aspect are equal and its tymed shares a bit with the
    // stored one. HGLOBAL together with ISTREAM therefore succeeds, while ISTREAM alone fails.
    const Case cases[] = {
        {"global memory", Format(), S_OK},
        {"global memory among others", Format(kFormat, TYMED_HGLOBAL | TYMED_ISTREAM), S_OK},
        {"stream only", Format(kFormat, TYMED_ISTREAM), DV_E_FORMATETC},
        {"other format", Format(CF_TEXT), DV_E_FORMATETC},
        {"other aspect", Format(kFormat, TYMED_HGLOBAL, DVASPECT_ICON), DV_E_FORMATETC},
    };
    for (const Case& c : cases) {
        FORMATETC request = c.request;
        // QueryGetData must give the same answer as GetData for each of these requests, since a
        // drop target may ask the one before calling the other.
        EXPECT_EQ(one.data->QueryGetData(&request), c.expected) << c.what;
        STGMEDIUM medium = {};
        ASSERT_EQ(one.data->GetData(&request, &medium), c.expected) << c.what;
        if (c.expected != S_OK) {
            EXPECT_EQ(medium.hGlobal, nullptr) << c.what << ": nothing to release after a failure";
            continue;
        }
        EXPECT_EQ(medium.tymed, (DWORD)TYMED_HGLOBAL);
        // With no release object in the medium, ReleaseStgMedium frees the block itself, which is
        // right only because the block is a copy.
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        EXPECT_NE(medium.hGlobal, one.block) << "the receiver owns its own copy";
        EXPECT_EQ(Bytes(medium.hGlobal), std::string("payload\0!", 9));
        ::ReleaseStgMedium(&medium);
    }
    // Checked after the copies have been released: had one shared the stored handle, the block
    // would be gone by now.
    EXPECT_EQ(Bytes(one.block), std::string("payload\0!", 9)) << "the stored block is left as it was";
}

TEST(DataObject, OnlyGlobalMemoryIsHandedOut)
{
    OneFormat one("x", TYMED_ISTREAM);
    FORMATETC request = Format(kFormat, TYMED_ISTREAM);
    // The query compares descriptions only, so it accepts a stored stream format. GetData has to
    // copy the medium, does so for global memory alone, and refuses the very same request.
    EXPECT_EQ(one.data->QueryGetData(&request), S_OK);
    STGMEDIUM medium = {};
    EXPECT_EQ(one.data->GetData(&request, &medium), DV_E_FORMATETC);
}

TEST(DataObject, AnswersOnlyItsOwnInterfaceAndCountsReferences)
{
    OneFormat one;
    // A non-null start value shows that a refused QueryInterface clears the pointer, as COM
    // demands.
    void* p = (void*)1;
    EXPECT_EQ(one.data->QueryInterface(IID_IDropTarget, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(one.data->QueryInterface(IID_IUnknown, (void**)&unknown), S_OK);
    // Creation gives one reference and the query a second, so this Release leaves one.
    EXPECT_EQ(unknown->Release(), 1u);
    IDataObject* again = nullptr;
    ASSERT_EQ(one.data->QueryInterface(IID_IDataObject, (void**)&again), S_OK);
    EXPECT_EQ(again, one.data);
    // The object's own reference and the one in again make two, and AddRef the third. The releases
    // bring it back to one, which OneFormat gives up in its destructor.
    EXPECT_EQ(one.data->AddRef(), 3u);
    EXPECT_EQ(one.data->Release(), 2u);
    EXPECT_EQ(again->Release(), 1u);
}

TEST(DataObject, RefusesWhatItDoesNotOffer)
{
    OneFormat one;
    FORMATETC f = Format();
    STGMEDIUM m = {};
    EXPECT_EQ(one.data->GetDataHere(&f, &m), DV_E_FORMATETC);
    EXPECT_EQ(one.data->SetData(&f, &m, FALSE), E_NOTIMPL);
    FORMATETC out = Format();
    // A bogus device pointer shows that the call sets it to null even though it fails; a caller
    // that frees the device afterwards would otherwise free garbage.
    out.ptd = (DVTARGETDEVICE*)1;
    EXPECT_EQ(one.data->GetCanonicalFormatEtc(&f, &out), E_NOTIMPL);
    EXPECT_EQ(out.ptd, nullptr);
    DWORD connection = 0;
    EXPECT_EQ(one.data->DAdvise(&f, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(one.data->DUnadvise(0), OLE_E_ADVISENOTSUPPORTED);
    IEnumSTATDATA* advises = nullptr;
    EXPECT_EQ(one.data->EnumDAdvise(&advises), OLE_E_ADVISENOTSUPPORTED);
    IEnumFORMATETC* formats = nullptr;
    // Only the formats that can be read are listed; asking for those that can be set fails and
    // leaves no enumerator.
    EXPECT_EQ(one.data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
}

TEST(DataObject, FactoryNeedsAnOutPointer)
{
    FORMATETC f = Format();
    STGMEDIUM m = {};
    EXPECT_EQ(CreateDataObject(&f, &m, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(CreateDropSource(nullptr, nullptr), E_INVALIDARG);
    IEnumFORMATETC* e = (IEnumFORMATETC*)1;
    // The enumerator's factory also wants at least one format and an array to copy from, so a
    // count of zero, a null array and a null result pointer are refused one by one.
    EXPECT_EQ(CreateEnumFormatEtc(0, &f, &e), E_INVALIDARG);
    EXPECT_EQ(CreateEnumFormatEtc(1, nullptr, &e), E_INVALIDARG);
    EXPECT_EQ(CreateEnumFormatEtc(1, &f, nullptr), E_INVALIDARG);
}

TEST(FormatEnumerator, WalksSkipsResetsAndClones)
{
    FORMATETC formats[3] = {Format(CF_TEXT), Format(kFormat), Format(CF_HDROP)};
    // The media stay empty because this test walks the formats only and never asks for data.
    STGMEDIUM media[3] = {};
    IDataObject* data = nullptr;
    ASSERT_EQ(CreateDataObject(formats, media, 3, &data), S_OK);
    IEnumFORMATETC* e = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &e), S_OK);
    // The enumerator must live on without the object that made it, so the object is released
    // before the first format is read.
    data->Release();

    FORMATETC out[4] = {};
    ULONG fetched = 9;
    // Refused calls must not move the position: the next call still starts at the first format.
    EXPECT_EQ(e->Next(0, out, &fetched), E_INVALIDARG);
    EXPECT_EQ(e->Next(1, nullptr, &fetched), E_INVALIDARG);
    ASSERT_EQ(e->Next(2, out, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(out[0].cfFormat, CF_TEXT);
    EXPECT_EQ(out[1].cfFormat, kFormat);

    IEnumFORMATETC* clone = nullptr;
    // The clone is taken at position 2 of 3, before the original moves on, so that each can be
    // seen to keep a position of its own.
    ASSERT_EQ(e->Clone(&clone), S_OK);
    // Four are asked for and one is left: that one is delivered, the count says 1 and S_FALSE
    // reports the shortfall.
    EXPECT_EQ(e->Next(4, out, &fetched), S_FALSE) << "fewer than asked for";
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0].cfFormat, CF_HDROP);
    // The count pointer may be null when a single format is asked for.
    EXPECT_EQ(e->Next(1, out, nullptr), S_FALSE);

    ASSERT_EQ(clone->Next(1, out, &fetched), S_OK) << "the clone goes on where the original was";
    EXPECT_EQ(out[0].cfFormat, CF_HDROP);
    clone->Release();

    EXPECT_EQ(e->Reset(), S_OK);
    EXPECT_EQ(e->Skip(3), S_OK) << "skipping to exactly the end";
    EXPECT_EQ(e->Next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    e->Reset();
    // Skipping too far fails but still leaves the position at the end, so the Next that follows
    // finds nothing and a Reset is needed.
    EXPECT_EQ(e->Skip(4), S_FALSE) << "one beyond the end";
    EXPECT_EQ(e->Next(1, out, &fetched), S_FALSE);
    e->Reset();
    // Skipping one from the start leads to the second format, kFormat.
    EXPECT_EQ(e->Skip(1), S_OK);
    ASSERT_EQ(e->Next(1, out, &fetched), S_OK);
    EXPECT_EQ(out[0].cfFormat, kFormat);
    // Zero shows that neither the clone nor the earlier calls left a reference behind.
    EXPECT_EQ(e->Release(), 0u);
}

TEST(FormatEnumerator, HandsOutTargetDevicesOfItsOwn)
{
    DVTARGETDEVICE* device = (DVTARGETDEVICE*)::CoTaskMemAlloc(sizeof(DVTARGETDEVICE));
    memset(device, 0, sizeof(DVTARGETDEVICE));
    // The structure has a variable length and tdSize states it in bytes, so a copy can be made
    // only when it is filled in.
    device->tdSize = sizeof(DVTARGETDEVICE);
    FORMATETC f = Format();
    f.ptd = device;
    IEnumFORMATETC* e = nullptr;
    ASSERT_EQ(CreateEnumFormatEtc(1, &f, &e), S_OK);
    ::CoTaskMemFree(device);  // the enumerator keeps a copy
    // Starts zeroed, so a device pointer found afterwards must come from the enumerator.
    FORMATETC out = {};
    ASSERT_EQ(e->Next(1, &out, nullptr), S_OK);
    ASSERT_NE(out.ptd, nullptr);
    EXPECT_EQ(out.ptd->tdSize, sizeof(DVTARGETDEVICE));
    ::CoTaskMemFree(out.ptd);  // the receiver frees it, as COM wants
    e->Release();
}

namespace {

class FakeDraggable : public IWindowDraggable {
public:
    // With 1 the drop source decides for itself from Escape and the mouse button; the other values
    // tried, 0 and 2, keep the drag going whatever the keys say.
    int answer = 1;
    // This value tells OLE to show its standard drag cursors, so the fake can be used in a real
    // drag without setting any.
    HRESULT feedback = DRAGDROP_S_USEDEFAULTCURSORS;
    DWORD lastEffect = 0;
    int asked = 0;
    int OnQueryContinueDrag(BOOL, DWORD) override
    {
        ++asked;
        return answer;
    }
    HRESULT OnGiveFeedback(DWORD effect) override
    {
        lastEffect = effect;
        return feedback;
    }
};

} // namespace

TEST(DropSource, LetsTheWindowKeepTheDragGoingElseDecidesFromEscapeAndButton)
{
    FakeDraggable window;
    IDropSource* source = nullptr;
    ASSERT_EQ(CreateDropSource(&source, &window), S_OK);
    struct Case {
        int answer;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    };
    // The first two rows would be a cancel and a drop, but the window's answer overrides both.
    // With answer 1 Escape is looked at first, so it cancels even while the button is held; then a
    // released left button drops, and MK_CONTROL makes no difference.
    const Case cases[] = {
        {0, TRUE, 0, S_OK},
        {2, FALSE, 0, S_OK},
        {1, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {1, TRUE, 0, DRAGDROP_S_CANCEL},
        {1, FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {1, FALSE, MK_CONTROL, DRAGDROP_S_DROP},
    };
    for (const Case& c : cases) {
        window.answer = c.answer;
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected) << c.answer << c.escape << c.keys;
    }
    // Differs from the fake's default, so the S_OK below can only be the window's own answer
    // handed through.
    window.feedback = S_OK;
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_MOVE), S_OK);
    EXPECT_EQ(window.lastEffect, (DWORD)DROPEFFECT_MOVE);
    void* p = (void*)1;
    EXPECT_EQ(source->QueryInterface(IID_IDataObject, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(source->Release(), 0u);
}

namespace {

// A window that accepts drops and records the calls its target passes on.
class DropWindow : public CWnd, public IWindowDroppable {
public:
    // The base gets the address of the handle and not its value, because no window exists yet;
    // after Make it reads the real handle through it. CWnd is listed first among the bases, so the
    // member is already there.
    DropWindow() : IWindowDroppable(&m_hWnd) {}
    // The window is destroyed here, while the overrides still exist. A test that never called Make
    // has no handle and skips this.
    ~DropWindow() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    void Make()
    {
        // Covers the screen from 100,100 to 300,250; the test with a real drag puts the cursor
        // inside this area.
        CreateEx(0, AfxRegisterWndClass(0), "drop", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr);
    }
    HRESULT OnDragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override
    {
        // The effect is recorded before it is overwritten, so effectIn holds what the caller
        // offered and not the window's answer.
        calls.push_back(Call{"enter", data, keys, pt, effect ? *effect : 0});
        if (effect)
            *effect = enterEffect;
        return S_OK;
    }
    HRESULT OnDragOver(DWORD keys, POINTL pt, DWORD* effect) override
    {
        // A drag over brings no data object, so null is recorded in its place.
        calls.push_back(Call{"over", nullptr, keys, pt, effect ? *effect : 0});
        if (effect)
            *effect = DROPEFFECT_MOVE;
        return S_OK;
    }
    HRESULT OnDragLeave() override
    {
        calls.push_back(Call{"leave", nullptr, 0, {0, 0}, 0});
        return S_OK;
    }
    HRESULT OnDrop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override
    {
        calls.push_back(Call{"drop", data, keys, pt, effect ? *effect : 0});
        if (effect)
            *effect = dropEffect;
        return dropAnswer;
    }
    struct Call {
        std::string what;
        IDataObject* data;
        DWORD keys;
        POINTL pt;
        DWORD effectIn;
    };
    std::vector<Call> calls;
    // Refuses by default. OLE calls Drop only if the last effect was not DROPEFFECT_NONE, so a
    // test with a real drag has to change this.
    DWORD enterEffect = DROPEFFECT_NONE;
    DWORD dropEffect = DROPEFFECT_MOVE;
    HRESULT dropAnswer = S_OK;
};

} // namespace

TEST(DropTarget, PassesTheFourCallsOnUnchanged)
{
    DropWindow window;
    window.Make();
    CDropTarget* target = RegisterDropTarget(&window);
    ASSERT_NE(target, nullptr);
    // OLE allows one drop target per window, so the second attempt gives null and leaves the first
    // registration working.
    EXPECT_EQ(RegisterDropTarget(&window), nullptr) << "a window is registered once";

    OneFormat one;
    POINTL pt = {150, 120};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragEnter(one.data, MK_LBUTTON, pt, &effect), S_OK);
    // The window wrote DROPEFFECT_NONE over the offered copy and move, so its answer has reached
    // the caller.
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    effect = DROPEFFECT_MOVE;
    // Each call with a point uses another one (150, 151, 152), so a stale or swapped point would
    // show in the records.
    EXPECT_EQ(target->DragOver(MK_LBUTTON | MK_SHIFT, {151, 121}, &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(target->DragLeave(), S_OK);
    window.dropAnswer = E_UNEXPECTED;
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(target->Drop(one.data, 0, {152, 122}, &effect), E_UNEXPECTED) << "the window's answer";

    ASSERT_EQ(window.calls.size(), 4u);
    EXPECT_EQ(window.calls[0].what, "enter");
    EXPECT_EQ(window.calls[0].data, one.data);
    EXPECT_EQ(window.calls[0].keys, (DWORD)MK_LBUTTON);
    EXPECT_EQ(window.calls[0].pt.x, 150);
    EXPECT_EQ(window.calls[0].effectIn, (DWORD)(DROPEFFECT_COPY | DROPEFFECT_MOVE));
    EXPECT_EQ(window.calls[1].keys, (DWORD)(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(window.calls[1].pt.y, 121);
    EXPECT_EQ(window.calls[2].what, "leave");
    EXPECT_EQ(window.calls[3].what, "drop");
    EXPECT_EQ(window.calls[3].pt.x, 152);

    // Revoking makes OLE drop its reference and needs a live window handle, so it comes before the
    // last Release and before the window is destroyed.
    EXPECT_EQ(RevokeDropTarget(window.m_hWnd), S_OK);
    EXPECT_EQ(target->Release(), 0u) << "OLE gave its references back";
}

TEST(DropTarget, NeedsAWindow)
{
    // Make is not called, so the object exists but its handle is null.
    DropWindow window;
    EXPECT_EQ(RegisterDropTarget(&window), nullptr);
    EXPECT_EQ(RegisterDropTarget(nullptr), nullptr);
}

TEST(DropTarget, RealDragDropLoopDropsOnTheWindowUnderTheCursor)
{
    DropWindow window;
    // The window must accept the drag on entering, or OLE would end it with a leave instead of a
    // drop.
    window.enterEffect = DROPEFFECT_MOVE;
    window.Make();
    CDropTarget* target = RegisterDropTarget(&window);
    ASSERT_NE(target, nullptr);
    ::SetCursorPos(180, 160);
    // Messages left from creating the window and moving the cursor are handled before OLE starts
    // its own loop.
    testing_support::PumpMessages();

    // Its default answer 1 leaves the decision to the source, which then sees that no button is
    // held.
    FakeDraggable draggable;
    IDropSource* source = nullptr;
    ASSERT_EQ(CreateDropSource(&source, &draggable), S_OK);
    OneFormat one;
    DWORD effect = 0;
    // No button is down, so the source drops at once.
    HRESULT hr = ::DoDragDrop(one.data, source, DROPEFFECT_MOVE, &effect);
    EXPECT_EQ(hr, DRAGDROP_S_DROP);
    // Zero before the call, so the move is the effect the window set in its drop handler.
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_GE(draggable.asked, 1);
    ASSERT_FALSE(window.calls.empty());
    // Only the first and last calls are checked, because the number of drag-over calls between
    // them depends on OLE's loop.
    EXPECT_EQ(window.calls.front().what, "enter");
    EXPECT_EQ(window.calls.back().what, "drop");
    // The point arrives in screen coordinates: in the window's own it would be 80, as its left
    // edge is at 100.
    EXPECT_EQ(window.calls.back().pt.x, 180);

    source->Release();
    RevokeDropTarget(window.m_hWnd);
    target->Release();
}

TEST(DropPayload, TravelsInTheDataObjectToTheReaderWhileItsDragIsUnderWay)
{
    Library lib(PATTERN_KIND_K);
    lib.AddGroup("Tops", {"a", "bc"});
    std::vector<CString> paths = {lib.PatternFile("Tops", "a"), lib.PatternFile("Tops", "bc")};
    // The number itself doesn't matter; the payload and the drag scope below just have to carry
    // the same one.
    const DWORD token = 0x1234;
    HGLOBAL block = CPatDragPayload::Build(token, paths);
    ASSERT_NE(block, nullptr);
    FORMATETC f = Format((CLIPFORMAT)CPatDragPayload::GetFormat());
    STGMEDIUM m = {};
    m.tymed = TYMED_HGLOBAL;
    m.hGlobal = block;
    IDataObject* data = nullptr;
    ASSERT_EQ(CreateDataObject(&f, &m, 1, &data), S_OK);

    std::vector<CString> read;
    CPatUtil::GetDropPatternNames(read, data, &lib.mgr);
    // The data object is complete at this point, so the empty result comes from the missing scope
    // and not from the payload.
    EXPECT_TRUE(read.empty()) << "no drag of the module is under way";
    {
        // The scope marks the drag as under way until the closing brace, so the same read now
        // succeeds.
        CPatDragScope scope(token);
        CPatUtil::GetDropPatternNames(read, data, &lib.mgr);
    }
    // The list was empty before the second read, so both paths come from it, in the order they
    // were built in.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], paths[0]);
    EXPECT_EQ(read[1], paths[1]);
    // The object doesn't own the block, so it is released first and the test frees the block
    // itself.
    data->Release();
    ::GlobalFree(block);
}
