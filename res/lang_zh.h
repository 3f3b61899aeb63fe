// Texts of the Simplified Chinese resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
#define TXT_MAIN_TITLE "形态选股"
#define TXT_CANCEL "取消"
#define TXT_OK "确定"
#define TXT_GROUP_NAME_TITLE "分类"
#define TXT_GROUP_NAME_LABEL "分类名称："
#define TXT_PTN_KIND_TITLE "形态类型"
#define TXT_PTN_KIND_PROMPT "请选择要绘制的形态类型："
#define TXT_PTN_KIND_LINE "线形形态(&L)"
#define TXT_PTN_KIND_K "K线形态(&K)"
#define TXT_PTN_NAME_TITLE "形态名称"
#define TXT_PTN_NAME_LABEL "形态名称(&N)："
#define TXT_PTN_GROUP_LABEL "所属分类(&G)："
