// CameraLogicPath: the scripted flight of the camera along a camera path, sampled into tables.
#pragma once

#include "game/camera/CameraLogicActions.h"

#include <map>

/*
 Each frame places the camera on the camera curve, turns it towards the target curve and picks
 the zoom whose height on the controller's zoom path is the camera curve's height; the flight
 ends when the longer of the two timings has run out. The curves are sampled once, when the path
 is loaded: the paths by arc length, the timings (time in milliseconds → fraction of the path's
 length) by time. A flight without a zoom path to fly by, or to a height the zoom path never
 reaches, ends with one log line.
*/
class CameraLogic::ActionPath : public CameraLogic::Action
{
public:
    // Arc length → point of a path; time → (time, fraction) of a timing.
    using PathTable = std::map<float, VX5Vector3D>;
    using TimingTable = std::map<float, VX5Vector>;

    // How many halvings and widenings the zoom search may take.
    static constexpr uint32_t SearchLimit = 64;
    static constexpr float SearchTolerance = 0.001f;

    using Action::Action;
    // Records the start position on the first frame.
    bool Update(float frameTime, RMEntityWorldScene* scene) override;
    // The flight step.
    bool LateUpdate(float frameTime, RMEntityWorldScene* scene) override;
    uint8_t GetReplacedByMask() const override { return 0x87; }
    uint8_t GetBlockMask() const override { return 0; }
    uint32_t GetSlot() const override { return SlotPath; }

    // The value at a key: the first or last entry's beyond the ends, else the straight blend of
    // the entries around it. An empty table answers zero.
    template <class V> static V Lookup(const std::map<float, V>& table, float key);

    PathTable cameraTable;
    PathTable targetTable;
    TimingTable cameraTimingTable;
    TimingTable targetTimingTable;
    float elapsed = 0.0f;
    float startBlend = 0.0f;
    float endBlend = 0.0f;
    VX5Vector3D startPosition;
    bool useCameraPosAsOrigin = false;

private:
    // The arc length on the zoom path whose height is the wanted one; false when there is none.
    bool ZoomForHeight(float height, float& zoom) const;
};

template <class V> V CameraLogic::ActionPath::Lookup(const std::map<float, V>& table, float key)
{
    if (table.empty())
        return V();
    const auto first = table.begin();
    if (key <= first->first)
        return first->second;
    const auto last = std::prev(table.end());
    if (key > last->first)
        return last->second;
    const auto b = table.lower_bound(key);
    const auto a = std::prev(b);
    const float f = (key - a->first) / (b->first - a->first);
    return a->second + (b->second - a->second) * f;
}
