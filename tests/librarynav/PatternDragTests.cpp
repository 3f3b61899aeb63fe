// The pattern drag under Wine: a real OLE drag from a group's list onto
// another group of the same bar, the payload as the reader expects it and
// registered as this module's drag, and the drop side's refusals.
#include "NavigatorFixture.h"
#include "ToolkitTestSupport.h"

#include "DragDrop.h"
#include "PatDragPayload.h"
#include "PatUtil.h"

#include <string.h>

using namespace navtest;

namespace {

// A data object carrying one block under the module's format (or another).
class PayloadObject {
public:
    PayloadObject(DWORD token, const std::vector<CString>& paths, UINT format = CPatDragPayload::GetFormat())
    {
        m_block = CPatDragPayload::Build(token, paths);
        FORMATETC fmt = {(CLIPFORMAT)format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = m_block;
        CreateDataObject(&fmt, &medium, 1, &data);
    }
    ~PayloadObject()
    {
        if (data)
            data->Release();
        ::GlobalFree(m_block);
    }
    IDataObject* data = nullptr;

private:
    HGLOBAL m_block;
};

POINTL ScreenPoint(CWnd* wnd, CPoint client)
{
    wnd->ClientToScreen(&client);
    return {client.x, client.y};
}

std::string Names(const std::vector<CString>& paths)
{
    std::string s;
    for (const CString& p : paths)
        s += (s.empty() ? "" : ",") + std::string((LPCSTR)CPatUtil::GetFileTitle(p));
    return s;
}

} // namespace

class PatternDrag : public Navigator {
protected:
    // Groups A (p1, p2, p3) and B (p1) on disk; A selected and current,
    // its list showing its patterns.
    void SetUp() override
    {
        Navigator::SetUp();
        lib->AddGroup("A", {"p1", "p2", "p3"});
        lib->AddGroup("B", {"p1"});
        lib->SetCurrent("A");
        ASSERT_TRUE(view->LoadGroups(&lib->mgr, TRUE));
        ASSERT_EQ(Captions(), "A,B");
        // The list's own worker draws the thumbnails of its patterns.
        listA = view->GetGroupList("A");
        ASSERT_TRUE(testing_support::PumpUntil([&] { return Items(listA) == "p1,p2,p3"; }))
            << Items(listA);
    }
    void Select(std::vector<int> items)
    {
        listA->SetItemState(-1, 0, LVIS_SELECTED);
        for (int i : items)
            listA->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    // What the list view sends its parent when the user starts dragging.
    void BeginDrag(int item)
    {
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = listA->m_hWnd;
        nm.hdr.idFrom = (UINT_PTR)listA->GetDlgCtrlID();
        nm.hdr.code = LVN_BEGINDRAG;
        nm.iItem = item;
        Pane(0)->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    }
    CPoint LineCentre(int i) { return bar->GetItem(i)->GetItemRect().CenterPoint(); }
    // The real cursor over a point of the bar (OLE tracks it during a drag).
    void CursorAt(CPoint client)
    {
        bar->ClientToScreen(&client);
        ::SetCursorPos(client.x, client.y);
    }
    static void Button(DWORD flag)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flag;
        ::SendInput(1, &in, sizeof(in));
    }
    // A drag as the user makes it: the left button is down when the drag
    // starts (pressed beside the bar, so that no window of the test takes
    // the press), the cursor waits over the target, and the button is
    // released there while OLE tracks the drag.
    void DragTo(int item, CPoint target)
    {
        CPoint beside(page.GetSafeHwnd() ? 250 : 0, 10);
        page.ClientToScreen(&beside);
        ::SetCursorPos(beside.x, beside.y);
        Button(MOUSEEVENTF_LEFTDOWN);
        testing_support::PumpMessages(5);
        CursorAt(target);
        toolkit_test::RunSoon([] { Button(MOUSEEVENTF_LEFTUP); }, 400);
        BeginDrag(item);
        testing_support::PumpMessages(5);
    }

    CPatternListCtrl* listA = nullptr;
};

TEST_F(PatternDrag, DraggingTwoPatternsOntoAnotherGroupMovesThem)
{
    Select({0, 2});
    page.notes.clear();
    DragTo(0, LineCentre(1));
    CShortcutPaneListCtrl* pane = Pane(0);
    ASSERT_NE(pane->GetDragImage(), nullptr);
    EXPECT_EQ(pane->GetDraggedItem(), 0);
    EXPECT_EQ(Names(pane->GetDraggedPaths()), "p1,p3");
    // In the target group, the taken name gets "(1)"; gone from the source.
    EXPECT_TRUE(lib->FileExists("B", "p1"));
    EXPECT_TRUE(lib->FileExists("B", "p1(1)"));
    EXPECT_TRUE(lib->FileExists("B", "p3"));
    EXPECT_FALSE(lib->FileExists("A", "p1"));
    EXPECT_FALSE(lib->FileExists("A", "p3"));
    EXPECT_TRUE(lib->FileExists("A", "p2"));
    EXPECT_EQ(lib->Patterns("B"), "p1,p1(1),p3");
    EXPECT_EQ(lib->Patterns("A"), "p2") << "the source group forgets what it moved";
    EXPECT_EQ(Items(listA), "p2");
    // The target group is selected, as the page hears.
    EXPECT_EQ(view->GetSelectedGroupItem(), view->FindGroup("B"));
    ASSERT_NE(page.Last(GN, PTN_GN_SELCHANGED), nullptr);
    EXPECT_EQ(page.Last(GN, PTN_GN_SELCHANGED)->lParam, (LPARAM)view->FindGroup("B"));
    EXPECT_EQ(bar->GetPayloadToken(), 0u);
    EXPECT_FALSE(CPatDragPayload::IsActiveToken(pane->GetDragToken())) << "the drag is over";
}

TEST_F(PatternDrag, MovingPatternsOutOfARenamedGroupForgetsThemThere)
{
    // Renamed as the page renames a group: folder, node, then the navigator.
    ASSERT_TRUE(CPatUtil::RenameGroupFolder("A", "Aa", &lib->mgr));
    ASSERT_TRUE(CPatUtil::RenameGroupNode("A", "Aa", &lib->mgr));
    ASSERT_TRUE(view->RenameSelectedGroup("Aa", TRUE));
    ASSERT_EQ(Captions(), "Aa,B");
    ASSERT_EQ(view->GetGroupList("Aa"), listA);
    Select({1});
    DragTo(1, LineCentre(1));
    EXPECT_FALSE(lib->FileExists("Aa", "p2"));
    EXPECT_TRUE(lib->FileExists("B", "p2"));
    EXPECT_EQ(lib->Patterns("Aa"), "p1,p3") << "the renamed group forgets what it moved";
    EXPECT_EQ(lib->Patterns("B"), "p1,p2");
    EXPECT_EQ(Items(listA), "p1,p3");
}

TEST_F(PatternDrag, NoDragWhileOffline)
{
    Select({1});
    CursorAt(LineCentre(1));
    s_main->Get()->m_bOffline = 1;
    BeginDrag(1);
    EXPECT_EQ(Pane(0)->GetDragImage(), nullptr);
    EXPECT_TRUE(lib->FileExists("A", "p2"));
    EXPECT_FALSE(lib->FileExists("B", "p2"));
    EXPECT_EQ(Items(listA), "p1,p2,p3");
}

TEST_F(PatternDrag, ThePayloadIsBuiltAsTheReaderExpectsAndOnlyForThisDrag)
{
    // A drag dropped outside any group leaves everything in place.
    Select({1});
    DragTo(1, CPoint(5, 5));
    CShortcutPaneListCtrl* pane = Pane(0);
    ASSERT_NE(pane->GetDragImage(), nullptr);
    EXPECT_TRUE(lib->FileExists("A", "p2"));
    EXPECT_EQ(Items(listA), "p1,p2,p3");

    Select({0, 1});
    DWORD token = pane->GetDragToken();
    ASSERT_NE(token, 0u);
    HGLOBAL block = pane->BuildDragPayload();
    ASSERT_NE(block, nullptr);
    CString text = lib->PatternFile("A", "p1") + ";" + lib->PatternFile("A", "p2") + ";";
    ASSERT_EQ(::GlobalSize(block), (SIZE_T)(8 + text.GetLength() + 1));
    const BYTE* bytes = (const BYTE*)::GlobalLock(block);
    DWORD header[2];
    memcpy(header, bytes, 8);
    EXPECT_EQ(header[0], token);
    EXPECT_EQ(header[1], 2u);
    EXPECT_STREQ((const char*)bytes + 8, text);
    ::GlobalUnlock(block);
    ::GlobalFree(block);

    // The reader takes the paths only while this pane's drag is under way.
    PayloadObject object(token, pane->GetDraggedPaths());
    std::vector<CString> read;
    CPatUtil::GetDropPatternNames(read, object.data);
    EXPECT_TRUE(read.empty());
    {
        CPatDragScope scope(token);
        CPatUtil::GetDropPatternNames(read, object.data);
    }
    EXPECT_EQ(Names(read), "p1,p2");

    // Nothing selected: a count of 0 and the NUL alone.
    Select({});
    block = pane->BuildDragPayload();
    ASSERT_EQ(::GlobalSize(block), (SIZE_T)9);
    bytes = (const BYTE*)::GlobalLock(block);
    memcpy(header, bytes, 8);
    EXPECT_EQ(header[1], 0u);
    EXPECT_EQ(bytes[8], 0);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
}

TEST_F(PatternDrag, TheBarRefusesDropsWhereNoGroupTakesThem)
{
    const DWORD token = 0x5A17;
    std::vector<CString> paths = {lib->PatternFile("A", "p2")};
    PayloadObject object(token, paths);
    CPatDragScope scope(token);
    DWORD effect = DROPEFFECT_MOVE;
    ASSERT_EQ(bar->OnDragEnter(object.data, MK_LBUTTON, ScreenPoint(bar, CPoint(5, 5)), &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(bar->GetPayloadToken(), token);
    auto over = [&](CPoint client) {
        DWORD e = DROPEFFECT_MOVE;
        bar->OnDragOver(MK_LBUTTON, ScreenPoint(bar, client), &e);
        return e;
    };
    EXPECT_EQ(over(LineCentre(1)), (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(bar->GetHotItem(), bar->GetItem(1));
    EXPECT_EQ(over(LineCentre(0)), (DWORD)DROPEFFECT_NONE) << "the selected group";
    EXPECT_EQ(over(CPoint(5, 5)), (DWORD)DROPEFFECT_NONE) << "the pane";
    EXPECT_EQ(over(bar->GetGripperRect().CenterPoint()), (DWORD)DROPEFFECT_NONE);
    bar->OnDragLeave();
    EXPECT_EQ(bar->GetPayloadToken(), 0u);
    EXPECT_EQ(over(LineCentre(1)), (DWORD)DROPEFFECT_NONE) << "no drag over the bar";

    // Dropped on the selected group: nothing copied.
    bar->OnDragEnter(object.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(0)), &effect);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(object.data, 0, ScreenPoint(bar, LineCentre(0)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_FALSE(lib->FileExists("A", "p2(1)"));

    // A block of another drag, or under another format, is not taken.
    PayloadObject stale(0x777, paths);
    bar->OnDragEnter(stale.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(bar->GetPayloadToken(), 0u);
    EXPECT_EQ(over(LineCentre(1)), (DWORD)DROPEFFECT_NONE);
    PayloadObject foreign(token, paths, ::RegisterClipboardFormatA("SomeOtherFormat"));
    bar->OnDragEnter(foreign.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(over(LineCentre(1)), (DWORD)DROPEFFECT_NONE);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(foreign.data, 0, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_FALSE(lib->FileExists("B", "p2"));
}

TEST_F(PatternDrag, ASystemPagesBarTakesNoDrops)
{
    DestroyView();
    MakeView(FALSE);
    ASSERT_TRUE(view->LoadGroups(&lib->mgr, TRUE));
    const DWORD token = 0x5A18;
    std::vector<CString> paths = {lib->PatternFile("A", "p2")};
    PayloadObject object(token, paths);
    CPatDragScope scope(token);
    DWORD effect = DROPEFFECT_MOVE;
    bar->OnDragEnter(object.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    effect = DROPEFFECT_MOVE;
    bar->OnDragOver(MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(object.data, 0, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_FALSE(lib->FileExists("B", "p2"));
}

TEST_F(PatternDrag, ADropThatStoresOnlySomeFilesIsACopySoThatNoneIsLost)
{
    const DWORD token = 0x5A19;
    // p9 is named like a pattern of A but is not on disk.
    std::vector<CString> paths = {lib->PatternFile("A", "p2"), lib->PatternFile("A", "p9")};
    PayloadObject object(token, paths);
    CPatDragScope scope(token);
    DWORD effect = DROPEFFECT_MOVE;
    bar->OnDragEnter(object.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(object.data, 0, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    EXPECT_TRUE(lib->FileExists("B", "p2"));
    EXPECT_EQ(lib->Patterns("B"), "p1,p2");
    EXPECT_EQ(view->GetSelectedGroupItem(), view->FindGroup("B"));
    view->SelectGroup("A");

    // Nothing stored at all: no effect.
    std::vector<CString> missing = {lib->PatternFile("A", "p8")};
    PayloadObject none(token, missing);
    bar->OnDragEnter(none.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(none.data, 0, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);

    // Without a current library nothing is copied.
    SetCurrentPatDataMgr(nullptr);
    bar->OnDragEnter(object.data, MK_LBUTTON, ScreenPoint(bar, LineCentre(1)), &effect);
    effect = DROPEFFECT_MOVE;
    bar->OnDrop(object.data, 0, ScreenPoint(bar, LineCentre(1)), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_FALSE(lib->FileExists("B", "p2(1)"));
    SetCurrentPatDataMgr(&lib->mgr);
}
