// RMBrigade: the brigade's saved state and the brigade made from it.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

namespace
{
constexpr const wchar_t* TypeKey = L"enttype";
constexpr const wchar_t* DummyKey = L"dummy";
constexpr const wchar_t* PositionKey = L"pos";
constexpr const wchar_t* RegionKey = L"region";
constexpr const wchar_t* ReinforcementsKey = L"numreinforcements";
constexpr const wchar_t* UnitCountKey = L"numunits";
} // namespace

void RMBrigade::Save(VX5XMLTree& element) const
{
    std::string type = GetTypeName();
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(TypeKey, element);
    RMCmdObject::Save(element);
    bool savedDummy = dummy;
    RMDefaultSerializer(false).Bind(savedDummy)->SaveChild(DummyKey, element);
    VX5Vector position = pos;
    VX5Serializer<VX5Vector>().Bind(position)->SaveChild(PositionKey, element);
    uint32_t regionId = region != nullptr ? region->GetID() : 0;
    RMDefaultSerializer(0u).Bind(regionId)->SaveChild(RegionKey, element);
    uint32_t reinforcements = numReinforcements;
    RMDefaultSerializer(0u).Bind(reinforcements)->SaveChild(ReinforcementsKey, element);
    // The generals it holds keep their own records and bring their units back themselves.
    uint32_t unitCount = GetUnitCount();
    for (const RMCmdObject::Link& held : contents)
        if (const auto* general = held.IsValid() ? dynamic_cast<const RMBrigade*>(held.Get()) : nullptr;
            general != nullptr && general->IsAttachedGeneral() && unitCount > 0)
            --unitCount;
    const auto fullCount = static_cast<uint32_t>(
        std::max(0, m_type->basenumunits + static_cast<int32_t>(numReinforcements) * m_type->reinforcesize));
    RMDefaultSerializer(fullCount).Bind(unitCount)->SaveChild(UnitCountKey, element);
}

std::unique_ptr<RMBrigade> RMBrigade::CreateFromSave(RMApp* application, const VX5XMLTree& element)
{
    std::string typeName;
    if (element.GetAttribute(TypeKey) != nullptr)
        VX5Serializer<std::string>().Bind(typeName)->LoadAttribute(TypeKey, element);
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    auto* type = dynamic_cast<RMBrigadeType*>(
        entities != nullptr && !typeName.empty()
            ? entities->FindType(VX5EntitySpec{.className = "brigade", .typeName = typeName},
                                 RMBrigadeType::ClassId)
            : nullptr);
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Brigade type not found: %s", typeName.c_str()));
    // Everything is read before the brigade takes its id, so a refused element leaves no trace.
    bool dummy = false;
    RMDefaultSerializer(false).Bind(dummy)->LoadChildren(DummyKey, element);
    VX5Vector position(0.0f, 0.0f);
    VX5Serializer<VX5Vector>().Bind(position)->LoadChildren(PositionKey, element);
    uint32_t region = 0;
    RMDefaultSerializer(0u).Bind(region)->LoadChildren(RegionKey, element);
    uint32_t reinforcements = 0;
    RMDefaultSerializer(0u).Bind(reinforcements)->LoadChildren(ReinforcementsKey, element);
    // The units the brigade is made with: by default a full brigade of its reinforcements.
    const auto fullCount = static_cast<uint32_t>(std::max(
        0, type->basenumunits + static_cast<int32_t>(reinforcements) * type->reinforcesize));
    uint32_t unitCount = fullCount;
    RMDefaultSerializer(fullCount).Bind(unitCount)->LoadChildren(UnitCountKey, element);
    const RMGame* game = application->GetGame();
    std::unique_ptr<RMBrigade> brigade(static_cast<RMBrigade*>(entities->CreateFromType(type)));
    brigade->dummy = dummy;
    brigade->SetPosition(position);
    // An id the map does not have names no region.
    brigade->region = region != 0 && game != nullptr ? game->FindPathRegionById(region) : nullptr;
    brigade->RMCmdObject::Load(element);
    brigade->numReinforcements = reinforcements;
    if (!dummy && brigade->GetUnitCount() != unitCount)
    {
        brigade->SetUpUnits(unitCount);
        brigade->UpdateGeneralSkills();
        brigade->CalcSpeeds();
    }
    brigade->JoinGameAfterLoad();
    return brigade;
}

void RMBrigade::JoinGameAfterLoad()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // The region's brigades are those standing in it; a city's region keeps its garrison apart.
    if (region != nullptr && (region->GetFlags() & RMPathRegion::FlagCity) == 0)
        region->AddBrigade(gameListLink);
    // A routing or surrendered brigade belongs to no faction until it is taken or rallies.
    const int32_t holder = GetControllingFaction();
    if (!IsRoutingOrSurrendered() && holder >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
    UpdateMode();
}
