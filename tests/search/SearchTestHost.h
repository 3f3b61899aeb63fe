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

// Skips a test that needs the pool to read the host's symbols.
#define REQUIRE_POOL_READS_HOST()                                                     \
    do {                                                                              \
        if (!search_test::PoolReadsHost())                                            \
            GTEST_SKIP() << "the quote-record pool does not read host symbols yet";   \
    } while (0)
