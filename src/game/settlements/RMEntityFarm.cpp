// RMEntityFarm: the farm type's keys, the harvest rate, whether the crops can be set on fire, and the map grid.
#include "game/settlements/RMEntityFarm.h"

#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <cmath>

namespace
{
// Stands in for the length of the year when the farm has no game to ask.
constexpr float DefaultDaysInYear = 360.0f;

void ReadColour(VX5ConfigNode& node, const char* key, VX5Colour& colour)
{
    if (node.FirstChild(key) == 0)
        return;
    // Starts from the colour's present values, so a component that the read leaves untouched keeps
    // its default.
    float values[4] = {colour.r, colour.g, colour.b, colour.a};
    node.ReadChildFloats(values, 4);
    colour = VX5Colour(values[0], values[1], values[2], values[3]);
}
} // namespace

RMEntityFarmType::RMEntityFarmType(VX5App* application, VX5ConfigNode* node)
    : RMBuildingKindType(application, node)
{
    if (node == nullptr)
        return;
    // Pairs each key with the member it fills. An absent key is skipped and the member keeps its
    // default; each key here takes a single float.
    for (auto [key, value] : {std::pair{"harvestamount", &harvestamount}, std::pair{"reqburnpoints", &reqburnpoints},
                              std::pair{"harvestmandays", &harvestmandays}})
        if (node->FirstChild(key) != 0)
            node->ReadChildFloats(value, 1);
    for (auto [key, spec] : {std::pair{"cropmesh", &cropmesh}, std::pair{"harvestparticleemitter", &harvestparticleemitter},
                             std::pair{"fireparticleemitter", &fireparticleemitter},
                             std::pair{"smokeparticleemitter", &smokeparticleemitter}})
        if (node->FirstChild(key) != 0)
            node->ReadClassAndType(*spec);
    ReadColour(*node, "harvestcolour", harvestcolour);
    ReadColour(*node, "burncolour", burncolour);
}

// RMWorldObject is a virtual base, so the farm, as the most derived class, has to initialise it
// itself. The crop layer's index is taken once, here, and is not refreshed later.
RMEntityFarm::RMEntityFarm(RMEntityBuildingType* type)
    : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type),
      cropCover(std::make_unique<RMCropCover>(RMCropCover{RMGame::GetCropIndex()}))
{
}

const RMGroundCoverType* RMCropCover::Find(const RMGame& game) const
{
    const auto& types = game.GetGroundCoverTypes();
    // Rejects -1, the mark of no layer, before the cast to an unsigned index, and an index past
    // the present list.
    if (layer < 0 || static_cast<size_t>(layer) >= types.size())
        return nullptr;
    const RMGroundCoverType* type = types[static_cast<size_t>(layer)].get();
    // The name is checked again because the index dates from the farm's making and the list may
    // hold another type there now.
    return type != nullptr && type->GetName() == "cropsdense" ? type : nullptr;
}

float RMEntityFarm::GetHarvestRate() const
{
    if (activeburnlevel > 0.0f)
        return 0.0f;
    const RMGame* game = GetGame();
    const float year = game != nullptr ? game->GetGameTime().GetDaysInYear() : DefaultDaysInYear;
    const float day = RMTradeRouteSupport::CurrentDay(game);
    // Gives 0 up to, but not including, 4. On day 450 of a 360-day year, 90 / 90 = 1.0, which is
    // already spring because the tests below are strict.
    const float quarter = std::fmod(day, year) / (year * 0.25f);
    const char* season = quarter < 1.0f   ? "constwinterfarmrate"
                         : quarter < 2.0f ? "constspringfarmrate"
                         : quarter < 3.0f ? "constsummerfarmrate"
                                          : "constfallfarmrate";
    // A crop burnt to 0.25 with a season rate of 10 yields 7.5; a fully burnt one yields 0.
    return (1.0f - burnlevel) * RMTradeRouteSupport::RuleConstant(season);
}

bool RMEntityFarm::CanBurn() const
{
    const bool extinguishing = pendingCommand != nullptr &&
                               pendingCommand->GetCommand() == RMEntityCommandType::CommandExtinguishCrops;
    // A crop burnt to 1.0 can still take fire while supplies remain in cargo, since the store
    // burns too.
    return activeburnlevel < 1.0f && !extinguishing &&
           (burnlevel < 1.0f || cargo[CargoSupplies].amount > 0.0f);
}

float RMEntityFarm::SnapToGrid(float coordinate)
{
    // With a step of 1.44, 2.0 leaves 0.56, below the half of 0.72, and goes down to 1.44; 2.2
    // leaves 0.76 and goes up to 2.88.
    const float r = std::fmod(coordinate, GridStep);
    return r < GridStep * 0.5f ? coordinate - r : coordinate + (GridStep - r);
}
