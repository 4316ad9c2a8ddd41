// RMBrigade: the army's unit group, as far as the running game's lists, scheduler, selection and pressure plates need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMMobileObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMBrigadeType;
class RMPathRegion;
class RMPressurePlate;
class RMPressurePlateDynamic;
class RMTradeRoute;

/*
 Stands in for the brigade until the brigades are built: a commandable object of kinds 0, 1, 2 and
 4 with the handle of its own entry in the game's brigade list (which the scheduler's bins, the
 plates and the group links copy), its stored update level (none at first) and its defunct test.
 Its update is its own periodic work; the stand-in does none beyond counting itself in the game
 scene's brigade updates. A brigade is marked deleted when its layer takes it out of play.

 Of the brigade's state it keeps its type (subclass and name), its tag, its path region, whether
 it is a dummy group leader and whether that leader has a group formation, the highlight value,
 the plates it stands on, the dynamic plates it carries and the brigades attached to it.

 Groups: in each link direction (0 and 1) a brigade may hang under a parent brigade in one of the
 parent's four slots (front, left, behind, right). Following the parent links leads to the
 group's leader; the members of a group come in depth-first order from the leader, each slot in
 order. Links are handles of the brigades' list entries, so a brigade that goes leaves empty
 links behind.

 Of the commandable-object interface it answers the pure operations neutrally (no menu, an empty
 tooltip and name, no reach); it holds its captive state (normal at first), whether it can fight,
 and its current formation (none at first).

 Moving: MoveTo runs the step-on test at the place it leaves, takes the new position and updates
 its region, which runs the step-off test; a brigade of the player then discovers the map region
 it stands in when that is not discovered yet.
*/
class RMBrigade : public RMCmdObjectNeutralAnswers<RMCmdObject>, public RMMobileObject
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
    static constexpr uint32_t SubclassGeneral = 1;
    static constexpr uint32_t CurrentFormation = 0;
    static constexpr int32_t NoUpdateLevel = -1;
    static constexpr uint32_t LinkDirections = 2;
    static constexpr uint32_t GroupSlots = 4;
    using Link = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;

    explicit RMBrigade(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application), RMMobileObject(application)
    {
    }
    // The plates it stands on and the plates it carries forget it.
    ~RMBrigade() override;

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBrigade || RMCmdObject::IsKindOf(kind) || RMMobileObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBrigade; }

    BrigadeCaptiveState GetCaptiveState() const { return m_captiveState; }
    void SetCaptiveState(BrigadeCaptiveState state) { m_captiveState = state; }
    // Whether its units deal damage (and it is no slave).
    bool CanFight() const { return m_canFight; }
    void SetCanFight(bool canFight) { m_canFight = canFight; }
    // The formation of a slot (CurrentFormation only, so far); null when it has none.
    const RMEntityFormation* GetFormation(uint32_t slot) const
    {
        return slot == CurrentFormation ? m_formation.get() : nullptr;
    }
    void SetFormation(std::unique_ptr<RMEntityFormation> formation) { m_formation = std::move(formation); }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    // Counts the update in the game scene's brigade updates of the frame.
    void Update() override;

    // Its own entry in the game's brigade list.
    RMCmdObject::Link GetGameListLink() override { return RMCmdObject::Link(m_brigadeListLink); }
    // Takes a general (a brigade of subclass 1) in; raises "Error trying to add non-general (%d,
    // %s) to a brigade (%d, %s)." for anything else.
    void AddGeneral(RMCmdObject* general) override;

    // True once the brigade is marked deleted.
    bool IsDefunct() const { return m_deleted; }
    void MarkDeleted() { m_deleted = true; }

    // What a trade route needs of the caravan it runs as a brigade: the route it serves, its
    // heading, its units (counted; none exist as entities until the units are built, so a
    // brigade is never cached) and its food cargo (the supplies slot).
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> tradeRouteLink;
    const VX5Vector& GetDirection() const { return m_direction; }
    // The heading, also as the target heading.
    void SetDirection(const VX5Vector& direction) { m_direction = direction; }
    uint32_t GetUnitCount() const { return m_unitCount; }
    void SetUnitCount(uint32_t count) { m_unitCount = count; }
    // Fills the brigade with units up to its capacity (one unit until types give capacities).
    void ChooseRecruitTypes() { m_unitCount = std::max(m_unitCount, 1u); }
    bool IsCached() const { return false; }
    // Drops the current command and the queue.
    void ClearCommands()
    {
        SetCurrentCommand(nullptr);
        ClearCommandQueue();
    }

    const Link& GetBrigadeListLink() const { return m_brigadeListLink; }
    void SetBrigadeListLink(const Link& link) { m_brigadeListLink = link; }
    int32_t GetUpdateLevel() const { return m_updateLevel; }
    void SetUpdateLevel(int32_t level) { m_updateLevel = level; }

    // The type; its subclass (0 without a type) and its name (empty without one).
    void SetType(const RMBrigadeType* type) { m_type = type; }
    const RMBrigadeType* GetType() const { return m_type; }
    uint32_t GetSubclass() const;
    std::string GetTypeName() const;
    // Its script tag, the commandable object's (saved as "scripttag").
    const std::wstring& GetTag() const { return GetScriptTag(); }
    void SetTag(const std::wstring& tag) { SetScriptTag(tag); }
    bool IsDummy() const { return m_dummy; }
    void SetDummy(bool dummy) { m_dummy = dummy; }
    // The mark of a dummy that a commandable object made for itself: such a brigade stays when a
    // scenario is cleared and is left out of the saved game's brigade records.
    bool IsMadeForObject() const { return m_madeForObject; }
    void SetMadeForObject(bool made) { m_madeForObject = made; }
    bool HasGroupFormation() const { return m_groupFormation; }
    void SetGroupFormation(bool formation) { m_groupFormation = formation; }
    uint32_t GetHighlight() const { return m_highlight; }
    void SetHighlight(uint32_t value) { m_highlight = value; }

    // Saved state: the attribute "enttype" with its type's name, the commandable object's values
    // ("scripttag", "id", "faction", "captorfaction"), "dummy" (left out when false), "pos" and
    // "region" (its path region's id, left out for none).
    void Save(VX5XMLTree& element) const;
    // A new brigade of the type "enttype" names, read from the element (not listed anywhere).
    // Raises "Brigade type not found: %s" when the entity manager has no brigade type of that
    // name, and the commandable object's errors.
    static std::unique_ptr<RMBrigade> CreateFromSave(RMApp* application, const VX5XMLTree& element);

    // Groups.
    // Hangs the brigade under parent in that slot of the direction (replacing what was there).
    void JoinGroup(uint32_t direction, RMBrigade& parent, uint32_t slot);
    // The brigade linked in that direction (front 0, left 1, behind 2, right 3) of the layer: the
    // child in that slot, or the parent when this brigade hangs in the parent's opposite slot
    // ((direction + 2) % 4); null for none.
    RMBrigade* GetLinked(uint32_t layer, uint32_t direction) const;
    // Links other in that direction of the layer, other linking back in the opposite one: behind
    // and right hang other under this brigade, front and left this brigade under other.
    void LinkBrigade(uint32_t layer, uint32_t direction, RMBrigade& other);
    RMCmdObject* FollowLinkChain(uint32_t direction) override;
    bool IsSlotOccupied(uint32_t direction) const override;
    // The next brigade of the group after this one in depth-first order, or null after the last.
    RMBrigade* GetNextGroupMember(uint32_t direction, uint32_t noSearch) const;
    // Whether the members of the group led by this brigade (itself first) pass: selectedTest and
    // hoverTest are 0 for not tested, 1 for must be set, 2 for must be clear; anyMember asks for
    // one member to pass instead of all; dummies are looked at only with includeDummies.
    bool TestGroupFlags(uint32_t direction, uint32_t selectedTest, uint32_t hoverTest, uint32_t anyMember,
                        bool includeDummies) const;

    // Path region and plates.
    RMPathRegion* GetRegion() const { return m_region; }
    void SetRegion(RMPathRegion* region) { m_region = region; }
    // Step-on test where it stands, then the new position and UpdateRegion.
    void MoveTo(const VX5Vector& position);
    // The path region at its position, then the step-off test and, for the player's brigade, the
    // discovery of the map region there. Raises "Error setting brigade region. Region not found at
    // pos (%.2f, %.2f) (%d, %s)" when no region holds it.
    void UpdateRegion();
    // Leaves each plate it no longer stands on (telling the plate's callbacks).
    void StepOffPlates();
    // Lists the plate among those it stands on unless it is there.
    void RecordPlate(RMPressurePlate* plate);
    void ForgetPlate(const RMPressurePlate* plate);
    const std::vector<RMPressurePlate*>& GetPlates() const { return m_plates; }
    void CarryPlate(RMPressurePlateDynamic* plate);
    void ForgetCarriedPlate(const RMPressurePlateDynamic* plate);
    const std::vector<RMPressurePlateDynamic*>& GetCarriedPlates() const { return m_carriedPlates; }
    void AttachBrigade(const Link& brigade) { m_attached.push_back(brigade); }
    const std::list<Link>& GetAttachedBrigades() const { return m_attached; }

private:
    struct GroupLinks
    {
        Link parent;
        std::array<Link, GroupSlots> children;
    };
    // The live parent of the direction, or null.
    RMBrigade* GetGroupParent(uint32_t direction) const;
    // The first live child of the direction from that slot on, or null.
    RMBrigade* FirstChildFrom(uint32_t direction, uint32_t slot) const;

    VX5Vector m_position;
    BrigadeCaptiveState m_captiveState = CaptiveNormal;
    bool m_canFight = false;
    std::unique_ptr<RMEntityFormation> m_formation;
    bool m_deleted = false;
    VX5Vector m_direction{1.0f, 0.0f};
    uint32_t m_unitCount = 0;
    Link m_brigadeListLink;
    int32_t m_updateLevel = NoUpdateLevel;
    bool m_madeForObject = false;
    const RMBrigadeType* m_type = nullptr;
    bool m_dummy = false;
    bool m_groupFormation = false;
    uint32_t m_highlight = 0;
    std::array<GroupLinks, LinkDirections> m_groups;
    RMPathRegion* m_region = nullptr;
    std::vector<RMPressurePlate*> m_plates;
    std::vector<RMPressurePlateDynamic*> m_carriedPlates;
    std::list<Link> m_attached;
};

// The brigade scheduler's delete callback: takes a defunct brigade out of the game's brigade list
// and deletes it.
void DeleteDefunctBrigade(RMApp* application, RMBrigade* brigade);
