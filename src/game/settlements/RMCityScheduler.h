// RMCityScheduler: the game scene's per-frame updates of the cities: a few in rotation, and every frame those in view or fighting.
#pragma once

#include "game/settlements/RMCity.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMSpatialObjectList.h"

#include <cstdint>
#include <vector>

class RMApp;

/*
 One frame of city updates, each an Update followed by StampUpdateTime:
  1. rotation: five cities of the game's city list, taken in turn by a count bin of the object
     scheduler (a pass that ends starts the next at once, without a frame going short);
  2. every city that needs frame updates (its turrets fought within two game days);
  3. the first view set: each city is animated, then updated unless step 2 updated it;
  4. the second view set (the view area): each city not in the first set and not updated by
     step 2.
 A city may be updated twice in one frame (by the rotation and as one in view); the second then
 covers no time. The bin follows the game's city list: when the list no longer matches what the
 bin was given (a new game, a city added or gone), the bin is filled afresh from the list. The
 scheduler owns only its bin; the cities belong to the game. Main thread only.
*/
class RMCityScheduler
{
public:
    static constexpr uint32_t CitiesPerFrame = 5;

    explicit RMCityScheduler(RMApp* owner);
    RMCityScheduler(const RMCityScheduler&) = delete;
    RMCityScheduler& operator=(const RMCityScheduler&) = delete;

    void Run(RMSpatialObjectList<RMCity>& cities, const std::vector<RMCity*>& firstView,
             const std::vector<RMCity*>& secondView);
    // The cities the rotation holds.
    uint32_t GetRotationCount() const;

private:
    // Refills the bin when the list's entries are no longer the ones it holds.
    void Follow(RMSpatialObjectList<RMCity>& cities);

    RMObjectScheduler<RMCity> m_scheduler;
    std::vector<RMObjectScheduler<RMCity>::Handle> m_followed;
};
