// RMEntityFaction: the faction's saved form, the "faction" element of the scenario document.
#include "game/factions/RMEntityFaction.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionSerializer.h"
#include "game/world/RMDefaultSerializer.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5SznMap.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>

namespace
{
// Writes a faction into an XML element and builds one back from it. The type name, saved as an
// attribute, comes first on loading because it selects the entity type the new faction is made
// from; the discovered flag, income, highest faction id and alliances are then filled in. The
// pointer serializer forwards to RMEntityFaction's Save and Load, while the alliance serializer
// handles a single record. Both directions share these keys, so changing one affects documents
// already saved.
constexpr const wchar_t* TypeKey = L"enttype";
constexpr const wchar_t* DiscoveredKey = L"discovered";
constexpr const wchar_t* BaseIncomeKey = L"baseincome";
constexpr const wchar_t* MaxFactionIdKey = L"maxfactionid";
constexpr const wchar_t* AllianceKey = L"alliance";
constexpr const wchar_t* AlliancePartnerKey = L"faction";
constexpr const wchar_t* CostKey = L"cost";
constexpr const wchar_t* ExpiryKey = L"expdate";
constexpr const wchar_t* MessageKey = L"msg";
} // namespace

void VX5BoundSerializer<RMEntityFaction::Alliance>::DoSave(VX5XMLTree& element)
{
    RMEntityFaction::Alliance& alliance = Object();
    VX5Serializer<int32_t>().Bind(alliance.cost)->SaveChild(CostKey, element);
    VX5Serializer<float>().Bind(alliance.expiryDay)->SaveChild(ExpiryKey, element);
    VX5Serializer<uint32_t>().Bind(alliance.message)->SaveChild(MessageKey, element);
}

void VX5BoundSerializer<RMEntityFaction::Alliance>::DoLoad(const VX5XMLTree& element)
{
    // Reads the same three keys that DoSave writes; a field added to one must be added to the
    // other.
    RMEntityFaction::Alliance& alliance = Object();
    VX5Serializer<int32_t>().Bind(alliance.cost)->LoadChildren(CostKey, element);
    VX5Serializer<float>().Bind(alliance.expiryDay)->LoadChildren(ExpiryKey, element);
    VX5Serializer<uint32_t>().Bind(alliance.message)->LoadChildren(MessageKey, element);
}

void VX5BoundSerializer<RMEntityFaction*>::DoSave(VX5XMLTree& element)
{
    const RMEntityFaction* faction = Object();
    // Tested before the call below, which goes through the pointer.
    if (faction == nullptr)
        VX5_THROW(VX5Exception, "This should never happen; the save code assumes that the object has been "
                                "initialized.  Did you specify .Default() for the serializer object?");
    faction->Save(element);
}

void VX5BoundSerializer<RMEntityFaction*>::DoLoad(const VX5XMLTree& element)
{
    // The assignment happens only after Load succeeds, so a throw leaves the bound pointer as it
    // was. A serializer built without an application passes null, which Load refuses with its
    // "Entity not found" error.
    Object() = RMEntityFaction::Load(GetSerializer().GetApplication(), element).release();
}

void RMEntityFaction::Save(VX5XMLTree& element) const
{
    // Bind works on an object it can also load into, so this const method binds local copies of
    // the members, including the whole alliance map.
    std::string type = GetTypeName();
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(TypeKey, element);
    bool discovered = m_discovered;
    // The defaults given here (false, 0, 0) are repeated in Load and must be changed in both
    // places together.
    RMDefaultSerializer(false).Bind(discovered)->SaveChild(DiscoveredKey, element);
    int32_t baseIncome = m_baseIncome;
    RMDefaultSerializer<int32_t>(0).Bind(baseIncome)->SaveChild(BaseIncomeKey, element);
    uint32_t maxFactionId = m_maxFactionId;
    RMDefaultSerializer<uint32_t>(0).Bind(maxFactionId)->SaveChild(MaxFactionIdKey, element);
    AllianceMap alliances = m_alliances;
    VX5SznMap<AllianceMap> adapter(alliances, AlliancePartnerKey);
    VX5Serializer<VX5SznMap<AllianceMap>>().Bind(adapter)->SaveChild(AllianceKey, element);
}

std::unique_ptr<RMEntityFaction> RMEntityFaction::Load(RMApp* application, const VX5XMLTree& element)
{
    std::string type;
    // A missing attribute leaves the name empty, which the check below turns into the not-found
    // error.
    if (element.GetAttribute(TypeKey) != nullptr)
        VX5Serializer<std::string>().Bind(type)->LoadAttribute(TypeKey, element);
    const std::string notFound = "Entity not found: Faction(" + type + ")";
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = type};
    // The type is looked up before anything is made, so an unknown name is refused without
    // creating an entity.
    if (type.empty() || entities == nullptr || entities->FindType(spec, RMEntityFactionType::ClassId) == nullptr)
        VX5_THROW(VX5Exception, notFound);
    // Held by its base class until the cast has proved it a faction; if the cast fails, the throw
    // destroys it.
    std::unique_ptr<VX5EntityBase> entity(entities->AddEntity(spec, RMEntityFactionType::ClassId));
    auto* made = dynamic_cast<RMEntityFaction*>(entity.get());
    if (made == nullptr)
        VX5_THROW(VX5Exception, notFound);
    // Ownership passes from the base pointer to the faction pointer with nothing in between that
    // can throw. From here a failed read destroys the half-loaded faction.
    entity.release();
    std::unique_ptr<RMEntityFaction> faction(made);
    RMDefaultSerializer(false).Bind(faction->m_discovered)->LoadChildren(DiscoveredKey, element);
    RMDefaultSerializer<int32_t>(0).Bind(faction->m_baseIncome)->LoadChildren(BaseIncomeKey, element);
    RMDefaultSerializer<uint32_t>(0).Bind(faction->m_maxFactionId)->LoadChildren(MaxFactionIdKey, element);
    VX5SznMap<AllianceMap> adapter(faction->m_alliances, AlliancePartnerKey);
    VX5Serializer<VX5SznMap<AllianceMap>>().Bind(adapter)->LoadChildren(AllianceKey, element);
    // Must follow the alliance read, since it works from the loaded alliances and Save writes no
    // such result.
    faction->FindNextExpiringAlliance();
    return faction;
}
