// The English resource library as the resource handle, and the XML library
// kept up, for every chart test.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "TestSupport.h"
#include <XmlHelper.h>

namespace {

class ChartTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        CXmlHelperMgr::Initialize();
        m_hRes = testing_support::UseResourceLibrary("tqVarnRC.dll");
        ASSERT_NE(m_hRes, nullptr);
    }
    void TearDown() override
    {
        testing_support::FreeResourceLibrary(m_hRes);
        CXmlHelperMgr::Uninitialize();
    }

private:
    HINSTANCE m_hRes = nullptr;
};

const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ChartTestEnvironment);

} // namespace
