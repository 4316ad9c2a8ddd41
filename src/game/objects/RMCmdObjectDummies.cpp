// RMCmdObject: the dummy brigades that the map file gives a holding, read and made.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// Map files name their dummies by id from this version on.
constexpr uint32_t DummyIdVersion = 44;
// The least a dummy record takes: the water flag, the chain's end marker and the point count.
constexpr uint32_t LeastDummyBytes = 3;
constexpr uint32_t PointRecordBytes = 12;
} // namespace

void RMCmdObject::LoadDummyBrigades(VX5File& stream, uint32_t version)
{
    VX5TerrainRecordReader in(stream, "dummy brigades");
    const uint32_t idBytes = version >= DummyIdVersion ? 4 : 0;
    const uint32_t count = in.UInt8();
    if (count > in.BytesLeft() / (LeastDummyBytes + idBytes))
        in.Fail(VX5FormatString("The dummy count (%u) runs past the end.", count));
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t id = idBytes != 0 ? in.UInt32() : 0;
        const bool water = in.UInt8() != 0;
        std::unique_ptr<VX5PathSegment> path = VX5PathSegment::ReadChain(stream);
        const uint32_t points = in.UInt8();
        if (points > in.BytesLeft() / PointRecordBytes)
            in.Fail(VX5FormatString("The point count (%u) runs past the end.", points));
        for (uint32_t p = 0; p < points * 3; ++p)
            in.Float32();
        CreateDummyBrigade(std::move(path), water, id);
    }
}

void RMCmdObject::CreateDummyBrigade(std::unique_ptr<VX5PathSegment> path, bool water, uint32_t id)
{
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, L"Failed to create dummy brigade.");
    VX5EntityBase* entity = entities->AddEntity(
        VX5EntitySpec{.className = "brigade", .typeName = water ? "waterdummy" : "dummy"}, VX5EntityBaseType::ClassId);
    auto* brigade = dynamic_cast<RMBrigade*>(entity);
    if (brigade == nullptr)
    {
        delete entity;
        VX5_THROW(VX5Exception, L"Failed to create dummy brigade.");
    }
    try
    {
        // An old map's dummy (or one of id 0) would otherwise share id 0 and be lost to its bin,
        // the saved game and every lookup by id.
        if (id != 0)
            brigade->CheckIDConflict(id);
        else
            brigade->AssignID(0xFFFF, 0x10000);
    }
    catch (...)
    {
        delete brigade;
        throw;
    }
    brigade->dummy = true;
    brigade->SetPosition(GetWorldPosition());
    brigade->faction = faction;
    brigade->region = region;
    brigade->frontLine = std::move(path);
    // A holding that has no game-list link of its own is held by its entry in the game's spatial
    // list; one read before it joins a list has neither, and its reader links the dummies later.
    Link holder = GetGameListLink();
    if (holder.Get() == nullptr)
        holder = GetListLink();
    brigade->containerLink = holder;
    contents.push_back(brigade->GetGameListLink());
    brigade->UpdateMode();
}
