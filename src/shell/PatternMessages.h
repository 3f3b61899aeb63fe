// The module's own window messages and their codes.
//
// Travel: "sent" is SendMessage to one window; "broadcast" is the main
// window's SendMessageToDescendants (deep, every window); "posted" is
// PostMessage. Pointers in a sent message live only until it returns.
#pragma once

#include <windows.h>

enum : UINT {
    // Sent by the market-data relay to each registered window; broadcast (0, 0)
    // after an app-state event without noRefresh.
    // wParam: PTN_QU_* code. lParam: symbol text, or null for all.
    WM_PTN_QUOTE_UPDATE = WM_USER + 100,
    // Sent to the result table before a search. wParam: _tagPatternSearchKey* (copied).
    WM_PTN_SET_SEARCH_KEY = WM_USER + 512,
    // Sent to each chart pane. wParam: symbol text (empty clears). lParam: _tagTAShowMatch* or 0.
    WM_PTN_SHOW_MATCH = WM_USER + 513,
    // Broadcast on a colour-set event. (0, 0).
    WM_PTN_COLORSET_CHANGED = WM_USER + 516,
    // Broadcast on a font event. (0, 0).
    WM_PTN_FONT_CHANGED = WM_USER + 521,
    // Sent by the multi-document tab strips to their parent when the selection changes.
    WM_PTN_TAB_CHANGED = WM_USER + 604,
    // Sent to each window registered for the reply's command.
    // wParam: reply text or 0. lParam: pointer to the command text, or 0.
    WM_PTN_CMD_RESULT = WM_USER + 1005,
    // Sent to each window registered for the failed task's command. wParam: _tagPatCmdError*.
    WM_PTN_CMD_ERROR = WM_USER + 1006,
    // Sent by the caption's topmost button. Result 1.
    WM_PTN_TOPMOST_CMD = WM_USER + 1111,
    // Broadcast on every app-state event. wParam: the host's app state, nonzero is offline.
    WM_PTN_APP_STATE = WM_USER + 1200,
    // Broadcast when the main window becomes active. (0, 0).
    WM_PTN_MAIN_ACTIVATED = WM_USER + 1201,
    // Broadcast when the main window is closed. (0, 0).
    WM_PTN_MAIN_CLOSING = WM_USER + 1202,
    // Posted to the main window after a task's result or error was delivered. wParam: task id. Result 1.
    WM_PTN_TASK_DONE = WM_USER + 1203,
    // Any window may send it to the main window, which destroys itself. Result 1.
    WM_PTN_DESTROY_MAIN = WM_USER + 1204,
    // Sent by the result table to its dialog when rows or checks change. (0, 0).
    WM_PTN_RESULT_CHANGED = WM_USER + 1297,
    // Posted by the result table to itself after a result arrived. wParam: match count.
    WM_PTN_SHOW_MATCH_COUNT = WM_USER + 1298,
    // Sent by the result dialog for its toolbar commands 40030, 40031, 40032. (0, 0).
    WM_PTN_SEND_CHECKED = WM_USER + 1312,
    WM_PTN_CHECK_ALL = WM_USER + 1313,
    WM_PTN_UNCHECK_ALL = WM_USER + 1314,
    // No sender in the module. Result 1.
    WM_PTN_TAWND_PING = WM_USER + 1401,
    // Posted by a pattern list's thumbnail worker to its list when thumbnails
    // wait in the list's queue. (0, 0).
    WM_PTN_THUMBNAIL_READY = WM_USER + 2000,
    // Sent by the pattern list through its list view to the group page.
    // wParam: PTN_LN_* code. lParam: per code. Result -1 refuses a rename.
    WM_PTN_LIST_NOTIFY = WM_USER + 2001,
    // Sent by the group shortcut bar to the list view, which passes it to the group page.
    // wParam: PTN_GN_* code. lParam: per code. Result -1 vetoes or refuses.
    WM_PTN_GROUPBAR_NOTIFY = WM_USER + 2002,
    // Sent by the library frame to its listener, the search configuration window.
    // wParam: PTN_LIB_* code. lParam: per code.
    WM_PTN_LIBRARY_NOTIFY = WM_USER + 2003,
    // Posted by the keyboard hook to each hot-key window on Alt+key down.
    // wParam: virtual-key code. lParam: the hook's lParam.
    WM_PTN_HOTKEY = WM_USER + 2184,
    // Posted by the busy dialog to its notify window when cancelled. (0, 0).
    WM_PTN_PROGRESS_CANCEL = WM_USER + 2185,
    // Posted by a system group page to its type page after a copy into the user library.
    // lParam: _tagPatNodeKey* that the sender keeps alive.
    WM_PTN_GOTO_GROUP = WM_USER + 2201,
};

// WM_PTN_QUOTE_UPDATE codes.
enum {
    PTN_QU_ALL = 0,
    PTN_QU_SUNRISE = 3,
    PTN_QU_QUOTE = 4,
    PTN_QU_TICK = 5,
    PTN_QU_TICKLIST = 6,
    PTN_QU_HISTDATA = 10,
    PTN_QU_MINDATA = 43,
};

// WM_PTN_LIST_NOTIFY codes.
enum {
    PTN_LN_CONTEXTMENU = 2,  // lParam: the click record
    PTN_LN_ENDRENAME = 3,    // lParam: the new name; -1 refuses
    PTN_LN_BEGINRENAME = 4,  // lParam: _tagPatternItemRef*
    PTN_LN_SELCHANGED = 5,   // lParam: _tagPatternItemRef*
    PTN_LN_DBLCLK = 6,       // lParam: _tagPatternItemRef*
};

// WM_PTN_GROUPBAR_NOTIFY codes.
enum {
    PTN_GN_SELCHANGING = 1,    // lParam: the bar item; -1 vetoes
    PTN_GN_RBUTTONDOWN = 2,    // lParam: x low, y high 16 bits
    PTN_GN_SELCHANGED = 3,     // lParam: the bar item
    PTN_GN_CLICKSELECTED = 4,  // lParam: as PTN_GN_RBUTTONDOWN
    PTN_GN_ENDRENAME = 5,      // lParam: the new name; -1 refuses
};

// WM_PTN_LIBRARY_NOTIFY codes.
enum {
    PTN_LIB_KINDCHANGED = 1,      // lParam: {mode, kind}
    PTN_LIB_MODECHANGED = 2,      // lParam: {mode, kind}
    PTN_LIB_PATTERNSELECTED = 3,  // lParam: PatternSummary* (empty when cleared)
    PTN_LIB_PATTERNINFO = 5,      // lParam: PatternSummary*
};
