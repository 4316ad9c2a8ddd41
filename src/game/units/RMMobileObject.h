// RMMobileObject: the base of every world object that travels over the map along a path of segments, with its path, speed, requests and width markers.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>

class RMPathRegion;
class RMPathRequest;

/*
 A mover: brigades and units derive from it. It owns its path (a chain of segments measured from
 the start of its head), the distance already covered on it, its current speed, the path requests
 it has made and not yet taken (oldest first, each holding one reference of its request; only the
 path finder deletes requests) and the free width of the way measured along the path.

 UpdateMovement, run once per update of the owner, takes the results of finished requests
 strictly in the order they were made, decides whether the path is still needed, grows it or asks
 the finder for a new piece (at most one request in flight), and then moves one step along the path
 or straight towards the goal. It talks to its owner only through the virtual answers below; the
 position is the world-object position. Distances are in map units, speeds in map units per game
 day, the step time the world object's game days since its last update stamp (the owner stamps).

 A world object of kind 2 (and 0); like every class with the world-object base it inherits it
 virtually, so a brigade, both commandable and mobile, holds one world-object part.
 Main thread only.
*/
class RMMobileObject : public virtual RMWorldObject
{
public:
    // A free width of the way at a path distance.
    struct WidthMarker
    {
        float width = 0.0f;
        float distance = 0.0f;
    };

    static constexpr const char* RequestLabel = "Mobile Obj";
    static constexpr float DefaultPathWidth = 0.3f;
    // The movement class of a ship (its acceleration and braking are slower).
    static constexpr int32_t MovementClassShip = 2;

    // The world-object part must already be built by the most-derived class.
    explicit RMMobileObject(RMApp* application) : RMWorldObject(application) {}
    RMMobileObject(const RMMobileObject&) = delete;
    RMMobileObject& operator=(const RMMobileObject&) = delete;
    // Lets go of every pending request (never deletes one) and frees the path and the markers.
    ~RMMobileObject() override;

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindMobileObject || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindMobileObject; }
    // A mover's world-object update is its movement update.
    void Update() override { UpdateMovement(); }

    // The owner's answers, in their slot order.
    // The region holding the object; none here.
    virtual RMPathRegion* GetRegion() const { return nullptr; }
    // The position the movement update starts from; the world object's position here.
    virtual VX5Vector& GetMoverPosition(VX5Vector& out) const { return GetPosition(out); }
    // The wanted speed.
    virtual float GetSpeed() const = 0;
    // (The position is the world object's GetPosition.)
    virtual VX5Vector& GetDirection(VX5Vector& out) const = 0;
    virtual VX5Vector& GetGoal(VX5Vector& out) const = 0;
    virtual VX5Vector& GetGroupPosition(VX5Vector& out) const = 0;
    // Where the object is to be after this step: 1 when it takes the point, any other answer
    // refuses it (and ends the path).
    virtual int32_t SetGoal(const VX5Vector& point) = 0;
    virtual bool CanMove() const = 0;
    virtual float GetPathWidth() const { return DefaultPathWidth; }
    // The distance into a new path at which the object starts when its path begins along v.
    virtual float GetDirectionDot(const VX5Vector& v) const = 0;
    virtual bool IsWaterborne() const = 0;
    virtual int32_t GetMovementClass() const = 0;
    // Whether the object keeps to a path at that squared distance from its goal (else it walks
    // straight whenever the line to the goal is free).
    virtual bool NeedsPath(float squaredDistance) const = 0;
    virtual float QueryValue(float) const { return 0.0f; }
    // A request of this object failed; nothing here.
    virtual void CheckGoal(RMPathRequest*) {}
    // Joins the chain to the end of the path (RMPathFinder::JoinSegmentChains), owning it.
    virtual void AppendPathSegments(std::unique_ptr<VX5PathSegment> chain);

    // One movement update (see the class comment).
    void UpdateMovement();
    // Frees the whole chain, pathDistance 0.0, and the width markers as ClearWidthMarkers.
    void ClearPath();
    void ClearWidthMarkers();
    // Keeps only keep of path beyond pathDistance (0.1 or less clears it); drops the markers
    // beyond the new end.
    void TrimPath(float keep);
    // The new speed after accelerating or braking towards wanted over days (not stored).
    float ChangeSpeed(float wanted, float days) const;
    // 1 and the point at pathDistance + ahead (the path carried on beyond both ends) moved offset
    // along the path's normal there; 0 without a path.
    uint32_t GetPointOnPath(VX5Vector& out, float ahead, float offset) const;
    // Samples the free width one unit apart beyond markedDistance up to min(limit, path length)
    // and appends a marker where the way narrows by more than 0.01 or widens by more than a
    // threshold. Without a path the markers are cleared.
    void BuildWidthMarkers(const VX5PathSegment* chain, float limit, float maxWidth, uint32_t mode);
    // How well the candidate width suits the way from a to b, from the marker at start on.
    float ScoreWidth(std::list<WidthMarker>::const_iterator start, float from, float to, float maxWidth,
                     float candidate) const;
    // A better width than current for the way ahead, when one scores clearly better (by 1.2).
    bool ChooseWidth(float current, float maxWidth, float behind, float ahead, float length, float& out) const;
    // Lines every 0.5 along the path as pairs of vertices of four words (y, height 0.5, x, white),
    // written at the cursor, which advances; at most limit - 1 lines. Answers the lines written.
    uint32_t AddPathLines(uint32_t*& cursor, uint32_t limit) const;

    // The movement flags of the region tests: 1 for a waterborne object, else 2.
    uint32_t GetMovementFlags() const { return IsWaterborne() ? 1u : 2u; }
    // The sum of the segment lengths; 0.0 without a path.
    float GetPathLength() const { return path != nullptr ? path->GetChainLength() : 0.0f; }

    // The fields, in their order.
    float speed = 0.0f;
    std::list<RMPathRequest*> pendingRequests;
    // Head of the owned chain; null for none.
    std::unique_ptr<VX5PathSegment> path;
    float pathDistance = 0.0f;
    std::list<WidthMarker> widthMarkers;
    float markedDistance = 0.0f;

private:
    // UpdateMovement's steps.
    void TakeFinishedRequests();
    void DropPendingRequests();
    bool IsBlocked(const VX5Vector& from, const VX5Vector& to) const;
    // Drops an unneeded path, leaves a strayed one or re-aims at a moved goal.
    void DropOrReaimPath(const VX5Vector& position, const VX5Vector& goal);
    void GrowPath(const VX5Vector& position, const VX5Vector& goal);
    void ExtendStraight(const VX5Vector& end, const VX5Vector& goal);
    void RequestPath(const VX5Vector& start, const VX5Vector& goal);
    void Move(const VX5Vector& position, const VX5Vector& goal);
};

// The signed angle from unit vector a to unit vector b in radians: negative clockwise.
float SignedAngleBetween(const VX5Vector& a, const VX5Vector& b);
