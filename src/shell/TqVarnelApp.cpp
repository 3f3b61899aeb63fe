/*
 * Defines the application object and its module-wide companions, and manages the resource library.
 * InitInstance only opens the log beside the module. Loading and freeing the library are separate
 * calls, which switch the resource handle to it and back.
 */
#include "TqVarnelApp.h"

#include <StockKey2.h>
#include <TQLog.h>
#include <tqCommon.h>

#include "PatDataMgr.h"

// The order of these definitions is the order of construction.
CArray<int, int> g_zoomWidths;
CTqVarnelApp theApp;
CPatDataMgr g_designPatDataMgr;
CStockkeyPoolMgr2 g_stockKeyPool(20);
CTQLog g_tqLog;

LANGID g_langIdXml = 0;

CStockkeyPoolMgr2* GetStockKeyPoolMgr()
{
    return &g_stockKeyPool;
}

// g_tqLog is constructed after theApp, so logging has to wait for InitInstance.
CTqVarnelApp::CTqVarnelApp() : CWinApp(nullptr) {}

CString CTqVarnelApp::GetModuleFolder()
{
    // The extra zeroed byte keeps the path terminated even when it is cut at MAX_PATH characters.
    char path[MAX_PATH + 1] = "";
    ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
    CString folder(path);
    int slash = folder.ReverseFind('\\');
    // "C:\App\x.dll" gives "C:\App"; a path without a backslash gives an empty folder.
    return slash >= 0 ? folder.Left(slash) : CString();
}

BOOL CTqVarnelApp::InitInstance()
{
    CString logFolder;
    logFolder.Format("%s\\Log", (LPCSTR)GetModuleFolder());
    g_tqLog.storage(logFolder, "Varnel", "VARNEL", true, false);
    g_tqLog(0x40).Write("CTqVarnelApp::InitLog()");
    return CWinApp::InitInstance();
}

int CTqVarnelApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

LPCSTR CTqVarnelApp::GetResourceLibraryName()
{
    if (IsTraditionChinese())
        return "tqVarnRC.dll";
    if (IsSimplifiedChinese())
        return "tqVarnRCTWCN.dll";
    return "tqVarnRC.dll";
}

HINSTANCE CTqVarnelApp::LoadResourceLibrary()
{
    CString path;
    path.Format("%s\\%s", (LPCSTR)GetModuleFolder(), GetResourceLibraryName());
    m_hResourceLib = ::LoadLibraryA(path);
    // After a failed load the previous resource handle stays in force.
    if (m_hResourceLib)
        AfxSetResourceHandle(m_hResourceLib);
    return m_hResourceLib;
}

void CTqVarnelApp::FreeResourceLibrary()
{
    if (!m_hResourceLib)
        return;
    // Later lookups fall back to the module's own resources.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ::FreeLibrary(m_hResourceLib);
    m_hResourceLib = nullptr;
}
