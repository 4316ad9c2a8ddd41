// RMEntityFaction: the faction's saved form.
#include "game/factions/RMEntityFaction.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFactionType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
constexpr const wchar_t* TypeKey = L"enttype";
}

void RMEntityFaction::Save(VX5XMLTree& element) const
{
    std::string type = m_name;
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(TypeKey, element);
}

std::unique_ptr<RMEntityFaction> RMEntityFaction::Load(RMApp* application, const VX5XMLTree& element)
{
    std::string type;
    if (element.GetAttribute(TypeKey) != nullptr)
        VX5Serializer<std::string>().Bind(type)->LoadAttribute(TypeKey, element);
    const VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    const bool known = !type.empty() &&
                       (entities == nullptr || entities->FindType({.className = "faction", .typeName = type},
                                                                  RMEntityFactionType::ClassId) != nullptr);
    if (!known)
        VX5_THROW(VX5Exception, L"Entity not found: Faction");
    return std::make_unique<RMEntityFaction>(type);
}
