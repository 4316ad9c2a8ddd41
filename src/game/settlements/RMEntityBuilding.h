// RMEntityBuilding: a building of the countryside, a holding made from a building type.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHabitation.h"
#include "game/settlements/RMTradeRoute.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class RMEntityBuildingType;
class RMPathRegion;
class RMQuestSubTaskBuild;
class VX5EntityObjectMesh;
class VX5Poly;
class VX5Shader;
class RMEntityWorldScene;
struct RenderRecord;
class VX5XMLTree;
class RMObjectTag;
struct RMTooltipRecord;
class VX5EntityMesh;
class VX5EntitySkeleton;
class VX5File;
class VX5TerrainRecordReader;
struct RMBuildingStage;
struct RMBuildingStageBuff;
struct RMBuildingStageParticle;

// One running particle system of a building: the stage particle of the type it was made for
// (borrowed), the whole stage it was made in, and the system it owns.
struct RMBuildingParticleEmitter
{
    const RMBuildingStageParticle* particle = nullptr;
    uint32_t stageFloor = 0;
    std::unique_ptr<VX5EntityParticleSystem> system;
};

// The 3-D point of a map point (x, y) at height h: (y, h, x).
inline VX5Vector3D RMMapPointTo3D(const VX5Vector& point, float height)
{
    return VX5Vector3D(point.y, height, point.x);
}

/*
 A building of the countryside: the plain building and, as subclasses, the farm, fort, mine,
 outpost, shrine and villa. It is both a holding (kind 7, also 5, 1 and 0) and an entity of its
 building type, which it borrows for its whole life and whose use it returns when it goes.

 It stands at position (p0, p1) at a height and an angle about the vertical axis, with its
 entrance on one side. Its stage runs from 0 (ruins or an empty site) to the type's number of
 stages (complete); a new building is complete, and one whose type has no stages starts at 1.

 It makes its meshes from the type when the scene starts to show it (CacheMeshes) and lets them
 go when the scene stops (FlushMeshes), which is refused while the scene holds its render objects
 locked; the destructor releases them without that test, as it must not throw. The ruins,
 scaffold and miniature meshes stay until the building goes.

 Its map record, stage work, fire, update, capture and texts live in topic files of their own
 (RMEntityBuilding<Topic>.cpp); the menus, panels and saving come with theirs, and until then
 the building answers those neutrally. Main thread only.
*/
class RMEntityBuilding : public RMCmdObjectNeutralAnswers<RMHabitation>, public VX5EntityBase
{
public:
    static constexpr float DefaultSelectionRadius = 7.0f;
    static constexpr float DaysUnattackedAtStart = 9.0e9f;
    static constexpr float DaysUnattackedAfterReset = 100.0f;
    static constexpr float CaptureDaysOfRuins = 0.01f;
    static constexpr float MinimumAreaRadius = 2.0f;
    static constexpr float ExitSpacing = 0.75f;
    // The margin beyond the block radius of the view's plane test.
    static constexpr float CullingMargin = 1.0f;
    // The margin of the footprint test beyond the building's radius.
    static constexpr float FootprintMargin = 0.5f;
    // The attach point of the flag.
    static constexpr uint32_t FlagAttachPoint = 46;
    // The icon of every status line.
    static constexpr int32_t StatusIcon = 77;
    // The code that an amount is the stage value.
    static constexpr uint32_t StageAmountCode = 12;
    // Command error codes.
    static constexpr uint32_t CommandAllowed = 0;
    static constexpr uint32_t CommandAlreadyBuilt = 25;
    static constexpr uint32_t CommandAlreadyRuined = 26;
    static constexpr uint32_t CommandUnitsInside = 45;
    static constexpr uint32_t CommandUnknown = 51;
    // A siege shows its progress this long after the last attack.
    static constexpr float SiegeTagDays = 0.2f;
    // The mode value of a flag skeleton that a building shows.
    static constexpr int32_t FlagSkeletonMode = 2;
    // Bytes per vertex of a decal quad: x, y, z, a zero word, u, v.
    static constexpr uint32_t DecalVertexBytes = 24;
    static constexpr uint32_t DecalVerticesPerQuad = 4;

    // A building of the type, at the defaults: takes one random draw for burnvariance, then one
    // for bufftimer; makes the miniature mesh when the type names one.
    explicit RMEntityBuilding(RMEntityBuildingType* type);
    // Releases the meshes (without the render-objects test: a destructor must not throw), then
    // the links, then returns its use to the type.
    ~RMEntityBuilding() override;

    RMEntityBuildingType* GetBuildingType() const;

    // The building's own operations, in their order.
    virtual bool IsSpecialBuilding() const { return false; }
    // Makes the meshes from the type (see the class comment), readied for the shader when one is
    // given; answers true.
    virtual bool CacheMeshes(VX5Shader* shader);
    // Lets the building model, flag, skeleton, outline and particle systems go; answers true.
    // Raises VX5Exception "Not allowed to flush meshes while render objects are locked." while
    // they are.
    virtual bool FlushMeshes();
    // Sets the model's shader values and draws the model, then its flag, with the shader; false
    // without a high-detail mesh. A city's cluster building that is no trade node shows its
    // model only up to its stage's mesh layer.
    virtual bool SetShaderConstants(VX5Shader* shader);
    // Writes four vertices per terrain decal of the stage record in force (the ruins' decals at
    // stage 0), DecalVertexBytes each, and advances the cursor; false when there is none.
    virtual bool WriteDecalQuads(uint8_t*& cursor) const;
    // Whether the polygon comes closer than the building's radius (block radius for collision
    // blocking, else the splat radius) plus FootprintMargin.
    virtual bool IsWithinFootprint(VX5Poly& polygon) const;
    // Places the building and marks its transforms changed, whatever the values.
    virtual void SetPlacement(float p0, float p1, float height, float angle);
    // True while the first stage is not yet complete: 0 < stage < 1.
    virtual bool IsUnderConstruction() const { return stage > 0.0f && stage < 1.0f; }
    virtual VX5Vector GetPlacementPosition() const { return position; }
    // The miniature mesh, made on first request when the type names one; null otherwise.
    virtual VX5EntityMesh* GetMiniatureMesh();

    // The holding's kind name: "WorldObjects::Building".
    std::wstring GetKindName() const override;

    // Mesh helpers.
    // Recomputes the world transform, the reverse rotation and the flag transform when the
    // placement changed since the last refresh.
    void RefreshTransforms();
    // The last mesh layer shown at the current stage, and in fraction the progress within it.
    int32_t GetStageMeshLayer(float& fraction) const;
    // The top of the pick volume above the base: the ruins (at stage 0) or the model's y maximum;
    // the type's block radius without that mesh.
    float GetModelRadius() const;
    // The horizontal reach of the model: the largest |x| or |z| bound; the block radius without a
    // high-detail mesh.
    float GetModelHalfWidth() const;
    // The record that applies at the current stage; null when the type has no such stage.
    const RMBuildingStage* GetStageRecord() const;
    // The type's entry for the construction stage, as the scene's overlays read it: the ruins
    // (the type's final entry) at stage 0, else stage ceil(max(stage - 1, 0)) clamped to the last
    // stage, so that a stage beyond the list reads the last one; null when the type has no stages.
    const RMBuildingStage* GetStageEntry() const;

    // The command-object answers.
    // The building's entry in the game's building list (its list link), or the commandable
    // object's entry by id while it stands in no list.
    RMCmdObject::Link GetGameListLink() override
    {
        return GetListLink().IsValid() ? GetListLink() : RMCmdObject::GetGameListLink();
    }
    float GetSelectionRadius() const override;
    void UpdateCommandState() override;
    bool IsAvailable() const override { return true; }
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return CommandUnknown; }
    uint32_t GetCommandCodeA() const override;
    uint32_t GetCommandCodeB() const override;
    uint32_t GetCommandCodeC() const override { return CommandNotSupported; }
    uint32_t GetCommandCodeD() const override { return CommandNotSupported; }
    // The building's kind index among the panels' kinds: 1 while under construction, else 0.
    uint32_t GetKindIndex() const { return IsUnderConstruction() ? 1 : 0; }
    int32_t GetIconSlot(uint32_t) const override { return StatusIcon; }
    // The stage, drawn with the bar cell StageAmountCode.
    float GetAmountFor(uint32_t, uint32_t& barCell) const override
    {
        barCell = StageAmountCode;
        return stage;
    }
    int32_t GetPortraitSlot() const override;
    int32_t GetControllingFaction() const override;
    float GetCaptureWork() const override;
    float GetRangeValue() const override;
    VX5Vector GetSizeValue() const override
    {
        return VX5Vector(entrance.x - position.x, entrance.y - position.y);
    }
    VX5Vector GetAnchorPoint(int32_t) const override { return position; }
    float GetBrigadeValue() const override { return 0.0f; }
    bool CanBeCommanded(uint32_t) const override { return false; }
    bool CanBeTargeted(uint32_t) const override { return false; }
    bool CheckExitStatus(uint32_t) override;
    void GetExit(uint32_t gate, const BrigadeLink& brigade) override;
    VX5Vector GetWorldPosition() const override { return entrance; }
    bool GetExitPosition(const VX5Vector& target, bool water, VX5Vector& point, VX5Vector& direction,
                         float& width, uint32_t& gate) override;
    bool IsWithinRange(float) const override { return false; }
    float GetSpacing() const override;
    float GetAreaRadius() const override;
    // Jumps the strategy camera to the building, turned to look at its entrance side.
    void JumpCameraTo() override;

    // The selection HUD's panels (RMEntityBuildingPanels.cpp). The rollover tooltip of every
    // status icon: the construction tooltip while under construction, else empty; %TIPCOMMAND% is
    // no text.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    // The rollover panel: emptied for a building not yet standing (a mine until past its first
    // stage, any other at stage 0), else the command object's.
    void FillRolloverPanel(RMEntityGameScene& scene) override;
    // On a full refresh both right-hand pillars, the two supply buttons and the routes' portrait
    // pillars are hidden; then the strip of held objects and the details panel.
    void FillPillarPanel(RMEntityGameScene& scene) override;
    // The command object's details, then on a status refresh the status icons of the kind index.
    void FillDetailsPanel(RMEntityGameScene& scene) override;
    // Where the HUD puts a box beside the building: a point 0.75 block radius along the camera's
    // ground direction (behind the building, at its base, with below; before it at the model's
    // top, or 2.0 up without a model, otherwise), the box centred across it and standing on it
    // (hanging under it, with below). ownPoint, when given, is the building's own point.
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                         const VX5Vector& boxSize, VX5Vector* ownPoint) const override;
    // Orders (RMEntityBuildingCommands.cpp). The context command: "createtraderoute" for a
    // standing trade node without a route, of the player (or any with control-all), when the
    // first selected object pairs with it; the flag is cleared.
    void AddContextCommands(ContextCommandRecord& out, uint32_t& flag) override;
    // Grid position 0: "centercameraselect".
    void BuildCommandMenu(RMCommandMenu& menu) override;
    // The command in progress: a pending siege that shows its tag while the building was attacked
    // within SiegeTagDays, a pending construction or dismantling while the building stands on its
    // own (no live container); any other as the command object has it.
    bool ShowsCommandTag() const override;
    // The selection ring, once: blue at the first stage buff's value - 0.5, else for a farm or a
    // fort yellow at spacing + block radius - 0.25; none otherwise (asked again next call).
    void BuildOutline() override;
    // Whether a trade route may join this building to the other: the first of 6 (no pairing), 37
    // (node kinds differ), 39 (two farms or mines), 41 (attacked within 0.1 day, or a burning
    // farm), 42 (the containers are already joined), 40 (a route is served already), else 0.
    uint32_t GetTradeRouteError(RMEntityBuilding& other);

    // Saved state (RMEntityBuildingSave.cpp): the command-object record, "cargo" and
    // "activeburnlevel", then, for a building that stands on its own (no live container), "stage"
    // (left out at the stage bound) and "hitpoints"; then the kind's own record.
    void Save(VX5XMLTree& element) const;
    // Reads a saved "building" element into this building, which the map made: the world-object
    // reset first, then the record. A free-standing building keeps its stage within [0, stage
    // bound] (a negative one is logged with the building's id and read as 0), joins its controlling
    // faction and shows its ground again. A contained building keeps the stage and hit points of
    // its container's making. Raises the command object's id error for a record of another id.
    void Load(const VX5XMLTree& element);

    // The world-object answers.
    void ResetUpdateState() override;
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBuilding || RMHabitation::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBuilding; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = position; }
    bool IsOutsidePlanes(const Plane2D* planes, uint32_t count) const override;
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t attachPoint) const override;

    // The stage and hit points, as the command object's capture checks read them.
    float GetStage() const { return stage; }
    void SetStage(float value) { stage = value; }
    // Ruined (or never begun): the stage is exactly 0.0.
    bool IsRuined() const { return stage == 0.0f; }
    float GetHitPoints() const { return hitpoints; }
    void SetHitPoints(float value) { hitpoints = value; }
    // The map record (after the class and type names that the map reader takes first). Reading
    // takes the whole record into locals and changes the building only once it is complete, so a
    // record cut short raises "Error reading building record. ..." with nothing changed. From
    // version 43 a region id that names no region raises "Error loading building. Region not
    // found: %d, %d, (%.2f, %.2f), %s". The command-object part (from version 33) is a count
    // byte of dummy brigades, of which a map of ours holds none: a nonzero count is refused. The
    // kind's own record follows (ReadOwnMapRecord), written after the building's by WriteMapRecord.
    void ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version);
    // Writes the record in the layout of version 43, placing the entrance anew first unless
    // skipEntrance; a building without a region writes region id 0 and logs why.
    void WriteMapRecord(VX5File& out, bool skipEntrance);
    // The entrance and its direction from the position, angle and the type's entrance offset,
    // and the navigation region there; a building standing in a city region, an impassable region
    // or none has its entrance moved onto the edge of the open region beside it. Never raises:
    // what it cannot place it logs and leaves.
    void PlaceEntrance();
    // The near-region list: the regions within blockradius + 10 of the entrance.
    void GatherEntranceRegions();
    // The command object's navigation region.
    RMPathRegion* GetRegion() const { return region; }
    void SetRegion(RMPathRegion* value) { region = value; }

    // Stages and work. The stage bound is the type's number of stages, at least 1, so that a type
    // without stages builds and updates as one of a single stage.
    float GetStageBound() const;
    // The record in force: the ruins at stage 0, else stage ceil(stage) - 1; null beyond the type's.
    const RMBuildingStage* GetCurrentStage() const;
    // Work on the pending command: "Construct" and "Destruct" go to AddWork, any other command to
    // the command object's own handling.
    void ThinkCommand(float work, RMCmdObject* worker) override;
    // Raises or lowers the stage by work man-days (see the source for the messages and tips).
    virtual void AddWork(float work, bool construct, RMCmdObject* worker);
    // Hit points after a construction step: none for a plain building.
    virtual float GetMaxHitpoints() const { return 0.0f; }
    // Raises "Building (ID:%d) stage (%.2f) is outside of range of defined stages (%d)." for a
    // stage below 0 or whose floor is beyond the stage bound.
    void CheckStageRange() const;

    // The world-object update over the game days since the last one: fog marks from a container,
    // transforms, fire (or the container building's burn levels), the route lost to fire, the
    // stage range check, the stage-buff timer while the clock runs, then the command object's own.
    void Update() override;
    // The light of the ground under the building sampled anew into the target half of its
    // ambient samples; with snap the current half, which the shaders read, takes it at once.
    void SampleTerrainLight(bool snap);
    // The object-sound levels while seen: construction (49) while the work goes on, the stage's
    // own sound at a whole stage, fire (50) above 0.33 and the flag (46) of a type with one.
    float GetSoundLayerLevel(uint32_t layer) const override;
    // A building stays in the game until the game ends: never defunct for the building scheduler.
    bool IsDefunct() const { return false; }
    // How often the stage-buff timer fired.
    uint32_t GetStageBuffRefreshCount() const { return m_stageBuffRefreshes; }
    // The buffs of the stage in force (none without a stage record).
    const std::vector<RMBuildingStageBuff>& GetStageBuffs() const;
    // The stage buffs: a brigade of the list keeps each buff it was given here while the stage in
    // force grants it, the brigade is free, accepts it, has the building's faction and stands
    // within its range value + the buff's reach, else the buff ends; those left with none leave
    // the list. Then the brigades of the near regions, but catapults and sheep, that meet the same
    // terms strictly within the reach get each buff they lack.
    void UpdateStageBuffs();
    // A shrine's own buffs: itself, its faction's forts of stage 1.0 or more within the reach and
    // its faction's cities within their range value + the reach, in the square of 20 about it;
    // those of the square within reach but not of these terms lose the buff. Nothing for any
    // other building.
    void UpdateShrineBuffs();

    // The stage particles (RMEntityBuildingParticles.cpp). A running system stays while the
    // building is seen, its whole stage is the one it was made in and its particle's condition
    // holds (construction or dismantling worked on recently, the fire above its threshold, a
    // whole stage); then, while seen, every particle of the stage in force whose condition holds
    // and that runs nowhere yet gets a system at its offset turned by the angle about the
    // building's point.
    void UpdateParticleEmitters();
    // The running particle systems, in the order they were made.
    const std::vector<RMBuildingParticleEmitter>& GetParticleEmitters() const { return particleEmitters; }
    // The world scene's word that the building's view changed: unless it is contained or there
    // is no game scene, in the 3-D view it makes its meshes for the scene's building shader and
    // its particles, else it lets them go; on the strategic map its miniature is made ready for
    // the scene's miniature shader.
    void ReleaseResources() override;

    // Fire: grows within 0.2 day of an attack, dies down 1.5 days after one; the lasting burn level
    // stays while the world object's flag 1 is set.
    virtual void UpdateFire(float days);

    // Change of hands. Capture raises "Cannot capture a building that is already controlled. %d,
    // %d" for the faction that controls it already, before anything changes.
    void Capture(Link& result, int32_t newHolder, uint32_t mode) override;
    // DeleteTradeRoute and Abandon, after the command object's own commands.
    bool ExecuteCommand(RMEntityCommand* command) override;
    // The command Abandon: the building goes to faction 0 (abandoned) and its faction recomputes
    // its income; nothing for a building that faction 0 controls.
    void Abandon();
    // The building's game-list link when it is a free trade node of the asked kind; else empty.
    virtual void FindFreeTradeNode(Link& out, const VX5Vector& point, bool water);
    // Whether the route it serves starts or ends at the object or node of the other's id.
    bool IsConnectedTo(const RMCmdObject* other) const override;
    // Detaches the route it serves, if any, and lets the link go.
    void DetachTradeRoute();

    // Texts. GetDisplayName raises "String index not defined for building. (%s)" for a type
    // without an article, and names the building by its RUINEDNAME while IsShownRuined holds (at
    // stage 0; a kind with stages of its own says otherwise); PostMessage raises "Error getting building message type: %d. No string
    // is defined." for a kind whose table entry is 0. The message is the caller's.
    VX5MacroString& GetDisplayName() override;
    virtual bool IsShownRuined() const { return stage == 0.0f; }
    // The hover tooltip in the shared tooltip record: the basic one for ruins or a building under
    // fog, with its faction otherwise.
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    VX5MacroString& BuildStatusText(uint32_t line) override;
    // The object tag of the work in progress: construction and dismantling by the part of the
    // stage that stands, a siege by the hit points left; other commands as the command object has it.
    void BuildProgressTooltip(RMObjectTag& tag) override;
    virtual std::unique_ptr<VX5XMLTree> PostMessage(RMBuildingMessage kind, RMCmdObject* other);

    // The tutorial tips that a building's change of hands or completion shows.
    // The buff kinds the update keeps: a route being built, a route blocked, a ruined site.
    static constexpr uint32_t BuffTradeRouteBuilding = 15;
    static constexpr uint32_t BuffTradeRouteBlocked = 16;
    static constexpr uint32_t BuffRuined = 27;
    static constexpr uint32_t TipShrine = 8;
    static constexpr uint32_t TipMine = 9;
    static constexpr uint32_t TipVilla = 10;
    static constexpr uint32_t TipFort = 11;

    // The render items of the building in view (RMEntityBuildingRender.cpp): in the 3-D view its
    // ruins at stage 0, else its model up to the layers the stage has raised (the rising layer
    // lowered by what is still to build) at the detail the camera's distance chooses, its
    // scaffolding while under construction, its banner from the flag stage on and its held cargo
    // piles while not under fog; on the strategic map its miniature, unless it stands in a
    // container or was never seen under full fog, with the ring of what it holds under it (scaled
    // 2.5 for a mine, 1.4 otherwise) while not under fog. Nothing in any other state.
    void GetRenderObjects(RMEntityWorldScene& scene) override;
    // The draw callbacks of the building's items: a model, ruins or scaffold mesh with its
    // RMBuildingMeshRecord, and the flag with its RMFlagRecord; a is the building.
    static void DrawMeshRenderObject(void* building, VX5EntityMesh* mesh, VX5Shader* shader,
                                     const RenderRecord& record);
    static void DrawFlagRenderObject(void* building, VX5EntityMesh* mesh, VX5Shader* shader,
                                     const RenderRecord& record);

    // The meshes, as made by CacheMeshes.
    VX5EntityObjectMesh* GetMeshInstance(uint32_t detail) const { return meshes[detail].get(); }
    VX5EntityObjectMesh* GetRuinsMesh() const { return ruinsMesh.get(); }
    VX5EntityObjectMesh* GetScaffoldMesh() const { return scaffoldMesh.get(); }
    VX5EntityMesh* GetFlagMesh() const { return flagMesh.get(); }
    VX5EntitySkeleton* GetFlagSkeleton() const { return flagSkeleton.get(); }

protected:
    // "ObjLightDir", "WorldMat", "Tint" and "Alpha" (0, offset, 0, alpha) of one item.
    void SetItemShaderValues(VX5Shader& shader, const VX5Matrix& world, float verticalOffset, float alpha) const;
    // The panels' shared steps (RMEntityBuildingPanels.cpp). The right-hand pillars of a full
    // refresh: "NearRightPillar" hidden, "MidRightPillar" shown with showMid, the two supply
    // buttons hidden with hideStockButtons, then the routes' portrait pillars hidden.
    static void SetRightPillars(RMEntityGameScene& scene, bool showMid, bool hideStockButtons);
    // The command object's details, then on a status refresh the first lines of the kind index.
    void FillDetailsPanelFor(RMEntityGameScene& scene, uint32_t kindIndex);

    // The records a kind adds to the building's saved element (the farm's and the fort's); none here.
    virtual void SaveOwnRecord(VX5XMLTree&) const {}
    virtual void LoadOwnRecord(const VX5XMLTree&) {}
    // The records a kind adds after the building's map record (the fort's trade nodes, the farm's
    // crop fields); none here. The reader raises VX5Exception for a record it cannot take.
    virtual void ReadOwnMapRecord(VX5TerrainRecordReader&, uint32_t) {}
    virtual void WriteOwnMapRecord(VX5File&, bool) {}

public:
    // Fields, in their order.
    uint32_t nameIndex = 0;
    // The string-table entries of the name and tooltip texts; 0 for none.
    uint32_t nameTextIndex = 0;
    uint32_t tooltipTextIndex = 0;
    VX5Vector position;
    float height = 0.0f;
    float angle = 0.0f;
    float burnvariance = 0.0f;
    VX5Vector entrance;
    VX5Vector entranceDir = VX5Vector(1.0f, 0.0f);
    bool mapFlag1 = false;
    bool mapFlag2 = false;
    VX5Vector3D extents = VX5Vector3D(1.0f, 1.0f, 1.0f);
    float hitpoints = 0.0f;
    float daysUnattacked = DaysUnattackedAtStart;
    float burnlevel = 0.0f;
    float activeburnlevel = 0.0f;
    float stage = 1.0f;
    std::unique_ptr<VX5EntityObjectMesh> meshes[2];
    std::unique_ptr<VX5EntityObjectMesh> ruinsMesh;
    std::unique_ptr<VX5EntityObjectMesh> scaffoldMesh;
    std::unique_ptr<VX5EntityMesh> miniatureMesh;
    VX5Matrix reverseRotation;
    VX5Matrix flagTransform;
    std::unique_ptr<VX5EntityMesh> flagMesh;
    std::unique_ptr<VX5EntitySkeleton> flagSkeleton;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> tradeRouteLink;
    float ambientSamples[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool revealPending = false;
    float lastrevealday = 0.0f;
    bool transformsChanged = false;
    VX5Matrix worldTransform;
    float bufftimer = 0.0f;
    // A brigade that carries stage buffs of this building, with the kinds it was given here, so
    // that each ends once the stage in force no longer grants it (ruins grant none).
    struct StageBuffHolder
    {
        BrigadeLink brigade;
        std::vector<uint32_t> kinds;
    };
    std::list<StageBuffHolder> buffedBrigades;
    std::vector<RMBuildingParticleEmitter> particleEmitters;
    BrigadeLink exitLink;
    RMQuestSubTaskBuild* buildSubtask = nullptr;

protected:
    // The application of the type's building, for the world-object part.
    static RMApp* ApplicationOf(const RMEntityBuildingType* type);

private:
    struct RenderFrame;
    // The render items of the 3-D view and of the strategic map.
    void FileModelRenderObjects(RMEntityWorldScene& scene);
    void FileMiniatureRenderObjects(RMEntityWorldScene& scene);
    // The whole layers and the rising layer of the model at the stage.
    void FileStageLayers(const RenderFrame& frame, VX5EntityObjectMesh& model);
    void FileFlag(const RenderFrame& frame);
    // The mesh instance of the detail the camera's distance chooses, else the other; null for none.
    VX5EntityObjectMesh* ChooseDetailMesh() const;
    // Releases the model, flag, skeleton, outline and particle systems.
    void ReleaseMeshes();
    // Whether the player's faction is the building's faction or its captor; whether it is the
    // effective faction.
    bool BelongsToPlayer() const;
    bool IsPlayerEffective() const;
    // The effective faction recomputes its daily income and expenses.
    void RecomputeOwnerIncome() const;
    // The tip of a completed mine, villa or fort, when one applies; shown is set to it.
    void ShowCompletionTip(uint32_t& shown) const;
    // PostMessage's news into the game scene's message log under the category.
    void PostNews(RMBuildingMessage kind, RMCmdObject* worker, uint32_t category);
    void ConsiderBuildSubtask();
    // The display name's text as it reads at that stage.
    std::wstring GetDisplayNameAt(float shownStage);
    // Whether the sound listener stands within that squared distance of the building's 3-D point.
    bool IsListenerWithin(float distanceSquared) const;
    // The construction layer while work goes on and the building's area is in view.
    void PlayWorkSound();
    // The stage's own sound at a whole stage, heard within 30 units.
    void PlayStageSound();
    // The flag waved by the days' share of a 1000 ms cycle from its stage on, heard within 10 units.
    void AnimateFlag(float days);
    // Adds the buff of that kind with the value, or removes it.
    void SetBuff(uint32_t kind, bool on, float value);
    // Whether the brigade may carry a stage buff of that kind from here: in no container, taking
    // the buff, of the building's faction.
    bool MayCarryStageBuff(const RMBrigade& brigade, uint32_t kind) const;
    // Whether the stage particle's condition holds now (the building's view aside).
    bool IsParticleRunning(const RMBuildingStageParticle& particle) const;
    // A new system of the particle placed about the building; null when none can be made.
    std::unique_ptr<VX5EntityParticleSystem> MakeParticleSystem(const RMBuildingStageParticle& particle) const;
    // Whether the building is seen in the 3-D view with its fog lifted: its particles then run.
    bool ShowsParticles() const;
    // Whether the work on the pending command of that kind went on recently; whether that
    // command is "Construct" or "Destruct".
    bool IsWorkedOnRecently(uint32_t command) const;
    bool IsWorkInHand() const;
    // Every 6 game days (the id spreading the buildings over the days) the ground's light is
    // sampled anew; while the current samples differ from it they move one step towards it.
    void UpdateTerrainLight();
    // While the particles are shown: their systems kept up with the stage, each advanced by the
    // frame's milliseconds.
    void RunParticles(float milliseconds);
    // Whether the brigade at that point may keep (up to exactly the reach) or be given (strictly
    // within it) the stage buff.
    bool IsInStageBuffReach(const RMBrigade& brigade, const VX5Vector& at, const RMBuildingStageBuff& buff,
                            bool granting) const;
    // The entry of the brigade in the buffed list; the list's end for none.
    std::list<StageBuffHolder>::iterator FindBuffHolder(const RMBrigade& brigade);

    uint32_t m_stageBuffRefreshes = 0;

};
