// The sub-market picker: the tree it shows, the clicks on its boxes, select
// all, and what OK writes into the market.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "PatConfigMarket.h"
#include "SearchUiSupport.h"
#include "ShellTestSupport.h"
#include "SubMarketListDlg.h"
#include "TestSupport.h"
#include "resource.h"

#include <map>
#include <memory>
#include <string>

using namespace fakehost;
using namespace searchui_test;
using testing_support::PumpMessages;

namespace {

// Drives the real dialog in real windows: a test calls MakeMarket, then Open, then clicks or types
// and reads the tree back. Open dereferences the market, so MakeMarket must come first.
class Picker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh bridge drops the messages recorded by the test before. A test that needs another
        // member document must replace it after this and before MakeMarket.
        TheBridge() = Bridge();
        TheBridge().withMemberDocument = true;
        TheBridge().memberDocument = StandardMemberDocument();
        parent.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 20, 20, 200, 100, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The window goes before its object, and both go before the owner window. The null check
        // covers a test that ended before Open made a dialog.
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        parent.DestroyWindow();
    }
    // A market of the standard member document (read when it is made).
    void MakeMarket(const char* id, std::initializer_list<const char*> subs)
    {
        market = std::make_unique<CPatConfigMarket>();
        market->m_strID = id;
        market->m_strName = id;
        for (const char* name : subs) {
            // The new sub-market is handed over to the market; the fixture keeps no pointer to it
            // and does not delete it. Name and type are the same text in these tests.
            CPatConfigSubMarket* sub = new CPatConfigSubMarket;
            sub->m_strName = name;
            sub->m_strType = name;
            market->AddSubMarket(sub);
        }
    }
    void Open(const char* initialValues, const char* tickedList)
    {
        // All that the dialog starts from is set before Create, because Create runs the dialog's
        // initialisation before it returns. A value set later would miss the first filling of the
        // tree.
        market->m_strTickedSubMarkets = tickedList;
        dlg = std::make_unique<CSubMarketListDlg>(&parent);
        dlg->SetMarket(market.get());
        dlg->m_strInitialValues = initialValues;
        ASSERT_TRUE(dlg->Create(CSubMarketListDlg::IDD, &parent));
        dlg->ShowWindow(SW_SHOW);
        PumpMessages(5);
    }
    CTreeCtrl& Tree() { return dlg->m_tree; }
    // The item of that text below parent ("" for the top level).
    HTREEITEM Find(const char* path)
    {
        // A path holds at most one level below the top: "Main/600000" is cut at the first slash,
        // the top item "Main" is looked for, then its child "600000". An absent item gives
        // nullptr, which Click and Space assert against.
        std::string p(path);
        size_t slash = p.find('/');
        HTREEITEM level = Tree().GetRootItem();
        for (HTREEITEM h = level; h; h = Tree().GetNextSiblingItem(h)) {
            std::string text = (LPCSTR)Tree().GetItemText(h);
            if (slash == std::string::npos && text == p)
                return h;
            if (slash != std::string::npos && text == p.substr(0, slash)) {
                for (HTREEITEM c = Tree().GetChildItem(h); c; c = Tree().GetNextSiblingItem(c))
                    if (std::string((LPCSTR)Tree().GetItemText(c)) == p.substr(slash + 1))
                        return c;
            }
        }
        return nullptr;
    }
    // Every item as "top" or "top/child" with its tick.
    std::map<std::string, bool> Ticks()
    {
        // The map sorts its keys, so comparing two of these checks which items exist and how they
        // are ticked, not their order on screen. Two items with the same path would leave one
        // entry, holding the tick of the later one.
        std::map<std::string, bool> ticks;
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h)) {
            std::string top = (LPCSTR)Tree().GetItemText(h);
            // GetCheck gives -1 for an item without a check box, so the comparison with TRUE keeps
            // such an item from counting as ticked.
            ticks[top] = Tree().GetCheck(h) == TRUE;
            for (HTREEITEM c = Tree().GetChildItem(h); c; c = Tree().GetNextSiblingItem(c))
                ticks[top + "/" + (LPCSTR)Tree().GetItemText(c)] = Tree().GetCheck(c) == TRUE;
        }
        return ticks;
    }
    // Only the fully checked state counts; an indeterminate box would read as not ticked.
    bool AllTicked() { return dlg->m_selectAll.GetCheck() == BST_CHECKED; }
    // A click of the mouse on the item's check box, or on its text.
    void Click(HTREEITEM item, bool onBox = true)
    {
        ASSERT_NE(item, nullptr);
        CRect text;
        // The last argument asks for the rectangle of the text alone, without the box. The call
        // fails for an item under a collapsed parent, so a child can be clicked only while its
        // parent is expanded.
        ASSERT_TRUE(Tree().GetItemRect(item, &text, TRUE));
        CPoint at(text.left + 2, text.CenterPoint().y);
        if (onBox) {
            bool found = false;
            // The box lies left of the text at a distance that depends on the tree's layout, so
            // the point moves left one pixel at a time until the tree itself reports the state
            // icon of this very item. Reaching x = 0 without a hit fails the assertion below.
            for (int x = text.left - 1; x >= 0 && !found; --x) {
                TVHITTESTINFO ht = {};
                ht.pt = CPoint(x, at.y);
                Tree().HitTest(&ht);
                if (ht.hItem == item && (ht.flags & TVHT_ONITEMSTATEICON)) {
                    at.x = x;
                    found = true;
                }
            }
            ASSERT_TRUE(found) << "the item has a check box";
        }
        // The real cursor is moved too, for code that asks for its position instead of reading the
        // message. The button-up is posted before the button-down is sent, because a tree control
        // can wait inside its button-down handling for the release; with the release already
        // queued, that wait ends.
        CPoint screen = at;
        Tree().ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        ::PostMessageA(Tree().m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        ::SendMessageA(Tree().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PumpMessages(10);
    }
    // Space on the item, as the keyboard sends it to the focused tree.
    void Space(HTREEITEM item)
    {
        ASSERT_NE(item, nullptr);
        // The tree applies the space key to its selected item, so the selection must be in place
        // before the keys arrive. The keys are posted, not sent, and take effect during
        // PumpMessages.
        Tree().SelectItem(item);
        Tree().SetFocus();
        ::PostMessageA(Tree().m_hWnd, WM_KEYDOWN, VK_SPACE, 0x00390001);
        ::PostMessageA(Tree().m_hWnd, WM_CHAR, ' ', 0x00390001);
        ::PostMessageA(Tree().m_hWnd, WM_KEYUP, VK_SPACE, 0xC0390001);
        PumpMessages(10);
    }
    // The command is sent, so OK has been handled by the time this returns and a test can read the
    // results at once.
    void PressOk() { ::SendMessageA(dlg->m_hWnd, WM_COMMAND, IDOK, 0); }
    std::vector<std::string> Messages() const { return TheBridge().messages; }

    // Members are destroyed in reverse order, so the dialog, which was given a plain pointer to
    // the market, goes before the market, and the owner window goes last.
    CWnd parent;
    std::unique_ptr<CPatConfigMarket> market;
    std::unique_ptr<CSubMarketListDlg> dlg;
};

} // namespace

TEST_F(Picker, WithoutChosenValuesEverythingStartsTicked)
{
    MakeMarket("SHX", {"Main", "North", "No"});
    Open("", "");
    // 601000 and 601001 stand under both No and North as separate tree items, so the same member
    // has two boxes.
    std::map<std::string, bool> expected = {
        {"Main", true},         {"Main/600000", true},  {"Main/600001", true},  {"No", true},
        {"No/601000", true},    {"No/601001", true},    {"No/602000", true},    {"North", true},
        {"North/601000", true}, {"North/601001", true},
    };
    EXPECT_EQ(Ticks(), expected) << "sub-markets in name order, members in document order; No takes North's set";
    EXPECT_TRUE(AllTicked());
}

TEST_F(Picker, ChosenValuesAndTickedSubMarketsDecideTheTicks)
{
    MakeMarket("SHX", {"Main", "North", "No"});
    // The values pick members: main-b is 600001 and north-a is 601000, which is ticked under both
    // of its sub-markets. Ticks of sub-markets come from the second list instead, so North starts
    // ticked although 601001 below it is not.
    Open("main-b;north-a", "North");
    std::map<std::string, bool> expected = {
        {"Main", false},        {"Main/600000", false}, {"Main/600001", true},  {"No", true},
        {"No/601000", true},    {"No/601001", false},   {"No/602000", false},   {"North", true},
        {"North/601000", true}, {"North/601001", false},
    };
    EXPECT_EQ(Ticks(), expected) << "the ticked list North names No too";
    EXPECT_FALSE(AllTicked());
}

TEST_F(Picker, ClicksOnTheBoxesKeepSubMarketsAndMembersInStep)
{
    MakeMarket("SHX", {"Main", "North", "No"});
    Open("", "");
    // Unticking one member must clear its sub-market and select all, yet leave the other member,
    // 600001, alone.
    Click(Find("Main/600000"));
    auto ticks = Ticks();
    EXPECT_FALSE(ticks["Main/600000"]) << "the tree toggles the member itself";
    EXPECT_FALSE(ticks["Main"]);
    EXPECT_TRUE(ticks["Main/600001"]);
    EXPECT_FALSE(AllTicked());

    Click(Find("Main/600000"));
    ticks = Ticks();
    EXPECT_TRUE(ticks["Main/600000"]);
    EXPECT_TRUE(ticks["Main"]) << "the last unticked member ticks its sub-market";
    EXPECT_TRUE(AllTicked());

    // The other direction: a click on the sub-market carries its new tick down to both members,
    // and the second click brings them back.
    Click(Find("North"));
    ticks = Ticks();
    EXPECT_FALSE(ticks["North"]);
    EXPECT_FALSE(ticks["North/601000"]);
    EXPECT_FALSE(ticks["North/601001"]);
    EXPECT_FALSE(AllTicked());
    Click(Find("North"));
    EXPECT_TRUE(Ticks()["North/601001"]);
    EXPECT_TRUE(AllTicked());

    // A click beside the box changes nothing.
    auto before = Ticks();
    Click(Find("Main/600001"), false);
    EXPECT_EQ(Ticks(), before);
}

TEST_F(Picker, SpaceOnABoxKeepsSubMarketsAndMembersInStep)
{
    MakeMarket("SHX", {"Main", "North"});
    Open("", "");
    Space(Find("Main/600000"));
    auto ticks = Ticks();
    EXPECT_FALSE(ticks["Main/600000"]);
    EXPECT_FALSE(ticks["Main"]) << "the sub-market follows its member";
    EXPECT_FALSE(AllTicked());
    Space(Find("Main/600000"));
    EXPECT_TRUE(Ticks()["Main"]);
    EXPECT_TRUE(AllTicked());

    Space(Find("North"));
    ticks = Ticks();
    EXPECT_FALSE(ticks["North/601000"]) << "the members follow their sub-market";
    EXPECT_FALSE(ticks["North/601001"]);
    EXPECT_FALSE(AllTicked());
    // North was cleared with both members just before, so this leaves 601000 ticked and 601001
    // not. OK below therefore writes north-a as a value but leaves North out of the ticked
    // sub-markets.
    Space(Find("North/601000"));
    EXPECT_FALSE(Ticks()["North"]) << "one member of two does not tick the sub-market";

    PressOk();
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "Main");
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "main-a;main-b;north-a");
}

TEST_F(Picker, OkWritesTheTickedMembersAndSubMarketsIntoTheMarket)
{
    MakeMarket("SHX", {"Main", "North", "No"});
    Open("", "");
    // This clears 601000 below No only. Its box under North stays ticked, which is enough for
    // north-a to be written. With 601001 then cleared under North as well, North is incomplete and
    // Main is the one sub-market left.
    Click(Find("No"));
    Click(Find("North/601001"));
    PressOk();
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "main-a;main-b;north-a");
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "Main");
    EXPECT_EQ(std::string((LPCSTR)dlg->GetTickedList()), "Main");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Picker, AMemberOfSubMarketsThatShareItsSetIsSentOnce)
{
    // The second set names two sub-markets in one attribute, so sz-a and sz-b appear under both
    // Shenzhen and Growth. With both ticked, each value must still be written once. Values are
    // joined by semicolons, sub-market names by commas.
    TheBridge().memberDocument = "<Root><Data>"
                                 "<S V2=\"CN\" V1=\"Shanghai\"><M V1=\"sh-a\" V2=\"600000\"/></S>"
                                 "<S V2=\"CN\" V1=\"Shenzhen,Growth\"><M V1=\"sz-a\" V2=\"000001\"/>"
                                 "<M V1=\"sz-b\" V2=\"300001\"/></S>"
                                 "</Data></Root>";
    MakeMarket("CN", {"Shanghai", "Shenzhen", "Growth"});
    Open("", "");
    Click(Find("Shanghai"));
    PressOk();
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "sz-a;sz-b");
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "Growth,Shenzhen");
}

TEST_F(Picker, NothingTickedIsRefusedAndTheDialogStays)
{
    MakeMarket("SHX", {"Main", "North", "No"});
    // A value is put in beforehand so that the empty string expected after OK proves that the
    // market was written to, not merely left untouched.
    market->m_strGroup = "main-a";
    Open("", "Main");
    ::SendMessageA(dlg->m_selectAll.m_hWnd, BM_CLICK, 0, 0);
    for (auto& t : Ticks())
        EXPECT_FALSE(t.second) << t.first;
    PressOk();
    // The count is asserted, not just expected, because the next lines index the first message and
    // its flags.
    ASSERT_EQ(TheBridge().messages.size(), 1u);
    EXPECT_EQ(TheBridge().messages[0], shelltest::Text(IDS_PTN_NOTHING_TICKED));
    EXPECT_EQ(TheBridge().messageFlags[0], 48u);
    EXPECT_EQ(dlg->m_nModalResult, -1);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "") << "the choices were rewritten all the same";
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "");

    ::SendMessageA(dlg->m_selectAll.m_hWnd, BM_CLICK, 0, 0);
    for (auto& t : Ticks())
        EXPECT_TRUE(t.second) << t.first;
    ::SendMessageA(dlg->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dlg->m_nModalResult, IDCANCEL);
}

TEST_F(Picker, AMarketWithoutSubMarketsShowsItsMembersAtTheTop)
{
    MakeMarket("HKX", {});
    Open("", "");
    // The member is a top item here, so its key has no slash. OK is accepted although the list of
    // ticked sub-markets stays empty: a ticked member is enough.
    std::map<std::string, bool> expected = {{"00001", true}};
    EXPECT_EQ(Ticks(), expected);
    PressOk();
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    EXPECT_EQ(std::string((LPCSTR)market->m_strGroup), "hk");
    EXPECT_EQ(std::string((LPCSTR)market->m_strTickedSubMarkets), "");
}

TEST_F(Picker, WithoutMembersOnlyCancelCloses)
{
    // Switched off before MakeMarket, since the market reads the document when it is made. The
    // sub-market Main then gets no item of its own, and the tree stays empty.
    TheBridge().withMemberDocument = false;
    MakeMarket("SHX", {"Main"});
    Open("", "");
    EXPECT_EQ(Tree().GetCount(), 0u);
    PressOk();
    EXPECT_EQ(Messages(), std::vector<std::string>{shelltest::Text(IDS_PTN_NOTHING_TICKED)});
    EXPECT_EQ(dlg->m_nModalResult, -1);
}

TEST_F(Picker, TheLetterKeysCAndKDoNothing)
{
    TheBridge().memberDocument = "<Root><Data>"
                                 "<S V2=\"HKX\" V1=\"Central\"><M V1=\"c\" V2=\"1\"/></S>"
                                 "<S V2=\"HKX\" V1=\"Kowloon\"><M V1=\"k\" V2=\"2\"/></S>"
                                 "</Data></Root>";
    MakeMarket("HKX", {"Central", "Kowloon"});
    Open("", "");
    // The selection starts on a child, so a jump to either top item, Central for C or Kowloon for
    // K, would show as a change.
    Tree().SelectItem(Find("Kowloon/2"));
    Tree().SetFocus();
    for (char key : {'C', 'K'}) {
        ::PostMessageA(Tree().m_hWnd, WM_KEYDOWN, key, 1);
        PumpMessages(10);
        EXPECT_EQ(Tree().GetSelectedItem(), Find("Kowloon/2")) << key;
    }
    // The tree itself would have moved to the item of that letter.
    ::PostMessageA(Tree().m_hWnd, WM_CHAR, 'c', 1);
    PumpMessages(10);
    EXPECT_EQ(Tree().GetSelectedItem(), Find("Central"));
}
