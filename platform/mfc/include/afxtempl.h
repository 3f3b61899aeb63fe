// Collection templates: growable array, doubly linked list, hash map.
// Index errors throw CInvalidArgException*, as the framework does.
#pragma once

#include "afx.h"
#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Elements need a default constructor and assignment, as with the framework's
// arrays; growing moves them (or default-constructs and assigns when the type
// cannot be copied or moved).
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    // The base is default-constructed instead of copied, and Copy then starts from the null,
    // zero-sized state of the member initialisers. The growth step of the source is not taken
    // over.
    CArray(const CArray& o) : CObject() { Copy(o); }
    CArray& operator=(const CArray& o) { Copy(o); return *this; }
    ~CArray() override { Free(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // New elements are default-constructed (zero for plain types).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        // The default of -1 leaves the earlier step in place; passing 0 goes back to the automatic
        // step below.
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        // Size zero gives the memory back as well, so RemoveAll releases the buffer, whereas
        // shrinking to a nonzero size keeps the capacity.
        if (nNewSize == 0) {
            Free();
            return;
        }
        if (nNewSize > m_nMaxSize) {
            INT_PTR grow = m_nGrowBy;
            // The automatic step is an eighth of the size, held between 4 and 1024. With size and
            // capacity 4, SetSize(5) reallocates to max(5, 4 + 4) = 8; with both at 800,
            // SetSize(801) goes to 900.
            if (grow <= 0)
                grow = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
            Reallocate(std::max(nNewSize, m_nMaxSize + grow));
        }
        if (nNewSize > m_nSize) {
            // The count goes up after each construction, so if a constructor throws, m_nSize still
            // covers exactly the finished elements.
            for (; m_nSize < nNewSize; ++m_nSize)
                ::new ((void*)(m_pData + m_nSize)) TYPE();
        } else {
            while (m_nSize > nNewSize)
                m_pData[--m_nSize].~TYPE();
        }
    }
    // Cuts the capacity down to the size. This moves the elements, so pointers and references into
    // the array become invalid.
    void FreeExtra()
    {
        if (m_nSize == 0)
            Free();
        else if (m_nSize != m_nMaxSize)
            Reallocate(m_nSize);
    }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { Check(nIndex); return m_pData[nIndex]; }
    // The reference goes stale when a later call reallocates or removes elements; do not hold it
    // across Add, SetSize or InsertAt.
    TYPE& GetAt(INT_PTR nIndex) { Check(nIndex); return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { Check(nIndex); m_pData[nIndex] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { Check(nIndex); return m_pData[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { Check(nIndex); return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    // Null while no buffer is allocated, as in a new array or after RemoveAll.
    TYPE* GetData() { return m_pData; }

    // An index past the end grows the array up to it.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        ArgCopy copy(newElement); // the argument may live in this array
        // Elements between the old end and nIndex are default-constructed: writing index 5 of a
        // 3-element array creates 3, 4 and 5.
        if (nIndex >= m_nSize)
            SetSize(nIndex + 1);
        m_pData[nIndex] = copy.Get();
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        // The index is noted first because SetAtGrow changes m_nSize.
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Answers the index of the first appended element.
    INT_PTR Append(const CArray& src)
    {
        // Both sizes are read before growing. When src is this array, its m_nSize doubles in
        // SetSize, and a loop bound taken afterwards would run past the end; src.m_pData is read
        // afresh and so follows the reallocation.
        INT_PTR nOldSize = m_nSize, n = src.m_nSize;
        SetSize(m_nSize + n);
        for (INT_PTR i = 0; i < n; ++i) // src may be this array
            m_pData[nOldSize + i] = src.m_pData[i];
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        // Copying onto itself would do no more than assign every element to itself.
        if (&src == this)
            return;
        SetSize(src.m_nSize);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }
    // An index past the end grows the array up to it first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            AfxThrowInvalidArgException();
        // Taken before SetSize, which may move the buffer, and before the shift, which may
        // overwrite the slot the argument refers to.
        ArgCopy copy(newElement);
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount);
        } else {
            INT_PTR nOldSize = m_nSize;
            SetSize(m_nSize + nCount);
            // Goes from the end down so that no element is overwritten before it has moved.
            // Inserting 2 at index 1 of 5 elements moves 4, 3, 2, 1 to 6, 5, 4, 3 and leaves slots
            // 1 and 2 for the new value.
            for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
                m_pData[i + nCount] = std::move(m_pData[i]);
        }
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pData[nIndex + i] = copy.Get();
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        // The single-element overload rejects a count of zero, and there would be no element 0 to
        // pass to it.
        if (pNewArray->GetSize() == 0)
            return;
        CArray copy(*pNewArray); // pNewArray may be this array
        // Opens the whole gap in one shift, filled with the first element; the loop then replaces
        // the rest, starting at 1.
        InsertAt(nStartIndex, copy.m_pData[0], copy.m_nSize);
        for (INT_PTR i = 1; i < copy.m_nSize; ++i)
            m_pData[nStartIndex + i] = copy.m_pData[i];
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // A count of zero is accepted even at nIndex == m_nSize, and does nothing.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
            AfxThrowInvalidArgException();
        if (nCount == 0)
            return;
        // Goes upward because elements move down. Removing 2 at index 1 of 5 moves 3 and 4 to 1
        // and 2, and SetSize(3) destroys the two left at the end.
        for (INT_PTR i = nIndex + nCount; i < m_nSize; ++i)
            m_pData[i - nCount] = std::move(m_pData[i]);
        SetSize(m_nSize - nCount);
    }

    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

private:
    // A private copy of an element argument.
    class ArgCopy {
    public:
        explicit ArgCopy(ARG_TYPE v)
        {
            // Types that can be built from the argument are built in place; the others are
            // default-constructed and then assigned, so assignment alone is enough.
            if constexpr (std::is_constructible<TYPE, ARG_TYPE>::value) {
                ::new ((void*)m_buf) TYPE(v);
            } else {
                ::new ((void*)m_buf) TYPE();
                Get() = v;
            }
        }
        ~ArgCopy() { Get().~TYPE(); }
        TYPE& Get() { return *reinterpret_cast<TYPE*>(m_buf); }

    private:
        // The destructor destroys the element in m_buf by hand, so a bytewise copy of this object
        // would destroy it twice.
        ArgCopy(const ArgCopy&) = delete;
        ArgCopy& operator=(const ArgCopy&) = delete;
        alignas(TYPE) unsigned char m_buf[sizeof(TYPE)];
    };

    void Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    // Needs nMax to be at least m_nSize. Memory is obtained before anything is touched, so a
    // failed allocation leaves the array as it was. Each source element is destroyed right after
    // its move.
    void Reallocate(INT_PTR nMax)
    {
        TYPE* p = static_cast<TYPE*>(::operator new(sizeof(TYPE) * (size_t)nMax));
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            // Also true for types that can be copied but not moved; std::move then ends in a copy.
            if constexpr (std::is_move_constructible<TYPE>::value) {
                ::new ((void*)(p + i)) TYPE(std::move(m_pData[i]));
            } else {
                ::new ((void*)(p + i)) TYPE();
                p[i] = std::move(m_pData[i]);
            }
            m_pData[i].~TYPE();
        }
        ::operator delete(m_pData);
        m_pData = p;
        m_nMaxSize = nMax;
    }
    // Destroys from the last element back and leaves size and capacity zero, so it can run again.
    // m_nGrowBy survives.
    void Free()
    {
        while (m_nSize > 0)
            m_pData[--m_nSize].~TYPE();
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
    }

    // Raw storage: slots below m_nSize hold live objects, those from there up to m_nMaxSize hold
    // none and need placement new before use.
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    // Zero or less lets SetSize choose the step.
    INT_PTR m_nGrowBy = -1;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // Nodes are allocated one by one and stay put, so a POSITION, which is a node pointer, stays
    // valid until that node is removed.
    struct CNode {
        CNode* pNext = nullptr;
        CNode* pPrev = nullptr;
        TYPE data{};
    };

public:
    // nBlockSize is accepted for the framework's signature and has no effect.
    explicit CList(INT_PTR nBlockSize = 10) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { NonEmpty(); return m_pHead->data; }
    const TYPE& GetHead() const { NonEmpty(); return m_pHead->data; }
    TYPE& GetTail() { NonEmpty(); return m_pTail->data; }
    const TYPE& GetTail() const { NonEmpty(); return m_pTail->data; }

    TYPE RemoveHead()
    {
        NonEmpty();
        CNode* n = m_pHead;
        // Copied out first, since Unlink deletes the node.
        TYPE v = n->data;
        Unlink(n);
        return v;
    }
    TYPE RemoveTail()
    {
        NonEmpty();
        CNode* n = m_pTail;
        TYPE v = n->data;
        Unlink(n);
        return v;
    }
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore((POSITION)m_pHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter((POSITION)m_pTail, newElement); }
    // Both keep the order of pNewList; it may be this list.
    void AddTail(CList* pNewList)
    {
        // The count is fixed up front so that appending a list to itself ends: A, B becomes A, B,
        // A, B. Without it, the walk would keep reaching the nodes just added.
        INT_PTR n = pNewList->GetCount();
        POSITION p = pNewList->GetHeadPosition();
        while (n-- > 0)
            AddTail(pNewList->GetNext(p));
    }
    void AddHead(CList* pNewList)
    {
        INT_PTR n = pNewList->GetCount();
        // Walks backwards because each element goes in front of the last: adding 1, 2 to a list
        // holding 3 gives 2, 3 and then 1, 2, 3.
        POSITION p = pNewList->GetTailPosition();
        while (n-- > 0)
            AddHead(pNewList->GetPrev(p));
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pTail; }
    // Answers the element at the old position and moves the position on, to null after the tail.
    // Since it has already moved, the caller may remove the element just returned. A null position
    // throws.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* n = Node(rPosition);
        rPosition = (POSITION)n->pNext;
        return n->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* n = Node(rPosition);
        rPosition = (POSITION)n->pNext;
        return n->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* n = Node(rPosition);
        rPosition = (POSITION)n->pPrev;
        return n->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* n = Node(rPosition);
        rPosition = (POSITION)n->pPrev;
        return n->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // A null position inserts at the head.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // With an empty list this stays null, and the new node becomes both head and tail.
        CNode* at = position ? (CNode*)position : m_pHead;
        CNode* n = NewNode(newElement);
        n->pNext = at;
        n->pPrev = at ? at->pPrev : nullptr;
        if (n->pPrev)
            n->pPrev->pNext = n;
        else
            m_pHead = n;
        if (at)
            at->pPrev = n;
        else
            m_pTail = n;
        ++m_nCount;
        return (POSITION)n;
    }
    // A null position inserts at the tail.
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* at = (CNode*)position;
        if (!at)
            at = m_pTail;
        CNode* n = NewNode(newElement);
        n->pNext = at ? at->pNext : nullptr;
        n->pPrev = at;
        if (at)
            at->pNext = n;
        else
            m_pHead = n;
        if (n->pNext)
            n->pNext->pPrev = n;
        else
            m_pTail = n;
        ++m_nCount;
        return (POSITION)n;
    }
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search begins after the given node, so passing the last result back finds the next
        // match. Elements are compared with ==.
        CNode* n = startAfter ? ((CNode*)startAfter)->pNext : m_pHead;
        for (; n; n = n->pNext)
            if (n->data == searchValue)
                return (POSITION)n;
        return nullptr;
    }
    // Walks from the head, so the cost grows with the index. An index out of range gives null
    // instead of an exception.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* n = m_pHead;
        while (nIndex--)
            n = n->pNext;
        return (POSITION)n;
    }

private:
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    void NonEmpty() const
    {
        if (!m_pHead)
            AfxThrowInvalidArgException();
    }
    static CNode* NewNode(ARG_TYPE v)
    {
        CNode* n = new CNode;
        n->data = v;
        return n;
    }
    static CNode* Node(POSITION p)
    {
        if (!p)
            AfxThrowInvalidArgException();
        return (CNode*)p;
    }
    // The pointer to change is the neighbour's link or, at either end, the list's own head or
    // tail. Both sides are joined before the node is deleted.
    void Unlink(CNode* n)
    {
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n->pNext;
        (n->pNext ? n->pNext->pPrev : m_pTail) = n->pPrev;
        delete n;
        --m_nCount;
    }
    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Hashing of map keys.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    // Drops the low four bits, which tend to be equal in aligned pointers. Integer keys 16 to 31
    // therefore all hash to 1.
    return (UINT)(((DWORD_PTR)key) >> 4);
}
inline UINT HashKey(LPCSTR key)
{
    // Each step is hash * 33 + byte, wrapping on overflow: "AB" gives 65 * 33 + 66 = 2211. The
    // unsigned cast keeps bytes above 127 from being sign-extended. Null hashes to 0, like the
    // empty string.
    UINT nHash = 0;
    if (key)
        while (*key)
            nHash = (nHash << 5) + nHash + (unsigned char)*key++;
    return nHash;
}
// Goes through the text hash so that a CString and an LPCSTR with the same text land in the same
// bucket.
inline UINT HashKey(const CString& key) { return HashKey((LPCSTR)key); }

// The two types may differ: a CString key stored in the map can be compared with an LPCSTR passed
// for lookup. Keys equal here must also have equal hashes, or they are not found.
template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Chained hash table; iteration walks the buckets in order and each chain
// from its newest entry.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    struct CPair {
        // Constant because a changed key would sit in the wrong bucket.
        const KEY key;
        VALUE value;
    };

private:
    struct CAssoc : CPair {
        CAssoc* pNext;
        // VALUE() zeroes plain types, so a counter increased through operator[] starts from 0.
        CAssoc(ARG_KEY k, CAssoc* next) : CPair{KEY(k), VALUE()}, pNext(next) {}
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Takes effect only while the map is empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        // Resizing a filled table would lose its entries, and a size of zero would make the bucket
        // modulus divide by zero.
        if (m_nCount != 0 || hashSize == 0)
            return;
        m_table.clear();
        m_nHashTableSize = hashSize;
        if (bAllocNow)
            m_table.assign(hashSize, nullptr);
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        CAssoc* a = Find(key);
        if (!a)
            return FALSE;
        // rValue is written on success alone; after FALSE it keeps its old content.
        rValue = a->value;
        return TRUE;
    }
    CPair* PLookup(ARG_KEY key) { return Find(key); }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }

    // Reading a missing key adds it with a default value; use Lookup or PLookup to test without
    // inserting.
    VALUE& operator[](ARG_KEY key)
    {
        CAssoc* a = Find(key);
        if (a)
            return a->value;
        // The table is allocated at the first insertion when InitHashTable did not do it, and
        // again after RemoveAll.
        if (m_table.empty())
            m_table.assign(m_nHashTableSize, nullptr);
        UINT b = HashKey(key) % m_nHashTableSize;
        a = new CAssoc(key, m_table[b]);
        m_table[b] = a;
        ++m_nCount;
        return a->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_table.empty())
            return FALSE;
        // Points at whichever pointer leads to the current entry, the bucket slot or the previous
        // entry's pNext, so removing the first of a chain needs no special case.
        CAssoc** link = &m_table[HashKey(key) % m_nHashTableSize];
        for (CAssoc* a = *link; a; link = &a->pNext, a = a->pNext) {
            if (CompareElements(&a->key, &key)) {
                *link = a->pNext;
                delete a;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (CAssoc*& head : m_table) {
            while (head) {
                CAssoc* next = head->pNext;
                delete head;
                head = next;
            }
        }
        // The bucket count is kept, so the next insertion allocates a table of the same size.
        m_table.clear();
        m_nCount = 0;
    }

    // The start is a marker and not an entry; GetNextAssoc turns it into the first entry when it
    // is called.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* a = (CAssoc*)rNextPosition;
        if (!a)
            AfxThrowInvalidArgException();
        if (a == (CAssoc*)BEFORE_START_POSITION)
            a = FirstFrom(0);
        rKey = a->key;
        rValue = a->value;
        // The next entry is worked out now, so the caller may remove the key just returned and go
        // on. Removing the entry the position already points to would break the walk.
        rNextPosition = (POSITION)NextOf(a);
    }

    // The pairs in the order of GetNextAssoc; null after the last.
    CPair* PGetFirstAssoc() { return FirstFrom(0); }
    const CPair* PGetFirstAssoc() const { return FirstFrom(0); }
    // The pair must be one handed out by this map, as it is cast back to the private entry type.
    // It is also read here, so fetch the next pair before removing this one.
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextOf(static_cast<const CAssoc*>(pAssoc)); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextOf(static_cast<const CAssoc*>(pAssoc)); }

private:
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    CAssoc* NextOf(const CAssoc* a) const
    {
        if (!a)
            return nullptr;
        // The cast to ARG_KEY picks the same HashKey overload as insertion did; another one could
        // name a different bucket. At the end of the chain in bucket 3 the search goes on from 4,
        // and after the last bucket it gives null.
        return a->pNext ? a->pNext : FirstFrom(HashKey(static_cast<ARG_KEY>(a->key)) % m_nHashTableSize + 1);
    }
    CAssoc* Find(ARG_KEY key) const
    {
        if (m_table.empty())
            return nullptr;
        for (CAssoc* a = m_table[HashKey(key) % m_nHashTableSize]; a; a = a->pNext)
            if (CompareElements(&a->key, &key))
                return a;
        return nullptr;
    }
    CAssoc* FirstFrom(UINT bucket) const
    {
        // Bounded by the real table size, so a table not yet allocated gives null.
        for (UINT b = bucket; b < m_table.size(); ++b)
            if (m_table[b])
                return m_table[b];
        return nullptr;
    }

    std::vector<CAssoc*> m_table;
    // Stays fixed while the map has entries; nothing rehashes. 170 entries in 17 buckets make
    // chains of 10 on average, so large maps should call InitHashTable before filling.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// Adds casts and no data to an array of untyped pointers. These members hide the base versions and
// are not virtual here, so calls through the base class skip the cast to TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    // Views the stored pointer itself as a TYPE&, so assigning through the result changes the
    // array slot.
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
};
