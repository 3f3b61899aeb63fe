// The editor the host opens with chart bars, in the whole main window: the
// name a new pattern gets starts in the group the library page shows.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "ModalScript.h"
#include "PatDataMgr.h"
#include "PatternEditResult.h"
#include "PatternFile.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupEditWnd.h"
#include "PatternGroupWnd.h"
#include "PatternTypeBasePageWnd.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "resource.h"

using namespace fakehost;
using namespace shelltest;
using testing_support::ModalScript;

namespace {

// The text of the group drop-down's selected entry.
std::string SelectedGroup(HWND dlg)
{
    // The buffer starts empty, so a dialog without this control gives an empty string and the
    // comparison with the expected group fails.
    char text[256] = "";
    ::GetDlgItemTextA(dlg, IDC_PTN_GROUP_COMBO, text, sizeof(text));
    return text;
}

} // namespace

TEST(DesignImport, ANewPatternFromChartBarsStartsInTheGroupTheLibraryShows)
{
    TheBridge() = Bridge();
    // Declared before the host and the window, so it is destroyed after both and outlives whatever
    // uses its path.
    testing_support::TempFolder user;
    // Two groups are needed: Waves comes second by name, so starting there cannot result from
    // simply taking the first group.
    for (const char* group : {"Aaa", "Waves"}) {
        CString folder = user.Path() + "\\Plugin\\Line\\" + group;
        ::SHCreateDirectoryExA(nullptr, folder, nullptr);
        _tagPatternContent content;
        content.kind = 1;
        content.Data = "3:10,50,90";
        ASSERT_TRUE(WritePatternFile(folder + "\\P.pat", content));
    }
    FakeHost host;
    // The path is set before the main window is made, so the window finds both groups from the
    // start.
    host.settings["System.UserPath"] = (LPCSTR)user.Path();
    MainWindow win(host);
    CPatternGroupEditWnd* frame = win->GetPatternGroupWnd()->GetEditWnd();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetKind(), 1);

    struct Case {
        const char* shown;  // the group open in the user library page; empty: the service's library
        const char* startGroup;
    } cases[] = {{"Waves", "Waves"}, {"Aaa", "Aaa"}, {"", "Aaa"}};
    for (const auto& c : cases) {
        if (*c.shown)
            ASSERT_TRUE(frame->GetTypePage()->SwitchMode(2, c.shown, TRUE));
        else
            ASSERT_TRUE(frame->GetTypePage()->SwitchMode(1, "", TRUE));
        // The script writes to this by reference, so it is declared first and outlives the script.
        // If the step never runs it stays empty and matches no case.
        std::string start;
        // The script must exist before OpenDesign is called, because its steps have to run during
        // that call: Finished is checked as soon as it returns. It saves in the editor, reads the
        // group in the dialog that follows, then cancels there.
        ModalScript script({ModalScript::WaitForControl(IDC_LINE_DESIGN_WND), ModalScript::Post(IDC_DESIGN_SAVE),
                            ModalScript::WaitForControl(IDC_PTN_GROUP_COMBO),
                            ModalScript::Do([&](HWND dlg) { start = SelectedGroup(dlg); }),
                            ModalScript::Post(IDCANCEL)});
        std::vector<_tagDesignBar> bars(4);
        // The bars rise evenly, with highs and closes of 10, 20, 30 and 40 over a low of 0.
        for (int i = 0; i < 4; ++i) {
            bars[i].close = bars[i].high = 10.0 * (i + 1);
            bars[i].low = 0;
        }
        win->OpenDesign(1, bars, win.Hwnd());
        EXPECT_TRUE(script.Finished()) << c.shown;
        EXPECT_EQ(start, c.startGroup) << c.shown;
    }
}
