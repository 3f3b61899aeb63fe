// What the design window tests share: a host that answers settings, library
// keys, a suite-wide top-level window to put design windows in, and
// readers of what a window or a bitmap shows.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <ExtUIModule.h>
#include <YPColorSet.h>

#include <functional>
#include <map>
#include <string>

#include "PatDataMgr.h"
#include "PatNodeKey.h"
#include "PatternDlg.h"
#include "SettingsHost.h"
#include "TestSupport.h"

namespace design_test {

// Answers settings from a map; no services.
using FakeHost = testing_support::SettingsHost;

// A dark colour set, as a trading terminal has: near-black windows, light
// text, red rising and green falling candles. Other indices answer grey.
class DarkColorSet : public IYPColorSet {
public:
    COLORREF GetColor(int index, int setId) override;
    COLORREF GetSymbolColor(LPCSTR, int) override { return RGB(0, 0, 0); }

    static const COLORREF kWindow = RGB(16, 20, 28);       // 20
    static const COLORREF kText = RGB(208, 212, 220);      // 21
    static const COLORREF kDown = RGB(40, 180, 96);        // 29
    static const COLORREF kFallingBar = RGB(44, 196, 104); // 285
};

// Settings from a map, and the dark colour set as service 16.
class ColorHost : public FakeHost {
public:
    void* GetService(int id) override { return id == 16 ? &colors : nullptr; }
    DarkColorSet colors;
};

// A user folder of the host's settings in a temporary folder, a main
// window object over that host (not created) and a library manager of it;
// the XML library is up for the test.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reads the user library of a kind into the manager; its current key
    // keeps its group and pattern.
    void ReadLibrary(int kind);

    testing_support::TempFolder temp;
    ColorHost host;
    CPatternDlg owner;
    CPatDataMgr mgr;
};

_tagPatNodeKey Key(int kind, int mode, LPCSTR group, LPCSTR name);
// A chart bar as the host hands it to the editor.
_tagDesignBar ChartBar(double open, double high, double low, double close);

// A shown top-level window that lives as long as the test program (taking a
// shown top-level window down under Wine without a window manager waits for
// the X server). The mouse cursor is parked far from it.
CWnd* HostWindow();
void ParkCursor();

// A 32-bit picture read back from a window's client area (its WM_PRINTCLIENT
// drawing) or from a bitmap.
class Picture {
public:
    // What the window draws into a memory DC of its client size.
    static Picture OfClient(CWnd* wnd);
    // What the window's client area shows on the screen now.
    static Picture OfScreen(CWnd* wnd);
    // The pixels of a bitmap (which stays the caller's).
    static Picture OfBitmap(HBITMAP bitmap);
    // What draw paints into a screen-compatible memory bitmap of width x
    // height, on black.
    static Picture OfDrawing(int width, int height, const std::function<void(HDC)>& draw);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;
    // How many pixels of a rectangle (clipped) have the colour.
    int Count(const RECT& r, COLORREF color) const;
    bool Any(const RECT& r, COLORREF color) const { return Count(r, color) > 0; }
    // Every pixel of a rectangle (clipped) has the colour.
    bool All(const RECT& r, COLORREF color) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::basic_string<COLORREF> m_pixels;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

} // namespace design_test
