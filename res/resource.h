// Resource ids of the module and its resource libraries.
#pragma once

// Dialog templates
#define IDD_PATTERN_MAIN 2021
#define IDD_PTN_PROGRESS 2124

// Controls
#define IDC_PTN_PROGRESS_TEXT 2125
#define IDC_PTN_PROGRESS_PICTURE 2126

// Icons
#define IDI_PATTERN_MAIN 2022
// Glyph of the group bar's expand item (its first image sets the item's width)
#define IDI_PTN_GROUPBAR_EXPAND 2045

// Cursors of the bar tracker: its handles and the whole bar
#define IDC_TRACK_HANDLE 30985
#define IDC_TRACK_MOVE 30987

// Bitmaps
#define IDB_PTN_TOPMOST 2143
#define IDB_TA_ZOOM 2109

// Result chart panes: pane ids 2080 to 2083 (one per view mode), their
// controls and commands
#define IDC_PTN_TAWND_FIRST 2080
#define IDC_TA_TITLE 2103
#define IDC_TA_HSCROLL 2104
#define ID_TA_ZOOM_IN 2105
#define ID_TA_ZOOM_OUT 2106
#define ID_TA_ZOOM_RESET 2107
#define IDC_TA_COMBO 2416
#define IDC_TA_REPORT 2421
#define ID_TA_SEND_SYMBOL 6118

// The busy dialog's animated image, of resource type "ANIGIF"
#define IDR_PTN_BUSY_GIF 2127

// Strings
// Caption and tooltip of the group bar's expand item
#define IDS_PTN_GROUPBAR_EXPAND 2045
#define IDS_LOAD_RESOURCE_FAILED 35000
#define IDS_PTN_NO_CMDSERVICE 35008
#define IDS_PTN_CMD_ERROR 35021
#define IDS_PTN_CMD_ERROR_304 35022
#define IDS_PTN_CMD_ERROR_500 35023
#define IDS_PTN_DRAG_FORMAT 35150
#define IDS_PTN_LOADING_SETUP 35173
#define IDS_PTN_TOPMOST 35201
#define IDS_PTN_REQUEST_CANCELLED 35202

// Quote title bar and zoom buttons of the chart panes
#define IDS_TA_TITLE_MEASURE 35110
#define IDS_TA_ZOOM_IN_TIP 35131
#define IDS_TA_ZOOM_OUT_TIP 35132
#define IDS_TA_ZOOM_RESET_TIP 35133
#define IDS_TA_TITLE_FREQ 35137
#define IDS_TA_TITLE_INTRADAY_DATE 35198
// Volume units of the quote title bar, by market
#define IDS_TA_UNIT_MARKET1 35143
#define IDS_TA_UNIT_SHARES 35144
#define IDS_TA_UNIT_CONTRACTS 35145
#define IDS_TA_UNIT_STOCKS 35146
#define IDS_TA_UNIT_BOARD_LOTS 35147
#define IDS_TA_UNIT_FUNDS 35148
#define IDS_TA_UNIT_MARKET12 35271
#define IDS_TA_UNIT_MARKET12_TENS 35272
#define IDS_TA_UNIT_MARKET12_ONES 35273

// Bar frequency captions, one per frequency code 1 to 16
#define IDS_FREQ_INTRADAY_1 35111
#define IDS_FREQ_INTRADAY_2 35112
#define IDS_FREQ_INTRADAY_3 35113
#define IDS_FREQ_INTRADAY_4 35114
#define IDS_FREQ_INTRADAY_5 35115
#define IDS_FREQ_INTRADAY_6 35116
#define IDS_FREQ_INTRADAY_7 35117
#define IDS_FREQ_RT_1D 35118
#define IDS_FREQ_RT_1W 35119
#define IDS_FREQ_RT_1M 35120
#define IDS_FREQ_1D 35121
#define IDS_FREQ_1W 35122
#define IDS_FREQ_1M 35123
#define IDS_FREQ_QUARTER 35124
#define IDS_FREQ_HALF_YEAR 35125
#define IDS_FREQ_YEAR 35126

// Time-axis labels of the trend chart around the pattern's bars: 40 bars
// before it, then 20, 40, 60, 80 and 100 bars after it
#define IDS_TA_RANGE_BEFORE_40 35222
#define IDS_TA_RANGE_AFTER_20 35223
#define IDS_TA_RANGE_AFTER_40 35224
#define IDS_TA_RANGE_AFTER_60 35225
#define IDS_TA_RANGE_AFTER_80 35226
#define IDS_TA_RANGE_AFTER_100 35227

// Trend labels of the profit statistics, one per trend type 0 to 3
#define IDS_PROFIT_TREND_FIRST 35260
#define IDS_PROFIT_TREND_1 35261
#define IDS_PROFIT_TREND_2 35262
#define IDS_PROFIT_TREND_3 35263

// Statistics views of the result panes: the trend groups of the combo box
// (trend types 0 to 3), the bands over the profit table's columns, its seven
// column captions, the header labels, the history table's six column
// captions and the note under the profit table
#define IDS_TA_TREND_GROUP_FIRST 35208
#define IDS_TA_TREND_GROUP_1 35209
#define IDS_TA_TREND_GROUP_2 35210
#define IDS_TA_TREND_GROUP_3 35211
#define IDS_TA_PROFIT_BAND_1 35212
#define IDS_TA_PROFIT_BAND_2 35213
#define IDS_TA_PROFIT_BAND_3 35214
#define IDS_TA_PROFIT_COL_1 35215
#define IDS_TA_PROFIT_COL_2 35216
#define IDS_TA_PROFIT_COL_3 35217
#define IDS_TA_PROFIT_COL_4 35218
#define IDS_TA_PROFIT_COL_5 35219
#define IDS_TA_PROFIT_COL_6 35220
#define IDS_TA_PROFIT_COL_7 35221
#define IDS_TA_STATS_PATTERN 35240
#define IDS_TA_STATS_MATCHES 35241
#define IDS_TA_STATS_MIN_RANKING 35242
#define IDS_TA_STATS_UNIT 35243
#define IDS_TA_HIST_COL_FIRST 35250
#define IDS_TA_HIST_COL_RANK 35251
#define IDS_TA_HIST_COL_TREND 35252
#define IDS_TA_HIST_COL_K20 35253
#define IDS_TA_HIST_COL_K60 35254
#define IDS_TA_HIST_COL_K100 35255
#define IDS_TA_PROFIT_NOTE 35270

// Pattern library pages and frame: kind tabs, type-page toolbar, menus
#define IDS_PTN_VIEW_PATTERN 2130
#define IDS_PTN_KIND_TAB_LINE 35009
#define IDS_PTN_KIND_TAB_K 35010
#define IDS_PTN_SYSTEM_LIBRARY 35011
#define IDS_PTN_USER_LIBRARY 35012
#define IDS_PTN_KIND_TAB_FONT 35013
#define IDS_PTN_KIND_TAB_SAKATA 35014
#define IDS_PTN_DELETE_PATTERNS_CAPTION 35167
#define IDS_PTN_DELETE_PATTERNS_TEXT 35168
#define IDS_PTN_DELETE_GROUP_CAPTION 35169
#define IDS_PTN_DELETE_GROUP_TEXT 35170
#define IDR_PTN_LIBRARY_MENU 31007
#define IDR_PTN_TYPEPAGE_TOOLBAR 40017
#define ID_PTN_MODE_SYSTEM 40018
#define ID_PTN_MODE_USER 40019
#define ID_PTN_LIB_NEW 40022
#define ID_PTN_LIB_OPEN 40023
#define ID_PTN_LIB_RENAME 40024
#define ID_PTN_LIB_DELETE 40025
#define ID_PTN_LIB_COPY 40026
#define ID_PTN_LIB_ADD_GROUP 40027
#define ID_PTN_LIB_RENAME_GROUP 40028
#define ID_PTN_LIB_DELETE_GROUP 40029
#define ID_PTN_ITEM_OPEN 32781
#define ID_PTN_ITEM_RENAME 32782
#define ID_PTN_ITEM_DELETE 32783
#define ID_PTN_ITEM_COPY 32784
#define ID_PTN_GROUP_ADD 32785
#define ID_PTN_GROUP_RENAME 32786
#define ID_PTN_GROUP_DELETE 32787
#define ID_PTN_AREA_ADD_GROUP 32788
#define ID_PTN_AREA_NEW 32789
// Pattern library: group-name, pattern-kind and pattern-name dialogs
#define IDD_PTN_NAME 2016
#define IDD_GROUP_NAME 2017
#define IDD_PTN_KIND 2064
#define IDC_PTN_NAME_EDIT 2018
#define IDC_PTN_GROUP_COMBO 2019
#define IDC_GROUP_NAME_EDIT 2020
#define IDC_PTN_NAME_LABEL 2141
#define IDC_PTN_GROUP_LABEL 2142
#define IDC_GROUP_NAME_LABEL 2144
#define IDC_PTN_KIND_LINE 2417
#define IDC_PTN_KIND_K 2418
#define IDC_PTN_KIND_PROMPT 2419
// In-place name editor of the pattern lists and the group bar
#define IDC_PTN_INPLACE_EDIT 1121
#define IDS_PTN_NAME_EMPTY 35001
#define IDS_PTN_NAME_TOO_LONG 35002
#define IDS_PTN_NAME_OVERWRITE 35003
#define IDS_PTN_NEW_GROUP_ENTRY 35004
#define IDS_GROUP_NAME_EMPTY 35005
#define IDS_GROUP_NAME_TOO_LONG 35006
#define IDS_GROUP_NAME_EXISTS 35007
#define IDS_GROUP_RENAME_TITLE 35151
#define IDS_GROUP_ADD_TITLE 35152
#define IDS_PTN_NAME_EXISTS 35166
#define IDS_DEFAULT_GROUP_NAME 35193

// Search panel: the parameter views of the three kinds and the sub-market picker
#define IDD_PTN_LSEARCH_VIEW 2046
#define IDD_PTN_KSEARCH_VIEW 2047
#define IDD_PTN_SSEARCH_VIEW 2048
#define IDC_PTN_MARKET 2049
#define IDC_PTN_FREQUENCY 2050
#define IDC_PTN_INTRADAY 2051
#define IDC_PTN_APPEND 2052
#define IDC_PTN_MIN_BARS 2053
#define IDC_PTN_MAX_BARS 2054
#define IDC_PTN_MATCH_EXACT 2055
#define IDC_PTN_MATCH_SIMILAR 2056
#define IDC_PTN_SUBMARKET 2057
#define IDC_PTN_SEARCH 2058
#define IDC_PTN_MATCHRATE 2059
#define IDD_PTN_SUBMARKET_LIST 2061
#define IDC_PTN_SELECT_ALL 2062
#define IDC_PTN_SUBMARKET_TREE 1292
#define IDS_PTN_SEARCHING 35174
#define IDS_PTN_NO_MARKET 35186
#define IDS_PTN_NO_FREQUENCY 35187
#define IDS_PTN_BAD_BAR_COUNT 35188
#define IDS_PTN_BAR_SPAN_TOO_WIDE 35189
#define IDS_PTN_SEARCH_RUNNING 35190
#define IDS_PTN_BAD_MATCH_RATE 35191
#define IDS_PTN_SEARCH_TIMEOUT 35200
#define IDS_PTN_NOTHING_TICKED 35203
