// OwnedPtr: a pointer with an owns flag, and the helpers that delete containers of owned pointers.
#pragma once

#include <list>
#include <utility>
#include <vector>

// Holds a pointer that it may or may not own; an owning holder deletes the object when it dies.
// Functions that answer either a new object or one that lives elsewhere (value texts,
// serializer values) answer an OwnedPtr. Ownership moves with the value: moving or transferring
// a holder gives the new holder the pointer and the owns flag and leaves the old one pointing
// at the object without owning it. Holders are not copied.
template <class T> class OwnedPtr
{
public:
    OwnedPtr() = default;
    // Refers to the object without owning it.
    explicit OwnedPtr(T* pointer) : m_pointer(pointer) {}
    OwnedPtr(T* pointer, bool owns) : m_pointer(pointer), m_owns(owns) {}
    OwnedPtr(OwnedPtr&& other) noexcept : m_pointer(other.m_pointer), m_owns(other.m_owns) { other.m_owns = false; }
    OwnedPtr& operator=(OwnedPtr&& other) noexcept
    {
        if (this != &other)
        {
            if (m_owns && m_pointer != other.m_pointer)
                delete m_pointer;
            m_pointer = other.m_pointer;
            m_owns = other.m_owns;
            other.m_owns = false;
        }
        return *this;
    }
    OwnedPtr(const OwnedPtr&) = delete;
    OwnedPtr& operator=(const OwnedPtr&) = delete;
    ~OwnedPtr()
    {
        if (m_owns)
            delete m_pointer;
    }

    // A new holder with this pointer and owns flag; this holder keeps the pointer, not owning it.
    OwnedPtr Transfer() { return OwnedPtr(std::move(*this)); }

    T* Get() const { return m_pointer; }
    bool Owns() const { return m_owns; }
    T& operator*() const { return *m_pointer; }
    T* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    T* m_pointer = nullptr;
    bool m_owns = false;
};

// Deletes every element of a container of owned pointers (null elements are skipped by delete),
// then empties the container.
template <class T> void VX5DeleteAllAndClear(std::list<T*>& container)
{
    for (T* element : container)
        delete element;
    container.clear();
}

template <class T> void VX5DeleteAllAndClear(std::vector<T*>& container)
{
    for (T* element : container)
        delete element;
    container.clear();
}

// Deletes one owned pointer and sets it to null.
template <class T> void VX5DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}
