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

// Cursors of the bar tracker: its handles and the whole bar
#define IDC_TRACK_HANDLE 30985
#define IDC_TRACK_MOVE 30987

// Bitmaps
#define IDB_PTN_TOPMOST 2143

// Strings
#define IDS_LOAD_RESOURCE_FAILED 35000
#define IDS_PTN_NO_CMDSERVICE 35008
#define IDS_PTN_CMD_ERROR 35021
#define IDS_PTN_CMD_ERROR_304 35022
#define IDS_PTN_CMD_ERROR_500 35023
#define IDS_PTN_DRAG_FORMAT 35150
#define IDS_PTN_LOADING_SETUP 35173
#define IDS_PTN_TOPMOST 35201
#define IDS_PTN_REQUEST_CANCELLED 35202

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

// Result view: the result dialog with its toolbar, table, tab strip and
// chart panes, the check images of the table and the splitter's drag cursor
#define IDD_PTN_RESULT 2131
#define IDR_PTN_RESULT_TOOLBAR 2132
#define IDC_PTN_RESULT_TABLE 2101
#define IDC_PTN_RESULT_REPORT 2113
#define IDC_PTN_RESULT_TABS 2420
#define IDC_PTN_TAWND_FIRST 2080
#define IDB_PTN_RESULT_CHECKS 2112
#define IDC_PTN_SPLIT_CURSOR 30981
#define ID_PTN_SEND_CHECKED 40030
#define ID_PTN_CHECK_ALL 40031
#define ID_PTN_UNCHECK_ALL 40032
#define ID_PTN_TOGGLE_CHARTS 40033
// The terminal's command of its symbol menu: send the symbol
#define ID_TA_SEND_SYMBOL 6118
// Measures the marks of the quote cells and title bars
#define IDS_TA_TITLE_MEASURE 35110
// Column captions of the result table, one per column 0 to 8
#define IDS_PTN_RESULT_COLUMNS 35153
#define IDS_PTN_RESULT_COL_NAME 35154
#define IDS_PTN_RESULT_COL_PATTERN 35155
#define IDS_PTN_RESULT_COL_FREQ 35156
#define IDS_PTN_RESULT_COL_TIME 35157
#define IDS_PTN_RESULT_COL_RANK 35158
#define IDS_PTN_RESULT_COL_PRICE 35159
#define IDS_PTN_RESULT_COL_VOLUME 35160
#define IDS_PTN_RESULT_COL_CHANGE 35161
#define IDS_PTN_RESULT_GROUPBY 35162
#define IDS_PTN_NONE_CHECKED 35172
#define IDS_PTN_RESULT_NOITEMS 35181
#define IDS_PTN_MATCH_COUNT 35185
// Captions of the chart tabs, one per pane 0 to 3
#define IDS_PTN_RESULT_TABS 35204
#define IDS_PTN_RESULT_TAB_HISTORY 35205
#define IDS_PTN_RESULT_TAB_PROFIT 35206
#define IDS_PTN_RESULT_TAB_TREND 35207
