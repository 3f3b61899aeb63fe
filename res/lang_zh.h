// Texts of the Simplified Chinese resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
#define TXT_MAIN_TITLE "形态选股"
#define TXT_CANCEL "取消"
