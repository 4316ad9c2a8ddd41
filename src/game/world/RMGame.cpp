// RMGame: construction and destruction, the scheduler's bins, the two frame steps, pause, player faction and AI rows.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/scene/RMVectorMap.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMWorldObject.h"
#include "game/world/RMWorldPatch.h"
#include "game/hud/RMEntityGameScene.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/xml/VX5XMLTree.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5Language.h"

namespace
{
// The fixed play-area boundary, in this order.
constexpr float FixedBoundary[RMGame::BoundaryPointCount][2] = {
    {594.72f, 673.2f},  {600.0f, 637.0f},  {585.54f, 610.92f}, {622.62f, 579.96f}, {658.82f, 646.38f},
    {727.38f, 617.58f}, {739.75f, 670.7f}, {738.4f, 686.4f},   {722.9f, 704.5f},   {722.9f, 716.0f},
    {696.6f, 720.7f},   {683.0f, 744.0f},  {669.96f, 750.96f}, {649.2f, 748.6f}};

constexpr float QuadTreeSize = 2000.0f;
// The hash map of the world patches starts with this many buckets.
constexpr size_t InitialPatchBuckets = 8;
} // namespace

// The reference is to the game's own clock member, so it must not outlive the game. A null owner
// and an application without a game end in the same error.
const RMGameTime& RMObjectSchedulerClock(const RMApp* owner)
{
    const RMGame* game = owner != nullptr ? owner->GetGame() : nullptr;
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"The object scheduler has no running game.");
    return game->GetGameTime();
}

double RMObjectSchedulerRealSeconds(const RMGameTime& time)
{
    return time.GetRealSeconds();
}

float RMObjectSchedulerFrameTime(const RMGameTime& time)
{
    return time.GetFrameTime();
}

// The discovered area starts inside out, minimum 5000 and maximum -5000, so it holds no point
// until it is set or grown. Members are initialised in the order the class declares them, not in
// the order of this list; a member that needs another must be declared after it.
RMGame::RMGame(RMApp* application)
    : VX5Game(application), m_app(application), m_worldPatches(InitialPatchBuckets), m_gameTime(application),
      m_secondPolygonRegions(0.0f, 0.0f, QuadTreeSize, QuadTreeSize),
      m_flaggedRegions(0.0f, 0.0f, QuadTreeSize, QuadTreeSize), m_sceneRegions(0.0f, 0.0f, QuadTreeSize, QuadTreeSize),
      m_discoveredMinimum(5000.0f, 5000.0f), m_discoveredMaximum(-5000.0f, -5000.0f), m_terrainProps(512, 5),
      m_cities(512, 5), m_worldTrackedList(nullptr), m_buildings(1024, 20), m_units(&RMEntityUnit::ReleaseUnit), m_tradeRoutes(nullptr),
      m_raidNodes(nullptr), m_cityLinks(nullptr), m_brigades(nullptr), m_brigadeScheduler(application, &RMBrigade::DeleteBrigade),
      m_cargoPiles(nullptr), m_deathPiles(128, 5), m_resetList(nullptr), m_collisionManager(application),
      m_questManager(application), m_pressurePlates(application), m_missiles(), m_tips(application),
      m_camera(this), m_startTime(static_cast<int64_t>(std::time(nullptr)))
{
    // This table lies outside the game object, so making a game wipes whatever rule values were
    // there. The rules have to be read after construction.
    g_ruleConstants.fill(0.0f);
    m_vectorMap = std::make_unique<RMVectorMap>(application);
    for (const auto& point : FixedBoundary)
        m_fixedBoundary.AddPoint(VX5Vector(point[0], point[1]));
}

RMGame::~RMGame()
{
    // The world objects the map made go while the game's registry is still whole.
    ClearGame(false);
    // Only the game that the script commands point at takes the links down; destroying another one
    // leaves them alone.
    if (g_scriptCommandGame == this)
    {
        // Load set both; a later game sets them again.
        g_scriptCommandGame = nullptr;
        g_pageLinkCallback = nullptr;
    }
    // These go by hand, in this order, while the remaining members still exist. Left to the
    // implicit clean-up they would go in reverse order of declaration, after members declared
    // later such as the strategy camera.
    m_groundCover.clear();
    for (std::unique_ptr<VX5EntityBase>& mesh : m_markerMeshes)
        mesh.reset();
    m_pathFinder.reset();
    m_vectorMap.reset();
    m_savedMessages.reset();
    // The qualified call asks the base class for its camera. A null one does no harm, since delete
    // ignores null.
    delete VX5Game::GetCamera();
}

void RMGame::InstallBrigadeBins()
{
    // The literal's type picks the unit: 1u and 3u count frames, the floats count seconds. Writing
    // 3.0f for 3u would turn every third frame into every three seconds.
    m_brigadeScheduler.SetBin(0, 1u);
    m_brigadeScheduler.SetBin(1, 3u);
    m_brigadeScheduler.SetBin(2, 0.1f);
    m_brigadeScheduler.SetBin(3, 0.5f);
    m_brigadeScheduler.SetBin(4, 1.0f);
}

bool RMGame::Think(float frameTime)
{
    {
        // The inner braces end the profiler section before the collision step.
        const VX5ProfilerScope section("resourcecleanup", __LINE__);
        // The countdown starts at 0, so the first frame takes it below zero and flushes at once.
        // The restart drops any overshoot: from -12 it goes back to 5000, not 4988. Without a
        // resource manager it keeps falling, and the first frame that has one flushes.
        m_cleanupCountdown -= frameTime;
        VX5ResourceManager* resources = m_app != nullptr ? m_app->GetResourceManager() : nullptr;
        if (resources != nullptr && m_cleanupCountdown <= 0.0f)
        {
            resources->FlushResources();
            m_cleanupCountdown = CleanupInterval;
        }
    }
    m_collisionManager.Update();
    UpdateAutoSave(frameTime);
    // However many requests came in since the last frame, they cost one pass. The flag falls after
    // the pass, so a request raised during it does not start another next frame.
    if (m_questRefresh)
    {
        m_questManager.ConsiderAll();
        m_questRefresh = false;
    }
    return true;
}

VX5EntityGUIScene* RMGame::GetMainScene()
{
    return m_gameScene;
}

bool RMGame::PostDrawThink(float frameTime)
{
    const VX5ProfilerScope section("RMGame::PostDrawThink", __LINE__);
    if (m_gameScene != nullptr)
    {
        if (RMAITargetManager* targets = m_app != nullptr ? m_app->GetAITargetManager() : nullptr)
            targets->Update(frameTime);
        {
            const VX5ProfilerScope quests("questupdate", __LINE__);
            m_questManager.Think(frameTime);
        }
        {
            const VX5ProfilerScope factions("factionthink", __LINE__);
            // Runs once per frame and before the loop, so the factions think with the shared state
            // already brought up to date.
            RMAIGoalDefenseManager::UpdateSharedState(*this);
            // The loop holds iterators into the faction vector, so a faction must not add or
            // remove factions while it thinks.
            for (const std::unique_ptr<RMEntityFaction>& faction : m_factions)
                faction->Think(frameTime);
        }
    }
    if (RMSoundDesigner* designer = m_app != nullptr ? m_app->GetSoundDesigner() : nullptr)
        designer->Think(frameTime);
    // After the designer, so that what it started or moved this frame is played, timed and heard now.
    if (VX5SoundManager* sounds = m_app != nullptr ? m_app->GetSoundManager() : nullptr)
        sounds->Think(frameTime);
    return true;
}

void RMGame::SetPaused(bool paused)
{
    // The clock comes first: the pause takes effect even when there is no scene or icon to show
    // it.
    m_gameTime.SetPaused(paused);
    if (m_gameScene == nullptr)
        return;
    VX5EntityGUIWindow* items = m_gameScene->FindChild("Items", VX5EntityBaseType::ClassId, false);
    // A missing "Items" window, a missing icon or an icon of another class all give null, and the
    // method then ends with only the clock changed.
    auto* icon = items != nullptr ? dynamic_cast<VX5EntityGUIPageLayout*>(
                                        items->FindChild("PauseIcon", VX5EntityGUIPageLayoutType::ClassId, false))
                                  : nullptr;
    if (icon == nullptr)
        return;
    // Built anew each time, so that the keys it names are the ones bound now.
    const std::string text = VX5Language::FindTable(VX5LanguageGameTable).GetStringByName("PauseGUI").GetBytes();
    VX5XMLTree document(std::string_view(text), true);
    document.SetName(L"text");
    // The placeholders must be replaced before the icon takes the document, or it would be given
    // the unexpanded text.
    if (m_app != nullptr)
        m_app->GetInputManager().ExpandBindingPlaceholders(document);
    icon->SetTextSimple(document);
    icon->SetVisible(paused);
    icon->SetDisabled(true);
}

void RMGame::SetPlayerFaction(const std::string& name)
{
    // The search fills a local, so an unknown name raises the error with the current player
    // faction unchanged.
    uint32_t index = 0;
    if (!FindFactionIndexByName(name, index))
        VX5_THROW(VX5Exception, "Player faction not found: " + name);
    m_playerFaction = index;
}

void RMGame::GetAIDifficultySettings(AIDifficultyRow& row) const
{
    const std::vector<AIDifficultyRow>& table = m_aiDifficulty[static_cast<uint32_t>(m_difficulty)];
    if (table.empty())
        VX5_THROW(VX5Exception, "Error. No defined AI difficulty settings.");
    const RMEntityFaction* player = GetFaction(m_playerFaction);
    // The AI asks only during play, when the player faction exists; without one there is no row
    // that fits.
    if (player == nullptr)
        VX5_THROW(VX5Exception, "Error. No player faction for the AI difficulty settings.");
    const uint32_t cities = player->GetCityCount();
    // Walks from the last row back, which relies on thresholds rising through the table. With
    // thresholds 0, 3 and 6 and four cities, 6 is too high and 3 fits, so the middle row is
    // copied. Only element 0 is compared as an integer; the rest hold float bit patterns.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if ((*it)[0] <= cities)
        {
            row = *it;
            return;
        }
    // Reached when even the lowest threshold exceeds the city count, for example a first row of 2
    // with one city.
    row = table.front();
}

std::vector<RMGame::AIDifficultyRow>& RMGame::GetAIDifficultyTable(Difficulty difficulty)
{
    // Hands out the live table, so changes by the caller take effect at the next row look-up. A
    // value beyond the three difficulties raises std::out_of_range.
    return m_aiDifficulty.at(static_cast<uint32_t>(difficulty));
}

void RMGame::SetTerrainEngine(std::unique_ptr<VX5TerrainEngine> engine)
{
    // Destroys the previous engine, so pointers got from GetTerrainEngine before this call are
    // dead. The body stands here because deleting the engine needs its full type, which the header
    // only forward declares.
    m_terrainEngine = std::move(engine);
}

void RMGame::SetDiscoveredArea(const VX5Vector& minimum, const VX5Vector& maximum)
{
    // Overwrites both corners as given, without merging them with the old area or checking their
    // order.
    m_discoveredMinimum = minimum;
    m_discoveredMaximum = maximum;
}
