// RMEntityFaction: construction, names, holdings, ids, the per-frame think and the faction's saved form.
#include "game/factions/RMEntityFaction.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
constexpr const char* NameField = "NAME";
constexpr const char* AdjectiveField = "ADJECTIVE";

// A draw of the game's generator as a share from 0 to 0.999.
float RandomShare()
{
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

// The text of the game's string under the article and the named field ("<article>::NAME");
// false when there is none. The strings are found by name, so that an article a language file
// adds is found as well as one of the compiled list.
bool FindArticleField(uint32_t article, const char* field, std::wstring& text)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    VX5UTF8String entry;
    if (article == 0 || article > strings.GetCount() ||
        !strings.TryFindIndex(strings.GetName(article) + "::" + field, index) ||
        !strings.TryGetString(index, entry))
        return false;
    entry.ToWString(text);
    return true;
}

// The entry of the game's list whose element is the object, as a reference of the list's own
// element type; empty when the list does not hold it. A city or building keeps the entry of the
// spatial list it stands in, which spares a walk of the whole list for every object that joins.
template <class T, class List> VX5PtrListIterTypes::tracked_iterator<T> FindListEntry(const List& list, const RMCmdObject* object)
{
    if (const RMCmdObject::Link& own = object->GetListLink(); own.IsValid() && own.Get() == object)
        return VX5PtrListIterTypes::tracked_iterator<T>(typename List::iterator(own.GetNode()));
    for (auto position = list.begin(); position != list.end(); ++position)
        if (static_cast<const RMCmdObject*>(*position) == object)
            return VX5PtrListIterTypes::tracked_iterator<T>(position);
    return {};
}
} // namespace

RMEntityFaction::RMEntityFaction(RMEntityFactionType* type, std::vector<RMBrigadeType*> brigadeTypes)
    : VX5EntityBase(type), m_type(type), m_brigadeTypes(std::move(brigadeTypes)), m_brigadeCursor(m_brigades.end())
{
    m_lastIncomeDay = RandomShare() * -0.1f;
    m_lastFoodCapDay = RandomShare() * -1.0f;
}

RMEntityFaction::~RMEntityFaction()
{
    m_brigadeIndex.clear();
    m_brigades.clear();
    m_cities.Clear();
    m_buildings.Clear();
}

RMEntityFactionType* RMEntityFaction::GetType() const
{
    return m_type;
}

RMApp* RMEntityFaction::GetApp() const
{
    return dynamic_cast<RMApp*>(m_type->GetApplication());
}

void RMEntityFaction::Think(float)
{
    // Everything the faction does in a frame is timed by the game day: its alliances expire, its
    // budget and food are counted and its goals and task forces run against it.
    const float day = GetCurrentDay();
    ThinkBooks(day);
    ThinkGoals();
    ThinkTaskForces();
}

float RMEntityFaction::GetCurrentDay() const
{
    const RMApp* application = GetApp();
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

std::wstring RMEntityFaction::GetName() const
{
    std::wstring text;
    if (!FindArticleField(m_type->GetArticle(), NameField, text))
        VX5_THROW(VX5Exception, VX5FormatString("Faction name not found: %s", GetTypeName().c_str()));
    return text;
}

std::wstring RMEntityFaction::GetAdjective() const
{
    std::wstring text;
    if (!FindArticleField(m_type->GetArticle(), AdjectiveField, text))
        VX5_THROW(VX5Exception, VX5FormatString("Faction adjective not found: %s", GetTypeName().c_str()));
    return text;
}

const std::string& RMEntityFaction::GetTypeName() const
{
    return m_type->GetSpec().typeName;
}

std::wstring RMEntityFaction::GetHostilityName() const
{
    const float hostility = m_type->GetHostility();
    const char* grade = "FactionHostility_Low::NAME";
    if (hostility >= 4.0f)
        grade = "FactionHostility_VeryHigh::NAME";
    else if (hostility >= 3.0f)
        grade = "FactionHostility_High::NAME";
    else if (hostility >= 2.0f)
        grade = "FactionHostility_Med::NAME";
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(grade));
}

VX5TextureResource* RMEntityFaction::GetBannerTexture()
{
    if (!m_bannerTexture && !m_type->GetBannerTexture().empty())
        if (VX5ResourceManager* resources = m_type->GetApplication() != nullptr
                                                ? m_type->GetApplication()->GetResourceManager()
                                                : nullptr)
            m_bannerTexture = VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(m_type->GetBannerTexture(), 0));
    return m_bannerTexture.Get();
}

void RMEntityFaction::AddObject(const CmdObjectLink& object)
{
    RMCmdObject* held = object.Get();
    RMGame* game = held != nullptr ? held->GetGame() : nullptr;
    if (game == nullptr)
        return;
    if (held->IsKindOf(RMWorldObject::KindCity))
        AddCity(FindListEntry<RMCity>(game->GetCities().GetList(), held));
    else if (held->IsKindOf(RMWorldObject::KindBrigade))
    {
        // A brigade in the game's list holds its own entry: taking it spares a walk of the whole
        // list for each brigade that joins, which made loading a large game grow with its square.
        const auto* brigade = static_cast<const RMBrigade*>(held);
        AddBrigade(brigade->gameListLink.IsValid() ? brigade->gameListLink
                                                   : FindListEntry<RMBrigade>(game->GetBrigades(), held));
    }
    else if (held->IsKindOf(RMWorldObject::KindBuilding))
        AddBuilding(FindListEntry<RMEntityBuilding>(game->GetBuildings().GetList(), held));
}

void RMEntityFaction::RemoveObject(const CmdObjectLink& object)
{
    const RMCmdObject* held = object.Get();
    if (held == nullptr)
        return;
    if (held->IsKindOf(RMWorldObject::KindCity))
        RemoveCity(held->GetID());
    else if (held->IsKindOf(RMWorldObject::KindBrigade))
        RemoveBrigade(held->GetID());
    else if (held->IsKindOf(RMWorldObject::KindBuilding))
        RemoveBuilding(held->GetID());
}

void RMEntityFaction::AddCity(const CityLink& city)
{
    m_cities.Add(city);
}

void RMEntityFaction::AddBuilding(const BuildingLink& building)
{
    m_buildings.Add(building);
}

void RMEntityFaction::RemoveCity(uint32_t objectId)
{
    m_cities.Remove(objectId);
}

void RMEntityFaction::RemoveBuilding(uint32_t objectId)
{
    m_buildings.Remove(objectId);
}

void RMEntityFaction::AddBrigade(const BrigadeLink& brigade)
{
    if (!brigade.IsValid())
        return;
    const uint32_t id = brigade->GetID();
    const auto found = m_brigadeIndex.find(id);
    if (found != m_brigadeIndex.end())
    {
        found->second->brigade = brigade;
        return;
    }
    m_brigades.push_back(BrigadeEntry{id, brigade});
    try
    {
        m_brigadeIndex.emplace(id, std::prev(m_brigades.end()));
    }
    catch (...)
    {
        m_brigades.pop_back();
        throw;
    }
}

void RMEntityFaction::RemoveBrigade(uint32_t objectId)
{
    const auto found = m_brigadeIndex.find(objectId);
    if (found == m_brigadeIndex.end())
        return;
    const BrigadeList::iterator entry = found->second;
    m_brigadeIndex.erase(found);
    const BrigadeList::iterator next = m_brigades.erase(entry);
    if (m_brigadeCursor == entry)
        m_brigadeCursor = next;
}

void RMEntityFaction::AdvanceBrigadeCursor()
{
    m_brigadeCursor = m_brigadeCursor == m_brigades.end() ? m_brigades.begin() : std::next(m_brigadeCursor);
}

const RMEntityFaction::BrigadeEntry* RMEntityFaction::GetBrigadeCursorEntry() const
{
    return m_brigadeCursor == m_brigades.end() ? nullptr : &*m_brigadeCursor;
}

RMBrigade* RMEntityFaction::FindBrigade(uint32_t objectId) const
{
    const auto found = m_brigadeIndex.find(objectId);
    return found != m_brigadeIndex.end() ? found->second->brigade.Get() : nullptr;
}

uint32_t RMEntityFaction::GetCityCount() const
{
    uint32_t count = 0;
    for (const CityLink& city : m_cities)
        count += city.IsValid() ? 1 : 0;
    return count;
}

uint32_t RMEntityFaction::AllocateId()
{
    ++m_maxFactionId;
    while (m_usedIds.contains(m_maxFactionId))
        ++m_maxFactionId;
    m_usedIds.insert(m_maxFactionId);
    return m_maxFactionId;
}

void RMEntityFaction::ReserveId(uint32_t id)
{
    if (m_usedIds.contains(id))
        VX5_THROW(VX5Exception, "Faction id collision");
    m_usedIds.insert(id);
    m_maxFactionId = std::max(m_maxFactionId, id);
}
