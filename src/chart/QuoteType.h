// The quote type of a symbol's exchange and the status field of its quote
// record, which choose the mark shown beside a price. Each function answers
// false for a null record.
#pragma once

class CStockKey2;

// The record's own quote type (field 714) when it is positive and not 1;
// otherwise the exchange's type from the host's symbol directory when that is
// positive and not 1440. type is 0 when the answer is false.
bool GetExchangeQuoteType(CStockKey2* pRecord, int& type);
// Field 714 is 1440, or else the directory gives 1440 for the exchange.
bool IsExchangeQuoteType1440(CStockKey2* pRecord);
// Field 714 is -1, or else the directory gives -1 for the exchange.
bool IsExchangeQuoteTypeNone(CStockKey2* pRecord);
// False when the record's field 5 is 49.
bool IsNotStockField5Value49(CStockKey2* pRecord);
