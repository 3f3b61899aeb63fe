// The number box with its arrows, on real controls.
#include <gtest/gtest.h>

#include <DeltaSpinBox.h>

#include "TestSupport.h"

#include <string>
#include <vector>

using testing_support::PumpMessages;

namespace {

// The edit is created with this id and the exchange finds it by the same id, so both uses must
// stay equal.
const int kEditId = 2059;

// A visible parent for the controls.
class Parent : public CWnd {
public:
    Parent()
    {
        CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr);
    }
    ~Parent() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
};

// An edit of a parent bound to a box the way a dialog's data exchange binds it.
class SpinBox : public ::testing::Test {
protected:
    // The edit must exist before the exchange can bind to it, and the delta and precision are set
    // on a box that is already bound. A fatal failure here makes the framework skip the test body.
    void SetUp() override
    {
        edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 20, 20, 80, 22,
                                 parent.m_hWnd, (HMENU)(INT_PTR)kEditId, nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        Exchange(FALSE);
        box.SetDelta(5);
        box.SetUsePrecision(true);
    }
    // FALSE loads the member into the control and TRUE saves the text back. MFC reports a failed
    // exchange by throwing a CException pointer, which the catcher has to delete; turning it into
    // FALSE lets a test assert on the result.
    BOOL Exchange(BOOL save)
    {
        CDataExchange dx(&parent, save);
        try {
            DDX_DeltaSpinBox(&dx, kEditId, box, 50, 100, 2, value);
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }
    std::string Text() const
    {
        char text[64] = "";
        ::GetWindowTextA(edit, text, sizeof(text));
        return text;
    }
    void SetText(LPCSTR text) { ::SetWindowTextA(edit, text); }
    CRect Rect(HWND h) const
    {
        CRect r;
        ::GetWindowRect(h, &r);
        // Converted from screen to parent coordinates, so results compare directly with the
        // numbers used to place the edit.
        parent.ScreenToClient(&r);
        return r;
    }
    // A click on the upper (up) or lower (down) arrow.
    void ClickArrow(bool up)
    {
        HWND arrows = box.GetArrows().GetSafeHwnd();
        CRect r;
        ::GetClientRect(arrows, &r);
        // The points are the middles of the two halves, in the arrows' client coordinates: a
        // height of 20 gives 5 for up and 15 for down.
        LPARAM at = MAKELPARAM(r.Width() / 2, up ? r.Height() / 4 : r.Height() * 3 / 4);
        ::SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(arrows, WM_LBUTTONUP, 0, at);
        PumpMessages(5);
    }

    // Members are destroyed in reverse order, so the box goes while its parent window still
    // exists. Keep the parent first.
    Parent parent;
    HWND edit = nullptr;
    CDeltaSpinBox box;
    int value = 85;
};

} // namespace

TEST_F(SpinBox, BindingShowsTheMemberAndPutsTheArrowsInsideTheEdit)
{
    EXPECT_EQ(box.GetSafeHwnd(), edit);
    EXPECT_EQ(Text(), "85");
    HWND arrows = box.GetArrows().GetSafeHwnd();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(::GetParent(arrows), parent.m_hWnd);
    CRect e = Rect(edit), a = Rect(arrows);
    EXPECT_EQ(e.left, 20);
    // The edit was created at 20 with a width of 80, so its old right edge was 100. The edit gives
    // up width for the arrows instead of the pair growing.
    EXPECT_EQ(a.right, 100) << "edit and arrows share the edit's old rectangle";
    EXPECT_EQ(a.left, e.right);
    EXPECT_EQ(a.top, e.top);
    EXPECT_EQ(a.Height(), e.Height());
    EXPECT_TRUE(::IsWindowVisible(arrows));
    // A dialog's tab order is the z-order of its children, hence the look at the next sibling.
    EXPECT_EQ(::GetWindow(edit, GW_HWNDNEXT), arrows) << "the arrows follow the edit in the tab order";

    // A second exchange keeps the one binding.
    ASSERT_TRUE(Exchange(FALSE));
    EXPECT_EQ(box.GetArrows().GetSafeHwnd(), arrows);
}

TEST_F(SpinBox, ArrowsAndKeysStepByTheDeltaWithinTheRange)
{
    ClickArrow(true);
    EXPECT_EQ(Text(), "90");
    // From 90 the three clicks give 95, 100 and again 100, since 105 is past the maximum.
    ClickArrow(true);
    ClickArrow(true);
    ClickArrow(true);
    EXPECT_EQ(Text(), "100") << "the maximum holds";
    ClickArrow(false);
    EXPECT_EQ(Text(), "95");

    ::SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Text(), "90");
    ::SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Text(), "95");

    // 52 less 5 is 47, which is pulled up to 50.
    SetText("52");
    ::SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Text(), "50") << "the minimum holds";
    SetText("nonsense");
    ClickArrow(true);
    // The step itself is not added, or the text would be 55.
    EXPECT_EQ(Text(), "50") << "an unreadable text starts again at the minimum";

    // Without a delta the box steps by one unit of what it shows.
    box.SetDelta(0);
    box.SetUsePrecision(false);
    SetText("70");
    ClickArrow(true);
    EXPECT_EQ(Text(), "71");
}

TEST_F(SpinBox, ValuesAreReadOnlyInTheBoxsForm)
{
    struct Case {
        const char* text;
        bool usePrecision;
        BOOL readsDouble;
        // Compared only when readsDouble is TRUE; the 0 in the other rows is ignored.
        double real;
        BOOL readsInt;
    };
    // Reading ignores the range of 50 to 100, so -5 and 120 are accepted. A point needs digits on
    // both sides and at most two after it. 3000000000 fits a double but exceeds the int maximum of
    // 2147483647, so only the double read succeeds.
    const Case cases[] = {
        {"85", true, TRUE, 85, TRUE},
        {"  70 ", true, TRUE, 70, TRUE},
        {"+60", true, TRUE, 60, TRUE},
        {"-5", true, TRUE, -5, TRUE},
        {"85.5", true, TRUE, 85.5, FALSE},
        {"85.25", true, TRUE, 85.25, FALSE},
        {"85.255", true, FALSE, 0, FALSE},
        {"85.5", false, FALSE, 0, FALSE},
        {"85.", true, FALSE, 0, FALSE},
        {".5", true, FALSE, 0, FALSE},
        {"", true, FALSE, 0, FALSE},
        {"abc", true, FALSE, 0, FALSE},
        {"85abc", true, FALSE, 0, FALSE},
        {"8 5", true, FALSE, 0, FALSE},
        {"99999999999999999999", true, FALSE, 0, FALSE},
        {"3000000000", true, TRUE, 3000000000.0, FALSE},
        {"120", true, TRUE, 120, TRUE},
    };
    for (const Case& c : cases) {
        box.SetUsePrecision(c.usePrecision);
        SetText(c.text);
        // No row expects -1, so a read that reports success without storing a value is caught.
        double d = -1;
        int i = -1;
        EXPECT_EQ(box.GetValue(d), c.readsDouble) << c.text;
        if (c.readsDouble) {
            EXPECT_DOUBLE_EQ(d, c.real) << c.text;
        }
        EXPECT_EQ(box.GetValue(i), c.readsInt) << c.text;
        if (c.readsInt) {
            EXPECT_EQ(i, (int)c.real) << c.text;
        }
    }
}

// Unlike reading, setting a value clamps it. Decimals are rounded to two places without padding
// zeros, and to a whole number when precision is off.
TEST_F(SpinBox, ShownValuesStayInTheRangeAndTheBoxsForm)
{
    box.SetValue(101);
    EXPECT_EQ(Text(), "100");
    box.SetValue(12);
    EXPECT_EQ(Text(), "50");
    box.SetValue(85.25);
    EXPECT_EQ(Text(), "85.25");
    box.SetValue(85.5);
    EXPECT_EQ(Text(), "85.5");
    box.SetValue(85.126);
    EXPECT_EQ(Text(), "85.13");
    box.SetUsePrecision(false);
    box.SetValue(85.6);
    EXPECT_EQ(Text(), "86");
}

TEST_F(SpinBox, SavingTakesWholeNumbersAndNeverFails)
{
    SetText("60");
    ASSERT_TRUE(Exchange(TRUE));
    EXPECT_EQ(value, 60);
    // Each save below starts from the value the one before it left, so the order of the steps
    // matters.
    SetText("120");
    ASSERT_TRUE(Exchange(TRUE));
    EXPECT_EQ(value, 120) << "the caller judges the range";
    SetText("x");
    ASSERT_TRUE(Exchange(TRUE));
    EXPECT_EQ(value, 120) << "an unreadable text leaves the member";
    // This reads as a double but not as an int, and the member is an int, so it keeps 120 rather
    // than becoming 61.
    SetText("61.5");
    ASSERT_TRUE(Exchange(TRUE));
    EXPECT_EQ(value, 120);
}

TEST_F(SpinBox, ArrowsFollowTheEditsStateAndPlace)
{
    // Fetched up front because the last check needs the handle after the windows are gone.
    HWND arrows = box.GetArrows().GetSafeHwnd();
    box.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(arrows));
    box.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(arrows));
    box.ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(arrows));
    box.ShowWindow(SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(arrows));
    box.MoveWindow(40, 60, 70, 24);
    CRect e = Rect(edit), a = Rect(arrows);
    EXPECT_EQ(a.left, e.right);
    EXPECT_EQ(a.top, 60);
    EXPECT_EQ(a.Height(), 24);
    ::DestroyWindow(edit);
    EXPECT_FALSE(::IsWindow(arrows)) << "the arrows go with the edit";
}

TEST(SpinBoxCreate, ACreatedBoxHasItsArrowsAndABindingOfAMissingControlFails)
{
    Parent parent;
    CTQSpinBox box;
    // Here the box makes its own edit, where the fixture binds one that already exists.
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 60, 20), &parent, 7));
    ASSERT_NE(box.GetArrows().GetSafeHwnd(), nullptr);
    box.SetRange(0, 10);
    box.SetValue(3);
    // No delta was set on this box, and one step takes 3 to 4.
    box.StepValue(1);
    int v = 0;
    ASSERT_TRUE(box.GetValue(v));
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(box.AttachEdit(box.m_hWnd)) << "a box has one edit";

    CDeltaSpinBox other;
    int value = 85;
    CDataExchange dx(&parent, FALSE);
    bool threw = false;
    try {
        // No child of this parent has the id 4321, so the exchange must throw and leave the box
        // without a window.
        DDX_DeltaSpinBox(&dx, 4321, other, 50, 100, 2, value);
    } catch (CException* e) {
        e->Delete();
        threw = true;
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(other.GetSafeHwnd(), nullptr);
}
