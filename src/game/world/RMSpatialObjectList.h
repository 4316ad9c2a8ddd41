// RMSpatialObjectList: a tracked list of world objects with the world scene's pointer arrays, a quad tree and a cursor.
#pragma once

#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"

#include <array>
#include <cstdint>
#include <vector>

/*
 The collection the running game keeps cities, buildings, terrain props and death piles in: a
 tracked list of links to the objects (it does not own them), four arrays of object pointers with
 room for the capacity given at construction, which the world scene fills in its visibility passes,
 a loose quad tree of the objects over the world square (0, 0)-(2000, 2000), and a round-robin
 cursor that the game scene's per-frame updates advance.

 T is a world object that keeps the handle of its own entry (SetListLink). The second construction
 number is kept for the world scene, which decides its use.
*/
template <class T> class RMSpatialObjectList
{
public:
    using List = VX5PtrList<T, VX5PtrListLinkTypes::TrackedLink<T>>;
    using Handle = VX5PtrListIterTypes::tracked_iterator<T>;
    static constexpr float WorldSize = 2000.0f;
    static constexpr uint32_t PointerArrayCount = 4;

    RMSpatialObjectList(uint32_t capacity, uint32_t second)
        : m_list(nullptr), m_capacity(capacity), m_second(second), m_tree(0.0f, 0.0f, WorldSize, WorldSize)
    {
        ResetPointerArrays();
    }
    RMSpatialObjectList(const RMSpatialObjectList&) = delete;
    RMSpatialObjectList& operator=(const RMSpatialObjectList&) = delete;

    // Appends the object and, when asked, inserts it into the quad tree at its bounding
    // rectangle; then points the object's own link at the new entry. A refused insertion (outside
    // the world square) raises and leaves the list as it was.
    Handle Add(T* object, bool insertIntoTree)
    {
        const typename List::iterator position = m_list.push_back(object);
        if (insertIntoTree)
        {
            try
            {
                m_tree.Insert(object->GetBoundingRect(), object);
            }
            catch (...)
            {
                m_list.erase(position);
                throw;
            }
        }
        Handle handle(position);
        object->SetListLink(handle);
        return handle;
    }

    // Takes the entry out of the pointer arrays (the others keep their order), moves the cursor
    // past it, takes the object out of the quad tree and erases the entry. Answers the handle of
    // the following entry (resting on the list's end after the last).
    Handle Remove(const Handle& entry)
    {
        // A copy: the entry may be the cursor, which moves on below.
        const Handle target = entry;
        T* object = *target;
        for (std::vector<T*>& pointers : m_pointers)
            std::erase(pointers, object);
        if (m_cursor == target)
            ++m_cursor;
        m_tree.Remove(object);
        return Handle(m_list.erase(target));
    }

    // Empties the quad tree and inserts every object anew, in list order.
    void RebuildTree()
    {
        m_tree.Clear();
        for (T* object : m_list)
            m_tree.Insert(object->GetBoundingRect(), object);
    }

    // Before a load: fresh pointer arrays, the objects' render state cleared, the cursor at the
    // start; then every object made in play (id above 0xFFFF) leaves the list and every object of
    // the map stays and resets its update state.
    void ResetForLoad()
    {
        ResetPointerArrays();
        for (T* object : m_list)
            object->ClearRenderState();
        m_cursor = Handle(m_list.begin());
        Handle entry(m_list.begin());
        while (entry.IsValid())
        {
            T* object = *entry;
            if (object->GetID() > MapIdLimit)
                entry = Remove(entry);
            else
            {
                object->ResetUpdateState();
                ++entry;
            }
        }
    }

    // Frees the pointer arrays, empties the quad tree and the list; the list starts again empty.
    void Clear()
    {
        ResetPointerArrays();
        m_tree.Clear();
        m_list.clear();
        m_cursor.Reset();
    }

    List& GetList() { return m_list; }
    const List& GetList() const { return m_list; }
    const VX5LooseQuadTree& GetTree() const { return m_tree; }
    const std::array<std::vector<T*>, PointerArrayCount>& GetPointerArrays() const { return m_pointers; }
    std::array<std::vector<T*>, PointerArrayCount>& GetPointerArrays() { return m_pointers; }
    Handle& GetCursor() { return m_cursor; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetSecondNumber() const { return m_second; }

private:
    // Ids at or below this come from the map file.
    static constexpr uint32_t MapIdLimit = 0xFFFF;

    void ResetPointerArrays()
    {
        for (std::vector<T*>& pointers : m_pointers)
        {
            pointers.clear();
            pointers.reserve(m_capacity);
        }
    }

    List m_list;
    uint32_t m_capacity;
    uint32_t m_second;
    std::array<std::vector<T*>, PointerArrayCount> m_pointers;
    VX5LooseQuadTree m_tree;
    Handle m_cursor;
};
