// The design documents: creation from the owner window's setting, the
// guarded bar edits, ShiftBar, line points, loading from the library
// manager and saving.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <YPApp.h>

#include <map>
#include <string>

#include "BasePatternDesignWnd.h"
#include "DesignUiSupport.h"
#include "KDesignObj.h"
#include "KPatternDesignDoc.h"
#include "KSetting.h"
#include "LineDesignObj.h"
#include "LinePatternDesignDoc.h"
#include "LineSetting.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "TestSupport.h"

using testing_support::TempFolder;

namespace {

// A design window object (no window) that owns a setting of one class.
class TestDesignWnd : public CBasePatternDesignWnd {
public:
    explicit TestDesignWnd(CRuntimeClass* settingClass, CPatDataMgr* mgr = nullptr)
        : CBasePatternDesignWnd(mgr, settingClass)
    {
        // The base class starts without a setting, even when it is given a class. Passing null
        // creates a default one, which CreateDesign needs for K-line documents.
        SetSetting(nullptr);
    }
};

// A document owned by a design window object of its kind, created.
template <class TDoc, class TSetting>
struct OwnedDoc {
    // The document refers to its owner window, so the window is declared first and outlives it.
    TestDesignWnd wnd{RUNTIME_CLASS(TSetting)};
    TDoc doc;
    OwnedDoc()
    {
        doc.SetOwnerWnd(&wnd);
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // a failure here is recorded and the test runs on.
        EXPECT_TRUE(doc.CreateDesign());
    }
    TSetting* Setting() { return static_cast<TSetting*>(wnd.GetSetting()); }
};
typedef OwnedDoc<CKPatternDesignDoc, CKSetting> KDoc;
typedef OwnedDoc<CLinePatternDesignDoc, CLineSetting> LineDoc;

KData Bar(const CKPatternDesignDoc& doc, int index)
{
    // The result of GetBar is ignored: for an index out of range it clears the record, so a
    // missing bar reads as zeros.
    KData bar;
    doc.GetBar(index, &bar);
    return bar;
}

} // namespace

// ---------------------------------------------------------------------------
// Owner window's setting

TEST(DesignWndSetting, OwnCopyOfItsClass)
{
    TestDesignWnd k(RUNTIME_CLASS(CKSetting));
    ASSERT_TRUE(k.GetSetting()->IsKindOf(RUNTIME_CLASS(CKSetting)));
    CKSetting source;
    source.SetStep(3.0);
    source.SetColumns(6);
    k.SetSetting(&source);
    EXPECT_NE(k.GetSetting(), &source);
    EXPECT_EQ(static_cast<CKSetting*>(k.GetSetting())->GetStep(), 3.0);
    // A setting of another class resets the window's own.
    CLineSetting line;
    k.SetSetting(&line);
    // The values 6 and 3.0 copied before are gone; 10 columns and a step of 5.0 are the defaults
    // of a fresh CKSetting.
    EXPECT_EQ(k.GetSetting()->GetColumns(), 10);
    EXPECT_EQ(static_cast<CKSetting*>(k.GetSetting())->GetStep(), 5.0);

    CBasePatternDesignWnd plain;
    EXPECT_EQ(plain.GetSetting(), nullptr);
    // A window without a setting class takes over just the common part: the column count of 6
    // arrives, but the object is not a CKSetting.
    plain.SetSetting(&source);
    ASSERT_NE(plain.GetSetting(), nullptr);
    EXPECT_FALSE(plain.GetSetting()->IsKindOf(RUNTIME_CLASS(CKSetting)));
    EXPECT_EQ(plain.GetSetting()->GetColumns(), 6);
}

// ---------------------------------------------------------------------------
// K-line document

TEST(KDesignDoc, CreateNeedsAKLineSetting)
{
    KDoc k;
    ASSERT_TRUE(k.doc.GetDesignObj()->IsKindOf(RUNTIME_CLASS(CKDesignObj)));
    EXPECT_TRUE(k.doc.GetTracker()->GetAllowInvert());
    EXPECT_FALSE(k.doc.IsModified());

    CKPatternDesignDoc orphan;
    // CreateDesign fails without a matching setting yet still leaves a design object behind. Edits
    // that need the setting for the column limit or the step then refuse, while PutBar, which
    // needs neither, works.
    EXPECT_FALSE(orphan.CreateDesign());
    ASSERT_NE(orphan.GetDesignObj(), nullptr);
    int at = -1;
    EXPECT_FALSE(orphan.InsertBar(1, -1, &at));
    orphan.PutBar(0, 1, 40, 65, 35, 60);
    EXPECT_FALSE(orphan.ShiftBar(0, TRUE));
    EXPECT_EQ(Bar(orphan, 0).open, 40.0);

    TestDesignWnd lineWnd(RUNTIME_CLASS(CLineSetting));
    CKPatternDesignDoc wrongKind;
    wrongKind.SetOwnerWnd(&lineWnd);
    EXPECT_FALSE(wrongKind.CreateDesign());
    EXPECT_FALSE(wrongKind.InsertBar(1, -1, &at));
}

TEST(KDesignDoc, InsertStopsAtTheColumnCountPutBarDoesNot)
{
    KDoc k;
    int at = -1;
    // The second argument is the bar to insert after, and -1 appends. Feeding the returned index
    // back in makes the bars line up as 0 to 9, the default column count.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(k.doc.InsertBar(1 + i % 3, at, &at)) << i;
    EXPECT_TRUE(k.doc.IsModified());
    EXPECT_EQ(at, 9);
    k.doc.SetModified(FALSE);
    EXPECT_FALSE(k.doc.InsertBar(1, -1, &at));
    EXPECT_FALSE(k.doc.InsertBar(1, 3, &at));
    EXPECT_EQ(k.doc.GetBarCount(), 10);
    // The refused inserts left the index from the last successful one alone.
    EXPECT_EQ(at, 9);
    EXPECT_FALSE(k.doc.IsModified());

    // PutBar is the unguarded way in: writing index 14 fills the gap from 10 to 13, ignores the
    // column limit and does not touch the modified flag.
    k.doc.PutBar(14, 2, 60, 65, 35, 40);
    EXPECT_EQ(k.doc.GetBarCount(), 15);
    EXPECT_FALSE(k.doc.IsModified());

    // A wider setting lets more in.
    k.Setting()->SetColumns(16);
    // There are 15 bars and 16 columns, so exactly one more fits, at index 15, and the next is
    // refused.
    EXPECT_TRUE(k.doc.InsertBar(3, -1, &at));
    EXPECT_EQ(at, 15);
    EXPECT_FALSE(k.doc.InsertBar(3, -1, &at));
}

TEST(KDesignDoc, GuardedEditsSetTheFlagOnlyOnSuccess)
{
    KDoc k;
    int at = -1;
    for (int i = 0; i < 3; ++i)
        k.doc.InsertBar(1, -1, &at);
    k.doc.SetModified(FALSE);

    // The index 3 equals the bar count and is the first one out of range. A refused delete leaves
    // the caller's index as it was.
    int index = 3;
    EXPECT_FALSE(k.doc.DeleteBar(&index));
    EXPECT_EQ(index, 3);
    index = -1;
    EXPECT_FALSE(k.doc.MoveBar(0, &index));
    // In C++ an assignment yields the variable itself, so this resets index to 0 and passes its
    // address. The source bar is then valid and the refusal is due to the target.
    EXPECT_FALSE(k.doc.MoveBar(3, &(index = 0)));
    EXPECT_FALSE(k.doc.SetBar(3, 2, 1, 2, 0, 1));
    EXPECT_FALSE(k.doc.SetBar(-1, 2, 1, 2, 0, 1));
    EXPECT_FALSE(k.doc.DeleteBar(nullptr));
    EXPECT_FALSE(k.doc.IsModified());
    EXPECT_EQ(k.doc.GetBarCount(), 3);

    EXPECT_TRUE(k.doc.SetBar(2, 2, 70, 80, 10, 20));
    EXPECT_TRUE(k.doc.IsModified());
    k.doc.SetModified(FALSE);
    index = 2;
    // The target -1 puts bar 2 at the front, and index follows the bar to its new place, 0. The
    // delete below relies on that.
    EXPECT_TRUE(k.doc.MoveBar(-1, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Bar(k.doc, 0).open, 70.0);
    EXPECT_TRUE(k.doc.IsModified());
    k.doc.SetModified(FALSE);
    EXPECT_TRUE(k.doc.DeleteBar(&index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(k.doc.GetBarCount(), 2);
    EXPECT_TRUE(k.doc.IsModified());
}

TEST(KDesignDoc, GetBarClearsTheRecord)
{
    KDoc k;
    int at = -1;
    k.doc.InsertBar(3, -1, &at);
    // The record is filled with other values first, so that the zeros can come from nowhere but
    // GetBar.
    KData out(2, 9, 9, 9, 9);
    EXPECT_FALSE(k.doc.GetBar(-1, &out));
    EXPECT_EQ(out.kind, 0);
    EXPECT_EQ(out.open, 0.0);
    EXPECT_EQ(out.high, 0.0);
    EXPECT_EQ(out.low, 0.0);
    EXPECT_EQ(out.close, 0.0);
    EXPECT_FALSE(k.doc.GetBar(1, &out));
    EXPECT_TRUE(k.doc.GetBar(0, &out));
    EXPECT_EQ(out.kind, 3);
    EXPECT_EQ(out.high, 65.0);
    EXPECT_FALSE(k.doc.GetBar(0, nullptr));
}

TEST(KDesignDoc, ShiftBarStopsAtTheValueRange)
{
    // A shift moves the four prices by one amount, the step or what is left to the limit,
    // whichever is smaller. Upwards from a high of 98 that is 100 - 98 = 2 instead of 5; downwards
    // from a low of 3 it is 3. For a high of 120 the room would be -20 and move the bar down, so
    // it counts as 0.
    struct Case {
        double open, high, low, close;
        BOOL up;
        double step;
        double moved;  // what every price moved by
    } cases[] = {
        {80, 98, 70, 90, TRUE, 5, 2},     // stops with the high at the maximum
        {10, 20, 3, 15, FALSE, 5, -3},    // stops with the low at the minimum
        {40, 65, 35, 60, TRUE, 5, 5},
        {40, 65, 35, 60, FALSE, 5, -5},
        {40, 100, 35, 60, TRUE, 5, 0},    // already at the maximum
        {40, 65, 0, 60, FALSE, 5, 0},     // already at the minimum
        {40, 65, 35, 60, TRUE, 2.5, 2.5},
        // Bars outside the range (from a text form) never move against the key.
        {100, 120, 90, 110, TRUE, 5, 0},
        {-5, 10, -20, 0, FALSE, 5, 0},
    };
    for (const Case& c : cases) {
        KDoc k;
        k.Setting()->SetStep(c.step);
        k.doc.PutBar(0, 1, c.open, c.high, c.low, c.close);
        // The call succeeds and sets the flag even when the bar is at its limit and moves by 0.
        // PutBar leaves the flag alone, so it comes from ShiftBar.
        ASSERT_TRUE(k.doc.ShiftBar(0, c.up));
        KData bar = Bar(k.doc, 0);
        EXPECT_EQ(bar.kind, 1);
        EXPECT_DOUBLE_EQ(bar.open, c.open + c.moved) << c.high << " " << c.low;
        EXPECT_DOUBLE_EQ(bar.high, c.high + c.moved);
        EXPECT_DOUBLE_EQ(bar.low, c.low + c.moved);
        EXPECT_DOUBLE_EQ(bar.close, c.close + c.moved);
        EXPECT_TRUE(k.doc.IsModified());
    }
    KDoc k;
    EXPECT_FALSE(k.doc.ShiftBar(0, TRUE));
    EXPECT_FALSE(k.doc.IsModified());
}

TEST(KDesignDoc, ResetAndValidCount)
{
    KDoc k;
    int at = -1;
    k.doc.InsertBar(1, -1, &at);
    k.doc.InsertBar(2, -1, &at);
    EXPECT_EQ(k.doc.GetValidPointCount(), 2);
    k.doc.SetModified(TRUE);
    k.doc.ResetDesign();
    EXPECT_EQ(k.doc.GetBarCount(), 0);
    EXPECT_TRUE(k.doc.IsModified());

    CKPatternDesignDoc empty;
    // The count -1 stands for a document without a design object, as opposed to 0 for an empty
    // design.
    EXPECT_EQ(empty.GetValidPointCount(), -1);
    EXPECT_EQ(empty.GetBarCount(), 0);
    EXPECT_FALSE(empty.SaveToFile("x.pat"));
}

// ---------------------------------------------------------------------------
// Line document

TEST(LineDesignDoc, PointsAndValidCount)
{
    LineDoc l;
    EXPECT_EQ(l.doc.GetPointCount(), 20);
    // A value of -1.0 marks a point that is not set, and GetPoint gives the same answer for an
    // index past the end.
    EXPECT_EQ(l.doc.GetPoint(0), -1.0);
    l.doc.SetPoint(3, 40.0);
    l.doc.SetPoint(25, 60.0);
    EXPECT_FALSE(l.doc.IsModified());
    // Writing point 25 extends the 20 points to 26. The new points in between stay unset, which is
    // why the valid count is 2.
    EXPECT_EQ(l.doc.GetPointCount(), 26);
    EXPECT_EQ(l.doc.GetPoint(25), 60.0);
    EXPECT_EQ(l.doc.GetPoint(99), -1.0);
    EXPECT_EQ(l.doc.GetValidPointCount(), 2);
    l.doc.ResetDesign();
    EXPECT_EQ(l.doc.GetPointCount(), 20);
    EXPECT_EQ(l.doc.GetValidPointCount(), 0);

    // Without a design window the points stay but cannot be counted.
    CLinePatternDesignDoc orphan;
    // Unlike the K-line document, a line document can be created without a window and then gets 20
    // points. Counting the valid ones does need the window.
    EXPECT_TRUE(orphan.CreateDesign());
    orphan.SetPoint(1, 5.0);
    EXPECT_EQ(orphan.GetPointCount(), 20);
    EXPECT_EQ(orphan.GetValidPointCount(), -1);

    // A line document does not answer for a K-line object, nor the reverse.
    CLinePatternDesignDoc none;
    EXPECT_EQ(none.GetPointCount(), 0);
    EXPECT_EQ(none.GetPoint(0), -1.0);
    // With no design object the write is ignored and does not create one.
    none.SetPoint(0, 1.0);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(LineDesignDoc, SettingSizesTheDesign)
{
    TestDesignWnd wnd(RUNTIME_CLASS(CLineSetting));
    // The column count has to be set before CreateDesign, which takes the number of points from
    // it.
    wnd.GetSetting()->SetColumns(30);
    CLinePatternDesignDoc doc;
    doc.SetOwnerWnd(&wnd);
    ASSERT_TRUE(doc.CreateDesign());
    EXPECT_EQ(doc.GetPointCount(), 30);
}

// ---------------------------------------------------------------------------
// Loading from the library manager and saving

namespace {

using design_test::FakeHost;
using design_test::Key;

const char kPresetXml[] =
    "<Result><Type>K</Type><Patterns><Group Name=\"Tops\">"
    "<Pattern Name=\"V\" ID=\"1\" Desc=\"\" Data=\"1:40.00,65.00,35.00,60.00\"/>"
    "</Group></Patterns></Result>";

// Sets up the path a load takes: the host knows the user folder, the dialog knows the host, and
// the manager asks the dialog. The manager is declared last, so it is destroyed before the objects
// it refers to.
class DocLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.settings["System.UserPath"] = (LPCSTR)temp.Path();
        owner.SetHostApp(&host);
        mgr.SetOwner(&owner);
    }
    // Writes a K-line pattern with one bar of that open into the user library.
    void WriteUserPattern(LPCSTR group, LPCSTR name, double open)
    {
        // CreateDirectory makes one level at a time, so the folders are created from the top down.
        // A folder that exists already just makes the call fail, which does no harm here.
        CString folder = temp.Path() + "\\Plugin";
        ::CreateDirectoryA(folder, nullptr);
        ::CreateDirectoryA(folder + "\\K", nullptr);
        ::CreateDirectoryA(folder + "\\K\\" + group, nullptr);
        CKDesignObj obj;
        obj.PutBar(0, 2, open, 90, 10, 20);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(obj.SaveToFile(folder + "\\K\\" + group + "\\" + name + ".pat"));
    }

    TempFolder temp;
    FakeHost host;
    CPatternDlg owner;
    CPatDataMgr mgr;
};

} // namespace

TEST_F(DocLibrary, SystemPatternFromTheOwnersXml)
{
    KDoc k;
    mgr.SetKind(2);
    mgr.SetMode(1);
    mgr.SetCurrentKey(Key(2, 1, "Tops", "V"));
    // In mode 1 the pattern is looked up in the XML of the document's owner window, not in the
    // manager, which supplies just the key.
    EXPECT_FALSE(k.doc.LoadFromDataMgr(&mgr));  // the window holds no XML yet
    k.wnd.SetPatternXml(kPresetXml);
    k.doc.SetModified(FALSE);
    ASSERT_TRUE(k.doc.LoadFromDataMgr(&mgr));
    EXPECT_EQ(k.doc.GetBarCount(), 1);
    EXPECT_EQ(Bar(k.doc, 0).kind, 1);
    EXPECT_FALSE(k.doc.IsModified());

    mgr.SetCurrentKey(Key(2, 1, "Tops", "Missing"));
    EXPECT_FALSE(k.doc.LoadFromDataMgr(&mgr));
    // The failed load did not clear the design: the bar from the load before is still there.
    EXPECT_EQ(k.doc.GetBarCount(), 1);

    EXPECT_FALSE(k.doc.LoadFromDataMgr(nullptr));
    CPatDataMgr unset;
    EXPECT_FALSE(k.doc.LoadFromDataMgr(&unset));
    CKPatternDesignDoc noDesign;
    EXPECT_FALSE(noDesign.LoadFromDataMgr(&mgr));
}

TEST_F(DocLibrary, UserPatternFromItsFile)
{
    WriteUserPattern("Tops", "V", 70.0);
    mgr.SetKind(2);
    mgr.SetMode(2);
    // The tree has to be read before the key is set and used, because a user pattern is found
    // through the tree.
    ASSERT_TRUE(mgr.LoadFromFolder(mgr.GetKindFolderPath()));
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    KDoc k;
    ASSERT_TRUE(k.doc.LoadFromDataMgr(&mgr));
    EXPECT_EQ(Bar(k.doc, 0).open, 70.0);
    EXPECT_EQ(Bar(k.doc, 0).kind, 2);

    // A pattern the tree does not know fails and keeps what was loaded.
    mgr.SetCurrentKey(Key(2, 2, "Tops", "W"));
    EXPECT_FALSE(k.doc.LoadFromDataMgr(&mgr));
    EXPECT_EQ(k.doc.GetBarCount(), 1);
    EXPECT_EQ(Bar(k.doc, 0).open, 70.0);
}

TEST_F(DocLibrary, UserPatternWithoutAPluginFolderIsNotLookedForElsewhere)
{
    WriteUserPattern("Tops", "V", 70.0);
    mgr.SetKind(2);
    mgr.SetMode(2);
    ASSERT_TRUE(mgr.LoadFromFolder(mgr.GetKindFolderPath()));
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    // The path is removed after the tree was read, so the pattern is still known but its folder
    // can no longer be worked out. The load has to fail and leave the design empty.
    host.settings.erase("System.UserPath");
    KDoc k;
    EXPECT_FALSE(k.doc.LoadFromDataMgr(&mgr));
    EXPECT_EQ(k.doc.GetBarCount(), 0);
}

TEST_F(DocLibrary, SaveWritesTheDesignAndKeepsTheFlag)
{
    LineDoc l;
    l.doc.SetPoint(0, 50.0);
    // SetPoint does not set the flag, so it is set by hand to show that saving leaves it on.
    l.doc.SetModified(TRUE);
    CString path = temp.File("line.pat");
    ASSERT_TRUE(l.doc.SaveToFile(path));
    EXPECT_TRUE(l.doc.IsModified());
    // Reading into a separate object proves that the value came from the file.
    CLineDesignObj back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.GetPoint(0), 50.0);
}
