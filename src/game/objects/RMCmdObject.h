// RMCmdObject: the base of every selectable, commandable world object, with its interface of 97 virtual operations.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5PtrListLinkTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RMBrigade;
class RMCommandMenu;
struct ContextCommandRecord;
class RMEntityBuff;
class RMEntityCargoPile;
class RMEntityCommand;
class RMEntityFaction;
class RMEntityGameScene;
class RMGame;
class RMEntityTurret;
class RMObjectTag;
class RMPathMesh;
class RMPathRegion;
class RMRenderList;
class RMTagBase;
class RMTradeNode;
class RMTradeRoute;
class RMWorldPatch;
class VX5EntityBase;
struct VX5Matrix;
class RMEntityWorldScene;
struct RMMarkerRecord;
struct RenderRecord;
class VX5EntityMesh;
class VX5Shader;
class VX5EntityGUISpriteGroup;
class VX5EntityGUIWindow;
class VX5File;
class VX5PathSegment;
class VX5TerrainRecordReader;
class VX5XMLTree;
struct RMTooltipRecord;
class RMTextReader;
class VX5TerrainEngine;

/*
 The base of brigades, cities and buildings (through the habitation), cargo piles, trade routes
 and raid nodes: the one interface through which the game scene, the HUD, the AI, the scripts and
 the brigade code select, command, preview, describe and capture objects. Its world-object part
 is a virtual base, built once by the most-derived class.

 It keeps the owning and the capturing faction (indexes into the game's faction table, -1 for
 none; the captor, when there is one, controls the object), the selection and hover state, the
 three command slots (the current command, the queue and the pending command that other objects
 work on it), the contents it holds and the container that holds it, two cargo slots, its buffs,
 and its visibility to the player under fog of war. It owns its commands, its buffs and its
 outline; every other link is a tracked pointer that owns nothing and falls empty when its target
 goes.

 Every virtual operation has a base behaviour or is pure; subclasses replace only what differs.

 Commands: the current command is what the object carries out itself (the base plots the
 player's trade routes with it), the pending command what other objects do to it (a capture, a
 siege, a construction or a demolition): they issue work into it, and the object's own update
 decides when it is done or has lapsed.

 Saved state: "scripttag", "id", "faction" and "captorfaction", factions by their type names.
 The refresh mask is the process's one word of pending panel refreshes (0xFF everything, 0x02
 the portraits, 0x08 the status lines and stock values). Main thread only; the tooltip and
 status operations fill shared texts, so a caller uses a result before it asks for the next.
*/
class RMCmdObject : public virtual RMWorldObject
{
public:
    using Link = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;

    static constexpr int32_t NoFaction = -1;
    // The answer of a command check that this object does not support ("cmderrnotsupported").
    static constexpr uint32_t CommandNotSupported = 6;
    static constexpr uint32_t RefreshAll = 0xFF;
    static constexpr uint32_t RefreshStatus = 0x08;
    static constexpr uint32_t RefreshPortraits = 0x02;
    // The display places that the three content counts share.
    static constexpr uint32_t ContentPlaces = 12;

    // The cargo slots, bound by name for saved games and scripts.
    enum CargoType : int32_t
    {
        CargoNone = -1,
        CargoSupplies = 0,
        CargoOre = 1,
    };
    static constexpr uint32_t CargoSlotCount = 2;
    // A cargo slot: the amount carried and the pile that shows it in the world.
    struct CargoSlot
    {
        float amount = 0.0f;
        VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> pile;
    };
    // What registers with an object to be refreshed after its contents change.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void Refresh() = 0;
    };
    // A row of the rollover box: the small-icon cell, the bar cell and the bar's fill.
    struct RolloverRow
    {
        uint32_t icon = 0;
        uint32_t barCell = 0;
        float fraction = 0.0f;
    };
    static constexpr uint32_t RolloverRowCount = 4;
    // A drawer's supply request.
    struct SupplyRequest
    {
        float requested = 0.0f; // per game day
        float granted = 0.0f;   // per game day
        uint8_t flag = 0;
        float time = 0.0f; // game clock day
    };
    // An entry of the bases that the map file gives an object.
    struct Base
    {
        float value = 0.0f;
        Link object;
    };

    // The world-object part must already be built by the most-derived class; the members take
    // their defaults.
    explicit RMCmdObject(RMApp* application);

    // The interface, in its order.
    // 0. This object's entry (by id) in the game's list of commandable objects.
    virtual Link GetGameListLink();
    // Appends its entry to the game's preview list, with no check for one already there.
    virtual void AddToPreviewList();
    // With unlist, drops every entry of its id and every dead entry from the preview list,
    // keeping the others in order; without, nothing (the caller empties the list).
    virtual void RemoveFromPreviewList(bool unlist);
    // Called when the player first sees the object; nothing here.
    virtual void OnDiscovered() {}
    // Called when fogHidden changes; nothing here.
    virtual void OnFogStateChanged() {}
    virtual void SetSelectedFlag() { selected = true; }
    virtual void ClearSelectedFlag() { selected = false; }
    virtual void SetHoverFlag() { hovered = true; }
    virtual void ClearHoverFlag() { hovered = false; }
    virtual float GetSelectionRadius() const { return 7.0f; }
    // Recounts contentCounts from the contents (and only that).
    virtual void CountContents();
    // Builds the selection outline; nothing here.
    virtual void BuildOutline() {}
    // The selection ring built by BuildOutline, or none.
    RMPathMesh* GetOutline() const { return outline.get(); }
    // Takes the command (or none) as the current command and destroys the one it replaces.
    virtual void SetCurrentCommand(RMEntityCommand* command);
    // Run by Update every turn; nothing here.
    virtual void UpdateCommandState() {}
    // Offers the object's context command: its type name in out (left as it is when the object
    // offers none) with the command's error code, and the offer's flag; nothing here.
    virtual void AddContextCommands(ContextCommandRecord&, uint32_t&) {}
    virtual void BuildCommandMenu(RMCommandMenu& menu) = 0;
    // Carries out a command given to the object; the command stays the caller's (an object that
    // keeps it keeps a clone). True when taken; the base takes only "createtraderoute", and joins
    // only posts of holdings that this object's controlling faction controls.
    virtual bool ExecuteCommand(RMEntityCommand* command);
    virtual bool IsAvailable() const = 0;
    // Work of the issuer into the pending command of that number (made of the named type, or of
    // the given command's type, when missing); the day of the work and the issuer's controlling
    // faction are stamped on it.
    virtual void IssueCommand(uint32_t command, const std::string& typeName, RMCmdObject* issuer,
                              float amount);
    virtual void IssueCommandAt(RMEntityCommand* command, RMCmdObject* issuer, float amount);
    // Takes the command (or none) as the pending command and destroys the one it replaces.
    virtual void SetPendingCommand(RMEntityCommand* command);
    // Completion, decay and lapse of the pending command; run by every Update.
    virtual void RunPendingCommand();
    // Credits the work to the pending command.
    virtual void ThinkCommand(float amount, RMCmdObject* issuer);
    // Whether the pending or the current command wants the object's tag shown.
    virtual bool ShowsCommandTag() const;
    // The object's per-frame hook for its object tag: title, portrait slot and display state.
    virtual void BuildProgressTooltip(RMObjectTag& tag);
    // Previews a command being placed with the mouse (the base previews "createtraderoute"
    // only); pointerMove is the game scene's measure of how far the pointer went. Always true.
    virtual bool PreviewCommand(uint32_t passThrough, RMEntityCommand* command, float pointerMove);
    // Draws nothing and answers true.
    virtual bool DrawOutline(uint32_t, uint32_t) { return true; }
    virtual bool IsCommandAllowed(uint32_t, uint32_t) const { return true; }
    // The command error code of a command that these brigades would aim at this object.
    virtual uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const
    {
        return CommandNotSupported;
    }
    // Codes of four commands that act on the object itself; each subclass says which they are.
    virtual uint32_t GetCommandCodeA() const { return CommandNotSupported; }
    virtual uint32_t GetCommandCodeB() const { return CommandNotSupported; }
    virtual uint32_t GetCommandCodeC() const { return CommandNotSupported; }
    virtual uint32_t GetCommandCodeD() const { return CommandNotSupported; }
    // The tooltip of a form (0 the selected object, 1 a portrait slot, 2 an asset list entry).
    virtual RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) = 0;
    // A command's tooltip, just filled, for the first selected object to add its arguments to.
    virtual void HandleNotification(const RMEntityCommand&, VX5MacroString&) {}
    // The corner of a box of that size on the screen beside the object, in the window's units;
    // ownPoint, when given, receives the object's own point.
    virtual void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                                 const VX5Vector& boxSize, VX5Vector* ownPoint) const = 0;
    virtual void FillRolloverPanel(RMEntityGameScene& scene);
    // Fills up to RolloverRowCount rows of the rollover box and answers how many; none here.
    virtual uint32_t GetRolloverRows(RolloverRow*) const { return 0; }
    virtual VX5MacroString& GetDisplayName() = 0;
    virtual uint32_t GetStatusIconCount() const { return 0; }
    // The status lines of one row: at most four.
    virtual uint32_t GetShownStatusIconCount() const;
    virtual VX5MacroString& BuildStatusText(uint32_t line) = 0;
    // A status line's hook to add more sprites to the panel's icon group beside the line at the
    // position; nothing here.
    virtual void OnTargeted(uint32_t, VX5EntityGUISpriteGroup&, const VX5Vector&) {}
    // The shared tooltip, emptied.
    virtual RMTooltipRecord& BuildRolloverTooltip(uint32_t);
    virtual bool CanInteractWith(RMCmdObject*, uint32_t) const { return false; }
    // The icon of a status line, -1 for none.
    virtual int32_t GetIconSlot(uint32_t) const { return -1; }
    // The fill of status line i's bar, with the small-icon cell that draws the bar written to
    // barCell (left as it was where the object has no bar); 0.0 here.
    virtual float GetAmountFor(uint32_t, uint32_t& barCell) const
    {
        (void)barCell;
        return 0.0f;
    }
    virtual void SetMode(uint32_t) {}
    virtual void FillPillarPanel(RMEntityGameScene& scene) = 0;
    virtual void FillDetailsPanel(RMEntityGameScene& scene);
    // Whether the portrait strip shows the object: a brigade that is not a dummy.
    virtual bool CanContain(const Link& object) const;
    // The fill of the bar under the object's portrait, with the small-icon cell of the bar in
    // icon (-1 for no bar); none here.
    virtual float GetStockValue(int32_t& icon) const
    {
        icon = -1;
        return 0.0f;
    }
    // Appends the icon squares of the buffs to the render list around the anchor.
    virtual void AddBuffIcons(RMRenderList& list, const VX5Vector& anchor) const;
    virtual int32_t GetPortraitSlot() const = 0;
    // The colour of the owning faction's type; (1, 1, 1, 0) without one.
    virtual VX5Colour GetFactionColour() const;
    // The same for the controlling faction.
    virtual VX5Colour GetControllingFactionColour() const;
    // captorFaction when it is not -1, else faction.
    virtual int32_t GetControllingFaction() const
    {
        return captorFaction != NoFaction ? captorFaction : faction;
    }
    // Whether this object may capture the target.
    virtual bool CanCapture(const RMCmdObject& target) const;
    // The capture work needed to capture the object.
    virtual float GetCaptureWork() const { return 3.0f; }
    // Raises "Object doesn't have capture func defined.".
    virtual void Capture(Link& result, int32_t faction, uint32_t mode);
    // Hands the held objects over when this object changes hands to the faction (the steps are in
    // the source): generals leave, siege leaders stay, dummies, released slaves and catapults and
    // ships that cannot change hands go, other brigades are disbanded, surrender or change hands.
    virtual void TransferContents(int32_t newFaction);
    virtual bool HasDefenders() const;
    // (0, 0, 1, 1); never replaced.
    virtual VX5LooseQuadTree::Rect GetBoundsRect() const
    {
        return VX5LooseQuadTree::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    }
    // The object's reach.
    virtual float GetRangeValue() const = 0;
    virtual VX5Vector GetSizeValue() const = 0;
    // The point on the object that a command of that number aims at.
    virtual VX5Vector GetAnchorPoint(int32_t command) const = 0;
    virtual float GetBrigadeValue() const = 0;
    virtual bool CanBeCommanded(uint32_t) const { return true; }
    virtual bool CanBeTargeted(uint32_t) const { return true; }
    virtual void AddGeneral(RMCmdObject* general);
    virtual void RemoveGeneral(uint32_t objectId);
    virtual bool CheckExitStatus(uint32_t) { return false; }
    // Makes the brigade the occupant of the gate; raises "Object does not support exits.".
    virtual void GetExit(uint32_t gate, const BrigadeLink& brigade);
    // The world-object position.
    virtual VX5Vector GetWorldPosition() const;
    // The exit towards the target for a leaving brigade (water or land): point, direction, width
    // and gate; raises "Can't calculate exit position for unknown container type.".
    virtual bool GetExitPosition(const VX5Vector& target, bool water, VX5Vector& point, VX5Vector& direction,
                                 float& width, uint32_t& gate);
    virtual bool IsWithinRange(float value) const = 0;
    virtual bool IsCity() const { return false; }
    virtual uint32_t GetCityValueA() const { return 0; }
    // The number of garrison units.
    virtual uint32_t GetCityValueB() const { return 0; }
    virtual void SetCityValueB(uint32_t) {}
    virtual float GetCityRateA() const { return 0.0f; }
    virtual float GetCityRateB() const { return 0.0f; }
    virtual float GetCityRateC() const { return 0.0f; }
    virtual RMEntityTurret* GetTurret() const { return nullptr; }
    // The holding's trade node of that kind (water or land) nearest the position; none here.
    virtual RMTradeNode* GetTradeNode(const VX5Vector&, bool) const { return nullptr; }
    virtual bool IsConnectedTo(const RMCmdObject*) const { return false; }
    virtual void AddConnection(RMCmdObject*) {}
    virtual float GetSupplyRatio(const RMCmdObject*) const { return 1.0f; }
    virtual float GetSupplyCapacity() const { return 0.0f; }
    virtual void SetStockpileLevel(float) {}
    virtual bool IsControlledBy(int32_t factionIndex) const
    {
        return factionIndex == GetControllingFaction();
    }
    // Whether the brigade's current formation comes within GetSpacing + GetRangeValue of the
    // object, after a quick test on the two positions.
    virtual bool IsInReachOf(const RMBrigade& brigade) const;
    virtual float GetMaxRange() const { return 100000.0f; }
    virtual float GetSpacing() const { return 4.0f; }
    virtual float GetAreaRadius() const { return 20.0f; }
    // Whether the point lies strictly within GetAreaRadius of the position.
    virtual bool IsWithinArea(const VX5Vector& point) const;
    // An animated jump of the strategy camera to the object, keeping the camera's view.
    virtual void JumpCameraTo();

    // The world-object interface: destruction (the steps are in the source), the reset, the
    // kinds, the turn's update and the frame's animation, and the release of the outline.
    ~RMCmdObject() override;
    // The world-object reset, then selection, fog, the four vectors, the outline, the commands
    // and the contents back to the start.
    void ResetUpdateState() override;
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindCmdObject || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindCmdObject; }
    RMCmdObject* AsCmdObject() override { return this; }
    // Fog, outline, command state, pending command, command tag, outline update.
    void Update() override;
    // Hover fade, the shared ring angle of the selected, and the release of an object that left
    // the view.
    void Animate() override;
    // Destroys the outline unless the object is in view at level 1.
    void ReleaseResources() override;

    // Faction entities and names.
    // The game's faction at index faction; null outside the table (or without a game).
    RMEntityFaction* GetFaction() const { return FactionAt(faction); }
    RMEntityFaction* GetControllingFactionEntity() const { return FactionAt(GetControllingFaction()); }
    // The type name of the faction; empty for an index outside the table.
    std::wstring GetFactionName() const { return FactionNameOf(faction); }
    // The index of the faction of that type name, -1 for the empty name. Raises "Faction not
    // found: " and the name for a name that no faction of the game has.
    void SetFactionName(const std::wstring& name) { faction = FactionIndexOf(name); }
    std::wstring GetCaptorFactionName() const { return FactionNameOf(captorFaction); }
    void SetCaptorFactionName(const std::wstring& name) { captorFaction = FactionIndexOf(name); }
    // Whether the player controls the object, or the game's control-all switch is on.
    bool IsPlayerControlled() const;

    // Takes up to amount out of the slot (everything for a negative amount) and answers what was
    // taken.
    float TakeCargo(CargoType type, float amount);
    // Shows the slot's amount on its pile, when the pile is live: the pile takes the amount
    // (a selected pile asks for its status lines again), updates and is stamped. Producers call
    // it after changing the slot.
    void SyncCargoPile(CargoType slot);
    // 0.6 per counted content less 0.288, not below 0.
    float ComputeLoadFactor() const;
    // Works the fog state out again when fogDirty is set; always ends with fogDirty clear.
    void UpdateFogState();
    // Destroys the queued commands and empties the queue; nothing else.
    void ClearCommandQueue();
    // A new command of the named type (class id "CMND") aimed at the target with the offset,
    // direction and chosen flag becomes the current command; nothing changes when the type makes
    // no command.
    void StartCommand(const std::string& typeName, const Link& target, const VX5Vector& targetOffset,
                      const VX5Vector& targetDir, bool targetChosen);
    // A command of the named type (class id "UNKN") is made, executed and destroyed; false when
    // none could be made, else ExecuteCommand's answer.
    bool ExecuteCommandByName(const std::string& typeName);

    // Saved state: "scripttag", "id", "faction", "captorfaction" in that order. Loading an id
    // that differs from a nonzero id the object has raises "Error loading cmd object. Loaded id
    // (%d) does not match object id (%d).".
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);

    // The pointer test of an object's screen box: the corners ground - r first + r second at the
    // low height and ground + r first - r second at the high height (the ground's two map
    // coordinates u, v standing at the world's z and x) are projected with the matrix; true when
    // the screen point lies between them in both coordinates, bounds included (the second
    // corner's at most the point's at most the first corner's), with their mean depth stored.
    static bool HitTestScreenBox(const VX5Vector& ground, float halfSize, float lowHeight, float highHeight,
                                 const VX5Vector& screenPoint, const VX5Vector& first, const VX5Vector& second,
                                 const VX5Matrix& viewProjection, float& depth);

    // The column of content markers over the object (RMCmdObjectMarkers.cpp): contentCounts[2]
    // grey, then contentCounts[1] black, then contentCounts[0] gold markers, 0.6 apart from a
    // height that the id staggers between neighbours, each filed in the miniature passes 23 and 24
    // with the world matrix at that height, the object-space matrix and the colour at the alpha
    // rounded up to a byte, each record naming the scene's marker shader of its pass. Nothing
    // when the game has no content marker mesh.
    void AddContentMarkers(RMEntityWorldScene& scene, const VX5Matrix& world, const VX5Matrix& objectSpace,
                           float alpha);
    // Draws one marker with the record's shader, else the pass's: "ObjLightDir" (when the shader
    // reads it) the light direction through the object-space matrix, the world matrix
    // transposed, "Tint" (hoverFade, 1 when fog-hidden, 0, 0) and "Diffuse" the colour, then the
    // mesh, all subsets.
    void DrawMarker(VX5EntityMesh* mesh, VX5Shader* passShader, const RMMarkerRecord& record);
    // The render objects' callback: the object, the mesh, the pass's shader and the reference to
    // the marker's record in the scene's store; a reference whose record is gone draws nothing.
    static void DrawMarkerRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                       const RenderRecord& reference);

    // The one word of pending panel refreshes.
    static uint32_t GetRefreshMask() { return s_refreshMask; }
    static void RaiseRefreshMask(uint32_t bits) { s_refreshMask |= bits; }
    static void SetRefreshMask(uint32_t mask) { s_refreshMask = mask; }
    // The selection ring angle that every selected object turns (radians in [0, 2 pi)).
    static float GetRingAngle() { return s_ringAngle; }
    static void SetRingAngle(float angle) { s_ringAngle = angle; }

    // Whether the point lies strictly within the sight radius of the object's position (the
    // world patches' fog update asks it).
    bool SeesPoint(const VX5Vector& point) const
    {
        VX5Vector position;
        GetPosition(position);
        return VX5Vector::DistanceSquared(position, point) < m_sightRadius * m_sightRadius;
    }
    float GetSightRadius() const { return m_sightRadius; }
    void SetSightRadius(float radius) { m_sightRadius = radius; }

    const std::wstring& GetScriptTag() const { return scriptTag; }
    void SetScriptTag(const std::wstring& tag) { scriptTag = tag; }
    bool IsSelected() const { return selected != 0; }
    bool IsHovered() const { return hovered != 0; }
    // The entry in the game's list of the object's kind that the spatial lists give it; empty
    // while it is in none.
    const Link& GetListLink() const { return m_listLink; }
    void SetListLink(const Link& link) { m_listLink = link; }
    // Whether commandTag names a tag that the game scene still holds and has not marked for removal.
    bool IsCommandTagLive() const;

    // Links, contents and lookups (RMCmdObjectContents.cpp). A link that is not live counts as
    // absent; the contents queries take only the live held brigades, in contents order.
    // Up the live container links; this object when it is not held.
    RMCmdObject* GetOutermostContainer();
    // The container that every listed object has (by id); empty for an empty list, a first entry
    // that is not live or not held, or any entry held elsewhere or not at all.
    static Link GetCommonContainer(const std::list<Link>& objects);
    // The common container, else the leader of layer 0 when every listed object is a brigade of
    // that one group; else empty.
    static Link GetCommonHolder(const std::list<Link>& objects);
    // The held brigades that are no dummies; generals and escorts only with all.
    uint32_t CountContainedBrigades(bool all) const;
    // The units of the brigades that CountContainedBrigades counts.
    uint32_t CountContainedUnits(bool all) const;
    // The first held siege leader (a brigade with a front line) whose water answer is water.
    RMBrigade* FindSiegeLeader(bool water) const;
    bool HasSiegeLeader(uint32_t objectId) const;
    // The controlling faction of the first brigade of the first siege row; fallback without one.
    int32_t GetBesiegingFaction(int32_t fallback) const;
    // Counts the fighting garrison (a trireme's fighting cargo, the fighting land brigades; never
    // catapults) and stores it with SetCityValueB when it changed.
    void UpdateGarrisonCount();
    // The held brigades that are no dummies, largest "containerorder" first (compared unsigned),
    // equal orders in contents order; the list is emptied first.
    void GetSortedContents(std::list<BrigadeLink>& out) const;
    // The expected wall damage per day of the siege rows held here.
    float GetSiegeDamageRate() const;

    // Sieges of a city or fort (RMCmdObjectSiege.cpp); the row layout is the siege leader's
    // (RMBrigade::ArrangeSiegeRow).
    // Whether the leader's siege path takes the brigades (those not yet in its group) beside its
    // row: a single brigade always fits; more fit when the path is longer than their least siege
    // widths + 0.1. False for a leader without a siege path.
    static bool HasSiegeSpace(const std::vector<RMBrigade*>& brigades, const RMBrigade& leader);
    // A batch of brigades joins the leader's siege row (layer 1 for a preview) at the position
    // along the path: each leaves its group of the layer and takes a "Siege" preview formation;
    // the batch, chained left to right, goes next to the row brigade at the position (or heads a
    // new row); a real siege moves the preview formations into the group target slot, leaves the
    // preview list, arranges its units and makes the batch's faction the leader's captor; then the
    // row is laid out about the batch's first brigade. False, changing nothing beyond the batch's
    // links, for a batch of another faction than a real row, one without space, or a preview that
    // does not fit. Raises "Cannot siege city. Siege leader does not have a siege path.", "Error
    // adding brigade to a siege. Brigade list is empty." and, for a real siege that does not fit,
    // "Unable to arrange siege row in normal mode.".
    bool AddBrigadeToSiege(const std::vector<RMBrigade*>& brigades, RMBrigade& leader, float position, bool preview);
    // The siege step of a city or fort over the elapsed days, on the holding's wall hit points,
    // days since it was last attacked (at most 30.0) and game day of its garrison's last shot:
    // the besiegers standing at their places work on the holding's siege and, fighting and not
    // hit for 0.05 days, wear the walls down (from the campaign's first leader on); a group that
    // cannot fight drops its siege order; a starving holding's walls crumble by 100 a day to the
    // base wall value; a player's holding under attack is shown to the alert tracker; walls at
    // 0.0 under attack in this step fall to the besieging faction (Capture, mode 0); a fed
    // garrison fires as its firing rate allows; after three quiet days a fed holding mends its
    // walls by "constsiegehealperday" a day.
    void UpdateSiege(float days, float& wallHitPoints, float& daysUnattacked, float& lastShotDay);
    // The brigade's subclass is n; false for anything that is no brigade.
    bool IsTypeState(uint32_t subclass) const;
    bool IsTypeState1() const { return IsTypeState(1); }
    bool IsTypeState2() const { return IsTypeState(2); }
    bool IsTypeState3() const { return IsTypeState(3); }
    bool IsTypeState6() const { return IsTypeState(6); }
    // The supplies of cargo slot 0 are below 0.1.
    bool IsValueBelowTenth() const { return cargo[CargoSupplies].amount < 0.1f; }
    // The brigade behind a live link, or null.
    static RMBrigade* GetLinkedBrigade(const Link& link);
    // The rectangle (left, top, width, height) of icon i of an 8 x 8 or a 16 x 16 atlas.
    static std::array<float, 4> GetIconRect8(uint32_t icon);
    static std::array<float, 4> GetIconRect16(uint32_t icon);
    // x clamped to [0, 1]; not a number gives 0.
    static float ClampFraction(float x);
    // The band of value against full: 0 unless weight and value are above 0; else, by q = value /
    // full, 1 below 0.1, 2 below 0.3, 3 below 0.8 and 4 from there on.
    static uint32_t GradeRatio(float value, float full, float weight) { return VX5RatioLevel(value, full, weight); }
    // Sets the progress record's fraction to x clamped as ClampFraction does.
    static void SetFraction(RMTagBase& record, float x);
    // An index into a list of an entity's type and the upper index it may reach.
    struct IndexRange
    {
        int32_t index = 0;
        int32_t upper = 0;
    };
    // For a type list of that many entries, with n = entries - 1 (-1 for an empty list): upper =
    // min(n, b) and index = min(upper, a).
    static IndexRange ClampIndexToTypeList(uint32_t entries, int32_t a, int32_t b);

    // The stockpile and contents tooltip texts (RMCmdObjectTooltips.cpp), in the page mark-up.
    // The stockpile tooltip of a holding: "Formatting::StockpileTooltip" with the stockpile's
    // title and description and, as %ROUTES%, the weekly food that the garrison eats, that goes
    // to nearby units and that nearby enemies steal (each only above 0.1 a day), then one line per
    // route from what it does as this holding sees it. Rates are food per game day. Raises the
    // route's "Error finding trade route object. ..." for a route that does not end here.
    RMTooltipRecord& BuildSupplyTooltip(float garrisonRate, float nearbyRate, float stolenRate,
                                        RMTradeRoute* const* routes, uint32_t count);
    // The key hints that close every tooltip of a commandable object on the map
    // (RMCmdObjectCommandHints.cpp), for the form of BuildTooltip: completes the shared tooltip
    // with %TIPCOMMAND% (no string without a first hint line, else "Formatting::SingleTipCommand"
    // or "Formatting::DualTipCommand") and the lines as %COMMAND1% and %COMMAND2%, and answers it.
    // The first line tells how to select the object, the second the order the context wheel or
    // the portrait under the pointer offers, else (for a brigade) how to add it to the selection
    // or take it out; while a command is dragged out only its release is told. The keys are the
    // player's bindings. A shared tooltip without a string comes back unchanged. The two lines
    // are the process's (g_commandTooltipTexts).
    RMTooltipRecord& BuildCommandTooltip(RMEntityGameScene* scene, uint32_t form);
    // What the object carries, for a tooltip's %BUFFS%: the titles of its buffs that show in a
    // tooltip, its generals with their skills and up to six other brigades by name, then the
    // counts of triremes, catapults, workers, slaves and brigades not listed. Empty while the
    // player does not see the object or when it carries nothing to tell.
    std::wstring BuildCompositionTooltip();
    // The HUD panels that the pillar and details panels fill (RMCmdObjectPanels.cpp), in screen
    // heights of the scene. Each finds its windows under the scene's "Items" and passes over those
    // it does not find.
    // The portrait strip: the held objects that CanContain accepts, in rows of the columns that
    // the width holds (at least one), from the origin (left edge, top), scrolled by the scene's
    // portrait scroll; with foreignMode 1 a brigade held elsewhere is marked foreign. Only with the
    // portrait refresh bit raised.
    void FillPortraitPanel(RMEntityGameScene& scene, const VX5Vector& origin, float width, uint32_t rows,
                           const std::list<Link>& held, int32_t foreignMode);
    // The first lines of the ten status lines with their icons and bars into the icon group
    // (emptied by the caller): GetShownStatusIconCount in the first row, every later line in a
    // second one, both centred in the width; the other lines hidden. A line's text is laid out
    // again only when it differs from the one it shows.
    void FillStatusIcons(RMEntityGameScene& scene, VX5EntityGUISpriteGroup& icons, uint32_t lines, float width);
    // The stock lines 6 to 9 in a column beside the two stockpile buttons, which are shown with
    // showButtons and enabled for the player's objects (or under control-all).
    void FillStockLines(RMEntityGameScene& scene, bool showButtons);

    // Reads up to and including the terminator, appending what comes before it to out, and
    // answers whether the terminator came; a reader that ends first leaves everything it read in
    // out. A character that breaks a partial match may itself begin the terminator. True at once
    // for an empty terminator.
    static bool ScanUntil(RMTextReader& reader, const std::u16string& terminator, std::u16string& out);

    // The bases that the map file gives objects: a block is the owner's id, the entry count and
    // per entry an object id and a value. LoadBases reads one block into its owner; entries read
    // before a failure stay. SaveBases writes this object's block, entries in key order.
    static void LoadBases(VX5TerrainRecordReader& in, RMApp* application);
    void SaveBases(VX5File& out) const;

    // Buffs by buff type number (RMCmdObjectBuffs.cpp). AddBuff attaches a buff of the type of the
    // table, or only sets the strength of the one attached; a buff still fading out is revived.
    // Raises "Error adding buff. Buff type %d is not defined." and "Unrecognized buff entity: (%s,
    // %s)". RemoveBuff starts the attached buff's fade-out and clears its bit; nothing for an
    // undefined type or one not attached.
    void AddBuff(uint32_t type, float strength);
    void RemoveBuff(uint32_t type);
    // The bit of the type's kind is set; false for an undefined type.
    bool HasTypeFlag(uint32_t type) const;
    // Each buff thinks the milliseconds, in kind order; one that is gone is destroyed and leaves
    // the map.
    void UpdateBuffs(float milliseconds);
    // Puts the object on the game's terrain height at its place. An object that keeps no height of its
    // own has nothing to put.
    virtual void UpdateGroundHeight(const RMGame&) {}
    // Queues an icon in the scene for each buff whose type shows in the scene's view (the map
    // view above a strategy-map blend of 0.5, else the world view), in buff type order, centred
    // over the object: slots from -(n - 1) / 2 up by 1. The icons stand over the ground at the
    // object's selection radius + load factor + 2 in the map view, 2 (spacing 2) over a city or a
    // fort and 1.2 over anything else in the world view. Nothing while the player does not see
    // the object (fogHidden, or not discovered).
    void QueueBuffIcons(RMEntityWorldScene& scene) const;

    // The holding's dummy brigades of the map file (RMCmdObjectDummies.cpp): a u8 count, then per
    // dummy a u32 id (from version 44 on), a u8 water flag, a path segment chain and a u8 count
    // of three-float records that are skipped. A dummy without an id (or with id 0) gets a new
    // one. Counts that run past the end and cut chains raise VX5Exception; the dummies made before
    // stay.
    void LoadDummyBrigades(VX5File& stream, uint32_t version);
    // A "waterdummy" or "dummy" brigade with the id (a new one for 0) that stands here, belongs to
    // this object's faction, is held here, follows the path as its front line and enters its
    // update bin. Raises "Failed to create dummy brigade." when no brigade is made.
    void CreateDummyBrigade(std::unique_ptr<VX5PathSegment> path, bool water, uint32_t id);

    // Brings the list of fog patches that the object covers up to date for the position (world
    // x, z): nothing while the fog switch is off; every patch goes while the object is held or
    // has no area; else it covers the patches whose centre lies within its area radius + half a
    // patch diagonal. With mark, every patch it covers or leaves is queued for a refresh.
    void UpdateWorldPatches(float x, float z, bool mark);

    // Appends every open path region of the game whose outline reaches into the square of half
    // side halfSize around the point (RMCmdObjectRegions.cpp).
    void LocateRegion(float halfSize, const VX5Vector& point, std::vector<RMPathRegion*>& out) const;

    // Generals and supply draws (RMCmdObjectGenerals.cpp, RMCmdObjectSupplyDraws.cpp).
    // Records a drawer's request (a new one is granted nothing yet) or smooths the one there.
    void RequestSupply(const Link& drawer, float rate, uint8_t flag);
    // The drawer's granted rate, 0 without a request.
    float GetGrantedSupply(uint32_t drawerId) const;
    // Draws from each supplier in turn (piles, brigades, holdings) and answers the total drawn.
    float DrawSupplies(RMCmdObject* const* suppliers, uint32_t count);

    // Members, in their order.
    uint8_t selected = 0;
    uint8_t hovered = 0;
    float hoverFade = 0.0f;
    int32_t faction = 0;
    int32_t captorFaction = NoFaction;
    RMEntityCommand* currentCommand = nullptr;
    std::list<RMEntityCommand*> commandQueue;
    RMEntityCommand* pendingCommand = nullptr;
    std::wstring scriptTag;
    // The object tag over the object while ShowsCommandTag holds; the game scene owns it.
    RMTagBase* commandTag = nullptr;
    uint8_t fogHidden = 1;
    uint8_t discovered = 0;
    uint8_t fogDirty = 1;
    CargoSlot cargo[CargoSlotCount];
    RMPathRegion* region = nullptr;
    std::vector<RMPathRegion*> nearRegions;
    Link containerLink;
    std::list<Link> contents;
    uint32_t buffMask = 0;
    std::map<uint32_t, RMEntityBuff*> buffs;
    uint32_t contentCounts[3] = {0, 0, 0};
    std::unique_ptr<RMPathMesh> outline;
    // The members of the topics that use them: emptied by the reset (the four vectors) or only
    // at destruction.
    std::vector<Observer*> observers;
    std::vector<RMWorldPatch*> worldPatches;
    std::map<uint32_t, SupplyRequest> supplyRequests;
    std::map<uint32_t, Base> bases;
    // The name text that the subclasses' GetDisplayName fills and returns.
    VX5MacroString nameText;
    std::vector<uint32_t> subclassValuesA;
    std::vector<uint32_t> subclassValuesB;

    // Change of hands, as far as the holdings' captures need it: the hooks that run, in order,
    // when the object changes hands; the objects linked to it (those working on it); the refresh
    // of its links after a change of hands, and of the terrain cells it reveals around a point,
    // which count their calls until the fog cells and neighbour links are kept here.
    std::vector<std::function<void(RMCmdObject&)>> captureHooks;
    std::list<Link> linkedObjects;
    void UpdateLinks() { ++m_linkUpdates; }
    void UpdateRevealedCells(float, float, bool queueChanges) { ++(queueChanges ? m_queuedReveals : m_reveals); }
    uint32_t GetLinkUpdateCount() const { return m_linkUpdates; }
    uint32_t GetRevealCount(bool queued) const { return queued ? m_queuedReveals : m_reveals; }

    // Callback lists, by kind, through which others follow the object without polling it: kind 0
    // (CallbackMoved) runs when the object reports that it has moved. A record is a function with
    // its argument and data; a function that answers 1 takes its own record off. A registration
    // is a tracked iterator: it reads as dead once its record or the object has gone, and
    // releasing it removes the record. The blocked flag keeps the object from being selected.
    struct CallbackInfo
    {
        using Function = int32_t (*)(void* argument, void* data, RMCmdObject& object);
        Function function = nullptr;
        void* argument = nullptr;
        void* data = nullptr;
    };
    using CallbackList = VX5PtrList<CallbackInfo, VX5PtrListLinkTypes::TrackedLink<CallbackInfo>>;
    using CallbackLink = VX5PtrListIterTypes::tracked_iterator<CallbackInfo>;
    static constexpr uint32_t CallbackMoved = 0;
    static constexpr uint32_t CallbackKindCount = 1;
    // Appends a record to the list of that kind. Raises VX5Exception for a kind without a list
    // and for a null function.
    CallbackLink AddCallback(uint32_t kind, CallbackInfo::Function function, void* argument, void* data);
    // Removes the registration's record when it is still there and empties the registration.
    void RemoveCallback(uint32_t kind, CallbackLink& registration);
    // Calls the records of that kind in list order with this object. A call may add or remove
    // records: the run covers the records that were there when it began and are still there.
    // Raises VX5Exception for a kind without a list.
    void RunWatchers(uint32_t kind);
    const CallbackList& GetCallbacks(uint32_t kind) const;
    CallbackList callbackLists[CallbackKindCount];
    uint8_t blocked = 0;

    // Food, as far as the holdings' supply steps need it (RMCmdObjectSupplies.cpp).
    // The food per game day that the held brigades eat: unit count x GetSupplyConsumption(0xFF)
    // over the held brigades that are neither defeated nor new recruits and whose type consumes
    // supplies; 0.0 before the prelude phase.
    float GetContentsSupplyUse() const;
    // A holding's supply step over the days since its last update (RMCmdObjectSupplies.cpp):
    // requests not renewed within 0.25 days lapse; the routes that bring food in are asked for
    // what the holding needs (nothing in surplus, their capacity while short of the reserve);
    // outgoing routes and drawers' requests are granted the share the inflow covers after the
    // holding's own consumption (fixed routes and flag-clear requests first, then automatic ones);
    // then every inbound route moves its food. Raises the route's "Error finding trade route
    // object. ..." for a route that does not end here.
    void DistributeSupplies(float reserve, float consumption, float production, RMTradeRoute* const* routes,
                            uint32_t count);
    // Equalises this object's supplies with its partners' in one linear solve
    // (RMCmdObjectShareSupplies.cpp): with ci = GetSupplyRatio(partner i), the transfers xi from
    // the partners satisfy S + sum(x) = ci (si - xi) for every i. All of them are scaled by
    // min(1, budget / sum|xi|), moved in order and taken off the budget; the answer is what this
    // object gained. A singular or nearly singular system moves nothing and answers 0.0. Raises
    // "Invalid transfer amount (%.2f) when sharing supples. %.2f, %.2f, %.2f" for a transfer above
    // 1e10, before anything moves.
    float ShareSupplies(float* budget, RMCmdObject* const* partners, uint32_t count);

private:
    // Each patch of worldPatches that the game still keeps forgets the object; the list empties.
    void ForgetWorldPatches();
    RMEntityFaction* FactionAt(int32_t index) const;
    std::wstring FactionNameOf(int32_t index) const;
    int32_t FactionIndexOf(const std::wstring& name) const;
    // Steps 2 to 5 of the reset, which the constructor's defaults already hold.
    void ResetCommandableState();
    void DestroyCommands();
    // The pending capture completes, decays or is dropped.
    void RunPendingCapture();
    // The capture hand-over: prisoners stay with the player and with a faction that targets this
    // mine; one held brigade is handed over (true when its entry stays; what goes back into the
    // contents afterwards is put on readd).
    bool KeepsPrisoners(int32_t newFaction) const;
    bool HandOverBrigade(RMBrigade& brigade, int32_t newFaction, bool release, std::list<Link>& readd);
    // The trade-route plotting: a clicked holding ends the route, a click on open ground adds a
    // way point.
    bool CompleteTradeRoute(RMEntityCommand& command);
    bool AddTradeRouteWaypoint(RMEntityCommand& command);
    // What a preview works out of the leg being plotted: its start node and its two ends.
    struct TradeRouteLeg
    {
        RMTradeNode* start = nullptr;
        VX5Vector from;
        VX5Vector to;
    };
    void PreviewFirstLeg(RMEntityCommand& command, TradeRouteLeg& leg);
    void PreviewLaterLeg(RMEntityCommand& command, TradeRouteLeg& leg);
    // A leg whose path was not found is reported and taken back.
    void RepairFailedLeg();
    void PreviewLegPath(RMEntityCommand& command, const TradeRouteLeg& leg, float pointerMove);

    // What the last update of worldPatches went by (no terrain: none yet, or the list was
    // forgotten since). The same point, area and holding on the same terrain cover the same patches.
    struct PatchCover
    {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
        bool covers = false;
        const VX5TerrainEngine* engine = nullptr;

        bool operator==(const PatchCover&) const = default;
    };
    PatchCover m_patchCover;
    // How far the object sees through the fog of war, in world units.
    float m_sightRadius = 20.0f;
    Link m_listLink;
    uint32_t m_linkUpdates = 0;
    uint32_t m_reveals = 0;
    uint32_t m_queuedReveals = 0;
    inline static uint32_t s_refreshMask = 0;
    inline static float s_ringAngle = 0.0f;
};
