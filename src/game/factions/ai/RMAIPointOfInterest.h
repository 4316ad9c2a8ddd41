// RMAIPointOfInterest: a place or a world object that an AI goal keeps in mind, with the goals' typed data on it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <map>
#include <memory>

class RMAIFactionTarget;
class RMBrigade;
class RMAIGoal;
class RMAIPOIMoveTrackingData;
class RMGame;
class RMPOIRoute;
class RMPathRegion;
class VX5XMLTree;

// A four-character kind code of point user data, the first character in the top byte ('TRGT' is
// 0x54524754).
constexpr uint32_t RMAIDataType(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

/*
 A point belongs to one goal, which keeps all its points in one list and finds the point of a
 world object by the object's id, so that an object has at most one point per goal. Plan steps
 name their agents and targets as points, routes join two points, and each goal kind hangs its
 own bookkeeping on a point as typed user data, at most one item per kind code.

 The object is a tracked reference: when the object goes the point stays, with a dead object,
 until its goal deletes it. Deleting a point deletes its user data and its routes and gives up
 its registration in the object's movement callbacks.
*/
class RMAIPointOfInterest
{
public:
    using ObjectLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;
    using POILink = VX5PtrListIterTypes::tracked_iterator<RMAIPointOfInterest>;
    using RouteMap = std::map<uint32_t, std::unique_ptr<RMPOIRoute>>;

    static constexpr uint32_t DataTypeTarget = RMAIDataType("TRGT");
    static constexpr uint32_t DataTypeMoveTracking = RMAIDataType("MTRK");

    // The typed data a goal kind keeps on a point; the point owns and deletes it.
    class UserDataBase
    {
    public:
        explicit UserDataBase(RMAIPointOfInterest* owner) : owner(owner) {}
        UserDataBase(const UserDataBase&) = delete;
        UserDataBase& operator=(const UserDataBase&) = delete;
        virtual uint32_t GetDataType() const = 0;
        virtual ~UserDataBase() = default;

        RMAIPointOfInterest* GetOwner() const { return owner; }

    private:
        RMAIPointOfInterest* owner;
    };

    // An empty point, to be loaded: no object, position (0, 0), no region, id not set.
    explicit RMAIPointOfInterest(RMAIGoal* goal);
    // A point for an object, or for a position when the object reference is empty.
    RMAIPointOfInterest(RMAIGoal* goal, const ObjectLink& object, const VX5Vector& pos, RMPathRegion* region,
                        bool isVolatile);
    RMAIPointOfInterest(const RMAIPointOfInterest&) = delete;
    RMAIPointOfInterest& operator=(const RMAIPointOfInterest&) = delete;
    ~RMAIPointOfInterest();

    // Stores the item under its kind code. Raises VX5Exception for null and, keeping the old
    // item (the new one is deleted), for a kind already present.
    void SetUserData(UserDataBase* data);
    // The item of that kind code, or null.
    UserDataBase* FindUserData(uint32_t dataType) const;
    // Deletes the item of that kind code; nothing happens when there is none.
    void RemoveUserData(uint32_t dataType);
    const std::map<uint32_t, std::unique_ptr<UserDataBase>>& GetUserData() const { return userData; }

    // The point's 'TRGT' record; made with this point as its owner when there is none and create
    // is set, else null for none.
    RMAIFactionTarget* GetTargetData(bool create);
    const RMAIFactionTarget* GetTargetData() const;
    // The object's new place: kept as it is in the same region within the squared distance, else
    // the routes go (they were found from the old place) and both are stored.
    void MoveTo(const VX5Vector& newPos, RMPathRegion* newRegion, float keepSquared);

    // Seeds the goal's region search from this point: a city's point seeds the neighbours of the
    // city's region, any other its own region. Raises VX5Exception without a region.
    void SeedRegion(RMAIGoal& goal) const;
    // The route from here to the end point, land or water, made on first use.
    RMPOIRoute& GetRoute(const POILink& end, bool water);
    // The route to the end point when one was asked for, else null.
    RMPOIRoute* FindRoute(const POILink& end, bool water) const;
    // Drops the routes whose end point is gone or volatile.
    void PruneRoutes();
    const RouteMap& GetRoutes(bool water) const { return water ? waterRoutes : landRoutes; }
    // Takes the point's entry out of the goal's object index, when it has one.
    void RemoveFromIndex(RMAIGoal& goal);

    // The saved form: the attribute "id", then the children "pos", "region", "objid", one
    // "userdata" per saved item and "volatile".
    void Save(VX5XMLTree& element) const;
    // Reads the saved form, finding region and object in the game. Raises VX5Exception for a
    // region or an object the game does not have, and for a second item of one data type; an
    // item of a data type it does not know is written to the log and skipped.
    void Load(const VX5XMLTree& element, const RMGame& game);

    // True when the object is live and a brigade.
    bool HasLiveBrigade() const;
    // The live object when it is a brigade, else null.
    RMBrigade* GetBrigade() const;
    // The object is a live brigade that moves on water.
    bool IsNaval() const;

    // The point's 'MTRK' item (RMAIGoalRouteThreat.cpp); made and entered when there is none and
    // create is set, else null for none.
    RMAIPOIMoveTrackingData* GetMoveTrackingData(bool create);

    uint32_t GetId() const { return id; }
    void SetId(uint32_t value) { id = value; }
    const POILink& GetSelf() const { return self; }
    void SetSelf(const POILink& link) { self = link; }
    RMAIGoal* GetGoal() const { return goal; }
    const ObjectLink& GetObject() const { return object; }
    bool IsIndexed() const { return indexed; }
    void SetIndexed(bool value) { indexed = value; }
    const VX5Vector& GetPos() const { return pos; }
    void SetPos(const VX5Vector& value) { pos = value; }
    RMPathRegion* GetRegion() const { return region; }
    bool IsVolatile() const { return isVolatile; }
    void SetVolatile(bool value) { isVolatile = value; }
    // The goal's registration in the object's movement callbacks; dead when there is none.
    const RMCmdObject::CallbackLink& GetObjectCallback() const { return objectCallback; }
    void SetObjectCallback(const RMCmdObject::CallbackLink& registration) { objectCallback = registration; }
    uint32_t GetStepCount() const { return stepCount; }
    // Raised by each plan step that names the point and lowered when the step goes; never below 0.
    void ChangeStepCount(int32_t change);

private:
    uint32_t id = 0;
    POILink self;
    RMAIGoal* goal;
    ObjectLink object;
    // Whether the goal's object index holds this point under its object's id.
    bool indexed = false;
    VX5Vector pos;
    RMPathRegion* region = nullptr;
    RouteMap landRoutes;
    RouteMap waterRoutes;
    bool isVolatile = false;
    uint32_t stepCount = 0;
    RMCmdObject::CallbackLink objectCallback;
    std::map<uint32_t, std::unique_ptr<UserDataBase>> userData;
};
