/*
 * Checks MFC's runtime class information on two small families, one of plain CObject classes and
 * one of windows. The macros tie a static CRuntimeClass to each class and link it to its base's,
 * and the tests follow these links through IsKindOf, IsDerivedFrom, CreateObject and
 * DYNAMIC_DOWNCAST. The window objects serve as plain C++ objects here, without a window handle.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    // Set by the default constructor, so reading 4 from a CreateObject result shows that a real
    // CSquare was constructed.
    int m_side = 4;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CPanel : public CWnd {
    DECLARE_DYNCREATE(CPanel)
};
IMPLEMENT_DYNCREATE(CPanel, CWnd)

class CSpecialPanel : public CPanel {
    DECLARE_DYNAMIC(CSpecialPanel)
};
IMPLEMENT_DYNAMIC(CSpecialPanel, CPanel)

} // namespace

TEST(RuntimeClassTest, IsKindOfWalksTheBaseChain)
{
    CSpecialPanel special;
    CSquare square;
    CDialog dialog;
    CButton button;
    struct Case {
        // Held as the base pointer, so the virtual GetRuntimeClass has to find the real class.
        const CObject* object;
        CRuntimeClass* cls;
        bool expected;
    };
    const Case cases[] = {
        {&special, RUNTIME_CLASS(CSpecialPanel), true},
        {&special, RUNTIME_CLASS(CPanel), true},
        {&special, RUNTIME_CLASS(CWnd), true},
        {&special, RUNTIME_CLASS(CCmdTarget), true},
        {&special, RUNTIME_CLASS(CObject), true},
        {&special, RUNTIME_CLASS(CDialog), false},
        {&square, RUNTIME_CLASS(CShape), true},
        {&square, RUNTIME_CLASS(CWnd), false},
        {&dialog, RUNTIME_CLASS(CWnd), true},
        {&dialog, RUNTIME_CLASS(CPanel), false},
        {&button, RUNTIME_CLASS(CWnd), true},
        {&button, RUNTIME_CLASS(CEdit), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.cls) != 0, c.expected)
            << c.object->GetRuntimeClass()->m_lpszClassName << " kind of " << c.cls->m_lpszClassName;
    EXPECT_STREQ(special.GetRuntimeClass()->m_lpszClassName, "CSpecialPanel");
    EXPECT_EQ(RUNTIME_CLASS(CSpecialPanel)->GetBaseClass(), RUNTIME_CLASS(CPanel));
    EXPECT_TRUE(RUNTIME_CLASS(CSquare)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CSquare)));
}

TEST(RuntimeClassTest, DynamicCreationMakesTheRightClass)
{
    CObject* o = RUNTIME_CLASS(CSquare)->CreateObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(static_cast<CSquare*>(o)->m_side, 4);
    delete o;

    CObject* w = RUNTIME_CLASS(CPanel)->CreateObject();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CWnd)));
    // CreateObject runs the default constructor; a window would need a later call to Create.
    EXPECT_EQ(static_cast<CWnd*>(w)->m_hWnd, nullptr);
    delete w;

    // Classes that are only dynamic cannot be created.
    EXPECT_EQ(RUNTIME_CLASS(CSpecialPanel)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
}

TEST(RuntimeClassTest, DynamicDowncastChecksTheClass)
{
    CSpecialPanel special;
    CWnd plain;
    CObject* a = &special;
    CObject* b = &plain;
    // The check starts at CSpecialPanel and matches at its base CPanel, while b is a bare CWnd
    // with no CPanel in its chain.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CPanel, a), static_cast<CPanel*>(&special));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSpecialPanel, a), &special);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CPanel, b), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CDialog, a), nullptr);
    // The cast gives the null a type; a null object comes back as null.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CPanel, (CObject*)nullptr), nullptr);
}
