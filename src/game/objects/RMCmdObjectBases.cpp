// RMCmdObject: the bases that the map file gives an object, read block by block and written back in the same layout.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapReader.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

namespace
{
// An entry is an object id and a value.
constexpr uint32_t EntryBytes = 8;

// With no game this returns an empty link, so a missing application ends in the same not-found
// errors in LoadBases as an unknown id.
RMCmdObject::Link FindObject(const RMGame* game, uint32_t id)
{
    return game != nullptr ? game->FindCmdObjectById(id) : RMCmdObject::Link();
}
} // namespace

void RMCmdObject::LoadBases(VX5TerrainRecordReader& in, RMApp* application)
{
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    // The bases go to the object named by this id, which need not be the one LoadBases is called
    // on.
    const uint32_t ownerId = in.UInt32();
    RMCmdObject* owner = FindObject(game, ownerId).Get();
    if (owner == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading bases. Object id not found: %d", static_cast<int32_t>(ownerId)));
    const uint32_t count = RMMapReader::ReadCount(in, EntryBytes, "base entry");
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t id = in.UInt32();
        const float value = in.Float32();
        Link object = FindObject(game, id);
        if (object.Get() == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading base. Object not found: %d", static_cast<int32_t>(id)));
        // Keyed by id, so a repeated id replaces the earlier entry instead of adding a second one.
        owner->bases[id] = Base{value, object};
    }
}

void RMCmdObject::SaveBases(VX5File& out) const
{
    out.WriteUInt32(GetID());
    out.WriteUInt32(static_cast<uint32_t>(bases.size()));
    // Each entry is the id, then the value, in the order LoadBases reads them. With three bases
    // the block is 4 + 4 + 3 * 8 = 32 bytes.
    for (const auto& [id, base] : bases)
    {
        out.WriteUInt32(id);
        out.WriteFloat(base.value);
    }
}
