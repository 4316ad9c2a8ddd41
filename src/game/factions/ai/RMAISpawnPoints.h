// RMAISpawnPoints: what the goals that keep migrants and flocks at fixed places share: the props that mark a place, the region a saved place stands in and whether a place is free.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>

class RMBrigade;
class RMEntityTerrainProp;
class RMGame;
class RMPathRegion;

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

    // False when a live brigade of the list that is in no container stands closer than 5.0 to the
    // position.
    static bool IsAreaClear(const std::list<BrigadeLink>& brigades, const VX5Vector& position);
};
