// Texts of the English resource library, used by the shared templates.
#pragma once
// The comma is part of the macro, which supplies both language and sublanguage to a resource
// LANGUAGE statement.
#define RC_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
// The Chinese header defines the same names; a text added here needs its counterpart there before
// a shared template can use it.
#define TXT_MAIN_TITLE "Pattern Screener"
#define TXT_CANCEL "Cancel"

// Search panel
#define TXT_SEARCH_MARKET "Market:"
#define TXT_SEARCH_SUBMARKET "..."
#define TXT_SEARCH_FREQUENCY "Frequency:"
#define TXT_SEARCH_INTRADAY "Intraday data"
#define TXT_SEARCH_APPEND "Add to the results"
#define TXT_SEARCH_BARS "Bars:"
#define TXT_SEARCH_BARS_TO "to"
#define TXT_SEARCH_MATCH_EXACT "Exact match"
#define TXT_SEARCH_MATCH_SIMILAR "Similar shape"
#define TXT_SEARCH_MATCHRATE "Match rate (%):"
#define TXT_SEARCH_GO "Search"
#define TXT_SUBMARKET_TITLE "Sub-markets"
#define TXT_SUBMARKET_ALL "Select all"
#define TXT_OK "OK"
