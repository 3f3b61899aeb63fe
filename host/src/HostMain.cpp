// The stand-in host terminal: reads its settings, starts its services, loads
// the screener module, pumps messages for it and ends it when it closes.
// With --send it is instead the client of a running host.
#include <afxwin.h>

#include "HostClient.h"
#include "HostModule.h"
#include "HostOptions.h"
#include "HostRuntime.h"
#include "HostScript.h"
#include "HostWindow.h"

#include <stdio.h>

namespace {

// Null until WinMain has built the runtime; until then OnCrash can write only to stderr.
CHostRuntime* g_crashLog = nullptr;

// Last-resort handler: records the exception, then ends the process with exit code 3, so no
// destructors run and the return value is not used.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
    void* address = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionAddress : nullptr;
    if (g_crashLog)
        g_crashLog->Log().Write("CRASH: exception %08lX at %p", (unsigned long)code, address);
    fprintf(stderr, "tqHost: CRASH: exception %08lX at %p\n", (unsigned long)code, address);
    fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Reports a failure to stderr, to the log if there is a runtime, and in a message box if
// interactive. The text is passed as an argument to "%s", so percent signs in it are harmless.
void Report(CHostRuntime* rt, bool interactive, const std::string& text)
{
    fprintf(stderr, "tqHost: %s\n", text.c_str());
    if (rt)
        rt->Log().Write("%s", text.c_str());
    if (interactive)
        ::MessageBoxA(nullptr, text.c_str(), "Stand-in Host Terminal", MB_ICONERROR);
}

// A bare file name has no folder part and yields the program's own folder.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? CHostApp::ExeFolder() : path.substr(0, slash);
}

} // namespace

// Exit codes: 1 when startup fails, 4 when the script file cannot be loaded, 3 from OnCrash,
// otherwise the window's own code. In client mode the code is what HostClientRun returns.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CHostOptions options;
    std::string error;
    std::vector<std::string> args = CHostOptions::SplitCommandLine(::GetCommandLineA());
    // The first argument is the program itself, not an option.
    if (!args.empty())
        args.erase(args.begin());
    if (!options.Parse(args, &error)) {
        fprintf(stderr, "tqHost: %s\n", error.c_str());
        return 1;
    }
    if (options.send)
        return HostClientRun(options.name, options.command, options.timeoutMs);

    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(OnCrash);
    // Unattended runs must not show startup message boxes, which would wait for an answer that
    // never comes.
    bool automated = !options.scriptPath.empty() || !options.inlineCommands.empty() || options.autoAnswer > 0;

    CHostRuntime runtime;
    g_crashLog = &runtime;
    CHostApp& app = runtime.App();
    std::string settings = options.settingsPath.empty() ? std::string((LPCSTR)CHostApp::DefaultSettingsPath())
                                                        : options.settingsPath;
    if (!app.LoadSettings(settings.c_str()))
        fprintf(stderr, "tqHost: no settings file %s; every setting is unset\n", settings.c_str());
    // Applied after the file so that command-line values win, and before the log path is looked
    // up, so Host.LogFile can be overridden too.
    for (const auto& o : options.overrides)
        app.SetSetting(o.first.c_str(), o.second.c_str());
    app.ResolveFolders(FolderOf(settings));

    std::string logPath = !options.logPath.empty() ? options.logPath : app.Setting("Host.LogFile");
    if (logPath.empty())
        logPath = "tqHost.log";
    // A path with a drive letter or a leading slash is kept; others go beside the settings file:
    // with C:\h\s.ini, logs\a.log becomes C:\h\logs\a.log.
    if (!(logPath.size() > 1 && logPath[1] == ':') && logPath[0] != '\\' && logPath[0] != '/')
        logPath = FolderOf(settings) + "\\" + logPath;
    runtime.Log().Open(logPath);
    runtime.Log().Write("host %s starting: settings %s, user folder %s, install folder %s", options.name.c_str(),
                        settings.c_str(), app.Setting("System.UserPath").c_str(),
                        app.Setting("InstallFolder").c_str());

    if (!runtime.Start(&error)) {
        Report(&runtime, !automated, "the data folder cannot be read: " + error);
        return 1;
    }
    // Zero is a real latency, so only a negative value means not given; for the font size below,
    // zero also means not given.
    if (options.latencyMs >= 0)
        runtime.CmdService().SetLatency(options.latencyMs);
    if (options.autoAnswer > 0) {
        runtime.SetAutoAnswer(options.autoAnswer);
        runtime.SymbolActions().SetMenusShown(false);
    }
    if (options.fontSize > 0)
        runtime.FontMgr().SetSize(options.fontSize);
    if (!options.noCache)
        runtime.WritePresetCache(true);
    if (options.offline)
        runtime.SetOnline(false);

    CHostModule module;
    CHostWindow window(&runtime, &module, options.name);
    if (!window.Create(!options.hidden)) {
        Report(&runtime, !automated, "the host window cannot be created");
        return 1;
    }
    // Installed before the module is loaded, so that events during its start are handled too. It
    // captures locals by reference and must not be called once WinMain has returned.
    module.SetEventHandler([&](int event) {
        runtime.Log().Write("module event %d (%s)", event, event == EXTUI_EVENT_CLOSED ? "closed" : "shown");
        if (event == EXTUI_EVENT_CLOSED)
            window.Quit(window.ExitCode());
    });

    std::string modulePath = options.modulePath.empty() ? CHostApp::ExeFolder() + "\\tqVarnel.dll" : options.modulePath;
    // Start runs only if Load succeeded, so error holds the message of whichever step failed.
    if (!module.Load(modulePath, &error) || !module.Start(&app, &error)) {
        Report(&runtime, !automated, error);
        return 1;
    }
    runtime.Log().Write("module started, main window %p", (void*)module.MainWindow());
    module.Module()->Show(1);

    // Quotes are driven either by a separate thread, at 1000 ms unless a positive interval is
    // given, or by the host window.
    if (options.feedThread)
        runtime.MarketData().StartFeedThread(options.tickMs > 0 ? options.tickMs : 1000);
    else
        window.StartTicks(options.tickMs);
    if (!options.scriptPath.empty() || !options.inlineCommands.empty()) {
        std::unique_ptr<CHostScript> script(new CHostScript);
        if (!options.scriptPath.empty() && !script->LoadFile(options.scriptPath, &error)) {
            Report(&runtime, false, error);
            // The module is already running here, so it has to be ended before this early return.
            module.End();
            return 4;
        }
        script->LoadText(options.inlineCommands, ';');
        window.RunScript(std::move(script), options.quitAfterScript);
    }

    MSG msg;
    // Stops on WM_QUIT (0) and on a GetMessage error (-1). The host window sees each message
    // before the module, and one that either consumes is not dispatched.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (window.PreTranslate(&msg))
            continue;
        if (module.PreTranslate(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    int exitCode = window.ExitCode();
    runtime.Log().Write("host ending (exit code %d)", exitCode);
    // Shutdown order matters: the feed stops first so that no tick reaches a module being ended,
    // and the runtime stops last because the module was started on its app object.
    runtime.MarketData().StopFeedThread();
    module.End();
    runtime.Log().Write("module ended");
    runtime.Stop();
    runtime.Log().Write("host ended");
    // The runtime is destroyed on return, so a later crash must not log through it.
    g_crashLog = nullptr;
    return exitCode;
}
