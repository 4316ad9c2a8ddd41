// RMGame: the running game: the campaign state, the world objects in their collections and the game's frame.
#pragma once

#include "game/camera/CameraLogic.h"
#include "game/frontend/RMTipManager.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMBloodDecal.h"
#include "game/units/RMCollisionManager.h"
#include "game/world/RMGameTime.h"
#include "game/world/RMGeneralDef.h"
#include "game/world/RMIDRegistryPool.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMPressurePlateManager.h"
#include "game/world/RMSpatialObjectList.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5Game.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class RMApp;
class RMBrigade;
class RMBrigadeType;
class RMCity;
class RMCmdObject;
class RMCmdObjectIndex;
class RMEntityBuilding;
class RMEntityCargoPile;
class RMEntityFaction;
class RMEntityGameScene;
class RMEntityLoadingScene;
class RMGroundCoverType;
class RMEntityTerrainProp;
class RMEntityTurret;
class RMEntityUnit;
class RMEnvSoundRegion;
class RMEventNotice;
class RMMapReader;
class RMPathFinder;
class RMPathRegion;
class RMRaidNode;
class RMScenarioChildren;
class RMTradeNode;
class RMTradeRoute;
class RMVectorMap;
class RMWorldObject;
class RMWorldPatch;
class VX5ConfigNode;
class VX5EntityBase;
class VX5EntityMesh;
class VX5EntityTerrainPatchType;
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

 Load builds the loading queue of a game start inside the loading scene; the queue's steps read
 the game-rule constants (LoadGlobals), the map (LoadMap, one stage a step) and the scenario.
 ClearWorld drops what the map filled, ClearGame what a campaign or saved game filled.
 SaveState and LoadState write and read the whole game as the "scenario" document of saved games
 and of the campaign file (RMScenarioWriter, RMScenarioReader).
*/
class RMGame : public VX5Game
{
public:
    // Saved by name (RMGameSerializers.h); 5 is "game", 6 "tarviclost".
    enum class GamePhase : uint32_t
    {
        Intro = 0,
        ReadyWardens = 1,
        Prelude = 2,
        FirstLeader = 3,
        SecondLeader = 4,
        Game = 5,
        TarvicLost = 6,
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
    // settings of the AI, floats kept as their bit patterns (AISetting reads them):
    // "mindefensivethreatratio", "raidthreatratio", "minraidtargetdelay", "minoffensegoaldelay",
    // "maxprimaryoffensegoals", "minprimarytargetdelay", "minsecondarytargetdelay".
    using AIDifficultyRow = std::array<uint32_t, 8>;
    static constexpr uint32_t AISettingCount = 7;
    // Setting index (0 to 6) of a row as the float it is.
    static float AISetting(const AIDifficultyRow& row, uint32_t index);

    // One of the ten quick-select groups: its objects and the two flags of the selection bar.
    struct SelectGroup
    {
        std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> objects;
        bool flags[2] = {false, false};
    };

    // A queue of world patches with the integer cell rectangle they cover (empty: minimum
    // (1023, 1023), maximum (0, 0)). A patch stands in it once each time it was queued; the queue
    // keeps its room when it is emptied, as it fills again every frame.
    struct PatchQueue
    {
        std::vector<RMWorldPatch*> patches;
        int32_t minimum[2] = {1023, 1023};
        int32_t maximum[2] = {0, 0};

        // Leaves each patch of the queue once, in the order of their map keys, for work whose result
        // does not depend on how often the patch was queued.
        void KeepDistinct();
    };

    using CmdLinkList = std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>>;
    // The event notices in the order they were posted; the game owns them.
    using NoticeList = std::list<std::unique_ptr<RMEventNotice>>;
    template <class T> using TrackedList = VX5PtrList<T, VX5PtrListLinkTypes::TrackedLink<T>>;
    // The id registry's entries come from a pool the game owns (see m_idRegistryPool).
    using IDRegistry = std::pmr::unordered_map<uint32_t, RMWorldObject*>;
    using GeneralPool = std::map<std::wstring, RMGeneralDef>;

    static constexpr uint32_t QuickSelectGroupCount = 10;
    static constexpr float CleanupInterval = 5000.0f;
    static constexpr uint32_t BoundaryPointCount = 14;

    // Constructs every member, creates the vector map, then the fixed boundary's 14 points.
    explicit RMGame(RMApp* application);
    // Clears the game (ClearGame without all), then deletes what the game owns; world objects
    // the game does not own must be gone before (their ids leave the registry as they die).
    ~RMGame() override;

    static constexpr const wchar_t* GlobalsFile = L"resources\\data\\globals.xnt";
    static constexpr const wchar_t* GroundCoverFile = L"resources\\data\\groundcover.xnt";
    static constexpr const char* SavedGameExtension = ".QuendralSaveGame";

    // The render camera; the current game of the script commands; the loading scene's and the
    // cursor's definition files; the ground cover; the brigade scheduler's bins (levels 0 to 4);
    // then the loading scene with its queue of 12 steps, under the root window. Answers 1, or 0
    // when the camera or the loading scene could not be made (the application has no root
    // window, or the loading scene's class is not registered). The definition files' and the
    // ground cover's errors pass on.
    uint32_t Load();
    bool Prepare() override { return Load() == 1; }
    // Clean-up of unreferenced resources on the first frame and then every 5000 ms, the
    // collision step, the autosave check, the quest refresh when asked for; answers true.
    bool Think(float frameTime) override;
    // While a game scene exists: the AI target manager, the quests, the shared AI step and every
    // faction; always: the sound designer. Answers true.
    bool PostDrawThink(float frameTime) override;
    // The game scene while there is one: its view is what a saved game's thumbnail shows.
    VX5EntityGUIScene* GetMainScene() override;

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

    // Reads the rules file "resources\\data\\globals.xnt" (the reading order is in the source)
    // into the rule tables, the game time and the game's own tables; the AI difficulty tables are
    // emptied first, like the other lists, so that a reload never keeps rows of an earlier file.
    // Answers 1, or 0 (nothing read) when the file cannot be opened. Raises VX5Exception for a
    // bad table row.
    uint32_t LoadGlobals();
    // Replaces the ground-cover types with those of "resources\\data\\groundcover.xnt" ("gcpatch"
    // children, in file order); a missing or unreadable file leaves the list empty. The type
    // named "cropsdense" becomes the crop index.
    void LoadGroundCover();
    const std::vector<std::unique_ptr<RMGroundCoverType>>& GetGroundCoverTypes() const { return m_groundCover; }
    // The index of the ground-cover type "cropsdense"; kept when no type has that name.
    static int32_t GetCropIndex() { return s_cropIndex; }

    // The scenario a game start reads: the first campaign file that exists of
    // "resources/campaign.fi.gz", "resources\\campaign.fi", "resources\\campaign.xml.gz", else
    // "resources\\campaign.xml"; a command line of more than one argument puts its last argument
    // in its place, and when that argument is a valid save name and the saved-games folder holds
    // it with the extension ".QuendralSaveGame", the saved game's full path.
    static std::wstring ChooseScenarioPath(const std::vector<std::wstring>& arguments,
                                           const std::function<bool(const std::wstring&)>& campaignExists,
                                           const std::wstring& savedGamesFolder);
    // The loading scene that Load put under the root window while it is there; null before Load
    // and once it has handed over.
    RMEntityLoadingScene* GetLoadingScene() const;

    // Look-ups (the collections' search orders are in the source).
    // The commandable object of that id: brigades, cities, buildings, death piles, cargo piles,
    // raid nodes.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> FindCmdObjectById(uint32_t id) const;
    // The first object whose script tag equals the text exactly: brigades, cities, buildings,
    // cargo piles.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> FindTaggedObject(const std::wstring& tag) const;
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> FindBuildingByTag(const std::wstring& tag) const;
    RMBrigade* FindBrigadeById(uint32_t id) const;
    // The first city of the city list whose name, or brigade of the brigade list whose tag, equals
    // the text exactly; null when none does.
    RMCity* FindCityByName(const std::wstring& name) const;
    RMBrigade* FindBrigadeByTag(const std::wstring& tag) const;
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
    // A pile put down during play (its id given by its maker): appended to the cargo-pile list,
    // which clears it away with the world when its type says so, and with indexIt also listed in
    // the pile index (the death-pile register, whose quad tree the safe-spot search asks and
    // whose entry becomes the pile's own list link). Answers the pile's entry in the pile list.
    VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> AddCargoPile(RMEntityCargoPile* pile, bool indexIt);
    // The quad tree of the pile index.
    const RMSpatialObjectList<RMCmdObject>::Tree& GetDeathPileIndex() const { return m_deathPiles.GetTree(); }

    // Selection (the player's selected objects in the order of selection) and the hover list
    // (highlighted objects). Entries whose object's entry was erased are dead; the walks noted
    // below drop them. Each object mirrors its membership in its selected and hover flags.
    // Selects from the objects by the rules of one kind and one owner at a time: own objects, or
    // foreign ones in view (any in debug mode); brigade groups led by a dummy without formation
    // taken whole with wholeGroups; add toggles brigades and keeps what is selected; at most one
    // object that is not a brigade, and only into an empty selection. Tells the game scene that
    // the selection changed and raises the refresh mask (0xFF).
    void Select(const CmdLinkList& objects, bool add, bool wholeGroups);
    // Selects the object of that id alone; answers its handle, empty (selection unchanged) when
    // none has the id.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> SelectById(uint32_t id);
    // The live selected objects of the kind (0: all), dropping dead entries.
    uint32_t CountSelected(uint32_t kind);
    // The first selected object when it is live and of the kind, else null.
    RMCmdObject* GetFirstSelectedOfKind(uint32_t kind) const;
    // The leader of the one brigade group that the selection makes up (every selected object a
    // brigade of the same group in the direction, and every member after the leader selected),
    // else null. Changes nothing.
    RMCmdObject* GetSelectedGroupLeader(uint32_t direction) const;
    // Every entry goes; live objects lose their selected flag.
    void ClearSelection();
    // Takes the object's entry (same world id) out, dropping the dead entries before it, and
    // clears the object's selected flag even when it was not selected. Null does nothing.
    void RemoveFromSelection(RMCmdObject* object);
    // Hover list: for a live link, clears the hover list first unless keep, then highlights and
    // appends the object and answers 1; answers 0 for a dead or empty link.
    uint32_t AddHover(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& link, bool keep);
    // AddHover; for a brigade also stores the value as its highlight value and answers true.
    bool AddHoverWithPart(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& link, bool keep, uint32_t value);
    uint32_t CountHoveredOfKind(uint32_t kind);
    // The first live hovered object of the kind, dropping dead entries on the way; empty for none.
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> GetFirstHoveredOfKind(uint32_t kind);
    RMCmdObject* FindHoveredObject(uint32_t kind);
    // Takes the live objects of the kind out (clearing their hover flag) and drops dead entries.
    void ClearHoverOfKind(uint32_t kind);
    // Takes the first live entry of the object's world id out and clears its hover flag.
    void RemoveFromHover(RMCmdObject* object);
    const CmdLinkList& GetSelection() const { return m_selection; }
    CmdLinkList& GetSelection() { return m_selection; }
    const CmdLinkList& GetHover() const { return m_hover; }

    // Preview list: the objects whose command preview is on show (RMCmdObject::AddToPreviewList
    // appends, RemoveFromPreviewList(true) takes an object out).
    CmdLinkList& GetPreviewList() { return m_previewList; }
    const CmdLinkList& GetPreviewList() const { return m_previewList; }
    // Every live member gets RemoveFromPreviewList(false); then every entry is dropped.
    void ClearPreviewList();

    // Links of the marked-up texts and the messages the game posts.
    // The string of the game's table that makes the log message of a discovered map region.
    static constexpr uint32_t RegionDiscoveredMessage = 1019;
    // The close view of a jump to something the player has not seen: zoom 125, heading 3 pi / 2.
    static constexpr float CloseViewZoom = 125.0f;
    static constexpr float CloseViewHeading = 4.712389f;
    // Follows every action the anchor carries, in this order: "gototag", "gotoid", "gotopos"
    // ("x, z"), "questlog", "script" (named by the anchor's "id", else "anchorscript"),
    // "scriptfile", "href". Only while a game scene exists. A "gotopos" that does not read raises
    // "Bad lexical cast."; the errors of MoveCameraTo and of the script manager pass on.
    void AnchorCallback(const VX5XMLTree& anchor);
    // Moves the camera to the object of that tag or id: its own focus when the player has seen it
    // (and it is not a brigade in fog now), else an animated jump to it with the close view.
    // Nothing happens when no object has the tag or id.
    void GotoObjectByTag(const std::wstring& tag);
    void GotoObjectById(uint32_t id);
    // An animated jump to the position keeping the view on a discovered cell, with the close view
    // on an undiscovered one or with defaultView. Raises "Error trying to move camera to pos
    // (%.2f, %.2f). Patch not found at that location" outside every world patch.
    void MoveCameraTo(const VX5Vector& position, bool defaultView);
    // The first discovery of a map region posts its alert and log message (while a game scene
    // exists) and tells the quests; every call sets the discovered flag and, while fog of war is
    // on, reveals the region's cells and grows the discovered area over its outline.
    void DiscoverRegion(RMMapRegion& region);
    // "CancelAndMenu": ends a running "cutscene" script with its sounds, else runs the game
    // scene's cancel action.
    void OnCancelAndMenu();

    // Prepares the collections before a scenario or saved game is read.
    void ResetWorldLists();

    // The game as the children of a "scenario" element, in the document's order; restarts the
    // play clock after adding the time since its start to the play time (RMScenarioWriter).
    void SaveState(VX5XMLTree& element);
    // Reads the game from a "scenario" element; the game was cleared before (RMScenarioReader).
    // Errors are VX5Exception; what was read before the error stays.
    void LoadState(const VX5XMLTree& element);

    // Saved-game files in the file manager's saved-games folder (RMGameSaveFiles.cpp,
    // RMGameSaveAuto.cpp). A save name is refused with "Invalid saved game name '%s'." before any
    // file is touched when it is empty, "." or "..", holds "/", "\\", ":" or a control character,
    // or takes more than MaxSaveNameBytes in UTF-8 (so that the file name stays within 255).
    static constexpr size_t MaxSaveNameBytes = 238;
    static constexpr uint32_t ThumbnailSize = 256;
    static bool IsValidSaveName(const std::wstring& name);
    // The file of the saved game of that name; raises for a refused name.
    std::string GetSavedGamePath(const std::wstring& name) const;
    // Builds the whole file in memory (header, 256 x 256 thumbnail, the "scenario" document as
    // Fast Infoset, or text when asked) and puts it in place of the old one at once; a write that
    // fails raises "Could not open saved game file '<path>'." and leaves the old file and the
    // autosave countdown as they were. A save restarts the autosave countdown.
    void SaveGame(const std::wstring& name, bool asText);
    // Replaces the campaign by the saved game of that name through the scenario step, run at once;
    // then the quest tracker is rebuilt, the objectives are due for a refresh and the game is
    // paused. A file that cannot be read leaves the running game as it was.
    void LoadGame(const std::wstring& name);
    // The autosave check of each frame (frame milliseconds): counts the seconds while autosaves
    // are on and the game plays; once the interval is reached the notice is posted and the save
    // follows on the next frame under the next autosave name.
    void UpdateAutoSave(float frameTime);
    // Saves under the next quick-save name and posts its notice.
    void QuickSave();
    // Whether the autosave is due on the next frame.
    bool IsAutoSaveDue() const;
    // "MenuOptionsDifficultyCasual", "…Normal" or "…Expert".
    static std::wstring GetDifficultyText(Difficulty difficulty);
    // The header's description: "SavedGameInfo" with "%DIFFICULTY%", "%PLAYHOURS%",
    // "%PLAYMINUTES%" and "%SAVETIME%" (local time of now, "%Y-%m-%d %H:%M") replaced.
    std::wstring DescribeSavedGame(double playSeconds, std::time_t now) const;
    // Seconds played: the time since the play clock's start and the time before it.
    double GetPlaySeconds(std::time_t now) const;

    // Saved-game cross references (RMGameSaveReferences.cpp): the second pass over the brigades
    // (containers, links, commands), the raid nodes and the quick-select groups. The readers
    // resolve ids through the index of one load. Each reader takes the root's children filed by
    // name (the scenario reader's one pass over them) or, the same, the root itself.
    void SaveBrigadeReferences(VX5XMLTree& element);
    void LoadBrigadeReferences(const VX5XMLTree& element, const RMCmdObjectIndex& index);
    void LoadBrigadeReferences(const RMScenarioChildren& children, const RMCmdObjectIndex& index);
    void SaveRaidNodes(VX5XMLTree& element);
    void LoadRaidNodes(const VX5XMLTree& element);
    void LoadRaidNodes(const RMScenarioChildren& children);
    void SaveQuickSelectGroups(VX5XMLTree& element);
    void LoadQuickSelectGroups(const VX5XMLTree& element, const RMCmdObjectIndex& index);
    void LoadQuickSelectGroups(const RMScenarioChildren& children, const RMCmdObjectIndex& index);

    // The five alert-tip flags, then the three auto-pause flags, saved with the game.
    enum class CampaignFlag : uint32_t
    {
        AlertTipFirstEnemy,
        AlertTipFirstLeaderSpotted,
        AlertTipFirstRaiders,
        AlertTipOutOfFood,
        AlertTipBuildingAttacked,
        AutoPauseSupply,
        AutoPauseCombat,
        AutoPauseVisible,
    };
    static constexpr uint32_t CampaignFlagCount = 8;
    bool GetCampaignFlag(CampaignFlag flag) const { return m_campaignFlags[static_cast<uint32_t>(flag)]; }
    void SetCampaignFlag(CampaignFlag flag, bool set) { m_campaignFlags[static_cast<uint32_t>(flag)] = set; }
    bool CanBuildCatapults() const { return m_canBuildCatapults; }
    void SetCanBuildCatapults(bool can) { m_canBuildCatapults = can; }
    bool CanBuildTriremes() const { return m_canBuildTriremes; }
    void SetCanBuildTriremes(bool can) { m_canBuildTriremes = can; }
    // Seconds played before the play clock's start, and that start (calendar seconds).
    double GetTimePlayed() const { return m_timePlayed; }
    int64_t GetPlayClockStart() const { return m_startTime; }
    uint32_t GetSeasonPart() const { return m_seasonPart; }
    void SetSeasonPart(uint32_t part) { m_seasonPart = part; }

    // The map file, one stage of the reader a call (the stages are in the source). Errors are
    // VX5Exception naming the file; a stage that throws leaves the reader in it, and what was
    // read stays in the world lists until the next ClearWorld.
    void LoadMap(RMMapReader& reader);
    // Empties what the map file fills, in this order: the map name, the death piles, the
    // navigation regions with their id map and trees, the map regions, the environment sound
    // regions, the raid nodes, the cities, the control-layer map and the tracked list after it,
    // the buildings, the terrain props and the world patches.
    void ClearWorld();
    // Empties what a campaign or saved game fills (the steps are in the source); with all the
    // map's objects stay and reset for the load (ResetWorldLists), without it the world goes too
    // (ClearWorld). Constants, ground cover and camera stay. Answers 1.
    uint32_t ClearGame(bool all);
    const std::string& GetMapName() const { return m_mapName; }
    std::vector<std::unique_ptr<RMEnvSoundRegion>>& GetEnvSoundRegions() { return m_envSoundRegions; }
    // The two region trees the map fills: regions with shore vertices (radius + 3.0) and the
    // open regions outside cities (radius).
    const VX5LooseQuadTree& GetShoreRegionTree() const { return m_secondPolygonRegions; }
    const VX5LooseQuadTree& GetOpenRegionTree() const { return m_flaggedRegions; }
    VX5LooseQuadTree& GetOpenRegionTree() { return m_flaggedRegions; }
    // The third region tree: the path regions the world scene lists in view (radius), filled by
    // the path-region debug view alone.
    const VX5LooseQuadTree& GetSceneRegionTree() const { return m_sceneRegions; }
    VX5LooseQuadTree& GetSceneRegionTree() { return m_sceneRegions; }

    // Saved-game value records.
    // One "region" per map region that is discovered or tagged, in list order.
    void SaveMapRegions(VX5XMLTree& element);
    // Each "region" finds its map region by exact id (an unknown id is skipped with a line in the
    // script manager's log), takes its tag and, when discovered, the flag and the discovery's
    // reveal; a region is never made undiscovered.
    void LoadMapRegions(const VX5XMLTree& element);
    // "boundarymsg" (the message's name in table "RM", left out for 0) and one "boundarypt" per
    // point of the loaded boundary polygon.
    void SaveBoundary(VX5XMLTree& element);
    // The message (0 when absent); the loaded polygon is released and rebuilt from the points
    // when there is at least one.
    void LoadBoundary(const VX5XMLTree& element);
    // The same from the root's children filed by name: only the boundary's elements are read.
    void LoadBoundary(const RMScenarioChildren& children);
    // "messages": the game's stored messages tree (made empty when missing), which stands in
    // for the game scene's message log page while the scene has none.
    void SaveMessages(VX5XMLTree& element);
    void LoadMessages(const VX5XMLTree& element);
    const VX5StaticPoly* GetLoadedBoundary() const { return m_boundary.get(); }
    uint32_t GetBoundaryMessage() const { return m_boundaryMessage; }
    void SetBoundaryMessage(uint32_t message) { m_boundaryMessage = message; }
    void SetLoadedBoundary(std::unique_ptr<VX5StaticPoly> boundary) { m_boundary = std::move(boundary); }
    VX5XMLTree* GetSavedMessages() const { return m_savedMessages.get(); }
    // The game scene has put the restored message log into its page layout.
    void DropSavedMessages() { m_savedMessages.reset(); }
    double GetSecondsSinceAutosave() const { return m_secondsSinceAutosave; }
    void SetSecondsSinceAutosave(double seconds) { m_secondsSinceAutosave = seconds; }

    // The patch of the position and the index of its cell in an N x N division of the patch; a
    // position outside the patch is taken to the nearest cell.
    void GetTerrainCell(float x, float z, uint32_t& column, uint32_t& row, uint32_t& cell, uint32_t divisions) const;

    // Terrain, grid and region queries (none of them throws). N = 8 or 16 cells a patch side.
    // The world patch at the grid position, or null.
    RMWorldPatch* FindGridCell(uint32_t column, uint32_t row) const;
    // The world patch holding the position, or null.
    RMWorldPatch* GetCellAt(const VX5Vector& position) const;
    // The terrain data of the world patch at the grid position, or null.
    const VX5EntityTerrainPatchType* GetTerrainPatch(uint32_t column, uint32_t row) const;
    // The ground height: the sample at or below the position, or (without cornerOnly) the
    // bilinear blend of its cell's four samples, times the height scale; 0.0 without a patch.
    float GetTerrainHeight(float x, float z, bool cornerOnly) const;
    // The corner-sample height, reusing the caller's patch (column, row, data) while the
    // position stays in it; 0.0 without a patch (the cache then keeps null).
    float GetTerrainHeightCached(float x, float z, uint32_t& column, uint32_t& row,
                                 const VX5EntityTerrainPatchType*& data) const;
    // The height of what the ground holds at the world position: where the terrain engine's patch
    // there carries a mesh of its own (a map's patches do), the first of its triangles that a
    // vertical ray from below meets, 0 where none does; elsewhere the blended ground height.
    float SampleTerrainAt(float x, float z) const;
    RMPathRegion* FindPathRegionById(uint32_t id) const;
    // The first region of the position's world patch, in its list order, holding the position.
    RMPathRegion* FindPathRegionAt(const VX5Vector& position) const;
    // Whether the world has patches for FindPathRegionAt to look in. A map file holds them after
    // its buildings: while those are read there are none yet.
    bool HasWorldPatches() const { return !m_worldPatches.empty(); }
    // Appends the regions that a flood fill from the region holding the point reaches, crossing
    // every edge whose line passes within the radius of the point, each once; nothing when no
    // region holds the point.
    void CollectRegionsInRadius(const VX5Vector& point, float radius, std::vector<RMPathRegion*>& regions) const;
    // Whether the region at the position (the hint when it holds the position) refuses the mode.
    bool IsPositionBlocked(const VX5Vector& position, RMPathRegion* hint, uint32_t mode) const;
    // The same test, handing on the region it found holding the position (null for none), so that
    // a mover placed there need not look for it again.
    bool IsPositionBlocked(const VX5Vector& position, RMPathRegion* hint, uint32_t mode, RMPathRegion*& holding) const;
    // Walks the segment from region to region across edge records (at most 50 regions), starting
    // in the hint when the start lies in it or on its outline; stop receives where the walk ended,
    // flags the flag word of the last region entered and walked (when given) every region the
    // walk stood in, in order.
    bool IsLineBlocked(const VX5Vector& from, const VX5Vector& to, RMPathRegion* hint, uint32_t mode,
                       VX5Vector* stop, uint32_t* flags, std::vector<const RMPathRegion*>* walked = nullptr) const;
    // The free width across the unit direction at the point, at most width.
    float MeasureClearWidth(const VX5Vector& point, RMPathRegion* hint, const VX5Vector& direction, float width,
                            uint32_t mode) const;
    // True when the segment touches no region listed by the world patches of a and of b.
    bool SegmentMissesPatchRegions(const VX5Vector& a, const VX5Vector& b) const;
    bool IsRegionCentreObstructed(const VX5Vector& point, RMPathRegion* region, uint32_t mode) const;
    // Appends each region of the point's world patch that is not listed yet and whose centre is
    // not obstructed from the point.
    void CollectOpenRegionsAt(const VX5Vector& point, std::vector<RMPathRegion*>& regions, uint32_t mode) const;
    // Appends the patch to the first refresh queue and grows its cell rectangle.
    void QueuePatchRefresh(RMWorldPatch* patch);
    // Sets the patch's dirty flag and appends it to the second refresh queue, growing its rectangle.
    void MarkPatchDirty(RMWorldPatch* patch);
    PatchQueue& GetPatchRefreshQueue() { return m_patchRefreshQueue; }
    PatchQueue& GetDirtyPatchQueue() { return m_dirtyPatchQueue; }
    // Enters the patch into the patch map at its grid position (replacing one there); answers it.
    RMWorldPatch* AddWorldPatch(std::unique_ptr<RMWorldPatch> patch);
    // Links every world patch to the patches beside it in the patch map.
    void LinkWorldPatchNeighbours();
    // Enters the region into the region list and the id map; answers it.
    RMPathRegion* AddPathRegion(std::unique_ptr<RMPathRegion> region);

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
    // The same from the root's children filed by name: only the pool's elements are read.
    void LoadGeneralPool(const RMScenarioChildren& children);
    // True for the 38-character GUID text with braces.
    static bool IsGUIDKey(const std::wstring& key);

    RMApp* GetApp() const { return m_app; }
    // The one path finder, made when loading starts; null before.
    RMPathFinder* GetPathFinder() const { return m_pathFinder.get(); }
    // Replaces the path finder (loading makes the game's own).
    void SetPathFinder(std::unique_ptr<RMPathFinder> finder);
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
    // The debug switch under which every object counts as the player's and the orders of every
    // faction show; off at start.
    bool IsControlAll() const { return m_controlAll; }
    void SetControlAll(bool controlAll) { m_controlAll = controlAll; }
    const VX5Vector& GetDiscoveredMinimum() const { return m_discoveredMinimum; }
    const VX5Vector& GetDiscoveredMaximum() const { return m_discoveredMaximum; }
    void SetDiscoveredArea(const VX5Vector& minimum, const VX5Vector& maximum);
    // The map's bounds (minimum x and z, maximum x and z); the world square until a map sets them.
    const VX5Vector& GetMapBoundsMinimum() const { return m_mapBoundsMinimum; }
    const VX5Vector& GetMapBoundsMaximum() const { return m_mapBoundsMaximum; }
    void SetMapBounds(const VX5Vector& minimum, const VX5Vector& maximum)
    {
        m_mapBoundsMinimum = minimum;
        m_mapBoundsMaximum = maximum;
    }

    RMSpatialObjectList<RMEntityTerrainProp>& GetTerrainProps() { return m_terrainProps; }
    // A prop put down during play (a camp's fire, its id given by its maker): the game keeps it
    // with the world's objects and lists it, with indexIt also in the quad tree. Answers its
    // entry; an empty one for null.
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> AddTerrainProp(RMEntityTerrainProp* prop, bool indexIt);
    RMSpatialObjectList<RMCity>& GetCities() { return m_cities; }
    RMSpatialObjectList<RMEntityBuilding>& GetBuildings() { return m_buildings; }
    RMSpatialObjectList<RMCmdObject>& GetDeathPiles() { return m_deathPiles; }
    TrackedList<RMEntityUnit>& GetUnits() { return m_units; }
    // The blood stains units left on the ground (RMGameBloodDecals.cpp).
    std::list<RMBloodDecal>& GetBloodDecals() { return m_bloodDecals; }
    // Appends the stain to the game's list and to the list of the world patch under its centre.
    RMBloodDecal& AddBloodDecal(const RMBloodDecal& decal);
    // The units of brigades that took their combat stance; dead links stay until the game scene
    // drops them.
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>>& GetCombatList() { return m_combatList; }
    // The units that no brigade holds any more (the dead and their linked units), still in the
    // unit list until they have decayed.
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>>& GetFreeUnits() { return m_freeUnits; }
    // Each free unit updated once; a removable one (world flag 0x8) fully decayed leaves the free
    // units and the unit list, which destroys it; dead links are dropped.
    void UpdateFreeUnits();
    // Gives the unit an id of the unit space (0x10000 to 0x1FFFF) and appends it to the unit list,
    // which then owns it; the node's handle, or an empty one for null.
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> AddUnit(RMEntityUnit* unit);
    // Gives the missile an id with bit 0x80000000 and appends it to the missile list, which then
    // owns it (erasing its node deletes it); the node's handle, or an empty one for null.
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> AddMissile(RMWorldObject* missile);
    TrackedList<RMWorldObject>& GetMissiles() { return m_missiles; }
    // Gives the turret an id with bit 0x80000000 and appends it to the turret list, which then
    // owns it (erasing its node deletes it); the entry also becomes the turret's own list link.
    // The node's handle, or an empty one for null.
    VX5PtrListIterTypes::tracked_iterator<RMEntityTurret> AddTurret(RMEntityTurret* turret);
    // Erases the turret's entry (deleting the turret); nothing for a dead link.
    void RemoveTurret(const VX5PtrListIterTypes::tracked_iterator<RMEntityTurret>& turret);
    TrackedList<RMEntityTurret>& GetTurrets() { return m_turrets; }
    // Destroys every unit, one first node at a time: a unit takes the units linked to it with it,
    // which may be the node after its own.
    void ClearUnits();
    TrackedList<RMTradeRoute>& GetTradeRoutes() { return m_tradeRoutes; }
    // The trade nodes by object id (not owned: a node leaves the map when it goes).
    std::map<uint32_t, RMTradeNode*>& GetTradeNodes() { return m_tradeNodes; }
    // The trade node of that id, null when there is none.
    RMTradeNode* FindTradeNode(uint32_t id) const;
    // The game keeps the route until the game is cleared.
    void AdoptTradeRoute(std::unique_ptr<RMTradeRoute> route);
    TrackedList<RMRaidNode>& GetRaidNodes() { return m_raidNodes; }
    TrackedList<RMBrigade>& GetBrigades() { return m_brigades; }
    const TrackedList<RMBrigade>& GetBrigades() const { return m_brigades; }
    TrackedList<RMEntityCargoPile>& GetCargoPiles() { return m_cargoPiles; }
    TrackedList<RMWorldObject>& GetResetList() { return m_resetList; }
    std::map<uint32_t, uint32_t>& GetControlLayers() { return m_controlLayers; }
    // The cities' residential clusters (their trade nodes stand in the building list); the game
    // owns them with the map's objects.
    TrackedList<RMEntityBuilding>& GetResidentialClusters() { return m_residentialClusters; }
    // The game keeps an object the map made until ClearWorld.
    void AdoptMapObject(std::unique_ptr<RMWorldObject> object) { m_mapObjects.push_back(std::move(object)); }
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
    NoticeList& GetNotices() { return m_notices; }
    const NoticeList& GetNotices() const { return m_notices; }

    bool IsQuestRefreshPending() const { return m_questRefresh; }
    void SetQuestRefresh(bool pending) { m_questRefresh = pending; }
    float GetCleanupCountdown() const { return m_cleanupCountdown; }
    GamePhase GetGamePhase() const { return m_gamePhase; }
    void SetGamePhase(GamePhase phase) { m_gamePhase = phase; }
    Difficulty GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(Difficulty difficulty) { m_difficulty = difficulty; }
    // The AI difficulty table of a difficulty (casual, normal, expert).
    std::vector<AIDifficultyRow>& GetAIDifficultyTable(Difficulty difficulty);

    // The front end's: the animation time of the title graphics, carried from one menu to the
    // next, and the campaign file a new campaign reads (the game start's choice of the four
    // campaign names, without the command line).
    float GetTitleAnimationTime() const { return m_titleAnimationTime; }
    void SetTitleAnimationTime(float time) { m_titleAnimationTime = time; }
    std::wstring ChooseCampaignPath() const;

    // What the rules file sets in the game.
    const std::vector<VX5EntitySpec>& GetCampfireSpecs() const { return m_campfireSpecs; }
    void SetCampfireSpecs(std::vector<VX5EntitySpec> specs) { m_campfireSpecs = std::move(specs); }
    const std::array<VX5EntitySpec, 9>& GetTagSpecs() const { return m_tagSpecs; }
    std::array<VX5EntitySpec, 9>& GetTagSpecs() { return m_tagSpecs; }
    // Miniature base, quest pillar base, top and segment, the three quest stars.
    const std::array<VX5EntitySpec, 7>& GetMarkerSpecs() const { return m_markerSpecs; }
    // The mesh made from marker specification slot (0 to 6), or null: the world scene's set-up
    // fills the empty slots, and the game deletes them when it goes.
    VX5EntityBase* GetMarkerMesh(size_t slot) const { return m_markerMeshes[slot].get(); }
    void SetMarkerMesh(size_t slot, std::unique_ptr<VX5EntityBase> mesh);
    // The content marker mesh of the rules file's "contentmarkerent", made when the rules are
    // read; null when the file names none or names a mesh the entity manager lacks, and then no
    // content markers are drawn. The setter takes a mesh of the caller's (null drops it).
    VX5EntityMesh* GetContentMarkerMesh() const { return m_contentMarkerMesh; }
    void SetContentMarkerMesh(std::unique_ptr<VX5EntityBase> mesh);
    float GetMaxCitySelDist() const { return m_maxCitySelDist; }
    float GetMaxUnitSelDist() const { return m_maxUnitSelDist; }
    float GetMaxBuildingSelDist() const { return m_maxBuildingSelDist; }
    RMBrigadeType* GetDummyBrigadeType() const { return m_dummyBrigadeType; }
    RMBrigadeType* GetWaterDummyBrigadeType() const { return m_waterDummyBrigadeType; }

    // A new dummy to lead the brigade's group (RMGameDummyLeader.cpp): of the water or the land
    // dummy type by the brigade's water answer, with a new id, the brigade's faction and captor,
    // in its update bin; null when no type or no brigade is there.
    RMBrigade* CreateDummyLeader(const RMBrigade& brigade);

private:
    // They bind the campaign values that have no setter of their own (play time and its clock).
    friend class RMScenarioWriter;
    friend class RMScenarioReader;

    // The stages of LoadMap.
    void ReadMapHeader(RMMapReader& reader);
    void ReadPathRegions(RMMapReader& reader);
    void ReadRegionLinks(RMMapReader& reader);
    void ReadCities(RMMapReader& reader);
    void ReadBuildings(RMMapReader& reader);
    void ReadEnvSoundRegions(RMMapReader& reader);
    void ReadMapRegions(RMMapReader& reader);
    void ReadTerrainProps(RMMapReader& reader);
    void ReadRaidNodes(RMMapReader& reader);
    void ReadTerrainData(RMMapReader& reader);
    void ReadWorldPatchType(RMMapReader& reader);
    void ReadWorldPatch(RMMapReader& reader);
    void FinishMap(RMMapReader& reader);
    // Links the patch with the patches beside it, both ways.
    void LinkWorldPatch(RMWorldPatch& patch);
    // Takes the environment sound regions out of their sounds' trees and deletes them.
    void ClearEnvSoundRegions();
    // Step 2 of ClearGame.
    void ClearBrigades(bool all);
    // The scheduler's bins: levels 0 and 1 by frames, 2 to 4 by seconds; level 5 has none.
    void InstallBrigadeBins();
    // The loading scene with its queue under the root window; false when it cannot be made.
    bool CreateLoadingScene();
    // The parts of LoadGlobals after the file is read: the entity types the game looks up.
    void LookUpRuleTypes();
    void ReadGlobals(VX5ConfigNode& root);
    void ReadAIDifficulty(VX5ConfigNode& root);
    // The camera moves of GotoObjectByTag and GotoObjectById once the object is found.
    void GotoObject(RMCmdObject* object);
    // Posts the game string as an alert of the game scene when there is one, the save name added
    // to its element "name" when one is given.
    void PostSaveNotice(const char* stringName, const std::wstring& saveName, float time);
    // Writes one "xref-brigade-brigade" for the link in that direction unless the pair was written.
    void SaveBrigadeLink(uint32_t direction, const RMBrigade& brigade,
                         std::set<std::pair<uint32_t, uint32_t>>& written, VX5XMLTree& element);
    // The discovery notices of a map region: the alert and the log message.
    void PostDiscoveryNotices(const RMMapRegion& region);
    // The working lists of Select: each object to select that is not yet selected joins the
    // selection, each to deselect that still is leaves it; both lists are emptied.
    void ApplySelectionLists(std::vector<RMCmdObject*>& toSelect, std::vector<RMCmdObject*>& toDeselect);

    RMApp* m_app;

    // 1. The registered game scene (not owned).
    RMEntityGameScene* m_gameScene = nullptr;
    // 2. The map, its terrain engine and the world patches by cell key.
    std::string m_mapName;
    std::unique_ptr<VX5TerrainEngine> m_terrainEngine;
    std::unordered_map<uint32_t, std::unique_ptr<RMWorldPatch>> m_worldPatches;
    // 3 to 5.
    uint32_t m_playerFaction = 0;
    bool m_controlAll = false;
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
    std::vector<std::unique_ptr<RMEnvSoundRegion>> m_envSoundRegions;
    VX5Vector m_discoveredMinimum;
    VX5Vector m_discoveredMaximum;
    VX5Vector m_mapBoundsMinimum{0.0f, 0.0f};
    VX5Vector m_mapBoundsMaximum{2000.0f, 2000.0f};
    // 10. The world-object collections.
    // The objects the map file made (cities, buildings, props, raid nodes); the lists refer to
    // them, the game owns them until ClearWorld.
    std::vector<std::unique_ptr<RMWorldObject>> m_mapObjects;
    RMSpatialObjectList<RMEntityTerrainProp> m_terrainProps;
    RMSpatialObjectList<RMCity> m_cities;
    std::map<uint32_t, uint32_t> m_controlLayers;
    TrackedList<RMWorldObject> m_worldTrackedList;
    RMSpatialObjectList<RMEntityBuilding> m_buildings;
    TrackedList<RMEntityUnit> m_units;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>> m_combatList;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>> m_freeUnits;
    TrackedList<RMTradeRoute> m_tradeRoutes;
    std::vector<std::unique_ptr<RMTradeRoute>> m_ownedTradeRoutes;
    std::map<uint32_t, RMTradeNode*> m_tradeNodes;
    TrackedList<RMRaidNode> m_raidNodes;
    TrackedList<RMCmdObject> m_cityLinks;
    TrackedList<RMBrigade> m_brigades;
    // 11. The brigade scheduler.
    RMObjectScheduler<RMBrigade> m_brigadeScheduler;
    // 12. Piles, the list the reset empties, the id registry and the general pool.
    TrackedList<RMEntityCargoPile> m_cargoPiles;
    RMSpatialObjectList<RMCmdObject> m_deathPiles;
    TrackedList<RMWorldObject> m_resetList;
    // The registry's entries, from chunks the game keeps until it dies. Declared before the
    // registry, so that it outlives it.
    RMIDRegistryPool m_idRegistryPool;
    IDRegistry m_idRegistry{&m_idRegistryPool};
    GeneralPool m_generalPool;
    // 13 and 14. The collision manager and the play-area boundary.
    RMCollisionManager m_collisionManager;
    std::unique_ptr<VX5StaticPoly> m_boundary;
    uint32_t m_boundaryMessage = 0;
    VX5StaticPoly m_fixedBoundary;
    // 15 and 16.
    bool m_canBuildCatapults = false;
    bool m_canBuildTriremes = false;
    std::array<bool, CampaignFlagCount> m_campaignFlags{};
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_commandObjectLinks;
    std::vector<std::unique_ptr<RMEntityFaction>> m_factions;
    // 17 to 21.
    RMQuestManager m_questManager;
    RMPressurePlateManager m_pressurePlates;
    bool m_questRefresh = false;
    TrackedList<RMWorldObject> m_missiles;
    // The cities' and forts' turrets, which their owners link to.
    TrackedList<RMEntityTurret> m_turrets;
    RMTipManager m_tips;
    // 22. The ground-cover types.
    std::vector<std::unique_ptr<RMGroundCoverType>> m_groundCover;
    // 23 to 27.
    std::vector<VX5EntitySpec> m_campfireSpecs;
    std::array<VX5EntitySpec, 9> m_tagSpecs;
    Difficulty m_difficulty = Difficulty::Normal;
    std::array<std::vector<AIDifficultyRow>, DifficultyCount> m_aiDifficulty;
    RMBrigadeType* m_dummyBrigadeType = nullptr;
    RMBrigadeType* m_waterDummyBrigadeType = nullptr;
    std::array<VX5EntitySpec, 7> m_markerSpecs;
    std::array<std::unique_ptr<VX5EntityBase>, 7> m_markerMeshes;
    std::unique_ptr<VX5EntityBase> m_contentMarkerEntity;
    VX5EntityMesh* m_contentMarkerMesh = nullptr;
    GamePhase m_gamePhase = GamePhase::Intro;
    // 28 to 30.
    std::array<SelectGroup, QuickSelectGroupCount> m_quickSelect;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_selection;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMCmdObject>> m_hover;
    CmdLinkList m_previewList;
    float m_cleanupCountdown = 0.0f;
    float m_maxCitySelDist = 500.0f;
    float m_maxUnitSelDist = 300.0f;
    float m_maxBuildingSelDist = 300.0f;
    // 31 and 32.
    std::unique_ptr<RMVectorMap> m_vectorMap;
    PatchQueue m_patchRefreshQueue;
    std::list<RMWorldPatch*> m_fogQueue;
    PatchQueue m_dirtyPatchQueue;
    NoticeList m_notices;
    // 33 to 35.
    CameraLogic m_camera;
    float m_titleAnimationTime = 0.0f;
    double m_secondsSinceAutosave = 0.0;
    std::unique_ptr<VX5XMLTree> m_savedMessages;
    int64_t m_startTime;
    double m_timePlayed = 0.0;
    // Under the root window, which owns it.
    static int32_t s_cropIndex;
    // The blood stains; world patches point at them.
    std::list<RMBloodDecal> m_bloodDecals;
    // The cities' residential clusters, entries to objects of m_mapObjects.
    TrackedList<RMEntityBuilding> m_residentialClusters{nullptr};
};
