// RMSpatialObjectList: the register of one kind of static world object: its list, its quad tree and its visible and near lists.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/VX5Log.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5QuadTree.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/*
 The register the running game keeps cities, buildings, terrain props and cargo piles in: a
 tracked list of links to the objects (it does not own them), a quad tree of their bounding
 rectangles, and four arrays of object pointers with room for the capacity given at
 construction: two visible arrays and two near arrays, double-buffered, which the world scene's
 visible-list pass fills every frame. Plus a round-robin cursor that the game scene's per-frame
 updates advance.

 Visible protocol (UpdateVisible): each update swaps the two visible arrays, marks last frame's
 objects 1, lists the area's objects into the other array and marks them 2 with the view id,
 then tells every object whose view id or listing changed (OnVisibilityChanged, the object's
 ReleaseResources slot) and clears the leavers. The array just filled is always the second one,
 which GetVisible answers. UpdateNear runs the same protocol on the near arrays without view ids
 and planes (OnNearChanged, the object's EmptyHookB slot).

 A query finding more objects than the capacity lists the first capacity of them and writes one
 log line when that begins; the frame never fails on it.

 T is a world object that keeps the handle of its own entry (SetListLink). The second construction
 number is kept for the world scene, which decides its use.
*/
template <class T> class RMSpatialObjectList
{
public:
    using List = VX5PtrList<T, VX5PtrListLinkTypes::TrackedLink<T>>;
    using Handle = VX5PtrListIterTypes::tracked_iterator<T>;
    using Tree = VX5QuadTree<T, 1>;
    static constexpr float WorldSize = 2000.0f;
    static constexpr uint32_t PointerArrayCount = 4;
    // The pointer arrays: last frame's and this frame's visible objects, then the same for near.
    enum PointerArray : uint32_t
    {
        PreviousVisible = 0,
        CurrentVisible = 1,
        PreviousNear = 2,
        CurrentNear = 3,
    };

    RMSpatialObjectList(uint32_t capacity, uint32_t second) : m_list(nullptr), m_capacity(capacity), m_second(second)
    {
        ResetPointerArrays();
    }
    RMSpatialObjectList(const RMSpatialObjectList&) = delete;
    RMSpatialObjectList& operator=(const RMSpatialObjectList&) = delete;

    // Appends the object and, when asked, inserts it into the quad tree at its bounding
    // rectangle; then points the object's own link at the new entry.
    Handle Add(T* object, bool insertIntoTree)
    {
        const typename List::iterator position = m_list.push_back(object);
        if (insertIntoTree)
            m_tree.Insert(TreeRect(*object), object);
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
        m_tree.Remove(TreeRect(*object), object);
        return Handle(m_list.erase(target));
    }

    // A new tree over the world square (0, 0)-(2000, 2000) with every object inserted anew, in
    // list order.
    void Rebuild()
    {
        m_tree = Tree(VX5QuadTreeRect{0.0f, 0.0f, WorldSize, WorldSize});
        for (T* object : m_list)
            m_tree.Insert(TreeRect(*object), object);
    }

    // The visible protocol for view id viewId (0 lists nothing) over the area, with the plane
    // filter (planes may be null when planeCount is 0). An area of zero width or height lists
    // nothing but still tells last frame's objects that they left.
    void UpdateVisible(uint32_t viewId, const VX5QuadTreeRect& area, const RMWorldObject::Plane2D* planes,
                       uint32_t planeCount)
    {
        std::vector<T*>& previous = m_pointers[PreviousVisible];
        std::vector<T*>& current = m_pointers[CurrentVisible];
        std::swap(previous, current);
        for (T* object : previous)
            object->viewState = 1;
        current.clear();
        if (viewId != 0 && !IsEmptyArea(area))
            QueryInto(current, area, planes, planeCount);
        for (T* object : current)
        {
            const bool unchanged = object->viewState != 0 && object->viewLevel == viewId;
            object->viewState = 2;
            if (unchanged)
                continue;
            object->viewLevel = viewId;
            NotifyVisibility(*object);
        }
        for (T* object : previous)
        {
            if (object->viewState != 1)
                continue;
            object->viewLevel = 0;
            object->viewState = 0;
            NotifyVisibility(*object);
        }
    }

    // The near protocol over the area (no planes).
    void UpdateNear(const VX5QuadTreeRect& area)
    {
        std::vector<T*>& previous = m_pointers[PreviousNear];
        std::vector<T*>& current = m_pointers[CurrentNear];
        std::swap(previous, current);
        for (T* object : previous)
            object->mapViewState = 1;
        current.clear();
        if (!IsEmptyArea(area))
            QueryInto(current, area, static_cast<const RMWorldObject::Plane2D*>(nullptr), 0);
        for (T* object : current)
        {
            const bool entered = object->mapViewState == 0;
            object->mapViewState = 2;
            if (entered)
                NotifyNear(*object);
        }
        for (T* object : previous)
        {
            if (object->mapViewState != 1)
                continue;
            object->mapViewState = 0;
            NotifyNear(*object);
        }
    }

    // This frame's visible and near objects, in query order.
    const std::vector<T*>& GetVisible() const { return m_pointers[CurrentVisible]; }
    const std::vector<T*>& GetNear() const { return m_pointers[CurrentNear]; }

    // Fresh, empty visible and near arrays and every object's view states back to 0.
    void ClearVisible()
    {
        ResetPointerArrays();
        for (T* object : m_list)
            object->ClearRenderState();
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
        m_tree = Tree();
        m_list.clear();
        m_cursor.Reset();
    }

    List& GetList() { return m_list; }
    const List& GetList() const { return m_list; }
    const Tree& GetTree() const { return m_tree; }
    const std::array<std::vector<T*>, PointerArrayCount>& GetPointerArrays() const { return m_pointers; }
    std::array<std::vector<T*>, PointerArrayCount>& GetPointerArrays() { return m_pointers; }
    Handle& GetCursor() { return m_cursor; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetSecondNumber() const { return m_second; }

private:
    // Ids at or below this come from the map file.
    static constexpr uint32_t MapIdLimit = 0xFFFF;

    static VX5QuadTreeRect TreeRect(const T& object)
    {
        const VX5LooseQuadTree::Rect rect = object.GetBoundingRect();
        return VX5QuadTreeRect{rect.minX, rect.minY, rect.maxX, rect.maxY};
    }

    // Through the world-object base: a kind may have other bases with operations of these names.
    static void NotifyVisibility(RMWorldObject& object) { object.ReleaseResources(); }
    static void NotifyNear(RMWorldObject& object) { object.EmptyHookB(); }

    static bool IsEmptyArea(const VX5QuadTreeRect& area)
    {
        return area.vmax - area.vmin == 0.0f || area.umax - area.umin == 0.0f;
    }

    // Fills pointers (room for the capacity) from the tree; the first query that cannot list
    // everything logs, once until the objects fit again.
    void QueryInto(std::vector<T*>& pointers, const VX5QuadTreeRect& area, const RMWorldObject::Plane2D* planes,
                   uint32_t planeCount)
    {
        pointers.resize(m_capacity);
        bool full = false;
        pointers.resize(m_tree.Query(area, planes, planeCount, pointers.data(), m_capacity, full));
        if (full && !m_overflowLogged)
            VX5WriteLog("Number of objects found in quad tree exceeds maximum array size. (" +
                        std::to_string(m_capacity) + ")");
        m_overflowLogged = full;
    }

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
    Tree m_tree;
    Handle m_cursor;
    bool m_overflowLogged = false;
};
