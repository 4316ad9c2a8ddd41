// RMAISpawnPoints: what the goals that keep migrants and flocks at fixed places share: the props that mark a
// place, the region a saved place stands in and whether a place is free.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>

class RMAIGoal;
class RMBrigade;
class RMEntityFaction;
class RMEntityTerrainProp;
class RMGame;
class RMPathRegion;
class VX5XMLTree;

class RMAISpawnPoints
{
public:
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;
    using PropLink = VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>;

    // A brigade of the place blocks it while it stands free (in no container) closer than this,
    // squared.
    static constexpr float ClearDistanceSquared = 25.0f;
    // Ids of the brigades and props made at a place.
    static constexpr uint32_t IdAndMask = 0xFFFF;
    static constexpr uint32_t IdOrMask = 0x10000;

    // A terrain prop of that type at the position, with an id, kept by the game until its world
    // is cleared and listed among its terrain props with spatial indexing; an empty reference when
    // the entity manager has no terrain prop type of that name (the caller names the failure).
    static PropLink PlaceTerrainProp(RMGame& game, const std::string& typeName, const VX5Vector& position);

    // The region of a saved place: a saved id other than 0 must name a region; the place's own
    // region is then the one at its position, which must be open land (land, and neither water,
    // city nor closed). kind names the place in the errors ("migrant", "sheep"): "Error loading %s
    // spawn point. Region not found. (%d)", "... Region not found. (%.2f, %.2f)" and "... Region is
    // blocked. (%.2f, %.2f)".
    static RMPathRegion* FindSpawnRegion(const RMGame& game, uint32_t savedId, const VX5Vector& position,
                                         const char* kind);
    static bool IsOpenLand(uint32_t flags);

    // A new brigade of that type through the game's entity manager, with an id, in the game's
    // brigade list (which owns it); null when the manager makes no brigade of it (the manager
    // raises for a type it lacks).
    static RMBrigade* AddBrigade(RMGame* game, const char* typeName);

    // A new child element of that name, appended to the element.
    static VX5XMLTree& AddChild(const wchar_t* name, VX5XMLTree& element);
    // The shared prop types: one "proptype" element each; reading replaces the list.
    static void SavePropTypes(const std::list<std::string>& propTypes, VX5XMLTree& element);
    static void LoadPropTypes(const VX5XMLTree& element, std::list<std::string>& propTypes);
    // Makes a goal in the faction's list and reads the element into it; a refused one is removed
    // again and the shared prop types are left as they were.
    template <class Goal>
    static Goal* LoadGoal(Goal* goal, RMEntityFaction* faction, const VX5XMLTree& element,
                          std::list<std::string>& propTypes)
    {
        const auto self = goal->GetSelf();
        const std::list<std::string> kept = propTypes;
        try
        {
            goal->Load(element);
        }
        catch (...)
        {
            RemoveGoal(faction, self);
            propTypes = kept;
            throw;
        }
        return goal;
    }

    // False when a live brigade of the list that is in no container stands closer than 5.0 to the
    // position.
    static bool IsAreaClear(const std::list<BrigadeLink>& brigades, const VX5Vector& position);

private:
    static void RemoveGoal(RMEntityFaction* faction,
                           const VX5PtrListIterTypes::tracked_iterator<RMAIGoal>& goal);
};
