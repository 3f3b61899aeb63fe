// The English resource library as the resource handle for every design test,
// so that the tracker finds its cursors.
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {

class DesignTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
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
    }

private:
    HINSTANCE m_hRes = nullptr;
};

const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new DesignTestEnvironment);

} // namespace
