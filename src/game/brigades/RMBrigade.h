// RMBrigade: the army's unit group: its record, construction and destruction, its overrides of the commandable, world and mobile interfaces, its skills and generals.
#pragma once

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/objects/RMScreenBox.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMFormationOwner.h"
#include "game/units/RMMobileObject.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/Entities/VX5EntityBase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMCity;
class RMCollisionSystem;
class RMGame;
struct ContextCommandRecord;
class RMEntityTerrainProp;
class RMEntityUnit;
class RMFactionTaskForce;
class RMPathMesh;
class RMPathRegion;
class RMPressurePlate;
class RMPressurePlateDynamic;
class RMTradeRoute;
class RMEntityWorldScene;
class VX5App;
class VX5DynamicIBResource;
class VX5DynamicVBResource;
class VX5Shader;
class VX5StaticPoly;
class VX5XMLTree;

/*
 A brigade: a group of units (soldiers, animals or ships) that is selected, commanded, moved and
 supplied as one world object. It is an entity made from its RMBrigadeType (through the entity
 manager, or RMBrigadeType::CreateInstance after the use is counted), a commandable object and a
 mobile object with one shared world-object part: kinds 4, 1, 0 and 2. A dummy brigade owns no
 units: it leads a group of brigades and stands for it.

 Construction, in this order: the defaults of the members below; the entry in the game's brigade
 list (gameListLink) when a game runs; the four skills as the type's starting skill constants
 rounded (halves up); the texts: name is the article's "NAME" entry when the game's string table
 holds one (else 0), tooltip its "TOOLTIP" entry, which must be there ("Could not find the
 specified string." otherwise), pedia the article (a type made without a definition has no
 article and gives no texts); three draws of VX5Rand, in this order, rebelThreshold (0.1 + 0.9 r),
 enemySearchTimer and targetTime (r), r being (VX5Rand mod 1000) / 1000; walk speed 6.0, run speed
 12.0, mobile speed 6.0; the miniature, an entity of the type's "miniatureent" when the entity
 manager holds that type (none otherwise); world flag 0x2000; the recount of the contents; the
 status codes.

 Destruction: it leaves the selection and hover lists, its path region, the plates it stands on
 and carries, its units and the game's brigade list, and frees what it owns (miniature, path
 mesh, formations, container exit).

 Groups: the formation block (formationManager) holds, in each layer (0 the group, 1 the preview
 group), one link per direction to a neighbouring brigade. The brigades of a group stand in rows
 linked left to right; the first brigade of a row links behind to the first of the next row. The
 group's leader, normally a dummy, has no front and no left link and forms the first row. Walks
 (RMBrigadeGroups.cpp) and the formation positions (RMBrigadeFormations.cpp) read these links;
 a link whose brigade went reads as absent, so a walk ends there. Brigades link only to brigades.

 Skills: 0 initiative, 1 logistics, 2 heroics, 3 engineering, levels 0 to 4 with the bonuses 0.0,
 0.125, 0.25, 0.5 and 1.0; a level above 4 raises "Skill level exceeds maximum levels.". The
 general levels are the best levels of the generals among the contents (UpdateGeneralSkills).

 Main thread only.
*/
class RMBrigade : public RMCmdObjectNeutralAnswers<RMCmdObject>,
                  public RMMobileObject,
                  public VX5EntityBase,
                  public RMFormationOwner
{
public:
    enum BrigadeCaptiveState : uint32_t
    {
        CaptiveNormal = 1,
        CaptiveRouting = 2,
        CaptiveSurrendered = 3,
        CaptiveSlave = 4,
        CaptiveRebel = 5,
    };
    static constexpr uint32_t SubclassGeneral = RMBrigadeType::SubclassGeneral;
    static constexpr uint32_t CurrentFormation = 0;
    static constexpr uint32_t FormationSlotCount = 4;
    static constexpr int32_t NoUpdateLevel = -1;
    static constexpr uint32_t SkillCount = 4;
    static constexpr uint32_t TopSkillLevel = 4;
    static constexpr uint32_t SkillEngineering = 3;
    static constexpr uint32_t SelectionStateWords = 21;
    static constexpr uint32_t SoundLayerCount = 55;
    // World flag bits of a brigade.
    static constexpr uint32_t FlagEntering = 0x2;
    static constexpr uint32_t FlagCached = 0x200;
    using Link = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;

    // One entry of the units: its unit type and, while the brigade is cached, its unit entity.
    // A unit of the game's unit list is also followed through its node there (listed), so that an
    // entry whose unit the list let go answers none instead of a dangling unit.
    struct UnitEntry
    {
        explicit UnitEntry(VX5EntityBaseType* type = nullptr, RMEntityUnit* entity = nullptr) : unitType(type)
        {
            SetUnit(entity);
        }

        VX5EntityBaseType* unitType = nullptr;
        RMEntityUnit* unit = nullptr;
        VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> listLink;
        bool listed = false;

        // The live unit entity, or null.
        RMEntityUnit* Live() const { return listed ? listLink.Get() : unit; }
        // Takes the unit (null for none) and its node in the game's unit list.
        void SetUnit(RMEntityUnit* entity);
    };
    // A brigade that touched this one, and the game day it last did.
    struct Contact
    {
        Link brigade;
        float time = 0.0f;
    };
    // An enemy brigade credited with damage done to this one.
    struct Opponent
    {
        Link brigade;
        float damage = 0.0f;
        float time = 0.0f;
    };
    // A place across an exit and the unit that uses it (empty when built; the unit step fills it).
    struct ExitSlot
    {
        VX5Vector position;
        VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> unit;
    };
    // The record of a brigade leaving a container (RMBrigadeExit.cpp): the container it leaves,
    // kept after the brigade is released, and the slots across the exit its units file out by.
    struct ContainerExit
    {
        ContainerExit() = default;
        // The centre slot, then pairs at -i and +i spacings across the exit up to
        // floor((width / 2 - spacing / 2) / spacing), each only on a region usable for the
        // brigade's medium; none for a spacing of 0 or less. Raises "Error initializing container
        // exit. Path region is not valid. (%.2f, %.2f), Region: %d, %d, Container: %s" when the
        // exit point's region is not usable.
        ContainerExit(RMBrigade* leaving, const RMCmdObject::Link& from, const VX5Vector& point,
                      const VX5Vector& direction, float width, float spacing);
        // Frees each slot whose unit has gone more than 0.05 from it or has no hit points left.
        void FreeLeftSlots();
        // Gives the unit the first slot without a live unit; that slot, or null when all are taken.
        const ExitSlot* TakeFreeSlot(RMEntityUnit& unit);

        RMBrigade* brigade = nullptr;
        RMCmdObject::Link container;
        VX5Vector exitPoint;
        VX5Vector exitDirection;
        float exitWidth = 0.0f;
        std::vector<ExitSlot> slots;
    };

    // The brigade of the type (see the class comment); the type must not be null.
    explicit RMBrigade(RMBrigadeType* type);
    ~RMBrigade() override;

    // Small operations of the unit code.
    // (e^2 - s^2) / (2 |a|); 0.0 for no acceleration.
    static float StoppingDistance(float startSpeed, float endSpeed, float acceleration);
    // The square root of s^2 - 2 a d; 0.0 when that is negative.
    static float SpeedAfter(float speed, float acceleration, float distance);
    static bool IsUnitStateMoving(uint32_t state) { return state >= 3 && state <= 5; }
    static bool IsUnitStateFighting(uint32_t state) { return state == 6 || state == 7 || state == 15; }
    static bool IsUnitStateDying(uint32_t state) { return state == 9 || state == 10; }
    // The bonus of a skill level; raises above the top level.
    static float GetSkillLevelBonus(uint32_t level);

    // The type.
    RMBrigadeType* GetType() const override { return m_type; }
    uint32_t GetSubclass() const { return m_type->GetSubclass(); }
    std::string GetTypeName() const { return m_type->GetSpec().typeName; }
    uint32_t GetUnitCount() const { return static_cast<uint32_t>(units.size()); }

    // World-object interface.
    void ResetUpdateState() override;
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBrigade || RMCmdObject::IsKindOf(kind) || RMMobileObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBrigade; }
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override;
    // The brigade's think, run by the brigade scheduler (RMBrigadeThink.cpp): its goal, placement,
    // facing, formation and group, stamina and camp, conduct, supplies and buffs, its units, its
    // alerts and its scheduler bin, in that order. While the game is paused only what needs no
    // game time runs.
    void Update() override;
    // Turns displayDir towards dir by at most half a turn per second while shown at level 2;
    // else it takes dir. Then the commandable object's animation.
    void Animate() override;
    // Moving: a mobile speed above 0, or pos more than 0.1 (squared) from goalPos.
    bool TestStateB() const override;
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = centre; }
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;

    // Commandable-object interface.
    RMCmdObject::Link GetGameListLink() override { return RMCmdObject::Link(gameListLink); }
    // Takes a general (a brigade of subclass 1) in; raises "Error trying to add non-general (%d,
    // %s) to a brigade (%d, %s)." for anything else.
    void AddGeneral(RMCmdObject* general) override;
    // Lets the held general of that id go, taking its man out of the brigade's units; raises
    // "Error removing general from brigade. General and brigade cache status doesn't match."
    // when one of the two is cached and the other is not.
    void RemoveGeneral(uint32_t objectId) override;
    void AddToPreviewList() override;
    // Sets the selected flag and moves a brigade that is in a scheduler bin to the bin that
    // follows from it at once (RMBrigadeScheduling.cpp): selected off screen, bin 1.
    void SetSelectedFlag() override;
    // Drops its preview state (flag 0x10, layer-1 links, preview offset and, unless a dummy, the
    // preview formation), then the base operation.
    void RemoveFromPreviewList(bool unlist) override;
    float GetSelectionRadius() const override;
    // Come out of the fog: a fighting brigade of another computer side makes the player meet that
    // side, and a migrant band goes over to the player, leaving the camp it kept.
    void OnFogStateChanged() override;
    // Its sounds come from its centre on the ground.
    bool PositionSound(VX5SoundHandleBase& sound) override;
    // Where an attack or a swarm aimed at the point lands on it: the point less pos while it stands,
    // else nothing; nothing for any other order or none.
    using RMCmdObjectNeutralAnswers<RMCmdObject>::GetSizeValue;
    VX5Vector GetSizeValue(const VX5Vector& point, const RMEntityCommand* command) const;
    bool IsAvailable() const override { return currentCommand == nullptr; }
    void RunPendingCommand() override;
    bool IsCommandAllowed(uint32_t, uint32_t) const override { return true; }
    void HandleNotification(const RMEntityCommand&, VX5MacroString&) override {}
    uint32_t GetStatusIconCount() const override { return static_cast<uint32_t>(statusIcons.size()); }
    uint32_t GetShownStatusIconCount() const override;
    int32_t GetIconSlot(uint32_t index) const override;
    // The brigade's texts (RMBrigadeTexts.cpp); each fills a shared text and answers it.
    // The title, first that applies: a group's, a routed band's, its own name, a slave or rebel
    // band's, a worker gang of its home city, a numbered brigade of its home city (a mercenary's
    // under a captor), else its type's. A type without an article gives no text.
    VX5MacroString& GetDisplayName() override;
    // The text of status line i (below 10) in the game-wide status text i, by the line's status
    // code: health or units, morale, stamina, food, unrest, cargo, experience or a herd's food;
    // no string for the other codes, a dummy and a line past the codes.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    // The rollover of status line i in the shared tooltip, with the morale, food or skill lines
    // behind the numbers; no string for a line without a tooltip.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t line) override;
    void SetMode(uint32_t index) override;
    // The values the panels draw (RMBrigadePanelValues.cpp).
    // Up to three rollover rows by the brigade's kind and captive state: none for a dummy or a
    // surrendered brigade.
    uint32_t GetRolloverRows(RolloverRow* rows) const override;
    // The skill stars of the logistics, initiative, engineering and heroics lines: the brigade's
    // own stars, empty ones up to five, and a second row for the best held general's.
    void OnTargeted(uint32_t line, VX5EntityGUISpriteGroup& icons, const VX5Vector& position) override;
    // The bars of the units or health, morale, stamina, cargo and experience lines (cells 10 to
    // 13); 0.0 for a dummy, a line past the codes and the other codes.
    float GetAmountFor(uint32_t line, uint32_t& barCell) const override;
    // The portrait test of the brigade's strip: live links only; cargo piles only for a cargo
    // carrier; brigades by the brigade panel mode.
    bool CanContain(const RMCmdObject::Link& object) const override;
    // The recruitment bar (icon 156) of a normal brigade below its capacity that no enemy has
    // touched for half a day; else no bar.
    float GetStockValue(int32_t& icon) const override;
    // The view radius: the type's view range with the initiative bonus, shrinking as the camp
    // goes up, halved in a forest; 0.0 once deleted.
    float GetAreaRadius() const override;
    // The brigade's panels (RMBrigadePanels.cpp). The pillar panel decides whose panels the HUD
    // shows: several brigades held by one holding show the holding's, a selected group its dummy
    // leader's; else it sets the brigade panel mode (1 a mixed selection, 2 a group under its
    // dummy, 0 one brigade) and fills the portrait strip with the selection, the group or the
    // brigade's cargo, then the details panel.
    void FillPillarPanel(RMEntityGameScene& scene) override;
    // The group leader's in mode 2; else the base details panel and, with the status refresh bit,
    // the status lines (none in mode 1) in "GUIIcons".
    void FillDetailsPanel(RMEntityGameScene& scene) override;
    int32_t GetPortraitSlot() const override { return dummy ? 1 : m_type->portraitslot; }
    float GetCaptureWork() const override;
    float GetRangeValue() const override { return radius; }
    VX5Vector GetAnchorPoint(int32_t) const override { return pos; }
    float GetBrigadeValue() const override { return speed; }
    bool CanBeCommanded(uint32_t) const override { return false; }
    bool CanBeTargeted(uint32_t) const override { return false; }
    void GetExit(uint32_t gate, const BrigadeLink& brigade) override;
    VX5Vector GetWorldPosition() const override { return pos; }
    bool GetExitPosition(const VX5Vector& target, bool water, VX5Vector& point, VX5Vector& direction, float& width,
                         uint32_t& gate) override;
    bool IsWithinRange(float value) const override { return value > meleeTimer; }
    float GetCityRateA() const override { return m_type->GetConstant(RMBrigadeType::ConstHitPoints); }
    float GetSupplyCapacity() const override;
    bool IsControlledBy(int32_t factionIndex) const override;
    bool IsInReachOf(const RMBrigade& brigade) const override;
    float GetMaxRange() const override;
    bool IsWithinArea(const VX5Vector& point) const override;
    // Scheduling (RMBrigadeScheduling.cpp): the update level is 0 in view, 1 selected, 3 aboard a
    // free ship brigade, 3 or 4 (without a command or flags 0x100 and 0x400) otherwise held, and
    // free 1 in contact, 2 with a current command, else 3. UpdateMode moves the brigade to the
    // bin of that level when it changed; without a game nothing moves.
    static constexpr float ContactTime = 0.1f;
    // How far beyond its range value the near regions reach.
    static constexpr float NearRegionMargin = 12.0f;
    int32_t ChooseUpdateLevel() const;
    void UpdateMode();

    // Change of hands (RMBrigadeCaptureSlaves.cpp); the mode is ignored. A "capturable" brigade
    // changes sides with its units (result empty). Any other is broken up: its men become a new
    // "slaves" brigade of the captor, one "slaveunit" per unit (the result), and it goes home or is
    // deleted. Raises "Error creating slave brigade. Entity not found." when no slave brigade (or
    // slave unit type) can be made; it has then left its group and task force and been handed over.
    void Capture(RMCmdObject::Link& result, int32_t newFaction, uint32_t mode) override;
    // The brigade is lost (RMBrigadeDestruction.cpp): with its last unit (LostOnLand, a ship
    // LostInBattle or LostToWeather) or with the holder that held it (1, the container). It
    // leaves its group, task force and command; unless hidden or captive it shares its defeat
    // experience and posts its notice; its passengers are destroyed first; then it is reset and
    // goes home or is marked deleted (a caravan stays). The reason is kept.
    void Destroy(uint32_t reason, const RMCmdObject::Link& container);
    // The reasons of a brigade lost with its last unit: on land, a ship sunk in battle, a ship
    // lost to rough water.
    static constexpr uint32_t LostOnLand = 0;
    static constexpr uint32_t LostInBattle = 2;
    static constexpr uint32_t LostToWeather = 3;
    uint32_t GetRelocationReason() const { return m_relocationReason; }
    // Leaving a group (RMBrigadeGroupMembership.cpp). Takes the brigade out of its group of layer
    // 0 (layer 1 with preview) and, unless the leader has a front line, closes the gap: the rows
    // behind move forward by what its leaving frees, its row and those behind by how far its front
    // stood ahead of the row's next front, and with sideways its row's neighbours close in by half
    // its width. shift receives how far the group's front moved back (0 or negative). In layer 0
    // it keeps its group formation as its local one (when it has none) and both offsets become
    // zero; in layer 1 only its preview offset does. Raises "Cannot detach dummy brigade from
    // group.", "Cannot detach brigade. It's not in a group." (the leader is no dummy or it has no
    // link), "Cannot detach brigade (%d, %s). Group formation not defined." (nothing changed) and
    // "Error detaching brigade. Cannot detach group leader." (its row starts at the leader and
    // holds others; the rows behind may have moved already).
    void DetachFromGroup(float& shift, bool sideways, bool preview);
    // DetachFromGroup from its layer-0 group when it is in one, sideways when the leader has a
    // front line, the shift discarded.
    void DetachFromAnyGroup();
    // Dissolves the group of the layer around it when its leader is a dummy: the members are
    // appended in walk order to members, keep no link of that layer and, in layer 0, keep their
    // group formation as their local one with zero offsets (in layer 1 their preview offset
    // becomes zero); a leader without a front line is deleted. With pass, every member but this
    // brigade carries out the leader's current command.
    void DissolveGroup(uint32_t layer, std::list<Link>& members, bool pass);
    // Appends its group's members of the layer that are no dummy, in walk order.
    void CollectGroupMembers(uint32_t layer, std::list<Link>& members) const;
    // Its group formation becomes its local one unless it has one (then the group formation
    // goes), and its group offset becomes zero.
    void KeepGroupFormationAsLocal();
    // Out of the layer's group when in one: a brigade then stands in the group's formation as its own
    // (KeepGroupFormationAsLocal), or its next update finds none; a dummy only lets its links go.
    void LeaveGroupKeepingFormation(uint32_t layer);
    // centreHeight becomes the terrain height at the centre.
    void UpdateGroundHeight(const RMGame& game) override;
    // The brigade scheduler's delete callback: the brigade leaves the selection and the hover
    // list (asking the HUD to refresh), its task force and its home city's list; a dummy leading
    // a one-member group lets that member go (raising "Error deleting leader of one brigade
    // group. Remaining brigade is still in a group." when it is still linked), a member detaches
    // from its group; its camp prop ends; then it leaves the game's brigade list and is deleted.
    static void DeleteBrigade(RMApp* application, RMBrigade* brigade);

    // The brigade's own operations after the commandable object's: the status codes
    // (RMBrigadeTexts.cpp) and the supply step (RMBrigadeSupplies.cpp). The supply step,
    // skipped inside a city or building, with no time elapsed and while routing or surrendered,
    // draws from the transfer suppliers in reach (brigades that only give, friendly holdings and
    // any cargo pile) and shares with the shared suppliers (friendly brigades that eat), at most
    // MaxSuppliers of each in region order, within elapsed x "constbrigadetransferrate"; then the
    // "resupplied" buff follows what arrived, and the brigade eats. The status codes follow the
    // subclass and captive state; a selected brigade asks for its status lines again.
    virtual void RefreshStatusIcons();
    virtual void ShareSupplies();
    using RMCmdObject::ShareSupplies;

    // Food (RMBrigadeSupplies.cpp).
    // The food a unit eats per game day: "constunitsupplyconsumption" over one plus the reductions
    // the flag bits enable (1 shrine buff and camp, 2 the general's logistics, 4 being held) and
    // its own logistics bonus; 0.0 for a type that eats nothing and before the campaign phase in
    // which the brigade's faction starts eating.
    float GetSupplyConsumption(uint32_t flags) const;
    // The suppliers of each kind that one supply step takes, in region order; those beyond are
    // left out of that step.
    static constexpr uint32_t MaxSuppliers = 32;
    // This brigade's capacity over the other brigade's. Raises "Error calc supply ratio. Brigade
    // capacity cannot be zero. (ID: %d, Num Units: %d, Type: %s)" for another brigade of capacity
    // 0 and "Can't calculate supply ratio for object. Brigades can only share with other
    // brigades. (ID: %d, Type: %d)" for anything that is no brigade.
    float GetSupplyRatio(const RMCmdObject* other) const override;
    // The units it may hold: 40 as a slave or rebel, else "basenumunits" plus its
    // reinforcements, with the capacities of the brigades it holds unless it carries troops.
    uint32_t GetCapacity() const;
    static constexpr uint32_t CaptiveCapacity = 40;

    // Captive state and fighting.
    BrigadeCaptiveState GetCaptiveState() const { return captiveState; }
    // Stores the state and refreshes the status codes that show it.
    void SetCaptiveState(BrigadeCaptiveState state)
    {
        captiveState = state;
        RefreshStatusIcons();
    }
    // The type's melee or missile damage is above 0, and it is no slave.
    bool CanFight() const;
    // The missile (CanFire) or the melee (CanMelee) value above 0, and neither routing,
    // surrendered nor slave.
    bool CanFire() const;
    bool CanMelee() const;
    bool IsRoutingOrSurrendered() const
    {
        return captiveState == CaptiveRouting || captiveState == CaptiveSurrendered;
    }
    bool IsBelowLevel(float value) const { return value > missileTimer; }

    // Containers.
    // A general held by a brigade whose type does not carry troops.
    bool IsAttachedGeneral() const;
    // False for generals, catapults, sheep, migrants, triremes, escorts and water units.
    bool IsPlainSubclass() const;
    // The container when it is a brigade, else null.
    RMBrigade* GetCarrierBrigade() const;
    // Up the container links while they are brigades; the last brigade reached.
    RMBrigade* GetOutermostBrigade();
    // The outermost container when the container's outermost is a building, or a city; else null.
    RMCmdObject* GetOutermostInBuilding() const { return OutermostInKind(KindBuilding); }
    RMCmdObject* GetOutermostInCity() const { return OutermostInKind(KindCity); }
    // Held, no water unit, and the outermost brigade container is one.
    bool IsLandBrigadeAboard() const;
    // Whether this brigade may execute the other: a brigade with units that is capturable, a
    // slave, or surrendered to another controlling faction.
    bool CanExecute(const RMCmdObject& other) const;
    // Whether a buff of the kind may be given to the brigade.
    bool AcceptsBuff(uint32_t kind) const;
    // Both cargo amounts times 1 - x, x clamped to 0 to 1.
    void LoseCargoFraction(float fraction);
    // How far the experience has come from the last level's total to the next one's; 1.0 at or
    // past the last level.
    float GetLevelProgress() const;
    // For a water unit in a region that is no land: 1.0 in a region of flag 0x40, the game
    // clock's season value in one of flag 0x2, else 0.0; 0.0 for anything else.
    float GetWaterFactor() const;
    // The distance left to goalPos: along the path while the path ends there, else straight.
    float GetDistanceToTarget() const;
    // What a trade route needs of the caravan it runs as a brigade: its heading (also taken as the
    // target heading), a unit count to fill (no unit entities exist until the units are built, so a
    // brigade is never cached) and dropping its commands.
    const VX5Vector& GetDirection() const { return dir; }
    void SetUnitCount(uint32_t count) { units.resize(count); }
    // World flag 0x200: its unit entities exist.
    bool IsCached() const { return HasFlag(FlagCached); }
    // Stops running, drops the current command, the path, the pending path requests and the
    // queued commands, in this order.
    void ClearCommands();
    // Ends the units' cache, in this brigade and the brigades it holds: their unit entities (and
    // the units linked to them) are destroyed, the entries stay.
    void ReleaseCache();
    // Drops the units: the entities it made are destroyed and the entries go.
    void ReleaseUnits();

    // Units of the brigade (RMBrigadeUnits.cpp).
    // A new unit entity of the entry's type through the entity manager, given to the brigade and
    // placed at pos; a horseback-capable unit of a cavalry brigade rides. Raises "Error creating
    // unit entity. Unit type not found. (%d, %s)" when none can be made.
    void CreateUnitEntity(UnitEntry& entry);
    // Stores a copy of the entry (first with atFront, else last), with its unit entity made first
    // while the brigade is cached; answers the stored entry.
    UnitEntry& AddUnit(const UnitEntry& entry, bool atFront);
    // Adds count units whose types the composition chooses (see RMBrigadeUnits.cpp); a unit made
    // for a cached brigade that keeps no sheep stands one formation depth plus 1.0 behind pos (at
    // pos where that is closed to it). Answers copies of the new entries.
    std::vector<UnitEntry> RecruitUnits(uint32_t count);
    // A new brigade's units and formation: no units, and the target formation of the type's
    // default formation kind unless it is a dummy or the type has none.
    void InitUnits();
    // A new brigade's count units: InitUnits, the recruits, and its formations brought to size.
    void SetUpUnits(uint32_t count);
    // Builds the unit entities (see RMBrigadeUnits.cpp); a dummy caches its group's members and a
    // merged general its holder. Each new unit starts on its collision object while the brigade
    // has a collision system; that system is then let go and the footprint made again of the
    // placed units. Raises the caching errors of a merged general, of a missing collision object
    // and of linked units; what was made before the error stays, and the brigade stays uncached.
    void Cache();
    // The units linked to the unit, one per linked-unit specification of its type, in order, at
    // its place, with it as their carrier and this brigade as theirs. Raises "Unable to created
    // linked unit. Unknown entity: %s, %s" (narrow) for one that cannot be made; those made
    // before stay.
    void CreateLinkedUnits(RMEntityUnit& unit);
    // Each live unit at its formation place (pos where that is closed to the brigade), facing
    // along the place (a sheep anywhere), in its region and patch, its linked units with it.
    // Nothing unless cached.
    void PlaceUnits();
    // A new target formation of the kind from the type's formation table, made for the formation
    // size (SetTargetFormation); a dummy only empties its target slot. Raises "Attempted to change
    // to an undefined formation type: %s  (%d, %s)" (a kind of 18 or more is "None").
    void ChangeFormation(uint32_t kind);
    // Takes the formation (null empties the slot) as its target: GroupTarget while in a layer-0
    // group, else LocalTarget; then UpdateFormationPositions.
    void SetTargetFormation(std::unique_ptr<RMEntityFormation> formation);
    // Gives each unit of a cached brigade the slot of its formation nearest to it, generals
    // first (see RMBrigadeUnits.cpp). Raises "Formation does not have enough positions for
    // brigade. ID: %d (%d/%d)" and "Formation index exceeds formation size.".
    void UpdateFormationPositions();

    // Unit queries and slots (RMBrigadeUnitQueries.cpp). Each query that needs unit entities
    // raises its own message on a brigade that is not cached, before it changes anything.
    // FindClosestUnit flags: skip dying units and those below -50.0; weigh the attackers.
    static constexpr uint32_t SkipDying = 0x1;
    static constexpr uint32_t WeighAttackers = 0x2;
    // No unit stands farther than this.
    static constexpr float FarDistanceSquared = 8999999488.0f;
    // Blocked share of the units of the front rank; 0.0 without any.
    float GetFrontBlockedRatio() const;
    // Blocked share of all units (0.0 without units, before the cache test).
    float GetBlockedRatio() const;
    // The units carrying packs (world flag 0x1).
    uint32_t CountPackUnits() const;
    // The targetable present unit (or attached unit) nearest to point, its score raised by its
    // attackers (WeighAttackers) and, within 1.5, by how far off facing it lies; null for none.
    // distanceSquared (when given) takes the found unit's squared distance.
    RMEntityUnit* FindClosestUnit(const VX5Vector& point, const VX5Vector& facing, float* distanceSquared,
                                  uint32_t flags) const;
    // The unit scoring least by its distance from point plus its distance from the line through
    // point along direction (a unit vector); distance takes its distance from point.
    RMEntityUnit* FindClosestUnitToLine(const VX5Vector& point, const VX5Vector& direction, float& distance) const;
    // A unit drawn with rand; null without units.
    RMEntityUnit* GetRandomUnit() const;
    // The least distance between a unit of each brigade (both cached).
    float GetUnitDistance(const RMBrigade& other) const;
    // Some unit lies closer to the segment than the smaller spacing of the formation.
    bool IsLineNearUnits(const VX5Vector& start, const VX5Vector& end) const;
    // A unit other than ignore within radius + 0.15 of point; found (when given) takes it.
    bool IsUnitSpaceBlocked(const VX5Vector& point, float radius, const RMEntityUnit* ignore,
                            RMEntityUnit** found) const;
    // The held brigade whose units hold the unit, or null.
    RMBrigade* FindSubgroupByUnit(const RMEntityUnit& unit) const;
    // Drops the first entry whose unit has the id.
    void RemoveUnitById(uint32_t unitId);
    // Fills slot emptyIndex of the formation of the kind with the nearest fit unit that moves
    // into it within 45 degrees of pull, then the slot it left, and so on.
    void ReinforceFormationPos(uint32_t kind, uint32_t emptyIndex, const VX5Vector& pull);
    // The lowest slot of the kind's formation no other unit holds, for the entry's unit.
    bool FindFreeFormationPos(uint32_t kind, const UnitEntry& entry);
    // A random unit to a random free slot of the target formation.
    void ShuffleUnit();
    // Stores the stance; a cached brigade gives each unit its stance change delay by style, and
    // enters the game's combat list.
    void SetStance(bool newStance);
    // The squared distance to the object as the brigade's commands measure it (see the file).
    float GetDistanceSquaredTo(const RMWorldObject* object, const RMEntityCommand* command) const;

    // Commands and containers (RMBrigadeCommandHandling.cpp).
    // The pending "execute" kills units into its "workdone" (a sheep herd loses supplies); any
    // other pending command thinks as a commandable object's does.
    void ThinkCommand(float amount, RMCmdObject* issuer) override;
    // The boarding test of this brigade as a transport for the candidates: 0 when they may
    // board, else the command error that refuses them (6, 16, 17, 46 or 47).
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>& candidates) const override;
    // Whether it still takes its place from its group leader's order.
    bool CheckLeaderCommand() const;
    // Whether a cached brigade may drop its unit entities now.
    bool CanReleaseUnits() const;
    // The crowding score against the player's other groups around it, and buff 30 above 0.5.
    void UpdateCrowding();
    // What an attacking unit (null when none is named) aims at: the brigade itself for a unit
    // that reaches beyond 10.0 (its brigade's missile range), or while it has no unit entities;
    // else one of its units at random. The world object's two-number form, which the object
    // sounds ask for their emitter, still answers the brigade itself.
    using RMCmdObject::ResolveTarget;
    RMWorldObject* ResolveTarget(const RMEntityUnit* requester);
    // It has a camp formation and its leader has reached the camp it was ordered to.
    bool IsCamped() const;
    // A dummy takes its members' least speeds, their miniature and their counts again.
    void RefreshGroupLeader();
    // The share of units at their places (1.0 uncached or without units); meanDistance (when
    // given) takes the mean distance of the others to their places.
    float GetArrivalRatio(float* meanDistance) const;
    // The share of units struck in the last 0.075 days; 0.0 uncached or without units.
    float GetMeleeShare() const;
    // The units' hit points (those of a full type's units while uncached).
    float GetTotalHitPoints() const;

    // Movement answers and effects on the world (RMBrigadeSpeed.cpp).
    // The target point of the last queued command, else of the current one, else pos.
    VX5Vector& GetCommandStartPoint(VX5Vector& out) const;
    // Whether the brigade in its gate still enters or leaves it; else the gate is cleared.
    bool CheckExitStatus(uint32_t) override;
    // Generals, combat brigades and others among itself (a dummy: its members), uncapped.
    void CountContents() override;
    // 0.0 while held; layer 35 a wounded first unit, 32 and 33 calm and rough water, the others
    // from soundLayers.
    float GetSoundLayerLevel(uint32_t layer) const override;
    // Marks the live routes of other factions and of its medium that pass within its reach
    // (3.0, or its missile range + 1.0 with missiles in good order, plus radius) and that were
    // not interrupted in the last 0.1 days; the next check day goes into targetTime.
    void InterruptTradeRoutes();
    bool UsesFormationFootprint() const { return false; }
    // World flag 0x2 set, and the current command's target is the object of that id.
    bool IsCommandTargeting(uint32_t objectId) const;
    // Its exit record names the holder of that id: it is still filing out of it.
    bool IsExitingFrom(uint32_t objectId) const;
    bool IsSheep() const { return GetSubclass() == RMBrigadeType::SubclassSheep; }
    // The brigade that the men of this routed one broke away from: the one its task force's rout
    // goal names, when the game still lists it and it is rebuilding after its defeat (flag
    // "defeated"); null otherwise.
    RMBrigade* FindParentBrigade() const;
    // A cached brigade's units register again with the terrain patch and the path region under
    // them (after the brigade went into a holder).
    void RefreshUnitPlacement();
    // The formation offset of slot 1 when it holds a formation, else that of slot 2.
    const VX5Vector& GetGroupOffset() const;

    // Generals and skills.
    // The general's level bonus plus the brigade's own.
    float GetSkillBonus(uint32_t skill) const;
    // Per skill the best level among the generals of the contents.
    void UpdateGeneralSkills();
    // (1 + engineering bonus) x units x "constsiegedamageperday".
    float GetSiegeDamagePerDay() const;
    // A general itself, or one among the contents.
    bool HasGeneral() const;

    // Formation slots: the formation a slot holds, or null; storing deletes what it held.
    const RMEntityFormation* GetFormation(uint32_t slot) const
    {
        return slot < FormationSlotCount ? formationManager.GetFormation(slot) : nullptr;
    }
    void SetFormation(std::unique_ptr<RMEntityFormation> formation, uint32_t slot = CurrentFormation);

    // Places it: pos, goalPos and centre take the point, moveAmount 0.0; the buffs advance by 0.
    // (The region is its caller's, through UpdateRegion.)
    void SetPosition(const VX5Vector& position);

    // The mark of a dummy that a commandable object made for itself: such a brigade stays when a
    // scenario is cleared and is left out of the saved game's brigade records.
    bool IsMadeForObject() const { return m_madeForObject; }
    void SetMadeForObject(bool made) { m_madeForObject = made; }
    bool HasGroupFormation() const { return m_groupFormation; }
    void SetGroupFormation(bool formation) { m_groupFormation = formation; }
    uint32_t GetHighlight() const { return m_highlight; }
    void SetHighlight(uint32_t value) { m_highlight = value; }

    // Texts under the pointer (RMBrigadeTooltip.cpp).
    // Fills the shared object tooltip: the encyclopedia article (1411 for a slave, 1278 for a
    // rebel, else pedia, 0 for a dummy) in its value; in debug mode a dummy's short form
    // "Formatting::BasicTooltip" with "%TITLE%" and "%TOOLTIP%"; else the full form "Num::2990"
    // ("Formatting::BasicTooltip" for a rebel, surrendered or routing brigade) with "%TITLE%",
    // "%COMMAND%", "%TOOLTIP%", "%UNITS%", "%MAXUNITS%", "%FOODRATE%", "%GOLDRATE%", "%SKILLS%",
    // "%BUFFS%" and "%FACTION%" (the world-object id in debug mode). The text is keyed: while its
    // string stays the same, the arguments already there stay. Raises the string table's error for
    // a command or faction without a name string.
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    // The object tag's progress text of a "PickupCargo", "DropCargo", "Execute" or "ReturnHome"
    // command that the tag shows (RMObjectTag::ProgressCommandOf), with its fraction, the mask
    // cleared and the portrait slot; any other command is the base's; without one nothing changes.
    void BuildProgressTooltip(RMObjectTag& tag) override;

    // Saved state (RMBrigadeSave.cpp): the element "brigade" with the attribute "enttype" (its
    // type's name), the commandable object's values ("scripttag", "id", "faction",
    // "captorfaction"), then in this order "dummy", the flags "scripted", "defeated",
    // "newrecruit", "invulnerable", the text names "name", "tooltip", "pedia", "morale",
    // "skillpoints", "xp", "level", the skills "logistics", "initiative", "heroics",
    // "engineering", "pos", "dir", "region", one "pressureplate" per plate, "home" (never a trade
    // route), "captivestate", "supplies", "homecitynumber", "numreinforcements",
    // "recruitprogress", "numunits" (GetSavedUnitCount), the formation slots "formationpos",
    // "formationlocaltarget", "formationgrouptarget", the group offsets "offsetlocaltarget" and
    // "offsetgrouptarget" (only in a group of layer 0 with that slot filled), "pathpos" and the
    // segment chain "path". A value equal to its default is left out.
    void Save(VX5XMLTree& element) const;
    // The units the saved state counts: the unit list less one for each attached general it
    // holds (those are saved as brigades of their own), never below 0.
    uint32_t GetSavedUnitCount() const;
    // A new brigade of the type "enttype" names, read from the element, in the game's brigade
    // list. Raises "Undefined brigade type: %s" when the entity manager has no brigade type of
    // that name, and the errors of LoadSavedState; the brigade is then gone again.
    static std::unique_ptr<RMBrigade> CreateFromSave(RMApp* application, const VX5XMLTree& element);
    // Reads every entry of the saved element in the order Save writes them; an absent entry with
    // a default takes the default. Raises the commandable object's id error, "Pressure plate '%s'
    // not found while loading brigade '%d'.", "Brigade home not found: %d", "Error setting
    // general's home villa. Villa (%d) already has a general (%d).", "Invalid object type found
    // as brigade's home. %d", the refusals of reinforcements above the type's maximum and of a
    // unit count above the capacity, and the errors of the text names, formations and path.
    void LoadSavedState(const VX5XMLTree& element);
    // What a brigade just read does to join the game (RMBrigadeSave.cpp): the default formation
    // when no slot holds one, the faction that controls it (unless it routs or has surrendered),
    // its buffs stepped by nothing, its contents counted, its region (where the map has one under
    // it), its status codes, the fog around it and its scheduler bin. Its near regions come with its
    // first move.
    void JoinGameAfterLoad();

    // Path region and plates.
    RMPathRegion* GetRegion() const override { return region; }
    void SetRegion(RMPathRegion* newRegion) { region = newRegion; }
    // Step-on test where it stands, then the new position and UpdateRegion.
    void MoveTo(const VX5Vector& position);
    // The path region that holds it (RMBrigadeScheduling.cpp): a held brigade takes its
    // container's region without registering there; one still inside its region's outline keeps
    // it; else it leaves its region's brigade list, registers in the region at its position and
    // rebuilds its near regions. Then the plates, and for the player's brigade the discovery of the
    // map region there. Raises "Error setting brigade region. Region not found at pos (%.2f, %.2f)
    // (%d, %s)" when no region holds it (it then has none).
    void UpdateRegion();
    // Leaves each plate it no longer stands on: every plate without a region, an area plate its
    // region no longer lists, a finite one it stands outside of (telling the plate's callbacks when
    // the plate lists it).
    void UpdatePressurePlates();
    // The path regions within its range value + 12.0 of its centre; none for caravans and escorts
    // or without a region.
    void RefreshRegions();
    // Follows the fog cell under pos (nothing while held): on a new patch or a new cell of its
    // patch (terrainValue, the cell's index) it works its fog out again (fogDirty), brings its
    // world patches up to date (queued for a refresh when it is the player's), and a fighting
    // player's brigade in good order that is no dummy discovers the map region there.
    void UpdateTerrainCell();
    // Lists the plate among those it stands on unless it is there.
    void AddPressurePlate(RMPressurePlate* plate);
    void ForgetPlate(const RMPressurePlate* plate);
    const std::vector<RMPressurePlate*>& GetPlates() const { return pressurePlates; }
    bool IsOnPlate(const RMPressurePlate* plate) const
    {
        return std::find(pressurePlates.begin(), pressurePlates.end(), plate) != pressurePlates.end();
    }
    void CarryPlate(RMPressurePlateDynamic* plate);
    void ForgetCarriedPlate(const RMPressurePlateDynamic* plate);

    // The formation owner's side (RMBrigadeFormations.cpp).
    RMFormationManager& GetFormationManager() override { return formationManager; }
    // The brigade's entry in the game's brigade list, as the formation links copy it.
    const TrackedLink& GetAnchorLink() const override;
    // The brigade scheduler's removal test: deleted, or a dummy without a front line whose group
    // has fewer than two real members in both layers.
    bool IsDefunct() const override;
    bool IsDummy() const override { return dummy; }
    float GetGroupPosRank() const override { return m_type->groupposrank; }
    float GetRearGuardRank() const override { return m_type->rearguardrank; }
    uint32_t GetDefaultFormation() const override { return static_cast<uint32_t>(m_type->defaultformation); }
    RMEntityFormationType* GetFormationTypeFor(uint32_t formationTypeId) const override;

    // The command grid of the selection for the game scene's command page (RMBrigadeCommandMenu.cpp):
    // stop, run or walk, camp, the formation pages and the camera and home shortcuts, each with the
    // first reason the selection cannot take it.
    void BuildCommandMenu(RMCommandMenu& menu) override;

    // The selection-state record (RMBrigadeSelectionState.cpp): one command error code for each
    // kind of order, 0 where the brigade may take it; the game scene merges the records of a
    // selection and the context-command choice reads the merge.
    enum SelectionWord : uint32_t
    {
        MoveWord = 0,
        WaterMoveWord = 1,
        AttackWord = 2,
        AttackWeakWord = 3,
        RangedWord = 4,
        SiegeWord = 5,
        WallRangedWord = 6,
        CaptureWord = 7,
        WorkWord = 8,
        EnterMineWord = 9,
        HasGeneralWord = 10,
        SlaveWord = 11,
        SlaveMergeWord = 12,
        AttachToGeneralWord = 13,
        AttachLeaderWord = 14,
        BoardWord = 15,
        ExecuteWord = 16,
        SupplyWord = 17,
        PickupWord = 18,
        DropWord = 19,
        SettleWord = 20,
    };
    using SelectionRecord = std::array<uint32_t, SelectionStateWords>;
    // Rewrites selectionState whole from the brigade as it is now.
    void UpdateSelectionState();
    // The merge of two records word by word (out may be a or b): mixed answers give 50
    // ("cmderrnotallgroup"), and for the orders one brigade can carry out for all, one 0 is enough.
    static void MergeSelectionState(SelectionRecord& out, const SelectionRecord& a, const SelectionRecord& b);

    // The context commands (RMBrigadeContext.cpp, RMBrigadeContextHoldings.cpp): which of the eight
    // slots of the context wheel the selection may fill for what lies under the pointer, each with
    // the first reason that refuses it (0 none), and the slot the wheel pre-selects.
    static constexpr uint32_t ContextSlotCount = 8;
    // What every decision of one choice shares: the game, the merged record, the selected
    // brigades (the ones boarding, entering and siege room are asked about) and the in-combat code.
    struct ContextChoice
    {
        const RMGame& game;
        const SelectionRecord& record;
        std::vector<RMBrigade*> selected;
        uint32_t inCombat = 0;
        // 2 ("cmderroutofbounds") when the game has a boundary, the debug mode is off and the
        // position lies outside it; else 0.
        uint32_t OutOfBounds(const VX5Vector& position) const;
        // The target's controlling faction is the player's.
        bool Own(const RMCmdObject& target) const;
        uint32_t operator[](SelectionWord word) const { return record[word]; }
    };
    // Fills the slots the game scene made empty and sets the default slot (0 unless a rule says
    // otherwise). Pure: it issues no command and changes no object; a pointer over nothing the
    // choice knows leaves every slot empty.
    static void ChooseContextCommand(const RMGame& game, const SelectionRecord& record, ContextCommandRecord* slots,
                                     uint32_t& defaultSlot, const VX5Vector& pointer);
    // Slot 0 for the ground: the region under the pointer (null for none) and whether the pointer
    // is out of bounds decide between "move" and "movebeach" and their reasons.
    static void ChooseGroundCommand(const RMPathRegion* region, uint32_t outOfBounds, const ContextChoice& choice,
                                    ContextCommandRecord& slot);
    // The slots for a brigade under the pointer.
    static void ChooseBrigadeCommands(const ContextChoice& choice, const RMBrigade& target, ContextCommandRecord* slots,
                                      uint32_t& defaultSlot);
    // The slots for a city or a farm, fort, villa, mine, shrine or outpost; false for anything else.
    static bool ChooseHoldingCommands(const ContextChoice& choice, const RMCmdObject& holding,
                                      ContextCommandRecord* slots, uint32_t& defaultSlot);
    // The siege row a siege leader heads (RMBrigadeSiege.cpp): the leader's front line is the
    // siege path of length L; the row's brigades hang off the leader's behind link and are
    // chained by right links, left to right; each stands at the lateral offset of slot 2 (the
    // siege, layer 0) or 3 (its preview, layer 1), its formation there covering [p - w/2, p + w/2].
    // A closed row (its leader's command carries "siegelineloop") wraps round the path's ends.
    // 1.2 for every whole 20 units, at least 1.2.
    float GetMinSiegeWidth() const;
    // The current command carries "siegelineloop".
    bool IsSiegeLineLoop() const;
    // The front line's length; 0.0 without one.
    float GetSiegePathLength() const;
    // On the leader: lays the row of the layer out about the reference brigade (which keeps its
    // place; an open row clamps it), the others packed to its right and left so that they touch,
    // squeezed to fit a short path. False when the row does not fit (or the reference is not in
    // it). Raises "Error arranging siege row. Siege path not defined.", "Error arranging siege
    // row. Brigade %d (%s) does not have a formation defined." (closed) or "... Brigade %d does
    // not have a formation defined." (open), "Error arranging siege row. Brigade width greater
    // than target width." for a closed row squeezed past a formation's maximum, and the wrapping
    // errors of a row whose links do not make one row.
    bool ArrangeSiegeRow(RMBrigade& reference, bool loop, bool preview);
    // On the leader: where a brigade of width w previewed at p may stand on the preview row: p
    // itself, or the middle of the path for an open row shorter than w, without a preview row;
    // else inside the nearest gap of 0.1 or more beside the row neighbour at p (its middle when
    // narrower than w). The answer lies in [0, L).
    float ClampSiegePosition(float p, float w) const;
    // The two layouts of ArrangeSiegeRow: the row in order, the reference's index and the slot.
    bool ArrangeClosedSiegeRow(const std::vector<RMBrigade*>& row, size_t reference, uint32_t slot);
    bool ArrangeOpenSiegeRow(const std::vector<RMBrigade*>& row, size_t reference, uint32_t slot);

    // The unit count for a brigade that can fight or a caravan, else floor(units x 1.2).
    uint32_t GetFormationSize() const override;
    bool IsInContainer() const override { return containerLink.Get() != nullptr; }
    // Raises "Group leaders cannot preview a formation type (%d)." for a dummy and "Formation (%d)
    // not defined for brigadetype: %s" when the type has no formation type of that id; joins the
    // preview list unless listed.
    void PreviewFormationType(uint32_t formationTypeId) override;
    RMEntityFormation* GetPreviewFormation() override;
    // Brings each formation it holds to its formation size.
    void ArrangeFormation(bool force) override;
    void SetGroupWidth(float width) override { groupWidth = width; }

    // Group walks and predicates of a layer (0 the group, 1 the preview group); noSearch keeps a
    // walk to the row (RMBrigadeGroups.cpp).
    RMBrigade* GetLinkedBrigade(RMFormationManager::LinkDir dir, uint32_t layer) const;
    // The right neighbour; else, unless noSearch, the brigade behind the first of this row.
    RMBrigade* GetNextGroupMember(uint32_t layer, uint32_t noSearch) const override;
    // The left neighbour; else, unless noSearch, the brigade in front.
    RMBrigade* GetPrevGroupMember(uint32_t layer, uint32_t noSearch) const;
    // Follows the left links: the first brigade of this row.
    RMBrigade* GetRowStart(uint32_t layer) const;
    // Follows the left link, else the front link, while one is live: the group's leader.
    RMBrigade* GetGroupLeader(uint32_t layer) const;
    bool IsInGroup(uint32_t layer) const;
    // A live front or left link.
    bool HasGroupParent(uint32_t layer) const;
    // A live behind or right link, neither a front nor a left one.
    bool IsGroupRoot(uint32_t layer) const;
    bool IsInSameGroup(const RMBrigade& other, uint32_t layer) const;
    // Over the whole group of this brigade (its leader first): selectedTest and hoverTest are 0
    // for not tested, 1 for set, 2 for clear; with anyMember one passing member answers true
    // (false for none), else every member must pass (true for none); dummies count only with
    // includeDummies.
    bool TestGroupFlags(uint32_t layer, uint32_t selectedTest, uint32_t hoverTest, bool anyMember,
                        bool includeDummies) const;
    // The brigades of the group walk (dummies only with all).
    uint32_t CountGroupMembers(uint32_t layer, bool all) const;
    // The rectangle (left, front, right, back) of the members from this one on, each in the slot it
    // actually uses for the slot asked; dummies are left out; all zero when none was counted.
    void CalcGroupBounds(float out[4], uint32_t slot, uint32_t layer, uint32_t noSearch) const;
    // Its walk and run speeds (100.0 to start) lowered to those of its slowest real member.
    void CalcGroupSpeeds();
    // Its own walk and run speeds.
    void CalcSpeeds();
    // The distance between the edges (centres less both radii, never below 0); for a dummy over
    // its group, the least such distance of the members that follow it or stand still.
    float GetEdgeDistance(const RMBrigade& other, bool overGroup) const;
    bool IsLeaderCapturing() const;
    // The leader's current command is a siege.
    bool IsLeaderSieging() const;
    // In a group of the layer and first in its row: a live front, behind or right link, no left one.
    bool IsRowStart(uint32_t layer) const;
    bool IsLeaderAttacking() const;
    bool IsLeaderAttackingAtRange() const;
    // The current command's target moves, or it follows a moving leader to its group place.
    bool TestStateC() const override;
    // Inside the outline of the formation of the slot (never the preview slot).
    bool IsPointInFormation(uint32_t slot, const VX5Vector& point) const;
    // Its row is the group's first or stands right behind a dummy.
    bool IsInFrontRow(uint32_t layer) const;
    // Whether this brigade may be dragged into the group of the other.
    bool CanJoinGroupOf(const RMBrigade& other) const;

    // Joining a line by a drag (RMBrigadeLineJoin.cpp). The shown brigade this one may join whose
    // formation (its group target when grouped, else its local one) lies nearest the point, kept
    // in the game scene's join state only within 1.0 of it; the state is emptied otherwise.
    void FindLineJoinCandidate(const RMEntityWorldScene& scene, const VX5Vector& point) const;
    // Places this brigade into the candidate's group of the layer (1 with preview) on that side
    // (0 front, 1 left, 2 behind, 3 right): for the front and the back at lateral + along across
    // the candidate's row, for a flank at along down it. Answers how far the group's front moved
    // ahead.
    float ComputeLineJoin(RMBrigade& candidate, uint32_t side, float lateral, float along, bool preview);

    // The selected end of the group walk for the mouse's orders (RMBrigadeSelectedChain.cpp):
    // from this selected brigade along the left link, else the front link, through selected
    // brigades only, the farthest one reached; null when this brigade is not selected.
    RMBrigade* FollowSelectedLinkChain(uint32_t layer) const;

    // Row layout: the slot is 2 in layer 0 and 3 in layer 1; x of an offset is lateral, y depth.
    // The room between this brigade and its left or right neighbour; 0.0 for front, behind or none.
    float GetLateralGap(RMFormationManager::LinkDir dir, uint32_t slot, uint32_t layer) const;
    // For a live left or right link: stores the gap and answers gap < 2.0; else 0.0 and false.
    bool HasTightNeighbour(RMFormationManager::LinkDir dir, bool preview, float& gap) const;
    // Centres the members after this one on the group's bounds; answers the middle it took off.
    float CentreGroup(bool preview);
    // Moves the neighbours on that side by amount, up to the first with more than 0.25 of room
    // beyond it. Raises "Push brigades only supports left/right directions." otherwise.
    void PushBrigadesToGap(RMFormationManager::LinkDir dir, float amount, bool preview);
    // From the brigade behind this one on: the forward offset of kind to = that of kind from + delta.
    void ShiftGroupDepth(float delta, uint32_t to, uint32_t from, uint32_t layer);
    // Closes the forward gaps between the neighbours of its row.
    void CompactGroupDepth(bool preview);
    // No real member of its row overlaps the lateral span.
    bool IsGroupSpanFree(float left, float right, bool preview) const;
    // The row member a brigade at that lateral offset goes next to, and on which side (1 left,
    // 3 right); null for an empty row.
    RMBrigade* FindGroupInsertPoint(float lateral, uint32_t& side, bool preview) const;
    // Pushes the neighbours on that side (1 or 3) outward until they no longer overlap; raises
    // "Push brigades only supports left/right directions." otherwise.
    void PushBrigades(RMFormationManager::LinkDir side, bool preview, float gap);
    // Places this brigade into the group of target on that side, shifted by (lateral, depth);
    // rows behind move back to make room. growth answers how far the group's front moved ahead.
    void InsertIntoGroup(RMBrigade& target, RMFormationManager::LinkDir dir, float lateral, float depth,
                         uint32_t layer, float& growth);
    // The miniature of its type; a dummy's is the one all its members share, else its own type's.
    void UpdateMiniature();

    // Formation positions (RMBrigadeFormations.cpp): kind is a RMFormationManager::PosType, layer a
    // link layer; forward runs along the facing, lateral along its side axis (-y, x). They
    // allocate nothing and recurse once per group level.
    VX5Vector& GetFormationPos(VX5Vector& out, uint32_t kind, uint32_t layer, float forward, float lateral,
                               const VX5Vector* origin, const VX5Vector* facing) const;
    VX5Vector& GetFormationDir(VX5Vector& out, uint32_t kind, uint32_t layer, float forward, float lateral,
                               const VX5Vector* facing) const;
    VX5Vector& GetFormationSide(VX5Vector& out, uint32_t kind, uint32_t layer, float forward, float lateral,
                                const VX5Vector* facing) const;
    // The current formation, else the local target, else (grouped) the group target; raises.
    RMEntityFormation* GetFormation() const;
    // The local target, else (grouped) the group target; raises for a dummy or none.
    RMEntityFormation* GetTargetFormation() const;
    // The group target under a group parent, else the local target; raises for a dummy or none.
    RMEntityFormation* GetFinalTargetFormation() const;
    // The first filled slot from kind on (0, 1, 2); the preview kind as it is. Raises "Error
    // getting actual pos type. No types are valid." without one.
    uint32_t GetActualPosType(uint32_t kind) const;
    // The new facing (and goal facing with alsoTarget); the formations are mirrored on a reversal
    // unless placeUnits is set or it is a dummy.
    void SetDirection(const VX5Vector& direction, bool alsoTarget = true, bool placeUnits = false);
    // Mirrors every formation it holds.
    void FlipFormations();
    // The group offset of the slot.
    const VX5Vector& GetGroupOffset(uint32_t slot) const { return formationManager.GetGroupOffset(slot); }
    // The path segment that carries the formation point, or null.
    const VX5PathSegment* GetFormationSegment(uint32_t kind, uint32_t layer, float forward, float lateral) const;
    // Rebuilds the preview formation from the target formations (for a dummy, those of each
    // member): the "Siege" formation type with siege, else the default one. Raises "Error
    // previewing formation. Formation not found." and "Formation type not found.".
    void ResetTargetFormations(bool siege);
    // Moves pos by the formation-local offset (lateral, forward) unless the place is impassable;
    // with moveTarget the current command's target offset follows.
    void MoveByOffset(const VX5Vector& offset, bool moveTarget);
    // A new outline of four corners around the formation of the kind, grown by the margin; a
    // centred circle stands half its depth ahead of its anchor.
    std::unique_ptr<VX5StaticPoly> BuildFormationPoly(uint32_t kind, float margin) const;
    // Keeps followGroupCurrent (at its place: within 0.5 to start, within 2.0 to stay), then the
    // blocked test.
    void UpdateFollowState();
    // The leader's targetBlocked: whether the front of a target formation is blocked.
    void UpdateTargetBlocked();
    // Enters the final target formation into the collision grid (RMBrigadeFootprint.cpp) as
    // "FORM" discs pulled towards pos: while cached one per unit (the unit's id, position and
    // region), else one per slot (the slot's index) at its place about goalPos, facing goalDir
    // (the default facing when that is not of unit length), or at goalPos where the region there
    // is closed, a city's or not of its medium. The system goes active. Nothing while it holds a
    // live collision system; raises the errors of GetFinalTargetFormation before it makes one.
    void UpdateFormationFootprint();

    // Members of the groups and formations.
    // The owned chain along which the target formation's front is drawn up, or null.
    std::unique_ptr<VX5PathSegment> frontLine;

    // Its answers as a mobile object and the width of its way (RMBrigadeMovement.cpp).
    // The speed allowed now (RMBrigadeSpeed.cpp): none while its units back off or while held;
    // the run or walk speed, a ship braking before its way ends, a dummy paced by its members,
    // a member catching up with its leader, slower in contact and while its units trail.
    float GetSpeed() const override;
    // The mover walks pos, not the centre of the men (GetPosition), which trails pos on the march: a path
    // asked for from the centre would set the brigade back to it.
    VX5Vector& GetMoverPosition(VX5Vector& out) const override { return out = pos; }
    VX5Vector& GetDirection(VX5Vector& out) const override { return out = dir; }
    VX5Vector& GetGoal(VX5Vector& out) const override { return out = goalPos; }
    VX5Vector& GetGroupPosition(VX5Vector& out) const override { return out = pos; }
    // Refuses with 0 a point closed to its movement flags; otherwise moves there (MoveTo, so
    // plates and map regions notice), adds the distance to moveAmount and answers 1.
    int32_t SetGoal(const VX5Vector& point) override;
    // False while a live container link holds it.
    bool CanMove() const override { return !containerLink.IsValid() || containerLink.Get() == nullptr; }
    // The width of its group's bounds when it leads a group, else of its current formation (the
    // base's 0.3 without one).
    float GetPathWidth() const override;
    float GetDirectionDot(const VX5Vector& v) const override;
    bool IsWaterborne() const override { return m_type->waterunit; }
    int32_t GetMovementClass() const override { return m_type->GetMoveStyle(); }
    // False while it carries out an "attack" with an engaged enemy; else true beyond 0.3 squared.
    bool NeedsPath(float squaredDistance) const override;
    // A request of its own failed: its current command is dropped, the player hears of it, and
    // a brigade that is no dummy leaves its group (RMBrigadeCurrentCommand.cpp).
    void CheckGoal(RMPathRequest* request) override;
    // The object test installed on each path request of a brigade (context: the brigade); it
    // refuses no region.
    static bool TestPathRegion(void* context, const RMPathRegion* region);
    // Takes the brigade out of its group of that layer: the grid closes over its place and it
    // keeps no link into the group.
    void LeaveGroup(uint32_t layer);

    // What the unit update records and reads of the melee (RMBrigadeMeleeRecord.cpp).
    // Enters the attacking brigade in engagedBy, stamped with the game clock's day: one entry per
    // attacker id, whose time the latest call sets; only a new entry tells the quests
    // (RMQuestManager::ConsiderEngageSubTasks). A link whose brigade is gone changes nothing.
    void NoteEngagedBy(const Link& attacker);
    // Adds days of fighting to the opponents entry of the attacking brigade, made when missing.
    void AddDamageCredit(const Link& attacker, float days);
    // The share added to 1 on melee damage taken; no rule raises it yet.
    float GetDamageTakenFactor() const { return 0.0f; }
    // The enemy brigades pressing on it, by which melee damage dealt is divided (1 + count); no
    // rule counts them yet.
    float GetPressingEnemyCount() const { return 0.0f; }

    // What the units' missile throws record and ask (RMBrigadeMeleeRecord.cpp).
    // NoteEngagedBy's steps on hitBy, for the brigade whose missiles are coming in.
    void NoteHitBy(const Link& attacker);
    // The steps of both on one of the two maps.
    void NoteContact(std::map<uint32_t, Contact>& contacts, const Link& attacker);

    // Members, with their defaults.
    Link gameListLink;
    // The trade route the brigade serves as a caravan.
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> tradeRouteLink;
    bool deleted = false;
    bool dummy = false;
    int32_t schedulerPriority = NoUpdateLevel;
    RMCmdObject::Link home;
    uint32_t homeCityNumber = 0;
    uint32_t name = 0;
    uint32_t tooltip = 0;
    uint32_t pedia = 0;
    float morale = 1.0f;
    float rebelThreshold = 0.0f;
    float moraleTimer = 0.0f;
    float soundTimer = 0.0f;
    float wanderTimer = 0.0f;
    float recruitProgress = 0.0f;
    std::array<uint32_t, SkillCount> skillLevels{};
    std::array<uint32_t, SkillCount> generalSkillLevels{};
    uint32_t skillPoints = 0;
    float xp = 0.0f;
    uint32_t level = 0;
    std::array<uint32_t, SelectionStateWords> selectionState{};
    RMFormationManager formationManager{this};
    VX5Vector pos;
    VX5Vector goalPos;
    VX5Vector dir{0.0f, -1.0f};
    VX5Vector goalDir{1.0f, 0.0f};
    VX5Vector centre;
    VX5Vector prevCentre;
    // Where the camera shows the brigade when asked where it was last seen: this position while
    // the flag is set ((0, 0) for none recorded), its own position otherwise.
    VX5Vector lastKnownPosition;
    bool useLastKnownPosition = false;
    float centreHeight = 0.0f;
    float radius = 0.0f;
    float crowdScore = 0.0f;
    float crowdStamp = 0.0f;
    bool holdsFront = true;
    float holdsFrontTime = 0.0f;
    bool enemyNear = false;
    VX5Vector displayDir{0.0f, -1.0f};
    float moveAmount = 0.0f;
    float neighbourhoodTime = 0.0f;
    // The game day of the brigade's last change that the AI's plans depend on: its last move far
    // enough to refresh its neighbourhood.
    float changeStamp = 0.0f;
    bool followGroupCurrent = false;
    bool hasGoal = false;
    float underFireFraction = 0.0f;
    float meleeTimer = 10.0f;
    float missileTimer = 10.0f;
    bool running = false;
    float stamina = 1.0f;
    float campProgress = 0.0f;
    float groupWidth = 0.0f;
    std::unique_ptr<ContainerExit> containerExit;
    Link exitLink;
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> terrainProp;
    float enemySearchTimer = 0.0f;
    Link enemy;
    VX5Vector enemyDir;
    std::map<uint32_t, Contact> hitBy;
    std::map<uint32_t, Contact> engagedBy;
    float cacheTime = 0.0f;
    bool stance = false;
    std::vector<uint32_t> statusIcons;
    BrigadeCaptiveState captiveState = CaptiveNormal;
    int32_t terrainValue = 0;
    float walkSpeed = 6.0f;
    float runSpeed = 12.0f;
    std::unique_ptr<RMPathMesh> pathMesh;
    uint32_t numReinforcements = 0;
    std::vector<UnitEntry> units;
    std::unique_ptr<VX5EntityBase> miniature;
    std::array<float, SoundLayerCount> soundLayers{};
    uint32_t stateFlags = 0;
    float targetTime = 0.0f;
    float statusStamp = 0.0f;
    std::vector<RMPressurePlate*> pressurePlates;
    std::list<Opponent> opponents;
    std::vector<RMPressurePlateDynamic*> dynamicPlates;
    // Its units fade out once the world view has turned into the strategic map.
    bool hidden = false;

    // A command handed over (RMBrigadeExecuteCommand.cpp), by its kind: carried out at once
    // (paces, formations, supplies in a container, surrender, rout, rebellion, home changes) or
    // adopted, an owned copy becoming the current command that the command progress carries out
    // (moves, attacks, camps, work on a target). A group member keeps its place for the kinds its
    // leader leads. The caller keeps its own command. True for every command not refused; false
    // for none. Raises "Unrecognized command given to a brigade. (%s)" for a kind no brigade
    // takes, and the errors of DetachGenerals, DeboardUnits, Disband, ChangeHome, Construct and
    // Destruct (see the file).
    bool ExecuteCommand(RMEntityCommand* command) override;

    // Orders and defeat (RMBrigadeExecuteCommand.cpp, RMBrigadeRout.cpp, RMBrigadeNotices.cpp,
    // RMBrigadeExperience.cpp).
    // The notice numbers and their two wordings; the log kinds of a notice about another
    // faction's brigade (and a level-up) and about one of the player's own losses.
    static constexpr uint32_t NoticeVariantPlain = 0x407;
    static constexpr uint32_t NoticeVariantAlternate = 0x40a;
    static constexpr uint32_t NoticeLogOther = 3;
    static constexpr uint32_t NoticeLogOwnLoss = 5;
    // An element of a notice to fill: the "id" it is found by, and either the text appended to it
    // or, with an attribute name, the attribute's value.
    struct NoticeField
    {
        const wchar_t* id;
        std::wstring text;
        const wchar_t* attribute = nullptr;
    };
    // Posts the game string "Num<number>::Num<variant>" (variant by IsSpecialBrigade), read as
    // mark-up, its fields filled where the text has them, to the game scene's log with the kind.
    // Without a game scene nothing is read or posted. Raises the string table's error for a
    // missing text and "The notice text <name> is not mark-up: <reader's error>".
    void PostNotice(uint32_t number, const std::vector<NoticeField>& fields, uint32_t logKind);
    // The home test of the notices: a live home of its own controlling faction that is no trade
    // route, or any live home of an escort.
    bool HasHomeToSpeakOf() const;
    // Its controlling faction is the running game's player faction.
    bool IsPlayersBrigade() const;
    // Releases the pending path requests and takes over the given ones' references in order.
    void TakePathRequests(const std::list<RMPathRequest*>& requests);
    // The rout of a beaten brigade (kind 13): see RMBrigadeRout.cpp. Always true.
    bool Rout();
    // Shares total among the opponents by their damage (only the player's brigades of types that
    // earn experience and no override faction are paid), appending "<dd>name receives n XP</dd>"
    // lines wrapped in "<dl>...</dl>" to summary; the opponents are emptied in every case.
    void DistributeExperience(float total, std::wstring& summary);
    // Adds the experience to one of the player's brigades below the top level, with at most one
    // level-up (skill points, notice 0x414, tip 12).
    void AwardExperience(float amount);
    // Releases the brigades it holds (their container links cleared) and answers them in order.
    std::list<RMCmdObject::Link> DetachGenerals();
    // Makes the city of its own faction its home: it leaves the old home city's list, takes the
    // new city's brigade number (0 for a type without unit point cost) and joins the new city's
    // list. Nothing for a city of another faction; the number is found before anything changes,
    // so a refused number (AssignBrigadeNumber's errors) leaves it where it was.
    void MoveHomeTo(RMCity& city);
    // Steps of ExecuteCommand: a move (a short direct step or the march adopted), a rotation,
    // a formation change that keeps its row closed up, the supplies between it and its holder
    // (drop gives all, pick-up what fits), the unloading of a ship into its holder and the
    // defection to faction 0.
    bool ExecuteMove(RMEntityCommand& command);
    bool ExecuteRotation(RMEntityCommand& command);
    bool ExecuteFormationChange(uint32_t formationKind);
    void ExchangeSupplies(RMCmdObject& holder, bool drop);
    void DeboardUnits();
    void Rebel();
    // Steps the rout and the destruction share: leaving the group (a front-row brigade of a
    // group without a front line dissolves it), the fields of a defeat notice (title, home and
    // the links to the home and to the place of the loss), notice 0x410 of a player's brigade
    // with a live home lost for good, and the end of the hero's phase for the "Tarvic" tag.
    void LeaveGroupBeaten();
    std::vector<NoticeField> HomeNoticeFields(const VX5Vector& lossPoint);
    void PostLostForGood(bool player);
    void EndHeroPhase();
    // The destruction notice by reason, water, player and home.
    uint32_t ChooseDestructionNotice(uint32_t reason) const;

    // The AI task force it belongs to (RMBrigadeTaskForce.cpp): at most one; empty when none or
    // when that task force went.
    VX5PtrListIterTypes::tracked_iterator<RMFactionTaskForce> taskForce;

    // The handle of its collision system (RMCollisionSystem.h); no brigade of this game makes one,
    // so in play it stays empty.
    VX5PtrListIterTypes::tracked_iterator<RMCollisionSystem> collisionObject;
    // Its collision system (RMBrigadeCollision.cpp). The think's test answers false in this game,
    // so each think lets go of a system the brigade holds; the routines that make and keep one
    // serve a brigade that holds one already.
    // Its units' discs and the pull of its gathering point.
    static constexpr float CollisionRadius = 0.3f;
    static constexpr float CollisionNear = 1.0f;
    static constexpr float CollisionFar = 2.0f;
    bool UsesCollisionSystem() const { return false; }
    // The think's step: with the test, make the system or move its gathering point; without it,
    // let go of the system.
    void UpdateCollisionSystem();
    // A system of the game's collision manager when it holds none, one object per live unit
    // (the unit's id, position and region, radius 0.3, soft, not fixed, pulled by "FORM" at pos
    // from 1.0 to 2.0), active. Raises "Brigade (%d) has no game to make its collision system in."
    // without a game.
    void MakeCollisionSystem();
    // Every object's "FORM" point to pos.
    void MoveCollisionTargets();
    // The objects brought in line with the live units after its membership changed (units kept
    // stay where relaxation put them).
    void RebuildCollisionObjects();
    // The object of a unit that leaves (by its id), or the system's last object without a unit;
    // nothing without a live collision system.
    void RemoveUnitCollisionObject(const RMEntityUnit* unit);
    // Takes it out of its live task force, if any.
    void LeaveTaskForce();

    // On screen (RMBrigadeRender.cpp). Nothing unless the world scene shows the brigade (view
    // state 1 or 2). At view level 1 every visible unit, and each live unit attached to it, lets
    // its meshes follow the squared camera distance d and files its main mesh in pass 0 when d is
    // below the detail distance squared (four times that for a water brigade), else in pass 1;
    // its secondary mesh in pass 5 with the shadow map on, in pass 2 with unit reflections up to
    // height 0.61 and in pass 3 with units under water up to 0.11. Raises "Error rendering unit:
    // %s. Mode (%d) not defined.", "... Mesh not defined for mode: %d." (also for a missing
    // secondary mesh a pass needs) and "... Skin texture not defined for mode: %d.".
    void GetRenderObjects(RMEntityWorldScene& scene) override;

    // Against the screen (RMBrigadePicking.cpp). Whether the view point lies in one of the
    // brigade's upright boxes (RMScreenBox, on the camera's ground axes) projected by the
    // view-projection matrix: on the strategy map (blend above 0.0) one box of half-size 1.6
    // around pos from the ground to the selection radius plus the load factor; else one box of
    // half-size 0.3 per visible unit from its height to 0.5 above it. The first box hit gives the
    // mean of its corners' depths; false without a hit.
    bool PickOnScreen(float& depth, const VX5Vector& point, const RMScreenBox::Axes& axes,
                      const VX5Matrix& viewProjection) const;
    // The corner of a box centred over the brigade, above its highest projected point (below its
    // lowest with below set): one raised point on the strategy map or while held, one point by
    // pos while uncached, else pos and up to 199 of its units that are in the world and not faded
    // below 0.5. A point in the camera's plane counts for nothing; without any point the corner
    // is (0, 0). With clamp the box is kept inside the window.
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                         const VX5Vector& boxSize, VX5Vector* ownPoint) const override;
    // The commandable object's release; then, unless the scene still shows the brigade from the
    // last frame (view level 1 or 2, view state 1), the units of a cached brigade are out of view.
    void ReleaseResources() override;

    // Formation outlines (RMBrigadeOutline.cpp). A vertex of the shared outline buffer: the
    // world point (x, 0, z), an ARGB colour and texture coordinates; 24 bytes.
    struct OutlineVertex
    {
        float x;
        float y;
        float z;
        uint32_t colour;
        float u;
        float v;
    };
    // Where an outline is written: room for so many vertices and 16-bit indices, the buffer index
    // of vertices[0], and the counts written so far.
    struct OutlineWriter
    {
        OutlineVertex* vertices = nullptr;
        uint32_t vertexRoom = 0;
        uint16_t* indices = nullptr;
        uint32_t indexRoom = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;

        // False, nothing written, without room.
        bool AddVertex(const VX5Vector& map, uint32_t colour, float u, float v);
        // The two triangles of the quad between the written vertices a0-a1 and b0-b1.
        bool AddQuad(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1);
    };
    // The band around the formation of the kind where (forward, lateral) of the layer puts it:
    // band width min(0.1, a quarter of the width), white or, when the formation's front is
    // blocked there, red, opaque for outline kinds 1 and 3 and at alpha 196 otherwise; rows at
    // depth 0, the band, every tile (the formation's depth, at most twice the terrain's grid
    // spacing) while the band allows, and the back band, four vertices a row and 18 indices a
    // row pair; with showSlots a square of half size 0.1 per slot. hasGoal is set while building
    // and put back. True when written, and at once for a dummy; false for an empty slot or when
    // the room ran out (what was written stays).
    bool BuildFormationOutline(OutlineWriter& out, uint32_t kind, uint32_t layer, uint32_t outlineKind,
                               bool showSlots, float forward, float lateral, const VX5Vector* origin,
                               const VX5Vector* facing);
    // The same band for a formation whose front follows a curve: columns at the inner band edges,
    // refined where the side axis turns (RefineSideAxes), the outer ones pushed out by the band;
    // four rows (front, band, back band, back) and one quad per neighbouring column pair.
    bool BuildCurvedFormationOutline(OutlineWriter& out, uint32_t kind, uint32_t layer, uint32_t outlineKind,
                                     bool showSlots, float forward, float lateral, const VX5Vector* origin,
                                     const VX5Vector* facing);
    // The group preview while a selection is dragged onto another brigade (RMBrigadeGroupPreview.cpp).
    // For this brigade and each after it in the preview group's walk, dummies skipped: the bracket
    // band of each row it begins and its preview outline with its slots, all within 3000 indices
    // (those written already counted). The preview stands where origin and facing put its leader,
    // as an aimed command's does. Always true.
    bool DrawPreviewOutlines(OutlineWriter& out, const VX5Vector* origin, const VX5Vector* facing);
    // The band of corner brackets 0.2 outside the bounds of the row of the layer that begins here,
    // in the formations of the kind: white, opaque for the local-target and preview kinds and at
    // alpha 196 otherwise, open in the middle for the group-target and preview kinds; sections at
    // the front + 0.2, the front, every 0.5 back, the back and the back - 0.2. False, what was
    // written kept, when fewer than 4 vertices or 18 indices are free for a section.
    bool BuildRowBrackets(OutlineWriter& out, uint32_t kind, uint32_t layer, const VX5Vector* origin,
                          const VX5Vector* facing) const;
    // The marker where this brigade would join the preview group at the target's side (0 front, 1
    // left, 2 behind, 3 right; along is the drag's depth for a flank, its lateral for a front or a
    // back, in the group's coordinates): a strip of four sections along the target's edge on that
    // side, as long as this brigade's preview formation, that straddles the edge where a neighbour
    // or a row already stands there. False without a target or 8 free vertices, or when the
    // indices ran out (what was written stays).
    bool BuildJoinMarker(OutlineWriter& out, const RMBrigade* target, uint32_t side, float along,
                         const VX5Vector* origin, const VX5Vector* facing) const;
    // The preview of a command being aimed (RMBrigadePreview*.cpp): writes the aim back into the
    // command, keeps its preview paths and moves the preview formations; never gives the order.
    // The override reaches the running game's scene; always true.
    bool PreviewCommand(uint32_t passThrough, RMEntityCommand* command, float hold) override;
    bool PreviewCommand(RMEntityWorldScene& scene, RMEntityCommand* command, float hold);
    // Draws the outlines of the formations the aimed command would make and the ribbons of its
    // preview paths (RMBrigadeOutlineDraw.cpp); false only without the drawing resources. The
    // holdings' form stays callable on a brigade too.
    using RMCmdObject::DrawOutline;
    bool DrawOutline(RMEntityWorldScene& scene, RMEntityCommand* command);
    // Writes the aimed command's outlines after what out holds already; false when a builder
    // failed or the room ran out (what was written stays).
    bool FillCommandOutlines(OutlineWriter& out, const RMEntityCommand& command);
    // The outline staging arrays every outline batch is written into: 3000 vertices and 8000
    // indices, made once (main thread only).
    static constexpr uint32_t OutlineVertexLimit = 3000;
    static constexpr uint32_t OutlineIndexLimit = 8000;
    struct OutlineStaging
    {
        std::array<OutlineVertex, OutlineVertexLimit> vertices;
        std::array<uint16_t, OutlineIndexLimit> indices;
    };
    static OutlineStaging& GetOutlineStaging();
    // Uploads the batch into the two buffers and draws it once per pass of the shader (already
    // selected); false when a buffer does not lock or there is no device.
    static bool DrawOutlineBatch(VX5App* application, VX5DynamicVBResource& vertexBuffer,
                                 VX5DynamicIBResource& indexBuffer, VX5Shader& shader, const OutlineStaging& staging,
                                 uint32_t vertexCount, uint32_t indexCount);
    // Draws the ribbon of the brigade's own path with the shader at that width
    // (RMBrigadePathRibbon.cpp).
    void DrawPathRibbon(VX5Shader* shader, float width);
    // Draws the ribbons of the command's preview paths for this brigade, fading each in after it
    // was found; stops at the first one still searching or failed.
    void DrawPreviewRibbons(RMEntityWorldScene& scene, RMEntityCommand& command, float width);

    // A lateral place of a formation's front and the side axis there.
    struct SideSample
    {
        float lateral;
        VX5Vector axis;
    };
    // Inserts a sample at the middle between first and second (its axis that of the formation of
    // the kind and layer there) while they lie 0.01 or more apart and their axes' dot product is
    // below 0.99, then refines both halves.
    void RefineSideAxes(std::list<SideSample>& samples, std::list<SideSample>::iterator first,
                        std::list<SideSample>::iterator second, uint32_t kind, uint32_t layer) const;
    // The update's think (RMBrigadeThink.cpp, RMBrigadeUnitStep.cpp, RMBrigadeFieldRecruitment.cpp).
    // World flag bits the unit step keeps: units in melee, units backing off, units turning; 0x40
    // keeps a brigade from routing, like entering a container (0x2).
    static constexpr uint32_t FlagInMelee = 0x4;
    static constexpr uint32_t FlagUnitsBacking = 0x8;
    static constexpr uint32_t FlagNoRout = 0x40;
    static constexpr uint32_t FlagUnitsTurning = 0x1000;
    // Game days within which a timer counts as recent fighting for the rules of the think.
    static constexpr float RecentFightDays = 0.05f;
    // Drops the exit record (a brigade sent home, or one inside a container without a command).
    void ClearExit() { containerExit.reset(); }
    // The world scene placed it this frame or kept it in view (its view level 1 or 2).
    bool IsOnScreen() const { return viewLevel == 1 || viewLevel == 2; }
    // The rout rule of the think: fighting now, and out of morale, a slave, a worker or a
    // migrant; never a sheep flock, a rebel, a brigade held, entering or routing already.
    bool ShouldRout() const;
    // Where its current command takes it and how it faces there (see RMBrigadeGoal.cpp).
    void UpdateGoal();
    // Lets go of a live collision system: released (state 3) for the manager to delete, and the
    // handle dropped.
    void ReleaseCollisionSystem();
    // Fitting to a width (RMBrigadeWidthFitting.cpp). A brigade narrower than its target
    // formation (less 0.1) at that width gets a narrowed copy of it as its current formation
    // (kept while within 0.1 of the width); a width of 0 or less, or no narrower, removes it.
    // A dummy leader without a front line lays its rows out to the width (nothing while within
    // 0.1 of the last width) and keeps the widest row as groupWidth; 0 or less restores the
    // layout. Raises "Error getting actual pos type. No types are valid." for a brigade
    // without a local or group formation, before anything changed.
    void NarrowFormation(float width);
    struct RowExtent
    {
        float width = 0.0f;
        float depth = 0.0f;
    };
    // Lays out the row of layer 0 that starts with this brigade, its front at frontY: a row as
    // wide as maxWidth or less (or any row for a negative maxWidth) keeps its group layout; a
    // wider one closes its gaps when its formations fit side by side, else it is split into lines
    // 0.25 apart of narrowed formations (split is set for more than one line).
    RowExtent FitRowToWidth(float frontY, float maxWidth, bool& split);
    // Each member of its group within sqrt(50) of its target with a clear line to it stands
    // there at once, facing the target direction, with its layout restored.
    void SnapGroupToTargets();
    // The last brigade reached from this one by the links of the direction in layer 0.
    RMBrigade* GetLastInDirection(RMFormationManager::LinkDir dir);
    // The morale steps of a free and of a slave brigade. The free step (RMBrigadeMorale.cpp)
    // drops the rebellion buff and moves morale over the days since the last update: at once to
    // the target with flag 0x80, without "usemorale" or as a rebel; else towards the target
    // lowered by the faction's unpaid share, falling while it starves in the field, healing at
    // "constmoralehealrate" when not attacked within 0.5 days. It shows tip 4 to the player below
    // 0.5 and refreshes a selected brigade's status when the whole percent changes.
    void UpdateMorale();
    void UpdateSlaveMorale();
    // A cached sheep flock that stands in place gets a new grazing place: its units' places are
    // shuffled.
    void WanderFlock();
    // The status buffs (RMBrigadeStatusBuffs.cpp): the buff kinds that show the brigade's
    // condition, one row each.
    enum StatusBuff : uint32_t
    {
        BuffShipBeached = 0,
        BuffRouting = 1,
        BuffSurrender = 2,
        BuffSprinting = 3,
        BuffNoSupply = 4,
        BuffCamping = 6,
        BuffUnpaid = 12,
        BuffLowMorale = 13,
        BuffCantLeave = 14,
        BuffTradeRouteBlocked = 16,
        BuffHasGeneral = 17,
        BuffUnitsOnBoard = 18,
        BuffHasCargo = 19,
        BuffRoughWater = 20,
        BuffWaitingToExit = 21,
        BuffLockedInCombat = 22,
        BuffLevelUp = 23,
        BuffHomeless = 28,
        BuffForest = 29,
    };
    // The status-buff pass: stamps statusStamp with the game day, then sets or clears each status
    // buff from the brigade's state, in the order of StatusBuff's rows as the source lists them.
    // The rows of water units (0), troop carriers (18), consumers (4) and caravans (16) leave their
    // buff alone for every other brigade. A status buff whose type the game does not define is
    // not shown: the pass runs on.
    void UpdateStatusBuffs();
    // The conditions of the rows that take more than a line.
    // Its controlling faction leaves part of its upkeep unpaid, it is in the normal state and its
    // type costs upkeep.
    bool IsUnpaid() const;
    // Its live home is held by another controlling faction; never for an escort, nor for a
    // general of a computer faction.
    bool IsAwayFromHome() const;
    // One of its live contents is a brigade that is no general.
    bool CarriesTroops() const;
    // It is held, and its group leader has a command or is not held itself.
    bool IsWaitingInContainer() const;
    // A sheep herd, slave or migrant under a fresh capture; a trireme in melee with a trireme
    // met within 0.05 days; any other brigade in melee that is no cavalry and in good order.
    bool IsLockedInCombat() const;
    // It has skill points, and they cover the cost of raising some skill below the top level
    // (the game's skill cost table).
    bool CanRaiseSkill() const;
    // Adds the buff with the strength when set, else removes it; nothing for a buff type the game
    // does not define.
    void SetStatusBuff(uint32_t buff, bool set, float strength = 1.0f);
    // The holding of the front (RMBrigadeMorale.cpp), stamped in holdsFrontTime: always held by
    // a brigade that cannot fight, routs, surrenders, is held, is not in contact within 1.0 or is
    // not cached; lost in contact within 0.05 below morale 0.25, for an "alwaysswarm" type or a
    // blocked front; lost to an engaged enemy of at least half its strength more than 45 degrees
    // off its facing.
    void UpdateHoldFront();
    // The enemy step (RMBrigadeEnemy.cpp): out of the fight, the enemy and the records go; an
    // enemy that is hidden from the player, surrendered or beyond reach is dropped; every 0.1
    // game days the near regions are searched; the enemy is faced. Raises "Error setting enemy
    // brigade. Target brigade is a dummy brigade. (%d %s -> %d %s)" for a dummy command target.
    void UpdateEnemy();
    // Reveals the fog around it, then follows the cell under it (UpdateTerrainCell).
    void RevealFog();
    // Recruitment, casualties and formation sides (RMBrigadeRecruitment.cpp).
    // The units per game day it raises where it stands: "constrecruitdays" over its capacity is
    // the base time of a recruit, lengthened up to four times as its faction leaves its upkeep
    // unpaid; aboard a ship none; in another container 1 / 1.5 of the base; in a holding the base
    // (a quarter of it after combat there within 0.5 days, twice it with "healingbuff" on the
    // direct container); in the field none after an attack within 0.2 days, the base with
    // "healingbuff", a quarter of it camped and a tenth otherwise. 0.0 for capacity 0.
    float GetRecruitRate() const;
    // The variant of its notices: never for a general, an escort or a brigade of capacity 1; then
    // for a named brigade, a slave, a rebel, a migrant or sheep; never while routing or
    // surrendered; else when it has a captor.
    bool IsSpecialBrigade() const;
    // A unit starts to die: a brigade that uses morale loses GetMoraleLossPerCasualty, the live
    // enemies in engagedBy met within 0.1 days that use morale and stand in good order gain a
    // third of it up to their target, and the unit's slot of a cached brigade is refilled from
    // behind. Raises GetActualPosType's error for a cached brigade without a formation.
    void OnCasualty(const RMEntityUnit& unit);
    // On which side of the other brigade's formation (or of its row) the point lies (0 front,
    // 1 left, 2 behind, 3 right), how far outside it and where along that side; false, with the
    // outputs untouched, for a formation of no width or depth. Within this brigade's own group the
    // preview placement is asked.
    bool FindFormationSide(const RMBrigade& other, uint32_t kind, const VX5Vector& point, float& distance,
                           float& along, uint32_t& side) const;
    // Morale (RMBrigadeMorale.cpp).
    // 0.5 with a captor, else 1.0; plus the heroics bonus x "constmoraleheroicsbuff"; plus
    // "constmoraleshrinebuff" with a shrine's blessing on it or, held, on its outermost container.
    float GetTargetMorale() const;
    // 2.5, 3.5 or 5.0 over the capacity as it is at least 0.6, at least 0.3 or less full; 0.0 for
    // capacity 0.
    float GetMoraleLossPerCasualty() const;
    // The other brigade is a standing, real, hostile brigade, outside this one's group and
    // command, more than half as strong as this one (the group-wide strength estimates).
    bool IsSignificantEnemy(const RMBrigade& other) const;
    // Takes the unit out of the unit lists of the held brigades; raises "Cannot remove unit from
    // subgroup when the brigade is not cached." for a held brigade that is not cached.
    void RemoveUnitFromSubgroups(const RMEntityUnit& unit);
    // Whether a listener there (world x, height, z) hears the brigade: within 30.0 on the ground.
    bool IsWithinHearing(const VX5Vector3D& listener) const;
    // The unit step: each unit updated and stamped, centre and radius, timers, combat flags,
    // deaths, the stance and the sound layers (RMBrigadeUnitStep.cpp).
    void UpdateUnits();
    // Destroys a unit entity: through the game's unit list when it is listed there, else directly.
    static void DestroyUnitEntity(RMEntityUnit* unit);
    // Starts a unit's death: Dead when its mode has no Dying action or a draw of 100 falls below
    // 76, else Dying; nothing for a mode with neither.
    static void StartDeathAction(RMEntityUnit& unit);

    // Command progress (RMBrigadeCommandProgress.cpp, RMBrigadeCombatProgress.cpp,
    // RMBrigadeCaptureProgress.cpp, RMBrigadeCargoProgress.cpp, RMBrigadeCampProgress.cpp,
    // RMBrigadeEnterProgress.cpp), run once per update. First the checks of every update: a
    // brigade without units (not a dummy) drops its path and commands; a group member ends its
    // own command; an interruptable command of a brigade at its place ends under fire or in
    // melee; a brigade locked in combat sprints to a target not engaged with it or gives the
    // command up; a command aimed outside the brigade's container takes it out first. Then the
    // step of the command's kind waits, works or ends the command; without a command the next
    // queued one starts once the brigade stands still. Raises "Error exiting container. Unit:
    // %d, %s, Command: %s, Container: %d, %s\n%s" when leaving the container fails; the steps
    // raise "Cargo type beng dropped does not have a bag pile.", "Pile entity not found: %s, %s",
    // "New pile (%s - %s) cargo type (%d) does not match cargo type being dropped (%d).",
    // "Cannot not settle into a non-city object." and "Error boarding ship. Another brigade is
    // already entering/exiting.".
    void UpdateCommandState() override;
    // The merge test: two slave brigades of fewer than 40 units each, or a general and one
    // armed brigade of the same controlling faction, neither held by the other, fresh, beaten,
    // routing, surrendered, a trireme or a catapult.
    bool CanJoin(const RMBrigade& other) const;
    // Both slave brigades: the other's units pass to this one up to 40, with the share of its
    // supplies that they carried; an emptied other is marked deleted and leaves its group.
    void MergeSlaveBrigade(const Link& other);
    // Leaving the field (RMBrigadeRoutBrigade.cpp, RMBrigadeCaptureSlaves.cpp, RMBrigadeReturnHome.cpp,
    // RMBrigadeDeathPile.cpp).
    // The brigade that the routing units of this one run as: a new brigade of the same type (from
    // the entity manager) gets every unit that stands in the open (units still inside a container
    // are destroyed), the supplies, the owner and captor, the place and facing, the routing state
    // and the "Rout" formation; this brigade keeps no units and no supplies. Empty when no unit
    // could go (the new brigade is then deleted). Raises "Cannot create empty rout brigade." and
    // "Error creating rout brigade. Entity not found." before anything changes.
    Link CreateRoutBrigade();
    // Takes the brigade at once into its home city or villa, in the normal state, with the home's
    // side when the home changed hands. Raises "A brigade without a home city cannot be told to
    // return home.", the unsupported-home error and "Error sending a brigade home. Rebels and
    // Slaves should not return home when defeated." before anything changes.
    void ReturnHome();
    // Dissolves the brigade into its container: its generals go there, its supplies to a city or
    // fort that holds it, the selection to the outermost container; it is marked deleted.
    void Disband();
    // Pitches camp: the "camp" command carried out, the camp formation, the units placed (and on
    // foot, camping, when cached). Raises "Shouldn't call camp function when the brigade is already
    // camping." and "Camp command not defined" before anything changes.
    void Camp();
    // Leaves its supplies, when above 1.0, as a pile of the type's "supplydeathpile" on a free spot
    // ahead of, beside or behind its centre (else at pos), owned by its controlling faction; its
    // supplies become 0.0. Raises "Error creating death pile. (%s, %s)" for a pile type the entity
    // manager lacks, with the supplies untouched.
    void DropDeathPile();
    // The formation kinds and unit states these use.
    static constexpr uint32_t RoutFormation = 17;
    static constexpr uint32_t CampFormationKind = 14;
    static constexpr int32_t UnitModeFoot = 0;
    static constexpr int32_t UnitModeSlave = 5;
    static constexpr int32_t UnitActionSurrenderIdle = 19;
    static constexpr int32_t UnitActionCamp = 26;
    // The enemy brigade (RMBrigadeEnemy.cpp).
    // Missile damage per throw above 0, and neither routing, surrendered nor slave.
    bool IsShooter() const;
    // Within this edge distance an enemy is picked: the missile range + 3.0 for a shooter, else 7.0.
    float GetEnemyReach() const;
    // The current command's target is the object of that id.
    bool IsCommandTarget(uint32_t objectId) const;
    // Whether the other may be picked as this brigade's enemy: no dummy, not surrendered, not
    // held, of the same medium, of another controlling faction and not hidden.
    bool IsEnemyCandidate(const RMBrigade& other) const;
    // The candidate of the near regions' brigades at the least edge distance below reach (the
    // first met of equally near ones), with that distance in bestDistance (reach for none).
    RMBrigade* FindNearestEnemy(float reach, float& bestDistance) const;

    // The current command (RMBrigadeCurrentCommand.cpp). Before the base takes the new command,
    // what the old one left is undone: a camp given up for anything but another camp is struck
    // for it and the brigades after it in its group, and the units of an "enter" or "settle" come
    // back (see the file).
    void SetCurrentCommand(RMEntityCommand* command) override;
    // The type has a formation for the camp kind.
    bool CanCamp() const;
    // The camp prop goes and a camp target formation gives way to the default formation.
    void StrikeCamp();
    // The units that went into the target of an "enter" or "settle" come back: all when the
    // target is its own, else only generals and the units that had not gone in; those left
    // behind are destroyed with their linked units.
    void RecallEnteredUnits();

    // Leaving containers (RMBrigadeExit.cpp).
    // The slot spacing across an exit and the probe length of the free width there.
    static constexpr float ExitSlotSpacing = 0.2f;
    static constexpr float ExitProbeLength = 20.0f;
    // Leaves the container through the exit (see the file). Raises "Exit container called on
    // brigade that is not in a container." and, before anything changes, "Error brigade (%d, %s)
    // exiting container (%d, %s). No region found at %.2f, %.2f.".
    void ExitContainer(const VX5Vector& point, const VX5Vector& direction, const float& width, const uint32_t& gate);
    // Through the container's exit towards the target.
    void ExitContainerTowards(const VX5Vector& target);
    // Through the exit the command's "exitpt", "exitdir", "exitwidth" and "exitgate" name; raises
    // "Exiting a container requires an active command." without a command.
    void ExitContainerByCommand(RMEntityCommand* command);
    // Whether the region exists, has a medium bit, flags 0x80 and 0x10 clear and this brigade's
    // medium bit set.
    bool IsRegionUsable(const RMPathRegion* candidate) const;

private:
    // The steps of LoadSavedState (RMBrigadeSave.cpp): the region and its registration, the plates,
    // the home city or home object, the reinforcements and units.
    void LoadRegion(const VX5XMLTree& element);
    void LoadPlates(const VX5XMLTree& element);
    void LoadHome(const VX5XMLTree& element);
    void LoadUnits(const VX5XMLTree& element);
    // The status string of the full tooltip's "%COMMAND%" when no flag, captive state or
    // container rule applies (RMBrigadeTooltip.cpp).
    uint32_t GetCommandStatusString() const;
    void SearchEnemy(float reach, float now);
    void FaceEnemy(const RMBrigade& current);
    // The fill of the supplies on leaving a container: the deficits of itself and its held
    // brigades that consume supplies, at most what the container holds and it can carry.
    void TakeSuppliesFrom(RMCmdObject& holder);
    // The steps of the goal update (RMBrigadeGoal.cpp).
    void FollowLeader();
    void GoalIdle();
    void GoalAttack(RMEntityCommand& command);
    void GoalAttackRange(RMEntityCommand& command);
    void GoalApproach(RMEntityCommand& command);
    // The point, or the brigade's pos when no region usable for this brigade holds it.
    VX5Vector OnUsableGround(const VX5Vector& point, const RMBrigade& target) const;

private:
    // The steps of the command preview (RMBrigadePreview*.cpp).
    // Who previews for this brigade: itself, the root of its layer-1 chain, or nobody (null) when
    // the group's selected root does it itself.
    RMBrigade* FindPreviewHandler(uint32_t commandKind, bool handOverAlways) const;
    // The command's requests survive only while this player's brigade stands at its goal aiming
    // where the request ends.
    void ReleaseStalePreviewPaths(RMEntityCommand& command);
    // Asks the one container that holds every selected object for its exit towards the target;
    // false when that container sits in another and the preview ends.
    bool PreviewSharedExit(RMEntityCommand& command, bool& sharedContainer);
    void PreviewPath(RMEntityCommand& command, float hold, bool shift, bool sharedContainer);
    void PreviewMove(RMEntityWorldScene& scene, RMEntityCommand& command);
    void PreviewResize(RMEntityWorldScene& scene, RMEntityCommand& command);
    void PreviewSiege(RMEntityWorldScene& scene, RMEntityCommand& command);
    void PreviewRotate(RMEntityWorldScene& scene, RMEntityCommand& command);
    void PreviewOrderDrag(RMEntityWorldScene& scene, RMEntityCommand& command);
    // Whether the command is carried out in a siege formation for this preview.
    static bool IsSiegePreview(const RMEntityCommand& command);
    // The end of the last order: the last queued command's target point, else the current one's,
    // else pos.
    VX5Vector GetLastOrderedPosition() const;
    bool HasPreviewLink(uint32_t layer) const;

private:
    // The world patch it stood on at its last look, never read through (null before the first
    // look or where the game keeps no patch), with its grid position; terrainValue holds the cell.
    const RMWorldPatch* m_terrainCell = nullptr;
    uint32_t m_terrainColumn = 0;
    uint32_t m_terrainRow = 0;
    // The world point of the group coordinates (those of the group's leader) in the formations of
    // the kind, the preview's leader placed by origin and facing, with the side axis there when asked.
    VX5Vector GroupPoint(uint32_t kind, uint32_t layer, float forward, float lateral, const VX5Vector* origin,
                         const VX5Vector* facing, VX5Vector* side) const;
    // What both outline bands share: the formation of the slot, its colour and texture base,
    // band, width and depth.
    struct OutlineFrame
    {
        RMEntityFormation* formation = nullptr;
        uint32_t colour = 0;
        float baseU = 0.0f;
        float baseV = 0.0f;
        float band = 0.0f;
        float width = 0.0f;
        float depth = 0.0f;
    };
    // False for an empty formation slot; runs the front test where the formation stands.
    bool PrepareOutline(OutlineFrame& frame, uint32_t kind, uint32_t layer, uint32_t outlineKind, float forward,
                        float lateral, const VX5Vector* origin, const VX5Vector* facing);
    // A square of half size 0.1 per slot of the formation, turned by the slot's direction; false
    // when the room runs out.
    bool AddSlotSquares(OutlineWriter& out, const OutlineFrame& frame, uint32_t kind, uint32_t layer, float forward,
                        float lateral, const VX5Vector* origin, const VX5Vector* facing) const;
    // The strategy-map blend of the game's scene; 0.0 without one.
    float GetSceneStrategyBlend() const;
    // The unit passes of a frame and the squared distance below which a unit is near.
    struct UnitPasses
    {
        bool shadows;
        bool reflections;
        bool underWater;
        float nearLimit;
    };
    void FileUnitRenderObjects(RMEntityWorldScene& scene);
    static void FileUnit(RMEntityWorldScene& scene, RMEntityUnit& unit, float d2, const UnitPasses& passes);

    static RMApp* ApplicationOf(const RMBrigadeType* type);
    // The message with the brigade's id, type name, "G" or "NG" and "Y" or "N" per formation slot.
    std::string DescribeFormations(const char* message) const;
    // The front test of its final target formation where the formation of the kind stands.
    bool IsFrontBlocked(uint32_t kind) const;
    // The four corners of the outline of the formation of the kind, grown by the margin: front
    // left, front right, back right, back left.
    void FormationCorners(uint32_t kind, float margin, VX5Vector corners[4]) const;
    // The captor's new slave brigade of this brigade's men (RMBrigadeCaptureSlaves.cpp); this
    // brigade's units are destroyed.
    RMCmdObject::Link MakeSlaveBrigade(int32_t captor);
    // Steps of the construction after the defaults.
    void TakeTexts();
    void DrawRandomFactors();
    void MakeMiniature();
    RMCmdObject* OutermostInKind(uint32_t kind) const;
    // Steps of the update (RMBrigadeThink.cpp); each answers nothing and follows the order of the
    // update.
    void ThinkStart();
    void ThinkPlacement(bool paused, bool& free);
    void ThinkPathLookAhead(bool paused);
    void ThinkFacing();
    void ThinkFormationRepair();
    void ThinkFollowGroup();
    void ThinkSheepAndSea(float days);
    void ThinkStamina(bool paused, float days);
    void ThinkCamp(float days);
    void ThinkConduct(float days, float now);
    void ThinkSuppliesAndBuffs(float now, float seconds);
    void ThinkGroupState(bool paused, float days);
    void ThinkAlerts(float now);
    void ThinkEnd();
    // Culls the units beyond keep from the front of the list (fading live ones out first); true
    // when no unit remains.
    bool CullUnits(uint32_t keep);
    // Field recruitment (RMBrigadeFieldRecruitment.cpp): the completion of a new or defeated
    // brigade with its notice, else the progress towards the next unit.
    void ThinkRecruitment(float days, float now);
    void CompleteRecruitment();
    void PostRecruitNotice();
    bool m_recruitWaitLogged = false;
    bool m_badCargoTypeLogged = false;

    RMBrigadeType* m_type;
    bool m_madeForObject = false;
    bool m_groupFormation = false;
    uint32_t m_highlight = 0;
    uint32_t m_relocationReason = 0;
    // The formation links' copy of gameListLink, refreshed when asked.
    mutable TrackedLink m_anchorLink;

    // The steps of UpdateCommandState. Ending a command clears the current command (which strikes
    // a camp and calls units back); each step returns right after it.
    void EndCommand();
    // Within the command type's "mintargetdist" of the target, measured with the command (or
    // without one).
    bool IsCommandInRange(const RMWorldObject& target, const RMEntityCommand* measure) const;
    // The target works on a command of another kind and this one may not override it: the
    // command is ended.
    bool EndsOnInterrupt(const RMCmdObject& target);
    // True while the brigade still files out of its container for the command.
    bool LeaveContainerForCommand();
    void ProgressIdle();
    void ProgressMove();
    void ProgressMoveNear();
    void ProgressSplit();
    void ProgressRecruit();
    void ProgressAttack();
    void ProgressBombardment(RMCmdObject& target, bool ranged);
    void RetargetToNearestMember(const RMBrigade& leader);
    // The attack's enemy is gone: a computer's brigade stops, the player's walks on to its goal.
    void FinishAttack();
    void ProgressDisableUnit();
    void ProgressSiege();
    void ProgressCapture(float days);
    void ProgressExecute(float days);
    void ProgressMerge();
    // A quarter while under missiles, else 1.
    float GetWorkFactor() const;
    // Goods (RMBrigadeCargoProgress.cpp): loading from a pile, a farm or a holder at the rules'
    // transfer rate, unloading onto a target or into a new pile on the ground, and the work on
    // a pile or a farm that its own pending command turns into fire or its putting out.
    void ProgressPickupCargo(float days);
    void ProgressDropCargo(float days);
    // The field drop: the new pile of the cargo type becomes the command's target. False when
    // there was nothing to drop and the command ended.
    bool DropNewPile(int32_t& cargoType);
    void ProgressPileWork(float days);
    void ProgressFarmWork(float days);
    // Each working member gives its units x days of work to the target; true when any gave some.
    bool GiveMembersWork(RMCmdObject& target, float days);
    // Camps and building (RMBrigadeCampProgress.cpp): campfires and the camp formation of every
    // member at its place, and the engineering-weighted work on a building or a city's walls.
    void ProgressCamp();
    // The member's campfire: put out when it drifted away, a new one lit when it has none.
    void TendCampfire();
    void LightCampfire();
    // Ends and lets go of its campfire, when it has one.
    void PutOutCampfire();
    // Its target formation (the local one, else the group's) is its type's camp formation.
    bool IsInCampFormation() const;
    void ProgressConstruction(float days);
    // Leaving the field (RMBrigadeEnterProgress.cpp): going into a friendly holder (held, or
    // removed when it cannot be kept), migrants settling a city, and units sent home one by one.
    void ProgressSettle(float days);
    void ProgressEnter(float days);
    // The units fade out at the entrance; true once all are in (or the brigade is not cached).
    bool FadeUnitsIn(RMCmdObject& target);
    // Inside the holder: held, settled or removed; the command ends.
    void FinishEntering(RMCmdObject& target);
    void ProgressReturnHome(float days);
};

// The point as narrow text "x, y", each coordinate as printf's "%g" writes it in the classic
// locale (six significant digits, a "." whatever the process locale), as the go-to anchors of the
// game's notices take it.
std::string PointToString(const VX5Vector& point);
