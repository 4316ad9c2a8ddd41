// RMFormationManager: a brigade's formation block, its four formation slots and its links to the brigades around it in a group.
#pragma once

#include "game/units/RMFormationOwner.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <memory>

class RMEntityFormation;

/*
 Every brigade embeds one block. It owns the brigade's formations in four slots and holds, in
 each of two independent layers (0 the group, 1 the preview group), one link per direction to a
 neighbouring brigade. Every link operation keeps both ends consistent: this brigade's link in a
 direction names the neighbour, and the neighbour's link in the opposite direction names this
 brigade. Links are tracked, so a brigade that goes leaves links that read as not live. The
 changed flag is raised by every change of a layer-0 link; the blocked flag is the brigade's to
 set. Group offsets place the brigade relative to its group's leader, one per slot.
*/
class RMFormationManager
{
public:
    enum PosType : uint32_t
    {
        Current = 0,
        LocalTarget = 1,
        GroupTarget = 2,
        Preview = 3,
    };
    enum LinkDir : uint32_t
    {
        front = 0,
        left = 1,
        behind = 2,
        right = 3,
    };
    static constexpr uint32_t Slots = 4;
    static constexpr uint32_t Layers = 2;
    static constexpr uint32_t Directions = 4;
    using TrackedLink = RMFormationOwner::TrackedLink;

    static LinkDir Opposite(LinkDir dir) { return static_cast<LinkDir>((dir + 2) % Directions); }
    // The kind at the group's leader that a member's kind refers to: Preview to Preview,
    // GroupTarget to LocalTarget, LocalTarget to Current. Raises "Follower pos does not have a
    // valid leader pos." for Current or anything else.
    static PosType GetLeaderPosType(uint32_t kind);

    // No links, no formations, zero offsets, both flags clear.
    explicit RMFormationManager(RMFormationOwner* owner);
    // Deletes the formations.
    ~RMFormationManager();
    RMFormationManager(const RMFormationManager&) = delete;
    RMFormationManager& operator=(const RMFormationManager&) = delete;

    RMFormationOwner* GetOwner() const { return m_owner; }

    // Formation slots. The slot number must be below Slots.
    RMEntityFormation* GetFormation(uint32_t slot) const { return m_formations[slot].get(); }
    // Deletes what the slot holds and keeps the formation (null empties the slot).
    void SetFormation(uint32_t slot, std::unique_ptr<RMEntityFormation> formation);
    // Deletes what to holds and keeps a clone of from's formation there (nothing when from is empty).
    void CopyFormation(uint32_t to, uint32_t from);
    // Deletes what to holds and moves from's formation there, emptying from.
    void MoveFormation(uint32_t to, uint32_t from);

    // Links.
    const TrackedLink& GetLink(LinkDir dir, uint32_t layer) const { return m_links[layer][dir]; }
    // The live neighbour in the direction, or null.
    RMFormationOwner* GetLinked(LinkDir dir, uint32_t layer) const { return m_links[layer][dir].Get(); }
    bool IsLinked(LinkDir dir, uint32_t layer) const { return GetLinked(dir, layer) != nullptr; }
    // Points this link at other's target and the brigade there back at this one.
    void Link(LinkDir dir, uint32_t layer, const TrackedLink& other);
    // This side of Link only.
    void SetLink(LinkDir dir, uint32_t layer, const TrackedLink& other);
    // Takes over the other brigade's neighbour in the direction, leaving that brigade's link clear;
    // nothing when that link is not live.
    void TakeLink(LinkDir dir, uint32_t layer, const TrackedLink& otherAnchor);
    // Puts the brigade other leads to between this one and its neighbour in the direction; on the
    // left of a row's first brigade it becomes the row's first instead.
    void InsertLink(LinkDir dir, uint32_t layer, const TrackedLink& other);
    // Closes the gap this brigade leaves in the layer's grid; its own links stay.
    void Detach(uint32_t layer);
    void ClearLinks(uint32_t layer);
    // Points each of the layer's links at what the same direction's link of from leads to (this side
    // only: a group copied brigade by brigade ends linked both ways).
    void CopyLinks(uint32_t layer, uint32_t from);
    // Clears every link and offset, deletes the formations, clears both flags.
    void Reset();

    bool IsGroupChanged() const { return m_groupChanged; }
    void SetGroupChanged(bool changed) { m_groupChanged = changed; }
    bool IsTargetBlocked() const { return m_targetBlocked; }
    void SetTargetBlocked(bool blocked) { m_targetBlocked = blocked; }
    const VX5Vector& GetGroupOffset(uint32_t slot) const { return m_groupOffsets[slot]; }
    void SetGroupOffset(uint32_t slot, const VX5Vector& offset) { m_groupOffsets[slot] = offset; }

private:
    // The block of the brigade a link leads to, or null when it is not live.
    static RMFormationManager* BlockOf(const TrackedLink& link);
    const TrackedLink& Anchor() const { return m_owner->GetAnchorLink(); }
    void NoteChange(uint32_t layer);
    // Whether this brigade starts its row in the layer: no left neighbour but some other one.
    bool LeadsRow(uint32_t layer) const;

    RMFormationOwner* m_owner;
    std::array<std::array<TrackedLink, Directions>, Layers> m_links;
    bool m_groupChanged = false;
    bool m_targetBlocked = false;
    std::array<VX5Vector, Slots> m_groupOffsets{};
    std::array<std::unique_ptr<RMEntityFormation>, Slots> m_formations;
};
