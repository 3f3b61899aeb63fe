// Indicator defaults, parameter sets and lists, and the mode data of a pane.
#include <gtest/gtest.h>

#include "ChartTAParam.h"
#include "ChartTAParamMgr.h"
#include "ColorSetProxy.h"
#include "ModeData.h"
#include "TAParamDefaultValueMgr.h"
#include "TAParamFactory.h"

#include <memory>
#include <vector>

namespace {

// One expected row of defaults. The three lists are compared by length and in order with the
// bundle's m_triplets, m_ints and m_texts, so an empty list here demands an empty one there.
struct DefaultsCase {
    int type;
    std::vector<std::vector<int>> triplets; // {default, lowest, highest}
    std::vector<int> ints;
    std::vector<const char*> texts;
};

// Each row is looked up by its type alone, so the order of rows is free. Type 1004, for instance,
// expects three triplets with defaults 12, 26 and 9, each allowed from 1 to 360, and neither ints
// nor texts.
const DefaultsCase kDefaults[] = {
    {24, {{10, 1, 90}}, {}, {}},
    {1011, {{10, 1, 90}}, {}, {}},
    {37, {}, {}, {"TSE.TW"}},
    {48, {{5, 1, 2160}, {20, 1, 2160}}, {}, {}},
    {2017, {{10, 1, 360}}, {}, {}},
    {1001, {{6, 1, 360}, {12, 1, 360}}, {}, {}},
    {1002, {{9, 2, 300}}, {}, {}},
    {1003, {{9, 2, 90}}, {}, {}},
    {1004, {{12, 1, 360}, {26, 1, 360}, {9, 1, 360}}, {}, {}},
    {2005, {{26, 2, 90}}, {}, {}},
    {1007, {{5, 2, 180}, {10, 2, 180}, {20, 2, 180}}, {}, {}},
    {1033, {{3, 2, 45}, {6, 1, 90}}, {}, {}},
    {1009, {{5, 2, 45}, {10, 1, 90}}, {}, {}},
    {1012, {{14, 1, 90}, {28, 1, 90}, {42, 1, 90}}, {}, {}},
    {1014, {{14, 2, 90}}, {}, {}},
    {1015, {{12, 2, 90}, {24, 2, 90}}, {}, {}},
    {1016, {{14, 2, 90}, {28, 2, 90}, {42, 2, 90}}, {}, {}},
    {1020, {{3, 1, 10}}, {}, {}},
    {2010, {{14, 1, 360}}, {}, {}},
    {1023, {{9, 1, 360}, {25, 1, 360}}, {}, {}},
    {1025, {{12, 1, 360}, {12, 1, 360}}, {}, {}},
    {1026, {{9, 1, 360}, {15, 1, 360}}, {}, {}},
    {1027, {{42, 1, 360}}, {}, {}},
    {1029, {{10, 1, 360}, {10, 1, 360}}, {}, {}},
    {1030, {{9, 2, 90}, {1, 1, 2}}, {}, {}},
    {1031, {{3, 1, 1000}}, {}, {}},
    {2001, {{5, 0, 360}, {10, 0, 360}}, {}, {}},
    {2011, {{6, 1, 360}}, {}, {}},
    {2016, {{12, 1, 360}}, {}, {}},
    {3000, {{5, 1, 720}}, {}, {}},
    {3002, {{10, 1, 720}}, {}, {}},
    {3003, {{20, 1, 720}}, {}, {}},
    {3004, {{30, 1, 720}}, {}, {}},
    {3005, {{60, 1, 720}}, {}, {}},
    {3006, {{240, 1, 720}}, {}, {}},
    {3008, {{10, 1, 360}, {3, 1, 50}, {3, 1, 50}, {1, 1, 5}}, {}, {}},
    {3009, {{20, 1, 360}, {200, 1, 1000}, {200, 1, 1000}, {1, 1, 5}}, {0, 2, 2, 0}, {}},
    {3010, {{2, 1, 10}, {2, 1, 10}, {2, 1, 10}}, {2, 2, 1}, {}},
    {3012, {{9, 1, 360}, {26, 1, 360}, {52, 1, 360}}, {}, {}},
    {3013, {{10, 1, 99}}, {}, {}},
    {3014, {{5, 1, 99}, {5, 1, 200}}, {}, {}},
};

// Flattens a set into one line, so a single comparison covers the type, the shown flag and the
// values in order. Each value brings its own leading space, so a set without values ends at the
// colon, as in "type 1004 shown 0:". A null pointer gives "null", which lets a test expect a
// missing set without dereferencing it.
CString Describe(const CChartTAParam* p)
{
    if (!p)
        return "null";
    CString s;
    s.Format("type %d shown %d:", p->m_nType, p->m_bShow);
    for (INT_PTR i = 0; i < p->m_values.GetSize(); ++i)
        s.AppendFormat(" %d", p->m_values[i]);
    return s;
}

} // namespace

TEST(TAParamDefaults, TableRowsSpotChecked)
{
    for (const DefaultsCase& c : kDefaults) {
        // A fresh bundle for each row, so nothing left by the previous type can satisfy the
        // checks.
        _tagTAParamDefaults d;
        ASSERT_EQ(CTAParamDefaultValueMgr::GetDefaults(c.type, 4, d), 1) << c.type;
        // Asserted rather than expected, because the loop below indexes the bundle by the expected
        // count. Equal lengths also rule out surplus triplets.
        ASSERT_EQ(d.m_triplets.GetSize(), (INT_PTR)c.triplets.size()) << c.type;
        for (size_t i = 0; i < c.triplets.size(); ++i) {
            EXPECT_EQ(d.m_triplets[i].m_nDefault, c.triplets[i][0]) << c.type << " #" << i;
            EXPECT_EQ(d.m_triplets[i].m_nMin, c.triplets[i][1]) << c.type << " #" << i;
            EXPECT_EQ(d.m_triplets[i].m_nMax, c.triplets[i][2]) << c.type << " #" << i;
        }
        ASSERT_EQ(d.m_ints.GetSize(), (INT_PTR)c.ints.size()) << c.type;
        for (size_t i = 0; i < c.ints.size(); ++i)
            EXPECT_EQ(d.m_ints[i], c.ints[i]) << c.type;
        ASSERT_EQ(d.m_texts.GetSize(), (INT_PTR)c.texts.size()) << c.type;
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(d.m_texts[i], c.texts[i]) << c.type;
    }
}

// Reads the same row at several frequencies, among them 0, which lies outside the 1 to 16 that the
// mode data uses.
TEST(TAParamDefaults, FrequencyDoesNotChangeTheRow)
{
    for (int freq : {1, 11, 16, 0}) {
        _tagTAParamDefaults d;
        ASSERT_EQ(CTAParamDefaultValueMgr::GetDefaults(1004, freq, d), 1);
        EXPECT_EQ(d.m_triplets.GetSize(), 3);
        EXPECT_EQ(d.m_triplets[1].m_nDefault, 26);
    }
}

TEST(TAParamDefaults, UnlistedTypesGiveNothingAndEmptyTheBundle)
{
    // One bundle serves the whole loop. It starts out with the four triplets and four ints of
    // 3009, so a lookup that finds nothing has to clear it and not merely return 0.
    _tagTAParamDefaults d;
    ASSERT_EQ(CTAParamDefaultValueMgr::GetDefaults(3009, 4, d), 1); // fills all three lists
    for (int type : {3016, 2002, 1, 23, 26, 106, 1017, 1028, 1032, 2004, 2015, 3007, 3011, 3015, -1}) {
        EXPECT_EQ(CTAParamDefaultValueMgr::GetDefaults(type, 4, d), 0) << type;
        EXPECT_EQ(d.m_triplets.GetSize(), 0) << type;
        EXPECT_EQ(d.m_ints.GetSize(), 0) << type;
        EXPECT_EQ(d.m_texts.GetSize(), 0) << type;
    }
}

// A row of defaults and a set are separate matters. 1004 has a row yet its set carries no values,
// 3007 and 3016 have no row yet still give a set, and 2002 gives no set at all. Type 2001 is the
// one shown from the start, and its values open with a 1 ahead of the defaults 5 and 10.
TEST(TAParamFactory, SetsByTypeGroup)
{
    struct Case {
        int type;
        const char* expected;
    } cases[] = {
        {2001, "type 2001 shown 1: 1 5 10"},
        {3001, "type 3001 shown 0: 5"},
        {3002, "type 3002 shown 0: 10"},
        {3003, "type 3003 shown 0: 20"},
        {3004, "type 3004 shown 0: 30"},
        {3006, "type 3006 shown 0: 240"},
        {2010, "type 2010 shown 0: 14"},
        {2019, "type 2019 shown 0: 5"},
        {1004, "type 1004 shown 0:"},  // other types carry no values
        {3016, "type 3016 shown 0:"},
        {2002, "null"},                // needs a default it does not have
        {2012, "null"},
        {3007, "type 3007 shown 0:"},
    };
    for (const Case& c : cases) {
        // The caller owns the set the factory returns, so it is held in a unique_ptr. That also
        // copes with the null of 2002 and 2012.
        std::unique_ptr<CChartTAParam> p(CTAParamFactory::CreateTAParam(c.type, 4));
        EXPECT_EQ(Describe(p.get()), c.expected);
    }
}

// The capacity depends on the kind passed to the constructor: 6 sets for kind 0 and 15 for kind 1.
// Of the nine types, 2002 yields no set, the next ones fill the list up to 3005, and 3006 and 3000
// no longer fit. AddDefaults still returns 1 in that case.
TEST(ChartTAParamLists, AppendSkipsTypesWithoutASetAndStopsWhenFull)
{
    CChartTAParamArrayMgr volume(0);
    CTATypeArray types;
    for (int type : {2001, 2002, 3001, 3002, 3003, 3004, 3005, 3006, 3000})
        types.Add(type);
    EXPECT_EQ(volume.AddDefaults(types, 4), 1);
    ASSERT_EQ(volume.GetCount(), 6);
    EXPECT_EQ(volume.GetAt(0)->m_nType, 2001);
    EXPECT_EQ(volume.GetAt(1)->m_nType, 3001); // 2002 was skipped
    EXPECT_EQ(volume.GetAt(5)->m_nType, 3005);
    // Indexes on either side of the valid 0 to 5 give null.
    EXPECT_EQ(volume.GetAt(6), nullptr);
    EXPECT_EQ(volume.GetAt(-1), nullptr);

    // A round adds at most eight sets, since 2002 yields none, so one round cannot reach the limit
    // of 15 and the types are appended repeatedly.
    CChartTAParamArrayMgr other(1);
    for (int i = 0; i < 3; ++i)
        other.AddDefaults(types, 4);
    EXPECT_EQ(other.GetCount(), 15);
    other.RemoveAll();
    EXPECT_EQ(other.GetCount(), 0);
}

// The order of calls matters: Find has to miss before GetOrCreate makes the list, and afterwards
// both must return that same pointer. The new list is empty and takes over the kind of its
// manager. Making the list for 4 leaves 5 without one.
TEST(ChartTAParamLists, FindNeverCreates)
{
    CChartTAParamMultiFreqMgr lists(0);
    EXPECT_EQ(lists.Find(4), nullptr);
    CChartTAParamArrayMgr* made = lists.GetOrCreate(4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCount(), 0);
    EXPECT_EQ(made->GetKind(), 0);
    EXPECT_EQ(lists.Find(4), made);
    EXPECT_EQ(lists.GetOrCreate(4), made);
    EXPECT_EQ(lists.Find(5), nullptr);
}

// The reset needs a frequency container and returns 0 without one. Run twice, it must still leave
// 16 lists with a single set each in kind 0; sets that piled up would show as a count of 2.
TEST(ChartTAParamLists, ResetGivesEveryFrequencyTheDefaultsOfTheKind)
{
    CFreqTypeContainer freqs;
    CChartTAParamMultiFreqMgr volume(0);
    EXPECT_EQ(volume.ResetDefaults(nullptr), 0);
    ASSERT_EQ(volume.ResetDefaults(&freqs), 1);
    ASSERT_EQ(volume.ResetDefaults(&freqs), 1); // the old sets go, not pile up
    EXPECT_EQ(volume.GetCount(), 16);
    for (int freq = 1; freq <= 16; ++freq) {
        CChartTAParamArrayMgr* list = volume.Find(freq);
        ASSERT_NE(list, nullptr) << freq;
        ASSERT_EQ(list->GetCount(), 1) << freq;
        EXPECT_EQ(Describe(list->GetAt(0)), "type 2001 shown 1: 1 5 10");
    }

    // Kind 1 starts with four sets per frequency instead of one. Frequency 11 is taken as the
    // sample.
    CChartTAParamMultiFreqMgr averages(1);
    ASSERT_EQ(averages.ResetDefaults(&freqs), 1);
    CChartTAParamArrayMgr* list = averages.Find(11);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(Describe(list->GetAt(3)), "type 3004 shown 0: 30");
    averages.RemoveAll();
    EXPECT_EQ(averages.Find(11), nullptr);
}

TEST(ChartParams, DefaultsAndDynamicCreation)
{
    CTAChartGlobalParam chart;
    EXPECT_EQ(chart.m_nFreqType, 4);
    EXPECT_EQ(chart.m_zoom.GetZoomWidth(), 8);
    EXPECT_EQ(chart.m_nSwitch3, 1);
    EXPECT_EQ(chart.m_nReserved, 0);
    CMainChartParam main;
    EXPECT_EQ(main.m_nMainChartType, 1);

    // CreateObject returns null for a class that lacks MFC's dynamic creation support. The object
    // belongs to the caller, and CObject's virtual destructor lets a unique_ptr to the base delete
    // it.
    for (CRuntimeClass* rc : {RUNTIME_CLASS(CTAChartGlobalParam), RUNTIME_CLASS(CMainChartParam),
                              RUNTIME_CLASS(CChartTAParam), RUNTIME_CLASS(CModeDataBase), RUNTIME_CLASS(CTAModeData)}) {
        std::unique_ptr<CObject> made(rc->CreateObject());
        ASSERT_NE(made, nullptr) << rc->m_lpszClassName;
        EXPECT_TRUE(made->IsKindOf(rc)) << rc->m_lpszClassName;
    }
    // IsKindOf follows the chain of base classes recorded in the runtime class information, so
    // this checks the base registered for CTAModeData and not only the class itself.
    std::unique_ptr<CObject> mode(RUNTIME_CLASS(CTAModeData)->CreateObject());
    EXPECT_TRUE(mode->IsKindOf(RUNTIME_CLASS(CModeDataBase)));
}

namespace {

// Reports the size given at construction and remembers which font was asked for. It never writes
// to block and ignores subscribers, so no font events arrive. A size of 0 plays a host that
// refuses.
class FakeFontMgr : public IYPFontMgr {
public:
    explicit FakeFontMgr(int size) : m_size(size) {}
    void Advise(IYPFontMgrEvent*) override {}
    void Unadvise(IYPFontMgrEvent*) override {}
    int GetFontSize(int which, void* block) override
    {
        lastWhich = which;
        return m_size;
    }
    int lastWhich = 0;

private:
    int m_size;
};

} // namespace

TEST(ModeData, InitNeedsTheHostsFont)
{
    // Declared before mode, and therefore destroyed after it, because mode keeps a pointer to the
    // colour set.
    CColorSetProxy first, second;
    FakeFontMgr refusing(0), host(12);
    CTAModeData mode;
    EXPECT_EQ(mode.m_fontHelper.m_nFontStyle, 1);

    // The colour set is taken over only once the font request has succeeded, so neither a null
    // manager nor a refusing one leaves a pointer behind.
    EXPECT_EQ(mode.Init(nullptr, &first), 0);
    EXPECT_EQ(mode.m_pColorSet, nullptr);
    EXPECT_EQ(mode.Init(&refusing, &first), 0);
    EXPECT_EQ(mode.m_pColorSet, nullptr);

    EXPECT_EQ(mode.Init(&host, &first), 1);
    EXPECT_EQ(host.lastWhich, 2);
    EXPECT_EQ(mode.m_pColorSet, &first);
    EXPECT_EQ(mode.m_fontHelper.GetFontSize(), 12);
    EXPECT_EQ(mode.Init(&refusing, &second), 0); // keeps what it had
    EXPECT_EQ(mode.m_pColorSet, &first);
    EXPECT_EQ(mode.m_fontHelper.GetFontSize(), 12);
}

TEST(ModeData, ResetGivesOneVolumeSetPerFrequency)
{
    CTAModeData mode;
    // Runs one step past each end of the valid 1 to 16. Before the first reset a lookup gives null
    // for every one of them.
    for (int freq = 0; freq <= 17; ++freq)
        EXPECT_EQ(mode.FindTAParams(0, freq), nullptr) << freq;
    EXPECT_EQ(mode.m_pMainChartParam, nullptr);

    ASSERT_EQ(mode.ResetDefaults(), 1);
    ASSERT_NE(mode.m_pMainChartParam, nullptr);
    // Changes the type so that the second reset has something to restore; it must return to 1.
    mode.m_pMainChartParam->m_nMainChartType = 5;
    ASSERT_EQ(mode.ResetDefaults(), 1);
    EXPECT_EQ(mode.m_pMainChartParam->m_nMainChartType, 1);
    EXPECT_EQ(mode.m_freqTypes.GetCount(), 16);
    for (int freq = 1; freq <= 16; ++freq) {
        CChartTAParamArrayMgr* list = mode.FindTAParams(0, freq);
        ASSERT_NE(list, nullptr) << freq;
        ASSERT_EQ(list->GetCount(), 1) << freq;
        EXPECT_EQ(Describe(list->GetAt(0)), "type 2001 shown 1: 1 5 10");
        // The reset fills the lists of kind 0 only, so kind 1 stays without any.
        EXPECT_EQ(mode.FindTAParams(1, freq), nullptr);
    }
    EXPECT_EQ(mode.FindTAParams(0, 17), nullptr);
}
