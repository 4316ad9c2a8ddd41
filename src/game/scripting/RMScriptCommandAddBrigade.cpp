// RMScriptCommandAddBrigade: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddBrigade.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
// Reads a command line into members, creates a brigade from them in the running game, and can
// write the members back as a line. Reading and writing both go through EachParam, which keeps the
// order and defaults of the options in one place. Execute finds the position, creates the entity
// and hands it to Build, which sets its identity, units, skills and captive state before placing
// it in a container or on the map and filing it with its controlling faction. A failure inside
// Build is caught in Execute, which marks the half-built brigade deleted and rethrows.
const std::wstring Usage =
    L"Usage: addbrigade [-faction <Faction Name>] [-captorfaction <captor faction>] [-pos <X> <Y>] "
    L"[-home selected|<id>|<tag>] [-container selected|<id>|<tag>] [-tag <ScriptTag>] [-camp] [-food <food>] "
    L"[-units <units>] [-captivestate normal|routing|surrendered|slave|rebel] [-initiative <initiative>] "
    L"[-logistics <logistics>] [-heroics <heroics>] [-engineering <engineering>] [-name <name string>] "
    L"[-tooltip <tooltip string>] [-pedia <pedia article>] <Brigade Entity Type>";

// Searched in both directions: word to state when a line is read, state to word when it is
// written. The first entry doubles as the fallback for a state that has no word here.
constexpr std::array<std::pair<const char*, RMBrigade::BrigadeCaptiveState>, 5> CaptiveStateNames = {{
    {"normal", RMBrigade::CaptiveNormal},
    {"routing", RMBrigade::CaptiveRouting},
    {"surrendered", RMBrigade::CaptiveSurrendered},
    {"slave", RMBrigade::CaptiveSlave},
    {"rebel", RMBrigade::CaptiveRebel},
}};

// The match is exact, so "Slave" is refused. It is called while options are being read, which
// turns the exception into the usage text.
RMBrigade::BrigadeCaptiveState CaptiveStateFromName(const std::string& name)
{
    for (const auto& [text, state] : CaptiveStateNames)
        if (name == text)
            return state;
    VX5_THROW(VX5ScriptException, "Unknown captive state: " + name);
}

std::string CaptiveStateName(RMBrigade::BrigadeCaptiveState state)
{
    for (const auto& [text, value] : CaptiveStateNames)
        if (value == state)
            return text;
    return CaptiveStateNames.front().first;
}

VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The index of a string-table entry named in the line; the empty name is index 0.
uint32_t StringIndex(const std::string& name)
{
    uint32_t index = 0;
    // An empty name skips the lookup and keeps index 0, which Build takes as "no override" for the
    // tooltip and the article.
    if (!name.empty() && !GameStrings().TryFindIndex(name, index))
        VX5_THROW(VX5ScriptException, "The string table has no string named " + name);
    return index;
}

// Faction names are looked up when the command runs, not when its line is read, so an unknown name
// fails in Build after the brigade exists. The result is signed because the brigade's faction
// numbers can be negative, which Build takes as no controller.
int32_t FactionIndexByName(const RMGame& game, const std::string& name)
{
    uint32_t index = 0;
    if (!game.FindFactionIndexByName(name, index))
        VX5_THROW(VX5ScriptException, VX5FormatString("Unrecognized faction name: %s", name.c_str()));
    return static_cast<int32_t>(index);
}

// One infinite coordinate is enough to count as unset, so a half-given position is never used.
bool IsUnset(const VX5Vector& position)
{
    return std::isinf(position.x) || std::isinf(position.y);
}

// The movement mode of the blocked-spot test: water for a water-borne brigade, else land.
uint32_t MovementModeOf(const RMBrigade& brigade)
{
    return brigade.IsWaterborne() ? 1u : 2u;
}
} // namespace

uint32_t RMScriptCommandAddBrigade::ChooseSkillLevel(int32_t option, float typeValue)
{
    // Rounding adds a half and takes the floor: 2.5 gives 3, 2.4 gives 2. A type value of -0.7
    // would give -1, so it is raised to 0 before the cast, since converting a negative float to
    // unsigned is undefined. Option 0 is a real level and does not fall back to the type.
    if (option < 0)
        return static_cast<uint32_t>(std::max(0.0f, std::floor(typeValue + 0.5f)));
    return std::min(static_cast<uint32_t>(option), RMBrigade::TopSkillLevel);
}

uint32_t RMScriptCommandAddBrigade::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The view centre is found before anything is made, so that a missing scene leaves no brigade.
    VX5Vector position = m_position;
    // Only the local copy is filled in. m_position stays unset, so a repeated run takes the view
    // centre of that moment and the written line gains no -pos values.
    if (IsUnset(position))
        position = RMScriptSceneOf(*game).GetScreenCentreMapPos();
    VX5EntityManager* entities = game->GetApp() != nullptr ? game->GetApp()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return CannotAct;
    // The unique_ptr owns the entity only until the cast below has proved it a brigade. If the
    // type name yields some other kind of entity, the throw destroys it here.
    std::unique_ptr<VX5EntityBase> entity(entities->AddEntityFromSpec(
        {.className = m_className, .typeName = m_brigadeType}, RMBrigadeType::ClassId));
    auto* brigade = dynamic_cast<RMBrigade*>(entity.get());
    if (brigade == nullptr)
        VX5_THROW(VX5ScriptException,
                  VX5FormatString("Unrecognized brigade entity type: %s", m_brigadeType.c_str()));
    // The game's brigade list holds the brigade from here on; the scheduler drops it once it is
    // marked deleted.
    entity.release();
    try
    {
        Build(*game, *brigade, position);
    }
    catch (...)
    {
        // The brigade is no longer owned here, so it is marked rather than destroyed, and the
        // original exception goes on to the script.
        brigade->deleted = true;
        brigade->UpdateMode();
        throw;
    }
    return Done;
}

// The order matters: the faction must be known before the captive state is checked, units and
// skills are set before speeds and supplies are derived, and the controlling faction is read only
// after placement.
void RMScriptCommandAddBrigade::Build(RMGame& game, RMBrigade& brigade, const VX5Vector& position) const
{
    // The masks keep the low 16 bits and set bit 16, so 0xABCD becomes 0x1ABCD.
    brigade.AssignID(IdAndMask, IdOrMask);
    brigade.SetScriptTag(m_tag);
    brigade.faction = FactionIndexByName(game, m_factionName);
    if (!m_captorFactionName.empty())
        brigade.captorFaction = FactionIndexByName(game, m_captorFactionName);
    // With a container the spot is not tested, because PlaceInContainer replaces the position with
    // the container's own.
    if (m_container.empty() && game.IsPositionBlocked(position, nullptr, MovementModeOf(brigade)))
        VX5_THROW(VX5ScriptException, "Location of new brigade is blocked.");
    brigade.SetPosition(position);
    if (!m_home.empty())
        LinkHome(game, brigade);
    brigade.name = m_name;
    if (m_tooltip != 0)
        brigade.tooltip = m_tooltip;
    if (m_pedia != 0)
        brigade.pedia = m_pedia;

    const RMBrigadeType& type = *brigade.GetType();
    // Zero units means the type's own number. A negative number in the type is raised to 0 first,
    // as the cast would otherwise turn it into a huge count.
    brigade.SetUpUnits(m_units != 0 ? m_units : static_cast<uint32_t>(std::max(type.basenumunits, 0)));
    const std::array<int32_t, RMBrigade::SkillCount> options = {m_initiative, m_logistics, m_heroics,
                                                                m_engineering};
    // The options array, skillLevels and the type's constants from ConstInitiative on are walked
    // with one index, so all three must keep the order initiative, logistics, heroics,
    // engineering.
    for (uint32_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
        brigade.skillLevels[skill] = ChooseSkillLevel(
            options[skill],
            type.GetConstant(static_cast<RMBrigadeType::Constant>(RMBrigadeType::ConstInitiative + skill)));
    brigade.UpdateGeneralSkills();
    ApplyCaptiveState(brigade);
    brigade.CalcSpeeds();
    // A negative amount, the default, means supplies equal to the maximum range; an explicit 0
    // adds nothing. The amount is added to what the brigade already carries.
    brigade.cargo[RMCmdObject::CargoSupplies].amount += m_food >= 0.0f ? m_food : brigade.GetMaxRange();
    RMRefreshObservers(brigade);

    if (!m_container.empty())
        PlaceInContainer(game, brigade);
    else
        PlaceOnMap(brigade);

    // Read only now because PlaceInContainer may have changed the captor faction. A negative
    // number means nobody controls the brigade, and it is then filed with no faction.
    const int32_t controller = brigade.GetControllingFaction();
    if (controller >= 0)
        game.AddObjectToFaction(static_cast<uint32_t>(controller), &brigade);
    brigade.UpdateMode();
    brigade.UpdateBuffs(0.0f);
    if (RMEntityFaction* faction = brigade.GetControllingFactionEntity())
    {
        faction->UpdateIncome();
        faction->RecountRecruits();
    }
}

// Any object the reference resolves to can be the home, but only a city also numbers the brigade
// and lists it.
void RMScriptCommandAddBrigade::LinkHome(RMGame& game, RMBrigade& brigade) const
{
    RMCmdObject& home = RMScriptResolveObjectReference(game, m_home);
    brigade.home = game.FindCmdObjectById(home.GetID());
    auto* city = dynamic_cast<RMCity*>(&home);
    if (city == nullptr || !home.IsKindOf(RMWorldObject::KindCity))
        return;
    // Brigades of a type without a unit point cost get no number from the city, though they still
    // join its list.
    if (brigade.GetType()->unitpointcost > 0)
        brigade.homeCityNumber = city->AssignBrigadeNumber(brigade);
    city->AddHomeBrigade(brigade.gameListLink);
    // Counted after the brigade has joined the list, so that the count can include it.
    city->CountContents();
}

// The state is set before the checks, which is harmless because a throw makes Execute delete the
// brigade. Since the default faction is Korthenia and rebels need faction 0, a rebel line has to
// name its faction.
void RMScriptCommandAddBrigade::ApplyCaptiveState(RMBrigade& brigade) const
{
    if (m_captiveState == RMBrigade::CaptiveSlave)
    {
        brigade.SetCaptiveState(RMBrigade::CaptiveSlave);
        if (!m_captorFactionName.empty())
            VX5_THROW(VX5ScriptException, L"Captor faction should be blank for slave brigades.");
    }
    else if (m_captiveState == RMBrigade::CaptiveRebel)
    {
        brigade.SetCaptiveState(RMBrigade::CaptiveRebel);
        if (!m_captorFactionName.empty())
            VX5_THROW(VX5ScriptException, L"Captor faction should be blank for rebel brigades.");
        if (brigade.faction != 0)
            VX5_THROW(VX5ScriptException, L"Faction should be Independent for rebel brigades.");
    }
}

void RMScriptCommandAddBrigade::PlaceInContainer(RMGame& game, RMBrigade& brigade) const
{
    RMCmdObject& container = RMScriptResolveObjectReference(game, m_container);
    container.AddGeneral(&brigade);
    const int32_t holder = container.GetControllingFaction();
    // The brigade must end up under the container's controller. If it belongs to faction 2 and the
    // container to faction 5, its captor becomes 5. An explicit captor that leads to a different
    // controller is an error instead of being silently replaced.
    if (brigade.GetControllingFaction() != holder)
    {
        if (!m_captorFactionName.empty())
            VX5_THROW(VX5ScriptException,
                      L"Overriding captor faction because brigade is being put in uncontrolled container.");
        brigade.captorFaction = holder;
    }
    brigade.SetPosition(container.GetWorldPosition());
    brigade.UpdateRegion();
    brigade.ChangeFormation(brigade.GetDefaultFormation());
}

void RMScriptCommandAddBrigade::PlaceOnMap(RMBrigade& brigade) const
{
    // A new brigade is in its reset state already: no commands, contents or selection to undo.
    brigade.UpdateRegion();
    // The -camp option counts only on the map, and a brigade that cannot camp takes its default
    // formation without an error.
    if (m_camp && brigade.CanCamp())
        brigade.Camp();
    else
        brigade.ChangeFormation(brigade.GetDefaultFormation());
    brigade.Cache();
}

// Calls option for each named option with its member and default, then param for the brigade type.
// The callbacks decide whether values are read or written, so an option added here works in both
// directions.
template <class Option, class Param> void RMScriptCommandAddBrigade::EachParam(Option option, Param param)
{
    option(L"-faction", m_factionName, std::string("Korthenia"));
    option(L"-captorfaction", m_captorFactionName, std::string());
    option(L"-pos", m_position, VX5Vector(Unset, Unset));
    option(L"-home", m_home, std::wstring());
    option(L"-container", m_container, std::wstring());
    option(L"-tag", m_tag, std::wstring());
    option(L"-camp", m_camp, false);
    option(L"-food", m_food, -1.0f);
    option(L"-units", m_units, 0u);
    option(L"-captivestate", m_captiveStateText, std::string("normal"));
    option(L"-initiative", m_initiative, -1);
    option(L"-logistics", m_logistics, -1);
    option(L"-heroics", m_heroics, -1);
    option(L"-engineering", m_engineering, -1);
    option(L"-name", m_texts[0], std::string());
    option(L"-tooltip", m_texts[1], std::string());
    option(L"-pedia", m_texts[2], std::string());
    // The class has no word in the line; it is reset here so that Execute always asks for the
    // class "brigade".
    m_className = "brigade";
    param(m_brigadeType);
}

void RMScriptCommandAddBrigade::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(ReadOptions(list), Usage);
}

void RMScriptCommandAddBrigade::ReadOptions(SerializerKeyList& list)
{
    EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
              { VX5ReadCommandOption(list, name, value, defaultValue); },
              [&](auto& value) { VX5ReadCommandParam(list, value); });
    // The words become values only after the whole line is read. This still happens inside
    // ReadOptions, so a wrong state or string name also gives the usage text.
    m_captiveState = CaptiveStateFromName(m_captiveStateText);
    m_name = StringIndex(m_texts[0]);
    m_tooltip = StringIndex(m_texts[1]);
    m_pedia = StringIndex(m_texts[2]);
}

void RMScriptCommandAddBrigade::AppendParams(std::wstring& line)
{
    // The held values are written back as the words that name them.
    m_captiveStateText = CaptiveStateName(m_captiveState);
    // Same order as m_texts: name, tooltip, article. Index 0 becomes the empty text, which is the
    // default of these options and reads back as 0.
    const uint32_t indices[] = {m_name, m_tooltip, m_pedia};
    for (size_t k = 0; k < m_texts.size(); ++k)
        m_texts[k] = indices[k] == 0 ? std::string() : GameStrings().GetName(indices[k]);
    EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
              { VX5AppendCommandOption(line, name, value, defaultValue); },
              [&](auto& value) { VX5AppendCommandParam(line, value); });
}
