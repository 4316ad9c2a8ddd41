// RMScenarioReader: the reading steps, each object through its own routine.
#include "game/world/RMScenarioReader.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGameSaveReferences.h"
#include "game/world/RMSavedLinkFilter.h"
#include "game/world/RMScenarioChildren.h"
#include "game/world/RMScenarioDocument.h"
#include "game/world/RMScenarioWriter.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace RMScenarioDocument;

namespace
{
// The keys of the root that the steps read with their defaults.
std::vector<const wchar_t*> SettingKeys()
{
    std::vector<const wchar_t*> keys = {MajorVersion,      MinorVersion, Difficulty, GamePhase,     CanBuildCatapults,
                                        CanBuildTriremes, TimePlayed,   SeasonPart, PlayerFaction};
    keys.insert(keys.end(), CampaignFlags.begin(), CampaignFlags.end());
    return keys;
}

// The holding of that id and class through the load's index, or null: a record costs one look-up,
// not a walk of the holdings, so that a load stays linear in their number.
template <class T> T* FindHolding(const RMCmdObjectIndex& index, uint32_t id)
{
    return dynamic_cast<T*>(index.Find(id).Get());
}
} // namespace

void RMScenarioReader::CheckVersion(const VX5XMLTree& element)
{
    uint32_t major = 1;
    uint32_t minor = 0;
    LoadValue(MajorVersion, major, 1u, element);
    LoadValue(MinorVersion, minor, 0u, element);
    if (major > RMScenarioWriter::DocumentMajorVersion ||
        (major == RMScenarioWriter::DocumentMajorVersion && minor > RMScenarioWriter::DocumentMinorVersion))
        VX5_THROW(VX5Exception,
                  VX5FormatString("This savegame requires Quendral ver. %d.%d or greater to play.",
                                  static_cast<int32_t>(major), static_cast<int32_t>(minor)));
}

float RMScenarioReader::SeasonPosition(float day, float daysInYear)
{
    // A day before the first (a document may hold one) counts back from the year's end.
    float t = std::fmod(day, daysInYear);
    if (t < 0.0f)
        t += daysInYear;
    const float quarter = daysInYear * 0.25f;
    const float half = quarter * 0.5f;
    const float position = t < half ? t / quarter + 3.5f : (t - half) / quarter;
    // Rounding may bring the last moment before the turn to 4.0, which is the turn itself.
    return position >= 4.0f ? 0.0f : position;
}

void RMScenarioReader::Read(const VX5XMLTree& element)
{
    const RMScenarioChildren children(element);
    const std::unique_ptr<VX5XMLTree> settings = children.CopyNamed(SettingKeys());
    CheckVersion(*settings);
    ReadCampaign(*settings, children);
    ReadFactions(*settings, children);
    m_game.LoadMapRegions(element);
    // A city's load may change the game's lists (its wall objects): the buildings are looked up in
    // an index made after it.
    ReadCities(children, RMCmdObjectIndex(m_game));
    ReadBuildings(children, RMCmdObjectIndex(m_game));
    m_game.m_pressurePlates.Load(children);
    m_game.m_pressurePlates.BindAll();
    ReadBrigades(children);
    // Every commandable object the references name exists now; the index lives for this load.
    const RMCmdObjectIndex index(m_game);
    m_game.LoadBrigadeReferences(children, index);
    ReadTaskForces(children, index);
    // The plates were bound before their brigades existed: those that follow a brigade by tag
    // look for it again.
    m_game.m_pressurePlates.BindDynamicPlates();
    m_game.LoadGeneralPool(children);
    ReadTradeRoutes(children, index);
    m_game.LoadRaidNodes(children);
    ReadManagers(*settings, children);
    m_game.LoadQuickSelectGroups(children, index);
    ReadGoals(children);
    m_game.LoadBoundary(children);
    FinishFactions();
    if (m_game.m_vectorMap != nullptr)
        m_game.m_vectorMap->UpdateControlMesh();
    ReadMessages(element, children);
}

void RMScenarioReader::ReadMessages(const VX5XMLTree& element, const RMScenarioChildren& children)
{
    const VX5XMLTree* messages = children.Last(Messages);
    if (messages == nullptr)
    {
        m_game.LoadMessages(element);
        return;
    }
    // The log's links run when clicked: those a saved game may not carry go first.
    VX5XMLTree checked(element.GetName().c_str());
    VX5XMLTree* copy = messages->Clone();
    checked.AddChild(copy);
    RMSavedLinkFilter(m_game).Filter(*copy);
    m_game.LoadMessages(checked);
}

void RMScenarioReader::ReadCampaign(const VX5XMLTree& settings, const RMScenarioChildren& children)
{
    LoadValue(Difficulty, m_game.m_difficulty, DefaultDifficulty, settings);
    LoadValue(GamePhase, m_game.m_gamePhase, DefaultPhase, settings);
    LoadValue(CanBuildCatapults, m_game.m_canBuildCatapults, false, settings);
    LoadValue(CanBuildTriremes, m_game.m_canBuildTriremes, false, settings);
    m_game.m_startTime = static_cast<int64_t>(std::time(nullptr));
    LoadValue(TimePlayed, m_game.m_timePlayed, 0.0, settings);
    LoadValue(SeasonPart, m_game.m_seasonPart, 0u, settings);
    if (const VX5XMLTree* time = children.Last(Time))
        m_game.m_gameTime.Load(*time);
    if (VX5TerrainEngine* terrain = m_game.GetTerrainEngine())
        if (m_game.m_gameTime.GetDaysInYear() > 0.0f)
            terrain->SetSeasonTime(
                SeasonPosition(m_game.m_gameTime.GetDay(), m_game.m_gameTime.GetDaysInYear()));
}

void RMScenarioReader::ReadFactions(const VX5XMLTree& settings, const RMScenarioChildren& children)
{
    m_game.m_factions.clear();
    for (const VX5XMLTree* faction : children.All(Faction))
        m_game.m_factions.push_back(RMEntityFaction::Load(m_game.m_app, *faction));
    for (uint32_t index = 0; index < m_game.m_factions.size(); ++index)
        m_game.m_factions[index]->SetIndex(index);
    if (children.Last(PlayerFaction) != nullptr)
    {
        std::string name;
        VX5Serializer<std::string>().Bind(name)->LoadChildren(PlayerFaction, settings);
        m_game.SetPlayerFaction(name);
    }
}

void RMScenarioReader::ReadCities(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(City))
    {
        const uint32_t id = RMLoadSavedObjectId(*child);
        RMCity* city = FindHolding<RMCity>(index, id);
        if (city == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Unable to load city: %d. City not found.", static_cast<int32_t>(id)));
        city->ResetUpdateState();
        city->Load(*child);
    }
}

void RMScenarioReader::ReadBuildings(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(Building))
    {
        const uint32_t id = RMLoadSavedObjectId(*child);
        RMEntityBuilding* building = FindHolding<RMEntityBuilding>(index, id);
        if (building == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Unable to load buildings: %d", static_cast<int32_t>(id)));
        building->Load(*child);
    }
}

void RMScenarioReader::ReadBrigades(const RMScenarioChildren& children)
{
    for (const VX5XMLTree* child : children.All(Brigade))
    {
        // The brigade enters the game's brigade list as it is made; the list owns it from here.
        RMBrigade::CreateFromSave(m_game.m_app, *child).release();
    }
}

void RMScenarioReader::ReadTaskForces(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(TaskForce))
    {
        std::string name;
        VX5Serializer<std::string>().Bind(name)->LoadAttribute(TaskForceFaction, *child);
        RMEntityFaction* faction = m_game.FindFactionByName(name);
        if (faction == nullptr)
        {
            VX5WriteLog("Unable to load ai task force. Faction not found: " + name);
            continue;
        }
        // The faction's list owns the new task force from here.
        const RMEntityFaction::TaskForceLink taskForce = (new RMFactionTaskForce(faction))->GetSelf();
        try
        {
            taskForce->Load(*child, index);
        }
        catch (...)
        {
            faction->RemoveTaskForce(taskForce);
            throw;
        }
    }
}

void RMScenarioReader::ReadTradeRoutes(const RMScenarioChildren& children, const RMCmdObjectIndex& index)
{
    for (const VX5XMLTree* child : children.All(TradeRoute))
    {
        // The route enters the game's route list as it is made; the game owns it from here, so
        // that a route refused half-way goes with the clearing that follows a failed load.
        auto made = std::make_unique<RMTradeRoute>(m_game.m_app, true);
        RMTradeRoute& route = *made;
        m_game.AdoptTradeRoute(std::move(made));
        route.Load(*child, index);
    }
}

void RMScenarioReader::ReadManagers(const VX5XMLTree& settings, const RMScenarioChildren& children)
{
    if (const VX5XMLTree* camera = children.Last(Camera))
        m_game.m_camera.LoadState(*camera);
    if (const VX5XMLTree* quest = children.Last(Quest))
        m_game.m_questManager.Load(*quest);
    if (const VX5XMLTree* scripts = children.Last(ScriptManager);
        scripts != nullptr && m_game.m_app != nullptr)
        m_game.m_app->GetScriptManager().Restore(*scripts);
    for (uint32_t flag = 0; flag < RMGame::CampaignFlagCount; ++flag)
        LoadValue(CampaignFlags[flag], m_game.m_campaignFlags[flag], false, settings);
    if (const VX5XMLTree* tips = children.Last(TipManager))
        m_game.m_tips.LoadShown(*tips);
}

void RMScenarioReader::ReadGoals(const RMScenarioChildren& children)
{
    for (const VX5XMLTree* child : children.All(Goal))
    {
        std::string type;
        std::string name;
        VX5Serializer<std::string>().Bind(type)->LoadChildren(GoalType, *child);
        VX5Serializer<std::string>().Bind(name)->LoadChildren(GoalFaction, *child);
        RMEntityFaction* faction = m_game.FindFactionByName(name);
        if (faction == nullptr)
        {
            VX5WriteLog("Unable to load ai goal. Faction not found: " + name + ".");
            continue;
        }
        const RMAIGoalFactory::Kind* kind = RMAIGoalFactory::FindBuiltKind(type);
        if (kind == nullptr)
        {
            VX5WriteLog("Unable to load ai goal. Goal type not found: " + type + ".");
            continue;
        }
        // The faction's goal list owns the goal from here; one that fails to load is out again.
        kind->load(faction, *child);
    }
}

void RMScenarioReader::FinishFactions()
{
    for (const std::unique_ptr<RMEntityFaction>& faction : m_game.m_factions)
    {
        faction->UpdateIncome();
        faction->RecountRecruits();
    }
}
