// Helpers of the navigator tests: a stand-in group page that records the
// notifications of the navigator, its bar and its lists and answers them.
#pragma once

#include <afxwin.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace navtest {

class PageStandIn : public CWnd {
public:
    struct Note {
        UINT msg;           // WM_PTN_LIST_NOTIFY or WM_PTN_GROUPBAR_NOTIFY
        WPARAM code;
        LPARAM lParam;
        std::string text;   // the new name of an end-of-rename
        int ref[4];         // the item record of a list notification that has one
    };

    PageStandIn();
    ~PageStandIn() override;
    // A top-level window of its own, or a child of parent.
    BOOL CreatePage(int cx, int cy, CWnd* pParent = nullptr);

    std::vector<Note> notes;
    // The answer per (message, code); 0 when not set.
    std::map<std::pair<UINT, WPARAM>, LRESULT> answers;

    int Count(UINT msg, WPARAM code) const;
    const Note* Last(UINT msg, WPARAM code) const;
    std::vector<WPARAM> Codes(UINT msg) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace navtest
