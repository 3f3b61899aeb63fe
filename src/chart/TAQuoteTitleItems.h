// What the quote title bar shows for the newest bar of a pane: texts, colour
// indices of the host colour set, the volume unit and the mark beside the
// price. Plain functions of the record, the bars and the host's formatter.
#pragma once

#include <afx.h>

#include <TADataUtil.h>
#include <VXService.h>

#include <vector>

class CStockKey2;

// The date of the newest bar at the frequency; "--/--/--" without a bar, a
// date or a formatter.
CString FormatTitleDate(int freq, const std::vector<TADataUtil::CTAData>& bars, VXService::IFormatHelper* pFormat);

// The close of the bar back bars before the newest; no price without it.
long TitleClose(const std::vector<TADataUtil::CTAData>& bars, int back);

// The close's text: the formatter's with the record's attribute block; "--"
// without either.
CString FormatTitlePrice(CStockKey2* pRecord, VXService::IFormatHelper* pFormat, long price);

// Colour indices of the price text and of the background behind it.
struct TitlePriceColors {
    int text = 21;
    int back = 20;
};
// At frequencies 1 to 8, when the record's live bar says the session's
// reference prices apply: the limit-up and limit-down prices and a move
// against the reference price colour the price; otherwise text 21 on 20.
TitlePriceColors ChooseTitlePriceColors(CStockKey2* pRecord, int freq, long price);

// The mark beside the price.
enum TitleMark {
    TITLE_MARK_NONE,
    TITLE_MARK_END_OF_DAY, // "e", colour 550
    TITLE_MARK_DELAYED,    // "d", colour 549
    TITLE_MARK_NO_QUOTE,   // "c", colour 551
    TITLE_MARK_SUSPENDED,  // "s", colour 21
    TITLE_MARK_WARNING,    // "!", colour 470
    TITLE_MARK_EVEN,       // the even mark, colour 21
    TITLE_MARK_UP,         // arrow up, colour 28
    TITLE_MARK_DOWN,       // arrow down, colour 29
};
// The first rule that applies to the newest close p and the close before q;
// none unless both are usable prices.
TitleMark ChooseTitleMark(CStockKey2* pRecord, long p, long q);
// The letter of a letter mark (empty for the others) and the mark's colour index.
CString TitleMarkText(TitleMark mark);
int TitleMarkColor(TitleMark mark);

// The volume of the newest bar in trading units, as the host formats it for
// the record's market; "--" without a bar or formatter. loaderValue is the
// bar loader's second output.
CString FormatTitleVolume(CStockKey2* pRecord, VXService::IFormatHelper* pFormat,
                          const std::vector<TADataUtil::CTAData>& bars, int freq, double loaderValue);
// The string id of the volume unit for a market, sub-type and unit code; 0
// for no unit.
UINT TitleVolumeUnitId(long market, long subType, int unitCode);

// "change (percent%)" against the bar before; "--" for a part that cannot be
// computed.
CString FormatTitleChange(CStockKey2* pRecord, VXService::IFormatHelper* pFormat,
                          const std::vector<TADataUtil::CTAData>& bars);
