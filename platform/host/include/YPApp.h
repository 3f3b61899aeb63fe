// The host application: settings, app state, services by number.
#pragma once

#include <afx.h>

namespace YPAPPV2 {
class IYPAppEventV2 {
public:
    virtual void OnAppStateChanged(int state, int noRefresh) = 0;
};
} // namespace YPAPPV2

// Service numbers of IYPApp::GetService.
enum {
    YPSERVICE_MARKETDATA = 2,
    YPSERVICE_CMDSERVICE = 3,
    YPSERVICE_FONTMGR = 6,
    YPSERVICE_SYMBOLACTIONS = 13,
    YPSERVICE_COLORSET = 16,
};

// Slots that the module never calls are kept so that the order holds.
class IYPApp {
public:
    virtual void Advise(YPAPPV2::IYPAppEventV2* sink) = 0;                  // 0
    virtual void Unadvise(YPAPPV2::IYPAppEventV2* sink) = 0;                // 1
    virtual int TestAppState(int state) = 0;                                // 2
    virtual void GetSetting(CString& out, LPCSTR key) = 0;                  // 3: empty when unset
    virtual int Reserved4() { return 0; }                                   // 4
    virtual void* GetService(int id) = 0;                                   // 5: null when absent
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    virtual int Reserved8() { return 0; }
    virtual int Reserved9() { return 0; }
    virtual int Reserved10() { return 0; }
    virtual int Reserved11() { return 0; }
    virtual int Reserved12() { return 0; }
    virtual int Reserved13() { return 0; }
    virtual int Reserved14() { return 0; }
    virtual void GetSetting2(CString& out, LPCSTR key) = 0;                 // 15
};
