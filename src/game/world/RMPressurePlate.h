// RMPressurePlate: a named trigger area of the map: the brigades standing on it and the callbacks it tells.
#pragma once

#include "game/world/RMPressurePlateCallback.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <list>
#include <string>

class RMBrigade;
class RMGame;

/*
 The base of the pressure plates. A plate has a name, by which the manager keeps it and quest
 subtasks find it, the brigades standing on it (handles of their entries in the game's brigade
 list, each brigade at most once, compared by world id; a handle whose brigade is gone no longer
 counts) and the callbacks it owns and tells, in order, of every step on or off.

 A plain plate has no area: the manager uses one with an empty name as the placeholder that
 collects callbacks until the real plate of that name arrives; asking it for its origin or radius
 raises. The area classes derive from it. A plate being destroyed makes the brigades still on it
 forget it. Main thread only.
*/
class RMPressurePlate
{
public:
    explicit RMPressurePlate(const std::wstring& name = std::wstring()) : m_name(name) {}
    RMPressurePlate(const RMPressurePlate&) = delete;
    RMPressurePlate& operator=(const RMPressurePlate&) = delete;
    virtual ~RMPressurePlate();

    // Ties the plate to the running game once it is owned by the manager; nothing in the base.
    virtual void Initialize(RMGame& game);
    // The centre of the plate's circle; raises "No origin associated with this pressure plate."
    // in the base.
    virtual VX5Vector GetOrigin() const;
    // The radius of the plate's circle, positive infinity for a plate of regions; raises "No
    // radius associated with this pressure plate." in the base.
    virtual float GetRadius() const;

    // False when the brigade is on the plate already; else lists it, lets the brigade record the
    // plate and answers true. Callbacks are not told.
    bool AddBrigade(RMBrigade& brigade);
    // Takes the brigade off the plate and answers true, or answers false when it is not on it.
    // Callbacks are not told; the brigade keeps its own list.
    bool RemoveBrigade(const RMBrigade& brigade);
    bool HasBrigade(const RMBrigade& brigade) const;
    // Each active callback in order gets OnTrigger with (this plate, the brigade).
    void NotifyCallbacks(RMBrigade& brigade);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const std::list<VX5PtrListIterTypes::tracked_iterator<RMBrigade>>& GetBrigades() const { return m_brigades; }
    VX5PtrList<RMPressurePlateCallback>& GetCallbacks() { return m_callbacks; }
    const VX5PtrList<RMPressurePlateCallback>& GetCallbacks() const { return m_callbacks; }

private:
    std::list<VX5PtrListIterTypes::tracked_iterator<RMBrigade>> m_brigades;
    std::wstring m_name;
    VX5PtrList<RMPressurePlateCallback> m_callbacks;
};
