// The GIF frame splitter, the animated picture and the busy dialog.
#include <gtest/gtest.h>

#include "GifSplitter.h"
#include "KBHook.h"
#include "PatProgressDlg.h"
#include "PatternMessages.h"
#include "PictureEx.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <memory>
#include <string>
#include <vector>

using shelltest::Recorder;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

typedef std::vector<BYTE> Bytes;

// Little-endian, low byte first, as GIF and BMP both need: 300 (0x012C) becomes 0x2C, 0x01. The
// casts keep just the low 8 bits of each part.
void Put16(Bytes& b, int v)
{
    b.push_back((BYTE)v);
    b.push_back((BYTE)(v >> 8));
}

// Palette of the test pictures.
const COLORREF kColours[4] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

// Image data of one colour: 3-bit codes, a clear code after every two pixels
// so that the decoder's table never grows.
Bytes SolidImageData(int pixels, int colour)
{
    // With a minimum code size of 2, codes 0 to 3 are the colours, 4 is clear and 5 ends the data.
    // The first code after a clear adds no table entry and the second adds entry 6. A third would
    // add entry 7 and widen the codes to 4 bits, so the clear after two pixels keeps each code at
    // 3 bits.
    std::vector<int> codes = {4};
    for (int i = 0; i < pixels; ++i) {
        if (i && i % 2 == 0)
            codes.push_back(4);
        codes.push_back(colour);
    }
    codes.push_back(5);
    Bytes packed;
    unsigned bits = 0;
    int n = 0;
    for (int c : codes) {
        // Codes are packed from the low bit up and may straddle two bytes. Four pixels of colour 1
        // give the codes 4 1 1 4 1 1 5, which is 21 bits, packed as 0x4C, 0x98, 0x14.
        bits |= (unsigned)c << n;
        n += 3;
        while (n >= 8) {
            packed.push_back((BYTE)bits);
            bits >>= 8;
            n -= 8;
        }
    }
    // The last code rarely ends on a byte boundary. The left-over bits hold at least part of the
    // end code, so they go out as a byte padded with zeros.
    if (n)
        packed.push_back((BYTE)bits);
    // The data opens with the minimum code size. Sub-blocks follow, each led by a length byte and
    // so limited to 255 bytes, and a zero length closes them. An 8x8 frame takes 97 codes, or 37
    // packed bytes, and 40 bytes in all.
    Bytes data = {2};
    for (size_t i = 0; i < packed.size(); i += 255) {
        size_t len = std::min<size_t>(255, packed.size() - i);
        data.push_back((BYTE)len);
        data.insert(data.end(), packed.begin() + i, packed.begin() + i + len);
    }
    data.push_back(0);
    return data;
}

// The tests fill this by position, so the field order matters: {2, 5, 3, 2, 2, 4, 4, true} is
// colour 2, delay 5, disposal 3, a 4x4 image at (2, 2) and a comment in front.
struct TestFrame {
    int colour;
    int delay = -1;  // -1: no graphic control block
    int disposal = 0;
    int left = 0, top = 0, width = 8, height = 8;
    bool commentBefore = false;
};

// Writes the 13-byte header, the 12-byte colour table, a 19-byte application block, then the
// frames and the trailer. The tests that cut a file short depend on these sizes. Width and height
// are those of the screen; a frame's own rectangle is not checked against them.
Bytes MakeGif(const std::vector<TestFrame>& frames, int width = 8, int height = 8)
{
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(gif, width);
    Put16(gif, height);
    gif.push_back(0x81);  // global table of 4 entries
    // Background index 0, the white entry, which is what the splitter test expects from
    // GetBackground.
    gif.push_back(0);
    gif.push_back(0);
    for (COLORREF c : kColours) {
        gif.push_back(GetRValue(c));
        gif.push_back(GetGValue(c));
        gif.push_back(GetBValue(c));
    }
    const char app[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
    // The length is given by hand because the block contains zero bytes, where a string function
    // would stop. It also leaves out the zero that the compiler adds to the literal.
    gif.insert(gif.end(), app, app + 19);
    for (const TestFrame& f : frames) {
        if (f.commentBefore) {
            const char comment[] = "\x21\xFE\x03hi!\x00";
            gif.insert(gif.end(), comment, comment + 7);
        }
        if (f.delay >= 0) {
            // Disposal sits in bits 2 to 4 of the flag byte, so disposal 2 becomes 0x08. Bit 0
            // stays clear, meaning that no colour is transparent, and the two zeros after the
            // delay are the unused transparent index and the block's end.
            gif.insert(gif.end(), {0x21, 0xF9, 0x04, (BYTE)(f.disposal << 2)});
            Put16(gif, f.delay);
            gif.insert(gif.end(), {0x00, 0x00});
        }
        gif.push_back(0x2C);
        Put16(gif, f.left);
        Put16(gif, f.top);
        Put16(gif, f.width);
        Put16(gif, f.height);
        gif.push_back(0);
        Bytes data = SolidImageData(f.width * f.height, f.colour);
        gif.insert(gif.end(), data.begin(), data.end());
    }
    gif.push_back(';');
    return gif;
}

HGLOBAL ToGlobal(const Bytes& bytes)
{
    // The caller owns the returned block and has to free it.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// A 2x2 24-bit bitmap file, every pixel of one colour.
Bytes MakeBmp(COLORREF colour)
{
    // The file is 70 bytes: a 14-byte file header, a 40-byte info header and 16 bytes of pixels.
    Bytes b = {'B', 'M'};
    auto put32 = [&](DWORD v) {
        for (int i = 0; i < 4; ++i)
            b.push_back((BYTE)(v >> (8 * i)));
    };
    put32(14 + 40 + 16);
    put32(0);
    put32(14 + 40);
    put32(40);
    put32(2);
    put32(2);
    Put16(b, 1);
    Put16(b, 24);
    // The six zeros are the compression (none), the image size, two resolutions and two colour
    // counts. Zero is allowed for the image size because the bitmap is uncompressed.
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            b.push_back(GetBValue(colour));
            b.push_back(GetGValue(colour));
            b.push_back(GetRValue(colour));
        }
        // A row has to fill a multiple of 4 bytes. Two pixels take 6, so two more are added.
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// Frame splitter

TEST(GifSplitter, FramesDelaysAndTruncation)
{
    // The file is 191 bytes long. The frames start at offsets 44, 102 and 140, the second with its
    // comment.
    Bytes several = MakeGif({{1, 10, 2}, {2, 5, 3, 2, 2, 4, 4, true}, {3}});
    // Parse is expected to succeed once the header and the colour table are whole, even if no
    // frame follows, so TRUE with an empty list is a valid result. A cut frame is dropped while
    // the whole ones before it stay: taking 30 bytes off leaves 161, which ends within the image
    // data of the third frame.
    struct Case {
        const char* what;
        Bytes data;
        BOOL parsed;
        std::vector<int> delays;  // one per frame found
    } cases[] = {
        {"one frame", MakeGif({{1, 50}}), TRUE, {50}},
        {"several, a comment before one", several, TRUE, {10, 5, -1}},
        {"no graphic control block", MakeGif({{1}}), TRUE, {-1}},
        {"cut inside the last frame", Bytes(several.begin(), several.end() - 30), TRUE, {10, 5}},
        {"cut inside the first frame", Bytes(several.begin(), several.begin() + 60), TRUE, {}},
        {"cut inside the colour table", Bytes(several.begin(), several.begin() + 15), FALSE, {}},
        {"cut inside the header", Bytes(several.begin(), several.begin() + 10), FALSE, {}},
        {"no frame", Bytes(several.begin(), several.begin() + 13 + 12), TRUE, {}},
        {"not a GIF", Bytes({'G', 'I', 'F', '9', '9', 'a', 0, 0, 0, 0, 0, 0, 0}), FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGifSplitter gif;
        EXPECT_EQ(gif.Parse(c.data.data(), (DWORD)c.data.size()), c.parsed);
        std::vector<int> delays;
        for (const auto& f : gif.GetFrames())
            delays.push_back(f.delay);
        EXPECT_EQ(delays, c.delays);
    }

    // The loop checks just the number and delays of the frames; the rest of what Parse stores is
    // checked here on the uncut file.
    CGifSplitter gif;
    ASSERT_TRUE(gif.Parse(several.data(), (DWORD)several.size()));
    EXPECT_EQ(gif.GetWidth(), 8);
    EXPECT_EQ(gif.GetHeight(), 8);
    // Header and colour table only. The application block that MakeGif writes next is not counted.
    EXPECT_EQ(gif.GetHeaderSize(), 13u + 12u);
    EXPECT_EQ(gif.GetBackground(), kColours[0]);
    const auto& frames = gif.GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].disposal, 2);
    EXPECT_EQ(frames[1].disposal, 3);
    EXPECT_EQ(frames[2].disposal, 0);
    EXPECT_EQ(frames[1].left, 2);
    EXPECT_EQ(frames[1].top, 2);
    EXPECT_EQ(frames[1].width, 4);
    EXPECT_EQ(frames[1].height, 4);
    EXPECT_EQ(several[frames[1].offset], 0x21) << "the comment before the frame is skipped";
    // The offset points at the graphic control block and not at the image, so a frame cut out from
    // there keeps its delay and disposal.
    EXPECT_EQ(several[frames[1].offset + 1], 0xF9);

    // A frame made a GIF of its own: its size as the screen, its image at (0, 0).
    Bytes one = gif.MakeFrameGif(1);
    // Parsing the result again shows that it is a complete file with its own header, and that the
    // delay of 5 came along.
    CGifSplitter single;
    ASSERT_TRUE(single.Parse(one.data(), (DWORD)one.size()));
    EXPECT_EQ(single.GetWidth(), 4);
    EXPECT_EQ(single.GetHeight(), 4);
    ASSERT_EQ(single.GetFrames().size(), 1u);
    EXPECT_EQ(single.GetFrames()[0].left, 0);
    EXPECT_EQ(single.GetFrames()[0].top, 0);
    EXPECT_EQ(single.GetFrames()[0].delay, 5);
    EXPECT_EQ(one.back(), ';');
    // Index 3 is one past the last frame and gives an empty result.
    EXPECT_TRUE(gif.MakeFrameGif(3).empty());
}

// Delays are in hundredths of a second. A missing delay (-1) and values up to 4 are expected to
// become 100 ms, and from 5 on the value is multiplied by ten. So 4 gives 100 ms and not 40, while
// 5 gives 50.
TEST(GifSplitter, FrameDelays)
{
    struct Case {
        int delay;
        DWORD ms;
    } cases[] = {{-1, 100}, {0, 100}, {3, 100}, {4, 100}, {5, 50}, {10, 100}, {50, 500}};
    for (const Case& c : cases)
        EXPECT_EQ(CGifSplitter::GetFrameDelayMs(c.delay), c.ms) << c.delay;
}

// ---------------------------------------------------------------------------
// Picture control

namespace {

class Picture : public ::testing::Test {
protected:
    // The control starts at 16x16, unlike the 8x8 test pictures, so that a change to the picture's
    // size can be seen.
    void SetUp() override
    {
        host = std::make_unique<Recorder>();
        host->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), host.get(), 1));
    }
    void TearDown() override
    {
        // The picture is a child window of the host, so it goes first. DestroyedWhilePlaying has
        // already destroyed it by then, and this becomes a second call.
        picture.DestroyWindow();
        host.reset();
    }
    BOOL Load(const Bytes& bytes)
    {
        // The block is freed as soon as the load returns, whatever the result. Tests that draw
        // later therefore also require that the picture no longer reads from it.
        HGLOBAL h = ToGlobal(bytes);
        BOOL ok = picture.LoadFromMemory(h, (DWORD)bytes.size());
        ::GlobalFree(h);
        return ok;
    }
    // The colour that WM_PRINTCLIENT draws at (x, y).
    COLORREF PixelAt(int x, int y)
    {
        // The drawing goes into a 32x32 bitmap in memory, so x and y must stay below 32; GetPixel
        // answers CLR_INVALID outside it.
        HDC screen = ::GetDC(nullptr);
        HDC mem = ::CreateCompatibleDC(screen);
        // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with that would lose the colours.
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, 32, 32);
        HGDIOBJ old = ::SelectObject(mem, bmp);
        // SendMessage returns after the control has drawn, so the pixel can be read at once. It
        // has to be read while the bitmap is still selected.
        picture.SendMessage(WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT);
        COLORREF c = ::GetPixel(mem, x, y);
        ::SelectObject(mem, old);
        ::DeleteObject(bmp);
        ::DeleteDC(mem);
        ::ReleaseDC(nullptr, screen);
        return c;
    }
    std::unique_ptr<Recorder> host;
    CPictureEx picture;
};

} // namespace

// A GIF of one frame takes the path of a still picture: Draw answers TRUE, the frame count stays 0
// and nothing plays. Pumping before the second check gives a thread that starts late the time to
// show itself.
TEST_F(Picture, OneFrameIsAStillPictureWithoutThread)
{
    ASSERT_TRUE(Load(MakeGif({{1, 50}})));
    EXPECT_TRUE(picture.IsGif());
    EXPECT_EQ(picture.GetFrameCount(), 0) << "no frames of its own";
    EXPECT_EQ(picture.GetSize(), CSize(8, 8));
    CRect rc;
    picture.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(8, 8)) << "the control takes the picture's size";
    EXPECT_TRUE(picture.Draw());
    EXPECT_FALSE(picture.IsPlaying());
    PumpMessages(20);
    EXPECT_FALSE(picture.IsPlaying());
    EXPECT_EQ(PixelAt(4, 4), kColours[1]);
}

TEST_F(Picture, OtherPicturesLoadThroughOle)
{
    ASSERT_TRUE(Load(MakeBmp(RGB(10, 200, 30))));
    EXPECT_FALSE(picture.IsGif());
    EXPECT_EQ(picture.GetSize(), CSize(2, 2));
    EXPECT_TRUE(picture.Draw());
    EXPECT_EQ(PixelAt(1, 1), RGB(10, 200, 30));
}

// The file without a frame is one that CGifSplitter::Parse accepts, yet the picture must refuse
// it. The cases run on one control, so each load starts from what the failed one before it left.
TEST_F(Picture, BadDataLoadsNothing)
{
    Bytes gif = MakeGif({{1, 5}, {2, 5}});
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"garbage", Bytes(40, 0x55)},
        {"header only", Bytes(gif.begin(), gif.begin() + 8)},
        {"no frame", Bytes(gif.begin(), gif.begin() + 13 + 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.data));
        EXPECT_FALSE(picture.IsReady());
        EXPECT_FALSE(picture.Draw());
    }
    EXPECT_FALSE(picture.LoadFromMemory(nullptr, 10));
}

TEST_F(Picture, AnimationPlaysEveryFrameAndStopsAtOnce)
{
    // Three colours at 50 ms each make a cycle of 150 ms, so the 3 second limit below allows about
    // twenty cycles for seeing each of them.
    ASSERT_TRUE(Load(MakeGif({{1, 5}, {2, 5}, {3, 5, 2}})));
    EXPECT_EQ(picture.GetFrameCount(), 3);
    EXPECT_FALSE(picture.Draw()) << "an animation answers 0";
    ASSERT_TRUE(PumpUntil([&] { return picture.IsPlaying() != FALSE; }, 2000));
    // Indexed by palette entry. Entry 0 is the white background and is not waited for.
    bool seen[4] = {};
    EXPECT_TRUE(PumpUntil(
        [&] {
            // Each poll samples a single moment, so the flags add up over many polls until each
            // colour has been met.
            COLORREF c = PixelAt(4, 4);
            for (int i = 1; i < 4; ++i)
                seen[i] |= c == kColours[i];
            return seen[1] && seen[2] && seen[3];
        },
        3000));
    DWORD start = ::GetTickCount();
    picture.Stop();
    EXPECT_LT(::GetTickCount() - start, 1000u);
    // Checked without pumping messages in between: Stop itself has to leave the picture not
    // playing.
    EXPECT_FALSE(picture.IsPlaying());
    COLORREF still = PixelAt(4, 4);
    PumpMessages(150);
    EXPECT_EQ(PixelAt(4, 4), still) << "nothing is drawn once stopped";

    // Drawn again, and unloaded while it plays.
    picture.Draw();
    ASSERT_TRUE(PumpUntil([&] { return picture.IsPlaying() != FALSE; }, 2000));
    // A second Draw during play is allowed and must end with the animation running again.
    picture.Draw();
    EXPECT_TRUE(PumpUntil([&] { return picture.IsPlaying() != FALSE; }, 2000)) << "one thread replaces the other";
    picture.Unload();
    EXPECT_FALSE(picture.IsPlaying());
    EXPECT_FALSE(picture.IsReady());
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(picture.GetBkColor(), RGB(255, 255, 255));
}

// The C++ object outlives its window, so IsPlaying can still be asked after the window is gone.
// The thread must have ended by the time DestroyWindow returns.
TEST_F(Picture, DestroyedWhilePlaying)
{
    ASSERT_TRUE(Load(MakeGif({{1, 5}, {2, 5}})));
    picture.Draw();
    ASSERT_TRUE(PumpUntil([&] { return picture.IsPlaying() != FALSE; }, 2000));
    picture.DestroyWindow();
    EXPECT_FALSE(picture.IsPlaying());
}

TEST(BusyImage, BothResourceLibrariesHoldTheAnimatedImage)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString folder(path);
    // Left drops the file name together with the last backslash, leaving the folder of the test
    // program. The two libraries have to lie in that folder.
    folder = folder.Left(folder.ReverseFind('\\'));
    for (const char* lib : {"tqVarnRC.dll", "tqVarnRCTWCN.dll"}) {
        SCOPED_TRACE(lib);
        // Loaded as data, the library's resources can be read without running its code.
        HMODULE module = ::LoadLibraryExA(folder + "\\" + lib, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        HRSRC found = ::FindResourceA(module, MAKEINTRESOURCE(2127), "ANIGIF");
        ASSERT_NE(found, nullptr);
        // This points into the mapped library and is valid until FreeLibrary, so the parsing and
        // the checks come before that.
        const BYTE* data = (const BYTE*)::LockResource(::LoadResource(module, found));
        CGifSplitter gif;
        EXPECT_TRUE(gif.Parse(data, ::SizeofResource(module, found)));
        // More than one frame is needed, since CPictureEx shows a GIF of one frame as a still
        // picture.
        EXPECT_GT(gif.GetFrames().size(), 1u);
        ::FreeLibrary(module);
    }
}

// ---------------------------------------------------------------------------
// Busy dialog

namespace {

// One recorder window serves as parent, as receiver of the cancel message and as the window that
// gets the focus. Each test starts with the dialog hidden.
class BusyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<Recorder>();
        owner->SetWindowPos(nullptr, 50, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        dlg = std::make_unique<CPatProgressDlg>();
        ASSERT_TRUE(dlg->Create(owner.get()));
        dlg->SetNotifyWnd(*owner);
        dlg->SetFocusWnd(owner.get());
        dlg->HideProgress();
    }
    void TearDown() override
    {
        // The dialog goes first, because it was created with the owner as its parent.
        dlg.reset();
        owner.reset();
    }
    std::unique_ptr<Recorder> owner;
    std::unique_ptr<CPatProgressDlg> dlg;
};

} // namespace

// Hides the dialog after about 100 ms and then pumps on to about 500 ms, well past the time when
// it would have appeared.
TEST_F(BusyDialog, HiddenBeforeTheDelayNeverShows)
{
    dlg->ShowDelayed();
    PumpMessages(100);
    dlg->HideProgress();
    PumpMessages(400);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->GetPicture().IsPlaying());
}

TEST_F(BusyDialog, ShowsAfterTheDelayWithItsAnimation)
{
    EXPECT_TRUE(dlg->GetPicture().IsReady()) << "the image of the resource library";
    DWORD start = ::GetTickCount();
    dlg->ShowDelayed();
    ASSERT_TRUE(PumpUntil([&] { return dlg->IsWindowVisible() != FALSE; }, 2000));
    // GetTickCount moves in steps of 10 to 16 ms, so the measured time can come out a little
    // shorter than the real one.
    EXPECT_GE(::GetTickCount() - start, 280u);
    EXPECT_TRUE(PumpUntil([&] { return dlg->GetPicture().IsPlaying() != FALSE; }, 2000));
    EXPECT_EQ(::GetFocus(), owner->m_hWnd);
    dlg->HideProgress();
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->GetPicture().IsPlaying());
    // Gives a posted message the time to arrive before the count is read.
    PumpMessages(20);
    EXPECT_EQ(owner->Count(WM_PTN_PROGRESS_CANCEL), 0) << "hiding tells nobody";
}

// The counts add up over the whole test: 0 while the dialog is hidden, 1 after Alt+C and 2 after
// the button. A hidden dialog still answers 1 to C but sends no cancel, whereas X is answered with
// 0 and leaves it open.
TEST_F(BusyDialog, AltCCancelsWhileShownAndOtherKeysDoNothing)
{
    EXPECT_EQ(dlg->SendMessage(WM_PTN_HOTKEY, 'C'), 1) << "hidden";
    PumpMessages(20);
    EXPECT_EQ(owner->Count(WM_PTN_PROGRESS_CANCEL), 0);

    dlg->ShowDelayed();
    ASSERT_TRUE(PumpUntil([&] { return dlg->IsWindowVisible() != FALSE; }, 2000));
    EXPECT_EQ(dlg->SendMessage(WM_PTN_HOTKEY, 'X'), 0);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->SendMessage(WM_PTN_HOTKEY, 'C'), 1);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->GetPicture().IsPlaying());
    PumpMessages(20);
    EXPECT_EQ(owner->Count(WM_PTN_PROGRESS_CANCEL), 1);

    // The Cancel button does the same.
    dlg->ShowDelayed();
    ASSERT_TRUE(PumpUntil([&] { return dlg->IsWindowVisible() != FALSE; }, 2000));
    // The message a button sends when clicked: its id in the low word, the notification in the
    // high word and its window in the last parameter.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)dlg->GetDlgItem(IDCANCEL)->m_hWnd);
    EXPECT_FALSE(dlg->IsWindowVisible());
    PumpMessages(20);
    EXPECT_EQ(owner->Count(WM_PTN_PROGRESS_CANCEL), 2);
}

TEST_F(BusyDialog, TheKeyboardHookReachesIt)
{
    CKBHook& hook = CKBHook::Instance();
    // The hook is one object shared by the whole test program, so it is emptied first to start
    // from a known state.
    hook.Uninstall();
    ASSERT_TRUE(hook.Install());
    // Registered again: Uninstall emptied the lists.
    hook.AddHotKeyWnd(*dlg);
    hook.AddOwnWnd(*dlg);
    dlg->ShowDelayed();
    ASSERT_TRUE(PumpUntil([&] { return dlg->IsWindowVisible() != FALSE; }, 2000));
    dlg->SetForegroundWindow();
    dlg->SetActiveWindow();
    PumpMessages(10);
    // Real key input goes to the active window. Without this check the keys could land in another
    // program's window.
    ASSERT_EQ(::GetActiveWindow(), dlg->m_hWnd);
    // Plus presses and minus releases a key. Alt goes down before C and comes up after it, so C
    // arrives as Alt+C.
    shelltest::SendKeys({"+alt", "+C", "-C", "-alt"});
    EXPECT_TRUE(PumpUntil([&] { return owner->Count(WM_PTN_PROGRESS_CANCEL) == 1; }, 2000));
    EXPECT_FALSE(dlg->IsWindowVisible());
    // Leaves no hook installed for the tests that follow.
    hook.Uninstall();
}
