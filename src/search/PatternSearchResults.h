// The result groups of the result table, one per search key, in the order
// they were added.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "PatternSearchKey.h"
#include "PatternSrchRsltData.h"

class CPatternSearchResults : public CArray<CPatternSrchRsltData, const CPatternSrchRsltData&> {
public:
    CPatternSearchResults() = default;
    virtual ~CPatternSearchResults() = default;

    int GetCount() const { return (int)CArray::GetCount(); }
    // Null out of range. Valid until the array grows or shrinks.
    CPatternSrchRsltData* GetAt(int index);
    const CPatternSrchRsltData* GetAt(int index) const
    {
        return const_cast<CPatternSearchResults*>(this)->GetAt(index);
    }

    // The group of the key: the first whose frequency type and code are the
    // key's and whose pattern kind, market and pattern name equal the key's
    // without regard to case; a new empty group at the end otherwise. index
    // receives its position (-1 and null for a null key). Growing the array
    // may throw.
    CPatternSrchRsltData* FindOrAdd(const _tagPatternSearchKey* key, int* index);
};
