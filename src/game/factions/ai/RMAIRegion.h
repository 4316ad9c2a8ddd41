// RMAIRegion: one navigation region as an AI goal's region search reached it, with its distance from the seeds.
#pragma once

#include "game/units/RMPathRegion.h"

#include <cstdint>

class RMGame;
class VX5XMLTree;

/*
 The search keeps the distance it has come from its seed regions and the edge it entered by. A
 region the search visited registers the goal's movement notice with its path region and gives
 that registration back when it goes; the path regions belong to the map and outlive the goals
 that search them.
*/
class RMAIRegion
{
public:
    using CallbackFunction = RMPathRegion::BrigadeCallbackInfo::Function;

    // Raises "AI region cannot be NULL." for a null region.
    RMAIRegion(RMPathRegion* region, float distance, int32_t entryEdge, RMAIRegion* parent);
    RMAIRegion(const RMAIRegion&) = delete;
    RMAIRegion& operator=(const RMAIRegion&) = delete;
    // Gives up the callback registration.
    ~RMAIRegion();

    // Registers the movement notice with the path region, once.
    void RegisterCallback(CallbackFunction function, void* context1, void* context2);
    bool HasCallback() const { return m_callback.IsValid(); }
    void ReleaseCallback();

    // A seed: entered by no edge of the region's own.
    bool IsSeed() const { return entryEdge < 0 || static_cast<uint32_t>(entryEdge) >= region->GetPointCount(); }

    // The element: the child "id" and, when open is set, the attribute "open".
    void Save(VX5XMLTree& element, bool open) const;
    // The region the element's "id" names; raises "Error loading RMAIRegion: Region '<id>' does not
    // exist." for an id the game does not know.
    static RMPathRegion* LoadRegion(const VX5XMLTree& element, const RMGame& game);

    RMPathRegion* GetRegion() const { return region; }
    float GetDistance() const { return distance; }
    float GetEstimate() const { return estimate; }
    void SetEstimate(float value) { estimate = value; }
    int32_t GetEntryEdge() const { return entryEdge; }
    RMAIRegion* GetParent() const { return parent; }

private:
    RMPathRegion* region;
    float distance;
    float estimate = 0.0f;
    int32_t entryEdge;
    RMAIRegion* parent;
    VX5PtrListIterTypes::tracked_iterator<RMPathRegion::BrigadeCallbackInfo> m_callback;
};
