// RMEntityWorldScene: the sound overlay: where the environment sounds head and are, the regions that feed them, and the sound texts of what is in view.
#include "game/scene/RMEntityWorldScene.h"

#include "game/brigades/RMBrigade.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"

#include <vector>

namespace
{
constexpr float MarkerHalfSide = 0.25f;
constexpr float SoundViewTop = 1.0f;
// Two marker squares of four sides each, the lines reserved before a sound's pair of markers is
// added.
constexpr uint32_t MarkerLines = 8;
constexpr uint32_t LinesPerCircle = 8;
void AddMarker(DebugLineList& lines, const VX5Vector& point, float height, uint32_t colour)
{
    lines.AddMapSquare(point.x - MarkerHalfSide, point.y - MarkerHalfSide, point.x + MarkerHalfSide,
                       point.y + MarkerHalfSide, height, colour);
}
} // namespace

// Only fills the two lists and draws nothing. Line and label room is checked here before things
// are added, and the three draw flags are independent, so one call can collect environment sounds,
// brigades and buildings together.
void RMEntityWorldScene::CollectSoundOverlay(const VX5QuadTreeRect& area, DebugLineList& lines,
                                             DebugLabelList& labels) const
{
    RMGame* game = GetGame();
    RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    if (game == nullptr || designer == nullptr)
        return;
    if ((drawFlags & DrawAudioEnv) != 0)
        for (const std::unique_ptr<RMEnvSound>& sound : designer->GetEnvSounds())
        {
            const float(&rgba)[4] = sound->GetColour();
            const uint32_t colour = VX5Colour(rgba[0], rgba[1], rgba[2], rgba[3]).ToARGB();
            // Both markers go in or neither does, so a target is not shown without its current
            // point.
            if (lines.GetCount() + MarkerLines < SoundLineCapacity)
            {
                const VX5Vector& target = sound->GetTargetPoint();
                // Both squares at the target's height: the current point floats with it.
                const float h = game->GetTerrainHeight(target.x, target.y, true);
                AddMarker(lines, target, h, colour);
                AddMarker(lines, sound->GetCurrentPoint(), h, colour);
            }
            // Circles have their own limit, apart from the one for markers. This moves on to the
            // next sound instead of leaving the loop, because later sounds may still have room for
            // their markers.
            if (lines.GetCount() >= SoundCircleLineLimit)
                continue;
            // Never more regions than the circles that still fit.
            uint32_t room = (SoundCircleLineLimit - static_cast<uint32_t>(lines.GetCount()) + LinesPerCircle - 1) /
                            LinesPerCircle;
            // The division above rounds up, and room is at least 1 because the limit has not been
            // reached. With 20 lines left it gives (20 + 7) / 8 = 3 circles, the last of which
            // starts below the limit and ends 4 lines past it.
            std::vector<RMEnvSoundRegion*> regions(room);
            RMEnvSoundRegion** out = regions.data();
            const VX5LooseQuadTree::Rect rect{area.umin, area.vmin, area.umax, area.vmax};
            // The vector was sized to room so that the query has storage to write through out; it
            // is then cut to the number returned, which keeps unfilled null entries out of the
            // loop below.
            regions.resize(sound->GetRegions().QueryRect(rect, out, room));
            for (const RMEnvSoundRegion* region : regions)
            {
                if (lines.GetCount() >= SoundCircleLineLimit)
                    break;
                const VX5Vector& centre = region->GetCentre();
                lines.AddMapOctagon(centre.x, centre.y, region->GetRadius(),
                                    game->GetTerrainHeight(centre.x, centre.y, true), colour);
            }
        }
    if ((drawFlags & DrawAudioUnits) != 0)
        for (RMBrigade* brigade : game->GetBrigades())
        {
            if (brigade == nullptr || !RMIsListedForThreeDView(*brigade) || labels.IsFull())
                continue;
            VX5Vector3D position;
            brigade->GetPosition3D(position, 0);
            VX5Vector centre;
            // The label point takes the map y first and the map x last: map point (10, 20) at
            // height 3 becomes (20, 3, 10). The buildings' label step below uses the same order.
            brigade->GetPosition(centre);
            // An empty text keeps its place in the count; the label step leaves it out.
            labels.Add(VX5Vector3D(centre.y, position.y, centre.x), designer->DumpPlayingSounds(*brigade));
        }
    if ((drawFlags & DrawAudioBuildings) != 0)
    {
        const auto label = [&](RMWorldObject& object)
        {
            VX5Vector point;
            object.GetPosition(point);
            labels.Add(VX5Vector3D(point.y, game->GetTerrainHeight(point.x, point.y, true), point.x),
                       designer->DumpPlayingSounds(object));
        };
        // The label step does not test for room itself, so both loops test before each call.
        // Cities come first and take the remaining places ahead of the other buildings.
        for (RMCity* city : game->GetCities().GetVisible())
            if (city != nullptr && !labels.IsFull())
                label(*city);
        for (RMEntityBuilding* building : game->GetBuildings().GetVisible())
            if (building != nullptr && !labels.IsFull())
                label(*building);
    }
}

// Works out the visible map area, collects into the lists, then draws the lines and after them the
// labels. Nothing is collected when the device or the view polygon is missing.
void RMEntityWorldScene::DrawSoundOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    const std::unique_ptr<VX5StaticPoly> view = GetViewPolygon(SoundViewTop, 0.0f);
    if (view == nullptr)
        return;
    float bounds[4];
    view->GetBoundingRect(bounds);
    // The area is widened on all four sides so that regions just outside the view are still
    // queried.
    const VX5QuadTreeRect area{bounds[0] - SoundAreaGrowth, bounds[1] - SoundAreaGrowth, bounds[2] + SoundAreaGrowth,
                               bounds[3] + SoundAreaGrowth};
    // Kept from call to call: the overlay is drawn on the main thread only.
    static DebugLineList lines(SoundLineCapacity);
    // The list outlives the call, so without this the previous call's lines would be drawn again
    // and use up the capacity.
    lines.Clear();
    DebugLabelList labels(SoundLabelCapacity);
    CollectSoundOverlay(area, lines, labels);
    DrawDebugLineBatch(lines, nullptr);
    DrawDebugLabels(labels.GetLabels(), LabelPlacement::CentredBelow);
}
