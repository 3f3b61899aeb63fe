// Message maps: a static table per class, chained to the base class's table.
// Each entry carries a thunk that cracks the parameters and calls the handler.
#pragma once

// Builds static dispatch tables that route window messages, commands and control notifications to
// member functions of CCmdTarget classes. The ON_ macros, placed between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP, become table rows: numbers to match on, plus a captureless lambda. A dispatcher
// fills an AFX_MSGCALL, finds a matching row and calls its lambda, which unpacks the parameters,
// calls the handler and answers whether the message was taken. The target is downcast with
// static_cast and no runtime check, so a table must be used with objects of its own class or a
// class derived from it.
class CCmdTarget;
class CCmdUI;

// What a thunk receives and answers.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;      // command or control id (commands and notifications)
    // The thunks cast this without checking it, so whoever fills the call must supply the type
    // that suits the matched entry.
    void* pExtra;  // CCmdUI* for command update, AFX_NOTIFY* for notifications
    // Written by the window message thunks. The command, control and WM_NOTIFY thunks leave it
    // alone, so it needs a sensible value before the call.
    LRESULT lResult;
};

// Answers TRUE when the handler took the message.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// The macros fill this by position, so reordering or inserting a field means changing every macro
// that writes a row.
struct AFX_MSGMAP_ENTRY {
    // Mapping message number 0 would cut the table short, because its row looks like the
    // terminator.
    UINT nMessage;          // 0 ends the table
    // Notification codes are cut to 16 bits and zero-extended. A code of -2 is stored as 0xFFFE,
    // not 0xFFFFFFFE, so an incoming code must be cut the same way before comparing.
    UINT nCode;             // notification code, or CN_UPDATE_COMMAND_UI
    // Window message rows leave both ids at 0, since an id plays no part in them.
    UINT nID;               // first id of the range
    // Inclusive. A row for a single id repeats that id here.
    UINT nLastID;           // last id of the range
    // An address rather than a value, because a registered message gets its number at run time. It
    // is null in the other rows.
    const UINT* pnRegistered; // registered message number, for ON_REGISTERED_MESSAGE
    // A lambda without captures converts to this plain function pointer, so a row needs no
    // allocation or cleanup.
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the base table, so this map can be built without the
    // base map having been built first.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // Carries no count; a walk over the rows has to stop at the one whose nMessage is 0.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Travels through pExtra. The handler writes its answer straight through pResult, which is why the
// notify thunks do not set lResult.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Equal to BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED with the same id give rows with the same
// message, code and id.
#define CN_COMMAND 0
// All 32 bits set, a value no 16-bit notification code can reach. ON_COMMAND and
// ON_UPDATE_COMMAND_UI rows for one id therefore stay distinct.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Added to the original message number, so a class can handle both its children's messages and its
// own reflected ones. WM_COMMAND, 0x0111, becomes 0xBD11.
#define WM_REFLECT_BASE 0xBC00
// Marks a row whose real message number must be read through pnRegistered.
#define AFX_REGISTERED_MESSAGE 0xC000
// All WM_CTLCOLOR* messages reach the map as this one, with the control type as nID.
#define AFX_WM_CTLCOLOR 0x0019

// Leaves the access level at protected, so members declared after it need their own access
// specifier. The static function names one class's table, while the virtual one finds the table of
// the object's actual class. The override requires a base that declares GetMessageMap as virtual.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves a function body and an array initializer open, so nothing but entry macros may follow
// until END_MESSAGE_MAP. Because the lambdas sit inside a member function, they can call protected
// and private handlers. The two typedefs serve AFX_THIS and END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                              \
    {                                                                            \
        typedef theClass ThisClass;                                              \
        typedef baseClass TheBaseClass;                                          \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the terminating row, then links to the base by taking the address of its function without
// calling it. Both statics live until the program ends, so the returned pointer stays valid.
#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr, nullptr}                                       \
        };                                                                       \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                      \
    }

// Helpers for the entry macros below.
#define AFX_THIS(t) (static_cast<ThisClass*>(t))
// The body is pasted in front of return TRUE, so it may hold several statements and may return
// FALSE early to decline the message. The trailing comma separates the rows.
#define AFX_MSG_ENTRY(msg, body) \
    {(UINT)(msg), 0, 0, 0, nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { body; return TRUE; }},
// The handler's value becomes the message result, not the handled flag: a handler returning FALSE
// gives lResult 0, yet the thunk still answers TRUE.
#define AFX_MSG_ENTRY_R(msg, expr) AFX_MSG_ENTRY(msg, _c.lResult = (LRESULT)(expr))
// For handlers without a return value. The result is set after the call, so it overrides anything
// stored there in the meantime.
#define AFX_MSG_ENTRY_V(msg, expr) AFX_MSG_ENTRY(msg, (expr); _c.lResult = 0)

// Generic messages.
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY_R(message, AFX_THIS(_t)->memberFxn(_c.wParam, _c.lParam))
// The variable's address is kept in a static table, so it must be a UINT that lives as long as the
// program, not a local.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                             \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable), [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         _c.lResult = AFX_THIS(_t)->memberFxn(_c.wParam, _c.lParam); return TRUE; }},

// Commands: handler void().
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL&) -> BOOL { AFX_THIS(_t)->memberFxn(); return TRUE; }},
// The handler's own BOOL decides: FALSE reports the command as not taken, whereas ON_COMMAND
// answers TRUE whatever happens.
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { return AFX_THIS(_t)->memberFxn(_c.nID); }},
// Passes the actual id so one handler can tell the commands apart. With a range of 100 to 103,
// command 102 calls the handler with 102.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { AFX_THIS(_t)->memberFxn(_c.nID); return TRUE; }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { AFX_THIS(_t)->memberFxn((CCmdUI*)_c.pExtra); return TRUE; }},
// Unlike ON_COMMAND_RANGE, the handler gets no id argument, just the CCmdUI pointer.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { AFX_THIS(_t)->memberFxn((CCmdUI*)_c.pExtra); return TRUE; }},

// Control notifications through WM_COMMAND: handler void().
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL&) -> BOOL { AFX_THIS(_t)->memberFxn(); return TRUE; }},
// Passes the id of the sending control, which ON_CONTROL leaves out because its row covers one id.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { AFX_THIS(_t)->memberFxn(_c.nID); return TRUE; }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Buttons send the focus notifications only when they have the BS_NOTIFY style.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the edit control redraws the changed text; EN_CHANGE comes after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// LBN_SELCHANGE and CBN_SELCHANGE share the value 1, so the id, not the macro name, ties a row to
// the right control.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// STN_CLICKED is 0, like BN_CLICKED and CN_COMMAND. Static controls send it only with the
// SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY: handler void(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                         \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; AFX_THIS(_t)->memberFxn(n->pNMHDR, n->pResult); return TRUE; }},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                           \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; AFX_THIS(_t)->memberFxn(_c.nID, n->pNMHDR, n->pResult); return TRUE; }},
// Returning FALSE reports the notification as not taken, even if the handler has already written
// through pResult.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                      \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; return AFX_THIS(_t)->memberFxn(_c.nID, n->pNMHDR, n->pResult); }},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; return AFX_THIS(_t)->memberFxn(_c.nID, n->pNMHDR, n->pResult); }},

// Notifications reflected back to the control that sent them.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                     \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0xFFFF, nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; AFX_THIS(_t)->memberFxn(n->pNMHDR, n->pResult); return TRUE; }},
// The range 0 to 0xFFFF accepts any 16-bit id, since a control handling its own notification need
// not know which id its parent gave it.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0xFFFF, nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
         AFX_NOTIFY* n = (AFX_NOTIFY*)_c.pExtra; return AFX_THIS(_t)->memberFxn(n->pNMHDR, n->pResult); }},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0xFFFF, nullptr, [](CCmdTarget* _t, AFX_MSGCALL&) -> BOOL { AFX_THIS(_t)->memberFxn(); return TRUE; }},
// Lets the control decline by returning FALSE; ON_CONTROL_REFLECT answers TRUE regardless.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0xFFFF, nullptr, [](CCmdTarget* _t, AFX_MSGCALL&) -> BOOL { return AFX_THIS(_t)->memberFxn(); }},
// A null brush makes the thunk return FALSE, so the control can decline and leave the colors to
// someone else. The control type comes from nID.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + AFX_WM_CTLCOLOR, _c.lResult = (LRESULT)AFX_THIS(_t)->CtlColor(CDC::FromHandle((HDC)_c.wParam), (UINT)_c.nID); if (!_c.lResult) return FALSE)
// A result of TRUE tells Windows the item was drawn. The control id in wParam is dropped, as the
// control is drawing itself.
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, AFX_THIS(_t)->DrawItem((LPDRAWITEMSTRUCT)_c.lParam); _c.lResult = TRUE)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, AFX_THIS(_t)->MeasureItem((LPMEASUREITEMSTRUCT)_c.lParam); _c.lResult = TRUE)
// The low word is the scroll code and the high word a signed 16-bit position. No scroll bar
// pointer is passed, because the target is the control itself.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, AFX_THIS(_t)->HScroll(LOWORD(_c.wParam), (short)HIWORD(_c.wParam)); _c.lResult = 0)
#define ON_WM_VSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, AFX_THIS(_t)->VScroll(LOWORD(_c.wParam), (short)HIWORD(_c.wParam)); _c.lResult = 0)

// Window messages with cracked parameters.
#define ON_WM_CREATE() AFX_MSG_ENTRY_R(WM_CREATE, AFX_THIS(_t)->OnCreate((LPCREATESTRUCT)_c.lParam))
// A result of 0 makes window creation fail here, while OnCreate signals failure with -1.
#define ON_WM_NCCREATE() AFX_MSG_ENTRY_R(WM_NCCREATE, AFX_THIS(_t)->OnNcCreate((LPCREATESTRUCT)_c.lParam))
#define ON_WM_DESTROY() AFX_MSG_ENTRY_V(WM_DESTROY, AFX_THIS(_t)->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY_V(WM_NCDESTROY, AFX_THIS(_t)->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY_V(WM_CLOSE, AFX_THIS(_t)->OnClose())
#define ON_WM_SIZE() AFX_MSG_ENTRY_V(WM_SIZE, AFX_THIS(_t)->OnSize((UINT)_c.wParam, (short)LOWORD(_c.lParam), (short)HIWORD(_c.lParam)))
// The comma operator calls the void handler, then yields TRUE as the result. The extra parentheses
// keep this a single macro argument. The handler changes the drag rectangle in place.
#define ON_WM_SIZING() AFX_MSG_ENTRY_R(WM_SIZING, (AFX_THIS(_t)->OnSizing((UINT)_c.wParam, (LPRECT)_c.lParam), TRUE))
// The short casts keep the sign, since positions can be negative on a monitor left of or above the
// primary one: 0xFF9C becomes -100.
#define ON_WM_MOVE() AFX_MSG_ENTRY_V(WM_MOVE, AFX_THIS(_t)->OnMove((short)LOWORD(_c.lParam), (short)HIWORD(_c.lParam)))
#define ON_WM_MOVING() AFX_MSG_ENTRY_R(WM_MOVING, (AFX_THIS(_t)->OnMoving((UINT)_c.wParam, (LPRECT)_c.lParam), TRUE))
#define ON_WM_PAINT() AFX_MSG_ENTRY_V(WM_PAINT, AFX_THIS(_t)->OnPaint())
#define ON_WM_NCPAINT() AFX_MSG_ENTRY_V(WM_NCPAINT, AFX_THIS(_t)->OnNcPaint())
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY_R(WM_ERASEBKGND, AFX_THIS(_t)->OnEraseBkgnd(CDC::FromHandle((HDC)_c.wParam)))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY_V(WM_SHOWWINDOW, AFX_THIS(_t)->OnShowWindow((BOOL)_c.wParam, (UINT)_c.lParam))
// The argument order differs from the packing: the state is the low word, the minimized flag the
// high word, and the window between them comes from lParam.
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY_V(WM_ACTIVATE, AFX_THIS(_t)->OnActivate(LOWORD(_c.wParam), CWnd::FromHandle((HWND)_c.lParam), HIWORD(_c.wParam)))
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY_V(WM_ACTIVATEAPP, AFX_THIS(_t)->OnActivateApp((BOOL)_c.wParam, (DWORD)_c.lParam))
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY_R(WM_NCACTIVATE, AFX_THIS(_t)->OnNcActivate((BOOL)_c.wParam))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY_R(WM_MOUSEACTIVATE, AFX_THIS(_t)->OnMouseActivate(CWnd::FromHandle((HWND)_c.wParam), LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_ENABLE() AFX_MSG_ENTRY_V(WM_ENABLE, AFX_THIS(_t)->OnEnable((BOOL)_c.wParam))
#define ON_WM_TIMER() AFX_MSG_ENTRY_V(WM_TIMER, AFX_THIS(_t)->OnTimer((UINT_PTR)_c.wParam))
// The window passed is the one losing the focus; in ON_WM_KILLFOCUS it is the one receiving it.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY_V(WM_SETFOCUS, AFX_THIS(_t)->OnSetFocus(CWnd::FromHandle((HWND)_c.wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY_V(WM_KILLFOCUS, AFX_THIS(_t)->OnKillFocus(CWnd::FromHandle((HWND)_c.wParam)))
// The window gaining the capture is in lParam, not in wParam as with the focus messages.
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY_V(WM_CAPTURECHANGED, AFX_THIS(_t)->OnCaptureChanged(CWnd::FromHandle((HWND)_c.lParam)))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY_V(WM_CANCELMODE, AFX_THIS(_t)->OnCancelMode())
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY_R(WM_SETCURSOR, AFX_THIS(_t)->OnSetCursor(CWnd::FromHandle((HWND)_c.wParam), LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY_V(WM_GETMINMAXINFO, AFX_THIS(_t)->OnGetMinMaxInfo((MINMAXINFO*)_c.lParam))
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY_V(WM_WINDOWPOSCHANGING, AFX_THIS(_t)->OnWindowPosChanging((WINDOWPOS*)_c.lParam))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY_V(WM_WINDOWPOSCHANGED, AFX_THIS(_t)->OnWindowPosChanged((WINDOWPOS*)_c.lParam))
// The result is fixed at 0, so a handler cannot return WVR_ flags. When the first argument is
// FALSE, lParam points at a single RECT, and nothing beyond rgrc[0] may be touched.
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY_V(WM_NCCALCSIZE, AFX_THIS(_t)->OnNcCalcSize((BOOL)_c.wParam, (NCCALCSIZE_PARAMS*)_c.lParam))
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY_R(WM_NCHITTEST, AFX_THIS(_t)->OnNcHitTest(CPoint(_c.lParam)))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY_R(WM_GETDLGCODE, AFX_THIS(_t)->OnGetDlgCode())
// When the menu is opened from the keyboard, lParam is -1 and the point is not a real position.
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY_V(WM_CONTEXTMENU, AFX_THIS(_t)->OnContextMenu(CWnd::FromHandle((HWND)_c.wParam), CPoint(_c.lParam)))
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY_V(WM_INITMENUPOPUP, AFX_THIS(_t)->OnInitMenuPopup(CMenu::FromHandle((HMENU)_c.wParam), LOWORD(_c.lParam), (BOOL)HIWORD(_c.lParam)))
// Windows uses the low four bits of wParam internally, and they arrive unmasked. Handlers should
// apply 0xFFF0 before comparing: 0xF012 then gives 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY_V(WM_SYSCOMMAND, AFX_THIS(_t)->OnSysCommand((UINT)_c.wParam, _c.lParam))
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY_V(WM_SETTINGCHANGE, AFX_THIS(_t)->OnSettingChange((UINT)_c.wParam, (LPCSTR)_c.lParam))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY_V(WM_SYSCOLORCHANGE, AFX_THIS(_t)->OnSysColorChange())
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, AFX_THIS(_t)->OnDrawItem((int)_c.wParam, (LPDRAWITEMSTRUCT)_c.lParam); _c.lResult = TRUE)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, AFX_THIS(_t)->OnMeasureItem((int)_c.wParam, (LPMEASUREITEMSTRUCT)_c.lParam); _c.lResult = TRUE)
// Unlike the reflected form, this answers TRUE even when the handler returns a null brush.
#define ON_WM_CTLCOLOR() \
    AFX_MSG_ENTRY(AFX_WM_CTLCOLOR, _c.lResult = (LRESULT)AFX_THIS(_t)->OnCtlColor(CDC::FromHandle((HDC)_c.wParam), CWnd::FromHandle((HWND)_c.lParam), (UINT)_c.nID))
// lParam is null when the window's own scroll bar sends the message. The cast to CScrollBar is
// unchecked.
#define ON_WM_HSCROLL() AFX_MSG_ENTRY_V(WM_HSCROLL, AFX_THIS(_t)->OnHScroll(LOWORD(_c.wParam), (short)HIWORD(_c.wParam), (CScrollBar*)CWnd::FromHandle((HWND)_c.lParam)))
#define ON_WM_VSCROLL() AFX_MSG_ENTRY_V(WM_VSCROLL, AFX_THIS(_t)->OnVScroll(LOWORD(_c.wParam), (short)HIWORD(_c.wParam), (CScrollBar*)CWnd::FromHandle((HWND)_c.lParam)))
// Splits lParam into repeat count and flags: 0x001E0001 gives a count of 1 and flags of 0x001E.
#define ON_WM_CHAR() AFX_MSG_ENTRY_V(WM_CHAR, AFX_THIS(_t)->OnChar((UINT)_c.wParam, LOWORD(_c.lParam), HIWORD(_c.lParam)))
// Bit 14 of the flags, 0x4000, is set when the key was already down, which identifies auto-repeat.
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY_V(WM_KEYDOWN, AFX_THIS(_t)->OnKeyDown((UINT)_c.wParam, LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_KEYUP() AFX_MSG_ENTRY_V(WM_KEYUP, AFX_THIS(_t)->OnKeyUp((UINT)_c.wParam, LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY_V(WM_SYSKEYDOWN, AFX_THIS(_t)->OnSysKeyDown((UINT)_c.wParam, LOWORD(_c.lParam), HIWORD(_c.lParam)))
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY_V(WM_SYSKEYUP, AFX_THIS(_t)->OnSysKeyUp((UINT)_c.wParam, LOWORD(_c.lParam), HIWORD(_c.lParam)))
// wParam holds the MK_ key flags, and the point is in client coordinates.
#define AFX_MOUSE_ENTRY(msg, fn) AFX_MSG_ENTRY_V(msg, AFX_THIS(_t)->fn((UINT)_c.wParam, CPoint(_c.lParam)))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Double-click messages reach only windows whose class has the CS_DBLCLKS style.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// Hover and leave messages arrive after a TrackMouseEvent request, which has to be repeated once
// it has fired.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY_V(WM_MOUSELEAVE, AFX_THIS(_t)->OnMouseLeave())
// The high word is a signed wheel distance: 0xFF88 becomes -120, one notch toward the user. The
// point is in screen coordinates, unlike the button and move messages.
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY_R(WM_MOUSEWHEEL, AFX_THIS(_t)->OnMouseWheel(LOWORD(_c.wParam), (short)HIWORD(_c.wParam), CPoint(_c.lParam)))
// Expands just like AFX_MOUSE_ENTRY, but here wParam is a hit-test code and the point is in screen
// coordinates.
#define AFX_NCMOUSE_ENTRY(msg, fn) AFX_MSG_ENTRY_V(msg, AFX_THIS(_t)->fn((UINT)_c.wParam, CPoint(_c.lParam)))
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY_V(WM_NCMOUSELEAVE, AFX_THIS(_t)->OnNcMouseLeave())
// The drop handle has to be released with DragFinish once the file names have been read.
#define ON_WM_DROPFILES() AFX_MSG_ENTRY_V(WM_DROPFILES, AFX_THIS(_t)->OnDropFiles((HDROP)_c.wParam))
// Both parameters are passed on unsplit. wParam packs the new DPI in its two words, and lParam
// points to the suggested window rectangle.
#define ON_WM_DPICHANGED() AFX_MSG_ENTRY_R(0x02E0, AFX_THIS(_t)->OnDpiChanged(_c.wParam, _c.lParam))
