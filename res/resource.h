// Resource ids of the module and its resource libraries.
#pragma once

// Dialog templates
#define IDD_PATTERN_MAIN 2021

// Icons
#define IDI_PATTERN_MAIN 2022

// Strings
#define IDS_LOAD_RESOURCE_FAILED 35000
