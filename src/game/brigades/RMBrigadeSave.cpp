// RMBrigade: the brigade's saved state and the brigade made from it.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMFormations.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlateManager.h"
#include "vx5/2d/VX5PathSegmentSerializer.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5BoundSerializerEnum.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

// The captive state by name: "normal", "routing", "surrendered", "slave", "rebel".
template <>
class VX5BoundSerializer<RMBrigade::BrigadeCaptiveState>
    : public VX5BoundSerializerEnum<RMBrigade::BrigadeCaptiveState>
{
public:
    VX5BoundSerializer(RMBrigade::BrigadeCaptiveState* object,
                       std::unique_ptr<VX5Serializer<RMBrigade::BrigadeCaptiveState>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMBrigade::CaptiveNormal, "normal"},
                                  {RMBrigade::CaptiveRouting, "routing"},
                                  {RMBrigade::CaptiveSurrendered, "surrendered"},
                                  {RMBrigade::CaptiveSlave, "slave"},
                                  {RMBrigade::CaptiveRebel, "rebel"}})
    {
    }
};

namespace
{
constexpr const wchar_t* TypeKey = L"enttype";
// How far from 1 the squared length of a saved direction may lie for it to count as a unit vector.
constexpr float UnitLengthTolerance = 1e-5f;
constexpr const wchar_t* PlateKey = L"pressureplate";
constexpr const wchar_t* HomeCityKey = L"homecity";
constexpr const wchar_t* HomeKey = L"home";

// The saved world-object flags, in the order they are written.
struct FlagKey
{
    const wchar_t* key;
    uint32_t flag;
};
constexpr std::array<FlagKey, 4> FlagKeys{{
    {L"scripted", RMWorldObject::FlagScripted},
    {L"defeated", RMWorldObject::FlagDefeated},
    {L"newrecruit", RMWorldObject::FlagNewRecruit},
    {L"invulnerable", RMWorldObject::FlagInvulnerable},
}};

// The four skills under their keys, in the order they are written, by skill index.
struct SkillKey
{
    const wchar_t* key;
    uint32_t skill;
};
constexpr std::array<SkillKey, RMBrigade::SkillCount> SkillKeys{{
    {L"logistics", 1},
    {L"initiative", 0},
    {L"heroics", 2},
    {L"engineering", RMBrigade::SkillEngineering},
}};

// The three saved formation slots and, for the two target slots, the key of their group offset.
struct FormationKey
{
    const wchar_t* key;
    const wchar_t* offsetKey;
    uint32_t slot;
};
constexpr std::array<FormationKey, 3> FormationKeys{{
    {L"formationpos", nullptr, RMFormationManager::Current},
    {L"formationlocaltarget", L"offsetlocaltarget", RMFormationManager::LocalTarget},
    {L"formationgrouptarget", L"offsetgrouptarget", RMFormationManager::GroupTarget},
}};

// The units a brigade of the type holds with that many reinforcements, worked out wide enough
// that no saved count can overflow it.
int64_t FullUnitCount(const RMBrigadeType& type, uint32_t reinforcements)
{
    return std::max<int64_t>(0, static_cast<int64_t>(type.basenumunits) +
                                    static_cast<int64_t>(reinforcements) * type.reinforcesize);
}

uint32_t DefaultUnitCount(const RMBrigadeType& type, uint32_t reinforcements)
{
    return static_cast<uint32_t>(std::min<int64_t>(FullUnitCount(type, reinforcements),
                                                   std::numeric_limits<uint32_t>::max()));
}

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// A string index as its name; index 0 is the empty name.
std::string StringName(uint32_t index)
{
    return index == 0 ? std::string() : GameStrings().GetName(index);
}

// The names a fresh brigade of the type gives its three texts: name, tooltip, encyclopedia article.
struct TextNames
{
    std::string name;
    std::string tooltip;
    std::string pedia;
};

TextNames DefaultTextNames(const RMBrigadeType& type)
{
    TextNames names;
    if (type.article == 0)
        return names;
    const VX5Language& strings = GameStrings();
    names.pedia = strings.GetName(type.article);
    uint32_t index = 0;
    if (strings.TryFindIndex(names.pedia + "::NAME", index))
        names.name = names.pedia + "::NAME";
    if (strings.TryFindIndex(names.pedia + "::TOOLTIP", index))
        names.tooltip = names.pedia + "::TOOLTIP";
    return names;
}

void SaveText(const wchar_t* key, uint32_t index, const std::string& defaultName, VX5XMLTree& element)
{
    std::string name = StringName(index);
    RMDefaultSerializer(defaultName).Bind(name)->SaveChild(key, element);
}

// Reads the text's name (its default when absent) and answers its index; a name the table lacks
// raises the table's error.
uint32_t LoadText(const wchar_t* key, const std::string& defaultName, const VX5XMLTree& element)
{
    std::string name;
    RMDefaultSerializer(defaultName).Bind(name)->LoadChildren(key, element);
    return GameStrings().FindIndex(name);
}

template <class T> void SaveValue(const wchar_t* key, T value, const T& defaultValue, VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->SaveChild(key, element);
}

template <class T> void LoadValue(const wchar_t* key, T& value, const T& defaultValue, const VX5XMLTree& element)
{
    RMDefaultSerializer(defaultValue).Bind(value)->LoadChildren(key, element);
}

// A value without a default: always written, unchanged when absent.
template <class T> void SaveRequired(const wchar_t* key, T value, VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->SaveChild(key, element);
}

template <class T> void LoadRequired(const wchar_t* key, T& value, const VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->LoadChildren(key, element);
}
} // namespace

uint32_t RMBrigade::GetSavedUnitCount() const
{
    // The generals it holds keep their own records and bring their units back themselves.
    uint32_t count = GetUnitCount();
    for (const RMCmdObject::Link& held : contents)
        if (const auto* general = held.IsValid() ? dynamic_cast<const RMBrigade*>(held.Get()) : nullptr;
            general != nullptr && general->IsAttachedGeneral() && count > 0)
            --count;
    return count;
}

void RMBrigade::Save(VX5XMLTree& element) const
{
    std::string type = GetTypeName();
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(TypeKey, element);
    RMCmdObject::Save(element);
    SaveValue(L"dummy", dummy, false, element);
    for (const FlagKey& entry : FlagKeys)
        SaveValue(entry.key, HasFlag(entry.flag), false, element);
    const TextNames defaults = DefaultTextNames(*m_type);
    SaveText(L"name", name, defaults.name, element);
    SaveText(L"tooltip", tooltip, defaults.tooltip, element);
    SaveText(L"pedia", pedia, defaults.pedia, element);
    SaveValue(L"morale", morale, 1.0f, element);
    SaveValue(L"skillpoints", static_cast<int32_t>(skillPoints), 0, element);
    SaveValue(L"xp", xp, 0.0f, element);
    SaveValue(L"level", level, 0u, element);
    for (const SkillKey& entry : SkillKeys)
        SaveValue(entry.key, static_cast<int32_t>(skillLevels[entry.skill]), 0, element);
    SaveRequired(L"pos", pos, element);
    SaveRequired(L"dir", dir, element);
    SaveValue(L"region", region != nullptr ? region->GetID() : 0u, 0u, element);
    for (const RMPressurePlate* plate : pressurePlates)
        SaveRequired(PlateKey, plate->GetName(), element);
    // A trade route brings its caravans back itself.
    const RMCmdObject* homeObject = home.Get();
    const bool savesHome = homeObject != nullptr && dynamic_cast<const RMTradeRoute*>(homeObject) == nullptr;
    SaveValue(HomeKey, savesHome ? homeObject->GetID() : 0u, 0u, element);
    SaveValue(L"captivestate", captiveState, CaptiveNormal, element);
    SaveValue(L"supplies", cargo[CargoSupplies].amount, 0.0f, element);
    SaveValue(L"homecitynumber", homeCityNumber, 0u, element);
    SaveValue(L"numreinforcements", numReinforcements, 0u, element);
    SaveValue(L"recruitprogress", recruitProgress, 0.0f, element);
    SaveValue(L"numunits", GetSavedUnitCount(), DefaultUnitCount(*m_type, numReinforcements), element);
    const bool inGroup = IsInGroup(0);
    for (const FormationKey& entry : FormationKeys)
        if (formationManager.GetFormation(entry.slot) != nullptr)
        {
            auto* formation = new VX5XMLTree;
            element.AddChild(formation);
            formation->SetName(entry.key);
            RMFormations(const_cast<RMBrigade&>(*this), entry.slot).SaveBrigadeFormation(*formation);
        }
    for (const FormationKey& entry : FormationKeys)
        if (entry.offsetKey != nullptr && inGroup && formationManager.GetFormation(entry.slot) != nullptr)
            SaveValue(entry.offsetKey, formationManager.GetGroupOffset(entry.slot), VX5Vector(), element);
    if (path != nullptr)
    {
        SaveValue(L"pathpos", pathDistance, 0.0f, element);
        VX5PathSegment* head = path.get();
        VX5Serializer<VX5PathSegment*>().Bind(head)->SaveChild(L"path", element);
    }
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
        VX5_THROW(VX5Exception, "Undefined brigade type: " + typeName);
    // The brigade is in the game's brigade list from here; a refused element takes it out again.
    std::unique_ptr<RMBrigade> brigade(static_cast<RMBrigade*>(entities->CreateFromType(type)));
    brigade->LoadSavedState(element);
    brigade->JoinGameAfterLoad();
    return brigade;
}

void RMBrigade::LoadSavedState(const VX5XMLTree& element)
{
    RMCmdObject::Load(element);
    LoadValue(L"dummy", dummy, false, element);
    for (const FlagKey& entry : FlagKeys)
    {
        bool set = false;
        LoadValue(entry.key, set, false, element);
        SetFlag(entry.flag, set);
    }
    const TextNames defaults = DefaultTextNames(*m_type);
    name = LoadText(L"name", defaults.name, element);
    tooltip = LoadText(L"tooltip", defaults.tooltip, element);
    pedia = LoadText(L"pedia", defaults.pedia, element);
    LoadValue(L"morale", morale, 1.0f, element);
    int32_t points = 0;
    LoadValue(L"skillpoints", points, 0, element);
    skillPoints = static_cast<uint32_t>(std::max(points, 0));
    LoadValue(L"xp", xp, 0.0f, element);
    LoadValue(L"level", level, 0u, element);
    for (const SkillKey& entry : SkillKeys)
    {
        int32_t skill = 0;
        LoadValue(entry.key, skill, 0, element);
        skillLevels[entry.skill] = static_cast<uint32_t>(std::max(skill, 0));
    }
    LoadRequired(L"pos", pos, element);
    goalPos = pos;
    centre = pos;
    LoadRequired(L"dir", dir, element);
    // A direction saved as a unit vector is kept as read: normalising it again moves its last bits, so
    // every save and load would turn the brigade a little.
    if (std::fabs(dir.x * dir.x + dir.y * dir.y - 1.0f) > UnitLengthTolerance)
        dir.Normalize();
    goalDir = dir;
    LoadRegion(element);
    LoadPlates(element);
    LoadHome(element);
    LoadValue(L"captivestate", captiveState, CaptiveNormal, element);
    LoadValue(L"supplies", cargo[CargoSupplies].amount, 0.0f, element);
    LoadValue(L"homecitynumber", homeCityNumber, 0u, element);
    LoadUnits(element);
    // Saved formations replace those the units were set up with, slot for slot as they were saved;
    // without any the set-up ones stay, brought to the brigade's size.
    const bool savedFormations = std::any_of(FormationKeys.begin(), FormationKeys.end(), [&](const FormationKey& entry)
                                             { return element.FindChild(entry.key, false) != nullptr; });
    for (const FormationKey& entry : FormationKeys)
        if (savedFormations)
            formationManager.SetFormation(entry.slot, nullptr);
    for (const FormationKey& entry : FormationKeys)
        if (const VX5XMLTree* formation = element.FindChild(entry.key, false))
            RMFormations(*this, entry.slot).LoadBrigadeFormation(*formation);
    // A saved formation laid out for fewer units than were made (an element edited, or units of held
    // generals that are saved with the generals) is brought to the units made. One with places to
    // spare is kept as it was saved, as play keeps a brigade's places after its losses, so that a
    // game saved again after a load is the game that was saved.
    const auto tooSmall = [this](uint32_t slot)
    {
        const RMEntityFormation* formation = formationManager.GetFormation(slot);
        return formation != nullptr && formation->GetSize() < GetUnitCount();
    };
    if (savedFormations && !dummy &&
        std::any_of(FormationKeys.begin(), FormationKeys.end(), [&](const FormationKey& entry) { return tooSmall(entry.slot); }))
        ArrangeFormation(false);
    // Read whatever the group state: the links come back only after every brigade exists.
    for (const FormationKey& entry : FormationKeys)
        if (entry.offsetKey != nullptr)
        {
            VX5Vector offset;
            LoadValue(entry.offsetKey, offset, VX5Vector(), element);
            formationManager.SetGroupOffset(entry.slot, offset);
        }
    LoadValue(L"pathpos", pathDistance, 0.0f, element);
    VX5PathSegment* head = nullptr;
    VX5Serializer<VX5PathSegment*> chain;
    chain.SetDefault(nullptr);
    chain.Bind(head)->LoadChildren(L"path", element);
    path.reset(head);
}

void RMBrigade::LoadRegion(const VX5XMLTree& element)
{
    uint32_t id = 0;
    LoadValue(L"region", id, 0u, element);
    const RMGame* game = GetGame();
    // An id the map does not have names no region.
    RMPathRegion* found = id != 0 && game != nullptr ? game->FindPathRegionById(id) : nullptr;
    if (found == nullptr)
        return;
    region = found;
    // A city's region keeps its garrison apart.
    if ((region->GetFlags() & RMPathRegion::FlagCity) == 0)
        region->AddBrigade(gameListLink);
    UpdatePressurePlates();
}

void RMBrigade::LoadPlates(const VX5XMLTree& element)
{
    RMGame* game = GetGame();
    for (VX5XMLChildIterator child(element, PlateKey); !child.AtEnd(); child.Next())
    {
        std::wstring plateName;
        VX5Serializer<std::wstring>().Bind(plateName)->LoadFrom(child.Current());
        // A name no plate was bound to holds only a placeholder.
        const RMPressurePlateManager::Entry* entry =
            game != nullptr ? &game->GetPressurePlates().GetPlate(plateName) : nullptr;
        RMPressurePlate* plate = entry != nullptr && entry->bound ? entry->plate : nullptr;
        if (plate == nullptr)
            VX5_THROW(VX5Exception, L"Pressure plate '" + plateName + L"' not found while loading brigade '" +
                                        std::to_wstring(GetID()) + L"'.");
        plate->AddBrigade(*this);
    }
}

void RMBrigade::LoadHome(const VX5XMLTree& element)
{
    RMGame* game = GetGame();
    std::wstring cityName;
    LoadValue(HomeCityKey, cityName, std::wstring(), element);
    // A name that matches no city is ignored.
    if (RMCity* city = !cityName.empty() && game != nullptr ? game->FindCityByName(cityName) : nullptr)
        home = game->FindCmdObjectById(city->GetID());
    uint32_t homeId = 0;
    LoadValue(HomeKey, homeId, 0u, element);
    if (homeId != 0)
    {
        home = game != nullptr ? game->FindCmdObjectById(homeId) : RMCmdObject::Link();
        if (!home.IsValid())
            VX5_THROW(VX5Exception, VX5FormatWString(L"Brigade home not found: %d", static_cast<int32_t>(homeId)));
    }
    RMCmdObject* homeObject = home.Get();
    if (homeObject == nullptr)
        return;
    if (auto* city = dynamic_cast<RMCity*>(homeObject))
        city->AddHomeBrigade(gameListLink);
    else if (auto* villa = dynamic_cast<RMEntityVilla*>(homeObject))
    {
        if (const RMBrigade* general = villa->GetGeneral(); general != nullptr && general != this)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting general's home villa. Villa (%d) already has a general (%d).",
                                      static_cast<int32_t>(villa->GetID()), static_cast<int32_t>(GetID())));
        villa->general = gameListLink;
    }
    else
        VX5_THROW(VX5Exception, VX5FormatString("Invalid object type found as brigade's home. %d",
                                                static_cast<int32_t>(homeObject->GetID())));
}

void RMBrigade::LoadUnits(const VX5XMLTree& element)
{
    uint32_t reinforcements = 0;
    LoadValue(L"numreinforcements", reinforcements, 0u, element);
    // A saved game is outside input: counts beyond what the type allows are refused before any
    // unit is made, so that a damaged file cannot make the load allocate without bound.
    if (reinforcements > static_cast<uint32_t>(std::max(m_type->maxreinforcements, 0)))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading brigade %d. Saved reinforcements (%u) exceed the type's maximum (%d).",
                                  static_cast<int32_t>(GetID()), reinforcements, m_type->maxreinforcements));
    numReinforcements = reinforcements;
    LoadValue(L"recruitprogress", recruitProgress, 0.0f, element);
    uint32_t count = 0;
    LoadValue(L"numunits", count, DefaultUnitCount(*m_type, reinforcements), element);
    const int64_t capacity = captiveState == CaptiveSlave || captiveState == CaptiveRebel
                                 ? static_cast<int64_t>(CaptiveCapacity)
                                 : FullUnitCount(*m_type, reinforcements);
    // A dummy makes no units, whatever it saved.
    if (!dummy && static_cast<int64_t>(count) > capacity)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading brigade %d. Saved unit count (%u) exceeds its capacity (%d).",
                                  static_cast<int32_t>(GetID()), count, static_cast<int32_t>(capacity)));
    if (!dummy && GetUnitCount() != count)
    {
        SetUpUnits(count);
        UpdateGeneralSkills();
        CalcSpeeds();
    }
}

void RMBrigade::JoinGameAfterLoad()
{
    RMGame* game = GetGame();
    if (!dummy && formationManager.GetFormation(RMFormationManager::Current) == nullptr &&
        formationManager.GetFormation(RMFormationManager::LocalTarget) == nullptr &&
        formationManager.GetFormation(RMFormationManager::GroupTarget) == nullptr &&
        GetFormationTypeFor(static_cast<uint32_t>(m_type->defaultformation)) != nullptr)
        ChangeFormation(static_cast<uint32_t>(m_type->defaultformation));
    // A routing or surrendered brigade belongs to no faction until it is taken or rallies.
    const int32_t holder = GetControllingFaction();
    if (game != nullptr && !IsRoutingOrSurrendered() && holder >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
    UpdateBuffs(0.0f);
    CountContents();
    // Where no region lies under it (a map without regions) it stays without one.
    if (region == nullptr && game != nullptr && game->FindPathRegionAt(pos) != nullptr)
        UpdateRegion();
    RefreshStatusIcons();
    RevealFog();
    UpdateFogState();
    UpdateMode();
}
