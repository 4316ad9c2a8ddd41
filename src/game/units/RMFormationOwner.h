// RMFormationOwner: what the formation block, the army layout and the formation record need of the brigade that holds a formation block.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>

class RMEntityFormation;
class RMEntityFormationType;
class RMFormationManager;

/*
 The brigade's side of the formations. A brigade embeds one formation block and has an anchor
 link, a tracked link whose target (its entry in the game's brigade list) stands for it: other
 brigades' formation links copy that target, and the brigade is reached from it. Through this
 contract the formation code reaches a linked brigade's block, the values of its type it sorts
 and lays out by, and the brigade operations it calls; it owns nothing here.
*/
class RMFormationOwner
{
public:
    using TrackedLink = VX5PtrListIterTypes::tracked_iterator<RMFormationOwner>;

    virtual ~RMFormationOwner() = default;

    virtual RMFormationManager& GetFormationManager() = 0;
    // The link whose target stands for this brigade.
    virtual const TrackedLink& GetAnchorLink() const = 0;

    // Marked deleted: taken out of play, no longer a valid group leader.
    virtual bool IsDefunct() const = 0;
    // A group's leader that no units follow.
    virtual bool IsDummy() const = 0;
    // The next brigade of the group after this one in its order (layer 0 or 1), or null.
    virtual RMFormationOwner* GetNextGroupMember(uint32_t layer, uint32_t noSearch) const = 0;

    // The type's "groupposrank" (-10 by default): 10 and above battle line, from 0 flanking,
    // below 0 support.
    virtual float GetGroupPosRank() const = 0;
    // The type's "rearguardrank" (0 by default).
    virtual float GetRearGuardRank() const = 0;
    // The type's "defaultformation" id (1, "Line", when not set).
    virtual uint32_t GetDefaultFormation() const = 0;
    // The type's formation type for the formation type id, or null where it cannot take it.
    virtual RMEntityFormationType* GetFormationTypeFor(uint32_t formationTypeId) const = 0;
    // How many positions its formations must provide (its units).
    virtual uint32_t GetFormationSize() const = 0;
    // Whether it is held in a city or a ship (its container link is live).
    virtual bool IsInContainer() const = 0;

    // Puts a new formation of the type's formation type for the id into the preview slot.
    virtual void PreviewFormationType(uint32_t formationTypeId) = 0;
    // The preview formation; raises "Preview formation not defined." without one.
    virtual RMEntityFormation* GetPreviewFormation() = 0;
    // Brings its formations to its size and assigns its units to their positions again.
    virtual void ArrangeFormation(bool force) = 0;
    // It leaves the preview: drops its layer-1 links, its preview offset and (unless a dummy) its
    // preview formation; with unlist also its entries in the game's preview list.
    virtual void RemoveFromPreviewList(bool unlist) = 0;
    // The leader's group width, the width of its group's rows.
    virtual void SetGroupWidth(float width) = 0;
};
