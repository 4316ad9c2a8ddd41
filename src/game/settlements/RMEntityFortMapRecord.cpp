// RMEntityFort: the fort's trade-node records in the map file, after the building's record.
#include "game/settlements/RMEntityFort.h"

#include "game/app/RMApp.h"
#include "game/settlements/RMBuildingFromSpec.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <array>
#include <memory>
#include <string>

namespace
{
constexpr uint32_t OldestVersion = 31;
constexpr uint32_t FreshIdAndMask = 0xFFFF;
constexpr uint32_t FreshIdOrMask = 0x10000;
constexpr float NodeStage = 1.0f;
// Where a record without a node puts it: two units beside the fort, one on either side.
constexpr std::array<float, RMEntityFort::NodeCount> MissingNodeP0 = {2.0f, -2.0f};
constexpr float MissingNodeP1 = 2.0f;

struct NodeRecord
{
    uint32_t id = 0;
    VX5Vector offset;
    float angle = 0.0f;
    float height = 0.0f;
};

NodeRecord ReadNode(VX5TerrainRecordReader& in)
{
    NodeRecord record;
    record.id = in.UInt32();
    record.offset.x = in.Float32();
    record.offset.y = in.Float32();
    record.angle = in.Float32();
    record.height = in.Float32();
    return record;
}
} // namespace

void RMEntityFort::ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    if (version < OldestVersion)
        VX5_THROW(VX5Exception, "Legacy file format is no longer valid.");
    const RMEntityFortType* type = GetFortType();
    if (type == nullptr)
        VX5_THROW(VX5Exception, "Error loading fort. Its type is no fort type.");
    // Both records are read before any node is made, so that a record cut short leaves nothing behind.
    std::array<NodeRecord, NodeCount> records;
    for (NodeRecord& record : records)
        record = ReadNode(in);

    const std::array<const VX5EntitySpec*, NodeCount> specs = {&type->tradenode1ent, &type->tradenode2ent};
    std::array<std::unique_ptr<RMEntityBuilding>, NodeCount> made;
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        const VX5EntitySpec& spec = *specs[k];
        if (spec.className.empty() && spec.typeName.empty())
            continue;
        VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
        if (entities == nullptr)
            VX5_THROW(VX5Exception, "Error loading fort. There is no entity manager to make its trade nodes.");
        made[k] = RMMakeBuildingFromSpec(*entities, spec);
    }
    RMGame* game = GetGame();
    if (game == nullptr && (made[0] != nullptr || made[1] != nullptr))
        VX5_THROW(VX5Exception, "Error loading fort. There is no running game to hold its trade nodes.");
    // An id taken already would stop the second node after the first joined the game: both are
    // checked before either joins.
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        const uint32_t id = records[k].id;
        const bool taken = game != nullptr && game->GetIDRegistry().count(id) != 0;
        if (made[k] != nullptr && id != 0 && (taken || (k == 1 && made[0] != nullptr && records[0].id == id)))
            VX5_THROW(VX5Exception, L"Conflicting IDs: " + std::to_wstring(id));
    }

    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        if (made[k] == nullptr)
            continue;
        const NodeRecord& record = records[k];
        RMEntityBuilding* node = made[k].get();
        if (record.id != 0)
            node->CheckIDConflict(record.id);
        else
            node->AssignID(FreshIdAndMask, FreshIdOrMask);
        node->containerLink = GetGameListLink();
        game->AdoptMapObject(std::move(made[k]));
        SetTradeNode(k, game->GetBuildings().Add(node, false));
        node->SetStage(NodeStage);
        node->SetPlacement(position.x + record.offset.x, position.y + record.offset.y, record.height, record.angle);
        node->SetRegion(region);
        node->transformsChanged = true;
    }
    // A map file holds its world patches after its buildings: a fort read with the map has its
    // entrances placed by the map's last step, once the regions can be found.
    if (game != nullptr && game->HasWorldPatches())
        PlaceTradeNodeEntrances();
}

void RMEntityFort::PlaceTradeNodeEntrances()
{
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        RMEntityBuilding* node = GetTradeNode(k);
        if (node == nullptr)
            continue;
        node->PlaceEntrance();
        // The node stands on the fort's ground, whichever region its entrance opens into.
        node->SetRegion(region);
    }
}

void RMEntityFort::WriteOwnMapRecord(VX5File& out, bool)
{
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        if (const RMEntityBuilding* node = GetTradeNode(k))
        {
            out.WriteUInt32(node->GetID());
            out.WriteFloat(node->position.x - position.x);
            out.WriteFloat(node->position.y - position.y);
            out.WriteFloat(node->angle);
            out.WriteFloat(node->height);
        }
        else
        {
            out.WriteUInt32(0);
            out.WriteFloat(MissingNodeP0[k]);
            out.WriteFloat(MissingNodeP1);
            out.WriteFloat(0.0f);
            out.WriteFloat(0.0f);
        }
    }
}
