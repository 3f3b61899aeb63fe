// The module's application object and its module-wide objects.
#pragma once

#include <afxwin.h>

class CPatDataMgr;
class CStockkeyPoolMgr2;
class CTQLog;

class CTqVarnelApp : public CWinApp {
public:
    CTqVarnelApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Loads the resource library of the system's language from the module's
    // folder and makes it the resource handle; NULL when it is missing.
    HINSTANCE LoadResourceLibrary();
    void FreeResourceLibrary();
    HINSTANCE GetResourceLibrary() const { return m_hResourceLib; }

    // The folder of the module file, without a trailing backslash.
    static CString GetModuleFolder();
    // The file name of the resource library for this system's language.
    static LPCSTR GetResourceLibraryName();

private:
    HINSTANCE m_hResourceLib = nullptr;
};

// Module-wide objects, constructed in this order and destroyed in reverse.
extern CArray<int, int> g_zoomWidths;     // chart bar widths, filled on first use
extern CTqVarnelApp theApp;
extern CPatDataMgr g_designPatDataMgr;    // library of the editor the host opens
extern CStockkeyPoolMgr2 g_stockKeyPool;  // quote records of every window
extern CTQLog g_tqLog;

// Language of the XML readers (0, 1028 or 2052), set from the host's settings.
extern LANGID g_langIdXml;

CStockkeyPoolMgr2* GetStockKeyPoolMgr();
