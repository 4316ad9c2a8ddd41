// RMAIGoal: the goal's points of interest: finding, indexing, adding and deleting them, and movement notices.
#include "game/factions/ai/RMAIGoal.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/objects/RMCmdObject.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

// Keeps a goal's points in two places that must agree: pois, the list that takes each point over,
// and objectPOIIndex, which maps an object's id to its point. AddObjectPOI and AddPOI first look
// for a point they can reuse and otherwise hand a new one to IndexObjectPOI, which gives it an id
// and enters it in both. DeletePOI undoes this, index first and list second. Lookups treat an
// entry as absent once its object has gone or changed id, so a stale point can linger in the list
// until DeleteLostObjectPOIs removes it.
RMAIGoal::POILink RMAIGoal::FindObjectPOI(int32_t objectId) const
{
    const auto entry = objectPOIIndex.find(objectId);
    if (entry == objectPOIIndex.end() || !entry->second.IsValid())
        return POILink();
    // A point whose object has gone answers for the id no longer: a new object may carry it now,
    // and its point is made afresh (the old one goes as a lost point).
    const RMCmdObject* object = entry->second->GetObject().Get();
    if (object == nullptr || static_cast<int32_t>(object->GetID()) != objectId)
        return POILink();
    return entry->second;
}

// Takes ownership of poi on entry, so a throw destroys it and the caller must not delete it. With
// newId the faction hands out an id; without it the point keeps the id it carries, which is
// reserved at the faction.
RMAIGoal::POILink RMAIGoal::IndexObjectPOI(RMAIPointOfInterest* poi, bool newId)
{
    std::unique_ptr<RMAIPointOfInterest> owned(poi);
    const RMCmdObject* object = owned->GetObject().Get();
    const int32_t objectId = object != nullptr ? static_cast<int32_t>(object->GetID()) : 0;
    // Checked before anything changes, so a refused point leaves no orphan behind; an entry whose
    // point has gone is taken over.
    if (object != nullptr && FindObjectPOI(objectId).IsValid())
        VX5_THROW(VX5Exception, L"Error inserting object POI index. Object ID is already indexed.");
    if (newId)
        owned->SetId(faction->AllocateId());
    else
        faction->ReserveId(owned->GetId());
    const POILink link(pois.push_back(owned.release()));
    // The point keeps its own link, which DeleteLostObjectPOIs later passes to DeletePOI.
    link->SetSelf(link);
    if (object != nullptr)
    {
        // Only points with an object move this day on; a plain place added by AddPOI leaves it as
        // it was.
        lastPOIDay = GetCurrentDay();
        objectPOIIndex[objectId] = link;
        link->SetIndexed(true);
    }
    return link;
}

RMAIGoal::POILink RMAIGoal::AddObjectPOI(const ObjectLink& object, bool isVolatile, POICallback callback,
                                         void* callbackArgument)
{
    const RMCmdObject* live = object.Get();
    if (live == nullptr)
        VX5_THROW(VX5Exception, L"Object is invalid when creating object POI.");
    // An object has one point at most. When it is already there, isVolatile is ignored and the
    // callback is not called.
    if (POILink existing = FindObjectPOI(static_cast<int32_t>(live->GetID())); existing.IsValid())
        return existing;
    const VX5Vector position = live->GetWorldPosition();
    if (live->region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error adding object POI, region cannot be NULL. (%d, %.2f, %.2f)",
                                                static_cast<int32_t>(live->GetID()), position.x, position.y));
    const POILink poi =
        IndexObjectPOI(new RMAIPointOfInterest(this, object, position, live->region, isVolatile), true);
    if (callback != nullptr)
        callback(callbackArgument, poi);
    return poi;
}

RMAIGoal::POILink RMAIGoal::AddPOI(const VX5Vector& pos, RMPathRegion* region, bool isVolatile, POICallback callback,
                                   void* callbackArgument)
{
    if (region == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error adding POI, region cannot be NULL. (%.2f, %.2f)", pos.x, pos.y));
    for (auto position = pois.begin(); position != pois.end(); ++position)
    {
        // Only a plain place is reused, and only in the same region and nearer than the reuse
        // distance; a point at exactly that distance does not count.
        RMAIPointOfInterest* poi = *position;
        if (poi->GetObject().IsValid() || poi->GetRegion() != region ||
            VX5Vector::DistanceSquared(poi->GetPos(), pos) >= POIReuseDistanceSquared)
            continue;
        // Reuse works one way: a lasting request makes a volatile point lasting, but a volatile
        // request leaves a lasting point alone.
        if (poi->IsVolatile() && !isVolatile)
            poi->SetVolatile(false);
        return POILink(position);
    }
    const POILink poi = IndexObjectPOI(new RMAIPointOfInterest(this, {}, pos, region, isVolatile), true);
    if (callback != nullptr)
        callback(callbackArgument, poi);
    return poi;
}

void RMAIGoal::DeletePOI(const POILink& poi)
{
    if (!poi.IsValid())
        return;
    // The index entry goes while the point still exists, since the entry is matched by the point's
    // address.
    poi->RemoveFromIndex(*this);
    pois.erase(poi);
}

void RMAIGoal::RemoveObjectPOIIndex(int32_t objectId, const RMAIPointOfInterest* poi)
{
    const auto entry = objectPOIIndex.find(objectId);
    // The id alone is not enough: a newer point may have taken the entry over, and it must survive
    // the removal of the old one.
    if (entry != objectPOIIndex.end() && entry->second.Get() == poi)
    {
        objectPOIIndex.erase(entry);
        return;
    }
    // The point's object is gone, so its id is not known: the entry is found by the point.
    for (auto other = objectPOIIndex.begin(); other != objectPOIIndex.end(); ++other)
        if (other->second.Get() == poi)
        {
            objectPOIIndex.erase(other);
            return;
        }
}

void RMAIGoal::OnObjectMoved(RMCmdObject* object)
{
    if (object == nullptr || FindObjectPOI(static_cast<int32_t>(object->GetID())).IsValid())
        return;
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const ObjectLink link = game->FindCmdObjectById(object->GetID());
    if (link.IsValid() && WantsObjectPOI(link))
        AddObjectPOI(link, false, nullptr, nullptr);
}

void RMAIGoal::WatchEnemyBrigades(MovementCallback callback, void* argument, void* data)
{
    const int32_t own = faction != nullptr ? static_cast<int32_t>(faction->GetIndex()) : RMCmdObject::NoFaction;
    for (RMAIPointOfInterest* poi : pois)
    {
        // Points that already hold a callback are passed over, so repeated calls do not register a
        // brigade twice.
        if (!poi->HasLiveBrigade() || poi->GetObjectCallback().IsValid())
            continue;
        RMCmdObject& brigade = *poi->GetObject().Get();
        if (brigade.GetControllingFaction() == own)
            continue;
        poi->SetObjectCallback(brigade.AddCallback(RMCmdObject::CallbackMoved, callback, argument, data));
    }
}

void RMAIGoal::RefreshPOIPositions()
{
    for (RMAIPointOfInterest* poi : pois)
        if (const RMCmdObject* object = poi->GetObject().Get())
            poi->SetPos(object->GetWorldPosition());
}

void RMAIGoal::DeleteLostObjectPOIs()
{
    for (auto position = pois.begin(); position != pois.end();)
    {
        RMAIPointOfInterest* poi = *position;
        // Stepped on before the deletion, which erases the element the iterator stood on.
        ++position;
        // A point that never had an object is a place, not a lost object.
        if (poi->IsIndexed() && poi->GetObject().Get() == nullptr)
            DeletePOI(poi->GetSelf());
    }
}
