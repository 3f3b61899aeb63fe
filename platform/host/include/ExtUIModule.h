// The module interface the host drives, and the host's listener of it.
#pragma once

#include <windows.h>
#include <vector>

namespace EXTUIMODULE {

enum { EXTUI_EVENT_SHOWN = 0, EXTUI_EVENT_CLOSED = 2 };

class IExtUIModule;

class IExtUIModuleListener {
public:
    virtual void OnModuleEvent(IExtUIModule* module, int event) = 0;
};

class IExtUIModule {
public:
    virtual int Initialize() = 0;
    virtual int Show(unsigned int mode) = 0;
    virtual HWND GetHwnd() = 0;
    virtual void OnHostEvent(DWORD arg) = 0;
    virtual void OnHostCommand(DWORD arg) = 0;
    virtual void AddListener(IExtUIModuleListener* listener) = 0;
    virtual void RemoveListener(IExtUIModuleListener* listener) = 0;
};

} // namespace EXTUIMODULE

using EXTUIMODULE::EXTUI_EVENT_CLOSED;
using EXTUIMODULE::EXTUI_EVENT_SHOWN;
using EXTUIMODULE::IExtUIModuleListener;

// One chart bar handed to the pattern editor: six doubles, 48 bytes.
struct _tagDesignBar {
    double value1;
    double value2;
    double close;
    double open;
    double high;
    double low;
};

// The screener's module interface: the seven operations of IExtUIModule first.
class IPatternUIAction : public EXTUIMODULE::IExtUIModule {
public:
    // 0 cancelled, 1 line, 2 K-line.
    virtual int AskPatternType(int flag, HWND parent) = 0;
    virtual void OpenDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent) = 0;
};

// Exports of the module DLL.
typedef int(__cdecl* PFN_YPExtUIModuleInit)(class IYPApp* host, void* reserved, EXTUIMODULE::IExtUIModule** out);
typedef int(__cdecl* PFN_DllPreTranslateMessage)(MSG* msg);
typedef void(__cdecl* PFN_YPPluginFini)(EXTUIMODULE::IExtUIModule* module);
