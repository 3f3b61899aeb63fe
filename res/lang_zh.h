// Texts of the Simplified Chinese resource library, used by the shared templates.
#pragma once
#define RC_LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
#define TXT_MAIN_TITLE "形态选股"
#define TXT_CANCEL "取消"

// Search panel
#define TXT_SEARCH_MARKET "市场："
#define TXT_SEARCH_SUBMARKET "..."
#define TXT_SEARCH_FREQUENCY "周期："
#define TXT_SEARCH_INTRADAY "盘中数据"
#define TXT_SEARCH_APPEND "追加到结果"
#define TXT_SEARCH_BARS "K线数："
#define TXT_SEARCH_BARS_TO "至"
#define TXT_SEARCH_MATCH_EXACT "精确匹配"
#define TXT_SEARCH_MATCH_SIMILAR "形态相似"
#define TXT_SEARCH_MATCHRATE "相似度(%)："
#define TXT_SEARCH_GO "搜索"
#define TXT_SUBMARKET_TITLE "子市场"
#define TXT_SUBMARKET_ALL "全选"
#define TXT_OK "确定"
