// The English resource library as the resource handle for every design test,
// so that the tracker finds its cursors.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "TestSupport.h"

namespace {

class DesignTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_hRes = testing_support::UseResourceLibrary("tqVarnRC.dll");
        ASSERT_NE(m_hRes, nullptr);
    }
    void TearDown() override
    {
        testing_support::FreeResourceLibrary(m_hRes);
    }

private:
    HINSTANCE m_hRes = nullptr;
};

const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new DesignTestEnvironment);

} // namespace
