// RMRenderDump: the render items a world scene holds, as lines of text that tests compare with what they expect.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/VX5StringUtils.h"

#include <cstdint>
#include <string>

/*
 One line per item, slot by slot in ascending order and in each slot's draw order:
   "<slot> <mesh type> tex=<y|n> data=<own|none|other> <callback> mask=<n> <record>"
 tex says whether the item has a texture key; data whether its render-data key is the drawn
 mesh's own type, none, or another's (a shadow item naming a different mesh). The record is
 unpacked by the callback's kind: the building mesh (alpha, offset, layers, mark), the flag (alpha,
 banner offset), the city mesh (placement and index, offset, alpha, mark), the turret bow (wall
 point, alpha) and the miniature (the world translation and the colour). Numbers are printed with
 two decimals, so tests state them as a person would read them.
*/
class RMRenderDump
{
public:
    static std::string Of(const RMEntityWorldScene& scene)
    {
        std::string text;
        for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
            for (const RenderObject& item : scene.GetRenderList(slot).GetObjects())
                text += Line(slot, item) + "\n";
        return text;
    }

    // The lines of one slot only.
    static std::string OfSlot(const RMEntityWorldScene& scene, uint32_t slot)
    {
        std::string text;
        for (const RenderObject& item : scene.GetRenderList(slot).GetObjects())
            text += Line(slot, item) + "\n";
        return text;
    }

    static std::string Line(uint32_t slot, const RenderObject& item)
    {
        const VX5EntityMeshType* type = item.b != nullptr ? item.b->GetMeshType() : nullptr;
        const std::string name = type != nullptr ? type->GetSpec().typeName : std::string("?");
        const char* data = item.key2 == 0                                   ? "none"
                           : item.key2 == reinterpret_cast<uintptr_t>(type) ? "own"
                                                                            : "other";
        return VX5FormatString("%u %s tex=%s data=%s %s mask=%u", slot, name.c_str(), item.key1 != 0 ? "y" : "n",
                               data, Record(item).c_str(), item.passMask);
    }

private:
    static std::string Record(const RenderObject& item)
    {
        if (item.callback == &RMEntityBuilding::DrawMeshRenderObject)
        {
            const RMBuildingMeshRecord r = RMBuildingMeshRecord::Unpack(item.c);
            return VX5FormatString("mesh alpha=%.2f offset=%.2f layers=%u-%u mark=%u", r.alpha, r.verticalOffset,
                                   r.firstLayer, r.lastLayer, r.passMark);
        }
        if (item.callback == &RMEntityBuilding::DrawFlagRenderObject)
        {
            const RMFlagRecord r = RMFlagRecord::Unpack(item.c);
            return VX5FormatString("flag alpha=%.2f banner=%.2f,%.2f", r.alpha, r.bannerOffsetU, r.bannerOffsetV);
        }
        if (item.callback == &RMCity::DrawWallRenderObject)
        {
            const RMCityMeshRecord r = RMCityMeshRecord::Unpack(item.c);
            static const char* const placements[] = {"wall", "tower", "piece", "own"};
            return VX5FormatString("city %s%u offset=%.2f alpha=%.2f mark=%u", placements[r.placement & 3u],
                                   r.index, r.verticalOffset, r.alpha, r.passMark);
        }
        if (item.callback == &RMCity::DrawTurretBowRenderObject)
        {
            const RMTurretBowRecord r = RMTurretBowRecord::Unpack(item.c);
            return VX5FormatString("bow point=%u alpha=%.2f", r.wallPoint, r.alpha);
        }
        if (item.callback == &RMCmdObject::DrawMarkerRenderObject)
        {
            const RMMarkerRecord* r = RMMarkerRecordStore::Find(item.c);
            if (r == nullptr)
                return "marker (gone)";
            return VX5FormatString("miniature at=%.2f,%.2f,%.2f colour=%.2f,%.2f,%.2f,%.2f", r->world[12], r->world[13],
                                   r->world[14], r->colour[0], r->colour[1], r->colour[2], r->colour[3]);
        }
        return "other";
    }
};
