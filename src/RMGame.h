// RMGame: the running game: the campaign state, the world objects in their collections and the game's frame.
#pragma once

#include "CameraLogic.h"
#include "RMCollisionManager.h"
#include "RMGameTime.h"
#include "RMGeneralDef.h"
#include "RMObjectScheduler.h"
#include "RMPressurePlateManager.h"
#include "RMQuestManager.h"
#include "RMSpatialObjectList.h"
#include "RMTipManager.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5Game.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class RMApp;
class RMBrigade;
class RMBrigadeType;
class RMCity;
class RMCmdObject;
class RMEntityBuilding;
class RMEntityCargoPile;
class RMEntityFaction;
class RMEntityGameScene;
class RMEntityTerrainProp;
class RMEntityUnit;
class RMEventNotice;
class RMPathFinder;
class RMPathRegion;
class RMRaidNode;
class RMTradeRoute;
class RMVectorMap;
class RMWorldObject;
class RMWorldPatch;
class VX5EntityBase;
class VX5TerrainEngine;
class VX5XMLTree;
struct RMMapRegion;

/*
 The one running game of the program. The application creates it at the end of its
 initialisation and calls Load at once; it owns the game for the whole run. The game holds the
 campaign state (game time, phase, difficulty, player faction), the world objects in their
 collections, the factions, the selection, the quest manager, the pressure plates, the tips, the
 strategy camera, the brigade scheduler, the general pool, the tables that the constants file
 fills and the play-area boundary.

 The collections hold links to the objects, not the objects: a look-up answers a tracked handle
 that is empty when nothing is found and empties itself when the object's entry is erased. The
 game owns its factions, its map regions, its world patches and terrain engine, its path regions
 and the managers listed as owned below.

 Each frame the frame loop calls Think in the think pass and PostDrawThink after the window tree
 has been drawn; the campaign's own post-draw work (AI, quests, factions) runs only while a game
 scene is registered. Errors are VX5Exception. Main thread only.

 Not here yet: the loading queue of a game start (Load prepares the camera and the brigade
 scheduler's bins), the game-rule constants, the map reader, clearing, saving and loading, the
 terrain and region queries, the selection, the message log and its links, the pressure plates,
 the news tags, the ground-cover types and the environment sound regions.
*/
class RMGame : public VX5Game
{
public:
    // Saved by name; "game" and "tarviclost" both read as 5, and 5 is written "tarviclost". The
    // brigades also use a phase 6, which has no name.
    enum class GamePhase : uint32_t
    {
        Intro = 0,
        ReadyWardens = 1,
        Prelude = 2,
        FirstLeader = 3,
        SecondLeader = 4,
        Game = 5,
        Brigades = 6,
    };

    // Saved by name: "casual", "normal", "expert".
    enum class Difficulty : uint32_t
    {
        Casual = 0,
        Normal = 1,
        Expert = 2,
    };
    static constexpr uint32_t DifficultyCount = 3;

    // One row of an AI difficulty table: the threshold (a number of player cities) and seven
    // settings of the AI.
    using AIDifficultyRow = std::array<uint32_t, 8>;

    // One of the ten quick-select groups: its objects and the two flags of the selection bar.
    struct SelectGroup
    {
        std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> objects;
        bool flags[2] = {false, false};
    };

    // A queue of world patches with the integer cell rectangle they cover (empty: minimum
    // (1023, 1023), maximum (0, 0)).
    struct PatchQueue
    {
        std::list<RMWorldPatch*> patches;
        int32_t minimum[2] = {1023, 1023};
        int32_t maximum[2] = {0, 0};
    };

    template <class T> using TrackedList = VX5PtrList<T, VX5PtrListLinkTypes::TrackedLink<T>>;
    using IDRegistry = std::map<uint32_t, RMWorldObject*>;
    using GeneralPool = std::map<std::wstring, RMGeneralDef>;

    static constexpr uint32_t QuickSelectGroupCount = 10;
    static constexpr float CleanupInterval = 5000.0f;
    static constexpr uint32_t BoundaryPointCount = 14;

    // Constructs every member, creates the vector map, then the fixed boundary's 14 points.
    explicit RMGame(RMApp* application);
    // Deletes what the game owns; the world objects must be gone before (their ids leave the
    // registry as they die).
    ~RMGame() override;

    // Prepares the render camera and installs the brigade scheduler's bins (levels 0 to 4).
    // Answers 1, or 0 when the application has no root window yet.
    uint32_t Load();
    bool Prepare() override { return Load() == 1; }
    // Clean-up of unreferenced resources on the first frame and then every 5000 ms, the
    // collision step, the quest refresh when asked for; answers true.
    bool Think(float frameTime) override;
    // While a game scene exists: the AI target manager, the quests, the shared AI step and every
    // faction; always: the sound designer. Answers true.
    bool PostDrawThink(float frameTime) override;

    RMEntityGameScene* GetGameScene() const { return m_gameScene; }
    // The game scene registers itself here when it is made and clears it when it is released.
    void SetGameScene(RMEntityGameScene* scene) { m_gameScene = scene; }

    // Stores the player's pause in the game time; the pause icon of the game scene follows it.
    void SetPaused(bool paused);
    // Sets the player faction to the faction of that name (letter case ignored); raises
    // "Player faction not found: " and the name when none has it.
    void SetPlayerFaction(const std::string& name);
    // Copies the AI row of the current difficulty that fits the player's number of cities: the
    // last row whose threshold is at most that number, else the first row. Raises "Error. No
    // defined AI difficulty settings." when the table is empty.
    void GetAIDifficultySettings(AIDifficultyRow& row) const;

    // Look-ups (the collections' search orders are in the source).
    // The commandable object of that id: brigades, cities, buildings, death piles, cargo piles,
    // raid nodes.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> FindCmdObjectById(uint32_t id) const;
    // The first object whose script tag equals the text exactly: brigades, cities, buildings,
    // cargo piles.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> FindTaggedObject(const std::wstring& tag) const;
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> FindBuildingByTag(const std::wstring& tag) const;
    RMBrigade* FindBrigadeById(uint32_t id) const;
    VX5PtrListIterTypes::tracked_iterator<RMBrigade> FindBrigadeLink(uint32_t id) const;
    // The object's own entry in the collection of its kind; empty for null and for an object that
    // is not in that collection.
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> FindWorldObjectLink(const RMWorldObject* object) const;
    // The object of that id in the id registry; raises "Could not find object!" when absent.
    RMWorldObject* GetObjectById(uint32_t id) const;

    // The faction of that index, or null when the index is not below the number of factions.
    RMEntityFaction* GetFaction(uint32_t index) const;
    bool FindFactionIndexByName(const std::string& name, uint32_t& index) const;
    RMEntityFaction* FindFactionByName(const std::string& name) const;
    // Files the object under the faction when both exist and the object is found by its id.
    void AddObjectToFaction(uint32_t factionIndex, RMCmdObject* object) const;

    // The first map region whose outline holds the point, or whose name equals the text exactly.
    RMMapRegion* FindFirstAnswering(const VX5Vector& point) const;
    RMMapRegion* FindMapRegionByName(const std::string& name) const;
    RMMapRegion* FindMapRegionByWideName(const std::wstring& name) const;

    // Gives a non-null pile a fresh id of the space (0xFFFF, 0x80000000) and appends it to the
    // cargo-pile list; an empty handle for null.
    VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> AddCargoPile(RMEntityCargoPile* pile);

    // Prepares the collections before a scenario or saved game is read.
    void ResetWorldLists();

    // The patch of the position and the index of its cell in an N x N division of the patch; a
    // position outside the patch is taken to the nearest cell.
    void GetTerrainCell(float x, float z, uint32_t& column, uint32_t& row, uint32_t& cell, uint32_t divisions) const;

    // Adds a general definition under a new GUID key; raises "General type not found: %s" when
    // no brigade type has the name and "Cannot add non-general brigade to general pool. (%s)"
    // when the type is not a general's. Answers the key.
    std::wstring AddGeneralToPool(const std::string& brigadeType, uint32_t name, uint32_t tooltip, uint32_t pedia,
                                  const std::array<int32_t, 4>& skills);
    // Writes the pool as one child "generalpool" per entry with its key under "guid".
    void SaveGeneralPool(VX5XMLTree& element);
    // Empties the pool and reads the children "generalpool"; raises VX5Exception for a key that
    // is not a GUID text ("{" 8-4-4-4-12 hexadecimal digits "}").
    void LoadGeneralPool(const VX5XMLTree& element);
    // True for the 38-character GUID text with braces.
    static bool IsGUIDKey(const std::wstring& key);

    RMApp* GetApp() const { return m_app; }
    RMGameTime& GetGameTime() { return m_gameTime; }
    const RMGameTime& GetGameTime() const { return m_gameTime; }
    IDRegistry& GetIDRegistry() { return m_idRegistry; }
    const IDRegistry& GetIDRegistry() const { return m_idRegistry; }
    VX5TerrainEngine* GetTerrainEngine() const { return m_terrainEngine.get(); }
    void SetTerrainEngine(std::unique_ptr<VX5TerrainEngine> engine);
    // The world patches by cell key (row in the high 16 bits, column in the low 16 bits).
    std::unordered_map<uint32_t, std::unique_ptr<RMWorldPatch>>& GetWorldPatches() { return m_worldPatches; }
    std::vector<std::unique_ptr<RMPathRegion>>& GetPathRegions() { return m_pathRegions; }
    std::vector<std::unique_ptr<RMMapRegion>>& GetMapRegions() { return m_mapRegions; }
    std::vector<std::unique_ptr<RMEntityFaction>>& GetFactions() { return m_factions; }
    uint32_t GetPlayerFaction() const { return m_playerFaction; }
    const VX5Vector& GetDiscoveredMinimum() const { return m_discoveredMinimum; }
    const VX5Vector& GetDiscoveredMaximum() const { return m_discoveredMaximum; }
    void SetDiscoveredArea(const VX5Vector& minimum, const VX5Vector& maximum);

    RMSpatialObjectList<RMEntityTerrainProp>& GetTerrainProps() { return m_terrainProps; }
    RMSpatialObjectList<RMCity>& GetCities() { return m_cities; }
    RMSpatialObjectList<RMEntityBuilding>& GetBuildings() { return m_buildings; }
    RMSpatialObjectList<RMCmdObject>& GetDeathPiles() { return m_deathPiles; }
    TrackedList<RMEntityUnit>& GetUnits() { return m_units; }
    TrackedList<RMTradeRoute>& GetTradeRoutes() { return m_tradeRoutes; }
    TrackedList<RMRaidNode>& GetRaidNodes() { return m_raidNodes; }
    TrackedList<RMBrigade>& GetBrigades() { return m_brigades; }
    TrackedList<RMEntityCargoPile>& GetCargoPiles() { return m_cargoPiles; }
    TrackedList<RMWorldObject>& GetResetList() { return m_resetList; }
    std::map<uint32_t, uint32_t>& GetControlLayers() { return m_controlLayers; }
    RMObjectScheduler<RMBrigade>& GetBrigadeScheduler() { return m_brigadeScheduler; }
    GeneralPool& GetGeneralPool() { return m_generalPool; }
    const GeneralPool& GetGeneralPool() const { return m_generalPool; }
    RMCollisionManager& GetCollisionManager() { return m_collisionManager; }
    RMQuestManager& GetQuestManager() { return m_questManager; }
    RMPressurePlateManager& GetPressurePlates() { return m_pressurePlates; }
    RMTipManager& GetTips() { return m_tips; }
    CameraLogic& GetStrategyCamera() { return m_camera; }
    RMVectorMap* GetVectorMap() const { return m_vectorMap.get(); }
    const VX5StaticPoly& GetFixedBoundary() const { return m_fixedBoundary; }
    std::array<SelectGroup, QuickSelectGroupCount>& GetQuickSelectGroups() { return m_quickSelect; }

    bool IsQuestRefreshPending() const { return m_questRefresh; }
    void SetQuestRefresh(bool pending) { m_questRefresh = pending; }
    float GetCleanupCountdown() const { return m_cleanupCountdown; }
    GamePhase GetGamePhase() const { return m_gamePhase; }
    void SetGamePhase(GamePhase phase) { m_gamePhase = phase; }
    Difficulty GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(Difficulty difficulty) { m_difficulty = difficulty; }
    // The AI difficulty table of a difficulty (casual, normal, expert).
    std::vector<AIDifficultyRow>& GetAIDifficultyTable(Difficulty difficulty);

private:
    // The scheduler's bins: levels 0 and 1 by frames, 2 to 4 by seconds; level 5 has none.
    void InstallBrigadeBins();

    RMApp* m_app;

    // 1. The registered game scene (not owned).
    RMEntityGameScene* m_gameScene = nullptr;
    // 2. The map, its terrain engine and the world patches by cell key.
    std::string m_mapName;
    std::unique_ptr<VX5TerrainEngine> m_terrainEngine;
    std::unordered_map<uint32_t, std::unique_ptr<RMWorldPatch>> m_worldPatches;
    // 3 to 5.
    uint32_t m_playerFaction = 0;
    RMGameTime m_gameTime;
    uint32_t m_seasonPart = 0;
    // 6 to 8. The path finder, the navigation regions and the three region trees.
    std::unique_ptr<RMPathFinder> m_pathFinder;
    std::vector<std::unique_ptr<RMPathRegion>> m_pathRegions;
    std::map<uint32_t, RMPathRegion*> m_pathRegionsById;
    VX5LooseQuadTree m_secondPolygonRegions;
    VX5LooseQuadTree m_flaggedRegions;
    VX5LooseQuadTree m_sceneRegions;
    // 9. The named map regions and the discovered-area rectangle.
    std::vector<std::unique_ptr<RMMapRegion>> m_mapRegions;
    VX5Vector m_discoveredMinimum;
    VX5Vector m_discoveredMaximum;
    // 10. The world-object collections.
    RMSpatialObjectList<RMEntityTerrainProp> m_terrainProps;
    RMSpatialObjectList<RMCity> m_cities;
    std::map<uint32_t, uint32_t> m_controlLayers;
    TrackedList<RMWorldObject> m_worldTrackedList;
    RMSpatialObjectList<RMEntityBuilding> m_buildings;
    TrackedList<RMEntityUnit> m_units;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>> m_combatList;
    TrackedList<RMTradeRoute> m_tradeRoutes;
    TrackedList<RMRaidNode> m_raidNodes;
    TrackedList<RMCmdObject> m_cityLinks;
    TrackedList<RMBrigade> m_brigades;
    // 11. The brigade scheduler.
    RMObjectScheduler<RMBrigade> m_brigadeScheduler;
    // 12. Piles, the list the reset empties, the id registry and the general pool.
    TrackedList<RMEntityCargoPile> m_cargoPiles;
    RMSpatialObjectList<RMCmdObject> m_deathPiles;
    TrackedList<RMWorldObject> m_resetList;
    IDRegistry m_idRegistry;
    GeneralPool m_generalPool;
    // 13 and 14. The collision manager and the play-area boundary.
    RMCollisionManager m_collisionManager;
    std::unique_ptr<VX5StaticPoly> m_boundary;
    uint32_t m_boundaryMessage = 0;
    VX5StaticPoly m_fixedBoundary;
    // 15 and 16.
    bool m_canBuildCatapults = false;
    bool m_canBuildTriremes = false;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_commandObjectLinks;
    std::vector<std::unique_ptr<RMEntityFaction>> m_factions;
    // 17 to 21.
    RMQuestManager m_questManager;
    RMPressurePlateManager m_pressurePlates;
    bool m_questRefresh = false;
    TrackedList<RMWorldObject> m_missiles;
    RMTipManager m_tips;
    // 23 to 27.
    std::vector<VX5EntitySpec> m_campfireSpecs;
    std::array<VX5EntitySpec, 9> m_tagSpecs;
    Difficulty m_difficulty = Difficulty::Normal;
    std::array<std::vector<AIDifficultyRow>, DifficultyCount> m_aiDifficulty;
    RMBrigadeType* m_dummyBrigadeType = nullptr;
    RMBrigadeType* m_waterDummyBrigadeType = nullptr;
    std::array<VX5EntitySpec, 7> m_markerSpecs;
    std::array<std::unique_ptr<VX5EntityBase>, 7> m_markerMeshes;
    GamePhase m_gamePhase = GamePhase::Intro;
    // 28 to 30.
    std::array<SelectGroup, QuickSelectGroupCount> m_quickSelect;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_selection;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_hover;
    float m_cleanupCountdown = 0.0f;
    float m_maxCitySelDist = 500.0f;
    float m_maxUnitSelDist = 300.0f;
    float m_maxBuildingSelDist = 300.0f;
    // 31 and 32.
    std::unique_ptr<RMVectorMap> m_vectorMap;
    PatchQueue m_patchRefreshQueue;
    std::list<RMWorldPatch*> m_fogQueue;
    PatchQueue m_dirtyPatchQueue;
    std::list<RMEventNotice*> m_notices;
    // 33 to 35.
    CameraLogic m_camera;
    float m_titleSceneValue = 0.0f;
    double m_secondsSinceAutosave = 0.0;
    std::unique_ptr<VX5XMLTree> m_savedMessages;
    int64_t m_startTime;
    double m_timePlayed = 0.0;
};
