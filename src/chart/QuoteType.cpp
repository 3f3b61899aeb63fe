#include "QuoteType.h"

#include <Directory.h>
#include <StockKey2.h>

namespace {

enum { FIELD_QUOTE_TYPE = 714, FIELD_STATUS = 5, ATTR_EXCHANGE = 112 };

// The directory's quote type of the record's exchange; false when the
// directory does not know the exchange.
bool DirectoryType(CStockKey2* pRecord, int& type)
{
    type = 0;
    CDirectory* dir = CDirectory::instance();
    return dir && dir->FindExchangeQuoteType(pRecord->GetAttrField(ATTR_EXCHANGE), &type) == 0;
}

// Field 714 equals value, or else the directory gives value.
bool IsQuoteType(CStockKey2* pRecord, long value)
{
    if (!pRecord)
        return false;
    if (pRecord->GetField(FIELD_QUOTE_TYPE) == value)
        return true;
    int type = 0;
    return DirectoryType(pRecord, type) && type == value;
}

} // namespace

bool GetExchangeQuoteType(CStockKey2* pRecord, int& type)
{
    type = 0;
    if (!pRecord)
        return false;
    const long own = pRecord->GetField(FIELD_QUOTE_TYPE);
    if (own > 0 && own != 1) {
        type = (int)own;
        return true;
    }
    int found = 0;
    if (DirectoryType(pRecord, found) && found > 0 && found != 1440) {
        type = found;
        return true;
    }
    type = 0;
    return false;
}

bool IsExchangeQuoteType1440(CStockKey2* pRecord)
{
    return IsQuoteType(pRecord, 1440);
}

bool IsExchangeQuoteTypeNone(CStockKey2* pRecord)
{
    return IsQuoteType(pRecord, -1);
}

bool IsNotStockField5Value49(CStockKey2* pRecord)
{
    return pRecord && pRecord->GetField(FIELD_STATUS) != 49;
}
