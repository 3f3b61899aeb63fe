// Texts of the English resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#define TXT_MAIN_TITLE "Pattern Screener"
#define TXT_CANCEL "Cancel"
#define TXT_MENU_PTN_OPEN "&Open"
#define TXT_MENU_PTN_RENAME "&Rename"
#define TXT_MENU_PTN_DELETE "&Delete"
#define TXT_MENU_PTN_COPY "&Copy to..."
#define TXT_MENU_GROUP_ADD "&New group"
#define TXT_MENU_GROUP_RENAME "&Rename group"
#define TXT_MENU_GROUP_DELETE "&Delete group"
#define TXT_MENU_PTN_NEW "New &pattern"
