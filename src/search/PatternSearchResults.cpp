/*
 * Finds result groups by position or by search key, with a linear scan that appends a group when
 * no key matches; both hand out pointers into the array's own storage.
 */
#include "PatternSearchResults.h"

CPatternSrchRsltData* CPatternSearchResults::GetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &ElementAt(index);
}

CPatternSrchRsltData* CPatternSearchResults::FindOrAdd(const _tagPatternSearchKey* key, int* index)
{
    // Set before the key is checked, so a null key also leaves -1 behind.
    if (index)
        *index = -1;
    if (!key)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CPatternSrchRsltData& group = ElementAt(i);
        if (group.m_nFreqType == key->nFreqType && group.m_nFreqCode == key->nFreqCode &&
            group.m_strPatternKind.CompareNoCase(key->strPatternKind) == 0 &&
            group.m_strMarket.CompareNoCase(key->strMarket) == 0 &&
            group.m_strPatternName.CompareNoCase(key->strPatternName) == 0) {
            if (index)
                *index = i;
            return &group;
        }
    }
    CPatternSrchRsltData group;
    group.m_nFreqType = key->nFreqType;
    group.m_nFreqCode = key->nFreqCode;
    group.m_strPatternKind = key->strPatternKind;
    group.m_strMarket = key->strMarket;
    group.m_strPatternName = key->strPatternName;
    int at = (int)Add(group);
    if (index)
        *index = at;
    // Add stored a copy, so the pointer must be to the element, not to the local group.
    return &ElementAt(at);
}
