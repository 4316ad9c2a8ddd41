// RMCity: a walled town of the campaign map, with its population, food, fires, residential quarters, garrison and brigade production.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/settlements/RMHabitation.h"
#include "game/settlements/RMSiegeMarks.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Matrix.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class RMBrigade;
class RMBrigadeType;
struct ContextCommandRecord;
class RMEntityBuilding;
class RMEntityTurret;
class RMPathRegion;
class RMQuestSubTaskBuild;
class RMTradeRoute;
class VX5EntityLoftMesh;
class VX5EntityMesh;
class VX5EntityParticleSystem;
class VX5File;
class VX5Shader;
struct RenderRecord;
class VX5TerrainRecordReader;

/*
 A city: a holding of kind 6 made by the map reader and kept until the game ends; it changes
 hands but is never made or destroyed during play. Every position of the city is relative to its
 anchor; its wall line is a closed ring of wall points, its radius the farthest of them. Its
 cluster buildings (the residential quarters and the land and water trade nodes, in map order)
 are links into the game's building list that the city tests before every use.

 The population fills the residential quarters in map order (UpdateResidentialStages); fires grow
 while the city is under attack or in revolt and die down once it has been left alone for 1.5
 days (UpdateFires). Food: the garrison eats from the stock, trade routes of the trade nodes move
 food in and out, and a city at 0.1 food or less starves (buff 4) (RMCitySupplies.cpp). Brigades:
 the city raises brigades of its own faction's and its holder's types, numbers the home brigades
 of each type 0 to 14 and takes settlers into its population (RMCityGarrison.cpp).

 The map record and the wall geometry with the gates' entrances: RMCityMapRecord.cpp and
 RMCityEntrances.cpp; the walls, towers and gates in the scene: RMCityWalls.cpp; what the view
 makes of the city: RMCityRender.cpp; exits: RMCityExits.cpp.
 The update loop, unrest, capture, commands and wall work, and the news: RMCityUpdate.cpp,
 RMCityUnrest.cpp, RMCityCapture.cpp, RMCityCommands.cpp, RMCityTexts.cpp; its menus and tooltips:
 RMCityMenus.cpp, RMCityTooltips.cpp; its panels, banner point and status lines: RMCityPanels.cpp,
 RMCityStatus.cpp; the shader values of its render items: RMCityShaderValues.cpp.
 Main thread only; nothing is locked.
*/
class RMCity : public RMCmdObjectNeutralAnswers<RMHabitation>
{
public:
    // A point of the wall line: its offset from the anchor, its height and whether it is a gate.
    struct WallPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        float height = 0.0f;
        bool gate = false;
    };
    using BuildingLink = VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>;
    using TurretLink = VX5PtrListIterTypes::tracked_iterator<RMEntityTurret>;

    static constexpr float DaysUnattackedAtStart = 100.0f;
    static constexpr uint32_t MaxBrigadeNumbers = 15;
    static constexpr uint32_t StockpileLevels = 4;
    static constexpr uint32_t MaxGatheredRoutes = 24;
    // The buff of a starving holding.
    static constexpr uint32_t BuffLowSupply = 4;
    // The object-sound layers of construction and of fire.
    static constexpr uint32_t LayerConstruction = 49;
    static constexpr uint32_t LayerFire = 50;

    explicit RMCity(RMApp* application);
    ~RMCity() override;

    // World-object interface.
    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMHabitation::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    // The command-object reset, the render reset, then no home brigades, days unattacked 100.0,
    // no build subtask, the garrison shot stamp 0.0 and stockpile level 0.
    void ResetUpdateState() override;
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = anchor; }
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;
    // Culled as soon as one plane leaves the anchor more than radius + 2.0 behind it.
    bool IsOutsidePlanes(const Plane2D* planes, uint32_t count) const override;
    // While in the view area: construction (49) while wall work went on within 0.05 days, fire
    // (50) above 0.33 burning; else 0.
    float GetSoundLayerLevel(uint32_t layer) const override;
    // The game-list link: the city's entry in the game's city list (GetListLink), which the
    // spatial list gives it; found by id while it is in none.
    Link GetGameListLink() override { return GetListLink().IsValid() ? GetListLink() : RMCmdObject::GetGameListLink(); }
    // The city stays in the game until the game ends: never defunct for its scheduler.
    bool IsDefunct() const { return false; }

    // Commandable-object answers of this class.
    // The strategic-map miniature's bounding-box maximum x, else 7.0.
    float GetSelectionRadius() const override;
    // The selection ring, built once: a yellow ribbon of width 0.4 round the anchor at the radius
    // plus the spacing less a quarter.
    void BuildOutline() override;
    // An unselected city drops a create-trade-route command that was being plotted.
    void UpdateCommandState() override;
    bool IsAvailable() const override { return true; }
    bool PreviewCommand(uint32_t passThrough, RMEntityCommand* command, float pointerMove) override;
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return 0; }
    uint32_t GetCommandCodeB() const override { return walls <= 0.0f ? WallsAlreadyRuined : 0; }
    uint32_t GetCommandCodeC() const override { return 0; }
    uint32_t GetCommandCodeD() const override { return 0; }
    // The status icon of line k (-1 none) and the amounts of the two rollover bars.
    int32_t GetIconSlot(uint32_t line) const override;
    float GetAmountFor(uint32_t kind, uint32_t& barCell) const override;
    // The defences' hit-point maximum: 0 without walls, else (min(max garrison, garrison) + 10) x
    // "constwall1defenseval" x walls x wallsdefensemult.
    float GetMaxHitpoints() const;
    // The rollover bars: (277, 156, walls' hit-point fill) and (308, 158, unrest fill); answers 2.
    uint32_t GetRolloverBars(float bars[][3]) const;
    uint32_t GetKindIndex() const { return 5; }
    uint32_t GetOwnerObject() const { return 3; }
    int32_t GetPortraitSlot() const override { return 7; }
    float GetRangeValue() const override { return radius; }
    VX5Vector GetAnchorPoint(int32_t) const override { return anchor; }
    float GetBrigadeValue() const override { return 0.0f; }
    bool CanBeCommanded(uint32_t) const override { return false; }
    bool CanBeTargeted(uint32_t) const override { return false; }
    void AddGeneral(RMCmdObject* general) override;
    void RemoveGeneral(uint32_t objectId) override;
    // True when the city was attacked within the last t days.
    bool IsWithinRange(float t) const override { return t > daysUnattacked; }
    bool IsCity() const override { return true; }
    uint32_t GetCityValueA() const override { return GetMaxGarrison(); }
    uint32_t GetCityValueB() const override { return garrison; }
    void SetCityValueB(uint32_t value) override { garrison = value; }
    bool IsConnectedTo(const RMCmdObject* other) const override;
    float GetSupplyRatio(const RMCmdObject* other) const override;
    float GetSupplyCapacity() const override;
    void SetStockpileLevel(float level) override { SetStockpileLevel(static_cast<uint32_t>(level)); }
    float GetMaxRange() const override { return 10000.0f; }
    float GetSpacing() const override { return 4.0f; }
    // The city's view range, "constcityviewrange".
    float GetAreaRadius() const override;

    // The habitation's and the city's own virtual operations.
    std::wstring GetKindName() const override { return GameText("WorldObjects::City"); }
    // The decal quads of the residential clusters (trade nodes draw none); the number of
    // clusters that wrote quads.
    virtual uint32_t WriteDecalQuads(uint8_t*& cursor) const;
    virtual VX5Vector GetAnchorPos() const { return anchor; }
    // The walled miniature once the walls are complete, else the plain one; either may be absent.
    virtual VX5EntityMesh* GetMiniatureMesh() const;

    // Fires over d days: see the class comment.
    void UpdateFires(float days);
    // ceil(totnatpop / maxpop x totalStages) in 32-bit floats; 0 without residential stages.
    float GetFilledStages() const;
    // Trade nodes stand at stage 2 with a live route, else 1; the population fills the other
    // clusters in map order. The argument has no effect.
    void UpdateResidentialStages(bool loading = false);
    // radius = the farthest wall point from the anchor.
    void ComputeRadius();
    // The navigation region's test when there is a region; else the even-odd rule over the wall
    // polygon, each point moved out along its own direction from the anchor by the margin.
    bool ContainsPoint(const VX5Vector& point, float margin) const;
    // The nearby regions within radius + 10.0 of the anchor; without a region only a note to the
    // debugger output.
    void BuildNearbyRegions();

    // Income figure and food (RMCitySupplies.cpp).
    // 0 unless captured (captor not -1 or 0) and walled; else the population's share by the own
    // faction's hostility, rounded up to a multiple of 5.
    uint32_t GetIncome() const;
    // The food step over d days (see the source).
    void UpdateSupplyNetwork(float days);
    // Raises "Stockpile level too high ..." for 4 or more, with the level unchanged.
    void SetStockpileLevel(uint32_t level);
    uint32_t GetStockpileLevel() const { return supplylevel; }
    // The nearest free trade node of the kind (strictly nearer replaces); empty when none.
    BuildingLink FindFreeTradeNode(const VX5Vector& point, bool water) const;
    // Whether a route of its trade nodes starts or ends at the object or node of that id.
    bool IsConnectedTo(uint32_t objectId) const;
    float GetDailyConsumption() const { return dailyConsumption; }
    float GetSharedSupplyTotal() const { return sharedSupplyTotal; }
    float GetStoredSupplyCapacity() const { return supplyCapacity; }

    // Garrison, generals and brigade production (RMCityGarrison.cpp).
    // floor(totnatpop / 5 x "constcitygarrisonsize" x wallsdefensemult), rounded up to a multiple of 5.
    uint32_t GetMaxGarrison() const;
    uint32_t GetGarrison() const { return garrison; }
    void SetGarrison(uint32_t value) { garrison = value; }
    // A brigade of type index t (the own faction's types, then the holder's) raised at the
    // anchor and held in the city; null when the type makes no brigade, or when every brigade
    // number of that type is taken in the city (nothing is made then). Raises "Factions (%d, %d)
    // not defined when creating brigade." and "Error creating brigade type %d in city %s. Type is
    // not defined." before anything is made.
    RMBrigade* CreateBrigade(uint32_t typeIndex);
    // The lowest number 0 to 14 that no home brigade of b's type carries; 0 when all are taken.
    // Raises "Only brigades that use unit points use brigade numbers" and "Brigade number exceeds
    // maximum".
    uint32_t AssignBrigadeNumber(const RMBrigade& brigade) const;
    void AddHomeBrigade(const BrigadeLink& brigade);
    // The first home brigade of that id leaves the list; its own home link stays.
    void RemoveBrigade(uint32_t objectId);
    // A migrant joins the population.
    void SettleBrigade(RMBrigade& brigade);
    const std::list<BrigadeLink>& GetHomeBrigades() const { return homeBrigades; }

    // What the map reader and the game's other parts use.
    void SetPosition(const VX5Vector& position) { anchor = position; }
    float GetHitPoints() const { return hitpoints; }
    void SetHitPoints(float value) { hitpoints = value; }
    // The wall completion: 0 without walls, 1 complete.
    float GetWalls() const { return walls; }
    void SetWalls(float value) { walls = value; }
    // Where missiles aimed at the city from the point strike (x, second ground coordinate,
    // height): with walls below 1.0 the anchor on the ground; else the wall point nearest to the
    // point, moved 0.1 toward it, 0.6 above the wall (the anchor on the ground for a city without
    // wall points).
    VX5Vector3D GetMissileTargetPoint(const VX5Vector& point) const;
    RMPathRegion* GetRegion() const { return region; }
    void SetRegion(RMPathRegion* value) { region = value; }
    uint32_t GetControlLayer() const { return m_controlLayer; }
    void SetUp() {}
    // What the factions' books read: the population, whether a region link of the city leads to
    // water, and the trade nodes through which it counts its routes, by id.
    int32_t GetPopulation() const { return static_cast<int32_t>(totnatpop); }
    // Room for more people: "totnatpop" below "maxpop".
    bool HasPopulationRoom() const { return totnatpop < maxpop; }
    // The city takes a migrant brigade in: its units become people, up to "maxpop", and the
    // brigade leaves the game (it is marked deleted and leaves its group and the selection).
    void SettleMigrants(RMBrigade& migrants);
    void SetPopulation(int32_t population) { totnatpop = population > 0 ? static_cast<uint32_t>(population) : 0; }
    bool IsCoastal() const { return m_coastal; }
    void SetCoastal(bool coastal) { m_coastal = coastal; }
    const std::vector<uint32_t>& GetConnections() const { return m_connections; }
    void AddConnectionNode(uint32_t nodeId) { m_connections.push_back(nodeId); }
    // The render reset: the cluster buildings flush their meshes, the wall objects go and cached
    // is cleared.
    void ResetRender();

    // The command error of a demolition aimed at a city without walls ("cmderrwallsalreadyruined").
    static constexpr uint32_t WallsAlreadyRuined = 26;

    // The living city: its update, unrest, change of hands, commands and wall work, and the news
    // it posts (RMCityUpdate.cpp, RMCityUnrest.cpp, RMCityCapture.cpp, RMCityCommands.cpp,
    // RMCityTexts.cpp, RMCityMenus.cpp).
    // Capture modes: by force (a siege, a script, a quest) and by rebellion; others post nothing.
    static constexpr uint32_t CaptureByForce = 0;
    static constexpr uint32_t CaptureByRebellion = 1;
    // The buff of a rebelling city, its strength unrest / "constcityrebeldelay".
    static constexpr uint32_t BuffRebellion = 24;
    // The message-log kinds of good news, bad news and a raised brigade.
    static constexpr uint32_t LogKindGain = 3;
    static constexpr uint32_t LogKindLoss = 5;
    static constexpr uint32_t LogKindRecruit = 17;
    // Food at or below this counts as none: the garrison does not keep order.
    static constexpr float LowSupplyLevel = 0.1f;
    // One update over the game days since the last stamp, in this order: buffs (real
    // milliseconds), food, siege (which may hand the city over), unrest (which may too), fires,
    // residential stages, wall objects, turrets, residential clusters, buff icons in view, wall
    // dust in the 3-D view while a still worker's fresh command is Construct or Destruct, the
    // quest goals that follow the city, construction and fire sounds in the view area, and the
    // commandable-object update. The caller renews the stamp.
    void Update() override;
    // True below 2.0 game days since a turret last held a target (false for NaN); such a city is
    // updated every frame.
    bool NeedsFrameUpdate() const;
    bool TestStateA() const override { return NeedsFrameUpdate(); }
    // A held city whose garrison falls short of its income figure (counted only while fed) grows
    // restless by the shortfall a day and rebels at its rebellion delay, going back to its own
    // faction (to faction 0 for the player's own city before the main game) by a capture of mode
    // 1; a sufficient garrison heals it by days / "constcityrebelhealdays". No captor, captor 0 or
    // dontrebel keep it at 0. The player hears when a rebellion starts or ends.
    void UpdateUnrest(float days);
    // Hands the city to the faction (see the source for the steps). Raises "Cannot capture a city
    // that is already controlled. %s, %d" and "Cannot capture city %s. Faction %d not found."
    // before anything changes.
    void Capture(Link& result, int32_t newHolder, uint32_t mode) override;
    // The base's commands first; "BuildBrigade" raises a brigade of type index variable 24 (false
    // without it; a refusal of the faction's check is silent); any other command is kept as a copy
    // in the current command.
    bool ExecuteCommand(RMEntityCommand* command) override;
    // Pending Construct and Destruct work goes to the walls; other work to the base.
    void ThinkCommand(float work, RMCmdObject* worker) override;
    // Moves walls by work x (1 or "constdestructmult") / "constwall1constructdays" towards 1 or 0;
    // the work finishes only on crossing. The build subtask is considered on every call.
    void WorkOnWalls(float work, bool construct);
    // The most wall hit points, and the wall value to which a starving city's walls fall.
    float GetCityRateA() const override { return GetMaxHitpoints(); }
    float GetCityRateB() const override { return GetWallStrength(); }
    // The index of the ready turret that shot last (the first ready one on a tie), -1 for none;
    // GetTurret answers that turret.
    int32_t GetLatestFiringTurret() const;
    RMEntityTurret* GetTurret() const override;
    // "Formatting::CityTitle" with %NAME% the city's name.
    VX5MacroString& GetDisplayName() override;
    // The scene's command page decides: page 1 the city's own grid (camera, food for the selected
    // brigade, unloading a trireme or detaching generals, the build menu, disbanding), page 4 the
    // build menu (the own faction's types, then the holder's captor-built ones, at positions 6, 7,
    // 8, 3, 4, 5, 0, 1; at most eight, as position 2 is the way back). Other pages change nothing.
    void BuildCommandMenu(RMCommandMenu& menu) override;
    // The game scene's command pages of the city's own grid and of its build menu.
    static constexpr uint32_t OwnMenuPage = 1;
    static constexpr uint32_t BuildMenuPage = 4;

    // The city's tooltips and progress text (RMCityTooltips.cpp).
    // Under the fog of war "Formatting::BasicTooltip" with the title and description of the city's
    // entry; else "Formatting::FortifiedTooltip" with the holder, the live routes of the trade
    // nodes, food, garrison, defences and the composition text. The article is the city's entry
    // when it has an article title, else "CategoryCities". The command hints are left empty until
    // the command object writes them.
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    // The rollover of status icon k (defence, garrison, unrest, population, income, -, supplies,
    // stockpile, consumption, trade); any other k empties the shared tooltip.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    // The panels, the banner point and the status lines (RMCityPanels.cpp, RMCityStatus.cpp).
    // "createtraderoute" (error 0) for the player's city, or any city under control-all, unless
    // the first selected object fails the trade-route pairing test with it; the flag is always 0.
    void AddContextCommands(ContextCommandRecord& out, uint32_t& flag) override;
    // The text and colour of the unrest band of unrest against "constcityrebeldelay"; the calm
    // text in white when the band is 0, the garrison meets the income figure or dontrebel is set.
    void GetUnrestStatus(std::wstring& text, std::wstring& colour) const;
    // On a full refresh the near pillar hides, the middle one shows and the route texts go; on a
    // portrait refresh the held brigades fill the strip; then the details panel.
    void FillPillarPanel(RMEntityGameScene& scene) override;
    // The command object's details; on a status refresh the ten status lines into "GUIIcons".
    void FillDetailsPanel(RMEntityGameScene& scene) override;
    // The portrait strip scrolls to the row of the panel brigade of that id (past the last row
    // when it is not there).
    void ScrollPortraitsTo(uint32_t brigadeId);
    // The portraits of one row of the strip in a scene of that width.
    static uint32_t PortraitsPerRow(float sceneWidth);
    // The strip's length in a scene of that width (the room the bottom bar's other panels leave).
    static float PortraitStripLength(float sceneWidth);
    // The corner of a box of boxSize above the city (below with below), from one point ahead of
    // the city at strategic zoom, else from its first 50 wall points; ownPoint, when given, the
    // mean of the projected points. Nothing without a camera; a point (0, 0) without points.
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                         const VX5Vector& boxSize, VX5Vector* ownPoint) const override;
    // Status line k (0 to 9) into the shared g_statusTexts[k], which it answers; raises for k of
    // 10 or more. Line 5 is always empty.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    static constexpr uint32_t StatusLineCount = 10;
    // The food that the routes of the trade nodes bring in a day less what they take out.
    float GetTradeBalance() const;
    // The shader values of one of the city's mesh items before it draws (RMCityShaderValues.cpp):
    // "ObjLightDir" the light through the inverse of the world matrix (when the shader reads it),
    // "ObjAmbient" the first cluster building's ambient colour (white without one), "WorldMat"
    // the world matrix, "Tint" (hover highlight, 1 under fog, 0, burn level) and "Alpha" (0,
    // vertical offset, 0, alpha).
    void SetMeshShaderValues(VX5Shader& shader, const VX5Matrix& world, float verticalOffset, float alpha) const;
    // The turret bow's values (RMDrawTurretBow) with the city's ambient colour and tint, then the
    // bow drawn with the shader.
    void DrawTurretBow(VX5Shader& shader, RMEntityTurret& turret, VX5EntityMesh& bow, float alpha,
                       float textureOffsetU, float textureOffsetV) const;
    // The ambient colour of the first cluster building; white without one.
    const float* GetAmbientColour() const;

    // The object tag of wall work ("Formatting::tagbuildprogress") and of a siege
    // ("Formatting::tagsiegeprogress"); other commands go to the command object.
    void BuildProgressTooltip(RMObjectTag& tag) override;
    // A trade route as the city sees it, for its line of the trade rollover.
    struct RouteView
    {
        bool active = true;
        bool stormBound = false;
        bool interrupted = false;
        float inflow = 0.0f;
        float outflow = 0.0f;
        bool requestsFood = false;
    };
    RouteView ViewRoute(const RMTradeRoute& route) const { return ViewRoute(route, *this); }
    // The route as the holding (a city or a fort) at one of its ends sees it.
    static RouteView ViewRoute(const RMTradeRoute& route, const RMCmdObject& holding);
    // The consumption rollover's lines: the garrison's and the nearby units' weekly food, each
    // only above 0.1 a day.
    static std::wstring FeedLines(float garrisonConsumption, float nearbyDemand);
    // "Formatting::StockpileTooltip" with the topic's TITLE and TOOLTIP entries and the lines
    // wrapped as a definition list (no text without lines).
    static void SetStockpileText(VX5MacroString& text, const std::string& topic, const std::wstring& lines);
    // The rollover's line of the route to the holding of that name (already expanded), or no text;
    // the name is escaped for the mark-up.
    static std::wstring RouteLine(const RouteView& route, const std::wstring& otherEnd);
    // floor(x x 5.0 + 0.5): a daily amount told by the week; 0 for no amount.
    static uint32_t WeeklyAmount(float daily);
    // The text as mark-up shows it: "<", ">", "&", the quotes and control characters as references.
    static std::wstring EscapeMarkup(const std::wstring& text);

    // The map record and the wall geometry (RMCityMapRecord.cpp, RMCityEntrances.cpp).
    // A gate's way in and out: where a brigade stands to pass it, the way it faces leaving, and
    // the brigade passing now (empty when none).
    struct Entrance
    {
        VX5Vector position;
        VX5Vector facing;
        BrigadeLink occupant;
    };
    // Reads the city's record of a map of that version (the third argument is not used) and
    // answers true. The whole record is read and its cluster buildings made before any of it is
    // kept, so that a record cut short, a count beyond the data, a name the string table lacks or
    // a cluster type the entity manager refuses raises VX5Exception with the city as it was and
    // nothing added to the game's lists. The command object's part (dummy brigades, from version
    // 32) is read by the command object after the rest and before any of it is kept; dummies it
    // made before refusing the part stay, as the command object's reader has it.
    bool ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version, uint32_t unused = 0);
    // Writes the record in the layout of version 54, its command part with no dummy brigades.
    void WriteMapRecord(VX5File& out) const;
    // The wall geometry from the wall points: per point its tower transform and inverse
    // rotation, corner angle and outward normal, and per gate whose outside lies in a region an
    // entrance. The gates' problems go to the debugger output only. Needs the path regions.
    void CacheEntrances();
    std::vector<VX5Matrix> towerTransforms;
    std::vector<VX5Matrix> towerInverseRotations;
    // The wall pieces that scaffolding stands on while the walls are worked: one each 0.88 along
    // every wall segment, centred on it, turned along it; index j of both lists is one piece.
    std::vector<VX5Matrix> wallPieceTransforms;
    std::vector<VX5Matrix> wallPieceInverseRotations;
    std::vector<float> cornerAngles;
    std::vector<VX5Vector> outwardNormals;
    std::vector<Entrance> entrances;

    // Saved games (RMCitySave.cpp): the commandable-object part ("scripttag", "id", "faction",
    // "captorfaction"), then the city's own keys in order: "walls", "wallsdefensemult" (1.0),
    // "maxpop", "totnatpop" (the limit), "burnlevel", "activeburnlevel", "hitpoints" (0.0),
    // "dontrebel", "rebelling" (false), "unrest" (0.0), "supplies", "supplylevel" (0). A key with a
    // default (in brackets) is left out when it holds it and takes it when missing; one without
    // is always written and, when missing, leaves the field as the map made it. Load reads every
    // value before it changes anything (a refused value leaves the city as it was), keeps the
    // wall level at most 1.0, files the city with the faction that controls it (its captor while
    // it has one) and rebuilds the wall objects (SetWallLevel(true)).
    void Load(const VX5XMLTree& element);
    void Save(VX5XMLTree& element) const;

    // Exits (RMCityExits.cpp). The exit towards the target: with complete walls on land the
    // nearest gate's entrance (the first of equally near ones), else a point half a unit outside
    // the edge of the city's region nearest to the target whose outside is open to the mode
    // (index 0). 1 when found, else 0 with the outputs unchanged.
    uint32_t FindExit(const VX5Vector& target, VX5Vector& position, VX5Vector& direction, uint32_t& index, bool water,
                      bool regionOnly) const;
    // FindExit with a speed factor of 1.25; raises "Could not find exit for city %s and target
    // (%.2f, %.2f)" when there is none.
    bool GetExitPosition(const VX5Vector& target, bool water, VX5Vector& point, VX5Vector& direction, float& speed,
                         uint32_t& gate) override;
    // The chosen exit's offset from the anchor; minus the anchor when there is none.
    VX5Vector GetExitOffset(const VX5Vector& target, bool water) const;
    // The brigade becomes the occupant of the entrance; raises "Error check exit status. Index
    // exceeds number of entrances. %s, %d / %d" for an index beyond them.
    BrigadeLink& ReserveExit(uint32_t index, const BrigadeLink& brigade);
    // Reserves the gate the brigade leaves by; an exit over the region's edges of a city without
    // complete walls and without gates holds none.
    void GetExit(uint32_t gate, const BrigadeLink& brigade) override;
    // True while the entrance's occupant is still leaving this city; otherwise the occupant is
    // dropped. False without walls, and for an exit over the region's edges of a city without
    // complete walls and without gates; raises as ReserveExit for an index beyond the entrances.
    bool CheckExitStatus(uint32_t index) override;
    // Whether the city's land exits go over its region's edges and it has no gate to reserve.
    bool ExitsOverRegionWithoutGates() const;

    // The walls, towers and gates in the scene and what the view makes of the city
    // (RMCityWalls.cpp, RMCityRender.cpp).
    // The walls are none at walls <= 0, complete at walls >= 1 and under construction between.
    // Brings the wall meshes, the towers and gates standing at the wall points, the tower being
    // raised and the dust of the work in line with walls; a city without wall points is left
    // alone. Raises "Wall level set before city was cached. (%s, Tower: %d)" (or "..., Active
    // Tower: %d") when a tower is to stand before CacheEntrances gave it its place; what was made
    // before stays. The argument decides whether turrets jump to their height or climb to it.
    void SetWallLevel(bool immediate);
    // Drops every turret link (the game's turret list owns the turrets).
    void ClearTurrets();
    // The refusal of a Construct order aimed at the city: 25 once the walls are complete; for a
    // city without walls, 0 while the controlling faction's pool (its captured one for a city with
    // a captor, else its native one) has the 2 unit points the walls take, else 11 with a captor
    // and 10 without; 0 while the walls are being built.
    uint32_t GetCommandCodeA() const override;
    // walls x ("constwall1defenseval" x 10) x wallsdefensemult.
    float GetWallStrength() const;
    // min(garrison / max garrison, 1); 1 for a max garrison of 0.
    float GetGarrisonFill() const;
    // Where the city's defenders shoot from towards the target: the anchor at height 0 without
    // complete walls, else 0.1 from the nearest wall point towards the target, 0.6 above it.
    VX5Vector3D GetWallShotOrigin(const VX5Vector& target) const;
    // The view tells the city that its view state or render mode changed: in the 3-D view the
    // render resources are made once (with the game scene's building shader when there is a
    // scene) and the residential stages brought up to date; anywhere else they are dropped. The
    // residential clusters take the city's view state and are told in turn; trade nodes are not.
    void ReleaseResources() override;
    // Makes the render resources once: the tower slots, the wall objects (SetWallLevel(true)),
    // the cluster buildings' meshes, and the tower and wall meshes readied for the shader.
    bool CacheRenderResources(VX5Shader* shader);
    // The render items of the city in view (RMCityRender.cpp). In the 3-D view: the full wall, the
    // growing wall, the towers and the active tower in the building slot (33) and the two shadow
    // slots (21, 22), the full wall and towers in 34 too with map flag 1; the turrets by the
    // camera's distance, their bows in 36; the scaffolding over the wall pieces while the walls
    // are not whole; then the residential clusters' own items. On the strategic map the miniature
    // (23, 24) with the ring of the brigades it holds under it (scaled 1.6, turned with the
    // miniature), unless never seen under full fog; no ring while hidden under full fog. Nothing
    // otherwise.
    void GetRenderObjects(RMEntityWorldScene& scene) override;
    // The render callbacks: the city's own meshes with their RMCityMeshRecord, and the turret
    // bows with their RMTurretBowRecord; a is the city, b the mesh.
    static void DrawWallRenderObject(void* city, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& record);
    static void DrawTurretBowRenderObject(void* city, VX5EntityMesh* mesh, VX5Shader* shader,
                                          const RenderRecord& record);
    // The scene objects of the walls, owned by the city.
    std::unique_ptr<VX5EntityLoftMesh> fullWall;
    std::unique_ptr<VX5EntityLoftMesh> growingWall;
    std::vector<std::unique_ptr<VX5EntityMesh>> towerMeshes;
    std::unique_ptr<VX5EntityMesh> activeTower;
    std::unique_ptr<VX5EntityParticleSystem> towerDust;
    std::unique_ptr<VX5EntityParticleSystem> wallDust;

    // Fields, in their order.
    bool cached = false;
    bool mapFlag1 = false;
    bool mapFlag2 = false;
    uint32_t mapIdentifier = 0;
    uint32_t nameIndex = 0;
    uint32_t totnatpop = 5;
    uint32_t maxpop = 5;
    float hitpoints = 1.0f;
    float unrest = 0.0f;
    float rebellionDelay = 0.0f;
    float wallsdefensemult = 1.0f;
    uint32_t garrison = 0;
    float garrisonShotStamp = 0.0f;
    float turretCombatStamp = 0.0f;
    float dailyConsumption = 0.0f;
    float sharedSupplyTotal = 0.0f;
    uint32_t supplylevel = 0;
    float supplyCapacity = 0.0f;
    float daysUnattacked = DaysUnattackedAtStart;
    float burnlevel = 0.0f;
    float activeburnlevel = 0.0f;
    bool waterAccess = true;
    std::list<BrigadeLink> panelBrigades;
    std::list<BrigadeLink> homeBrigades;
    VX5Vector anchor;
    std::vector<BuildingLink> clusterBuildings;
    uint32_t totalStages = 0;
    std::vector<WallPoint> wallPoints;
    float wallConstructionProgress = 1.0f;
    float walls = 0.0f;
    // The marks of catapult stones on the walls (each stone lowers walls).
    RMSiegeMarks siegeMarks;
    VX5EntitySpec shortWallSpec{.className = "loftmesh", .typeName = "WallWhiteShort"};
    VX5EntitySpec tallWallSpec{.className = "loftmesh", .typeName = "WallWhiteTall"};
    VX5EntitySpec shortTowerSpec{.className = "objectmesh", .typeName = "WallTowerSmall"};
    VX5EntitySpec tallTowerSpec{.className = "objectmesh", .typeName = "WallTower02"};
    VX5EntitySpec shortGateSpec{.className = "objectmesh", .typeName = "Gate01Short"};
    VX5EntitySpec tallGateSpec{.className = "objectmesh", .typeName = "Gate01"};
    VX5EntitySpec turretSpec{.className = "turret", .typeName = "smalltowerturret"};
    uint32_t activeTowerIndex = 0;
    float activeTowerProgress = 1.0f;
    std::vector<TurretLink> turrets;
    float radius = 0.0f;
    VX5Matrix miniatureRotation;
    VX5Matrix miniatureInverseRotation;
    RMQuestSubTaskBuild* buildSubtask = nullptr;

private:
    struct RenderFrame;
    // The parts of the 3-D view's items, and the miniature of the strategic map.
    void FileWallRenderObjects(const RenderFrame& frame);
    void FileTurretRenderObjects(const RenderFrame& frame);
    void FileScaffoldRenderObjects(const RenderFrame& frame);
    void FileMiniature(RMEntityWorldScene& scene);
    // The walled miniature once the walls are complete, else the plain one, as the scene keeps them.
    VX5EntityMesh* MiniatureMeshIn(RMEntityWorldScene& scene) const;
    // Appends the wall pieces of the segment from q (height g) to p (height h).
    void CacheWallPieces(const VX5Vector& q, float g, const VX5Vector& p, float h);
    // The wall path: one straight segment from each wall point to the next, the last back to the
    // first, at the points' heights, in the path space of lofts (z up).
    void AddWallPath(VX5EntityLoftMesh& wall) const;
    // The ranges of the full and the growing wall for walls under construction, the wall
    // construction progress, the active tower progress and the wall dust; answers the number of
    // wall points whose tower stands.
    uint32_t ShowGrowingWall();
    // The turrets' step of SetWallLevel: none unless the walls are complete; one on every point
    // that is no gate, climbing to (or with immediate, jumping to) its tower's height, armed.
    void UpdateWallTurrets(bool immediate);
    // Makes, registers and places the turret of the wall point. Raises "Turret entity not found:
    // %s, %s" and, with the turret taken out again, "Error initiating city turret.".
    void PlaceTurret(RMGame& game, uint32_t point);
    // The game scene's building shader, or null without a game scene.
    VX5Shader* FindBuildingShader() const;
    // The live cluster building of an entry, or null.
    static RMEntityBuilding* Live(const BuildingLink& link);
    // n itself when it is a multiple of 5, else the next multiple of 5 above it: the income figure
    // and the largest garrison are told in fives.
    static uint32_t RoundUpToFive(uint32_t n) { return n % 5 == 0 ? n : n + (5 - n % 5); }
    // The free brigade number for a type, or MaxBrigadeNumbers when all are taken; raises as
    // AssignBrigadeNumber does.
    uint32_t FindFreeBrigadeNumber(const RMBrigadeType& type) const;
    // Places, files, numbers, houses and initialises a brigade just made for the holder.
    void SetUpRaisedBrigade(RMBrigade& brigade, RMEntityFaction& holder, uint32_t number);

    // A value of a news message: the text (or, with attribute, that attribute) of the element of
    // that id, or, with nested, the message of that entry inside it.
    struct MessageField
    {
        MessageField(const wchar_t* element, std::wstring value, const wchar_t* into = nullptr, std::string entry = {})
            : id(element), text(std::move(value)), attribute(into), nested(std::move(entry))
        {
        }
        const wchar_t* id;
        std::wstring text;
        const wchar_t* attribute;
        std::string nested;
    };
    // The turrets' step with the city's view, stamping their combat; the residential clusters'
    // update; the wall dust of a worker's fresh work.
    void UpdateTurrets(float days, bool inView);
    void UpdateResidentialClusters();
    void AdvanceConstructionDust();
    // The brigade type of a type index (own faction's types, then the holder's), or null.
    RMBrigadeType* ResolveBrigadeType(uint32_t typeIndex) const;
    void FinishWallWork(bool construct);
    void BuildOwnMenu(RMCommandMenu& menu) const;
    void BuildBuildMenu(RMCommandMenu& menu) const;
    // (r / 1000 x 0.9 + 0.1) x "constcityrebeldelay", r a fresh draw from 0 to 999.
    static float DrawRebellionDelay();
    RMEntityFaction& RequireFaction(int32_t index) const;
    void PostCaptureMessage(bool taken, uint32_t mode, const RMEntityFaction& newRecord,
                            const RMEntityFaction& oldRecord);
    void PostHomelessBrigades(int32_t player);
    // The entry of the game's table read as mark-up; raises when it is not.
    static std::unique_ptr<VX5XMLTree> ReadMessage(const std::string& entry);
    // The entry with "city" (the display name), "gotoanchor" (the anchor) and the fields filled.
    std::unique_ptr<VX5XMLTree> CityMessage(const std::string& entry, const std::vector<MessageField>& fields);
    void PostCityMessage(const std::string& entry, const std::vector<MessageField>& fields, uint32_t kind);
    void PostLogMessage(std::unique_ptr<VX5XMLTree> message, uint32_t kind, bool continued) const;
    static MessageField PopTypeField(bool mercenary);
    // Whether the player's faction controls the city.
    bool IsPlayersCity() const;

    uint32_t m_controlLayer = 0;
    bool m_coastal = false;
    std::vector<uint32_t> m_connections;
};
