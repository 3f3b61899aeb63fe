// The module's three exports and its entry point.
#include <afxwin.h>

#include <ExtUIModule.h>
#include <YPApp.h>

#include "KBHook.h"
#include "PatternDlg.h"
#include "TqVarnelApp.h"
#include "UIThreadCall.h"

namespace {

// Takes back what start-up did when no window will do it in its last message.
void UndoStart(BOOL oleInitialized)
{
    theApp.FreeResourceLibrary();
    CKBHook::Instance().Uninstall();
    if (oleInitialized)
        ::OleUninitialize();
}

} // namespace

extern "C" int __cdecl YPExtUIModuleInit(IYPApp* host, void* reserved, EXTUIMODULE::IExtUIModule** out)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!out)
        return 0;

    CPatternDlg* pDlg = nullptr;
    BOOL oleInitialized = FALSE;
    BOOL destroyed = FALSE;
    try {
        ::OleInitialize(nullptr);
        oleInitialized = TRUE;
        CKBHook::Instance().Install();
        if (!theApp.LoadResourceLibrary())
            AfxMessageBox(35000, MB_OK);

        pDlg = new CPatternDlg(nullptr);
        pDlg->SetDestroyedFlag(&destroyed);
        pDlg->SetHostApp(host);
        BOOL created = pDlg->Create(CPatternDlg::IDD, CWnd::GetDesktopWindow());
        if (!created || destroyed) {
            // A window that did not come up is no start: a window that was
            // attached ended the object and undid start-up in its last message.
            if (!destroyed) {
                pDlg->SetDestroyedFlag(nullptr);
                delete pDlg;
                UndoStart(oleInitialized);
            }
            *out = nullptr;
            return 0;
        }
        pDlg->SetDestroyedFlag(nullptr);
        pDlg->InitPlacement();
        CKBHook::Instance().SetMainWnd(pDlg->m_hWnd);
        *out = static_cast<IPatternUIAction*>(pDlg);
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }

    if (pDlg && !destroyed) {
        pDlg->SetDestroyedFlag(&destroyed);
        if (pDlg->m_hWnd) {
            pDlg->DestroyWindow(); // its last message undoes start-up
        } else {
            delete pDlg;
            UndoStart(oleInitialized);
        }
    } else if (!pDlg) {
        UndoStart(oleInitialized);
    }
    *out = nullptr;
    return 0;
}

extern "C" int __cdecl DllPreTranslateMessage(MSG* msg)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!msg)
        return 0;
    AfxLockTempMaps();
    BOOL translated = FALSE;
    try {
        translated = theApp.CWinThread::PreTranslateMessage(msg);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    AfxUnlockTempMaps();
    return translated;
}

extern "C" void __cdecl YPPluginFini(EXTUIMODULE::IExtUIModule* module)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // A window that already went is no longer behind the pointer.
    CPatternDlg* pDlg = CPatternDlg::FromModule(module);
    if (pDlg && pDlg->m_hWnd)
        pDlg->DestroyWindow();
}

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(hInstance);
        AfxDllProcessAttach(hInstance);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxDllProcessDetach();
        CUIThreadCall::UnregisterWindowClass();
    }
    return TRUE;
}
