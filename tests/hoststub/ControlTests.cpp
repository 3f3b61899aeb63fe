// The host's control commands and scripts, its screen pictures and its sinks.
#include <gtest/gtest.h>

#include "HostController.h"
#include "HostPng.h"
#include "HostRuntime.h"
#include "HostScript.h"
#include "HostSinkList.h"
#include "TestSupport.h"

#include <wincodec.h>

#include <atomic>
#include <utility>
#include <thread>

using namespace testing_support;

namespace {

// Reads PNG bytes back through the system's decoder, as RGB rows.
bool DecodePng(const std::string& png, int* width, int* height, std::vector<unsigned char>& rgb)
{
    // CoInitializeEx also succeeds with S_FALSE when this thread has already set COM up, and that
    // success needs its own CoUninitialize. After a failure there must be none, so the flag
    // remembers which it was.
    bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT w = 0, h = 0;
    // The chain stops at the first failure, so the pointers of the later steps stay null and the
    // release loop skips them. An empty string fails before any COM object is made.
    bool ok = !png.empty() &&
              SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, (void**)&factory)) &&
              SUCCEEDED(factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromMemory((BYTE*)png.data(), (DWORD)png.size())) &&
              SUCCEEDED(factory->CreateDecoderFromStream(stream, &GUID_ContainerFormatPng,
                                                         WICDecodeMetadataCacheOnDemand, &decoder)) &&
              SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) &&
              SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
              SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr,
                                              0, WICBitmapPaletteTypeCustom));
    if (ok) {
        // Rows are packed without padding: a picture 3 pixels wide has a stride of 9 bytes, the
        // same layout as the pixels the tests compare with.
        rgb.assign((size_t)w * h * 3, 0);
        ok = SUCCEEDED(converter->CopyPixels(nullptr, w * 3, (UINT)rgb.size(), rgb.data()));
        // The converter delivers blue first, so the first and third byte of each pixel change
        // places to give RGB.
        for (size_t i = 0; ok && i < rgb.size(); i += 3)
            std::swap(rgb[i], rgb[i + 2]);
        *width = (int)w;
        *height = (int)h;
    }
    // The objects go in the reverse order of their creation, and before CoUninitialize, after
    // which they must no longer be touched.
    for (IUnknown* p : std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory})
        if (p)
            p->Release();
    if (com)
        ::CoUninitialize();
    return ok;
}

} // namespace

TEST(HostPng, EncodesPixelsLosslessly)
{
    struct Case {
        int width, height;
    };
    // The first picture has 18 bytes of pixels. The second has 301 * 250 * 3 = 225750, more than
    // the 65535 that one stored deflate block can hold, and an odd row length of 903.
    for (Case c : {Case{3, 2}, Case{301, 250}}) {
        SCOPED_TRACE(c.width);
        std::vector<unsigned char> rgb((size_t)c.width * c.height * 3);
        // The pattern wraps at 256 and shifts by one every 13 bytes, so misplaced bytes or rows
        // show up: byte 13 is 91 + 1 = 92, byte 37 is 259 + 2 = 261, stored as 5.
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = (unsigned char)(i * 7 + i / 13);
        std::string png = HostPng::Encode(c.width, c.height, rgb);
        // The explicit length 8 compares the whole PNG signature.
        ASSERT_EQ(png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
        int w = 0, h = 0;
        std::vector<unsigned char> back;
        ASSERT_TRUE(DecodePng(png, &w, &h, back));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(back, rgb);
    }
}

// A screen picture of flat colours, as the screener shows them, is small.
TEST(HostPng, CompressesFlatPictures)
{
    // The raw pixels take 4800000 bytes and the limit below is 204800, so the encoder must shrink
    // them by more than 23 times.
    const int width = 1600, height = 1000;
    std::vector<unsigned char> rgb((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[((size_t)y * width + x) * 3];
            // Red splits the picture at column 640, and green alternates in bands of 20 rows: 200
            // for rows 0 to 19, 13 for rows 20 to 39. Neighbouring pixels and rows are therefore
            // mostly equal.
            p[0] = x < 640 ? 10 : 240;
            p[1] = (y / 20) % 2 ? 13 : 200;
            p[2] = 20;
        }
    std::string png = HostPng::Encode(width, height, rgb);
    EXPECT_LT(png.size(), 200u * 1024) << png.size();
    int w = 0, h = 0;
    std::vector<unsigned char> back;
    ASSERT_TRUE(DecodePng(png, &w, &h, back));
    EXPECT_EQ(back, rgb);
}

// Window procedure for the capture test. It fills the whole 64 by 48 area with blue and then the
// left 32 columns with red, so the order of the two fills matters.
LRESULT CALLBACK TwoColours(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(h, &ps);
        RECT all = {0, 0, 64, 48}, half = {0, 0, 32, 48};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
        ::FillRect(dc, &all, blue);
        ::FillRect(dc, &half, red);
        ::DeleteObject(red);
        ::DeleteObject(blue);
        ::EndPaint(h, &ps);
        return 0;
    }
    return ::DefWindowProcA(h, msg, w, l);
}

TEST(HostPng, CapturesAWindowFromTheScreen)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TwoColours;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "HostPngTwoColours";
    ::RegisterClassA(&wc);
    // A popup without a frame makes the client area the whole window, so its pixel 0,0 is screen
    // pixel 40,40. Topmost keeps ordinary windows from covering what is captured.
    HWND w = ::CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 40, 40, 64, 48, nullptr,
                               nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    ::UpdateWindow(w);
    // The picture is read from the screen, so painting must have got there first: pending messages
    // are handled and batched GDI calls flushed before the capture.
    PumpMessages(50);
    ::GdiFlush();
    std::vector<unsigned char> rgb;
    // Right and bottom are exclusive: 104 - 40 = 64 columns and 88 - 40 = 48 rows.
    RECT r = {40, 40, 104, 88};
    ASSERT_TRUE(HostPng::CaptureScreen(r, rgb));
    ASSERT_EQ(rgb.size(), 64u * 48 * 3);
    // Both samples lie in row 10, at column 5 in the red half and column 50 in the blue half. That
    // gives byte offsets 645 * 3 = 1935 and 690 * 3 = 2070.
    size_t left = (10 * 64 + 5) * 3, right = (10 * 64 + 50) * 3;
    EXPECT_EQ(rgb[left], 255);
    EXPECT_EQ(rgb[left + 2], 0);
    EXPECT_EQ(rgb[right], 0);
    EXPECT_EQ(rgb[right + 2], 255);
    ::DestroyWindow(w);
}

// Runs control commands against a started runtime with a temporary install folder. Members are
// destroyed in reverse order, so the controller goes before the runtime it points to, and the
// runtime before the folder.
class Control : public ::testing::Test {
protected:
    struct StateSink : YPAPPV2::IYPAppEventV2 {
        std::vector<int> states;
        void OnAppStateChanged(int state, int) override { states.push_back(state); }
    };

    void SetUp() override
    {
        runtime.App().SetSetting("Host.DataFolder", (CHostApp::ExeFolder() + "\\hostdata").c_str());
        runtime.App().SetSetting("InstallFolder", (LPCSTR)install.Path());
        runtime.App().SetSetting("System.APPID", "T");
        ASSERT_TRUE(runtime.Start(nullptr));
        // The sink joins after Start, so it records only the changes a test brings about.
        runtime.App().Advise(&sink);
        CHostController::Env env;
        env.runtime = &runtime;
        env.quit = [this](int code) { quitCode = code; };
        controller.reset(new CHostController(env));
    }
    // The sink is declared after the runtime and dies first, so it must be taken off the list
    // while both still exist.
    void TearDown() override { runtime.App().Unadvise(&sink); }

    // Passes one line to the controller and returns its result. Callers that don't care about the
    // error text leave the pointer out, and a local string takes it.
    long Run(const std::string& line, std::string* error = nullptr)
    {
        std::string e;
        return controller->Execute(line, error ? error : &e);
    }

    TempFolder install;
    CHostRuntime runtime;
    StateSink sink;
    std::unique_ptr<CHostController> controller;
    // No test quits with -100, so any other value shows that the quit callback ran.
    int quitCode = -100;
};

TEST_F(Control, OfflineAndOnlineReachTheAppSinksAndTheConnectionState)
{
    EXPECT_EQ(Run("state"), 1);
    EXPECT_EQ(Run("offline"), 1);
    // Three numberings meet here: the command and ConnState give 0 when offline, but online is 1
    // for the command and 2 for ConnState. The sink hears 1 for going offline and 0 for coming
    // back.
    EXPECT_EQ(runtime.App().ConnState(), 0);
    EXPECT_EQ(Run("state"), 0);
    EXPECT_EQ(Run("online"), 1);
    EXPECT_EQ(runtime.App().ConnState(), 2);
    EXPECT_EQ(sink.states, (std::vector<int>{1, 0}));
    EXPECT_NE(runtime.App().TestAppState(1), 0);
    EXPECT_EQ(runtime.App().TestAppState(0), 0);
}

TEST_F(Control, CommandsAndTheirErrors)
{
    struct Case {
        const char* line;
        long result;
    };
    // The rows run in order on one controller and some build on earlier ones: logcount finds the
    // single line that the log command before it wrote. A font size of 99 is brought down to 28,
    // and the result is the size in force.
    const Case cases[] = {
        {"fail PatSearch 500 Server busy", 1},
        {"fail 304 Not Modified", 1},
        {"fail PatSearch", -1},
        {"delay PatConf 250", 1},
        {"delay -3", -1},
        {"hold", 1},
        {"reset", 1},
        {"latency 10", 1},
        {"latency x", -1},
        {"font 14", 14},
        {"font 99", 28},
        {"ticks off", 1},
        {"ticks maybe", -1},
        {"answer 1", 1},
        {"window", 0},
        {"visible", 0},
        {"close", -1},
        {"cache", 3},
        {"log a \"quoted text\"", 1},
        {"logcount quoted text", 1},
        {"screenshot x.png nowhere", -1},
        {"frobnicate", -1},
        {"quit 7", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_EQ(Run(c.line, &error), c.result);
        // An error text must come with -1 and with no other result; 0, as from window, is a plain
        // answer.
        EXPECT_EQ(error.empty(), c.result != -1) << error;
    }
    // These effects outlast the table. The rejected "ticks maybe" must not have switched the ticks
    // back on.
    EXPECT_EQ(quitCode, 7);
    EXPECT_EQ(runtime.FontMgr().Size(), 28);
    EXPECT_FALSE(runtime.MarketData().IsTicking());
}

TEST_F(Control, ScriptWaitsWhileThingsHappenAndStopsAtTheFirstError)
{
    CHostScript script;
    script.LoadText("latency 100; fail PatConf 500 boom; wait-tasks 2000; log after; sleep 50; bogus; log never", ';');
    VXCmdSvr::ICmdTask* task = runtime.CmdService().CreateTask();
    task->SetService("DIVadIzo");
    task->SetCommand("PatConf");
    task->SetParam("<Param><TYPE>K</Type></Param>", 28);
    // The task is sent only after this step, so the latency and the prepared failure are already
    // in force when it leaves.
    bool more = script.Step(*controller);  // runs up to the wait
    EXPECT_TRUE(more);
    task->Send();
    EXPECT_EQ(controller->PendingTasks(), 1);
    while (script.Step(*controller))
        ::Sleep(10);
    EXPECT_TRUE(script.Failed());
    EXPECT_NE(script.Error().find("line 6"), std::string::npos) << script.Error();
    EXPECT_EQ(controller->LogCount("after"), 1);
    EXPECT_EQ(controller->LogCount("never"), 0);
    // The task's failure in the log shows that the script's fail command reached a task sent from
    // outside the script.
    EXPECT_NE(controller->LogCount("failed: 500 boom"), 0);
    task->Release();

    CHostScript late;
    late.LoadText("wait-log nothing-like-this 100", ';');
    while (late.Step(*controller))
        ::Sleep(10);
    EXPECT_NE(late.Error().find("ran out of time"), std::string::npos);
}

TEST_F(Control, LogCountLeavesOutTheEchoedControlCommands)
{
    // The echoed command holds the very text it searches for. If such lines counted, a logcount
    // would find itself.
    runtime.Log().Write("control: logcount \"answered: PatSearch\"");
    EXPECT_EQ(controller->LogCount("answered: PatSearch"), 0);
    runtime.Log().Write("task 7 answered: PatSearch_CNA_K.xml (10 bytes)");
    EXPECT_EQ(controller->LogCount("answered: PatSearch"), 1);
}

TEST_F(Control, RequestWritesTheParametersOfTheLastTaskOfACommand)
{
    TempFolder out;
    std::string path = (LPCSTR)out.File("request.xml");
    // No task has been sent yet, so there is nothing to write and the command fails.
    EXPECT_EQ(Run("request PatSearch \"" + path + "\""), -1);
    for (const char* param : {"<Param><Market>CNA</Market></Param>", "<Param><Market>IDX</Market></Param>"}) {
        VXCmdSvr::ICmdTask* task = runtime.CmdService().CreateTask();
        task->SetService("DIVadIzo");
        task->SetCommand("PatSearch");
        task->SetParam(param, (int)strlen(param));
        task->Send();
        task->Release();
    }
    // The command name matches without regard to case, and the second task's parameters win
    // although both tasks are already released. The quotes keep a path with spaces in one piece.
    EXPECT_EQ(Run("request patsearch \"" + path + "\""), 1);
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[128] = "";
    // At most 127 bytes are read, which leaves room for the terminator at the index fread returns.
    text[fread(text, 1, sizeof(text) - 1, f)] = 0;
    fclose(f);
    EXPECT_STREQ(text, "<Param><Market>IDX</Market></Param>");
    EXPECT_EQ(Run("request PatSearch"), -1);
}

TEST(HostController, SplitsWordsAndQuotes)
{
    // Spaces inside quotes survive, the quotes themselves go, and the line end counts as white
    // space.
    EXPECT_EQ(CHostController::Split("  fail PatPreset 304  \"Not  Modified\"\r\n"),
              (std::vector<std::string>{"fail", "PatPreset", "304", "Not  Modified"}));
    EXPECT_TRUE(CHostController::Split(" \t ").empty());
    EXPECT_TRUE(CHostController::IsWaiting("Wait-Window"));
    EXPECT_FALSE(CHostController::IsWaiting("window"));
}

TEST(HostSinkList, RemovedSinkIsNotCalledAgain)
{
    struct Sink {
        std::atomic<int> calls{0};
    } a, b;
    CHostSinkList<Sink> list;
    list.Add(&a);
    list.Add(&b);
    // Adding a sink that is already listed changes nothing, so the count stays at 2.
    list.Add(&a);
    EXPECT_EQ(list.Count(), 2u);
    // A sink that removes another during the call: the other is skipped.
    list.Fire([&](Sink* s) {
        ++s->calls;
        if (s == &a)
            list.Remove(&b);
    });
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    // Removal from another thread waits for a call in progress.
    std::atomic<bool> inside{false}, done{false};
    // Only a is left in the list, so the callback runs once. It sets done as its last act, after a
    // pause long enough for the main thread to call Remove.
    std::thread t([&] {
        list.Fire([&](Sink*) {
            inside = true;
            ::Sleep(200);
            done = true;
        });
    });
    // Without this wait Remove could finish before Fire had entered the callback, and the check
    // would prove nothing.
    while (!inside)
        ::Sleep(1);
    list.Remove(&a);
    EXPECT_TRUE(done);
    t.join();
}

TEST(HostSymbolActions, HandedOverListsAreSplitAndKept)
{
    CHostLog log;
    CHostSymbolActions actions(&log);
    std::vector<std::string> told;
    // The listener hears each list already split, along with the name of the action.
    actions.SetListener([&](const std::string& action, const std::vector<std::string>& symbols) {
        for (const std::string& s : symbols)
            told.push_back(action + ":" + s);
    });
    actions.SendSymbols(nullptr, "600100.SH, 000150.SZ,,NOSUCH", 1);
    actions.OpenSymbol("00070.HK", 0);
    // Blanks around a symbol and empty entries are dropped, while an unknown symbol is kept and
    // only logged. The opened symbol reaches the listener but not this list.
    EXPECT_EQ(actions.HandedOver(), (std::vector<std::string>{"600100.SH", "000150.SZ", "NOSUCH"}));
    EXPECT_EQ(told, (std::vector<std::string>{"send:600100.SH", "send:000150.SZ", "send:NOSUCH", "open:00070.HK"}));
    int unknown = 0;
    for (const std::string& line : log.Lines())
        unknown += line.find("NOSUCH handed over is not known") != std::string::npos;
    EXPECT_EQ(unknown, 1);
    EXPECT_TRUE(CHostSymbolActions::SplitList("").empty());
}
