// Texts of the Simplified Chinese resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
#define TXT_MAIN_TITLE "形态选股"
#define TXT_CANCEL "取消"
#define TXT_MENU_PTN_OPEN "打开(&O)"
#define TXT_MENU_PTN_RENAME "重命名(&R)"
#define TXT_MENU_PTN_DELETE "删除(&D)"
#define TXT_MENU_PTN_COPY "复制到(&C)..."
#define TXT_MENU_GROUP_ADD "新建分类(&N)"
#define TXT_MENU_GROUP_RENAME "重命名分类(&R)"
#define TXT_MENU_GROUP_DELETE "删除分类(&D)"
#define TXT_MENU_PTN_NEW "新建形态(&P)"
