// RMBrigade: its side of the formation block, the world places of formation points, the lookups of its formations, turning and the follow and blocked states.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
using Kind = RMFormationManager::PosType;

// The side axis of a facing.
VX5Vector SideOf(const VX5Vector& facing)
{
    // Positive lateral distances lie along this axis: for the facing (0, -1) it is (1, 0).
    return VX5Vector(-facing.y, facing.x);
}

// Allows about one percent off in length. A zero vector or one that is not a number fails, which
// sends callers to their fallback facing.
bool IsUnitLength(const VX5Vector& v)
{
    const float squared = v.x * v.x + v.y * v.y;
    return squared >= 0.98f && squared <= 1.02f;
}

// origin + forward x facing + lateral x side(facing).
VX5Vector& PlaceAlong(VX5Vector& out, const VX5Vector& origin, const VX5Vector& facing, float forward,
                      float lateral)
{
    // The result is built in full before it is assigned, so out may be the same vector as origin
    // or facing. From (10, 10) facing (0, -1), forward 2 and lateral 3 lead to (13, 8).
    const VX5Vector side = SideOf(facing);
    out = VX5Vector(origin.x + forward * facing.x + lateral * side.x,
                    origin.y + forward * facing.y + lateral * side.y);
    return out;
}

const VX5Vector DefaultFacing(0.0f, -1.0f);
// Must stay the side axis of DefaultFacing, as SideOf would give it, or previews without a facing
// would have axes that disagree.
const VX5Vector DefaultSide(1.0f, 0.0f);

// The squared distance to its goal within which a brigade takes its place, and keeps it.
constexpr float TakesPlace = 0.25f;
// Both are squares: a place is taken within half a unit and kept within two. The gap stops a
// brigade near the limit from switching back and forth at each update.
constexpr float KeepsPlace = 4.0f;
// How many slots a formation gives a brigade that does not fight, per unit.
constexpr float NonFighterSlots = 1.2f;
// An index into the brigade type's formation table, as GetFormationTypeFor takes it.
constexpr uint32_t SiegeFormation = 15;

// The segment of the chain that holds the chain distance: the first that ends at or beyond it,
// else the last.
const VX5PathSegment* SegmentAt(const VX5PathSegment* chain, float distance)
{
    // The chain must not be null. With segments covering 0 to 5 and 5 to 12, distance 5 gives the
    // first, 6 the second, and 20 the second as well, being the last.
    const VX5PathSegment* segment = chain;
    while (segment->next != nullptr && segment->pathOffset + segment->length < distance)
        segment = segment->next;
    return segment;
}

// Brings the formation to the size when it differs.
void FitSize(RMEntityFormation* formation, uint32_t size)
{
    // Null is let through, and an equal size leaves the formation untouched.
    if (formation != nullptr && formation->GetSize() != size)
        formation->SetSize(size);
}

const char* YesNo(const RMEntityFormation* formation)
{
    return formation != nullptr ? "Y" : "N";
}
} // namespace

// Compares nodes at each call and rebuilds the copy when they differ, so no one has to announce a
// change of gameListLink. The reference leads to the brigade's own member, which a later call may
// overwrite.
const RMFormationOwner::TrackedLink& RMBrigade::GetAnchorLink() const
{
    // gameListLink is the game's (and a bench's) to set; the copy follows it.
    if (m_anchorLink.GetNode() != gameListLink.GetNode())
        m_anchorLink = TrackedLink(gameListLink);
    return m_anchorLink;
}

// Null covers an id out of range, an empty entry and an entry of another class, so callers test
// the result once.
RMEntityFormationType* RMBrigade::GetFormationTypeFor(uint32_t formationTypeId) const
{
    if (formationTypeId >= RMBrigadeType::FormationKindCount)
        return nullptr;
    return dynamic_cast<RMEntityFormationType*>(m_type->formation[formationTypeId]);
}

// Fighters and caravans get one slot per unit. The others get a fifth more, rounded down: 6 units
// give 7 slots, 4 units give 4, never fewer than there are units.
uint32_t RMBrigade::GetFormationSize() const
{
    const uint32_t count = GetUnitCount();
    if (CanFight() || GetSubclass() == RMBrigadeType::SubclassCaravan)
        return count;
    return static_cast<uint32_t>(std::floor(static_cast<float>(count) * NonFighterSlots));
}

// Replaces the preview formation with a new one of the given type, sized for the present units and
// owned by the formation manager. A dummy or an undefined type raises before anything is changed.
void RMBrigade::PreviewFormationType(uint32_t formationTypeId)
{
    if (dummy)
        VX5_THROW(VX5Exception, VX5FormatString("Group leaders cannot preview a formation type (%d).",
                                                static_cast<int32_t>(formationTypeId)));
    RMEntityFormationType* type = GetFormationTypeFor(formationTypeId);
    if (type == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Formation (%d) not defined for brigadetype: %s",
                                  static_cast<int32_t>(formationTypeId), GetTypeName().c_str()));
    formationManager.SetFormation(
        Kind::Preview, std::unique_ptr<RMEntityFormation>(type->CreateFormation(GetFormationSize())));
    // The flag guards against entering the list twice when previews follow one another.
    if (!HasFlag(FlagPreviewList))
        AddToPreviewList();
}

// Never returns null: a missing preview raises, so callers may use the result directly.
RMEntityFormation* RMBrigade::GetPreviewFormation()
{
    RMEntityFormation* preview = formationManager.GetFormation(Kind::Preview);
    if (preview == nullptr)
        VX5_THROW(VX5Exception, "Preview formation not defined.");
    return preview;
}

void RMBrigade::ArrangeFormation(bool force)
{
    // The slots are brought to size; the units take new places when asked, when a formation was
    // resized or when a unit's slot lies beyond a formation's former size.
    uint32_t highest = 0;
    // Units are looked at only while they exist; otherwise highest stays 0.
    if (IsCached())
        for (const UnitEntry& entry : units)
            if (const RMEntityUnit* unit = entry.Live())
                highest = std::max(highest, unit->formationSlot);
    const uint32_t size = GetFormationSize();
    for (uint32_t slot = 0; slot < RMFormationManager::Slots; ++slot)
    {
        RMEntityFormation* formation = formationManager.GetFormation(slot);
        if (formation == nullptr)
            continue;
        // Kept from before the resize, because the test of the units' slots below needs the old
        // size.
        const uint32_t before = formation->GetSize();
        if (before != size)
        {
            formation->SetSize(size);
            // SetSize may settle on another size than the one asked for, so the result is checked
            // against the unit count.
            if (formation->GetSize() < GetUnitCount())
                VX5_THROW(VX5Exception,
                          VX5FormatString("Formation does not have enough positions for brigade. ID: %d (%d/%d)",
                                          static_cast<int32_t>(GetID()), static_cast<int32_t>(GetUnitCount()),
                                          static_cast<int32_t>(formation->GetSize())));
            force = true;
        }
        // Slots count from 0: a formation of 10 ends at slot 9, so a unit on slot 10 has no place
        // in it and all are placed anew.
        if (highest >= before)
            force = true;
    }
    // Done once after the loop, when all formations have their final size.
    if (force)
        UpdateFormationPositions();
}

// Turns a point given as forward and lateral distance into a world place. A grouped brigade adds
// its offset, y to forward and x to lateral, and asks its leader, so the point climbs the group
// until a brigade without a parent in that layer, or one not following, places it by its front
// line, path or facing.
VX5Vector& RMBrigade::GetFormationPos(VX5Vector& out, uint32_t kind, uint32_t layer, float forward,
                                      float lateral, const VX5Vector* origin, const VX5Vector* facing) const
{
    const bool grouped = HasGroupParent(layer);
    switch (kind)
    {
    case Kind::Preview:
    {
        if (grouped)
        {
            // Only the preview hands origin and facing on to the leader; the other kinds find
            // theirs in the brigades themselves.
            const VX5Vector& offset = GetGroupOffset(Kind::Preview);
            return GetGroupLeader(layer)->GetFormationPos(out, Kind::Preview, layer, forward + offset.y,
                                                          lateral + offset.x, origin, facing);
        }
        // A brigade on a front line previews where that line stands, whatever origin and facing
        // were given.
        if (frontLine != nullptr)
            return GetFormationPos(out, Kind::LocalTarget, layer, forward, lateral, nullptr, nullptr);
        if (origin != nullptr && facing != nullptr)
            return PlaceAlong(out, *origin, *facing, forward, lateral);
        // Without a front line, a preview lacking its origin or its facing has no place, and the
        // zero vector stands for that.
        return out = VX5Vector(0.0f, 0.0f);
    }
    case Kind::GroupTarget:
    {
        // Outside a group, the group target is simply the brigade's own local target.
        if (!grouped)
            return GetFormationPos(out, Kind::LocalTarget, layer, forward, lateral, nullptr, nullptr);
        // The group target is measured from where the leader is going, its local target, and not
        // from where it stands.
        const VX5Vector& offset = GetGroupOffset(Kind::GroupTarget);
        return GetGroupLeader(layer)->GetFormationPos(out, Kind::LocalTarget, layer, forward + offset.y,
                                                      lateral + offset.x, nullptr, nullptr);
    }
    case Kind::LocalTarget:
    {
        // With a goal in a group, the target moves along with the leader's current place and the
        // brigade's own goalPos is not read.
        if (hasGoal && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationPos(out, Kind::Current, layer, forward + offset.y,
                                                          lateral + offset.x, nullptr, nullptr);
        }
        if (frontLine != nullptr)
        {
            // On a front line, lateral is the distance along the line, so the formation bends with
            // it.
            frontLine->PointAtDistance(lateral, out);
            if (forward != 0.0f)
            {
                // Forward runs against the line's normal, which agrees with GetFormationDir
                // returning the negated normal as facing.
                VX5Vector normal;
                frontLine->NormalAtDistance(lateral, normal);
                out = VX5Vector(out.x - forward * normal.x, out.y - forward * normal.y);
            }
            return out;
        }
        if (IsUnitLength(goalDir))
            return PlaceAlong(out, goalPos, goalDir, forward, lateral);
        // The same as placing along the facing (0, -1): lateral adds to x and forward is taken
        // from y.
        return out = VX5Vector(goalPos.x + lateral, goalPos.y - forward);
    }
    default:
    {
        // This branch also serves every kind not named above. It asks for followGroupCurrent, kept
        // by UpdateFollowState, where the local target asks for hasGoal.
        if (followGroupCurrent && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationPos(out, Kind::Current, layer, forward + offset.y,
                                                          lateral + offset.x, nullptr, nullptr);
        }
        if (frontLine != nullptr)
            return GetFormationPos(out, Kind::LocalTarget, layer, forward, lateral, nullptr, nullptr);
        if (path != nullptr)
        {
            // On a path, ranks follow the bends: with pathDistance 30, a rank at forward -4 is
            // placed at 26 along the path.
            const float along = pathDistance + forward;
            path->PointAtDistance(along, out);
            if (lateral != 0.0f)
            {
                VX5Vector normal;
                path->NormalAtDistance(along, normal);
                out = VX5Vector(out.x + lateral * normal.x, out.y + lateral * normal.y);
            }
            return out;
        }
        return PlaceAlong(out, pos, dir, forward, lateral);
    }
    }
}

// Takes the same branches in the same order as GetFormationPos, so that place and facing come from
// the same leader, front line or path. Change the two together.
VX5Vector& RMBrigade::GetFormationDir(VX5Vector& out, uint32_t kind, uint32_t layer, float forward,
                                      float lateral, const VX5Vector* facing) const
{
    const bool grouped = HasGroupParent(layer);
    switch (kind)
    {
    case Kind::Preview:
        if (grouped)
        {
            const VX5Vector& offset = GetGroupOffset(Kind::Preview);
            return GetGroupLeader(layer)->GetFormationDir(out, Kind::Preview, layer, forward + offset.y,
                                                          lateral + offset.x, facing);
        }
        if (frontLine != nullptr)
            return GetFormationDir(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        return out = facing != nullptr ? *facing : DefaultFacing;
    case Kind::GroupTarget:
    {
        if (!grouped)
            return GetFormationDir(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        const VX5Vector& offset = GetGroupOffset(Kind::GroupTarget);
        return GetGroupLeader(layer)->GetFormationDir(out, Kind::LocalTarget, layer, forward + offset.y,
                                                      lateral + offset.x, nullptr);
    }
    case Kind::LocalTarget:
        if (hasGoal && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationDir(out, Kind::Current, layer, forward + offset.y,
                                                          lateral + offset.x, nullptr);
        }
        if (frontLine != nullptr)
        {
            frontLine->NormalAtDistance(lateral, out);
            // The normal points to the rear of the line, so the facing is its opposite.
            return out = VX5Vector(-out.x, -out.y);
        }
        return out = IsUnitLength(goalDir) ? goalDir : dir;
    default:
        if (followGroupCurrent && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationDir(out, Kind::Current, layer, forward + offset.y,
                                                          lateral + offset.x, nullptr);
        }
        if (frontLine != nullptr)
            return GetFormationDir(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        if (path != nullptr)
        {
            // Only forward counts here: all files of a rank share the facing of their point on the
            // path.
            path->DirectionAtDistance(pathDistance + forward, out);
            return out;
        }
        return out = dir;
    }
}

// Gives the axis along which lateral distances run. It mostly follows the branches of
// GetFormationDir, but the local target and the current place choose their leader by conditions of
// their own.
VX5Vector& RMBrigade::GetFormationSide(VX5Vector& out, uint32_t kind, uint32_t layer, float forward,
                                       float lateral, const VX5Vector* facing) const
{
    const bool grouped = HasGroupParent(layer);
    switch (kind)
    {
    case Kind::Preview:
        if (grouped)
        {
            const VX5Vector& offset = GetGroupOffset(Kind::Preview);
            return GetGroupLeader(layer)->GetFormationSide(out, Kind::Preview, layer, forward + offset.y,
                                                           lateral + offset.x, facing);
        }
        if (frontLine != nullptr)
            return GetFormationSide(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        return out = facing != nullptr ? SideOf(*facing) : DefaultSide;
    case Kind::GroupTarget:
    {
        if (!grouped)
            return GetFormationSide(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        const VX5Vector& offset = GetGroupOffset(Kind::GroupTarget);
        return GetGroupLeader(layer)->GetFormationSide(out, Kind::LocalTarget, layer, forward + offset.y,
                                                       lateral + offset.x, nullptr);
    }
    case Kind::LocalTarget:
        if (hasGoal && grouped)
        {
            // Always the local target's offset here, whichever formation the brigade holds.
            const VX5Vector& offset = GetGroupOffset(Kind::LocalTarget);
            return GetGroupLeader(layer)->GetFormationSide(out, Kind::Current, layer, forward + offset.y,
                                                           lateral + offset.x, nullptr);
        }
        if (frontLine != nullptr)
        {
            // Along a front line the side axis is the run of the line itself, matching lateral as
            // distance along it.
            frontLine->DirectionAtDistance(lateral, out);
            return out;
        }
        return out = IsUnitLength(goalDir) ? SideOf(goalDir) : DefaultSide;
    default:
        // Here the leader is asked only when the brigade holds no current formation and the leader
        // stands on a front line; followGroupCurrent plays no part.
        if (formationManager.GetFormation(Kind::Current) == nullptr && grouped)
        {
            const RMBrigade* leader = GetGroupLeader(layer);
            if (leader->frontLine != nullptr)
            {
                const VX5Vector& offset = GetGroupOffset(Kind::LocalTarget);
                return leader->GetFormationSide(out, Kind::Current, layer, forward + offset.y,
                                                lateral + offset.x, nullptr);
            }
        }
        if (frontLine != nullptr)
            return GetFormationSide(out, Kind::LocalTarget, layer, forward, lateral, nullptr);
        if (path != nullptr)
        {
            // The normal of the path is the axis that GetFormationPos moves lateral places along,
            // so both agree in bends.
            path->NormalAtDistance(pathDistance + forward, out);
            return out;
        }
        return out = SideOf(dir);
    }
}

// Looks for the formation held now, then the one it is heading for, and the group's only for a
// group member. The preview is never used. It raises instead of returning null, and the pointer
// stays the manager's.
RMEntityFormation* RMBrigade::GetFormation() const
{
    if (RMEntityFormation* current = formationManager.GetFormation(Kind::Current))
        return current;
    if (RMEntityFormation* local = formationManager.GetFormation(Kind::LocalTarget))
        return local;
    if (IsInGroup(0))
        if (RMEntityFormation* group = formationManager.GetFormation(Kind::GroupTarget))
            return group;
    VX5_THROW(VX5Exception,
              DescribeFormations("Error getting brigade formation. No valid formations are defined."));
}

// Passes over the current formation and prefers the brigade's own target to the group's.
RMEntityFormation* RMBrigade::GetTargetFormation() const
{
    if (dummy)
        VX5_THROW(VX5Exception, "Cannot get target formation for dummy brigade.");
    if (RMEntityFormation* local = formationManager.GetFormation(Kind::LocalTarget))
        return local;
    if (IsInGroup(0))
        if (RMEntityFormation* group = formationManager.GetFormation(Kind::GroupTarget))
            return group;
    VX5_THROW(VX5Exception,
              DescribeFormations("Error getting target formation. No valid formations are defined."));
}

// Unlike GetTargetFormation it has no second choice: a brigade with a group parent must hold a
// group target, any other a local target, or the call raises.
RMEntityFormation* RMBrigade::GetFinalTargetFormation() const
{
    if (dummy)
        VX5_THROW(VX5Exception, "Cannot get final target formation for dummy brigade.");
    RMEntityFormation* formation =
        formationManager.GetFormation(HasGroupParent(0) ? Kind::GroupTarget : Kind::LocalTarget);
    if (formation == nullptr)
        VX5_THROW(
            VX5Exception,
            DescribeFormations("Error getting final target formation. No valid formations are defined."));
    return formation;
}

// Appends id, type, group state and one letter per formation slot from 0 to 3. A lone brigade
// holding only slot 1 ends in "NG N Y N N".
std::string RMBrigade::DescribeFormations(const char* message) const
{
    return VX5FormatString("%s (%d, %s, %s %s %s %s %s)", message, static_cast<int32_t>(GetID()),
                           GetTypeName().c_str(), IsInGroup(0) ? "G" : "NG",
                           YesNo(formationManager.GetFormation(0)), YesNo(formationManager.GetFormation(1)),
                           YesNo(formationManager.GetFormation(2)), YesNo(formationManager.GetFormation(3)));
}

// Starts at the kind asked for and goes on to later ones, never back, so it depends on the numeric
// order of the kinds up to GroupTarget. Preview is returned without a check that such a formation
// exists.
uint32_t RMBrigade::GetActualPosType(uint32_t kind) const
{
    if (kind == Kind::Preview)
        return kind;
    for (uint32_t candidate = kind; candidate <= Kind::GroupTarget; ++candidate)
        if (formationManager.GetFormation(candidate) != nullptr)
            return candidate;
    VX5_THROW(VX5Exception, "Error getting actual pos type. No types are valid.");
}

void RMBrigade::SetDirection(const VX5Vector& direction, bool alsoTarget, bool placeUnits)
{
    if (direction == dir)
    {
        // The goal facing may still differ when the present one does not, so it is brought into
        // line before leaving.
        if (alsoTarget)
            goalDir = dir;
        return;
    }
    if (!placeUnits && !dummy)
    {
        // Turning from (0, -1) to (0, 1) gives -1 and flips; a quarter turn to (1, 0) gives 0 and
        // does not. Must be computed before dir is overwritten.
        const float dot = dir.x * direction.x + dir.y * direction.y;
        // A facing that is not a number turns as far as a reversal does.
        if (!(dot >= 0.0f))
            FlipFormations();
    }
    dir = direction;
    if (alsoTarget)
        goalDir = dir;
}

// Covers all slots, the preview included, so that the formations of a brigade stay turned the same
// way.
void RMBrigade::FlipFormations()
{
    for (uint32_t slot = 0; slot < RMFormationManager::Slots; ++slot)
        if (RMEntityFormation* formation = formationManager.GetFormation(slot))
            formation->Flip();
}

// Decides whether the brigade counts as standing in its place. A member inside a container does
// not follow a leader that is outside or under a command. Otherwise, at a squared distance of 1, a
// member already following goes on, while one that is not yet following has to come closer first.
void RMBrigade::UpdateFollowState()
{
    // A brigade that leads, or stands alone, is its own leader and takes the first branch below.
    const RMBrigade* leader = GetGroupLeader(0);
    const float distance = VX5Vector::DistanceSquared(goalPos, pos);
    if (leader == this)
        followGroupCurrent = IsInContainer() || distance < TakesPlace;
    else if (IsInContainer() && (leader->currentCommand != nullptr || !leader->IsInContainer()))
        followGroupCurrent = false;
    else if (!followGroupCurrent)
        followGroupCurrent = hasGoal && distance < TakesPlace;
    else
        followGroupCurrent = distance < KeepsPlace;
    // Comes last, since the places tested for blocking depend on followGroupCurrent.
    UpdateTargetBlocked();
}

// Tests the footprint of the final target formation at the place of the kind asked for.
// GetFinalTargetFormation raises for a dummy or a missing formation, so callers check first;
// without a game nothing is blocked.
bool RMBrigade::IsFrontBlocked(uint32_t kind) const
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return false;
    VX5Vector place;
    VX5Vector facing;
    GetFormationPos(place, kind, 0, 0.0f, 0.0f, nullptr, nullptr);
    GetFormationDir(facing, kind, 0, 0.0f, 0.0f, nullptr);
    return GetFinalTargetFormation()->IsFootprintBlocked(*game, place, facing);
}

// Works out the state for the whole group from its leader, whichever member calls. A leader on a
// front line is never blocked, nor is a leader with a single unit that is not a dummy, nor one
// inside a container that has no exit yet.
void RMBrigade::UpdateTargetBlocked()
{
    RMBrigade* leader = GetGroupLeader(0);
    bool blocked = false;
    if (leader->frontLine != nullptr)
        blocked = false;
    else if (leader->dummy)
    {
        // Stops at the end of the chain or on coming back to the leader; one blocked member is
        // enough to block the group.
        for (const RMBrigade* member = leader->GetNextGroupMember(0, 0);
             member != nullptr && member != leader; member = member->GetNextGroupMember(0, 0))
        {
            // A member leaving a container is not yet where its formation stands; a dummy holds none.
            if (member->dummy || (member->IsInContainer() && member->containerExit != nullptr))
                continue;
            // A member without a target formation has no front to block.
            if (member->GetFormation(Kind::LocalTarget) == nullptr && member->GetFormation(Kind::GroupTarget) == nullptr)
                continue;
            if (member->IsFrontBlocked(Kind::GroupTarget))
            {
                blocked = true;
                break;
            }
        }
    }
    // A brigade without a target formation has no front to block (and the test would raise at
    // every update).
    else if (leader->GetUnitCount() != 1 && !(leader->IsInContainer() && leader->containerExit == nullptr) &&
             (leader->GetFormation(Kind::LocalTarget) != nullptr || leader->GetFormation(Kind::GroupTarget) != nullptr))
        blocked = leader->IsFrontBlocked(Kind::LocalTarget);
    // Stored with the leader only, and also when false, so that an earlier block is lifted.
    leader->formationManager.SetTargetBlocked(blocked);
}

// Gives front and rear corners in order around the outline. With width 6, depth 4 and margin 1,
// they lie 4 to each side of the anchor, 1 before it and 5 behind it.
void RMBrigade::FormationCorners(uint32_t kind, float margin, VX5Vector corners[4]) const
{
    // The size comes from the formation actually held, while place and facing below are those of
    // the kind asked for. It raises when neither that kind nor a later one is held.
    const uint32_t actual = GetActualPosType(kind);
    const RMEntityFormation* formation = formationManager.GetFormation(actual);
    const float width = formation != nullptr ? formation->GetWidth() : 0.0f;
    const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
    // The anchor is normally the middle of the front. A centred circle has it in its centre, so it
    // is moved forward by half the depth and the box still covers the whole circle.
    float anchorForward = 0.0f;
    if (formation != nullptr)
        if (const auto* circle =
                dynamic_cast<const RMEntityFormationCircleType*>(formation->GetFormationType());
            circle != nullptr && circle->IsCentered())
            anchorForward = depth / 2.0f;
    VX5Vector anchor;
    VX5Vector facing;
    GetFormationPos(anchor, kind, 0, anchorForward, 0.0f, nullptr, nullptr);
    GetFormationDir(facing, kind, 0, 0.0f, 0.0f, nullptr);
    const VX5Vector side = SideOf(facing);
    const float half = width / 2.0f + margin;
    const auto corner = [&](float across, float along)
    {
        return VX5Vector(anchor.x + across * side.x + along * facing.x,
                         anchor.y + across * side.y + along * facing.y);
    };
    corners[0] = corner(-half, margin);
    corners[1] = corner(half, margin);
    corners[2] = corner(half, -(depth + margin));
    corners[3] = corner(-half, -(depth + margin));
}

bool RMBrigade::IsPointInFormation(uint32_t slot, const VX5Vector& point) const
{
    if (slot >= Kind::Preview)
        return false;
    // A brigade standing where it was put keeps only its target formation: where it stands, that
    // is the formation it stands in, so the current slot answers with it (a pointer over a standing
    // brigade would otherwise find nothing there).
    bool filled = formationManager.GetFormation(slot) != nullptr;
    if (slot == Kind::Current)
        for (uint32_t later = Kind::LocalTarget; later <= Kind::GroupTarget && !filled; ++later)
            filled = formationManager.GetFormation(later) != nullptr;
    // Must come before the corners, where GetActualPosType would raise for a brigade without a
    // formation.
    if (!filled)
        return false;
    VX5Vector corners[4];
    FormationCorners(slot, 0.0f, corners);
    // Inside a convex outline: on the same side of every edge.
    bool anyPositive = false;
    // Both signs are recorded because the order of the corners may run either way round.
    bool anyNegative = false;
    for (uint32_t i = 0; i < 4; ++i)
    {
        const VX5Vector& a = corners[i];
        const VX5Vector& b = corners[(i + 1) % 4];
        // The sign tells on which side of the edge from a to b the point lies. It is zero on the
        // edge, so a point on the outline counts as inside.
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

// Finds the segment of front line or path that carries a formation point, climbing the group as
// GetFormationPos does. Null means that the place rests on neither. The segment belongs to the
// brigade that was reached, so it is not to be kept beyond that brigade's line or path.
const VX5PathSegment* RMBrigade::GetFormationSegment(uint32_t kind, uint32_t layer, float forward,
                                                     float lateral) const
{
    const bool grouped = HasGroupParent(layer);
    switch (kind)
    {
    case Kind::Preview:
        if (grouped)
        {
            const VX5Vector& offset = GetGroupOffset(Kind::Preview);
            return GetGroupLeader(layer)->GetFormationSegment(Kind::Preview, layer, forward + offset.y,
                                                              lateral + offset.x);
        }
        return frontLine != nullptr ? GetFormationSegment(Kind::LocalTarget, layer, forward, lateral)
                                    : nullptr;
    case Kind::GroupTarget:
    {
        if (!grouped)
            return GetFormationSegment(Kind::LocalTarget, layer, forward, lateral);
        const VX5Vector& offset = GetGroupOffset(Kind::GroupTarget);
        return GetGroupLeader(layer)->GetFormationSegment(Kind::LocalTarget, layer, forward + offset.y,
                                                          lateral + offset.x);
    }
    case Kind::LocalTarget:
        if (hasGoal && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationSegment(Kind::Current, layer, forward + offset.y,
                                                              lateral + offset.x);
        }
        if (frontLine != nullptr)
            return SegmentAt(frontLine.get(), lateral);
        // The local target lies at the end of the path, so its last segment answers whatever the
        // distances are.
        return path != nullptr ? path->GetLast() : nullptr;
    default:
        if (followGroupCurrent && grouped)
        {
            const VX5Vector& offset = GetGroupOffset();
            return GetGroupLeader(layer)->GetFormationSegment(Kind::Current, layer, forward + offset.y,
                                                              lateral + offset.x);
        }
        if (frontLine != nullptr)
            return GetFormationSegment(Kind::LocalTarget, layer, forward, lateral);
        return path != nullptr ? SegmentAt(path.get(), pathDistance + forward) : nullptr;
    }
}

// Fills the preview with a formation fit to be shown for an order, in siege form or not. The flag
// tells whether a brigade already has a preview: if so, its preview grouping and offset are kept
// and only size or type are adjusted.
void RMBrigade::ResetTargetFormations(bool siege)
{
    const uint32_t size = GetFormationSize();
    if (dummy)
    {
        // The preview grouping starts as the group itself, so that a whole group ordered as one stays
        // one when the order makes the preview grouping real; a member the preview detaches leaves it.
        if (!HasFlag(FlagPreviewList))
        {
            formationManager.CopyLinks(1, 0);
            AddToPreviewList();
        }
        for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
             member = member->GetNextGroupMember(0, 0))
        {
            if (!member->HasFlag(FlagPreviewList))
            {
                member->formationManager.CopyLinks(1, 0);
                if (!member->dummy)
                {
                    // The preview starts from the member's place and formation in the group, so
                    // the group is shown in its present order.
                    member->formationManager.SetGroupOffset(Kind::Preview,
                                                            member->GetGroupOffset(Kind::GroupTarget));
                    member->formationManager.CopyFormation(Kind::Preview, Kind::GroupTarget);
                }
                member->AddToPreviewList();
            }
            // Done for members already in preview too, as their unit count may have changed since.
            if (!member->dummy)
                FitSize(member->formationManager.GetFormation(Kind::Preview), member->GetFormationSize());
        }
        return;
    }
    if (!HasFlag(FlagPreviewList))
    {
        // Kind::Preview serves here as the mark for nothing found, since it is not a source to
        // copy from.
        const uint32_t from = formationManager.GetFormation(Kind::GroupTarget) != nullptr ? Kind::GroupTarget
                              : formationManager.GetFormation(Kind::LocalTarget) != nullptr
                                  ? Kind::LocalTarget
                                  : Kind::Preview;
        if (from == Kind::Preview)
            VX5_THROW(VX5Exception, "Error previewing formation. Formation not found.");
        // A brigade ordered by itself starts its preview outside any preview group.
        formationManager.ClearLinks(1);
        formationManager.SetGroupOffset(Kind::Preview, GetGroupOffset(Kind::LocalTarget));
        formationManager.CopyFormation(Kind::Preview, from);
        AddToPreviewList();
    }
    RMEntityFormation* preview = formationManager.GetFormation(Kind::Preview);
    // May be null when the type has no siege formation; isSiege is then false.
    RMEntityFormationType* siegeType = GetFormationTypeFor(SiegeFormation);
    const bool isSiege =
        preview != nullptr && siegeType != nullptr && preview->GetFormationType() == siegeType;
    // A preview already of the wanted sort keeps its type, even one that is not the default, and
    // is only resized.
    if (preview != nullptr && isSiege == siege)
    {
        FitSize(preview, size);
        return;
    }
    RMEntityFormationType* type = GetFormationTypeFor(siege ? SiegeFormation : GetDefaultFormation());
    if (type == nullptr)
        VX5_THROW(VX5Exception, "Formation type not found.");
    formationManager.SetFormation(Kind::Preview,
                                  std::unique_ptr<RMEntityFormation>(type->CreateFormation(size)));
    // A created formation may come out with another size than asked for, so it is fitted once
    // more.
    FitSize(formationManager.GetFormation(Kind::Preview), size);
}

// The offset is in the formation's own axes, x to the side and y forward, and is turned into a
// world place by GetFormationPos. A blocked place leaves both the brigade and its target as they
// were.
void RMBrigade::MoveByOffset(const VX5Vector& offset, bool moveTarget)
{
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    VX5Vector place;
    GetFormationPos(place, Kind::Current, 0, offset.y, offset.x, nullptr, nullptr);
    // The medium the brigade moves in: 1 for a water brigade, 2 for one on land.
    const uint32_t medium = m_type->waterunit ? 1 : 2;
    if (const RMGame* game = GetGame(); game != nullptr && game->IsPositionBlocked(place, region, medium))
        return;
    pos = place;
    // Without a command there is no target to shift, and only the brigade moves.
    if (moveTarget && currentCommand != nullptr)
    {
        VX5Vector target;
        GetFormationPos(target, Kind::LocalTarget, 0, offset.y, offset.x, nullptr, nullptr);
        currentCommand->SetTargetOffset(target);
    }
}

std::unique_ptr<VX5StaticPoly> RMBrigade::BuildFormationPoly(uint32_t kind, float margin) const
{
    // Allocated on the heap because the polygon takes the corner array over. FormationCorners
    // raises when no fitting formation is held.
    auto corners = std::make_unique<VX5Vector[]>(4);
    FormationCorners(kind, margin, corners.get());
    return std::make_unique<VX5StaticPoly>(std::move(corners), 4);
}
