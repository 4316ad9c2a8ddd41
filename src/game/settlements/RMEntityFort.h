// RMEntityFort: the fort of the countryside: a building that holds a garrison, stocks food and serves two trade nodes.
#pragma once

#include "game/settlements/RMBuildingKind.h"
#include "game/settlements/RMSiegeMarks.h"

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

class RMEntityFortType;
class RMEntityTurret;

/*
 A building of world-object kind fort (KindFort). Once complete (stage at least 1.0) it behaves
 much like a small city: it answers true to IsCity, holds a garrison whose fill sets its defence
 cap, stocks food toward a target set by its stockpile level, shares food with the forts and
 cities at the other ends of its routes, and falls to a besieger whose siege takes its hit points.

 Its two trade nodes are buildings of the game's building list (made by the map record, held
 here by tracked links) whose container is the fort; routes attach to them, never to the fort.
 The fort's update sets their stages and burn levels. tradeNodeIds mirrors the nodes' ids for
 the readers that look nodes up by id.

 The model, supply answers and change of hands are in RMEntityFort.cpp; the update in
 RMEntityFortUpdate.cpp, the map record in RMEntityFortMapRecord.cpp, the saved record in
 RMEntityFortSave.cpp. Main thread only.
*/
class RMEntityFort : public RMBuildingKind<RMWorldObject::KindFort>
{
public:
    using BuildingLink = VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>;
    using TurretLink = VX5PtrListIterTypes::tracked_iterator<RMEntityTurret>;

    static constexpr uint32_t StockpileLevels = 4;
    static constexpr uint32_t NodeCount = 2;
    static constexpr uint32_t BuffLowSupply = 4;
    // The fort is updated every frame while its turret held a target this recently (game days).
    static constexpr float TurretCombatWindow = 2.0f;
    static constexpr float MaxRange = 2500.0f;
    // The view radius of a fort without food or fighters, and of one fighter without bonus.
    static constexpr float BaseViewRadius = 2.0f;
    static constexpr float FighterViewRadius = 15.0f;
    static constexpr float ViewRadiusPerSkillBonus = 5.0f;
    // A change of view radius by more than this reveals the cells around the fort again.
    static constexpr float ViewRadiusStep = 0.5f;
    // At or below this stock the garrison starves.
    static constexpr float StarvingSupplies = 0.1f;
    // A new turret starts this far below the fort's height and rises this much a game day.
    static constexpr float TurretRiseHeight = 0.35f;
    static constexpr float TurretRisePerDay = 1.0f;

    explicit RMEntityFort(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }
    // Lets the node and turret links go; the game owns those buildings.
    ~RMEntityFort() override;

    const RMEntityFortType* GetFortType() const;
    std::wstring GetKindName() const override { return GameText("WorldObjects::Fort"); }
    bool IsComplete() const { return stage >= 1.0f; }

    // World-object answers.
    // The building's reset, then the stockpile level and the garrison shot stamp.
    void ResetUpdateState() override;
    // Every frame while the turret held a target within TurretCombatWindow game days.
    bool NeedsFrameUpdate() const;
    bool TestStateA() const override { return NeedsFrameUpdate(); }
    // See RMEntityFortUpdate.cpp for the steps and their order.
    void Update() override;

    // Garrison and defence.
    // The command object's, then the fort takes the whole food of the brigade and recounts.
    void AddGeneral(RMCmdObject* general) override;
    void RemoveGeneral(uint32_t objectId) override;
    bool IsCity() const override { return true; }
    // The integer part of "constfortgarrisonsize" (0 below 1).
    uint32_t GetMaxGarrison() const;
    uint32_t GetCityValueA() const override { return GetMaxGarrison(); }
    uint32_t GetCityValueB() const override { return garrisonUnits; }
    void SetCityValueB(uint32_t value) override { garrisonUnits = value; }
    // min(1, units / capacity); 1.0 for a capacity of 0.
    float GetGarrisonFill() const;
    // The defence cap, (0.1 + 0.9 x fill) x consthitpoints x stage, and floor, 0.1 x consthitpoints x stage.
    float GetMaxHitpoints() const override;
    float GetWallStrength() const;
    float GetCityRateA() const override { return GetMaxHitpoints(); }
    float GetCityRateB() const override { return GetWallStrength(); }
    // The turret while it is live and ready to fire; else null.
    RMEntityTurret* GetTurret() const override;

    // Food.
    // 2.0 plus the held brigades' rations, times {30, 60, 120, 360} days by stockpile level.
    float GetSupplyCapacity() const override;
    // {1, 2, 5, 10}[own level] / the same of the other fort or city; raises "Can't calculate
    // supply ratio for object. ..." for anything else.
    float GetSupplyRatio(const RMCmdObject* other) const override;
    // Raises "Stockpile level too high ..." above 3, leaving the level as it was.
    void SetStockpileLevel(uint32_t level);
    void SetStockpileLevel(float level) override { SetStockpileLevel(static_cast<uint32_t>(level)); }
    // The money a standing fort (stage above 0) costs its faction a day: "constfortcostperday"
    // rounded; 0 for ruins.
    int32_t GetDailyCost() const;

    // Range and area.
    float GetMaxRange() const override { return MaxRange; }
    float GetAreaRadius() const override { return viewRadius; }

    // Trade nodes.
    // The live node of that index (0 or 1); null for a dead or missing one.
    RMEntityBuilding* GetTradeNode(uint32_t index) const;
    using RMCmdObject::GetTradeNode;
    // The nearest free node of the kind by entrance (the first on a tie); empty while not complete.
    void FindFreeTradeNode(Link& out, const VX5Vector& point, bool water) override;
    // Whether a route at a live node starts or ends at the object (or node) of that id.
    bool IsConnectedTo(uint32_t objectId) const;
    bool IsConnectedTo(const RMCmdObject* other) const override
    {
        return other != nullptr && IsConnectedTo(other->GetID());
    }
    // Enters a node building made elsewhere (the map record): it becomes this fort's node of the index.
    void SetTradeNode(uint32_t index, const BuildingLink& node);
    // Places each live node's entrance (PlaceEntrance: onto the edge of the open region it leads
    // into) and gives the node the fort's region again. The entrance's region is found through the
    // world patches: the map record does this at once only when they are there, and the map's
    // last step (RMGame::FinishMap) does it for the forts the map's buildings brought.
    void PlaceTradeNodeEntrances();

    // Change of hands: the nodes' routes are deleted first, then the building's capture.
    void Capture(Link& result, int32_t newHolder, uint32_t mode) override;

    // The turret's upkeep: made from the type's "turretent" once the fort is complete and
    // garrisoned, removed from the game when either no longer holds, rising to the fort's height,
    // armed while the fort has food and idle without. Raises "Turret entity not found: %s, %s"
    // and, with the new turret taken out again, "Error initiating fort turret.".
    void UpdateTurret(float days);

    // Meshes: the building's, then the live nodes', then the turret's mesh types.
    bool CacheMeshes(VX5Shader* shader) override;
    bool FlushMeshes() override;

    // Commands and texts (RMEntityFortTexts.cpp). Orders may be given to or aimed at a complete
    // fort; an unfinished one answers CommandUnfinished.
    static constexpr uint32_t CommandUnfinished = 34;
    uint32_t GetCommandCode() const;
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return GetCommandCode(); }
    uint32_t GetCommandCodeC() const override { return GetCommandCode(); }
    uint32_t GetCommandCodeD() const override { return GetCommandCode(); }
    // The grid's positions 0 (camera), 3 and 4 (food for the one selected brigade), 5 (its
    // generals) and 8 (disbanding), each with the first code that refuses it (RMEntityFortCommands.cpp).
    // "createtraderoute" once complete, as a holding offers it; the flag 0.
    void AddContextCommands(ContextCommandRecord& out, uint32_t& flag) override;
    void BuildCommandMenu(RMCommandMenu& menu) override;
    // A ruin: "Formatting::BasicTooltip" with its type's RUINEDTOOLTIP; else
    // "Formatting::FortifiedTooltip" with holder, routes, food, garrison and defence. The article is "Forts".
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    // The rollover of status icon k: defence, garrison (construction while under construction),
    // supplies, stockpile, consumption (the garrison's and nearby units' lines) and trade (one line
    // per route at a node, in node order); nothing for a ruin or another k.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    // The status line of icon k into g_statusTexts[k]; emptied for a ruin or another k. The net
    // trade flow of k = 9 is worked out again at most once a real second, for each fort.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    int32_t GetIconSlot(uint32_t icon) const override;
    float GetAmountFor(uint32_t icon, uint32_t& barCell) const override;
    // The food per day that comes in along the routes at the nodes less what goes out (cached for
    // a real second).
    float GetNetTradeFlow();

    // Panels (RMEntityFortPanels.cpp). The kind index (0 for a ruin, else 2) and the capped one (2
    // once complete, else 1) count the status lines of the details panel and of its first row.
    uint32_t GetKindIndex() const { return IsRuined() ? 0 : 2; }
    uint32_t GetCappedKindIndex() const { return IsComplete() ? 2 : 1; }
    uint32_t GetStatusIconCount() const override { return GetKindIndex(); }
    uint32_t GetShownStatusIconCount() const override { return GetCappedKindIndex(); }
    // Once complete, one rollover row: icon 277 with bar 156 filled by the defence (icon 0's amount).
    uint32_t GetRolloverRows(RolloverRow* rows) const override;
    // On a full refresh "NearRightPillar" hidden and "MidRightPillar" shown (a ruin also hides the
    // two supply buttons) and the routes' portrait pillars hidden; then the held brigades by their
    // "containerorder" in the strip beside the stock column, and the details panel.
    void FillPillarPanel(RMEntityGameScene& scene) override;
    // The command object's details, then on a status refresh the lines of the kind index in the
    // "GUIIcons" group (shown while the HUD shows icons, taking no input), and once complete the
    // stock lines with their buttons.
    void FillDetailsPanel(RMEntityGameScene& scene) override;

    // The building's render items, then those of a turret with its full-detail base and bow
    // (RMEntityFortRender.cpp): the base in slots 33, 21 and 22 (shadow mark on the last two), the
    // bow in slot 36, each faded with the strategic-map blend.
    void GetRenderObjects(RMEntityWorldScene& scene) override;
    // The draw callbacks of the turret's items; a is the fort.
    static void DrawTurretBaseRenderObject(void* fort, VX5EntityMesh* mesh, VX5Shader* shader,
                                           const RenderRecord& record);
    static void DrawTurretBowRenderObject(void* fort, VX5EntityMesh* mesh, VX5Shader* shader,
                                          const RenderRecord& record);

    // Fields, in their order.
    uint32_t supplylevel = 0;
    float supplyCapacity = 0.0f;
    float garrisonConsumption = 0.0f;
    float nearbyDemand = 0.0f;
    uint32_t garrisonUnits = 0;
    float garrisonShotStamp = 0.0f;
    float turretCombatStamp = 0.0f;
    float viewRadius = 0.0f;
    std::array<BuildingLink, NodeCount> tradeNodes;
    std::list<BrigadeLink> portraitList;
    // The ids of the two nodes (0 for none), kept in step with tradeNodes.
    std::array<uint32_t, NodeCount> tradeNodeIds{};
    TurretLink turret;

    // What catapults do to the fort: its wall strength and the marks of the stones.
    float wallStrength = 0.0f;
    RMSiegeMarks siegeMarks;

protected:
    void SaveOwnRecord(VX5XMLTree& element) const override;
    void LoadOwnRecord(const VX5XMLTree& element) override;
    // Two node records after the building's: id, offset from the fort (p0, p1), angle and height.
    // Each node takes the fort's region; its entrance is placed at once only when the world has its
    // patches (PlaceTradeNodeEntrances). Below version 31 raises "Legacy file format is no longer valid.".
    void ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version) override;
    void WriteOwnMapRecord(VX5File& out, bool skipEntrance) override;

private:
    // The trade rollover's lines.
    std::wstring BuildTradeLines() const;
    // The update's steps (RMEntityFortUpdate.cpp).
    void UpdateTradeNodes(RMTradeRoute** routes, uint32_t& count);
    void UpdateSupplies(float days, RMTradeRoute* const* routes, uint32_t count);
    void UpdateLowSupply();
    void UpdateViewRadius();
    // Makes, registers and places the turret (UpdateTurret).
    void PlaceTurret(RMGame& game, const RMEntityFortType& type);
    // The turret's step with the fort's view, stamping its combat.
    void StepTurret(float days);

    // The net trade flow last worked out, and the real second it was (none yet).
    float m_tradeFlow = 0.0f;
    std::optional<double> m_tradeFlowStamp;
};
