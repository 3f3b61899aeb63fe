#include <gtest/gtest.h>

#include <afxwin.h>

TEST(CStringTest, FindAndMidFollowTheFrameworkRules)
{
    CString s("abc.def.pat");
    EXPECT_EQ(s.Find('.'), 3);
    EXPECT_EQ(s.Find('.', 4), 7);
    EXPECT_EQ(s.Find("def"), 4);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find('a', 100), -1);
    EXPECT_EQ(s.ReverseFind('.'), 7);
    EXPECT_EQ(s.Mid(4), "def.pat");
    EXPECT_EQ(s.Mid(4, 3), "def");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Left(3), "abc");
    EXPECT_EQ(s.Right(3), "pat");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(99), s);
}

TEST(CStringTest, FormatAndCase)
{
    CString s;
    s.Format("%s-%d-%.2f", "x", 42, 1.5);
    EXPECT_EQ(s, "x-42-1.50");
    s.MakeUpper();
    EXPECT_EQ(s, "X-42-1.50");
    EXPECT_EQ(CString("Abc").CompareNoCase("aBC"), 0);
    EXPECT_LT(CString("Abc").Compare("abc"), 0);
    CString t("  padded \t");
    t.Trim();
    EXPECT_EQ(t, "padded");
}
