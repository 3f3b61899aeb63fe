// The three design settings: defaults, the guarded setters, Copy and Reset.
#include <gtest/gtest.h>

#include <limits>

#include "BasePatternSetting.h"
#include "KSetting.h"
#include "LineSetting.h"

namespace {

// Checks a setting when freshly built, after Reset, after its guarded setters and after Copy,
// always through the getters. ExpectBase compares the nine values the classes share, and the two
// derived checks call it before their own fields. Scramble and ScrambleK first give fields values
// that differ from the defaults of every class, so a field that Reset or Copy skips is noticed. A
// new shared field therefore belongs in both ExpectBase and Scramble.
struct BaseDefaults {
    COLORREF bk, grid;
    int columns, rows;
};

void ExpectBase(const CBasePatternSetting& s, const BaseDefaults& d)
{
    EXPECT_EQ(s.GetBkColor(), d.bk);
    EXPECT_EQ(s.GetGridColor(), d.grid);
    EXPECT_EQ(s.GetShowGrid(), TRUE);
    EXPECT_EQ(s.GetGridWidth(), 1);
    EXPECT_EQ(s.GetColumns(), d.columns);
    EXPECT_EQ(s.GetRows(), d.rows);
    EXPECT_EQ(s.GetMinValue(), 0.0);
    EXPECT_EQ(s.GetMaxValue(), 100.0);
    EXPECT_EQ(s.GetDefaultValue(), -1.0);
}

void ExpectKDefaults(const CKSetting& s)
{
    // A COLORREF is laid out as 0x00BBGGRR, so 0xFF6464 is a light blue: blue 255, green 100, red
    // 100.
    ExpectBase(s, {0xFFFFFF, 0xFF6464, 10, 10});
    EXPECT_EQ(s.GetBarWidthRatio(), 0.8);
    EXPECT_EQ(s.GetMinBodyHeight(), 3);
    EXPECT_EQ(s.GetRiseColor(), 0x0000FFu);
    EXPECT_EQ(s.GetFallColor(), 0x000000u);
    EXPECT_EQ(s.GetFlatColor(), 0x000000u);
    EXPECT_EQ(s.GetShadowColor(), 0x000000u);
    EXPECT_EQ(s.GetHandleColor(), 0xFFFFFFu);
    EXPECT_EQ(s.GetDragColor(), 0xC0C0C0u);
    EXPECT_EQ(s.GetStep(), 5.0);
}

void ExpectLineDefaults(const CLineSetting& s)
{
    ExpectBase(s, {0xFFFFFF, 0xFF6464, 20, 20});
    EXPECT_EQ(s.GetPointColor(), 0x8080FFu);
    EXPECT_EQ(s.GetLineColor(), 0x8080FFu);
    EXPECT_EQ(s.GetPointSize(), 8);
    EXPECT_EQ(s.GetLineWidth(), 4);
}

void Scramble(CBasePatternSetting& s)
{
    s.SetBkColor(0x123456);
    s.SetGridColor(0x654321);
    s.SetShowGrid(FALSE);
    s.SetGridWidth(3);
    s.SetColumns(30);
    s.SetRows(7);
    s.SetMinValue(-5.0);
    s.SetMaxValue(55.0);
    s.SetDefaultValue(-2.0);
}

void ScrambleK(CKSetting& s)
{
    Scramble(s);
    s.SetBarWidthRatio(0.5);
    s.SetMinBodyHeight(9);
    s.SetRiseColor(1);
    s.SetFallColor(2);
    s.SetFlatColor(3);
    s.SetShadowColor(4);
    s.SetHandleColor(5);
    s.SetDragColor(6);
    s.SetStep(2.0);
}

} // namespace

TEST(DesignSettings, Defaults)
{
    CBasePatternSetting base;
    ExpectBase(base, {0x000000, 0x00FF00, 20, 20});
    CKSetting k;
    ExpectKDefaults(k);
    CLineSetting line;
    ExpectLineDefaults(line);
}

TEST(DesignSettings, ResetGivesTheClassDefaults)
{
    CBasePatternSetting base;
    Scramble(base);
    base.Reset();
    ExpectBase(base, {0x000000, 0x00FF00, 20, 20});

    CKSetting k;
    ScrambleK(k);
    // Calling through the base pointer needs Reset to be virtual. A base-only Reset would leave 20
    // columns instead of 10 and the step at 2.0 instead of 5.0.
    CBasePatternSetting* asBase = &k;
    asBase->Reset();
    ExpectKDefaults(k);

    CLineSetting line;
    Scramble(line);
    line.SetPointColor(1);
    line.SetLineColor(2);
    line.SetPointSize(3);
    line.SetLineWidth(9);
    static_cast<CBasePatternSetting&>(line).Reset();
    ExpectLineDefaults(line);
}

TEST(DesignSettings, BarWidthRatioAndStepRules)
{
    // Both ends of 0 to 1 are accepted, and 1.0000001 shows that the upper limit has no tolerance.
    struct {
        double set;
        double kept;
    } ratios[] = {{1.5, 0.8}, {-0.1, 0.8}, {0.0, 0.0}, {1.0, 1.0}, {0.25, 0.25}, {1.0000001, 0.8}};
    for (const auto& r : ratios) {
        // Each case gets a new object, so a kept 0.8 can only be the default and not a ratio
        // accepted earlier.
        CKSetting k;
        k.SetBarWidthRatio(r.set);
        EXPECT_EQ(k.GetBarWidthRatio(), r.kept) << r.set;
    }
    CKSetting k;
    // Every ordered comparison with NaN is false, so a guard that only refuses "below 0 or above
    // 1" would let it in. The setter has to accept by being in range.
    k.SetBarWidthRatio(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(k.GetBarWidthRatio(), 0.8);
    // A negative step is stored as its magnitude, -2.5 becoming 2.5, while zero is stored as it
    // is.
    k.SetStep(-2.5);
    EXPECT_EQ(k.GetStep(), 2.5);
    k.SetStep(0.0);
    EXPECT_EQ(k.GetStep(), 0.0);
    k.SetStep(7.0);
    EXPECT_EQ(k.GetStep(), 7.0);
}

TEST(DesignSettings, CopyTakesOwnFieldsOnlyFromItsClass)
{
    // A line setting into a K-line setting: base fields only.
    CLineSetting line;
    Scramble(line);
    CKSetting k;
    // Step and rise colour are moved off their defaults first; otherwise a Copy that reset them to
    // 5.0 and 0x0000FF could not be told from one that left them alone.
    k.SetStep(9.0);
    k.SetRiseColor(0xABCDEF);
    k.Copy(&line);
    EXPECT_EQ(k.GetBkColor(), 0x123456u);
    EXPECT_EQ(k.GetGridColor(), 0x654321u);
    EXPECT_EQ(k.GetColumns(), 30);
    EXPECT_EQ(k.GetRows(), 7);
    EXPECT_EQ(k.GetShowGrid(), FALSE);
    EXPECT_EQ(k.GetGridWidth(), 3);
    EXPECT_EQ(k.GetMinValue(), -5.0);
    EXPECT_EQ(k.GetMaxValue(), 55.0);
    EXPECT_EQ(k.GetDefaultValue(), -2.0);
    EXPECT_EQ(k.GetStep(), 9.0);
    EXPECT_EQ(k.GetRiseColor(), 0xABCDEFu);
    EXPECT_EQ(k.GetBarWidthRatio(), 0.8);

    // A K-line setting into another: everything.
    CKSetting source;
    ScrambleK(source);
    CKSetting copy;
    copy.Copy(&source);
    EXPECT_EQ(copy.GetColumns(), 30);
    EXPECT_EQ(copy.GetBarWidthRatio(), 0.5);
    EXPECT_EQ(copy.GetMinBodyHeight(), 9);
    EXPECT_EQ(copy.GetRiseColor(), 1u);
    EXPECT_EQ(copy.GetDragColor(), 6u);
    EXPECT_EQ(copy.GetStep(), 2.0);

    // Into a line setting and into the base class.
    CLineSetting lineCopy;
    // The source has no point size to give, so the line setting keeps its default 8 while the
    // shared row count becomes 7.
    lineCopy.Copy(&source);
    EXPECT_EQ(lineCopy.GetRows(), 7);
    EXPECT_EQ(lineCopy.GetPointSize(), 8);
    CBasePatternSetting base;
    base.Copy(&source);
    EXPECT_EQ(base.GetBkColor(), 0x123456u);

    // A null source changes nothing.
    copy.Copy(nullptr);
    EXPECT_EQ(copy.GetStep(), 2.0);
}
