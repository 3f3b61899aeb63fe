// Which quote type a record's exchange has and what its status says.
#include <gtest/gtest.h>

#include <StockKey2.h>

#include "PaneTestHost.h"
#include "QuoteType.h"

using namespace panehost;

namespace {

const long kAbsent = -999; // the record has no field 714

struct Case {
    long own;       // field 714
    long exchange;  // its type in the directory; kAbsent: unknown exchange
    long status;    // field 5
    bool hasType;
    int type;
    bool is1440, isNone, notSuspended;
};

} // namespace

TEST(QuoteType, RecordFieldFirstThenTheDirectory)
{
    const Case cases[] = {
        {kAbsent, 15, 0, true, 15, false, false, true},      // delayed exchange
        {kAbsent, 0, 0, false, 0, false, false, true},       // real-time exchange
        {kAbsent, 1440, 0, false, 0, true, false, true},     // end-of-day exchange is not "a type"
        {kAbsent, -1, 0, false, 0, false, true, true},       // no quotes
        {kAbsent, kAbsent, 0, false, 0, false, false, true}, // unknown exchange
        {1440, 0, 0, true, 1440, true, false, true},         // the record's own type wins
        {1, 15, 0, true, 15, false, false, true},            // 1 is not an own type
        {-1, 0, 0, false, 0, false, true, true},
        {5, kAbsent, 49, true, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " exchange " << c.exchange << " status " << c.status);
        TheMarket() = Market();
        Symbol& s = AddSymbol("900001.XX", "Q");
        s.exchange = 901;
        if (c.exchange != kAbsent)
            TheMarket().exchangeTypes[901] = (int)c.exchange;
        if (c.own != kAbsent)
            s.quote[714] = c.own;
        s.quote[5] = c.status;
        CStockKey2 record("900001.XX");
        int type = -7;
        EXPECT_EQ(GetExchangeQuoteType(&record, type), c.hasType);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(IsExchangeQuoteType1440(&record), c.is1440);
        EXPECT_EQ(IsExchangeQuoteTypeNone(&record), c.isNone);
        EXPECT_EQ(IsNotStockField5Value49(&record), c.notSuspended);
    }
}

TEST(QuoteType, NoRecordAnswersFalse)
{
    int type = 3;
    EXPECT_FALSE(GetExchangeQuoteType(nullptr, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(IsExchangeQuoteType1440(nullptr));
    EXPECT_FALSE(IsExchangeQuoteTypeNone(nullptr));
    EXPECT_FALSE(IsNotStockField5Value49(nullptr));
}
