// RMRotatingUpdate: the game scene's per-frame update of one world-object list: a few objects a frame in turn,
// every frame those in view or asking for it.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <vector>

/*
 One frame of a list's updates, in four passes:
  1. rotating: n objects are visited from the cursor on (n = the count taken before the pass, or
     the quota when it is smaller and not 0); a cursor at the end goes back to the front without
     a visit. A visited object that passes the removal test is taken out of the list (the remover
     moves the cursor past it); otherwise it is refreshed unless it is in view or asks for every
     frame;
  2. every frame: each object that asks for it (TestStateA) is refreshed;
  3. the first view set: each object is animated, then refreshed unless it asks for every frame;
  4. the second view set: each object not in the first view is refreshed unless it asks for every
     frame.
 So an object is refreshed (Update, then StampUpdateTime) at most once a frame. The list does not
 own its objects; nothing is allocated.
*/
namespace RMRotatingUpdate
{
// A world object in view: its first or second view state is 1 or 2.
inline bool InFirstView(const RMWorldObject& object)
{
    return object.viewState == 1 || object.viewState == 2;
}
inline bool InView(const RMWorldObject& object)
{
    return InFirstView(object) || object.mapViewState == 1 || object.mapViewState == 2;
}
inline void Refresh(RMWorldObject& object)
{
    object.Update();
    object.StampUpdateTime();
}

// List: a VX5PtrList of T; Cursor: a tracked iterator into it; Removes(T&): the removal test;
// Remove(Cursor&): takes the object at the cursor out and leaves the cursor on the next one.
template <class T, class List, class Cursor, class Removes, class Remove>
void Run(List& list, Cursor& cursor, uint32_t quota, const std::vector<T*>& firstView,
         const std::vector<T*>& secondView, Removes removes, Remove remove)
{
    const uint32_t count = static_cast<uint32_t>(list.size());
    const uint32_t visits = quota == 0 || quota >= count ? count : quota;
    for (uint32_t visited = 0; visited < visits;)
    {
        if (!cursor.IsValid())
        {
            cursor = Cursor(list.begin());
            // An emptied list has nothing more to visit.
            if (!cursor.IsValid())
                break;
            continue;
        }
        T& object = **cursor;
        ++visited;
        if (removes(object))
        {
            remove(cursor);
            continue;
        }
        if (!InView(object) && !object.TestStateA())
            Refresh(object);
        ++cursor;
    }
    for (T* object : list)
        if (object->TestStateA())
            Refresh(*object);
    for (T* object : firstView)
    {
        object->Animate();
        if (!object->TestStateA())
            Refresh(*object);
    }
    for (T* object : secondView)
        if (!InFirstView(*object) && !object->TestStateA())
            Refresh(*object);
}
} // namespace RMRotatingUpdate
