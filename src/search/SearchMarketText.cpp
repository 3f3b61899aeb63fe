/*
 * Composes, shortens and takes apart the market texts. The text itself holds the choice of
 * sub-markets: BuildFullText or FormatText writes the names into it, and GetSubmarketTypes finds
 * them again and answers their types. Shorten only makes a form for display, measured by the
 * caller's width function, so the full text has to be kept beside it.
 */
#include "SearchMarketText.h"

#include "PatConfigMarket.h"
#include "PatUtil.h"

CString CSearchMarketText::FormatText(const CString& name, const CString& list)
{
    CString text;
    if (list.IsEmpty())
        text.Format("%s", (LPCSTR)name);
    else
        text.Format("%s(%s)", (LPCSTR)name, (LPCSTR)list);
    return text;
}

CString CSearchMarketText::BuildFullText(const CPatConfigMarket& market)
{
    CString list;
    for (int i = 0; i < market.GetSubMarketCount(); ++i) {
        const CString& name = market.GetSubMarket(i)->m_strName;
        // A name the list holds already, also as a part of a longer one, is
        // left out: the longer name searches it too.
        if (CPatConfigMarket::ContainsName(list, name))
            continue;
        if (!list.IsEmpty())
            list += ",";
        list += name;
    }
    return FormatText(market.m_strName, list);
}

void CSearchMarketText::Split(const CString& text, CString& name, CString& list)
{
    int open = text.Find('(');
    if (open < 0) {
        name = text;
        list.Empty();
        return;
    }
    name = text.Left(open);
    // The last character is taken to be the closing bracket: "US(NY,AM)" has open 2 and end 8, so
    // Mid(3, 5) gives "NY,AM".
    int end = text.GetLength() - 1; // the last character is left out
    list = end > open ? text.Mid(open + 1, end - open - 1) : CString();
}

CString CSearchMarketText::GetListPart(const CString& fullText)
{
    if (fullText.Find('(') < 0)
        return fullText;
    CString name, list;
    Split(fullText, name, list);
    return list;
}

CString CSearchMarketText::Shorten(const CString& text, int available,
                                   const std::function<int(const CString&)>& width)
{
    CString name, list;
    Split(text, name, list);
    CStringArray items;
    if (!list.IsEmpty())
        CPatUtil::SplitString(list, ",", items);
    if (items.IsEmpty())
        return FormatText(name, CString());

    CString start = name + "(...)";
    // The limit is the larger of the two widths, so Name(...) is accepted even where the box is
    // too narrow for it.
    int limit = width(start);
    if (available > limit)
        limit = available;
    // A whole text that fits stays whole, even where a shorter list with
    // "..." would be wider.
    CString whole = FormatText(name, list);
    if (width(whole) <= limit)
        return whole;
    CString current = start;
    CString shown;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CString next = shown.IsEmpty() ? items[i] : shown + "," + items[i];
        bool last = i == items.GetSize() - 1;
        CString candidate = name + "(" + next + (last ? ")" : ",...)");
        // Each candidate holds one item more than the one before, so the loop stops at the first
        // that is too wide and current keeps the last that fitted.
        if (width(candidate) > limit)
            break;
        shown = next;
        current = candidate;
    }
    return current;
}

CString CSearchMarketText::GetSubmarketTypes(const CPatConfigMarket& market, const CString& fullText)
{
    CString list = GetListPart(fullText);
    CString types;
    for (int i = 0; i < market.GetSubMarketCount(); ++i) {
        const CPatConfigSubMarket* sub = market.GetSubMarket(i);
        // The types come out in the market's order, not in the order of the names in the text.
        if (!CPatConfigMarket::ContainsName(list, sub->m_strName))
            continue;
        if (!types.IsEmpty())
            types += ",";
        types += sub->m_strType;
    }
    return types;
}
