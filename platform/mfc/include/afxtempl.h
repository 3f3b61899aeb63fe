// Collection templates: growable array, doubly linked list, hash map.
// Index errors throw CInvalidArgException*, as the framework does.
#pragma once

#include "afx.h"
#include <vector>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& o) : CObject(), m_data(o.m_data) {}
    CArray& operator=(const CArray& o) { m_data = o.m_data; return *this; }

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        m_data.resize((size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { Check(nIndex); return m_data[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { Check(nIndex); return m_data[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { Check(nIndex); m_data[nIndex] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { Check(nIndex); return m_data[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { Check(nIndex); return m_data[nIndex]; }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= GetSize()) {
            TYPE copy(newElement); // newElement may live in this array
            m_data.resize((size_t)nIndex + 1);
            m_data[nIndex] = std::move(copy);
        } else {
            m_data[nIndex] = newElement;
        }
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        TYPE copy(newElement);
        m_data.push_back(std::move(copy));
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        INT_PTR old = GetSize();
        std::vector<TYPE> copy(src.m_data);
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }
    // An index past the end grows the array up to it first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0) {
            if (nIndex < 0 || nCount < 0)
                AfxThrowInvalidArgException();
            return;
        }
        TYPE copy(newElement);
        if (nIndex >= GetSize())
            m_data.resize((size_t)nIndex);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            AfxThrowInvalidArgException();
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex >= GetSize())
            m_data.resize((size_t)nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

private:
    void Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
    }
    std::vector<TYPE> m_data;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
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
    void AddTail(CList* pNewList)
    {
        for (POSITION p = pNewList->GetHeadPosition(); p;)
            AddTail(pNewList->GetNext(p));
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pTail; }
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
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // A null position inserts at the head.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        CNode* at = position ? (CNode*)position : m_pHead;
        CNode* n = new CNode{at, at ? at->pPrev : nullptr, TYPE(newElement)};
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
        CNode* n = new CNode{at ? at->pNext : nullptr, at, TYPE(newElement)};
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
        CNode* n = startAfter ? ((CNode*)startAfter)->pNext : m_pHead;
        for (; n; n = n->pNext)
            if (n->data == searchValue)
                return (POSITION)n;
        return nullptr;
    }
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
    static CNode* Node(POSITION p)
    {
        if (!p)
            AfxThrowInvalidArgException();
        return (CNode*)p;
    }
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
    return (UINT)(((DWORD_PTR)key) >> 4);
}
inline UINT HashKey(LPCSTR key)
{
    UINT nHash = 0;
    if (key)
        while (*key)
            nHash = (nHash << 5) + nHash + (unsigned char)*key++;
    return nHash;
}
inline UINT HashKey(const CString& key) { return HashKey((LPCSTR)key); }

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
        const KEY key;
        VALUE value;
    };

private:
    struct CAssoc : CPair {
        CAssoc* pNext;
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
        rValue = a->value;
        return TRUE;
    }
    CPair* PLookup(ARG_KEY key) { return Find(key); }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }

    VALUE& operator[](ARG_KEY key)
    {
        CAssoc* a = Find(key);
        if (a)
            return a->value;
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
        m_table.clear();
        m_nCount = 0;
    }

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
        CAssoc* next = a->pNext;
        if (!next)
            next = FirstFrom(HashKey(static_cast<ARG_KEY>(a->key)) % m_nHashTableSize + 1);
        rNextPosition = (POSITION)next;
    }

private:
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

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
        for (UINT b = bucket; b < m_table.size(); ++b)
            if (m_table[b])
                return m_table[b];
        return nullptr;
    }

    std::vector<CAssoc*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
};
