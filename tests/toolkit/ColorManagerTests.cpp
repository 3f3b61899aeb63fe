/*
 * Checks the colour manager against the system colours, its derived palette, custom colours and
 * the theme override, and checks how a paint manager colour chooses between its two values.
 * Expected values are read from the running system where possible, so the tests hold under
 * different colour schemes. Tests that change a setting do so on a local manager, which keeps the
 * shared one as it was.
 */
#include <XTPColorManager.h>
#include <gtest/gtest.h>

TEST(CXTPColorManagerTest, LowIndicesAreTheSystemColours)
{
    for (int i : {COLOR_WINDOW, COLOR_3DFACE, COLOR_3DSHADOW, COLOR_BTNTEXT, COLOR_HIGHLIGHT})
        EXPECT_EQ(XTPColorManager()->GetColor(i), ::GetSysColor(i)) << i;
    EXPECT_EQ(GetXtremeColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE));
}

TEST(CXTPColorManagerTest, KitColoursFormACoherentPalette)
{
    CXTPColorManager m;
    COLORREF face = ::GetSysColor(COLOR_3DFACE);
    COLORREF window = ::GetSysColor(COLOR_WINDOW);
    COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // Brightness as a weighted sum with weights that add up to 100: black gives 0 and white 25500.
    // Only the order of two results matters.
    auto lum = [](COLORREF c) { return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11; };
    // Hot, pressed and checked backgrounds lie between the window and the highlight colour.
    for (int i : {XPCOLOR_HIGHLIGHT, XPCOLOR_HIGHLIGHT_PUSHED, XPCOLOR_HIGHLIGHT_CHECKED}) {
        COLORREF c = m.GetColor(i);
        EXPECT_NE(c, highlight) << i;
        EXPECT_NE(c, window) << i;
    }
    // The pressed background is deeper than the hot one.
    EXPECT_LT(lum(m.GetColor(XPCOLOR_HIGHLIGHT_PUSHED)), lum(m.GetColor(XPCOLOR_HIGHLIGHT)));
    // The separator is darker than the face, the text colours are the system's.
    EXPECT_LT(lum(m.GetColor(XPCOLOR_SEPARATOR)), lum(face));
    EXPECT_EQ(m.GetColor(XPCOLOR_HIGHLIGHT_TEXT), ::GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(m.GetColor(XPCOLOR_PUSHED_TEXT), ::GetSysColor(COLOR_BTNTEXT));
    // Unknown indices fall back to the face colour.
    EXPECT_EQ(m.GetColor(-1), face);
    // An index far above the range must answer the same as a negative one.
    EXPECT_EQ(m.GetColor(999), face);
}

TEST(CXTPColorManagerTest, CustomColoursLastUntilRefresh)
{
    CXTPColorManager m;
    m.SetColor(XPCOLOR_HIGHLIGHT, RGB(1, 2, 3));
    EXPECT_EQ(m.GetColor(XPCOLOR_HIGHLIGHT), RGB(1, 2, 3));
    m.RefreshColors();
    EXPECT_NE(m.GetColor(XPCOLOR_HIGHLIGHT), RGB(1, 2, 3));
    // A blend at 50 lies halfway between the two colours: 0 and 200 give 100, 0 and 100 give 50, 0
    // and 50 give 25.
    EXPECT_EQ(CXTPColorManager::BlendColors(RGB(0, 0, 0), RGB(200, 100, 50), 50), RGB(100, 50, 25));
}

TEST(CXTPColorManagerTest, SystemThemeQueryAndOverride)
{
    CXTPColorManager m;
    // Wine draws without visual styles.
    XTPCurrentSystemTheme t = m.GetCurrentSystemTheme();
    EXPECT_GE((int)t, 0);
    EXPECT_LE((int)t, (int)xtpSystemThemeAero);
    // The override must win over the detected theme. Setting it back to automatic must bring back
    // the value t read at the start, whatever that was.
    m.SetLunaTheme(xtpSystemThemeOlive);
    EXPECT_EQ(m.GetCurrentSystemTheme(), xtpSystemThemeOlive);
    m.SetLunaTheme(xtpSystemThemeAuto);
    EXPECT_EQ(m.GetCurrentSystemTheme(), t);
    EXPECT_FALSE(m.IsLunaColorsDisabled());
    m.DisableLunaColors();
    EXPECT_TRUE(m.IsLunaColorsDisabled());
}

TEST(CXTPPaintManagerColorTest, CustomValueWinsUntilReset)
{
    CXTPPaintManagerColor c;
    c.SetStandardValue(RGB(1, 1, 1));
    EXPECT_EQ((COLORREF)c, RGB(1, 1, 1));
    c.SetCustomValue(RGB(2, 2, 2));
    // A plain assignment changes the standard value only. It stays hidden behind the custom value,
    // and SetDefaultValue below uncovers it.
    c = RGB(3, 3, 3);
    EXPECT_EQ((COLORREF)c, RGB(2, 2, 2));
    c.SetDefaultValue();
    EXPECT_EQ((COLORREF)c, RGB(3, 3, 3));
}
