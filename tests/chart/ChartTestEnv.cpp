// The English resource library as the resource handle, and the XML library
// kept up, for every chart test.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <XmlHelper.h>

namespace {

class ChartTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        CXmlHelperMgr::Initialize();
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        CString folder(path);
        folder = folder.Left(folder.ReverseFind('\\'));
        m_hRes = ::LoadLibraryA(folder + "\\tqVarnRC.dll");
        ASSERT_NE(m_hRes, nullptr);
        AfxSetResourceHandle(m_hRes);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        if (m_hRes)
            ::FreeLibrary(m_hRes);
        CXmlHelperMgr::Uninitialize();
    }

private:
    HINSTANCE m_hRes = nullptr;
};

const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ChartTestEnvironment);

} // namespace
