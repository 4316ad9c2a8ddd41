// RMAIPointOfInterest: construction, user data, seeding the region search and the routes of a point.
#include "game/factions/ai/RMAIPointOfInterest.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMCmdObject.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>

namespace
{
// Keeps what a goal knows about one place: its position and region, an optional tracked object,
// typed user data, and routes to other points. Routes are built on demand by GetRoute and kept in
// two maps, land and water, keyed by the end point's id; MoveTo empties both maps and PruneRoutes
// drops single entries. The object can die at any time, so methods fetch it through the link and
// test for null. Save and Load reduce region and object to ids and carry only the target record of
// the user data, so routes have to be asked for again after loading.
constexpr const wchar_t* IdKey = L"id";
constexpr const wchar_t* PosKey = L"pos";
constexpr const wchar_t* RegionKey = L"region";
constexpr const wchar_t* ObjectIdKey = L"objid";
constexpr const wchar_t* UserDataKey = L"userdata";
constexpr const wchar_t* DataTypeKey = L"datatype";
constexpr const wchar_t* VolatileKey = L"volatile";
} // namespace

RMAIPointOfInterest::RMAIPointOfInterest(RMAIGoal* goal) : goal(goal) {}

// Only stores its arguments. The id stays 0 and the self link stays empty until SetId and SetSelf
// are called, and both are needed before routes are used: GetRoute passes self on to each new
// route, and other points file their routes here under the id.
RMAIPointOfInterest::RMAIPointOfInterest(RMAIGoal* goal, const ObjectLink& object, const VX5Vector& pos,
                                         RMPathRegion* region, bool isVolatile)
    : goal(goal), object(object), pos(pos), region(region), isVolatile(isVolatile)
{
}

RMAIPointOfInterest::~RMAIPointOfInterest()
{
    // The registration dies with the object; a live object keeps its list, so the record goes.
    if (RMCmdObject* watched = object.Get(); watched != nullptr && objectCallback.IsValid())
        watched->RemoveCallback(RMCmdObject::CallbackMoved, objectCallback);
    // Cleared in the body, routes first, while the other members still exist. User data items hold
    // a plain pointer to this point as their owner, so they must not outlast it.
    landRoutes.clear();
    waterRoutes.clear();
    userData.clear();
}

void RMAIPointOfInterest::SetUserData(UserDataBase* data)
{
    // Ownership is taken before either check, so both throws below delete the item and the caller
    // must not touch it afterwards.
    std::unique_ptr<UserDataBase> item(data);
    if (item == nullptr)
        VX5_THROW(VX5Exception, L"Can't set POI user data. Data is null.");
    const uint32_t dataType = item->GetDataType();
    if (userData.contains(dataType))
        VX5_THROW(VX5Exception, L"Can't set POI user data. Data of same type already exists.");
    userData.emplace(dataType, std::move(item));
}

RMAIPointOfInterest::UserDataBase* RMAIPointOfInterest::FindUserData(uint32_t dataType) const
{
    const auto entry = userData.find(dataType);
    return entry != userData.end() ? entry->second.get() : nullptr;
}

void RMAIPointOfInterest::RemoveUserData(uint32_t dataType)
{
    userData.erase(dataType);
}

// The static_cast relies on the key: SetUserData files an item under the code it reports itself,
// so whatever lies under DataTypeTarget has to be an RMAIFactionTarget. The returned pointer stays
// owned by the point and dies with RemoveUserData or the point.
RMAIFactionTarget* RMAIPointOfInterest::GetTargetData(bool create)
{
    if (auto* found = static_cast<RMAIFactionTarget*>(FindUserData(DataTypeTarget)))
        return found;
    if (!create)
        return nullptr;
    auto* made = new RMAIFactionTarget(this);
    SetUserData(made);
    return made;
}

const RMAIFactionTarget* RMAIPointOfInterest::GetTargetData() const
{
    return static_cast<const RMAIFactionTarget*>(FindUserData(DataTypeTarget));
}

void RMAIPointOfInterest::MoveTo(const VX5Vector& newPos, RMPathRegion* newRegion, float keepSquared)
{
    // A small move leaves the old position stored too, so the distance is measured from the last
    // accepted place and slow drift adds up. With keepSquared 4, a step of (1, 1) gives 2 and is
    // ignored; a second such step gives (2, 2) from the stored place, 8, and is taken. A change of
    // region counts however short the move.
    if (newRegion == region && VX5Vector::DistanceSquared(newPos, pos) <= keepSquared)
        return;
    landRoutes.clear();
    waterRoutes.clear();
    pos = newPos;
    region = newRegion;
}

void RMAIPointOfInterest::SeedRegion(RMAIGoal& searching) const
{
    // This applies to city points as well, even though the city may bring its own region below.
    if (region == nullptr)
        VX5_THROW(VX5Exception, L"Error seeding region, region is invalid.");
    const RMCmdObject* city = object.Get();
    if (city == nullptr || !city->IsKindOf(RMWorldObject::KindCity))
    {
        searching.AddRegion(region);
        return;
    }
    // A city fills its region: the search starts around it.
    RMPathRegion* cityRegion = city->region != nullptr ? city->region : region;
    // An edge without a neighbour is skipped, so a city region with no neighbours seeds nothing
    // and raises no error.
    for (const auto& edge : cityRegion->GetEdges())
        if (RMPathRegion* neighbour = edge->GetNeighbour())
            searching.AddRegion(neighbour);
}

RMPOIRoute& RMAIPointOfInterest::GetRoute(const POILink& end, bool water)
{
    RouteMap& routes = water ? waterRoutes : landRoutes;
    // The subscript inserts an empty slot when the key is new, and the test below fills it. An end
    // that is gone has no id to ask for and falls under key 0. Routes are held by pointer, so the
    // returned reference survives later insertions, but not MoveTo or a PruneRoutes that drops the
    // entry.
    std::unique_ptr<RMPOIRoute>& route = routes[end.IsValid() ? end->GetId() : 0];
    if (route == nullptr)
        route = std::make_unique<RMPOIRoute>(self, end, water);
    return *route;
}

// Uses the same key rule as GetRoute but find instead of the subscript, so a lookup leaves the map
// unchanged.
RMPOIRoute* RMAIPointOfInterest::FindRoute(const POILink& end, bool water) const
{
    const RouteMap& routes = water ? waterRoutes : landRoutes;
    const auto found = routes.find(end.IsValid() ? end->GetId() : 0);
    return found != routes.end() ? found->second.get() : nullptr;
}

void RMAIPointOfInterest::PruneRoutes()
{
    for (RouteMap* routes : {&landRoutes, &waterRoutes})
        for (auto entry = routes->begin(); entry != routes->end();)
        {
            // The end is taken from the route's own link and not from the map key, since the key
            // is just a number and can't tell whether the point still lives. Erasing returns the
            // next entry, which keeps the loop valid.
            const RMAIPointOfInterest* end = entry->second->GetEnd().Get();
            if (end == nullptr || end->IsVolatile())
                entry = routes->erase(entry);
            else
                ++entry;
        }
}

// Must run while the object link still says what the index was told; the flag makes a second call
// do nothing.
void RMAIPointOfInterest::RemoveFromIndex(RMAIGoal& owner)
{
    if (!indexed)
        return;
    if (const RMCmdObject* indexedObject = object.Get())
        owner.RemoveObjectPOIIndex(static_cast<int32_t>(indexedObject->GetID()), this);
    else
        // The object is gone: its entry is found by the point it names.
        owner.RemoveObjectPOIIndex(-1, this);
    indexed = false;
}

bool RMAIPointOfInterest::HasLiveBrigade() const
{
    const RMCmdObject* live = object.Get();
    return live != nullptr && live->IsKindOf(RMWorldObject::KindBrigade);
}

RMBrigade* RMAIPointOfInterest::GetBrigade() const
{
    RMCmdObject* live = object.Get();
    // The kind test comes first, so the cast is only tried on a live object that calls itself a
    // brigade.
    return live != nullptr && live->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(live) : nullptr;
}

bool RMAIPointOfInterest::IsNaval() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr && brigade->IsWaterborne();
}

void RMAIPointOfInterest::ChangeStepCount(int32_t change)
{
    // Lowering stops at 0: a count of 1 changed by -3 becomes 0. Otherwise the unsigned addition
    // wraps to the right result: 5 changed by -2 adds 0xFFFFFFFE and gives 3.
    if (change < 0 && stepCount < static_cast<uint32_t>(-change))
        stepCount = 0;
    else
        stepCount += static_cast<uint32_t>(change);
}

void RMAIPointOfInterest::Save(VX5XMLTree& element) const
{
    uint32_t savedId = id;
    VX5Vector savedPos = pos;
    // Id 0 stands for no region and, below, for no object. A point whose object has died is
    // therefore saved like one made for a bare position.
    uint32_t regionId = region != nullptr ? region->GetID() : 0;
    const RMCmdObject* live = object.Get();
    uint32_t objectId = live != nullptr ? live->GetID() : 0;
    bool savedVolatile = isVolatile;
    VX5Serializer<uint32_t>().Bind(savedId)->SaveAttribute(IdKey, element);
    VX5Serializer<VX5Vector>().Bind(savedPos)->SaveChild(PosKey, element);
    VX5Serializer<uint32_t>().Bind(regionId)->SaveChild(RegionKey, element);
    VX5Serializer<uint32_t>().Bind(objectId)->SaveChild(ObjectIdKey, element);
    // Only the defence manager's target data is saved; the other kinds are measured again.
    if (const RMAIFactionTarget* target = GetTargetData())
    {
        auto* child = new VX5XMLTree(UserDataKey);
        element.AddChild(child);
        std::string dataType = RMAIFactionTarget::SavedDataType;
        VX5Serializer<std::string>().Bind(dataType)->SaveAttribute(DataTypeKey, *child);
        target->Save(*child);
    }
    VX5Serializer<bool>().Bind(savedVolatile)->SaveChild(VolatileKey, element);
}

// Fields are filled as they are read, so an exception leaves the point partly loaded. The index
// flag, the step count and the movement registration are not part of the saved form and are not
// touched here.
void RMAIPointOfInterest::Load(const VX5XMLTree& element, const RMGame& game)
{
    VX5Serializer<uint32_t>().Bind(id)->LoadAttribute(IdKey, element);
    VX5Serializer<VX5Vector>().Bind(pos)->LoadChildren(PosKey, element);
    uint32_t regionId = 0;
    VX5Serializer<uint32_t>().Bind(regionId)->LoadChildren(RegionKey, element);
    // A point whose object had left every region (MoveTo) was saved with region 0, and comes back so.
    region = regionId != 0 ? game.FindPathRegionById(regionId) : nullptr;
    if (regionId != 0 && region == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading ai POI. Region not found. (%d)", static_cast<int32_t>(regionId)));
    uint32_t objectId = 0;
    VX5Serializer<uint32_t>().Bind(objectId)->LoadChildren(ObjectIdKey, element);
    if (objectId != 0)
    {
        object = game.FindCmdObjectById(objectId);
        if (!object.IsValid())
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading ai POI. Object not found. (%d)", static_cast<int32_t>(objectId)));
    }
    for (VX5XMLChildIterator child(element, UserDataKey); !child.AtEnd(); child.Next())
    {
        std::string dataType;
        VX5Serializer<std::string>().Bind(dataType)->LoadAttribute(DataTypeKey, child.Current());
        if (dataType != RMAIFactionTarget::SavedDataType)
        {
            VX5WriteLog("Unable to load POI user data. Data type not found: " + dataType);
            continue;
        }
        // Held by the unique_ptr while it loads, so a throw from its Load deletes it; release then
        // hands it to SetUserData, which owns it from its first line.
        auto target = std::make_unique<RMAIFactionTarget>(this);
        target->Load(child.Current());
        SetUserData(target.release());
    }
    VX5Serializer<bool>().Bind(isVolatile)->LoadChildren(VolatileKey, element);
}
