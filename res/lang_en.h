// Texts of the English resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#define TXT_MAIN_TITLE "Pattern Screener"
#define TXT_CANCEL "Cancel"
#define TXT_LINE_DESIGN_TITLE "Line Pattern Design"
#define TXT_K_DESIGN_TITLE "K-line Pattern Design"
#define TXT_DESIGN_SAVE "Save"
#define TXT_DESIGN_CLEAR "Clear"
