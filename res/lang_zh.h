// Texts of the Simplified Chinese resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
#define TXT_MAIN_TITLE "形态选股"
#define TXT_CANCEL "取消"
#define TXT_LINE_DESIGN_TITLE "线形形态设计"
#define TXT_K_DESIGN_TITLE "K线形态设计"
#define TXT_DESIGN_SAVE "保存"
#define TXT_DESIGN_CLEAR "清除"
