// RMEntityBuilding: the buffs of the stage in force for nearby friendly brigades, and a shrine's.
#include "game/settlements/RMEntityBuilding.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <vector>

namespace
{
// A shrine looks for its forts and cities in this square about itself, at most this many of each.
constexpr float ShrineSearchHalfSize = 20.0f;
constexpr uint32_t ShrineSearchCapacity = 256;

float DistanceSquared(const VX5Vector& a, const VX5Vector& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

const std::vector<RMBuildingStageBuff>& NoBuffs()
{
    static const std::vector<RMBuildingStageBuff> none;
    return none;
}
} // namespace

const std::vector<RMBuildingStageBuff>& RMEntityBuilding::GetStageBuffs() const
{
    const RMBuildingStage* record = GetCurrentStage();
    return record != nullptr ? record->buffs : NoBuffs();
}

bool RMEntityBuilding::MayCarryStageBuff(const RMBrigade& brigade, uint32_t kind) const
{
    return !brigade.containerLink.IsValid() && brigade.AcceptsBuff(kind) &&
           brigade.GetControllingFaction() == GetControllingFaction();
}

void RMEntityBuilding::UpdateStageBuffs()
{
    const std::vector<RMBuildingStageBuff>& buffs = GetStageBuffs();
    for (auto entry = buffedBrigades.begin(); entry != buffedBrigades.end();)
    {
        RMBrigade* brigade = entry->Get();
        bool kept = false;
        if (brigade != nullptr)
        {
            VX5Vector at;
            brigade->GetPosition(at);
            for (const RMBuildingStageBuff& buff : buffs)
            {
                const auto kind = static_cast<uint32_t>(buff.kind);
                const float reach = brigade->GetRangeValue() + buff.value;
                // At exactly the reach a buff is kept, though it would not be granted there.
                if (MayCarryStageBuff(*brigade, kind) && DistanceSquared(position, at) <= reach * reach)
                    kept = true;
                else
                    brigade->RemoveBuff(kind);
            }
        }
        if (kept)
            ++entry;
        else
            entry = buffedBrigades.erase(entry);
    }
    if (buffs.empty())
        return;
    for (RMPathRegion* region : nearRegions)
    {
        if (region == nullptr)
            continue;
        for (const RMPathRegion::WorldObjectLink& link : region->GetBrigades())
        {
            auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
            if (brigade == nullptr)
                continue;
            const RMBrigadeType* type = brigade->GetType();
            const uint32_t subclass = type != nullptr ? type->GetSubclass() : 0;
            if (subclass == RMBrigadeType::SubclassCatapult || subclass == RMBrigadeType::SubclassSheep)
                continue;
            VX5Vector at;
            brigade->GetPosition(at);
            for (const RMBuildingStageBuff& buff : buffs)
            {
                const auto kind = static_cast<uint32_t>(buff.kind);
                const float reach = brigade->GetRangeValue() + buff.value;
                if (!MayCarryStageBuff(*brigade, kind) || !(DistanceSquared(position, at) < reach * reach) ||
                    brigade->HasTypeFlag(kind))
                    continue;
                brigade->AddBuff(kind, 1.0f);
                buffedBrigades.push_back(brigade->gameListLink);
            }
        }
    }
}

void RMEntityBuilding::UpdateShrineBuffs()
{
    RMGame* game = GetGame();
    if (!IsKindOf(KindShrine) || game == nullptr)
        return;
    const VX5QuadTreeRect square{position.x - ShrineSearchHalfSize, position.y - ShrineSearchHalfSize,
                                 position.x + ShrineSearchHalfSize, position.y + ShrineSearchHalfSize};
    std::vector<RMEntityBuilding*> buildings(ShrineSearchCapacity);
    std::vector<RMCity*> cities(ShrineSearchCapacity);
    bool full = false;
    const RMWorldObject::Plane2D* noPlanes = nullptr;
    buildings.resize(game->GetBuildings().GetTree().Query(square, noPlanes, 0, buildings.data(),
                                                          ShrineSearchCapacity, full));
    cities.resize(
        game->GetCities().GetTree().Query(square, noPlanes, 0, cities.data(), ShrineSearchCapacity, full));
    const int32_t faction = GetControllingFaction();
    for (const RMBuildingStageBuff& buff : GetStageBuffs())
    {
        const auto kind = static_cast<uint32_t>(buff.kind);
        AddBuff(kind, 1.0f);
        for (RMEntityBuilding* fort : buildings)
        {
            if (fort == nullptr || !fort->IsKindOf(KindFort) ||
                !(DistanceSquared(fort->position, position) <= buff.value * buff.value))
                continue;
            if (fort->GetControllingFaction() == faction && fort->stage >= 1.0f)
                fort->AddBuff(kind, 1.0f);
            else
                fort->RemoveBuff(kind);
        }
        for (RMCity* city : cities)
        {
            if (city == nullptr)
                continue;
            const float reach = city->GetRangeValue() + buff.value;
            if (!(DistanceSquared(city->GetAnchorPoint(0), position) <= reach * reach))
                continue;
            if (city->GetControllingFaction() == faction)
                city->AddBuff(kind, 1.0f);
            else
                city->RemoveBuff(kind);
        }
    }
}
