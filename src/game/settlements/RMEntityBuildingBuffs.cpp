// RMEntityBuilding: the buffs of the stage in force for nearby friendly brigades, and a shrine's.
#include "game/settlements/RMEntityBuilding.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <vector>

namespace
{
// A shrine looks for its forts and cities in this square about itself, at most this many of each.
constexpr float ShrineSearchHalfSize = 20.0f;
constexpr uint32_t ShrineSearchCapacity = 256;

// Only x and y count and no root is taken, so callers square their reach: (0, 0) and (3, 4) give
// 25, which a reach of 5 matches as 5 * 5.
float DistanceSquared(const VX5Vector& a, const VX5Vector& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The stage's buff of that kind; null when the stage grants none of it.
const RMBuildingStageBuff* FindStageBuff(const std::vector<RMBuildingStageBuff>& buffs, uint32_t kind)
{
    // The first entry wins if a kind is listed twice. The result points into the caller's vector
    // and holds only while that vector is unchanged.
    const auto found = std::find_if(buffs.begin(), buffs.end(), [kind](const RMBuildingStageBuff& buff)
                                    { return static_cast<uint32_t>(buff.kind) == kind; });
    return found != buffs.end() ? &*found : nullptr;
}

// GetStageBuffs returns a reference, so the empty list needs storage that outlives the call.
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

// Tested for granting and for keeping alike, so a brigade that enters a container or changes sides
// loses the buff at the next UpdateStageBuffs.
bool RMEntityBuilding::MayCarryStageBuff(const RMBrigade& brigade, uint32_t kind) const
{
    return !brigade.containerLink.IsValid() && brigade.AcceptsBuff(kind) &&
           brigade.GetControllingFaction() == GetControllingFaction();
}

bool RMEntityBuilding::IsInStageBuffReach(const RMBrigade& brigade, const VX5Vector& at,
                                          const RMBuildingStageBuff& buff, bool granting) const
{
    // The brigade's own range widens the reach. With a range of 2 and a buff value of 10 the reach
    // is 12: a squared distance of 144 keeps a buff but does not grant it.
    const float reach = brigade.GetRangeValue() + buff.value;
    const float distance = DistanceSquared(position, at);
    // At exactly the reach a buff is kept, though it would not be granted there.
    return granting ? distance < reach * reach : distance <= reach * reach;
}

std::list<RMEntityBuilding::StageBuffHolder>::iterator RMEntityBuilding::FindBuffHolder(const RMBrigade& brigade)
{
    return std::find_if(buffedBrigades.begin(), buffedBrigades.end(),
                        [&brigade](const StageBuffHolder& holder) { return holder.brigade.Get() == &brigade; });
}

// Works in two passes: first it takes back what the brigades in buffedBrigades may no longer
// carry, then it grants to brigades in nearRegions. Each grant must be recorded in buffedBrigades,
// since the first pass looks nowhere else.
void RMEntityBuilding::UpdateStageBuffs()
{
    const std::vector<RMBuildingStageBuff>& buffs = GetStageBuffs();
    for (auto entry = buffedBrigades.begin(); entry != buffedBrigades.end();)
    {
        if (RMBrigade* brigade = entry->brigade.Get())
        {
            VX5Vector at;
            brigade->GetPosition(at);
            // A buff that the stage in force no longer grants ends like one out of reach.
            std::erase_if(entry->kinds,
                          [&](uint32_t kind)
                          {
                              const RMBuildingStageBuff* buff = FindStageBuff(buffs, kind);
                              const bool kept = buff != nullptr && MayCarryStageBuff(*brigade, kind) &&
                                                IsInStageBuffReach(*brigade, at, *buff, false);
                              // erase_if tests each kind once, so the brigade loses the buff just
                              // as the kind leaves its list.
                              if (!kept)
                                  brigade->RemoveBuff(kind);
                              return !kept;
                          });
        }
        // An entry whose brigade is gone, or that has no kinds left, is dropped; erase already
        // returns the next entry.
        if (entry->brigade.Get() != nullptr && !entry->kinds.empty())
            ++entry;
        else
            entry = buffedBrigades.erase(entry);
    }
    // Must stay below the first pass: a stage without buffs still has to end those granted by an
    // earlier stage.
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
                // A brigade whose type flag for this kind is set is passed over without being
                // recorded.
                if (!MayCarryStageBuff(*brigade, kind) || !IsInStageBuffReach(*brigade, at, buff, true) ||
                    brigade->HasTypeFlag(kind))
                    continue;
                brigade->AddBuff(kind, 1.0f);
                auto holder = FindBuffHolder(*brigade);
                // The record keeps one entry per brigade and each kind once in it, so a repeated
                // grant adds nothing.
                if (holder == buffedBrigades.end())
                    buffedBrigades.push_back(StageBuffHolder{brigade->gameListLink, {kind}});
                else if (std::find(holder->kinds.begin(), holder->kinds.end(), kind) == holder->kinds.end())
                    holder->kinds.push_back(kind);
            }
        }
    }
}

// Keeps no list of holders, unlike UpdateStageBuffs: each call adds or removes afresh for the
// forts and cities it finds in reach.
void RMEntityBuilding::UpdateShrineBuffs()
{
    RMGame* game = GetGame();
    if (!IsKindOf(KindShrine) || game == nullptr)
        return;
    // The square only gathers candidates, and the distance tests below decide. A shrine at (100,
    // 50) searches x from 80 to 120 and y from 30 to 70.
    const VX5QuadTreeRect square{position.x - ShrineSearchHalfSize, position.y - ShrineSearchHalfSize,
                                 position.x + ShrineSearchHalfSize, position.y + ShrineSearchHalfSize};
    // Query writes through data(), so the vectors need their full size beforehand; the returned
    // count then trims them.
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
            // The negated <= also turns away a NaN distance. A fort exactly at the buff's value is
            // still in reach.
            if (fort == nullptr || !fort->IsKindOf(KindFort) ||
                !(DistanceSquared(fort->position, position) <= buff.value * buff.value))
                continue;
            // A fort in reach that stands at stage 0.5, or under another faction, has the kind
            // removed rather than left as it was.
            if (fort->GetControllingFaction() == faction && fort->stage >= 1.0f)
                fort->AddBuff(kind, 1.0f);
            else
                fort->RemoveBuff(kind);
        }
        for (RMCity* city : cities)
        {
            if (city == nullptr)
                continue;
            // Unlike a fort, a city adds its own range: range 3 and value 10 reach 13, compared as
            // 169.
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
