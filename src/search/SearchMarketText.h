// The market combo box's texts: a market's caption with the sub-markets it
// searches, "Name(a,b,c)", and the shortened form that fits the box,
// "Name(a,b,...)". A text names every sub-market whose name it contains.
#pragma once

#include <afx.h>

#include <functional>

class CPatConfigMarket;

class CSearchMarketText {
public:
    // Name, or Name(list) with the market's sub-market names; a name that
    // the list holds already (also inside a longer name) is left out.
    static CString BuildFullText(const CPatConfigMarket& market);
    // Name, or Name(list) for the list given.
    static CString FormatText(const CString& name, const CString& list);
    // The list of a full text: the part between the first "(" and the last
    // character; the whole text when it has no "(".
    static CString GetListPart(const CString& fullText);
    // Text before the first "(" and the list between it and the last
    // character; without "(" the whole text and an empty list.
    static void Split(const CString& text, CString& name, CString& list);
    // The whole text when its width is within available (or the width of
    // Name(...)); otherwise the longest of Name(a,...), Name(a,b,...) ... that
    // is, or Name(...) when none is. A text without a list is Name.
    static CString Shorten(const CString& text, int available, const std::function<int(const CString&)>& width);
    // The Types of the market's sub-markets whose names the text's list
    // contains, joined by ",".
    static CString GetSubmarketTypes(const CPatConfigMarket& market, const CString& fullText);
};
