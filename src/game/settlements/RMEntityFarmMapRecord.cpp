// RMEntityFarm: the farm's place on the map's grid and its crop fields in the map file, after the building's record.
#include "game/settlements/RMEntityFarm.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMMapRecordText.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <iterator>
#include <limits>
#include <memory>

namespace
{
// Records of an earlier version hold no crop fields, and nothing is read for them.
constexpr uint32_t CropFieldVersion = 39;
// x, z, cellX, cellZ, variant.
constexpr uint32_t CropFieldBytes = 4 + 4 + 2 + 2 + 1;
} // namespace

// The position is snapped to the grid first, because MakeFoodPile places the pile at it.
void RMEntityFarm::ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    position = VX5Vector(SnapToGrid(position.x), SnapToGrid(position.y));
    if (version >= CropFieldVersion)
        ReadCropFields(in);
    MakeFoodPile();
}

void RMEntityFarm::ReadCropFields(VX5TerrainRecordReader& in)
{
    const uint32_t count = in.UInt16();
    // Each field takes 13 bytes, so 100 fields need 1300 bytes left. The check comes before the
    // fields are allocated or read, so a damaged count is refused at once.
    if (static_cast<uint64_t>(count) * CropFieldBytes > in.BytesLeft())
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading farm %d (%s). Its %u crop fields run past the end of the map.",
                                  static_cast<int32_t>(GetID()), RMNarrowBytes(name).c_str(), count));
    // The fields are read into a local list, so an exception halfway leaves cropFields as it was.
    // They are then moved, since a field owns its emitters and cannot be copied.
    std::vector<RMCropField> fields(count);
    for (RMCropField& field : fields)
    {
        field.x = in.Float32();
        field.z = in.Float32();
        field.cellX = in.UInt16();
        field.cellZ = in.UInt16();
        field.variant = in.UInt8();
        // The cover is not in the record: each field takes what cropCover points to at this
        // moment.
        field.cover = cropCover.get();
    }
    cropFields.insert(cropFields.end(), std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
}

// Does nothing when the farm already has a valid pile link, so a repeated call adds no second
// pile.
void RMEntityFarm::MakeFoodPile()
{
    RMGame* game = GetGame();
    if (game == nullptr || cargo[CargoSupplies].pile.IsValid())
        return;
    std::unique_ptr<RMEntityCargoPile> pile = RMMakeBuildingEntity<RMEntityCargoPile>(
        GetApplication(), {.className = "cargopile", .typeName = "farmpile"}, RMEntityCargoPileType::ClassId);
    // A game that defines no farm pile shows the store on no pile.
    if (pile == nullptr)
        return;
    pile->SetPlacement(position.x, position.y, height, angle);
    pile->SetAmount(cargo[CargoSupplies].amount);
    pile->containerLink = GetGameListLink();
    // The pile is fully set up before it is handed to the game; the farm keeps just the link that
    // AddCargoPile returns.
    RMEntityCargoPile* placed = pile.release();
    cargo[CargoSupplies].pile = game->AddCargoPile(placed);
}

// The order and widths must match ReadCropFields. Growth, burning and emitters are not written, as
// UpdateCropFields works them out.
void RMEntityFarm::WriteOwnMapRecord(VX5File& out, bool)
{
    // The count is stored in 16 bits; a larger one would wrap and the reader would lose its place.
    // The check comes before this method writes anything.
    if (cropFields.size() > std::numeric_limits<uint16_t>::max())
        VX5_THROW(VX5Exception, VX5FormatString("Error writing farm %d. A farm record holds at most 65535 crop fields.",
                                                static_cast<int32_t>(GetID())));
    cropFields.shrink_to_fit();
    out.WriteUInt16(static_cast<uint16_t>(cropFields.size()));
    for (const RMCropField& field : cropFields)
    {
        out.WriteFloat(field.x);
        out.WriteFloat(field.z);
        out.WriteUInt16(static_cast<uint16_t>(field.cellX));
        out.WriteUInt16(static_cast<uint16_t>(field.cellZ));
        out.WriteUInt8(field.variant);
    }
}
