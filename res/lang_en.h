// Texts of the English resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#define TXT_MAIN_TITLE "Pattern Screener"
#define TXT_CANCEL "Cancel"
