// RMCollisionSystem: one brigade's discs kept apart from each other and off the walls while they gather about their targets, relaxed a small step per game think.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <map>
#include <vector>

class RMCollisionManager;
class RMPathRegion;

// A point that pulls an object: about 0 at distance nearDistance from it, about 1 at farDistance
// and beyond.
struct RMCollisionTarget
{
    uint32_t tag = 0;
    VX5Vector point;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
};

// One disc of a system: moved only by relaxation.
class RMCollisionObject
{
public:
    // The four-character tag of the brigade's gathering point.
    static constexpr uint32_t FormTag = 0x464F524D;

    // Inserts a target with a copy of the point; a tag already present keeps its first target.
    RMCollisionObject& AddTarget(uint32_t tag, const VX5Vector& point, float nearDistance, float farDistance);
    // Sets the point of the target of that tag; nothing for an absent tag.
    void SetTargetPoint(uint32_t tag, const VX5Vector& point);

    uint32_t id = 0;
    VX5Vector position;
    // The navigation region that holds the position, or none.
    RMPathRegion* region = nullptr;
    float radius = 0.0f;
    // 1: pushes its neighbours gently (weight 1.2); 0: hard (weight 5.0, with its projection).
    uint8_t soft = 1;
    // 1: relaxation never moves it (it still pushes the others).
    uint8_t fixed = 0;
    // By tag, in ascending order.
    std::map<uint32_t, RMCollisionTarget> targets;
};

// What the owner knows of one of its members when it rebuilds the objects.
struct RMCollisionMember
{
    uint32_t id = 0;
    VX5Vector position;
    RMPathRegion* region = nullptr;
};

/*
 A collision system: its objects by id, iterated in ascending id order. States: 0 new (not
 relaxed), 1 active (relaxed once per game think), 2 settled (a pass moved nothing; not relaxed
 again), 3 released (the manager deletes it at its next update; the owner drops its handle).
 Main thread only.
*/
class RMCollisionSystem
{
public:
    static constexpr int32_t StateNew = 0;
    static constexpr int32_t StateActive = 1;
    static constexpr int32_t StateSettled = 2;
    static constexpr int32_t StateReleased = 3;
    // The debug overlay's colours (ARGB) and the lines of one circle.
    static constexpr uint32_t CircleColour = 0xFFFF0000;
    static constexpr uint32_t FixedCircleColour = 0xFF0000FF;
    static constexpr uint32_t TargetLineColour = 0xFF00FFFF;
    static constexpr uint32_t CircleLines = 15;

    explicit RMCollisionSystem(RMCollisionManager* manager) : m_manager(manager) {}
    RMCollisionSystem(const RMCollisionSystem&) = delete;
    RMCollisionSystem& operator=(const RMCollisionSystem&) = delete;
    ~RMCollisionSystem() = default;

    // Relaxes with weight 1.0 while active; nothing otherwise.
    void Update();
    // One pass over the objects in ascending id order, in place: the pull of the targets, the
    // walls of the region's closed edges and the push of the other objects move each free object
    // by at most 0.1 x weight; a pass that moves nothing settles the system.
    void Relax(float weight);
    // The new object, without targets. Raises "Object ID already found in collision system." for
    // an id already present, leaving the objects as they were.
    RMCollisionObject& AddObject(uint32_t id, const VX5Vector& position, RMPathRegion* region, float radius,
                                 uint8_t soft, uint8_t fixed);
    // Erases the object of that id, if there is one.
    void RemoveObject(uint32_t id);
    // After the owner's membership changed: objects of members that left go, the objects of
    // members already in keep their place and targets, and each new member gets a copy of the
    // pattern (its radius, soft and fixed bytes and targets) at its own position and region.
    // Raises "Object ID already found in collision system." for an id listed twice, leaving the
    // objects as they were.
    void RebuildObjects(const std::vector<RMCollisionMember>& members, const RMCollisionObject& pattern);
    // The object of that id (a unit's world-object id), or null.
    RMCollisionObject* FindObject(uint32_t id);
    const RMCollisionObject* GetUnitObject(uint32_t unitId) const;
    // Lines of four-word vertices (x = the second coordinate, height, z = the first, colour) at
    // the cursor, which advances, counted in count: per object (while 15 lines of room remain
    // below limit) a circle of 15 lines at the terrain height plus 0.01, then a line to each
    // target while count is below limit.
    void AddDebugLines(uint32_t*& cursor, uint32_t& count, uint32_t limit) const;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    RMCollisionManager* GetManager() const { return m_manager; }
    const std::map<uint32_t, RMCollisionObject>& GetObjects() const { return m_objects; }

private:
    // What the pushes between objects read of one object.
    struct Disc
    {
        uint32_t id = 0;
        VX5Vector position;
        float radius = 0.0f;
        uint8_t soft = 1;
    };

    // The forces on one object and its step; answers whether it moved.
    bool RelaxObject(RMCollisionObject& object, float weight);
    float GroundHeight(const VX5Vector& point) const;

    int32_t m_state = StateNew;
    RMCollisionManager* m_manager;
    std::map<uint32_t, RMCollisionObject> m_objects;
    // The objects as the pass reads them, in the map's order (scratch of Relax).
    std::vector<Disc> m_discs;
};
