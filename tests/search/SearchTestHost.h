// The host data the search tests see: the sub-market member document of
// information item 38, and the symbols the host knows.
#pragma once

#include <afx.h>

namespace search_test {

// The member document that new markets read; null or length 0 as the host
// may answer.
void SetMemberDocument(const char* text, int length = -1);

// Symbols the host knows; every other symbol is unknown to it.
extern const char* const kKnownSymbols[3];
extern const char* const kUnknownSymbol;

// True when the quote-record pool takes records for symbols the host knows.
bool PoolReadsHost();

} // namespace search_test

// A test that needs the pool to read the host's symbols fails without it.
#define REQUIRE_POOL_READS_HOST() \
    ASSERT_TRUE(search_test::PoolReadsHost()) << "the quote-record pool reads the host's symbols"
