// Texts of the English resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#define TXT_MAIN_TITLE "Pattern Screener"
#define TXT_CANCEL "Cancel"
#define TXT_OK "OK"
#define TXT_GROUP_NAME_TITLE "Group"
#define TXT_GROUP_NAME_LABEL "Group name:"
#define TXT_PTN_KIND_TITLE "Pattern Kind"
#define TXT_PTN_KIND_PROMPT "Which kind of pattern do you want to draw?"
#define TXT_PTN_KIND_LINE "&Line pattern"
#define TXT_PTN_KIND_K "&K-line pattern"
#define TXT_PTN_NAME_TITLE "Pattern Name"
#define TXT_PTN_NAME_LABEL "Pattern &name:"
#define TXT_PTN_GROUP_LABEL "&Group:"
