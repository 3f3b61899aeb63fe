// An array of objects that it owns and deletes, as the configuration keeps
// its markets, frequencies and sub-markets.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <memory>

template <class T>
class CPatConfigOwnedArray {
public:
    CPatConfigOwnedArray() = default;
    ~CPatConfigOwnedArray() { DeleteAll(); }
    CPatConfigOwnedArray(const CPatConfigOwnedArray&) = delete;
    CPatConfigOwnedArray& operator=(const CPatConfigOwnedArray&) = delete;

    int GetCount() const { return (int)m_array.GetSize(); }
    // Null out of range.
    T* GetAt(int index) const
    {
        return index >= 0 && index < m_array.GetSize() ? static_cast<T*>(m_array[index]) : nullptr;
    }
    // Takes ownership, also when adding fails.
    void Add(T* item)
    {
        std::unique_ptr<T> owned(item);
        m_array.Add(owned.get());
        owned.release();
    }
    void DeleteAll()
    {
        for (INT_PTR i = 0; i < m_array.GetSize(); ++i)
            delete m_array[i];
        m_array.RemoveAll();
    }

private:
    CObArray m_array;
};
