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

// Bitmaps
#define IDB_PTN_TOPMOST 2143

// Strings
#define IDS_LOAD_RESOURCE_FAILED 35000
#define IDS_PTN_NO_CMDSERVICE 35008
#define IDS_PTN_CMD_ERROR 35021
#define IDS_PTN_CMD_ERROR_304 35022
#define IDS_PTN_CMD_ERROR_500 35023
#define IDS_PTN_LOADING_SETUP 35173
#define IDS_PTN_TOPMOST 35201
#define IDS_PTN_REQUEST_CANCELLED 35202
